// The spreadsheet writer: real .xlsx files read back from their archive.
#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>

#include "comun/Entorno.h"
#include "platform/db/DataSet.h"
#include "platform/office/HojaCalculo.h"

namespace vkt {
namespace {

QByteArray Entrada(const QString& fichero, const char* nombre) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(fichero).constData(), ZIP_RDONLY, &error);
    if (!z) return {};
    zip_stat_t st;
    QByteArray r;
    if (zip_stat(z, nombre, 0, &st) == 0) {
        zip_file_t* f = zip_fopen(z, nombre, 0);
        r.resize(qsizetype(st.size));
        zip_fread(f, r.data(), st.size);
        zip_fclose(f);
    }
    zip_close(z);
    return r;
}

TEST(HojaCalculo, Columnas) {
    struct Caso { int col; const char* letra; };
    for (const Caso c : {Caso{0, "A"}, Caso{25, "Z"}, Caso{26, "AA"}, Caso{51, "AZ"}, Caso{701, "ZZ"}, Caso{702, "AAA"}})
        EXPECT_EQ(office::LetraColumna(c.col), c.letra) << c.col;
}

// Only EscribirFormula writes a formula: a text that begins with "=" (a
// customer's name, say) stays a text.
TEST(HojaCalculo, SoloEscribirFormulaEscribeFormulas) {
    test::CarpetaTemporal carpeta;
    const QString f = carpeta.Fichero("totales.xlsx");
    office::THojaCalculo h;
    h.Escribir(0, 0, 2.5);
    h.Escribir(1, 0, 4);
    h.Escribir(2, 1, "=HYPERLINK(\"http://x\")");
    h.EscribirFormula(3, 0, "=SUM(A1:A2)");
    h.Guardar(f);
    const QByteArray hoja = Entrada(f, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(hoja.contains("<c r=\"A4\"><f>SUM(A1:A2)</f>")) << hoja.toStdString();
    EXPECT_FALSE(hoja.contains("HYPERLINK"));
    EXPECT_TRUE(Entrada(f, "xl/sharedStrings.xml").contains("=HYPERLINK"));
}

// A sheet name the format refuses is cleaned, and the file still written.
TEST(HojaCalculo, ElNombreDeLaHojaSeLimpia) {
    struct Caso { const char* nombre; const char* hoja; };
    const Caso casos[] = {
        {"a:b", "a_b"},
        {"Ventas 2024 de la zona norte y del sur", "Ventas 2024 de la zona norte y "},
        {"[x]*?/\\", "_x_____"},
        {"'Datos'", "Datos"},
        {"", "Hoja1"},
        {"Datos", "Datos"},
        {"Año ñ", "Año ñ"},
    };
    test::CarpetaTemporal carpeta;
    for (const Caso& c : casos) {
        const QString nombre = QString::fromUtf8(c.nombre);
        EXPECT_EQ(office::NombreHojaValido(nombre), QString::fromUtf8(c.hoja)) << c.nombre;
        const QString f = carpeta.Fichero("hoja.xlsx");
        office::THojaCalculo h(nombre);
        h.Escribir(0, 0, "x");
        ASSERT_NO_THROW(h.Guardar(f)) << c.nombre;
        EXPECT_TRUE(Entrada(f, "xl/workbook.xml").contains(QString::fromUtf8(c.hoja).toUtf8())) << c.nombre;
    }
    const std::u32string caras(40, U'\U0001F600');
    EXPECT_EQ(office::NombreHojaValido(QString::fromStdU32String(caras)).toUcs4().size(), 31);
}

TEST(HojaCalculo, EscribeYSustituyeEnteroOSinTocar) {
    test::CarpetaTemporal carpeta;
    const QString f = carpeta.Fichero("datos.xlsx");
    office::THojaCalculo h;
    h.Escribir(1, 0, "Código", true);
    h.Escribir(1, 1, "Nombre", true);
    h.Escribir(2, 0, 7);
    h.Escribir(2, 1, "Zona <norte> & sur");
    h.Escribir(3, 1, QVariant());
    h.Guardar(f);
    const QByteArray hoja = Entrada(f, "xl/worksheets/sheet1.xml");
    const QByteArray textos = Entrada(f, "xl/sharedStrings.xml");
    EXPECT_FALSE(hoja.contains("r=\"A1\""));
    EXPECT_TRUE(hoja.contains("r=\"A2\""));
    EXPECT_TRUE(hoja.contains("<c r=\"A3\"><v>7</v></c>")) << hoja.toStdString();
    EXPECT_TRUE(textos.contains(QString("Código").toUtf8()));
    EXPECT_TRUE(textos.contains("Zona &lt;norte&gt; &amp; sur"));
    EXPECT_TRUE(Entrada(f, "xl/styles.xml").contains("Times New Roman"));

    // A second write replaces the file; a failed one leaves no file behind.
    office::THojaCalculo otra;
    otra.Escribir(0, 0, "otra");
    otra.Guardar(f);
    EXPECT_TRUE(Entrada(f, "xl/sharedStrings.xml").contains("otra"));
    EXPECT_THROW(otra.Guardar(carpeta.Fichero("no/existe/datos.xlsx")), db::ErrorBD);
    EXPECT_FALSE(QFile::exists(carpeta.Fichero("no/existe/datos.xlsx.tmp")));
    EXPECT_THROW(otra.Escribir(-1, 0, "x"), db::ErrorBD);
}

}  // namespace
}  // namespace vkt
