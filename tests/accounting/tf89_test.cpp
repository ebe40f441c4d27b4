// The posting run of received invoices and supplier payments on an offscreen
// screen: the option and its checks, how an invoice becomes its entry
// (accounts, expense lines, withholding), payments against the bank's
// sub-account, and deleted documents purged through the landed deletes.
#include <QPointer>

#include "accounting/Contabilidad.h"
#include "accounting/PasadasPrueba.h"
#include "accounting/TF87.h"
#include "accounting/TF89.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "einvoice/BorradoFacturas.h"
#include "recordbar/RegistroFormularios.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class Recibidas : public ConPasadas {
protected:
    void SetUp() override {
        ConPasadas::SetUp();
        if (!con) return;
        Fila(15, {{"COD", "C"}, {"SER", "K"}, {"CTA", "600"}, {"TIPFAC", 1}});
        Fila(11, {{"COD", 3}, {"NOM", "Proveedor Tres"}, {"NIF", "B33333333"}, {"CTA", "0"}});
        Fila(11, {{"COD", 4}, {"NOM", "Proveedor Cuatro"}, {"NIF", "B44444444"}, {"CTA", "40000444"}});
        Fila(39, {{"COD", 1}, {"NOM", "Luz"}, {"CTA", "62800000"}});
        Fila(39, {{"COD", 2}, {"NOM", "Sin cuenta"}, {"CTA", ""}});
    }
    // Purchase invoice cod of series C on 2008-04-15 of supplier pro: one
    // base at 21 % and its expense lines (concept, amount).
    void Factura(int cod, int pro, double base, std::vector<std::pair<int, double>> gastos, Campos extra = {}) {
        const double cuota = std::round(base * 21) / 100;
        Campos c{{"ANO", 2008},  {"SER", "C"},   {"COD", cod},       {"FEC", 20080415}, {"PRO", pro},
                 {"BIVA1", base}, {"PIVA1", 21.0}, {"CIVA1", cuota},   {"TOTIVA", cuota}, {"TOT", base + cuota},
                 {"DOCCON", 0},  {"BOR", ""},     {"MOD", ""}};
        for (const auto& e : extra) {
            auto it = std::find_if(c.begin(), c.end(), [&](auto& x) { return QString(x.first) == e.first; });
            if (it != c.end()) it->second = e.second;
            else c.push_back(e);
        }
        Fila(35, c);
        for (auto [con, imp] : gastos) Fila(36, {{"ANO", 2008}, {"SER", "C"}, {"COD", cod}, {"CON", con}, {"IMP", imp}});
    }
    void Pago(int fac, int cod, int pro, Campos extra) {
        Campos c{{"ANO", 2008}, {"SER", "C"},   {"FAC", fac},     {"COD", cod},  {"PRO", pro},
                 {"IMPCOB", 30.0}, {"COB", "*"}, {"FPAG", 20080420}, {"DOCCON", 0}, {"BOR", ""}, {"MOD", ""}};
        for (const auto& e : extra) {
            auto it = std::find_if(c.begin(), c.end(), [&](auto& x) { return QString(x.first) == e.first; });
            if (it != c.end()) it->second = e.second;
            else c.push_back(e);
        }
        Fila(38, c);
    }
};

TEST_P(Recibidas, LaOpcionYSusComprobaciones) {
    RegistrarFormulariosContabilidad();
    std::unique_ptr<QWidget> w(CrearFormulario(89));
    ASSERT_TRUE(w);
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Contabilización de Facturas Recibidas"));
    auto* f = static_cast<TF89*>(w.get());
    EXPECT_EQ(f->Periodo->Text(), "2008");
    EXPECT_EQ(f->TSeries, QStringList({"A", "C"}));
    EXPECT_EQ(f->Pagos->Text(), "*");
    w.reset();
    const struct {
        const char* caso;
        std::function<void()> preparar, deshacer;
        const char* aviso;
    } casos[] = {
        {"parametros", [] { ParametrosActual().NuevoEnlace = true; }, [] { ParametrosActual().NuevoEnlace = false; },
         "Se han cambiado los datos de paramentros|Debera antes Cerrar y volver a abrir la aplicación"},
        {"sin contabilidad", [this] { empresa.App->ExisteAplicacion[8] = false; },
         [this] { empresa.App->ExisteAplicacion[8] = true; }, "No se puede conectar con contabilidad|"},
        {"sin digitos", [this] { con->Ejecutar("UPDATE CON012 SET DIG = 0 WHERE COD = 1"); }, [] {},
         "Deberá indicar en parametros de contabilidad el Nº de digitos|"},
    };
    for (const auto& c : casos) {
        c.preparar();
        avisos.Lineas.clear();
        QPointer<QWidget> v = new TF89;
        v->show();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(!v || !v->isVisible()) << c.caso;
        delete v.data();
        EXPECT_EQ(avisos.Lineas, QStringList({QString::fromUtf8(c.aviso)})) << c.caso;
        c.deshacer();
    }
}

// Accounts and expense lines: the concept's account or the series', the
// supplier's own account as stored or 400 and its code, the supplier's
// invoice number, the one line of an invoice without expense lines.
TEST_P(Recibidas, FacturaASuAsiento) {
    const struct {
        const char* caso;
        int pro;
        double base;
        std::vector<std::pair<int, double>> gastos;
        Campos extra;
        std::vector<Apunte> apuntes;
    } casos[] = {
        {"concepto y serie, 400 y el codigo", 3, 100, {{1, 70}, {2, 30}}, {},
         {{1, "62800000", 70, 0}, {2, "60000000", 30, 0}, {3, "4720000021", 21, 0}, {4, "40000003", 0, 121}}},
        {"cuenta propia tal cual", 4, 10, {{1, 10}}, {{"SFAC", "FP-77"}},
         {{1, "62800000", 10, 0}, {2, "4720000021", 2.1, 0}, {3, "40000444", 0, 12.1}}},
        {"sin lineas de gasto", 3, 50, {}, {},
         {{1, "60000000", 50, 0}, {2, "4720000021", 10.5, 0}, {3, "40000003", 0, 60.5}}},
    };
    int cod = 0;
    for (const auto& c : casos) Factura(++cod, c.pro, c.base, c.gastos, c.extra);
    auto f = Abrir<TF89>();
    f->Barra1Funcion(1);
    cod = 0;
    for (const auto& c : casos) {
        ++cod;
        const auto link = Empresa("SELECT PERCON, SERCON, DOCCON FROM F35 WHERE COD = ?", {cod});
        ASSERT_EQ(link.size(), 1u) << c.caso;
        EXPECT_EQ(Lineas("2008", "K", link[0][2].toInt()), c.apuntes) << c.caso << "\n" << Listado.join("\n").toStdString();
    }
    EXPECT_EQ(Contab("SELECT FAC FROM CON006 ORDER BY COD"), QStringList({"C.1", "FP-77", "C.3"}));
    EXPECT_EQ(Grupo("FACTURAS", "NUEVO"), QStringList({"2008.C.1 | 15/04/2008 | 2008.K.1 | Proveedor Tres",
                                                         "2008.C.2 | 15/04/2008 | 2008.K.2 | Proveedor Cuatro",
                                                         "2008.C.3 | 15/04/2008 | 2008.K.3 | Proveedor Tres"}));
}

// Every expense line up to 100 is posted; an invoice with more is refused
// whole and keeps its marks.
TEST_P(Recibidas, HastaCienLineasDeGasto) {
    for (int n : {100, 101}) {
        std::vector<std::pair<int, double>> gastos;
        for (int k = 1; k <= n; ++k) gastos.emplace_back(k, 1.0);
        Factura(n, 3, n, gastos);
    }
    auto f = Abrir<TF89>();
    f->Barra1Funcion(1);
    EXPECT_EQ(Contab("SELECT COUNT(*) FROM CON007 WHERE COD = 1 AND DEB = 1"), QStringList({"100"}));
    EXPECT_EQ(Grupo("FACTURAS", "INCIDENCIAS"),
              QStringList({QString::fromUtf8("2008.C.101 | 15/04/2008 | La factura tiene más de 100 líneas de gastos")}));
    EXPECT_EQ(Texto("SELECT COD, DOCCON FROM F35 ORDER BY COD"), QStringList({"100/1", "101/0"}));
}

// A changed invoice is posted again under its number; a deleted one loses its
// entry and is purged with its expense lines (its analytic lines stay with
// the purchase delete); the simulation before changes nothing.
TEST_P(Recibidas, ModificadaYBorrada) {
    Factura(1, 3, 100, {{1, 100}});
    Factura(2, 3, 10, {{1, 6}, {2, 4}});
    auto f = Abrir<TF89>();
    f->Barra1Funcion(1);
    Cambiar(35, "MOD = '*', BIVA1 = 80, CIVA1 = 16.8, TOTIVA = 16.8, TOT = 96.8", "COD = 1");
    Cambiar(36, "IMP = 80", "COD = 1");
    Cambiar(35, "BOR = '*'", "COD = 2");
    const auto antes = std::make_pair(Texto("SELECT COD, BOR, MOD, DOCCON FROM F35 ORDER BY COD"),
                                      Contab("SELECT COD, LIN, CTA, DEB, HAB FROM CON007 ORDER BY COD, LIN"));
    Listado.clear();
    f->Barra1Funcion(3);
    EXPECT_EQ(Titulos.back(), QString::fromUtf8("Resultado de la simulación"));
    EXPECT_EQ(std::make_pair(Texto("SELECT COD, BOR, MOD, DOCCON FROM F35 ORDER BY COD"),
                             Contab("SELECT COD, LIN, CTA, DEB, HAB FROM CON007 ORDER BY COD, LIN")),
              antes);
    const QStringList simulado = Listado;
    Listado.clear();
    f->Barra1Funcion(1);
    EXPECT_EQ(Listado, simulado);
    EXPECT_EQ(Listado, QStringList({"FACTURAS", "BORRADO", "2008.C.2 | 15/04/2008 | 2008.K.2 | Proveedor Tres",
                                    "MODIFICADO", "2008.C.1 | 15/04/2008 | 2008.K.1 | Proveedor Tres"}));
    EXPECT_EQ(Lineas("2008", "K", 1), (std::vector<Apunte>{{1, "62800000", 80, 0},
                                                            {2, "4720000021", 16.8, 0},
                                                            {3, "40000003", 0, 96.8}}));
    EXPECT_TRUE(Lineas("2008", "K", 2).empty());
    EXPECT_EQ(Texto("SELECT COD FROM F35"), QStringList({"1"}));
    EXPECT_EQ(Texto("SELECT COD, CON FROM F36 ORDER BY COD, CON"), QStringList({"1/1"}));
}

// Payments: against the bank's sub-account over the payment's own; without
// account an incidence; deleted through the invoice's delete, a posted one
// loses its entry and is purged; without payment series a message, and the
// invoices are still listed.
TEST_P(Recibidas, Pagos) {
    Fila(15, {{"COD", "D"}, {"SER", "K"}, {"CTA", "600"}});
    Pago(1, 1, 3, {{"CTAPAG", "57000001"}});
    Pago(1, 2, 3, {{"CTAPAG", "57000001"}, {"BAN", 1}});
    Pago(1, 3, 3, {});
    Pago(1, 4, 3, {{"CTAPAG", "57000001"}, {"COB", ""}});
    auto f = Abrir<TF89>();
    f->Barra1Funcion(1);
    EXPECT_EQ(Grupo("PAGOS", "NUEVO"), QStringList({"2008.C.1.1 | 20/04/2008 | 2008.P.1 | Proveedor Tres",
                                                      "2008.C.1.2 | 20/04/2008 | 2008.P.2 | Proveedor Tres"}))
        << Listado.join("\n").toStdString();
    EXPECT_EQ(Grupo("PAGOS", "INCIDENCIAS"),
              QStringList({"2008.C.1.3 | 20/04/2008 | La Cuenta de cobro no tiene asignado Subcuenta contable"}));
    EXPECT_EQ(Lineas("2008", "P", 1), (std::vector<Apunte>{{1, "40000003", 30, 0}, {2, "57000001", 0, 30}}));
    EXPECT_EQ(Lineas("2008", "P", 2), (std::vector<Apunte>{{1, "40000003", 30, 0}, {2, "57200000", 0, 30}}));

    BlanquearPagosFacturasCompra(2008, "C", 1, 1);
    Listado.clear();
    f->Barra1Funcion(1);
    EXPECT_EQ(Grupo("PAGOS", "BORRADO"), QStringList({"2008.C.1.1 | 2008.P.1 | Proveedor Tres",
                                                        "2008.C.1.2 | 2008.P.2 | Proveedor Tres"}))
        << Listado.join("\n").toStdString();
    EXPECT_EQ(Cuantas("CON006"), 0);
    EXPECT_TRUE(Texto("SELECT COD FROM F38").isEmpty());

    Factura(1, 3, 10, {{1, 10}});
    Cambiar(16, "SERPAG = ''", "COD = 1");
    avisos.Lineas.clear();
    Listado.clear();
    f->Barra1Funcion(1);
    EXPECT_EQ(avisos.Lineas, QStringList({QString::fromUtf8("No se ha configurado la serie de contabilización de Pagos|")}));
    EXPECT_EQ(Grupo("FACTURAS", "NUEVO").size(), 1);
}

// A supplier whose account is stored full length ("4000000007" at 8 digits)
// has one sub-account: the transfer makes 40000007, and its invoice and its
// payment post on it, as a customer's do.
TEST_P(Recibidas, CuentaCompletaDelProveedorEnUnaSubcuenta) {
    Fila(11, {{"COD", 7}, {"NOM", "Proveedor Siete"}, {"NIF", "B77777777"}, {"CTA", "4000000007"}});
    Factura(1, 7, 100, {{1, 100}});
    Pago(1, 1, 7, {{"CTAPAG", "57000001"}});
    TF87 traspaso;
    traspaso.show();
    QApplication::processEvents();
    ASSERT_TRUE(traspaso.isVisible()) << avisos.Lineas.join("; ").toStdString();
    traspaso.Proveedores->SetValor("*");
    traspaso.Barra1Funcion(1);
    EXPECT_TRUE(traspaso.Omitidas.isEmpty()) << traspaso.Omitidas.join("; ").toStdString();
    auto f = Abrir<TF89>();
    f->Barra1Funcion(1);
    EXPECT_EQ(Lineas("2008", "K", 1), (std::vector<Apunte>{{1, "62800000", 100, 0},
                                                            {2, "4720000021", 21, 0},
                                                            {3, "40000007", 0, 121}}))
        << Listado.join("\n").toStdString();
    EXPECT_EQ(Lineas("2008", "P", 1), (std::vector<Apunte>{{1, "40000007", 30, 0}, {2, "57000001", 0, 30}}));
    // The chart holds that one sub-account of the supplier, and the entries
    // name no other.
    EXPECT_EQ(Contab("SELECT COD FROM CON415 WHERE NOM = 'Proveedor Siete'"), QStringList({"40000007"}));
    EXPECT_TRUE(Contab("SELECT COD FROM CON415 WHERE COD = '4000000007'").isEmpty());
    EXPECT_EQ(Contab("SELECT DISTINCT CTA FROM CON007 WHERE CTA LIKE '400%'"), QStringList({"40000007"}));
}

// A user without the save right on the purchase invoices: the run writes
// nothing and says so.
TEST_P(Recibidas, SinDerechoDeGrabarNoContabiliza) {
    Factura(1, 4, 100, {{1, 100}});
    SinDerecho(35);
    auto f = Abrir<TF89>();
    f->Barra1Funcion(1);
    EXPECT_EQ(avisos.Lineas, QStringList({AvisoSinGrabar()}));
    EXPECT_EQ(Cuantas("CON006"), 0);
    EXPECT_EQ(Texto("SELECT DOCCON FROM F35"), QStringList({"0"}));
}

VKT_MOTORES_CONTABILIDAD(Recibidas);

}  // namespace
