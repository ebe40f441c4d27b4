// Forms framed by the main window, as the program opens them: two forms as
// sub-windows of one main window's document area, each with its master bar
// "Barra1". The keys act on the active form only: F1 saves that form, its
// missing data is told once with the cursor on the field, Escape closes
// that form (asking before unsaved changes are lost) and never the main
// window; Enter and the dialogs opened over the forms stay on their own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "comun/AvisosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "controls/Calendario.h"
#include "platform/db/Conexion.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/FormularioDe.h"
#include "recordbar/BarraPruebaComun.h"
#include "recordbar/Dialogos.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

class FormulariosMdi : public testing::Test {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(test::MotorPrueba::Escritorio, motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(17, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40)});
        principal = new QMainWindow;
        area = new QMdiArea(principal);
        principal->setCentralWidget(area);
        principal->resize(1100, 700);
        principal->show();
        principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
        for (auto* f : {&a, &b}) {
            *f = std::make_unique<test::FormularioBarra>(empresa.App.get(), 17, f == &a ? "TF17" : "TF18");
            QMdiSubWindow* marco = area->addSubWindow((*f)->ventana);
            marco->setAttribute(Qt::WA_DeleteOnClose);
            marco->show();
        }
        QApplication::processEvents();
    }
    void TearDown() override { delete principal.data(); }

    // Makes a form the active one with the cursor on a field of it.
    void Activar(test::FormularioBarra& f, QWidget* campo) {
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(ui::MarcoFormulario(f.ventana)));
        campo->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(ui::FormularioConFoco(), f.ventana);
    }
    // A new record typed on a form.
    static void Escribir(test::FormularioBarra& f, int cod, const QString& nom) {
        f.codigo->SetValor(cod);
        f.barra->SalidaCampoClave(1, f.codigo);
        f.nombre->SetValor(nom);
    }
    // A key pressed where the focus is, as the user does.
    static void Tecla(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QApplication::processEvents();
    }
    bool Existe(int cod) {
        return !empresa.Conexion->LeerFilas("SELECT COD FROM EMP017 WHERE COD = ?", {cod}).empty();
    }
    int Abiertos() { return int(area->subWindowList().size()); }

    test::EmpresaPrueba empresa;
    test::EnServicio<test::AvisosGrabados> avisos;
    QPointer<QMainWindow> principal;
    QMdiArea* area = nullptr;
    std::unique_ptr<test::FormularioBarra> a, b;
};

TEST_F(FormulariosMdi, F1GrabaSoloElFormularioActivo) {
    // The other form holds a record too, and a mandatory field left empty:
    // neither is the active form's business.
    b->nombre->Obligatorio = true;
    Escribir(*b, 3, QString());
    Escribir(*a, 2, "Dos");
    Activar(*a, a->nombre->Edicion);
    Tecla(Qt::Key_F1);
    EXPECT_TRUE(Existe(2));
    EXPECT_FALSE(Existe(3));
    EXPECT_TRUE(avisos.avisos.isEmpty()) << avisos.avisos.join("\n").toStdString();
    EXPECT_EQ(a->codigo->Text(), "");  // the saved form is clear for the next record
    EXPECT_EQ(b->codigo->Valor().toInt(), 3);

    // On the other form the missing data is told once, with an empty second
    // line, and the cursor goes to the field that lacks it; nothing is saved.
    Activar(*b, b->codigo->Edicion);
    Tecla(Qt::Key_F1);
    EXPECT_EQ(avisos.avisos, QStringList{"Faltan datos para grabar registro|"});
    EXPECT_EQ(QApplication::focusWidget(), b->nombre->Edicion);
    EXPECT_FALSE(Existe(3));
    // Filled in, it saves; the empty record that follows raises nothing.
    avisos.avisos.clear();
    QTest::keyClicks(b->nombre->Edicion, "TRES");
    Tecla(Qt::Key_F1);
    EXPECT_TRUE(Existe(3));
    EXPECT_TRUE(avisos.avisos.isEmpty()) << avisos.avisos.join("\n").toStdString();
    EXPECT_TRUE(ui::EnFormulario(QApplication::focusWidget(), b->ventana));
    EXPECT_EQ(Abiertos(), 2);
}

// A save that takes the focus off the form on its way (a question shown
// before it, the record cleared after it) runs once: the key that started
// it does not travel on to the form and save the cleared record again.
TEST_F(FormulariosMdi, F1GrabaUnaVezAunqueLaGrabacionSaqueElFocoDelFormulario) {
    int grabaciones = 0;
    a->barra->OnAntesdeGrabar = [&](QObject*, bool&) {
        ++grabaciones;
        // A window of its own, answered and gone: as a question over the
        // form, it leaves no window active behind it where no window
        // manager gives the activation back.
        QDialog pregunta;
        QTimer::singleShot(50, &pregunta, &QDialog::accept);
        pregunta.exec();
    };
    // The form offers the next code once saved, as the articles form does.
    a->barra->Ultimo = true;
    a->nombre->Obligatorio = true;
    Escribir(*a, 4, "Cuatro");
    Activar(*a, a->nombre->Edicion);
    Tecla(Qt::Key_F1);
    EXPECT_TRUE(Existe(4));
    EXPECT_EQ(grabaciones, 1);
    EXPECT_TRUE(avisos.avisos.isEmpty()) << avisos.avisos.join("\n").toStdString();
}

TEST_F(FormulariosMdi, EscapeCierraSoloElFormularioActivo) {
    // Unsaved changes: the user is asked, and No keeps the form.
    Activar(*a, a->nombre->Edicion);
    QTest::keyClicks(a->nombre->Edicion, "ALGO");
    avisos.respuesta = false;
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(avisos.preguntas,
              QStringList{"El registro se ha modificado pero no se ha realizado la grabación|Confirme si desea cerrar la ventana"});
    EXPECT_EQ(Abiertos(), 2);
    EXPECT_EQ(a->nombre->Edicion->text(), "ALGO");  // the typed data stay

    // DesactivarEscape: the form gets the key as code 27 and stays.
    QList<int> funciones;
    b->barra->DesactivarEscape = true;
    b->barra->OnFuncion = [&](QObject*, unsigned char f) { funciones << int(f); };
    Activar(*b, b->codigo->Edicion);
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(funciones, QList<int>{27});
    EXPECT_EQ(Abiertos(), 2);

    // Yes closes the active form's sub-window only.
    QPointer<TFormulario> formaA = a->ventana;
    avisos.respuesta = true;
    Activar(*a, a->nombre->Edicion);
    Tecla(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Abiertos(), 1);
    EXPECT_TRUE(formaA.isNull());
    EXPECT_TRUE(principal->isVisible());
    EXPECT_FALSE(ui::TerminacionSolicitada());
    ASSERT_EQ(area->subWindowList().value(0)->widget(), b->ventana);
}

TEST_F(FormulariosMdi, IntroYLosDialogosQuedanEnSuVentana) {
    // Enter on the last field of a form goes round that form, never into the
    // other one.
    Activar(*a, a->nombre->Edicion);
    for (int i = 0; i < 4; ++i) {
        Tecla(Qt::Key_Return);
        EXPECT_TRUE(ui::EnFormulario(QApplication::focusWidget(), a->ventana)) << i;
    }
    // Escape in a dialog opened over a form (a question, the calendar)
    // closes that dialog only.
    QTimer::singleShot(0, [] {
        QWidget* v = QApplication::activeModalWidget();
        ASSERT_NE(v, nullptr);
        QTest::keyClick(v, Qt::Key_Escape);
    });
    TFormularioConfirmar pregunta;
    pregunta.Mensaje1 = "¿Seguro?";
    pregunta.EsBotonSI = true;
    pregunta.Execute();
    EXPECT_FALSE(pregunta.Salida);
    QTimer::singleShot(0, [] {
        auto* v = dynamic_cast<TVentanaCalendario*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        QTest::keyClick(v, Qt::Key_Escape);
    });
    TFormularioCalendario calendario;
    calendario.Fecha = "29022024";
    EXPECT_FALSE(calendario.Execute());
    QApplication::processEvents();
    EXPECT_EQ(Abiertos(), 2);
    EXPECT_TRUE(principal->isVisible());
}

// Enter after a form's last field goes round to its first one, never to the
// frame's title bar nor to a notebook whose tabs are hidden; F1 pressed in
// the last field stores what was typed there even when no later control of
// the form takes the focus from it.
TEST_F(FormulariosMdi, TrasElUltimoCampoIntroVuelveAlPrimeroYF1GuardaLoTecleado) {
    // The form's pages after its fields, their tabs out of sight.
    auto* paginas = new QTabWidget(a->ventana);
    paginas->addTab(new QWidget, "Ficha");
    paginas->tabBar()->hide();
    paginas->setGeometry(10, 120, 300, 80);
    paginas->show();
    Escribir(*a, 5, QString());
    Activar(*a, a->nombre->Edicion);
    QTest::keyClicks(a->nombre->Edicion, "CINCO");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), a->codigo->Edicion);
    EXPECT_EQ(a->nombre->Text(), "CINCO");
    // Tab goes the same way round, Shift+Tab the other way.
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), a->nombre->Edicion);
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), a->codigo->Edicion);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), a->nombre->Edicion);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), a->codigo->Edicion);
    // Back in the last field, more typed and saved from there.
    Tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), a->nombre->Edicion);
    QTest::keyClick(a->nombre->Edicion, Qt::Key_End);
    QTest::keyClicks(a->nombre->Edicion, " BIS");
    Tecla(Qt::Key_F1);
    const auto filas = empresa.Conexion->LeerFilas("SELECT NOM FROM EMP017 WHERE COD = 5");
    ASSERT_EQ(filas.size(), 1u) << avisos.avisos.join("\n").toStdString();
    EXPECT_EQ(filas[0][0].toString().trimmed(), "CINCO BIS");
}

// A form being built on the document area, before its frame, is a form of
// its own: its bar, cleared there, clears its own fields and never the
// fields of the same bar number on the forms already open.
TEST_F(FormulariosMdi, UnFormularioSinMarcoAunSoloTocaSusCampos) {
    Escribir(*a, 2, "Dos");
    Escribir(*b, 3, "Tres");
    test::FormularioBarra c(empresa.App.get(), 17, "TF19");
    c.ventana->setParent(area);
    EXPECT_EQ(ui::FormularioDe(c.nombre), c.ventana);
    c.nombre->SetValor(QStringLiteral("Nueva"));
    c.barra->Inicializar(false, false);
    EXPECT_EQ(c.nombre->Text(), "");
    EXPECT_EQ(a->nombre->Text(), "Dos");
    EXPECT_EQ(b->nombre->Text(), "Tres");
    EXPECT_EQ(a->codigo->Valor().toInt(), 2);
    delete c.ventana;
}

// The forms on the document area, as the user sees them.
TEST_F(FormulariosMdi, Captura) {
    Escribir(*a, 2, "Dos");
    area->tileSubWindows();
    Activar(*a, a->nombre->Edicion);
    const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS");
    if (carpeta.isEmpty()) GTEST_SKIP() << "VKT_CAPTURAS not set";
    QDir().mkpath(carpeta);
    EXPECT_TRUE(principal->grab().save(carpeta + "/formularios_mdi.png"));
}

}  // namespace
