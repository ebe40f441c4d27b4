/*
 * Checks the text and number routines against fixed expected results and, for rounding, against
 * results worked out independently. Text cases go through one parameterized test, where each case
 * carries a function that is run and compared; the numeric tests loop over local tables of inputs
 * and results. Rounding is also tried on thousands of generated amounts, with integer arithmetic
 * or the shortest decimal text as the reference. Expected texts assume a decimal comma and a point
 * for thousands, held in shared regional settings, so a test that changes them must put them back.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <iomanip>
#include <random>
#include <string>

#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Regional.h"

using namespace vkt;

namespace {

// Built from its code point, it is a single QChar whatever the encoding of the source.
const QString Y = QString(QChar(0x00FF));  // the list separator "ÿ"

// One case of the table below. The call is kept as a function so that it runs inside the test and
// not while the table is built, and so that routines that fill an output argument can return it as
// a text.
struct CasoTexto {
    // Shown when the comparison fails; the registered test name uses only the position of the
    // case.
    const char* nombre;
    std::function<QString()> calcular;
    QString esperado;
};

class Textos : public ::testing::TestWithParam<CasoTexto> {};

// Every case is a separate test, so one failure does not stop the rest.
TEST_P(Textos, DaElTextoEsperado) {
    const CasoTexto& c = GetParam();
    EXPECT_EQ(c.calcular(), c.esperado) << c.nombre;
}

// Turns a list into one text for comparison. Empty elements stay visible: "hola||" is three
// elements, the last two empty. An empty list and a list with one empty text both give "".
QString Enlazar(const QStringList& l) { return l.join(QLatin1Char('|')); }

// Two families treat spare decimals differently. FormatearImporteDecimales and FormatearNumero
// cut: 1.555 at 2 decimals gives "1,55". ImporteFormatoFijo rounds first: 1.005 gives 101
// hundredths, "0000101" with 5 whole digits and 2 decimals. Its width is the sum of both counts
// and a minus takes the first place, so -1234.5 in 8 and 2 gives "-000123450". Cutting must still
// not lose a cent to binary noise: 1.15 stays "1,15". Tests are named by position, so a case
// inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Rutinas, Textos,
    ::testing::Values(
        CasoTexto{"RellenarDerecha pads", [] { return RellenarDerecha("abc", 5); }, "abc  "},
        CasoTexto{"RellenarDerecha cuts", [] { return RellenarDerecha("abcdef", 3); }, "abc"},
        CasoTexto{"CopiaIzquierda n=0", [] { return CopiaIzquierda("abc", 0); }, ""},
        CasoTexto{"CopiaIzquierda n<0", [] { return CopiaIzquierda("abc", -2); }, ""},
        CasoTexto{"CopiaDesde middle", [] { return CopiaDesde("abcdef", 2, 3); }, "bcd"},
        CasoTexto{"CopiaDesde n=0 to end", [] { return CopiaDesde("abcdef", 3, 0); }, "cdef"},
        CasoTexto{"CopiaDesde past end", [] { return CopiaDesde("abc", 5, 1); }, ""},
        CasoTexto{"CopiaDesde before 1", [] { return CopiaDesde("abc", 0, 2); }, "ab"},
        CasoTexto{"AnadirEspacios drops content", [] { QString t = "xyz1"; AnadirEspacios(3, t); return t; }, "   "},
        CasoTexto{"AnadirCaracteres", [] { QString t = "q"; AnadirCaracteres(QLatin1Char('0'), 4, t); return t; }, "0000"},
        CasoTexto{"QuitarSeparadores", [] { return QuitarSeparadores("12/03-2024.x"); }, "12032024x"},
        CasoTexto{"ReemplazarTexto no rescan", [] { return ReemplazarTexto("aXa", "a", "aa"); }, "aaXaa"},
        CasoTexto{"ReemplazarTexto left to right", [] { return ReemplazarTexto("aaa", "aa", "b"); }, "ba"},
        CasoTexto{"ReemplazarTexto empty search", [] { return ReemplazarTexto("abc", "", "z"); }, "abc"},
        CasoTexto{"AnadirBarraFinal adds", [] { return AnadirBarraFinal("C:\\VKT"); }, "C:\\VKT\\"},
        CasoTexto{"AnadirBarraFinal keeps", [] { return AnadirBarraFinal("C:\\VKT\\"); }, "C:\\VKT\\"},
        CasoTexto{"AnadirBarraFinal empty", [] { return AnadirBarraFinal(""); }, ""},
        CasoTexto{"ExtraerElemento 1", [] { return ExtraerElemento("a" + Y + "b" + Y + "c", Y, 1); }, "b"},
        CasoTexto{"ExtraerElemento 2", [] { return ExtraerElemento("a" + Y + "b" + Y + "c", Y, 2); }, "c"},
        CasoTexto{"ExtraerElemento beyond", [] { return ExtraerElemento("a" + Y + "b" + Y + "c", Y, 3); }, ""},
        CasoTexto{"ExtraerElemento multi-char separator", [] { return ExtraerElemento("a::b::c", "::", 2); }, "c"},
        CasoTexto{"DividirElementos quotes", [] { return Enlazar(DividirElementos("a,b,\"c,d\"", ",", "\"")); }, "a|b|c,d"},
        CasoTexto{"DividirElementos inner empty kept, last dropped", [] { return Enlazar(DividirElementos("a,,b,", ",")); }, "a||b"},
        CasoTexto{"DividirElementos unpaired quote protects nothing", [] { return Enlazar(DividirElementos("a,\"b,c", ",", "\"")); }, "a|b|c"},
        CasoTexto{"DividirElementos keeps a ÿ of the text", [] { return Enlazar(DividirElementos("x" + Y + "y,z", ",")); }, "x" + Y + "y|z"},
        CasoTexto{"DividirElementos quotes with ÿ separator", [] { return Enlazar(DividirElementos("\"a" + Y + "b\"" + Y + "c", Y, "\"")); }, "a" + Y + "b|c"},
        CasoTexto{"DividirTextoLineas at blank", [] { QStringList l; DividirTextoLineas("hola mundo cruel", 10, 2, l); return Enlazar(l); }, "hola mundo|cruel"},
        CasoTexto{"DividirTextoLineas no blank", [] { QStringList l; DividirTextoLineas("abcdefghijkl", 5, 3, l); return Enlazar(l); }, "abcde|fghij|kl"},
        CasoTexto{"DividirTextoLineas drops overflow", [] { QStringList l; DividirTextoLineas("aa bb cc dd", 2, 2, l); return Enlazar(l); }, "aa|bb"},
        CasoTexto{"DividirTextoLineas empties the rest", [] { QStringList l{"old", "old", "old", "old"}; DividirTextoLineas("hola", 10, 3, l); return Enlazar(l); }, "hola||"},
        CasoTexto{"Prefijo example", [] { return AnteponerPrefijoCondicion("COD=1 AND (SER='A' OR SER='B')", "A."); }, "A.COD=1 AND (A.SER='A' OR A.SER='B')"},
        CasoTexto{"Prefijo leading parenthesis", [] { return AnteponerPrefijoCondicion("(X=1) AND Y=2", "A."); }, "(A.X=1) AND A.Y=2"},
        CasoTexto{"Prefijo nested parentheses", [] { return AnteponerPrefijoCondicion("((X=1) OR (Y=2))", "B."); }, "((B.X=1) OR (B.Y=2))"},
        CasoTexto{"Prefijo empty condition", [] { return AnteponerPrefijoCondicion("", "A."); }, ""},
        CasoTexto{"NumeroConCeros pads", [] { return NumeroConCeros(7, 3); }, "007"},
        CasoTexto{"NumeroConCeros cuts to first n", [] { return NumeroConCeros(12345, 4); }, "1234"},
        CasoTexto{"NumeroConCeros n=0", [] { return NumeroConCeros(5, 0); }, "5"},
        CasoTexto{"NumeroConCeros negative", [] { return NumeroConCeros(-5, 3); }, "-05"},
        CasoTexto{"FormatearImporte", [] { return FormatearImporte(1234567.5); }, "1.234.567,5"},
        CasoTexto{"FormatearImporte five decimals at most", [] { return FormatearImporte(0.123456789); }, "0,12345"},
        CasoTexto{"FormatearImporte 0.00001", [] { return FormatearImporte(0.00001); }, "0,00001"},
        CasoTexto{"FormatearImporte float noise", [] { return FormatearImporte(0.1 + 0.2 - 0.3); }, "0"},
        CasoTexto{"FormatearImporte large", [] { return FormatearImporte(1e15); }, "1.000.000.000.000.000"},
        CasoTexto{"FormatearImporteDecimales negative", [] { return FormatearImporteDecimales(2, -0.5); }, "-0,50"},
        CasoTexto{"FormatearImporteDecimales cuts", [] { return FormatearImporteDecimales(4, 1.23456); }, "1,2345"},
        CasoTexto{"FormatearImporteDecimales noise", [] { return FormatearImporteDecimales(2, -5.55e-17); }, "0,00"},
        CasoTexto{"FormatearImporteDecimales every digit", [] { return FormatearImporteDecimales(2, 2674667342.82); }, "2.674.667.342,82"},
        CasoTexto{"FormatearImporteDecimales large", [] { return FormatearImporteDecimales(2, -26746673421.82); }, "-26.746.673.421,82"},
        CasoTexto{"FormatearImporteDecimales top amount", [] { return FormatearImporteDecimales(2, 999999999.99); }, "999.999.999,99"},
        CasoTexto{"FormatearImporteDecimales no -0,00", [] { return FormatearImporteDecimales(2, -0.001); }, "0,00"},
        CasoTexto{"FormatearImporteDecimales no -0", [] { return FormatearImporteDecimales(0, -0.5); }, "0"},
        CasoTexto{"FormatearImporteDecimales -0,001", [] { return FormatearImporteDecimales(3, -0.001); }, "-0,001"},
        CasoTexto{"FormatearImporteDecimales cut not noise", [] { return FormatearImporteDecimales(2, 1.15); }, "1,15"},
        CasoTexto{"FormatearNumero no -0,0", [] { return FormatearNumero(1, "", false, 0, -0.04); }, "0,0"},
        CasoTexto{"ImporteFormatoFijo 1.005", [] { return ImporteFormatoFijo(5, 2, '-', 1.005); }, "0000101"},
        CasoTexto{"ImporteFormatoFijo 0.285", [] { return ImporteFormatoFijo(5, 2, '-', 0.285); }, "0000029"},
        CasoTexto{"ImporteFormatoFijo 39.995", [] { return ImporteFormatoFijo(5, 2, '-', 39.995); }, "0004000"},
        CasoTexto{"ImporteFormatoFijo -2.345", [] { return ImporteFormatoFijo(5, 2, '-', -2.345); }, "-000235"},
        CasoTexto{"ImporteFormatoFijo top amount", [] { return ImporteFormatoFijo(12, 2, '-', 999999999.99); }, "00099999999999"},
        CasoTexto{"FormatearNumero pads decimals", [] { return FormatearNumero(2, "", false, 0, 1.5); }, "1,50"},
        CasoTexto{"FormatearNumero cuts decimals", [] { return FormatearNumero(2, "", false, 0, 1.555); }, "1,55"},
        CasoTexto{"FormatearNumero whole", [] { return FormatearNumero(3, "", false, 0, 2); }, "2,000"},
        CasoTexto{"FormatearNumero no mark", [] { return FormatearNumero(2, "0", false, 0, 12.5); }, "1250"},
        CasoTexto{"FormatearNumero own mark", [] { return FormatearNumero(2, ".", false, 0, 12.5); }, "12.50"},
        CasoTexto{"FormatearNumero 0 decimals drops", [] { return FormatearNumero(0, "", false, 0, 42.9); }, "42"},
        CasoTexto{"FormatearNumero zeros and thousands", [] { return FormatearNumero(0, "", true, 7, 1234); }, "0.001.234"},
        CasoTexto{"FormatearNumero 12 significant digits", [] { return FormatearNumero(99, "", false, 0, 123456.7891234); }, "123456,78912"},
        CasoTexto{"ImporteFormatoFijo", [] { return ImporteFormatoFijo(8, 2, '-', 1234.5); }, "0000123450"},
        CasoTexto{"ImporteFormatoFijo negative", [] { return ImporteFormatoFijo(8, 2, '-', -1234.5); }, "-000123450"},
        CasoTexto{"ImporteFormatoFijo 1.995", [] { return ImporteFormatoFijo(5, 2, '-', 1.995); }, "0000200"},
        CasoTexto{"ImporteFormatoFijo 12.005", [] { return ImporteFormatoFijo(5, 2, '-', 12.005); }, "0001201"},
        CasoTexto{"ImporteFormatoFijo 2.675", [] { return ImporteFormatoFijo(5, 2, '-', 2.675); }, "0000268"},
        CasoTexto{"ImporteFormatoFijo 12.345", [] { return ImporteFormatoFijo(5, 2, '-', 12.345); }, "0001235"},
        CasoTexto{"ImporteFormatoFijo no decimals", [] { return ImporteFormatoFijo(5, 0, '-', 12.5); }, "00012"},
        CasoTexto{"ImporteFormatoFijo three decimals", [] { return ImporteFormatoFijo(5, 3, '-', 12.05); }, "00012050"},
        CasoTexto{"ImporteFormatoFijo one decimal", [] { return ImporteFormatoFijo(5, 1, '-', 12.05); }, "000120"},
        CasoTexto{"ImporteFormatoFijo zero after rounding has no sign", [] { return ImporteFormatoFijo(5, 2, 'N', -0.001); }, "0000000"},
        CasoTexto{"EurosDePesetasTexto", [] { return EurosDePesetasTexto(2, false, 1000); }, "6,01"},
        CasoTexto{"EurosDePesetasTexto thousands, completed", [] { return EurosDePesetasTexto(2, true, 166386); }, "1.000,00"},
        CasoTexto{"EurosDePesetasTexto three decimals", [] { return EurosDePesetasTexto(3, false, 1000); }, "6,010"},
        CasoTexto{"EurosDePesetasTexto negative", [] { return EurosDePesetasTexto(2, true, -1663860); }, "-10.000,00"}),
    [](const ::testing::TestParamInfo<CasoTexto>& i) { return "c" + std::to_string(i.index); });

// TEST derives from testing::Test and not from the fixture class of the same name; the
// parameterized cases are registered apart, under Rutinas/Textos.
TEST(Textos, ContarElementos) {
    struct {
        // The flag says whether an empty last element counts: "a" and a separator give 1 without
        // it and 2 with it. Only the last one is affected, so two separators alone, which delimit
        // three empty elements, still give 2 without the flag.
        QString texto;
        bool vacio;
        int esperado;
    } casos[] = {
        {"a" + Y + "b", false, 2}, {"a" + Y, false, 1}, {"a" + Y, true, 2}, {"", false, 0}, {"", true, 1},
        {Y + Y, false, 2},
    };
    for (const auto& c : casos) EXPECT_EQ(ContarElementos(c.texto, Y, c.vacio), c.esperado) << c.texto.toStdString();
}

// The type of the variant decides, not just its value: an integer 0 counts as no value, while a
// real 0.0 counts as one. Texts made only of blanks have none.
TEST(Textos, TieneValor) {
    struct {
        QVariant valor;
        bool esperado;
    } casos[] = {
        {QVariant(), false},        {QVariant(0), false},     {QVariant(qlonglong(0)), false},
        {QVariant("   "), false},   {QVariant(""), false},    {QVariant(" a "), true},
        {QVariant(0.0), true},      {QVariant(5), true},
    };
    for (const auto& c : casos) EXPECT_EQ(TieneValor(c.valor), c.esperado) << c.valor.toString().toStdString();
}

// The whole text must be a number or the result is 0: "12a" does not give 12. The real reading
// takes the regional decimal comma, so "1.5" gives 0, and it accepts no thousands mark, so
// "1.000,5" gives 0 too. "99999999999" does not fit an int and gives 0 there, while the real keeps
// it.
TEST(Numeros, ValorEnteroYReal) {
    struct {
        const char* texto;
        int entero;
        double real;
    } casos[] = {
        {"", 0, 0},        {"12a", 0, 0},     {"1.5", 0, 0},        {"-42", -42, -42}, {" 7", 7, 7},
        {"+3", 3, 3},      {"1,5", 0, 1.5},   {"-2,25", 0, -2.25},  {"1,5E3", 0, 1500}, {"abc", 0, 0},
        {"99999999999", 0, 99999999999.0},    {"1.000,5", 0, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ValorEntero(c.texto), c.entero) << c.texto;
        EXPECT_DOUBLE_EQ(ValorReal(c.texto), c.real) << c.texto;
    }
    // This conversion takes the point even though the regional mark is a comma, and refuses the
    // comma. A variant that already holds a real passes unchanged, and an empty one gives 0.
    EXPECT_DOUBLE_EQ(ValorDecimalSOAP(QVariant("1.5")), 1.5);
    EXPECT_DOUBLE_EQ(ValorDecimalSOAP(QVariant("1,5")), 0);
    EXPECT_DOUBLE_EQ(ValorDecimalSOAP(QVariant()), 0);
    EXPECT_DOUBLE_EQ(ValorDecimalSOAP(QVariant(2.5)), 2.5);
}

// Halves go away from zero, so -2.5 gives -3. A negative number of decimals works as 0: -1 with
// 2.5 gives 3.
TEST(Numeros, Redondear) {
    struct {
        int n;
        double x, esperado;
    } casos[] = {
        {2, 2.345, 2.35}, {2, -2.345, -2.35}, {2, 1.004, 1}, {0, 2.5, 3}, {0, -2.5, -3},
        {-1, 2.5, 3},     {2, 0.0, 0},        {3, 1.0005, 1.001},
        // Halves whose binary form lies just below the half.
        {2, 1.005, 1.01}, {2, 1.255, 1.26}, {2, 0.285, 0.29}, {2, 39.995, 40}, {2, -1.005, -1.01},
        {2, -0.285, -0.29}, {2, 1.015, 1.02}, {2, 8.345, 8.35}, {2, 999999999.995, 1000000000},
        {2, 999999999.994, 999999999.99}, {2, -999999999.985, -999999999.99},
        // Halves at 0 to 6 decimals, both signs; just below a half goes down.
        {0, 0.5, 1}, {0, -0.5, -1}, {0, 1.5, 2}, {0, 0.49999, 0}, {0, 999999999.5, 1000000000},
        {1, 0.05, 0.1}, {1, -0.05, -0.1}, {1, 0.15, 0.2}, {1, 2.45, 2.5}, {1, 0.0499, 0},
        {2, 0.125, 0.13}, {2, -0.125, -0.13}, {2, 0.135, 0.14}, {2, 2.675, 2.68}, {2, 0.0049, 0},
        {3, 2.0015, 2.002}, {3, -1.0005, -1.001}, {3, 0.1235, 0.124}, {3, 0.12349, 0.123},
        {4, 1.00005, 1.0001}, {4, 0.12345, 0.1235}, {4, -0.12345, -0.1235}, {4, 0.000049, 0},
        {5, 0.000015, 0.00002}, {6, 1.0000005, 1.000001}, {6, 0.1234565, 0.123457}, {6, -0.1234565, -0.123457},
        // Already at or below the decimals asked: unchanged.
        {2, 1.1, 1.1}, {2, -7.25, -7.25}, {0, 1e20, 1e20}, {6, 0.1, 0.1},
    };
    // The comparison is exact, without tolerance, so each result must be the very double of the
    // expected literal. Since -0.0 equals 0.0, this loop cannot notice the sign of a zero, and
    // signbit is needed for that.
    for (const auto& c : casos) EXPECT_EQ(Redondear(c.n, c.x), c.esperado) << c.n << " " << c.x;
    // A result of zero carries no sign.
    EXPECT_FALSE(std::signbit(Redondear(2, -0.001)));
}

// Redondear rounds the shortest decimal text of the value. Amounts made as an
// integer of thousandths (up to 999.999.999,999) have that integer as their
// shortest text, so the expected result is worked out on the integer.
TEST(Numeros, RedondearComoElTextoDecimal) {
    // The fixed seed repeats the same engine sequence on each run, so a failure can be reproduced.
    std::mt19937_64 azar(31);
    std::uniform_int_distribution<qint64> grande(0, 999999999999LL);
    std::uniform_int_distribution<int> pequeno(0, 99999);
    for (int i = 0; i < 5000; ++i) {
        // Odd turns take amounts of up to twelve digits and even turns amounts below 100, where
        // small values and zero results are likelier.
        const qint64 k = i % 2 ? grande(azar) : pequeno(azar);
        const qint64 signo = i % 3 == 0 ? -1 : 1;
        // Both operands are exact in a double, so the single division gives the double nearest to
        // the decimal amount.
        const double x = double(signo * k) / 1000;
        // Adding 5 and dividing by 10 in integers rounds the last digit: 1005 gives 101, so 1.01,
        // and 1004 gives 100, so 1. The sign is applied afterwards, which sends negative halves
        // away from zero.
        const double esperado = double(signo * ((k + 5) / 10)) / 100;
        ASSERT_EQ(Redondear(2, x), esperado) << std::setprecision(17) << x;
    }
    // The same at the 3 and 4 decimals of prices and line bases.
    for (const int n : {3, 4}) {
        // The scale of the result; the amount itself has one decimal more, hence the extra factor
        // of 10 below.
        const double escala = n == 3 ? 1000 : 10000;
        for (int i = 0; i < 3000; ++i) {
            // The last digit runs through 0 to 9, so one turn in ten is an exact half. With 4
            // decimals, 12345 is 0.12345 and must give 1235 units, 0.1235.
            const qint64 k = pequeno(azar) * 10 + i % 10;
            const qint64 signo = i % 3 == 0 ? -1 : 1;
            const double x = double(signo * k) / (escala * 10);
            const double esperado = double(signo * ((k + 5) / 10)) / escala;
            ASSERT_EQ(Redondear(n, x), esperado) << n << " " << std::setprecision(17) << x;
        }
    }
    // Any double, against its shortest text rounded here by hand.
    std::uniform_real_distribution<double> real(-1e6, 1e6);
    // These values are not made from a short decimal, so most have many digits and the reference
    // has to come from their text.
    for (int i = 0; i < 3000; ++i) {
        const double x = real(azar);
        char b[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double. The fixed format avoids an exponent, and the absolute value leaves the sign for
        // later.
        const auto fin = std::to_chars(b, b + sizeof b, std::fabs(x), std::chars_format::fixed);
        std::string t(b, fin.ptr);
        const std::size_t p = t.find('.');
        // With two decimals or fewer the value must come back unchanged. This also guarantees that
        // the third decimal read below exists.
        if (p == std::string::npos || t.size() - p - 1 <= 2) {
            ASSERT_EQ(Redondear(2, x), x);
            continue;
        }
        // The digits without the point are the hundredths, and the third decimal alone decides the
        // step up: "12.3456" gives 1234 plus 1, so 12.35.
        const qint64 centimos = std::stoll(t.substr(0, p) + t.substr(p + 1, 2)) + (t[p + 3] >= '5' ? 1 : 0);
        const double esperado = (x < 0 ? -1 : 1) * double(centimos) / 100;
        ASSERT_EQ(Redondear(2, x), esperado) << std::setprecision(17) << x;
    }
    // Doubles a few steps either side of a half at 0 to 8 decimals, against
    // their shortest text rounded by hand.
    for (int i = 0; i < 20000; ++i) {
        // The number of decimals cycles from 0 to 8.
        const int n = i % 9;
        const double potencia = std::pow(10.0, n);
        // The large values are kept below 900 million, because k is the count of units of the last
        // decimal kept and 2k + 1 must stay exact.
        const qint64 k = i % 2 ? grande(azar) % qint64(9e8) : pequeno(azar);
        // The point halfway between k and k + 1 units: with 2 decimals and k = 100, 201 / 200 =
        // 1.005.
        double x = (2.0 * double(k) + 1) / (2 * potencia);
        // The start goes from -3 to 3 and moves towards 0, so x shifts by up to three neighbouring
        // doubles down or up, or stays at the half. A neighbour below must round down although it
        // differs only in its last bit.
        for (int paso = i % 7 - 3; paso != 0; paso += paso > 0 ? -1 : 1)
            x = std::nextafter(x, paso > 0 ? 1e300 : -1e300);
        // The sign changes after the steps, so negative values get the same distances from the
        // half.
        if (i % 3 == 0) x = -x;
        char b[400];
        const auto fin = std::to_chars(b, b + sizeof b, std::fabs(x), std::chars_format::fixed);
        const std::string t(b, fin.ptr);
        const std::size_t p = t.find('.');
        // As before, a text with no more than n decimals means an unchanged value, and past this
        // check the deciding digit exists.
        if (p == std::string::npos || t.size() - p - 1 <= std::size_t(n)) {
            ASSERT_EQ(Redondear(n, x), x) << n << " " << std::setprecision(17) << x;
            continue;
        }
        // The same rounding for any n. With n = 0 no decimals are joined and the first one
        // decides.
        const qint64 cifras = std::stoll(t.substr(0, p) + t.substr(p + 1, std::size_t(n))) +
                              (t[p + 1 + std::size_t(n)] >= '5' ? 1 : 0);
        const double esperado = (x < 0 ? -1 : 1) * double(cifras) / potencia;
        ASSERT_EQ(Redondear(n, x), esperado) << n << " " << std::setprecision(17) << x;
    }
}

// Rounds towards plus infinity, not away from zero: 3.01 gives 4, but -1.5 gives -1.
TEST(Numeros, RedondearArriba) {
    struct {
        double x;
        int esperado;
    } casos[] = {{0, 0}, {0.2, 1}, {3, 3}, {3.01, 4}, {-1.5, -1}, {-0.5, 0}};
    for (const auto& c : casos) EXPECT_EQ(RedondearArriba(c.x), c.esperado) << c.x;
}

// The amount is rounded to hundredths before it is split, so a carry reaches the integer part:
// 1.995 gives 2 and 0. The second result is a count of hundredths, 5 for 12.05. It has no sign:
// -2.345 gives -2 and 35, and -0.285 gives 0 and 29, where the sign can only be learned from the
// amount.
TEST(Numeros, SepararDecimalesDelImporteRedondeado) {
    struct {
        double x;
        qint64 entero;
        int decimales;
    } casos[] = {
        {1.995, 2, 0}, {12.5, 12, 50}, {12.05, 12, 5}, {12.345, 12, 35}, {-12.5, -12, 50}, {12.0, 12, 0},
        {12345678901.23, 12345678901, 23},
        {1.005, 1, 1}, {0.285, 0, 29}, {39.995, 40, 0}, {-2.345, -2, 35}, {-0.285, 0, 29},
        {999999999.99, 999999999, 99}, {999999999.995, 1000000000, 0},
    };
    for (const auto& c : casos) {
        // No case expects -1, so an output left unwritten would be noticed.
        qint64 e = -1;
        int d = -1;
        SepararDecimales(e, d, c.x);
        EXPECT_EQ(e, c.entero) << c.x;
        EXPECT_EQ(d, c.decimales) << c.x;
    }
    // Past what a 64-bit integer holds there is no integer part: refused,
    // by the fixed-width amounts built on it too.
    for (double x : {1e19, -1e19, 9.3e18, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        qint64 e = 0;
        int d = 0;
        // 9.3e18 is just above the largest 64-bit integer, about 9.22e18. Infinities and NaN have
        // no integer value either.
        EXPECT_THROW(SepararDecimales(e, d, x), db::ErrorBD) << x;
        EXPECT_THROW((void)ImporteFormatoFijo(20, 2, QLatin1Char('-'), x), db::ErrorBD) << x;
    }
    qint64 e = 0;
    int d = 0;
    // Still within the range, so the limit must not refuse it.
    SepararDecimales(e, d, 9.2e18);
    EXPECT_EQ(e, qint64(9.2e18));
}

TEST(Numeros, SiguenLosSeparadoresDeLaConfiguracionRegional) {
    // Regional gives access to settings shared by the process, so a copy is kept before they are
    // changed.
    const os::TRegional guardada = os::Regional();
    os::Regional().SeparadorDecimal = QLatin1Char('.');
    os::Regional().SeparadorMiles = QLatin1Char(',');
    EXPECT_EQ(FormatearImporte(1234.5), "1,234.5");
    EXPECT_EQ(EurosDePesetasTexto(2, true, 166386), "1,000.00");
    EXPECT_DOUBLE_EQ(ValorReal("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(ValorReal("1,5"), 0);
    // Restored before the last check, because other tests expect the comma. The EXPECT checks
    // above do not leave the test when they fail, so this line is still reached.
    os::Regional() = guardada;
    // The routine must read the settings on each call; marks remembered from the calls above would
    // give "1,234.5".
    EXPECT_EQ(FormatearImporte(1234.5), "1.234,5");
}

}  // namespace
