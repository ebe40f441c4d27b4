// Which form a control is on, with forms framed by the main window's
// document area and forms of their own: the answer is the form, never the
// main window that every framed form shares, and a control finds only the
// record bar of its own form.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "controls/EnlaceBarra.h"
#include "platform/ui/FormularioDe.h"

using namespace vkt;

namespace {

// A record bar as far as the controls see it.
class BarraFalsa : public QWidget, public EnlaceBarra {
public:
    explicit BarraFalsa(QWidget* padre, const QString& nombre) : QWidget(padre) { setObjectName(nombre); }
    bool EstaLeyendo() const override { return false; }
    void SetEstaLeyendo(bool) override {}
    void SetHayModificacion(bool) override {}
    bool DesactivarEventos() const override { return false; }
    void SetComponenteFoco(QWidget*) override {}
    bool CampoAtras() const override { return false; }
    void SetCampoAtras(bool) override {}
    void CerrarBarraListados() override {}
};

TEST(FormularioDe, ElFormularioEsElDelMarcoNoLaVentanaPrincipal) {
    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    auto* a = new QWidget;
    auto* panelA = new QWidget(a);
    auto* campoA = new QLineEdit(panelA);
    auto* barraA = new BarraFalsa(a, "Barra2");
    auto* b = new QWidget;
    auto* campoB = new QLineEdit(b);
    QMdiSubWindow* marcoA = area->addSubWindow(a);
    QMdiSubWindow* marcoB = area->addSubWindow(b);
    QWidget suelto;  // a form of its own
    auto* campoSuelto = new QLineEdit(&suelto);
    QDialog dialogo(a);  // a dialog opened over a framed form
    auto* campoDialogo = new QLineEdit(&dialogo);

    struct Caso {
        const char* nombre;
        QWidget* control;
        QWidget* formulario;
        QWidget* marco;
    };
    for (const Caso& c : {Caso{"campo de A", campoA, a, marcoA}, Caso{"A", a, a, marcoA},
                          Caso{"marco de A", marcoA, a, marcoA}, Caso{"campo de B", campoB, b, marcoB},
                          Caso{"formulario suelto", campoSuelto, &suelto, &suelto},
                          Caso{"dialogo", campoDialogo, &dialogo, &dialogo},
                          Caso{"ventana principal", area, &principal, &principal}}) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(ui::FormularioDe(c.control), c.formulario);
        EXPECT_EQ(ui::MarcoFormulario(c.control), c.marco);
    }
    EXPECT_EQ(ui::FormularioDe(nullptr), nullptr);
    EXPECT_FALSE(ui::EnFormulario(campoB, a));

    // A's field finds A's bar; B's field finds no bar, not A's.
    EXPECT_EQ(BarraDelControl(campoA, 2), static_cast<EnlaceBarra*>(barraA));
    EXPECT_EQ(BarraDelControl(campoB, 2), nullptr);
}

}  // namespace
