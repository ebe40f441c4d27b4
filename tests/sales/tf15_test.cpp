// The delivery notes form on desktop tables and Firebird: a new note with the
// workstation's series and warehouse, the customer's delivery address, a note
// typed and saved with its lines read back, the series that applies no VAT,
// and the save and delete rules (invoiced, collected, locked month, the
// customer's credit risk with its password).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QDate>
#include <QHash>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/TablasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/security/ClaveSegura.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "sales/DocumentoVentaPrueba.h"
#include "rules/ParametrosActual.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF15.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class FormularioAlbaranes : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().SerieAlbaranesClientes = QStringLiteral("A");
        ParametrosActual().AlmacenDefecto = 2;
        if (!Preparar({4, 6, 7, 107, 117, 9, 10, 14, 15, 16, 17, 18, 21, 22, 42, 43, 45, 46, 54, 64, 103, 111, 113, 124, 125, 47, 48,
                       25, 26, 56, 58, 408, 70, 34, 102, 112, 114, 27, 28, 19, 20}))
            GTEST_SKIP() << motivo_;
        empresa.App->Moneda = MoEuros;
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 21.0}, {"REC1", 5.2}});
        Fila(4, {{"COD", 2}, {"NOM", "Reducido"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 10.0}, {"REC1", 1.4}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}});
        Fila(15, {{"COD", "A"}, {"NOM", "Albaranes"}, {"TIP", 1}, {"IVA", "*"}});
        Fila(15, {{"COD", "B"}, {"NOM", "Sin IVA"}, {"TIP", 1}, {"IVA", ""}});
        Fila(15, {{"COD", "F"}, {"NOM", "Facturas"}, {"TIP", 2}, {"IVA", "*"}});
        Fila(45, {{"COD", 1}, {"NOM", "Central"}});
        Fila(45, {{"COD", 2}, {"NOM", "Tienda"}});
        Fila(10, {{"COD", 1}, {"NOM", "Ferretería Sol"}, {"NIF", "B12345678"}, {"PAG", 1}, {"REGFIS", 0}, {"TAR", 1},
                  {"DTO", 0.0}, {"RIESGO", 0.0}, {"AVI", "--*"}, {"DIR", "Calle Mayor 1"}, {"POB", "Teruel"},
                  {"DIRENV", "Polígono Norte 7"}, {"POBENV", "Alcañiz"}, {"POSENV", 44600}});
        Fila(10, {{"COD", 2}, {"NOM", "Bazar Luna"}, {"PAG", 1}, {"TAR", 1}, {"DIR", "Plaza Vieja 3"}, {"AVI", "-*"}});
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"PRE1", 2.5}, {"IVA", 1}});
        Fila(9, {{"COD", 2}, {"NOM", "Libro"}, {"PRE1", 10.0}, {"IVA", 2}, {"DTOVTA", 10.0}});
        Fila(9, {{"COD", 3}, {"NOM", "Saco"}, {"PRE1", 10.0}, {"IVA", 1}});
        Fila(9, {{"COD", 4}, {"NOM", "Vino"}, {"PRE1", 10.0}, {"IVA", 1}, {"SILOTE", "*"}});
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET TXTAVI = ? WHERE COD = 1",
                                   {QStringLiteral("Entregar por la tarde")});
        ui::EstablecerServicioAvisos(&av);
        RegistrarAlbaranes();
        Abrir();
    }
    void TearDown() override {
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    void Abrir() {
        forma.reset(static_cast<TF15*>(CrearFormulario(15)));
        ASSERT_TRUE(forma) << av.Mensajes.join("|").toStdString();
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    int Numero() const { return forma->Codigo->Valor().toInt(); }

    // The user types the customer and the lines (article, units); the notice
    // window, if any, is closed and its text kept.
    void Cliente(int cliente) { TeclearClienteDocumento(*forma, cliente, avisosCliente); }
    void Lineas(const std::vector<std::pair<QString, double>>& lineas) { TeclearLineasDocumento(*forma, lineas); }
    void Teclear(int cliente, const std::vector<std::pair<QString, double>>& lineas) {
        Cliente(cliente);
        Lineas(lineas);
    }
    void Leer(const QString& serie, int codigo) {
        forma->Serie->SetValor(serie);
        forma->Barra1->SalidaCampoClave(2, forma->Serie);
        forma->Codigo->SetValor(codigo);
        forma->Barra1->SalidaCampoClave(3, forma->Codigo);
    }
    // A note of customer 1 stored through the form; its number.
    int Guardado(const std::vector<std::pair<QString, double>>& lineas = {{"1", 4}}) {
        const int n = Numero();
        Teclear(1, lineas);
        EXPECT_TRUE(forma->Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
        return n;
    }
    QString Todo() const { return av.Mensajes.join("|"); }

    struct Respuestas : AvisosEnLista {
        bool Confirmar(const QString& l1, const QString& l2, bool si) override {
            Anotar(l1, l2, si);
            return porPregunta.value(l1, respuesta);
        }
        bool respuesta = true;
        QHash<QString, bool> porPregunta;
    } av;
    QStringList avisosCliente;
    std::unique_ptr<TF15> forma;
};

TEST_P(FormularioAlbaranes, AbreConLaSerieYElAlmacenDelPuestoYTomaLaDireccionDeEnvio) {
    TF15& f = *forma;
    EXPECT_EQ(f.windowTitle(), "Introducción de Albaranes de Venta");
    EXPECT_EQ(F15(), &f);
    EXPECT_EQ(f.Ano->Valor().toInt(), AnoActual());
    EXPECT_EQ(f.Serie->Text(), "A");
    EXPECT_EQ(Numero(), 1);
    EXPECT_EQ(f.Fecha->Valor().toInt(), Hoy());
    EXPECT_EQ(f.Almacen->Valor().toInt(), 2);
    EXPECT_EQ(f.AnoPedidoCab->Valor().toInt(), AnoActual());

    // The notice of delivery notes is the third position; the delivery
    // address comes before the fiscal one.
    Cliente(1);
    EXPECT_EQ(avisosCliente, QStringList{"Entregar por la tarde"});
    EXPECT_EQ(f.DireccionCliente->Text(), "Polígono Norte 7");
    EXPECT_EQ(f.PoblacionCliente->Text(), "Alcañiz");
    EXPECT_EQ(f.NIFCliente->Text(), "B12345678");
    // Without a delivery address, the fiscal one; no notice for this customer.
    Cliente(2);
    EXPECT_EQ(f.DireccionCliente->Text(), "Plaza Vieja 3");
    EXPECT_EQ(avisosCliente.size(), 1);

    // A series of another type is asked for; No clears it.
    av.porPregunta["La Serie Indicada no es de tipo Albaranes"] = false;
    f.Serie->SetValor(QStringLiteral("F"));
    f.SerieSalidaconCambio();
    EXPECT_TRUE(f.Serie->Text().isEmpty());
    EXPECT_TRUE(av.Mensajes.contains("La Serie Indicada no es de tipo Albaranes / ¿Desea Continuar?"));
}

TEST_P(FormularioAlbaranes, GrabaElAlbaranConSusLineasYLoLeeIgual) {
    TF15& f = *forma;
    f.Obra->SetValor(0);
    f.Matricula->SetValor(QStringLiteral("1234ABC"));
    Teclear(1, {{"1", 4}, {"2", 3}});
    // 4 x 2.50 at 21 %, 3 x 10.00 less 10 % at 10 %.
    EXPECT_DOUBLE_EQ(f.ImporteBruto->Valor().toDouble(), 40);
    EXPECT_DOUBLE_EQ(f.Base[0]->Valor().toDouble(), 27);
    EXPECT_DOUBLE_EQ(f.TotalIVA->Valor().toDouble(), 4.8);
    EXPECT_DOUBLE_EQ(f.TotalDocumento->Valor().toDouble(), 41.8);
    ASSERT_TRUE(f.Barra1->Grabacion()) << Todo().toStdString();

    const auto cab = Filas("SELECT CLI, TOT, ALM, DIR FROM " + Tabla(17) + " WHERE ANO = ? AND SER = 'A' AND COD = 1",
                           {AnoActual()});
    ASSERT_EQ(cab.size(), 1u);
    EXPECT_DOUBLE_EQ(RealDe(cab[0][1]), 41.8);
    EXPECT_EQ(EnteroDe(cab[0][2]), 2);
    EXPECT_EQ(TextoDe(cab[0][3]), "Polígono Norte 7");
    // Every line carries the header's date, customer, vehicle and warehouse.
    const auto lin = Filas("SELECT LIN, ART, TOT, FEC, CLI, ALM, MAT, SER FROM " + Tabla(18) +
                               " WHERE ANO = ? AND COD = 1 ORDER BY LIN",
                           {AnoActual()});
    ASSERT_EQ(lin.size(), 2u);
    EXPECT_DOUBLE_EQ(RealDe(lin[1][2]), 27);
    for (const auto& l : lin) {
        EXPECT_EQ(EnteroDe(l[3]), Hoy());
        EXPECT_EQ(EnteroDe(l[4]), 1);
        EXPECT_EQ(EnteroDe(l[5]), 2);
        EXPECT_EQ(TextoDe(l[6]).trimmed(), "1234ABC");
        EXPECT_EQ(TextoDe(l[7]).trimmed(), "A");
    }

    // Read back by its key: the same lines and totals.
    f.Barra1->NuevoMaestro();
    Leer(QStringLiteral("A"), 1);
    EXPECT_EQ(Numero(), 1);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 1);
    ASSERT_TRUE(f.LineasMemoria());
    EXPECT_EQ(f.LineasMemoria()->RecordCount(), 2);
    EXPECT_DOUBLE_EQ(f.TotalDocumento->Valor().toDouble(), 41.8);
    EXPECT_DOUBLE_EQ(f.Base[0]->Valor().toDouble(), 27);
}

TEST_P(FormularioAlbaranes, UnaSerieSinIVADaUnGrupoConTodaLaBase) {
    TF15& f = *forma;
    struct Caso {
        const char* serie;
        double base1, porcentaje1, iva, total;
    };
    // The same lines on each series: with VAT, two groups; without it, one
    // group with the whole base; a series missing from the file applies VAT.
    const Caso casos[] = {{"A", 27, 10, 4.8, 41.8}, {"B", 37, 0, 0, 37}, {"Z", 27, 10, 4.8, 41.8}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.serie);
        f.Barra1->NuevoMaestro();
        f.Serie->SetValor(QString::fromLatin1(c.serie));
        f.Barra1->SalidaCampoClave(2, f.Serie);
        Teclear(1, {{"1", 4}, {"2", 3}});
        f.CalcularTotales();
        EXPECT_DOUBLE_EQ(f.Base[0]->Valor().toDouble(), c.base1);
        EXPECT_DOUBLE_EQ(f.PorcentajeIVA[1]->Valor().toDouble(), c.porcentaje1 == 0 ? 0 : 21);
        EXPECT_DOUBLE_EQ(f.Base[1]->Valor().toDouble(), c.porcentaje1 == 0 ? 0 : 10);
        EXPECT_DOUBLE_EQ(f.TotalIVA->Valor().toDouble(), c.iva);
        EXPECT_DOUBLE_EQ(f.TotalDocumento->Valor().toDouble(), c.total);
        EXPECT_DOUBLE_EQ(f.BaseImponibletotal->Valor().toDouble(), 37);
    }
}

TEST_P(FormularioAlbaranes, ReglasDeGrabacionYBorrado) {
    TF15& f = *forma;
    const int n = Guardado();
    struct Caso {
        const char* nombre;
        const char* cambio;  // the stored state
        bool cobrosPorAlbaranes;
        QString grabar, borrar;  // the refusal of each; empty: allowed
    };
    const QString mes = QString(QDate::currentDate().month() - 1, u'-') + u'*';
    const Caso casos[] = {
        {"facturado", "BLOCK = '*'", false, "El albarán está facturado, no se podrá modificar / ",
         "El albarán está facturado, no se podrá borrar / "},
        {"cobrado", "COB = '*'", true, "El albarán esta cobrado, no se puede modificar. / Deberá borrar antes el cobro",
         "El albarán esta cobrado, no se puede borrar. / Deberá borra antes el cobro"},
        {"cobrado sin cobros por albarán", "COB = '*'", false, "", ""},
        {"parcialmente cobrado", "COB = ''", true,
         "El albarán esta parcialmente cobrado, no se puede modificar. / Deberá borrar antes los cobros",
         "El albarán esta parcialmente cobrado, no se puede borrar. / Deberá borra antes los cobros"},
        {"mes bloqueado", "COB = ''", false, "esta bloqueada", "esta bloqueada"},
    };
    Fila(103, {{"ANO", AnoActual()}, {"SER", "A"}, {"FAC", n}, {"COD", 1}, {"CLI", 1}, {"TOT", 12.1}, {"IMPCOB", 5.0}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(17) + " SET BLOCK = '', COB = ''");
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(17) + " SET " + QString::fromLatin1(c.cambio));
        if (std::string_view(c.nombre) == "mes bloqueado") Fila(16, {{"COD", AnoActual()}, {"TEL", mes}});
        ParametrosActual().SiCobrosPorAlbaranes = c.cobrosPorAlbaranes;
        Leer(QStringLiteral("A"), n);
        f.DescuentoCliente->SetValor(5.0);
        av.Mensajes.clear();
        EXPECT_EQ(f.Barra1->Grabacion(), c.grabar.isEmpty()) << Todo().toStdString();
        if (!c.grabar.isEmpty()) {
            EXPECT_TRUE(Todo().contains(c.grabar)) << Todo().toStdString();
        }
        if (c.borrar.isEmpty()) continue;
        Leer(QStringLiteral("A"), n);
        av.Mensajes.clear();
        EXPECT_FALSE(f.Barra1->BorradoMaestro(false));
        EXPECT_TRUE(Todo().contains(c.borrar)) << Todo().toStdString();
        EXPECT_EQ(Contar(17), 1);
    }
    // The invoiced note read shows its invoice and takes no inserted line.
    empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(16));
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(17) + " SET BLOCK = '*', ANOFAC = ?, SERFAC = 'F', FAC = 9",
                               {AnoActual()});
    av.Mensajes.clear();
    Leer(QStringLiteral("A"), n);
    EXPECT_TRUE(av.Mensajes.contains(QStringLiteral("No se puede modificar el albarán, está facturado. / Factura: %1/F/9")
                                         .arg(AnoActual())))
        << Todo().toStdString();
    EXPECT_TRUE(f.SiExisteFactura);
    // A free note is deleted, and the form is on a new note of the same series.
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(17) + " SET BLOCK = ''");
    ParametrosActual().SiCobrosPorAlbaranes = false;
    Leer(QStringLiteral("A"), n);
    EXPECT_TRUE(f.Barra1->BorradoMaestro(false)) << Todo().toStdString();
    EXPECT_EQ(Contar(17), 0);
    EXPECT_EQ(Contar(18), 0);
    EXPECT_EQ(f.Serie->Text(), "A");
}

TEST_P(FormularioAlbaranes, RiesgoDelClienteSinContarDosVecesElAlbaran) {
    TF15& f = *forma;
    // Series B carries no VAT: 10 units of 10.00 are a note of 100.00.
    f.Serie->SetValor(QStringLiteral("B"));
    f.Barra1->SalidaCampoClave(2, f.Serie);
    const int n = Guardado({{"3", 10}});
    // Another open note of 850.00: the customer's risk is 950.00, this note in it.
    Fila(17, {{"ANO", AnoActual()}, {"SER", "B"}, {"COD", 900}, {"CLI", 1}, {"FEC", Hoy()}, {"TOT", 850.0}});
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET RIESGO = 1000");
    ParametrosActual().SiRiesgos = true;
    ParametrosActual().ContrasenaRiesgo = security::CifrarClave("riesgo");
    QString tecleada;
    int tipo = 0;
    empresa.App->Servicios.FormularioContrasena = [&](int t) {
        tipo = t;
        return std::optional<QString>(tecleada);
    };
    struct Caso {
        const char* nombre;
        double unidades;
        QString tecleada;
        bool grabada;
    };
    const Caso casos[] = {
        {"990 de 1000: sin pregunta", 14, "", true},
        {"1010 con contraseña errónea", 16, "otra", false},
        {"1010 con la contraseña", 16, "riesgo", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Leer(QStringLiteral("B"), n);
        f.Linea->SetValor(1);
        f.Barra2->SalidaCampoClave(4, f.Linea);
        f.Cantidad->SetValor(c.unidades);
        f.CantidadSalidaconCambio();
        f.Barra2->SalidaCampoDetalle(f.DescuentoDetalle, true);
        tecleada = c.tecleada;
        tipo = 0;
        av.Mensajes.clear();
        EXPECT_EQ(f.Barra1->Grabacion(), c.grabada) << Todo().toStdString();
        const bool pregunta = c.unidades > 14;
        EXPECT_EQ(Todo().contains("Se ha superado el riesgo, Riesgo Maximo : "), pregunta) << Todo().toStdString();
        EXPECT_EQ(tipo, pregunta ? 7 : 0);
        const auto tot = Filas("SELECT TOT FROM " + Tabla(17) + " WHERE SER = 'B' AND COD = ?", {n});
        ASSERT_EQ(tot.size(), 1u);
        if (c.grabada) EXPECT_DOUBLE_EQ(RealDe(tot[0][0]), c.unidades * 10);
        else EXPECT_DOUBLE_EQ(RealDe(tot[0][0]), 140);
    }
}

TEST_P(FormularioAlbaranes, AvisosDeExistenciasEnElAlmacenDelAlbaran) {
    TF15& f = *forma;
    // Counted: 3 units in warehouse 1, 1 in warehouse 2 (the note's).
    Fila(48, {{"COD", 1}, {"NUM", 1}, {"LIN", 1}, {"ART", 1}, {"ALM", 1}, {"FEC", 20000101}, {"UNI", 3.0}});
    Fila(48, {{"COD", 2}, {"NUM", 1}, {"LIN", 1}, {"ART", 1}, {"ALM", 2}, {"FEC", 20000101}, {"UNI", 1.0}});
    const int n = Guardado({{"1", 1}});  // warehouse 2 is left with 0
    f.ComprobarStock = true;
    Leer(QStringLiteral("A"), n);
    const auto unidades = [&](double q) {
        f.Linea->SetValor(1);
        f.Barra2->SalidaCampoClave(4, f.Linea);
        av.Mensajes.clear();
        f.Cantidad->SetValor(q);
        f.CantidadSalidaconCambio();
    };
    struct Caso {
        double unidades;
        QString pregunta;  // empty: none
        bool respuesta;
        double quedan;
    };
    const Caso casos[] = {
        // The stored unit is already out of the stock: only the increase counts.
        {1, "", true, 1},
        {3, "No hay Unidades suficientes en el almacén indicado / pero si en otros almacenes, ¿Confirma continuar la venta?",
         true, 3},
        {5, "Unidades por debajo de las existencias del producto / ¿Confirma continuar la venta?", false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.unidades);
        av.respuesta = c.respuesta;
        unidades(c.unidades);
        EXPECT_EQ(av.Mensajes, c.pregunta.isEmpty() ? QStringList{} : QStringList{c.pregunta});
        EXPECT_DOUBLE_EQ(f.Cantidad->Valor().toDouble(), c.quedan);
    }
    EXPECT_DOUBLE_EQ(f.TotalDetalle->Valor().toDouble(), 0);

    // The minimum stock: of the warehouse (file 125) with several of them,
    // 0 without a row there; of the article with one warehouse.
    f.ComprobarStock = false;
    f.ComprobarStockMIN = true;
    av.respuesta = true;
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(9) + " SET SMIN = 5 WHERE COD = 1");
    const QString minimo = "Unidades por debajo del stock mínimo del producto / ¿Confirma continuar la venta?";
    ParametrosActual().SiMultialmacen = true;
    unidades(1);
    EXPECT_TRUE(av.Mensajes.isEmpty()) << Todo().toStdString();
    Fila(125, {{"COD", 1}, {"ALM", 2}, {"SMIN", 1.0}});
    unidades(1);
    EXPECT_EQ(av.Mensajes, QStringList{minimo});
    ParametrosActual().SiMultialmacen = false;
    empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(125));
    unidades(1);
    EXPECT_EQ(av.Mensajes, QStringList{minimo});
}

// Every question of the form proposes No; each is answered No here, as
// Escape would, and No leaves the note as it was.
TEST_P(FormularioAlbaranes, CadaPreguntaProponeNo) {
    TF15& f = *forma;
    av.respuesta = false;
    Fila(10, {{"COD", 3}, {"NOM", "De baja"}, {"PAG", 1}, {"TAR", 1}, {"NOACT", "*"}});
    Fila(9, {{"COD", 5}, {"NOM", "Baja"}, {"PRE1", 1.0}, {"IVA", 1}, {"NOACT", "*"}});
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(9) + " SET SMIN = 5 WHERE COD = 3");
    // Screws in warehouse 1 only; no sacks anywhere.
    Fila(48, {{"COD", 1}, {"NUM", 1}, {"LIN", 1}, {"ART", 1}, {"ALM", 1}, {"FEC", 20000101}, {"UNI", 3.0}});
    f.Serie->SetValor(QStringLiteral("F"));
    f.SerieSalidaconCambio();
    EXPECT_EQ(f.Serie->Text().trimmed(), "");
    f.Serie->SetValor(QStringLiteral("A"));
    f.Barra1->SalidaCampoClave(2, f.Serie);
    Cliente(3);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 0);
    Teclear(1, {{"5", 1}});
    EXPECT_EQ(f.Producto->Valor().toInt(), 0);
    f.ComprobarStock = f.ComprobarStockMIN = true;
    Lineas({{"1", 2}, {"3", 1}});
    f.ComprobarStock = f.ComprobarStockMIN = false;
    f.Barra1->HayModificacion = true;  // the note typed is not saved
    for (int funcion : {6, 9, 11}) f.Barra1Funcion(funcion);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 1);
    // Over the customer's risk, no password set: not saved.
    f.Barra1->NuevoMaestro();
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET RIESGO = 5 WHERE COD = 1");
    ParametrosActual().SiRiesgos = true;
    Teclear(1, {{"3", 1}});
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_EQ(Contar(17), 0);

    ComprobarBotonesPropuestos(
        av.Preguntas,
        {{"La Serie Indicada no es de tipo Albaranes", "¿Desea Continuar?", false},
         {"El cliente seleccionado no se encuentra activo", "¿Desea seleccionarlo de todos modos?", false},
         {"El artículo seleccionado no se encuentra activo", "¿Desea seleccionarlo de todos modos?", false},
         {"No hay Unidades suficientes en el almacén indicado",
          "pero si en otros almacenes, ¿Confirma continuar la venta?", false},
         {"Unidades por debajo de las existencias del producto", "¿Confirma continuar la venta?", false},
         {"Unidades por debajo del stock mínimo del producto", "¿Confirma continuar la venta?", false},
         {"El registro se ha modificado pero no se ha realizado la grabación", "Desea Continuar", false},
         {"El Registro se ha modificado y no ha realizar la grabación", "¿Confirma ir al registro anterior?", false},
         {"El Registro se ha modificado y no ha realizar la grabación", "¿Confirma ir al registro Siguiente?", false},
         {"Se ha superado el riesgo, Riesgo Maximo : 5,00", "Riesgo Actual: 0,00, ¿Continuar Grabando?", false}});
}

// An article code that cannot be read (the articles' file gone) is refused
// as an unknown one: the message, and the line's article cleared.
TEST_P(FormularioAlbaranes, UnArticuloQueNoSePuedeLeerSeRechazaComoNoCodificado) {
    TF15& f = *forma;
    Teclear(1, {});
    empresa.Conexion->Ejecutar("DROP TABLE " + Tabla(9));
    av.Mensajes.clear();
    f.ProductoAux->SetValor(QStringLiteral("1"));
    f.ProductoAux->OnSalidaconCambio(f.ProductoAux);
    EXPECT_EQ(av.Mensajes.value(0), "Producto no codificado / ");
    EXPECT_EQ(f.Producto->Valor().toInt(), 0);
    EXPECT_EQ(f.ProductoAux->Text(), "");
}

// The page of the lines, as the modules in use lay it out: the stock label
// over the grid, the room of the last sale between them, the grid down to
// the lot panel (or to the page's foot), nothing over anything else.
TEST_P(FormularioAlbaranes, LaPaginaDeLineasApilaSusPiezas) {
    for (const auto& [lotes, ultimas] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(std::string(lotes ? "lots" : "no lots") + (ultimas ? ", last sales" : ""));
        ParametrosActual().SiTrazabilidad = lotes;
        ParametrosActual().VisualizarUltimasVentas = ultimas;
        forma.reset();
        Abrir();
        TF15& f = *forma;
        f.GrupoUltimasVentas->setVisible(ultimas);
        f.EtiExistencias->setVisible(true);
        QApplication::processEvents();
        QWidget* pagina = f.Cuaderno->widget(0);
        const QRect rejilla = f.Tabla1->geometry(), eti = f.EtiExistencias->geometry();
        EXPECT_EQ(f.Tabla1->parentWidget(), pagina);
        EXPECT_EQ(rejilla.top(), ultimas ? 130 : 80);
        EXPECT_EQ(rejilla.left(), 48);
        EXPECT_EQ(eti.topLeft(), QPoint(48, 58));
        EXPECT_EQ(f.Barra2->geometry(), QRect(4, 4, 39, 110));
        if (ultimas) {
            const QRect g = f.GrupoUltimasVentas->geometry();
            EXPECT_GT(g.top(), eti.bottom());
            EXPECT_LT(g.bottom(), rejilla.top());
            // Its boxes whole within it.
            const QRect cajas = f.GrupoUltimasVentas->childrenRect();
            EXPECT_LT(cajas.right(), g.width());
            EXPECT_LT(cajas.bottom(), g.height());
        }
        if (lotes) {
            ASSERT_TRUE(f.TableroLotes->isVisibleTo(&f));
            const QRect t = f.TableroLotes->geometry();
            EXPECT_EQ(t.left(), 4);
            EXPECT_GT(t.top(), rejilla.bottom());
            EXPECT_LE(t.bottom(), pagina->height());
            EXPECT_EQ(f.Tabla2->x(), f.TableroEntradaLote->geometry().right() + 16);
        } else {
            EXPECT_EQ(rejilla.bottom(), pagina->height() - 9);
        }
        // Hidden again, the stock label and a reserved last sale keep their room.
        f.GrupoUltimasVentas->setVisible(false);
        f.EtiExistencias->setVisible(false);
        QApplication::processEvents();
        EXPECT_EQ(f.Tabla1->geometry(), rejilla);
    }
}

TEST_P(FormularioAlbaranes, UltimaVentaDelArticuloAlCliente) {
    TF15& f = *forma;
    ParametrosActual().VisualizarUltimasVentas = true;
    const int n = Guardado({{"2", 3}});
    // A new note of the same customer: the article's last sale is that note.
    Teclear(1, {});
    f.ProductoAux->SetValor(QStringLiteral("2"));
    f.ProductoAux->OnSalidaconCambio(f.ProductoAux);
    EXPECT_TRUE(f.GrupoUltimasVentas->isVisibleTo(&f));
    EXPECT_EQ(f.CodigoUltVta->Valor().toInt(), n);
    EXPECT_EQ(f.SerieUltVta->Text(), "A");
    EXPECT_DOUBLE_EQ(f.UnidadesUltVta->Valor().toDouble(), 3);
    EXPECT_DOUBLE_EQ(f.PrecioNetoUltVta->Valor().toDouble(), 9);
    // Another customer never bought it; the note itself is no earlier sale.
    f.Barra2->NuevoDetalle(false);
    EXPECT_FALSE(f.GrupoUltimasVentas->isVisibleTo(&f));
    Cliente(2);
    f.ProductoAux->SetValor(QStringLiteral("2"));
    f.ProductoAux->OnSalidaconCambio(f.ProductoAux);
    EXPECT_FALSE(f.GrupoUltimasVentas->isVisibleTo(&f));
    f.Barra1->NuevoMaestro();
    Leer(QStringLiteral("A"), n);
    f.Linea->SetValor(1);
    f.Barra2->SalidaCampoClave(4, f.Linea);
    EXPECT_FALSE(f.GrupoUltimasVentas->isVisibleTo(&f));
}

TEST_P(FormularioAlbaranes, LotesYCobroAutomaticoDentroDeLaGrabacion) {
    ParametrosActual().SiTrazabilidad = true;
    ParametrosActual().SiCobrosPorAlbaranes = true;
    Fila(7, {{"COD", 2}, {"NOM", "Caja"}, {"CTACON", "5700000001"}});
    Fila(6, {{"COD", 3}, {"NOM", "Al contado"}, {"COB", "*"}, {"BAN", 2}, {"TIP", 4}});
    TF15& f = *forma;
    const int n = Numero();
    Teclear(1, {{"4", 10}});
    f.FormaPago->SetValor(3);
    // The lots of line 1 as the lot rows give them: 4 + 5.999 do not make 10.
    const auto lotes = [&](double segundo) {
        LotesAlbaran::GuardarLotesLinea(*f.FicTempGeneral, 1, 4,
                                        {{"L1", 4, 0, 20240101}, {"L2", segundo, 0, 20240102}});
    };
    lotes(5.999);
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_TRUE(av.Mensajes.contains("la cantidad de lotes del articulo \"Vino\" / no coinciden con la cantidad indicada"))
        << Todo().toStdString();
    EXPECT_EQ(Contar(17), 0);
    lotes(6);
    ASSERT_TRUE(f.Barra1->Grabacion()) << Todo().toStdString();
    const auto filas = Filas("SELECT LIN, LOTE, CAN FROM " + Tabla(113) + " WHERE COD = ? ORDER BY LOTE", {n});
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(TextoDe(filas[1][1]), "L2");
    EXPECT_DOUBLE_EQ(RealDe(filas[1][2]), 6);
    // The method collects at once: one collection of the whole note.
    const auto cobros = Filas("SELECT IMPCOB FROM " + Tabla(103) + " WHERE SER = 'A' AND FAC = ?", {n});
    ASSERT_EQ(cobros.size(), 1u);
    EXPECT_DOUBLE_EQ(RealDe(cobros[0][0]), 121);

    // Read back whole: the lots of its line are the form's again.
    f.Barra1->NuevoMaestro();
    EXPECT_EQ(f.FicTempGeneral->RecordCount(), 0);
    Leer(QStringLiteral("A"), n);
    EXPECT_EQ(f.LineasMemoria()->RecordCount(), 1);
    const LotesAlbaran::LotesLinea leidos = LotesAlbaran::LotesDeLinea(*f.FicTempGeneral, 1);
    ASSERT_EQ(leidos.size(), 2u);
    EXPECT_EQ(leidos[0].Lote, "L1");
    EXPECT_DOUBLE_EQ(leidos[1].Cantidad, 6);
}

TEST_P(FormularioAlbaranes, UnaLineaInsertadaMueveLasLineasYSusLotes) {
    ParametrosActual().SiTrazabilidad = true;
    TF15& f = *forma;
    Teclear(1, {{"4", 1}, {"4", 2}});
    LotesAlbaran::GuardarLotesLinea(*f.FicTempGeneral, 1, 4, {{"L1", 1, 0, 0}});
    LotesAlbaran::GuardarLotesLinea(*f.FicTempGeneral, 2, 4, {{"L2", 2, 0, 0}});
    // Inserted before line 1: lines 2 and 3 hold the old ones with their lots.
    f.Linea->SetValor(1);
    f.Barra2->SalidaCampoClave(4, f.Linea);
    f.InsertarLineaAlbaran();
    EXPECT_TRUE(LotesAlbaran::LotesDeLinea(*f.FicTempGeneral, 1).empty());
    const auto lote = [&](int n) {
        const LotesAlbaran::LotesLinea l = LotesAlbaran::LotesDeLinea(*f.FicTempGeneral, n);
        return l.size() == 1 ? l.front().Lote : QStringLiteral("(%1 lotes)").arg(l.size());
    };
    EXPECT_EQ(lote(2), "L1");
    EXPECT_EQ(lote(3), "L2");
    db::TTablaMemoria* d = f.LineasMemoria();
    ASSERT_TRUE(d);
    QStringList lineas;
    for (d->First(); !d->Eof(); d->Next())
        lineas << QStringLiteral("%1:%2").arg(EnteroDe(d->Valor("LIN"))).arg(RealDe(d->Valor("CAN")));
    lineas.sort();
    EXPECT_EQ(lineas, (QStringList{"1:0", "2:1", "3:2"}));
    // An invoiced note takes no inserted line.
    f.NoInsertarLineas = true;
    f.Linea->SetValor(1);
    f.InsertarLineaAlbaran();
    EXPECT_EQ(lote(2), "L1");
}

// The lot panel as the user works it: automatic lots when the units are
// typed (first entered, first out), a second line of the article that
// only gets what the first left, the shortage message, the lots saved and
// shown again when the line is chosen, a lot typed by hand that does not
// exist, and the help list offering what is left.
TEST_P(FormularioAlbaranes, ElPanelDeLotesSigueALaLinea) {
    RParametrosActual& p = ParametrosActual();
    p.SiTrazabilidad = p.SiLotesAutomaticos = p.SiFechaCadLotes = true;
    p.MetodoAsignacionLotes = 1;
    forma.reset();
    Abrir();
    TF15& f = *forma;
    EXPECT_TRUE(f.TableroLotes->isVisibleTo(&f));
    // Two purchases of the article in the note's warehouse.
    int lin = 0;
    for (const auto& [lote, fent, can] : {std::tuple{"L1", 20240101, 6.0}, std::tuple{"L2", 20240201, 10.0}})
        Insertar("INSERT INTO " + Tabla(112) +
                     " (ANO, SER, COD, LIN, ART, ALM, LOTE, FEC, CAN, FCAD) VALUES (2024,'C',1,?,4,2,?,?,?,0)",
                 {++lin, QString::fromLatin1(lote), fent, can});
    const auto barra = [&] {
        QStringList r;
        for (const LotesAlbaran::LoteLinea& l : f.LotesBarra()) r << l.Lote + " " + QString::number(l.Cantidad);
        return r.join(", ");
    };
    const auto unidades = [&](double can) {
        f.Cantidad->SetValor(can);
        f.Cantidad->OnSalidaconCambio(f.Cantidad);
    };
    Cliente(1);
    f.ProductoAux->SetValor(QStringLiteral("4"));
    f.ProductoAux->OnSalidaconCambio(f.ProductoAux);
    EXPECT_TRUE(f.TableroEntradaLote->isEnabled());
    unidades(10);
    EXPECT_EQ(barra(), "L1 6, L2 4");
    EXPECT_EQ(f.Tabla2->model()->rowCount(), 2);
    f.Barra2->SalidaCampoDetalle(f.DescuentoDetalle, true);
    // The new line's bar is empty; line 1's lots are in the work table.
    EXPECT_EQ(barra(), "");
    EXPECT_EQ(LotesAlbaran::LotesDeLinea(*f.FicTempGeneral, 1).size(), 2u);
    f.ProductoAux->SetValor(QStringLiteral("4"));
    f.ProductoAux->OnSalidaconCambio(f.ProductoAux);
    unidades(7);
    EXPECT_TRUE(av.Mensajes.contains("No hay sificientes unidades en el almacen / ")) << Todo().toStdString();
    EXPECT_EQ(barra(), "L1 0, L2 6");
    unidades(6);
    EXPECT_EQ(barra(), "L1 0, L2 6");
    f.Barra2->SalidaCampoDetalle(f.DescuentoDetalle, true);
    // An article without lots leaves the panel disabled.
    f.ProductoAux->SetValor(QStringLiteral("1"));
    f.ProductoAux->OnSalidaconCambio(f.ProductoAux);
    EXPECT_FALSE(f.TableroEntradaLote->isEnabled());
    f.Barra2->NuevoDetalle(true);

    const int n = Numero();
    ASSERT_TRUE(f.Barra1->Grabacion()) << Todo().toStdString();
    // The lot that reached 0 keeps its row of 0.
    EXPECT_EQ(Contar(113), 4);
    const auto filas = Filas("SELECT LIN, LOTE, CAN FROM " + Tabla(113) + " WHERE COD = ? AND CAN <> 0 ORDER BY LIN, LOTE", {n});
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(EnteroDe(filas[2][0]), 2);
    EXPECT_DOUBLE_EQ(RealDe(filas[2][2]), 6);

    // Read again, line 2 chosen: its lots are on the panel.
    f.Barra1->NuevoMaestro();
    Leer(QStringLiteral("A"), n);
    f.Linea->SetValor(2);
    f.Barra2->SalidaCampoClave(4, f.Linea);
    EXPECT_EQ(barra(), "L1 0, L2 6");
    EXPECT_TRUE(f.TableroEntradaLote->isEnabled()) << f.SiLotes->Text().toStdString();
    // A lot that the warehouse never had is refused and cleared.
    f.Lote->SetValor(QStringLiteral("L9"));
    f.LoteSalidaconCambio();
    EXPECT_TRUE(av.Mensajes.contains("El lote indicado no existe / ")) << Todo().toStdString();
    EXPECT_TRUE(f.Lote->Text().isEmpty());
    // The help list of line 2 with its lot L2 being typed again: its own
    // saved units count as available, the other line's do not.
    f.Lote->SetValor(QStringLiteral("L2"));
    QStringList ofrecidos;
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta&, DatosVentanaConsulta& d) {
        for (d.FicheroDataSet->First(); !d.FicheroDataSet->Eof(); d.FicheroDataSet->Next())
            ofrecidos << d.FicheroDataSet->Valor("LOTE").toString() + " " +
                             QString::number(d.FicheroDataSet->Valor("EXI").toDouble());
        d.CodigoLeido = QStringLiteral("L2");
    };
    f.BotonAyudaLotes->click();
    TEntradaConsulta::VentanaConsulta = nullptr;
    EXPECT_EQ(ofrecidos, QStringList{"L2 6"}) << "L1 went whole to line 1";
    EXPECT_EQ(f.Lote->Text(), "L2");
    EXPECT_DOUBLE_EQ(f.CantidadLote->Valor().toDouble(), 6);
    EXPECT_FALSE(f.SIAyudaLote);
}

// Another workstation stores the same number meanwhile, on its own
// connection (the Firebird server too): the note takes the next one, with
// its lines and lots.
TEST_P(FormularioAlbaranes, NumeroTomadoPorOtroPuestoSeRenumera) {
    ParametrosActual().SiTrazabilidad = true;
    TF15& f = *forma;
    Teclear(1, {{"4", 2}});
    ASSERT_EQ(Numero(), 1);
    LotesAlbaran::GuardarLotesLinea(*f.FicTempGeneral, 1, 4, {{"L1", 2, 0, 20240101}});
    const std::shared_ptr<db::TConexion> otro = OtroPuesto();
    otro->Ejecutar("INSERT INTO " + Tabla(17) + " (ANO, SER, COD, CLI, TOT, FEC) VALUES (?, 'A', 1, 2, 99, ?)",
                   {AnoActual(), Hoy()});
    ASSERT_TRUE(f.Barra1->Grabacion()) << Todo().toStdString();
    const auto cab = Filas("SELECT COD, CLI FROM " + Tabla(17) + " ORDER BY COD");
    ASSERT_EQ(cab.size(), 2u);
    EXPECT_EQ(EnteroDe(cab[0][1]), 2);
    EXPECT_EQ(EnteroDe(cab[1][0]), 2);
    EXPECT_EQ(EnteroDe(cab[1][1]), 1);
    EXPECT_EQ(Contar(18, "COD = 2"), 1);
    EXPECT_EQ(Contar(18, "COD = 1"), 0);
    EXPECT_EQ(Contar(113, "COD = 2"), 1);
    EXPECT_EQ(Contar(113, "COD = 1"), 0);
}

// A customer order into the note: its header, a text line and the pending
// units of each line (10 with 4 served elsewhere gives 6), linked to the
// order; an order fully served loads no line; the same order twice is
// refused; a second order appends or replaces; raising a linked line over
// what is left to serve asks, and No cuts it back.
TEST_P(FormularioAlbaranes, UnPedidoSeCargaConLoQueQuedaPorServir) {
    TF15& f = *forma;
    const int ano = AnoActual();
    Fila(42, {{"ANO", ano}, {"COD", 7}, {"CLI", 1}, {"NOM", "Ferretería Sol (pedido)"}, {"PAG", 1}, {"PORDTO", 2.5},
              {"FEC", 20250310}, {"SPED", "REF-99"}, {"EST", 1}});
    Fila(43, {{"ANO", ano}, {"COD", 7}, {"LIN", 1}, {"ART", 1}, {"DES", "Tornillo"}, {"CAN", 10.0}, {"CANSER", 4.0},
              {"PREBRU", 2.5}, {"PRENET", 2.5}, {"IVA", 1}});
    Fila(43, {{"ANO", ano}, {"COD", 7}, {"LIN", 2}, {"ART", 2}, {"DES", "Libro"}, {"CAN", 5.0}, {"CANSER", 0.0},
              {"PREBRU", 10.0}, {"PRENET", 9.0}, {"PORDTO", 10.0}, {"IVA", 2}});
    Fila(43, {{"ANO", ano}, {"COD", 7}, {"LIN", 3}, {"ART", 3}, {"DES", "Saco"}, {"CAN", 1.0}, {"CANSER", 1.0},
              {"ALB", "*"}, {"IVA", 1}});
    Fila(42, {{"ANO", ano}, {"COD", 8}, {"CLI", 1}, {"NOM", "Todo servido"}, {"EST", 2}});
    Fila(43, {{"ANO", ano}, {"COD", 8}, {"LIN", 1}, {"ART", 1}, {"CAN", 3.0}, {"CANSER", 3.0}, {"ALB", "*"}});
    Fila(42, {{"ANO", ano}, {"COD", 9}, {"CLI", 2}, {"NOM", "Otro cliente"}, {"EST", 1}});
    Fila(42, {{"ANO", ano}, {"COD", 10}, {"CLI", 1}, {"NOM", "Servido"}, {"EST", 3}});
    const auto pedido = [&](int n) {
        f.AnoPedidoCab->SetValor(ano);
        f.PedidoCab->SetValor(n);
        f.PedidoCabSalidaconCambio();
    };
    const auto lineas = [&] {
        QStringList r;
        db::TTablaMemoria& d = *f.LineasMemoria();
        for (d.First(); !d.Eof(); d.Next())
            r << QStringLiteral("%1 %2 %3/%4 %5").arg(EnteroDe(d.Valor("LIN"))).arg(TextoDe(d.Valor("DES")))
                     .arg(RealDe(d.Valor("CAN"))).arg(RealDe(d.Valor("CANPED"))).arg(EnteroDe(d.Valor("LINPED")));
        return r;
    };

    Cliente(2);
    pedido(7);
    EXPECT_TRUE(av.Mensajes.contains("El cliente del pedido no es el mismo que el cliente indicado / "));
    EXPECT_EQ(f.PedidoCab->Valor().toInt(), 0);
    Cliente(1);
    for (const auto& [n, mensaje] : {std::pair{99, "Pedido inexistente / "}, std::pair{10, "El pedido indicado ya esta servido / "}}) {
        pedido(n);
        EXPECT_TRUE(av.Mensajes.contains(mensaje)) << mensaje;
    }
    EXPECT_EQ(f.LineasMemoria()->RecordCount(), 0);

    pedido(7);
    EXPECT_EQ(lineas(), (QStringList{"1 Pedido Nº " + QString::number(ano) + "/7 Fecha: 10/03/2025 0/0 0",
                                     "2 S/Pedido Nº: REF-99 0/0 0", "3 Tornillo 6/10 1", "4 Libro 5/5 2"}));
    EXPECT_EQ(f.NombreCliente->Text(), "Ferretería Sol (pedido)");
    EXPECT_DOUBLE_EQ(f.DescuentoCliente->Valor().toDouble(), 2.5);
    // 6 x 2.50 at 21 % and 5 x 9.00 at 10 %, less the order's 2.5 %.
    EXPECT_DOUBLE_EQ(f.ImporteBruto->Valor().toDouble(), 65);
    pedido(7);
    EXPECT_TRUE(av.Mensajes.contains("El pedido indicado ya esta cargado en el albaran / "));
    EXPECT_EQ(f.LineasMemoria()->RecordCount(), 4);

    // An order whose lines are all served: no line, the header copied; Yes
    // keeps the lines there are.
    av.porPregunta["Ya existe otras lineas / pedido cargado,¿Confirma añadir el nuevo pedido?"] = true;
    pedido(8);
    EXPECT_EQ(f.LineasMemoria()->RecordCount(), 4);
    EXPECT_EQ(f.NombreCliente->Text(), "Todo servido");

    // A linked line raised over the order: the book line (nothing served
    // yet) is cut back to what was ordered, the screw line (4 of 10 served
    // by another note) to what is left.
    const auto subir = [&](int linea, double can, const char* pregunta) {
        f.Linea->SetValor(linea);
        f.Barra2->SalidaCampoClave(4, f.Linea);
        av.porPregunta[pregunta] = false;
        f.Cantidad->SetValor(can);
        f.ComprobarCantidadServida();
        return f.Cantidad->Valor().toDouble();
    };
    EXPECT_DOUBLE_EQ(subir(4, 7, "La Cantidad Servida supera la Cantidad Pedida"), 5);
    EXPECT_DOUBLE_EQ(subir(3, 8, "La Cantidad servida supera la Cantidad Pedida"), 6);
    EXPECT_DOUBLE_EQ(subir(3, 6, "La Cantidad servida supera la Cantidad Pedida"), 6) << "within the order: no question";

    // No replaces the lines with the new order's.
    f.Barra2->NuevoDetalle(false);
    av.porPregunta["Ya existe otras lineas / pedido cargado,¿Confirma añadir el nuevo pedido?"] = false;
    Fila(42, {{"ANO", ano}, {"COD", 12}, {"CLI", 1}, {"NOM", "Segundo"}, {"FEC", 0}, {"EST", 0}});
    Fila(43, {{"ANO", ano}, {"COD", 12}, {"LIN", 1}, {"ART", 2}, {"DES", "Libro"}, {"CAN", 1.5}, {"CANSER", 0.25},
              {"PREBRU", 10.0}, {"PRENET", 10.0}, {"IVA", 2}});
    pedido(12);
    EXPECT_EQ(lineas(), (QStringList{"1 Pedido Nº " + QString::number(ano) + "/12 Fecha: 0/0 0", "2 Libro 1.25/1.5 1"}));
    ComprobarBotonesPropuestos(
        av.Preguntas,
        {{"Ya existe otras lineas / pedido cargado,¿Confirma añadir el nuevo pedido?",
          "(no.- Carga solamente el ultimo pedido", false},
         {"La Cantidad Servida supera la Cantidad Pedida", "¿Desea Continuar?", false},
         {"La Cantidad servida supera la Cantidad Pedida", "¿Desea continuar?", false}});

    // Saved: the next note starts without the order of this one.
    const int n = f.Codigo->Valor().toInt();
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    EXPECT_NE(f.Codigo->Valor().toInt(), n);
    EXPECT_EQ(f.PedidoCab->Valor().toInt(), 0);
    EXPECT_TRUE(f.PedidoCab->Text().trimmed().isEmpty());
    auto* consulta = static_cast<TEntradaConsulta*>(f.PedidoCab);
    EXPECT_TRUE(consulta->Salida->text().trimmed().isEmpty()) << consulta->Salida->text().toStdString();
    EXPECT_EQ(f.AnoPedidoCab->Valor().toInt(), ano);
}

// Two workstations serve one order line at once: the other one stores its
// note while this one is saving. The served units end up the sum of both
// notes: a conflict of the engine rolls the save back and the save is made
// again, with no message and no second F1.
TEST_P(FormularioAlbaranes, DosPuestosSirvenLaMismaLineaDePedido) {
    if (GetParam() == MotorPrueba::Escritorio) GTEST_SKIP() << "desktop tables take one writer at a time";
    TF15& f = *forma;
    const int ano = AnoActual();
    Fila(42, {{"ANO", ano}, {"COD", 7}, {"CLI", 1}, {"EST", 0}});
    Fila(43, {{"ANO", ano}, {"COD", 7}, {"LIN", 1}, {"ART", 1}, {"DES", "Tornillo"}, {"CAN", 10.0}, {"CANSER", 0.0},
              {"PREBRU", 2.5}, {"PRENET", 2.5}, {"IVA", 1}});
    Cliente(1);
    f.AnoPedidoCab->SetValor(ano);
    f.PedidoCab->SetValor(7);
    f.PedidoCabSalidaconCambio();
    f.Linea->SetValor(2);
    f.Barra2->SalidaCampoClave(4, f.Linea);
    f.Cantidad->SetValor(4.0);
    f.Barra2->SalidaCampoDetalle(f.Cantidad, false);
    const std::shared_ptr<db::TConexion> otro = OtroPuesto();
    const auto previo = f.Barra1->OnOtrosProcesos;
    bool servido = false;
    f.Barra1->OnOtrosProcesos = [&](QObject* o) {
        if (!servido) {
            servido = true;
            otro->IniciarTransaccion();
            otro->Ejecutar("INSERT INTO " + Tabla(17) + " (ANO, SER, COD, CLI, FEC) VALUES (?, 'B', 1, 1, ?)", {ano, Hoy()});
            otro->Ejecutar("INSERT INTO " + Tabla(18) +
                               " (ANO, SER, COD, LIN, ART, CAN, ANOPED, PED, LINPED) VALUES (?, 'B', 1, 1, 1, 3, ?, 7, 1)",
                           {ano, ano});
            otro->Ejecutar("UPDATE " + Tabla(43) + " SET CANSER = 3 WHERE ANO = ? AND COD = 7 AND LIN = 1", {ano});
            otro->Confirmar();
        }
        previo(o);
    };
    // A conflict with the other's writes rolls the save back and makes it
    // again: one F1, no engine text.
    const int n = Numero();
    ASSERT_TRUE(f.Barra1->Grabacion()) << Todo().toStdString();
    EXPECT_FALSE(Todo().contains("No se ha podido")) << Todo().toStdString();
    EXPECT_EQ(Contar(17, QString("SER = 'A' AND COD = %1").arg(n)), 1);
    const auto linea = Filas("SELECT CANSER FROM " + Tabla(43) + " WHERE ANO = ? AND COD = 7 AND LIN = 1", {ano});
    ASSERT_EQ(linea.size(), 1u);
    EXPECT_DOUBLE_EQ(RealDe(linea[0][0]), 7) << Todo().toStdString();
}

// The search lists the notes of the year and series on screen only, and
// the one chosen is read.
TEST_P(FormularioAlbaranes, LaBusquedaListaElAnoYLaSerieYLeeLaElegida) {
    TF15& f = *forma;
    const int ano = AnoActual();
    Fila(17, {{"ANO", ano}, {"SER", "A"}, {"COD", 3}, {"CLI", 1}, {"NOM", "Nombre guardado"}, {"FEC", Hoy()}, {"TOT", 12.5}});
    Fila(17, {{"ANO", ano}, {"SER", "A"}, {"COD", 5}, {"CLI", 2}, {"NOM", "Bazar Luna"}, {"FEC", Hoy()}});
    Fila(17, {{"ANO", ano}, {"SER", "B"}, {"COD", 4}, {"CLI", 1}, {"FEC", Hoy()}});
    Fila(17, {{"ANO", ano - 1}, {"SER", "A"}, {"COD", 9}, {"CLI", 1}, {"FEC", 20200101}});
    QStringList listados;
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta&, DatosVentanaConsulta& d) {
        for (d.FicheroDataSet->First(); !d.FicheroDataSet->Eof(); d.FicheroDataSet->Next())
            listados << d.FicheroDataSet->Valor("SER").toString() + QString::number(d.FicheroDataSet->Valor("COD").toInt()) +
                            " " + d.FicheroDataSet->Valor("CLI").toString();
        d.CodigoLeido = 1;
    };
    f.Barra1Funcion(6);
    TEntradaConsulta::VentanaConsulta = nullptr;
    EXPECT_EQ(listados, (QStringList{"A3 Nombre guardado", "A5 Bazar Luna"}));
    EXPECT_EQ(Numero(), 3);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 1);
    EXPECT_FALSE(f.SiBusqueda);
}

// Previous and next stay within the series: before the first note comes
// number 1, after the last the same note.
TEST_P(FormularioAlbaranes, AnteriorYSiguienteDentroDeLaSerie) {
    TF15& f = *forma;
    const int ano = AnoActual();
    for (const auto& [ser, cod] : {std::pair{"A", 3}, std::pair{"A", 6}, std::pair{"B", 4}})
        Fila(17, {{"ANO", ano}, {"SER", QString::fromLatin1(ser)}, {"COD", cod}, {"CLI", 1}, {"FEC", Hoy()}});
    Leer(QStringLiteral("A"), 3);
    f.Barra1Funcion(11);
    EXPECT_EQ(Numero(), 6) << "B4 is another series";
    f.Barra1Funcion(11);
    EXPECT_EQ(Numero(), 6);
    f.Barra1Funcion(9);
    EXPECT_EQ(Numero(), 3);
    f.Barra1Funcion(9);
    EXPECT_EQ(Numero(), 1);
}

// The earliest expiry the automatic lots take, and the collections page.
TEST_P(FormularioAlbaranes, FechaMinimaDeCaducidadYPaginaDeCobros) {
    RParametrosActual& p = ParametrosActual();
    p.SiTrazabilidad = p.SiFechaCadLotes = true;
    struct Caso {
        int dias, hoy, minima;
    };
    for (const Caso& c : {Caso{0, 20250131, 20250131}, Caso{-3, 20250131, 20250131}, Caso{1, 20250131, 20250201},
                          Caso{1, 20251231, 20260101}}) {
        empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(16), {});
        Fila(16, {{"COD", 1}, {"DIACAD", c.dias}});
        EXPECT_EQ(LotesAlbaran::FechaMinimaCaducidad(c.hoy), c.minima) << c.dias << " " << c.hoy;
    }
    forma.reset();
    Abrir();
    EXPECT_EQ(forma->FechaMinimaCaducidad, LotesAlbaran::SumarDias(Hoy(), 1));

    // Without collection by delivery note the collections page shows the
    // customer's page; with it, the note's live collections.
    forma->Barra1Cuaderno(2);
    EXPECT_EQ(forma->Cuaderno->currentIndex(), 1);
    p.SiCobrosPorAlbaranes = true;
    forma.reset();
    Abrir();
    TF15& f = *forma;
    Fila(7, {{"COD", 2}, {"NOM", "Caja"}});
    Fila(17, {{"ANO", AnoActual()}, {"SER", "A"}, {"COD", 9}, {"CLI", 1}, {"FEC", Hoy()}});
    for (const auto& [cod, imp, bor] : {std::tuple{1, 30.0, ""}, std::tuple{2, 20.0, "*"}, std::tuple{3, 10.5, ""}})
        Fila(103, {{"ANO", AnoActual()}, {"SER", "A"}, {"FAC", 9}, {"COD", cod}, {"IMPCOB", imp}, {"FPAG", Hoy()},
                   {"BAN", 2}, {"BOR", QString::fromLatin1(bor)}});
    Leer(QStringLiteral("A"), 9);
    f.Barra1Cuaderno(2);
    EXPECT_EQ(f.Cuaderno->currentIndex(), 2);
    ASSERT_EQ(f.FicCobros->RecordCount(), 2);
    f.FicCobros->Last();
    EXPECT_EQ(EnteroDe(f.FicCobros->Valor("COD")), 3);
    EXPECT_DOUBLE_EQ(RealDe(f.FicCobros->Valor("TOT")), 10.5);
    EXPECT_EQ(TextoDe(f.FicCobros->Valor("BAN")), "Caja");
    f.Barra1->NuevoMaestro();
    EXPECT_EQ(f.FicCobros->RecordCount(), 0);
}

// Every page as the user sees it, with every module on and the three state
// labels shown: saved as a picture (VKT_CAPTURAS, else the temporary
// folder), each control whole on the window and none over another.
TEST_P(FormularioAlbaranes, CadaPaginaSeVeEnteraYSinSolapes) {
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "one engine is enough for the layout";
    RParametrosActual& p = ParametrosActual();
    p.SiEcotasa = p.SiTransporte = p.SIRepresentantes = p.SiMultialmacen = p.SiCobrosPorAlbaranes = true;
    p.VisualizarUltimasVentas = p.SiTrazabilidad = p.SiFechaCadLotes = true;
    p.TipoComision = 1;
    forma.reset();
    Abrir();
    TF15& f = *forma;
    Fila(17, {{"ANO", AnoActual()}, {"SER", "A"}, {"COD", 7}, {"CLI", 1}, {"FEC", Hoy()}, {"RETE", "*"}, {"COB", "*"},
              {"IMPRE", "*"}, {"TIPPOR", 2}});
    Leer(QStringLiteral("A"), 7);
    for (QLabel* l : {f.EtiRetenido, f.EtiCobrado, f.Etiimpresa}) EXPECT_TRUE(l->isVisible()) << l->objectName().toStdString();
    EXPECT_EQ(f.Etiimpresa->x(), 560);
    f.GrupoUltimasVentas->setVisible(true);
    EXPECT_EQ(f.EtiRetenido->x(), 860);
    ComprobarPaginas(f, *f.Cuaderno, [&](int pagina) { f.Barra1Cuaderno(pagina); }, QStringLiteral("tf15"));
}

// The totals strip shows its largest amounts whole while the boxes the
// modules show fit the window side by side; with every module's box shown
// they share its width, none leaving it.
TEST_P(FormularioAlbaranes, LaTiraDeTotalesMuestraSusImportesEnteros) {
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "one engine is enough for the layout";
    for (const bool todos : {false, true}) {
        SCOPED_TRACE(todos);
        RParametrosActual& p = ParametrosActual();
        p.SiEcotasa = p.SiTransporte = todos;
        forma.reset();
        Abrir();
        int mostradas = 0;
        for (TEntrada* e : forma->TableroTotales->findChildren<TEntrada*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (e->isHidden()) continue;
            ++mostradas;
            EXPECT_GE(e->x(), 0) << e->objectName().toStdString();
            EXPECT_LE(e->geometry().right(), forma->width()) << e->objectName().toStdString();
            if (!todos) EXPECT_TRUE(MuestraEntero(*e->Edicion, kTotalMayor));
        }
        EXPECT_GE(mostradas, todos ? 9 : 6);
    }
}

// A note with lots and an automatic collection: a failure at a step before
// the commit leaves the note, its lines, lots and collections and the web
// queue as they were, and prints nothing; a failure of the queue or the
// print after it leaves the note saved with that message alone.
TEST_P(FormularioAlbaranes, UnFalloEnCadaPasoDeLaGrabacion) {
    ParametrosActual().SiTrazabilidad = true;
    ParametrosActual().SiCobrosPorAlbaranes = true;
    Fila(7, {{"COD", 2}, {"NOM", "Caja"}, {"CTACON", "5700000001"}});
    Fila(6, {{"COD", 3}, {"NOM", "Al contado"}, {"COB", "*"}, {"BAN", 2}, {"TIP", 4}});
    const auto foto = [&] {
        QStringList r;
        for (int n : {17, 18, 113, 103})
            for (const QVariantList& f : Filas("SELECT * FROM " + Tabla(n))) {
                QStringList c;
                for (const QVariant& v : f) c << v.toString();
                r << QString::number(n) + ":" + c.join('|');
            }
        r.sort();
        for (const auto& s : empresa.Subidas) r << QStringLiteral("cola:%1:%2:%3").arg(s.Tipo).arg(s.Fichero).arg(s.Claves.join('.'));
        return r;
    };
    const auto fallo = [](QObject*) { throw db::ErrorBD(QStringLiteral("fallo inyectado")); };
    ParametrosActual().ModeloImpreso = 7;
    ParametrosActual().CopiasAlb = 1;
    const struct {
        const char* paso;
        std::function<void(TBarra&)> inyectar;
        bool cola;  // the queue fails after the commit
        const char* aviso;
        bool imprimir = false;        // saved by F5, printed after the commit
        bool fallaImpresion = false;  // and the print fails
    } casos[] = {
        {"before the after-save processes", [&](TBarra& b) { b.OnOtrosProcesos = fallo; }, false,
         "No se ha podido grabar el registro / fallo inyectado"},
        {"after lots and collections", [&](TBarra& b) {
             auto o = b.OnOtrosProcesos;
             b.OnOtrosProcesos = [o, fallo](QObject* s) {
                 o(s);
                 fallo(s);
             };
         }, false, "No se ha podido grabar el registro / fallo inyectado"},
        {"the queue after the commit", {}, true, "El registro se ha grabado, pero no se ha podido anotar para la web / fallo inyectado"},
        {"the last write handler of a save to print", [&](TBarra& b) { b.OnGrabar = fallo; }, false,
         "No se ha podido grabar el registro / fallo inyectado", true},
        {"the print after the commit", {}, false,
         "El albarán se ha grabado, pero no se ha podido imprimir / fallo inyectado", true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.paso);
        int impresos = 0;
        EstablecerImprimirAlbaran([&](int, const QString&, int, int, int, bool, report::Salida, const QString&, const QString&,
                                      const QString&) -> bool {
            ++impresos;
            if (c.fallaImpresion) throw db::ErrorBD(QStringLiteral("fallo inyectado"));
            return true;
        });
        forma.reset();
        Abrir();
        TF15& f = *forma;
        const int n = Numero();
        Teclear(1, {{"4", 10}});
        f.FormaPago->SetValor(3);
        LotesAlbaran::GuardarLotesLinea(*f.FicTempGeneral, 1, 4, {{"L1", 4, 0, 20240101}, {"L2", 6, 0, 20240102}});
        const QStringList antes = foto();
        av.Mensajes.clear();
        if (c.inyectar) c.inyectar(*f.Barra1);
        if (c.cola)
            empresa.App->Servicios.SubirOperacionaWeb = [](int, int, const QStringList&) {
                throw db::ErrorBD(QStringLiteral("fallo inyectado"));
            };
        bool hecho = false;
        if (c.imprimir) {
            f.Barra1Funcion(5);
            hecho = Contar(17, QStringLiteral("COD = %1").arg(n)) == 1;
        } else {
            hecho = f.Barra1->Grabacion();
        }
        empresa.App->Servicios.SubirOperacionaWeb = [this](int tipo, int fichero, const QStringList& claves) {
            empresa.Subidas.push_back({tipo, fichero, claves});
        };
        const bool posterior = c.cola || c.fallaImpresion;
        EXPECT_EQ(hecho, posterior);
        EXPECT_EQ(av.Mensajes.join("\n").toStdString(), c.aviso);
        EXPECT_FALSE(empresa.Conexion->EnTransaccion());
        EXPECT_EQ(impresos, c.imprimir && posterior ? 1 : 0);
        if (!posterior) {
            EXPECT_EQ(foto(), antes);
        } else {
            EXPECT_EQ(Contar(17, QStringLiteral("COD = %1").arg(n)), 1);
            EXPECT_EQ(Contar(113, QStringLiteral("COD = %1").arg(n)), 2);
            EXPECT_EQ(Contar(103, QStringLiteral("FAC = %1").arg(n)), 1);
        }
    }
    EstablecerImprimirAlbaran(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Motores, FormularioAlbaranes,
                         testing::Values(MotorPrueba::Escritorio, MotorPrueba::FirebirdEmbebido,
                                         MotorPrueba::FirebirdServidor),
                         NombreMotorPrueba);

}  // namespace
