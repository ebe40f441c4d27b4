// The label sheets: barcode labels of articles (4 x 17) and postal labels of
// customers and suppliers (2 x 8). The sheet rows from the first label
// position, the form's refusals, and the printed PDF of the labels model read
// back (barcodes decoded with zbarimg, texts with pdftotext), on desktop
// tables and Firebird.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "comun/AvisosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "../rules/EmpresaReglas.h"
#include "controls/Entrada.h"
#include "data/TablasMemoria.h"
#include "masters/TF129.h"
#include "masters/TF138.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "platform/report/VentanaVisorPDF.h"
#include "recordbar/Barra.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/VisorPDF.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using T = db::TipoDato;

namespace {

// The labels of each stored row, "-" for a blank one.
std::vector<QStringList> FilasHoja(db::TTablaMemoria& hoja, const QStringList& campos) {
    // The walk moves the cursor of the table and leaves it at the end, so a caller that reads the
    // table afterwards must call First again.
    std::vector<QStringList> r;
    for (hoja.First(); !hoja.Eof(); hoja.Next()) {
        QStringList f;
        for (const QString& c : campos) f << (hoja.Texto(c).isEmpty() ? QStringLiteral("-") : hoja.Texto(c));
        r.push_back(f);
    }
    return r;
}

TEST(HojaEtiquetas, LasEtiquetasEmpiezanEnLaPosicionYLaUltimaFilaSeGuarda) {
    struct Caso {
        const char* que;
        int inicio;
        std::vector<int> cantidades;  // labels of articles 1, 2 ...
        std::vector<QStringList> filas;
    };
    // Positions count from 1, four to a row. Start 6 with three labels takes five blanks and three
    // labels, eight positions or two rows, the first stored wholly blank. Four labels from
    // position 1 fill one row exactly and no empty row follows. Without labels nothing is stored,
    // not even the blanks before position 5.
    const Caso casos[] = {
        {"start 6, three labels", 6, {3}, {{"-", "-", "-", "-"}, {"-", "1", "1", "1"}}},
        {"start 1, five labels", 1, {2, 3}, {{"1", "1", "2", "2"}, {"2", "-", "-", "-"}}},
        {"start 1, one full row", 1, {4}, {{"1", "1", "1", "1"}}},
        {"start 3, a full second row", 3, {2, 4}, {{"-", "-", "1", "1"}, {"2", "2", "2", "2"}}},
        {"no labels", 5, {0}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Each case gets its own table, since rows left from an earlier case would be counted with
        // the new ones.
        auto hoja = CrearTablaMemoria(QString(), kEspecificacionHoja138);
        hoja->Open();
        std::vector<LineaEtiquetas> lineas;
        for (size_t i = 0; i < c.cantidades.size(); ++i) {
            const QString n = QString::number(i + 1);
            lineas.push_back({{n, "Articulo " + n, "ABC" + n}, c.cantidades[i]});
        }
        EXPECT_EQ(LlenarHojaEtiquetas(*hoja, c.inicio, lineas), int(c.filas.size()));
        EXPECT_EQ(FilasHoja(*hoja, {"ART1", "ART2", "ART3", "ART4"}), c.filas);
        // LIN must number the rows 1, 2, 3 in stored order, blank rows included.
        int n = 0;
        for (hoja->First(); !hoja->Eof(); hoja->Next()) EXPECT_EQ(hoja->Entero("LIN"), ++n);
    }
}

TEST(HojaEtiquetas, CadaCodigoVaASuSimbologia) {
    // The check digit weighs the first twelve digits 1 and 3 in turn. For 841234567890 that is 33
    // + 3 * 24 = 105, and 5 more reach 110, so the code ending in 5 is valid and the one ending in
    // 4 is not. Codes of 12 or 14 digits, or with letters, are no EAN-13 either.
    const std::pair<const char*, bool> casos[] = {
        {"8412345678905", true}, {"8412345678904", false},  // wrong check digit
        {"841234567890", false}, {"AB-123", false}, {"84123456789051", false}};
    for (auto [codigo, ean] : casos) EXPECT_EQ(EsCodigoEAN13(codigo), ean) << codigo;
    auto hoja = CrearTablaMemoria(QString(), kEspecificacionHoja138);
    hoja->Open();
    // The valid EAN goes to EAN1 and leaves COD1 blank. The other code goes to COD2 and CBAR2 and
    // leaves EAN2 blank, so each label carries one symbology.
    LlenarHojaEtiquetas(*hoja, 1, {{{"1", "A", "8412345678905"}, 1}, {{"2", "B", "AB-123"}, 1}});
    hoja->First();
    EXPECT_EQ(FilasHoja(*hoja, {"EAN1", "COD1", "EAN2", "COD2", "CBAR2"}),
              (std::vector<QStringList>{{"8412345678905", "-", "-", "AB-123", "AB-123"}}));
}

// The PDF the preview was given, kept while the test runs.
struct VisorCapturado {
    // Member initialisers run before the constructor body, so both members hold the services as
    // they were before being replaced. The destructor puts them back, which also removes the
    // lambdas that point to this object.
    ServiciosVisorPDF antes = ServiciosVisor();
    std::function<void(const QString&)> antesProyecto = ServiciosReglas().EstablecerProyectoModelos;
    QStringList Ficheros;
    VisorCapturado() {
        ServiciosReglas().EstablecerProyectoModelos = [](const QString& f) { EstablecerProyectoModelos(f); };
        // The preview and the external opening both add to one list and show no window, so a test
        // can count the printed files whichever way is taken.
        ServiciosVisor().Ejecutar = [this](report::TVentanaVisorPDF& v) { Ficheros << v.Fichero(); };
        ServiciosVisor().AbrirExterno = [this](const QString& f) { Ficheros << f; };
    }
    ~VisorCapturado() {
        ServiciosVisor() = antes;
        ServiciosReglas().EstablecerProyectoModelos = antesProyecto;
    }
};

// Waits up to a minute and gives back standard output only. A program that cannot be started
// yields an empty string, so the failure appears in the caller's check of the text.
QString Ejecutar(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The tests run once per database engine. The visor member is built with the fixture, so its
// services are in place before SetUp and are restored after the test body.
class Etiquetas : public test::EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(8, 9, 10, 11, 12, 13);
        empresa.App->RutaTemporalesC = empresa.Carpeta.Fichero("TEMP") + "/";
        // The labels model of the program folder.
        const QString programa = os::RutaReal("C:\\VKT\\VKTGES\\");
        QDir().mkpath(programa);
        // QFile::copy refuses to overwrite, so the destination must not already hold the model or
        // the test stops here.
        ASSERT_TRUE(QFile::copy(VKT_FUENTES "/resources/modelos/VKTGES.RAV", programa + "VKTGES.RAV"));
        // Family 3 mixes articles 1 and 2, which have a code, with 3 and 4, whose code is empty or
        // blanks. Article 5 has a code but belongs to family 4, so loading family 3 must bring
        // just two articles.
        const char* articulos[][4] = {{"1", "Tornillo 8 mm", "8412345678905", "3"},
                                      {"2", "Tuerca M6", "AB-123", "3"},
                                      {"3", "Arandela", "", "3"},
                                      {"4", "Broca", "   ", "3"},
                                      {"5", "Martillo", "8400000000016", "4"}};
        for (auto& a : articulos)
            Fila(9, {{"COD", QString(a[0]).toInt()}, {"NOM", a[1]}, {"BAR", a[2]}, {"FAM", QString(a[3]).toInt()}});
    }
    // The first four values of r are the main address. Customers, file 10, need four more for the
    // invoice address, while for suppliers any further values are ignored.
    void Cliente(int fichero, int cod, const QString& nom, const QVariantList& r) {
        std::vector<std::pair<const char*, QVariant>> campos{{"COD", cod}, {"NOM", nom}, {"DIR", r[0]}, {"POS", r[1]},
                                                             {"POB", r[2]}, {"PRO", r[3]}};
        if (fichero == 10)
            for (auto [i, c] : {std::pair{4, "DIRCOB"}, {5, "POSCOB"}, {6, "POBCOB"}, {7, "PROCOB"}})
                campos.push_back({c, r[i]});
        Fila(fichero, campos);
    }

    VisorCapturado visor;
};

// Does nothing unless VKT_CAPTURAS is set, so an ordinary run leaves no pictures behind.
void Captura(QWidget& f, const char* nombre) {
    if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty())
        f.grab().save(qEnvironmentVariable("VKT_CAPTURAS") + "/" + nombre + ".png");
}

// The exit handler is called by hand to act like a user leaving a changed field, and a field
// without a handler just takes the text.
void Teclear(TEntrada* e, const QString& texto) {
    e->SetText(texto);
    if (e->OnSalidaconCambio) e->OnSalidaconCambio(e);
}

TEST_P(Etiquetas, LasEtiquetasDeProductosSeImprimenConSusCodigosDeBarras) {
    TF138 f;
    f.show();
    // An article without barcode, or one that does not exist, is refused.
    for (auto [codigo, mensaje] : {std::pair{"3", "El Producto indicado no tiene Codigo de Barras"},
                                   std::pair{"4", "El Producto indicado no tiene Codigo de Barras"},
                                   std::pair{"99", "El Producto indicado no Existe"}}) {
        avisos.Mensajes.clear();
        Teclear(f.Producto, codigo);
        EXPECT_EQ(avisos.Mensajes, QStringList{QString(mensaje) + " / "}) << codigo;
        EXPECT_EQ(f.Producto->Ve(), 0);
    }
    // Nothing to print yet.
    avisos.Mensajes.clear();
    f.Barra1Funcion(8);
    EXPECT_EQ(avisos.Mensajes, QStringList{"No ha indicado ninguna etiqueta a imprimir / "});

    // The family loading skips the articles without barcode.
    f.Familia->SetVe(3);
    f.EtiporProducto->SetVe(2);
    f.Barra1Funcion(6);
    EXPECT_EQ(f.Lineas().size(), 2u);
    EXPECT_EQ(f.totEtiimprimir->Ve(), 4);
    // By hand: article 2 down to one label.
    Teclear(f.Producto, "2");
    EXPECT_EQ(f.CodigoBarras->Text(), "AB-123");
    f.Unidades->SetVe(1);
    f.Barra1Funcion(1);
    EXPECT_EQ(f.totEtiimprimir->Ve(), 3);

    // Two blank positions and three labels make five, so the printed sheet runs into a second row
    // of four.
    f.NumEtiqueta->SetVe(3);
    Captura(f, "tf138");
    avisos.Mensajes.clear();
    f.Barra1Funcion(8);
    ASSERT_EQ(visor.Ficheros.size(), 1) << avisos.Mensajes.join("\n").toStdString();
    const QString pdf = visor.Ficheros[0];
    ASSERT_TRUE(QFile::exists(pdf));
    // The final "-" sends the text to standard output, which is what Ejecutar returns.
    const QString texto = Ejecutar("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(texto.contains("Tornillo 8 mm")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Tuerca M6")) << texto.toStdString();
    // The skip comes after the text checks, so the PDF and its texts are still tested where
    // zbarimg is not installed.
    if (QStandardPaths::findExecutable("zbarimg").isEmpty()) GTEST_SKIP() << "zbarimg not installed";
    const QString png = empresa.Carpeta.Fichero("etiquetas");
    // Only the first page is drawn, at 300 dpi to keep the bars readable. pdftoppm adds the page
    // number to the prefix, hence the "-1.png" read below.
    Ejecutar("pdftoppm", {"-png", "-r", "300", "-f", "1", "-l", "1", pdf, png});
    if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty())
        QFile::copy(png + "-1.png", qEnvironmentVariable("VKT_CAPTURAS") + "/etiquetas_productos.png");
    // zbarimg prints the symbology before each code, so the comparison also proves that the EAN
    // was drawn as EAN-13 and the other code as Code 128. Sorting makes the result independent of
    // the order in which the symbols are found.
    const QString leidos = Ejecutar("zbarimg", {"-q", png + "-1.png"});
    QStringList codigos = leidos.split('\n', Qt::SkipEmptyParts);
    codigos.sort();
    codigos.removeDuplicates();  // the same symbol twice on a page is read once
    EXPECT_EQ(codigos, (QStringList{"CODE-128:AB-123", "EAN-13:8412345678905"}))
        << leidos.toStdString();
}

TEST_P(Etiquetas, LasEtiquetasPostalesLlevanLasLineasElegidas) {
    // Customer 1 has an invoice address without postal code, customer 2 a main address without
    // one, and customers 2 and 3 no invoice address, which forces the fallback to the main one.
    Cliente(10, 1, "Ana Ruiz", {"Calle Mayor 1", 28001, "Madrid", "Madrid", "Apartado 7", 0, "Getafe", "Madrid"});
    Cliente(10, 2, "Bar Pepe", {"Plaza 2", 0, "Toledo", "Toledo", "", 0, "", ""});
    Cliente(10, 3, "Luis Gil", {"Ronda 3", 41002, "Sevilla", "Sevilla", "", 0, "", ""});
    Cliente(11, 1, "Proveedor Uno", {"Poligono 9", 46001, "Valencia", "Valencia", "Otra 1", 1, "Otra", "Otra"});

    struct Caso {
        const char* que;
        int tipo, inicio, direccion;
        bool postal, poblacion;
        std::vector<QStringList> filas;  // ETI1, ETI2 of each row
    };
    // Each line ends in CR LF, and the postal code is followed by two spaces. A postal code of 0
    // is left out together with its spaces, so the line holds just "Toledo" or "Getafe".
    const QString c1 = "Ana Ruiz\r\nCalle Mayor 1\r\n28001  Madrid\r\nMadrid\r\n";
    const QString c1cob = "Ana Ruiz\r\nApartado 7\r\nGetafe\r\nMadrid\r\n";
    const QString c2 = "Bar Pepe\r\nPlaza 2\r\nToledo\r\nToledo\r\n";
    const QString c3 = "Luis Gil\r\nRonda 3\r\n41002  Sevilla\r\nSevilla\r\n";
    // Two labels fit in a row, so start 4 leaves three blanks: the whole first row and the left
    // half of the second. With the town switched off its line stays, as "28001  " with the spaces
    // or empty when the postal code is 0. Suppliers get their main address even when the invoice
    // one is asked for.
    const Caso casos[] = {
        {"start 4, three customers", 1, 4, 1, true, true, {{"-", "-"}, {"-", c1}, {c2, c3}}},
        {"invoice address and its fallback", 1, 1, 2, true, true, {{c1cob, c2}, {c3, "-"}}},
        {"postal code without town", 1, 2, 1, true, false,
         {{"-", "Ana Ruiz\r\nCalle Mayor 1\r\n28001  \r\nMadrid\r\n"}, {"Bar Pepe\r\nPlaza 2\r\n\r\nToledo\r\n", "Luis Gil\r\nRonda 3\r\n41002  \r\nSevilla\r\n"}}},
        {"suppliers: fiscal address", 2, 1, 2, true, true, {{"Proveedor Uno\r\nPoligono 9\r\n46001  Valencia\r\nValencia\r\n", "-"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TF129 f;
        f.show();
        f.Tipo->SetVe(c.tipo);
        // The handler is called by hand so that the form follows the kind of label just set.
        f.TipoSalidaconCambio();
        f.NumEtiqueta->SetVe(c.inicio);
        f.TipoDireccion->SetVe(c.direccion);
        f.Postal->SetText(c.postal ? "*" : "");
        f.Poblacion->SetText(c.poblacion ? "*" : "");
        auto hoja = CrearTablaMemoria(QString(), kEspecificacionHoja129);
        hoja->Open();
        // No range has been entered, so every customer or supplier takes part.
        f.LlenarHoja(*hoja);
        std::vector<QStringList> filas = FilasHoja(*hoja, {"ETI1", "ETI2"});
        EXPECT_EQ(filas, c.filas);
    }

    // The whole run: the preview shows the labels; none in the range shows nothing.
    avisos.Respuesta = true;
    TF129 f;
    f.show();
    f.Barra1Funcion(1);  // every customer: the question answered Yes
    ASSERT_EQ(visor.Ficheros.size(), 1) << avisos.Mensajes.join("\n").toStdString();
    const QString texto = Ejecutar("pdftotext", {"-layout", visor.Ficheros[0], "-"});
    for (const char* t : {"Ana Ruiz", "28001", "Bar Pepe", "Luis Gil"})
        EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
    Captura(f, "tf129");
    // The highest customer code is 3, so a range from 50 is empty. The count staying at 1 is the
    // file of the previous run.
    f.ClienteInicial->SetVe(50);
    f.Barra1Funcion(1);
    EXPECT_EQ(visor.Ficheros.size(), 1);
    // No line chosen: refused.
    for (TEntrada* e : {f.NombreFiscal, f.NombreComercial, f.Direccion, f.Postal, f.Poblacion, f.Provincia}) e->SetText("");
    avisos.Mensajes.clear();
    // The range is still the empty one from 50, so the missing lines are reported whether or not
    // there is anybody to print.
    f.Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes, QStringList{"Deberá indicar los datos a incluir en la etiquetas / "});
}

// The groups of the postal labels stand in two rows under the bar, apart,
// inside the window; the suppliers' range takes the customers' place and the
// start position stays below them all.
TEST_P(Etiquetas, LosGruposDeLasEtiquetasPostalesNoSeSolapan) {
    TF129 f;
    f.show();
    // Kept outside the loop because the pass for suppliers compares its range with the rectangle
    // stored by the pass for customers, which must come first.
    QRect clientes;
    for (int tipo : {1, 2}) {
        SCOPED_TRACE(tipo);
        f.Tipo->SetVe(tipo);
        f.TipoSalidaconCambio();
        // Pending layout events are handled before the geometry is read, or the boxes could still
        // have their earlier places.
        QCoreApplication::processEvents();
        std::vector<QRect> cajas;
        for (QGroupBox* g : f.findChildren<QGroupBox*>())
            if (g->isVisible()) cajas.push_back(g->geometry());
        ASSERT_EQ(cajas.size(), tipo == 1 ? 4u : 3u);
        for (size_t i = 0; i < cajas.size(); ++i) {
            EXPECT_TRUE(f.rect().contains(cajas[i])) << i;
            EXPECT_GE(cajas[i].top(), f.Barra1->geometry().bottom()) << i;
            EXPECT_LT(cajas[i].bottom(), f.NumEtiqueta->geometry().top()) << i;
            for (size_t j = i + 1; j < cajas.size(); ++j) EXPECT_FALSE(cajas[i].intersects(cajas[j])) << i << " " << j;
        }
        const QRect rango = f.findChild<QGroupBox*>(tipo == 1 ? "GrupoClientes" : "GrupoProveedores")->geometry();
        if (tipo == 1) clientes = rango;
        else EXPECT_EQ(rango, clientes);
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Etiquetas,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
