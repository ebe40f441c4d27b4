/*
 * Exercises the date arithmetic, date texts, file transfer and waiting functions through tables of
 * input and expected output. Dates travel as integers in yyyymmdd form, with 0 for no date, and
 * the month and day-count tests pin the rules that the due-date cases build on. The file tests
 * share a fixture that maps the disk C: to a temporary folder, so paths in the program's own style
 * reach real files there. Within the copy test the steps run in sequence: a later step uses files
 * that an earlier one left behind.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QTimer>

#include "comun/Entorno.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"

using namespace vkt;
using vkt::test::EscribirBytes;
using vkt::test::LeerBytes;

namespace {

// A month outside 1 to 12 has 0 days. The century rule shows in 1900 (28 days, divisible by 100
// but not by 400) and 2000 (29). Year 0 must give 28, although 0 is divisible by 400, so it is a
// case of its own.
TEST(DiasMes, MesesYBisiestos) {
    struct {
        int mes, ano, dias;
    } casos[] = {{1, 2015, 31}, {4, 2015, 30}, {2, 2015, 28}, {2, 2016, 29}, {2, 1900, 28},
                 {2, 2000, 29}, {2, 0, 28},    {12, 2015, 31}, {0, 2015, 0},  {13, 2015, 0}};
    for (const auto& c : casos) EXPECT_EQ(DiasMes(c.mes, c.ano), c.dias) << c.mes << "/" << c.ano;
}

TEST(SepararFecha, PartesDeLosNumeros) {
    // Starting at -1 lets the zero case prove that the outputs are written and not merely left
    // alone.
    int d = -1, m = -1, a = -1;
    // The day is also the return value: 20150305 returns 5, and the empty date returns 0.
    EXPECT_EQ(SepararFecha(20150305, d, m, a), 5);
    EXPECT_EQ(QList<int>({d, m, a}), QList<int>({5, 3, 2015}));
    EXPECT_EQ(SepararFecha(0, d, m, a), 0);
    EXPECT_EQ(QList<int>({d, m, a}), QList<int>({0, 0, 0}));
    // 1231 is month * 100 + day, yet the outputs come back day first. DescomponerAnoMes likewise
    // takes year * 100 + month and fills the month before the year.
    DescomponerMesDia(1231, d, m);
    EXPECT_EQ(QList<int>({d, m}), QList<int>({31, 12}));
    DescomponerAnoMes(201503, m, a);
    EXPECT_EQ(QList<int>({m, a}), QList<int>({3, 2015}));
    DescomponerAnoMes(0, m, a);
    EXPECT_EQ(QList<int>({m, a}), QList<int>({0, 0}));
}

// A day just past the end of its month becomes the first of the next, also over a year end:
// 20151232 gives 20160101. Day 0 becomes the last day of the month before, so 20160300 gives
// 20160229 in a leap year. A month above 12 is not carried: 20151315 comes back unchanged, as does
// 0.
TEST(AjustarFecha, VuelveAlCalendario) {
    struct {
        int fecha, esperada;
    } casos[] = {
        {20150229, 20150301}, {20151232, 20160101}, {20150300, 20150228}, {20160300, 20160229},
        {20150100, 20141231}, {20150115, 20150115}, {20160229, 20160229}, {20150431, 20150501},
        {0, 0},               {20151315, 20151315},
    };
    for (const auto& c : casos) EXPECT_EQ(AjustarFecha(c.fecha), c.esperada) << c.fecha;
}

// The day count is applied first, then the search for a payment day starts from that result. A 0
// in d1 to d3 is an unused slot, and a filled slot may follow an empty one. With 60 days from
// 20150115 the count ends on 20150315; day 31 stands before day 30 in the arguments, so the answer
// is 20150331. Zero days or a zero date give 0.
TEST(CalcularVencimiento, DiasYDiasDePago) {
    struct {
        int dias, fecha, d1, d2, d3, esperada;
    } casos[] = {
        {30, 20150101, 0, 0, 0, 20150130},  // the start date is the first day
        {30, 20150101, 5, 0, 0, 20150205},
        {1, 20150110, 25, 15, 0, 20150125},  // first in the given order, not the earliest
        {1, 20150410, 31, 0, 0, 20150531},   // April has no day 31
        {0, 20150110, 5, 0, 0, 0},
        {30, 0, 5, 0, 0, 0},
        {1, 20150101, 0, 0, 0, 20150101},
        {1, 20151231, 0, 0, 0, 20151231},
        {2, 20151231, 0, 0, 0, 20160101},
        {1, 20150210, 30, 0, 0, 20150330},   // February has no day 30
        {1, 20160210, 29, 0, 0, 20160229},
        {1, 20151220, 0, 10, 0, 20160110},   // the search crosses the year
        {1, 20150310, 0, 0, 10, 20150310},   // a payment day equal to the day
        {60, 20150115, 31, 30, 0, 20150331},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalcularVencimiento(c.dias, c.fecha, c.d1, c.d2, c.d3), c.esperada)
            << c.dias << " from " << c.fecha << " days " << c.d1 << "," << c.d2 << "," << c.d3;

    // Without payment days the due date is Fecha + Dias - 1 of the calendar.
    for (const QDate inicio : {QDate(2015, 1, 1), QDate(2016, 2, 28), QDate(2019, 12, 31), QDate(2023, 3, 1)})
        for (int dias : {1, 27, 28, 29, 31, 59, 365, 366, 1000, 20000}) {
            // QDate acts as an independent calendar, with starts next to a leap day and a year
            // end. For 366 days from 2019-12-31 it adds 365 and expects 20201230, because 2020 has
            // a 29 February.
            const QDate fin = inicio.addDays(dias - 1);
            const int fecha = inicio.year() * 10000 + inicio.month() * 100 + inicio.day();
            EXPECT_EQ(CalcularVencimiento(dias, fecha, 0, 0, 0), fin.year() * 10000 + fin.month() * 100 + fin.day())
                << dias << " from " << fecha;
        }
}

// Zero days or an empty date return 0 in the test above, but these inputs must throw: a payment
// day over 31 or below 0, a negative count, a date that does not exist, or a count too large for
// the calendar. 20150100 is refused here even though AjustarFecha would turn it into 20141231.
TEST(CalcularVencimiento, RechazaLoQueNoTieneVencimiento) {
    // Each of these would look for a payment day for ever, or run off the calendar.
    struct {
        int dias, fecha, d1, d2, d3;
    } casos[] = {
        {30, 20150101, 32, 0, 0}, {30, 20150101, 0, 0, 45}, {30, 20150101, -1, 0, 0},
        {-5, 20150101, 0, 0, 0},  {30, 20151301, 0, 0, 0},  {30, 20150230, 0, 0, 0},
        {30, 20150100, 5, 0, 0},  {2000000000, 20150101, 0, 0, 0},
    };
    for (const auto& c : casos)
        EXPECT_THROW(CalcularVencimiento(c.dias, c.fecha, c.d1, c.d2, c.d3), db::ErrorBD)
            << c.dias << " from " << c.fecha << " days " << c.d1 << "," << c.d2 << "," << c.d3;
}

// Minutes lose their fraction and hours are not wrapped at 24: 6000 / 60 gives 100:00h. Exactly 0
// gives an empty text, while 0.5 still prints 00:00h. Upper case in NombreMesIdioma leaves ç and ñ
// in lower case, and a language or month out of range gives an empty text.
TEST(TextosDeFechas, FechasHorasYMeses) {
    struct {
        const char* nombre;
        QString obtenido;
        const char* esperado;
    } casos[] = {
        {"FechaTexto", FechaTexto(20150305), "05/03/2015"},
        {"FechaTexto 0", FechaTexto(0), ""},
        {"FechaTextoLargo", FechaTextoLargo(20150305), "5 de Marzo de 2015"},
        {"FechaTextoLargo 0", FechaTextoLargo(0), ""},
        {"Minutos 90", MinutosHoraTexto(90), "01:30h"},
        {"Minutos -45", MinutosHoraTexto(-45), "-00:45h"},
        {"Minutos 6000", MinutosHoraTexto(6000), "100:00h"},
        {"Minutos 0.5", MinutosHoraTexto(0.5), "00:00h"},
        {"Minutos 59.9", MinutosHoraTexto(59.9), "00:59h"},
        {"Minutos 0", MinutosHoraTexto(0), ""},
        {"NombreMes", NombreMes(9, 0), "Septiembre"},
        {"NombreMes upper", NombreMes(9, 1), "SEPTIEMBRE"},
        {"NombreMes 13", NombreMes(13, 0), ""},
        {"Basque", NombreMesIdioma(4, 0, 4), "apirila"},
        {"Basque upper", NombreMesIdioma(4, 1, 4), "APIRILA"},
        {"Spanish 0", NombreMesIdioma(1, 0, 0), "enero"},
        {"Spanish 1", NombreMesIdioma(12, 0, 1), "diciembre"},
        {"Catalan upper keeps ç", NombreMesIdioma(3, 1, 2), "MAR\xc3\xa7"},
        {"Galician upper keeps ñ", NombreMesIdioma(6, 1, 3), "XU\xc3\xb1O"},
        {"abbreviation", NombreMesIdioma(8, 0, 5), "ago"},
        {"language 6", NombreMesIdioma(4, 0, 6), ""},
        {"language -1", NombreMesIdioma(4, 0, -1), ""},
        {"month 0", NombreMesIdioma(0, 0, 2), ""},
    };
    // The \xc3\xa7 and \xc3\xb1 escapes are the two UTF-8 bytes of a single letter, so the
    // expected text has to be decoded before the comparison.
    for (const auto& c : casos) EXPECT_EQ(c.obtenido, QString::fromUtf8(c.esperado)) << c.nombre;
}

// Two folders under the disk C:, named the way the program names them.
class Traslado : public ::testing::Test {
protected:
    // The disk root has to be set before a test names a path under C:. The source file is written
    // through the real folder, so the test data does not depend on the function under test.
    void SetUp() override {
        os::EstablecerRaizDisco("C:", dir.Ruta());
        QDir(dir.Ruta()).mkpath("VKT/ORIGEN");
        QDir(dir.Ruta()).mkpath("VKT/DESTINO");
        EscribirBytes(dir.Fichero("VKT/ORIGEN/DATOS.DB"), kBytes);
    }
    // The disk mapping is held outside the fixture and would otherwise carry over into later
    // tests.
    void TearDown() override { os::OlvidarRaicesDisco(); }
    // Sorting by name makes the lists comparable, and including hidden files exposes leftovers
    // that a plain listing would miss.
    QStringList Ficheros(const char* carpeta) const {
        return QDir(dir.Fichero(carpeta)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // The length 10 is passed explicitly because the data begins with a zero byte, which would
    // otherwise end the string at once. Together with 0xff, CR LF and 0x1a, it shows up a copy
    // that treats the content as text.
    const QByteArray kBytes = QByteArray("\x00\xff\r\nbytes\x1a", 10).repeated(5000);
    test::CarpetaTemporal dir;
};

TEST_F(Traslado, CopiaEntreCarpetasYCambiaElNombreEnLaMisma) {
    // Between different folders the source stays even when Copiar is false. The destination here
    // ends in a backslash and the source does not; both forms are accepted.
    EXPECT_EQ(TrasladarFichero("C:\\VKT\\ORIGEN", "DATOS.DB", "C:\\VKT\\DESTINO\\", false, "COPIA.DB"), 0);
    EXPECT_EQ(Ficheros("VKT/ORIGEN"), QStringList{"DATOS.DB"});
    EXPECT_EQ(LeerBytes(dir.Fichero("VKT/DESTINO/COPIA.DB")), kBytes);

    // A destination that exists is replaced whole.
    EscribirBytes(dir.Fichero("VKT/DESTINO/VIEJO.DB"), "old content that is longer than nothing");
    // The name is given in lower case and must still find DATOS.DB.
    EXPECT_EQ(TrasladarFichero("C:\\VKT\\ORIGEN", "datos.db", "C:\\VKT\\DESTINO", true, "VIEJO.DB"), 0);
    EXPECT_EQ(LeerBytes(dir.Fichero("VKT/DESTINO/VIEJO.DB")), kBytes);

    // Same folder with Copiar: a second file.
    EXPECT_EQ(TrasladarFichero("C:\\VKT\\ORIGEN", "DATOS.DB", "C:\\VKT\\ORIGEN", true, "OTRO.DB"), 0);
    EXPECT_EQ(Ficheros("VKT/ORIGEN"), QStringList({"DATOS.DB", "OTRO.DB"}));

    // Same folder without Copiar: only the new name is left, over an old one.
    EXPECT_EQ(TrasladarFichero("C:\\VKT\\ORIGEN\\", "DATOS.DB", "C:\\VKT\\ORIGEN\\", false, "OTRO.DB"), 0);
    EXPECT_EQ(Ficheros("VKT/ORIGEN"), QStringList{"OTRO.DB"});
    EXPECT_EQ(LeerBytes(dir.Fichero("VKT/ORIGEN/OTRO.DB")), kBytes);

    // Folders of this machine work as well.
    EXPECT_EQ(TrasladarFichero(dir.Fichero("VKT/ORIGEN"), "OTRO.DB", dir.Fichero("VKT/DESTINO"), false, "LOCAL.DB"), 0);
    EXPECT_EQ(LeerBytes(dir.Fichero("VKT/DESTINO/LOCAL.DB")), kBytes);
}

// The result tells which part failed: 1 for the source folder, also when it is empty, 2 for the
// destination folder, 3 for the source file. A file name that is empty or leads out of its folder
// throws instead of returning a code.
TEST_F(Traslado, CodigosDeFalloYNombresFueraDeLaCarpeta) {
    EXPECT_EQ(TrasladarFichero("C:\\VKT\\NADA", "DATOS.DB", "C:\\VKT\\DESTINO", false, "X.DB"), 1);
    EXPECT_EQ(TrasladarFichero("C:\\VKT\\ORIGEN", "DATOS.DB", "C:\\VKT\\NADA", false, "X.DB"), 2);
    EXPECT_EQ(TrasladarFichero("C:\\VKT\\ORIGEN", "FALTA.DB", "C:\\VKT\\DESTINO", false, "X.DB"), 3);
    EXPECT_EQ(TrasladarFichero("C:\\VKT", "ORIGEN", "C:\\VKT\\DESTINO", false, "X.DB"), 3);  // a folder is no file
    EXPECT_EQ(TrasladarFichero("", "DATOS.DB", "C:\\VKT\\DESTINO", false, "X.DB"), 1);
    for (const char* nombre : {"..\\..\\FUERA.DB", "../FUERA.DB", "..", ""})
        EXPECT_THROW(TrasladarFichero("C:\\VKT\\ORIGEN", "DATOS.DB", "C:\\VKT\\DESTINO", false, nombre), db::ErrorBD)
            << nombre;
    // The path would resolve to an existing file, so the exception comes from the form of the name
    // and not from a missing source.
    EXPECT_THROW(TrasladarFichero("C:\\VKT\\DESTINO", "..\\ORIGEN\\DATOS.DB", "C:\\VKT\\DESTINO", true, "X.DB"),
                 db::ErrorBD);
    EXPECT_TRUE(Ficheros("VKT/DESTINO").isEmpty());
    // From VKT/DESTINO, the name ..\..\FUERA.DB would land in this root folder, so an empty list
    // shows that nothing was written there.
    EXPECT_EQ(QDir(dir.Ruta()).entryList(QDir::Files), QStringList());
}

// A zero timer fires only when events are processed, so the flag shows that the wait runs pending
// events even for 0 or negative seconds.
TEST(EsperarSegundos, AtiendeLosEventosPendientes) {
    bool atendido = false;
    QTimer::singleShot(0, [&] { atendido = true; });
    EsperarSegundos(0);
    EXPECT_TRUE(atendido);
    atendido = false;
    QTimer::singleShot(0, [&] { atendido = true; });
    EsperarSegundos(-1);
    EXPECT_TRUE(atendido);
}

}  // namespace
