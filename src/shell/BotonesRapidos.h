#pragma once
// The quick-access buttons of the classic main window (menu mode): buttons
// 1 to 20 open the options of the quick-access slots, 21 changes the company
// database, 22 opens the settings of these buttons, 23 the brand's web page,
// 24 the calculator, 25 the manual, 26 prints the screen and 27 ends the
// program. Object name "Botones1".
#include <QFrame>
#include <QString>
#include <array>
#include <functional>

class QToolButton;

namespace vkt {

class TAplicacion;

class TBotones : public QFrame {
    Q_OBJECT
public:
    explicit TBotones(TAplicacion& Aplicacion, QWidget* Padre = nullptr);

    // Assigns the buttons for program Nombre (empty: the application code).
    Q_INVOKABLE void AsignarBotones(const QString& Nombre = QString());
    void setVisible(bool Visible) override;
    // Small, and growing with the window: buttons beyond its width are cut.
    QSize sizeHint() const override { return {300, 49}; }
    QSize minimumSizeHint() const override { return {100, 49}; }
    void ClickenBoton(int Tag);

    QToolButton* Boton(int n) const { return (n >= 1 && n <= 27) ? iconos_[size_t(n)] : nullptr; }
    std::array<int, 21> NumeroBoton{};
    std::array<bool, 21> Personalizado{};
    // The number of company databases of the program (data file 921); unset:
    // read from data file 921, NumeroBD when it cannot be read.
    std::function<int()> ContarBasesDatos;
    // The settings dialog of the buttons (unset: TFormularioParametros).
    std::function<void()> AbrirParametros;

private:
    int BasesDatos() const;
    TAplicacion& aplicacion_;
    std::array<QToolButton*, 28> iconos_{};
};

// Left positions of the 27 buttons for a screen width.
std::array<int, 28> PosicionesBotones(int AnchuraPantalla);

// Creates the panel on the main window (once), hidden.
TBotones* CrearBotonesPrincipal(TAplicacion& Aplicacion);
// Creates the panel on the main window (once) and assigns it.
TBotones* MontarBotonesPrincipal(TAplicacion& Aplicacion);

}  // namespace vkt
