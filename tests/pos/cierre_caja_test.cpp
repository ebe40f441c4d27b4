// The till's cash closing TF109 on desktop tables and Firebird: the report
// lines of a day, the stamps and their undo, the passwords, the pending
// opening and the counted amount, one transaction per save and delete.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "controls/Entrada.h"
#include "platform/security/SecretoProtegido.h"
#include "data/TablasMemoria.h"
#include "pos/CierreCaja.h"
#include "pos/CierrePrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class CierreCaja : public EmpresaCierre {
protected:
    void SetUp() override {
        if (!PrepararCierre()) GTEST_SKIP() << motivo_;
    }

    // A day of shop 1: an opening of 100, a withdrawal, four tickets (a
    // sale paid with change and issuing a voucher, a sale paid with a
    // voucher and a card, a return on an invoice, a sale whose voucher is
    // worth more than it with cash beside), two collections; and what the
    // closing must leave alone: a ticket of shop 2 and one already closed.
    void Dia() {
        ParametrosActual().IncluirCobroEnCierre = true;
        Fila(409, {{"COD", 1}, {"NOM", "Ana"}});
        Fila(12, {{"COD", 1}, {"NOM", "Ferretería"}});
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"FAM", 1}});
        Fila(9, {{"COD", 2}, {"NOM", "Suelto"}, {"FAM", 0}});
        Fila(410, {{"TIE", 1}, {"FEC", kDia}, {"IMP", 100}});
        Fila(411, {{"TIE", 1}, {"COD", 1}, {"FEC", kDia}, {"IMP", 20}, {"RAZ", "Razón compra"}, {"VEN", 1}});
        Tique(1, 50, {{60, 1}}, {{"VEN", 1}, {"AVALE", 2026}, {"SVALE", "A"}, {"CVALE", 7}, {"IVALE", 4}});
        LineaTique(1, 1, 1, 30);
        LineaTique(1, 2, 2, 20);
        Tique(2, 30, {{20, 2}}, {{"AVALP", 2026}, {"SVALP", "A"}, {"CVALP", 5}, {"IVALP", 10}, {"FEC", kDia - 3}});
        LineaTique(2, 1, 1, 30);
        Tique(3, -12, {{-12, 1}}, {{"VEN", 1}, {"DOCEMI", 2}});
        Tique(4, 5, {{2, 1}}, {{"AVALP", 2026}, {"SVALP", "A"}, {"CVALP", 6}, {"IVALP", 8}});
        Tique(9, 99, {{99, 1}}, {}, 2);
        Tique(8, 77, {{77, 1}}, {{"CIE", 20260101}});
        Fila(17, {{"ANO", 2026}, {"SER", "A"}, {"COD", 1}, {"FEC", 20260104}});
        Fila(103, {{"ANO", 2026}, {"SER", "A"}, {"FAC", 1}, {"COD", 1}, {"PAG", 1}, {"FPAG", kDia}, {"IMPCOB", 15},
                   {"COB", "*"}});
        Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", 2}, {"FEC", 20260103}});
        Fila(28, {{"ANO", 2026}, {"SER", "A"}, {"FAC", 2}, {"COD", 1}, {"PAG", 3}, {"FPAG", kDia}, {"IMPCOB", 40},
                  {"COB", "*"}});
    }
    static QStringList LineasDia() {
        return {"APERTURA DE CAJA|100|",
                "SALIDAS DE CAJA|-20|1",
                "MOVIMIENTOS EFECTIVO|53|4",
                "  Facturas Simp.|50|2",
                "  Facturas TPV|-12|1",
                "  Alb. Fecha 04/01/2026|15|1",
                "IMPORTE EN CAJA|133|",
                "CIERRE DE CAJA|130|",
                "DIFERENCIA|-3|",
                "||",
                "RESUMENES DE TPV||",
                "================||",
                "TOTAL DE VENTAS TPV|73|4",
                "||",
                "TOTAL VALES ENTREGADOS|4|1",
                "  2026.A.7|4|",
                "||",
                "TOTAL VALES RECOGIDOS|18|2",
                "  2026.A.5|10|",
                "  2026.A.6|8|",
                "||",
                "TOTAL DEVOLUCIONES|-12|1",
                "  Factura A.3|-12|",
                "||",
                "** SALIDAS DE CAJA **||",
                "RAZÓN COMPRA|20|",
                "||",
                "** FORMAS DE PAGO **||",
                "EFECTIVO|53|4",
                "TARJETA|20|1",
                "TRANSFERENCIA|40|1",
                "||",
                "** FAMILIAS **||",
                "FERRETERÍA|60|2",
                "SIN ESPEFICICAR|20|",
                "||",
                "** VENDEDORES **||",
                "ANA|38|2",
                "SIN ESPEFICICAR|35|"};
    }
    bool Grabar(TF109& f) { return f.Barra1->Grabacion(); }
};

TEST_P(CierreCaja, UnDiaDaLasLineasDelInformeYSeSimulaIgual) {
    Dia();
    TF109& f = Cierre(1, kDia, kDia, 130);
    f.GenerarCierre(true);
    EXPECT_EQ(LineasSimuladas(*f.FicSimulacion).join("\n").toStdString(), LineasDia().join("\n").toStdString());
    // A simulation writes nothing.
    EXPECT_EQ(Contar(413), 0);
    EXPECT_EQ(Contar(407, "CIE = " + QString::number(kDia)), 0);

    ASSERT_TRUE(Grabar(f)) << Mensajes().toStdString();
    EXPECT_EQ(LineasGuardadas(1, kDia).join("\n").toStdString(), LineasDia().join("\n").toStdString());
    EXPECT_TRUE(avisos.Mensajes.contains("Cierre generado / ")) << Mensajes().toStdString();
    EXPECT_TRUE(preguntas.empty());  // a new closing asks no password
    // Stamped: the shop's open tickets of any date, the withdrawal, the
    // opening, the collections; not the other shop's nor the closed ticket.
    EXPECT_EQ(Sellos(407, "TIE, COD"), (std::vector<int>{kDia, kDia, kDia, kDia, 20260101, 0}));
    EXPECT_EQ(Sellos(410, "TIE"), std::vector<int>{kDia});
    EXPECT_EQ(Sellos(411, "TIE"), std::vector<int>{kDia});
    EXPECT_EQ(Sellos(103, "COD"), std::vector<int>{kDia});
    EXPECT_EQ(Sellos(28, "COD"), std::vector<int>{kDia});
}

// The till's closing computed without its window: the simulation into a
// table of its own, then the closing of a stored record with its stamps.
TEST_P(CierreCaja, ElCalculoSinVentanaDaLasMismasLineasYSellos) {
    Dia();
    TF109& f = Cierre(1, kDia, kDia, 130);
    DatosCierre d = f.DatosDePantalla(true);
    auto tabla = CrearTablaMemoria("SimulacionDirecta", "I_LIN*,S100_TEXTO,R_IMP,R_IMP2,I_NUM");
    tabla->Open();
    CalcularCierreCaja(d, tabla.get());
    EXPECT_EQ(LineasSimuladas(*tabla).join("\n").toStdString(), LineasDia().join("\n").toStdString());
    EXPECT_EQ(Contar(407, "CIE = " + QString::number(kDia)), 0);
    // Stored: the amount and opening come from the closing's record.
    Fila(412, {{"TIE", 1}, {"FEC", kDia}, {"IMP", 130}, {"FECAPE", kDia}});
    d.Simulacion = false;
    d.ImporteTecleado = 0, d.AperturaTecleada = 0;
    CalcularCierreCaja(d, nullptr);
    EXPECT_EQ(LineasGuardadas(1, kDia).join("\n").toStdString(), LineasDia().join("\n").toStdString());
    EXPECT_EQ(Sellos(410, "TIE"), std::vector<int>{kDia});
    EXPECT_EQ(Sellos(411, "TIE"), std::vector<int>{kDia});
}

TEST_P(CierreCaja, VolverAGrabarDaLoMismoYBorrarReabreLoSellado) {
    Dia();
    if (!security::HayClaveInstalacion()) security::EstablecerClaveInstalacion(QByteArray(32, 'k'));
    ParametrosActual().ContrasenaCierre = "CIERRA";
    Insertar("INSERT INTO " + Tabla(16) + " (COD, CLACIE) VALUES (1, ?)", {security::ProtegerSecreto("BORRA")});
    TF109& f = Cierre(1, kDia, kDia, 130);
    // A simulation asks the closing password; a wrong one lists nothing.
    respuesta = "MAL";
    f.Barra1Funcion(5);
    EXPECT_EQ(preguntas, std::vector<int>{0});
    EXPECT_EQ(f.FicSimulacion->RecordCount(), 0);
    preguntas.clear();
    // A new closing saves without it.
    ASSERT_TRUE(Grabar(f)) << Mensajes().toStdString();
    EXPECT_TRUE(preguntas.empty());
    const QStringList primera = LineasGuardadas(1, kDia);

    // Saving it again asks the closing password; a wrong one changes nothing.
    Cierre(1, kDia, kDia, 130);
    ASSERT_FALSE(f.Barra1->Insertar);
    respuesta = "MAL";
    EXPECT_FALSE(Grabar(f));
    EXPECT_EQ(preguntas, std::vector<int>{0});
    EXPECT_EQ(LineasGuardadas(1, kDia), primera);
    respuesta = "CIERRA";
    ASSERT_TRUE(Grabar(f)) << Mensajes().toStdString();
    EXPECT_EQ(LineasGuardadas(1, kDia), primera);
    EXPECT_EQ(Sellos(407, "TIE, COD"), (std::vector<int>{kDia, kDia, kDia, kDia, 20260101, 0}));

    // Delete asks the company's closing password, and reopens everything.
    avisos.Mensajes.clear();
    Cierre(1, kDia, kDia, 130);
    respuesta = "CIERRA";
    EXPECT_FALSE(f.Barra1->BorradoMaestro(false));
    EXPECT_EQ(Contar(412), 1);
    respuesta = "BORRA";
    ASSERT_TRUE(f.Barra1->BorradoMaestro(false)) << Mensajes().toStdString();
    EXPECT_TRUE(avisos.Mensajes.contains("Cierre Borrado / ")) << Mensajes().toStdString();
    EXPECT_EQ(Contar(412), 0);
    EXPECT_EQ(Contar(413), 0);
    EXPECT_EQ(Contar(415), 0);
    EXPECT_EQ(Sellos(407, "TIE, COD"), (std::vector<int>{0, 0, 0, 0, 20260101, 0}));
    EXPECT_EQ(Sellos(410, "TIE"), std::vector<int>{0});
    EXPECT_EQ(Sellos(411, "TIE"), std::vector<int>{0});
    EXPECT_EQ(Sellos(103, "COD"), std::vector<int>{0});
    EXPECT_EQ(Sellos(28, "COD"), std::vector<int>{0});
}

// Collections carry no shop: deleting one shop's closing reopens only the
// collections it stamped, not those another shop's closing of that date took.
TEST_P(CierreCaja, BorrarUnaTiendaNoReabreLosCobrosDeOtra) {
    RParametrosActual& p = ParametrosActual();
    p.IncluirCobroEnCierre = p.SiMultiTienda = true;
    Fila(134, {{"COD", 1}, {"SER", "A"}});
    Fila(134, {{"COD", 2}, {"SER", "B"}});
    for (const char* s : {"A", "B"}) {
        Fila(17, {{"ANO", 2026}, {"SER", s}, {"COD", 1}, {"FEC", kDia}});
        Fila(103, {{"ANO", 2026}, {"SER", s}, {"FAC", 1}, {"COD", 1}, {"PAG", 1}, {"FPAG", kDia}, {"IMPCOB", 10},
                   {"COB", "*"}});
    }
    for (int tie : {1, 2}) {
        Fila(410, {{"TIE", tie}, {"FEC", kDia}, {"IMP", 0}});
        Cierre(tie, kDia, kDia, 10);
        ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    }
    EXPECT_EQ(Sellos(103, "SER"), (std::vector<int>{kDia, kDia}));
    EXPECT_TRUE(LineasGuardadas(2, kDia).contains("  Alb. Fecha 05/01/2026|10|1")) << LineasGuardadas(2, kDia).join("\n").toStdString();
    Cierre(1, kDia, kDia, 10);
    ASSERT_TRUE(forma->Barra1->BorradoMaestro(false)) << Mensajes().toStdString();
    EXPECT_EQ(Sellos(103, "SER"), (std::vector<int>{0, kDia}));
}

TEST_P(CierreCaja, OtraFechaDeAperturaReabreLaAnteriorYCierraLaNueva) {
    Fila(410, {{"TIE", 1}, {"FEC", kDia - 1}, {"IMP", 50}});
    Fila(410, {{"TIE", 1}, {"FEC", kDia}, {"IMP", 80}});
    TF109& f = Cierre(1, kDia, kDia - 1, 50);
    ASSERT_TRUE(Grabar(f)) << Mensajes().toStdString();
    EXPECT_EQ(Sellos(410, "FEC"), (std::vector<int>{kDia, 0}));
    Cierre(1, kDia, kDia, 80);
    ASSERT_TRUE(Grabar(f)) << Mensajes().toStdString();
    EXPECT_EQ(Sellos(410, "FEC"), (std::vector<int>{0, kDia}));
    EXPECT_EQ(LineasGuardadas(1, kDia).value(0).toStdString(), "APERTURA DE CAJA|80|");
}

// A failure anywhere in the save rolls back all of it: the previous closing
// stays as it was, stamps and lines included.
TEST_P(CierreCaja, UnFalloAlVolverAGrabarDejaElCierreAnterior) {
    Dia();
    TF109& f = Cierre(1, kDia, kDia, 130);
    ASSERT_TRUE(Grabar(f)) << Mensajes().toStdString();
    const QStringList antes = LineasGuardadas(1, kDia);
    const int agrupaciones = Contar(415);
    RechazarEscritura(415, "INSERT");
    avisos.Mensajes.clear();
    Cierre(1, kDia, kDia, 999);
    EXPECT_FALSE(Grabar(f));
    EXPECT_FALSE(avisos.Mensajes.contains("Cierre generado / ")) << Mensajes().toStdString();
    EXPECT_EQ(LineasGuardadas(1, kDia), antes);
    EXPECT_EQ(Contar(415), agrupaciones);
    EXPECT_EQ(Filas("SELECT IMP FROM " + Tabla(412))[0][0].toDouble(), 130);
    EXPECT_EQ(Sellos(407, "TIE, COD"), (std::vector<int>{kDia, kDia, kDia, kDia, 20260101, 0}));
}

// The edge cases of the computation, each a day of its own, as simulations.
TEST_P(CierreCaja, CasosDelCalculo) {
    struct Caso {
        const char* nombre;
        std::function<void()> dia;
        double contado;
        QStringList esperadas;  // lines that must be among the report's
    };
    const std::vector<Caso> casos = {
        {"cambio: 50 pagado con 60", [this] { Tique(1, 50, {{60, 1}}); }, 0,
         {"MOVIMIENTOS EFECTIVO|50|1", "  Facturas Simp.|50|1", "EFECTIVO|50|1"}},
        {"vale y tarjeta: nada en efectivo",
         [this] { Tique(1, 30, {{20, 2}}, {{"AVALP", 2026}, {"SVALP", "A"}, {"CVALP", 5}, {"IVALP", 10}}); },
         0, {"MOVIMIENTOS EFECTIVO|0|0", "TARJETA|20|1", "TOTAL VALES RECOGIDOS|10|1"}},
        {"devolución en efectivo", [this] { Tique(1, -12, {{-12, 1}}); }, 0,
         {"  Facturas Simp.|-12|1", "TOTAL DEVOLUCIONES|-12|1", "TOTAL DE VENTAS TPV|-12|1", "  Fac simp. A.1|-12|"}},
        {"sin tiques, apertura 100 contada",
         [this] { Fila(410, {{"TIE", 1}, {"FEC", kDia}, {"IMP", 100}}); }, 100,
         {"IMPORTE EN CAJA|100|", "DIFERENCIA|0|", "TOTAL DE VENTAS TPV|0|0"}},
        // A voucher worth more than the sale with cash beside: no negative cash.
        {"vale mayor que la venta con efectivo",
         [this] { Tique(1, 5, {{2, 1}}, {{"AVALP", 2026}, {"SVALP", "A"}, {"CVALP", 6}, {"IVALP", 8}}); },
         0, {"  Facturas Simp.|0|1", "EFECTIVO|0|1"}},
        {"forma de pago inexistente", [this] { Tique(1, 10, {{10, 9}}); }, 0,
         {"MOVIMIENTOS EFECTIVO|0|0", "TOTAL DE VENTAS TPV|10|1"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Insertar("DELETE FROM " + Tabla(407), {});
        Insertar("DELETE FROM " + Tabla(410), {});
        caso.dia();
        TF109& f = Cierre(1, kDia, kDia, caso.contado);
        f.GenerarCierre(true);
        const QStringList lineas = LineasSimuladas(*f.FicSimulacion);
        for (const QString& e : caso.esperadas) EXPECT_TRUE(lineas.contains(e)) << e.toStdString() << "\n" << lineas.join("\n").toStdString();
    }
}

TEST_P(CierreCaja, SinFamiliasNiDetallesNoHaySecciones) {
    Dia();
    TF109& f = Cierre(1, kDia, kDia, 130);
    for (const char* n : {"FormasPago", "Familias", "Vendedores", "EspecificarSalidas", "EspecificarDevoluciones",
                          "EspecificarVales"})
        f.Controles[n]->SetText("");
    f.GenerarCierre(true);
    const QStringList l = LineasSimuladas(*f.FicSimulacion);
    EXPECT_EQ(l.size(), 19) << l.join("\n").toStdString();
    EXPECT_EQ(l.last(), "TOTAL DEVOLUCIONES|-12|1");
    // Date bounds leave the other dates pending.
    f.Controles["FechaAcotacionIni"]->SetValor(kDia);
    f.Controles["FechaAcotacionFin"]->SetValor(kDia);
    f.GenerarCierre(true);
    EXPECT_TRUE(LineasSimuladas(*f.FicSimulacion).contains("TOTAL DE VENTAS TPV|43|3"));
}

// The window: the pending opening of the shop on screen, the counted amount,
// the refused save without opening.
TEST_P(CierreCaja, AperturaPendienteDeLaTiendaYRecuento) {
    ParametrosActual().SiMultiTienda = true;
    Fila(410, {{"TIE", 1}, {"FEC", 20260101}, {"IMP", 10}});
    Fila(410, {{"TIE", 2}, {"FEC", 20260102}, {"IMP", 10}, {"CIE", 20260102}});
    forma = std::make_unique<TF109>();
    forma->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    TF109& f = *forma;
    EXPECT_EQ(f.windowTitle(), "Cierre de Caja");
    f.Controles["Tienda"]->SetValor(1);
    f.TiendaSalidaconCambio();
    // Shop 2's later opening, closed, does not hide shop 1's pending one.
    EXPECT_EQ(f.Controles["FechaApertura"]->Valor().toInt(), 20260101);
    EXPECT_EQ(f.Controles["Fecha"]->Valor().toInt(), Hoy());
    EXPECT_EQ(f.Controles["Familias"]->Text(), "*");
    f.Controles["Tienda"]->SetValor(2);
    avisos.Mensajes.clear();
    f.TiendaSalidaconCambio();
    EXPECT_TRUE(avisos.Mensajes.contains("No existe ninguna apertura pendiente de cierre / ")) << Mensajes().toStdString();

    f.Controles["E4"]->SetValor(2);
    f.Controles["C2"]->SetValor(3);
    f.E1SalidaconCambio();
    EXPECT_DOUBLE_EQ(f.Controles["ImporteEuros"]->Valor().toDouble(), 100.6);

    f.Controles["FechaApertura"]->SetValor(0);
    avisos.Mensajes.clear();
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_TRUE(avisos.Mensajes.contains("No existe ninguna apertura, pediente de cierre / ")) << Mensajes().toStdString();
    EXPECT_EQ(Contar(412), 0);
}

TEST(RecuentoCaja, SeRedondeaACentimos) {
    struct Caso {
        int e[9];
        int c[6];
        double importe;
    };
    for (const Caso& k : {Caso{{0, 0, 0, 2, 0, 0, 0, 0, 0}, {0, 3, 0, 0, 0, 0}, 100.6},
                          Caso{{0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, 0.1},
                          Caso{{1, 1, 1, 1, 1, 1, 1, 1, 1}, {7, 7, 7, 7, 7, 7}, 894.16}})
        EXPECT_DOUBLE_EQ(ImporteRecuento(k.e, k.c), k.importe);
}

// The first activation's checks on the parameters.
TEST_P(CierreCaja, PrimeraActivacionCompruebaLosParametros) {
    struct Caso {
        const char* nombre;
        std::function<void()> parametros;
        std::optional<bool> respuesta;
        bool abierta;
        bool ticket;  // F8 enabled
        QString mensaje;
    };
    const RParametrosActual guardados = ParametrosActual();
    const std::vector<Caso> casos = {
        {"sin cliente", [] { ParametrosActual().ClienteDefectoTPV = 0; }, {}, false, true,
         "Deberá indicar en parámetros un clientes por defecto para TPV / "},
        {"sin límite con contabilidad, no", [this] { empresa.App->ExisteAplicacion[8] = true; }, false, false, true,
         "No se ha indicado en parámetros un importe máximo de agrupación de Facturas Simplificadas / "
         "¿Desea continuar? (la contabilización sera un asiento por tiquet)"},
        {"sin límite con contabilidad, sí", [this] { empresa.App->ExisteAplicacion[8] = true; }, true, true, true, ""},
        {"sin impresora de tiques", [] { ParametrosActual().NomImpresoraTicket = " "; }, {}, true, false,
         "No se ha Configurado la impresora de ticket en Parametos del TPV / No se podra imprimir el cierre en formato "
         "ticket"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ParametrosActual() = guardados;
        empresa.App->ExisteAplicacion[8] = false;
        c.parametros();
        avisos.Mensajes.clear();
        avisos.Respuesta = c.respuesta;
        QPointer<TF109> f = new TF109;
        f->show();
        for (int i = 0; i < 5 && f; ++i) QTest::qWait(10);
        EXPECT_EQ(f && f->isVisible(), c.abierta);
        if (f) EXPECT_EQ(f->Barra1->Iconos[8]->isEnabled(), c.ticket);
        if (!c.mensaje.isEmpty()) EXPECT_TRUE(avisos.Mensajes.contains(c.mensaje)) << Mensajes().toStdString();
        delete f.data();
    }
}

VKT_MOTORES(CierreCaja);

}  // namespace

// Tab from the closing's own fields goes to the count, note by note and
// coin by coin, and only then to the bounds of the report.
TEST_P(CierreCaja, ElTabuladorVaDeLaAperturaAlImporteLasObservacionesYElRecuento) {
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "the window's focus order does not depend on the database";
    TF109& f = Cierre(1, kDia, kDia, 130);
    f.activateWindow();
    QWidget* w = f.Controles["FechaApertura"];
    w->setFocus();
    QApplication::processEvents();
    QStringList orden;
    for (int i = 0; i < 19; ++i) {
        QWidget* foco = QApplication::focusWidget();
        QString nombre;
        for (QWidget* p = foco; p && nombre.isEmpty(); p = p->parentWidget())
            if (f.Controles.Entradas.contains(p->objectName())) nombre = p->objectName();
        orden << nombre;
        QTest::keyClick(foco, Qt::Key_Tab);
    }
    const QStringList esperado = {"FechaApertura", "ImporteEuros", "Observaciones", "E1", "E2", "E3", "E4", "E5", "E6",
                                  "E7", "E8", "E9", "C1", "C2", "C3", "C4", "C5", "C6", "FechaAcotacionIni"};
    EXPECT_EQ(orden, esperado);
}
