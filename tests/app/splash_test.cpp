// Splash progress, background picture, field painting, colours.
#include <gtest/gtest.h>

#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QWidget>

#include "app/Aplicacion.h"
#include "app/Splash.h"
#include "comun/Entorno.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Colores.h"
#include "platform/ui/ControlPintable.h"

using namespace vkt;

namespace {

// Checks what the application object shows on screen, using small Qt windows built by the tests.
// The fixture gives a window a gauge, labels and a picture with object names, and hands it over
// with EstablecerSplash; progress calls on the application must then show up in those widgets. The
// remaining tests stand apart from the fixture: they cover the choice of the background file, the
// Windows version rule, the painting of a widget tree and the conversion between Windows colour
// numbers and QColor.
struct Splash : ::testing::Test {
    void SetUp() override {
        barra = new QProgressBar(&ventana);
        barra->setObjectName("Barra");
        barra->setRange(0, 100);
        for (int i = 1; i <= 2; ++i) {
            etiquetas[i] = new QLabel(&ventana);
            etiquetas[i]->setObjectName(QString("LabelProceso%1").arg(i));
        }
        (new QLabel(&ventana))->setObjectName("ImagenVKT");  // the other brand pictures are absent
        app.EstablecerSplash(&ventana);
    }
    // Declared before app, so the window handed to EstablecerSplash outlives the application
    // object. It also deletes its child widgets.
    QWidget ventana;
    QProgressBar* barra = nullptr;
    // Slot 0 stays null so that the index matches the number in the object name, as in
    // LabelProceso2.
    QLabel* etiquetas[3] = {};
    TAplicacion app;
};

TEST_F(Splash, ElProgresoLlegaALaBarraYALasEtiquetas) {
    // The hooks of the lower layers reach the splash too.
    app.Servicios.Procesar(40);
    app.Servicios.ProcesarLabelSplash(2, "Comprobando ficheros");
    EXPECT_EQ(barra->value(), 40);
    EXPECT_EQ(etiquetas[2]->text(), "Comprobando ficheros");
    app.Procesar(true, 0);  // redraws the pictures that exist, skips the rest
    EXPECT_EQ(barra->value(), 0);
    // The window has labels 1 and 2 only; an unknown number is ignored.
    EXPECT_NO_THROW(app.ProcesarLabelSplash(3, "no existe"));

    // With the object's Tag set nothing changes.
    app.Tag = 1;
    // The gauge stands at 0 from the call before, so a 90 that got through would show.
    app.Procesar(false, 90);
    app.ProcesarLabelSplash(1, "otro");
    EXPECT_EQ(barra->value(), 0);
    EXPECT_EQ(etiquetas[1]->text(), "");

    // A splash without its gauge is an error for the caller.
    app.Tag = 0;
    // Deleting a child also takes it out of its parent, so the window has no gauge left. Tag went
    // back to 0 first, or the call would be ignored instead of throwing.
    delete barra;
    EXPECT_THROW(app.Procesar(false, 10), db::ErrorBD);
}

TEST(FicheroImagen, LaMarcaEligeLaImagen) {
    test::CarpetaTemporal carpeta;
    TAplicacion app;
    app.DiscoPrograma = carpeta.Ruta();
    app.RutaRaiz = "\\VKT";
    struct Caso {
        bool orvane, zern, velmora;
        int tercero, web;
        QString fija, fichero;
    };
    // Zern alone gives the ZERN prefix, but together with EsOrvane the file is VKTGESH. With
    // Tercero 1 and web program 6, Velmora decides between QVO and TER. Without flags the web
    // program decides: 4 gives QVO, 15 gives ZERN and 3 keeps VKT.
    const Caso casos[] = {
        {false, false, false, 0, 0, "", "VKTGES.JPG"},     {false, true, false, 0, 0, "", "ZERNGES.JPG"},
        {true, true, false, 0, 0, "", "VKTGESH.JPG"},      {false, true, false, 0, 0, "FONDO", "ZERNFONDO.JPG"},
        {false, false, true, 1, 6, "", "QVOGES.JPG"},      {false, false, false, 1, 6, "", "TERGES.JPG"},
        {false, false, false, 0, 4, "FONDO", "QVOGES.JPG"}, {false, false, false, 0, 15, "", "ZERNGES.JPG"},
        {false, false, false, 0, 3, "FONDO", "VKTFONDO.JPG"},
    };
    for (const Caso& c : casos) {
        // One application object serves all cases, so each case sets all five fields and inherits
        // nothing from the one before.
        app.EsOrvane = c.orvane;
        app.Zern = c.zern;
        app.Velmora = c.velmora;
        app.Tercero = c.tercero;
        app.ProgramaWeb = c.web;
        EXPECT_EQ(app.FicheroImagen(c.fija), carpeta.Ruta() + "/VKT/VKTGES/" + c.fichero) << c.fichero.toStdString();
    }
    // A fixed name with path parts is refused, so it cannot lead out of the picture folder.
    EXPECT_THROW(app.FicheroImagen("../../etc/x"), db::ErrorBD);
}

TEST(WindowsNoPreparado, SoloDesdeLaVersion61SinMarca) {
    struct Caso {
        int mayor, menor;
        bool marca, resultado;
    };
    // The range is closed above too: 6.1 and 6.2 without the mark give true, while 6.0 and 10.0
    // give false.
    for (const Caso& c : {Caso{6, 0, false, false}, Caso{6, 0, true, false}, Caso{6, 1, false, true},
                          Caso{6, 2, false, true}, Caso{6, 2, true, false}, Caso{10, 0, false, false}})
        EXPECT_EQ(WindowsNoPreparado(c.mayor, c.menor, c.marca), c.resultado) << c.mayor << "." << c.menor;
    TAplicacion app;
    EXPECT_FALSE(app.WindowsNoPreparado());  // not Windows
}

// A data-bound control as the entry fields will be.
struct CampoPrueba : QLineEdit, ui::ControlPintable {
    using QLineEdit::QLineEdit;
    // Counts the calls instead of drawing, so a test can tell one pass from two.
    void Pintar() override { ++veces; }
    int veces = 0;
};

TEST(PintarCampos, PintaLosControlesYBlanqueaLosPaneles) {
    QWidget ventana;
    auto* panel = new QFrame(&ventana);
    auto* titulado = new QFrame(&ventana);
    titulado->setProperty("PanelTitulado", true);
    // A visible frame to start with, so that keeping it in the first pass and losing it in the
    // second can be told apart.
    titulado->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* grupo = new QGroupBox(panel);
    auto* campo = new CampoPrueba(grupo);  // nested controls are reached too
    auto* etiqueta = new QLabel(&ventana);  // a frame, but no panel
    const QColor antes = panel->palette().color(QPalette::Window);
    TAplicacion app;

    // With DisenoBlanco still unset, this pass paints the fields but leaves colours and frames as
    // they were.
    app.PintarCampos(&ventana);
    EXPECT_EQ(campo->veces, 1);
    EXPECT_EQ(panel->palette().color(QPalette::Window), antes);
    EXPECT_EQ(titulado->frameStyle(), QFrame::Panel | QFrame::Raised);

    app.DisenoBlanco = true;
    app.PintarCampos(&ventana);
    EXPECT_EQ(campo->veces, 2);
    for (QWidget* w : {static_cast<QWidget*>(panel), static_cast<QWidget*>(titulado), static_cast<QWidget*>(grupo)})
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(titulado->frameStyle(), int(QFrame::NoFrame));
    EXPECT_NE(etiqueta->palette().color(QPalette::Window), QColor(255, 255, 255));
}

TEST(Colores, EnteroBGRDeWindows) {
    struct Caso {
        int valor;
        QColor color;
    };
    // Red is the low byte: 255 is pure red, and 14805187 is 0xE1E8C3, which reads backwards as C3,
    // E8, E1.
    for (const Caso& c : {Caso{14805187, QColor(0xC3, 0xE8, 0xE1)}, Caso{0, QColor(0, 0, 0)},
                          Caso{0xFFFFFF, QColor(255, 255, 255)}, Caso{255, QColor(255, 0, 0)},
                          Caso{ui::ColorRGB(200, 221, 244), QColor(200, 221, 244)}}) {
        EXPECT_EQ(ui::ColorDesdeBGR(c.valor), c.color) << c.valor;
        EXPECT_EQ(ui::BGRDesdeColor(c.color), c.valor);
    }
    // The high bit marks an index into the system colours, not a BGR value. The colour depends on
    // the desktop, so the test only asks for a valid one.
    EXPECT_TRUE(ui::ColorDesdeBGR(int(0x8000000F)).isValid());  // button face of the system
}

}  // namespace
