// The windows that once did not fit a shop's screens, on each screen the
// program supports (1024 x 768 with the classic menu, 1280 x 800 and
// 1366 x 768 with the ribbon): "Tipos de IVA", the series, "Acceso a
// Recibos" framed in the main window's work area, and the workstation
// window on the screen. Each lies whole where it opens, and nothing on it is
// cut, covered or wider than its room (NadaCortado.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "Programa.h"
#include "journeys/NadaCortado.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "shell/Puesto.h"

using namespace vkt;

namespace {

class VentanasALaMedida : public test::EmpresaReglas {};

TEST_P(VentanasALaMedida, CabenEnCadaPantallaSinNadaCortado) {
    if (!Preparar({4, 6, 7, 10, 15, 16, 28, 103, 124})) GTEST_SKIP() << motivo_;
    RegistrarPrograma();
    struct Pantalla {
        QSize Tamano;
        bool Cinta;
    };
    for (const Pantalla p : {Pantalla{QSize(1024, 768), false}, {QSize(1280, 800), true}, {QSize(1366, 768), true}}) {
        const std::string pantalla = std::to_string(p.Tamano.width()) + "x" + std::to_string(p.Tamano.height());
        SCOPED_TRACE(pantalla);
        empresa.App->AnchuraPantalla = p.Tamano.width();
        empresa.App->AlturaPantalla = p.Tamano.height();
        empresa.App->MenuoRibbon = p.Cinta;
        // The work area under the menu bar or the ribbon.
        QMainWindow principal;
        auto* area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        principal.setFixedSize(p.Tamano.width(), p.Tamano.height() - (p.Cinta ? 150 : 50));
        principal.show();
        QApplication::processEvents();
        struct Caso {
            int Numero;
            bool Rejillas;  // the receipts' grid scrolls sideways through its columns
        };
        for (const Caso c : {Caso{4, true}, {13, true}, {31, false}}) {
            QPointer<QWidget> w = CrearFormulario(c.Numero, nullptr);
            ASSERT_NE(w, nullptr) << c.Numero;
            SCOPED_TRACE(w->windowTitle().toStdString());
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            // Framed as the main window frames it: the size the form gave
            // itself, brought to the area's height when it can shrink.
            const QSize tamano = w->testAttribute(Qt::WA_Resized) ? w->size() : QSize();
            QPointer<QMdiSubWindow> marco = area->addSubWindow(w);
            marco->show();
            if (tamano.isValid()) marco->resize(tamano + (marco->size() - w->size()));
            const int libre = area->height() - 2 * area->frameWidth();
            if (marco->height() > libre && w->minimumHeight() <= libre - (marco->height() - w->height()))
                marco->resize(marco->width(), libre);
            QApplication::processEvents();
            EXPECT_LE(marco->width(), area->viewport()->width());
            EXPECT_LE(marco->height(), area->viewport()->height());
            const QStringList cortes = test::Cortado(w, c.Rejillas);
            EXPECT_TRUE(cortes.isEmpty()) << cortes.join("\n").toStdString();
            marco->setWidget(nullptr);
            delete marco;
            delete w;
            QApplication::processEvents();
        }
        // The workstation window, with the own server's rows shown too.
        TVentanaPuesto v(*empresa.App);
        v.show();
        QApplication::processEvents();
        for (int servidor : {0, 6}) {
            v.ServidorCorreo->SetVe(servidor);
            v.ServidorCorreoSalidaconCambio();
            QTest::qWait(50);
            SCOPED_TRACE(servidor);
            EXPECT_LE(v.frameGeometry().width(), p.Tamano.width());
            EXPECT_LE(v.frameGeometry().height(), p.Tamano.height() - 30);
            EXPECT_TRUE(v.rect().contains(QRect(v.BotonGrabar->mapTo(&v, QPoint(0, 0)), v.BotonGrabar->size())));
            const QStringList cortes = test::Cortado(&v, true);
            EXPECT_TRUE(cortes.isEmpty()) << cortes.join("\n").toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Escritorio, VentanasALaMedida, testing::Values(test::MotorPrueba::Escritorio),
                         test::NombreMotorPrueba);

}  // namespace
