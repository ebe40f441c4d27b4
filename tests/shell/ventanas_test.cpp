// About, information, web-browser and tax-id windows.
#include <gtest/gtest.h>
#include <zip.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextBrowser>

#include "comun/EmpresaPrueba.h"
#include "comun/ListasComunes.h"
#include "data/Poblaciones.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "shell/AcercaDe.h"
#include "shell/Informacion.h"
#include "shell/Navegador.h"
#include "shell/VentanaNIF.h"
#include "shell/menu_comun_test.h"

namespace vkt {
namespace {

using test::Columna;
using T = db::TipoDato;

// The version line has three parts split by commas: program name, version number and date as
// yyyymmdd, so 20240305 must come out as 05/03/2024. The rows vary the brand, Tercero and that
// line, and CalcularAcercade is checked on its own before the window is.
TEST(Ventanas, TextosAcercade) {
    TAplicacion a;
    a.Aplicacion = "VKTGES";
    const QString linea = "Gestión Comercial,15.2.3,20240305";
    // The rows below fill these fields by position, so a field added in the middle shifts the
    // expected texts.
    struct Caso {
        MarcaAcercade marca;
        int tercero;
        QString linea, n1, n2, version, fecha;
        bool imagenes;
    };
    // Tercero 5 loses the first name as well as the pictures, while Velmora puts code and name in
    // the first label and version and date together in Version. In the last row month 13 makes no
    // valid date: Fecha stays empty, but name and version are still given.
    const Caso casos[] = {
        {MarcaAcercade::Propia, 0, linea, "VKTGES", "Gestión Comercial", "Versión 15.2.3", "05/03/2024", true},
        // The reseller edition 21 shows ZOQ + GES and no pictures.
        {MarcaAcercade::Propia, 21, linea, "ZOQGES", "Gestión Comercial", "Versión 15.2.3", "05/03/2024", false},
        {MarcaAcercade::Propia, 5, linea, "", "Gestión Comercial", "Versión 15.2.3", "05/03/2024", false},
        {MarcaAcercade::Zern, 0, linea, "ZERNGES", "Gestión Comercial", "Versión 15.2.3", "05/03/2024", true},
        {MarcaAcercade::Velmora, 0, linea, "[VKTGES] Gestión Comercial", "", "Versión: 15.2.3  05/03/2024", "", true},
        // A missing version file leaves the labels empty.
        {MarcaAcercade::Propia, 0, "", "", "", "", "", true},
        {MarcaAcercade::Propia, 0, "Gestión,1.0,20241399", "VKTGES", "Gestión", "Versión 1.0", "", true},
    };
    // One TAplicacion serves all the rows, so Tercero has to be set again in each pass before the
    // texts are worked out.
    for (const Caso& c : casos) {
        a.Tercero = c.tercero;
        const TextosAcercade t = CalcularAcercade(a, c.marca, c.linea);
        SCOPED_TRACE(c.n1.toStdString() + "|" + c.linea.toStdString());
        EXPECT_EQ(t.NombrePrograma1, c.n1);
        EXPECT_EQ(t.NombrePrograma2, c.n2);
        EXPECT_EQ(t.Version, c.version);
        EXPECT_EQ(t.Fecha, c.fecha);
        EXPECT_EQ(t.Imagenes, c.imagenes);
    }
    // The window reads the version file of the installation.
    test::ProgramaPrueba p;
    // The file must be in place before the window is built, since the labels are checked straight
    // after construction. It is written in Windows-1252, where the ó of Gestión is a single byte.
    test::EscribirBytes(p.Raiz() + "/VKT/VKTGES/CONFIG/VKTGES_V.VKT", os::CodificarCp1252(linea + "\r\n"));
    TVentanaAcercade v(p.app, MarcaAcercade::Propia);
    EXPECT_EQ(v.Version->text(), "Versión 15.2.3");
    EXPECT_EQ(v.Fecha->text(), "05/03/2024");
    EXPECT_EQ(v.windowTitle(), "Acerca de ...");
}

// Tamano takes height, width and screen height, but QSize is width first: 600, 700, 1080 gives 700
// x 600. With no size given the height goes by the screen: 570 at 768 and 800, 734 at 900 and
// 1000, 840 at 1080. A height without a width has no effect, as 600, 0, 1080 still gives 900 x
// 840.
TEST(Ventanas, TamanoDelNavegador) {
    struct Caso { int alto, ancho, pantalla; QSize tam; };
    const Caso casos[] = {{0, 0, 768, {900, 570}},   {0, 0, 800, {900, 570}},  {0, 0, 900, {900, 734}},
                          {0, 0, 1000, {900, 734}},  {0, 0, 1080, {900, 840}}, {600, 0, 1080, {900, 840}},
                          {600, 700, 1080, {700, 600}}};
    for (const Caso& c : casos)
        EXPECT_EQ(TFormularioWebBrowser::Tamano(c.alto, c.ancho, c.pantalla), c.tam) << c.alto << " " << c.pantalla;
    // A local page is shown inside; a web address as a link.
    test::CarpetaTemporal carpeta;
    test::EscribirBytes(carpeta.Fichero("p.html"), "<html><body><p>Hola desde la ayuda</p></body></html>");
    TAplicacion a;
    TVentanaWebBrowser v(a);
    v.Navegar(carpeta.Fichero("p.html"));
    EXPECT_TRUE(v.WebBrowser->toPlainText().contains("Hola desde la ayuda"));
    v.Navegar("https://example.org/x?a=<b>");
    // The angle brackets of the query must come back percent-encoded, or the b between them would
    // be read as a tag of the page.
    EXPECT_TRUE(v.WebBrowser->toHtml().contains("https://example.org/x?a=%3Cb%3E"));
}

// Runs once per database engine on a test company with three tables: one with three rows to count
// and export, and two empty ones of 27 and 26 columns, on either side of the export's limit.
class Informacion : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        // An engine that cannot be prepared skips the test and gives the reason. GTEST_SKIP
        // returns from this SetUp only, so a derived SetUp must ask IsSkipped before it goes on.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(1, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 30)});
        for (int i = 1; i <= 3; ++i)
            empresa.Conexion->Ejecutar("INSERT INTO " + empresa.App->NombreTabla(1) + " (COD, NOM) VALUES (?, ?)",
                                       {i, QString("Zona %1").arg(i)});
        std::vector<db::DefColumna> muchas = {Columna("COD", T::Entero, 0, 1)};
        // COD plus C2 to C27 makes 27 columns for table 2; dropping the last one leaves 26 for
        // table 3.
        for (int i = 2; i <= 27; ++i) muchas.push_back(Columna(QString("C%1").arg(i), T::Texto, 5));
        empresa.CrearTabla(2, muchas);
        muchas.pop_back();
        empresa.CrearTabla(3, muchas);
    }
    // Returns the raw XML of the first sheet in the xlsx, which is a zip archive, or an empty
    // array when the archive cannot be opened. zip_stat gives the uncompressed size, so the buffer
    // has room for the whole sheet in one read.
    QByteArray Hoja(const QString& f) {
        int e = 0;
        zip_t* z = zip_open(QFile::encodeName(f).constData(), ZIP_RDONLY, &e);
        if (!z) return {};
        zip_stat_t st;
        zip_stat(z, "xl/worksheets/sheet1.xml", 0, &st);
        QByteArray r(qsizetype(st.size), 0);
        zip_file_t* zf = zip_fopen(z, "xl/worksheets/sheet1.xml", 0);
        zip_fread(zf, r.data(), st.size);
        zip_fclose(zf);
        zip_close(z);
        return r;
    }
    test::AvisosPrueba avisos;
    test::EmpresaPrueba empresa;
};

TEST_P(Informacion, CuentaYExporta) {
    TAplicacion& a = *empresa.App;
    EXPECT_EQ(RegistrosFichero(a, 1), 3);
    EXPECT_EQ(RegistrosFichero(a, 3), 0);
    const QString f = empresa.Carpeta.Fichero("zonas.xlsx");
    ExportarFichero(a, 1, f);
    const QByteArray hoja = Hoja(f);
    // Row 1 empty, labels in row 2, data from row 3.
    EXPECT_FALSE(hoja.contains("r=\"A1\""));
    EXPECT_TRUE(hoja.contains("r=\"B2\""));
    // Three records starting at row 3 end at row 5, and the code is written as a number cell, not
    // as text.
    EXPECT_TRUE(hoja.contains("<c r=\"A5\"><v>3</v></c>")) << hoja.toStdString();
    EXPECT_FALSE(hoja.contains("r=\"A6\""));
    // 26 fields reach column Z; 27 are refused and nothing is written.
    ExportarFichero(a, 3, empresa.Carpeta.Fichero("26.xlsx"));
    EXPECT_TRUE(Hoja(empresa.Carpeta.Fichero("26.xlsx")).contains("r=\"Z2\""));
    // ADD_FAILURE is reached only if the export does not throw; an exception of another type is
    // not caught here and fails the test too.
    try {
        ExportarFichero(a, 2, empresa.Carpeta.Fichero("27.xlsx"));
        ADD_FAILURE() << "27 fields exported";
    } catch (const db::ErrorBD& e) {
        EXPECT_STREQ(e.what(), "El fichero tiene demasiados campos para generar el fichero Excel");
    }
    EXPECT_FALSE(QFile::exists(empresa.Carpeta.Fichero("27.xlsx")));
    // An unknown database type counts nothing.
    a.TipoBD = 7;
    // The same table counted 3 above, so the 0 comes from the type alone.
    EXPECT_EQ(RegistrosFichero(a, 1), 0);
}

// Adds a second application, 45, with its own tables 1 and 5; its table 1 is not the zones table
// of the base fixture.
class VentanaNIF : public Informacion {
protected:
    void SetUp() override {
        Informacion::SetUp();
        if (IsSkipped()) return;
        // In Spain the first two digits of a postal code are the province, so 28 goes with the
        // 28001 used below.
        test::UnaProvinciaComun(*empresa.App, 28, "MADRID");
        empresa.CrearOtraAplicacion(45, "COM");
        empresa.CrearTablaOtra(45, 5, {Columna("CP", T::Entero, 0, 1), Columna("NOM", T::Texto, 40), Columna("MUN", T::Entero)});
        empresa.CrearTablaOtra(45, 1, {Columna("NIF", T::Texto, 14, 1), Columna("NOMFIS", T::Texto, 40),
                                       Columna("NOMCOM", T::Texto, 40), Columna("DIR", T::Texto, 40),
                                       Columna("POS", T::Entero), Columna("POB", T::Texto, 30),
                                       Columna("PRO", T::Texto, 30), Columna("PAI", T::Texto, 2),
                                       Columna("TEL", T::Texto, 30)});
        GrabarMunicipio(28001, 79, "Madrid");
    }
};

TEST_P(VentanaNIF, CodigoPostalYGrabacion) {
    TVentanaNIF v(*empresa.App);
    v.Campo("NIF")->setText("b12345678");
    v.Campo("NOMFIS")->setText("Comercial Pruebas");
    v.Campo("POS")->setText("28001");
    // setText moves no focus, so the handler for leaving the field is called by hand. The town was
    // stored as Madrid and is shown in capitals.
    v.PostalSalidaconCambio();
    EXPECT_EQ(v.Campo("POB")->text(), "MADRID");
    EXPECT_EQ(v.Campo("PRO")->text(), "MADRID");
    // A different town for the code is stored for the next look-up.
    v.Campo("POB")->setText("Madrid centro");
    v.PoblacionSalidaconCambio();
    // It starts at 0, so 79 shows that the look-up filled it and that storing the new town name
    // kept the municipality code.
    int mun = 0;
    QString pob;
    NombreMunicipio(28001, mun, pob);
    EXPECT_EQ(pob.toUpper(), "MADRID CENTRO");
    EXPECT_EQ(mun, 79);

    v.Funcion(1);
    EXPECT_TRUE(avisos.Textos.isEmpty()) << avisos.Textos.join("|").toStdString();
    ASSERT_EQ(v.Tabla->rowCount(), 1);
    // The id was typed with a small b and the name in mixed case; both reach the table in
    // capitals.
    EXPECT_EQ(v.Tabla->item(0, 0)->text(), "B12345678");
    EXPECT_EQ(v.Tabla->item(0, 1)->text(), "COMERCIAL PRUEBAS");
    // Mandatory name: nothing is saved without it.
    v.Funcion(3);
    // Only the id is typed again: after function 3 the name is empty, so saving with function 1
    // stops there and the table keeps its single row.
    v.Campo("NIF")->setText("X1");
    v.Funcion(1);
    EXPECT_EQ(avisos.Textos, QStringList{"Falta el campo Nombre"});
    EXPECT_EQ(v.Tabla->rowCount(), 1);
    // A second window reads the record saved.
    TVentanaNIF otra(*empresa.App);
    ASSERT_TRUE(otra.Leer("B12345678"));
    EXPECT_EQ(otra.Campo("POS")->text(), "28001");
    EXPECT_EQ(otra.Campo("POB")->text(), "MADRID CENTRO");
}

// A derived fixture does not inherit the instantiation of its base, so both suites need their own;
// GoogleTest reports a TEST_P suite without one as a failure.
INSTANTIATE_TEST_SUITE_P(Motores, Informacion,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido),
                         test::NombreMotorPrueba);
INSTANTIATE_TEST_SUITE_P(Motores, VentanaNIF,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido),
                         test::NombreMotorPrueba);

}  // namespace
}  // namespace vkt
