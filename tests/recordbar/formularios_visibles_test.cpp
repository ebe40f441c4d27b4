// A form shown in the main window's document area runs its show hook when it
// becomes visible: the first time, and again only after the program hid the
// form itself. A maximise, a restore, a minimise and back, and a form opened
// maximised over it and closed again leave the record on screen and its bar
// as they were; a form opened maximised over another keeps what it read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include "comun/AvisosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "controls/Entrada.h"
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

}  // namespace
