// The supplier payments screen on desktop tables and Firebird: option 55
// opens it empty; the filters and orders of the list, re-ordered in memory;
// the operations on the line read (full and partial payment, back to pending,
// a new payment, the delete) with their refusals; the rest of a partial
// payment written with the line or not at all, and numbered apart from
// another workstation's; cursor keys; the supplier form's entry; the
// sub-account completed through the accounting hooks.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "masters/TF11.h"
#include "recordbar/Barra.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "purchases/Compras.h"
#include "purchases/PagosProveedor.h"
#include "purchases/TF55.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "comun/GuardaTransacciones.h"
#include "platform/ui/GuardaAvisos.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

const QString S = QStringLiteral("*");

// While another workstation (here a second connection of this process) holds
// a transaction, only a message shown inside this workstation's own one is a
// fault.
db::TConexion* gPropia = nullptr;
QString GuardaPropia(const QString& l1, const QString& l2) {
    if (!gPropia || !gPropia->EnTransaccion()) return {};
    ADD_FAILURE() << "a message was shown inside the save's transaction: " << l1.toStdString() << " / " << l2.toStdString();
    return QStringLiteral("inside a transaction");
}

class PagosProveedores : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(4, 6, 7, 11, 15, 16, 23, 25, 26, 35, 38);
        empresa.App->Moneda = MoEuros;
        Fila(16, {{"COD", 1}, {"BANPAG", 3}});
        Fila(7, {{"COD", 3}, {"NOM", "Banco Pagos"}});
        Fila(7, {{"COD", 4}, {"NOM", "Caja Transferencias"}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}});
        Fila(6, {{"COD", 2}, {"NOM", "Transferencia"}, {"BAN", 4}});
        Fila(15, {{"COD", "A"}, {"NOM", "Compras"}});
        Fila(11, {{"COD", 7}, {"NOM", "Suministros Norte"}, {"PAG", 1}});
        Fila(11, {{"COD", 8}, {"NOM", "Papeleria Sur"}, {"PAG", 2}});
        // Invoice 1 of supplier 7: one pending payment; invoice 2 of supplier
        // 8: one pending and one paid and posted; invoice 4 of supplier 7:
        // one paid; invoice 3: a deleted one.
        Pago(1, 1, 7, 100, 20260110);
        Pago(2, 1, 8, 80, 20260105, 2);
        Pago(2, 2, 8, 60, 20260301, 2, 20260120, 12);
        Pago(4, 1, 7, 50, 20260210, 1, 20260115);
        Pago(3, 1, 7, 40, 20260101);
        Insertar("UPDATE " + Tabla(38) + " SET BOR = '*' WHERE FAC = 3", {});
        ui::EstablecerServicioAvisos(&av);
        RegistrarCompras();
        forma.reset(static_cast<TF55*>(CrearFormulario(55)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    void TearDown() override {
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        ServiciosReglas().DigitosContables = nullptr;
        ServiciosReglas().CompletarCuenta = nullptr;
        EmpresaReglas::TearDown();
    }
    // A payment of 2026/A/fac; paid on fpag (0 pending), posted as doc.
    void Pago(int fac, int cod, int pro, double tot, int fvto, int pag = 1, int fpag = 0, int doc = 0) {
        Fila(38, {{"ANO", 2026}, {"SER", "A"}, {"FAC", fac}, {"COD", cod}, {"PRO", pro}, {"TOT", tot},
                  {"IMPPEN", fpag ? 0.0 : tot}, {"IMPCOB", fpag ? tot : 0.0}, {"COB", fpag ? "*" : ""},
                  {"FVTO", fvto}, {"FPAG", fpag}, {"PAG", pag}, {"BAN", fpag ? 3 : 0}, {"DOCCON", doc},
                  {"OBS", fpag ? "pagado" : ""}});
    }
    TEntrada* E(const char* n) { return forma->Controles[n]; }
    void Cargar(int condicion, int orden = 1) {
        forma->BusquedaPagos = CondicionesPagos{};
        forma->BusquedaPagos.Ano = 2026;
        forma->BusquedaPagos.Condicion = condicion;
        forma->BusquedaPagos.Orden = orden;
        forma->VisualizarRecibos();
    }
    // The list as "LIN:FAC-COD" in its order.
    QString Lista() {
        QStringList r;
        db::TTablaMemoria& t = *forma->FicBarra;
        for (t.First(); !t.Eof(); t.Next())
            r << QString("%1:%2-%3").arg(t.Valor("LIN").toInt()).arg(t.Valor("FAC").toInt()).arg(t.Valor("COD").toInt());
        return r.join(' ');
    }
    // Reads the line of payment fac-cod of the list.
    void Leer(int fac, int cod) {
        ASSERT_TRUE(forma->FicBarra->Locate({"FAC", "COD"}, {fac, cod})) << fac << "-" << cod;
        E("Linea")->SetVe(forma->FicBarra->Valor("LIN").toInt());
        forma->Barra1->SalidaCampoClave(1, E("Linea"));
    }
    QVariantList Pagado(int fac, int cod, const QString& campos) {
        const auto f = Filas("SELECT " + campos + " FROM " + Tabla(38) + " WHERE FAC = ? AND COD = ?", {fac, cod});
        return f.empty() ? QVariantList() : f[0];
    }
    QString Foto() {
        QStringList r;
        for (const QVariantList& f : Filas("SELECT * FROM " + Tabla(38))) {
            QStringList c;
            for (const QVariant& v : f) c << v.toString();
            r << c.join('|');
        }
        r.sort();
        return r.join('\n');
    }
    QString Mensajes() const { return av.Mensajes.join(" | "); }
    struct Respuestas : AvisosEnLista {
        bool Confirmar(const QString& l1, const QString& l2, bool si) override {
            Anotar(l1, l2, si);
            return respuesta;
        }
        bool respuesta = true;
    } av;
    std::unique_ptr<TF55> forma;
};

TEST_P(PagosProveedores, LaOpcion55AbreVaciaConElAnoActual) {
    EXPECT_EQ(forma->windowTitle(), "Acceso a Pagos");
    EXPECT_EQ(forma->FicBarra->RecordCount(), 0);
    EXPECT_EQ(E("Anogeneral")->Ve(), AnoActual());
    EXPECT_EQ(E("Condiciones")->Ve(), 1);
    EXPECT_EQ(E("Orden")->Ve(), 1);
    // Choosing "Todos" in the view loads the list.
    E("Anogeneral")->SetVe(2026);
    E("Anogeneral")->OnSalidaconCambio(nullptr);
    E("Condiciones")->SetVe(3);
    E("Condiciones")->OnSalida(nullptr);
    EXPECT_EQ(forma->FicBarra->RecordCount(), 4);
}

// The view, the order and the other filters; deleted payments never show.
TEST_P(PagosProveedores, FiltrosYOrdenesDeLaLista) {
    struct Caso {
        int condicion, orden;
        int proveedor, factura, desde, hasta;
        const char* lista;
    };
    const Caso casos[] = {
        {1, 1, 0, 0, 0, 0, "1:2-1 2:1-1"},
        {2, 1, 0, 0, 0, 0, "1:4-1 2:2-2"},
        {3, 2, 0, 0, 0, 0, "1:1-1 2:2-1 3:4-1 4:2-2"},  // by payment date, pending first
        {3, 3, 0, 0, 0, 0, "1:1-1 2:2-1 3:2-2 4:4-1"},
        {3, 1, 8, 0, 0, 0, "1:2-1 2:2-2"},
        {3, 1, 0, 4, 0, 0, "1:4-1"},
        {3, 1, 0, 0, 20260106, 20260228, "1:1-1 2:4-1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        forma->BusquedaPagos = CondicionesPagos{};
        forma->BusquedaPagos.Ano = 2026;
        forma->BusquedaPagos.Condicion = c.condicion;
        forma->BusquedaPagos.Orden = c.orden;
        forma->BusquedaPagos.Proveedor = c.proveedor;
        forma->BusquedaPagos.Factura = c.factura;
        forma->BusquedaPagos.FVtoIni = c.desde;
        forma->BusquedaPagos.FVtoFin = c.hasta;
        forma->VisualizarRecibos();
        EXPECT_EQ(Lista(), c.lista);
    }
    // The supplier's name comes with the row.
    ASSERT_TRUE(forma->FicBarra->Locate({"FAC"}, {4}));
    EXPECT_EQ(forma->FicBarra->Valor("NOMPRO").toString(), "Suministros Norte");
    // A series filter with an apostrophe is a value, not a condition.
    forma->BusquedaPagos.Serie = "A' OR '1'='1";
    forma->VisualizarRecibos();
    EXPECT_EQ(Lista(), "");
}

// The load cancelled in its progress window keeps what it read so far.
TEST_P(PagosProveedores, LaCargaCanceladaConservaLoLeido) {
    QString mensaje;
    // Cancelled as soon as the progress window names the first receipt read
    // (while it waits to be shown it names none yet).
    QTimer cancelar;
    QObject::connect(&cancelar, &QTimer::timeout, [&] {
        TFormularioMensaje* m = MensajeAbierto();
        if (!m || m->Mensaje2.isEmpty()) return;
        mensaje = m->Mensaje1 + " / " + m->Mensaje2;
        m->CancelacionPulsada();
        cancelar.stop();
    });
    cancelar.start(0);
    Cargar(3);
    cancelar.stop();
    EXPECT_EQ(Lista(), "1:2-1");
    EXPECT_EQ(mensaje, "Leyendo Recibos... / Recibo: 2026.A.2.1");
    // Loaded again, all of them.
    Cargar(3);
    EXPECT_EQ(Lista(), "1:2-1 2:1-1 3:4-1 4:2-2");
}

// Re-ordering works on the rows in memory: the same lines, numbered 1 to n
// again, without reading the file (a payment removed meanwhile stays).
TEST_P(PagosProveedores, ReordenarNoVuelveALeerElFichero) {
    Cargar(3, 1);
    EXPECT_EQ(Lista(), "1:2-1 2:1-1 3:4-1 4:2-2");
    Insertar("DELETE FROM " + Tabla(38) + " WHERE FAC = 4", {});
    E("Orden")->SetVe(3);
    E("Orden")->OnSalida(nullptr);
    EXPECT_EQ(Lista(), "1:1-1 2:2-1 3:2-2 4:4-1");
    E("Orden")->SetVe(2);
    E("Orden")->OnSalida(nullptr);
    EXPECT_EQ(Lista(), "1:1-1 2:2-1 3:4-1 4:2-2");
}

TEST_P(PagosProveedores, PagoCompletoConLaCuentaPorDefecto) {
    Cargar(1);
    struct Caso {
        int fac;
        int cuenta;  // BANPAG, or the payment method's account
    };
    for (const Caso& c : {Caso{1, 3}, Caso{2, 4}}) {
        SCOPED_TRACE(c.fac);
        Leer(c.fac, 1);
        EXPECT_TRUE(forma->Operaciones[0]->isEnabled());
        EXPECT_FALSE(forma->Operaciones[3]->isEnabled());
        forma->Barra1Funcion(6);
        EXPECT_EQ(forma->Elegida(), OperacionPago::Completo);
        EXPECT_EQ(E("CuentaPago")->Ve(), c.cuenta);
        EXPECT_EQ(E("FechaPago")->Vf(), Hoy());
        ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
        const double tot = c.fac == 1 ? 100.0 : 80.0;
        EXPECT_EQ(Pagado(c.fac, 1, "IMPCOB, IMPPEN, COB, FPAG, BAN, MOD"), (QVariantList{tot, 0.0, S, Hoy(), c.cuenta, S}));
        EXPECT_EQ(forma->Elegida(), OperacionPago::Ninguna);
    }
    // Both paid: the pending list is empty after the reloads.
    EXPECT_EQ(Lista(), "");
}

// Partial payment of 30.00 on 100.00: the line becomes a paid payment of
// 30.00 and payment 2 of 70.00 stays pending, shown after the reload; the
// amounts that leave nothing paid or nothing pending are refused.
TEST_P(PagosProveedores, PagoParcialDejaElRestoPendiente) {
    Cargar(1);
    const QString antes = Foto();
    for (double pagado : {100.0, 0.0, -5.0, 120.0}) {
        SCOPED_TRACE(pagado);
        av.Mensajes.clear();
        Leer(1, 1);
        forma->Barra1Funcion(7);
        E("TotalPagado")->SetV(pagado);
        E("TotalPagado")->OnSalidaconCambio(nullptr);
        EXPECT_FALSE(forma->Barra1->Grabacion());
        EXPECT_EQ(av.Mensajes.filter("No hay cantidad pendiente").size(), 1) << Mensajes().toStdString();
        EXPECT_EQ(Foto(), antes);
    }
    Leer(1, 1);
    forma->Barra1Funcion(7);
    E("TotalPagado")->SetV(30);
    E("TotalPagado")->OnSalidaconCambio(nullptr);
    EXPECT_DOUBLE_EQ(E("TotalPendiente")->V(), 70.0);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Pagado(1, 1, "TOT, IMPCOB, IMPPEN, COB"), (QVariantList{30.0, 30.0, 0.0, S}));
    EXPECT_EQ(Pagado(1, 2, "TOT, IMPCOB, IMPPEN, COB, PRO, FVTO, MOD"),
              (QVariantList{70.0, 0.0, 70.0, QString(), 7, 20260110, S}));
    EXPECT_EQ(Contar(38, "FAC = 1"), 2);
    // The reloaded list stands on the rest.
    EXPECT_EQ(E("Factura")->Ve(), 1);
    EXPECT_EQ(E("Recibo")->Ve(), 2);
    EXPECT_DOUBLE_EQ(E("TotalPendiente")->V(), 70.0);
}

TEST_P(PagosProveedores, SinOperacionOSinCuentaNoSeGraba) {
    Cargar(1);
    const QString antes = Foto();
    Leer(1, 1);
    EXPECT_FALSE(forma->Barra1->Grabacion());
    forma->Barra1Funcion(6);
    E("CuentaPago")->SetVe(0);
    EXPECT_FALSE(forma->Barra1->Grabacion());
    EXPECT_EQ(av.Mensajes.filter("Seleccione el tipo de pago").size(), 1) << Mensajes().toStdString();
    EXPECT_EQ(av.Mensajes.filter("No ha Indicado cuenta de pago").size(), 1) << Mensajes().toStdString();
    EXPECT_EQ(Foto(), antes);
}

// A paid payment goes back to pending while not posted; a posted one is
// refused with its text and nothing is written.
TEST_P(PagosProveedores, VolverAPendiente) {
    Cargar(2);
    Leer(4, 1);
    EXPECT_FALSE(forma->Operaciones[0]->isEnabled());
    EXPECT_TRUE(forma->Operaciones[3]->isEnabled());
    forma->Barra1Funcion(11);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Pagado(4, 1, "IMPPEN, IMPCOB, FPAG, BAN, OBS, COB"), (QVariantList{50.0, 0.0, 0, 0, QString(), QString()}));
    const QString antes = Foto();
    Leer(2, 2);
    forma->Barra1Funcion(11);
    EXPECT_FALSE(forma->Barra1->Grabacion());
    EXPECT_EQ(av.Mensajes.filter(QString::fromUtf8("El recibo está contabilizado, deberá borrarlo y volvelo a crear")).size(), 1)
        << Mensajes().toStdString();
    EXPECT_EQ(Foto(), antes);
}

// A payment by hand: invoice 0, the next number of its year and series
// among those, NUE "*", pending its amount; without an amount it is refused.
TEST_P(PagosProveedores, PagoNuevoAMano) {
    Fila(38, {{"ANO", AnoActual()}, {"SER", "A"}, {"FAC", 0}, {"COD", 1}, {"PRO", 7}, {"TOT", 5.0}, {"IMPPEN", 5.0}});
    Cargar(1);
    forma->Barra1Funcion(9);
    EXPECT_EQ(forma->Elegida(), OperacionPago::Nuevo);
    EXPECT_EQ(E("Ano")->Ve(), AnoActual());
    EXPECT_FALSE(E("Factura")->isVisible());
    E("Serie")->SetText("A");
    E("Serie")->OnSalidaconCambio(nullptr);
    EXPECT_EQ(E("Recibo")->Ve(), 2);
    E("Proveedor")->SetVe(8);
    E("Proveedor")->OnSalidaconCambio(nullptr);
    EXPECT_EQ(E("FormaPago")->Ve(), 2);
    EXPECT_FALSE(forma->Barra1->Grabacion());
    EXPECT_EQ(av.Mensajes.filter("No hay importe del recibo").size(), 1) << Mensajes().toStdString();
    E("FechaVto")->SetVf(20260401);
    E("ImporteRecibo")->SetV(45);
    E("ImporteRecibo")->OnSalidaconCambio(nullptr);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    const auto f = Filas("SELECT FAC, PRO, TOT, IMPPEN, NUE, MOD, PAG FROM " + Tabla(38) + " WHERE ANO = ? AND FAC = 0 AND COD = 2",
                         {AnoActual()});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0], (QVariantList{0, 8, 45.0, 45.0, S, S, 2}));
}

// The delete marks the payment BOR "*" and it leaves the list; with "Recibo
// Pendiente" chosen an unposted payment is removed instead.
TEST_P(PagosProveedores, BorrarMarcaElPago) {
    Cargar(3);
    E("Linea")->SetVe(99);
    forma->Barra1Funcion(2);
    EXPECT_EQ(av.Mensajes.filter("No ha seleccionado el recibo a borrar").size(), 1) << Mensajes().toStdString();
    Leer(1, 1);
    av.respuesta = false;
    forma->Barra1Funcion(2);
    EXPECT_EQ(Pagado(1, 1, "BOR"), QVariantList{QString()});
    av.respuesta = true;
    forma->Barra1Funcion(2);
    EXPECT_EQ(Pagado(1, 1, "BOR"), QVariantList{S});
    EXPECT_EQ(Lista(), "1:2-1 2:4-1 3:2-2");
    Leer(4, 1);
    forma->Barra1Funcion(11);
    forma->Barra1Funcion(2);
    EXPECT_TRUE(Pagado(4, 1, "BOR").isEmpty());
    EXPECT_EQ(Lista(), "1:2-1 2:2-2");
}

// Up finds the nearest line below, down the next within eight, and from the
// last line a new record.
TEST_P(PagosProveedores, TeclasDelCursor) {
    Cargar(3);
    Leer(2, 2);  // line 4
    forma->Barra1Funcion(43);
    EXPECT_EQ(E("Linea")->Ve(), 3);
    forma->Barra1Funcion(43), forma->Barra1Funcion(43), forma->Barra1Funcion(43);
    EXPECT_EQ(E("Linea")->Ve(), 1);
    forma->Barra1Funcion(44);
    EXPECT_EQ(E("Linea")->Ve(), 2);
    EXPECT_EQ(E("Factura")->Ve(), 1);
    Leer(2, 2);
    forma->Barra1Funcion(44);
    EXPECT_TRUE(forma->Barra1->Insertar);
    EXPECT_EQ(E("Factura")->Ve(), 0);
}

// The supplier form's history opens a payment: all the payments of its
// invoice, paid and pending, with the chosen one read.
TEST_P(PagosProveedores, DesdeLaFichaDelProveedor) {
    ASSERT_TRUE(HayVisorRegistro(55));
    MostrarRegistro(55, forma.get(), {8, 2026, "A", 2, 2});
    EXPECT_EQ(Lista(), "1:2-1 2:2-2");
    EXPECT_EQ(E("Recibo")->Ve(), 2);
    EXPECT_DOUBLE_EQ(E("ImporteRecibo")->V(), 60.0);
    EXPECT_EQ(E("Condiciones")->Ve(), 3);
}

// The same from the supplier's card: its payments page opens the payments
// window on the payment chosen there.
TEST_P(PagosProveedores, LaFichaDelProveedorAbreElPagoElegido) {
    TF11 ficha(ModulosProveedores{.Historico = true});
    ficha.show();
    ficha.Barra1->Inicializar(false, false);
    ficha.AnoHistorico = 2027;
    ficha.AtrasHistorialClick();
    ficha.Controles["Codigo"]->SetVe(8);
    ficha.Barra1->SalidaCampoClave(1, ficha.Controles["Codigo"]);
    ficha.CuadernoHistorico->setCurrentIndex(3);
    int lin = 0;
    auto c = ficha.TablaHistorico(3)->ClonarCursor();
    for (c->First(); !c->Eof(); c->Next())
        if (c->Entero("FAC") == 2 && c->Entero("COD") == 1) lin = c->Entero("LIN");
    ASSERT_NE(lin, 0) << Mensajes().toStdString();
    ficha.AbrirDocumentoHistorico(3, lin);
    EXPECT_EQ(Lista(), "1:2-1 2:2-2");
    EXPECT_EQ(E("Recibo")->Ve(), 1);
    EXPECT_DOUBLE_EQ(E("ImporteRecibo")->V(), 80.0);
    EXPECT_EQ(E("ProveedorGeneral")->Ve(), 8);
}

TEST_P(PagosProveedores, LaSubcuentaSeCompletaConLosDigitosContables) {
    Cargar(1);
    Leer(1, 1);
    E("Subcuenta")->SetText("572.1");
    E("Subcuenta")->OnSalidaconCambio(nullptr);
    EXPECT_EQ(E("Subcuenta")->Text(), "572.1");
    ServiciosReglas().DigitosContables = [] { return 8; };
    ServiciosReglas().CompletarCuenta = [](const QString& c) {
        const QStringList p = c.split('.');
        return p[0] + QString(8 - p[0].size() - p[1].size(), '0') + p[1];
    };
    E("Subcuenta")->OnSalidaconCambio(nullptr);
    EXPECT_EQ(E("Subcuenta")->Text(), "57200001");
    ServiciosReglas().CompletarCuenta = [](const QString&) -> QString { throw db::ErrorBD("sin contabilidad"); };
    E("Subcuenta")->SetText("400.7");
    E("Subcuenta")->OnSalidaconCambio(nullptr);
    EXPECT_EQ(E("Subcuenta")->Text(), "400.7");
    EXPECT_TRUE(av.Mensajes.isEmpty()) << Mensajes().toStdString();
}

// A failure after the rest was written leaves neither the rest nor the line.
TEST_P(PagosProveedores, UnFalloEnLaGrabacionNoDejaResto) {
    const QString antes = Foto();
    Cargar(1);
    bool ok = false;
    ASSERT_TRUE(forma->FicBarra->Locate({"FAC"}, {1}));
    LineaPago l = LineaPagoDeTabla(*forma->FicBarra, forma->FicBarra->Valor("LIN").toInt(), ok);
    ASSERT_TRUE(ok);
    l.Tot = 30, l.Impcob = 30, l.Imppen = 0, l.Fpag = 20260111, l.Ban = 3;
    GrabacionPago g{OperacionPago::Parcial, 70};
    EXPECT_THROW(EscribirPago(l, g, [] { throw db::ErrorBD("fallo forzado"); }), db::ErrorBD);
    EXPECT_EQ(Foto(), antes);
}

// Two workstations paying part of payments of one invoice at once: the rest
// each writes gets its own number.
TEST_P(PagosProveedores, DosPuestosPagandoEnParteTomanNumerosDistintos) {
    if (GetParam() == MotorPrueba::Escritorio) GTEST_SKIP() << "the desktop kind writes one workstation at a time";
    Pago(2, 3, 8, 90, 20260401, 2);
    Cargar(1);
    bool ok = false;
    ASSERT_TRUE(forma->FicBarra->Locate({"FAC", "COD"}, {2, 1}));
    LineaPago l = LineaPagoDeTabla(*forma->FicBarra, forma->FicBarra->Valor("LIN").toInt(), ok);
    ASSERT_TRUE(ok);
    // The other workstation is writing its rest 4 of payment 3, not yet committed.
    auto otro = OtroPuesto();
    otro->IniciarTransaccion();
    otro->Ejecutar("INSERT INTO " + Tabla(38) + " (ANO, SER, FAC, COD, PRO, TOT, IMPPEN, MOD) "
                   "VALUES (2026, 'A', 2, 4, 8, 50, 50, '*')", {});
    otro->Ejecutar("UPDATE " + Tabla(38) + " SET TOT = 40, IMPCOB = 40, IMPPEN = 0, COB = '*' WHERE FAC = 2 AND COD = 3",
                   {});
    l.Tot = 20, l.Impcob = 20, l.Imppen = 0, l.Fpag = 20260111, l.Ban = 4;
    GrabacionPago g{OperacionPago::Parcial, 60};
    EscribirPago(l, g);
    otro->Confirmar();
    EXPECT_EQ(g.NumeroResto, 5);
    EXPECT_EQ(Pagado(2, 4, "TOT, IMPPEN"), (QVariantList{50.0, 50.0}));
    EXPECT_EQ(Pagado(2, 5, "TOT, IMPPEN, PRO"), (QVariantList{60.0, 60.0, 8}));
    EXPECT_EQ(Pagado(2, 1, "TOT, COB"), (QVariantList{20.0, S}));
    EXPECT_EQ(Pagado(2, 3, "TOT, COB"), (QVariantList{40.0, S}));

    // Through the form, while the other workstation holds payment 1 of
    // invoice 1: the save fails after its rest was inserted, and no rest
    // stays; once the other is done the same save goes through.
    Cargar(1);
    gPropia = empresa.Conexion.get();
    ui::EstablecerGuardaAvisos(&GuardaPropia);
    otro->IniciarTransaccion();
    otro->Ejecutar("UPDATE " + Tabla(38) + " SET OBS = 'otro puesto' WHERE FAC = 1 AND COD = 1", {});
    Leer(1, 1);
    forma->Barra1Funcion(7);
    E("TotalPagado")->SetV(30);
    E("TotalPagado")->OnSalidaconCambio(nullptr);
    EXPECT_FALSE(forma->Barra1->Grabacion());
    otro->Deshacer();
    InstalarGuardaTransacciones();
    EXPECT_EQ(av.Mensajes.filter("No se ha podido grabar el registro").size(), 1) << Mensajes().toStdString();
    EXPECT_EQ(Contar(38, "FAC = 1"), 1);
    EXPECT_EQ(Pagado(1, 1, "TOT, IMPPEN"), (QVariantList{100.0, 100.0}));
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Pagado(1, 2, "TOT, IMPPEN"), (QVariantList{70.0, 70.0}));
}

VKT_MOTORES(PagosProveedores);

}  // namespace
