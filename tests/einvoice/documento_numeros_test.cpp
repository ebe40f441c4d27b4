// Next document numbers, the receipt-state questions, ungrouping receipts and
// the collected amount of a delivery note, on every engine.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "EmpresaFacturas.h"
#include "einvoice/DocumentoNumeros.h"
#include "data/TablasFichero.h"
#include "platform/db/Conexion.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Compares the group key with literal strings, then runs the numbering, receipt and delivery-note
// functions on seeded tables and reads the outcome back. The key matters beyond its own test:
// grouped receipts store it in TEXTO, and the ungrouping test finds its members by it. Receipt
// tables 28, 38 and 103 answer to the same column names, so one question function serves them all
// by table number. The last test leaves the shared connection aside for two of its own on two
// threads, since colliding numbers need transactions that really overlap.
TEST(ClaveAgrupacion, AnchosYRellenos) {
    struct Caso {
        int ano;
        const char* serie;
        int fac, rec;
        const char* clave;
    };
    // The key is the year in 4 digits, the series padded or cut to 5 characters, the invoice in 8
    // digits and the receipt in 5, always 22 in all. So year 15 becomes "0015", "AB" gains three
    // spaces and "SERIELARGA" is cut to "SERIE".
    const Caso casos[] = {
        {2015, "AB", 123, 2, "2015AB   0000012300002"},
        {15, "", 0, 0, "0015     0000000000000"},
        {2015, "SERIELARGA", 1, 1, "2015SERIE0000000100001"},
    };
    for (const Caso& c : casos) {
        const QString k = ClaveAgrupacionRecibo(c.ano, c.serie, c.fac, c.rec);
        EXPECT_EQ(k.toStdString(), c.clave);
        EXPECT_EQ(k.size(), 22);
    }
}

class Numeros : public EmpresaFacturas {};

TEST_P(Numeros, SiguienteNumeroPorAnoYSerieSinRellenarHuecos) {
    EXPECT_EQ(SiguienteNumeroDocumento(19, 2015, "A"), 1);
    // The next number is the highest plus one: after 1, 2 and 7 comes 8, and the gap from 3 to 6
    // stays open. The 9 in another series and the 9 in another year must not raise it.
    for (int cod : {1, 2, 7}) Fila(19, {{"ANO", 2015}, {"SER", "A"}, {"COD", cod}});
    Fila(19, {{"ANO", 2015}, {"SER", "B"}, {"COD", 9}});
    Fila(19, {{"ANO", 2014}, {"SER", "A"}, {"COD", 9}});
    // The apostrophe in the series checks that its value reaches the query intact, and that "A"
    // and "A'" are numbered apart.
    Fila(19, {{"ANO", 2015}, {"SER", "A'"}, {"COD", 20}, {"BOR", "*"}});
    EXPECT_EQ(SiguienteNumeroDocumento(19, 2015, "A"), 8);
    EXPECT_EQ(SiguienteNumeroDocumento(19, 2015, "A'"), 21);  // removed ones keep their number
    EXPECT_EQ(SiguienteNumeroDocumento(17, 2015, "A"), 1);
}

TEST_P(Numeros, InsertarDocumentoNumeradoNuncaReutilizaUnNumero) {
    for (int cod : {1, 2}) Fila(19, {{"ANO", 2020}, {"SER", "A"}, {"COD", cod}});
    // The return value is the number actually stored, 3 after 1 and 2, so the caller can use it
    // for the lines and receipts.
    EXPECT_EQ(InsertarDocumentoNumerado(19, 2020, "A", {"CLI", "TOT"}, {5, 12.5}), 3);
    EXPECT_EQ(InsertarDocumentoNumerado(19, 2020, "A", {"CLI"}, {6}), 4);
    EXPECT_EQ(Valor("SELECT CLI FROM " + Tabla(19) + " WHERE ANO = 2020 AND COD = 3").toInt(), 5);
    // An unknown column, and then a column without a value, must raise the error and leave no row
    // behind; the count of four at the end covers both.
    EXPECT_THROW(InsertarDocumentoNumerado(19, 2020, "A", {"NOEXISTE"}, {1}), db::ErrorBD);
    EXPECT_THROW(InsertarDocumentoNumerado(19, 2020, "A", {"CLI"}, {}), db::ErrorBD);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM " + Tabla(19) + " WHERE ANO = 2020").toInt(), 4);
}

TEST_P(Numeros, EstadosDeLosRecibos) {
    struct Caso {
        const char* nombre;
        QVariant bor, texto;
        double impcob;
        int codliq;
        const char* mod;
        bool cobrado, agrupado, liquidado, modificado;
    };
    // A removed receipt (BOR "*") does not count as collected, settled or modified, but it still
    // counts as grouped while TEXTO holds a key. A single space in BOR or TEXTO is the same as
    // empty, and so is null.
    const Caso casos[] = {
        {"pendiente", QVariant(), QVariant(), 0, 0, "", false, false, false, false},
        {"cobrado con BOR en blanco", " ", "", 10, 0, "", true, false, false, false},
        {"cobrado pero borrado", "*", QVariant(), 10, 0, "", false, false, false, false},
        {"agrupado y borrado", "*", "2015AB   0000012300002", 0, 0, "", false, true, false, false},
        {"agrupado con texto en blanco", "", " ", 0, 0, "", false, false, false, false},
        {"liquidado", "", QVariant(), 0, 3, "", false, false, true, false},
        {"liquidado pero borrado", "*", QVariant(), 0, 3, "*", false, false, false, false},
        {"modificado a mano", QVariant(), QVariant(), 0, 0, "*", false, false, false, true},
    };
    int fac = 0;
    for (const Caso& c : casos) {
        // Every case takes a fresh invoice number, so the receipts of earlier cases can stay in
        // the table without affecting the answer.
        ++fac;
        Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", fac}, {"COD", 1}, {"BOR", c.bor}, {"TEXTO", c.texto},
                  {"IMPCOB", c.impcob}, {"CODLIQ", c.codliq}, {"MOD", c.mod}});
        // Another invoice of the same number in another series never counts.
        Fila(28, {{"ANO", 2015}, {"SER", "B"}, {"FAC", fac}, {"COD", 1}, {"IMPCOB", 5.0}, {"TEXTO", "X"},
                  {"CODLIQ", 1}, {"MOD", "*"}});
        EXPECT_EQ(FacturaConRecibosCobrados(28, 2015, "A", fac), c.cobrado) << c.nombre;
        EXPECT_EQ(FacturaConRecibosAgrupados(28, 2015, "A", fac), c.agrupado) << c.nombre;
        EXPECT_EQ(FacturaConRecibosLiquidados(28, 2015, "A", fac), c.liquidado) << c.nombre;
        EXPECT_EQ(FacturaConRecibosModificados(28, 2015, "A", fac), c.modificado) << c.nombre;
    }
    // An invoice with no receipts at all answers false.
    EXPECT_FALSE(FacturaConRecibosCobrados(28, 2015, "A", 99));
    Fila(38, {{"ANO", 2015}, {"SER", "P"}, {"FAC", 1}, {"COD", 1}, {"IMPCOB", 1.0}});
    Fila(103, {{"ANO", 2015}, {"SER", "P"}, {"FAC", 1}, {"COD", 1}, {"IMPCOB", 1.0}, {"BOR", "*"}});
    EXPECT_TRUE(FacturaConRecibosCobrados(38, 2015, "P", 1));
    EXPECT_FALSE(FacturaConRecibosCobrados(103, 2015, "P", 1));
}

TEST_P(Numeros, DesagruparRecibosRecalculaElBloqueoDeCadaFactura) {
    const QString clave = ClaveAgrupacionRecibo(2015, "AB", 123, 2);
    for (int fac : {10, 11, 12}) Fila(19, {{"ANO", 2015}, {"SER", "A"}, {"COD", fac}, {"BLOCK", "*"}});
    // Invoice 10 has two members of the group, one of them removed; both must lose the key.
    // Nothing else holds the invoice then, so its block is lifted. Invoice 11 also loses its
    // member, but its other receipt has 30 collected and keeps it blocked.
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 10}, {"COD", 1}, {"TEXTO", clave}});
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 10}, {"COD", 2}, {"TEXTO", clave}, {"BOR", "*"}});
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 11}, {"COD", 1}, {"TEXTO", clave}});
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 11}, {"COD", 2}, {"IMPCOB", 30.0}});  // still collected
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 12}, {"COD", 1}, {"TEXTO", "OTRO"}});   // another group
    // No receipt of invoice 123 in series AB was seeded: the key alone is enough to dissolve the
    // group.
    DesagruparRecibos(2015, "AB", 123, 2);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM " + Tabla(28) + " WHERE TEXTO = ?", {clave}).toInt(), 0);
    const auto bloqueo = [&](int fac) {
        return TextoDe(Valor("SELECT BLOCK FROM " + Tabla(19) + " WHERE COD = ?", {fac})).toStdString();
    };
    EXPECT_EQ(bloqueo(10), "");
    EXPECT_EQ(bloqueo(11), "*");
    EXPECT_EQ(bloqueo(12), "*");  // not concerned: untouched
    EXPECT_EQ(TextoDe(Valor("SELECT TEXTO FROM " + Tabla(28) + " WHERE FAC = 12")).toStdString(), "OTRO");
    DesagruparRecibos(2015, "ZZ", 1, 1);  // a key that groups nothing
}

TEST_P(Numeros, CobradoDelAlbaranDesdeSusRecibos) {
    struct Caso {
        const char* nombre;
        double tot;
        std::vector<std::pair<double, const char*>> recibos;  // IMPCOB, BOR ("G": grouped)
        double impcob;
        const char* cob;
    };
    // COB becomes "*" only when the sum equals a total other than zero: 60 + 40 of 100 qualifies,
    // 120 of 100 and 0 of 0 do not. In the fourth case, counting either 40 would reach 100 and
    // mark the note wrongly. In binary, 0.1 + 0.2 is slightly more than 0.3, so the comparison
    // cannot be an exact one on the raw sum.
    const Caso casos[] = {
        {"60 + 40 de 100", 100, {{60, ""}, {40, " "}}, 100, "*"},
        {"120 de 100", 100, {{120, ""}}, 120, ""},
        {"nada cobrado con total 0", 0, {{0, ""}}, 0, ""},
        {"borrados y agrupados no cuentan", 100, {{60, ""}, {40, "*"}, {40, "G"}}, 60, ""},
        {"céntimos", 0.3, {{0.1, ""}, {0.2, ""}}, 0.3, "*"},
    };
    int alb = 0;
    for (const Caso& c : casos) {
        ++alb;
        // COB starts as "?", a value that is never expected, so a blank result proves that the
        // field was written.
        Fila(17, {{"ANO", 2015}, {"SER", "A"}, {"COD", alb}, {"TOT", c.tot}, {"COB", "?"}});
        int k = 0;
        for (const auto& [imp, bor] : c.recibos) {
            // "G" exists only in this table of cases: it stands for a receipt with BOR blank and a
            // group key in TEXTO.
            const bool grupo = QString(bor) == "G";
            Fila(103, {{"ANO", 2015}, {"SER", "A"}, {"FAC", alb}, {"COD", ++k}, {"IMPCOB", imp},
                       {"BOR", grupo ? "" : bor}, {"TEXTO", grupo ? "2015A    0000000100001" : ""}});
        }
        ActualizarCobradoAlbaran(2015, "A", alb);
        const auto f = Filas("SELECT IMPCOB, COB FROM " + Tabla(17) + " WHERE COD = ?", {alb});
        ASSERT_EQ(f.size(), 1u);
        EXPECT_DOUBLE_EQ(RealDe(f[0][0]), c.impcob) << c.nombre;
        EXPECT_EQ(TextoDe(f[0][1]).toStdString(), c.cob) << c.nombre;
    }
    ActualizarCobradoAlbaran(2015, "A", 99);  // missing: nothing written
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM " + Tabla(17)).toInt(), alb);
}

// Two workstations, each with its own connection to the server, save new
// invoices (header, line and receipt in one transaction) at the same time.
TEST_P(Numeros, DosPuestosNumeranALaVezSinCompartirNumero) {
    if (GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "needs two connections to the server";
    const auto s = ServidorFirebirdPruebas();
    const QString base = empresa.Conexion->Base();
    constexpr int kPorPuesto = 15;
    // Each thread writes only to the slot of its own index, and the main thread reads after both
    // joins, so no lock is needed.
    std::vector<int> numeros[2];
    QString errores[2];
    auto puesto = [&](int p) {
        // An exception that left the thread function would end the whole program, so the message
        // is kept and asserted after the joins.
        try {
            auto con = db::TConexion::Firebird(base, s.Usuario, s.Clave);
            for (int i = 0; i < kPorPuesto; ++i) {
                // Number, header, line and receipt share one transaction, and the number joins the
                // list only after the commit, so the list holds numbers of stored invoices.
                con->IniciarTransaccion();
                const int n = InsertarDocumentoNumerado(*con, Tabla(19), 2024, "A", {"CLI", "TOT"}, {p + 1, 10.0});
                con->Ejecutar("INSERT INTO " + Tabla(20) + " (ANO, SER, COD, LIN, IMPBRU) VALUES (?, ?, ?, ?, ?)",
                              {2024, "A", n, 1, 10.0});
                con->Ejecutar("INSERT INTO " + Tabla(28) + " (ANO, SER, FAC, COD, CLI, TOT) VALUES (?, ?, ?, ?, ?, ?)",
                              {2024, "A", n, 1, p + 1, 10.0});
                con->Confirmar();
                numeros[p].push_back(n);
            }
        } catch (const db::ErrorBD& e) {
            errores[p] = e.Mensaje();
        }
    };
    std::thread a(puesto, 0), b(puesto, 1);
    a.join();
    b.join();
    ASSERT_TRUE(errores[0].isEmpty()) << errores[0].toStdString();
    ASSERT_TRUE(errores[1].isEmpty()) << errores[1].toStdString();
    // A set drops repeats: 15 numbers from each side must give 30 different ones, and a shared
    // number would give fewer.
    std::set<int> todos(numeros[0].begin(), numeros[0].end());
    todos.insert(numeros[1].begin(), numeros[1].end());
    EXPECT_EQ(todos.size(), size_t(2 * kPorPuesto));
    // Every invoice is whole: its own customer on the header and the receipt, one line.
    const auto filas = Filas("SELECT F.COD, F.CLI, R.CLI, (SELECT COUNT(*) FROM " + Tabla(20) +
                             " L WHERE L.ANO = F.ANO AND L.SER = F.SER AND L.COD = F.COD) FROM " + Tabla(19) +
                             " F JOIN " + Tabla(28) + " R ON R.ANO = F.ANO AND R.SER = F.SER AND R.FAC = F.COD"
                             " WHERE F.ANO = 2024");
    EXPECT_EQ(filas.size(), size_t(2 * kPorPuesto));
    for (const QVariantList& f : filas) {
        EXPECT_EQ(EnteroDe(f[1]), EnteroDe(f[2])) << EnteroDe(f[0]);
        EXPECT_EQ(EnteroDe(f[3]), 1) << EnteroDe(f[0]);
    }
}

VKT_MOTORES(Numeros);

}  // namespace
