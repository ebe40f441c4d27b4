/*
 * Checks tax ids, bank accounts, creditor ids, e-mail addresses and amounts in words against
 * tables of input and expected result. Two helpers give a second opinion that does not use the
 * code under test: Mod97 works out the remainder behind the IBAN and creditor check digits, and
 * CentimosDePalabras reads number words back into cents. The IBAN and amount tests also run over
 * generated values, from fixed seeds. Where a check may speak to the user, AvisosGrabados takes
 * the place of the message service and must be alive before the call. The last test creates a
 * TAplicacion to change the currency.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>
#include <cmath>
#include <random>

#include "app/Aplicacion.h"
#include "data/Importes.h"

#include "data/Comprobaciones.h"
#include "data/FuncionesComunes.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"

using namespace vkt;

namespace {

// Records the messages and questions, answering questions with `respuesta`.
class AvisosGrabados : public ui::ServicioAvisos {
public:
    // Installs itself as the message service for as long as the object lives. One at a time: the
    // destructor sets the service to null and does not restore an earlier one.
    AvisosGrabados() { ui::EstablecerServicioAvisos(this); }
    ~AvisosGrabados() override { ui::EstablecerServicioAvisos(nullptr); }
    void Aviso(const QString& l1, const QString& l2) override { avisos << l1 + "|" + l2; }
    // The proposed answer is recorded as a third part, "|si" or "|no", so a test can also check
    // which button the user is offered.
    bool Confirmar(const QString& l1, const QString& l2, bool siPropuesto) override {
        preguntas << l1 + "|" + l2 + (siPropuesto ? "|si" : "|no");
        return respuesta;
    }
    void CerrarMensaje() override {}
    QStringList avisos, preguntas;
    bool respuesta = false;
};

// Length 0 neither cuts nor pads. Otherwise a long result is cut at the right ("123456" to 4 gives
// "1234"), and a short one is filled according to the class: blanks behind in 2 and 7, zeros in
// front in 3 and 5, nothing in 11.
TEST(FiltrarCaracteres, ClasesYLongitudes) {
    struct {
        const char* texto;
        int clase, longitud;
        const char* esperado;
    } casos[] = {
        {"b-12.345 z/ñ", 2, 0, "B12345Z"},
        {"b-12.345 z", 2, 10, "B12345Z   "},
        {"abcdef", 2, 3, "ABC"},
        {"a1-b2 c3", 3, 0, "123"},
        {"a1-b2", 3, 5, "00012"},
        {"123456", 3, 4, "1234"},
        {"12", 5, 4, "0012"},
        {"12", 11, 4, "12"},
        {"ab", 7, 4, "AB  "},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FiltrarCaracteres(QString::fromUtf8(c.texto), c.clase, c.longitud), QString::fromUtf8(c.esperado))
            << c.texto << " clase " << c.clase;
}

// ComprobarNIF returns true when the id is wrong, and may rewrite the id it is given. By the rules
// below, 12345678 % 23 is 14, which is Z. For A5881850 the even places add 8+1+5 = 14 and the
// doubled odd ones 1+7+7+0 = 15, so s = 29 and the digit is 1.
TEST(ComprobarNIF, CasosDePersonasYEntidades) {
    const QString longitud = "La longitud del N.I.F. debe ser de 9 caracteres";
    const QString erroneo = "El N.I.F. introducido es erroneo";
    // Expected letters and digits computed apart with the public rules:
    // letter = "TRWAGMYFPDXBNJZSQVHLCKE"[n % 23]; entity digit = (10 - s % 10) % 10
    // with s = digits in even places + digit sums of twice those in odd places.
    struct {
        const char* nif;
        bool mal;
        // The id as the call leaves it. Only a number of up to eight digits is completed: 1234567
        // % 23 is 19, so it becomes 01234567L. Ids that are wrong or already complete stay as
        // typed, with their dots and dashes.
        const char* despues;
        QString mensaje;
    } casos[] = {
        {"", false, "", ""},
        {"12345678Z", false, "12345678Z", ""},
        {"12.345.678-z", false, "12.345.678-z", ""},  // right: left as typed
        {"12345678A", true, "12345678A", erroneo},
        {"1234567L", false, "01234567L", ""},         // short with letter: zeros in front
        {"1234567", false, "01234567L", ""},          // number alone gets its letter
        {"12345678", false, "12345678Z", ""},
        {"123", false, "00000123P", ""},
        {"1234567890", true, "1234567890", longitud},
        {"1234A678Z", true, "1234A678Z", erroneo},    // a letter inside the number
        {"12A45", true, "12A45", erroneo},
        {"A58818501", false, "A58818501", ""},
        {"b-1234567-4", false, "b-1234567-4", ""},
        {"G00000000", false, "G00000000", ""},
        {"A99999997", false, "A99999997", ""},
        {"A58818502", true, "A58818502", erroneo},
        {"B1234567", true, "B1234567", longitud},
        {"XY123", false, "XY123", ""},                // two letters: not checked
        {"X1234567Q", false, "X1234567Q", ""},        // other letters: not checked
        {"P0000000Z", false, "P0000000Z", ""},
        {"-- .", false, "-- .", ""},
        // Kinds C, D, F, G, J, U and V: the control digit or its letter of
        // JABCDEFGHI, both right.
        {"C28462133", false, "C28462133", ""},
        {"C2846213C", false, "C2846213C", ""},
        {"d-4587126-6", false, "d-4587126-6", ""},
        {"D4587126F", false, "D4587126F", ""},
        {"F12345674", false, "F12345674", ""},
        {"f1234567d", false, "f1234567d", ""},
        {"G28123453", false, "G28123453", ""},
        {"G2812345C", false, "G2812345C", ""},
        {"J98765431", false, "J98765431", ""},
        {"J9876543A", false, "J9876543A", ""},
        {"U00000018", false, "U00000018", ""},
        {"U0000001H", false, "U0000001H", ""},
        {"V13579131", false, "V13579131", ""},
        {"V 1357913 A", false, "V 1357913 A", ""},
        {"G00000000", false, "G00000000", ""},
        {"G0000000J", false, "G0000000J", ""},
        // ...and a wrong digit or letter is wrong in both forms.
        {"C28462134", true, "C28462134", erroneo},
        {"C2846213D", true, "C2846213D", erroneo},
        {"V1357913B", true, "V1357913B", erroneo},
        // A, B, E and H end in the digit only.
        {"A5881850A", true, "A5881850A", erroneo},
        {"B12345674", false, "B12345674", ""},
        {"B1234567D", true, "B1234567D", erroneo},
        {"E76543214", false, "E76543214", ""},
        {"E7654321D", true, "E7654321D", erroneo},
        {"H24680241", false, "H24680241", ""},
        {"H2468024A", true, "H2468024A", erroneo},
        // A letter among the seven digits is no 0.
        {"G0O000000", true, "G0O000000", erroneo},
        {"A58818S01", true, "A58818S01", erroneo},
        // Letters outside A-Z are not dropped into another person's id.
        {"1234Ñ5678Z", true, "1234Ñ5678Z", erroneo},
        {"12345678É", true, "12345678É", erroneo},
        {"ñ12345678Z", true, "ñ12345678Z", erroneo},
        {"B1234567Ç4", true, "B1234567Ç4", erroneo},
        {"XÑ234567L", true, "XÑ234567L", erroneo},
        {"12345á678Z", true, "12345á678Z", erroneo},
        // NIE and the letter-only kinds stay unchecked.
        {"Y1234567X", false, "Y1234567X", ""},
        {"Q2826000Z", false, "Q2826000Z", ""},
        {"N0000000A", false, "N0000000A", ""},
    };
    for (const auto& c : casos) {
        // The message starts with old text to show that a correct id empties it.
        QString nif = QString::fromUtf8(c.nif), mensaje = "old";
        EXPECT_EQ(ComprobarNIF(nif, mensaje), c.mal) << c.nif;
        EXPECT_EQ(nif.toStdString(), c.despues) << c.nif;
        EXPECT_EQ(mensaje, c.mensaje) << c.nif;
    }
}

// The second argument says whether a wrong control digit may be put to the user. For 2100 0418 the
// weighted sum is 95, 95 mod 11 is 7 and the first digit 4; for account 0200051332 it is 105,
// remainder 6, digit 5. Hence the 45 in the valid code.
TEST(ComprobarCCC, DigitosDeControlYPregunta) {
    AvisosGrabados avisos;
    // Right codes computed apart (weights 1,2,4,8,5,10,9,7,3,6 from the left
    // over "00" + bank + office and over the account, 11 - sum mod 11 with
    // 10 -> 1 and 11 -> 0).
    EXPECT_TRUE(ComprobarCCC("21000418450200051332", false));
    EXPECT_TRUE(ComprobarCCC("01820000950000000001", false));  // account of leading zeros
    // An empty account is accepted without a message, even when questions are allowed.
    EXPECT_TRUE(ComprobarCCC("", true));
    EXPECT_TRUE(avisos.avisos.isEmpty());
    EXPECT_TRUE(avisos.preguntas.isEmpty());

    // Control digits 46 instead of 45, with questions off: the result is false and nobody is
    // asked.
    EXPECT_FALSE(ComprobarCCC("21000418460200051332", false));
    EXPECT_TRUE(avisos.preguntas.isEmpty());

    avisos.respuesta = true;
    // ValidarCCC does ask, and its result is the user's answer: a wrong code is kept if the user
    // confirms it.
    EXPECT_TRUE(ValidarCCC("21000418460200051332"));
    avisos.respuesta = false;
    EXPECT_FALSE(ValidarCCC("21000418460200051332"));
    // One question for each ValidarCCC call, both proposing "no".
    EXPECT_EQ(avisos.preguntas,
              QStringList(2, "El CCC no es correcto|Confirme si desea mantener el dato introducido|no"));

    // A wrong format gives a message, not a question, whatever the second argument. The texts have
    // 19 digits, a letter in the last place, and 20 characters of which three are blanks.
    for (const char* mal : {"2100041845020005133", "2100041845020005133X", "2100 0418 45 0200051"}) {
        // Emptied on each turn, since the comparison below expects exactly one message.
        avisos.avisos.clear();
        EXPECT_FALSE(ComprobarCCC(mal, true)) << mal;
        EXPECT_EQ(avisos.avisos, QStringList("Formato de CCC incorrecto (20 dígitos)|")) << mal;
    }
}

// Remainder mod 97 of a decimal text, one digit at a time (a method of its
// own, not the pieces the code under test uses).
int Mod97(const QString& cifras) {
    int r = 0;
    // The text has 26 digits or more, too long for a 64-bit integer, so the remainder is carried
    // along: r stays under 97 and r * 10 + 9 under 1000. "142" goes 1, 14, 142 % 97 = 45. The text
    // must hold digits only; letters have to be turned into numbers before.
    for (QChar c : cifras) r = (r * 10 + (c.unicode() - u'0')) % 97;
    return r;
}

TEST(DigitosControlIBAN, IgualQueElModulo97) {
    // Precomputed with python3 -c "print(98 - int(ccc + '142800') % 97)".
    struct {
        const char* ccc;
        // A plain number, without the leading zero it has in an IBAN: 2 stands for "02".
        int digitos;
    } casos[] = {
        {"21000418450200051332", 91}, {"00491500010000123456", 24}, {"20381234609999999999", 63},
        {"12345678080000000025", 2},  // remainder 96
        {"12345678020000000064", 97},  // remainder 1
        {"12345678090000000188", 98},  // remainder 0
    };
    for (const auto& c : casos) EXPECT_EQ(DigitosControlIBAN(c.ccc), c.digitos) << c.ccc;

    // Many accounts against the digit-by-digit remainder; every valid IBAN
    // then leaves remainder 1 when its first four characters go to the end.
    quint64 semilla = 12345;
    for (int i = 0; i < 300; ++i) {
        QString ccc;
        for (int j = 0; j < 20; ++j) {
            semilla = semilla * 6364136223846793005ULL + 1442695040888963407ULL;
            // Takes high bits of the generator, because the low bits of this kind of sequence
            // repeat after a short cycle.
            ccc += QChar(u'0' + int((semilla >> 33) % 10));
        }
        const int d = DigitosControlIBAN(ccc);
        EXPECT_EQ(d, 98 - Mod97(ccc + "142800")) << ccc.toStdString();
        // The digits need two places here. With d = 2 written as "2" instead of "02" the number
        // would be one digit shorter and the remainder would not be 1.
        EXPECT_EQ(Mod97(ccc + "1428" + QString("%1").arg(d, 2, 10, QChar('0'))), 1) << ccc.toStdString();
        // The remainder lies between 0 and 96, so 98 minus it lies between 2 and 98.
        EXPECT_GE(d, 2);
        EXPECT_LE(d, 98);
    }
    // 0 marks an account that is not 20 digits. It cannot be mistaken for real check digits, which
    // start at 2.
    for (const char* mal : {"", "2100041845020005133", "2100041845020005133A"}) EXPECT_EQ(DigitosControlIBAN(mal), 0) << mal;
}

TEST(IdentificadorAcreedorSEPA, ComoElModulo97Independiente) {
    // B counts as 11, so the number is 11 00000000 142800. Its remainder mod 97 is 17, and 98 - 17
    // = 81.
    EXPECT_EQ(IdentificadorAcreedorSEPA("B00000000", "000"), QString("ES81000B00000000"));
    // Only capitals are converted; dashes and lower case pass through. The tax id must therefore
    // be cleaned and put in capitals before it gets here.
    EXPECT_EQ(LetrasANumeros("B-1z"), QString("11-1z"));
    // Lower case, blanks and dashes are dropped from the tax id; the suffix
    // takes no part in the check digits.
    EXPECT_EQ(IdentificadorAcreedorSEPA(" b-0000000 0", "123"), QString("ES81123B00000000"));
    // The last id begins with ES itself: those letters are kept and counted like the rest of the
    // id.
    for (const char* nif : {"A58818501", "12345678Z", "X1234567L", "Q2826000H", "B99286320", "ESB12345678"}) {
        QString cifras;
        // A gives 10 and Z gives 35. This holds for capitals A to Z, the only letters in the list.
        for (QChar c : QString(nif))
            cifras += c.isLetter() ? QString::number(c.unicode() - u'A' + 10) : QString(c);
        const int d = 98 - Mod97(cifras + "142800");
        const QString id = IdentificadorAcreedorSEPA(nif, "001");
        EXPECT_EQ(id, "ES" + QString("%1").arg(d, 2, 10, QChar('0')) + "001" + nif) << nif;
        // A valid identifier leaves remainder 1 with "ES" and its digits at the end.
        EXPECT_EQ(Mod97(cifras + "1428" + id.mid(2, 2)), 1) << nif;
    }
}

// A bare 20-digit account gets ES and its check digits. Without grouping a Spanish IBAN loses its
// blanks and dashes, but a foreign one keeps the blanks it came with.
TEST(NormalizarIBAN, CuentasGuardadas) {
    struct {
        const char* cuenta;
        bool agrupar;
        const char* iban;
    } casos[] = {
        {"", true, ""},
        {"21000418450200051332", false, "ES9121000418450200051332"},
        {"21000418450200051332", true, "ES91 2100 0418 4502 0005 1332"},
        {"es91 2100 0418 4502 0005 1332", false, "ES9121000418450200051332"},
        {"ES91-2100-0418-4502-0005-1332", true, "ES91 2100 0418 4502 0005 1332"},
        {"DE89 3704 0044 0532 0130 00", false, "DE89 3704 0044 0532 0130 00"},
        {"DE89370400440532013000", true, "DE89 3704 0044 0532 0130 00"},
        {"DE89 3704 0044 0532 0130 00", true, "DE89 3704 0044 0532 0130 00"},
        {"2100041845", false, "2100041845"},  // no IBAN can be made of it
    };
    for (const auto& c : casos) EXPECT_EQ(NormalizarIBAN(c.cuenta, c.agrupar), QString(c.iban)) << c.cuenta;
}

// A Spanish IBAN loses its first four characters, and a bare account only its separators. A
// foreign IBAN has no CCC and gives an empty text. With dots the groups are 4, 4, 2 and 10 digits.
TEST(ExtraerCCC, CuentasGuardadas) {
    struct {
        const char* cuenta;
        bool puntos;
        const char* ccc;
    } casos[] = {
        {"", true, ""},
        {"ES9121000418450200051332", false, "21000418450200051332"},
        {"ES91 2100 0418 4502 0005 1332", true, "2100.0418.45.0200051332"},
        {"es 91 2100 0418 4502 0005 1332", false, "21000418450200051332"},
        {"2100-0418-45-0200051332", false, "21000418450200051332"},
        {"DE89370400440532013000", false, ""},
        {"DE89370400440532013000", true, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(ExtraerCCC(c.cuenta, c.puntos), QString(c.ccc)) << c.cuenta;
}

TEST(ComprobarEmail, FormaDeLaDireccion) {
    struct {
        const char* texto;
        bool valido;
    } casos[] = {
        {"ana.lopez@a.es", true},
        {"@a.es", true},  // empty local part passes
        {"ana_l-1@correo.empresa.com", true},
        {"ana@ab.c", false},  // dot second to last
        {"ana@.aes", false},  // dot first
        {"ana@aes.", false},  // dot last
        {"ana@a.s", false},   // domain of three characters
        {"ana@aess", false},  // no dot
        {"ana..l@a.es", false},
        {"ana@a..es", false},
        {"ana+x@a.es", false},
        {"ana@b@a.es", false},
        {"ana.a.es", false},
        {"año@a.es", false},
        {"", false},
    };
    for (const auto& c : casos) EXPECT_EQ(ComprobarEmail(QString::fromUtf8(c.texto)), c.valido) << c.texto;
    // Empty text passes the character check, yet ComprobarEmail refuses it, so a caller of this
    // function alone must deal with empty text itself.
    EXPECT_TRUE(ComprobarCaracteresEmail(""));
    EXPECT_FALSE(ComprobarCaracteresEmail("a b"));
}

TEST(ImporteEnLetra, TextosEnPalabras) {
    struct {
        // opcion1 = 1 gives capitals. opcion2 = 1 gives the masculine form with "con" before the
        // cents, and 0 the feminine with "coma".
        int opcion1, opcion2;
        double x;
        // Trailing blanks are part of the expected text: "Veinte " has one and "Treinta" has none.
        // A negative amount that rounds to zero loses its "Menos".
        const char* texto;
    } casos[] = {
        {0, 1, 1234567.89, "Un millon doscientos treinta y cuatro mil quinientos sesenta y siete con ochenta y nueve"},
        {1, 1, 1234567.89, "UN MILLON DOSCIENTOS TREINTA Y CUATRO MIL QUINIENTOS SESENTA Y SIETE CON OCHENTA Y NUEVE"},
        {0, 1, 12.05, "Doce con cero cinco"},
        {0, 1, 12.5, "Doce con cincuenta"},
        {0, 1, -3.4, "Menos tres con cuarenta"},
        {0, 1, 0, "Cero"},
        {0, 1, 0.004, "Cero"},
        {0, 1, 20, "Veinte "},
        {0, 1, 100, "Cien "},
        {0, 1, 21000, "Veintiún mil "},  // "uno" shortens before "mil"
        {0, 1, 16, "Dieciseis"},
        {0, 1, 31, "Treinta y uno"},
        {0, 1, 30, "Treinta"},
        {0, 1, 101, "Ciento uno"},
        {0, 1, 1001000, "Un millon mil "},
        {0, 1, 2000000, "Dos millones "},
        {0, 1, 1.999, "Dos"},  // rounded to cents first
        {0, 0, 200, "Doscientas "},
        {0, 0, 21, "Veintiuna"},
        {0, 0, 3.5, "Tres coma cincuenta"},
        {0, 0, 3.05, "Tres coma cero cinco"},  // the decimals keep their zero
        // Cents alone still name the zero units.
        {0, 1, 0.5, "Cero con cincuenta"},
        {0, 1, -0.07, "Menos cero con cero siete"},
        // Thousands of millions.
        {0, 1, 1e9, "Mil millones "},
        {0, 1, 2500000000.0, "Dos mil quinientos millones "},
        {0, 1, 1001000000.0, "Mil un millones "},
        {0, 1, 999999999999.99, "Novecientos noventa y nueve mil novecientos noventa y nueve millones novecientos "
                                "noventa y nueve mil novecientos noventa y nueve con noventa y nueve"},
        // "un" before "mil" and "millones", "uno" elsewhere.
        {0, 1, 101000, "Ciento un mil "},
        {0, 1, 31000, "Treinta y un mil "},
        {0, 1, 221021, "Doscientos veintiún mil veintiuno"},
        {0, 1, 21000000, "Veintiún millones "},
        {0, 1, 21021021, "Veintiún millones veintiún mil veintiuno"},
        {0, 1, 21000000000.0, "Veintiún mil millones "},
        {0, 1, 1021, "Mil veintiuno"},
        {0, 1, 21.21, "Veintiuno con veintiuno"},
        {1, 1, 21000, "VEINTIÚN MIL "},
        {1, 1, 1.01, "UNO CON CERO UNO"},
        {0, 1, -21000.01, "Menos veintiún mil con cero uno"},
        {0, 1, 999999999.99, "Novecientos noventa y nueve millones novecientos noventa y nueve mil novecientos "
                             "noventa y nueve con noventa y nueve"},
        // Feminine: the thousands and units, never the millions.
        {0, 0, 21000, "Veintiuna mil "},
        {0, 0, 101000, "Ciento una mil "},
        {0, 0, 505000000, "Quinientos cinco millones "},
        {0, 0, 505505505, "Quinientos cinco millones quinientas cinco mil quinientas cinco"},
        {0, 0, 21000000, "Veintiún millones "},
        {0, 0, 201001, "Doscientas una mil una"},
        {1, 0, 21000, "VEINTIUNA MIL "},
        {0, 0, 0.05, "Cero coma cero cinco"},
        // Rounded to cents as the program rounds amounts.
        {0, 1, 1.005, "Uno con cero uno"},
        {0, 1, 0.285, "Cero con veintinueve"},
        {0, 1, 39.995, "Cuarenta"},
        {0, 1, -2.345, "Menos dos con treinta y cinco"},
        {0, 1, 0.004999, "Cero con cero uno"},
        {0, 1, 0.50, "Cero con cincuenta"},
        {0, 1, -0.50, "Menos cero con cincuenta"},
        {0, 1, -0.001, "Cero"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ImporteEnLetra(c.opcion1, c.opcion2, c.x).toStdString(), c.texto) << c.x;
    // The limit is exclusive: 999999999999.99 in the table above is still written out.
    EXPECT_THROW(ImporteEnLetra(1, 1, 1e12), db::ErrorBD);
    // NaN needs its own case, because every ordered comparison with it is false and a test such as
    // x >= 1e12 would let it through.
    EXPECT_THROW(ImporteEnLetra(1, 1, std::numeric_limits<double>::quiet_NaN()), db::ErrorBD);
}

// Reads Spanish number words back to cents; -1 when a word is unknown or out
// of place ("uno" before "mil", "un" at the end, a feminine million...).
qint64 CentimosDePalabras(const QString& texto, bool femenino) {
    // Words worth the same wherever they stand. The forms of one and twenty-one are left out
    // because which one is right depends on the next word and the gender; the loop below handles
    // them.
    static const QHash<QString, int> valores = [] {
        QHash<QString, int> v;
        const char* unidades[] = {"dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "diez",
                                  "once", "doce", "trece", "catorce", "quince"};
        // The list starts at two: index 0 is "dos" and index 13 is "quince", 15.
        for (int i = 0; i < 14; ++i) v[unidades[i]] = i + 2;
        const char* dieci[] = {"dieciseis", "diecisiete", "dieciocho", "diecinueve"};
        for (int i = 0; i < 4; ++i) v[dieci[i]] = 16 + i;
        const char* veinti[] = {"veintidos", "veintitres", "veinticuatro", "veinticinco", "veintiseis",
                                "veintisiete", "veintiocho", "veintinueve"};
        for (int i = 0; i < 8; ++i) v[veinti[i]] = 22 + i;
        const char* decenas[] = {"veinte", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
        for (int i = 0; i < 8; ++i) v[decenas[i]] = 20 + 10 * i;
        v["cien"] = 100;
        v["ciento"] = 100;
        return v;
    }();
    // Masculine forms only. Feminine hundreds are turned into "-os" before they are looked up.
    static const QHash<QString, int> centenas = {
        {"doscientos", 200},    {"trescientos", 300}, {"cuatrocientos", 400}, {"quinientos", 500},
        {"seiscientos", 600},   {"setecientos", 700}, {"ochocientos", 800},   {"novecientos", 900}};
    // Lower case lets one table serve both styles, and skipping empty parts absorbs the blank that
    // some amounts end in.
    const QStringList palabras = texto.toLower().split(' ', Qt::SkipEmptyParts);
    // grupo adds up the words since the last "mil", million or separator. "dos mil quinientos
    // millones" goes grupo 2, miles 2000, grupo 500, then millones = 2500 * 1000000.
    qint64 millones = 0, miles = 0, grupo = 0, entero = 0, centimos = 0;
    bool negativo = false, enDecimales = false, ceroDecimal = false;
    for (qsizetype i = 0; i < palabras.size(); ++i) {
        const QString& w = palabras[i];
        // value() gives an empty text past the end, so the last word counts as followed by neither
        // "mil" nor a million.
        const QString siguiente = palabras.value(i + 1);
        const bool anteMil = siguiente == "mil", anteMillon = siguiente == "millon" || siguiente == "millones";
        if (w == "menos" && i == 0) {
            negativo = true;
        } else if (w == "cero") {
            if (enDecimales) ceroDecimal = true;
        } else if (w == "con" || w == "coma") {
            // The separator must agree with the gender asked for: "coma" in the feminine, "con" in
            // the masculine.
            if (w != (femenino ? "coma" : "con")) return -1;
            // Closes the whole part. grupo then starts again from zero to collect the cents.
            entero = millones + miles + grupo;
            grupo = 0;
            enDecimales = true;
        } else if (w == "y") {
        } else if (w == "un" || w == "veintiún") {
            if (!anteMil && !anteMillon) return -1;
            // In the feminine "una" goes before "mil", while "un" stays right before a million:
            // "una mil", but "veintiún millones".
            if (femenino && anteMil) return -1;
            grupo += w == "un" ? 1 : 21;
        } else if (w == "uno" || w == "veintiuno") {
            // The refusal in the feminine covers the cents too, which must end in "una" there.
            if (anteMil || anteMillon || femenino) return -1;
            grupo += w == "uno" ? 1 : 21;
        } else if (w == "una" || w == "veintiuna") {
            if (anteMillon || !femenino) return -1;
            grupo += w == "una" ? 1 : 21;
        } else if (valores.contains(w)) {
            grupo += valores[w];
        } else if (centenas.contains(w.endsWith("as") ? w.left(w.size() - 2) + "os" : w)) {
            // Feminine hundreds in the feminine form, except those of the millions.
            bool deMillones = false;
            // Looks ahead as far as the separator. In "quinientos cinco millones quinientas cinco
            // mil" the first hundreds find "millones" and must be masculine; the second find none
            // and must be feminine.
            for (qsizetype j = i + 1; j < palabras.size() && palabras[j] != "con" && palabras[j] != "coma"; ++j)
                if (palabras[j].startsWith("millon")) deMillones = true;
            if (w.endsWith("as") != (femenino && !deMillones)) return -1;
            grupo += centenas[w.left(w.size() - 2) + "os"];
        } else if (w == "mil") {
            // "mil" with nothing before it is one thousand, as in "mil veintiuno", 1021.
            miles += (grupo == 0 ? 1 : grupo) * 1000;
            grupo = 0;
        } else if (w == "millon" || w == "millones") {
            // The singular goes with exactly one million. "mil un millones" has miles + grupo =
            // 1001 and needs the plural.
            if ((w == "millon") != (miles + grupo == 1)) return -1;
            millones += (miles + grupo) * 1000000;
            miles = grupo = 0;
        } else {
            return -1;
        }
    }
    if (enDecimales) {
        centimos = grupo;
        // Cents under ten need their "cero" and the others must not have it: "con cinco" and "con
        // cero doce" are both refused.
        if (ceroDecimal != (centimos < 10)) return -1;
    } else {
        entero = millones + miles + grupo;
    }
    const qint64 total = entero * 100 + centimos;
    return negativo ? -total : total;
}

TEST(ImporteEnLetra, LasPalabrasVuelvenAlImporteRedondeado) {
    std::mt19937_64 azar(20261227);
    // Amounts with three decimals up to 999.999.999,999: the third decimal is
    // rounded half away from zero, worked out here on the integer.
    std::uniform_int_distribution<qint64> milesimas(0, 999999999999LL);
    // A uniform draw up to a thousand million would hardly ever give a small amount, so half the
    // turns use corto, which stays under 100.
    std::uniform_int_distribution<int> corto(0, 99999), forma(0, 3);
    for (int i = 0; i < 4000; ++i) {
        const qint64 k = i % 2 ? milesimas(azar) : corto(azar);
        const bool negativo = i % 3 == 0;
        // Many thousandths have no exact double: 1005 / 1000.0 is only close to 1.005. Those
        // halves are where rounding could go wrong.
        const double x = (negativo ? -k : k) / 1000.0;
        // Rounds the positive integer and adds the sign afterwards, so halves go away from zero on
        // both sides: 1005 gives 101, 1004 gives 100 and -2345 gives -235.
        const qint64 esperado = (negativo ? -1 : 1) * ((k + 5) / 10);
        const bool femenino = forma(azar) == 0, capitales = forma(azar) == 0;
        const QString texto = ImporteEnLetra(capitales ? 1 : 0, femenino ? 0 : 1, x);
        // ASSERT stops at the first mismatch instead of reporting thousands.
        ASSERT_EQ(CentimosDePalabras(texto, femenino), esperado) << x << " " << texto.toStdString();
        // llround absorbs the small binary error of the product by 100, which a plain conversion
        // to integer could turn into one cent less.
        ASSERT_EQ(std::llround(RedondearImporte(x) * 100), esperado) << x;
    }
}

// In pesetas the amount is rounded to whole units and no decimals are named: 2.5 gives "Tres".
// ImporteEnLetra is not handed the application, so app must exist with its currency set before the
// calls.
TEST(ImporteEnLetra, EnPesetasSinDecimales) {
    TAplicacion app;
    app.Moneda = MoPesetas;
    EXPECT_EQ(ImporteEnLetra(0, 1, 2.5).toStdString(), "Tres");
    EXPECT_EQ(ImporteEnLetra(0, 1, -21000.4).toStdString(), "Menos veintiún mil ");
}

}  // namespace
