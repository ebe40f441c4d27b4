// The record bar as a control: its name and number, the layout of its
// buttons by type and position switch, the buttons built from its lines, and
// which bar takes the form's keys.
#include <gtest/gtest.h>

#include "recordbar/Barra.h"
#include "recordbar/Formularios.h"

using namespace vkt;

namespace {

TEST(BarraModelo, UnaBarraSinDisenoNoTieneBotones) {
    TFormulario f;
    TBarra b(&f, 3);
    EXPECT_EQ(b.objectName(), "Barra3");
    EXPECT_EQ(b.Tag, 3);
    EXPECT_EQ(b.height(), 39);
    EXPECT_TRUE(b.Botones.isEmpty());
    for (int n = 1; n <= TBarra::MaxBotones; ++n) EXPECT_FALSE(b.Iconos[size_t(n)]->isEnabled()) << n;
    EXPECT_EQ(BarraDelControl(&b, 3), &b);  // the fields find it by its number
}

TEST(BarraModelo, LaDisposicionSigueAlTipoYAlCambioDePosicion) {
    struct Caso {
        TiposdeBarra tipo;
        bool cambiar;
        bool vertical;
    };
    for (const Caso& c : {Caso{TbMaestro, false, false}, Caso{TbMaestro, true, false}, Caso{Detalle1, false, true},
                          Caso{Detalle1, true, false}}) {
        TFormulario f;
        f.resize(800, 600);
        TBarra b(&f, 2);
        b.SetTipoBarra(c.tipo);
        b.SetCambiarPosicion(c.cambiar);
        const QPoint p2 = b.Iconos[2]->pos();
        EXPECT_EQ(p2, c.vertical ? QPoint(0, 35) : QPoint(35, c.tipo == TbMaestro ? 5 : 0))
            << c.tipo << " " << c.cambiar;
    }
}

TEST(BarraModelo, LosBotonesSeConstruyenDeSusLineas) {
    TFormulario f;
    TBarra b(&f, 1);
    QStringList lineas{"1*", "2*", "0*", "3*"};
    while (lineas.size() < 20) lineas << "";
    lineas << "Diskette*Grabar registro" << "Borrado*Borrar registro" << "Nuevo*Insertar nuevo registro" << "*";
    while (lineas.size() < 32) lineas << "";
    lineas << "Lupa*Texto";  // button 13: no function key in its hint
    b.Botones = lineas;
    b.SetConstruir(false);  // writing it builds the buttons whatever the value
    EXPECT_EQ(b.BotonGrabar, 1);
    EXPECT_EQ(b.BotonBorrar, 2);
    EXPECT_EQ(b.BotonImprimir, 0);
    EXPECT_EQ(b.BotonNuevo, 3);
    const QString hints[] = {"", "Grabar registro (F1)", "Borrar registro (F2)", "Insertar nuevo registro (F3)"};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(b.Iconos[size_t(n)]->isEnabled());
        EXPECT_EQ(b.Iconos[size_t(n)]->toolTip(), hints[n]);
    }
    EXPECT_FALSE(b.Iconos[4]->isEnabled());
    EXPECT_EQ(b.Iconos[13]->toolTip(), "Texto");
    // A click hands the button's number to the form.
    int funcion = 0;
    b.OnFuncion = [&](QObject*, unsigned char n) { funcion = n; };
    b.Iconos[13]->click();
    EXPECT_EQ(funcion, 13);
}

TEST(BarraModelo, SoloLaBarraMaestraBarra1TomaLasTeclasDeLaForma) {
    TFormulario f;
    TBarra b1(&f, 1), b2(&f, 2);
    for (TBarra* b : {&b1, &b2}) b->SetTipoBarra(TbMaestro);  // the design writes the same type again
    EXPECT_TRUE(b1.property("TeclasFormulario").toBool());
    EXPECT_FALSE(b2.property("TeclasFormulario").toBool());
}

}  // namespace
