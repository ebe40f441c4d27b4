// The spreadsheet object: sheets, cells and looks written to real .xlsx files
// and read back by openpyxl; .ods and .xlsx workbooks opened; printing,
// preview and showing through its hooks.
#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "comun/Entorno.h"
#include "platform/db/DataSet.h"
#include "platform/office/HojaCalc.h"
#include "platform/os/Regional.h"
#include "platform/report/Lienzo.h"
#include "platform/LibroOpenpyxl.h"

namespace vkt {
namespace {

using office::THojaCalc;

// Turns an expected ErrorBD into its text so that it can be compared; an empty result means f
// threw nothing. Exceptions of other types pass through and fail the test.
std::string Error(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::ErrorBD& e) {
        return e.Mensaje().toStdString();
    }
    return "";
}

// The hooks of the object, restored after each test.
class HojaCalc : public testing::Test {
protected:
    // The hooks live in one shared object, so the earlier set is kept for TearDown. Left in place,
    // these lambdas would point to a fixture that no longer exists.
    void SetUp() override {
        anterior = office::ServiciosHoja();
        office::ServiciosHoja().AbrirFichero = [this](const QString& f) {
            abiertos << f;
            return abre;
        };
        // Adds one entry for each print job, with the sheet names in page order. Pages in a row
        // from the same sheet count once, so a sheet of three pages still gives one name.
        office::ServiciosHoja().Imprimir = [this](const report::TDocumento& d) {
            QStringList hojas;
            for (const auto& p : d.Paginas)
                if (hojas.isEmpty() || hojas.last() != p.Nombre) hojas << p.Nombre;
            impresos << hojas.join(",");
        };
    }
    void TearDown() override { office::ServiciosHoja() = anterior; }
    office::ServiciosHojaCalc anterior;
    QStringList abiertos, impresos;
    // What the opening hook answers; false plays a workstation with no program for the file.
    bool abre = true;
    test::CarpetaTemporal carpeta;
};

TEST_F(HojaCalc, NombresDeHoja) {
    // The workbook starts with one sheet, Hoja1, so the two added here make three and a blank name
    // becomes Plan3.
    THojaCalc h(office::thcExcel, false);
    h.AddNewSheet("B");
    h.AddNewSheet("C");
    struct Caso {
        const char* nombre;
        const char* hoja;
    };
    // Each character that a sheet name cannot hold becomes one underscore, so the length is kept:
    // "Ventas: 1/2" loses the colon and the slash but not the blank. The last name has 32
    // characters and loses its final "s".
    const Caso casos[] = {
        {"Ventas: 1/2", "Ventas_ 1_2"},
        {"a\\b?c*d[e]f\"g", "a_b_c_d_e_f_g"},
        {"   ", "Plan3"},  // blanks: "Plan" and the count of sheets
        {"", "Plan3"},
        {"Listado de ventas por zona y mes", "Listado de ventas por zona y me"},  // 31 characters
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(h.CleanSheetName(c.nombre).toStdString(), c.hoja) << c.nombre;
        // Setting a name applies the same cleaning as CleanSheetName. The second blank case gives
        // Plan3 to a sheet already called Plan3, so a sheet's own name must not count as taken.
        h.SetActiveSheetName(c.nombre);
        EXPECT_EQ(h.ActiveSheetName().toStdString(), c.hoja) << c.nombre;
    }
    // Another sheet's name, in any case, is refused and the name kept.
    EXPECT_NE(Error([&] { h.SetActiveSheetName("hoja1"); }), "");
    // The refused name must leave the sheet as the last accepted case left it.
    EXPECT_EQ(h.ActiveSheetName().toStdString(), "Listado de ventas por zona y me");
}

TEST_F(HojaCalc, HojasPorIndiceYPorNombre) {
    for (const auto tipo : {office::thcExcel, office::thcOpenOffice}) {
        THojaCalc h(tipo, false);
        // An added sheet becomes the active one, which is why Excel gives Dos and then Tres, while
        // inserting in second place pushes Dos behind Tres.
        h.AddNewSheet("Dos");
        h.AddNewSheet("Tres");
        // A new sheet goes after the active one, or second in the OpenOffice flavour.
        const QString orden = tipo == office::thcExcel ? "Hoja1,Dos,Tres" : "Hoja1,Tres,Dos";
        QStringList nombres;
        // The comma joins both calls into the loop body. Sheets are counted from 1.
        for (int i = 1; i <= h.CountSheets(); ++i) h.ActivateSheetByIndex(i), nombres << h.ActiveSheetName();
        EXPECT_EQ(nombres.join(","), orden);
        EXPECT_EQ(Error([&] { h.ActivateSheetByIndex(0); }), "Can not activate sheet #0");
        // An index past the end creates the sheets up to it: with three present, asking for 5 adds
        // numbers 4 and 5, named by their position, and activates the last.
        EXPECT_TRUE(h.ActivateSheetByIndex(5));
        nombres.clear();
        for (int i = 1; i <= h.CountSheets(); ++i) h.ActivateSheetByIndex(i), nombres << h.ActiveSheetName();
        EXPECT_EQ(nombres.join(","), orden + ",Nueva hoja 4,Nueva hoja 5");
        EXPECT_EQ(h.ActiveSheetName(), "Nueva hoja 5");

        // Names are found in any case. The second argument chooses what a missing sheet does:
        // false returns false and keeps the active sheet, true throws.
        EXPECT_TRUE(h.ActivateSheetByName("dos", false));
        EXPECT_EQ(h.ActiveSheetName(), "Dos");
        EXPECT_FALSE(h.ActivateSheetByName("Cuatro", false));
        EXPECT_EQ(h.ActiveSheetName(), "Dos");
        EXPECT_EQ(Error([&] { h.ActivateSheetByName("tres", true); }), "Sheet \"tres\" not present in the document.");
    }
}

TEST_F(HojaCalc, CeldasEscritasComoLasLeeOtroPrograma) {
    if (!test::HayOpenpyxl()) GTEST_SKIP() << "python3-openpyxl not installed";
    // The regional settings are shared by the whole program, so they are copied here and put back
    // once the file is saved.
    const os::TRegional antes = os::Regional();
    os::Regional().SeparadorDecimal = ',';
    const QString f = carpeta.Fichero("celdas.xlsx");
    THojaCalc h(office::thcExcel, false);
    h.SetActiveSheetName("Datos");
    // Each case writes one cell and gives three views of it: type and value as openpyxl reads
    // them, the number format, and the text the object itself shows.
    struct Caso {
        const char* ref;
        std::function<void(THojaCalc&, int, int)> escribir;
        const char* valor;
        const char* formato;
        const char* visto;  // GetCellText
    };
    // SendNumber rounds the stored value, 2.3456 to 2.35, while SendMoney keeps -1234567.891 and
    // only the format shows two decimals. A leading apostrophe forces text, so '00007 keeps its
    // zeros, whereas "15" becomes a number. Date 0 leaves the cell empty, and 31 February, which
    // does not exist, goes in as text.
    const Caso casos[] = {
        {"A1", [](THojaCalc& x, int r, int c) { x.SendDate(r, c, 20150310); }, "datetime:2015-03-10 00:00:00",
         "dd/mm/yyyy", "10/03/2015"},
        {"B1", [](THojaCalc& x, int r, int c) { x.SendDate(r, c, 0); }, "NoneType:", "", ""},
        {"C1", [](THojaCalc& x, int r, int c) { x.SendNumber(r, c, 1234.5); }, "float:1234.5", "General", "1234,5"},
        {"D1", [](THojaCalc& x, int r, int c) { x.SendNumber(r, c, 2.3456); }, "float:2.35", "General", "2,35"},
        {"E1", [](THojaCalc& x, int r, int c) { x.SendMoney(r, c, 1234.5, true); }, "float:1234.5",
         "#,##0.00 € ", "1.234,50 € "},
        {"F1", [](THojaCalc& x, int r, int c) { x.SendMoney(r, c, -1234567.891, false); }, "float:-1234567.891",
         "#,##0.00", "-1.234.567,89"},
        {"G1", [](THojaCalc& x, int r, int c) { x.SetCellText(r, c, "'00007"); }, "str:00007", "General", "00007"},
        {"H1", [](THojaCalc& x, int r, int c) { x.SetCellText(r, c, "15"); }, "int:15", "General", "15"},
        {"I1", [](THojaCalc& x, int r, int c) { x.SetCellText(r, c, "1.234,5"); }, "str:1.234,5", "General", "1.234,5"},
        {"J1", [](THojaCalc& x, int r, int c) { x.SetCellFormula(r, c, "=SUM(C1:D1)"); }, "str:=SUM(C1:D1)",
         "General", "=SUM(C1:D1)"},
        {"K1", [](THojaCalc& x, int r, int c) { x.SendDate(r, c, 20150231); }, "str:31/02/2015", "dd/mm/yyyy",
         "31/02/2015"},
    };
    for (const Caso& c : casos) {
        int fila = 0, columna = 0;
        fila = QString(c.ref).mid(1).toInt();
        // Works for columns of one letter: K1 gives row 1 and column 11.
        columna = c.ref[0] - 'A' + 1;
        c.escribir(h, fila, columna);
        EXPECT_EQ(h.GetCellText(fila, columna).toStdString(), c.visto) << c.ref;
    }
    // The separators of the program are the user's still.
    EXPECT_EQ(os::Regional().SeparadorDecimal, QChar(','));
    // Saved while the decimal separator is still a comma; the file must hold 1234.5 all the same,
    // or openpyxl would not read a float.
    h.SaveDocAs(f);
    os::Regional() = antes;
    const test::LibroOpenpyxl libro(f);
    for (const Caso& c : casos) {
        EXPECT_EQ(libro.Celda("Datos", c.ref), c.valor) << c.ref;
        // An empty format means that it is not checked, as for the blank cell B1.
        if (*c.formato) EXPECT_EQ(libro.Formato("Datos", c.ref), c.formato) << c.ref;
    }
    // SendMoney aligns the cell to the right as well as giving it a format.
    EXPECT_EQ(libro.Propiedades("Datos", "E1")["horizontal"].toString(), "right");
}

TEST_F(HojaCalc, AspectoDeLasCeldas) {
    if (!test::HayOpenpyxl()) GTEST_SKIP() << "python3-openpyxl not installed";
    const QString f = carpeta.Fichero("aspecto.xlsx");
    THojaCalc h(office::thcOpenOffice, false);
    h.SetCellText(2, 1, "Titulo");
    h.FontSize(2, 1, 14);
    h.Bold(2, 1);
    h.FontColor(2, 1, 0xFF0000);  // blue: red is the low byte
    h.SetCellText(3, 2, "x");
    h.Italic(3, 2);
    h.Underline(3, 2);
    // Colours go in with red in the low byte but are read back as alpha, red, green and blue: 255
    // returns as FFFF0000, and the 0xFF0000 of A2 as FF0000FF.
    h.FontColor(3, 2, 255);
    h.BackgroundColor(3, 2, 0x00FF00);
    h.HorizontalAlignment(3, 2, office::halCenter);
    h.VerticalAlignment(3, 2, office::valTop);
    // Takes the column number, so 2 is column B. The width is compared within 1, not exactly.
    h.ColumnWidth(2, 30);
    h.SendMoney(4, 1, 5, true);  // the OpenOffice flavour: no currency sign
    // The selection is saved with the sheet. Row comes before column, so 3, 2 is B3.
    h.SelectedCell(3, 2);
    h.SaveDocAs(f);
    const test::LibroOpenpyxl libro(f);
    const QJsonObject t = libro.Propiedades("Hoja1", "A2"), x = libro.Propiedades("Hoja1", "B3");
    EXPECT_TRUE(t["negrita"].toBool());
    EXPECT_EQ(t["tamano"].toDouble(), 14);
    EXPECT_EQ(t["color"].toString(), "FF0000FF");
    EXPECT_TRUE(x["cursiva"].toBool());
    EXPECT_TRUE(x["subrayado"].toBool());
    EXPECT_EQ(x["color"].toString(), "FFFF0000");
    EXPECT_EQ(x["fondo"].toString(), "FF00FF00");
    EXPECT_EQ(x["horizontal"].toString(), "center");
    EXPECT_EQ(x["vertical"].toString(), "top");
    EXPECT_NEAR(libro.Ancho("Hoja1", "B"), 30, 1);
    EXPECT_EQ(libro.Formato("Hoja1", "A4"), "#,##0.00");
    EXPECT_EQ(libro.Hoja("Hoja1")["seleccion"].toString(), "B3");
}

TEST_F(HojaCalc, CeldasPorReferencia) {
    THojaCalc h(office::thcExcel, false);
    h.SetActiveSheetName("Ventas");
    h.AddNewSheet("Resumen");
    // A sheet name before the exclamation mark is matched in any case, and the cell is reached
    // without making that sheet active.
    h.SetCellTextByName("ventas!B3", "12");
    // Without a sheet name the reference is to the active sheet, Resumen. With a range, the first
    // cell, C2, gets the text, and the apostrophe only marks it as text.
    h.SetCellTextByName("C2:D9", "'abc");
    EXPECT_EQ(h.ActiveSheetName(), "Resumen");  // the active sheet is kept
    EXPECT_EQ(h.GetCellTextByName("Ventas!$B$3"), "12");
    EXPECT_EQ(h.GetCellText(2, 3), "abc");
    EXPECT_EQ(Error([&] { h.GetCellTextByName("Compras!A1"); }), "Sheet \"Compras\" not present in the document.");
    // The column letters must come before the row number.
    EXPECT_NE(Error([&] { h.SetCellTextByName("Ventas!3B", "x"); }), "");
}

// With no document the calls neither throw nor act: the readers give zero or empty text and the
// actions return false. Code that uses the object after closing relies on this.
TEST_F(HojaCalc, DocumentoCerradoNoHaceNada) {
    THojaCalc h(office::thcExcel, false);
    h.SetCellText(1, 1, "x");
    h.CloseDocument();
    EXPECT_FALSE(h.DocLoaded());
    EXPECT_EQ(h.CountSheets(), 0);
    EXPECT_EQ(h.GetCellText(1, 1), "");
    EXPECT_EQ(h.ActiveSheetName(), "");
    EXPECT_FALSE(h.ActivateSheetByIndex(0));
    // The same call throws on an open workbook when the sheet is missing; here true makes no
    // difference.
    EXPECT_FALSE(h.ActivateSheetByName("Hoja1", true));
    EXPECT_FALSE(h.SaveDocAs(carpeta.Fichero("cerrado.xlsx")));
    EXPECT_FALSE(h.PrintDoc());
    EXPECT_FALSE(h.PrintSheetsUntil("Hoja1"));
    // These return nothing, so what shows that they did nothing is the absence of an exception
    // and, for SetVisible, the empty list of opened files below.
    h.SetCellText(1, 1, "y");
    h.SendMoney(1, 1, 1, true);
    h.AddNewSheet("Otra");
    h.SetVisible(true);
    EXPECT_FALSE(h.Visible());
    EXPECT_FALSE(QFile::exists(carpeta.Fichero("cerrado.xlsx")));
    EXPECT_TRUE(impresos.isEmpty());
    EXPECT_TRUE(abiertos.isEmpty());
}

TEST_F(HojaCalc, ArranqueYFicheros) {
    // The error type stops the constructor itself, so no object exists afterwards. No type at all
    // falls back to the Excel flavour.
    EXPECT_EQ(Error([] { THojaCalc h(office::thcError, false); }), office::kSinOffice);
    EXPECT_TRUE(THojaCalc(office::thcNone, false).IsExcel());
    EXPECT_TRUE(THojaCalc(office::thcOpenOffice, false).IsOpenOffice());

    struct Url {
        const char* nombre;
        const char* url;
    };
    for (const Url u : {Url{"C:\\datos\\a.ods", "file:///C:/datos/a.ods"}, Url{"FILE:///tmp/a.ods", "FILE:///tmp/a.ods"},
                        Url{"/tmp/a b.xlsx", "file:////tmp/a b.xlsx"}})
        EXPECT_EQ(THojaCalc::FileNameToUrl(u.nombre).toStdString(), u.url);

    // Only .xlsx is written; a failed save keeps the old name.
    THojaCalc h(office::thcExcel, false);
    // A workbook without a name cannot be saved by SaveDoc, which returns false; SaveDocAs with
    // another extension throws.
    EXPECT_FALSE(h.SaveDoc());
    EXPECT_NE(Error([&] { h.SaveDocAs(carpeta.Fichero("a.xls")); }), "");
    EXPECT_FALSE(QFile::exists(carpeta.Fichero("a.xls")));
    EXPECT_EQ(h.FileName(), "");

    // Shown: written first, then opened; no program to open it is an error.
    h.SetCellText(1, 1, "visto");
    const QString f = carpeta.Fichero("visto.xlsx");
    h.SaveDocAs(f);
    // Changed after saving, so the file on disk is out of date until SetVisible writes it again
    // under the same name. Reading it back proves that this happened.
    h.SetCellText(1, 1, "cambiado");
    h.SetVisible(true);
    EXPECT_EQ(abiertos, QStringList{f});
    EXPECT_EQ(THojaCalc(f, false).GetCellText(1, 1), "cambiado");
    // A workbook never saved has no name, yet it must be a file before it can be opened, so the
    // object picks a path of its own.
    THojaCalc nuevo(office::thcExcel, false);
    abre = false;
    EXPECT_EQ(Error([&] { nuevo.SetVisible(true); }), office::kSinOffice);
    EXPECT_FALSE(nuevo.Visible());
    // Fatal on purpose: the next lines read abiertos[1], which would be out of range with a
    // shorter list.
    ASSERT_EQ(abiertos.size(), 2);
    EXPECT_TRUE(abiertos[1].endsWith(".xlsx"));
    // That path was not chosen by the test, so it is deleted by hand.
    QFile::remove(abiertos[1]);
}

TEST_F(HojaCalc, LibroXlsxReabierto) {
    const QString f = carpeta.Fichero("ida.xlsx");
    {
        // The writer lives in its own block and is gone before the file is opened again, so what
        // is read below can only come from the disk.
        THojaCalc h(office::thcExcel, false);
        h.SetActiveSheetName("Uno");
        h.SetCellText(1, 1, "'texto");
        h.SendNumber(2, 1, 2.5);
        h.SetCellFormula(3, 1, "=SUM(A2:A2)");
        h.AddNewSheet("Dos");
        h.SetCellText(1, 2, "b");
        h.SaveDocAs(f);
    }
    THojaCalc h(f, false);
    EXPECT_TRUE(h.IsOpenOffice());  // any file but .xls
    EXPECT_EQ(h.FileName(), f);
    ASSERT_EQ(h.CountSheets(), 2);
    // The first sheet is active after opening, although Dos was the active one when the file was
    // saved.
    EXPECT_EQ(h.ActiveSheetName(), "Uno");
    EXPECT_EQ(h.GetCellText(1, 1), "texto");
    // GetCellFormula gives a plain number as text with a decimal point, and a formula with its
    // equals sign.
    EXPECT_EQ(h.GetCellFormula(2, 1), "2.5");
    EXPECT_EQ(h.GetCellFormula(3, 1), "=SUM(A2:A2)");
    EXPECT_EQ(h.GetCellTextByName("Dos!B1"), "b");
    EXPECT_NE(Error([&] { THojaCalc x(carpeta.Fichero("no_existe.xlsx"), false); }), "");
}

// A small OpenDocument workbook: repeated cells and rows, a formula, spaces.
void EscribirOds(const QString& ruta) {
    // The repeat counts place the data near the bottom of the sheet: row 1, then 1048570 blank
    // rows up to 1048571, then one row given twice, at 1048572 and 1048573. A reader that stored
    // every repeated blank cell would have 1024 for each of those rows.
    const QByteArray contenido = R"ods(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"><office:body><office:spreadsheet>
<table:table table:name="Tarifa">
 <table:table-row><table:table-cell office:value-type="string"><text:p>Ref<text:s text:c="2"/>A</text:p></table:table-cell>
  <table:table-cell table:number-columns-repeated="2"/><table:table-cell office:value-type="float" office:value="1234.5"><text:p>1.234,50</text:p></table:table-cell></table:table-row>
 <table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>
 <table:table-row table:number-rows-repeated="2"><table:table-cell office:value-type="float" office:value="3" table:number-columns-repeated="2"><text:p>3</text:p></table:table-cell>
  <table:table-cell table:formula="of:=SUM([.A1048572:.B1048572];[$Otra.A1])" office:value-type="float" office:value="6"><text:p>6</text:p></table:table-cell></table:table-row>
</table:table>
<table:table table:name="Otra" table:protected="true"><table:table-row><table:table-cell office:value-type="string"><text:p>uno</text:p><text:p>dos</text:p></table:table-cell></table:table-row></table:table>
</office:spreadsheet></office:body></office:document-content>)ods";
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // A fatal assertion in a helper returns only from the helper; the calling test goes on and
    // fails when it opens the file.
    ASSERT_NE(z, nullptr);
    static const char tipo[] = "application/vnd.oasis.opendocument.spreadsheet";
    // The mimetype entry goes first, as OpenDocument packages expect. The size leaves out the zero
    // that ends the literal.
    zip_file_add(z, "mimetype", zip_source_buffer(z, tipo, sizeof tipo - 1, 0), 0);
    // libzip does not copy the buffer and reads it when zip_close writes the archive, so the bytes
    // have to stay alive until then.
    static QByteArray datos;
    datos = contenido;
    zip_file_add(z, "content.xml", zip_source_buffer(z, datos.constData(), zip_uint64_t(datos.size()), 0), 0);
    ASSERT_EQ(zip_close(z), 0);
}

TEST_F(HojaCalc, LibroOdsLeido) {
    const QString f = carpeta.Fichero("tarifa.ods");
    EscribirOds(f);
    THojaCalc h(f, false);
    ASSERT_EQ(h.CountSheets(), 2);
    EXPECT_EQ(h.ActiveSheetName(), "Tarifa");
    struct Caso {
        int fila, columna;
        const char* formula;
    };
    // The two repeated blanks fill columns 2 and 3, which puts the number in column 4, and its
    // value comes from the attribute, not from the shown 1.234,50. The formula loses its prefix
    // and brackets, the semicolon becomes a comma and $Otra.A1 becomes Otra!A1. In the second copy
    // of the row, 1048573, the references are not moved.
    const Caso casos[] = {
        {1, 1, "Ref  A"},  // text:s of two blanks
        {1, 2, ""},
        {1, 4, "1234.5"},
        {1048572, 1, "3"},
        {1048573, 2, "3"},
        {1048573, 3, "=SUM(A1048572:B1048572,Otra!A1)"},
        {1048574, 1, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(h.GetCellFormula(c.fila, c.columna).toStdString(), c.formula) << c.fila << "," << c.columna;
    // Two paragraphs in one cell are joined with a line break.
    EXPECT_EQ(h.GetCellTextByName("Otra!A1"), "uno\ndos");
    EXPECT_FALSE(h.IsActiveSheetProtected());
    h.ActivateSheetByName("Otra", true);
    EXPECT_TRUE(h.IsActiveSheetProtected());
    // Written again, the protection stays.
    h.SaveDocAs(carpeta.Fichero("tarifa.xlsx"));
    THojaCalc x(carpeta.Fichero("tarifa.xlsx"), false);
    EXPECT_FALSE(x.IsActiveSheetProtected());
    // Protection belongs to each sheet: the first is open, so the second has to be made active
    // before asking.
    x.ActivateSheetByIndex(2);
    EXPECT_TRUE(x.IsActiveSheetProtected());
    EXPECT_EQ(x.GetCellText(1, 1), "uno\ndos");
}

TEST_F(HojaCalc, ImpresionYVistaPrevia) {
    THojaCalc h(office::thcExcel, false);
    h.SetActiveSheetName("Uno");
    h.SetCellText(1, 1, "'primera");
    h.AddNewSheet("Dos");
    h.AddNewSheet("Tres");
    struct Caso {
        const char* hasta;
        bool si;
        const char* impreso;
    };
    // Prints the sheets before the named one and not that one, so "tres" gives Uno and Dos.
    // Nothing comes before Uno and Cuatro does not exist; both return false without starting a
    // job.
    for (const Caso c : {Caso{"tres", true, "Uno,Dos"}, Caso{"Uno", false, ""}, Caso{"Cuatro", false, ""}}) {
        impresos.clear();
        EXPECT_EQ(h.PrintSheetsUntil(c.hasta), c.si) << c.hasta;
        // The bar would show if the call had sent more than one job.
        EXPECT_EQ(impresos.join("|").toStdString(), c.impreso) << c.hasta;
    }
    impresos.clear();
    h.ActivateSheetByName("Dos", true);
    EXPECT_TRUE(h.PrintActiveSheet());
    EXPECT_TRUE(h.PrintDoc());
    // Two jobs: the active sheet alone, then the whole workbook in sheet order.
    EXPECT_EQ(impresos, (QStringList{"Dos", "Uno,Dos,Tres"}));

    // The first sheet's page carries its texts, numbers to the right.
    h.ActivateSheetByIndex(1);
    h.SetCellText(2, 1, "'Importe");
    h.Bold(2, 1);
    h.FontColor(2, 1, 255);
    h.SendMoney(2, 2, 1234.5, true);
    h.SendDate(3, 2, 20150310);
    // Only the pages of the first sheet are asked for. The size is asserted because the checks
    // below read page 0.
    const report::TDocumento d = h.Paginas(1, 1);
    ASSERT_EQ(d.Paginas.size(), 1u);
    QStringList textos;
    for (const auto& e : d.Paginas[0].Elementos) textos << e.Texto;
    // The elements follow the cells row by row and from left to right, so index 2 is the amount in
    // B2, the one that must be aligned to the right.
    EXPECT_EQ(textos, (QStringList{"primera", "Importe", QString::fromUtf8("1.234,50 € "), "10/03/2015"}));
    EXPECT_EQ(d.Paginas[0].Elementos[2].Alin, report::Alineacion::Derecha);
    const QString carpetaCapturas =
        qEnvironmentVariable("VKT_CAPTURAS").isEmpty() ? QDir::tempPath() : qEnvironmentVariable("VKT_CAPTURAS");
    // The picture is for looking at; its contents are not checked. It goes to the folder in
    // VKT_CAPTURAS, or to the temporary one if that is empty.
    report::ImagenPagina(d.Paginas[0], 100).copy(0, 0, 600, 200).save(carpetaCapturas + "/hoja_calc_pagina.png");
    int vistas = 0;
    // This hook holds a reference to a local, which is valid because TearDown puts the whole
    // earlier set back before another test runs.
    office::ServiciosHoja().Previsualizar = [&](const report::TDocumento& x) { vistas += int(x.Paginas.size()); };
    h.ShowPrintPreview();
    // One page for each sheet, the two empty ones included.
    EXPECT_EQ(vistas, 3);

    // The OpenOffice flavour refuses these two by throwing, not by returning false as for a sheet
    // that is not found.
    THojaCalc o(office::thcOpenOffice, false);
    EXPECT_EQ(Error([&] { o.PrintActiveSheet(); }), "Function \"PrintActiveSheet\" still not working in OpenOffice!");
    EXPECT_EQ(Error([&] { o.PrintSheetsUntil("Hoja1"); }), "Function \"PrintSheetsUntil\" not working in OpenOffice!");
}

}  // namespace
}  // namespace vkt
