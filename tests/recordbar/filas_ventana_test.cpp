#include "platform/ui/FilasVentana.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace vkt {
namespace {

QWidget* Caja(QWidget* Padre, int Ancho, int Alto) {
    auto* w = new QWidget(Padre);
    if (Ancho > 0) w->setFixedSize(Ancho, Alto);
    else w->setFixedHeight(Alto);
    return w;
}

// Each row stands at its distance below the one above, inside its margins: a
// widget that may grow takes the width the margins leave, fixed ones keep
// their width from the left, and a hidden one leaves its place to the next.
TEST(FilasVentana, CadaFilaBajoLaAnteriorConSusMargenes) {
    QWidget v;
    v.resize(500, 400);
    QWidget* barra = Caja(&v, 0, 39);
    QWidget* a = Caja(&v, 180, 75);
    QWidget* b = Caja(&v, 200, 80);
    QWidget* c = Caja(&v, 200, 80);
    QWidget* rejilla = Caja(&v, 0, 100);
    ApilarFilas(&v, {{0, {barra}}, {11, {a, b, c}, 10, 0, 10}, {6, {rejilla}, 4, 4}});
    b->hide();
    v.show();
    QApplication::processEvents();
    EXPECT_EQ(barra->geometry(), QRect(0, 0, 500, 39));
    EXPECT_EQ(a->geometry(), QRect(10, 50, 180, 75));
    EXPECT_EQ(c->geometry(), QRect(200, 50, 200, 80));  // in the hidden one's place
    EXPECT_EQ(rejilla->geometry(), QRect(4, 136, 492, 100));
    b->show();
    c->hide();
    QApplication::processEvents();
    EXPECT_EQ(b->geometry(), QRect(200, 50, 200, 80));
}

}  // namespace
}  // namespace vkt
