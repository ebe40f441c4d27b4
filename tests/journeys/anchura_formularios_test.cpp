// Every form of the form registry fits an ordinary screen: framed in the main
// window's document area as the program opens it, on a screen of 1024 x 768
// and of 1280 x 800, no form's frame is wider than the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "Programa.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"

using namespace vkt;

namespace {

using test::MotorPrueba;

std::vector<int> FicherosDelCatalogo() {
    std::vector<int> r;
    for (const QString& f : QDir(QStringLiteral(VKT_FUENTES "/catalog/ficheros")).entryList({"*.tsv"}, QDir::Files))
        if (const int n = QFileInfo(f).baseName().toInt(); n > 0 && n / 1000 != 8) r.push_back(n);
    return r;
}

class AnchuraFormularios : public test::EmpresaReglas {};

TEST_P(AnchuraFormularios, NingunFormularioEsMasAnchoQueLaPantalla) {
    if (!Preparar({})) GTEST_SKIP() << motivo_;
    for (int n : FicherosDelCatalogo())
        for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                      test::CamposDeCatalogo(n)))
            empresa.Conexion->Ejecutar(s);
    RegistrarPrograma();
    for (const QSize pantalla : {QSize(1024, 768), QSize(1280, 800)}) {
        SCOPED_TRACE(std::to_string(pantalla.width()) + "x" + std::to_string(pantalla.height()));
        empresa.App->AnchuraPantalla = pantalla.width();
        empresa.App->AlturaPantalla = pantalla.height();
        QMainWindow principal;
        auto* area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        principal.resize(pantalla);
        principal.show();
        QApplication::processEvents();
        for (int n : FormulariosRegistrados()) {
            QPointer<QWidget> w = CrearFormulario(n, nullptr);
            ASSERT_NE(w, nullptr) << n;
            SCOPED_TRACE("formulario " + std::to_string(n) + " " + w->windowTitle().toStdString());
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            QPointer<QMdiSubWindow> marco = area->addSubWindow(w);
            marco->show();
            QApplication::processEvents();
            if (w && marco && w->isVisible()) EXPECT_LE(marco->width(), pantalla.width());
            if (marco) {
                marco->setWidget(nullptr);
                delete marco;
            }
            delete w;
            QApplication::processEvents();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Escritorio, AnchuraFormularios, testing::Values(MotorPrueba::Escritorio),
                         test::NombreMotorPrueba);

}  // namespace
