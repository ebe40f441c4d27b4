// Service contracts: the due and billing-date rules, and the monthly run into
// delivery notes read back with their totals.
#include <gtest/gtest.h>

#include "data/Importes.h"
#include "rules/AyudasDocumento.h"
#include "works/EmpresaIgualas.h"
#include "works/Igualas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Builds a contract line's dates with every month marked, so a case fails to be due only through
// its start or end. Dates are yyyymmdd integers, and an end of 0 means the contract has no end.
FechasIguala Fechas(int inicio, int fin, int tipoDia = 1, int dia = 0) {
    FechasIguala f;
    f.FechaInicio = inicio;
    f.FechaFin = fin;
    f.TipoDia = tipoDia;
    f.DiaFactura = dia;
    f.Meses.fill(true);
    return f;
}

// Checks the two rules as plain functions, with no database. The billing date is compared for
// every case, including lines that are not due, because it depends only on the day option, the
// fixed day and the month.
TEST(ReglasIgualas, VencimientoYFechaDeFacturacion) {
    struct Caso {
        const char* nombre;
        FechasIguala linea;
        int ano, mes;
        bool vence;
        int fecha;
    };
    FechasIguala sinMarzo = Fechas(20250101, 0);
    // Meses counts from 0, so index 2 is March.
    sinMarzo.Meses[2] = false;
    // Start and end behave as if held against the 1st of the month: a start on 15 March misses
    // March and is first due in April, while an end on 10 March still bills March. Option 1 gives
    // the 1st, 2 the last day and 3 the fixed day cut to the month's length, so 31 becomes 30 in
    // April. Any other option gives the 1st and ignores the fixed day, as with option 7 and day
    // 20.
    const Caso casos[] = {
        {"sin fin, mes siguiente al inicio", Fechas(20250101, 0), 2026, 3, true, 20260301},
        {"inicio el 15: no en su mes", Fechas(20260315, 0), 2026, 3, false, 20260301},
        {"inicio el 15: sí el mes siguiente", Fechas(20260315, 0), 2026, 4, true, 20260401},
        {"fin el 10: aún en su mes", Fechas(20250101, 20260310), 2026, 3, true, 20260301},
        {"fin el 10: no el mes siguiente", Fechas(20250101, 20260310), 2026, 4, false, 20260401},
        {"mes sin marca", sinMarzo, 2026, 3, false, 20260301},
        {"último día, febrero bisiesto", Fechas(20200101, 0, 2), 2024, 2, true, 20240229},
        {"último día, febrero normal", Fechas(20200101, 0, 2), 2026, 2, true, 20260228},
        {"día fijo 0 es el 1", Fechas(20200101, 0, 3, 0), 2026, 5, true, 20260501},
        {"día fijo 15", Fechas(20200101, 0, 3, 15), 2026, 5, true, 20260515},
        {"día fijo 31 en abril es el 30", Fechas(20200101, 0, 3, 31), 2026, 4, true, 20260430},
        {"día fijo 30 en febrero es el 28", Fechas(20200101, 0, 3, 30), 2026, 2, true, 20260228},
        {"opción 0 es el 1", Fechas(20200101, 0, 0, 20), 2026, 6, true, 20260601},
        {"opción desconocida es el 1", Fechas(20200101, 0, 7, 20), 2026, 6, true, 20260601},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(IgualaVence(c.linea, c.ano, c.mes), c.vence);
        EXPECT_EQ(FechaFacturacionIguala(c.linea.TipoDia, c.linea.DiaFactura, c.ano, c.mes), c.fecha);
    }
    // All twelve months are marked and the dates fit, so the refusal can come only from month 13
    // being out of range.
    EXPECT_FALSE(IgualaVence(Fechas(20200101, 0), 2026, 13));
    // A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; rounding halves up would
    // turn the first into 3.
    EXPECT_EQ(ComisionEntera(2.5), 2);
    EXPECT_EQ(ComisionEntera(3.5), 4);
    EXPECT_EQ(ComisionEntera(2.6), 3);
}

// Fixture for the run itself: it seeds customers, services and two series, lets a test add
// contract lines, runs the month and reads the notes, their lines and the log back from the
// tables.
class ProcesoIgualasPrueba : public EmpresaIgualas {
protected:
    void SetUp() override {
        EmpresaIgualas::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the seeding below would go on with a company that was not prepared.
        if (IsSkipped()) return;
        TiposIVA();
        // The run copies this warehouse to the note header, where ALM is later expected to be 2.
        ParametrosActual().AlmacenDefecto = 2;
        // Customer 7 is the ordinary case: payment method 2 applies when a line types none, and
        // the 2.5 commission reaches the header as 2.
        Fila(10, {{"COD", 7}, {"NOM", "Ordinario"}, {"PAG", 2}, {"COMISI", 2.5}, {"REP", 3}, {"NIF", "B1"},
                  {"POB", "Lugo"}});
        // The ALBIGU mark makes the run write one note for each contract line instead of one for
        // the customer.
        Fila(10, {{"COD", 8}, {"NOM", "Por iguala"}, {"PAG", 1}, {"ALBIGU", "*"}});
        // Regime 2 adds the surcharge to the VAT, 5.2 on top of 21; regime 3, on the next
        // customer, charges neither.
        Fila(10, {{"COD", 9}, {"NOM", "Recargo"}, {"PAG", 1}, {"REGFIS", 2}});
        Fila(10, {{"COD", 10}, {"NOM", "Exento"}, {"PAG", 1}, {"REGFIS", 3}});
        Fila(10, {{"COD", 11}, {"NOM", "Descuento"}, {"PAG", 1}, {"DTO", 5.0}});
        // One service for each VAT type, so that a note can be pushed past four types. The
        // expected totals take types 1 to 5 as 21, 10, 4, 0 and 7 percent. The code with an
        // apostrophe exercises the concept filter.
        for (auto [cod, iva] : {std::pair{"MANT", 1}, {"LIMP", 2}, {"LIBR", 3}, {"EXEN", 4}, {"OTRO", 5}, {"O'K", 1}})
            Fila(115, {{"COD", cod}, {"TIT", QString("Servicio ") + cod}, {"PRE", 10.0}, {"IVA", iva}});
        Fila(15, {{"COD", "A"}, {"TIP", 1}, {"IVA", "*"}});
        // With the IVA mark empty the series charges no VAT, whatever the customer's regime.
        Fila(15, {{"COD", "B"}, {"TIP", 1}, {"IVA", ""}});
    }
    // Filled by position, so the order of the fields matters: {7, 1, "MANT", 10, 1, 3, 31} is
    // price 10, quantity 1, day option 3 and fixed day 31. A pag of 0 means no method typed on the
    // line, which leaves the customer's own.
    struct Contrato {
        int cli, lin;
        const char* igu;
        double pre = 10, can = 1;
        int tipdia = 1, diafac = 0, pag = 0, fecini = 20250101, fecfin = 0;
    };
    void Linea(const Contrato& c) {
        std::vector<std::pair<const char*, QVariant>> v{
            {"COD", c.cli},       {"LIN", c.lin},       {"IGU", c.igu},       {"TIT", QString("Línea %1").arg(c.lin)},
            {"DES", "Detalle"},   {"PRE", c.pre},       {"CAN", c.can},       {"TOT", RedondearImporte(c.pre * c.can)},
            {"TIPDIA", c.tipdia}, {"DIAFAC", c.diafac}, {"PAG", c.pag},       {"FECINI", c.fecini},
            {"FECFIN", c.fecfin}};
        static const char* const meses[] = {"MES1", "MES2", "MES3", "MES4",  "MES5",  "MES6",
                                            "MES7", "MES8", "MES9", "MES10", "MES11", "MES12"};
        // With every month marked, whether a line is pending depends only on its dates and on the
        // log.
        for (const char* m : meses) v.push_back({m, "*"});
        Fila(116, v);
    }
    // Runs one month of 2026 and returns what was written. An empty concept and customer 0 select
    // everything; numero is the number typed for the first note, and it is used only if it is
    // free.
    ResultadoIgualas Correr(int numero = 1, const QString& serie = "A", int mes = 3, const QString& concepto = "",
                            int cliente = 0) {
        ProcesoIgualas p;
        p.Seleccion = {2026, mes, concepto, cliente};
        p.Ano = 2026;
        p.Serie = serie;
        p.Numero = numero;
        ResultadoIgualas r;
        GenerarAlbaranesIgualas(p, r);
        return r;
    }
    // The notes of the series: number, customer, date and payment method.
    std::vector<std::vector<int>> Notas(const QString& serie = "A") {
        std::vector<std::vector<int>> r;
        for (const auto& f : Filas("SELECT COD, CLI, FEC, PAG FROM " + Tabla(17) + " WHERE SER = ? ORDER BY COD", {serie}))
            r.push_back({EnteroDe(f[0]), EnteroDe(f[1]), EnteroDe(f[2]), EnteroDe(f[3])});
        return r;
    }
    // Line numbers inside a note, which start again at 1 on each note and are not the contract's
    // line numbers.
    std::vector<int> LineasDe(int nota, const QString& serie = "A") {
        std::vector<int> r;
        for (const auto& f : Filas("SELECT LIN FROM " + Tabla(18) + " WHERE SER = ? AND COD = ? ORDER BY LIN", {serie, nota}))
            r.push_back(EnteroDe(f[0]));
        return r;
    }
    // Reads one numeric header field by the note's key: year, series and number.
    double Cab(const char* campo, int cod, const QString& serie = "A") { return Real(17, campo, {2026, serie, cod}); }
    using Nota = std::vector<int>;
};

TEST_P(ProcesoIgualasPrueba, UnaNotaPorClienteOUnaPorLinea) {
    for (int lin : {1, 2, 3}) Linea({7, lin, "MANT"});
    for (int lin : {1, 2, 3}) Linea({8, lin, "MANT"});
    const ResultadoIgualas r = Correr(1);
    EXPECT_EQ(r.Notas, 4);
    EXPECT_EQ(r.UltimoNumero, 4);
    // Customer 7's three lines share note 1 with its payment method 2, while customer 8's mark
    // spreads its lines over notes 2 to 4.
    EXPECT_EQ(Notas(), (std::vector<Nota>{{1, 7, 20260301, 2}, {2, 8, 20260301, 1}, {3, 8, 20260301, 1},
                                          {4, 8, 20260301, 1}}));
    EXPECT_EQ(LineasDe(1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(LineasDe(3), (std::vector<int>{1}));
    // Header and line as the run writes them.
    EXPECT_EQ(Texto(17, "NOM", {2026, "A", 1}), "Ordinario");
    EXPECT_EQ(Texto(17, "POB", {2026, "A", 1}), "Lugo");
    EXPECT_EQ(Cab("COMREP", 1), 2);
    EXPECT_EQ(Cab("REP", 1), 3);
    EXPECT_EQ(Cab("ALM", 1), 2);
    EXPECT_DOUBLE_EQ(Cab("IMPBRU", 1), 30);
    EXPECT_DOUBLE_EQ(Cab("TOTBAS", 1), 30);
    // 21 percent of the base of 30.
    EXPECT_DOUBLE_EQ(Cab("TOTIVA", 1), 6.3);
    EXPECT_DOUBLE_EQ(Cab("TOT", 1), 36.3);
    EXPECT_EQ(Texto(18, "DES", {2026, "A", 1, 2}), "Línea 2");
    EXPECT_EQ(Texto(18, "DESEXT", {2026, "A", 1, 2}), "Detalle");
    EXPECT_DOUBLE_EQ(Real(18, "PRENET", {2026, "A", 1, 2}), 10);
    EXPECT_EQ(Real(18, "IVA", {2026, "A", 1, 2}), 1);
    EXPECT_EQ(Real(18, "CLI", {2026, "A", 1, 2}), 7);
    EXPECT_EQ(Real(18, "FEC", {2026, "A", 1, 2}), 20260301);
    // Each line logged with the note that carried it.
    EXPECT_EQ(Contar(117), 6);
    EXPECT_EQ(Real(117, "CALB", {8, 2, 202603}), 3);
    EXPECT_EQ(Texto(117, "SALB", {8, 2, 202603}), "A");
    EXPECT_EQ(Real(117, "FEC", {8, 2, 202603}), 20260301);
}

TEST_P(ProcesoIgualasPrueba, PagoYOpcionDeDiaSeparanNotas) {
    Linea({7, 1, "MANT", 10, 1, 1, 0, 0});
    Linea({7, 2, "MANT", 10, 1, 1, 0, 2});  // the customer's own payment method, typed
    Linea({7, 3, "MANT", 10, 1, 0, 0, 0});  // option 0: also the 1st
    Linea({7, 4, "MANT", 10, 1, 2, 0, 0});  // last day of the month
    Correr(1);
    // Four lines give four notes, because lines are grouped by the option and payment as stored,
    // not by the date or method they lead to. Option 0 comes first as note 1, then option 1 with
    // no payment typed, then option 1 with payment 2, and the last day as note 4.
    EXPECT_EQ(Notas(), (std::vector<Nota>{{1, 7, 20260301, 2}, {2, 7, 20260301, 2}, {3, 7, 20260301, 2},
                                          {4, 7, 20260331, 2}}));
    EXPECT_EQ(Real(117, "CALB", {7, 3, 202603}), 1);
    EXPECT_EQ(Real(117, "CALB", {7, 2, 202603}), 3);
}

TEST_P(ProcesoIgualasPrueba, CadaLineaUnaVezYPendienteTrasBorrarLaNota) {
    Linea({7, 1, "MANT"});
    Linea({9, 1, "MANT"});
    EXPECT_EQ(Correr(1).Notas, 2);
    EXPECT_FALSE(IgualaPendiente(7, 1, 2026, 3));
    EXPECT_TRUE(IgualaPendiente(7, 1, 2026, 4));
    // March is already logged for both lines, so a second run writes nothing even though the same
    // number is asked for.
    const ResultadoIgualas otra = Correr(1);
    EXPECT_EQ(otra.Notas, 0);
    EXPECT_EQ(Contar(17), 2);
    EXPECT_EQ(Contar(18), 2);

    // The note of customer 7 deleted as the notes form does: its month is due again.
    BorrarIgualasAlbaran(2026, "A", 1);
    // The log rows went first, through BorrarIgualasAlbaran; they are what decides whether a month
    // is pending, so deleting only the note would leave it counted as delivered.
    Insertar("DELETE FROM " + Tabla(18) + " WHERE COD = 1", {});
    Insertar("DELETE FROM " + Tabla(17) + " WHERE COD = 1", {});
    EXPECT_TRUE(IgualaPendiente(7, 1, 2026, 3));
    // Number 0 asks for the next one: note 2 is still there, so the new note is 3 and the freed 1
    // is not used again.
    EXPECT_EQ(Correr(0).Notas, 1);
    EXPECT_EQ(Notas(), (std::vector<Nota>{{2, 9, 20260301, 1}, {3, 7, 20260301, 2}}));
    EXPECT_EQ(Real(117, "CALB", {7, 1, 202603}), 3);
}

TEST_P(ProcesoIgualasPrueba, NumeroTecleadoLibreUOcupado) {
    // Bare headers that occupy numbers 5 and 8, making 8 the highest in the series.
    Fila(17, {{"ANO", 2026}, {"SER", "A"}, {"COD", 5}});
    Fila(17, {{"ANO", 2026}, {"SER", "A"}, {"COD", 8}});
    Linea({7, 1, "MANT"});
    Linea({9, 1, "MANT"});
    // Typed 3, free: the first note takes it, the next one the highest plus 1.
    EXPECT_EQ(Correr(3).UltimoNumero, 9);
    EXPECT_EQ(Cab("CLI", 3), 7);
    EXPECT_EQ(Cab("CLI", 9), 9);
    // Typed 5, taken: the highest plus 1.
    Linea({10, 1, "MANT"});
    // Customers 7 and 9 are logged by now, so only customer 10 is billed; 5 is taken and the
    // highest is 9, which gives 10.
    EXPECT_EQ(Correr(5).UltimoNumero, 10);
    EXPECT_EQ(Cab("CLI", 10), 10);
    // The two seeded headers plus three written by the runs.
    EXPECT_EQ(Contar(17), 5);
}

TEST_P(ProcesoIgualasPrueba, SerieSinIVAYRegimenes) {
    struct Caso {
        int cli;
        const char* serie;
        double totiva, totrec, tot, piva1, prec1;
    };
    const Caso casos[] = {
        {7, "A", 21, 0, 121, 21, 0},   {9, "A", 21, 5.2, 126.2, 21, 5.2}, {10, "A", 0, 0, 100, 0, 0},
        {7, "B", 0, 0, 100, 0, 0},     {9, "B", 0, 0, 100, 0, 0},
    };
    // 50 times 2 makes a base of 100, so the expected amounts read directly as percentages.
    for (int cli : {7, 9, 10}) Linea({cli, 1, "MANT", 50, 2});
    Correr(1, "A");
    Correr(1, "B");  // every line of March is delivered already
    EXPECT_EQ(Contar(17, "SER = 'B'"), 0);
    // The log does not tell series apart, so it has to be emptied before the same March can be
    // billed again in series B. The notes of series A stay for the checks below.
    Insertar("DELETE FROM " + Tabla(117), {});
    // Customer 10 has no case in series B, so its contract is removed before that run.
    Insertar("DELETE FROM " + Tabla(116) + " WHERE COD = 10", {});
    Correr(1, "B");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.cli) + c.serie);
        const auto f = Filas("SELECT COD FROM " + Tabla(17) + " WHERE SER = ? AND CLI = ?", {c.serie, c.cli});
        ASSERT_EQ(f.size(), 1u);
        const int cod = EnteroDe(f[0][0]);
        EXPECT_DOUBLE_EQ(Cab("IMPNET", cod, c.serie), 100);
        EXPECT_DOUBLE_EQ(Cab("TOTBAS", cod, c.serie), 100);
        EXPECT_DOUBLE_EQ(Cab("TOTIVA", cod, c.serie), c.totiva);
        EXPECT_DOUBLE_EQ(Cab("TOTREC", cod, c.serie), c.totrec);
        EXPECT_DOUBLE_EQ(Cab("TOT", cod, c.serie), c.tot);
        EXPECT_DOUBLE_EQ(Cab("PIVA1", cod, c.serie), c.piva1);
        EXPECT_DOUBLE_EQ(Cab("CIVA1", cod, c.serie), c.totiva);
        EXPECT_DOUBLE_EQ(Cab("PREC1", cod, c.serie), c.prec1);
        EXPECT_DOUBLE_EQ(Cab("CREC1", cod, c.serie), c.totrec);
    }
}

// Without VAT (a series that charges none, or a customer of regime 3) each
// VAT type keeps its own base; only the rates and amounts are 0.
TEST_P(ProcesoIgualasPrueba, SinIVACadaTipoConservaSuBase) {
    for (int cli : {7, 10}) {
        Linea({cli, 1, "MANT", 30, 2});
        Linea({cli, 2, "LIMP", 40, 1});
    }
    // Each run is limited to one customer, so that 7 meets the series without VAT and 10, of
    // regime 3, the series that charges it.
    Correr(1, "B", 3, "", 7);
    Correr(1, "A", 3, "", 10);
    for (const auto& [cli, serie] : {std::pair{7, "B"}, std::pair{10, "A"}}) {
        SCOPED_TRACE(serie);
        const auto f = Filas("SELECT COD FROM " + Tabla(17) + " WHERE SER = ? AND CLI = ?", {serie, cli});
        ASSERT_EQ(f.size(), 1u);
        const int cod = EnteroDe(f[0][0]);
        // The 21 % group first, as the rates had it.
        EXPECT_DOUBLE_EQ(Cab("BIVA1", cod, serie), 60);
        EXPECT_DOUBLE_EQ(Cab("BIVA2", cod, serie), 40);
        EXPECT_DOUBLE_EQ(Cab("BIVA3", cod, serie), 0);
        for (const char* c : {"PIVA1", "CIVA1", "PIVA2", "CIVA2", "PREC1", "CREC1", "TOTIVA", "TOTREC"})
            EXPECT_DOUBLE_EQ(Cab(c, cod, serie), 0) << c;
        EXPECT_DOUBLE_EQ(Cab("TOTBAS", cod, serie), 100);
        EXPECT_DOUBLE_EQ(Cab("TOT", cod, serie), 100);
    }
}

TEST_P(ProcesoIgualasPrueba, GruposPorTipoYCentimoDelDescuento) {
    Linea({7, 1, "EXEN", 50});
    Linea({7, 2, "LIBR", 30});
    Linea({7, 3, "MANT", 20});
    Linea({7, 4, "LIMP", 10});
    Linea({7, 5, "MANT", 0});  // written and logged, in no group
    Linea({11, 1, "MANT", 0.10});
    Correr(1);
    EXPECT_EQ(LineasDe(1), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Contar(117, "CLI = 7"), 5);
    // Groups follow the rate from high to low, not the order of the lines, which were entered as
    // exempt, 4, 21 and 10 percent.
    const double piva[] = {21, 10, 4, 0}, biva[] = {20, 10, 30, 50};
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE(g + 1);
        const QByteArray n = QByteArray::number(g + 1);
        EXPECT_DOUBLE_EQ(Cab(("PIVA" + n).constData(), 1), piva[g]);
        EXPECT_DOUBLE_EQ(Cab(("BIVA" + n).constData(), 1), biva[g]);
    }
    // VAT by group: 20 at 21 percent is 4.20, 10 at 10 percent is 1 and 30 at 4 percent is 1.20;
    // the exempt 50 adds only its base.
    EXPECT_DOUBLE_EQ(Cab("TOT", 1), 110 + 4.2 + 1 + 1.2);
    // 0.10 less 5 %: the line's net 0.095 rounds to 0.10, brought to the net 0.09.
    EXPECT_DOUBLE_EQ(Cab("IMPBRU", 2), 0.10);
    // The discount is the gap between gross 0.10 and net 0.09, so header and VAT base agree to the
    // cent.
    EXPECT_DOUBLE_EQ(Cab("DTOCLI", 2), 0.01);
    EXPECT_DOUBLE_EQ(Cab("IMPNET", 2), 0.09);
    EXPECT_DOUBLE_EQ(Cab("TOTBAS", 2), 0.09);
    EXPECT_DOUBLE_EQ(Cab("BIVA1", 2), 0.09);
    EXPECT_DOUBLE_EQ(Cab("PORDTO", 2), 5);
}

TEST_P(ProcesoIgualasPrueba, QuintoTipoAbreOtraNotaDelCliente) {
    Linea({7, 1, "MANT"});
    Linea({7, 2, "LIMP"});
    Linea({7, 3, "LIBR"});
    Linea({7, 4, "EXEN"});
    Linea({7, 5, "OTRO"});
    // A header holds four VAT groups, so the fifth type cannot join note 1 and opens a second note
    // for the same customer and date.
    EXPECT_EQ(Correr(1).Notas, 2);
    EXPECT_EQ(LineasDe(1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(LineasDe(2), (std::vector<int>{1}));
    EXPECT_DOUBLE_EQ(Cab("PIVA1", 2), 7);
    // 10 plus 7 percent of it.
    EXPECT_DOUBLE_EQ(Cab("TOT", 2), 10.7);
    EXPECT_EQ(Real(117, "CALB", {7, 5, 202603}), 2);
}

TEST_P(ProcesoIgualasPrueba, SeleccionYValidez) {
    // Fixed day 31, which the April run has to bring back to the 30th.
    Linea({7, 1, "MANT", 10, 1, 3, 31});
    Linea({7, 2, "O'K"});
    Linea({9, 1, "O'K"});
    Linea({9, 2, "MANT", 10, 1, 1, 0, 0, 20260415});  // from the 15th: not in April
    Linea({10, 1, "MANT", 10, 1, 1, 0, 0, 20250101, 20260410});  // to the 10th: still April
    // Concept and customer as bound values, an apostrophe included.
    const auto pendientes = IgualasPendientes({2026, 4, "O'K", 9});
    ASSERT_EQ(pendientes.size(), 1u);
    EXPECT_EQ(pendientes[0].Linea, 1);
    EXPECT_EQ(pendientes[0].Nombre, "Recargo");
    EXPECT_EQ(pendientes[0].TipoIVA, 1);
    EXPECT_EQ(IgualasPendientes({2026, 4, "O' OR ", 0}).size(), 0u);
    // Longer than a concept code: nothing, on every engine.
    EXPECT_EQ(IgualasPendientes({2026, 4, "O'K' OR 1=1", 0}).size(), 0u);
    // One line each of customers 7 and 9 carries this concept, which makes notes 1 and 2 and
    // leaves the other lines pending for the runs below.
    EXPECT_EQ(Correr(1, "A", 4, "O'K").Notas, 2);
    EXPECT_EQ(Correr(1, "A", 4, "", 7).Notas, 1);
    EXPECT_EQ(Cab("FEC", 3), 20260430);  // day 31 in April
    // With no filter the one line still due is customer 10's, whose end on 10 April does not
    // exclude the month.
    EXPECT_EQ(Correr(1, "A", 4).Notas, 1);
    EXPECT_EQ(Cab("CLI", 4), 10);
    // The line starting on 15 April was passed over by every run, so it must have left no log row
    // either.
    EXPECT_EQ(Contar(117, "CLI = 9 AND LIN = 2"), 0);
}

VKT_MOTORES(ProcesoIgualasPrueba);

}  // namespace
