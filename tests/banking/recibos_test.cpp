// The receipts list, its re-ordering, the checks and the save of a line, on
// every engine: a company with invoice receipts, receipts of delivery notes
// and delivery notes still to collect.
#include <gtest/gtest.h>

#include <QSet>

#include "banking/Recibos.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "platform/security/ClaveSegura.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {
namespace {

const QString S = QStringLiteral("*");

// PrepararRecibos writes one fixed company that all the tests share. A test lists it into a memory
// table with Lista, takes one row out with Linea, changes it as the form would, and passes it
// through PrepararGrabacion and EscribirRecibo. The outcome is read from the data files with
// Leido, Bloqueo and Foto. Expected numbers such as remainder 7 or the six rows of file 28 follow
// from this seed, so a new receipt here changes them.
class RecibosPrueba : public EmpresaReglas {
protected:
    // False means that the engine could not be prepared; the test must then skip, with the reason
    // in motivo_, before it touches any file.
    bool PrepararRecibos() {
        ParametrosActual() = RParametrosActual{};
        if (!Preparar({6, 10, 15, 16, 17, 19, 28, 29, 103})) return false;
        empresa.App->Moneda = MoEuros;
        // The default collection account. Payment method 1 below has BAN 0, so the collection test
        // expects this 3 for a receipt paid by it.
        Fila(16, {{"COD", 1}, {"BANCOB", 3}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}, {"TIP", 2}, {"BAN", 0}});
        // Its TIP of 5 is what the list must show for delivery note B-5, the one note with this
        // method.
        Fila(6, {{"COD", 2}, {"NOM", "Giro"}, {"TIP", 5}, {"BAN", 8}});
        Fila(10, {{"COD", 7}, {"NOM", "Ana"}, {"CCC", "ES7921000813610123456789"}, {"PAG", 1}});
        Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", 1}, {"CLI", 7}, {"TOT", 300.0}});
        // Invoice A-1: pending, collected, an advance, a returned one, a
        // grouped member and one deleted but posted.
        Recibo(28, 1, 100, {}, 20260110);
        // Due after receipt 3, so that sorting by number and sorting by due date give different
        // lists.
        Recibo(28, 2, 50, {{"COB", S}, {"IMPCOB", 50.0}, {"IMPPEN", 0.0}, {"FPAG", 20260105}}, 20260301);
        Recibo(28, 3, 30, {{"COB", S}, {"ANT", S}, {"IMPCOB", 30.0}, {"IMPPEN", 0.0}, {"FPAG", 20260102}},
               20260201);
        Recibo(28, 4, 20, {{"DEV", S}}, 20260115);
        // TEXTO names A-1-1 as the group receipt. While it is set, A-1-5 shows in no list.
        Recibo(28, 5, 10, {{"TEXTO", "2026A    0000000100001"}}, 20260120);
        // Shows in no list either, but the row still holds number 6, so the next receipt of the
        // invoice is 7.
        Recibo(28, 6, 10, {{"BOR", S}, {"DOCCON", 9}}, 20260120);
        // Delivery notes: B-4 half collected (a receipt in 103), B-5 to
        // collect, B-6 retained, B-7 without payment method, B-8 invoiced.
        Albaran(4, 80, 40, 1, {});
        // The 40 matches the IMPCOB given to note B-4, which leaves 80 - 40 = 40 to collect. The
        // list shows that rest as number 2, the one after this receipt.
        Recibo(103, 1, 40, {{"FAC", 4}, {"COB", S}, {"IMPCOB", 40.0}, {"IMPPEN", 0.0}, {"FPAG", 20260104}},
               20260104, "B");
        Albaran(5, 25, 0, 2, {});
        // This note and the next two must show in no list. They differ from a collectable note in
        // a single column each: RETE, PAG or FAC.
        Albaran(6, 25, 0, 1, {{"RETE", S}});
        Albaran(7, 25, 0, 0, {});
        Albaran(8, 25, 0, 1, {{"FAC", 3}});
        return true;
    }
    // Some tests turn on risk control, set its password or allow collections by delivery note, all
    // in shared state that the next test would inherit.
    void TearDown() override {
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // Builds one row from fixed columns plus those in mas. FAC 1 and IMPPEN = tot are added only
    // when mas lacks them, so that no column is named twice in the insert; for the same reason mas
    // must not repeat a fixed column.
    void Recibo(int fichero, int cod, double tot, std::vector<std::pair<const char*, QVariant>> mas, int fvto,
                const char* ser = "A") {
        std::vector<std::pair<const char*, QVariant>> c{{"ANO", 2026}, {"SER", ser}, {"COD", cod}, {"CLI", 7},
                                                        {"TOT", tot},  {"FVTO", fvto}, {"PAG", 1}};
        bool fac = false, pen = false;
        for (auto& m : mas) {
            // Compared through QString, since == on two const char* would compare addresses and
            // not text.
            fac |= QString(m.first) == "FAC";
            pen |= QString(m.first) == "IMPPEN";
            c.push_back(m);
        }
        if (!fac) c.push_back({"FAC", 1});
        if (!pen) c.push_back({"IMPPEN", tot});
        Fila(fichero, c);
    }
    // cobrado goes to IMPCOB and should equal the receipts of the note in file 103. FAC is left
    // out unless mas gives it, which stands for a note not invoiced yet.
    void Albaran(int cod, double tot, double cobrado, int pag, std::vector<std::pair<const char*, QVariant>> mas) {
        std::vector<std::pair<const char*, QVariant>> c{{"ANO", 2026}, {"SER", "B"},  {"COD", cod},
                                                        {"CLI", 7},    {"FEC", 20260103}, {"TOT", tot},
                                                        {"PAG", pag},  {"IMPCOB", cobrado}};
        for (auto& m : mas) c.push_back(m);
        Fila(17, c);
    }
    // The table is a picture of the files at this moment, so a test has to call this again after a
    // save to see its effect.
    std::unique_ptr<db::TTablaMemoria> Lista(const CondicionesRecibos& c, bool porAlbaranes) {
        auto t = CrearTablaMemoria(QString(), kEspecificacionRecibos31);
        t->CrearTabla();
        LeerDatosRecibos(*t, c, porAlbaranes);
        return t;
    }
    // Gives the rows in table order as "series-number-receipt". For a delivery note, prefixed with
    // "alb ", FAC holds the number of the note. The cursor is left at the end.
    static QStringList Claves(db::TTablaMemoria& t) {
        QStringList r;
        for (t.First(); !t.Eof(); t.Next())
            r << (t.Valor("TIPALB").toString() == "*" ? "alb " : "") + t.Valor("SER").toString().trimmed() + "-" +
                     t.Valor("FAC").toString() + "-" + t.Valor("COD").toString();
        return r;
    }
    // An empty list means that there is no such receipt, which is how the tests check a deletion.
    QVariantList Leido(int fichero, const QString& campos, int fac, int cod, const QString& ser = "A") {
        const auto f = Filas("SELECT " + campos + " FROM " + Tabla(fichero) +
                                 " WHERE ANO = 2026 AND SER = ? AND FAC = ? AND COD = ?",
                             {ser, fac, cod});
        return f.empty() ? QVariantList() : f[0];
    }
    // The seed has one invoice only, so no key is needed.
    QString Bloqueo() { return Filas("SELECT BLOCK FROM " + Tabla(19))[0][0].toString().trimmed(); }
    // Everything a save may touch, as text, for the before/after checks.
    QString Foto() {
        QString r;
        for (int n : {28, 103, 17, 19})
            for (const QVariantList& f : Filas("SELECT * FROM " + Tabla(n) + " ORDER BY 1, 2, 3")) {
                QStringList v;
                for (const QVariant& x : f) v << x.toString();
                r += v.join("|") + "\n";
            }
        return r;
    }
    LineaRecibo Linea(db::TTablaMemoria& t, const QString& clave) {
        const QStringList c = Claves(t);
        const int i = int(c.indexOf(clave));
        EXPECT_GE(i, 0) << clave.toStdString();
        bool ok = false;
        return LineaDeTabla(t, i + 1, ok);
    }
};

TEST_P(RecibosPrueba, LaListaTomaLosRecibosYAlbaranesQueCadaBusquedaPide) {
    if (!PrepararRecibos()) GTEST_SKIP() << motivo_;
    struct Caso {
        bool porAlbaranes;
        // A 0 in albaran or factura means no filter on that number.
        int condicion, albaran, factura;
        QStringList esperado;
    };
    // Condition 1 is pending, 2 collected, 3 advances, 4 returned and 5 all of them. The groups
    // overlap: A-1-4 is returned and pending, A-1-3 an advance and collected. Without delivery
    // notes the order is by due date: 20260110, 20260115, 20260201 and 20260301 give receipts 1,
    // 4, 3, 2. With them it is by series and number.
    const Caso casos[] = {
        {false, 1, 0, 0, {"A-1-1", "A-1-4"}},
        {false, 2, 0, 0, {"A-1-3", "A-1-2"}},  // by due date
        {false, 3, 0, 0, {"A-1-3"}},
        {false, 4, 0, 0, {"A-1-4"}},
        {false, 5, 0, 0, {"A-1-1", "A-1-4", "A-1-3", "A-1-2"}},
        // By delivery note: pending holds the notes to collect, not 103.
        {true, 1, 0, 0, {"A-1-1", "A-1-4", "alb B-4-2", "alb B-5-1"}},
        {true, 2, 0, 0, {"A-1-2", "A-1-3", "alb B-4-1"}},
        {true, 5, 0, 0, {"A-1-1", "A-1-2", "A-1-3", "A-1-4", "alb B-4-1", "alb B-4-2", "alb B-5-1"}},
        // A delivery-note number alone skips the invoice receipts; an invoice
        // number alone skips the delivery notes.
        {true, 5, 4, 0, {"alb B-4-1", "alb B-4-2"}},
        {true, 5, 0, 1, {"A-1-1", "A-1-2", "A-1-3", "A-1-4"}},
        {true, 5, 5, 1, {"A-1-1", "A-1-2", "A-1-3", "A-1-4", "alb B-5-1"}},
    };
    for (const Caso& k : casos) {
        CondicionesRecibos c;
        c.Condicion = k.condicion;
        c.Albaran = k.albaran;
        c.Factura = k.factura;
        auto t = Lista(c, k.porAlbaranes);
        EXPECT_EQ(Claves(*t), k.esperado) << k.porAlbaranes << " " << k.condicion << " " << k.albaran << " "
                                        << k.factura;
    }
    // The delivery note to collect shows its rest, the customer's account
    // and the payment method's type; the year of another search finds nothing.
    CondicionesRecibos c;
    c.Condicion = 1;
    auto t = Lista(c, true);
    ASSERT_TRUE(t->Locate({"SER", "FAC"}, {"B", 4}));
    EXPECT_DOUBLE_EQ(t->Valor("IMPPEN").toDouble(), 40.0);
    EXPECT_EQ(t->Valor("CCC").toString(), "ES7921000813610123456789");
    EXPECT_EQ(t->Valor("NOMCLI").toString(), "Ana");
    ASSERT_TRUE(t->Locate({"SER", "FAC"}, {"B", 5}));
    EXPECT_EQ(t->Valor("TIP").toInt(), 5);
    // The whole seed is of 2026.
    c.Ano = 2025;
    EXPECT_TRUE(Claves(*Lista(c, true)).isEmpty());
}

TEST_P(RecibosPrueba, ReordenarNoVuelveALeerLosFicheros) {
    if (!PrepararRecibos()) GTEST_SKIP() << motivo_;
    CondicionesRecibos c;
    c.Condicion = 5;
    auto t = Lista(c, true);
    // The data files are emptied: a re-order that read them would lose rows.
    for (int n : {28, 103, 17}) Insertar("DELETE FROM " + Tabla(n), {});
    // Order 3 is by series, number and receipt, order 2 by collection date and order 1 by due
    // date.
    CambiarOrdenacion(*t, 3);
    EXPECT_EQ(Claves(*t), (QStringList{"A-1-1", "A-1-2", "A-1-3", "A-1-4", "alb B-4-1", "alb B-4-2", "alb B-5-1"}));
    CambiarOrdenacion(*t, 2);
    // Only the first row is compared, because A-1-4 has no collection date either.
    EXPECT_EQ(Claves(*t).first(), "A-1-1");  // no collection date first
    CambiarOrdenacion(*t, 1);
    EXPECT_EQ(Claves(*t), (QStringList{"alb B-4-2", "alb B-5-1", "alb B-4-1", "A-1-1", "A-1-4", "A-1-3", "A-1-2"}));
    int lin = 0;
    // LIN has to be numbered again from 1 in the new order, without gaps.
    for (t->First(); !t->Eof(); t->Next()) EXPECT_EQ(t->Valor("LIN").toInt(), ++lin);
}

TEST_P(RecibosPrueba, CobrosYVueltaAPendienteEscribenElReciboYElBloqueoDeLaFactura) {
    if (!PrepararRecibos()) GTEST_SKIP() << motivo_;
    // No grouped receipt: only the collected ones block the invoice.
    Insertar("DELETE FROM " + Tabla(28) + " WHERE COD = 5", {});
    CondicionesRecibos c;
    c.Condicion = 5;
    auto t = Lista(c, true);

    // Full collection of A-1-1.
    LineaRecibo l = Linea(*t, "A-1-1");
    // Does the work of the form: the whole 100 moves from pending to collected, with a date and an
    // account.
    l.Impcob = 100, l.Imppen = 0, l.Fpag = 20260111, l.Ban = BancoCobroDefecto(l.Pag);
    EXPECT_EQ(l.Ban, 3);
    GrabacionRecibo g{OperacionRecibo::Completo};
    // Has to come before the write, as it completes the line and the options in g, such as
    // VueltaPendiente, from the chosen operation.
    PrepararGrabacion(l, g);
    EscribirRecibo(l, g);
    EXPECT_EQ(Leido(28, "COB, IMPPEN, IMPCOB, MOD, MODIMP, BAN, NUE", 1, 1),
              (QVariantList{S, 0.0, 100.0, S, S, 3, QString()}));
    // The seed left BLOCK unset even with A-1-2 and A-1-3 collected, so the mark comes from this
    // save.
    EXPECT_EQ(Bloqueo(), "*");

    // Back to pending of the collected A-1-1 and A-1-2 (A-1-3 is an advance,
    // still collected: the invoice stays blocked until it goes too).
    for (const char* k : {"A-1-1", "A-1-2", "A-1-3"}) {
        // Read again on each turn, because the collection above and the earlier turns changed the
        // files.
        t = Lista(c, true);
        LineaRecibo p = Linea(*t, k);
        GrabacionRecibo gp{OperacionRecibo::Pendiente};
        PrepararGrabacion(p, gp);
        EXPECT_TRUE(gp.VueltaPendiente);
        EscribirRecibo(p, gp);
    }
    // Besides the amounts, the collection date and the account go back to 0, so nothing of the old
    // collection stays.
    EXPECT_EQ(Leido(28, "COB, IMPPEN, IMPCOB, FPAG, BAN", 1, 2), (QVariantList{QString(), 50.0, 0.0, 0, 0}));
    EXPECT_EQ(Bloqueo(), "");
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
}

TEST_P(RecibosPrueba, CobroParcialDejaElRestoComoReciboNuevoMarcado) {
    if (!PrepararRecibos()) GTEST_SKIP() << motivo_;
    CondicionesRecibos c;
    auto t = Lista(c, false);
    LineaRecibo l = Linea(*t, "A-1-1");
    // 40 collected on 100: the form checks and sets the line to 40.
    PantallaRecibo p{OperacionRecibo::Parcial, false, false, 7, l.Fvto, 20260111, 3, 100, 60, 40};
    // 60 pending plus 40 collected make up the 100, so there is no refusal. The null argument
    // leaves the risk question out.
    ASSERT_FALSE(ComprobarRecibo(p, nullptr));
    // The receipt shrinks to the collected part, 40 and nothing pending. The other 60 travels in g
    // and becomes a receipt of its own.
    l.Tot = 40, l.Impcob = 40, l.Imppen = 0, l.Fpag = 20260111, l.Ban = 3;
    GrabacionRecibo g{OperacionRecibo::Parcial, 60};
    PrepararGrabacion(l, g);
    EscribirRecibo(l, g);
    // The seed goes up to number 6, and the deleted but posted A-1-6 counts too.
    EXPECT_EQ(g.NumeroResto, 7);
    // The remainder is wholly pending and keeps the due date of the receipt it came from.
    EXPECT_EQ(Leido(28, "TOT, IMPPEN, IMPCOB, PAR, MOD, COB, FVTO, CCC", 1, 7),
              (QVariantList{60.0, 60.0, 0.0, S, S, QString(), 20260110, QString()}));
    EXPECT_EQ(Leido(28, "TOT, IMPCOB, IMPPEN, COB", 1, 1), (QVariantList{40.0, 40.0, 0.0, S}));
}

TEST_P(RecibosPrueba, UnFalloTrasEscribirElReciboDejaTodoComoEstaba) {
    if (!PrepararRecibos()) GTEST_SKIP() << motivo_;
    CondicionesRecibos c;
    auto t = Lista(c, false);
    LineaRecibo l = Linea(*t, "A-1-1");
    l.Tot = 40, l.Impcob = 40, l.Imppen = 0, l.Fpag = 20260111, l.Ban = 3;
    const QString antes = Foto();
    GrabacionRecibo g{OperacionRecibo::Parcial, 60};
    // By the time the callback throws, the reduced receipt is written. Keeping it without its
    // remainder of 60 would lose that amount, so all must be undone together.
    EXPECT_THROW(EscribirRecibo(l, g, [] { throw db::ErrorBD("fallo forzado"); }), db::ErrorBD);
    EXPECT_EQ(Foto(), antes);
}

TEST_P(RecibosPrueba, DosPuestosCobrandoEnParteLaMismaFacturaTomanDosNumerosDeResto) {
    if (!PrepararRecibos()) GTEST_SKIP() << motivo_;
    // One file for the whole database on the desktop kind: no row locks to race on.
    if (GetParam() == MotorPrueba::Escritorio) GTEST_SKIP() << "the desktop kind writes one workstation at a time";
    CondicionesRecibos c;
    auto t = Lista(c, false);
    LineaRecibo l = Linea(*t, "A-1-4");
    // The other workstation is writing its remainder 7 of the same invoice, not yet committed.
    auto otro = OtroPuesto();
    otro->IniciarTransaccion();
    // Takes 7, the number that our save would also pick after the six seeded receipts.
    otro->Ejecutar("INSERT INTO " + Tabla(28) + " (ANO, SER, FAC, COD, CLI, TOT, IMPPEN, PAR, MOD) "
                   "VALUES (2026, 'A', 1, 7, 7, 80, 80, '*', '*')", {});
    otro->Ejecutar("UPDATE " + Tabla(28) + " SET TOT = 20, IMPCOB = 20, IMPPEN = 0, COB = '*' WHERE COD = 1", {});
    l.Tot = 5, l.Impcob = 5, l.Imppen = 0, l.Fpag = 20260111, l.Ban = 3;
    GrabacionRecibo g{OperacionRecibo::Parcial, 15};
    // The other workstation commits only after this call, on the same thread. The save therefore
    // has to return while row 7 is still uncommitted; waiting for that commit without a limit
    // would hang the test.
    EscribirRecibo(l, g);
    otro->Confirmar();
    EXPECT_EQ(g.NumeroResto, 8);
    // Both splits keep their sums: 20 + 80 = 100 for A-1-1 and 5 + 15 = 20 for A-1-4.
    EXPECT_EQ(Leido(28, "TOT, PAR", 1, 7), (QVariantList{80.0, S}));
    EXPECT_EQ(Leido(28, "TOT, PAR", 1, 8), (QVariantList{15.0, S}));
    EXPECT_EQ(Leido(28, "TOT, COB", 1, 1), (QVariantList{20.0, S}));
    EXPECT_EQ(Leido(28, "TOT, COB", 1, 4), (QVariantList{5.0, S}));
}

TEST_P(RecibosPrueba, LosAlbaranesSeCobranEn103YVuelvenAPendienteBorrandolo) {
    if (!PrepararRecibos()) GTEST_SKIP() << motivo_;
    ParametrosActual().SiCobrosPorAlbaranes = true;
    CondicionesRecibos c;
    c.Condicion = 1;
    auto t = Lista(c, true);
    // A partial collection of 10 of B-5: only its receipt, no remainder.
    LineaRecibo l = Linea(*t, "alb B-5-1");
    l.Tot = 10, l.Impcob = 10, l.Imppen = 0, l.Fpag = 20260111, l.Ban = 3;
    GrabacionRecibo g{OperacionRecibo::Parcial, 15};
    PrepararGrabacion(l, g);
    EscribirRecibo(l, g);
    // The 15 in g makes no receipt here. The rest of a note is worked out from its own amounts, 25
    // - 10 = 15, as the list read below shows.
    EXPECT_EQ(g.NumeroResto, 0);
    // The six seeded invoice receipts; a remainder written there by mistake would make seven.
    EXPECT_EQ(Contar(28), 6);
    EXPECT_EQ(Leido(103, "TOT, COB", 5, 1, "B"), (QVariantList{10.0, S}));
    EXPECT_DOUBLE_EQ(Filas("SELECT IMPCOB FROM " + Tabla(17) + " WHERE COD = 5")[0][0].toDouble(), 10.0);
    t = Lista(c, true);
    ASSERT_TRUE(t->Locate({"SER", "FAC"}, {"B", 5}));
    EXPECT_DOUBLE_EQ(t->Valor("IMPPEN").toDouble(), 15.0);
    // The rest is offered under the next free number, since receipt 1 now exists in file 103.
    EXPECT_EQ(t->Valor("COD").toInt(), 2);

    // B-4's receipt back to pending: removed, the note's collected amount drops.
    c.Condicion = 2;
    t = Lista(c, true);
    LineaRecibo p = Linea(*t, "alb B-4-1");
    GrabacionRecibo gp{OperacionRecibo::Pendiente};
    PrepararGrabacion(p, gp);
    EscribirRecibo(p, gp);
    EXPECT_TRUE(Leido(103, "COD", 4, 1, "B").isEmpty());
    // The 40 of the removed receipt comes off the 40 collected, and the whole 80 is pending again.
    EXPECT_DOUBLE_EQ(Filas("SELECT IMPCOB FROM " + Tabla(17) + " WHERE COD = 4")[0][0].toDouble(), 0.0);
}

TEST_P(RecibosPrueba, ElBorradoQuitaElReciboOLoGuardaMarcadoSiEstaContabilizado) {
    if (!PrepararRecibos()) GTEST_SKIP() << motivo_;
    // A-1-1 is a group receipt with A-1-5 under it; A-1-4 is posted.
    Insertar("UPDATE " + Tabla(28) + " SET TEXTO = ? WHERE COD = 5", {"2026A    0000000100001"});
    // A DOCCON other than 0 marks the receipt as posted, and this alone decides between the two
    // outcomes below.
    Insertar("UPDATE " + Tabla(28) + " SET DOCCON = 4 WHERE COD = 4", {});
    CondicionesRecibos c;
    c.Condicion = 5;
    for (const char* k : {"A-1-1", "A-1-4"}) {
        auto t = Lista(c, false);
        LineaRecibo l = Linea(*t, k);
        // Deletion is asked for by marking the line and saving it as a plain change. A-1-1 is then
        // removed, while A-1-4 stays in the file with BOR set.
        l.Bor = S;
        GrabacionRecibo g{OperacionRecibo::Cambio};
        PrepararGrabacion(l, g);
        EscribirRecibo(l, g);
    }
    EXPECT_TRUE(Leido(28, "COD", 1, 1).isEmpty());
    // Removing the group receipt clears the link of its member, so A-1-5 comes back to the list as
    // a receipt of its own.
    EXPECT_EQ(Leido(28, "TEXTO", 1, 5)[0].toString().trimmed(), "");
    EXPECT_EQ(Leido(28, "BOR", 1, 4)[0].toString(), S);
    const QStringList vistos = Claves(*Lista(c, false));
    EXPECT_TRUE(vistos.contains("A-1-5"));
    EXPECT_FALSE(vistos.contains("A-1-4"));
}

TEST_P(RecibosPrueba, LasComprobacionesRechazanConSuMensajeYFoco) {
    if (!PrepararRecibos()) GTEST_SKIP() << motivo_;
    using O = OperacionRecibo;
    struct Caso {
        PantallaRecibo p;
        const char* mensaje;
        const char* foco;
    };
    // After the operation come two flags, of which the second marks a receipt of a delivery note,
    // then customer, due date, collection date, account, and the receipt, pending and collected
    // amounts. Values left out keep their defaults. A date of 1 merely counts as filled in. The
    // amounts sit at the edges: 100 - 99.99 leaves 0.01, which already stops a full collection,
    // and 100 - 105 gives -5, which stops a partial one.
    const Caso casos[] = {
        {{O::Ninguna}, "Seleccione el tipo de cobro", ""},
        {{O::Devuelto, true, false, 7, 0}, "Falta fecha de vencimiento", "FechaVto"},
        {{O::Devuelto, true, true, 7, 20260101}, "El recibo pertenece a un albarán.", ""},
        {{O::Completo, false, false, 7, 1, 1, 3, 100, 0.01, 99.99}, "Hay cantidad pendiente", "TotalCobrado"},
        {{O::Completo, false, false, 7, 1, 1, 0, 100, 0, 100}, "No ha indicado cuenta de cobro", "CuentaCobro"},
        {{O::Cambio, true, false, 7, 1, 1, 0}, "No ha indicado cuenta de cobro", "CuentaCobro"},
        {{O::Parcial, false, false, 7, 1, 1, 3, 100, 0, 100}, "No hay cantidad pendiente", "TotalCobrado"},
        {{O::Parcial, false, false, 7, 1, 1, 3, 100, -5, 105},
         "el Importe Cobrado no puede superar el importe pendiente del recibo", "TotalCobrado"},
        {{O::Anticipo, false, false, 7, 1, 0, 3, 10}, "Deberá indicar el dato de fecha de cobro", "FechaCobro"},
        {{O::Anticipo, false, false, 7, 1, 1, 3, 0}, "Deberá indicar el importe del recibos", "ImporteRecibo"},
        {{O::Anticipo, false, false, 7, 1, 1, 0, 10}, "Deberá indicar los datos de cuenta de cobro", "CuentaCobro"},
        {{O::Nuevo, false, false, 7, 1, 0, 0, 0}, "No se ha indicado importe del recibo", "ImporteRecibo"},
    };
    for (const Caso& k : casos) {
        const auto f = ComprobarRecibo(k.p, nullptr);
        // Must stop here when there is no refusal, because f is read on the next lines.
        ASSERT_TRUE(f) << k.mensaje;
        EXPECT_EQ(f->Linea1, QString::fromUtf8(k.mensaje));
        EXPECT_EQ(f->Foco, QString::fromLatin1(k.foco));
    }
    // With the first flag false a change needs no account, while the same change with true is
    // refused in the table above.
    EXPECT_FALSE(ComprobarRecibo({O::Cambio, false}, nullptr));
    // A new receipt needs its amount but neither a collection date nor an account.
    EXPECT_FALSE(ComprobarRecibo({O::Nuevo, false, false, 7, 1, 0, 0, 10}, nullptr));
}

TEST_P(RecibosPrueba, ElRiesgoSuperadoPideLaContrasenaProtegidaOPregunta) {
    if (!PrepararRecibos()) GTEST_SKIP() << motivo_;
    // After the deletes below only the 950 receipt counts towards this limit. A new one of 100
    // makes 1050 and exceeds it.
    Insertar("UPDATE " + Tabla(10) + " SET RIESGO = 1000", {});
    Insertar("DELETE FROM " + Tabla(28), {});
    Insertar("DELETE FROM " + Tabla(17), {});
    Recibo(28, 1, 950, {}, 20260110);
    ParametrosActual().SiRiesgos = true;
    const PantallaRecibo nuevo{OperacionRecibo::Nuevo, false, false, 7, 1, 0, 0, 100};
    // Wraps the risk check so that ComprobarRecibo can call it without arguments, with tecleada
    // standing in for what the user types.
    const auto riesgo = [&](const char* tecleada) {
        return [tecleada] { return RiesgoReciboPermite(7, 100, [tecleada] { return std::optional<QString>(tecleada); }); };
    };
    // With the password: a wrong one refuses, the right one passes.
    ParametrosActual().ContrasenaRiesgo = security::CifrarClave("clave7");
    // True means a refusal here, as the result is the failure found.
    EXPECT_TRUE(ComprobarRecibo(nuevo, riesgo("otra")));
    EXPECT_FALSE(ComprobarRecibo(nuevo, riesgo("clave7")));
    ASSERT_FALSE(avisos.Mensajes.isEmpty());
    EXPECT_TRUE(avisos.Mensajes.last().startsWith("Se ha superado el riesgo, Riesgo Maximo : "));
    EXPECT_TRUE(avisos.Mensajes.last().contains("Indique contraseña para continuar grabando"));
    // Without it: the question, No by default.
    ParametrosActual().ContrasenaRiesgo.clear();
    // With no password set the user is asked yes or no, and avisos answers no until Respuesta is
    // changed.
    EXPECT_TRUE(ComprobarRecibo(nuevo, riesgo("")));
    avisos.Respuesta = true;
    EXPECT_FALSE(ComprobarRecibo(nuevo, riesgo("")));
    // Within the limit nothing is asked.
    const int antes = int(avisos.Mensajes.size());
    // 950 + 50 = 1000 reaches the limit without exceeding it, so it passes. The null password
    // callback is fine because it is not needed.
    EXPECT_TRUE(RiesgoReciboPermite(7, 50, nullptr));
    EXPECT_EQ(avisos.Mensajes.size(), antes);
    ParametrosActual().SiRiesgos = false;
    // Set back to no, so that the 1050 can pass only because risk control is off.
    avisos.Respuesta = false;
    EXPECT_FALSE(ComprobarRecibo(nuevo, riesgo("")));
}

VKT_MOTORES(RecibosPrueba);

}  // namespace
}  // namespace vkt::test
