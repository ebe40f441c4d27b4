// The search prompts, the output chooser and the output bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "controls/Entrada.h"
#include "recordbar/BarraSalida.h"
#include "recordbar/Busqueda.h"

using namespace vkt;

namespace {

// Runs `accion` on the modal window once it is shown.
template <class V>
void AlAbrir(V& v, std::function<void(V&)> accion) {
    // The hook runs before the window's modal loop, so the action is queued with a zero timer and
    // runs once that loop takes events. The window is the timer's context object: if it is
    // destroyed first, the action is dropped.
    QTimer::singleShot(0, &v, [&v, accion] { accion(v); });
}

// One search object is run three times, so each part starts from the field the one before it left:
// NOM proposed and accepted, then COD chosen, then IMP set by hand and kept through Escape.
TEST(Busqueda, CampoPropuestoYRespuesta) {
    TFormularioBusqueda b;
    b.Campos = "COD;NOM;IMP";
    b.Columnas = "Código;Nombre;Importe";
    b.Tipos = "1;2;3";
    b.Campo = "NOM";
    QString titulo;
    int anchura = 0;
    TFormularioBusqueda::AlMostrar = [&](TVentanaBusqueda& v) {
        AlAbrir<TVentanaBusqueda>(v, [&](TVentanaBusqueda& v) {
            titulo = v.NombreBusqueda->Titulo();
            anchura = v.NombreBusqueda->EdicionWidth();
            EXPECT_EQ(v.ComboCampos->ComboBox->currentText(), "Nombre");
            QTest::keyClicks(v.NombreBusqueda->Edicion, "garcia");
            v.BotonBuscar->click();
        });
    };
    EXPECT_TRUE(b.Execute());
    EXPECT_EQ(titulo, "Nombre");
    // The entry's width follows the type paired with the field: NOM has type 2 and gets 300, COD
    // below has type 1 and gets 100.
    EXPECT_EQ(anchura, 300);
    EXPECT_EQ(b.Campo, "NOM");
    EXPECT_EQ(b.Busqueda, "GARCIA");

    // Another field chosen: the entry is recaptioned and retyped.
    TFormularioBusqueda::AlMostrar = [&](TVentanaBusqueda& v) {
        AlAbrir<TVentanaBusqueda>(v, [&](TVentanaBusqueda& v) {
            // Position 1 of the combo is expected to be COD although COD comes first in Campos, so
            // positions in the combo are not positions in that list.
            v.ComboCampos->ComboBox->setCurrentIndex(1);
            v.ComboCampos->SetVe(1);
            v.ComboCamposChange();
            titulo = v.NombreBusqueda->Titulo();
            anchura = v.NombreBusqueda->EdicionWidth();
            v.BotonBuscar->click();
        });
    };
    EXPECT_TRUE(b.Execute());
    EXPECT_EQ(titulo, "Código");
    EXPECT_EQ(anchura, 100);
    EXPECT_EQ(b.Campo, "COD");

    // Escape: False, the proposed field stays.
    b.Campo = "IMP";
    TFormularioBusqueda::AlMostrar = [&](TVentanaBusqueda& v) {
        AlAbrir<TVentanaBusqueda>(v, [&](TVentanaBusqueda& v) { QTest::keyClick(&v, Qt::Key_Escape); });
    };
    EXPECT_FALSE(b.Execute());
    EXPECT_EQ(b.Campo, "IMP");
    // The hook is static and its lambda holds references to this test's locals. Left set, it would
    // run on dead variables at the next search window opened.
    TFormularioBusqueda::AlMostrar = nullptr;
}

// The second run reuses the object that holds "MADRID". After Escape its text must be empty:
// neither the letters just typed nor the earlier answer may remain.
TEST(Busqueda, SoloTextoEscapeNoConfirmaLoEscrito) {
    TFormularioBusqueda2 b;
    TFormularioBusqueda2::AlMostrar = [&](TVentanaBusqueda2& v) {
        AlAbrir<TVentanaBusqueda2>(v, [&](TVentanaBusqueda2& v) {
            QTest::keyClicks(v.NombreBusqueda->Edicion, "madrid");
            v.BotonBuscar->click();
        });
    };
    EXPECT_TRUE(b.Execute());
    EXPECT_EQ(b.Busqueda, "MADRID");
    TFormularioBusqueda2::AlMostrar = [&](TVentanaBusqueda2& v) {
        AlAbrir<TVentanaBusqueda2>(v, [&](TVentanaBusqueda2& v) {
            QTest::keyClicks(v.NombreBusqueda->Edicion, "abandonado");
            QTest::keyClick(&v, Qt::Key_Escape);
        });
    };
    EXPECT_FALSE(b.Execute());
    EXPECT_EQ(b.Busqueda, "");
    TFormularioBusqueda2::AlMostrar = nullptr;
}

// Each control of both search windows stands whole inside the window, above
// the next one, which is where Tab and Enter go next.
TEST(Busqueda, LosControlesCabenUnoBajoOtroEnElOrdenDelFoco) {
    TVentanaBusqueda campo;
    TVentanaBusqueda2 texto;
    const struct {
        QDialog* ventana;
        // The order of this list is the order expected on screen, from top to bottom; each control
        // is compared only with the one before it.
        std::vector<QWidget*> controles;
    } casos[] = {{&campo, {campo.ComboCampos, campo.NombreBusqueda, campo.BotonBuscar}},
                 {&texto, {texto.NombreBusqueda, texto.BotonBuscar}}};
    for (const auto& c : casos) {
        c.ventana->show();
        QRect anterior;
        for (QWidget* w : c.controles) {
            SCOPED_TRACE(w->objectName().toStdString());
            // The position is mapped to the window because a control's own coordinates are
            // relative to its direct parent.
            const QRect r(w->mapTo(c.ventana, QPoint(0, 0)), w->size());
            EXPECT_TRUE(c.ventana->rect().contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            if (!anterior.isNull()) {
                // QRect's bottom is top + height - 1. After a control at 0 of height 20, a top of
                // 19 passes this check and fails the next one, while 20 passes both.
                EXPECT_GE(r.top(), anterior.bottom());
                EXPECT_FALSE(r.intersects(anterior));
            }
            anterior = r;
        }
        c.ventana->hide();
    }
    // Tab from the field chooser reaches the text before the button.
    QWidget* w = campo.ComboCampos->ComboBox;
    bool textoAntes = false;
    // Qt's focus chain is a ring, so the walk needs the limit of 20 steps besides the stop at the
    // button.
    for (int i = 0; i < 20 && w; ++i, w = w->nextInFocusChain()) {
        if (w == campo.BotonBuscar) break;
        if (w == campo.NombreBusqueda->Edicion) textoAntes = true;
    }
    EXPECT_TRUE(textoAntes);
}

TEST(SelectorSalida, TeclasYSinExcel) {
    struct Caso {
        bool noExcel;
        Qt::Key tecla;
        int tipo;
        bool ok;
    };
    // A key chooses its option even when the image is not shown: F4 gives 4 with the Word image
    // hidden, and F5 gives 5 with NoExcel set.
    for (const Caso& c : {Caso{false, Qt::Key_F1, 1, true}, Caso{false, Qt::Key_F4, 4, true},
                          Caso{true, Qt::Key_F5, 5, true}, Caso{false, Qt::Key_Escape, 0, false}}) {
        SCOPED_TRACE(c.tipo);
        TFormularioListar l;
        l.NoExcel = c.noExcel;
        int alto = 0;
        // The starting values are ones the checks reject in at least one case, so a hook that
        // never ran cannot pass unnoticed: Word starts as visible and is expected hidden each
        // time.
        bool excelVisible = false, wordVisible = true;
        TFormularioListar::AlMostrar = [&](TVentanaListar& v) {
            AlAbrir<TVentanaListar>(v, [&](TVentanaListar& v) {
                alto = v.height();
                excelVisible = v.Imagenes[5]->isVisible();
                wordVisible = v.Imagenes[4]->isVisible();
                QTest::keyClick(&v, c.tecla);
            });
        };
        EXPECT_EQ(l.Execute(), c.ok);
        EXPECT_EQ(l.Tipo, c.tipo);
        EXPECT_EQ(alto, c.noExcel ? 250 : 296);
        EXPECT_EQ(excelVisible, !c.noExcel);
        EXPECT_FALSE(wordVisible);
    }
    // A click on an image chooses its tag.
    TFormularioListar l;
    TFormularioListar::AlMostrar = [&](TVentanaListar& v) {
        AlAbrir<TVentanaListar>(v, [&](TVentanaListar& v) { QTest::mouseClick(v.Imagenes[3], Qt::LeftButton); });
    };
    EXPECT_TRUE(l.Execute());
    EXPECT_EQ(l.Tipo, 3);
    TFormularioListar::AlMostrar = nullptr;
}

TEST(BarraListados, GeometriaYTeclas) {
    // The form is declared before the bars so that it is destroyed after them. A parent destroyed
    // first would delete its children, and these live on the stack.
    QWidget formulario;
    formulario.resize(600, 400);
    TBarraListados b(&formulario);
    b.Impresora = b.PDF = b.EMail = true;
    b.ActivarListados = 3;
    b.ConstruirBarra();
    EXPECT_EQ(b.NumeroIconos, 3);
    // Hidden options take no room: 2, 3 and 5 stand at 0, 35 and 70. The height of 110 is three
    // rows of 35 and 5 more; the bar with one option below gets 40 by the same sum.
    EXPECT_EQ(b.Paneles[2]->y(), 0);
    EXPECT_EQ(b.Paneles[3]->y(), 35);
    EXPECT_EQ(b.Paneles[5]->y(), 70);
    EXPECT_TRUE(b.Paneles[1]->isHidden());
    EXPECT_TRUE(b.Paneles[4]->isHidden());
    EXPECT_EQ(b.PrimeraOpcion, 2);
    EXPECT_EQ(b.UltimaOpcion, 5);
    EXPECT_EQ(b.OpcionActiva, 2);
    EXPECT_EQ(b.geometry(), QRect(70, 39, 160, 110));
    EXPECT_EQ(b.Etiquetas[2]->palette().color(QPalette::WindowText), QColor(0, 0, 128));

    // Down, Down, Down stops at the last; Up goes back over the hidden option 4.
    struct Paso {
        int tecla, activa;
        AccionTeclaListados accion;
    };
    // The steps run in order on one bar, so each expected option depends on the step before. At
    // either end the option stays put and the answer is still Movido.
    for (const Paso& p : {Paso{40, 3, AccionTeclaListados::Movido}, Paso{40, 5, AccionTeclaListados::Movido},
                          Paso{40, 5, AccionTeclaListados::Movido}, Paso{38, 3, AccionTeclaListados::Movido},
                          Paso{38, 2, AccionTeclaListados::Movido}, Paso{38, 2, AccionTeclaListados::Movido},
                          Paso{13, 2, AccionTeclaListados::Elegir}, Paso{27, 2, AccionTeclaListados::Cerrar},
                          Paso{65, 2, AccionTeclaListados::CerrarYSeguir}}) {
        SCOPED_TRACE(p.tecla);
        EXPECT_EQ(TeclaBarraListados(b, p.tecla), p.accion);
        EXPECT_EQ(b.OpcionActiva, p.activa);
    }
    // The output codes of the options.
    const int codigos[] = {0, 21, 22, 23, 25, 24};
    for (int n = 0; n <= 5; ++n) EXPECT_EQ(CodigoSalidaListado(n), codigos[n]);

    // Placement at BarraLeft and BarraTop; a click on a label reaches the handler.
    TBarraListados c(&formulario);
    c.Pantalla = true;
    c.BarraLeft = 12;
    c.BarraTop = 100;
    QObject* pulsado = nullptr;
    c.OnClickOpcion = [&](QObject* s) { pulsado = s; };
    c.ConstruirBarra();
    // The bar stands 20 above its BarraTop: 100 gives 80. BarraLeft is used as it is.
    EXPECT_EQ(c.pos(), QPoint(12, 80));
    EXPECT_EQ(c.height(), 40);
    QTest::mouseClick(c.Etiquetas[1], Qt::LeftButton);
    EXPECT_EQ(TBarraListados::OpcionDe(pulsado), 1);
}

}  // namespace
