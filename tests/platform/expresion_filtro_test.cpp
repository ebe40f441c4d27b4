/*
 * Runs textual row filters over a small in-memory table. The constructor parses the text, Enlazar
 * ties its names to the field list and Evaluar then decides one row at a time, so a bad text fails
 * at the first step and an unknown field or a wrong type at the second. QuePasan does the three
 * steps over the shared rows and returns the numbers of those that pass. The columns of Filas must
 * stay in the order of Campos, and a changed value there can change the expected sets.
 */
#include "platform/db/ExpresionFiltro.h"

#include <gtest/gtest.h>

#include <set>

using namespace vkt::db;

namespace {

// The position of a field here is its index in a row of Filas. DAT is a blob because binding
// refuses that type in = and LIKE.
std::vector<DefCampo> Campos() {
    return {{"COD", TipoDato::Entero}, {"NOM", TipoDato::Texto, 20}, {"IMP", TipoDato::Real},
            {"NOACT", TipoDato::Texto, 1}, {"SER", TipoDato::Texto, 2}, {"DAT", TipoDato::Blob}};
}

const QVariant N;  // null

// Rows numbered 1 to 5.
std::vector<std::vector<QVariant>> Filas() {
    // The gaps are deliberate: NOACT is null in row 1 but empty in rows 2 and 5, which tells IS
    // NULL from =''. Rows 1 and 2 differ in NOM only by case.
    return {
        {1, "Ana", 10.5, N, "A", N},
        {2, "ana", -3.0, "", "B", N},
        {3, "O'Brien", 0.0, "*", "A", N},
        {10, "Bernabé", N, "*", N, N},
        {N, N, 100.0, "", "B", N},
    };
}

// An ErrorBD from any step is not caught here and fails the calling test.
std::set<int> QuePasan(const QString& texto) {
    TExpresionFiltro e(texto);
    e.Enlazar(Campos());
    std::set<int> r;
    const auto filas = Filas();
    for (size_t i = 0; i < filas.size(); ++i) {
        if (e.Evaluar(filas[i])) r.insert(int(i) + 1);
    }
    return r;
}

}  // namespace

TEST(ExpresionFiltro, SeleccionaLasFilasQueCumplen) {
    // NOT (COD=1) lets row 5 in although COD<>1 does not: its null COD makes the inner comparison
    // false, and NOT turns that into true.
    const struct {
        const char* expresion;
        std::set<int> filas;
    } casos[] = {
        {"", {1, 2, 3, 4, 5}},
        {"COD=1", {1}},
        {"COD<>1", {2, 3, 4}},  // a null number makes the comparison false
        {"COD>2", {3, 4}},
        {"COD>=2 AND COD<=3", {2, 3}},
        {"COD<3 OR IMP>50", {1, 2, 5}},
        {"COD=1 OR COD=2 AND SER='A'", {1}},  // AND binds tighter than OR
        {"(COD=1 OR COD=2) AND SER='B'", {2}},
        {"NOT (COD=1)", {2, 3, 4, 5}},
        {"not cod = 1 and ser = 'A'", {3}},
        {"(Not (COD=3 AND SER='A'))", {1, 2, 4, 5}},
        {"NOACT=''", {1, 2, 5}},  // null text compares as ''
        {"NOACT='' OR NOACT IS NULL", {1, 2, 5}},
        {"NOACT='*'", {3, 4}},
        {"NOACT IS NULL", {1}},
        {"NOACT IS NOT NULL", {2, 3, 4, 5}},
        {"NOM='O''Brien'", {3}},
        {"NOM='Ana'", {1}},  // case-sensitive
        {"NOM>='B'", {2, 3, 4}},
        {"NOM LIKE 'An%'", {1}},
        {"NOM LIKE '%a'", {1, 2}},
        {"NOM LIKE '%rn%'", {4}},
        {"NOM LIKE 'Ana'", {1}},
        {"NOM LIKE 'A%a'", {1}},
        {"NOM LIKE 'An%na'", {}},  // the parts may not overlap
        {"NOM NOT LIKE '%a%'", {3, 5}},
        {"COD='3'", {3}},  // numeric field, text literal
        {"COD=10 AND SER=''", {4}},
        {"IMP=10.5", {1}},
        {"IMP<-1", {2}},
        {"IMP>=0 AND IMP<1", {3}},
        {"IMP IS NULL", {4}},
        {"[COD]=10", {4}},
        {"COD=1 and SER='A'", {1}},
        {"COD != 2 AND COD < 4", {1, 3}},
        {"10=COD", {4}},
        {"SER=NOACT", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(QuePasan(QString::fromUtf8(c.expresion)), c.filas) << c.expresion;
}

TEST(ExpresionFiltro, RechazaExpresionesMalFormadas) {
    // No field list is involved, so the parser alone must refuse these. The minus accepted in
    // IMP<-1 is refused before a field name.
    const char* casos[] = {
        "COD=",         "COD 1",       "=1",         "(COD=1",          "COD=1)",     "NOM='abc",
        "COD==1",       "COD=1 AND",   "NOM IS 1",   "COD=1.2.3",       "COD=#",      "NOM LIKE",
        "[COD=1",       "COD",         "AND COD=1",  "COD=1 COD=2",     "COD=-NOM",   "NOM NOT 'a'",
    };
    for (const char* c : casos) {
        EXPECT_THROW(TExpresionFiltro{QString::fromUtf8(c)}, ErrorBD) << c;
    }
    // EXPECT_THROW does not show the message, so this catches by hand; FAIL covers the case where
    // nothing is thrown.
    try {
        TExpresionFiltro e(QStringLiteral("COD=1 AND"));
        FAIL();
    } catch (const ErrorBD& e) {
        EXPECT_TRUE(e.Mensaje().contains(QStringLiteral("COD=1 AND"))) << e.Mensaje().toStdString();
    }
}

TEST(ExpresionFiltro, AlEnlazarRechazaCamposDesconocidosYTiposIncompatibles) {
    // These texts parse, and the filter is built outside EXPECT_THROW, so the error has to come
    // from Enlazar.
    const char* casos[] = {"XYZ=1", "COD=1 OR NOPE IS NULL", "COD='x'", "DAT='a'", "DAT LIKE 'a%'"};
    for (const char* c : casos) {
        TExpresionFiltro e{QString::fromUtf8(c)};
        EXPECT_THROW(e.Enlazar(Campos()), ErrorBD) << c;
    }
    TExpresionFiltro e(QStringLiteral("COD=1"));
    EXPECT_THROW(e.Evaluar(Filas()[0]), ErrorBD);  // not bound yet
    // The names are available without binding, spelled as in the expression and in order of
    // appearance.
    EXPECT_EQ(TExpresionFiltro(QStringLiteral("(cod=1) or NOM like 'x%'")).CamposUsados(),
              QStringList({QStringLiteral("cod"), QStringLiteral("NOM")}));
}

TEST(ExpresionFiltro, ElAnidamientoTieneLimiteYLasCadenasNo) {
    // Gives the parse error, or an empty string if the text is accepted, which then fails the
    // contains checks.
    auto mensaje = [](const QString& texto) {
        try {
            TExpresionFiltro e(texto);
        } catch (const ErrorBD& e) {
            return e.Mensaje();
        }
        return QString();
    };
    const QString parentesis = QString(20000, '(') + "COD=1" + QString(20000, ')');
    EXPECT_TRUE(mensaje(parentesis).contains("anidados")) << mensaje(parentesis).left(300).toStdString();
    QString nots;
    for (int i = 0; i < 40000; ++i) nots += "NOT ";
    EXPECT_TRUE(mensaje(nots + "COD=1").contains("anidados"));
    // Within the limit the nesting still reads.
    EXPECT_EQ(QuePasan(QString(150, '(') + "NOT NOT COD=3" + QString(150, ')')), std::set<int>{3});

    // 30,000 terms in one chain, and a long list of alternatives in brackets.
    QStringList y, o;
    // No row has a COD from 100 to 30099, so only the null of row 5 fails this chain, and SER='A'
    // leaves 1 and 3.
    for (int i = 0; i < 30000; ++i) y << "COD<>" + QString::number(i + 100);
    // Covers 3 to 30002, which takes in rows 3 and 4. Row 4 has a null SER, so SER='B' is false
    // there and NOT keeps it.
    for (int i = 0; i < 30000; ++i) o << "COD=" + QString::number(i + 3);
    EXPECT_EQ(QuePasan(y.join(" AND ") + " AND SER='A'"), (std::set<int>{1, 3}));
    EXPECT_EQ(QuePasan("(" + o.join(" OR ") + ") AND NOT (SER='B')"), (std::set<int>{3, 4}));
    TExpresionFiltro e(y.join(" AND "));
    // Thirty thousand mentions of one field give one name.
    EXPECT_EQ(e.CamposUsados(), QStringList{"COD"});
}
