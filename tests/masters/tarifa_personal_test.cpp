// The personal tariff of a customer over a company on desktop tables and on
// Firebird: the personal price, the year of invoices before the calculation
// date, the store of the lines renumbered in one transaction, and its
// workbook read back by openpyxl.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <QTest>

#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "masters/TF145.h"
#include "platform/db/TablaMemoria.h"
#include "platform/office/HojaTarifa.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "rules/TarifaPersonal.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Runs the tariff functions and the TF145 form against a small company built afresh for each test
// and engine. The fixture creates the tables and the customer; each test adds its own articles and
// then checks either the rows stored in table 119 or the lines the form holds in memory. The two
// can differ until GrabarTarifa is called, and several checks depend on that. The current
// parameters are global state, so they are saved in SetUp and put back in TearDown.
class Tarifa : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(4, 9, 10, 14, 20, 46, 54, 119);
        // Copied before a test body runs, because the ecotax test changes the global parameters
        // and the next test must not inherit that.
        guardados = ParametrosActual();
        // Both dates at 0 leave the rate period open at each end, so 21 applies on whatever date a
        // test uses.
        Fila(4, {{"COD", 2}, {"NOM", "General"}, {"FINI1", 0}, {"FFIN1", 0}, {"IVA1", 21}, {"REC1", 5.2}});
        Fila(10, {{"COD", 1}, {"NOM", "Cliente"}});
    }
    void TearDown() override {
        ParametrosActual() = guardados;
        EmpresaReglas::TearDown();
    }
    RParametrosActual guardados;
};

// With tariff 1 the ecotax of 1 joins the price before VAT: (100 + 1) * 1.21 = 122.21, where
// adding it after VAT would give 122. The discount of 5 is reported but not taken off the P.V.P.
// With a tariff outside 1 to 6 both prices are 0, while discount and VAT rate are still filled in.
TEST_P(Tarifa, ElPrecioPersonalTomaLaTarifaDelClienteConEcotasaEIVA) {
    ParametrosActual().SiEcotasa = true;
    ParametrosActual().TipoEcotasa = 2;
    Fila(9, {{"COD", 7}, {"NOM", "Tornillo"}, {"IVA", 2}, {"PRE1", 100}, {"PORECO", 1}, {"DTOVTA", 5}});
    struct Caso {
        int tarifa;
        double bruto, pvp;
    };
    // Only 1 to 6 name a tariff.
    for (const Caso& c : {Caso{1, 100, 122.21}, Caso{0, 0, 0}, Caso{7, 0, 0}, Caso{-1, 0, 0}}) {
        const RPrecioPersonal p = CalcularPrecioPersonal(1, 0, 7, 20240601, c.tarifa);
        EXPECT_DOUBLE_EQ(p.PrecioBruto, c.bruto) << c.tarifa;
        EXPECT_DOUBLE_EQ(p.PVP, c.pvp) << c.tarifa;
        EXPECT_DOUBLE_EQ(p.Descuento, 5) << c.tarifa;
        EXPECT_DOUBLE_EQ(p.PorIVA, 21) << c.tarifa;
    }
}

TEST_P(Tarifa, ElUltimoAnoSonLos365DiasAnterioresPorElCalendario) {
    EXPECT_EQ(FechaMenosDias(20250301, 365), 20240301);  // across 29 February 2024
    // Dates are whole numbers written as year, month and day, so plain subtraction would give
    // 20240300, which is no day at all.
    EXPECT_EQ(FechaMenosDias(20240301, 1), 20240229);
    // Sold 365 days before 1 March 2025 (in), 366 days before (out), after the date (out).
    int lin = 0;
    // Article 4 is sold on the calculation date itself and counts, so both ends of the year are
    // included. The rising LIN keeps the four rows of invoice 1 apart.
    for (auto [art, fec] : {std::pair{1, 20240301}, {2, 20240229}, {3, 20250302}, {4, 20250301}})
        Fila(20, {{"ANO", 2024}, {"SER", "A"}, {"COD", 1}, {"LIN", ++lin}, {"CLI", 1}, {"ART", art}, {"FEC", fec}});
    // This date lies inside the year, but the invoice belongs to customer 2, so article 5 must not
    // show up for customer 1.
    Fila(20, {{"ANO", 2024}, {"SER", "A"}, {"COD", 2}, {"LIN", 1}, {"CLI", 2}, {"ART", 5}, {"FEC", 20250101}});
    EXPECT_EQ(ArticulosVendidosUltimoAno(1, 20250301), (std::set<int>{1, 4}));
}

// A store replaces the customer's whole tariff: the numbers come from the position in Lineas, and
// rows of the earlier store must not survive. The second store therefore leaves three rows, not
// eight.
TEST_P(Tarifa, LaTarifaSeGuardaRenumeradaYSeBorraEnUnaTransaccion) {
    TarifaPersonal t;
    t.FechaCalculo = 20240601;
    t.FechaInicial = 20240101;
    t.FechaFinal = 20241231;
    t.Columnas = "*-*------";
    for (int a = 1; a <= 5; ++a) t.Lineas.push_back({a, QString::number(a), QStringLiteral("Artículo %1").arg(a), 10.0 * a});
    GrabarTarifaPersonal(1, t);
    // Lines 2 and 3 deleted: 1, 4, 5 stored as 1, 2, 3.
    t.Lineas.erase(t.Lineas.begin() + 1, t.Lineas.begin() + 3);
    // The erased range is half open, so it takes out positions 1 and 2, which are articles 2 and
    // 3.
    GrabarTarifaPersonal(1, t);
    EXPECT_EQ(Filas("SELECT LIN, ART FROM " + Tabla(119) + " ORDER BY LIN"),
              (std::vector<QVariantList>{{1, 1}, {2, 4}, {3, 5}}));
    const TarifaPersonal leida = LeerTarifaPersonal(1);
    EXPECT_EQ(leida.Columnas, "*-*------");
    EXPECT_EQ(leida.FechaFinal, 20241231);
    ASSERT_EQ(leida.Lineas.size(), 3u);
    // The third line is now article 5, so its price of 50 shows that the data moved together with
    // the new number.
    EXPECT_DOUBLE_EQ(leida.Lineas[2].PrecioBruto, 50);

    // A failed store keeps the stored tariff whole.
    if (GetParam() == MotorPrueba::Escritorio)
        Insertar("CREATE TRIGGER FALLO BEFORE INSERT ON " + Tabla(119) +
                     " WHEN NEW.ART = 9 BEGIN SELECT RAISE(ABORT, 'fallo'); END",
                 {});
    else {
        // Firebird raises only exceptions declared beforehand, so this one has to exist before the
        // trigger that names it.
        Insertar("CREATE EXCEPTION E_FALLO 'fallo'", {});
        Insertar("CREATE TRIGGER FALLO FOR " + Tabla(119) + " BEFORE INSERT AS BEGIN IF (NEW.ART = 9) THEN EXCEPTION E_FALLO; END",
                 {});
    }
    // The bad tariff changes the date as well as adding a line that the trigger rejects. The
    // checks after the failure look at both, so a store that kept only part of the change would be
    // noticed.
    TarifaPersonal mala = t;
    mala.FechaCalculo = 20250101;
    mala.Lineas.push_back({9, "9", "Falla"});
    // The database error must reach the caller, not be swallowed after the rollback.
    EXPECT_THROW(GrabarTarifaPersonal(1, mala), db::ErrorBD);
    EXPECT_EQ(LeerTarifaPersonal(1).Lineas.size(), 3u);
    EXPECT_EQ(LeerTarifaPersonal(1).FechaCalculo, 20240601);

    BorrarTarifaPersonal(1);
    EXPECT_TRUE(LeerTarifaPersonal(1).Lineas.empty());
    // Reading a customer without a tariff gives an empty one with date 0 and raises no error.
    EXPECT_EQ(LeerTarifaPersonal(1).FechaCalculo, 0);
}

TEST_P(Tarifa, ElFormularioBuscaActualizaGuardaYCancelaSinPerderLoGuardado) {
    for (int a = 1; a <= 5; ++a)
        Fila(9, {{"COD", a}, {"NOM", QStringLiteral("Artículo %1").arg(a)}, {"IVA", 2}, {"PRE1", 10.0 * a}});
    avisos.Respuesta = true;
    TF145 f;
    f.CargarCliente(1, 1, "Cliente");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.Controles["FechaCalculo"]->SetVf(20240601);
    // Walks a cloned cursor over the form's lines in memory, so the form's own position stays
    // where it was. It says nothing about what is stored.
    const auto precios = [&] {
        std::vector<double> r;
        auto c = f.Lineas->ClonarCursor();
        for (c->First(); !c->Eof(); c->Next()) r.push_back(c->Real("PREBRU"));
        return r;
    };
    ASSERT_TRUE(f.BuscarProductos());
    EXPECT_EQ(precios(), (std::vector<double>{10, 20, 30, 40, 50}));
    // A second search updates the prices of the lines already there.
    Insertar("UPDATE " + Tabla(9) + " SET PRE1 = 11 WHERE COD = 1", {});
    ASSERT_TRUE(f.BuscarProductos());
    // Still five prices, not ten: an article already listed is updated and not added again.
    EXPECT_EQ(precios(), (std::vector<double>{11, 20, 30, 40, 50}));
    // Lines 2 and 3 removed: 1, 4, 5 stored as 1, 2, 3.
    for (int lin : {2, 3}) {
        auto c = f.Lineas->ClonarCursor();
        ASSERT_TRUE(c->Locate({"LIN"}, {lin}));
        c->Delete();
    }
    f.Controles["Columna3"]->SetText("");
    ASSERT_TRUE(f.GrabarTarifa());
    // On the form the remaining lines keep their numbers 1, 4 and 5; the numbering closes up only
    // in the stored rows.
    EXPECT_EQ(Filas("SELECT LIN, ART FROM " + Tabla(119) + " ORDER BY LIN"),
              (std::vector<QVariantList>{{1, 1}, {2, 4}, {3, 5}}));
    // One character for each of the nine columns, so clearing Columna3 turns the third into a
    // dash.
    EXPECT_EQ(LeerTarifaPersonal(1).Columnas, "**-******");
    // The workbook of the stored tariff, without the unticked column.
    QString abierta;
    f.FicheroHoja = empresa.Carpeta.Fichero("personal.xlsx");
    // Takes the place of opening the workbook, so the test learns the path and no other program
    // starts.
    f.AbrirHoja = [&](const QString& h) { abierta = h; };
    ASSERT_TRUE(f.GenerarHojaTarifa());
    EXPECT_EQ(abierta, f.FicheroHoja);
    EXPECT_TRUE(QFileInfo::exists(abierta));
    // A cancelled search empties the list on the form only.
    f.Cancelado = [] { return true; };
    EXPECT_FALSE(f.BuscarProductos());
    EXPECT_TRUE(precios().empty());
    EXPECT_EQ(LeerTarifaPersonal(1).Lineas.size(), 3u);
    f.Cancelado = nullptr;
    // Loading the customer again brings back the stored tariff: articles 1, 4 and 5 at 11, 40 and
    // 50, with the third column still unticked.
    f.CargarCliente(1, 1, "Cliente");
    EXPECT_EQ(precios(), (std::vector<double>{11, 40, 50}));
    EXPECT_EQ(f.Controles["Columna3"]->Text(), "");
    f.grab().save(empresa.Carpeta.Fichero("F145.png"));
    const QByteArray dir = qgetenv("VKT_CAPTURAS");
    if (!dir.isEmpty()) f.grab().save(QString::fromLocal8Bit(dir) + "/F145.png");
}

// The keys a user types: a code or a reference gives the article its line,
// an unknown one is refused, an article already listed moves the cursor to
// its line, the description is changed in place, Supr on the grid removes a
// line after the question; the columns ticked show in the grid, and a new
// calculation date prices the lines again.
TEST_P(Tarifa, LasLineasSeTecleanSeCorrigenYSeBorranDesdeElFormulario) {
    // The type has 10 % up to the end of 2024 and 21 % from 2025 with no end date. An article at
    // 20 thus sells at 22 in June 2024 and at 24.2 in March 2025.
    Fila(4, {{"COD", 3}, {"NOM", "Reducido"}, {"FINI1", 0}, {"FFIN1", 20241231}, {"IVA1", 10}, {"FINI2", 20250101},
             {"FFIN2", 0}, {"IVA2", 21}});
    Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"REF", "TOR-1"}, {"IVA", 3}, {"PRE1", 10}});
    Fila(9, {{"COD", 2}, {"NOM", "Tuerca"}, {"REF", "TUE-2"}, {"IVA", 3}, {"PRE1", 20}});
    avisos.Respuesta = true;
    TF145 f;
    f.CargarCliente(1, 1, "Cliente");
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.Controles["FechaCalculo"]->SetVf(20240601);
    // Selecting everything first makes the typed text replace the old one. With an empty text
    // nothing is typed, so Enter just accepts what the field already holds. Events are processed
    // so that the focus changes and their handlers run before the next check.
    const auto teclear = [&](const char* campo, const QString& texto) {
        TEntrada* e = f.Controles[campo];
        e->Edicion->setFocus();
        QApplication::processEvents();
        e->Edicion->selectAll();
        QTest::keyClicks(e->Edicion, texto);
        QTest::keyClick(e->Edicion, Qt::Key_Return);
        QApplication::processEvents();
    };
    const auto lineas = [&] {
        std::vector<QVariantList> r;
        auto c = f.Lineas->ClonarCursor();
        for (c->First(); !c->Eof(); c->Next())
            r.push_back({c->Entero("LIN"), c->Entero("ART"), c->Texto("NOM"), c->Real("PVP")});
        return r;
    };
    teclear("ProductoAux", "TUE-2");
    EXPECT_EQ(f.Controles["Descripcion"]->Text(), "Tuerca");
    teclear("Descripcion", "Tuerca M6");
    // Enter on the description returns to the product field, ready for the next article.
    EXPECT_TRUE(f.Controles["ProductoAux"]->Edicion->hasFocus());
    teclear("ProductoAux", "1");
    teclear("Descripcion", "");
    // The second description was accepted with Enter alone and stays the article's own name.
    EXPECT_EQ(lineas(), (std::vector<QVariantList>{{1, 2, "Tuerca M6", 22.0}, {2, 1, "Tornillo", 11.0}}));
    avisos.Mensajes.clear();
    teclear("ProductoAux", "NO-EXISTE");
    EXPECT_EQ(avisos.Mensajes, QStringList{"Producto no codificado / "});
    EXPECT_EQ(f.Controles["ProductoAux"]->Text(), "");
    EXPECT_EQ(lineas().size(), 2u);
    // Typed again, the article is not listed twice: its line is the one shown.
    teclear("ProductoAux", "TUE-2");
    EXPECT_EQ(f.LineaActual, 1);
    // The description shown is the one corrected on the line, not the article's name read again.
    EXPECT_EQ(f.Controles["Descripcion"]->Text(), "Tuerca M6");
    EXPECT_EQ(lineas().size(), 2u);

    // A later date falls in the other rate period of the articles' type.
    f.Controles["FechaCalculo"]->SetVf(20250301);
    f.ActualizarTarifas();
    // Only the prices change; the corrected description survives the new calculation.
    EXPECT_EQ(lineas(), (std::vector<QVariantList>{{1, 2, "Tuerca M6", 24.2}, {2, 1, "Tornillo", 12.1}}));

    // Only the columns ticked show.
    f.CargarColumnas("*-*------");
    // Position i of the string governs grid column i counted from 0, while the Columna fields
    // count from 1, so Columna2 is grid column 1.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(f.Tabla1->isColumnHidden(i), i != 0 && i != 2) << i;
    EXPECT_EQ(f.ColumnasElegidas(), "*-*------");
    f.Controles["Columna2"]->SetText("*");
    EXPECT_FALSE(f.Tabla1->isColumnHidden(1));
    // An empty string stands for no choice made, which shows all nine columns.
    f.CargarColumnas("");
    EXPECT_EQ(f.ColumnasElegidas(), "*********");

    // Supr on the first row, after the question, removes it.
    avisos.Mensajes.clear();
    f.Tabla1->setFocus();
    f.Lineas->First();
    QTest::keyClick(f.Tabla1, Qt::Key_Delete);
    EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8("¿Está seguro que desea borrar el registro?") + " / "});
    // The line left keeps its number 2 until the tariff is stored.
    EXPECT_EQ(lineas(), (std::vector<QVariantList>{{2, 1, "Tornillo", 12.1}}));
}

// Needs no database, so it runs once and not per engine. The writer gets its data directly, and
// openpyxl reads the cells back as an independent check.
TEST(HojaTarifa, LaHojaLlevaTituloBordeCabecerasYLineasConSuFormato) {
    if (QProcess::execute("/usr/bin/python3", {"-c", "import openpyxl"}) != 0) GTEST_SKIP() << "python3-openpyxl not installed";
    CarpetaTemporal c;
    office::DatosHojaTarifa d;
    d.Titulo = "TARIFA PERSONALIZADA PARA Cliente";
    d.Empresa = {"Empresa", "Calle 1", "Bilbao - 48001"};
    // The logo file does not exist, and the workbook must be written all the same.
    d.Logo = c.Fichero("no_existe.jpg");
    d.LineaFecha = QString::fromUtf8("Fecha de cálculo: 01/06/2024");
    d.LineaValidez = "Validez tarifa: 01/01/2024 - 31/12/2024";
    using Col = office::DatosHojaTarifa::Columna;
    d.Columnas = {{QString::fromUtf8("Código"), 8, Col::Entero}, {"Descripción", 40, Col::Texto}, {"P.V.P.", 12, Col::Numero}};
    d.Filas = {{7, "Tornillo", 122.21}, {8, "Tuerca", 0.5}};
    const QString f = c.Fichero("tarifa.xlsx");
    office::EscribirHojaTarifa(f, d);
    // Prints a single JSON object. json.dumps escapes accented letters, so the result does not
    // depend on the output encoding of the Python process.
    static const char* programa = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
a1 = ws['A1']
print(json.dumps({"hoja": ws.title, "unidas": sorted(str(r) for r in ws.merged_cells.ranges),
  "rojo": a1.font.color.rgb, "negrita": a1.font.b, "tam": a1.font.sz, "titulo": a1.value,
  "borde": [ws['A9'].border.left.style, ws['A9'].border.top.style, ws['I12'].border.right.style, ws['I12'].border.bottom.style],
  "fecha": ws['B10'].value, "cab": [ws.cell(14, k).value for k in (1, 2, 3)],
  "fila": [ws.cell(16, k).value for k in (1, 2, 3)], "formato": ws['C16'].number_format}))
)";
    QProcess p;
    p.start("/usr/bin/python3", {"-c", programa, f});
    ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_EQ(o["hoja"].toString(), "Tarifa personalizada");
    EXPECT_TRUE(o["unidas"].toArray().contains("A1:I1"));
    EXPECT_TRUE(o["unidas"].toArray().contains("A3:B7"));
    // openpyxl gives the colour with its alpha part in front, so only the ending is compared.
    EXPECT_TRUE(o["rojo"].toString().endsWith("FF0000"));
    EXPECT_TRUE(o["negrita"].toBool());
    EXPECT_EQ(o["tam"].toDouble(), 20);
    EXPECT_EQ(o["titulo"].toString(), d.Titulo);
    // A9 and I12 are opposite corners of the box, and each is checked on its two outer sides.
    EXPECT_EQ(o["borde"].toArray(), (QJsonArray{"thin", "thin", "thin", "thin"}));
    EXPECT_EQ(o["fecha"].toString(), d.LineaFecha);
    EXPECT_EQ(o["cab"].toArray(), (QJsonArray{QString::fromUtf8("Código"), QString::fromUtf8("Descripción"), "P.V.P."}));
    // The code and the price must come back as numbers, not as text.
    EXPECT_EQ(o["fila"].toArray(), (QJsonArray{7, "Tornillo", 122.21}));
    // The third section of the format applies to zero, which shows as an empty cell.
    EXPECT_EQ(o["formato"].toString(), "##0.00;-##0.00;#");
}

VKT_MOTORES(Tarifa);

}  // namespace
