// The keyboard back in a window after a modal window of its own closed: a
// pop-up of the closed window still up when the window system gave the
// window the keyboard back leaves the toolkit without an active window; the
// window then gets it again, with its focus where it stood. Where the window
// system gives the keyboard elsewhere, or another window is active, nothing
// changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

#include "platform/ui/Activacion.h"

using namespace vkt;

namespace {

struct Ventana {
    QWidget Marco;
    QLineEdit* Primero = new QLineEdit(&Marco);
    QLineEdit* Segundo = new QLineEdit(&Marco);
    Ventana() {
        auto* capa = new QVBoxLayout(&Marco);
        capa->addWidget(Primero);
        capa->addWidget(Segundo);
        Marco.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Marco));
        Segundo->setFocus();
    }
};

// The window system's keyboard to Ventana while a pop-up of a dialog that
// has just closed is still up; then the pop-up goes with its dialog.
void CerrarDialogoConEmergenteAbierta(QWidget& Ventana) {
    auto dialogo = std::make_unique<QDialog>(&Ventana);
    dialogo->show();
    dialogo->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialogo.get(); }));
    auto* emergente = new QWidget(dialogo.get(), Qt::Popup);
    emergente->resize(80, 40);
    emergente->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == emergente; }));
    dialogo->hide();
    Ventana.windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == Ventana.windowHandle(); }));
    dialogo.reset();
    QApplication::processEvents();
}

TEST(Activacion, LaVentanaRecuperaElTecladoQueUnaEmergenteDelDialogoDejoSinDueno) {
    Ventana v;
    ASSERT_EQ(QApplication::focusWidget(), v.Segundo);
    CerrarDialogoConEmergenteAbierta(v.Marco);
    // The state the toolkit is left in: the keyboard nowhere.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    ui::RecuperarActivacion(v.Primero);
    EXPECT_EQ(QApplication::activeWindow(), &v.Marco);
    EXPECT_EQ(QApplication::focusWidget(), v.Segundo);
    // A click's cursor and the keys land again.
    v.Primero->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), "12");
    EXPECT_EQ(v.Primero->text(), "12");
}

TEST(Activacion, ConOtraVentanaActivaNadaCambia) {
    Ventana v, otra;
    ASSERT_EQ(QApplication::activeWindow(), &otra.Marco);
    ui::RecuperarActivacion(&v.Marco);
    EXPECT_EQ(QApplication::activeWindow(), &otra.Marco);
    // Nor when the window system has given the keyboard to the other one.
    CerrarDialogoConEmergenteAbierta(otra.Marco);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    ui::RecuperarActivacion(&v.Marco);
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
    ui::RecuperarActivacion(nullptr);
}

}  // namespace
