// Customer settlements on every engine: the candidates, the totals, the
// checks and the apply of a save as a table of cases, the delete that
// restores, the invoice blocks, and a receipt collected at another
// workstation before the save.
#include <gtest/gtest.h>

#include "banking/Liquidacion.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {
namespace {

// The mark for a set flag in columns such as COB, ANT and INCLU; an unset flag is the empty
// string.
const QString S = QStringLiteral("*");

// A receipt of customer 7 of year 2026, series A.
struct R {
    // No default for these two, so a list has to give both. The expected states in the case table
    // give only this key and leave tot at 0, unused.
    int fac, cod;
    double tot = 0;
    bool anticipo = false;
};

// Tests seed the data files with Empezar, load the candidates into a memory table, mark rows there
// and save. Results are then read back from the data files through Estado, Bloqueo and Foto, not
// from the memory table, so they show what was really written.
class LiquidacionPrueba : public EmpresaReglas {
protected:
    // The parameters are shared state outside the fixture, so they are set to their defaults here
    // and again in TearDown.
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(10, 19, 28, 99);
        empresa.App->Moneda = MoEuros;
        // Empezar does not clear file 10, so this customer lasts through all cases of a test.
        Fila(10, {{"COD", 7}, {"NOM", "Ana"}});
    }
    void TearDown() override {
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // Files 28, 99 and 19 hold only these receipts and their invoices.
    void Empezar(const std::vector<R>& recibos) {
        // Also lets one test run several cases: with settlement 1 of an earlier case still in file
        // 99, the next save would not get number 1.
        for (int n : {28, 99, 19}) Insertar("DELETE FROM " + Tabla(n), {});
        QSet<int> facturas;
        for (const R& r : recibos) {
            // Receipts 1-1 and 1-2 share invoice 1, which is inserted once. The date is built from
            // the number, so invoice 9 gets 20260109; numbers must stay within 1 to 31 to give a
            // real day.
            if (!facturas.contains(r.fac))
                Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", r.fac}, {"CLI", 7}, {"FEC", 20260100 + r.fac}});
            facturas.insert(r.fac);
            Fila(28, {{"ANO", 2026}, {"SER", "A"}, {"FAC", r.fac}, {"COD", r.cod}, {"CLI", 7}, {"TOT", r.tot},
                      {"IMPPEN", r.anticipo ? 0.0 : r.tot}, {"IMPCOB", r.anticipo ? r.tot : 0.0},
                      {"COB", r.anticipo ? S : QString()}, {"ANT", r.anticipo ? S : QString()}, {"FVTO", 20260300 + r.cod},
                      {"PAG", 1}, {"ANOLIQ", 0}, {"CODLIQ", 0}, {"IMPLIQ", 0.0}});
        }
    }
    // Reads the data files again on every call, so a call after a save shows which receipts are
    // still on offer.
    std::unique_ptr<db::TTablaMemoria> Candidatos() {
        auto t = CrearTablaMemoria(QString(), QString::fromLatin1(kEspecificacionLiquidacion));
        t->CrearTabla();
        LeerCandidatosLiquidacion(*t, 7);
        return t;
    }
    static void MarcarTodas(db::TTablaMemoria& t) {
        for (t.First(); !t.Eof(); t.Next()) {
            t.Edit();
            t.SetValor("INCLU", S);
            t.Post();
        }
    }
    // TOT/IMPPEN/IMPLIQ/COB/CODLIQ of a receipt.
    QString Estado(int fac, int cod) {
        // An unset COB leaves two slashes together, as in "30/30/70//1". The year and series are
        // not in the condition because Empezar uses only one of each.
        const auto f = Filas("SELECT TOT, IMPPEN, IMPLIQ, COB, CODLIQ FROM " + Tabla(28) + " WHERE FAC = ? AND COD = ?",
                             {fac, cod});
        if (f.empty()) return "(none)";
        return QString::number(f[0][0].toDouble()) + "/" + QString::number(f[0][1].toDouble()) + "/" +
               QString::number(f[0][2].toDouble()) + "/" + f[0][3].toString().trimmed() + "/" +
               QString::number(f[0][4].toInt());
    }
    // The invoice must exist, as the first row is taken without a check.
    QString Bloqueo(int fac) {
        return Filas("SELECT BLOCK FROM " + Tabla(19) + " WHERE COD = ?", {fac})[0][0].toString().trimmed();
    }
    // Two equal texts mean that no column of the three files changed. The sort names columns by
    // position so that one query serves all three.
    QString Foto() {
        QString r;
        for (int n : {28, 99, 19})
            for (const QVariantList& f : Filas("SELECT * FROM " + Tabla(n) + " ORDER BY 1, 2, 3")) {
                QStringList v;
                for (const QVariant& x : f) v << x.toString();
                r += v.join("|") + "\n";
            }
        return r;
    }
    // An empty result means saved. A refusal by the check returns before the save is tried. d is
    // also an output: the save puts the number it took in d.Codigo.
    std::optional<FalloLiquidacion> Liquidar(db::TTablaMemoria& t, DatosLiquidacion& d) {
        if (auto f = ComprobarLiquidacion(t, d.Ano, d.Codigo)) return f;
        return GrabarLiquidacion(d, t);
    }
};

TEST_P(LiquidacionPrueba, CadaLiquidacionCubreLosRecibosEnElOrdenDeLasLineas) {
    struct Caso {
        const char* nombre;
        std::vector<R> recibos;  // the advance last: lines follow the key
        double saldo;
        const char* linea1;  // the refusal; empty when saved
        const char* linea2;
        std::vector<std::pair<R, const char*>> despues;  // TOT/IMPPEN/IMPLIQ/COB/CODLIQ
    };
    // The advance is spent line by line. In the first case 100 covers the 60 and leaves 40 for the
    // 70, so that receipt drops to 30 and IMPLIQ keeps its former 70. With the order turned round,
    // 70 is covered and the 60 gets 30. In the third case the 100 uses up the advance and nothing
    // reaches the 10, so its line is refused. The balance is receipts minus advances: 60 + 70 -
    // 100 = 30, or 100 - 150 = -50.
    const Caso casos[] = {
        {"60 then 70", {{1, 1, 60}, {1, 2, 70}, {9, 1, 100, true}}, 30, "", "",
         {{{1, 1}, "60/0/0/*/1"}, {{1, 2}, "30/30/70//1"}, {{9, 1}, "100/0/0/*/1"}}},
        {"70 then 60", {{1, 1, 70}, {1, 2, 60}, {9, 1, 100, true}}, 30, "", "",
         {{{1, 1}, "70/0/0/*/1"}, {{1, 2}, "30/30/60//1"}}},
        {"100 and 10", {{1, 1, 100}, {1, 2, 10}, {9, 1, 100, true}}, 10, "El Recibo Nº 2026.A.1.2",
         "no se Puede incluir en la liquidación", {{{1, 1}, "100/100/0//0"}, {{1, 2}, "10/10/0//0"}}},
        {"150 against 100", {{1, 1, 100}, {9, 1, 150, true}}, -50, "No se puede realziar la liquidación",
         "El saldo de la liquidacíón es negativo", {{{1, 1}, "100/100/0//0"}, {{9, 1}, "150/0/0/*/0"}}},
        {"no advance", {{1, 1, 100}}, 100, "No se ha seleccionado ningun recibo de anticipo", "",
         {{{1, 1}, "100/100/0//0"}}},
    };
    for (const Caso& k : casos) {
        Empezar(k.recibos);
        auto t = Candidatos();
        ASSERT_EQ(t->RecordCount(), int(k.recibos.size())) << k.nombre;
        MarcarTodas(*t);
        EXPECT_DOUBLE_EQ(CalcularTotales(*t).Saldo, k.saldo) << k.nombre;
        // Number 0 asks the save to assign one.
        DatosLiquidacion d{2026, 0, 20260420, 7};
        const auto f = Liquidar(*t, d);
        if (QString::fromUtf8(k.linea1).isEmpty()) {
            EXPECT_FALSE(f) << k.nombre << ": " << (f ? f->Linea1.toStdString() + " / " + f->Linea2.toStdString() : "");
            EXPECT_EQ(d.Codigo, 1) << k.nombre;
            EXPECT_EQ(Filas("SELECT FEC, CLI FROM " + Tabla(99) + " WHERE ANO = 2026 AND COD = 1")[0],
                      (QVariantList{20260420, 7}))
                << k.nombre;
            // Invoice 1 is blocked although its receipt 2 still has 30 pending: one collected
            // receipt is enough.
            EXPECT_EQ(Bloqueo(1), "*") << k.nombre;
        } else {
            ASSERT_TRUE(f) << k.nombre;
            EXPECT_EQ(f->Linea1, QString::fromUtf8(k.linea1)) << k.nombre;
            EXPECT_EQ(f->Linea2, QString::fromUtf8(k.linea2)) << k.nombre;
            EXPECT_EQ(Contar(99), 0) << k.nombre;
        }
        for (const auto& [r, e] : k.despues) EXPECT_EQ(Estado(r.fac, r.cod), e) << k.nombre << " " << r.fac << "-" << r.cod;
    }
}

TEST_P(LiquidacionPrueba, BorrarLaLiquidacionDevuelveLosRecibosYDesbloqueaLaFactura) {
    Empezar({{1, 1, 60}, {1, 2, 70}, {9, 1, 100, true}});
    auto t = Candidatos();
    MarcarTodas(*t);
    DatosLiquidacion d{2026, 0, 20260420, 7};
    ASSERT_FALSE(Liquidar(*t, d));
    // Its lines read back: the reduced receipt shows its amount before and after.
    LeerLineasLiquidacion(*t, 2026, 1);
    ASSERT_TRUE(t->Locate({"REC", "FAC"}, {2, 1}));
    // TOT shows the 70 from before the settlement and IMP the 30 left after it, so the balance
    // computed from the lines read back is again 30.
    EXPECT_EQ(QVariantList({t->Valor("TOT"), t->Valor("IMP"), t->Valor("INCLU")}), (QVariantList{70.0, 30.0, S}));
    EXPECT_DOUBLE_EQ(CalcularTotales(*t).Saldo, 30.0);
    // The settled receipts are candidates no more.
    EXPECT_EQ(Candidatos()->RecordCount(), 0);
    ASSERT_FALSE(BorrarLiquidacion(2026, 1));
    EXPECT_EQ(Estado(1, 1), "60/60/0//0");
    // The row itself held only 30 by now; the 70 comes back from IMPLIQ.
    EXPECT_EQ(Estado(1, 2), "70/70/0//0");
    EXPECT_EQ(Estado(9, 1), "100/0/0/*/0");
    EXPECT_EQ(Contar(99), 0);
    EXPECT_EQ(Bloqueo(1), "");
    EXPECT_EQ(Bloqueo(9), "*");  // the advance itself stays collected
}

TEST_P(LiquidacionPrueba, UnaLiquidacionConElReducidoCobradoNoSeModificaNiBorra) {
    Empezar({{1, 1, 60}, {1, 2, 70}, {9, 1, 100, true}});
    auto t = Candidatos();
    MarcarTodas(*t);
    DatosLiquidacion d{2026, 0, 20260420, 7};
    ASSERT_FALSE(Liquidar(*t, d));
    // Collects the 30 that the settlement left on receipt 1-2. Undoing the settlement now would
    // change a receipt already paid.
    Insertar("UPDATE " + Tabla(28) + " SET COB = '*', IMPCOB = 30, IMPPEN = 0 WHERE FAC = 1 AND COD = 2", {});
    EXPECT_TRUE(LiquidacionConRecibosCobrados(2026, 1));
    const QString antes = Foto();
    LeerLineasLiquidacion(*t, 2026, 1);
    const auto m = ComprobarLiquidacion(*t, 2026, 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Linea2, "No se puede Modificar");
    d.Codigo = 1;
    // Called without the check before it, to show that the save refuses by itself too.
    ASSERT_TRUE(GrabarLiquidacion(d, *t));
    const auto b = BorrarLiquidacion(2026, 1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Linea1, QString::fromUtf8("La Liquidación tiene recibos cobrados o agruapado"));
    EXPECT_EQ(b->Linea2, "No se puede borrar");
    EXPECT_EQ(Foto(), antes);
}

TEST_P(LiquidacionPrueba, UnReciboCobradoDesdeOtroPuestoAntesDeGrabarNoDejaNadaEscrito) {
    Empezar({{1, 1, 60}, {1, 2, 70}, {9, 1, 100, true}});
    auto t = Candidatos();
    MarcarTodas(*t);
    const QString antes = Foto();
    auto otro = OtroPuesto();
    otro->Ejecutar("UPDATE " + Tabla(28) + " SET COB = '*', IMPCOB = 70, IMPPEN = 0 WHERE FAC = 1 AND COD = 2", {});
    // The state to compare with is taken after the other workstation's update, since that
    // collection has to survive our refused save. The assert below makes sure the update really
    // landed.
    const QString cobrado = Foto();
    ASSERT_NE(cobrado, antes);
    DatosLiquidacion d{2026, 0, 20260420, 7};
    const auto f = Liquidar(*t, d);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Linea1, QString::fromUtf8("El Recibo Nº 2026.A.1.2"));
    EXPECT_EQ(f->Linea2, QString::fromUtf8("Ha sido Cobrado desde otro teminal, no se puede generar la liquidación"));
    EXPECT_EQ(d.Codigo, 0);
    EXPECT_EQ(Foto(), cobrado);
    // A failure after the apply leaves it all as well.
    Insertar("UPDATE " + Tabla(28) + " SET COB = '', IMPCOB = 0, IMPPEN = 70 WHERE FAC = 1 AND COD = 2", {});
    // The callback throws inside the save; the error must reach the caller and the writes already
    // made must be undone.
    EXPECT_THROW(GrabarLiquidacion(d, *t, [] { throw db::ErrorBD("corte"); }), db::ErrorBD);
    EXPECT_EQ(Foto(), antes);
}

TEST_P(LiquidacionPrueba, UnaLiquidacionNuevaNoPisaLaQueOtroPuestoGraboConSuNumero) {
    Empezar({{1, 1, 60}, {2, 1, 50}, {8, 1, 50, true}, {9, 1, 100, true}});
    // Marks only the rows of the given invoices, so the two tables settle different receipts out
    // of the same four candidates.
    const auto marcar = [](db::TTablaMemoria& t, std::initializer_list<int> facturas) {
        for (t.First(); !t.Eof(); t.Next())
            if (std::find(facturas.begin(), facturas.end(), t.Valor("FAC").toInt()) != facturas.end())
                t.Edit(), t.SetValor("INCLU", S), t.Post();
    };
    // Both workstations were offered settlement 1; the other one saved first.
    auto nuestra = Candidatos(), suya = Candidatos();
    marcar(*suya, {2, 8});
    marcar(*nuestra, {1, 9});
    DatosLiquidacion otra{2026, 1, 20260420, 7, true};
    ASSERT_FALSE(GrabarLiquidacion(otra, *suya));
    // Saved directly, without Liquidar: 60 against 100 gives a balance of -40, and a negative
    // balance is refused in the case table. The date differs from the other settlement's so that
    // an overwritten row would show.
    DatosLiquidacion d{2026, 1, 20260421, 7, true};
    ASSERT_FALSE(GrabarLiquidacion(d, *nuestra));
    // Number 1 was taken in the meantime, so the save moves on to 2 and reports it in d.
    EXPECT_EQ(d.Codigo, 2);
    EXPECT_EQ(Estado(2, 1), "50/0/0/*/1");
    EXPECT_EQ(Estado(8, 1), "50/0/0/*/1");
    EXPECT_EQ(Estado(1, 1), "60/0/0/*/2");
    EXPECT_EQ(Filas("SELECT COD, FEC FROM " + Tabla(99) + " ORDER BY COD"),
              (std::vector<QVariantList>{{1, 20260420}, {2, 20260421}}));
}

VKT_MOTORES(LiquidacionPrueba);

}  // namespace
}  // namespace vkt::test
