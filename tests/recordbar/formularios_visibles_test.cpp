// A form shown in the main window's document area runs its show hook when it
// becomes visible: the first time, and again only after the program hid the
// form itself. A maximise, a restore, a minimise and back, and a form opened
// maximised over it and closed again leave the record on screen and its bar
// as they were; a form opened maximised over another keeps what it read.
// A field typed in and not left is left only for another control of its own
// form: other forms opened and closed over it and its frame's title-bar
// buttons run no exit, whatever kind of field it is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

#include "comun/AvisosPrueba.h"
#include "comun/BarraTitulo.h"
#include "comun/EmpresaPrueba.h"
#include "controls/Entrada.h"
#include "controls/Memoria.h"
#include "controls/Ruta.h"
#include "platform/db/Conexion.h"
#include "platform/ui/FormularioDe.h"
#include "recordbar/BarraPruebaComun.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

class FormulariosVisibles : public testing::Test {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(test::MotorPrueba::Escritorio, motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(17, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40)});
        empresa.Conexion->Ejecutar("INSERT INTO EMP017 (COD, NOM) VALUES (?, ?)", {5, "Cinco"});
        principal = new QMainWindow;
        area = new QMdiArea(principal);
        principal->setCentralWidget(area);
        principal->resize(1024, 700);
        principal->show();
        principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
    }
    void TearDown() override { delete principal.data(); }

    // A form framed in the area, its show hook counted.
    QMdiSubWindow* Abrir(std::unique_ptr<test::FormularioBarra>& f, const char* nombre, int& muestras) {
        f = std::make_unique<test::FormularioBarra>(empresa.App.get(), 17, nombre);
        f->ventana->OnShow = [&muestras](QWidget* s) {
            ++muestras;
            MostrarVentana(s);
        };
        QMdiSubWindow* marco = area->addSubWindow(f->ventana);
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->show();
        area->setActiveSubWindow(marco);
        QApplication::processEvents();
        return marco;
    }
    // The record 5 read by its key, as typed.
    static void Leer(test::FormularioBarra& f) {
        f.codigo->SetValor(5);
        f.barra->SalidaCampoClave(1, f.codigo);
        QApplication::processEvents();
    }
    static void Esperar() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    test::EmpresaPrueba empresa;
    test::EnServicio<test::AvisosGrabados> avisos;
    QPointer<QMainWindow> principal;
    QMdiArea* area = nullptr;
    std::unique_ptr<test::FormularioBarra> a, b;
};

TEST_F(FormulariosVisibles, MaximizarRestaurarYCubrirNoBorranElRegistro) {
    int muestrasA = 0, muestrasB = 0;
    QMdiSubWindow* marcoA = Abrir(a, "TF17", muestrasA);
    EXPECT_EQ(muestrasA, 1);
    Leer(*a);
    ASSERT_EQ(a->nombre->Text(), "Cinco");
    const auto intacto = [&](const char* paso) {
        EXPECT_EQ(a->codigo->Valor().toInt(), 5) << paso;
        EXPECT_EQ(a->nombre->Text(), "Cinco") << paso;
        EXPECT_EQ(muestrasA, 1) << paso;
    };
    marcoA->showMaximized();
    Esperar();
    intacto("maximizada");
    marcoA->showNormal();
    Esperar();
    intacto("restaurada");
    marcoA->showMinimized();
    Esperar();
    marcoA->showNormal();
    Esperar();
    intacto("minimizada y vuelta");
    // Another form opened over it maximised: it reads its own record and
    // keeps it through its maximise; closed, the first one is as it was.
    marcoA->showMaximized();
    Esperar();
    QMdiSubWindow* marcoB = Abrir(b, "TF18", muestrasB);
    marcoB->showMaximized();
    Esperar();
    Leer(*b);
    marcoB->showNormal();
    marcoB->showMaximized();
    Esperar();
    EXPECT_EQ(b->nombre->Text(), "Cinco");
    EXPECT_EQ(muestrasB, 1);
    marcoB->close();
    Esperar();
    intacto("cerrada la de encima");
    EXPECT_TRUE(avisos.avisos.isEmpty()) << avisos.avisos.join("\n").toStdString();
    // Hidden by the program and shown again, the form is shown anew.
    a->ventana->hide();
    a->ventana->show();
    Esperar();
    EXPECT_EQ(muestrasA, 2);
}

// The cursor stays in its field through a maximise, a restore, a minimise
// and back, and a form maximised over it and closed: no field is left, so
// no field's exit runs.
TEST_F(FormulariosVisibles, MaximizarYRestaurarDejanElCursorEnSuCampoSinSalir) {
    int muestrasA = 0, muestrasB = 0;
    QMdiSubWindow* marcoA = Abrir(a, "TF17", muestrasA);
    Leer(*a);
    int salidas = 0;
    a->nombre->Foco();
    Esperar();
    ASSERT_EQ(QApplication::focusWidget(), a->nombre->Edicion);
    for (TEntrada* e : {a->codigo, a->nombre}) e->OnExit = [&salidas](QObject*) { ++salidas; };
    const auto enSuCampo = [&](const char* paso) {
        EXPECT_EQ(QApplication::focusWidget(), a->nombre->Edicion) << paso;
        EXPECT_EQ(salidas, 0) << paso;
        EXPECT_EQ(a->nombre->Text(), "Cinco") << paso;
    };
    marcoA->showMaximized();
    Esperar();
    enSuCampo("maximizada");
    marcoA->showNormal();
    Esperar();
    enSuCampo("restaurada");
    marcoA->showMinimized();
    Esperar();
    EXPECT_EQ(salidas, 0) << "minimizada";
    marcoA->showNormal();
    area->setActiveSubWindow(marcoA);
    Esperar();
    enSuCampo("minimizada y vuelta");
    marcoA->showMaximized();
    Esperar();
    QMdiSubWindow* marcoB = Abrir(b, "TF18", muestrasB);
    marcoB->showMaximized();
    Esperar();
    marcoB->close();
    Esperar();
    EXPECT_EQ(area->activeSubWindow(), marcoA);
    EXPECT_EQ(QApplication::focusWidget(), a->nombre->Edicion) << "cerrada la de encima";
    EXPECT_EQ(muestrasA, 1);
}

// A click on a button of a frame's title bar, where the user finds it.
void PulsarBotonMarco(QMdiSubWindow* m, QStyle::SubControl Boton) {
    const QPoint p = vkt::test::RectanguloBotonTitulo(m, Boton).center();
    // Apart from the click before it, and with the pointer seen over the
    // button first.
    QTest::mouseMove(m, p);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseMove(m, p);
    QTest::mouseClick(m, Qt::LeftButton, {}, p);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

TEST_F(FormulariosVisibles, UnCampoConCambioSoloSeDejaParaOtroControlDeSuFormulario) {
    int muestrasA = 0, muestrasB = 0;
    QMdiSubWindow* marcoA = Abrir(a, "TF17", muestrasA);
    marcoA->resize(600, 320);
    // One field of each kind: an entry, a captioned one-box field and a memo.
    auto* ruta = new TRuta(a->ventana);
    ruta->setObjectName("Ruta");
    ruta->move(10, 110);
    auto* memo = new TMemoria(a->ventana);
    memo->setObjectName("Memo");
    memo->setGeometry(10, 140, 300, 60);
    for (QWidget* w : {static_cast<QWidget*>(ruta), static_cast<QWidget*>(memo)}) w->show();
    QStringList sucesos;
    a->nombre->OnSalida = [&](QObject*) { sucesos << "sale nombre"; };
    ruta->OnSalida = [&](QObject*) { sucesos << "sale ruta"; };
    memo->OnExit = [&](QObject*) { sucesos << "sale memo"; };
    a->codigo->OnEnter = [&](QObject*) { sucesos << "entra codigo"; };
    struct Caso {
        const char* nombre;
        QWidget* editor;
        std::function<QString()> texto;  // what the editor shows
    };
    const Caso casos[] = {{"nombre", a->nombre->Edicion, [&] { return a->nombre->Edicion->text(); }},
                          {"ruta", ruta->Edicion, [&] { return ruta->Edicion->text(); }},
                          {"memo", memo, [&] { return memo->toPlainText(); }}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.editor->setFocus(Qt::MouseFocusReason);
        Esperar();
        ASSERT_EQ(QApplication::focusWidget(), c.editor);
        QTest::keyClicks(c.editor, "ABC");
        sucesos.clear();
        const auto sigue = [&](const char* paso) {
            EXPECT_TRUE(sucesos.isEmpty()) << paso << ": " << sucesos.join(", ").toStdString();
            EXPECT_EQ(c.texto(), "ABC") << paso;
        };
        // Another form opened over it and closed: the cursor comes back.
        QMdiSubWindow* marcoB = Abrir(b, "TF18", muestrasB);
        b->codigo->Foco();
        Esperar();
        sigue("otra ventana encima");
        marcoB->close();
        Esperar();
        EXPECT_EQ(QApplication::focusWidget(), c.editor) << "cerrada la de encima";
        sigue("cerrada la de encima");
        // The frame's own buttons: the presses reach the frame.
        PulsarBotonMarco(marcoA, QStyle::SC_TitleBarMaxButton);
        EXPECT_TRUE(marcoA->isMaximized());
        sigue("maximizada");
        PulsarBotonMarco(marcoA, QStyle::SC_TitleBarNormalButton);
        EXPECT_FALSE(marcoA->isMaximized());
        EXPECT_EQ(QApplication::focusWidget(), c.editor) << "restaurada";
        sigue("restaurada");
        // Left for another control of its form: its exit runs, once.
        a->codigo->Edicion->setFocus(Qt::TabFocusReason);
        Esperar();
        EXPECT_EQ(sucesos, (QStringList{QStringLiteral("sale ") + c.nombre, "entra codigo"}));
    }
    // A press on the frame's title bar keeps the cursor in the field.
    a->nombre->Foco();
    Esperar();
    QTest::keyClicks(a->nombre->Edicion, "XYZ");
    sucesos.clear();
    QTest::mouseMove(marcoA, QPoint(marcoA->width() / 3, 8));
    QTest::mouseClick(marcoA, Qt::LeftButton, {}, QPoint(marcoA->width() / 3, 8));
    Esperar();
    EXPECT_EQ(QApplication::focusWidget(), a->nombre->Edicion);
    EXPECT_TRUE(sucesos.isEmpty()) << sucesos.join(", ").toStdString();
    a->codigo->Edicion->setFocus(Qt::TabFocusReason);
    Esperar();
    EXPECT_EQ(sucesos, (QStringList{"sale nombre", "entra codigo"}));
    // A click on a button of its own form that takes no focus leaves the
    // field before the button acts, and the cursor stays in the field.
    auto* boton = new QPushButton(QStringLiteral("Cerrar"), a->ventana);
    boton->setFocusPolicy(Qt::NoFocus);
    boton->setGeometry(350, 50, 80, 24);
    boton->show();
    QObject::connect(boton, &QPushButton::clicked, [&] { sucesos << "pulsado"; });
    a->nombre->Foco();
    Esperar();
    QTest::keyClicks(a->nombre->Edicion, "B");
    sucesos.clear();
    QTest::mouseClick(boton, Qt::LeftButton);
    Esperar();
    EXPECT_EQ(sucesos, (QStringList{"sale nombre", "pulsado"}));
    EXPECT_EQ(QApplication::focusWidget(), a->nombre->Edicion);
    // Left for another window and then for a control of its own form,
    // chosen there with the mouse: the exit runs before that control is
    // entered.
    a->nombre->Foco();
    Esperar();
    QTest::keyClicks(a->nombre->Edicion, "XYZ");
    sucesos.clear();
    QMdiSubWindow* marcoB = Abrir(b, "TF18", muestrasB);
    b->codigo->Foco();
    Esperar();
    EXPECT_TRUE(sucesos.isEmpty()) << sucesos.join(", ").toStdString();
    QTest::mouseClick(a->codigo->Edicion, Qt::LeftButton);
    Esperar();
    EXPECT_EQ(sucesos, (QStringList{"sale nombre", "entra codigo"}));
    EXPECT_EQ(a->nombre->Text(), "XYZ");
    // A form closed with a field in progress runs no exit.
    a->nombre->Foco();
    Esperar();
    QTest::keyClicks(a->nombre->Edicion, "Q");
    sucesos.clear();
    marcoB->close();
    marcoA->close();
    Esperar();
    EXPECT_TRUE(sucesos.isEmpty()) << sucesos.join(", ").toStdString();
    EXPECT_TRUE(avisos.avisos.isEmpty()) << avisos.avisos.join("\n").toStdString();
}

}  // namespace
