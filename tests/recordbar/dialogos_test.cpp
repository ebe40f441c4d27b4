/*
 * Checks the layout, keys and answers of the program's own dialogs: the notice, the yes/no
 * question, the help text and the progress window. A TFormulario object carries the texts and
 * options, a TVentana window is laid out from it when constructed, and the question leaves its
 * answer in the object's Salida; the options are therefore filled in before the window is built.
 * Many tests build the window directly and read its geometry or send it keys. Others go through
 * the helpers and the message service, which are shared by the whole program, so those tests close
 * the progress window or remove the service before they end.
 */
#include "recordbar/Dialogos.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <functional>
#include <vector>

#include "platform/ui/Avisos.h"
#include "recordbar/Formularios.h"

namespace vkt {
namespace {

// A window of its own shown over the program's window stands inside that
// window's area, centred, under its top (never over its title bar).
TEST(Dialogos, UnaVentanaPropiaSeAbreDentroDeLaVentanaDelPrograma) {
    QMainWindow principal;
    principal.setGeometry(40, 60, 700, 480);  // inside the test screen
    principal.show();
    principal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    // It has no parent, so MostrarVentana has to find the program's window by itself.
    QWidget dialogo;
    dialogo.resize(300, 200);
    MostrarVentana(&dialogo);
    // Centred across: 40 + (700 - 300) / 2 = 240. Down, it stands 2 points under the window's top
    // at 60.
    EXPECT_EQ(dialogo.pos(), QPoint(40 + (700 - 300) / 2, 62));
    EXPECT_TRUE(principal.geometry().contains(dialogo.geometry()));
}

TEST(Dialogos, AvisoDeUnaLineaBajaAlCentroYConservaElAncho) {
    TFormularioAviso2 d;
    d.Mensaje1 = QStringLiteral("Faltan datos para grabar registro");
    TVentanaAviso2 v(d);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Mensaje informativo"));
    EXPECT_EQ(v.size(), QSize(448, 105));
    // With a single line the label stands at 27; with two lines it stands at 17, as the next test
    // checks.
    EXPECT_EQ(v.EtiquetaMensaje1->y(), 27);
    EXPECT_EQ(v.EtiquetaMensaje2->y(), 45);
    EXPECT_EQ(v.BotonOK->geometry(), QRect(230, 61, 117, 44));
    // The window is never shown, so isVisible would be false for any label; isVisibleTo tells
    // whether it would appear along with the window.
    EXPECT_FALSE(v.EtiquetaDireccion->isVisibleTo(&v));
}

TEST(Dialogos, UnaLineaLargaEnsanchaAvisoYPregunta) {
    const QString largo = QStringLiteral("Una línea de aviso bastante más larga que el ancho de diseño de la ventana");
    TFormularioAviso2 d;
    d.Mensaje1 = QStringLiteral("Corta");
    d.Mensaje2 = largo;
    TVentanaAviso2 v(d);
    // Measured with the label's own font, so the expected sizes follow whatever font the machine
    // has.
    const int w = QFontMetrics(v.EtiquetaMensaje1->font()).horizontalAdvance(largo);
    // Guards the test itself: a text that fitted the design width would widen nothing.
    ASSERT_GT(w, 300);
    EXPECT_EQ(v.EtiquetaMensaje1->y(), 17);
    EXPECT_EQ(v.EtiquetaMensaje1->width(), w);
    EXPECT_EQ(v.EtiquetaMensaje2->width(), w);
    // The button is centred under the text, which starts 140 points in. For w = 500, x is 383 / 2
    // + 140 = 331 and the window is 660 wide.
    EXPECT_EQ(v.BotonOK->x(), (w - 117) / 2 + 140);
    EXPECT_EQ(v.width(), w + 160);

    TFormularioConfirmar c;
    c.Mensaje1 = largo;
    TVentanaConfirmar p(c);
    // The two buttons are centred as one block of 2 x 117 = 234. For w = 500, Yes stands at 273
    // and No at 390.
    EXPECT_EQ(p.BotonSI->x(), (w - 234) / 2 + 140);
    EXPECT_EQ(p.BotonNOActivo->x(), p.BotonSI->x() + 117);
    EXPECT_EQ(p.width(), w + 160);
}

// A text wider than the screen (an engine's message with a path, as a
// failed start once showed it in a box 1,716 points wide) wraps at its words:
// the dialog stays inside the screen's work area, each line shows whole, one
// under the other, and the buttons stand under the last line.
TEST(Dialogos, UnTextoMasAnchoQueLaPantallaSeParteEnLineas) {
    const QString largo = QStringLiteral(
        "No se ha podido conectar con la base de datos /home/tienda/.local/share/VKTGES/C/VKT/VKTVKT/DATOS/VKT.GDB: "
        "I/O error during \"lock\" operation for file \"/home/tienda/.local/share/VKTGES/C/VKT/VKTVKT/DATOS/VKT.GDB\" "
        "Database already opened with engine instance, incompatible with current");
    // The work area leaves out task bars and the like, so it can be smaller than the screen.
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    struct Caso {
        QString m1, m2;
    };
    for (const Caso& c : {Caso{QStringLiteral("Error en proceso: Marcando bases de datos como actualizables"), largo},
                          Caso{largo, QString()}, Caso{largo, largo}}) {
        SCOPED_TRACE(c.m2.isEmpty() ? "one line" : c.m1 == largo ? "two long lines" : "long second line");
        TFormularioAviso2 a;
        a.Mensaje1 = c.m1;
        a.Mensaje2 = c.m2;
        TVentanaAviso2 aviso(a);
        TFormularioConfirmar p;
        p.Mensaje1 = c.m1;
        p.Mensaje2 = c.m2;
        TVentanaConfirmar pregunta(p);
        // Both states of the question's buttons are listed, since the hidden ones must be placed
        // under the text too: a key press can bring them into view.
        const std::vector<std::pair<QDialog*, std::vector<QWidget*>>> ventanas = {
            {&aviso, {aviso.BotonOK}},
            {&pregunta, {pregunta.BotonSI, pregunta.BotonSIActivo, pregunta.BotonNo, pregunta.BotonNOActivo}}};
        for (const auto& [v, botones] : ventanas) {
            v->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
            EXPECT_LE(v->frameGeometry().width(), pantalla.width() - 40) << v->size().width();
            EXPECT_TRUE(pantalla.contains(v->frameGeometry())) << v->frameGeometry().x() << "," << v->frameGeometry().y();
            // The loop sees only QDialog pointers, so the labels are found by object name; both
            // windows must keep these names.
            auto* l1 = v->findChild<QLabel*>(QStringLiteral("EtiquetaMensaje1"));
            auto* l2 = v->findChild<QLabel*>(QStringLiteral("EtiquetaMensaje2"));
            ASSERT_TRUE(l1 && l2);
            EXPECT_EQ(l1->text(), c.m1);
            EXPECT_EQ(l2->text(), c.m2);
            // The buttons are measured from the last line that has text, as an empty second label
            // says nothing about where the text ends.
            QLabel* ultima = c.m2.isEmpty() ? l1 : l2;
            for (QLabel* l : {l1, l2}) {
                if (l->text().isEmpty()) continue;
                // heightForWidth gives the height the wrapped text needs at the label's present
                // width; a lower label would cut off its last rows.
                EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->objectName().toStdString();
                EXPECT_LE(l->geometry().right(), v->width());
            }
            if (!c.m2.isEmpty()) EXPECT_GT(l2->y(), l1->geometry().bottom());
            EXPECT_GT(ultima->height(), 3 * QFontMetrics(ultima->font()).height());  // a few rows
            for (QWidget* b : botones) {
                EXPECT_GT(b->y(), ultima->geometry().bottom()) << b->objectName().toStdString();
                EXPECT_LE(b->geometry().bottom(), v->height());
            }
        }
    }
}

TEST(Dialogos, ElEnlaceDaUnAnchoMinimoSoloAlAviso) {
    TFormularioAviso2 d;
    d.Mensaje1 = QStringLiteral("Hay una versión nueva");
    d.VerLabel = true;
    d.TituloLabel = QStringLiteral("Descargar");
    d.DireccionLabel = QStringLiteral("https://example.invalid/");
    TVentanaAviso2 v(d);
    // The message is short, so this width comes from the link; a short notice without one is 448
    // wide.
    EXPECT_EQ(v.width(), 533);
    EXPECT_TRUE(v.EtiquetaDireccion->isVisibleTo(&v));
}

TEST(Dialogos, IntroCierraElAvisoYEscapeNo) {
    TFormularioAviso2 d;
    d.Mensaje1 = QStringLiteral("Aviso");
    TVentanaAviso2 v(d);
    v.show();
    // A notice has nothing to cancel, so Escape must leave it open.
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_TRUE(v.isVisible());
    QTest::keyClick(&v, Qt::Key_Return);
    EXPECT_FALSE(v.isVisible());
}

// Each case gives the button selected at the start, the keys pressed and the expected answer. From
// Yes, Right then Left comes back to Yes and Enter accepts it; from No, Right stays on No. Escape
// answers No even with Yes selected.
TEST(Dialogos, TeclasDeLaPregunta) {
    struct Caso {
        bool si;
        std::vector<Qt::Key> teclas;
        bool salida;
    };
    const Caso casos[] = {
        {false, {Qt::Key_Return}, false},
        {true, {Qt::Key_Return}, true},
        {true, {Qt::Key_Right, Qt::Key_Left, Qt::Key_Enter}, true},
        {true, {Qt::Key_Right, Qt::Key_Return}, false},
        {false, {Qt::Key_Right, Qt::Key_Return}, false},
        {true, {Qt::Key_Escape}, false},
    };
    for (const Caso& c : casos) {
        TFormularioConfirmar d;
        d.Mensaje1 = QStringLiteral("¿Borrar el registro?");
        d.EsBotonSI = c.si;
        TVentanaConfirmar v(d);
        v.show();
        // Each answer has two overlapping states, plain and active, and just one of each is shown.
        // With Yes selected these are BotonSIActivo and BotonNo.
        EXPECT_EQ(v.BotonSIActivo->isVisible(), c.si);
        EXPECT_EQ(v.BotonNo->isVisible(), c.si);
        EXPECT_EQ(v.BotonSI->isVisible(), !c.si);
        EXPECT_EQ(v.BotonNOActivo->isVisible(), !c.si);
        for (Qt::Key k : c.teclas) QTest::keyClick(&v, k);
        EXPECT_EQ(d.Salida, c.salida) << c.si << " " << c.teclas.size();
        EXPECT_FALSE(v.isVisible());
    }
}

TEST(Dialogos, UnClicEnSiONoResponde) {
    for (bool si : {true, false}) {
        TFormularioConfirmar d;
        TVentanaConfirmar v(d);
        v.show();
        // These are the two buttons that show while No is selected.
        QTest::mouseClick(si ? v.BotonSI : v.BotonNOActivo, Qt::LeftButton);
        EXPECT_EQ(d.Salida, si);
        EXPECT_FALSE(v.isVisible());
    }
}

TEST(Dialogos, ImagenesDeLosEstilos) {
    struct Caso {
        int tipo;
        const char *si, *siActivo, *no, *noActivo;
    };
    // Style 4 pairs its own Yes images with the No images of TIPO3, and an unknown style such as 9
    // falls back to those of style 0.
    const Caso casos[] = {
        {0, "SIOFF", "SION", "NOOFF", "NOON"},
        {2, "TIPO2SIOFF", "TIPO2SION", "TIPO2NOOFF", "TIPO2NOON"},
        {4, "TIPO4SIOFF", "TIPO4SION", "TIPO3NOOFF", "TIPO3NOON"},
        {9, "SIOFF", "SION", "NOOFF", "NOON"},
    };
    for (const Caso& c : casos) {
        TFormularioConfirmar d;
        d.Tipo = c.tipo;
        TVentanaConfirmar v(d);
        EXPECT_EQ(v.BotonSI->Imagen(), QLatin1String(c.si));
        EXPECT_EQ(v.BotonSIActivo->Imagen(), QLatin1String(c.siActivo));
        EXPECT_EQ(v.BotonNo->Imagen(), QLatin1String(c.no));
        EXPECT_EQ(v.BotonNOActivo->Imagen(), QLatin1String(c.noActivo));
    }
}

// The helpers run the modal windows; a queued call answers them.
TEST(Dialogos, LosAyudantesModalesPorElServicio) {
    // Installs the real dialogs as the message service, so the helpers below open windows.
    RegistrarDialogos();
    const auto pulsar = [](Qt::Key k) {
        // Must be queued before the helper is called: the helper blocks in its own event loop, and
        // only there does the timer fire and find the modal window. Queued afterwards, it would
        // never run.
        QTimer::singleShot(0, [k] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, k);
        });
    };
    pulsar(Qt::Key_Return);
    EXPECT_TRUE(Confirmar(QStringLiteral("¿Seguro?"), QString(), true));
    pulsar(Qt::Key_Escape);
    EXPECT_FALSE(ConfirmarTipo(3, QStringLiteral("¿Seguro?"), QString(), true));
    pulsar(Qt::Key_Return);
    MostrarAviso(QStringLiteral("Faltan datos para grabar registro"), QString());
    // Unlike the notice, the help window does close with Escape.
    pulsar(Qt::Key_Escape);
    MostrarAyuda(QStringLiteral("F1 ayuda"), 0, 0);
    // Leaves no service behind for the tests that follow.
    ui::EstablecerServicioAvisos(nullptr);
}

TEST(Dialogos, TamanosDeLaAyuda) {
    TFormularioAyuda d;
    d.Mensaje = QStringLiteral("Texto de ayuda");
    TVentanaAyuda diseno(d);
    EXPECT_EQ(diseno.windowTitle(), QStringLiteral("Ventana de información"));
    // The design size, used while Ancho and Lineas keep their defaults.
    EXPECT_EQ(diseno.size(), QSize(492, 281));
    d.Ancho = 600;
    d.Lineas = 10;
    TVentanaAyuda v(d);
    // Ten lines give a label 150 high, with the panel 15 and the window 65 higher than that.
    // Across, the panel is 30 and the label 100 narrower than the 600 asked for.
    EXPECT_EQ(v.size(), QSize(600, 215));
    EXPECT_EQ(v.PanelGeneral->size(), QSize(570, 165));
    EXPECT_EQ(v.EtiquetaMensaje->size(), QSize(500, 150));
}

// Goes through all the top-level windows, so a progress window left behind by an earlier
// AbrirMensaje would be counted as well.
int VentanasDeProcesoVisibles() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<TVentanaMensaje*>(w) && w->isVisible()) ++n;
    return n;
}

TEST(Dialogos, VentanaDeProceso) {
    AbrirMensaje(QStringLiteral("Primero"), false);
    AbrirMensaje(QStringLiteral("Recalculando existencias"), false);
    // Opening a second message while one is open must not leave two windows on screen.
    EXPECT_EQ(VentanasDeProcesoVisibles(), 1);
    TVentanaMensaje* v = MensajeAbierto()->Ventana();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Proceso en curso ...."));
    EXPECT_EQ(v->EtiquetaMensaje->text(), QStringLiteral("Recalculando existencias"));
    EXPECT_EQ(v->EtiquetaMensaje->y(), 27);
    EXPECT_FALSE(v->Boton->isVisible());

    // Without a cancel button the pending messages wait.
    bool atendido = false;
    // A queued call runs only when events are processed, so the flag shows whether
    // ActualizarMensaje let them through. It must stay false until processEvents is called here.
    QMetaObject::invokeMethod(qApp, [&] { atendido = true; }, Qt::QueuedConnection);
    EXPECT_FALSE(ActualizarMensaje(QStringLiteral("Artículo 1")));
    EXPECT_EQ(v->EtiquetaProceso->text(), QStringLiteral("Artículo 1"));
    EXPECT_FALSE(atendido);
    QCoreApplication::processEvents();
    EXPECT_TRUE(atendido);

    AbrirMensaje(QStringLiteral("Con cancelación"), true);
    // Asked for again, because opening a message anew may have replaced the window.
    v = MensajeAbierto()->Ventana();
    // The cancel button moves the message up to 17, though it is still a single line.
    EXPECT_EQ(v->EtiquetaMensaje->y(), 17);
    EXPECT_EQ(v->Boton->geometry(), QRect(273, 61, 117, 44));
    EXPECT_FALSE(ActualizarMensaje(QStringLiteral("Paso 1")));
    // The click is seen by a later step: the window is painted, and its
    // button heard, a few times a second, not on every step of a long loop.
    QMetaObject::invokeMethod(qApp, [v] { QTest::mouseClick(v->Boton, Qt::LeftButton); }, Qt::QueuedConnection);
    bool cancelado = false;
    // Limits the wait to two seconds, so that a click that is never heard fails the test instead
    // of hanging it.
    QElapsedTimer reloj;
    reloj.start();
    int pasos = 0;
    while (!cancelado && reloj.elapsed() < 2000) cancelado = ActualizarMensaje(QStringLiteral("Paso %1").arg(++pasos));
    EXPECT_TRUE(cancelado);
    // The step that reports the cancel still shows its own text.
    EXPECT_EQ(v->EtiquetaProceso->text(), QStringLiteral("Paso %1").arg(pasos));
    CerrarMensaje();
    EXPECT_EQ(MensajeAbierto(), nullptr);
    EXPECT_EQ(VentanasDeProcesoVisibles(), 0);
    // With no window open, a step reports no cancel and a second close does nothing, so callers
    // need not check first.
    EXPECT_FALSE(ActualizarMensaje(QStringLiteral("Nada abierto")));
    CerrarMensaje();
}

// The progress window of a wait the user may end (a device's answer): while
// it is open the program's other windows take no key or click, its
// own button does, and Escape or its close button is the cancel; once it
// closes the other windows take input again. Without a cancel button Escape
// still hides the window, as before.
TEST(Dialogos, UnaEsperaSoloAtiendeASuVentanaYEscapeLaCancela) {
    QWidget otra;
    auto* campo = new QLineEdit(&otra);
    auto* boton = new QPushButton(QStringLiteral("Grabar"), &otra);
    boton->move(0, 40);
    int pulsado = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] { ++pulsado; });
    otra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&otra));

    // Starts from a known state: any earlier service is dropped before the real dialogs are
    // registered.
    ui::EstablecerServicioAvisos(nullptr);
    RegistrarDialogos();
    ui::Avisos().AbrirEspera(QStringLiteral("Escaneando imagen..."));
    TVentanaMensaje* v = MensajeAbierto()->Ventana();
    ASSERT_TRUE(v && v->Boton->isVisible());
    QTest::keyClicks(campo, QStringLiteral("abc"));
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(campo->text(), QString());
    EXPECT_EQ(pulsado, 0);
    // Input refused by the other window must not count as a cancel.
    EXPECT_FALSE(ui::Avisos().ActualizarEspera(QString()));
    for (const auto& cancelar : std::vector<std::function<void()>>{
             [&] { QTest::keyClick(v, Qt::Key_Escape); }, [&] { v->reject(); },
             [&] { QTest::mouseClick(v->Boton, Qt::LeftButton); }}) {
        // The cancel stays set once given, so it is cleared before each way of cancelling;
        // otherwise the first would make the other two pass.
        MensajeAbierto()->ProcesoCancelado = false;
        cancelar();
        EXPECT_TRUE(ui::Avisos().ActualizarEspera(QString()));
        EXPECT_TRUE(v->isVisible());  // the process closes its window
    }
    ui::Avisos().CerrarMensaje();
    EXPECT_EQ(MensajeAbierto(), nullptr);
    QTest::keyClicks(campo, QStringLiteral("abc"));
    QTest::mouseClick(boton, Qt::LeftButton);
    // Exactly "abc" and one click: what was typed during the wait was dropped, not kept and
    // delivered on closing.
    EXPECT_EQ(campo->text(), QStringLiteral("abc"));
    EXPECT_EQ(pulsado, 1);

    AbrirMensaje(QStringLiteral("Sin cancelar"), false);
    v = MensajeAbierto()->Ventana();
    QTest::keyClick(v, Qt::Key_Escape);
    // Escape only hides the window here; the message still has to be closed by its caller.
    EXPECT_FALSE(v->isVisible());
    CerrarMensaje();
    ui::EstablecerServicioAvisos(nullptr);
}

TEST(Dialogos, TamanosDeLaVentanaDeProceso) {
    struct Caso {
        // The size option, then the expected width of the process line, left edge of the button
        // and width of the window.
        int tamano, lineas, boton, ancho;
    };
    for (const Caso& c : {Caso{0, 393, 273, 544}, Caso{1, 245, 207, 400}, Caso{2, 644, 403, 800}}) {
        TFormularioMensaje f;
        f.Tamano = c.tamano;
        f.BotonCancelar = true;
        // Returns with the window still there to be measured, unlike the question's Execute, which
        // waits for an answer.
        f.Execute();
        EXPECT_EQ(f.Ventana()->EtiquetaProceso->width(), c.lineas);
        EXPECT_EQ(f.Ventana()->Boton->x(), c.boton);
        EXPECT_EQ(f.Ventana()->width(), c.ancho);
    }
}

}  // namespace
}  // namespace vkt
