// The posting run of issued invoices on an offscreen screen over a company
// and its accounting database: the entries and links a real run leaves for
// new, changed and deleted invoices, the simulation that changes nothing, the
// results listing, and how one invoice becomes its entry.
#include <QApplication>
#include <QPointer>

#include "accounting/Asientos.h"
#include "accounting/ContabPrueba.h"
#include "accounting/Contabilidad.h"
#include "accounting/ContabilizarFactura.h"
#include "accounting/TF88.h"
#include "app/ChequeoFicheros.h"
#include "comun/AvisosPrueba.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "masters/ListadosPrueba.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class Emitidas : public ConContabilidad {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        ConContabilidad::SetUp();
        if (!con) return;
        ui::EstablecerServicioAvisos(&avisos);
        for (int n : {3, 7, 9, 10, 12, 15, 16, 19, 20, 28, 29, 30, 103, 110, 415, 416, 417, 460})
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        anterior_ = ServiciosListados();
        ServiciosListados().Previsualizar = [this](const report::TDocumento& d, TInforme& i) {
            Titulos << i.Titulo;
            // The group heads and the rows, without title, column heads and foot.
            const QStringList l = LineasListado(d);
            for (int k = 2; k < l.size(); ++k)
                if (!l[k].startsWith("Total (") && !l[k].startsWith(QString::fromUtf8("Página"))) Listado << l[k];
        };
        Fila(16, {{"COD", 1}, {"NOM", "Empresa"}, {"SERREM", "R"}, {"SERCOB", "C"}});
        Fila(15, {{"COD", "A"}, {"SER", "V"}, {"CTA", "700"}, {"TIPFAC", 1}});
        Fila(15, {{"COD", "B"}, {"SER", "W"}, {"CTA", "705"}, {"BD", "OTRA"}});  // another database's series
        Fila(12, {{"COD", 1}, {"NOM", "Tornillos"}, {"CTA", "70010000"}});
        Fila(12, {{"COD", 2}, {"NOM", "Sin cuenta"}, {"CTA", "0"}});
        Fila(9, {{"COD", 5}, {"NOM", "Tornillo"}, {"FAM", 1}});
        Fila(9, {{"COD", 6}, {"NOM", "Tuerca"}, {"FAM", 2}});
        Fila(10, {{"COD", 1}, {"NOM", "Cliente Uno"}, {"NIF", "B11111111"}, {"CTA", ""}});
        Fila(10, {{"COD", 12}, {"NOM", "Cliente Doce"}, {"NIF", "B12121212"}, {"CTA", "0"}});
        con->Ejecutar("UPDATE CON020 SET DEF = '*' WHERE COD = '2008'");
    }
    void TearDown() override {
        ServiciosListados() = anterior_;
        ui::EstablecerServicioAvisos(nullptr);
        ParametrosActual() = RParametrosActual{};
    }
    void Fila(int fichero, const std::vector<std::pair<const char*, QVariant>>& campos) {
        QStringList nombres, marcas;
        QVariantList v;
        for (const auto& [n, valor] : campos) nombres << n, marcas << "?", v << valor;
        empresa.Conexion->Ejecutar("INSERT INTO " + empresa.App->NombreTabla(fichero) + " (" + nombres.join(", ") +
                                       ") VALUES (" + marcas.join(", ") + ")",
                                   v);
    }
    void Cambiar(int fichero, const QString& set, const QString& donde, const QVariantList& v = {}) {
        empresa.Conexion->Ejecutar("UPDATE " + empresa.App->NombreTabla(fichero) + " SET " + set + " WHERE " + donde, v);
    }
    // The rows as "a/b/c" texts, trimmed, null as empty.
    QStringList Textos(const std::vector<QVariantList>& filas) {
        QStringList r;
        for (const auto& f : filas) {
            QStringList c;
            for (const QVariant& v : f) c << (v.isNull() ? QString() : v.toString().trimmed());
            r << c.join("/");
        }
        return r;
    }
    std::vector<QVariantList> Empresa(const QString& sql, const QVariantList& v = {}) {
        QString s = sql;
        for (int n : {19, 20}) s.replace(QString("F%1 ").arg(n), empresa.App->NombreTabla(n) + " ");
        return empresa.Conexion->LeerFilas(s, v);
    }
    // An invoice of series A on 2008-03-15 with one base at 21 % and its lines
    // (article, total).
    void Factura(int cod, int cli, std::vector<std::pair<int, double>> lineas, double base,
                 std::vector<std::pair<const char*, QVariant>> extra = {}) {
        const double cuota = std::round(base * 21) / 100;
        std::vector<std::pair<const char*, QVariant>> c{
            {"ANO", 2008}, {"SER", "A"},       {"COD", cod},          {"FEC", 20080315},  {"CLI", cli},
            {"NOM", cli == 1 ? "Cliente Uno" : "Cliente Doce"}, {"NIF", ""},        {"BIVA1", base},       {"PIVA1", 21.0},    {"CIVA1", cuota},
            {"TOT", base + cuota}, {"DOCCON", 0}, {"BOR", ""},        {"MOD", ""}};
        for (auto& e : extra) {
            auto it = std::find_if(c.begin(), c.end(), [&](auto& x) { return QString(x.first) == e.first; });
            if (it != c.end()) it->second = e.second;
            else c.push_back(e);
        }
        Fila(19, c);
        int lin = 0;
        for (auto [art, tot] : lineas)
            Fila(20, {{"ANO", 2008}, {"SER", "A"}, {"COD", cod}, {"LIN", ++lin}, {"ART", art}, {"TOT", tot}});
    }
    std::unique_ptr<TF88> Abrir() {
        auto f = std::make_unique<TF88>();
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Every row of the company's invoices and of the journal, to compare.
    std::vector<std::vector<QVariantList>> Todo() {
        std::vector<std::vector<QVariantList>> r;
        r.push_back(Empresa("SELECT ANO, SER, COD, BOR, MOD, PERCON, SERCON, DOCCON, TOT FROM F19 ORDER BY COD"));
        r.push_back(Empresa("SELECT COD, LIN, ART, TOT FROM F20 ORDER BY COD, LIN"));
        r.push_back(con->Tabla(6, "EJE, SER, COD, FEC, DEB, HAB, FAC, NOMCLI", "EJE, SER, COD"));
        r.push_back(con->Tabla(7, "EJE, SER, COD, LIN, CTA, DEB, HAB", "EJE, SER, COD, LIN"));
        r.push_back(con->Tabla(415, "COD, NOM", "COD"));
        return r;
    }
    AvisosAnotados avisos;
    ServiciosInforme anterior_;
    QStringList Titulos, Listado;
};

TEST_P(Emitidas, LaOpcionAbreConElPeriodoPorDefecto) {
    RegistrarFormulariosContabilidad();
    std::unique_ptr<QWidget> w(CrearFormulario(88));
    ASSERT_TRUE(w);
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Contabilización de Facturas emitidas y cobros"));
    auto* f = static_cast<TF88*>(w.get());
    EXPECT_EQ(f->Periodo->Text(), "2008");
    EXPECT_EQ(f->Ini, 20080101);
    EXPECT_EQ(f->Fin, 20081231);
    EXPECT_EQ(f->TSeries, QStringList({"A"}));
    EXPECT_FALSE(f->Cierres->isVisible()) << "the till is not in use";
    EXPECT_TRUE(avisos.Lineas.isEmpty()) << avisos.Lineas.join("; ").toStdString();
}

// Each failing check of the first activation says why and closes the window.
TEST_P(Emitidas, LasComprobacionesInicialesCierran) {
    const struct {
        const char* caso;
        std::function<void()> preparar;
        const char* aviso;
    } casos[] = {
        {"parametros", [] { ParametrosActual().NuevoEnlace = true; },
         "Se han cambiado los datos de parámentros.|Debera antes cerrar y volver a abrir la aplicación"},
        {"sin contabilidad", [this] { empresa.App->ExisteAplicacion[8] = false; }, "No se puede conectar con contabilidad|"},
        {"sin digitos", [this] { con->Ejecutar("UPDATE CON012 SET DIG = 0 WHERE COD = 1"); },
         "Deberá indicar en parametros de contabilidad el nº de digitos|"},
    };
    for (const auto& c : casos) {
        c.preparar();
        avisos.Lineas.clear();
        QPointer<QWidget> f = new TF88;
        f->show();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(!f || !f->isVisible()) << c.caso;
        delete f.data();
        EXPECT_EQ(avisos.Lineas, QStringList({QString::fromUtf8(c.aviso)})) << c.caso;
        ParametrosActual().NuevoEnlace = false;
        empresa.App->ExisteAplicacion[8] = true;
    }
}

// A run needs a period, and an open one; neither reads a document.
TEST_P(Emitidas, SinPeriodoOCerradoNoSeContabiliza) {
    Factura(1, 1, {{0, 10}}, 10);
    auto f = Abrir();
    con->Ejecutar("UPDATE CON020 SET CER = '*' WHERE COD = '2008'");
    f->Barra1Funcion(1);
    f->Periodo->SetText("");
    f->Barra1Funcion(3);
    EXPECT_EQ(avisos.Lineas,
              QStringList({"El periodo contable indicado esta cerrado|", "Debe indicar el periodo contable|"}));
    EXPECT_TRUE(Titulos.isEmpty());
    EXPECT_EQ(Cuantas("CON006"), 0);
}

// A date on the period's first or last day is kept; one outside is refused
// and emptied; a change of period empties only the dates outside it.
TEST_P(Emitidas, FechasDentroDelPeriodo) {
    auto f = Abrir();
    const struct {
        int fecha;
        bool queda;
    } casos[] = {{20080101, true}, {20081231, true}, {20071231, false}, {20090101, false}, {20080615, true}};
    for (const auto& c : casos) {
        avisos.Lineas.clear();
        f->FecIniFacturas->SetVf(c.fecha);
        f->FechaSalidaconCambio(f->FecIniFacturas);
        EXPECT_EQ(f->FecIniFacturas->Vf(), c.queda ? c.fecha : 0) << c.fecha;
        EXPECT_EQ(avisos.Lineas.isEmpty(), c.queda) << c.fecha;
        if (!c.queda)
            EXPECT_EQ(avisos.Lineas.value(0),
                      "La fecha indicada no se encuentra dentro en el perido seleccionado|");
    }
    f->FecIniFacturas->SetVf(20080615);
    f->FecIniCobros->SetVf(20070615);
    f->Periodo->SetText("2007");
    f->PeriodoSalidaconCambio();
    EXPECT_EQ(f->Ini, 20070101);
    EXPECT_EQ(f->FecIniFacturas->Vf(), 0);
    EXPECT_EQ(f->FecIniCobros->Vf(), 20070615);
}

// New invoices get entries and links; then a changed one is posted again
// under its number, a deleted one loses its entry and is purged with its
// lines, and one deleted without entry is reported and kept. The
// simulation before that run changes no row and lists the same lines.
TEST_P(Emitidas, RealYSimulacion) {
    Factura(1, 1, {{5, 60}, {0, 40}}, 100);
    Factura(2, 1, {{0, 50}}, 50);
    Factura(3, 12, {{6, 20}}, 20);
    auto f = Abrir();
    f->Barra1Funcion(1);
    EXPECT_EQ(Listado, QStringList({"FACTURAS", "NUEVO", "2008.A.1 | 15/03/2008 | 2008.V.1 | Cliente Uno",
                                    "2008.A.2 | 15/03/2008 | 2008.V.2 | Cliente Uno",
                                    "2008.A.3 | 15/03/2008 | 2008.V.3 | Cliente Doce"}))
        << avisos.Lineas.join("; ").toStdString();
    EXPECT_EQ(Textos(Empresa("SELECT COD, PERCON, SERCON, DOCCON FROM F19 ORDER BY COD")),
              QStringList({"1/2008/V/1", "2/2008/V/2", "3/2008/V/3"}));
    EXPECT_EQ(Lineas("2008", "V", 1), (std::vector<Apunte>{{1, "70010000", 0, 60},
                                                            {2, "70000000", 0, 40},
                                                            {3, "4770000021", 0, 21},
                                                            {4, "43000001", 121, 0}}));
    EXPECT_EQ(Lineas("2008", "V", 3), (std::vector<Apunte>{{1, "70000000", 0, 20},
                                                            {2, "4770000021", 0, 4.2},
                                                            {3, "43000012", 24.2, 0}}));

    // Changed, deleted, deleted without entry, and new.
    Cambiar(19, "MOD = '*', BIVA1 = 80, CIVA1 = 16.8, TOT = 96.8", "COD = 2");
    Cambiar(20, "TOT = 80", "COD = 2");
    Cambiar(19, "BOR = '*'", "COD = 3");
    Factura(4, 1, {{0, 10}}, 10, {{"BOR", "*"}, {"PERCON", "2008"}, {"SERCON", "V"}, {"DOCCON", 9}});
    Factura(5, 1, {{0, 30}}, 30);
    const auto antes = Todo();
    Listado.clear();
    Titulos.clear();
    f->Barra1Funcion(3);
    EXPECT_EQ(Todo(), antes) << "the simulation writes nothing";
    EXPECT_EQ(Titulos, QStringList({QString::fromUtf8("Resultado de la simulación")}));
    const QStringList simulado = Listado;

    Listado.clear();
    Titulos.clear();
    f->Barra1Funcion(1);
    EXPECT_EQ(Titulos, QStringList({QString::fromUtf8("Resultado de Contabilización")}));
    // The simulation draws no number, so its new line has no entry yet.
    QStringList real = Listado;
    real.replace(6, "2008.A.5 | 15/03/2008 | Cliente Uno");
    EXPECT_EQ(real, simulado);
    EXPECT_EQ(Listado, QStringList({"FACTURAS", "BORRADO", "2008.A.3 | 15/03/2008 | 2008.V.3 | Cliente Doce",
                                    "MODIFICADO", "2008.A.2 | 15/03/2008 | 2008.V.2 | Cliente Uno", "NUEVO",
                                    "2008.A.5 | 15/03/2008 | 2008.V.3 | Cliente Uno", "INCIDENCIAS",
                                    "2008.A.4 | 15/03/2008 | 2008.V.9 | El Asiento no existe en contabilidad"}));
    EXPECT_EQ(Lineas("2008", "V", 2), (std::vector<Apunte>{{1, "70000000", 0, 80},
                                                            {2, "4770000021", 0, 16.8},
                                                            {3, "43000001", 96.8, 0}}));
    // The deleted invoice's entry is gone: its number is the next one again.
    EXPECT_EQ(Lineas("2008", "V", 3), (std::vector<Apunte>{{1, "70000000", 0, 30},
                                                            {2, "4770000021", 0, 6.3},
                                                            {3, "43000001", 36.3, 0}}));
    EXPECT_EQ(Textos(con->Filas("SELECT COD, FAC FROM CON006 ORDER BY COD")),
              QStringList({"1/A.00000001", "2/A.00000002", "3/A.00000005"}));
    EXPECT_EQ(Textos(Empresa("SELECT COD, BOR, MOD, DOCCON FROM F19 ORDER BY COD")),
              QStringList({"1///1", "2///2", "4/*//9", "5///3"}));
    EXPECT_EQ(Empresa("SELECT COUNT(*) FROM F20 WHERE COD = 3")[0][0].toInt(), 0);

    // Nothing left to post.
    avisos.Lineas.clear();
    Cambiar(19, "BOR = ''", "COD = 4");
    Cambiar(19, "DOCCON = 4", "COD = 4");
    Listado.clear();
    f->Barra1Funcion(1);
    EXPECT_TRUE(Listado.isEmpty());
    EXPECT_EQ(avisos.Lineas, QStringList({"No hay datos que contabilizar|"}));
}

// How one invoice becomes its entry: accounts, income by family, discount,
// rounding, the occasional buyer and the kind of the series.
TEST_P(Emitidas, FacturaASuAsiento) {
    Fila(12, {{"COD", 3}, {"NOM", "Arandelas"}, {"CTA", "70030000"}});
    Fila(9, {{"COD", 7}, {"NOM", "Arandela"}, {"FAM", 3}});
    Fila(15, {{"COD", "I"}, {"SER", "I"}, {"CTA", "700"}, {"TIPFAC", 5}});
    using Extra = std::vector<std::pair<const char*, QVariant>>;
    const struct {
        const char* caso;
        int cli;
        std::vector<std::pair<int, double>> lineas;
        double base;
        Extra extra;
        std::vector<Apunte> apuntes;
    } casos[] = {
        {"cuenta 0 es sin cuenta", 12, {{0, 10}}, 10, {},
         {{1, "70000000", 0, 10}, {2, "4770000021", 0, 2.1}, {3, "43000012", 12.1, 0}}},
        {"familias y la de defecto al final", 1, {{7, 25}, {5, 30}, {6, 5}, {0, 5}}, 65, {},
         {{1, "70030000", 0, 25}, {2, "70010000", 0, 30}, {3, "70000000", 0, 10}, {4, "4770000021", 0, 13.65},
          {5, "43000001", 78.65, 0}}},
        {"descuento de cliente", 1, {{5, 60}, {0, 40}}, 90, {{"PORDTO", 10.0}, {"DTOCLI", 10.0}},
         {{1, "70010000", 0, 54}, {2, "70000000", 0, 36}, {3, "4770000021", 0, 18.9}, {4, "43000001", 108.9, 0}}},
        {"redondeo en la primera", 1, {{5, 33.34}, {0, 33.33}}, 66.66, {},
         {{1, "70010000", 0, 33.33}, {2, "70000000", 0, 33.33}, {3, "4770000021", 0, 14}, {4, "43000001", 80.66, 0}}},
    };
    int cod = 10;
    for (const auto& c : casos) Factura(++cod, c.cli, c.lineas, c.base, c.extra);
    // An occasional buyer of customer 1: its name and tax number in the entry.
    Factura(20, 1, {{0, 10}}, 10, {{"NOM", "Comprador Ocasional"}, {"NIF", "X9999999"}});
    // A series of intra-community capital goods.
    Fila(19, {{"ANO", 2008}, {"SER", "I"}, {"COD", 21}, {"FEC", 20080315}, {"CLI", 1}, {"NOM", "Cliente Uno"},
              {"BIVA1", 10.0}, {"PIVA1", 0.0}, {"CIVA1", 0.0}, {"TOT", 10.0}, {"DOCCON", 0}});
    Fila(20, {{"ANO", 2008}, {"SER", "I"}, {"COD", 21}, {"LIN", 1}, {"ART", 0}, {"TOT", 10.0}});
    auto f = Abrir();
    f->Barra1Funcion(1);
    EXPECT_EQ(Textos(con->Filas("SELECT TIPFAC FROM CON006 WHERE FAC = 'I.00000021'")),
              QStringList({QString::number(ClaseOperacion(gfIntraBInversion))}))
        << Listado.join("\n").toStdString();
    cod = 10;
    for (const auto& c : casos) {
        ++cod;
        const auto link = Empresa("SELECT DOCCON FROM F19 WHERE COD = ?", {cod});
        ASSERT_EQ(link.size(), 1u) << c.caso;
        EXPECT_EQ(Lineas("2008", "V", link[0][0].toInt()), c.apuntes) << c.caso << "\n" << Listado.join("\n").toStdString();
    }
    const auto ocasional = con->Filas("SELECT NOMCLI, CIFCLI, CLIPRO FROM CON006 WHERE FAC = 'A.00000020'");
    ASSERT_EQ(ocasional.size(), 1u);
    EXPECT_EQ(Textos(ocasional), QStringList({"Comprador Ocasional/X9999999/43000001"}));
    EXPECT_EQ(Textos(con->Filas("SELECT COD, NOM FROM CON415 WHERE COD = '43000001'")),
              QStringList({"43000001/Cliente Uno"}))
        << "the customer's sub-account keeps the customer's name";
}

// With ten sub-account digits customer 12 without an account is 430, five
// zeros and 12; a code too long for the digits is refused with its reason
// and the invoice keeps its marks.
TEST_P(Emitidas, CuentaDelClientePorLosDigitos) {
    con->Ejecutar("UPDATE CON012 SET DIG = 10 WHERE COD = 1");
    Fila(10, {{"COD", 12345678}, {"NOM", "Largo"}, {"CTA", ""}});
    Factura(1, 12, {{0, 10}}, 10);
    Factura(2, 12345678, {{0, 10}}, 10, {{"NOM", "Largo"}});
    auto f = Abrir();
    f->Barra1Funcion(1);
    EXPECT_EQ(Lineas("2008", "V", 1).back(), (Apunte{3, "4300000012", 12.1, 0}));
    EXPECT_EQ(Listado.value(Listado.indexOf("INCIDENCIAS") + 1),
              QString::fromUtf8("2008.A.2 | 15/03/2008 | La cuenta 43012345678 excede los dígitos contables"));
    EXPECT_EQ(Textos(Empresa("SELECT COD, DOCCON FROM F19 ORDER BY COD")), QStringList({"1/1", "2/0"}));
}

// A customer who keeps the full-length account is posted on the sub-account
// it completes to; one whose rest is longer than the digits is refused.
TEST_P(Emitidas, CuentaCompletaDelCliente) {
    Cambiar(10, "CTA = ?", "COD = 12", {"4300000012"});
    Cambiar(10, "CTA = ?", "COD = 1", {"4300123456"});
    Factura(1, 12, {{0, 10}}, 10);
    Factura(2, 1, {{0, 10}}, 10);
    auto f = Abrir();
    f->Barra1Funcion(1);
    EXPECT_EQ(Lineas("2008", "V", 1).back(), (Apunte{3, "43000012", 12.1, 0})) << Listado.join("\n").toStdString();
    EXPECT_EQ(Textos(con->Filas("SELECT COD FROM CON415 ORDER BY COD")), QStringList({"43000012"}));
    EXPECT_EQ(Listado.value(Listado.indexOf("INCIDENCIAS") + 1),
              QString::fromUtf8("2008.A.2 | 15/03/2008 | La cuenta 4300123456 excede los dígitos contables"));
    EXPECT_EQ(Textos(Empresa("SELECT COD, DOCCON FROM F19 ORDER BY COD")), QStringList({"1/1", "2/0"}));
}

// A write the accounting database refuses in the middle of an invoice's
// entry (its income register): that invoice is left as it was, with the
// engine's reason among the incidences, and nothing of its entry stays; the
// invoice posted before it keeps its entry and link.
TEST_P(Emitidas, UnaEscrituraRechazadaDeshaceSoloEsaFactura) {
    Factura(1, 1, {{0, 10}}, 10);
    Factura(2, 12, {{0, 100}}, 100);
    if (GetParam() == MotorPrueba::Escritorio) {
        con->Ejecutar("CREATE TRIGGER RECHAZO BEFORE INSERT ON CON059 WHEN NEW.IMP >= 50 "
                      "BEGIN SELECT RAISE(ABORT, 'registro rechazado'); END");
    } else {
        con->Ejecutar("CREATE EXCEPTION RECHAZO 'registro rechazado'");
        con->Ejecutar("CREATE TRIGGER RECHAZO FOR CON059 BEFORE INSERT AS BEGIN IF (NEW.IMP >= 50) THEN "
                      "EXCEPTION RECHAZO; END");
    }
    auto f = Abrir();
    f->Barra1Funcion(1);
    EXPECT_EQ(Textos(Empresa("SELECT COD, DOCCON, MOD FROM F19 ORDER BY COD")), QStringList({"1/1/", "2/0/"}));
    EXPECT_EQ(Textos(con->Filas("SELECT COD, FAC FROM CON006 ORDER BY COD")), QStringList({"1/A.00000001"}));
    EXPECT_EQ(Cuantas("CON007"), 3);
    EXPECT_EQ(Cuantas("CON059"), 1);
    EXPECT_EQ(Textos(con->Filas("SELECT COD FROM CON415 ORDER BY COD")), QStringList({"43000001"}))
        << "customer 12's sub-account is not made";
    const QString incidencia = Listado.value(Listado.indexOf("INCIDENCIAS") + 1);
    EXPECT_TRUE(incidencia.startsWith("2008.A.2 | 15/03/2008 | ") && incidencia.contains("registro rechazado"))
        << Listado.join("\n").toStdString();
}

// An invoice another workstation deletes while the run posts it: its entry
// is undone and the incidence says why; the invoice before it stays posted.
TEST_P(Emitidas, LaFacturaBorradaEntretantoNoQuedaContabilizada) {
    // One process holds one connection per desktop folder: no second
    // workstation there.
    if (GetParam() == MotorPrueba::Escritorio) GTEST_SKIP() << "one connection per desktop folder";
    const bool servidor = GetParam() == MotorPrueba::FirebirdServidor;
    const auto s = ServidorFirebirdPruebas();
    auto otra = db::TConexion::Firebird(empresa.Conexion->Base(), servidor ? s.Usuario : "SYSDBA",
                                        servidor ? s.Clave : "masterkey");
    Factura(1, 1, {{0, 10}}, 10);
    Factura(2, 12, {{0, 20}}, 20);
    int vez = 0;
    AlSacarNumeroAsiento() = [&](const QString&, const QString&, int) {
        if (++vez != 2) return;
        for (int n : {20, 19})
            otra->Ejecutar("DELETE FROM " + empresa.App->NombreTabla(n) + " WHERE COD = 2");
    };
    auto f = Abrir();
    f->Barra1Funcion(1);
    AlSacarNumeroAsiento() = nullptr;
    EXPECT_EQ(Textos(Empresa("SELECT COD, DOCCON FROM F19 ORDER BY COD")), QStringList({"1/1"}));
    EXPECT_EQ(Textos(con->Filas("SELECT COD, FAC FROM CON006 ORDER BY COD")), QStringList({"1/A.00000001"}));
    EXPECT_EQ(Cuantas("CON007"), 3);
    EXPECT_EQ(Listado.value(Listado.indexOf("INCIDENCIAS") + 1),
              "2008.A.2 | 15/03/2008 | El registro ya no existe en el fichero 19")
        << Listado.join("\n").toStdString();
}

// Without the eco-tax or shipping income account the run asks first, No
// proposed; No skips the invoices, so nothing is posted.
TEST_P(Emitidas, SinCuentaDeEcotasaOPortesPregunta) {
    Factura(1, 1, {{0, 10}}, 10);
    ParametrosActual().SiEcotasa = true;
    ParametrosActual().SiTransporte = true;
    auto f = Abrir();
    const struct {
        const char *eco, *por, *pregunta;
    } casos[] = {{"", "75900000", " para la Ecotadas, ¿Continuar?"}, {"70500000", "", " para los portes, ¿Continuar?"}};
    for (const auto& c : casos) {
        Cambiar(16, "CTAECO = ?, CTAPOR = ?", "COD = 1", {c.eco, c.por});
        avisos.Preguntas.clear();
        avisos.Lineas.clear();
        f->Barra1Funcion(1);
        ASSERT_EQ(avisos.Preguntas.size(), 1u) << c.pregunta;
        EXPECT_EQ(avisos.Preguntas[0].Linea2, QString::fromUtf8(c.pregunta));
        EXPECT_FALSE(avisos.Preguntas[0].SiPropuesto);
        EXPECT_EQ(avisos.Lineas, QStringList({"No hay datos que contabilizar|"}));
        EXPECT_EQ(Cuantas("CON006"), 0);
    }
}

// A refused invoice and a deleted one whose entry lies in a closed month are
// incidences: each keeps its marks and its entry, and the next run selects
// them again.
TEST_P(Emitidas, LasIncidenciasDejanLaFactura) {
    Factura(1, 1, {{0, 10}}, 10);
    auto f = Abrir();
    f->Barra1Funcion(1);
    // 10 % has no VAT account in the accounting database.
    Factura(2, 1, {{0, 10}}, 10, {{"PIVA1", 10.0}, {"CIVA1", 1.0}, {"TOT", 11.0}});
    Cambiar(19, "BOR = '*'", "COD = 1");
    con->Ejecutar("UPDATE CON020 SET MES = '***' WHERE COD = '2008'");
    for (int vez = 0; vez < 2; ++vez) {
        Listado.clear();
        f->Barra1Funcion(1);
        ASSERT_EQ(Listado.size(), 4) << Listado.join("\n").toStdString();
        EXPECT_EQ(Listado.mid(0, 3), QStringList({"FACTURAS", "INCIDENCIAS",
                                                  QString::fromUtf8("2008.A.1 | 15/03/2008 | 2008.V.1 | El periodo "
                                                                    "contable o el mes está cerrado")}));
        EXPECT_TRUE(Listado[3].startsWith("2008.A.2 | 15/03/2008 | ")) << Listado[3].toStdString();
        EXPECT_EQ(Textos(Empresa("SELECT COD, BOR, DOCCON FROM F19 ORDER BY COD")), QStringList({"1/*/1", "2//0"}));
        EXPECT_EQ(Cuantas("CON006"), 1);
    }
}

VKT_MOTORES_CONTABILIDAD(Emitidas);

}  // namespace
