// "Generador de documentos": where a listing's letter is kept, the merge
// fields in red, pictures (JPEG converted, BMP as it is), the unsaved-change
// question; the merge itself; and the document output printing one letter
// per customer on the test print queue.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLockFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "platform/ui/Rtf.h"
#include "reporting/GeneradorDocumentos.h"
#include "reporting/GeneradorInformes.h"
#include "reporting/InformesUsuarioPrueba.h"

using namespace vkt;
using test::LineaInforme;

namespace {

// The colour of the first character of text t in a document; invalid when absent.
QColor ColorDe(QTextDocument& d, const QString& t) {
    const QTextCursor c = d.find(t);
    if (c.isNull()) return {};
    QTextCursor uno(&d);
    uno.setPosition(c.selectionStart() + 1);
    return uno.charFormat().foreground().color();
}

class Documentos : public testing::Test {
protected:
    void SetUp() override {
        QString motivo;
        if (!e.Preparar(test::MotorPrueba::Escritorio, motivo)) GTEST_SKIP() << motivo.toStdString();
        e.empresa.App->BDatos = "EMP";
    }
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
    bool visto = false;
    c.AlMostrar = [&](TVentanaCartas& v) {
        QTimer::singleShot(50, [&] {
            visto = true;
            EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Generación de documentos. [DOCVENTAS] Ventas"));
            EXPECT_EQ(v.NombreFichero, e.Datos() + "/DOCVENTAS.RTF");
            EXPECT_EQ(v.FicheroFields->RecordCount(), 1);
            v.Procesador->insertPlainText("Estimado ");
            v.InsertarCampo("009_NOM");
            v.Procesador->insertPlainText(":");
            EXPECT_EQ(ColorDe(*v.Procesador->document(), "[009_NOM]"), QColor(Qt::red));
            EXPECT_NE(ColorDe(*v.Procesador->document(), ":"), QColor(Qt::red));
            // Unsaved: No keeps the editor open with the text.
            e.avisos.Respuesta = 0;
            v.close();
            EXPECT_TRUE(v.isVisible());
            EXPECT_EQ(e.avisos.Preguntas.size(), 1);
            EXPECT_EQ(e.avisos.Preguntas.value(0),
                      QString::fromUtf8("Se han realizado modificaciones en el documento que no han sido grabadas"));
            v.BotonGrabar->click();
            EXPECT_FALSE(v.HayModificacion);
            test::CapturaInforme(v, "generador_documentos.png");
            v.close();
            EXPECT_FALSE(v.isVisible());
            EXPECT_EQ(e.avisos.Preguntas.size(), 1);
        });
    };
    c.Execute();
    EXPECT_TRUE(visto);
    QFile f(e.Datos() + "/DOCVENTAS.RTF");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QTextDocument d;
    ui::DocumentoDeRtf(QString::fromLatin1(f.readAll()), d);
    EXPECT_EQ(d.toPlainText(), "Estimado [009_NOM]:");
    EXPECT_EQ(ColorDe(d, "[009_NOM]"), QColor(Qt::red));
    // The document output prints the letter the editor saved.
    EXPECT_EQ(FicheroDocumentoInforme(*e.empresa.App, "VENTAS"), f.fileName());
}

TEST_F(Documentos, DosJpegSeConviertenEnLosMapasUnoYDosYUnBmpSeInsertaComoEs) {
    const QString jpg = Imagen("foto.jpg", "JPG"), bmp = Imagen("logo.bmp", "BMP");
    TVentanaCartas v(*e.empresa.App, "DOCVENTAS", "Ventas");
    const QString temp = QDir::cleanPath(e.empresa.App->RutaTemporalesC);
    EXPECT_EQ(QDir::cleanPath(v.InsertarImagen(jpg)), temp + "/EMP1.BMP");
    EXPECT_EQ(v.InsertarImagen(bmp), bmp);
    EXPECT_EQ(QDir::cleanPath(v.InsertarImagen(jpg)), temp + "/EMP2.BMP");
    for (const char* n : {"/EMP1.BMP", "/EMP2.BMP"}) {
        QFile f(temp + n);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
        EXPECT_TRUE(f.read(2) == "BM") << n;
    }
    EXPECT_EQ(v.NImagenesJpg, 2);
    EXPECT_TRUE(v.HayModificacion);
    EXPECT_EQ(v.Procesador->document()->toPlainText().count(QChar::ObjectReplacementCharacter), 3);
    // A file that is no picture is refused with a message, nothing inserted.
    EXPECT_EQ(v.InsertarImagen(e.empresa.Carpeta.Fichero("nada.jpg")), "");
    EXPECT_EQ(e.avisos.Lineas.size(), 1);
    EXPECT_EQ(v.NImagenesJpg, 2);
}

TEST(CombinacionDocumentos, LosCamposSeRellenanPorRegistroSoloSiEstanMarcadosParaCartas) {
    const QStringList campos{"NOM", "POB", "SAL"};
    const QVariantList valores{"Ferreteria Sur", "Sevilla", 100.5};
    const QStringList carta{"NOM", "POB"};
    const struct {
        const char* campo;
        const char* texto;
    } casos[] = {{"009_NOM", "Ferreteria Sur"}, {"013_POB", "Sevilla"}, {"025_NOM", "Ferreteria Sur"},
                 {"009_SAL", ""}, {"010_NOM", ""}, {"009_COD", ""}};
    for (const auto& c : casos) EXPECT_EQ(TextoCombinacion(c.campo, campos, valores, carta), c.texto) << c.campo;

    QTextDocument d;
    d.setPlainText("Estimado [009_NOM], de [013_POB] [009_SAL].");
    CombinarDocumento(d, [&](const QString& c) { return TextoCombinacion(c, campos, valores, carta); });
    EXPECT_EQ(d.toPlainText(), "Estimado Ferreteria Sur, de Sevilla .");
}

TEST_F(Documentos, ElEditorOfreceLosCamposDelInformeMarcadosParaCartas) {
    auto t = CrearTablaInformes();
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
    const auto cerrojo = test::ReservarCola(servidor.Cola);
    ASSERT_TRUE(cerrojo);
    e.empresa.App->IGrafica = servidor.Cola;
    QFile::resize(servidor.Salida, 0);

    // The letter as the editor saves it, in the data folder.
    QDir().mkpath(e.Datos());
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
    ASSERT_EQ(v.CondicionListado(), "(POB='Cadiz')");
    v.EjecutarFuncion(4);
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
    const QStringList paginas = texto.split(QChar('\f'), Qt::SkipEmptyParts);
    QStringList conTexto;
    for (const QString& p : paginas)
        if (!p.trimmed().isEmpty()) conTexto << p.simplified();
    EXPECT_EQ(conTexto, (QStringList{"Estimado Bazar O'Neill, de Cadiz", "Estimado Drogueria Centro, de Sevilla",
                                     "Estimado Ferreteria Sur, de Sevilla"}))
        << texto.toStdString();
}

}  // namespace
