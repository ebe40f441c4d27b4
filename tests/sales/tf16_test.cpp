// The sales-invoice form on a company over desktop tables and Firebird: the
// form opened for a new invoice, the key and date rules, the line amounts, an
// invoice typed and saved with its lines, analytic lines and receipts, the
// refusals for collected receipts and customer risk, a number taken meanwhile
// by another workstation, the Enter key on an empty customer or article and
// the second displays of the totals.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUuid>

#include "comun/CorreoPrueba.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/Importes.h"
#include "data/TablasFichero.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/net/Correo.h"
#include "platform/os/Rutas.h"
#include "platform/security/SecretoProtegido.h"
#include "sales/ServiciosImpresionVentas.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/security/ClaveSegura.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"
#include "sales/TF16.h"
#include "sales/DocumentoVentaPrueba.h"
#include "sales/FacturaPrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

using Campos = std::vector<std::pair<const char*, QVariant>>;

class FormularioFacturas : public FacturaPrueba {
protected:
    void SetUp() override {
        VKT_PREPARAR_FACTURA();
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 21.0}, {"REC1", 5.2}});
        Fila(4, {{"COD", 2}, {"NOM", "Reducido"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 10.0}, {"REC1", 1.4}});
        Fila(6, {{"COD", 1}, {"NOM", "30 y 60"}, {"FP1", 30}, {"FP2", 60}});
        Fila(10, {{"COD", 1}, {"NOM", "Ferretería Sol"}, {"NIF", "B12345678"}, {"PAG", 1}, {"REGFIS", 0},
                  {"TAR", 1}, {"RIESGO", 0.0}});
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"PRE1", 2.5}, {"IVA", 1}});
        Fila(9, {{"COD", 2}, {"NOM", "Libro"}, {"PRE1", 10.0}, {"IVA", 2}, {"DTOVTA", 10.0}});
        Fila(15, {{"COD", "A"}, {"TIP", 2}, {"IVA", "*"}});
        Fila(15, {{"COD", "P"}, {"TIP", 1}, {"IVA", "*"}});
        ParametrosActual().SerieFacturasClientes = "A";
        // The installation's lists of withholding and freight types.
        const std::pair<int, QStringList> listas[] = {
            {10, {"Sobre neto", "Sobre base indicada", "Otra sobre neto"}},
            {14, {"Portes pagados", "Portes en factura", "Portes debidos"}}};
        for (const auto& [lista, textos] : listas)
            for (int k = 0; k < textos.size(); ++k) empresa.App->Opciones[size_t(lista)][size_t(k + 1)] = textos[k];
        ui::EstablecerServicioAvisos(&av);
        RegistrarVentas();
        Abrir();
    }

    // The user types the customer and the lines (article, quantity) of the
    // new invoice on screen.
    void Teclear(int cliente, const std::vector<std::pair<int, double>>& lineas) {
        TF16& f = *forma;
        f.Cliente->SetValor(cliente);
        f.ClienteSalidaconCambio();
        for (const auto& [art, can] : lineas) {
            f.ProductoAux->SetValor(QString::number(art));
            f.ProductoAuxSalidaconCambio();
            f.Cantidad->SetValor(can);
            f.CantidadSalidaconCambio();
            f.Barra2->SalidaCampoDetalle(f.DescuentoDetalle, true);
        }
    }
    int Numero() const { return forma->Codigo->Valor().toInt(); }

    struct Respuestas : AvisosEnLista {
        bool Confirmar(const QString& l1, const QString& l2, bool si) override {
            Anotar(l1, l2, si);
            return porPregunta.value(l1, respuesta);
        }
        bool respuesta = true;
        QHash<QString, bool> porPregunta;  // answers to some questions by their first line
    } av;
};

TEST_P(FormularioFacturas, AbreUnaFacturaNuevaYAplicaLasReglasDeClaveYFecha) {
    TF16& f = *forma;
    EXPECT_EQ(f.windowTitle(), "Introducción de Facturas");
    EXPECT_EQ(f.Ano->Valor().toInt(), AnoActual());
    EXPECT_EQ(f.Serie->Text(), "A");
    EXPECT_EQ(Numero(), 1);
    EXPECT_EQ(f.Fecha->Valor().toInt(), Hoy());
    EXPECT_EQ(f.Clave340->Valor().toInt(), 1);

    // A date of another year is refused and cleared.
    f.Fecha->SetValor(20100105);
    f.FechaSalidaconCambio();
    EXPECT_EQ(f.Fecha->Valor().toInt(), 0);
    EXPECT_TRUE(av.Mensajes.contains("La fecha no se encuentra dentro del año indicado / "));
    // A date typed is proposed for the next new invoice.
    const int fecha = AnoActual() * 10000 + 102;
    f.Fecha->SetValor(fecha);
    f.FechaSalidaconCambio();
    f.Barra1Nuevo();
    EXPECT_EQ(f.Fecha->Valor().toInt(), fecha);
    // Another year leaves the date to the user.
    f.Ano->SetValor(2010);
    f.Barra1->SalidaCampoClave(1, f.Ano);
    f.AnoSalidaconCambio();
    EXPECT_EQ(f.Fecha->Valor().toInt(), 0);
    // A series of another type is only taken after the question.
    av.Mensajes.clear();
    f.Serie->SetValor("P");
    f.SerieSalidaconCambio();
    EXPECT_EQ(av.Mensajes.value(0), "La Serie Indicada no es de Tipo Facturas / ¿Desea Continuar?");
    EXPECT_EQ(f.Serie->Text(), "P");
    // The series typed is looked up among the document series: an unknown
    // one is refused and the focus stays on it; a known one is taken.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const struct {
        const char* tecleado;
        const char* mensaje;
        const char* queda;
    } series[] = {{"ZZ", "Serie inexistente / ", ""}, {"A", "", "A"}};
    for (const auto& c : series) {
        SCOPED_TRACE(c.tecleado);
        av.Mensajes.clear();
        f.Serie->Foco();
        ASSERT_TRUE(f.Serie->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.tecleado));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(av.Mensajes.join("|").toStdString(), c.mensaje);
        EXPECT_EQ(f.Serie->Text().trimmed().toStdString(), c.queda);
        EXPECT_EQ(f.Serie->isAncestorOf(QApplication::focusWidget()), !*c.queda);
    }
}

TEST_P(FormularioFacturas, ImportesDeLaLinea) {
    const struct {
        double precio, cantidad, descuento, neto, bruto, dto, total;
    } casos[] = {
        {1.005, 3, 0, 1.005, 3.015, 0, 3.02},
        {10, 2, 10, 9, 20, 2, 18},
        {2.5, -4, 0, 2.5, -10, 0, -10},
        {3.333, 3, 15, 2.833, 9.999, 1.5, 8.5},
    };
    TF16& f = *forma;
    for (const auto& c : casos) {
        f.PrecioBruto->SetValor(c.precio);
        f.Cantidad->SetValor(c.cantidad);
        f.DescuentoDetalle->SetValor(c.descuento);
        f.CalcularLinea();
        EXPECT_DOUBLE_EQ(f.PrecioNeto->Valor().toDouble(), c.neto) << c.precio;
        EXPECT_DOUBLE_EQ(f.BrutoDetalle->Valor().toDouble(), c.bruto) << c.precio;
        EXPECT_NEAR(f.ImporteDescuentoDetalle->Valor().toDouble(), c.dto, 1e-9) << c.precio;
        EXPECT_DOUBLE_EQ(f.TotalDetalle->Valor().toDouble(), c.total) << c.precio;
    }
}

TEST_P(FormularioFacturas, GrabaLaFacturaSusLineasYSusRecibos) {
    TF16& f = *forma;
    Teclear(1, {{1, 4}, {2, 3}});
    // 4 x 2.50 at 21 %, 3 x 10.00 less 10 % at 10 %.
    EXPECT_EQ(f.NombreCliente->Text(), "Ferretería Sol");
    EXPECT_DOUBLE_EQ(f.ImporteBruto->Valor().toDouble(), 40);
    EXPECT_DOUBLE_EQ(f.DescuentoLineas->Valor().toDouble(), 3);
    EXPECT_DOUBLE_EQ(f.Base[0]->Valor().toDouble() + f.Base[1]->Valor().toDouble(), 37);
    EXPECT_DOUBLE_EQ(f.TotalIVA->Valor().toDouble(), 4.8);
    EXPECT_DOUBLE_EQ(f.Totalfactura->Valor().toDouble(), 41.8);

    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    const int ano = AnoActual();
    const auto cab = Filas("SELECT CLI, TOT, TOTIVA, NOM FROM " + Tabla(19) + " WHERE ANO = ? AND SER = 'A' AND COD = 1",
                           {ano});
    ASSERT_EQ(cab.size(), 1u);
    EXPECT_DOUBLE_EQ(RealDe(cab[0][1]), 41.8);
    EXPECT_EQ(TextoDe(cab[0][3]), "Ferretería Sol");
    const auto lin = Filas("SELECT LIN, ART, CAN, TOT, FEC, CLI FROM " + Tabla(20) +
                               " WHERE ANO = ? AND SER = 'A' AND COD = 1 ORDER BY LIN",
                           {ano});
    ASSERT_EQ(lin.size(), 2u);
    EXPECT_DOUBLE_EQ(RealDe(lin[1][3]), 27);
    EXPECT_EQ(EnteroDe(lin[1][4]), Hoy());
    EXPECT_EQ(EnteroDe(lin[1][5]), 1);
    const auto rec = Filas("SELECT TOT FROM " + Tabla(28) + " WHERE ANO = ? AND SER = 'A' AND FAC = 1 ORDER BY COD",
                           {ano});
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_DOUBLE_EQ(RealDe(rec[0][0]) + RealDe(rec[1][0]), 41.8);
    // The form shows the next number, empty.
    EXPECT_EQ(Numero(), 2);
    EXPECT_EQ(f.Barra1->FicheroDetalle[1]->RecordCount(), 0);

    // Read back, it shows the same totals; a change saved again rewrites
    // the receipts, no more.
    EXPECT_TRUE(f.Barra1->Iconos[8]->isEnabled());  // loading an invoice: new ones only
    f.Codigo->SetValor(1);
    f.Barra1->SalidaCampoClave(3, f.Codigo);
    EXPECT_FALSE(f.Barra1->Iconos[8]->isEnabled());
    EXPECT_DOUBLE_EQ(f.Totalfactura->Valor().toDouble(), 41.8);
    EXPECT_DOUBLE_EQ(f.TotalIVA->Valor().toDouble(), 4.8);
    EXPECT_EQ(f.Modificada->Text(), "*");
    ASSERT_TRUE(f.Barra1->Grabacion());
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(28))[0][0].toInt(), 2);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(20))[0][0].toInt(), 2);
}

// Amounts of ten digits and more are stored as the form shows them, to the
// cent: in the invoice's header and in its receipts.
TEST_P(FormularioFacturas, LosImportesGrandesSeGuardanConSusCentimos) {
    Fila(9, {{"COD", 3}, {"NOM", "Perno"}, {"PRE1", 4.2}, {"IVA", 1}});
    Fila(9, {{"COD", 4}, {"NOM", "Caja"}, {"PRE1", 46.5}, {"IVA", 1}});
    TF16& f = *forma;
    Teclear(1, {{3, 1000000000.0}, {4, 1}});
    EXPECT_EQ(f.BaseImponibletotal->Text(), "4.200.000.046,50");
    EXPECT_EQ(f.TotalIVA->Text(), "882.000.009,77");
    EXPECT_EQ(f.Totalfactura->Text(), "5.082.000.056,27");
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    const int ano = AnoActual();
    const auto cab = Filas("SELECT TOTBAS, TOTIVA, TOT, BIVA1, CIVA1 FROM " + Tabla(19) +
                               " WHERE ANO = ? AND SER = 'A' AND COD = 1",
                           {ano});
    ASSERT_EQ(cab.size(), 1u);
    EXPECT_EQ(RealDe(cab[0][0]), 4200000046.5);
    EXPECT_EQ(RealDe(cab[0][1]), 882000009.77);
    EXPECT_EQ(RealDe(cab[0][2]), 5082000056.27);
    EXPECT_EQ(RealDe(cab[0][3]), 4200000046.5);
    EXPECT_EQ(RealDe(cab[0][4]), 882000009.77);
    const auto lin = Filas("SELECT CAN, TOT FROM " + Tabla(20) + " WHERE ANO = ? AND SER = 'A' AND COD = 1 ORDER BY LIN",
                           {ano});
    ASSERT_EQ(lin.size(), 2u);
    EXPECT_EQ(RealDe(lin[0][0]), 1000000000.0);
    EXPECT_EQ(RealDe(lin[0][1]), 4200000000.0);
    const auto rec = Filas("SELECT TOT FROM " + Tabla(28) + " WHERE ANO = ? AND SER = 'A' AND FAC = 1 ORDER BY COD",
                           {ano});
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(RedondearImporte(RealDe(rec[0][0]) + RealDe(rec[1][0])), 5082000056.27);
    for (const auto& r : rec) EXPECT_EQ(RealDe(r[0]), RedondearImporte(RealDe(r[0])));
}

TEST_P(FormularioFacturas, RecibosCobradosImpidenGrabarYBorrar) {
    TF16& f = *forma;
    Teclear(1, {{1, 4}});
    ASSERT_TRUE(f.Barra1->Grabacion());
    const int ano = AnoActual();
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(28) + " SET IMPCOB = 5 WHERE FAC = 1 AND COD = 1");
    f.Codigo->SetValor(1);
    f.Barra1->SalidaCampoClave(3, f.Codigo);
    f.Cliente->SetValor(1);
    av.Mensajes.clear();
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_TRUE(av.Mensajes.contains("La factura tiene recibos cobrados, no se podrá modificar. / Deberá borrar los recibos"));
    av.Mensajes.clear();
    EXPECT_FALSE(f.Barra1->BorradoMaestro(false));
    EXPECT_EQ(av.Mensajes.value(0), "La factura tiene recibos cobrados, no se podrá borrar. / Deberá borrar los recibos");
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(19) + " WHERE ANO = ?", {ano})[0][0].toInt(), 1);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(28))[0][0].toInt(), 2);

    // Without collections the delete takes the invoice, its lines and receipts.
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(28) + " SET IMPCOB = 0");
    EXPECT_TRUE(f.Barra1->BorradoMaestro(false)) << av.Mensajes.join("|").toStdString();
    for (int n : {19, 20, 28}) EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(n))[0][0].toInt(), 0) << n;
}

TEST_P(FormularioFacturas, RiesgoDelClienteConContrasenaOPregunta) {
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET RIESGO = 20");
    ParametrosActual().SiRiesgos = true;
    QString tecleada;
    empresa.App->Servicios.FormularioContrasena = [&](int) { return std::optional<QString>(tecleada); };
    struct Caso {
        const char* nombre;
        QString contrasena, tecleada;
        bool respuesta, grabada;
    };
    const Caso casos[] = {
        {"contraseña errónea", security::CifrarClave("riesgo"), "otra", true, false},
        {"contraseña correcta", security::CifrarClave("riesgo"), "riesgo", true, true},
        {"pregunta: no", "", "", false, false},
        {"pregunta: sí", "", "", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(28));
        ParametrosActual().ContrasenaRiesgo = c.contrasena;
        tecleada = c.tecleada;
        av.respuesta = c.respuesta;
        const int numero = Numero();
        Teclear(1, {{2, 3}});  // 29.70 over a risk of 20
        av.Mensajes.clear();
        EXPECT_EQ(forma->Barra1->Grabacion(), c.grabada);
        const QString primero = c.contrasena.isEmpty()
                                    ? "Se ha superado el riesgo, Riesgo Maximo : 20,00 / Riesgo Actual: 0,00, ¿Continuar Grabando?"
                                    : "Se ha superado el riesgo, Riesgo Maximo : 20,00 - Riesgo Actual: 0,00 / Indique contraseña para continuar grabando";
        EXPECT_EQ(av.Mensajes.value(0), primero);
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(19) + " WHERE COD = ?", {numero})[0][0].toInt(),
                  c.grabada ? 1 : 0);
        if (!c.grabada) forma->Barra1->NuevoMaestro();
    }
}

TEST_P(FormularioFacturas, NumeroTomadoPorOtroPuestoSeRenumeraConSusRecibos) {
    TF16& f = *forma;
    Teclear(1, {{1, 4}});
    ASSERT_EQ(Numero(), 1);
    // Another workstation stores invoice 1 meanwhile, on its own connection.
    const std::shared_ptr<db::TConexion> otro = OtroPuesto();
    otro->Ejecutar("INSERT INTO " + Tabla(19) + " (ANO, SER, COD, CLI, TOT, PAG, FEC) VALUES (?, 'A', 1, 1, 99, 1, ?)",
                   {AnoActual(), Hoy()});
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    const auto cab = Filas("SELECT COD, TOT FROM " + Tabla(19) + " ORDER BY COD");
    ASSERT_EQ(cab.size(), 2u);
    EXPECT_DOUBLE_EQ(RealDe(cab[0][1]), 99);
    EXPECT_EQ(EnteroDe(cab[1][0]), 2);
    EXPECT_DOUBLE_EQ(RealDe(cab[1][1]), 12.1);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(20) + " WHERE COD = 2")[0][0].toInt(), 1);
    const auto rec = Filas("SELECT SUM(TOT) FROM " + Tabla(28) + " WHERE FAC = 2");
    EXPECT_DOUBLE_EQ(RealDe(rec[0][0]), 12.1);
    EXPECT_EQ(Numero(), 3);
}

TEST_P(FormularioFacturas, UnaFacturaContabilizadaBorradaQuedaComoMarcaYSuNumeroHeredaElAsiento) {
    TF16& f = *forma;
    Teclear(1, {{1, 4}});
    ASSERT_TRUE(f.Barra1->Grabacion());
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(19) + " SET PERCON = 2026, SERCON = 'V', DOCCON = 77");
    f.Codigo->SetValor(1);
    f.Barra1->SalidaCampoClave(3, f.Codigo);
    ASSERT_EQ(f.DocumentoCon->Valor().toInt(), 77);
    EXPECT_FALSE(f.Barra1->BorradoMaestro(false));
    const auto marca = Filas("SELECT BOR, MOD, DOCCON FROM " + Tabla(19) + " WHERE COD = 1");
    ASSERT_EQ(marca.size(), 1u);
    EXPECT_EQ(TextoDe(marca[0][0]), "*");
    EXPECT_EQ(TextoDe(marca[0][1]), "");
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(20))[0][0].toInt(), 1);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(28))[0][0].toInt(), 0);

    // The number typed again is a new invoice that takes the posting over.
    f.Codigo->SetValor(1);
    f.Barra1->SalidaCampoClave(3, f.Codigo);
    EXPECT_TRUE(f.Barra1->NoLeer);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 0);
    Teclear(1, {{2, 1}});
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    const auto nueva = Filas("SELECT BOR, MOD, PERCON, SERCON, DOCCON, TOT FROM " + Tabla(19) + " WHERE COD = 1");
    ASSERT_EQ(nueva.size(), 1u);
    EXPECT_EQ(TextoDe(nueva[0][0]), "");
    EXPECT_EQ(TextoDe(nueva[0][1]), "*");
    EXPECT_EQ(EnteroDe(nueva[0][2]), 2026);
    EXPECT_EQ(TextoDe(nueva[0][3]), "V");
    EXPECT_EQ(EnteroDe(nueva[0][4]), 77);
    EXPECT_DOUBLE_EQ(RealDe(nueva[0][5]), 9.9);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(28))[0][0].toInt(), 2);
}

TEST_P(FormularioFacturas, UnQuintoTipoDeIVAOUnArticuloDesconocidoNoSeGraban) {
    TF16& f = *forma;
    for (int n = 3; n <= 5; ++n) Fila(9, {{"COD", n}, {"NOM", "Otro"}, {"PRE1", 1.0}, {"IVA", n}});
    Teclear(1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
    EXPECT_FALSE(f.Totales.Correcto());
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(19))[0][0].toInt(), 0);
    EXPECT_TRUE(av.Mensajes.contains(MensajeQuintoTipoIVA(5) + " / "));

    av.Mensajes.clear();
    f.ProductoAux->SetValor("XYZ");
    f.ProductoAuxSalidaconCambio();
    EXPECT_EQ(av.Mensajes.value(0), "Producto no codificado / ");
    EXPECT_EQ(f.Producto->Valor().toInt(), 0);
    EXPECT_EQ(f.ProductoAux->Text(), "");
}

// Every line carries a VAT type that exists: a line typed without an article
// proposes the default type of the parameters, an article gives its own;
// Enter from a line's VAT type goes on to the next line. A line whose type
// the VAT file lacks (its article's) refuses the save with its number and
// type, except on a series that applies no VAT.
TEST_P(FormularioFacturas, CadaLineaLlevaUnTipoDeIVAQueExiste) {
    Fila(9, {{"COD", 3}, {"NOM", "Sin tipo"}, {"PRE1", 1.0}, {"IVA", 9}});
    ParametrosActual().TipoIVADefecto = 2;
    TF16& f = *forma;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const auto teclear = [](const QString& texto) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    f.Cliente->Foco();
    teclear("1");
    // A line without an article: its description, units and price. The
    // next line is proposed the default type.
    f.Descripcion->Foco();
    for (const char* t : {"PORTES", "2", "3", ""}) teclear(QString::fromLatin1(t));
    ASSERT_TRUE(f.ProductoAux->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(f.TipoIVA->Valor().toInt(), 2);
    // An article of VAT type 1, and one whose type 9 the VAT file lacks.
    for (const char* art : {"1", "3"})
        for (const char* t : {art, "1", "", ""}) teclear(QString::fromLatin1(t));
    const auto tipos = [&] {
        std::map<int, int> r;
        db::TTablaMemoria& d = *f.Barra1->FicheroDetalle[1];
        for (d.First(); !d.Eof(); d.Next()) r[d.Valor("LIN").toInt()] = d.Valor("IVA").toInt();
        return r;
    };
    EXPECT_EQ(tipos(), (std::map<int, int>{{1, 2}, {2, 1}, {3, 9}}));
    // The second line's type changed: Enter from it starts the next line.
    const auto leerLinea = [&](int l) {
        f.Linea->SetValor(l);
        f.Barra2->SalidaCampoClave(f.Barra2->NumeroClaves(), f.Linea);
        f.TipoIVA->Foco();
    };
    leerLinea(2);
    teclear("2");
    EXPECT_TRUE(f.ProductoAux->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(f.Linea->Valor().toInt(), 4);
    EXPECT_EQ(tipos(), (std::map<int, int>{{1, 2}, {2, 2}, {3, 9}}));

    av.Mensajes.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(Contar(19), 0);
    EXPECT_EQ(av.Mensajes, QStringList{"La línea 3 tiene el tipo de I.V.A. 9, que no existe / "
                                       "Indique en la línea un tipo de I.V.A. existente"});
    EXPECT_EQ(tipos().size(), 3u) << "the refused save keeps the lines";
    // On a series that applies no VAT the type is no matter.
    Insertar("UPDATE " + Tabla(15) + " SET IVA = '' WHERE COD = 'A'", {});
    EXPECT_TRUE(f.ComprobarTiposIVALineas());
    Insertar("UPDATE " + Tabla(15) + " SET IVA = '*' WHERE COD = 'A'", {});
    // Typed in the line, the missing type is refused by its lookup; the
    // line's type mended, the invoice saves.
    av.Mensajes.clear();
    leerLinea(3);
    teclear("9");
    EXPECT_EQ(av.Mensajes.value(0), "I.V.A. inexistente / ");
    EXPECT_TRUE(f.TipoIVA->isAncestorOf(QApplication::focusWidget()));
    teclear("1");
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    EXPECT_EQ(Contar(20, "IVA = 9 OR IVA = 0 OR IVA IS NULL"), 0);
    EXPECT_EQ(Contar(20), 3);
}

// The line total column shows thirteen integer digits with their decimals.
TEST_P(FormularioFacturas, LaColumnaDelTotalDeLineaMuestraTreceCifras) {
    TF16& f = *forma;
    const QFontMetrics m(f.Tabla1->font());
    int columna = -1;
    for (size_t i = 0; i < f.Tabla1->Columns().size(); ++i)
        if (f.Tabla1->Columns()[i].FieldName == "TOT") columna = int(i);
    ASSERT_GE(columna, 0);
    EXPECT_GE(f.Tabla1->columnWidth(columna), m.horizontalAdvance("9.999.999.999.999,99") + 8);
    EXPECT_LE(f.Tabla1->horizontalHeader()->length(), f.Tabla1->viewport()->width())
        << "the grid's columns fit in its width";
}

TEST_P(FormularioFacturas, DatosDeCabeceraCentroRepresentanteObraRetencionYPortes) {
    ParametrosActual().SIRepresentantes = true;
    ParametrosActual().SiTransporte = true;
    ParametrosActual().TipoIVADefecto = 2;
    Abrir();
    TF16& f = *forma;
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET DIR2 = 'Nave 3', REP = 4, COMISI = 2.5, DTO = 0");
    Fila(21, {{"COD", 5}, {"NOM", "Ana"}, {"PORCOM", 7.0}});
    Fila(22, {{"CLI", 1}, {"COD", 2}, {"DES", "Almacén Norte"}, {"DIR", "Polígono 1"}, {"POB", "Lugo"}});
    Fila(64, {{"COD", 8}, {"NOM", "Obra ajena"}, {"CLI", 9}});
    Fila(64, {{"COD", 9}, {"NOM", "Obra propia"}, {"CLI", 1}});
    Teclear(1, {{1, 4}});  // 10.00 at 21 %
    EXPECT_EQ(f.DireccionCliente2->Text(), "Nave 3");
    EXPECT_EQ(f.Representante->Valor().toInt(), 4);
    EXPECT_DOUBLE_EQ(f.Comision->Valor().toDouble(), 2.5);

    // A delivery centre brings its address and name; centre 0 the customer's.
    f.NDireccion->SetValor(2);
    f.NDireccionSalidaconCambio();
    EXPECT_EQ(f.NombreCliente->Text(), "Almacén Norte");
    EXPECT_EQ(f.PoblacionCliente->Text(), "Lugo");
    EXPECT_EQ(f.NIFCliente->Text(), "B12345678");
    f.NDireccion->SetValor(0);
    f.NDireccionSalidaconCambio();
    EXPECT_EQ(f.NombreCliente->Text(), "Ferretería Sol");
    EXPECT_EQ(f.DireccionCliente2->Text(), "Nave 3");

    f.Representante->SetValor(5);
    f.RepresentanteSalidaconCambio();
    EXPECT_DOUBLE_EQ(f.Comision->Valor().toDouble(), 7);
    f.Representante->SetValor(0);
    f.RepresentanteSalidaconCambio();
    EXPECT_DOUBLE_EQ(f.Comision->Valor().toDouble(), 0);

    // The lookups list the works and the delivery centres of the customer.
    const auto ventana = TEntradaConsulta::VentanaConsulta;
    DatosVentanaConsulta pedida;
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta&, DatosVentanaConsulta& d) { pedida = d; };
    static_cast<TEntradaConsulta*>(f.Obra)->ClickenBoton();
    EXPECT_EQ(pedida.Fichero, 64);
    EXPECT_EQ(pedida.Filtro, "CLI=1");
    static_cast<TEntradaConsulta*>(f.NDireccion)->ClickenBoton();
    EXPECT_EQ(pedida.Fichero, 22);
    EXPECT_EQ(pedida.ValorPrimero.toInt(), 1);
    for (const auto& [campo, fichero] : {std::pair{f.Cliente, 10}, std::pair{f.Producto, 9}}) {
        static_cast<TEntradaConsulta*>(campo)->ClickenBoton();
        EXPECT_EQ(pedida.Fichero, fichero);
        EXPECT_EQ(pedida.Filtro, "NOACT='' OR NOACT IS NULL");
    }
    for (const auto& [campo, fichero] : {std::pair{f.FormaPago, 6}, std::pair{f.Representante, 21},
                                         std::pair{f.IVAPortes, 4}, std::pair{f.TipoIVA, 4}}) {
        static_cast<TEntradaConsulta*>(campo)->ClickenBoton();
        EXPECT_EQ(pedida.Fichero, fichero) << campo->objectName().toStdString();
    }
    TEntradaConsulta::VentanaConsulta = ventana;
    // An article chosen by its number fills the line; an unknown one does not.
    for (const auto& [articulo, codigo, nombre] : {std::tuple{2, "2", "Libro"}, std::tuple{77, "", ""}}) {
        f.Descripcion->SetValor(QString());
        f.Producto->SetValor(articulo);
        f.ProductoSalidaconCambio();
        EXPECT_EQ(f.ProductoAux->Text(), codigo);
        EXPECT_EQ(f.Descripcion->Text(), nombre);
    }
    f.Barra2->NuevoDetalle(false);

    // A work of another customer is refused.
    for (const auto& [obra, queda] : {std::pair{8, 0}, std::pair{9, 9}}) {
        av.Mensajes.clear();
        f.Obra->SetValor(obra);
        f.ObraSalidaconCambio();
        EXPECT_EQ(f.Obra->Valor().toInt(), queda);
        EXPECT_EQ(av.Mensajes.contains("La obra indicada no pertenece al cliente / "), queda == 0);
    }
    // A number the customer has among its own works (data file 53, whose
    // conditions price the lines) is its work, whatever data file 64 holds
    // under it; the lookup then offers the customer's own works.
    for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), Tabla(53), CamposDeCatalogo(53)))
        empresa.Conexion->Ejecutar(s);
    Fila(53, {{"CLI", 1}, {"COD", 8}, {"NOM", "Nave del cliente"}});
    av.Mensajes.clear();
    f.Obra->SetValor(8);
    f.ObraSalidaconCambio();
    EXPECT_EQ(f.Obra->Valor().toInt(), 8);
    EXPECT_TRUE(av.Mensajes.isEmpty()) << av.Mensajes.join("|").toStdString();
    EXPECT_EQ(static_cast<TEntradaConsulta*>(f.Obra)->ValorSalida, "Nave del cliente");
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta&, DatosVentanaConsulta& d) {
        pedida = d;
        d.Codigo2 = 8;
    };
    f.Obra->SetValor(0);
    static_cast<TEntradaConsulta*>(f.Obra)->ClickenBoton();
    TEntradaConsulta::VentanaConsulta = ventana;
    EXPECT_EQ(pedida.Fichero, 53);
    EXPECT_EQ(pedida.ValorPrimero.toInt(), 1);
    EXPECT_EQ(f.Obra->Valor().toInt(), 8);

    // Withholding: by type, and nothing without a type.
    const struct {
        int tipo;
        const char* texto;        // the type's text in its option list
        double porcentaje, base;  // typed; base only kept by type 2
        double baseFinal, cuota, total;
        const char* mensaje;
        bool porBase;  // the base was the field typed last
    } retenciones[] = {
        {1, "Sobre neto", 15, 0, 10, 1.5, 10.6, nullptr, false},
        {2, "Sobre base indicada", 10, 4, 4, 0.4, 11.7, nullptr, true},
        {0, "", 15, 0, 0, 0, 12.1, "Deberá indicar el tipo de retención / ", false},
        {0, "", 0, 5, 0, 0, 12.1, "Debe indicar el tipo de retención / ", true},
    };
    for (const auto& r : retenciones) {
        SCOPED_TRACE(r.tipo);
        av.Mensajes.clear();
        // The user picks the type in its list.
        emit f.TipoRetencion->ComboBox->activated(r.tipo);
        EXPECT_EQ(f.TipoRetencion->Valor().toInt(), r.tipo);
        EXPECT_EQ(f.TipoRetencion->ComboBox->currentText().toStdString(), r.texto);
        f.TipoRetencionSalidaconCambio();
        EXPECT_EQ(f.BaseRetencion->isEnabled(), r.tipo == 2);
        f.PorcentajeRetencion->SetValor(r.porcentaje);
        f.BaseRetencion->SetValor(r.base);
        if (r.porBase) f.BaseRetencionSalidaconCambio();
        else f.PorcentajeRetencionSalidaconCambio();
        EXPECT_DOUBLE_EQ(f.BaseRetencion->Valor().toDouble(), r.baseFinal);
        EXPECT_DOUBLE_EQ(f.CuotaRetencion->Valor().toDouble(), r.cuota);
        EXPECT_DOUBLE_EQ(f.Totalfactura->Valor().toDouble(), r.total);
        EXPECT_EQ(av.Mensajes.value(0), r.mensaje ? QString(r.mensaje) : QString());
    }

    // Freight of type 2 proposes the default VAT type and joins its group;
    // another type drops the amount.
    emit f.TipoPortes->ComboBox->activated(2);
    EXPECT_EQ(f.TipoPortes->Valor().toInt(), 2);
    EXPECT_EQ(f.TipoPortes->ComboBox->currentText(), "Portes en factura");
    f.TipoPortesSalidaconCambio();
    EXPECT_EQ(f.IVAPortes->Valor().toInt(), 2);
    EXPECT_TRUE(f.ImportePortes->isVisibleTo(&f));
    f.ImportePortes->SetValor(10.0);
    f.CalcularTotales();
    EXPECT_DOUBLE_EQ(f.Totalfactura->Valor().toDouble(), 23.1);  // 12.10 + 10.00 at 10 %
    f.TipoPortes->SetValor(1);
    f.TipoPortesSalidaconCambio();
    EXPECT_FALSE(f.ImportePortes->isVisibleTo(&f));
    EXPECT_DOUBLE_EQ(f.ImportePortes->Valor().toDouble(), 0);
    EXPECT_DOUBLE_EQ(f.Totalfactura->Valor().toDouble(), 12.1);
}

TEST_P(FormularioFacturas, InsertarLineaYElegirEntreVariosArticulos) {
    TF16& f = *forma;
    Teclear(1, {{1, 1}, {2, 2}, {1, 3}});
    db::TTablaMemoria& d = *f.Barra1->FicheroDetalle[1];
    const auto lineas = [&] {
        QStringList r;
        for (d.First(); !d.Eof(); d.Next())
            r << QString::number(d.Valor("LIN").toInt()) + ":" + QString::number(d.Valor("CAN").toDouble());
        r.sort();
        return r.join(' ');
    };
    // Above the last line nothing moves; at line 2 the lines from 2 on move up.
    f.Linea->SetValor(5);
    f.Barra2Funcion(3);
    EXPECT_EQ(lineas(), "1:1 2:2 3:3");
    f.Linea->SetValor(2);
    f.Barra2Funcion(3);
    EXPECT_EQ(lineas(), "1:1 2:0 3:2 4:3");
    EXPECT_EQ(f.Linea->Valor().toInt(), 2);
    // Left empty, the inserted line is not stored.
    f.Barra2->NuevoDetalle(false);
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    const auto guardadas = Filas("SELECT LIN, CAN FROM " + Tabla(20) + " ORDER BY LIN");
    ASSERT_EQ(guardadas.size(), 3u);
    EXPECT_EQ(EnteroDe(guardadas[0][0]), 1);
    EXPECT_EQ(EnteroDe(guardadas[1][0]), 3);
    EXPECT_EQ(EnteroDe(guardadas[2][0]), 4);

    // A number that is one article's reference and another's code offers both.
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(9) + " SET REF = '2' WHERE COD = 1");
    const auto ventana = TEntradaConsulta::VentanaConsulta;
    QStringList ofrecidos;
    int fila = 2;
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta&, DatosVentanaConsulta& datos) {
        ofrecidos.clear();
        for (datos.FicheroDataSet->First(); !datos.FicheroDataSet->Eof(); datos.FicheroDataSet->Next())
            ofrecidos << datos.FicheroDataSet->Valor("LIN").toString() + "=" +
                             datos.FicheroDataSet->Valor("ART").toString();
        if (fila != 0) datos.CodigoLeido = fila;
    };
    for (const auto& [elegida, articulo] : {std::pair{2, 2}, std::pair{1, 1}, std::pair{0, 0}}) {
        SCOPED_TRACE(elegida);
        fila = elegida;
        f.ProductoAux->SetValor("2");
        f.ProductoAuxSalidaconCambio();
        EXPECT_EQ(ofrecidos, (QStringList{"1=1", "2=2"}));
        EXPECT_EQ(f.Producto->Valor().toInt(), articulo);
        EXPECT_EQ(f.ProductoAux->Text(), articulo ? QString::number(articulo) : QString());
        if (articulo) {
            EXPECT_EQ(f.Descripcion->Text(), articulo == 1 ? "Tornillo" : "Libro");
        }
    }
    TEntradaConsulta::VentanaConsulta = ventana;
}

TEST_P(FormularioFacturas, DescripcionDeLaLineaConMemo) {
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(9) + " SET DESEXT = ? WHERE COD = 1", {"Acero inox\nM6"});
    const struct {
        bool memo, soloExtensa;
        int articulo;
        const char *descripcion, *extensa;
    } casos[] = {
        {false, false, 1, "Tornillo", ""},
        {true, true, 1, "Acero inox", "Acero inox\nM6"},
        {true, true, 2, "Libro", "Libro"},
        {true, false, 1, "Tornillo", "Tornillo\nAcero inox\nM6"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.memo << c.soloExtensa << c.articulo);
        ParametrosActual().VentasConMemo = c.memo;
        ParametrosActual().SoloDesExtensa = c.soloExtensa;
        empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(20));
        empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(28));
        empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(19));
        Abrir();
        TF16& f = *forma;
        EXPECT_EQ(f.DescripcionExtensa->isVisibleTo(&f), c.memo);
        EXPECT_EQ(f.Descripcion->isVisibleTo(&f), !c.memo);
        Teclear(1, {{c.articulo, 1}});
        ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
        const auto l = Filas("SELECT DES, DESEXT FROM " + Tabla(20));
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(TextoDe(l[0][0]), c.descripcion);
        EXPECT_EQ(TextoDe(l[0][1]), c.extensa);
    }
    // The first line of a memo typed becomes the description.
    forma->DescripcionExtensa->SetText("Pintura blanca\nmate");
    forma->DescripcionExtensaExit();
    EXPECT_EQ(forma->Descripcion->Text(), "Pintura blanca");
}

TEST_P(FormularioFacturas, PaginasPorSusPestanas) {
    TF16& f = *forma;
    EXPECT_FALSE(f.Pestanas[2]->isVisibleTo(&f));  // no analytic page here
    const struct {
        int pulsada, pagina;
    } pasos[] = {{1, 1}, {3, 3}, {2, 1}, {0, 0}, {2, 3}, {0, 0}};
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.pulsada);
        if (p.pulsada == 2) {
            f.Barra1Cuaderno(2);  // reached by the page keys only
        } else {
            f.Pestanas[size_t(p.pulsada)]->click();
        }
        EXPECT_EQ(f.Cuaderno->currentIndex(), p.pagina);
        EXPECT_EQ(f.PaginaAnt, p.pagina);
        for (int i : {0, 1, 3}) EXPECT_EQ(f.Pestanas[size_t(i)]->isChecked(), i == p.pagina) << i;
    }
}

TEST_P(FormularioFacturas, LosModulosEnUsoMuestranSusGrupos) {
    const struct {
        bool representantes, transporte, contabilidad, ecotasa;
    } casos[] = {{false, false, false, false}, {true, true, true, false}, {true, false, false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.representantes << c.transporte << c.contabilidad << c.ecotasa);
        ParametrosActual().SiEcotasa = c.ecotasa;
        ParametrosActual().SIRepresentantes = c.representantes;
        ParametrosActual().TipoComision = 1;
        ParametrosActual().SiTransporte = c.transporte;
        empresa.App->ExisteAplicacion[8] = c.contabilidad;
        Abrir();
        TF16& f = *forma;
        EXPECT_EQ(f.GrupoRepresentante->isVisibleTo(&f), c.representantes);
        EXPECT_EQ(f.Comision->isVisibleTo(&f), c.representantes);
        EXPECT_EQ(f.GrupoPortes->isVisibleTo(&f), c.transporte);
        EXPECT_EQ(f.TotalEcotasa->isVisibleTo(&f), c.ecotasa);
        EXPECT_EQ(f.ImporteNeto->isVisibleTo(&f), c.ecotasa || c.transporte);
        for (QWidget* w : std::initializer_list<QWidget*>{f.GrupoContable, f.Clave340, f.CobroMetalico})
            EXPECT_EQ(w->isVisibleTo(&f), c.contabilidad) << w->objectName().toStdString();
        // The withholding account is asked only for type 2 with accounting.
        f.TipoRetencion->SetValor(2);
        f.TipoRetencionSalidaconCambio();
        EXPECT_EQ(f.CuentaRetencion->isVisibleTo(&f), c.contabilidad);
    }
    empresa.App->ExisteAplicacion[8] = false;
}

TEST_P(FormularioFacturas, LineasAnaliticasSeGrabanYBorranConLaFactura) {
    // The accounting company with its analytic groups, subgroups,
    // distribution tables and income sub-accounts.
    auto contabilidad = empresa.CrearOtraAplicacion(8, "CON");
    using db::TipoDato;
    empresa.CrearTablaOtra(8, 443, {Columna("COD", TipoDato::Texto, 3, 1), Columna("NOM", TipoDato::Texto, 40)});
    empresa.CrearTablaOtra(8, 447, {Columna("GRU", TipoDato::Texto, 3, 1), Columna("SUB", TipoDato::Entero, 0, 2),
                                    Columna("NOM", TipoDato::Texto, 40)});
    empresa.CrearTablaOtra(8, 26, {Columna("COD", TipoDato::Texto, 5, 1), Columna("NOM", TipoDato::Texto, 40)});
    empresa.CrearTablaOtra(8, 415, {Columna("COD", TipoDato::Texto, 13, 1), Columna("NOM", TipoDato::Texto, 40)});
    for (const auto& [tabla, cod] : std::vector<std::pair<const char*, const char*>>{
             {"CON443", "G1"}, {"CON443", "G2"}, {"CON026", "T1"}, {"CON026", "T2"},
             {"CON415", "70000001"}, {"CON415", "70000002"}})
        contabilidad->Ejecutar(QStringLiteral("INSERT INTO %1 (COD, NOM) VALUES (?, ?)").arg(tabla), {cod, cod});
    contabilidad->Ejecutar("INSERT INTO CON447 (GRU, SUB, NOM) VALUES ('G2', 7, 'Siete')");
    ParametrosActual().SiAnalitica = true;
    Abrir();
    TF16& f = *forma;
    EXPECT_TRUE(f.Pestanas[2]->isVisibleTo(&f));
    f.Barra1Cuaderno(2);
    EXPECT_EQ(f.Cuaderno->currentIndex(), 2);
    EXPECT_EQ(f.PaginaAnt, 2);

    Teclear(1, {{1, 4}});  // net amount 10
    EXPECT_DOUBLE_EQ(f.TotalBaseAnalitica->Valor().toDouble(), 10.0);
    // One analytic line; an amount of 0 takes what the net amount still leaves.
    const auto linea = [&](const char* grupo, const char* tabla, const char* cuenta, double importe) {
        f.Grupo->SetValor(QString::fromLatin1(grupo));
        f.GrupoSalidaconCambio();
        f.TablaReparto->SetValor(QString::fromLatin1(tabla));
        f.TablaRepartoSalidaconCambio();
        f.CtaIngresos->SetValor(QString::fromLatin1(cuenta));
        f.CtaIngresosSalidaconCambio();
        if (importe != 0) f.ImporteExplotacion->SetValor(importe);
        f.ImporteExplotacionExit();
        f.Barra4->SalidaCampoDetalle(f.ImporteExplotacion, true);
    };
    linea("G1", "", "70000001", 6);
    EXPECT_DOUBLE_EQ(f.TotalExplotacion->Valor().toDouble(), 6.0);
    // An abbreviated sub-account is completed before it is looked up.
    const ServiciosReglasDef antes = ServiciosReglas();
    ServiciosReglas().DigitosContables = [] { return 8; };
    ServiciosReglas().CompletarCuenta = [](const QString& c) {
        return c.section('.', 0, 0) + c.section('.', 1).rightJustified(8 - c.indexOf('.'), '0');
    };
    linea("", "T1", "700.2", 0);
    ServiciosReglas() = antes;
    EXPECT_DOUBLE_EQ(f.TotalExplotacion->Valor().toDouble(), 10.0);

    // A group and a distribution table exclude each other.
    const struct {
        const char *grupo, *tabla, *aviso;
        bool grupoPrimero;
    } excluyentes[] = {{"G2", "T2", "No se puede indicar un grupo con una tabla de reparto / ", false},
                       {"G2", "T2", "No se puede indicar una tabla de reparto con un grupo / ", true}};
    for (const auto& c : excluyentes) {
        SCOPED_TRACE(c.aviso);
        av.Mensajes.clear();
        f.Grupo->SetValor(c.grupoPrimero ? QString::fromLatin1(c.grupo) : QString());
        f.TablaReparto->SetValor(c.grupoPrimero ? QString() : QString::fromLatin1(c.tabla));
        if (c.grupoPrimero) {
            f.TablaReparto->SetValor(QString::fromLatin1(c.tabla));
            f.TablaRepartoSalidaconCambio();
            EXPECT_EQ(f.TablaReparto->Text(), "");
            EXPECT_EQ(f.Grupo->Text(), c.grupo);
        } else {
            f.Grupo->SetValor(QString::fromLatin1(c.grupo));
            f.GrupoSalidaconCambio();
            EXPECT_EQ(f.Grupo->Text(), "");
        }
        EXPECT_EQ(av.Mensajes.value(0), c.aviso);
    }
    // Another group clears the subgroup of the previous one.
    f.TablaReparto->SetValor(QString());
    f.Grupo->SetValor(QString("G2"));
    f.Subgrupo->SetValor(7);
    ASSERT_EQ(f.Subgrupo->Valor().toInt(), 7);
    f.Grupo->SetValor(QString("G1"));
    f.GrupoSalidaconCambio();
    EXPECT_EQ(f.Subgrupo->Valor().toInt(), 0);
    // A line typed halfway is reported, not dropped, when the invoice is
    // saved, with the page and the line it stands in.
    av.Mensajes.clear();
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_EQ(av.Mensajes.value(0), QString::fromUtf8("Faltan datos para grabar la línea / Página \"Analitica\", línea 3"));
    f.Grupo->SetValor(QString());

    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    const int ano = AnoActual();
    const QString analitica =
        "SELECT LIN, GRU, SUB, TABREP, CTA, IMP FROM " + Tabla(110) + " WHERE ANO = ? AND SER = 'A' AND COD = ? ORDER BY LIN";
    auto filas = Filas(analitica, {ano, 1});
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(EnteroDe(filas[0][0]), 1);
    EXPECT_EQ(TextoDe(filas[0][1]), "G1");
    EXPECT_EQ(TextoDe(filas[0][4]), "70000001");
    EXPECT_DOUBLE_EQ(RealDe(filas[0][5]), 6.0);
    EXPECT_EQ(EnteroDe(filas[1][0]), 2);
    EXPECT_EQ(TextoDe(filas[1][1]), "");
    EXPECT_EQ(TextoDe(filas[1][3]), "T1");
    EXPECT_EQ(TextoDe(filas[1][4]), "70000002");
    EXPECT_DOUBLE_EQ(RealDe(filas[1][5]), 4.0);
    EXPECT_DOUBLE_EQ(RealDe(Filas("SELECT TOTEXP FROM " + Tabla(19) + " WHERE COD = 1")[0][0]), 10.0);

    // Analytic lines that do not share out the net amount need a yes; a no
    // stores nothing of the invoice.
    const QString pregunta = "La suma de Total de Analítica no coincide con la base de la factura";
    Teclear(1, {{2, 1}});  // net amount 9
    linea("G1", "", "70000001", 5);
    for (const bool si : {false, true}) {
        SCOPED_TRACE(si);
        av.porPregunta[pregunta] = si;
        av.Mensajes.clear();
        EXPECT_EQ(f.Barra1->Grabacion(), si);
        EXPECT_TRUE(av.Mensajes.contains(pregunta + " / ¿Continuar Grabando?"));
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(19) + " WHERE COD = 2")[0][0].toInt(), si ? 1 : 0);
        EXPECT_EQ(Filas(analitica, {ano, 2}).size(), si ? 1u : 0u);
    }

    // Read back, the invoice shows its analytic lines; deleting it takes them.
    f.Codigo->SetValor(1);
    f.Barra1->SalidaCampoClave(3, f.Codigo);
    EXPECT_DOUBLE_EQ(f.TotalExplotacion->Valor().toDouble(), 10.0);
    ASSERT_TRUE(f.Barra1->FicheroDetalle[2]);
    EXPECT_EQ(f.Barra1->FicheroDetalle[2]->RecordCount(), 2);
    EXPECT_TRUE(f.Barra1->BorradoMaestro(false)) << av.Mensajes.join("|").toStdString();
    EXPECT_TRUE(Filas(analitica, {ano, 1}).empty());
    EXPECT_EQ(Filas(analitica, {ano, 2}).size(), 1u);
    empresa.App->ExisteAplicacion[8] = false;
}

TEST_P(FormularioFacturas, SinContabilidadLaAnaliticaNoSePreguntaNiSeMuestra) {
    // Analytic accounting asked for, but no accounting database: no page and
    // no question about analytic lines that cannot be typed.
    ParametrosActual().SiAnalitica = true;
    Abrir();
    TF16& f = *forma;
    EXPECT_FALSE(f.Pestanas[2]->isVisibleTo(&f));
    Teclear(1, {{1, 4}});
    av.porPregunta["La suma de Total de Analítica no coincide con la base de la factura"] = false;
    EXPECT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
}

TEST_P(FormularioFacturas, SegundosTotalesYAgenciaDeTransporte) {
    ParametrosActual().SiTransporte = true;
    ParametrosActual().TipoIVADefecto = 1;
    Fila(111, {{"COD", 3}, {"NOM", "Transportes Rápidos"}, {"POB", "Lugo"}});
    Abrir();
    TF16& f = *forma;
    EXPECT_TRUE(f.TotalPortes->isVisibleTo(&f));
    Teclear(1, {{1, 4}});  // net amount 10
    f.TipoRetencion->SetValor(1);
    f.TipoRetencionSalidaconCambio();
    f.PorcentajeRetencion->SetValor(15.0);
    f.PorcentajeRetencionSalidaconCambio();
    f.TipoPortes->SetValor(2);
    f.TipoPortesSalidaconCambio();
    f.ImportePortes->SetValor(5.0);
    f.CalcularTotales();
    auto* agencia = static_cast<TEntradaConsulta*>(f.AgenciaTransporte);
    agencia->SetValor(3);
    EXPECT_EQ(agencia->Salida->text(), "Transportes Rápidos");
    const auto segundos = [&](double neto, double retencion, double portes) {
        EXPECT_DOUBLE_EQ(f.TotalBaseAnalitica->Valor().toDouble(), neto);
        EXPECT_DOUBLE_EQ(f.totalretencion->Valor().toDouble(), retencion);
        EXPECT_DOUBLE_EQ(f.TotalPortes->Valor().toDouble(), portes);
    };
    segundos(10.0, 1.5, 5.0);
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    const auto guardada = Filas("SELECT IMPNET, CUORET, IMPPOR, AGETRA FROM " + Tabla(19) + " WHERE COD = 1");
    ASSERT_EQ(guardada.size(), 1u);
    EXPECT_DOUBLE_EQ(RealDe(guardada[0][0]), 10.0);
    EXPECT_DOUBLE_EQ(RealDe(guardada[0][1]), 1.5);
    EXPECT_DOUBLE_EQ(RealDe(guardada[0][2]), 5.0);
    EXPECT_EQ(EnteroDe(guardada[0][3]), 3);

    // Read back, the displays show the stored amounts; no withholding type
    // clears the repeated quota too.
    f.Codigo->SetValor(1);
    f.Barra1->SalidaCampoClave(3, f.Codigo);
    segundos(10.0, 1.5, 5.0);
    EXPECT_EQ(agencia->Salida->text(), "Transportes Rápidos");
    f.TipoRetencion->SetValor(0);
    f.TipoRetencionSalidaconCambio();
    segundos(10.0, 0.0, 5.0);
}

TEST_P(FormularioFacturas, IntroEnUnClienteOUnArticuloVacioNoSaleDelCampo) {
    TF16& f = *forma;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const struct {
        const char* campo;
        const char* tecleado;
        Qt::Key tecla;
        bool seQueda;
    } casos[] = {{"Cliente", "", Qt::Key_Return, true},      {"Cliente", "", Qt::Key_Tab, false},
                 {"Cliente", "1", Qt::Key_Return, false},    {"ProductoAux", "", Qt::Key_Enter, true},
                 {"ProductoAux", "", Qt::Key_Tab, false},    {"ProductoAux", "1", Qt::Key_Return, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.campo << " '" << c.tecleado << "' " << c.tecla);
        TEntrada* e = QLatin1String(c.campo) == QLatin1String("Cliente") ? f.Cliente : f.ProductoAux;
        e->SetValor(QString());
        e->Foco();
        ASSERT_TRUE(e->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.tecleado));
        QTest::keyClick(QApplication::focusWidget(), c.tecla);
        EXPECT_EQ(e->isAncestorOf(QApplication::focusWidget()), c.seQueda);
    }
    EXPECT_EQ(f.Cliente->Valor().toInt(), 1);
    EXPECT_EQ(f.Descripcion->Text(), "Tornillo");
}

// Enter from the customer runs through the header to the first line's
// article: on a series that does not withhold (TIPRET 0) it passes no
// withholding field, on one that withholds it passes them; no button is in
// its way.
TEST_P(FormularioFacturas, IntroDelClienteAlArticuloPasaLaRetencionSoloSiLaSerieRetiene) {
    Fila(15, {{"COD", "R"}, {"TIP", 2}, {"IVA", "*"}, {"TIPRET", 1}, {"PORRET", 15.0}});
    TF16& f = *forma;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const auto paradas = [&] {
        QStringList r;
        f.Cliente->Foco();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "1");
        for (int i = 0; i < 30 && !f.ProductoAux->isAncestorOf(QApplication::focusWidget()); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QWidget* w = QApplication::focusWidget();
            EXPECT_FALSE(qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w))
                << "Enter stops at a button " << (w ? w->objectName().toStdString() : "");
            for (; w && !dynamic_cast<TEntrada*>(w); w = w->parentWidget()) {}
            r << (w ? w->objectName() : QStringLiteral("?"));
        }
        EXPECT_TRUE(f.ProductoAux->isAncestorOf(QApplication::focusWidget())) << r.join(",").toStdString();
        return r;
    };
    const QStringList retencion{"TipoRetencion", "PorcentajeRetencion", "BaseRetencion"};
    const QStringList sinRetener = paradas();
    for (const QString& n : retencion) EXPECT_FALSE(sinRetener.contains(n)) << sinRetener.join(",").toStdString();
    // A series that withholds, chosen on a new invoice.
    f.Serie->SetValor("R");
    f.SerieSalidaconCambio();
    EXPECT_EQ(f.TipoRetencion->Valor().toInt(), 1);
    const QStringList reteniendo = paradas();
    EXPECT_TRUE(reteniendo.contains("TipoRetencion")) << reteniendo.join(",").toStdString();
    EXPECT_TRUE(reteniendo.contains("PorcentajeRetencion")) << reteniendo.join(",").toStdString();
}

// A customer or an article code or number that the files lack, typed and
// left with the keyboard, is refused with its own message alone, the focus
// back on it; the rest of the invoice and its stored lines stay as they are.
TEST_P(FormularioFacturas, UnCodigoDesconocidoTecleadoDaSuMensajeYNadaMasSeBorra) {
    TF16& f = *forma;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Teclear(1, {{1, 4}});
    f.Entregado->SetValor("Almacén");
    const struct {
        TEntrada* campo;
        const char* tecleado;
        Qt::Key tecla;
        const char* mensaje;
    } casos[] = {{f.Cliente, "999", Qt::Key_Tab, "Cliente no codificado / "},
                 {f.Cliente, "998", Qt::Key_Return, "Cliente no codificado / "},
                 {f.ProductoAux, "XYZ", Qt::Key_Tab, "Producto no codificado / "},
                 {f.ProductoAux, "XYW", Qt::Key_Return, "Producto no codificado / "},
                 {f.Producto, "77", Qt::Key_Tab, "Producto no codificado / "}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        av.Mensajes.clear();
        c.campo->Foco();
        ASSERT_TRUE(c.campo->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.tecleado));
        QTest::keyClick(QApplication::focusWidget(), c.tecla);
        EXPECT_EQ(av.Mensajes.join("|").toStdString(), c.mensaje);
        EXPECT_TRUE(c.campo->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(f.Entregado->Text(), "Almacén");
        EXPECT_EQ(f.Barra1->FicheroDetalle[1]->RecordCount(), 1);  // no line of an unknown article
    }
    // The article then typed fills the line that waited for it.
    f.ProductoAux->Foco();
    QTest::keyClicks(QApplication::focusWidget(), "2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.Descripcion->Text(), "Libro");
    EXPECT_TRUE(av.Mensajes.filter("Faltan datos").isEmpty()) << av.Mensajes.join("|").toStdString();
}

// The form as the shell shows it on a 1366 x 768 screen: a child window of
// the main window's window area. On each page every control shown lies
// inside that area and apart from the others, with its whole caption; a
// picture of each page goes to VKT_CAPTURAS (else the test's folder).
TEST_P(FormularioFacturas, CadaPaginaCabeEnUnaPantallaDe1024x768SinControlesSuperpuestos) {
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "the layout does not depend on the engine";
    forma.reset();
    const QString carpeta = qEnvironmentVariableIsSet("VKT_CAPTURAS") ? qEnvironmentVariable("VKT_CAPTURAS")
                                                                      : empresa.Carpeta.Ruta();
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET FACE = '*', ADMPUB = '*'");
    const struct {
        const char* nombre;
        bool modulos;  // every module in use, or none with descriptions as memos
        QSize pantalla;
    } casos[] = {{"modulos", true, {1024, 768}}, {"basico", false, {1024, 768}}, {"modulos_1280", true, {1280, 800}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        RParametrosActual& p = ParametrosActual();
        p.SIRepresentantes = p.SiTransporte = p.SiEcotasa = p.SiAnalitica = p.SiFacturae = c.modulos;
        p.TipoComision = 1;
        p.VentasConMemo = !c.modulos;
        empresa.App->ExisteAplicacion[8] = c.modulos;

        QMainWindow principal;
        principal.resize(c.pantalla);
        for (const char* m : {"Archivo", "Ficheros", "Ventas", "Compras", "Ventana", "Ayuda"})
            principal.menuBar()->addMenu(QString::fromLatin1(m));
        auto* area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        principal.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
        // As the shell's form factory opens a form.
        auto* f = static_cast<TF16*>(CrearFormulario(16, area));
        ASSERT_TRUE(f);
        const QSize tamano = f->size();
        QMdiSubWindow* marco = area->addSubWindow(f);
        marco->show();
        marco->resize(tamano + (marco->size() - f->size()));
        QApplication::processEvents();
        const QRect visible(area->viewport()->mapTo(&principal, QPoint()), area->viewport()->size());
        EXPECT_TRUE(visible.contains(QRect(marco->mapTo(&principal, QPoint()), marco->size())))
            << "window " << marco->width() << "x" << marco->height();

        // An invoice on screen: a customer, two lines, a signed e-invoice.
        f->FechaFirma->SetValor(Hoy());
        f->Cliente->SetValor(1);
        f->ClienteSalidaconCambio();
        for (int art : {1, 2}) {
            f->ProductoAux->SetValor(QString::number(art));
            f->ProductoAuxSalidaconCambio();
            f->Cantidad->SetValor(3.0);
            f->CantidadSalidaconCambio();
            f->Barra2->SalidaCampoDetalle(f->DescuentoDetalle, true);
        }
        // Withholding and freight of the types that show their own fields;
        // without them, the withholding type of the longest text.
        f->TipoRetencion->SetValor(c.modulos ? 2 : 3);
        f->TipoRetencionSalidaconCambio();
        if (c.modulos) {
            f->TipoPortes->SetValor(2);
            f->TipoPortesSalidaconCambio();
        }
        // No control keeps the caption a new entry field starts with.
        for (QWidget* w : f->findChildren<QWidget*>())
            if (auto* e = dynamic_cast<TEntrada*>(w))
                EXPECT_NE(e->Titulo(), "Título") << w->objectName().toStdString();

        for (int pagina = 0; pagina < f->Cuaderno->count(); ++pagina) {
            if (!f->Cuaderno->isTabVisible(pagina)) continue;
            SCOPED_TRACE(pagina);
            f->Barra1Cuaderno(pagina);
            QApplication::processEvents();
            principal.grab().save(QStringLiteral("%1/tf16_%2_pagina%3.png").arg(carpeta, c.nombre).arg(pagina));
            // The controls shown: entry fields, memos, grids, bars, captions
            // of their own and the image tabs.
            std::vector<std::pair<QWidget*, QRect>> vistos;
            for (QWidget* w : f->findChildren<QWidget*>()) {
                if (!w->isVisible()) continue;
                auto* e = dynamic_cast<TEntrada*>(w);
                const bool control = e || dynamic_cast<TMemoria*>(w) || dynamic_cast<TTabla*>(w) ||
                                     dynamic_cast<TBarra*>(w) || qobject_cast<QPushButton*>(w) ||
                                     (qobject_cast<QLabel*>(w) && w->parentWidget() && !dynamic_cast<TEntrada*>(w->parentWidget()));
                // The inner parts of a control are not controls of the page.
                bool dentro = false;
                for (QWidget* a = w->parentWidget(); a && a != f && !dentro; a = a->parentWidget())
                    dentro = dynamic_cast<TEntrada*>(a) || dynamic_cast<TBarra*>(a) || dynamic_cast<TTabla*>(a);
                if (!control || dentro) continue;
                const QRect r(w->mapTo(&principal, QPoint()), w->size());
                const std::string n = w->objectName().toStdString();
                EXPECT_TRUE(visible.contains(r)) << n << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
                                                 << r.height();
                if (auto* l = qobject_cast<QLabel*>(w))
                    EXPECT_LE(l->sizeHint().width(), l->width()) << n << " caption cut: " << l->text().toStdString();
                if (e && !e->Titulo().isEmpty()) {
                    const int texto = e->Etiqueta->sizeHint().width();
                    EXPECT_LE(texto, e->TituloPos() == Izquierda ? e->TituloEsp() : e->width())
                        << n << " caption cut: " << e->Titulo().toStdString();
                }
                vistos.emplace_back(w, r);
            }
            EXPECT_GT(vistos.size(), 20u);
            for (size_t i = 0; i < vistos.size(); ++i)
                for (size_t j = i + 1; j < vistos.size(); ++j)
                    EXPECT_FALSE(vistos[i].second.intersects(vistos[j].second))
                        << vistos[i].first->objectName().toStdString() << " over "
                        << vistos[j].first->objectName().toStdString();
        }
        // The lines grid and the totals strip are on the lines page, the VAT
        // groups on "Otros Datos"; the strip stays inside the window.
        f->Barra1Cuaderno(0);
        for (QWidget* w : std::initializer_list<QWidget*>{f->Tabla1, f->Totalfactura, f->ImporteBruto})
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        for (TEntrada* e : f->TableroTotales->findChildren<TEntrada*>(QString(), Qt::FindDirectChildrenOnly))
            if (!e->isHidden()) {
                EXPECT_GE(e->x(), 0) << e->objectName().toStdString();
                EXPECT_LE(e->geometry().right(), f->TableroTotales->width()) << e->objectName().toStdString();
            }
        // The largest amounts show whole while the modules' boxes fit side by
        // side; with every module's box they share the width, and a total of
        // tens of millions still shows whole.
        for (const char* n : {"ImporteBruto", "DescuentoLineas", "DescuentoCte", "ImporteNeto", "TotalEcotasa",
                              "BaseImponibletotal", "TotalIVA", "TotalRecargo", "totalretencion", "TotalPortes",
                              "Totalfactura"})
            EXPECT_TRUE(test::MuestraEntero(*f->Controles[n]->Edicion, c.modulos ? "23.154.304,09" : kTotalMayor)) << n;
        f->Barra1Cuaderno(1);
        EXPECT_TRUE(f->Base[0]->isVisible());
        for (int g = 0; g < MaxGruposIVA; ++g) {
            for (TEntrada* e : {f->Base[g], f->CuotaIVA[g], f->CuotaRecargo[g]})
                EXPECT_TRUE(test::MuestraEntero(*e->Edicion, kImporteMayor));
            for (TEntrada* e : {f->PorcentajeIVA[g], f->PorcentajeRecargo[g]}) EXPECT_TRUE(test::MuestraEntero(*e->Edicion, "21,00"));
        }
        // As the form shows them.
        f->Totalfactura->SetValor(c.modulos ? 23154304.09 : 15125000000.0);
        EXPECT_EQ(f->Totalfactura->Text(), c.modulos ? "23.154.304,09" : "15.125.000.000,00");
        EXPECT_TRUE(test::MuestraEntero(*f->Totalfactura->Edicion, f->Totalfactura->Edicion->text()));
    }
    empresa.App->ExisteAplicacion[8] = false;
}

VKT_MOTORES(FormularioFacturas);

// ---- printing and e-mailing an invoice -------------------------------------

struct Impresion {
    int ano = 0;
    QString serie;
    int codigo = 0, modelo = 0, copias = 0, salida = 0;
    QString mail, asunto, mensaje;
    bool enTransaccion = false;  // printed while the save was still open
};

class ImpresionFacturas : public FormularioFacturas {
protected:
    void SetUp() override {
        FormularioFacturas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        empresa.App->RutaTemporalesC = "C:\\LOCAL\\TEMP\\";
        ParametrosActual().ModeloImpreso = 5;
        ParametrosActual().CopiasFac = 1;
        EstablecerImprimirFactura([this](int ano, const QString& ser, int cod, int modelo, int copias, report::Salida salida,
                                         const QString& mail, const QString& asunto, const QString& mensaje) {
            impresiones.push_back(
                {ano, ser, cod, modelo, copias, report::NumeroImpresion(salida), mail, asunto, mensaje,
                 empresa.Conexion->EnTransaccion()});
            if (salida == report::Salida::FicheroPDF) {
                // The PDF written into the folder given, under the name given.
                QFile f(QDir(os::RutaReal(mail)).filePath(asunto + ".PDF"));
                f.open(QIODevice::WriteOnly);
                f.write("%PDF-1.4");
            }
            return imprimir;
        });
        forma->DialogoSalida = [this](TFormularioDocumentos_2015& d) {
            dialogos.push_back(d.Asunto + " / " + d.Mail);
            d.TipoSalida = salidaElegida;
            d.Mail = "cliente@vkt.example";
            d.Mensaje = "Adjunta la factura";
        };
    }
    void TearDown() override {
        EstablecerImprimirFactura(nullptr);
        FormularioFacturas::TearDown();
    }
    // The button of a function of the master bar, pressed.
    void F(int funcion) { forma->Barra1->Iconos[size_t(funcion)]->click(); }
    // An invoice of customer 1 stored through the form; its number.
    int Guardada() {
        const int n = Numero();
        Teclear(1, {{1, 4}});
        EXPECT_TRUE(forma->Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
        return n;
    }
    void Leer(int codigo) {
        forma->Codigo->SetValor(codigo);
        forma->Barra1->SalidaCampoClave(3, forma->Codigo);
    }
    QString Base(int codigo) const {
        return empresa.App->BDatos + "_E_" + QString::number(AnoActual()) + "_A_" + QString::number(codigo);
    }
    // The issued e-invoice files of an invoice, and the invoice marked as
    // signed, for a customer who receives e-invoices.
    QString CarpetaFacturae() const { return empresa.Carpeta.Ruta() + "/FACTURAE/" + QString::number(AnoActual()); }
    void ConFacturae(int codigo) {
        ParametrosActual().SiFacturae = true;
        ParametrosActual().RutaFacturaeEmitidas = "C:\\FACTURAE\\";
        QDir().mkpath(CarpetaFacturae());
        for (const char* ext : {".XML", ".XSIG"}) {
            QFile f(CarpetaFacturae() + "/" + Base(codigo) + ext);
            f.open(QIODevice::WriteOnly);
            f.write("<Facturae/>");
        }
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET FACE = '*', MAIL = 'sol@vkt.example'");
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(19) + " SET FECEDI = ?, FICEDI = ? WHERE COD = ?",
                                   {Hoy(), Base(codigo) + ".XML", codigo});
    }
    QStringList Envios() const {
        return QDir(empresa.Carpeta.Ruta() + "/LOCAL/TEMP/ENVIOS").entryList(QDir::Files, QDir::Name);
    }

    std::vector<Impresion> impresiones;
    QStringList dialogos;
    int salidaElegida = 2;
    bool imprimir = true;
};

TEST_P(ImpresionFacturas, F5GrabaAntesLaFacturaQuePuedeCambiarYLaImprimeGrabada) {
    TF16& f = *forma;
    // A new invoice is saved and printed once the save is committed.
    Teclear(1, {{1, 4}});
    F(5);
    ASSERT_EQ(Contar(19), 1) << av.Mensajes.join("|").toStdString();
    ASSERT_EQ(impresiones.size(), 1u);
    EXPECT_EQ(impresiones[0].codigo, 1);
    EXPECT_EQ(impresiones[0].serie, "A");
    EXPECT_FALSE(impresiones[0].enTransaccion);
    EXPECT_EQ(Numero(), 2);  // the screen shows the next invoice
    EXPECT_FALSE(f.Listado);

    // A refused save prints nothing.
    impresiones.clear();
    f.Cliente->SetValor(0);
    f.ProductoAux->SetValor("1");
    f.ProductoAuxSalidaconCambio();
    F(5);
    EXPECT_EQ(Contar(19), 1);
    EXPECT_TRUE(impresiones.empty());

    // A stored invoice that may change is saved again first (its receipts
    // are written anew); one with a collected receipt prints as it stands.
    f.Barra1->NuevoMaestro();
    Leer(1);
    F(5);
    ASSERT_EQ(impresiones.size(), 1u);
    EXPECT_EQ(Numero(), 2);
    impresiones.clear();
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(28) + " SET IMPCOB = 5 WHERE FAC = 1 AND COD = 1");
    Leer(1);
    av.Mensajes.clear();
    F(5);
    ASSERT_EQ(impresiones.size(), 1u);
    EXPECT_EQ(impresiones[0].codigo, 1);
    EXPECT_EQ(Numero(), 1);  // not saved: still on screen
    EXPECT_FALSE(av.Mensajes.join("|").contains("no se podrá modificar. / Deberá borrar")) << "no save was tried";

    // F3 is the bar's new invoice, not its listing.
    F(3);
    EXPECT_EQ(f.Barra1->BarraListar, nullptr);
    EXPECT_EQ(Numero(), 2);
}

TEST_P(ImpresionFacturas, SinModeloImpresoNoSeGrabaNiSeImprime) {
    Fila(124, {{"COD", 7}, {"DES", "Facturas"}, {"MODIMP", 2}, {"NIMP", 12}, {"COPFAC", 2}});
    const struct {
        bool porSerie;
        int modeloSerie, modeloParametros;
        const char* mensaje;  // nullptr: printed on modelo
        int modelo, copias;
    } casos[] = {
        {false, 0, 0, "No se ha configurado el modelo impreso / ", 0, 0},
        {true, 0, 5, "No se ha configurado el modelo impreso en la serie / ", 0, 0},
        {true, 7, 0, nullptr, 12, 2},
        {false, 7, 5, nullptr, 5, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        ParametrosActual().SIImpresoPorSerie = c.porSerie;
        ParametrosActual().ModeloImpreso = c.modeloParametros;
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(15) + " SET MODIMP = ? WHERE COD = 'A'", {c.modeloSerie});
        impresiones.clear();
        av.Mensajes.clear();
        const int antes = Contar(19);
        Teclear(1, {{1, 1}});
        F(5);
        if (c.mensaje) {
            EXPECT_EQ(av.Mensajes.value(0), c.mensaje);
            EXPECT_EQ(Contar(19), antes);
            EXPECT_TRUE(impresiones.empty());
            forma->Barra1->NuevoMaestro();
        } else {
            ASSERT_EQ(impresiones.size(), 1u);
            EXPECT_EQ(impresiones[0].modelo, c.modelo);
            EXPECT_EQ(impresiones[0].copias, c.copias);
        }
    }
}

TEST_P(ImpresionFacturas, CopiasYSalidaElegida) {
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET COPFAC = 3, MAIL = 'sol@vkt.example'");
    const int n = Guardada();
    const struct {
        int modelo;
        bool siMail;
        int elegida;                 // output chosen in the dialog
        bool dialogo;                // the dialog is offered
        int salida, copias;          // as the dispatcher gets them; salida 0: nothing printed
    } casos[] = {
        {5, false, 2, true, 2, 3},   // printer: the customer's copies
        {5, false, 1, true, 9, 1},   // screen from the form
        {5, false, 3, true, 3, 1},   // PDF
        {5, false, 4, true, 4, 1},   // e-mail
        {5, false, 0, true, 0, 0},   // closed without a choice
        {12, true, 5, true, 5, 1},   // Word, on a model with mail
        {12, false, 3, false, 2, 3}, // no dialog: straight to the printer
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.modelo << "/" << c.elegida);
        ParametrosActual().ModeloImpreso = c.modelo;
        ParametrosActual().SiMail = c.siMail;
        salidaElegida = c.elegida;
        impresiones.clear();
        dialogos.clear();
        forma->ImprimirFacturaActual(AnoActual(), "A", n);
        const QString asunto = "Factura - " + QString::number(AnoActual()) + "/A/" + QString::number(n);
        EXPECT_EQ(forma->Asunto, asunto);
        EXPECT_EQ(dialogos.size(), c.dialogo ? 1 : 0);
        if (c.dialogo) {
            EXPECT_EQ(dialogos.value(0), asunto + " / sol@vkt.example");
        }
        if (c.salida == 0) {
            EXPECT_TRUE(impresiones.empty());
            continue;
        }
        ASSERT_EQ(impresiones.size(), 1u);
        EXPECT_EQ(impresiones[0].salida, c.salida);
        EXPECT_EQ(impresiones[0].copias, c.copias);
        EXPECT_EQ(impresiones[0].modelo, c.modelo);
        if (c.dialogo) {
            EXPECT_EQ(impresiones[0].mail, "cliente@vkt.example");
            EXPECT_EQ(impresiones[0].mensaje, "Adjunta la factura");
        }
    }
}

TEST_P(ImpresionFacturas, CorreoConLaFacturaElectronicaAdjunta) {
    const int n = Guardada();
    ConFacturae(n);
    salidaElegida = 4;
    // With the mail server of the tests the message is checked as received;
    // without it the folder is, and the send stops for want of a server.
    const test::BuzonPrueba buzon("facturas");
    const bool servidor = buzon.Disponible();
    if (servidor) UsarServidorCorreo(*empresa.App, buzon.Origen);
    const auto recibidos = [&] { return buzon.Todos(); };
    const QString pdf = empresa.App->BDatos + "_" + QString::number(AnoActual()) + "_A_" + QString::number(n) + ".PDF";
    for (const bool xsig : {false, true}) {
        SCOPED_TRACE(xsig);
        ParametrosActual().SiExtensionXSIG = xsig;
        // A file of an earlier mail does not travel with this one.
        QDir().mkpath(empresa.Carpeta.Ruta() + "/LOCAL/TEMP/ENVIOS");
        QFile viejo(empresa.Carpeta.Ruta() + "/LOCAL/TEMP/ENVIOS/anterior.PDF");
        viejo.open(QIODevice::WriteOnly);
        viejo.close();
        impresiones.clear();
        av.Mensajes.clear();
        forma->ImprimirFacturaActual(AnoActual(), "A", n);
        ASSERT_EQ(impresiones.size(), 1u);
        EXPECT_EQ(impresiones[0].salida, 12);
        EXPECT_EQ(impresiones[0].copias, 1);
        EXPECT_EQ(impresiones[0].mail, "C:\\LOCAL\\TEMP\\ENVIOS");
        QStringList esperados{Base(n) + ".XML", pdf};
        if (xsig) esperados << Base(n) + ".XSIG";
        esperados.sort();
        EXPECT_EQ(Envios(), esperados);
        if (!servidor) {
            EXPECT_EQ(av.Mensajes.value(0), "No se han configurado los parámetros para realizar envíos por e-mail / ");
            continue;
        }
        // Every file of the folder, and nothing else, travels with the mail.
        QList<QByteArray> m;
        for (int i = 0; i < 200 && (m = recibidos()).size() < (xsig ? 2 : 1); ++i) QTest::qWait(50);
        ASSERT_EQ(m.size(), xsig ? 2 : 1);
        const QByteArray &correo = m.last();
        EXPECT_TRUE(correo.contains("X-Envelope-To: cliente@vkt.example"));
        for (const QString& adjunto : esperados)
            EXPECT_TRUE(correo.contains("filename=\"" + adjunto.toUtf8() + "\"")) << adjunto.toStdString();
        EXPECT_EQ(correo.contains(".XSIG\""), xsig);
        EXPECT_FALSE(correo.contains("anterior.PDF"));
    }
    net::EstablecerFicheroCACorreo(QString());

    // A copy that fails stops the mail.
    ParametrosActual().SiExtensionXSIG = true;
    QFile::remove(CarpetaFacturae() + "/" + Base(n) + ".XSIG");
    av.Mensajes.clear();
    forma->ImprimirFacturaActual(AnoActual(), "A", n);
    EXPECT_EQ(av.Mensajes, QStringList{"Error al cargar el fichero " + Base(n) + ".XSIG / "});
}

TEST_P(ImpresionFacturas, SinFacturaElectronicaValidaSoloSeEnviaElPDFSiElUsuarioQuiere) {
    const int n = Guardada();
    ConFacturae(n);
    salidaElegida = 4;
    const QString solo = " / Solo se enviar el fichero PDF, ¿Desea continuar?";
    const struct {
        int fecedi;
        const char* modfe;
        bool carpeta;
        const char* pregunta;
    } casos[] = {
        {0, "", true, "La factura electrónica no esta generada"},
        {20260105, "*", true, "La factura se ha modificado y no se ha regenerado al factura electrónica"},
        {20260105, "", false, "No se puede acceder al fichero de factura electrónica"},
    };
    for (const auto& c : casos)
        for (const bool si : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.pregunta << si);
            empresa.Conexion->Ejecutar("UPDATE " + Tabla(19) + " SET FECEDI = ?, MODFE = ?", {c.fecedi, c.modfe});
            ParametrosActual().RutaFacturaeEmitidas = c.carpeta ? "C:\\FACTURAE\\" : "C:\\NOHAY\\";
            av.respuesta = si;
            av.Mensajes.clear();
            impresiones.clear();
            forma->ImprimirFacturaActual(AnoActual(), "A", n);
            EXPECT_EQ(av.Mensajes.value(0), c.pregunta + solo);
            ASSERT_EQ(impresiones.size(), si ? 1u : 0u);
            if (si) {
                EXPECT_EQ(impresiones[0].salida, 4);  // the ordinary e-mail with the PDF
            }
        }
}

TEST_P(ImpresionFacturas, UnCambioGrabadoAnulaLaFacturaElectronicaPeroF5SinCambiosLaConserva) {
    TF16& f = *forma;
    const int n = Guardada();
    ConFacturae(n);
    const auto estado = [&] {
        const auto r = Filas("SELECT FECEDI, FICEDI, MODFE FROM " + Tabla(19) + " WHERE COD = ?", {n});
        return QString::number(EnteroDe(r[0][0])) + "|" + TextoDe(r[0][1]) + "|" + TextoDe(r[0][2]) + "|" +
               QString::number(QDir(CarpetaFacturae()).entryList(QDir::Files).size());
    };
    const QString generada = QString::number(Hoy()) + "|" + Base(n) + ".XML||2";

    // F5 on the invoice as read keeps the e-invoice and asks nothing about it.
    salidaElegida = 2;
    Leer(n);
    av.Mensajes.clear();
    F(5);
    EXPECT_EQ(impresiones.size(), 1u);
    EXPECT_EQ(estado(), generada);
    EXPECT_FALSE(av.Mensajes.join("|").contains("ya esta generada"));

    // A typed change printed with F5 no longer matches the signed file.
    Leer(n);
    f.DescuentoCliente->SetValor(5.0);
    f.Barra1->HayModificacion = true;
    F(5);
    EXPECT_EQ(estado(), "0|||0");

    // An ordinary save asks first; No keeps everything.
    ConFacturae(n);
    Leer(n);
    av.respuesta = false;
    av.Mensajes.clear();
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_EQ(av.Mensajes.value(0), "la factura electrónica ya esta generada / ¿Confirmar continuar?");
    EXPECT_EQ(estado(), generada);
    // Receipts changed by hand kept as they are still outdate the e-invoice.
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(28) + " SET MOD = '*', TOT = 1 WHERE FAC = ?", {n});
    av.respuesta = true;
    av.porPregunta["La Factura tiene Recibos modificados manualmente"] = false;
    Leer(n);
    ASSERT_TRUE(f.Barra1->Grabacion());
    EXPECT_EQ(estado(), "0|||0");
    EXPECT_EQ(Filas("SELECT SUM(TOT) FROM " + Tabla(28) + " WHERE FAC = ?", {n})[0][0].toDouble(),
              double(Contar(28, "FAC = " + QString::number(n))));
    av.porPregunta.clear();
    ConFacturae(n);
    // Without the folder the invoice keeps the e-invoice marked as changed.
    av.respuesta = true;
    ParametrosActual().RutaFacturaeEmitidas = "C:\\NOHAY\\";
    Leer(n);
    ASSERT_TRUE(f.Barra1->Grabacion());
    EXPECT_EQ(estado(), generada.left(generada.size() - 2) + "*|2");
    // Changing a signed invoice is never the proposed answer.
    ComprobarBotonesPropuestos(av.Preguntas, {{"la factura electrónica ya esta generada", "¿Confirmar continuar?", false}});
}

TEST_P(ImpresionFacturas, BorrarUnaFacturaConFacturaElectronicaPreguntaYBorraSusFicheros) {
    TF16& f = *forma;
    const int n = Guardada();
    // The files of another invoice whose number begins alike stay.
    const QString otra = CarpetaFacturae() + "/" + Base(n) + "0.XML";
    ConFacturae(n);
    QFile(otra).open(QIODevice::WriteOnly);
    const struct {
        const char* ruta;
        bool respuesta;
        QString segunda;
        int facturas, ficheros;
    } casos[] = {
        {"C:\\NOHAY\\", false,
         "(No se puede acceder a la carpeta de los fichero XML, deberá borralos manualmente \"" + Base(n) + ".XML\")", 1, 3},
        {"C:\\FACTURAE\\", true, "", 0, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        ParametrosActual().RutaFacturaeEmitidas = c.ruta;
        Leer(n);
        av.respuesta = c.respuesta;
        av.Mensajes.clear();
        EXPECT_EQ(f.Barra1->BorradoMaestro(false), c.respuesta);
        EXPECT_EQ(av.Mensajes.value(0), "la factura electrónica ya esta generada, ¿Confirma continuar? / " + c.segunda);
        EXPECT_EQ(Contar(19), c.facturas);
        EXPECT_EQ(QDir(CarpetaFacturae()).entryList(QDir::Files).size(), c.ficheros);
    }
    EXPECT_TRUE(QFile::exists(otra));
    // Nor is deleting it.
    for (const auto& c : casos)
        ComprobarBotonesPropuestos(
            av.Preguntas, {{"la factura electrónica ya esta generada, ¿Confirma continuar?", c.segunda.toUtf8().constData(), false}});
}

TEST_P(ImpresionFacturas, LaFechaDeFaceSeGuardaAlMomento) {
    const int n = Guardada();
    for (const bool cobrada : {false, true}) {
        SCOPED_TRACE(cobrada);
        if (cobrada) empresa.Conexion->Ejecutar("UPDATE " + Tabla(28) + " SET IMPCOB = 1 WHERE COD = 1");
        Leer(n);
        const int fecha = AnoActual() * 10000 + (cobrada ? 301 : 201);
        forma->FechaFace->SetValor(fecha);
        forma->FechaFaceSalidaconCambio();
        EXPECT_EQ(EnteroDe(Filas("SELECT SIFACE FROM " + Tabla(19) + " WHERE COD = ?", {n})[0][0]), fecha);
    }
}

VKT_MOTORES(ImpresionFacturas);

}  // namespace
