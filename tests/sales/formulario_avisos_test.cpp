// The notice dialog, shown offscreen: which notices a document shows, the
// window and how it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "sales/FormularioAvisos.h"

using namespace vkt;

namespace {

// Runs `accion` on the modal window once it is up.
void AlAbrirse(std::function<void(TVentanaAvisos*)> accion) {
    // Must be called before the dialog opens: Execute blocks, and the zero timer then fires from
    // the dialog's own event loop.
    QTimer::singleShot(0, [accion] {
        auto* v = dynamic_cast<TVentanaAvisos*>(QApplication::activeModalWidget());
        // The cast gives null both when no modal widget is up and when the modal one is of another
        // class; either way the timer is queued again.
        if (!v) {
            // Not up yet: look again shortly.
            AlAbrirse(accion);
            return;
        }
        accion(v);
    });
}

// A notice needs a "*" at the document's place in the marks and a text that is not blank. For
// invoices that is the fourth mark, so "---*-" shows and "***", padded to "***--", does not. Blank
// lines are cut from the end but kept at the start.
TEST(FormularioAvisos, QueAvisoMuestraCadaDocumento) {
    struct Caso {
        const char* avi;
        int posicion;
        const char* texto;
        const char* resultado;
    };
    const Caso casos[] = {
        {"---*-", daFacturas, "Cobrar al contado", "Cobrar al contado"},
        {"***", daFacturas, "Cobrar al contado", ""},  // shorter than the position: padded with "-"
        {"", daPresupuestos, "x", ""},
        {"*****", daFinVenta, "", ""},
        {"*****", daPedidos, "\n \r\n\n", ""},
        {"*----", daPresupuestos, "Línea 1\nLínea 2\n\n  \n", "Línea 1\nLínea 2"},
        {"*----", daPresupuestos, "\nTras un blanco", "\nTras un blanco"},
        {"-*---", daPresupuestos, "x", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoAvisoDocumento(c.avi, c.posicion, QString::fromUtf8(c.texto)), QString::fromUtf8(c.resultado))
            << c.avi << " " << c.posicion;
}

TEST(FormularioAvisos, VentanaModalQueSeCierraConOKOConLaCruz) {
    QString texto;
    for (int i = 1; i <= 40; ++i) texto += QStringLiteral("Línea %1 del aviso\n").arg(i);
    for (bool conBoton : {true, false}) {
        bool vista = false;
        // Capturing by reference holds because Execute returns only after this action has closed
        // the window, within the same round.
        AlAbrirse([&](TVentanaAvisos* v) {
            vista = true;
            EXPECT_EQ(v->windowTitle(), "Aviso");
            EXPECT_EQ(v->size(), QSize(682, 301));
            EXPECT_EQ(v->minimumSize(), v->maximumSize());
            EXPECT_TRUE(v->TextoAviso->isReadOnly());
            // Each of the 40 lines ends in a newline, so an empty 41st block follows the last.
            EXPECT_EQ(v->TextoAviso->document()->blockCount(), 41);
            EXPECT_TRUE(v->TextoAviso->toPlainText().startsWith("Línea 1 del aviso\nLínea 2"));
            EXPECT_GT(v->TextoAviso->verticalScrollBar()->maximum(), 0);
            EXPECT_EQ(v->BitBtn1->text(), "OK");
            if (conBoton)
                v->BitBtn1->click();
            else
                v->close();
        });
        TFormularioAvisos avisos;
        avisos.TextoAviso = texto;
        // The result is false for both ways of closing, so only `vista` proves that the window
        // appeared.
        EXPECT_FALSE(avisos.Execute());
        EXPECT_TRUE(vista);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(FormularioAvisos, ElFormularioSoloMuestraAvisosConTexto) {
    bool vista = false;
    AlAbrirse([&](TVentanaAvisos* v) {
        vista = true;
        EXPECT_EQ(v->TextoAviso->toPlainText(), "Pedir albarán firmado");
        v->BitBtn1->click();
    });
    EXPECT_TRUE(MostrarAvisoCliente(nullptr, "---*", daFacturas, "Pedir albarán firmado\n\n"));
    EXPECT_TRUE(vista);
    // Nothing shown: returns at once without a window.
    EXPECT_FALSE(MostrarAvisoCliente(nullptr, "---*", daFacturas, "\n"));
    // The text is good but the fourth mark is "-". No closing action is queued here, so a window
    // opened by mistake would block the test.
    EXPECT_FALSE(MostrarAvisoCliente(nullptr, "--*--", daFacturas, "Texto"));
}

}  // namespace
