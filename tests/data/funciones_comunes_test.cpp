// The small date, text and window functions shared by every subsystem.
#include <gtest/gtest.h>

#include "data/FuncionesComunes.h"

using namespace vkt;

// The class decides which characters stay and how they are changed; the length then cuts or pads,
// and 0 does neither. Classes 3 and 5 pad with zeros on the left, so "12" at length 5 becomes
// "00012", while class 2 pads with blanks on the right. Padding also applies to an empty text:
// class 3 at length 4 gives "0000".
TEST(FuncionesComunes, FiltrarCaracteresPorClase) {
    struct Caso {
        QString texto;
        int clase;
        int longitud;
        QString esperado;
    };
    // Classes 6 and 7 trim the ends and reduce inner runs of blanks to one. Class 15 lowers
    // accented letters to plain ones but keeps their case, and class 10 keeps case as well.
    const Caso casos[] = {
        {"12", 3, 5, "00012"},
        {"12", 2, 5, "12   "},
        {"ab-12.c", 2, 0, "AB12C"},
        {"  a  b  ", 6, 0, "A B"},
        {"  x  -  y ", 7, 0, "X - Y"},
        {u8"ñó", 15, 0, "no"},
        {u8"ÁÉÍÓÚ Ñ", 15, 0, "AEIOU N"},
        {"1.5", 11, 6, "1.5"},                 // class 11 is never padded
        {"9", 5, 3, "009"},
        {"abcdef", 0, 3, "ABC"},               // cut to the length
        {"a,b.c:d;e?", 0, 0, "A,B.C:D;E"},
        {"x*1:;z", 4, 0, "X*1:;Z"},
        {"-12,5a", 8, 0, "-12,5"},
        {"-12,5.3", 9, 0, "-12,53"},           // the regional decimal mark is the comma
        {"SNPX* -", 12, 0, "SNP* -"},
        {"abcXYZ", 10, 0, "abcXYZ"},
        {u8"año€", 13, 0, "ao"},               // ñ (U+00F1) and € lie above U+00F0
        {"x_y%", 14, 0, "X_Y%"},
        {"abc", 16, 0, ""},                    // unknown classes keep nothing
        {"", 3, 4, "0000"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FiltrarCaracteres(c.texto, c.clase, c.longitud), c.esperado)
            << c.texto.toStdString() << " clase " << c.clase;
}

TEST(FuncionesComunes, FechasYDiasDeLaSemana) {
    int d = -1, m = -1, a = -1;
    DescomponerFecha(20150310, d, m, a);
    EXPECT_EQ((std::array<int, 3>{d, m, a}), (std::array<int, 3>{10, 3, 2015}));
    DescomponerFecha(0, d, m, a);
    EXPECT_EQ((std::array<int, 3>{d, m, a}), (std::array<int, 3>{0, 0, 0}));

    struct Caso {
        int fecha, dia;
    };
    // 1 Monday to 7 Sunday, checked against the calendar.
    for (const Caso& c : {Caso{19850101, 2}, Caso{20150310, 2}, Caso{20000229, 2}, Caso{20241225, 3},
                          Caso{19991231, 5}, Caso{20260103, 6}, Caso{20260104, 7}, Caso{19850107, 1}})
        EXPECT_EQ(DiaSemana(c.fecha), c.dia) << c.fecha;
    // Before 1985 only the day and the months of its own year count.
    EXPECT_EQ(DiaSemana(19840301), (1 + 31 + 29) % 7 + 1);

    struct Mes {
        int mes, ano, dias;
    };
    for (const Mes& c : {Mes{2, 2000, 29}, Mes{2, 1900, 28}, Mes{2, 0, 28}, Mes{2, 2024, 29}, Mes{13, 2024, 0},
                         Mes{4, 2024, 30}, Mes{12, 2024, 31}, Mes{0, 2024, 0}})
        EXPECT_EQ(DiasMes(c.mes, c.ano), c.dias) << c.mes << "/" << c.ano;
}

// A separator inside quotes does not split, and the quotes themselves are removed. A leading or
// doubled separator yields an empty field, but a trailing one adds none: "a;;b;" gives three
// fields. An empty text gives an empty list, not one empty field.
TEST(FuncionesComunes, SepararCamposTexto) {
    struct Caso {
        QString texto, sep, comillas;
        QStringList campos;
    };
    const Caso casos[] = {
        {"a;\"b;c\";d", ";", "\"", {"a", "b;c", "d"}},
        {"a;;b;", ";", "", {"a", "", "b"}},
        {";a", ";", "", {"", "a"}},
        {"", ";", "", {}},
        {"\"x,y\",\"\",z", ",", "\"", {"x,y", "", "z"}},
        {u8"a;bÿc", ";", "", {"a", u8"bÿc"}},  // a real ÿ of the text stays
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SepararCamposTexto(c.texto, c.sep, c.comillas), c.campos) << c.texto.toStdString();
}

// Only the first character counts, so "L1" and "0" pass without being complete numbers. The
// letters must be upper case, and a leading blank is not skipped.
TEST(FuncionesComunes, PersonaFisicaPorLaPrimeraLetra) {
    for (const char* nif : {"X1234567L", "12345678Z", "K1234567A", "L1", "M1", "Y1", "Z1", "0"})
        EXPECT_TRUE(EsPersonaFisica(nif)) << nif;
    for (const char* nif : {"B12345678", "", "x1234567L", "A1", " 1"}) EXPECT_FALSE(EsPersonaFisica(nif)) << nif;
}

// For type 0 without ribbon the height falls in steps, and the rows sit on both sides of the
// limits: 900 gives 696 but 899 gives 607, 750 gives 571 but 749 gives 551, 700 gives 551 but 699
// gives 461. Each lower limit thus belongs to the higher band. Types outside 0 to 15 give 0.
TEST(FuncionesComunes, AlturaVentanaPorPantallaYDisposicion) {
    struct Caso {
        int tipo, flag, alto;
        bool ribbon;
        int esperado;
    };
    // With the ribbon the flag can shift the result by a few pixels: type 1 at 900 gives 698 for
    // flag 0 and 694 for flag 7.
    const Caso casos[] = {
        {0, 0, 1080, false, 805},  {0, 1, 1080, true, 804},   {0, 0, 1000, false, 696}, {0, 0, 900, false, 696},
        {0, 0, 899, false, 607},   {0, 0, 800, false, 607},   {0, 0, 768, false, 571},  {0, 0, 767, false, 571},
        {0, 0, 750, false, 571},   {0, 0, 749, false, 551},   {0, 0, 700, false, 551},  {0, 0, 699, false, 461},
        {1, 5, 1080, false, 861},  {1, 0, 900, true, 698},    {1, 7, 900, true, 694},   {1, 0, 600, true, 572},
        {2, 0, 950, false, 683},   {2, 1, 950, true, 688},    {3, 0, 760, true, 579},   {3, 2, 760, true, 577},
        {7, 1, 950, false, 704},   {8, 0, 760, false, 550},   {8, 0, 780, false, 567},  {9, 1, 650, true, 440},
        {12, 1, 770, true, 579},   {13, 0, 755, false, 542},  {15, 3, 1001, false, 870}, {15, 0, 600, true, 580},
        {16, 0, 1080, false, 0},   {255, 0, 1080, true, 0},   {-1, 0, 1080, true, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AlturaVentana(c.tipo, c.flag, c.alto, c.ribbon), c.esperado)
            << "tipo " << c.tipo << " flag " << c.flag << " alto " << c.alto << " ribbon " << c.ribbon;
}
