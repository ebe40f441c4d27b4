// The customers form over a company on desktop tables and on Firebird: a
// customer with a line in each of its five detail lists saved, read back and
// deleted with its own lines only; the history lists of one year and the
// documents they open; the field rules of the customer and of its lines; the
// page skips; the notice flags; the risk figures; a screenshot for review.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QTimer>

#include "comun/EmpresaPrueba.h"
#include "comun/PiezasPagina.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/TablasMemoria.h"
#include "masters/Maestros.h"
#include "masters/TF10.h"
#include "app/Ficheros900.h"
#include "platform/os/Instalacion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraPruebaComun.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "recordbar/VentanaConsulta.h"
#include "rules/ServiciosReglas.h"

// Texts in failure messages as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

using Avisos = test::AvisosFormulario;

// A stand-in for a document form of another subsystem: a window named as the
// form, with a master bar whose key fields keep what they are given.
QWidget* FormularioDocumento(int numero, int claves, QWidget* propietario) {
    auto* w = new QWidget(propietario, Qt::Window);
    w->setObjectName(QStringLiteral("F%1").arg(numero));
    auto* b = new TBarra(w, 1);
    for (int k = 1; k <= claves; ++k) {
        auto* e = new TEntrada(w);
        e->setObjectName(QStringLiteral("Clave%1").arg(k));
        // With three keys the second is a series such as "B" and needs a text field; with one or
        // two keys they are all whole numbers.
        e->SetTipo(k == 2 && claves == 3 ? Texto : Entero);
        e->Barra = 1;
        b->SetCampoClave(k, e);
    }
    return w;
}

// Fixture for the customers form. Customer 2 has a line in each detail table and serves as the
// bystander that other customers' saves and deletes must not touch; customer 3 is inactive;
// customer 1 doesn't exist until a test saves it, so reading it starts a new record.
class Clientes : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        // Pairs of file number and bar number. The columns come from the form's own field list for
        // that bar, so the customer table and its five detail tables follow the fields the form
        // declares; the tables below are written by hand.
        for (auto [fichero, barra] : {std::pair{10, 1}, {14, 2}, {22, 3}, {106, 8}, {116, 10}, {135, 11}})
            empresa.CrearTabla(fichero, ColumnasFichero(TF10::Campos(), barra));
        // The plain lookup files share this shape. NOACT is there because a "*" in it marks an
        // inactive record, as with article 8.
        const auto codigoNombre = [this](int f) {
            empresa.CrearTabla(f, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40),
                                   Columna("NOACT", T::Texto, 1)});
        };
        for (int f : {1, 2, 3, 6, 7, 8, 9, 12}) codigoNombre(f);
        empresa.CrearTabla(13, {Columna("FAM", T::Entero, 0, 1), Columna("SUB", T::Entero, 0, 2),
                                Columna("NOM", T::Texto, 40)});
        empresa.CrearTabla(21, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40), Columna("PORCOM", T::Real)});
        empresa.CrearTabla(115, {Columna("COD", T::Texto, 6, 1), Columna("TIT", T::Texto, 50), Columna("DES", T::Memo),
                                 Columna("PRE", T::Real)});
        empresa.CrearTabla(117, {Columna("CLI", T::Entero, 0, 1), Columna("LIN", T::Entero, 0, 2),
                                 Columna("ANOMES", T::Entero, 0, 3), Columna("FEC", T::Entero),
                                 Columna("AALB", T::Entero), Columna("SALB", T::Texto, 5), Columna("CALB", T::Entero)});
        // The document files the history reads.
        empresa.CrearTabla(40, {Columna("ANO", T::Entero, 0, 1), Columna("COD", T::Entero, 0, 2), Columna("CLI", T::Entero),
                                Columna("FEC", T::Entero), Columna("TOT", T::Real), Columna("DES", T::Texto, 100),
                                Columna("EST", T::Entero), Columna("FECACE", T::Entero), Columna("PROFOR", T::Texto, 1)});
        empresa.CrearTabla(42, {Columna("ANO", T::Entero, 0, 1), Columna("COD", T::Entero, 0, 2), Columna("CLI", T::Entero),
                                Columna("FEC", T::Entero), Columna("SPED", T::Texto, 20), Columna("TOT", T::Real),
                                Columna("EST", T::Entero), Columna("ANOPRE", T::Entero), Columna("PRESU", T::Entero)});
        empresa.CrearTabla(17, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2),
                                Columna("COD", T::Entero, 0, 3), Columna("CLI", T::Entero), Columna("FEC", T::Entero),
                                Columna("TOT", T::Real), Columna("RETE", T::Texto, 1), Columna("ANOFAC", T::Entero),
                                Columna("SERFAC", T::Texto, 5), Columna("FAC", T::Entero)});
        // Delivery note lines carry the year and number of the order they serve. The history finds
        // the notes of an order through these two columns, not through the note's header.
        empresa.CrearTabla(18, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2),
                                Columna("COD", T::Entero, 0, 3), Columna("LIN", T::Entero, 0, 4), Columna("CLI", T::Entero),
                                Columna("ANOPED", T::Entero), Columna("PED", T::Entero)});
        empresa.CrearTabla(19, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2),
                                Columna("COD", T::Entero, 0, 3), Columna("CLI", T::Entero), Columna("FEC", T::Entero),
                                Columna("TOT", T::Real)});
        empresa.CrearTabla(28, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2),
                                Columna("FAC", T::Entero, 0, 3), Columna("COD", T::Entero, 0, 4), Columna("CLI", T::Entero),
                                Columna("REM", T::Entero), Columna("COB", T::Texto, 1), Columna("IMPPEN", T::Real),
                                Columna("FVTO", T::Entero), Columna("FPAG", T::Entero), Columna("IMPCOB", T::Real),
                                Columna("PAG", T::Entero), Columna("ANT", T::Texto, 1), Columna("DEV", T::Texto, 1),
                                Columna("BAN", T::Entero), Columna("OBS", T::Memo), Columna("BOR", T::Texto, 1),
                                Columna("TEXTO", T::Texto, 20)});
        // These rows are the ground the tests count on: article 7 is active and 8 is not,
        // subfamily 1 exists under family 3, representative 4 earns 7.5, and service LIMP has a
        // price of 30 while REVI has none.
        for (const char* sql : {
                 "INSERT INTO EMP010 (COD, NOM, NIF) VALUES (2, 'Otro', 'B12345678')",
                 "INSERT INTO EMP010 (COD, NOM, NOACT) VALUES (3, 'Baja', '*')",
                 "INSERT INTO EMP022 (CLI, COD, DES) VALUES (2, 1, 'Almacén del otro')",
                 "INSERT INTO EMP014 (COD, LIN, ART) VALUES (2, 1, 7)",
                 "INSERT INTO EMP106 (CLI, ART, LUN) VALUES (2, 7, 1)",
                 "INSERT INTO EMP116 (COD, LIN, IGU, TIT) VALUES (2, 1, 'LIMP', 'Limpieza')",
                 "INSERT INTO EMP135 (CLI, ROL, CEN, NOM, DIR, POS, POB, PRO, PAI, TEL) VALUES "
                 "(2, 1, 'L01', 'Oficina contable', 'Plaza 1', 28001, 'Madrid', 'Madrid', 'ES', '910000000')",
                 "INSERT INTO EMP117 (CLI, LIN, ANOMES, FEC, AALB, SALB, CALB) VALUES (2, 1, 202401, 20240131, 2024, 'A', 9)",
                 "INSERT INTO EMP009 (COD, NOM) VALUES (7, 'Tornillo')",
                 "INSERT INTO EMP009 (COD, NOM, NOACT) VALUES (8, 'Clavo viejo', '*')",
                 "INSERT INTO EMP012 (COD, NOM) VALUES (3, 'Ferretería')",
                 "INSERT INTO EMP013 (FAM, SUB, NOM) VALUES (3, 1, 'Tornillería')",
                 "INSERT INTO EMP008 (COD, NOM) VALUES (7, 'Acme')",
                 "INSERT INTO EMP021 (COD, NOM, PORCOM) VALUES (4, 'Luis', 7.5)",
                 "INSERT INTO EMP115 (COD, TIT, PRE) VALUES ('LIMP', 'Limpieza mensual', 30)",
                 "INSERT INTO EMP115 (COD, TIT, PRE) VALUES ('REVI', 'Revisión', 0)",
             })
            empresa.Conexion->Ejecutar(sql);
        // The form is opened last, once its tables and rows exist, since it lists customers as
        // soon as its bar is started.
        Abrir();
    }
    // Permissions, the address opener and the form registrations outlive a test, and several hold
    // lambdas with references to a test's local variables. They are cleared here so that a later
    // test can't call them. FormularioRecibos and the printed card are not in this list; the tests
    // that register them undo it themselves.
    void TearDown() override {
        FijarPermisoFormularios(nullptr);
        TF10::AbrirDireccion = nullptr;
        for (int n : {TF10::FormularioPedidos, TF10::FormularioAlbaranes, TF10::FormularioTarifaPersonal,
                      TF10::FormularioMandatoSEPA})
            RegistrarFormulario(n, nullptr);
    }
    // Replaces the form with one built for the given modules, by default with flat fees only. The
    // old form is destroyed before the new one is made, so the two never live together, and what
    // the new one shows must come from the tables. A failed ASSERT here leaves this method, not
    // the test that called it.
    void Abrir(const ModulosClientes& m = {.Igualas = true}) {
        forma.reset();
        forma = std::make_unique<TF10>(m);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
        forma->Barra1->Inicializar(false, false);
    }
    TEntrada* C(const char* n) const { return forma->Controles[n]; }
    TMemoria* M(const char* n) const { return forma->Controles.Memorias.value(n); }
    // Puts a value in a key field and reports its exit to the bar, which then reads the record or
    // starts a new one. The field's own NumerodeClave is passed, so one helper serves the
    // customer's code and the keys of the detail bars.
    void Clave(TBarra* b, const char* n, const QVariant& v) {
        C(n)->SetValor(v);
        b->SalidaCampoClave(C(n)->NumerodeClave, C(n));
    }
    void Leer(int codigo) { Clave(forma->Barra1, "Codigo", codigo); }
    std::vector<QVariantList> Filas(const QString& sql) { return empresa.Conexion->LeerFilas(sql); }
    // The rows of a data set as texts of the given fields, in its order.
    static QStringList Textos(db::TTablaMemoria& d, const QStringList& campos) {
        // The rows are read through a cloned cursor, so the data set keeps its current row.
        QStringList r;
        auto c = d.ClonarCursor();
        for (c->First(); !c->Eof(); c->Next()) {
            QStringList fila;
            for (const QString& f : campos) fila << c->Valor(f).toString().trimmed();
            r << fila.join('/');
        }
        // The texts end up in text order whatever the order of the data set, so expected lists
        // must be written that way: "10/..." comes before "2/...".
        r.sort();
        return r;
    }

    test::EmpresaPrueba empresa;
    Avisos avisos;
    std::unique_ptr<TF10> forma;
};

struct Valor {
    const char* control;
    QVariant valor;
};
// Values typed, saved and compared after reading. The type of the QVariant chooses the comparison
// later on: a string is compared as trimmed text, the rest as numbers, so 28001 must stay a number
// here and "4300001" a string.
const Valor kValores[] = {
    {"Nombre", "Ferretería Pérez"}, {"NombreComercial", "La Tuerca"}, {"NIF", "A58818501"},
    {"Domicilio", "Calle Mayor 1"}, {"Domicilio2", "Portal B"},      {"Postal", 28001},
    {"Poblacion", "Madrid"},        {"Provincia", "Madrid"},         {"Pais", "ES"},
    {"DomicilioEnvio", "Nave 3"},   {"DomicilioEnvio2", "Polígono"}, {"PostalEnvio", 28901},
    {"ProvinciaEnvio", "Madrid"},   {"DomicilioCobro2", "Apartado"}, {"ProvinciaCobro", "Toledo"},
    {"Descuento", 2.5},             {"Fijo1", 15},                   {"NoActivo", "*"},
    {"email", "a@b.es"},            {"Ruta", 2},                     {"Repartidor", 3},
    {"MesImpago1", 8},              {"AlbaranesReparto", 2},         {"AlbaranIguala", "*"},
    {"CuentaBancaria", "ES9121000418450200051332"},                  {"SWIFT", "CAIXESBBXXX"},
    {"CopiasPresupuestos", 2},      {"CopiasPedidos", 3},            {"FacturacionEDI", "*"},
    {"Plataformas", "*"},           {"CodigoEAN", "8412345678905"},  {"EANPagador", "8412345678912"},
    {"Riesgo", 1000.0},             {"InicioRiesgo", 20240101},      {"FinalRiesgo", 20241231},
    {"CuentaContable", "4300001"},
};

// Fills the customer and one line in each of its five lists, saves them with one call, reads them
// back through a second form and deletes them, checking the tables after the save and after the
// delete.
TEST_P(Clientes, SeGrabaSeLeeYSeBorraConSusCincoListas) {
    Leer(1);
    for (const Valor& v : kValores) C(v.control)->SetValor(v.valor);
    // Orders is the second of the five notice flags, so this tick must be saved in AVI as "-*---"
    // while the other four stay as dashes.
    C("AvisoPedidos")->SetText("*");
    M("Observaciones")->SetText("Paga tarde");
    M("DireccionExtendidaFiscal")->SetText("Edificio Norte");
    // A line in each detail list.
    Clave(forma->Barra3, "DireccionCodigo", 1);
    C("DireccionNombre")->SetValor("Nave 1");
    C("DireccionTelefono")->SetValor("915551234");
    // Leaving the last field of a line with true is what completes the line and puts it in the
    // detail list; filling the fields alone doesn't.
    forma->Barra3->SalidaCampoDetalle(C("DireccionFax"), true);
    Clave(forma->Barra11, "CentroRol", 1);
    for (auto [n, v] : {std::pair{"NumeroCentro", QVariant("L02")}, {"CentroDomicilio", "Plaza 2"},
                        {"CentroPostal", 28002}, {"CentroPoblacion", "Madrid"}, {"CentroProvincia", "Madrid"},
                        {"CentroPais", "ES"}})
        C(n)->SetValor(v);
    forma->Barra11->SalidaCampoDetalle(C("CentroTelefono"), true);
    Clave(forma->Barra2, "CondicionLinea", 1);
    C("Articulo")->SetValor(7);
    C("CondicionDescuento")->SetValor(5.0);
    // A value set from the test is followed by its exit event, called by hand, because the form's
    // rules for completing a condition line hang on that event.
    C("CondicionDescuento")->OnExit(C("CondicionDescuento"));
    forma->Barra2->SalidaCampoDetalle(C("CondicionFinal"), true);
    Clave(forma->Barra8, "ArticuloDetalle3", 7);
    C("Miercoles")->SetValor(4.0);
    // The exit of a weekday updates the hidden quantity that the breakdown line needs; without it
    // the line would not be accepted.
    C("Miercoles")->OnExit(C("Miercoles"));
    forma->Barra8->SalidaCampoDetalle(C("Domingo"), true);
    Clave(forma->Barra10, "IgualaLinea", 1);
    C("Servicio")->SetText("LIMP");
    // The service brings its title and price: LIMP gives "Limpieza mensual", a quantity of 1 and 1
    // x 30 = 30, which are the values looked for in EMP116 after the save.
    C("Servicio")->OnSalidaconCambio(C("Servicio"));
    C("Mes3")->SetText("*");
    forma->Barra10->SalidaCampoDetalle(C("Mes12"), true);
    // Header and lines are saved together. If this fails the notices raised are printed, as they
    // carry the form's reason, and the checks on the rows are not reached.
    ASSERT_TRUE(forma->Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();

    EXPECT_EQ(Filas("SELECT AVI FROM EMP010 WHERE COD = 1").at(0).at(0).toString(), "-*---");
    // One column of each detail table, with some extra ones for the flat fee. "Art: Tornillo" was
    // never typed: the form composes it from article 7.
    const std::pair<const char*, QString> lineas[] = {
        {"SELECT DES FROM EMP022 WHERE CLI = 1", "Nave 1"},
        {"SELECT CEN FROM EMP135 WHERE CLI = 1", "L02"},
        {"SELECT TEX FROM EMP014 WHERE COD = 1", "Art: Tornillo"},
        {"SELECT MIE FROM EMP106 WHERE CLI = 1", "4"},
        {"SELECT TIT FROM EMP116 WHERE COD = 1", "Limpieza mensual"},
        {"SELECT TOT FROM EMP116 WHERE COD = 1", "30"},
        {"SELECT MES3 FROM EMP116 WHERE COD = 1", "*"},
    };
    for (auto& [sql, esperado] : lineas) {
        const auto f = Filas(sql);
        // Must be fatal: the next line reads row 0, which doesn't exist if the line was lost, and
        // two rows would mean that it was saved twice.
        ASSERT_EQ(f.size(), 1u) << sql;
        EXPECT_EQ(f[0][0].toString().trimmed(), esperado) << sql;
    }

    // A fresh form has nothing left in its fields, so the comparisons below prove what was saved
    // and not what was typed.
    Abrir();
    Leer(1);
    for (const Valor& v : kValores) {
        if (v.valor.typeId() == QMetaType::QString)
            EXPECT_EQ(C(v.control)->Text().trimmed(), v.valor.toString()) << v.control;
        else
            EXPECT_DOUBLE_EQ(C(v.control)->Valor().toDouble(), v.valor.toDouble()) << v.control;
    }
    EXPECT_EQ(C("AvisoPedidos")->Text(), "*");
    EXPECT_EQ(C("AvisoFacturas")->Text(), "");
    EXPECT_EQ(M("Observaciones")->toPlainText().trimmed(), "Paga tarde");
    EXPECT_EQ(M("DireccionExtendidaFiscal")->toPlainText().trimmed(), "Edificio Norte");
    EXPECT_TRUE(forma->GraficoObservaciones->isVisibleTo(forma.get()));
    // The picture is shown because the customer has observations, and a click on it must lead to
    // their page, number 8.
    QTest::mouseClick(forma->GraficoObservaciones, Qt::LeftButton);
    EXPECT_EQ(forma->Cuaderno->currentIndex(), 8);
    // Detail lists are numbered from 1. Other tests reach single ones: 1 holds the conditions, 3
    // the weekday breakdown and 4 the flat fees.
    for (int n = 1; n <= 5; ++n) {
        ASSERT_NE(forma->Barra1->FicheroDetalle[size_t(n)], nullptr) << n;
        EXPECT_EQ(forma->Barra1->FicheroDetalle[size_t(n)]->RecordCount(), 1) << n;
    }

    // The delete must take the customer's lines along with its record. The two loops that follow
    // check both sides: nothing left of customer 1, one row left of customer 2 in each table.
    ASSERT_TRUE(forma->Barra1->BorradoMaestro(false)) << avisos.mensajes.join("|").toStdString();
    for (const char* sql : {"SELECT COD FROM EMP010 WHERE COD = 1", "SELECT COD FROM EMP022 WHERE CLI = 1",
                            "SELECT ROL FROM EMP135 WHERE CLI = 1", "SELECT LIN FROM EMP014 WHERE COD = 1",
                            "SELECT ART FROM EMP106 WHERE CLI = 1", "SELECT LIN FROM EMP116 WHERE COD = 1"})
        EXPECT_TRUE(Filas(sql).empty()) << sql;
    // The other customer keeps its record, its lines and its flat-fee delivery notes.
    for (const char* sql : {"SELECT COD FROM EMP022 WHERE CLI = 2", "SELECT ROL FROM EMP135 WHERE CLI = 2",
                            "SELECT LIN FROM EMP014 WHERE COD = 2", "SELECT ART FROM EMP106 WHERE CLI = 2",
                            "SELECT LIN FROM EMP116 WHERE COD = 2", "SELECT LIN FROM EMP117 WHERE CLI = 2"})
        EXPECT_EQ(Filas(sql).size(), 1u) << sql;
}

// The list starts with the active customers and keeps the filter chosen.
TEST_P(Clientes, LaListaEmpiezaConLosActivos) {
    // Reads the codes from column 0 of the list in the order shown, so the comparisons also fix
    // the order of the rows.
    const auto codigos = [this] {
        QList<int> r;
        for (int i = 0; i < forma->Barra1->Grid()->NumeroFilas(); ++i) r << forma->Barra1->Grid()->ValorCelda(i, 0).toInt();
        return r;
    };
    // Customer 3 has "*" in NOACT and is left out by the starting filter.
    EXPECT_EQ(codigos(), QList<int>{2});
    // A click on a filter area; exactly one state image is shown.
    QTest::mouseClick(forma->BotonesFiltro[2], Qt::LeftButton);
    EXPECT_EQ(codigos(), (QList<int>{2, 3}));
    // Position 2 of the images is the one for both kinds of customer, so it must be the one not
    // hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(!forma->BarrasFiltro[size_t(i)]->isHidden(), i == 2) << i;
    // Saving keeps the filter the user chose.
    Leer(3);
    C("Nombre")->SetText("Baja definitiva");
    ASSERT_TRUE(forma->Barra1->Grabacion());
    EXPECT_EQ(codigos(), (QList<int>{2, 3}));
    // This number is not the position of the click areas: area 2 showed both customers, while
    // FiltrarActivos(2) leaves the inactive ones.
    forma->FiltrarActivos(2);
    EXPECT_EQ(codigos(), QList<int>{3});
}

// The list with its filter strip, the detail bars with their grids and the
// observations picture stand whole on their panels, over none of the fields.
TEST_P(Clientes, LasPiezasDeCadaPaginaNoTapanLosCampos) {
    // The picture normally depends on the customer's observations. It is shown by hand here, since
    // no customer has been read, and the pending events let the layout settle before places are
    // compared.
    forma->GraficoObservaciones->show();
    QApplication::processEvents();
    test::PiezasSinSolapar(C("Codigo")->parentWidget(), forma->Controles, "header");
    test::PaginasSinSolapar(forma->Cuaderno, forma->Controles);
}

TEST_P(Clientes, UnNIFRepetidoPreguntaYAbreElOtroCliente) {
    // The same repeated number is typed twice, answered No and then Yes. With No the new customer
    // 1 stays on screen with its name empty; with Yes the form moves to customer 2 and shows
    // "Otro".
    for (bool si : {false, true}) {
        Leer(1);
        avisos.respuesta = si;
        avisos.mensajes.clear();
        C("NIF")->SetText("B12345678");
        C("NIF")->OnSalidaconCambio(C("NIF"));
        EXPECT_EQ(avisos.mensajes, QStringList{"Hay un cliente con el mismo N.I.F."});
        EXPECT_EQ(C("Codigo")->Ve(), si ? 2 : 1);
        EXPECT_EQ(C("Nombre")->Text().trimmed(), si ? "Otro" : "");
        // Clears the record so that the second round starts from an empty customer and not from
        // the one just opened.
        forma->Barra1->NuevoMaestro();
    }
}

// Loads the five history lists for customer 1 in 2024 and compares them row by row, then checks
// when a list is kept, when it is read again and how it is sorted.
TEST_P(Clientes, ElHistoricoListaLosDocumentosDelAno) {
    for (const char* sql : {
             // Quotation 1 became orders 10 and 11; quotation 3 is another customer's, 9 another year's.
             "INSERT INTO EMP040 (ANO, COD, CLI, FEC, TOT, DES, EST) VALUES (2024, 1, 1, 20240110, 100, 'Obra', 2)",
             "INSERT INTO EMP040 (ANO, COD, CLI, FEC, TOT, DES, EST) VALUES (2024, 2, 1, 20240301, 50, 'Otra', 1)",
             "INSERT INTO EMP040 (ANO, COD, CLI, FEC, TOT) VALUES (2024, 3, 2, 20240301, 10)",
             "INSERT INTO EMP040 (ANO, COD, CLI, FEC, TOT) VALUES (2023, 9, 1, 20230301, 10)",
             "INSERT INTO EMP042 (ANO, COD, CLI, FEC, TOT, EST, ANOPRE, PRESU) VALUES (2024, 10, 1, 20240115, 100, 3, 2024, 1)",
             "INSERT INTO EMP042 (ANO, COD, CLI, FEC, TOT, EST, ANOPRE, PRESU) VALUES (2024, 11, 1, 20240116, 100, 1, 2024, 1)",
             // Order 10 served by three lines of note A.5 and one of note B.6.
             "INSERT INTO EMP018 (ANO, SER, COD, LIN, CLI, ANOPED, PED) VALUES (2024, 'A', 5, 1, 1, 2024, 10)",
             "INSERT INTO EMP018 (ANO, SER, COD, LIN, CLI, ANOPED, PED) VALUES (2024, 'A', 5, 2, 1, 2024, 10)",
             "INSERT INTO EMP018 (ANO, SER, COD, LIN, CLI, ANOPED, PED) VALUES (2024, 'A', 5, 3, 1, 2024, 10)",
             "INSERT INTO EMP018 (ANO, SER, COD, LIN, CLI, ANOPED, PED) VALUES (2024, 'B', 6, 1, 1, 2024, 10)",
             "INSERT INTO EMP017 (ANO, SER, COD, CLI, FEC, TOT, RETE, ANOFAC, SERFAC, FAC) "
             "VALUES (2024, 'A', 5, 1, 20240120, 80, '*', 2024, 'A', 3)",
             "INSERT INTO EMP017 (ANO, SER, COD, CLI, FEC, TOT) VALUES (2024, 'B', 6, 1, 20240121, 20)",
             "INSERT INTO EMP017 (ANO, SER, COD, CLI, FEC, TOT, RETE) VALUES (2024, 'A', 7, 1, 20240122, 5, '*')",
             "INSERT INTO EMP019 (ANO, SER, COD, CLI, FEC, TOT) VALUES (2024, 'A', 3, 1, 20240131, 100)",
             "INSERT INTO EMP006 (COD, NOM) VALUES (1, 'Giro')",
             "INSERT INTO EMP007 (COD, NOM) VALUES (1, 'Banco Uno')",
             // Collected, pending, deleted and grouped receipts.
             "INSERT INTO EMP028 (ANO, SER, FAC, COD, CLI, COB, IMPCOB, IMPPEN, FVTO, PAG, BAN) "
             "VALUES (2024, 'A', 3, 1, 1, '*', 40, 0, 20240228, 1, 1)",
             "INSERT INTO EMP028 (ANO, SER, FAC, COD, CLI, IMPPEN, FVTO) VALUES (2024, 'A', 3, 2, 1, 60, 20240331)",
             "INSERT INTO EMP028 (ANO, SER, FAC, COD, CLI, IMPPEN, BOR) VALUES (2024, 'A', 3, 3, 1, 1, '*')",
             "INSERT INTO EMP028 (ANO, SER, FAC, COD, CLI, IMPPEN, TEXTO) VALUES (2024, 'A', 3, 4, 1, 1, 'Agrupado')",
         })
        empresa.Conexion->Ejecutar(sql);
    ModulosClientes m;
    m.Historico = true;
    Abrir(m);
    // The year is fixed because the rows above are from 2024. It is set on the form just opened,
    // as Abrir threw away the earlier one.
    forma->AnoHistorico = 2024;
    Leer(1);
    struct Caso {
        int tab;
        QStringList campos, filas;
    };
    // Order 10 lists notes 5 and 6 once although note 5 served it with three lines. Note 5 is
    // retained and invoiced, and invoiced wins; note 7 is only retained. A collected receipt shows
    // the 40 collected, a pending one the 60 pending, and receipts 3 and 4, deleted and grouped,
    // are left out.
    const Caso casos[] = {
        {0, {"COD", "DES", "TXTPED"}, {"1/Obra/2024.11", "2/Otra/"}},
        {1, {"COD", "NALB"}, {"10/2024.5 | 2024.6", "11/"}},
        {2, {"SER", "COD", "EST", "FAC"}, {"A/5/Facturado/2024.A.3", "A/7/Retenido/", "B/6/No Facturado/"}},
        {3, {"SER", "COD", "TOT"}, {"A/3/100"}},
        {4, {"COD", "TOT", "PAG", "BAN"}, {"1/40/Giro/Banco Uno", "2/60//"}},
    };
    for (const Caso& c : casos) {
        forma->CargarHistorico(c.tab);
        EXPECT_EQ(Textos(*forma->TablaHistorico(c.tab), c.campos), c.filas) << c.tab;
    }
    // Kept while the customer and the year stay; read again with the customer.
    empresa.Conexion->Ejecutar("INSERT INTO EMP019 (ANO, SER, COD, CLI, FEC, TOT) VALUES (2024, 'A', 4, 1, 20240201, 1)");
    // Same customer and same year, so the call keeps the list in memory: it still has 1 row
    // although the table now has 2.
    forma->CargarHistorico(3);
    EXPECT_EQ(forma->TablaHistorico(3)->RecordCount(), 1);
    // The tab is chosen before the customer is read again, so that this list is on show when the
    // read renews it.
    forma->CuadernoHistorico->setCurrentIndex(3);
    Leer(1);
    EXPECT_EQ(forma->TablaHistorico(3)->RecordCount(), 2);
    // Sorted by date after every load, also after the user sorted by hand.
    TTabla* g = forma->GridsHistorico[2];
    EXPECT_EQ(g->ColumnaOrdenacion, 4);
    // Stands for a user's click on the title of another column. The next load must put the sort
    // back on column 4, which is checked after moving to 2023.
    forma->BarrasHistorico[2]->ClickenTitulo(g->Columns()[7], false);
    forma->CuadernoHistorico->setCurrentIndex(2);
    forma->AtrasHistorialClick();
    EXPECT_EQ(forma->EtiquetaHistorial->text(), QString::fromUtf8("Año 2023"));
    EXPECT_EQ(g->ColumnaOrdenacion, 4);
    // The notes inserted are from 2024, so going back one year leaves this list empty.
    EXPECT_EQ(forma->TablaHistorico(2)->RecordCount(), 0);
    // A new customer lists nothing whatever the year.
    forma->Barra1->NuevoMaestro();
    forma->CuadernoHistorico->setCurrentIndex(0);
    // Back in 2024, where customer 1 has quotations; the list must still be empty because no
    // customer is on screen any more.
    forma->AdelanteHistorialClick();
    EXPECT_EQ(forma->EtiquetaHistorial->text(), QString::fromUtf8("Año 2024"));
    EXPECT_EQ(forma->TablaHistorico(0)->RecordCount(), 0);
}

TEST_P(Clientes, UnaFilaDelHistoricoAbreSuDocumento) {
    empresa.Conexion->Ejecutar("INSERT INTO EMP042 (ANO, COD, CLI, FEC, TOT) VALUES (2024, 10, 1, 20240115, 100)");
    empresa.Conexion->Ejecutar("INSERT INTO EMP017 (ANO, SER, COD, CLI, FEC, TOT) VALUES (2024, 'B', 6, 1, 20240121, 20)");
    empresa.Conexion->Ejecutar("INSERT INTO EMP028 (ANO, SER, FAC, COD, CLI, IMPPEN) VALUES (2024, 'B', 4, 2, 1, 9)");
    QList<QWidget*> abiertos;
    // Form number and number of keys: an order is found by year and number, a delivery note by
    // year, series and number. The lambda takes both by value, as it is called after the loop has
    // ended, and the list by reference, so the registration must not outlast the test.
    for (auto [n, claves] : {std::pair{TF10::FormularioPedidos, 2}, {TF10::FormularioAlbaranes, 3}})
        RegistrarFormulario(n, [&abiertos, n, claves](QWidget* p) {
            abiertos << FormularioDocumento(n, claves, p);
            return abiertos.back();
        });
    forma->AnoHistorico = 2024;
    Leer(1);
    // A document is opened from a row of a loaded list, so the lists of orders, notes and receipts
    // are loaded first. Each has a single row, the one asked for below.
    for (int tab : {1, 2, 4}) forma->CargarHistorico(tab);
    FijarPermisoFormularios([](int) { return false; });
    forma->AbrirDocumentoHistorico(1, 1);
    EXPECT_TRUE(abiertos.isEmpty());  // a restricted user gets nothing opened
    FijarPermisoFormularios(nullptr);
    forma->AbrirDocumentoHistorico(1, 1);
    forma->AbrirDocumentoHistorico(2, 1);
    forma->AbrirDocumentoHistorico(2, 1);  // the open form is used again
    // Three openings were allowed, one order and the same note twice, and they make two windows.
    // The check is fatal because both are used by position below.
    ASSERT_EQ(abiertos.size(), 2);
    // Finds a key field by its object name. The cast passes over a widget of that name that is not
    // an entry field, and a key that isn't found gives an empty text, which fails the comparison.
    const auto clave = [](QWidget* w, int k) {
        for (QWidget* c : w->findChildren<QWidget*>(QStringLiteral("Clave%1").arg(k)))
            if (auto* e = dynamic_cast<TEntrada*>(c)) return e->Text().trimmed();
        return QString();
    };
    EXPECT_EQ(QStringList({clave(abiertos[0], 1), clave(abiertos[0], 2)}), QStringList({"2024", "10"}));
    EXPECT_EQ(QStringList({clave(abiertos[1], 1), clave(abiertos[1], 2), clave(abiertos[1], 3)}),
              QStringList({"2024", "B", "6"}));
    // A receipt opens the receipts form on the receipts of its invoice.
    RegistrarFormulario(TF10::FormularioRecibos, [&abiertos](QWidget* p) {
        abiertos << FormularioDocumento(TF10::FormularioRecibos, 1, p);
        return abiertos.back();
    });
    QString recibo;
    // Besides making the window, the receipts form takes the record to show through a viewer. The
    // keys it is handed are joined with slashes to compare them at once: 2024/B/4/2 are the year,
    // series, invoice and receipt of the inserted row.
    RegistrarVisorRegistro(TF10::FormularioRecibos, [&recibo](QWidget*, const QVariantList& k) {
        QStringList partes;
        for (const QVariant& v : k) partes << v.toString();
        recibo = partes.join(QLatin1Char('/'));
    });
    forma->AbrirDocumentoHistorico(4, 1);
    EXPECT_EQ(recibo, "1/2024/B/4/2");
    EXPECT_EQ(abiertos.size(), 3);
    // TearDown doesn't clear the receipts form, and both lambdas refer to variables of this test,
    // so they are removed here.
    RegistrarVisorRegistro(TF10::FormularioRecibos, nullptr);
    RegistrarFormulario(TF10::FormularioRecibos, nullptr);
    qDeleteAll(abiertos);
}

TEST_P(Clientes, ElCodigoPostalDaPoblacionProvinciaYPais) {
    // The towns need the common application: it is marked as present and given its table before
    // any postal code is typed.
    empresa.App->HayVKTComun = true;
    empresa.CrearOtraAplicacion(45, "COM");
    empresa.CrearTablaOtra(45, 5, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40), Columna("MUN", T::Entero)});
    // Serves reference file 919 from memory with one province, 28 MADRID, and answers null for any
    // other number, so the test needs no installed files.
    empresa.App->Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
        if (n != 919) return nullptr;
        auto t = CrearTablaMemoria(QString(), "I_TIP*,I_COD*,S50_NOM,I_PRO");
        t->Open();
        t->AnadirFila({1, 28, "MADRID", 28});
        return t;
    };
    // The first town typed for a code is remembered for the next customer.
    Leer(1);
    // No town is known for 28001 yet, so the field stays empty. The town typed next is kept for
    // the code, which is what the five groups below rely on.
    C("Postal")->SetVe(28001);
    C("Postal")->OnSalidaconCambio(C("Postal"));
    EXPECT_EQ(C("Poblacion")->Text(), "");
    C("Poblacion")->SetText("Madrid Centro");
    C("Poblacion")->OnSalidaconCambio(C("Poblacion"));
    struct Caso {
        const char *postal, *poblacion, *provincia, *pais;
    };
    // The same rule on five groups of fields: fiscal, shipping, collection, delivery address and
    // centre. Two of them have a country; nullptr marks those without one.
    const Caso grupos[] = {{"Postal", "Poblacion", "Provincia", "Pais"},
                           {"PostalEnvio", "PoblacionEnvio", "ProvinciaEnvio", nullptr},
                           {"PostalCobro", "PoblacionCobro", "ProvinciaCobro", nullptr},
                           {"DireccionPostal", "DireccionPoblacion", "DireccionProvincia", nullptr},
                           {"CentroPostal", "CentroPoblacion", "CentroProvincia", "CentroPais"}};
    for (const Caso& g : grupos) {
        // The starting country makes the difference visible: empty for the fiscal address, which
        // is filled, and "FR" for the centre, which is replaced. The comparison with QLatin1String
        // is by content, not by pointer.
        if (g.pais) C(g.pais)->SetText(g.postal == QLatin1String("Postal") ? "" : "FR");
        C(g.postal)->SetVe(28001);
        C(g.postal)->OnSalidaconCambio(C(g.postal));
        EXPECT_EQ(C(g.poblacion)->Text().trimmed(), "Madrid Centro") << g.postal;
        EXPECT_EQ(C(g.provincia)->Text().trimmed(), "MADRID") << g.postal;
        // The fiscal country is filled when empty; the centre's always becomes "ES".
        if (g.pais) EXPECT_EQ(C(g.pais)->Text(), "ES") << g.postal;
    }
    // A fiscal country already written is respected: with "PT" in it the same postal code changes
    // nothing.
    C("Pais")->SetText("PT");
    C("Postal")->OnSalidaconCambio(C("Postal"));
    EXPECT_EQ(C("Pais")->Text(), "PT");
}

// The reference file of provinces is built from its text file of the
// installation; without that file the postal code finds no province and the
// form goes on (it once ended the program), with it 28013 gives Madrid.
TEST_P(Clientes, ElCodigoPostalSinFicheroDeProvinciasNoTerminaYConElDaLaProvincia) {
    const QString raiz = empresa.Carpeta.Ruta() + "/unidad";
    QDir().mkpath(raiz);
    // Maps drive C: to a folder of the test company. The variable is read by CargarDiscos, so it
    // must be set before that call, and the reference files then look for their sources under this
    // folder.
    qputenv("VKT_DISCOS", ("C:=" + raiz).toUtf8());
    os::CargarDiscos();
    empresa.App->DiscoPrograma = "C:";
    empresa.App->RutaRaiz = "\\VKT";
    InstalarFicheros900(*empresa.App);
    Leer(9);
    // Something is written in the province first, so that finding it empty afterwards shows that
    // the missing province cleared it and that the rule did run.
    C("Provincia")->SetText("Escrita");
    C("Postal")->SetVe(28013);
    EXPECT_NO_THROW(C("Postal")->OnSalidaconCambio(C("Postal")));
    EXPECT_EQ(C("Provincia")->Text().trimmed(), "");
    EXPECT_EQ(C("Nombre")->Text().trimmed(), "");
    // A missing reference file must not ask the program to end, which is checked apart from the
    // exception.
    EXPECT_FALSE(ui::TerminacionSolicitada());

    QDir().mkpath(raiz + "/VKT/VKTUTIL/FICHEROS");
    // The second value is the province's code and the third its name: 28013 begins with 28 and so
    // finds "Madrid", not the row of code 8.
    test::EscribirBytes(raiz + "/VKT/VKTUTIL/FICHEROS/FICN018.TXT", "1,8,Barcelona\r\n1,28,Madrid\r\n");
    // The field still holds 28013 and the same exit is repeated on the same form, so the earlier
    // failure to find the file must not have been remembered.
    EXPECT_NO_THROW(C("Postal")->OnSalidaconCambio(C("Postal")));
    EXPECT_EQ(C("Provincia")->Text().trimmed(), "Madrid");
    // The variable is removed first and the drives loaded again after it; in the other order the
    // mapping to this test's folder would stay for the tests that follow.
    qunsetenv("VKT_DISCOS");
    os::CargarDiscos();
}

// A new customer proposes tariff 1, whether it is started from a code that
// does not exist or from the new-record button; a read customer keeps its own.
TEST_P(Clientes, UnClienteNuevoProponeLaTarifa1) {
    // Customer 2 was inserted without a tariff. It reads as 0 and not as 1, which shows that the
    // proposal is for new customers and doesn't hide what a saved one holds.
    Leer(2);
    EXPECT_EQ(C("NTarifa")->Ve(), 0);
    Leer(9);
    EXPECT_EQ(C("NTarifa")->Ve(), 1);
    C("Nombre")->SetText("Nuevo");
    ASSERT_TRUE(forma->Barra1->Grabacion());
    EXPECT_EQ(Filas("SELECT TAR FROM EMP010 WHERE COD = 9").at(0).at(0).toInt(), 1);
    forma->Barra1->NuevoMaestro();
    Leer(11);
    EXPECT_EQ(C("NTarifa")->Ve(), 1);
    C("Nombre")->SetText("Otro nuevo");
    // The 1 is a proposal only: the 3 typed over it must be what is saved.
    C("NTarifa")->SetVe(3);
    ASSERT_TRUE(forma->Barra1->Grabacion());
    EXPECT_EQ(Filas("SELECT TAR FROM EMP010 WHERE COD = 11").at(0).at(0).toInt(), 3);
}

// However its code came (the one the bar proposes, or typed), a new customer
// is saved with tariff 1 and payment method 1; without a payment method of
// code 1 in the company it is saved with none.
TEST_P(Clientes, UnClienteNuevoSeGrabaConTarifa1YFormaDePago1) {
    struct Caso {
        bool propuesto;
        bool hayFormaPago1;
        int pag;
    };
    // The four combinations of a proposed or typed code with or without payment method 1 in the
    // company. The proposal of a payment method is checked against the file, so it is 0 when the
    // method is missing, while the tariff is 1 in the four.
    for (const Caso c : {Caso{true, true, 1}, Caso{false, true, 1}, Caso{true, false, 0}, Caso{false, false, 0}}) {
        SCOPED_TRACE(std::string(c.propuesto ? "proposed" : "typed") + (c.hayFormaPago1 ? ", method 1" : ", none"));
        empresa.Conexion->Ejecutar("DELETE FROM EMP006");
        if (c.hayFormaPago1) empresa.Conexion->Ejecutar("INSERT INTO EMP006 (COD, NOM) VALUES (1, 'Contado')");
        // Undoes the customers saved by earlier rounds. Otherwise code 4 would be taken when the
        // third round expects it to be proposed, and Leer(40) in the fourth would read a saved
        // customer instead of starting a new one.
        empresa.Conexion->Ejecutar("DELETE FROM EMP010 WHERE COD > 3");
        forma->Barra1->NuevoMaestro();
        if (!c.propuesto) Leer(40);
        // The code is taken from the screen, since in two rounds it is the bar that gives it: 4,
        // as 3 is the highest one left in the table.
        const int codigo = C("Codigo")->Ve();
        ASSERT_EQ(codigo, c.propuesto ? 4 : 40);
        EXPECT_EQ(C("NTarifa")->Ve(), 1);
        EXPECT_EQ(C("FormaPago")->Ve(), c.pag);
        C("Nombre")->SetText("Nuevo");
        ASSERT_TRUE(forma->Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();
        const auto f = Filas(QStringLiteral("SELECT TAR, PAG FROM EMP010 WHERE COD = %1").arg(codigo));
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0][0].toInt(), 1);
        EXPECT_EQ(f[0][1].toInt(), c.pag);
    }
}

// The customer's bank account is checked as an IBAN field checks it: a
// wrong length is refused, wrong check digits are kept only when the user
// says so; a refused account is emptied.
TEST_P(Clientes, LaCuentaBancariaSeCompruebaComoUnIBAN) {
    // Typed account, answer to the question, text left in the field and message, null for none.
    // Spaces and small letters are accepted and kept as typed. The fifth has 23 characters where a
    // Spanish account needs 24, and is refused for its format; the German ones have 22 and are
    // judged by their check digits.
    const struct {
        const char* Escrita;
        bool Respuesta;
        const char* Queda;
        const char* Mensaje;
    } casos[] = {
        {"ES2100490001532345678901", false, "ES2100490001532345678901", nullptr},
        {"es21 0049 0001 5323 4567 8901", false, "es21 0049 0001 5323 4567 8901", nullptr},
        {"ES4800490001512345678901", false, "", "El código IBAN es incorrecto"},
        {"ES4800490001512345678901", true, "ES4800490001512345678901", "El código IBAN es incorrecto"},
        {"ES210049000153234567890", false, "", "Formato de IBAN incorrecto (24 caracteres)"},
        {"DE89370400440532013000", false, "DE89370400440532013000", nullptr},
        {"DE89370400440532013001", false, "", "El código IBAN es incorrecto"},
    };
    Leer(1);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.Escrita) + (c.Respuesta ? " (kept)" : ""));
        // The answer matters for the ES48 account, which appears twice: No empties the field and
        // Yes keeps the account, with the same message both times.
        avisos.respuesta = c.Respuesta;
        avisos.mensajes.clear();
        C("CuentaBancaria")->SetText(c.Escrita);
        C("CuentaBancaria")->OnSalidaconCambio(C("CuentaBancaria"));
        EXPECT_EQ(C("CuentaBancaria")->Text().toStdString(), c.Queda);
        EXPECT_EQ(avisos.mensajes, c.Mensaje ? QStringList{c.Mensaje} : QStringList{});
    }
}

TEST_P(Clientes, ReglasDeLosCamposDelCliente) {
    Leer(1);
    // Fixed due days 0 to 31.
    for (auto [dia, queda] : {std::pair{31, 31}, {32, 0}, {0, 0}}) {
        avisos.mensajes.clear();
        C("Fijo2")->SetVe(dia);
        C("Fijo2")->OnSalidaconCambio(C("Fijo2"));
        EXPECT_EQ(C("Fijo2")->Ve(), queda) << dia;
        EXPECT_EQ(avisos.mensajes.size(), dia == 32 ? 1 : 0) << dia;
    }
    // The representative's commission, also when the route is left changed.
    C("Representante")->SetVe(4);
    // A different commission is put in first, so that 7.5 can only come from representative 4.
    C("Comision")->SetV(3);
    C("Ruta")->OnSalidaconCambio(C("Ruta"));
    EXPECT_DOUBLE_EQ(C("Comision")->V(), 7.5);
    // Person type: 1 shows the name fields, 0 and 2 hide them, others leave them.
    for (auto [tipo, visible] : {std::pair{1, true}, {2, false}, {5, false}, {1, true}, {7, true}, {0, false}}) {
        C("TipoPersona")->SetVe(tipo);
        C("TipoPersona")->OnSalidaconCambio(C("TipoPersona"));
        EXPECT_EQ(!C("Apellido1")->isHidden(), visible) << tipo;
    }
    C("Pais")->SetText("");
    C("TipoResidencia")->SetVe(1);
    C("TipoResidencia")->OnSalidaconCambio(C("TipoResidencia"));
    EXPECT_EQ(C("Pais")->Text(), "ES");
    C("Nombre")->SetText("Nuevo nombre");
    C("Nombre")->OnSalidaconCambio(C("Nombre"));
    // The commercial name was still empty, and takes the name just typed.
    EXPECT_EQ(C("NombreComercial")->Text(), "Nuevo nombre");

    // The account is expanded by the accounting link; a failed read of the digits warns.
    ServiciosReglasDef& s = ServiciosReglas();
    // The accounting services are shared by the whole program, so a copy is kept to put back at
    // the end. The checks until then are EXPECT, which go on after a failure, so the restoring
    // line is still reached.
    const auto previo = s;
    s.DigitosContables = [] { return 8; };
    s.CompletarCuenta = [](const QString& c) { return c == "430.5" ? QString("43000005") : c; };
    C("CuentaContable")->SetText("430.5");
    C("CuentaContable")->OnSalidaconCambio(C("CuentaContable"));
    EXPECT_EQ(C("CuentaContable")->Text(), "43000005");
    // The link now fails with a database error. The form must catch it, warn once and leave the
    // account as typed.
    s.DigitosContables = []() -> int { throw db::ErrorBD("sin contabilidad"); };
    avisos.mensajes.clear();
    C("CuentaContable")->SetText("430.7");
    C("CuentaContable")->OnSalidaconCambio(C("CuentaContable"));
    EXPECT_EQ(C("CuentaContable")->Text(), "430.7");
    EXPECT_EQ(avisos.mensajes.size(), 1);
    s = previo;

    // The mail button hands a mailto address to the desktop.
    QUrl abierta;
    // Takes the place of the desktop's opener, so that no mail program starts and the address can
    // be compared. TearDown removes it.
    TF10::AbrirDireccion = [&abierta](const QUrl& u) { abierta = u; };
    C("email")->SetText("compras@ferreteria.es");
    forma->EnlaceMail->click();
    EXPECT_EQ(abierta.toString(), "mailto:compras@ferreteria.es");
}

TEST_P(Clientes, LaTarifaPersonalYElMandatoSeAbrenTrasGrabar) {
    QList<int> abiertos;
    RegistrarFormulario(TF10::FormularioMandatoSEPA, [&abiertos](QWidget* p) {
        abiertos << TF10::FormularioMandatoSEPA;
        return new QWidget(p);
    });
    // The personal tariff is no registered form: the customers window makes it.
    EXPECT_FALSE(FormularioRegistrado(TF10::FormularioTarifaPersonal));
    // Keeps the real maker of the tariff window and puts it back in its destructor, so it is
    // restored even when an ASSERT leaves the test early.
    struct Restaurar {
        decltype(TF10::CrearTarifaPersonal) tarifa = TF10::CrearTarifaPersonal;
        ~Restaurar() { TF10::CrearTarifaPersonal = tarifa; }
    } restaurar;
    TF10::CrearTarifaPersonal = [&abiertos](QWidget* p) {
        abiertos << TF10::FormularioTarifaPersonal;
        return new QWidget(p);
    };
    Leer(9);  // a new customer
    C("Nombre")->SetText("Sin grabar");
    // Customer 9 has never been saved, so the button must explain that and open nothing.
    forma->ImagenAccesoTarifaPersonalizada->click();
    EXPECT_EQ(avisos.mensajes, QStringList{"Debe grabar el registro antes de poder"});
    EXPECT_TRUE(abiertos.isEmpty());
    ASSERT_TRUE(forma->Barra1->Grabacion());
    // Read again after the save, so that the next click works on a customer that exists.
    Leer(9);
    // An unsaved change on a saved customer. The button has to save it before opening the tariff,
    // which is why DTO is looked up in the table, and the customer must still be on screen
    // afterwards.
    C("Descuento")->SetV(4);
    forma->ImagenAccesoTarifaPersonalizada->click();
    EXPECT_EQ(abiertos, QList<int>{TF10::FormularioTarifaPersonal});
    EXPECT_DOUBLE_EQ(Filas("SELECT DTO FROM EMP010 WHERE COD = 9").at(0).at(0).toDouble(), 4);
    EXPECT_EQ(C("Codigo")->Ve(), 9);
    forma->ImagenMandatoSEPA->click();
    EXPECT_EQ(abiertos.size(), 2);
    // Without the form registered the mandate button does nothing.
    TearDown();
    forma->ImagenMandatoSEPA->click();
    EXPECT_EQ(abiertos.size(), 2);
}

TEST_P(Clientes, LaFichaSeImprimeTrasGrabarYSoloSiSeGraba) {
    QList<int> impresas;
    // The printed card is replaced by a list of the codes asked for. It refers to a local
    // variable, so the last line of the test takes it away.
    RegistrarFicha(TF10::NumeroFormulario, [&impresas](int c) { impresas << c; });
    Leer(5);
    // Function 6 saves first and prints after. The save is refused without a name, so nothing may
    // be printed.
    forma->Barra1->OnFuncion(forma->Barra1, 6);  // the mandatory name is missing
    EXPECT_TRUE(impresas.isEmpty());
    C("Nombre")->SetText("Con ficha");
    forma->Barra1->OnFuncion(forma->Barra1, 6);
    EXPECT_EQ(impresas, QList<int>{5});
    EXPECT_EQ(Filas("SELECT NOM FROM EMP010 WHERE COD = 5").size(), 1u);
    EXPECT_EQ(C("Nombre")->Text().trimmed(), "Con ficha");  // read again after printing
    // The form must not stay marked as printing once the card is done.
    EXPECT_FALSE(forma->Listado);
    RegistrarFicha(TF10::NumeroFormulario, nullptr);
}

TEST_P(Clientes, ReglasDeLasCondicionesYDelEscandallo) {
    Leer(1);
    Clave(forma->Barra2, "CondicionLinea", 1);
    // The description of the condition from its article, or its family, subfamily and brand.
    struct Caso {
        int art, fam, sub, mar;
        const char* texto;
    };
    // The article wins over the other three fields. Without one the parts found are joined with "
    // - ", and a code that doesn't exist, such as family 9, adds nothing, so the last text is
    // empty.
    const Caso casos[] = {{0, 3, 0, 7, "F: Ferretería - M: Acme"}, {0, 0, 0, 7, "M: Acme"},
                          {0, 3, 1, 0, "F: Ferretería - S.F: Tornillería"}, {7, 3, 0, 7, "Art: Tornillo"},
                          {0, 9, 0, 0, ""}};
    for (const Caso& c : casos) {
        C("Articulo")->SetVe(c.art);
        C("Familia")->SetVe(c.fam);
        C("Subfamilia")->SetVe(c.sub);
        C("Marca")->SetVe(c.mar);
        EXPECT_EQ(forma->TextoCondicion(), QString::fromUtf8(c.texto)) << c.texto;
    }
    // A changed family clears the subfamily.
    C("Familia")->OnSalidaconCambio(C("Familia"));
    EXPECT_EQ(C("Subfamilia")->Ve(), 0);
    // Once a price is given the line can be completed, also when it is cleared again.
    C("Articulo")->SetVe(7);
    // A price is given and then taken back, each with its exit event. The line must still be
    // accepted, so the form remembers that a price was given instead of looking at the final 0.
    C("CondicionPrecio")->SetV(2.5);
    C("CondicionPrecio")->OnExit(C("CondicionPrecio"));
    C("CondicionPrecio")->SetV(0);
    C("CondicionPrecio")->OnExit(C("CondicionPrecio"));
    forma->Barra2->SalidaCampoDetalle(C("CondicionFinal"), true);
    EXPECT_EQ(forma->Barra1->FicheroDetalle[1]->RecordCount(), 1);
    // An inactive article is kept only on Yes.
    for (bool si : {false, true}) {
        // With No the field goes back to 0; with Yes it keeps 8. The code is set again in each
        // round because the first one clears it.
        avisos.respuesta = si;
        C("Articulo")->SetVe(8);
        C("Articulo")->OnSalidaconCambio(C("Articulo"));
        EXPECT_EQ(C("Articulo")->Ve(), si ? 8 : 0) << si;
    }
    // The breakdown line needs one weekday quantity.
    Clave(forma->Barra8, "ArticuloDetalle3", 7);
    // No weekday has a quantity yet, so leaving the last field must not add the line.
    forma->Barra8->SalidaCampoDetalle(C("Domingo"), true);
    EXPECT_EQ(forma->Barra1->FicheroDetalle[3]->RecordCount(), 0);
    C("Sabado")->SetV(2);
    C("Sabado")->OnExit(C("Sabado"));
    // The hidden field takes the weekday quantity, here 2 from Saturday, and with it filled the
    // same exit now adds the line.
    EXPECT_DOUBLE_EQ(C("CampoOcultoDetalle3")->V(), 2);
    forma->Barra8->SalidaCampoDetalle(C("Domingo"), true);
    EXPECT_EQ(forma->Barra1->FicheroDetalle[3]->RecordCount(), 1);
}

TEST_P(Clientes, LosCamposDeConsultaMuestranElNombreYRechazanLoQueNoExiste) {
    empresa.Conexion->Ejecutar("INSERT INTO EMP001 (COD, NOM) VALUES (3, 'Centro')");
    Leer(1);
    // Starts a condition line, as the article, family and subfamily fields below belong to it.
    Clave(forma->Barra2, "CondicionLinea", 1);
    // Typed as the user does: the code read on leaving the field. The
    // subfamily is read under the family typed before it.
    struct Caso {
        const char* campo;
        const char* escrito;
        const char* codigo;
        const char* nombre;
        const char* aviso;
    };
    // The order matters: family 3 is typed before the subfamilies, which are looked up under it.
    // (3, 1) exists and gives "Tornillería"; (3, 2) doesn't, so the field is emptied with a
    // notice.
    const Caso casos[] = {
        {"Zona", "3", "3", "Centro", nullptr},
        {"Zona", "9", "", "", "Zona inexistente"},
        {"Representante", "4", "4", "Luis", nullptr},
        {"Familia", "3", "3", "Ferretería", nullptr},
        {"Subfamilia", "1", "1", "Tornillería", nullptr},
        {"Subfamilia", "2", "", "", "Subfamilia inexistente"},
        {"Articulo", "8", "8", "Clavo viejo", nullptr},  // typed, an inactive article is the form's question
    };
    forma->activateWindow();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo + std::string(" ") + c.escrito);
        TEntradaConsulta* q = forma->Controles.Consultas.value(c.campo);
        ASSERT_TRUE(q);
        EXPECT_EQ(forma->Controles[c.campo], q);  // one control under its name
        avisos.mensajes.clear();
        // Yes is the answer for the inactive article 8, which would otherwise be cleared by the
        // form's question.
        avisos.respuesta = true;
        q->Edicion->setFocus(Qt::TabFocusReason);
        // Zone and subfamily are typed twice; selecting the old text makes the new key replace it
        // instead of being added to it.
        q->Edicion->selectAll();
        QTest::keyClicks(q->Edicion, c.escrito);
        // Moving the focus to another field is the real exit, which makes the lookup run, unlike
        // the other tests, which call the event.
        C("CondicionDescuento")->Edicion->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(q->Text(), c.codigo);
        EXPECT_EQ(q->Salida->text(), QString::fromUtf8(c.nombre));
        if (c.aviso) EXPECT_TRUE(avisos.mensajes.contains(c.aviso)) << avisos.mensajes.join('|').toStdString();
        else EXPECT_FALSE(avisos.mensajes.join('|').contains("inexistente"));
    }
    // A changed family empties the subfamily and the name beside it.
    TEntradaConsulta* subfamilia = forma->Controles.Consultas.value("Subfamilia");
    // Setting the code from the program also fills the name beside it, read under family 3, so
    // there is a name to be emptied next.
    subfamilia->SetVe(1);
    EXPECT_EQ(subfamilia->Salida->text(), QString::fromUtf8("Tornillería"));
    C("Familia")->OnSalidaconCambio(C("Familia"));
    EXPECT_EQ(subfamilia->Text(), "");
    EXPECT_EQ(subfamilia->Salida->text(), "");
    // A customer code the file lacks is a new customer, not an error.
    EXPECT_TRUE(forma->Controles.Consultas.value("Codigo")->NoExiste);
}

TEST_P(Clientes, F12AbreLaListaDeLaConsultaYSoloOfreceArticulosActivos) {
    empresa.Conexion->Ejecutar("INSERT INTO EMP001 (COD, NOM) VALUES (3, 'Centro')");
    empresa.Conexion->Ejecutar("INSERT INTO EMP001 (COD, NOM) VALUES (5, 'Norte')");
    // The window used by the lookup fields is one function for the whole program. It is kept
    // before the real one is registered and put back at the end.
    const auto anterior = TEntradaConsulta::VentanaConsulta;
    RegistrarVentanaConsulta();
    Leer(1);
    Clave(forma->Barra2, "CondicionLinea", 1);
    forma->activateWindow();
    // F12 in the field opens the list of its file; Return chooses its first row.
    struct Caso {
        const char* campo;
        int pagina;
        QStringList ofrecidos;
        const char* codigo;
        const char* nombre;
    };
    const Caso casos[] = {
        {"Zona", 1, {"Centro", "Norte"}, "3", "Centro"},
        {"Articulo", 5, {"Tornillo"}, "7", "Tornillo"},  // the inactive "Clavo viejo" is not offered
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        QStringList ofrecidos;
        int ventanas = 0;
        // The list waits for the user, so the keys are sent from inside it. The timer of 0 lets
        // the window finish showing before they arrive. The names are in column 1.
        TFormularioConsulta::AlMostrar = [&ofrecidos, &ventanas](TVentanaConsulta& v) {
            QTimer::singleShot(0, &v, [&v, &ofrecidos, &ventanas] {
                // If the list opens a second time it is closed with Escape, so the test can't
                // hang, and the names gathered the first time are kept.
                if (ventanas++ > 0) {
                    QTest::keyClick(v.TablaDatos, Qt::Key_Escape);
                    return;
                }
                for (int f = 0; f < v.NumeroFilas(); ++f) ofrecidos << v.TablaDatos->ValorCelda(f, 1).toString();
                QTest::keyClick(v.TablaDatos, Qt::Key_Return);
            });
        };
        TEntradaConsulta* q = forma->Controles.Consultas.value(c.campo);
        // The closed list leaves the form inactive on this platform.
        QApplication::setActiveWindow(forma.get());
        // The page of the field has to be on show before the focus is asked for, as a field on a
        // hidden page can't take it.
        forma->Barra1Cuaderno(nullptr, c.pagina);
        q->Edicion->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Fatal, because F12 sent without the focus in place would say nothing about the field.
        ASSERT_EQ(QApplication::focusWidget(), q->Edicion);
        QTest::keyClick(q->Edicion, Qt::Key_F12);
        QApplication::processEvents();
        ofrecidos.sort();
        EXPECT_GE(ventanas, 1);
        EXPECT_EQ(ofrecidos, c.ofrecidos);
        EXPECT_EQ(q->Text(), c.codigo);
        EXPECT_EQ(q->Salida->text(), c.nombre);
    }
    // The last lambda refers to variables of a loop round that has ended, so it must be removed
    // before another list is shown.
    TFormularioConsulta::AlMostrar = nullptr;
    TEntradaConsulta::VentanaConsulta = anterior;
}

// F12 in the name opens the list of the customers' codes: the one chosen is
// read once, as a code typed in Codigo.
TEST_P(Clientes, F12EnElNombreLeeUnaVezElClienteElegido) {
    const auto anterior = TEntradaConsulta::VentanaConsulta;
    // Instead of opening a window, hands back code 2 as if the user had chosen it in the list.
    TEntradaConsulta::VentanaConsulta = [](TEntradaConsulta&, DatosVentanaConsulta& d) { d.CodigoLeido = 2; };
    int lecturas = 0;
    const auto leido = forma->Barra1->OnDespuesdeLeer;
    // The form's own handler is wrapped, not replaced: it still runs after the count, so the read
    // ends as usual.
    forma->Barra1->OnDespuesdeLeer = [&](QObject* s) {
        ++lecturas;
        if (leido) leido(s);
    };
    forma->activateWindow();
    QApplication::setActiveWindow(forma.get());
    C("Nombre")->Foco();
    // The key goes to the widget that has the focus, which is the editor inside the name field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    TEntradaConsulta::VentanaConsulta = anterior;
    EXPECT_EQ(C("Codigo")->Ve(), 2);
    EXPECT_EQ(C("Nombre")->Text().trimmed(), "Otro");
    EXPECT_EQ(C("NIF")->Text().trimmed(), "B12345678");
    // The chosen code must be read once. A second read, for instance when the focus leaves the
    // field, would show the same data and be seen only in this count.
    EXPECT_EQ(lecturas, 1);
}

TEST_P(Clientes, ReglasDeLasIgualas) {
    Leer(2);
    Clave(forma->Barra10, "IgualaLinea", 2);
    // A new line starts with billing option 0 and no day; option 3 shows the day.
    EXPECT_EQ(C("OpcionesFacturacion")->Ve(), 0);
    EXPECT_TRUE(C("DiaFacturacion")->isHidden());
    C("OpcionesFacturacion")->SetVe(3);
    C("OpcionesFacturacion")->OnSalidaconCambio(C("OpcionesFacturacion"));
    EXPECT_FALSE(C("DiaFacturacion")->isHidden());
    // A service with a price sets the quantity to 1 and the total; without one, the price waits.
    for (auto [servicio, precio] : {std::pair{"REVI", 0.0}, {"LIMP", 30.0}}) {
        // The quantity goes back to 0 before each service, so the 1 checked below comes from
        // choosing the service, with or without a price.
        C("CantidadIguala")->SetV(0);
        C("Servicio")->SetText(servicio);
        C("Servicio")->OnSalidaconCambio(C("Servicio"));
        EXPECT_DOUBLE_EQ(C("PrecioIguala")->V(), precio) << servicio;
        EXPECT_DOUBLE_EQ(C("CantidadIguala")->V(), 1) << servicio;
    }
    // The price is still the 30 of LIMP, the last service chosen, so 2.5 x 30 = 75.
    C("CantidadIguala")->SetV(2.5);
    C("CantidadIguala")->OnSalidaconCambio(C("CantidadIguala"));
    EXPECT_DOUBLE_EQ(C("TotalIguala")->V(), 75);
    // Delivery notes of a line not yet among the flat fees, and of a line without notes.
    Clave(forma->Barra10, "IgualaLinea", 5);
    avisos.mensajes.clear();
    forma->VerAlbaranesIgualas();
    Clave(forma->Barra10, "IgualaLinea", 2);  // stored when its total was worked out
    forma->VerAlbaranesIgualas();
    EXPECT_EQ(avisos.mensajes, (QStringList{QString::fromUtf8("Deberá seleccionar un servicio"),
                                            QString::fromUtf8("No existe ningún albaran de servicio")}));
    // Line 1 has a delivery note: the list holds it, and No to the delete puts the line back as it was.
    Clave(forma->Barra10, "IgualaLinea", 1);
    forma->VerAlbaranesIgualas();
    EXPECT_EQ(Textos(*forma->FicTemp, {"LIN", "ANOMES", "ALBTXT"}), QStringList{"1/202401/2024.A.9"});
    // The temporary from toLatin1 lives until the end of the full expression, so the pointer that
    // C receives is valid during the lookup.
    for (int m : {2, 5, 12}) C(QStringLiteral("Mes%1").arg(m).toLatin1())->SetText("*");
    forma->Barra10->SalidaCampoDetalle(C("Mes12"), true);
    avisos.respuesta = false;
    forma->Barra10->BorradoDetalle();
    db::TTablaMemoria& d = *forma->Barra1->FicheroDetalle[4];
    EXPECT_EQ(Textos(d, {"LIN", "IGU", "TIT", "MES1", "MES2", "MES5", "MES11", "MES12"}),
              (QStringList{"1/LIMP/Limpieza//*/*//*", "2/LIMP/Limpieza mensual/////"}));
    avisos.respuesta = true;
    Clave(forma->Barra10, "IgualaLinea", 1);
    forma->Barra10->BorradoDetalle();
    EXPECT_EQ(d.RecordCount(), 1);

    // With descriptions as memos: the service's memo, and the title from its first line.
    empresa.Conexion->Ejecutar("INSERT INTO EMP115 (COD, TIT, DES, PRE) VALUES ('MEMO', 'Corto', 'Uno\nDos', 5)");
    Abrir({.Igualas = true, .VentasConMemo = true});
    Leer(2);
    Clave(forma->Barra10, "IgualaLinea", 3);
    // MEMO has a long description, so the title is its first line, "Uno", and not its TIT,
    // "Corto". LIMP has none, and its title is used for both fields.
    for (auto [servicio, titulo, memo] : {std::tuple{"MEMO", "Uno", "Uno\nDos"}, {"LIMP", "Limpieza mensual",
                                                                                  "Limpieza mensual"}}) {
        C("Servicio")->SetText(servicio);
        C("Servicio")->OnSalidaconCambio(C("Servicio"));
        EXPECT_EQ(C("DescripcionServicio")->Text(), titulo) << servicio;
        EXPECT_EQ(M("DescripcionServicioMemo")->toPlainText(), memo) << servicio;
    }
    // The first line holds only blanks. The title must be the first line with text, without the
    // spaces around it.
    M("DescripcionServicioMemo")->SetText("  \n Segunda línea \nTercera");
    M("DescripcionServicioMemo")->OnExit(M("DescripcionServicioMemo"));
    EXPECT_EQ(C("DescripcionServicio")->Text(), QString::fromUtf8("Segunda línea"));
}

TEST_P(Clientes, UnCentroDeOtroClienteSeOfreceImportar) {
    ModulosClientes m;
    m.Facturae = true;
    Abrir(m);
    Leer(1);
    Clave(forma->Barra11, "CentroRol", 2);
    avisos.mensajes.clear();
    // Centre L01 is in the table for customer 2 and not for customer 1, so the form asks whether
    // to import it and then copies its name, postal code and the rest.
    C("NumeroCentro")->SetText("L01");
    C("NumeroCentro")->OnSalidaconCambio(C("NumeroCentro"));
    EXPECT_EQ(avisos.mensajes, QStringList{"Desea importar los datos del centro de otro cliente"});
    EXPECT_EQ(C("CentroNombre")->Text().trimmed(), "Oficina contable");
    EXPECT_EQ(C("CentroPostal")->Ve(), 28001);
    forma->Barra11->SalidaCampoDetalle(C("CentroTelefono"), true);
    // Read again with its code unchanged, it does not ask again; a quote in a code is only text.
    Clave(forma->Barra11, "CentroRol", 2);
    avisos.mensajes.clear();
    C("NumeroCentro")->OnSalidaconCambio(C("NumeroCentro"));
    // A quote would end the text early if the code were pasted into the SQL. It must simply be a
    // centre that isn't found, without question or error.
    C("NumeroCentro")->SetText("L'1");
    C("NumeroCentro")->OnSalidaconCambio(C("NumeroCentro"));
    EXPECT_TRUE(avisos.mensajes.isEmpty());
}

TEST_P(Clientes, SeCapturaParaRevision) {
    // The modules that show pages are switched on, and the Facturae box is ticked below, because
    // otherwise the skips would make some of the ten pages unreachable.
    ModulosClientes m{.Facturae = true, .Panaderias = true, .Igualas = true, .Historico = true, .Riesgos = true,
                      .Representantes = true, .TPV = true, .EDI = true};
    Abrir(m);
    Leer(2);
    C("Facturae")->SetText("*");
    forma->Barra1Cuaderno(nullptr, 0);
    // The pictures go to the folder named by the variable or, without it, to the test company's
    // own folder.
    const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS", empresa.Carpeta.Ruta());
    QDir().mkpath(carpeta);
    // The fixed due days under their caption, and every check box's caption whole.
    forma->Barra1Cuaderno(nullptr, 2);
    QLabel* dias = forma->Controles.Etiqueta("TituloFijos");
    EXPECT_TRUE(dias->isVisible());
    EXPECT_EQ(dias->text(), "Días vencimiento fijo");
    // The caption and the field may have different parents, so both places are turned into the
    // form's coordinates before they are compared.
    EXPECT_LT(dias->mapTo(forma.get(), QPoint()).y(), C("Fijo1")->mapTo(forma.get(), QPoint()).y());
    for (const char* n : {"AlbaranIguala", "Facturae", "Administracionpublica", "AlbaranValorado"}) {
        TEntrada* e = C(n);
        const int texto = e->Etiqueta->fontMetrics().horizontalAdvance(e->Etiqueta->text());
        // The box must begin to the right of where the caption's text ends, measured with the
        // caption's own font; otherwise it would cover the last letters.
        EXPECT_GT(e->CheckBox()->mapTo(e, QPoint()).x(), e->Etiqueta->mapTo(e, QPoint()).x() + texto) << n;
    }
    for (int pagina = 0; pagina <= 9; ++pagina) {
        forma->Barra1Cuaderno(nullptr, pagina);
        // Makes sure that the page asked for is the one on show; a skip would save another page's
        // picture under this number.
        ASSERT_EQ(forma->Cuaderno->currentIndex(), pagina);
        // Page and engine are both in the name, so the runs on different engines don't overwrite
        // each other. The parameter information is built by hand because the naming function takes
        // it in that form.
        const QString f = carpeta + QStringLiteral("/clientes_%1_%2.png").arg(pagina).arg(test::NombreMotorPrueba(
                              testing::TestParamInfo<test::MotorPrueba>(GetParam(), 0)).c_str());
        ASSERT_TRUE(forma->grab().save(f)) << f.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Clientes,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

// Checks the registration itself: the form is asked for by its number, without a company, and must
// be the customers window.
TEST(ClientesFormulario, LaOpcion10AbreClientes) {
    RegistrarMaestros();
    std::unique_ptr<QWidget> w(CrearFormulario(10));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Clientes");
    EXPECT_NE(dynamic_cast<TF10*>(w.get()), nullptr);
}

// Page skips: page asked, page before, modules, FACE ticked, page reached.
struct Salto {
    int pagina, anterior;
    ModulosClientes modulos;
    bool face;
    int destino;
};
const ModulosClientes kNada{}, kFacturae{.Facturae = true}, kPan{.Panaderias = true}, kIgu{.Igualas = true};
// Page 4 needs both the module and the tick: without either, 3 goes to 5 and 5 goes to 3. Pages 6
// and 7 are skipped one by one or together, so with neither 5 goes to 8 and 8 to 5. Page 9 without
// the history stays on 8, as nothing follows it.
const Salto kSaltos[] = {
    {4, 3, kFacturae, false, 5}, {4, 5, kFacturae, false, 3}, {4, 3, kFacturae, true, 4}, {4, 3, kNada, true, 5},
    {6, 5, kNada, false, 8},     {7, 8, kNada, false, 5},     {6, 5, kIgu, false, 7},     {7, 8, kPan, false, 6},
    {6, 7, kNada, false, 5},     {7, 6, kNada, false, 8},     {9, 8, kNada, false, 8},    {2, 1, kNada, false, 2},
};

TEST(ClientesPaginas, LasPaginasOcultasSeSaltan) {
    for (const Salto& s : kSaltos)
        EXPECT_EQ(TF10::PaginaSaltada(s.pagina, s.anterior, s.modulos, s.face), s.destino)
            << s.pagina << " after " << s.anterior;
}

TEST(ClientesPaginas, ElCuadernoSigueLosSaltosYRecuerdaLaPagina) {
    TF10 f(ModulosClientes{});
    f.Barra1Cuaderno(nullptr, 5);
    f.Barra1Cuaderno(nullptr, 6);  // forward from 5 with neither module
    EXPECT_EQ(f.Cuaderno->currentIndex(), 8);
    f.Barra1Cuaderno(nullptr, 7);  // back from 8
    EXPECT_EQ(f.Cuaderno->currentIndex(), 5);
    // The page remembered is the one reached, 5, not the 7 that was asked for; the next skip takes
    // its direction from it.
    EXPECT_EQ(f.PaginaAnt, 5);
    EXPECT_FALSE(f.Cuaderno->isTabVisible(9));
    // The tab strip shows the pages shown and goes through the same skips.
    EXPECT_TRUE(f.Pestanas[6]->isHidden());
    EXPECT_TRUE(f.Pestanas[5]->isChecked());
    f.Pestanas[9]->click();  // asked directly: the history is off
    EXPECT_EQ(f.Cuaderno->currentIndex(), 8);
    EXPECT_TRUE(f.Pestanas[8]->isChecked());
    EXPECT_FALSE(f.Pestanas[5]->isChecked());
}

TEST(ClientesPaginas, QuitarFacturaeDejaLaPaginaDeCentros) {
    TF10 f(ModulosClientes{.Facturae = true});
    // The tick is needed before page 4 is asked for, as the module alone doesn't show it.
    f.Controles["Facturae"]->SetText("*");
    f.Barra1Cuaderno(nullptr, 4);
    ASSERT_EQ(f.Cuaderno->currentIndex(), 4);
    // The FACe button follows the public-administration box only with Facturae ticked.
    for (auto [face, admpub, visible] : {std::tuple{"*", "*", true}, {"*", "", false}, {"", "*", false}}) {
        f.Controles["Facturae"]->SetText(face);
        f.Controles["Administracionpublica"]->SetText(admpub);
        EXPECT_EQ(!f.AccesoPaginaFace->isHidden(), visible) << face << admpub;
    }
    EXPECT_FALSE(f.Cuaderno->isTabVisible(4));
    EXPECT_EQ(f.Cuaderno->currentIndex(), 5);
}

TEST(ClientesReglas, AvisosYRiesgo) {
    // A text shorter than five marks leaves the missing flags off: "*" gives the first alone and
    // "" none. Composing always gives five characters, so a saved text has a place for each flag.
    const std::pair<const char*, std::array<bool, 5>> avisos[] = {
        {"", {}}, {"*", {true}}, {"-*-*", {false, true, false, true, false}}, {"*****", {true, true, true, true, true}}};
    for (auto& [texto, marcas] : avisos) {
        EXPECT_EQ(TF10::RepartirAvisos(texto), marcas) << texto;
        EXPECT_EQ(TF10::ComponerAvisos(marcas).size(), 5);
    }
    EXPECT_EQ(TF10::ComponerAvisos({false, true}), "-*---");
    // Granted, used and available. 1000 - 1250 would be negative and gives 0; 100.005 - 0.001 =
    // 100.004 is rounded to two decimals, 100.00.
    const double riesgos[][3] = {{1000, 1250, 0}, {1000, 250, 750}, {1000, 1000, 0}, {100.005, 0.001, 100.0}};
    for (auto& r : riesgos) EXPECT_DOUBLE_EQ(TF10::RiesgoDisponible(r[0], r[1]), r[2]) << r[0] << " " << r[1];
}

TEST(ClientesReglas, LasFechasDelRiesgoNoSeCruzan) {
    Avisos avisos;
    TF10 f(ModulosClientes{.Riesgos = true});
    // The same crossed dates are left from either field. The one just left is emptied with a
    // notice and the other keeps its date, so the two rounds give two messages in all.
    for (bool inicio : {true, false}) {
        f.Controles["InicioRiesgo"]->SetVf(20240601);
        f.Controles["FinalRiesgo"]->SetVf(20240101);
        f.Controles[inicio ? "InicioRiesgo" : "FinalRiesgo"]->OnSalidaconCambio(nullptr);
        EXPECT_EQ(f.Controles["InicioRiesgo"]->Vf(), inicio ? 0 : 20240601);
        EXPECT_EQ(f.Controles["FinalRiesgo"]->Vf(), inicio ? 20240101 : 0);
    }
    EXPECT_EQ(avisos.mensajes.size(), 2);
    // The available risk follows a new granted amount without a new read.
    f.RiesgoUtilizado = 250;
    f.Controles["Riesgo"]->SetV(1000);
    f.Controles["Riesgo"]->OnSalidaconCambio(nullptr);
    EXPECT_DOUBLE_EQ(f.Controles["RiesgoDisponible"]->V(), 750);
}

}  // namespace
