/*
 * Checks text in code page 1252, regional formats, the translation of Windows paths to real ones
 * and the replacement of whole files, against exact expected values. Regional settings, disk roots
 * and the simulated replacement failure outlast the call that sets them, so whoever changes one
 * must put it back before the next test runs. Refused paths surface as db::ErrorBD, while a failed
 * write or copy returns false and can fill an error text.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <functional>

#include "comun/Entorno.h"
#include "platform/db/DataSet.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Ficheros.h"
#include "platform/os/Regional.h"
#include "platform/os/Rutas.h"

using namespace vkt;

namespace {

TEST(Cp1252, CadaByteIdaYVuelta) {
    QByteArray todos;
    // Byte 0 is included, so the text must carry an embedded null; a conversion that stopped there
    // would fail the size check below.
    for (int b = 0; b < 256; ++b) todos.append(char(b));
    const QString texto = os::DecodificarCp1252(todos);
    ASSERT_EQ(texto.size(), 256);
    EXPECT_EQ(os::CodificarCp1252(texto), todos);
    EXPECT_TRUE(os::EsCodificableCp1252(texto));
}

TEST(Cp1252, CaracteresDeLaPagina) {
    struct {
        unsigned char byte;
        char16_t caracter;
    } casos[] = {
        {0x41, u'A'},     {0xFF, 0x00FF},   {0xF1, 0x00F1},  {0xA0, 0x00A0},  {0x80, 0x20AC}, {0x8A, 0x0160},
        {0x92, 0x2019},   {0x96, 0x2013},   {0x9F, 0x0178},  {0x83, 0x0192},  {0x99, 0x2122},
        // unassigned bytes stand for the control characters of the same number
        {0x81, 0x0081},   {0x8D, 0x008D},   {0x8F, 0x008F},  {0x90, 0x0090},  {0x9D, 0x009D},
    };
    for (const auto& c : casos) {
        // The count and character form of the constructor keeps the byte as data whatever its
        // value.
        const QByteArray b(1, char(c.byte));
        EXPECT_EQ(os::DecodificarCp1252(b), QString(QChar(c.caracter))) << int(c.byte);
        EXPECT_EQ(os::CodificarCp1252(QString(QChar(c.caracter))), b) << int(c.byte);
    }
}

TEST(Cp1252, FueraDeLaPaginaEsInterrogacion) {
    // U+0080 and U+009E are not in the page (0x80 is the euro, 0x9E is ž).
    const QString texto = QString::fromUtf8("a✓b") + QChar(0x0080) + QChar(0x009E) + QString::fromUtf8("😀c");
    // Each character outside the page costs exactly one byte: the check mark, U+0080, U+009E and
    // the emoji, which is two UTF-16 units, give four question marks in all. The literal is split
    // because a "c" right after \x3F would be read as another hex digit.
    EXPECT_EQ(os::CodificarCp1252(texto), "a?b??" "\x3F" "c");
    EXPECT_FALSE(os::EsCodificableCp1252(texto));
    // Split for the same reason: the "a" after \xD1 is a hex digit too. The euro sign comes out as
    // the single byte 0x80.
    EXPECT_EQ(os::CodificarCp1252(QString::fromUtf8("Ñandú €1")), "\xD1" "and\xFA \x80" "1");
}

TEST(Regional, EspanolPorDefectoYRestaurable) {
    // A copy, not a reference: Regional() hands out the shared settings themselves, and a
    // reference would change along with them and leave nothing to restore.
    const os::TRegional guardada = os::Regional();
    EXPECT_EQ(guardada.SeparadorDecimal, QLatin1Char(','));
    EXPECT_EQ(guardada.SeparadorMiles, QLatin1Char('.'));
    EXPECT_EQ(guardada.FormatoFecha, "dd/mm/yyyy");
    // Qt reads "mm" as minutes and "MM" as months, so the stored pattern cannot go to toString as
    // it stands; FormatoFechaQt() gives the form Qt understands.
    EXPECT_EQ(QDate(2024, 3, 7).toString(guardada.FormatoFechaQt()), "07/03/2024");
    // Display texts; the locale groups from five digits on (12.345 but 1234),
    // the program's own number routines group every amount.
    EXPECT_EQ(guardada.Idioma.toString(12345.5, 'f', 2), "12.345,50");
    EXPECT_EQ(guardada.Idioma.monthName(3), "marzo");
    os::Regional().SeparadorDecimal = QLatin1Char('.');
    EXPECT_EQ(os::Regional().SeparadorDecimal, QLatin1Char('.'));
    os::Regional() = guardada;
    EXPECT_EQ(os::Regional().SeparadorDecimal, QLatin1Char(','));
    // The process-wide C locale is left alone.
    EXPECT_EQ(QString::number(1.5), "1.5");
}

// Maps drive C: and one network share onto two separate folders, so a case that resolved against
// the wrong root would show a different prefix.
class Rutas : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(raiz.Ruta()).mkpath("VKT/VktGes/Datos");
        QDir(red.Ruta()).mkpath("VKT");
        os::EstablecerRaizDisco("C:", raiz.Ruta());
        // This root ends in a slash and the other does not; the share case in RutaReal expects a
        // single slash at the join either way.
        os::EstablecerRaizDisco("\\\\SRV\\APPS", red.Ruta() + "/");
    }
    // Also drops the root for the disk "" that RutaReal adds halfway through.
    void TearDown() override { os::OlvidarRaicesDisco(); }
    test::CarpetaTemporal raiz, red;
};

TEST_F(Rutas, RutaReal) {
    const QString c = raiz.Ruta();
    test::EscribirBytes(c + "/VKT/VktGes/Datos/INSTALL.VKT", "x");
    struct {
        QString windows, real;
    } casos[] = {
        {"C:\\VKT", c + "/VKT"},
        {"c:\\VKT\\\\VktGes\\", c + "/VKT/VktGes/"},                          // drive case, folded, trailing kept
        {"C:\\vkt\\VKTGES\\DATOS\\install.vkt", c + "/VKT/VktGes/Datos/INSTALL.VKT"},  // case-insensitive
        {"C:\\VKT\\VKTGES\\NUEVO\\Fichero.VKT", c + "/VKT/VktGes/NUEVO/Fichero.VKT"},  // missing part as given
        {"C:", c},
        {"\\\\srv\\apps\\VKT\\X.VKT", red.Ruta() + "/VKT/X.VKT"},
        {c + "\\vkt\\VktGes", c + "/VKT/VktGes"},                             // a local folder as disk
        {"/no/existe//aqui", "/no/existe/aqui"},
    };
    // Parts that exist take the spelling found on disk and the rest stay as given: in
    // C:\VKT\VKTGES\NUEVO\Fichero.VKT, VKTGES becomes VktGes, while NUEVO and Fichero.VKT are
    // kept.
    for (const auto& k : casos) EXPECT_EQ(os::RutaReal(k.windows), k.real) << k.windows.toStdString();
    EXPECT_THROW(os::RutaReal("Z:\\VKT"), db::ErrorBD);
    EXPECT_THROW(os::RutaReal("\\\\OTRO\\APPS\\VKT"), db::ErrorBD);
    EXPECT_FALSE(os::DiscoConfigurado("Z:"));
    EXPECT_TRUE(os::DiscoConfigurado("c:"));
    // A path without disk uses the root of the disk "" when one is set.
    EXPECT_EQ(os::RutaReal("\\VKT\\A"), "/VKT/A");
    // Must come after the check above, which needs the disk "" still unset. From here the same
    // kind of path is looked up under the folder, so "vkt" becomes "VKT".
    os::EstablecerRaizDisco("", c);
    EXPECT_EQ(os::RutaReal("\\vkt\\A"), c + "/VKT/A");
}

// The name has to be one plain component. It is joined with the separator the folder already uses,
// and a folder that ends in one does not get a second.
TEST(RutaDentroDe, RechazaLoQueSaleDeLaCarpeta) {
    struct {
        const char* carpeta;
        const char* nombre;
        const char* esperado;  // nullptr: refused
    } casos[] = {
        {"C:\\VKT\\DATOS", "EMP01", "C:\\VKT\\DATOS\\EMP01"},
        {"C:\\VKT\\DATOS\\", "EMP01.VKT", "C:\\VKT\\DATOS\\EMP01.VKT"},
        {"/srv/vkt", "EMP 01", "/srv/vkt/EMP 01"},
        {"C:\\VKT", "..", nullptr},
        {"C:\\VKT", ".", nullptr},
        {"C:\\VKT", "...", nullptr},
        {"C:\\VKT", "..\\X", nullptr},
        {"C:\\VKT", "a/b", nullptr},
        {"C:\\VKT", "C:X", nullptr},
        {"/srv/vkt", "/etc", nullptr},
        {"/srv/vkt", "", nullptr},
        {"/srv/vkt", "a\nb", nullptr},
    };
    for (const auto& c : casos) {
        if (c.esperado)
            EXPECT_EQ(os::RutaDentroDe(c.carpeta, c.nombre), c.esperado) << c.nombre;
        else
            EXPECT_THROW(os::RutaDentroDe(c.carpeta, c.nombre), db::ErrorBD) << c.nombre;
    }
}

}  // namespace

// Replacing a file: the new bytes land whole, an older file keeps its
// permissions, and a process killed between the write and the rename (a
// rename that fails) leaves the old file whole and nothing aside.
TEST(Ficheros, ElReemplazoDejaElFicheroEnteroAntesODespues) {
    test::CarpetaTemporal carpeta;
    const QString origen = carpeta.Fichero("origen.pdf");
    test::EscribirBytes(origen, "nuevo contenido");
    struct {
        const char* nombre;
        std::function<bool(const QString&, QString*)> reemplazar;
    } casos[] = {
        {"grabar", [](const QString& d, QString* e) { return os::GrabarFichero(d, "nuevo contenido", e); }},
        {"copiar", [&](const QString& d, QString* e) { return os::CopiarFichero(origen, d, e); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString destino = carpeta.Fichero(QString("destino_%1.txt").arg(c.nombre));
        test::EscribirBytes(destino, "contenido anterior");
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // Hidden files are listed too, so a temporary file left under a dot name would also show
        // up as a difference.
        const auto antes = QDir(carpeta.Ruta()).entryList(QDir::Files | QDir::Hidden);

        QString error;
        // The failure applies to this target only. The lambda holds a reference to a variable of
        // this loop pass, so the hook has to be cleared before the pass ends; the check in between
        // is an EXPECT, which lets execution reach that line.
        os::SimularFalloReemplazo([&](const QString& d) { return d == destino; });
        EXPECT_FALSE(c.reemplazar(destino, &error));
        os::SimularFalloReemplazo(nullptr);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(test::LeerBytes(destino), "contenido anterior");
        EXPECT_EQ(QDir(carpeta.Ruta()).entryList(QDir::Files | QDir::Hidden), antes);

        ASSERT_TRUE(c.reemplazar(destino, &error)) << error.toStdString();
        EXPECT_EQ(test::LeerBytes(destino), "nuevo contenido");
        // Qt also reports what the current user may do, in the 0x0700 bits. The mask drops those
        // and compares only owner, group and others.
        EXPECT_EQ(QFile::permissions(destino) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        EXPECT_EQ(QDir(carpeta.Ruta()).entryList(QDir::Files | QDir::Hidden), antes);
    }
    // A folder in the way is not replaced; a missing source writes nothing.
    QDir(carpeta.Ruta()).mkdir("carpeta");
    EXPECT_FALSE(os::GrabarFichero(carpeta.Fichero("carpeta"), "x"));
    EXPECT_FALSE(os::CopiarFichero(carpeta.Fichero("no_existe"), carpeta.Fichero("nada.txt")));
    EXPECT_FALSE(QFile::exists(carpeta.Fichero("nada.txt")));
}
