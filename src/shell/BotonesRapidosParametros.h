#pragma once
// What the quick-access slots hold, chosen by the user: the settings of the
// quick-access buttons "Parámetros de la Aplicación" (menu mode), the
// favourites "Configuración de Favoritos" (ribbon mode) and the icon chooser
// "Gráficos disponibles". Both settings store the slots as quick-access keys
// of the workstation settings file; without a custom configuration the keys
// are only removed, so the defaults of the menu definition apply again.
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

#include "shell/DefinicionMenu.h"

class QComboBox;
class QLabel;
class QToolButton;
class QPushButton;

namespace vkt {

class TAplicacion;

// The slots being edited: each holds the line code of its option (field 0 of
// the menu definition, 0 empty) and its glyph or icon.
class ConfiguracionRapida {
public:
    struct Slot {
        int Codigo = 0;
        int Grafico = 0;
    };
    ConfiguracionRapida(ModoRapido Modo, QString Programa, std::vector<EntradaMenu> Definicion,
                        std::vector<EntradaMenu> Ofrecidas);
    // From the application: its program, menu definition and enabled options.
    static ConfiguracionRapida DeAplicacion(TAplicacion& a, ModoRapido Modo);

    // The keys of the settings file, then the defaults (buttons: every slot
    // not custom; favourites: only when there is no key).
    void Cargar(const QStringList& LineasConfiguracion);
    // A new option code in slot n: its default glyph (buttons) or icon; a code
    // that is not offered empties the slot.
    void CambiarOpcion(int n, int Codigo);
    void CambiarGrafico(int n, int Grafico);
    void Restablecer();
    // Removes the keys of slots 1 to 20 and, when custom, writes one per
    // filled slot (favourites: slots 1 to 15 only, with the favourite text).
    void Grabar() const;
    // The value written for slot n (empty: not written).
    QString ValorClave(int n) const;

    const EntradaMenu* Ofrecida(int Codigo) const;
    const EntradaMenu* OfrecidaPorOpcion(int Opcion) const;
    const std::vector<EntradaMenu>& Ofrecidas() const { return ofrecidas_; }
    ModoRapido Modo() const { return modo_; }

    std::array<Slot, 21> Slots{};
    bool SehaCambiado = false;
    bool Personalizada = false;

private:
    void Vaciar();
    void Defectos();
    ModoRapido modo_;
    QString programa_;
    std::vector<EntradaMenu> definicion_, ofrecidas_;
};

// "Gráficos disponibles": 174 glyph buttons; Activado is the chosen one.
class TVentanaIconos : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaIconos(QWidget* Padre = nullptr);
    void BotonPulsado(int n);
    int Activado = 0;
};
class TFormularioIconos {
public:
    int Activado = 0;
    bool Execute(QWidget* Padre = nullptr);
};

// "Parámetros de la Aplicación" (buttons) and "Configuración de Favoritos".
class TVentanaRapidos : public QDialog {
    Q_OBJECT
public:
    TVentanaRapidos(TAplicacion& a, ConfiguracionRapida Configuracion, QWidget* Padre = nullptr);
    ConfiguracionRapida Configuracion;
    QComboBox* OpcionMenu(int n) const { return opciones_[size_t(n)]; }
    QToolButton* Boton(int n) const { return botones_[size_t(n)]; }
    QPushButton* BotonDefecto() const { return defecto_; }
    void SalidadelCampo(int n);
    void PulsarGrafico(int n);
    void BotonClick();
    void done(int r) override;

private:
    void Mostrar();
    TAplicacion& aplicacion_;
    std::array<QComboBox*, 21> opciones_{};
    std::array<QToolButton*, 21> botones_{};
    std::array<QLabel*, 21> etiquetas_{};
    QPushButton* defecto_ = nullptr;
    bool cargando_ = false;
};

class TFormularioParametros {
public:
    explicit TFormularioParametros(TAplicacion& a) : aplicacion_(a) {}
    bool Execute();

private:
    TAplicacion& aplicacion_;
};
class TFormularioFavoritos {
public:
    explicit TFormularioFavoritos(TAplicacion& a) : aplicacion_(a) {}
    bool Execute();

private:
    TAplicacion& aplicacion_;
};

}  // namespace vkt
