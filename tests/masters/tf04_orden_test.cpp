// The VAT types form by the keyboard: each rate period is one row, so Enter
// runs through a period (Desde, Hasta, % I.V.A., % Recargo Eq.) before it
// goes on to the next one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "comun/EmpresaPrueba.h"
#include "controls/Entrada.h"
#include "data/TablasMemoria.h"
#include "masters/TF04.h"
#include "recordbar/BarraPruebaComun.h"

using namespace vkt;

namespace {

TEST(TF04Teclado, EnterRecorreUnPeriodoAntesDelSiguiente) {
    test::EmpresaPrueba empresa;
    QString motivo;
    if (!empresa.Preparar(test::MotorPrueba::Escritorio, motivo)) GTEST_SKIP() << motivo.toStdString();
    empresa.CrearTabla(4, ColumnasFichero(TF04::Campos(), 1));
    test::AvisosFormulario avisos;
    TF04 f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    TEntrada* inicio = f.Controles["FechaIni1"];
    inicio->Edicion->setFocus();
    QApplication::processEvents();
    const char* orden[] = {"FechaFin1", "Iva1", "Recargo1", "FechaIni2", "FechaFin2", "Iva2", "Recargo2", "FechaIni3"};
    for (const char* n : orden) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QWidget* w = QApplication::focusWidget();
        for (; w && !dynamic_cast<TEntrada*>(w); w = w->parentWidget()) {}
        ASSERT_EQ(QApplication::focusWidget(), f.Controles[n]->Edicion)
            << n << " the cursor is on " << (w ? w->objectName().toStdString() : std::string("?"));
    }
    // Each period on its own row, the first above the second.
    for (int n = 1; n <= 3; ++n) {
        const int y = f.Controles["FechaIni" + QString::number(n)]->y();
        for (const char* c : {"FechaFin", "Iva", "Recargo"}) EXPECT_EQ(f.Controles[c + QString::number(n)]->y(), y);
        if (n > 1) EXPECT_GT(y, f.Controles["FechaIni" + QString::number(n - 1)]->y());
    }
    EXPECT_LE(f.Controles["Recargo1"]->geometry().right(), f.Controles["Recargo1"]->parentWidget()->width());
}

}  // namespace
