/*
 * Checks three small controls directly, without a form around them: a titled panel, an edit with
 * its alignment and a graphic button. Each test builds its own control, changes it through its
 * setters or simulated mouse clicks, and reads the result back from the Qt widget underneath. No
 * state is shared between the tests.
 */
#include "controls/Paneles.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace vkt {
namespace {

TEST(Paneles, PanelTitulado) {
    TPanelVKT p;
    EXPECT_EQ(p.Titulo(), QStringLiteral("Panel"));
    EXPECT_EQ(p.EtiquetaTitulo()->text(), QStringLiteral("Panel"));
    EXPECT_EQ(p.EtiquetaTitulo()->geometry(), QRect(6, 0, 173, 17));
    EXPECT_EQ(p.EtiquetaTitulo()->palette().color(QPalette::WindowText), QColor(153, 51, 51));
    EXPECT_TRUE(p.property("PanelTitulado").toBool());
    p.SetWidth(200);
    EXPECT_EQ(p.Width(), 200);
    // The label keeps 6 pixels free on each side: 200 - 12 = 188.
    EXPECT_EQ(p.EtiquetaTitulo()->width(), 188);
    p.SetTitulo(QStringLiteral("Datos fiscales"));
    EXPECT_EQ(p.EtiquetaTitulo()->text(), QStringLiteral("Datos fiscales"));
    // The label is the panel's own: setting the same title again leaves it alone.
    p.EtiquetaTitulo()->setText(QStringLiteral("x"));
    p.SetTitulo(QStringLiteral("Datos fiscales"));
    EXPECT_EQ(p.EtiquetaTitulo()->text(), QStringLiteral("x"));
}

TEST(Paneles, AlineacionDelEdit) {
    TEditVKT e;
    EXPECT_EQ(e.Alineacion(), taLeftJustify);
    struct Caso {
        TAlignment a;
        Qt::Alignment h;
    };
    for (const Caso& c : {Caso{taRightJustify, Qt::AlignRight}, Caso{taCenter, Qt::AlignHCenter},
                          Caso{taLeftJustify, Qt::AlignLeft}}) {
        e.SetAlineacion(c.a);
        EXPECT_EQ(e.Alineacion(), c.a);
        // alignment() also carries the vertical flags, so they are masked out before comparing.
        EXPECT_EQ(e.alignment() & Qt::AlignHorizontal_Mask, c.h);
    }
}

TEST(Paneles, BotonGraficoYBotonDerecho) {
    TBotonGrafico b;
    b.resize(30, 30);
    QSignalSpy clics(&b, &QToolButton::clicked);
    QTest::mouseClick(&b, Qt::RightButton);  // unassigned: nothing happens
    QObject* emisor = nullptr;
    int derechos = 0;
    // From here on both buttons are clicked once: the right one reaches only this handler, with
    // the button itself as sender, and the left one only the clicked signal.
    b.OnRightClick = [&](QObject* s) { emisor = s, ++derechos; };
    QTest::mouseClick(&b, Qt::RightButton);
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(derechos, 1);
    EXPECT_EQ(emisor, &b);
    EXPECT_EQ(clics.count(), 1);
}

}  // namespace
}  // namespace vkt
