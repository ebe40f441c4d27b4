// The delivery notes a run writes: header, lines, totals and the run's own
// record in one transaction, the number moved on when taken, a fifth VAT
// type opening a second note, lines another workstation took left out.
#include <gtest/gtest.h>

#include "einvoice/FilasFichero.h"
#include "works/EmpresaIgualas.h"
#include "works/NotasGeneradas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Fixture for EscribirNotaGenerada: the builders make notes of year 2026, series A, customer 7,
// and the tests read back headers from table 17, lines from table 18 and the run's log from table
// 117. A line's Paso decides its fate: true keeps the line, false leaves it out, a database error
// undoes the whole note.
class NotasGeneradas : public EmpresaIgualas {
protected:
    void SetUp() override {
        EmpresaIgualas::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // before the VAT types are written.
        if (IsSkipped()) return;
        TiposIVA();
    }
    static LineaNotaGenerada Linea(double importe, int iva, const QString& des = "Servicio") {
        LineaNotaGenerada l;
        // Quantity 1 and no line discount, so unit price, gross and total are the same amount and
        // the tests can add up the importes directly.
        l.Campos = {{"ART", 0}, {"DES", des}, {"CAN", 1}, {"PREBRU", importe}, {"IMPBRU", importe},
                    {"IMPDTO", 0}, {"TOT", importe}, {"IVA", iva}, {"DESEXT", des + "\nsegunda línea"}};
        return l;
    }
    static NotaGenerada Nota(int numero, std::vector<LineaNotaGenerada> lineas, double dto = 0, int regfis = 0) {
        NotaGenerada n;
        n.Ano = 2026;
        n.Serie = "A";
        n.Numero = numero;
        n.Fecha = 20260301;
        n.Cliente = 7;
        n.Cabecera = {{"NOM", "Cliente siete"}, {"PAG", 1}, {"PORDTO", dto}};
        // The same percentage goes into the header as PORDTO and into the field the totals are
        // worked out from; the two must agree.
        n.DescuentoCliente = dto;
        n.RegimenFiscal = regfis;
        n.Lineas = std::move(lineas);
        return n;
    }
    // The step of a contract run: its log row on the note's transaction.
    static std::function<bool(const ClaveNota&, int)> Anotar(int lin) {
        // The log row is keyed by customer, line and month. When that key is already there the
        // insert fails, and the error becomes false: the line belongs to somebody else, which is
        // no failure of the note.
        return [lin](const ClaveNota& k, int) {
            const TablaFichero t = AbrirTablaFichero(117);
            try {
                InsertarFila(t, {"CLI", "LIN", "ANOMES", "AALB", "SALB", "CALB"}, {7, lin, 202603, k.Ano, k.Serie, k.Codigo});
            } catch (const db::ErrorBD&) {
                return false;
            }
            return true;
        };
    }
    // Reads one header column of note 2026/A/cod.
    double Cab(const char* campo, int cod) { return Real(17, campo, {2026, "A", cod}); }
};

TEST_P(NotasGeneradas, EscribeCabeceraLineasYTotales) {
    std::vector<ClaveNota> escritas;
    std::vector<std::pair<int, int>> pasos;
    auto lineas = std::vector{Linea(100, 2), Linea(0.10, 1), Linea(50, 1)};
    // Each step records the key and line number it was handed, which shows that the note's number
    // is settled by the time the steps run.
    for (auto& l : lineas) l.Paso = [&](const ClaveNota& k, int lin) { pasos.push_back({k.Codigo, lin}); return true; };
    EscribirNotaGenerada(Nota(5, lineas, 5, 2), escritas);
    ASSERT_EQ(escritas.size(), 1u);
    EXPECT_EQ(escritas[0].Codigo, 5);
    EXPECT_EQ(pasos, (std::vector<std::pair<int, int>>{{5, 1}, {5, 2}, {5, 3}}));
    EXPECT_EQ(Contar(18, "COD = 5"), 3);
    EXPECT_EQ(Texto(18, "DES", {2026, "A", 5, 2}), "Servicio");
    EXPECT_EQ(Texto(18, "DESEXT", {2026, "A", 5, 2}), "Servicio\nsegunda línea");
    EXPECT_EQ(Real(18, "CLI", {2026, "A", 5, 3}), 7);
    EXPECT_EQ(Real(18, "FEC", {2026, "A", 5, 3}), 20260301);
    EXPECT_EQ(Texto(17, "NOM", {2026, "A", 5}), "Cliente siete");
    // 150.10 less 5 % (7.51): 142.59, 21 % first with its surcharge.
    EXPECT_DOUBLE_EQ(Cab("IMPBRU", 5), 150.10);
    // 5 % of 150.10 is 7.505, rounded up to 7.51.
    EXPECT_DOUBLE_EQ(Cab("DTOCLI", 5), 7.51);
    EXPECT_DOUBLE_EQ(Cab("IMPNET", 5), 142.59);
    EXPECT_DOUBLE_EQ(Cab("TOTBAS", 5), 142.59);
    EXPECT_DOUBLE_EQ(Cab("PIVA1", 5), 21);
    // The 21 % lines, 50 and 0.10, come to 47.595 after the discount. Rounded alone that would be
    // 47.60, and with the other 95 it would pass the net of 142.59, so this base is 47.59.
    EXPECT_DOUBLE_EQ(Cab("BIVA1", 5), 47.59);
    EXPECT_DOUBLE_EQ(Cab("PIVA2", 5), 10);
    EXPECT_DOUBLE_EQ(Cab("BIVA2", 5), 95);
    EXPECT_DOUBLE_EQ(Cab("CIVA1", 5), 9.99);
    EXPECT_DOUBLE_EQ(Cab("CREC1", 5), 2.47);
    EXPECT_DOUBLE_EQ(Cab("TOTIVA", 5), 19.49);
    EXPECT_DOUBLE_EQ(Cab("TOTREC", 5), 2.47);
    // 142.59 of bases, 19.49 of VAT (9.99 + 9.50) and 2.47 of surcharge.
    EXPECT_DOUBLE_EQ(Cab("TOT", 5), 164.55);
}

TEST_P(NotasGeneradas, ElNumeroOcupadoPasaAlSiguienteLibre) {
    Fila(17, {{"ANO", 2026}, {"SER", "A"}, {"COD", 5}});
    Fila(17, {{"ANO", 2026}, {"SER", "A"}, {"COD", 9}});
    std::vector<ClaveNota> escritas;
    EscribirNotaGenerada(Nota(5, {Linea(10, 1)}), escritas);
    EscribirNotaGenerada(Nota(0, {Linea(10, 1)}), escritas);
    ASSERT_EQ(escritas.size(), 2u);
    // 5 is taken and 6 is free, yet the note gets 10: the number follows the highest one in the
    // series and gaps are not filled.
    EXPECT_EQ(escritas[0].Codigo, 10);
    // Asked with number 0, the note takes the next one, after the 10 just written.
    EXPECT_EQ(escritas[1].Codigo, 11);
    EXPECT_EQ(SiguienteNumeroNota(2026, "A"), 12);
    // Numbers run separately in each series; one without notes starts at 1.
    EXPECT_EQ(SiguienteNumeroNota(2026, "B"), 1);
}

TEST_P(NotasGeneradas, NumeroRetenidoPorOtroPuestoSinConfirmar) {
    if (GetParam() == MotorPrueba::Escritorio) GTEST_SKIP() << "desktop tables lock the whole file";
    auto otro = OtroPuesto();
    otro->IniciarTransaccion();
    // The row stays uncommitted while our note is written, so a plain read of the highest number
    // need not show it; the clash comes from the key.
    otro->Ejecutar("INSERT INTO " + Tabla(17) + " (ANO, SER, COD) VALUES (?, ?, ?)", {2026, "A", 3});
    std::vector<ClaveNota> escritas;
    EscribirNotaGenerada(Nota(3, {Linea(10, 1)}), escritas);
    otro->Confirmar();
    ASSERT_EQ(escritas.size(), 1u);
    EXPECT_EQ(escritas[0].Codigo, 4);
    // The other workstation's 3 and our 4, both stored once it confirms.
    EXPECT_EQ(Contar(17), 2);
}

TEST_P(NotasGeneradas, QuintoTipoDeIVAAbreOtraNota) {
    std::vector<LineaNotaGenerada> lineas;
    // Each amount is ten times its type. Types 1 to 4 and the repeated 1 fill the first note; type
    // 5 opens the second, and the last line stays there although its type 2 already has a group in
    // the first.
    for (int t : {1, 2, 3, 4, 1, 5, 2}) lineas.push_back(Linea(10 * t, t));
    for (size_t i = 0; i < lineas.size(); ++i) lineas[i].Paso = Anotar(int(i) + 1);
    std::vector<ClaveNota> escritas;
    EscribirNotaGenerada(Nota(1, lineas), escritas);
    ASSERT_EQ(escritas.size(), 2u);
    EXPECT_EQ(escritas[1].Codigo, 2);
    EXPECT_EQ(Contar(18, "COD = 1"), 5);
    EXPECT_EQ(Contar(18, "COD = 2"), 2);
    // Every VAT type in a group of its own rate: nothing taxed at another's.
    EXPECT_DOUBLE_EQ(Cab("IMPNET", 1), 110);
    // 110 of net holds 20 of type 1, 20 of type 2, 30 of type 3 and 40 of type 4, which adds no
    // VAT.
    EXPECT_DOUBLE_EQ(Cab("TOTIVA", 1), 20 * 0.21 + 20 * 0.10 + 30 * 0.04);
    EXPECT_DOUBLE_EQ(Cab("IMPNET", 2), 70);
    // Type 5 came in first, but the groups follow the order of the types, so type 2 with its 10 %
    // leads.
    EXPECT_DOUBLE_EQ(Cab("PIVA1", 2), 10);
    EXPECT_DOUBLE_EQ(Cab("PIVA2", 2), 7);
    EXPECT_DOUBLE_EQ(Cab("TOT", 2), 20 * 1.10 + 50 * 1.07);
    // The log points at the note that carried each line.
    EXPECT_EQ(Real(117, "CALB", {7, 6, 202603}), 2);
    EXPECT_EQ(Real(117, "CALB", {7, 5, 202603}), 1);
}

TEST_P(NotasGeneradas, LineasTomadasPorOtroPuestoQuedanFuera) {
    // Same customer, line and month as the second step's row, so that step's insert is refused and
    // 10 + 30 = 40 remains.
    Fila(117, {{"CLI", 7}, {"LIN", 2}, {"ANOMES", 202603}, {"CALB", 99}});
    std::vector<LineaNotaGenerada> lineas{Linea(10, 1), Linea(20, 1), Linea(30, 1)};
    for (size_t i = 0; i < lineas.size(); ++i) lineas[i].Paso = Anotar(int(i) + 1);
    std::vector<ClaveNota> escritas;
    EscribirNotaGenerada(Nota(1, lineas), escritas);
    ASSERT_EQ(escritas.size(), 1u);
    EXPECT_EQ(Contar(18), 2);
    EXPECT_DOUBLE_EQ(Cab("IMPBRU", 1), 40);
    EXPECT_EQ(Real(117, "CALB", {7, 2, 202603}), 99);

    // Every line taken: no note at all, the number left free.
    EscribirNotaGenerada(Nota(2, {lineas[0], lineas[2]}), escritas);
    EXPECT_EQ(escritas.size(), 1u);
    EXPECT_EQ(Contar(17), 1);
}

TEST_P(NotasGeneradas, UnFalloDeshaceLaNotaEntera) {
    std::vector<LineaNotaGenerada> lineas{Linea(10, 1), Linea(20, 1)};
    lineas[0].Paso = Anotar(1);
    // By now the first line's step has already written its log row, so the counts below show that
    // it is undone with the rest.
    lineas[1].Paso = [](const ClaveNota&, int) -> bool { throw db::ErrorBD("fallo del paso"); };
    std::vector<ClaveNota> escritas;
    EXPECT_THROW(EscribirNotaGenerada(Nota(1, lineas), escritas), db::ErrorBD);
    // A key is handed back only for a note that was really stored.
    EXPECT_TRUE(escritas.empty());
    EXPECT_EQ(Contar(17), 0);
    EXPECT_EQ(Contar(18), 0);
    EXPECT_EQ(Contar(117), 0);

    // An engine refusal of the header update does the same.
    RechazarEscritura(17, "UPDATE");
    // Step 1 can log the same key again because its first row was rolled back.
    lineas[1].Paso = Anotar(2);
    EXPECT_THROW(EscribirNotaGenerada(Nota(1, lineas), escritas), db::ErrorBD);
    EXPECT_EQ(Contar(17) + Contar(18) + Contar(117), 0);
}

VKT_MOTORES(NotasGeneradas);

}  // namespace
