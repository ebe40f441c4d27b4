// Option bars and their drop-down.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/Aplicacion.h"
#include "shell/BarraOpciones.h"
#include "shell/menu_comun_test.h"

namespace vkt {
namespace {

// Drives an option bar on a 600 by 400 form and checks which rows its drop-down shows, how it is
// sized and placed, which function number a click reports, and what closes it. The tests set up
// the bar, open the drop-down with PanelClick or PanelMouseEnter, then read it through the shared
// GestorBarras instance. Rows are found by their text, and each reported number lands in pulsadas.
// That instance outlives a test, so the destructor closes what is still open and runs the pending
// deferred deletes while the form still exists.
class Barras : public testing::Test {
protected:
    Barras() {
        formulario.resize(600, 400);
        barra = new TPanelBarra(&formulario);
        barra->setObjectName("PanelBarra1");
        barra->move(20, 0);
        barra->OnBotonPulsado = [this](TPanelBarra*, int f) { pulsadas.push_back(f); };
        formulario.show();
    }
    ~Barras() override {
        GestorBarras::Instancia().Cerrar();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TBarraConfigurable* Abierta() { return GestorBarras::Instancia().Abierta(); }
    // The visible rows, top to bottom, as "text".
    QStringList Filas() {
        // Needs an open drop-down, so callers assert Abierta() first. Sorting by y gives the order
        // on screen, which need not be the index order of Paneles.
        QStringList r;
        std::vector<std::pair<int, QString>> v;
        for (int i = 1; i <= 5; ++i)
            if (QFrame* p = Abierta()->Paneles[size_t(i)]; p && !p->isHidden())
                v.push_back({p->y(), Abierta()->Etiquetas[size_t(i)]->text()});
        std::sort(v.begin(), v.end());
        for (auto& [y, t] : v) r << t;
        return r;
    }
    void ClicFila(const QString& texto) {
        for (int i = 1; i <= 5; ++i)
            if (QLabel* l = Abierta()->Etiquetas[size_t(i)]; l && l->text() == texto && !l->isHidden()) {
                // The click may close the drop-down and leave Abierta() null, so the loop must
                // return here and not test its condition again.
                QTest::mouseClick(l, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no row " << texto.toStdString();
    }
    test::AvisosPrueba avisos;
    // Declared ahead of formulario, so it exists before the bar is created and is destroyed after
    // it. The bar is never handed this object, yet the tests see its fields follow the drop-down.
    TAplicacion app;
    QWidget formulario;
    // Owned by formulario, its Qt parent; never deleted here.
    TPanelBarra* barra;
    std::vector<int> pulsadas;
};

TEST_F(Barras, Listados) {
    struct Caso {
        bool pantalla, impresora, pdf, excel, mail, openOffice;
        QStringList filas;
        int alto;
        QString clic;
        int funcion;
    };
    // The flags are the No... switches, so true removes a row, except openOffice, which renames
    // the Excel row. Height is 35 per row plus 5: four rows give 145, none gives 5. The number
    // belongs to the option and not to its place on screen: the lone OpenOffice row still reports
    // 25.
    const Caso casos[] = {
        {false, false, false, true, false, false,
         {"Pantalla", "Impresora", "Fichero PDF", "Correo Electrónico"}, 145, "Correo Electrónico", 24},
        {true, true, true, true, true, false, {}, 5, "", 0},
        {true, true, true, false, true, true, {"Fichero OpenOffice"}, 40, "Fichero OpenOffice", 25},
        {false, true, true, false, true, false, {"Pantalla", "Fichero Excel"}, 75, "Pantalla", 21},
    };
    barra->SetTipoBarra(tbListados);
    for (const Caso& c : casos) {
        barra->NoPantalla = c.pantalla;
        barra->NoImpresora = c.impresora;
        barra->NoPDF = c.pdf;
        barra->NoExcel = c.excel;
        barra->NoMail = c.mail;
        app.OpenOffice = c.openOffice;
        pulsadas.clear();
        barra->PanelClick();
        // Holds for the second case too: with every row removed an empty drop-down still opens.
        ASSERT_NE(Abierta(), nullptr);
        SCOPED_TRACE(c.filas.join(",").toStdString());
        EXPECT_EQ(Filas(), c.filas);
        EXPECT_EQ(Abierta()->size(), QSize(160, c.alto));
        EXPECT_EQ(Abierta()->pos(), QPoint(20, 39));
        EXPECT_TRUE(app.BarraConfigurableAbierta);
        EXPECT_EQ(app.NombreBarraPanelPropietario, "PanelBarra1");
        if (!c.clic.isEmpty()) {
            ClicFila(c.clic);
            EXPECT_EQ(pulsadas, std::vector<int>{c.funcion});
            EXPECT_EQ(Abierta(), nullptr);
            EXPECT_FALSE(app.BarraConfigurableAbierta);
        }
        // The case without rows clicks nothing and would otherwise leave its drop-down open for
        // the next one.
        GestorBarras::Instancia().Cerrar();
    }
}

TEST_F(Barras, Configurables) {
    struct Opcion { int icono; QString texto; bool visible; };
    struct Caso {
        std::vector<Opcion> opciones;
        QStringList filas;
        QString clic;
        int funcion;
    };
    const QString largo = "Importar factura electrónica desde fichero";
    // An option with neither icon nor text takes no number, so in the second case "Dos" reports
    // 21. A hidden option keeps its number: with "Uno" hidden, "Tres" is the second row but
    // reports 23.
    const Caso casos[] = {
        {{{386, "Uno", true}, {387, "Dos", false}}, {"Uno"}, "Uno", 21},
        {{{0, "", true}, {387, "Dos", true}}, {"Dos"}, "Dos", 21},
        {{{0, "Uno", false}, {0, "Dos", true}, {0, "Tres", true}}, {"Dos", "Tres"}, "Tres", 23},
    };
    for (const Caso& c : casos) {
        barra->SetTipoBarra(tbSinBarra);  // clears the five options
        for (size_t i = 0; i < c.opciones.size(); ++i) {
            barra->SetIconoOpcion(int(i) + 1, c.opciones[i].icono);
            barra->SetTextoOpcion(int(i) + 1, c.opciones[i].texto);
            if (!c.opciones[i].visible) barra->OcultarOpcionConfigurable(int(i) + 1);
        }
        // No explicit call set this type; filling in the options did.
        EXPECT_EQ(barra->TipoBarra(), tbConfigurable);
        pulsadas.clear();
        barra->PanelClick();
        ASSERT_NE(Abierta(), nullptr);
        EXPECT_EQ(Filas(), c.filas);
        EXPECT_EQ(Abierta()->height(), int(c.filas.size()) * 35 + 5);
        ClicFila(c.clic);
        EXPECT_EQ(pulsadas, std::vector<int>{c.funcion});
    }

    // A text wider than 110 pixels widens every row and the drop-down.
    barra->SetTipoBarra(tbSinBarra);
    barra->ActualizarOpcionConfigurable(1, 386, "Uno");
    barra->ActualizarOpcionConfigurable(2, 387, largo);
    barra->SetTipoBarra(tbConfigurable);
    barra->ActualizarOpcionConfigurable(1, 386, "Uno");
    barra->ActualizarOpcionConfigurable(2, 387, largo);
    barra->PanelClick();
    ASSERT_NE(Abierta(), nullptr);
    QFont arial("Arial");
    arial.setPointSize(8);
    arial.setBold(true);
    // Measured with the font at run time, because the width depends on the fonts installed. The 50
    // is the rest of the row: 110 + 50 gives the usual 160.
    const int ancho = QFontMetrics(arial).horizontalAdvance(largo) + 50;
    ASSERT_GT(ancho, 160);
    EXPECT_EQ(Abierta()->width(), ancho);
    // Row 1 holds the short "Uno", so this shows that the longest text sets the width of the other
    // rows.
    EXPECT_EQ(Abierta()->Paneles[1]->width(), ancho);
}

TEST_F(Barras, SinBarraVetoYBordeDerecho) {
    // A plain bar never opens a drop-down; a click reports 0 unless vetoed.
    bool veto = false;
    barra->OnChequear = [&](TPanelBarra*, bool& no) { no = veto; };
    barra->PanelMouseEnter();
    EXPECT_EQ(Abierta(), nullptr);
    barra->PanelClick();
    veto = true;
    barra->PanelClick();
    EXPECT_EQ(pulsadas, std::vector<int>{0});
    EXPECT_EQ(barra->width(), 40);  // no title: icon + 10
    barra->SetTitulo("Listar");
    EXPECT_EQ(barra->width(), 5 + barra->Etiqueta()->width() + 5 + 30);

    // A veto on a row leaves the drop-down open and fires nothing.
    barra->SetTipoBarra(tbListados);
    barra->NoPantalla = false;
    // The veto is still on from above: it stops the action of a row, not the opening of the
    // drop-down.
    barra->PanelClick();
    ASSERT_NE(Abierta(), nullptr);
    ClicFila("Pantalla");
    EXPECT_NE(Abierta(), nullptr);
    EXPECT_EQ(pulsadas, std::vector<int>{0});

    // Near the right edge the drop-down opens at form width - 185.
    GestorBarras::Instancia().Cerrar();
    // At x 500 a drop-down 160 wide would end at 660, beyond the form's 600; at 415 it ends at
    // 575.
    barra->move(500, 0);
    barra->PanelClick();
    ASSERT_NE(Abierta(), nullptr);
    EXPECT_EQ(Abierta()->x(), 600 - 185);
}

TEST_F(Barras, CierreDelDesplegable) {
    barra->SetTipoBarra(tbListados);
    barra->NoPantalla = barra->NoImpresora = false;
    auto* boton = new QPushButton("Otro", &formulario);
    boton->move(300, 200);
    boton->show();
    auto* campo = new QLineEdit(&formulario);
    campo->move(300, 300);
    campo->show();
    formulario.activateWindow();
    // Qt gives keyboard focus only inside the active window, and the focus checks below depend on
    // it.
    QApplication::setActiveWindow(&formulario);

    // Straight down from the bar into the drop-down it stays; sideways it goes.
    barra->PanelMouseEnter();
    ASSERT_NE(Abierta(), nullptr);
    const QPoint b = barra->mapToGlobal(QPoint(0, 0));
    const QPoint d = Abierta()->mapToGlobal(QPoint(0, 0));
    // The points are global and passed in directly, so the real mouse plays no part: on the bar,
    // on the top edge of the drop-down, then inside it.
    GestorBarras::Instancia().ComprobarPuntero(QPoint(b.x() + 5, b.y() + 10));
    GestorBarras::Instancia().ComprobarPuntero(QPoint(b.x() + 5, d.y()));
    GestorBarras::Instancia().ComprobarPuntero(QPoint(d.x() + 5, d.y() + 30));
    EXPECT_NE(Abierta(), nullptr);
    // Level with the bar but 200 past its right edge, which is also outside the 160 wide
    // drop-down.
    GestorBarras::Instancia().ComprobarPuntero(QPoint(b.x() + barra->width() + 200, b.y() + 10));
    EXPECT_EQ(Abierta(), nullptr);

    // An entry field taking the focus closes it.
    boton->setFocus();
    QApplication::processEvents();
    barra->PanelMouseEnter();
    ASSERT_NE(Abierta(), nullptr);
    campo->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(campo->hasFocus());
    EXPECT_EQ(Abierta(), nullptr);

    // Another bar's pointer closes it; one with the same name on another
    // form counts as the same owner.
    QWidget otro;
    otro.resize(400, 300);
    auto* mismo = new TPanelBarra(&otro);
    mismo->setObjectName("PanelBarra1");
    mismo->SetTipoBarra(tbListados);
    mismo->NoPantalla = false;
    auto* distinto = new TPanelBarra(&otro);
    distinto->setObjectName("PanelBarra2");
    distinto->SetTipoBarra(tbListados);
    distinto->NoPantalla = false;
    barra->PanelMouseEnter();
    TBarraConfigurable* primero = Abierta();
    mismo->PanelMouseEnter();
    // Both bars are called "PanelBarra1", so the same drop-down object must remain.
    EXPECT_EQ(Abierta(), primero);
    distinto->PanelMouseEnter();
    ASSERT_NE(Abierta(), nullptr);
    EXPECT_EQ(Abierta()->PanelBarra, distinto);
}

TEST_F(Barras, AccionQueFallaCierraIgual) {
    barra->SetTipoBarra(tbListados);
    barra->NoPantalla = false;
    // The exception must be caught before it leaves the click, or ClicFila would not return and
    // the checks below would not run.
    barra->OnBotonPulsado = [](TPanelBarra*, int) { throw std::runtime_error("fallo"); };
    barra->PanelClick();
    ASSERT_NE(Abierta(), nullptr);
    ClicFila("Pantalla");
    EXPECT_EQ(Abierta(), nullptr);
    // This state sits in the shared manager, so if it stayed on it would carry over to other bars.
    EXPECT_FALSE(GestorBarras::Instancia().Ejecucion());
}

}  // namespace
}  // namespace vkt
