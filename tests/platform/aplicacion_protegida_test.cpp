// The application object's guard: an error that a handler lets out of a key
// press or a click is shown in the message dialog, and the program, its
// windows and the typed data go on. Qt's own texts are in Spanish.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "comun/AvisosPrueba.h"
#include "platform/db/DataSet.h"
#include "platform/ui/AplicacionProtegida.h"

using namespace vkt;

namespace {

// An entry whose F5 handler fails the way the program's handlers can.
class EntradaQueFalla : public QLineEdit {
public:
    std::function<void()> AlPulsarF5;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_F5 && AlPulsarF5) AlPulsarF5();
        QLineEdit::keyPressEvent(e);
    }
};

struct Servicio {
    Servicio() { ui::EstablecerServicioAvisos(&avisos); }
    ~Servicio() { ui::EstablecerServicioAvisos(nullptr); }
    test::AvisosAnotados avisos;
};

TEST(AplicacionProtegida, UnErrorEnUnaTeclaOUnClicSeMuestraYElProgramaSigue) {
    ASSERT_NE(dynamic_cast<ui::AplicacionProtegida*>(QCoreApplication::instance()), nullptr);
    Servicio s;
    QWidget ventana;
    auto* entrada = new EntradaQueFalla;
    entrada->setParent(&ventana);
    auto* boton = new QPushButton("Grabar", &ventana);
    boton->move(0, 40);
    int clics = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] {
        ++clics;
        throw std::runtime_error("fallo del botón");
    });
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));

    struct Caso {
        const char* nombre;
        std::function<void()> lanzar;
        QString mensaje;
    };
    const Caso casos[] = {
        {"error de la base de datos", [] { throw db::ErrorBD("La tabla EMP017 está bloqueada"); },
         "Error en proceso|La tabla EMP017 está bloqueada"},
        {"error de la biblioteca", [] { throw std::out_of_range("índice fuera de rango"); },
         "Error en proceso|índice fuera de rango"},
        {"cualquier otra cosa", [] { throw 42; }, "Error en proceso|Error desconocido"},
    };
    QTest::keyClicks(entrada, "HOLA");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        s.avisos.Lineas.clear();
        entrada->AlPulsarF5 = c.lanzar;
        QTest::keyClick(entrada, Qt::Key_F5);
        EXPECT_EQ(s.avisos.Lineas, QStringList{c.mensaje});
        EXPECT_EQ(entrada->text(), "HOLA");  // the typed data stay
    }
    // The window still takes keys and clicks; each failing click is told once.
    QTest::keyClicks(entrada, "!");
    EXPECT_EQ(entrada->text(), "HOLA!");
    s.avisos.Lineas.clear();
    for (int i = 0; i < 2; ++i) QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(clics, 2);
    EXPECT_EQ(s.avisos.Lineas, (QStringList{"Error en proceso|fallo del botón", "Error en proceso|fallo del botón"}));
    EXPECT_TRUE(ventana.isVisible());
}

// A panel that fails while it is painted, as long as `fallos` lasts.
class PanelQueFalla : public QWidget {
public:
    int fallos = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        if (fallos > 0) {
            --fallos;
            throw std::runtime_error("no se puede pintar");
        }
    }
};

TEST(AplicacionProtegida, UnErrorAlPintarSeMuestraDespues) {
    Servicio s;
    PanelQueFalla panel;
    panel.resize(100, 100);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.fallos = 1;
    panel.update();
    QTest::qWait(50);
    EXPECT_EQ(s.avisos.Lineas, QStringList{"Error en proceso|no se puede pintar"});
    EXPECT_TRUE(panel.isVisible());
}

TEST(AplicacionProtegida, LosTextosDeQtEstanEnEspanol) {
    // Installed when the application object was made; loading again works too.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Ver en:");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
    EXPECT_TRUE(ui::CargarTraduccionesQt());
    // The file dialog the path fields open.
    QFileDialog dialogo(nullptr, QString(), QDir::tempPath());
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    auto* botones = dialogo.findChild<QDialogButtonBox*>();
    ASSERT_NE(botones, nullptr);
    EXPECT_EQ(botones->button(QDialogButtonBox::Cancel)->text(), "Cancelar");
    if (const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS"); !carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        dialogo.grab().save(carpeta + "/dialogo_archivo.png");
    }
}

}  // namespace
