// The grouping of receipts on every engine: the candidates and their ticks,
// the grouping as one transaction (a taken key, a member gone, a failure
// in the middle), two workstations grouping into the same key, the members
// of a group receipt and the gathering of the groupings report.
#include <gtest/gtest.h>

#include "banking/Agrupacion.h"
#include "data/TablasMemoria.h"
#include "einvoice/DocumentoNumeros.h"
#include "platform/db/TablaMemoria.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {
namespace {

// The mark that flag fields such as ANT, COB, REC and BOR hold when they are set.
const QString S = QStringLiteral("*");

// Runs on each engine over a small company: receipts in file 28, invoices in 19, customers in 10,
// payment forms in 6 and series in 15. Recibo adds receipts to the fixed set made in SetUp, Texto
// and Bloqueo read back the marks a grouping leaves, and Foto shows whether anything was written
// at all.
class AgrupacionPrueba : public EmpresaReglas {
protected:
    void SetUp() override {
        // These parameters are global, so they are reset before and after each test to keep one
        // test from affecting the next.
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(6, 10, 15, 19, 28);
        empresa.App->Moneda = MoEuros;
        // Payment form 2 carries TIP 5, the value a group receipt paid with it is expected to
        // hold.
        Fila(6, {{"COD", 2}, {"NOM", "Giro"}, {"TIP", 5}});
        Fila(10, {{"COD", 7}, {"NOM", "Ana"}, {"CCC", "ES7921000813610123456789"}});
        for (int fac : {1, 2, 3})
            Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", fac}, {"CLI", 7}, {"FEC", 20260100 + fac}});
        // Customer 7: invoice 1 pending 100 and an advance of 30, invoice 2
        // pending 50, invoice 3 collected; a grouped member; another customer.
        Recibo(1, 1, 100, {});
        // An advance is stored with a positive amount; its ANT mark is what makes it count as -30
        // among the candidates.
        Recibo(1, 2, 30, {{"ANT", S}});
        Recibo(2, 1, 50, {});
        Recibo(3, 1, 40, {{"COB", S}});
        // Names group receipt 2026/A/0/9, which the fixture never creates, so this is a member
        // whose group is missing.
        Recibo(3, 2, 10, {{"TEXTO", ClaveAgrupacionRecibo(2026, "A", 0, 9)}});
        Recibo(3, 3, 20, {{"CLI", 8}});
    }
    void TearDown() override {
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    void Recibo(int fac, int cod, double tot, std::vector<std::pair<const char*, QVariant>> mas, const char* ser = "A",
                int ano = 2026) {
        // The pending amount starts equal to the total, and the due date follows the receipt
        // number: receipt 1 falls due on 20260301. A partly paid receipt has to give IMPPEN
        // itself.
        std::vector<std::pair<const char*, QVariant>> c{{"ANO", ano}, {"SER", ser},       {"FAC", fac},
                                                        {"COD", cod}, {"TOT", tot},       {"IMPPEN", tot},
                                                        {"PAG", 2},   {"FVTO", 20260300 + cod}};
        c.push_back({"CLI", 7});
        // A field given replaces the default.
        for (auto& m : mas) {
            // The names are compared as QString, because comparing two const char pointers would
            // compare addresses and not the text.
            auto i = std::find_if(c.begin(), c.end(), [&](const auto& x) { return QString(x.first) == m.first; });
            if (i != c.end()) i->second = m.second;
            else c.push_back(m);
        }
        Fila(28, c);
    }
    std::unique_ptr<db::TTablaMemoria> Tabla(const char* especificacion) {
        auto t = CrearTablaMemoria(QString(), QString::fromLatin1(especificacion));
        t->CrearTabla();
        return t;
    }
    // Gives one text per row, such as "A-1-2 -30" for series, invoice, receipt and amount. It
    // leaves the table past its last row, so a caller must position it again before reading a
    // field.
    static QStringList Lineas(db::TTablaMemoria& t, const char* cod = "COD", const char* tot = "TOT") {
        QStringList r;
        for (t.First(); !t.Eof(); t.Next())
            r << t.Valor("SER").toString().trimmed() + "-" + t.Valor("FAC").toString() + "-" + t.Valor(cod).toString() +
                     " " + QString::number(t.Valor(tot).toDouble());
        return r;
    }
    // "(none)" tells a missing receipt from one whose TEXTO is empty. Year and series are not part
    // of the search, so the invoice and receipt numbers must be enough to find the row.
    QString Texto(int fac, int cod) {
        const auto f = Filas("SELECT TEXTO FROM " + EmpresaReglas::Tabla(28) + " WHERE FAC = ? AND COD = ?", {fac, cod});
        return f.empty() ? "(none)" : f[0][0].toString().trimmed();
    }
    // Takes the first row without checking, so the invoice must exist.
    QString Bloqueo(int fac) {
        return Filas("SELECT BLOCK FROM " + EmpresaReglas::Tabla(19) + " WHERE COD = ?", {fac})[0][0].toString().trimmed();
    }
    // Every row of files 28 and 19, as text.
    QString Foto() {
        // Two equal snapshots mean that no row of either file was added, removed or changed
        // between them. The fixed order keeps the engine's own row order from mattering.
        QString r;
        for (int n : {28, 19})
            for (const QVariantList& f : Filas("SELECT * FROM " + EmpresaReglas::Tabla(n) + " ORDER BY 1, 2, 3")) {
                QStringList v;
                for (const QVariant& x : f) v << x.toString();
                r += v.join("|") + "\n";
            }
        return r;
    }
    // A group receipt for customer 7 under invoice 0. Its amount, 70, is the 100 of receipt 1/1
    // less the 30 of the advance 1/2, and stays 70 whatever members a test passes.
    NuevoReciboAgrupado Nuevo(int recibo) {
        NuevoReciboAgrupado r;
        r.Clave = ClaveRecibo{2026, "A", 0, recibo};
        r.Cliente = 7, r.Iban = "ES7921000813610123456789", r.FormaPago = 2, r.FechaVto = 20260430, r.Importe = 70;
        return r;
    }
};

// The key is the year in 4 characters, the series padded with spaces to 5, the invoice in 8 digits
// and the receipt in 5, 22 in all. Invoice 12 and receipt 7 become 00000012 and 00007.
TEST(ClaveAgrupacion, LaClaveTieneVeintidosCaracteresYSeDescompone) {
    struct Caso {
        ClaveRecibo c;
        const char* clave;
    };
    const Caso casos[] = {
        {{2015, "A", 0, 3}, "2015A    0000000000003"},
        {{2026, "SERIE", 12345678, 99999}, "2026SERIE1234567899999"},
        {{2026, "B2", 12, 7}, "2026B2   0000001200007"},
    };
    for (const Caso& k : casos) {
        const QString clave = ClaveAgrupacionRecibo(k.c.Ano, k.c.Serie, k.c.Factura, k.c.Recibo);
        EXPECT_EQ(clave.toStdString(), k.clave);
        // Taking the key apart must give back the same receipt, with the padding gone from the
        // series and the zeros from the numbers.
        EXPECT_EQ(DescomponerClave(clave), k.c) << k.clave;
    }
    EXPECT_EQ(TextoRecibo({2015, "A", 12, 3}), "2015.A.12.3");
}

TEST_P(AgrupacionPrueba, LosCandidatosSonLosPendientesSinAgruparYLasMarcasSuman) {
    auto t = Tabla(kEspecificacionAgrupacion);
    LeerRecibosAgrupables(*t, 7);
    // The advance counts negated; collected, grouped and other customers' receipts are left out.
    EXPECT_EQ(Lineas(*t), (QStringList{"A-1-1 100", "A-1-2 -30", "A-2-1 50"}));
    ASSERT_TRUE(t->Locate({"LIN"}, {1}));
    EXPECT_EQ(t->Valor("FFAC").toInt(), 20260101);
    EXPECT_EQ(TotalMarcado(*t), 0.0);
    CambiarMarca(*t, 1);
    CambiarMarca(*t, 2);
    EXPECT_DOUBLE_EQ(TotalMarcado(*t), 70.0);
    // Inverting gives the ticked total each time; twice restores the ticks.
    EXPECT_DOUBLE_EQ(InvertirMarcas(*t), 50.0);
    EXPECT_DOUBLE_EQ(TotalMarcado(*t), 50.0);
    EXPECT_DOUBLE_EQ(InvertirMarcas(*t), 70.0);
    EXPECT_EQ(RecibosMarcados(*t), (std::vector<ClaveRecibo>{{2026, "A", 1, 1}, {2026, "A", 1, 2}}));
    // A second change on the same line removes its tick, so the advance no longer lowers the
    // total.
    CambiarMarca(*t, 2);
    EXPECT_DOUBLE_EQ(TotalMarcado(*t), 100.0);
}

TEST_P(AgrupacionPrueba, AgruparMarcaLosMiembrosCreaElReciboYBloqueaSoloSusFacturas) {
    // With no receipt yet under invoice 0 the numbering starts at 1; after the grouping the next
    // number is 2.
    EXPECT_EQ(SiguienteNumeroRecibo(2026, "A", 0), 1);
    int libre = -1;
    ASSERT_EQ(AgruparRecibos(Nuevo(1), {{2026, "A", 1, 1}, {2026, "A", 1, 2}}, libre), ResultadoAgrupacion::Hecha);
    const QString clave = "2026A    0000000000001";
    EXPECT_EQ(Texto(1, 1), clave);
    EXPECT_EQ(Texto(1, 2), clave);
    EXPECT_EQ(Texto(2, 1), "");
    // The customer, account, payment form, due date and amount come from Nuevo, while TIP 5
    // belongs to payment form 2. The new receipt is pending in full and carries the REC and MODIMP
    // marks.
    EXPECT_EQ(Filas("SELECT CLI, CCC, PAG, FVTO, TOT, REC, TIP, IMPPEN, MODIMP FROM " + EmpresaReglas::Tabla(28) +
                    " WHERE FAC = 0 AND COD = 1")[0],
              (QVariantList{7, "ES7921000813610123456789", 2, 20260430, 70.0, S, 5, 70.0, S}));
    // Invoice 1 is blocked because its receipts were grouped; invoice 2 had none among the members
    // and stays free.
    EXPECT_EQ(Bloqueo(1), "*");
    EXPECT_EQ(Bloqueo(2), "");
    // The members are no candidates any more; the group receipt is.
    auto t = Tabla(kEspecificacionAgrupacion);
    // The group receipt is an ordinary pending receipt of the customer, so it can be grouped in
    // its turn.
    LeerRecibosAgrupables(*t, 7);
    EXPECT_EQ(Lineas(*t), (QStringList{"A-0-1 70", "A-2-1 50"}));
    EXPECT_EQ(SiguienteNumeroRecibo(2026, "A", 0), 2);
}

TEST_P(AgrupacionPrueba, UnaAgrupacionQueNoPuedeCompletarseNoEscribeNada) {
    Recibo(0, 4, 5, {{"CLI", 8}});  // receipt 4 of invoice 0 exists already
    struct Caso {
        const char* nombre;
        int recibo;
        std::vector<ClaveRecibo> miembros;
        bool fallo;
        ResultadoAgrupacion esperado;
        // The number to propose next: 5 when receipt 4 is taken, and 0 when the failure has
        // nothing to do with the key.
        int libre;
    };
    // In the "member collected" case the first member is valid and the second is not, so a mark
    // already made on the first has to be undone too.
    const Caso casos[] = {
        {"key taken", 4, {{2026, "A", 1, 1}}, false, ResultadoAgrupacion::ReciboExiste, 5},
        {"member collected", 1, {{2026, "A", 1, 1}, {2026, "A", 3, 1}}, false, ResultadoAgrupacion::SinMarcar, 0},
        {"member grouped", 1, {{2026, "A", 3, 2}}, false, ResultadoAgrupacion::SinMarcar, 0},
        {"member gone", 1, {{2026, "A", 1, 9}}, false, ResultadoAgrupacion::SinMarcar, 0},
        {"nothing ticked", 1, {}, false, ResultadoAgrupacion::SinMarcar, 0},
    };
    // Taken once, after receipt 4 was added; every failed grouping must leave exactly this state.
    const QString antes = Foto();
    for (const Caso& k : casos) {
        // Starts at -1, so the expected 0 shows that the call itself set the value.
        int libre = -1;
        EXPECT_EQ(AgruparRecibos(Nuevo(k.recibo), k.miembros, libre), k.esperado) << k.nombre;
        EXPECT_EQ(libre, k.libre) << k.nombre;
        EXPECT_EQ(Foto(), antes) << k.nombre;
    }
    int libre = 0;
    // The function passed in throws during the grouping. The error must reach the caller, and the
    // snapshot after it must show that the work already done was rolled back.
    EXPECT_THROW(AgruparRecibos(Nuevo(1), {{2026, "A", 1, 1}}, libre, [] { throw db::ErrorBD("corte"); }), db::ErrorBD);
    EXPECT_EQ(Foto(), antes);
}

TEST_P(AgrupacionPrueba, DosPuestosAgrupandoEnLaMismaClaveElSegundoNoEscribeNada) {
    if (GetParam() == MotorPrueba::Escritorio) GTEST_SKIP() << "the desktop kind writes one workstation at a time";
    // The other workstation groups invoice 2's receipt into 2026/A/0/1, not yet committed.
    auto otro = OtroPuesto();
    // The transaction stays open during the first attempt below, so the two groupings compete for
    // the key while neither has been committed.
    otro->IniciarTransaccion();
    otro->Ejecutar("INSERT INTO " + EmpresaReglas::Tabla(28) +
                       " (ANO, SER, FAC, COD, CLI, TOT, IMPPEN, REC) VALUES (2026, 'A', 0, 1, 7, 50, 50, '*')",
                   {});
    otro->Ejecutar("UPDATE " + EmpresaReglas::Tabla(28) + " SET TEXTO = ? WHERE FAC = 2 AND COD = 1",
                   {ClaveAgrupacionRecibo(2026, "A", 0, 1)});
    // Compared again before the other workstation commits, so a difference could come only from
    // this one.
    const QString antes = Foto();
    int libre = 0;
    EXPECT_EQ(AgruparRecibos(Nuevo(1), {{2026, "A", 1, 1}, {2026, "A", 1, 2}}, libre), ResultadoAgrupacion::ReciboExiste);
    // Number 1 is held by the other workstation even before its commit, so 2 is proposed.
    EXPECT_EQ(libre, 2);
    EXPECT_EQ(Foto(), antes);
    // The commit comes after the comparison, because from here on the other grouping legitimately
    // changes both files.
    otro->Confirmar();
    // Retried under the number proposed, both groupings stand side by side.
    ASSERT_EQ(AgruparRecibos(Nuevo(libre), {{2026, "A", 1, 1}, {2026, "A", 1, 2}}, libre), ResultadoAgrupacion::Hecha);
    // Receipt 1 is the other workstation's 50 and receipt 2 is the 70 grouped here.
    EXPECT_EQ(Filas("SELECT TOT FROM " + EmpresaReglas::Tabla(28) + " WHERE FAC = 0 ORDER BY COD"),
              (std::vector<QVariantList>{{50.0}, {70.0}}));
    // Every member names a group receipt that exists.
    for (const QVariantList& f : Filas("SELECT TEXTO FROM " + EmpresaReglas::Tabla(28) + " WHERE TEXTO <> ''")) {
        // Taking the member's key apart gives the four fields that find its group receipt; exactly
        // one row must match.
        const ClaveRecibo g = DescomponerClave(f[0].toString());
        if (g.Recibo == 9) continue;  // the fixture's member of a missing group
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + EmpresaReglas::Tabla(28) + " WHERE ANO = ? AND SER = ? AND FAC = ? AND COD = ?",
                        {g.Ano, g.Serie, g.Factura, g.Recibo})[0][0].toInt(),
                  1)
            << f[0].toString().toStdString();
    }
}

TEST_P(AgrupacionPrueba, ElDesgloseListaLosMiembrosConSuPendienteAunqueEstenBorrados) {
    const QString clave = ClaveAgrupacionRecibo(2015, "A", 12, 3);
    ASSERT_EQ(clave, "2015A    0000001200003");
    // The total is 80 but only 25 is pending, so the breakdown must list 25.
    Recibo(5, 1, 80, {{"IMPPEN", 25.0}, {"TEXTO", clave}}, "A", 2015);
    // Marked as deleted in BOR and listed all the same, since it still belongs to the group.
    Recibo(5, 2, 40, {{"BOR", S}, {"TEXTO", clave}}, "A", 2015);
    // Belongs to group receipt 4, not 3. The two keys differ only in their last digit, so this
    // shows that the whole key is compared.
    Recibo(5, 3, 40, {{"TEXTO", ClaveAgrupacionRecibo(2015, "A", 12, 4)}}, "A", 2015);
    auto t = Tabla(kEspecificacionDesglose);
    LeerRecibosAgrupados(*t, {2015, "A", 12, 3});
    EXPECT_EQ(Lineas(*t), (QStringList{"A-5-1 25", "A-5-2 40"}));
}

TEST_P(AgrupacionPrueba, ElInformeTomaOLaDejaCadaAgrupacionEnteraPorSuReciboAgrupado) {
    // Group 1: receipt 2026/A/0/1 due 20260415, customer 7; group 2:
    // 2026/B/0/2 with due date 0, customer 8; and the fixture's member of the
    // missing group 2026/A/0/9.
    Fila(15, {{"COD", "B"}, {"NOM", "Serie B"}});
    Recibo(0, 1, 150, {{"FVTO", 20260415}});
    Recibo(0, 2, 20, {{"FVTO", 0}, {"CLI", 8}}, "B");
    // Receipts 1/1 and 2/1 become the two members of group 2026/A/0/1. The series condition keeps
    // the update to series A.
    for (auto [fac, cod] : {std::pair{1, 1}, {2, 1}})
        Insertar("UPDATE " + EmpresaReglas::Tabla(28) + " SET TEXTO = ? WHERE FAC = ? AND COD = ? AND SER = 'A'",
                 {ClaveAgrupacionRecibo(2026, "A", 0, 1), fac, cod});
    Insertar("UPDATE " + EmpresaReglas::Tabla(28) + " SET TEXTO = ? WHERE FAC = 3 AND COD = 3",
             {ClaveAgrupacionRecibo(2026, "B", 0, 2)});
    struct Caso {
        const char* nombre;
        // As the cases show, the fields are the first and last due date, customer, payment form
        // and series; a 0 or a field left out sets no limit.
        SeleccionAgrupaciones s;
        // One entry for each member and not for each group, so a group of two appears twice.
        QStringList grupos;
    };
    // A group whose due date is 0, or whose group receipt is missing, stays in under either range
    // of dates. Selecting by customer, series or payment form does need the group receipt, so
    // 2026.A.0.9 drops out even for series A.
    const Caso casos[] = {
        {"all", {}, {"2026.A.0.1", "2026.A.0.1", "2026.A.0.9", "2026.B.0.2"}},
        // The due date of the group receipt decides, not the members' (March).
        {"dates around April", {20260401, 20260430}, {"2026.A.0.1", "2026.A.0.1", "2026.A.0.9", "2026.B.0.2"}},
        {"dates in March", {20260301, 20260331}, {"2026.A.0.9", "2026.B.0.2"}},
        {"customer 8", {0, 0, 8}, {"2026.B.0.2"}},
        {"series A", {0, 0, 0, 0, "A"}, {"2026.A.0.1", "2026.A.0.1"}},
        {"payment 3", {0, 0, 0, 3}, {}},
    };
    for (const Caso& k : casos) {
        auto t = Tabla(kEspecificacionInformeAgrupaciones);
        ASSERT_TRUE(LeerAgrupaciones(*t, k.s)) << k.nombre;
        QStringList grupos;
        for (t->First(); !t->Eof(); t->Next()) grupos << t->Valor("REC").toString();
        EXPECT_EQ(grupos, k.grupos) << k.nombre;
    }
    auto t = Tabla(kEspecificacionInformeAgrupaciones);
    LeerAgrupaciones(*t, {});
    ASSERT_TRUE(t->Locate({"LIN"}, {2}));
    EXPECT_EQ(QVariantList({t->Valor("FVTO"), t->Valor("TOT"), t->Valor("CLI"), t->Valor("FFAC"), t->Valor("FACDET"),
                            t->Valor("RECDET"), t->Valor("FECDET"), t->Valor("IMPDET"), t->Valor("PAGDET")}),
              (QVariantList{20260415, 150.0, 7, 20260102, 2, 1, 20260301, 50.0, 2}));
    // A cancel ends the gathering.
    EXPECT_FALSE(LeerAgrupaciones(*t, {}, [](const QString&) { return true; }));
}

// Runs the TEST_P bodies above once for each engine; the key test is a plain TEST and does not
// depend on it.
VKT_MOTORES(AgrupacionPrueba);

}  // namespace
}  // namespace vkt::test
