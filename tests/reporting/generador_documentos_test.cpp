// "Generador de documentos": where a listing's letter is kept, the merge
// fields in red, pictures (JPEG converted, BMP as it is), the unsaved-change
// question; the merge itself; and the document output printing one letter
// per customer on the test print queue.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QLockFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include "app/Aplicacion.h"
#include "app/Catalogos.h"
#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "platform/ui/Rtf.h"
#include "reporting/GeneradorDocumentos.h"
#include "reporting/GeneradorInformes.h"
#include "reporting/InformesUsuarioPrueba.h"

using namespace vkt;
using test::LineaInforme;

namespace {

// Events processed until Hecho holds, or about five seconds.
template <class F>
bool Esperar(F hecho) {
    // The condition is tested before each round, so one that already holds costs no wait. A round
    // handles up to 20 ms of events and then sleeps 30 ms, and 100 rounds of about 50 ms give the
    // limit.
    for (int k = 0; k < 100 && !hecho(); ++k) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(30);
    }
    // Asked once more after the last round, so a condition that came true during that round still
    // counts. On success it therefore runs twice in a row, and the callable must bear being
    // repeated.
    return hecho();
}

// The pictures of a document, in order.
QList<QImage> ImagenesDe(QTextDocument& d) {
    QList<QImage> r;
    // A picture sits in the text as a fragment whose character format holds only a name. The image
    // itself is a resource of the document, looked up by that name; when the lookup gives no
    // image, a null QImage joins the list, so the count still includes it.
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                r << d.resource(QTextDocument::ImageResource, QUrl(it.fragment().charFormat().toImageFormat().name()))
                         .value<QImage>();
    return r;
}

// The colour of the first character of text t in a document; invalid when absent.
QColor ColorDe(QTextDocument& d, const QString& t) {
    const QTextCursor c = d.find(t);
    if (c.isNull()) return {};
    QTextCursor uno(&d);
    // charFormat() describes the character before the cursor, hence the step of one. In "Estimado
    // [009_NOM]:" the field starts at position 9, and the cursor has to stand at 10 to report the
    // colour of the bracket.
    uno.setPosition(c.selectionStart() + 1);
    return uno.charFormat().foreground().color();
}

// Fixture on the desktop tables only. GoogleTest builds a new object for each test, so the
// company, its folder and the recorded warnings in e are not shared between tests.
class Documentos : public testing::Test {
protected:
    void SetUp() override {
        QString motivo;
        // A skip in SetUp leaves the function at once and the test body is not run, so the bodies
        // can take a prepared company for granted.
        if (!e.Preparar(test::MotorPrueba::Escritorio, motivo)) GTEST_SKIP() << motivo.toStdString();
        e.empresa.App->BDatos = "EMP";
    }
    // Writes a plain blue picture of 40 x 20 pixels in the company's folder and returns its path.
    // The size is what a later test compares after JPEG compression. A failed save is recorded as
    // a test failure, but the path is returned all the same.
    QString Imagen(const QString& nombre, const char* formato) {
        QImage i(40, 20, QImage::Format_RGB32);
        i.fill(Qt::blue);
        const QString f = e.empresa.Carpeta.Fichero(nombre);
        EXPECT_TRUE(i.save(f, formato));
        return f;
    }
    test::EmpresaInformes e;
};

TEST_F(Documentos, LaCartaDeVentasSeGuardaEnLaCarpetaDeDatosConSusCamposEnRojo) {
    TFormularioCartas c(*e.empresa.App);
    c.CodigoCarta = "DOCVENTAS";
    c.NombreCarta = "Ventas";
    c.Campos = QStringList{"009_NOM"};
    c.Descripciones = QStringList{"Nombre"};
    // The checks run inside a timer callback. Without this flag the test would pass with none of
    // them made if the window were never shown.
    bool visto = false;
    c.AlMostrar = [&](TVentanaCartas& v) {
        // The timer is set when the window is announced and fires from the event loop while
        // Execute() is still running. The callback uses v, e and visto by reference, so it has to
        // run before Execute() returns.
        QTimer::singleShot(50, [&] {
            visto = true;
            EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Generación de documentos. [DOCVENTAS] Ventas"));
            EXPECT_EQ(v.NombreFichero, e.Datos() + "/DOCVENTAS.RTF");
            EXPECT_EQ(v.FicheroFields->RecordCount(), 1);
            // Text is typed before and after the field to show that the red stays within it: the
            // colon that follows must come out in another colour.
            v.Procesador->insertPlainText("Estimado ");
            v.InsertarCampo("009_NOM");
            v.Procesador->insertPlainText(":");
            EXPECT_EQ(ColorDe(*v.Procesador->document(), "[009_NOM]"), QColor(Qt::red));
            EXPECT_NE(ColorDe(*v.Procesador->document(), ":"), QColor(Qt::red));
            // Unsaved: No keeps the editor open with the text.
            e.avisos.Respuesta = 0;
            v.close();
            EXPECT_TRUE(v.isVisible());
            // The number of questions tells whether a close was challenged: 1 after close(), 2
            // after the button, and still 2 at the end, because saving clears HayModificacion and
            // the last close asks nothing.
            EXPECT_EQ(e.avisos.Preguntas.size(), 1);
            EXPECT_EQ(e.avisos.Preguntas.value(0),
                      QString::fromUtf8("Se han realizado modificaciones en el documento que no han sido grabadas"));
            // The window's own close button asks the same.
            ASSERT_TRUE(v.BotonCerrar->isVisible());
            EXPECT_EQ(v.BotonCerrar->text(), "Cerrar");
            v.BotonCerrar->click();
            EXPECT_TRUE(v.isVisible());
            EXPECT_EQ(e.avisos.Preguntas.size(), 2);
            v.BotonGrabar->click();
            EXPECT_FALSE(v.HayModificacion);
            test::CapturaInforme(v, "generador_documentos.png");
            // Saved, the button closes it at once.
            v.BotonCerrar->click();
            EXPECT_FALSE(v.isVisible());
            EXPECT_EQ(e.avisos.Preguntas.size(), 2);
        });
    };
    c.Execute();
    EXPECT_TRUE(visto);
    QFile f(e.Datos() + "/DOCVENTAS.RTF");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QTextDocument d;
    // The file is read back from disk without the editor, so text and colour must both have been
    // stored. Latin-1 turns each byte into one character, which hands the RTF to the reader
    // unaltered.
    ui::DocumentoDeRtf(QString::fromLatin1(f.readAll()), d);
    EXPECT_EQ(d.toPlainText(), "Estimado [009_NOM]:");
    EXPECT_EQ(ColorDe(d, "[009_NOM]"), QColor(Qt::red));
    // The document output prints the letter the editor saved.
    EXPECT_EQ(FicheroDocumentoInforme(*e.empresa.App, "VENTAS"), f.fileName());
}

TEST_F(Documentos, DosJpegSeConviertenEnLosMapasUnoYDosYUnBmpSeInsertaComoEs) {
    // The BMP goes in between the two JPEG files to show that it does not use up a number: the
    // converted files are EMP1 and EMP2, and NImagenesJpg ends at 2 with three pictures inserted.
    const QString jpg = Imagen("foto.jpg", "JPG"), bmp = Imagen("logo.bmp", "BMP");
    TVentanaCartas v(*e.empresa.App, "DOCVENTAS", "Ventas");
    // cleanPath on both sides of the comparison removes doubled and trailing slashes, so only the
    // real location matters.
    const QString temp = QDir::cleanPath(e.empresa.App->RutaTemporalesC);
    EXPECT_EQ(QDir::cleanPath(v.InsertarImagen(jpg)), temp + "/EMP1.BMP");
    EXPECT_EQ(v.InsertarImagen(bmp), bmp);
    EXPECT_EQ(QDir::cleanPath(v.InsertarImagen(jpg)), temp + "/EMP2.BMP");
    for (const char* n : {"/EMP1.BMP", "/EMP2.BMP"}) {
        QFile f(temp + n);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
        // A BMP file starts with the bytes "BM". This proves that the content was converted, and
        // that the JPEG was not merely copied under another extension.
        EXPECT_TRUE(f.read(2) == "BM") << n;
    }
    EXPECT_EQ(v.NImagenesJpg, 2);
    EXPECT_TRUE(v.HayModificacion);
    // In plain text each picture appears as one object replacement character, so counting them
    // counts the pictures.
    EXPECT_EQ(v.Procesador->document()->toPlainText().count(QChar::ObjectReplacementCharacter), 3);
    // A file that is no picture is refused with a message, nothing inserted.
    EXPECT_EQ(v.InsertarImagen(e.empresa.Carpeta.Fichero("nada.jpg")), "");
    EXPECT_EQ(e.avisos.Lineas.size(), 1);
    EXPECT_EQ(v.NImagenesJpg, 2);
}

TEST_F(Documentos, LasImagenesSiguenEnElDocumentoTrasGrabarloYAbrirloDeNuevo) {
    QImage dibujo(30, 12, QImage::Format_RGB32);
    dibujo.fill(Qt::yellow);
    // Ten pixels of another colour at the left of row 5 make the drawing asymmetric. Upside down
    // they would lie in row 6, and mirrored at x 20 to 29, which a picture of one colour would not
    // reveal.
    for (int x = 0; x < 10; ++x) dibujo.setPixel(x, 5, qRgb(10, 20, 200));
    const QString bmp = e.empresa.Carpeta.Fichero("logo.bmp");
    ASSERT_TRUE(dibujo.save(bmp, "BMP"));
    const QString jpg = Imagen("foto.jpg", "JPG");
    {
        // The first window lives only in this block. It is destroyed before the second one is
        // built, so the second has to take the letter from the saved file.
        TVentanaCartas v(*e.empresa.App, "DOCVENTAS", "Ventas");
        v.Procesador->insertPlainText("Membrete ");
        ASSERT_FALSE(v.InsertarImagen(bmp).isEmpty());
        v.Procesador->insertPlainText(" y foto ");
        ASSERT_FALSE(v.InsertarImagen(jpg).isEmpty());
        v.BotonGrabar->click();
        EXPECT_FALSE(v.HayModificacion);
    }
    // The pictures live in the document file, not in the files they came from.
    QFile::remove(bmp);
    // With logo.bmp and the temporary folder gone, a letter that held just paths into them would
    // reopen without its pictures.
    QDir(e.empresa.App->RutaTemporales).removeRecursively();
    TVentanaCartas v(*e.empresa.App, "DOCVENTAS", "Ventas");
    EXPECT_EQ(v.Procesador->toPlainText(),
              QString("Membrete %1 y foto %1").arg(QString(QChar(QChar::ObjectReplacementCharacter))));
    const QList<QImage> im = ImagenesDe(*v.Procesador->document());
    ASSERT_EQ(im.size(), 2);
    // BMP loses nothing, so the drawing is compared pixel by pixel. Images of different formats
    // never compare equal, hence the conversion to the format of the original. The JPEG is lossy,
    // and only its size can be checked.
    EXPECT_EQ(im[0].convertToFormat(QImage::Format_RGB32), dibujo);
    EXPECT_EQ(im[1].size(), QSize(40, 20));
    // Loading a letter fills the editor but must not count as a change, or closing an untouched
    // document would ask about saving.
    EXPECT_FALSE(v.HayModificacion);
    // And the document output prints them.
    QTextDocument d;
    // When the file cannot be opened the lambda gives no bytes, the document stays empty and the
    // count of two pictures below fails.
    ui::DocumentoDeRtf(QString::fromLatin1([&] {
                           QFile f(FicheroDocumentoInforme(*e.empresa.App, "VENTAS"));
                           return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                       }()),
                       d);
    EXPECT_EQ(ImagenesDe(d).size(), 2);
}

TEST_F(Documentos, InsertarImagenMuestraLosJpgYBmpDeLaCarpeta) {
    const QString dir = e.empresa.Carpeta.Fichero("imagenes");
    QDir().mkpath(dir);
    QImage i(8, 8, QImage::Format_RGB32);
    i.fill(Qt::green);
    // Names in both cases are written because the file system may tell them apart: the dialog has
    // to offer FOTO2.JPG as well as foto.jpg. The PNG and the text file are there to be left out.
    for (const char* n : {"foto.jpg", "FOTO2.JPG"}) ASSERT_TRUE(i.save(dir + "/" + n, "JPG"));
    for (const char* n : {"logo.bmp", "SELLO.BMP"}) ASSERT_TRUE(i.save(dir + "/" + n, "BMP"));
    ASSERT_TRUE(i.save(dir + "/otro.png", "PNG"));
    QFile t(dir + "/nota.txt");
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.close();

    TVentanaCartas v(*e.empresa.App, "DOCVENTAS", "Ventas");
    v.show();
    QStringList vistos;
    bool abierto = false;
    // The timer is set before the click, since click() does not return while the dialog is open.
    // Everything done to the dialog happens inside this callback.
    QTimer::singleShot(50, [&] {
        QFileDialog* dlg = nullptr;
        Esperar([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<QFileDialog*>(w); f && f->isVisible()) dlg = f;
            return dlg != nullptr;
        });
        // Whatever modal window is there gets closed so that click() can return. abierto stays
        // false, and the assertion after the click reports the missing dialog.
        if (!dlg) {
            // Never leave a dialog open behind the test.
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
            return;
        }
        abierto = true;
        dlg->setDirectory(dir);
        // Finds the list by the object name used in Qt's own file dialog. If there is none, leer()
        // leaves vistos empty and the comparison at the end fails.
        auto* lista = dlg->findChild<QListView*>("listView");
        auto leer = [&] {
            vistos.clear();
            if (!lista || !lista->model()) return;
            const QModelIndex raiz = lista->rootIndex();
            for (int r = 0; r < lista->model()->rowCount(raiz); ++r) {
                const QModelIndex m = lista->model()->index(r, 0, raiz);
                // The dialog's model may keep files that do not match the filter as disabled rows,
                // so only the enabled ones count as offered.
                if (lista->model()->flags(m) & Qt::ItemIsEnabled) vistos << m.data().toString();
            }
            // The model's order is not relied on. This sort is case-sensitive and puts capitals
            // first: FOTO2.JPG, SELLO.BMP, foto.jpg, logo.bmp.
            vistos.sort();
        };
        // The folder is read in the background, so rows arrive over time and the list is read
        // again until four names are there.
        Esperar([&] {
            leer();
            return vistos.size() >= 4;
        });
        // Four names may be reached before the folder is complete. The extra wait and second
        // reading give a file that should be left out, such as otro.png, time to show up and fail
        // the test.
        QThread::msleep(200);
        QApplication::processEvents();
        leer();
        // The user types the name and presses Enter.
        if (auto* nombre = dlg->findChild<QLineEdit*>("fileNameEdit")) {
            nombre->setFocus();
            QTest::keyClicks(nombre, "logo.bmp");
            QTest::keyClick(nombre, Qt::Key_Return);
        }
        // Enter normally accepts the dialog and hides it. If it is still open it is rejected,
        // because otherwise click() would not return.
        if (dlg->isVisible()) dlg->reject();
    });
    v.PanelBarraImagen->click();
    ASSERT_TRUE(abierto) << "no file dialog";
    EXPECT_EQ(vistos, (QStringList{"FOTO2.JPG", "SELLO.BMP", "foto.jpg", "logo.bmp"}));
    EXPECT_EQ(v.Procesador->toPlainText(), QString(QChar::ObjectReplacementCharacter));
    EXPECT_TRUE(v.HayModificacion);
}

TEST(CombinacionDocumentos, LosCamposSeRellenanPorRegistroSoloSiEstanMarcadosParaCartas) {
    const QStringList campos{"NOM", "POB", "SAL"};
    const QVariantList valores{"Ferreteria Sur", "Sevilla", 100.5};
    const QStringList carta{"NOM", "POB"};
    // SAL has a value but is not in carta, and COD is not among the fields, so both give empty
    // text. The number counts too: NOM is filled under 009 and 025 but not under 010.
    const struct {
        const char* campo;
        const char* texto;
    } casos[] = {{"009_NOM", "Ferreteria Sur"}, {"013_POB", "Sevilla"}, {"025_NOM", "Ferreteria Sur"},
                 {"009_SAL", ""}, {"010_NOM", ""}, {"009_COD", ""}};
    for (const auto& c : casos) EXPECT_EQ(TextoCombinacion(c.campo, campos, valores, carta), c.texto) << c.campo;

    QTextDocument d;
    d.setPlainText("Estimado [009_NOM], de [013_POB] [009_SAL].");
    // A field without text is removed together with its brackets while the text around it stays,
    // which leaves the space before the full stop in "de Sevilla .".
    CombinarDocumento(d, [&](const QString& c) { return TextoCombinacion(c, campos, valores, carta); });
    EXPECT_EQ(d.toPlainText(), "Estimado Ferreteria Sur, de Sevilla .");
}

TEST_F(Documentos, ElEditorOfreceLosCamposDelInformeMarcadosParaCartas) {
    auto t = CrearTablaInformes();
    // SAL is in the report but not marked for letters, so it must not be offered. CAM3 is left out
    // on purpose: POB in CAM4 has to be found beyond the gap.
    e.EscribirIF(os::CodificarCp1252(
        LineaInforme("VKTGES", "VENTAS", "Ventas", {{"FIC", "10"}, {"CAM1", "SAL"}, {"CAM2", "NOM"}, {"CAM4", "POB"}}) +
        "\r\n"));
    LeerFicheroInformes(*t, e.FicheroIF());
    TFormularioCartas c(*e.empresa.App);
    c.CamposDelInforme(*t, "VKTGES", "VENTAS");
    EXPECT_EQ(c.Campos, (QStringList{"009_NOM", "009_POB"}));
}

TEST_F(Documentos, LaSalidaDeDocumentosImprimeUnaCartaPorClienteEnLaColaDePruebas) {
    const auto servidor = test::ServidorImpresionPruebas();
    if (!servidor.Disponible()) GTEST_SKIP() << "the test print queue is not running (scripts/test.sh starts it)";
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    // Held in a local until the test ends, because the test empties the queue's output file and
    // then reads it, and another job in between would spoil the result.
    const auto cerrojo = test::ReservarCola(servidor.Cola);
    ASSERT_TRUE(cerrojo);
    e.empresa.App->IGrafica = servidor.Cola;
    // Emptied before printing, so that the end mark of an earlier job cannot be taken for the end
    // of this one.
    QFile::resize(servidor.Salida, 0);

    // The letter as the editor saves it, in the data folder.
    QDir().mkpath(e.Datos());
    // Only the first field is written in red. Both are expected to be filled in, so the merge must
    // go by the brackets and not by the colour.
    ui::TEscritorRtf w;
    w.Texto("Estimado ");
    ui::TFormatoRtf rojo;
    rojo.Color = Qt::red;
    w.Texto("[009_NOM]", rojo);
    w.Texto(", de [013_POB]");
    w.FinParrafo();
    test::EscribirBytes(e.Datos() + "/DOCCLIENTES.RTF", w.Documento());

    // The filters are not used by this output: every customer gets a letter.
    e.EscribirIF(os::CodificarCp1252(LineaInforme("VKTGES", "CLIENTES", "Clientes",
                                                  {{"FIC", "10"}, {"CAM1", "NOM"}, {"CAM2", "POB"}, {"ORD", "*"},
                                                   {"CAMINC1", "POB"}, {"COMP1", "1"}, {"VAL1", "Cadiz"}}) +
                                     "\r\n"));
    TVentanaInformes lista(*e.empresa.App);
    lista.LeerFicheroInformes();
    ASSERT_TRUE(lista.FicheroGrid->FindKey({"VKTGES", "CLIENTES"}));
    TVentanaQuery v(*e.empresa.App, *lista.FicheroGrid);
    v.PrepararCamposInforme();
    v.NombreAplicacion->SetText("VKTGES");
    v.Informe->SetText("CLIENTES");
    v.CargarDefinicionInforme();
    // Shows that the filter was really loaded. Only then do the two letters to Sevilla below prove
    // that the document output ignores it.
    ASSERT_EQ(v.CondicionListado(), "(POB='Cadiz')");
    v.EjecutarFuncion(4);
    EXPECT_TRUE(e.avisos.Lineas.isEmpty()) << e.avisos.Lineas.join(";").toStdString();

    QByteArray pdf;
    // The queue writes its file on its own time, so the whole file is read again every 100 ms, for
    // about 30 seconds at most. "%%EOF" closes a PDF; stopping at the first bytes could leave half
    // a document.
    for (int k = 0; k < 300 && !pdf.contains("%%EOF"); ++k) {
        QThread::msleep(100);
        QFile f(servidor.Salida);
        if (f.open(QIODevice::ReadOnly)) pdf = f.readAll();
    }
    ASSERT_TRUE(pdf.startsWith("%PDF")) << "no job reached the queue (" << pdf.size() << " bytes)";
    const QString trabajo = e.empresa.Carpeta.Fichero("cartas.pdf");
    test::EscribirBytes(trabajo, pdf);
    const QString texto = test::TextoPdf(trabajo);
    // The text has a form feed between pages. Blank pages are dropped and simplified() turns line
    // breaks into single spaces, so the comparison does not depend on where a line wraps.
    const QStringList paginas = texto.split(QChar('\f'), Qt::SkipEmptyParts);
    QStringList conTexto;
    for (const QString& p : paginas)
        if (!p.trimmed().isEmpty()) conTexto << p.simplified();
    EXPECT_EQ(conTexto, (QStringList{"Estimado Bazar O'Neill, de Cadiz", "Estimado Drogueria Centro, de Sevilla",
                                     "Estimado Ferreteria Sur, de Sevilla"}))
        << texto.toStdString();
}

}  // namespace

namespace {

// The shipped dictionary marks the customers' name and address for letters:
// "Insertar Dato" offers them and the document output prints their values.
TEST_F(Documentos, ConElCatalogoDelProgramaLaCartaMuestraNombreYDireccionDelCliente) {
    const auto servidor = test::ServidorImpresionPruebas();
    if (!servidor.Disponible()) GTEST_SKIP() << "the test print queue is not running (scripts/test.sh starts it)";
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    ASSERT_FALSE(GenerarCatalogos(VKT_FUENTES "/catalog/ficheros", e.empresa.Carpeta.Ruta() + "/VKT").isEmpty());
    using db::Columna;
    using T = db::TipoDato;
    auto& con = *e.empresa.Conexion;
    // The customers' table already exists from the preparation and has to go before it can be
    // created again with the address columns this letter prints.
    con.Ejecutar("DROP TABLE EMP010");
    e.empresa.CrearTabla(10, {Columna("COD", T::Entero, 0, 1), Columna("NIF", T::Texto, 14), Columna("NOM", T::Texto, 50),
                              Columna("DIR", T::Texto, 40), Columna("POS", T::Entero), Columna("POB", T::Texto, 40),
                              Columna("PRO", T::Texto, 30), Columna("TEL", T::Texto, 40)});
    con.Ejecutar("INSERT INTO EMP010 (COD, NIF, NOM, DIR, POS, POB, PRO, TEL) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {1, "B41000001", "Ferreteria Sur", "Calle Feria 12", 41003, "Sevilla", "Sevilla", "954000000"});
    con.Ejecutar("INSERT INTO EMP010 (COD, NIF, NOM, DIR, POS, POB, PRO, TEL) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {2, "B11000002", "Bazar Levante", "Avenida del Puerto 3", 11006, "Cadiz", "Cadiz", "956000000"});
    e.EscribirIF(os::CodificarCp1252(LineaInforme(
                     "VKTGES", "CLIENTES", "Clientes",
                     {{"FIC", "10"}, {"CAM1", "NOM"}, {"CAM2", "DIR"}, {"CAM3", "POS"}, {"CAM4", "POB"}, {"CAM5", "TEL"},
                      {"ORD", "*"}}) +
                 "\r\n"));

    // The letter, written in the editor: the fields come from "Insertar Dato".
    TVentanaInformes lista(*e.empresa.App);
    lista.LeerFicheroInformes();
    TFormularioCartas c(*e.empresa.App);
    c.CodigoCarta = "DOCCLIENTES";
    c.NombreCarta = "Clientes";
    c.CamposDelInforme(*lista.FicheroGrid, "VKTGES", "CLIENTES");
    QStringList ofrecidos;
    c.AlMostrar = [&](TVentanaCartas& v) {
        QTimer::singleShot(50, [&] {
            // Picks a field as the user does. The timer is set first because the click opens the
            // menu, and the field must be in the text before the next insertPlainText. campo is
            // copied into the callback, which then does not depend on the parameter still
            // existing.
            auto elegir = [&](const QString& campo) {
                QTimer::singleShot(50, [&, campo] {
                    QMenu* m = nullptr;
                    Esperar([&] { return (m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; });
                    if (!m) return;
                    // Cleared for each menu, so after four choices the list holds the entries of
                    // the last menu and not four copies.
                    ofrecidos.clear();
                    QAction* a = nullptr;
                    for (QAction* x : m->actions()) {
                        ofrecidos << x->text();
                        // An entry reads like "009_NOM  Nombre". The space added to the code keeps
                        // a longer code with the same beginning from matching.
                        if (x->text().startsWith(campo + " ")) a = x;
                    }
                    // Triggering an action from code does not close its menu, so the menu is
                    // closed explicitly.
                    m->close();
                    if (a) a->trigger();
                });
                v.PanelBarraDatos->click();
            };
            elegir("009_NOM");
            v.Procesador->insertPlainText("\n");
            elegir("009_DIR");
            v.Procesador->insertPlainText("\n");
            elegir("009_POS");
            v.Procesador->insertPlainText(" ");
            elegir("009_POB");
            // Saving comes before close(), which would otherwise stop to ask about unsaved
            // changes.
            v.BotonGrabar->click();
            v.close();
        });
    };
    c.Execute();
    // The lookup lists them by code.
    EXPECT_EQ(ofrecidos, (QStringList{QString::fromUtf8("009_DIR  Dirección"), QString::fromUtf8("009_NOM  Nombre"),
                                      QString::fromUtf8("009_POB  Población"), QString::fromUtf8("009_POS  C.Postal"),
                                      QString::fromUtf8("009_TEL  Teléfonos")}));

    // The document output, one letter per customer on the test queue.
    const auto cerrojo = test::ReservarCola(servidor.Cola);
    // The queue is reserved only now that the letter is written, so the editor part does not keep
    // other tests waiting for it.
    ASSERT_TRUE(cerrojo);
    e.empresa.App->IGrafica = servidor.Cola;
    QFile::resize(servidor.Salida, 0);
    // The same table was handed to CamposDelInforme above, so the record is looked up again before
    // the query window receives the table.
    ASSERT_TRUE(lista.FicheroGrid->FindKey({"VKTGES", "CLIENTES"}));
    TVentanaQuery q(*e.empresa.App, *lista.FicheroGrid);
    q.PrepararCamposInforme();
    q.NombreAplicacion->SetText("VKTGES");
    q.Informe->SetText("CLIENTES");
    q.CargarDefinicionInforme();
    q.EjecutarFuncion(4);
    EXPECT_TRUE(e.avisos.Lineas.isEmpty()) << e.avisos.Lineas.join(";").toStdString();
    QByteArray pdf;
    for (int k = 0; k < 300 && !pdf.contains("%%EOF"); ++k) {
        QThread::msleep(100);
        QFile f(servidor.Salida);
        if (f.open(QIODevice::ReadOnly)) pdf = f.readAll();
    }
    ASSERT_TRUE(pdf.startsWith("%PDF")) << "no job reached the queue (" << pdf.size() << " bytes)";
    const QString trabajo = e.empresa.Carpeta.Fichero("cartas.pdf");
    test::EscribirBytes(trabajo, pdf);
    const QString texto = test::TextoPdf(trabajo);
    QStringList paginas;
    for (const QString& p : texto.split(QChar('\f'), Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty()) paginas << p.trimmed();
    // Lines are kept here, unlike in the previous test, because the layout of the address is part
    // of the result: the postcode and town share the third line. Customer 2 comes first, so the
    // letters follow the name and not the order of insertion.
    EXPECT_EQ(paginas, (QStringList{"Bazar Levante\nAvenida del Puerto 3\n11006 Cadiz",
                                    "Ferreteria Sur\nCalle Feria 12\n41003 Sevilla"}))
        << texto.toStdString();
}

}  // namespace
