// The customer quotations form on desktop tables and Firebird: a new
// quotation and its own header rules (the notice position, the state and its
// date), the cost price of a line, the last sale of an article, a quotation
// typed, saved and read back with its cost total and its flat-fee lines, the
// save and delete rules (accepted or rejected quotations, locked months), and
// the output of F5 and F7 through recording print routines, previous and next.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "comun/GrabadoAlLeer.h"
#include "controls/Entrada.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/TablasFichero.h"
#include "masters/PiezasMaestros.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "sales/DocumentoVentaPrueba.h"
#include "rules/ParametrosActual.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF43.h"

using namespace vkt;
using namespace vkt::test;

namespace {

using Campos = std::vector<std::pair<const char*, QVariant>>;

class FormularioPresupuestos : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        if (!Preparar({4, 6, 9, 10, 14, 15, 16, 21, 22, 26, 40, 41, 42, 43, 45, 46, 47, 48, 54, 64, 111, 115, 118, 124}))
            GTEST_SKIP() << motivo_;
        empresa.App->Moneda = MoEuros;
        ParametrosActual().VisualizarUltimasVentasPresupuesto = true;
        ParametrosActual().SiIgualas = true;
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 21.0}, {"REC1", 5.2}});
        Fila(4, {{"COD", 2}, {"NOM", "Reducido"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 10.0}, {"REC1", 1.4}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}});
        // Customer 1's notice is for quotations ("*"), customer 2's for orders ("-*").
        Fila(10, {{"COD", 1}, {"NOM", "Ferretería Sol"}, {"NIF", "B12345678"}, {"PAG", 1}, {"TAR", 1}, {"AVI", "*"}});
        Fila(10, {{"COD", 2}, {"NOM", "Bazar Luna"}, {"PAG", 1}, {"TAR", 1}, {"AVI", "-*"}});
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET TXTAVI = ?", {QStringLiteral("Pagos por adelantado")});
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"PRE1", 2.5}, {"IVA", 1}});
        Fila(9, {{"COD", 2}, {"NOM", "Libro"}, {"PRE1", 10.0}, {"IVA", 2}, {"DTOVTA", 10.0}});
        Fila(9, {{"COD", 3}, {"NOM", "Caja kit"}, {"PRE1", 20.0}, {"IVA", 1}, {"KIT", "*"}, {"COS", 7.0}});
        Fila(9, {{"COD", 4}, {"NOM", "Kit a mano"}, {"PRE1", 20.0}, {"IVA", 1}, {"KIT", "*"}, {"COSMAN", "*"}, {"COS", 7.0}});
        // Article 1 was bought at 1.20 this year; the others never.
        Insertar("INSERT INTO " + Tabla(26) +
                     " (ANO, SER, COD, LIN, ART, DES, PRO, FEC, ALM, CAN, PREBRU, DTO1, PRENET)"
                     " VALUES (?, 'A', 1, 1, 1, 'Tornillo', 1, ?, 1, 100, 1.2, 0, 1.2)",
                 {AnoActual(), AnoActual() * 10000 + 101});
        Fila(115, {{"COD", "MANT"}, {"TIT", "Mantenimiento mensual"}, {"PRE", 30.0}});
        const QStringList estados{"Pendiente", "Aceptado", "Rechazado"};
        for (int k = 0; k < 3; ++k) empresa.App->Opciones[6][size_t(k + 1)] = estados[k];
        ui::EstablecerServicioAvisos(&av);
        RegistrarPresupuestos();
        Abrir();
    }
    void TearDown() override {
        forma.reset();
        EstablecerImprimirPresupuesto(nullptr);
        EstablecerImprimirPresupuestoFoto(nullptr);
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    void Abrir() {
        forma.reset(static_cast<TF43*>(CrearFormulario(43)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    int Numero() const { return forma->Codigo->Valor().toInt(); }

    // The user types the customer; the notice window, if any, is closed and its text kept.
    void Cliente(int cliente) { TeclearClienteDocumento(*forma, cliente, avisosCliente); }
    // The article of a line typed and left, as the user does.
    void Articulo(const QString& art) {
        forma->ProductoAux->SetValor(art);
        forma->ProductoAux->OnSalidaconCambio(forma->ProductoAux);
    }
    void Lineas(const std::vector<std::pair<QString, double>>& lineas) {
        TF43& f = *forma;
        for (const auto& [art, can] : lineas) {
            Articulo(art);
            f.Cantidad->SetValor(can);
            f.Cantidad->OnSalidaconCambio(f.Cantidad);
            f.Barra2->SalidaCampoDetalle(f.DescuentoDetalle, true);
        }
    }
    void Teclear(int cliente, const std::vector<std::pair<QString, double>>& lineas) {
        Cliente(cliente);
        Lineas(lineas);
    }
    void Leer(int codigo) {
        forma->Codigo->SetValor(codigo);
        forma->Barra1->SalidaCampoClave(2, forma->Codigo);
    }
    void Estado(int estado) {
        forma->Estado->SetValor(estado);
        forma->EstadoSalidaconCambio();
    }
    // A quotation of customer 1 stored through the form; its number.
    int Guardado(const std::vector<std::pair<QString, double>>& lineas = {{"1", 4}}) {
        const int n = Numero();
        Teclear(1, lineas);
        EXPECT_TRUE(forma->Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
        return n;
    }

    struct Respuestas : AvisosEnLista {
        bool Confirmar(const QString& l1, const QString& l2, bool si) override {
            Anotar(l1, l2, si);
            return porPregunta.value(l1, respuesta);
        }
        bool respuesta = true;
        QHash<QString, bool> porPregunta;
    } av;
    QStringList avisosCliente;
    std::unique_ptr<TF43> forma;
};

TEST_P(FormularioPresupuestos, AbreUnPresupuestoNuevoConSuAvisoYSuEstado) {
    TF43& f = *forma;
    EXPECT_EQ(f.windowTitle(), "Introducción de Presupuestos a clientes");
    EXPECT_EQ(F43(), &f);
    EXPECT_TRUE(ExisteF43());
    EXPECT_EQ(f.Ano->Valor().toInt(), AnoActual());
    EXPECT_EQ(Numero(), 1);
    EXPECT_EQ(f.Fecha->Valor().toInt(), Hoy());
    EXPECT_EQ(f.Estado->Valor().toInt(), 1);
    EXPECT_TRUE(f.FechaAceptado->isHidden());
    // The notice of the first position only.
    Cliente(2);
    EXPECT_TRUE(avisosCliente.isEmpty());
    Cliente(1);
    EXPECT_EQ(avisosCliente, QStringList{"Pagos por adelantado"});
    EXPECT_EQ(f.NombreCliente->Text(), "Ferretería Sol");

    // Accepted stamps today; rejected keeps the date; pending clears it.
    Estado(2);
    EXPECT_EQ(f.FechaAceptado->Valor().toInt(), Hoy());
    EXPECT_EQ(f.FechaAceptado->Titulo(), "Fec. Aceptación");
    EXPECT_FALSE(f.FechaAceptado->isHidden());
    EXPECT_TRUE(f.GrupoRechazo->isHidden());
    f.FechaAceptado->SetValor(AnoActual() * 10000 + 102);
    Estado(3);
    EXPECT_EQ(f.FechaAceptado->Valor().toInt(), AnoActual() * 10000 + 102);
    EXPECT_EQ(f.FechaAceptado->Titulo(), "Fec. Rechazo");
    EXPECT_EQ(f.FechaAceptado->toolTip(), "Fecha Rechazo del presupuesto");
    EXPECT_FALSE(f.GrupoRechazo->isHidden());
    Estado(1);
    EXPECT_EQ(f.FechaAceptado->Valor().toInt(), 0);
    EXPECT_TRUE(f.FechaAceptado->isHidden());
    EXPECT_TRUE(f.GrupoRechazo->isHidden());
    // A state 0 is shown as pending.
    f.Estado->SetValor(0);
    f.EstadoChange();
    EXPECT_EQ(f.Estado->Valor().toInt(), 1);

    // With flat fees off their tab is passed over both ways.
    ParametrosActual().SiIgualas = false;
    f.CambiarPagina(0);
    f.CambiarPagina(1);
    EXPECT_EQ(f.Cuaderno->currentIndex(), 2);
    f.CambiarPagina(1);
    EXPECT_EQ(f.Cuaderno->currentIndex(), 0);
}

// The next number is stored by another workstation between the bar's read
// and the form's handlers: the screen still holds a new document dated
// today, and its save moves it to the next free number.
TEST_P(FormularioPresupuestos, NumeroGrabadoPorOtroPuestoMientrasSeLee) {
    auto otro = OtroPuesto();
    const int n = Guardado();
    GrabarAlLeerNuevo(*forma->Barra1, [&] {
        otro->Ejecutar("INSERT INTO " + Tabla(40) + " (ANO, COD, CLI, FEC) VALUES (?, ?, 1, 20200101)",
                       {AnoActual(), Numero()});
    });
    Leer(n + 1);
    EXPECT_TRUE(forma->Barra1->Insertar);
    EXPECT_EQ(forma->Fecha->Valor().toInt(), Hoy());
    Teclear(1, {{"1", 2}});
    ASSERT_TRUE(forma->Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    const auto docs = Filas("SELECT COD, FEC FROM " + Tabla(40) + " WHERE ANO = ? ORDER BY COD", {AnoActual()});
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(EnteroDe(docs[1][1]), 20200101);
    EXPECT_EQ(EnteroDe(docs[2][0]), n + 2);
    EXPECT_EQ(EnteroDe(docs[2][1]), Hoy());
}

TEST_P(FormularioPresupuestos, PrecioDeCosteYUltimaVentaDeOtroPresupuesto) {
    TF43& f = *forma;
    Cliente(1);
    // The cost of a line by its article.
    const struct {
        const char* articulo;
        double coste;
    } costes[] = {{"1", 1.2}, {"2", 0}, {"3", 0}, {"4", 7}};
    for (const auto& c : costes) {
        f.PrecioCoste->SetValor(99.0);
        Articulo(c.articulo);
        EXPECT_DOUBLE_EQ(f.PrecioCoste->Valor().toDouble(), c.coste) << c.articulo;
    }
    f.Barra2->NuevoDetalle(true);

    // An article never quoted leaves the panel hidden.
    Articulo("2");
    EXPECT_TRUE(f.GrupoUltimasVentas->isHidden());
    f.Barra2->NuevoDetalle(true);

    // Another customer's quotation of article 1; this one's own line is newer.
    Fila(40, {{"ANO", AnoActual() - 1}, {"COD", 50}, {"CLI", 2}, {"FEC", (AnoActual() - 1) * 10000 + 105}});
    Fila(41, {{"ANO", AnoActual() - 1}, {"COD", 50}, {"LIN", 1}, {"ART", 1}, {"CAN", 6.0}, {"PREBRU", 2.4},
              {"PRENET", 2.16}, {"PORDTO", 10.0}, {"TOT", 12.96}, {"CLI", 2}, {"FEC", (AnoActual() - 1) * 10000 + 105}});
    const int n = Guardado({{"1", 4}});
    Leer(n);
    f.Barra2->NuevoDetalle(true);
    Articulo("1");
    ASSERT_FALSE(f.GrupoUltimasVentas->isHidden());
    EXPECT_EQ(f.PresupuestoUltimaVenta->Valor().toInt(), 50);
    EXPECT_EQ(f.ClienteUltimaVenta->Valor().toInt(), 2);
    EXPECT_EQ(f.NombreUltimaVenta->Text(), "Bazar Luna");
    EXPECT_DOUBLE_EQ(f.PrecioNetoUltimaVenta->Valor().toDouble(), 2.16);
    EXPECT_DOUBLE_EQ(f.UnidadesUltimaVenta->Valor().toDouble(), 6);
    // A new line starts with the panel hidden.
    f.Barra2->NuevoDetalle(true);
    EXPECT_TRUE(f.GrupoUltimasVentas->isHidden());
}

TEST_P(FormularioPresupuestos, GrabaElPresupuestoConCostesEIgualasYLoLeeIgual) {
    TF43& f = *forma;
    Teclear(1, {{"1", 4}, {"2", 3}});
    // 4 x 2.50 at 21 %, 3 x 10.00 less 10 % at 10 %; costs 4 x 1.20 and 0.
    EXPECT_DOUBLE_EQ(f.ImporteBruto->Valor().toDouble(), 40);
    EXPECT_DOUBLE_EQ(f.TotalDocumento->Valor().toDouble(), 41.8);
    EXPECT_DOUBLE_EQ(f.TotalCoste->Valor().toDouble(), 4.8);
    // A flat fee: its title and price, and no total changes.
    f.CambiarPagina(1);
    f.Iguala->SetValor(QStringLiteral("MANT"));
    f.IgualaSalidaconCambio();
    EXPECT_EQ(f.DescripcionIguala->Text(), "Mantenimiento mensual");
    EXPECT_DOUBLE_EQ(f.PrecioIguala->Valor().toDouble(), 30);
    f.Barra3->SalidaCampoDetalle(f.PrecioIguala, true);
    f.CalcularTotales();
    EXPECT_DOUBLE_EQ(f.TotalDocumento->Valor().toDouble(), 41.8);
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();

    const auto cab = Filas("SELECT CLI, TOT, TOTCOS, NOM, EST, FECACE FROM " + Tabla(40) + " WHERE ANO = ? AND COD = 1",
                           {AnoActual()});
    ASSERT_EQ(cab.size(), 1u);
    EXPECT_DOUBLE_EQ(RealDe(cab[0][1]), 41.8);
    EXPECT_DOUBLE_EQ(RealDe(cab[0][2]), 4.8);
    EXPECT_EQ(TextoDe(cab[0][3]), "Ferretería Sol");
    EXPECT_EQ(EnteroDe(cab[0][4]), 1);
    EXPECT_EQ(EnteroDe(cab[0][5]), 0);
    const auto lin = Filas("SELECT LIN, ART, COS, IMPCOS, FEC, CLI FROM " + Tabla(41) + " WHERE COD = 1 ORDER BY LIN");
    ASSERT_EQ(lin.size(), 2u);
    EXPECT_DOUBLE_EQ(RealDe(lin[0][2]), 1.2);
    EXPECT_DOUBLE_EQ(RealDe(lin[0][3]), 4.8);
    EXPECT_EQ(EnteroDe(lin[1][4]), Hoy());
    EXPECT_EQ(EnteroDe(lin[1][5]), 1);
    const auto igu = Filas("SELECT IGU, DES, PRE FROM " + Tabla(118) + " WHERE COD = 1");
    ASSERT_EQ(igu.size(), 1u);
    EXPECT_EQ(TextoDe(igu[0][0]), "MANT");
    EXPECT_DOUBLE_EQ(RealDe(igu[0][2]), 30);
    // The form stays on the quotation saved.
    EXPECT_EQ(Numero(), 1);
    EXPECT_EQ(f.LineasMemoria()->RecordCount(), 2);

    // Read back, as another form opens it: the same lines and totals.
    f.Barra1->NuevoMaestro();
    EXPECT_EQ(AbrirFormularioDocumento(43, {AnoActual(), 1}, 2, nullptr), forma.get());
    EXPECT_EQ(Numero(), 1);
    EXPECT_EQ(f.LineasMemoria()->RecordCount(), 2);
    EXPECT_EQ(f.Barra1->FicheroDetalle[2]->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(f.TotalDocumento->Valor().toDouble(), 41.8);
    EXPECT_DOUBLE_EQ(f.TotalCoste->Valor().toDouble(), 4.8);
    // An accepted quotation shows the order made from it.
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(40) + " SET EST = 2, FECACE = ?", {Hoy()});
    Fila(42, {{"ANO", AnoActual()}, {"COD", 8}, {"CLI", 1}, {"ANOPRE", AnoActual()}, {"PRESU", 1}});
    Leer(1);
    ASSERT_FALSE(f.GrupoPedido->isHidden());
    EXPECT_EQ(f.NPedido->Valor().toInt(), 8);

    // With the memo descriptions a flat fee without one takes its title twice.
    ParametrosActual().VentasConMemo = true;
    f.Barra3->NuevoDetalle(true);
    f.Iguala->SetValor(QStringLiteral("MANT"));
    f.IgualaSalidaconCambio();
    EXPECT_EQ(f.DescripcionIguala->Text(), "Mantenimiento mensual");
    EXPECT_EQ(f.DescripcionExtensaIguala->Text(), "Mantenimiento mensual");
}

TEST_P(FormularioPresupuestos, UnPresupuestoAceptadoORechazadoPreguntaAlGrabarYBorrar) {
    TF43& f = *forma;
    const int n = Guardado();
    // Rejected: the question depends on the date only.
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(40) + " SET EST = 3, FECACE = ? WHERE COD = ?", {Hoy(), n});
    Leer(n);
    EXPECT_EQ(f.Estado->Valor().toInt(), 3);
    av.porPregunta["El Presupuesto esta Aceptado"] = false;
    f.DescuentoCliente->SetValor(5.0);
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_TRUE(av.Mensajes.contains("El Presupuesto esta Aceptado / Desea modificarlo"));
    EXPECT_FALSE(f.Barra1->BorradoMaestro(false));
    EXPECT_TRUE(av.Mensajes.contains("El Presupuesto esta Aceptado / Desea Borrarlo"));
    EXPECT_DOUBLE_EQ(RealDe(Filas("SELECT PORDTO FROM " + Tabla(40))[0][0]), 0);
    // Ordered: the other question; Yes saves.
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(40) + " SET PED = '*'");
    Leer(n);
    av.Mensajes.clear();
    av.porPregunta.clear();
    f.DescuentoCliente->SetValor(5.0);
    EXPECT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    EXPECT_TRUE(av.Mensajes.contains("El Presupuesto esta aceptado y realizado pedido / Desea modificarlo"));
    EXPECT_DOUBLE_EQ(RealDe(Filas("SELECT PORDTO FROM " + Tabla(40))[0][0]), 5);

    // A pending quotation is never asked about it.
    f.Barra1->NuevoMaestro();
    av.Mensajes.clear();
    const int otro = Guardado();
    EXPECT_FALSE(av.Mensajes.join("|").contains("Aceptado")) << av.Mensajes.join("|").toStdString();

    // The month locked for quotations: the stored date's, then the new date's.
    const int mesBloqueado = QDate::currentDate().month() == 1 ? 2 : 1;
    const int fechaBloqueada = AnoActual() * 10000 + mesBloqueado * 100 + 10;
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(40) + " SET FEC = ? WHERE COD = ?", {fechaBloqueada, otro});
    Fila(16, {{"COD", AnoActual()}, {"POB", QString(mesBloqueado - 1, u'-') + u'*'}});
    Leer(otro);
    f.Fecha->SetValor(Hoy());
    av.Mensajes.clear();
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_TRUE(av.Mensajes.join("|").contains("esta bloqueada")) << av.Mensajes.join("|").toStdString();
    EXPECT_FALSE(f.Barra1->BorradoMaestro(false));
    EXPECT_EQ(Contar(40), 2);
    f.Barra1->NuevoMaestro();
    Teclear(1, {{"1", 1}});
    f.Fecha->SetValor(fechaBloqueada);
    av.Mensajes.clear();
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_TRUE(av.Mensajes.join("|").contains("esta bloqueada"));
    EXPECT_EQ(Contar(40), 2);
    // Without locks a stored quotation is deleted with its lines.
    empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(16));
    Leer(otro);
    EXPECT_TRUE(f.Barra1->BorradoMaestro(false)) << av.Mensajes.join("|").toStdString();
    EXPECT_EQ(Contar(40), 1);
    EXPECT_EQ(Contar(41, QString("COD = %1").arg(otro)), 0);
}

// Every question of the form proposes No; each is answered No here, as
// Escape would, and No leaves the quotation as it was.
TEST_P(FormularioPresupuestos, CadaPreguntaProponeNo) {
    TF43& f = *forma;
    av.respuesta = false;
    Fila(10, {{"COD", 3}, {"NOM", "De baja"}, {"PAG", 1}, {"TAR", 1}, {"NOACT", "*"}});
    Fila(9, {{"COD", 5}, {"NOM", "Baja"}, {"PRE1", 1.0}, {"IVA", 1}, {"NOACT", "*"}});
    Cliente(3);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 0);
    Cliente(1);
    Articulo("5");
    EXPECT_EQ(f.Producto->Valor().toInt(), 0);
    Lineas({{"1", 2}});
    f.Barra1->HayModificacion = true;  // the quotation typed is not saved
    for (int funcion : {6, 9, 11}) f.Barra1Funcion(funcion);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 1);

    f.Barra1->NuevoMaestro();
    const int n = Guardado();
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(40) + " SET EST = 2, FECACE = ? WHERE COD = ?", {Hoy(), n});
    Leer(n);
    f.DescuentoCliente->SetValor(5.0);
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_FALSE(f.Barra1->BorradoMaestro(false));
    EXPECT_EQ(Contar(40), 1);
    EXPECT_DOUBLE_EQ(RealDe(Filas("SELECT PORDTO FROM " + Tabla(40))[0][0]), 0);

    ComprobarBotonesPropuestos(
        av.Preguntas,
        {{"El cliente seleccionado no se encuentra activo", "¿Desea seleccionarlo de todos modos?", false},
         {"El artículo seleccionado no se encuentra activo", "¿Desea seleccionarlo de todos modos?", false},
         {"El registro se ha modificado pero no se ha realizado la grabación", "Desea Continuar", false},
         {"El Registro se ha modificado y no ha realizar la grabación", "¿Confirma ir al registro anterior?", false},
         {"El Registro se ha modificado y no ha realizar la grabación", "¿Confirma ir al registro Siguiente?", false},
         {"El Presupuesto esta Aceptado", "Desea modificarlo", false},
         {"El Presupuesto esta Aceptado", "Desea Borrarlo", false}});
}

// Every page as the user sees it, with every module on: saved as a picture
// (VKT_CAPTURAS, else the temporary folder), each control whole on the window
// and none over another.
TEST_P(FormularioPresupuestos, CadaPaginaSeVeEnteraYSinSolapes) {
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "one engine is enough for the layout";
    RParametrosActual& p = ParametrosActual();
    p.SiEcotasa = p.PresupuestoConFotoGen = p.SIImpresoPorSerie = true;
    p.ModeloImpreso = 112;
    forma.reset();
    Abrir();
    TF43& f = *forma;
    Fila(40, {{"ANO", AnoActual() - 1}, {"COD", 50}, {"CLI", 2}, {"FEC", (AnoActual() - 1) * 10000 + 105}});
    Fila(41, {{"ANO", AnoActual() - 1}, {"COD", 50}, {"LIN", 1}, {"ART", 1}, {"CAN", 6.0}, {"PRENET", 2.16},
              {"TOT", 12.96}, {"CLI", 2}, {"FEC", (AnoActual() - 1) * 10000 + 105}});
    Teclear(1, {{"1", 4}, {"2", 3}});
    Articulo("1");
    Estado(3);
    f.Memoria2->SetText(QStringLiteral("Precio por encima de la competencia"));
    f.AnoPedido->SetValor(AnoActual());
    f.NPedido->SetValor(8);
    f.GrupoPedido->setVisible(true);
    ComprobarPaginas(f, *f.Cuaderno, [&](int pagina) { f.CambiarPagina(pagina); }, QStringLiteral("tf43"));
}

// ---------------------------------------------------------------- output

class SalidaPresupuestos : public FormularioPresupuestos {
protected:
    struct Impresion {
        bool foto;
        int ano, codigo, modelo, copias, siniva, salida;
        QString mail, asunto;
        bool enTransaccion;
    };
    void SetUp() override {
        FormularioPresupuestos::SetUp();
        if (IsSkipped()) return;
        ParametrosActual().ModeloImpreso = 5;
        ParametrosActual().CopiasPRE = 2;
        for (const bool foto : {false, true}) {
            auto registrar = [this, foto](int a, int c, int m, int co, int s, report::Salida sal, const QString& mail,
                                          const QString& asunto, const QString&) {
                impresiones.push_back(
                    {foto, a, c, m, co, s, report::NumeroImpresion(sal), mail, asunto, empresa.Conexion->EnTransaccion()});
                return true;
            };
            if (foto) EstablecerImprimirPresupuestoFoto(registrar);
            else EstablecerImprimirPresupuesto(registrar);
        }
        forma->DialogoSalida = [this](TFormularioDocumentos_2015& d) {
            dialogos << d.Asunto;
            d.TipoSalida = salidaElegida;
        };
    }
    std::vector<Impresion> impresiones;
    QStringList dialogos;
    int salidaElegida = 2;
};

TEST_P(SalidaPresupuestos, ElPendienteSeGrabaAntesYElAceptadoNo) {
    TF43& f = *forma;
    Teclear(1, {{"1", 4}});
    f.Barra1->Iconos[5]->click();
    ASSERT_EQ(Contar(40), 1) << av.Mensajes.join("|").toStdString();
    ASSERT_EQ(impresiones.size(), 1u);
    EXPECT_FALSE(impresiones[0].foto);
    EXPECT_EQ(impresiones[0].codigo, 1);
    EXPECT_FALSE(impresiones[0].enTransaccion);
    EXPECT_EQ(impresiones[0].copias, 2);
    EXPECT_EQ(dialogos, QStringList{"Presupuesto - " + QString::number(AnoActual()) + "/1"});
    EXPECT_EQ(Numero(), 1);

    // Accepted: printed as stored; what was typed since is not saved.
    Estado(2);
    ASSERT_TRUE(f.Barra1->Grabacion());
    impresiones.clear();
    f.DescuentoCliente->SetValor(5.0);
    f.Barra1Funcion(5);
    ASSERT_EQ(impresiones.size(), 1u);
    EXPECT_DOUBLE_EQ(RealDe(Filas("SELECT PORDTO FROM " + Tabla(40))[0][0]), 0);

    // A refused save prints nothing.
    impresiones.clear();
    f.Barra1->NuevoMaestro();
    Teclear(1, {{"1", 4}});
    const int mes = QDate::currentDate().month();
    Fila(16, {{"COD", AnoActual()}, {"POB", QString(mes - 1, u'-') + u'*'}});
    f.Barra1Funcion(5);
    EXPECT_TRUE(impresiones.empty());
    EXPECT_EQ(Contar(40), 1);
}

TEST_P(SalidaPresupuestos, CopiasDelClienteSoloEnImpresoraYSinIVA) {
    TF43& f = *forma;
    Fila(40, {{"ANO", 2025}, {"COD", 12}, {"CLI", 1}, {"FEC", 20250310}, {"TOT", 10.0}, {"SINIVA", "*"}});
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET COPPRE = 3, MAIL = 'sol@vkt.example'");
    const struct {
        int elegida, salida, copias;
    } casos[] = {{2, 2, 3}, {1, 9, 1}, {3, 3, 1}, {4, 4, 1}, {5, 5, 1}, {6, 6, 1}, {0, -1, 0}};
    for (const auto& c : casos) {
        impresiones.clear();
        salidaElegida = c.elegida;
        f.SalidaPresupuesto(2025, 12, false);
        EXPECT_EQ(f.Asunto, "Presupuesto - 2025/12");
        if (c.salida < 0) {
            EXPECT_TRUE(impresiones.empty());
            continue;
        }
        ASSERT_EQ(impresiones.size(), 1u) << c.elegida;
        EXPECT_EQ(impresiones[0].salida, c.salida);
        EXPECT_EQ(impresiones[0].copias, c.copias) << c.elegida;
        EXPECT_EQ(impresiones[0].siniva, 1);
        EXPECT_EQ(impresiones[0].mail, "sol@vkt.example");
    }
    // A print that produces nothing says so.
    EstablecerImprimirPresupuesto(nullptr);
    salidaElegida = 2;
    f.SalidaPresupuesto(2025, 12, false);
    EXPECT_TRUE(av.Mensajes.contains(
        "No se ha podido imprimir el presupuesto / El modelo de impreso 5 no está disponible para presupuestos"));
    // No model: nothing, with its message.
    ParametrosActual().ModeloImpreso = 0;
    impresiones.clear();
    f.Barra1Funcion(5);
    EXPECT_TRUE(impresiones.empty());
    EXPECT_TRUE(av.Mensajes.contains("No se ha configurado el modelo de impreso / "));
}

TEST_P(SalidaPresupuestos, F7SinDialogoImprimeIgualTrasGrabarQueAlMomento) {
    TF43& f = *forma;
    // Without the dialog: the photo print on its model, the plain one on any other.
    for (const int modelo : {112, 7}) {
        ParametrosActual().ModeloImpreso = modelo;
        f.Barra1->NuevoMaestro();
        Teclear(1, {{"1", 4}});
        // New, so saved first.
        impresiones.clear();
        f.Barra1Funcion(7);
        ASSERT_EQ(impresiones.size(), 1u) << modelo << av.Mensajes.join("|").toStdString();
        EXPECT_EQ(impresiones[0].foto, modelo == 112);
        EXPECT_EQ(impresiones[0].salida, 2);
        EXPECT_EQ(impresiones[0].copias, 2);
        EXPECT_FALSE(impresiones[0].enTransaccion);
        // Accepted, so printed at once: the same print.
        Estado(2);
        ASSERT_TRUE(f.Barra1->Grabacion());
        impresiones.clear();
        f.Barra1Funcion(7);
        ASSERT_EQ(impresiones.size(), 1u) << modelo;
        EXPECT_EQ(impresiones[0].foto, modelo == 112);
    }
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_P(SalidaPresupuestos, AnteriorYSiguiente) {
    TF43& f = *forma;
    Guardado();
    f.Barra1->NuevoMaestro();
    Guardado();
    Leer(1);
    // With no previous the same quotation is read again, as stored.
    f.DescuentoCliente->SetValor(5.0);
    f.Barra1->HayModificacion = true;
    f.Barra1Funcion(9);
    EXPECT_TRUE(av.Mensajes.contains("El Registro se ha modificado y no ha realizar la grabación / ¿Confirma ir al registro anterior?"));
    EXPECT_EQ(Numero(), 1);
    EXPECT_DOUBLE_EQ(f.DescuentoCliente->Valor().toDouble(), 0);
    f.Barra1Funcion(11);
    EXPECT_EQ(Numero(), 2);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 1);
    f.Barra1Funcion(11);
    EXPECT_EQ(Numero(), 2);
}

INSTANTIATE_TEST_SUITE_P(Motores, FormularioPresupuestos,
                         testing::Values(MotorPrueba::Escritorio, MotorPrueba::FirebirdEmbebido,
                                         MotorPrueba::FirebirdServidor),
                         NombreMotorPrueba);
INSTANTIATE_TEST_SUITE_P(Motores, SalidaPresupuestos,
                         testing::Values(MotorPrueba::Escritorio, MotorPrueba::FirebirdEmbebido),
                         NombreMotorPrueba);

}  // namespace
