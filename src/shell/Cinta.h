#pragma once
// The ribbon of the main window (ribbon mode): one tab per top-level menu
// entry with its groups and large or small options, the fixed "Procesos" tab,
// the "Favoritos" tab and the strip of buttons at the top right. Built from
// the menu definition minus the options the start-up removed and those the
// signed-in user may not use. Object name "Ribbon" (the application object
// hides it by that name on a change of database).
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "shell/DefinicionMenu.h"

class QLabel;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QPixmap;
class QFontMetrics;

namespace vkt {

class TAplicacion;

// Pictures of the installation drawn Lado pixels square: icon "PNG" + n,
// greyed "GRI" + n, glyph "NUE" + n (a plain document when the option has
// no picture of its own) and the named bitmaps; null when there is none.
QPixmap ImagenRecurso(const QString& Nombre, int Lado = 32);

// Actions shared by the ribbon strip and the quick-access buttons.
struct AccionesShell {
    // The calculator: the argument vector of the workstation key
    // "CALCULADORA" (split like a command line, never through a shell),
    // else "galculator". Set Ejecutar to catch the launch (tests).
    static QStringList ComandoCalculadora();
    static std::function<bool(const QStringList& Argumentos)> Ejecutar;
    static bool AbrirCalculadora();
    // The manual: the PDF file in the application folder (versioned name,
    // then plain name) shown by the PDF viewer; false when there is none.
    static QString FicheroManual(const TAplicacion& a, bool Versionado);
    // Says so in the message dialog when there is none.
    static bool MostrarManual(TAplicacion& a);
    // Screen print: the grab of the main window handed to Imprimir (unset:
    // printed on the default printer, else the first installed; with none
    // installed "No hay ninguna impresora instalada"). Answers the grab.
    static std::function<void(const QPixmap& Pantalla)> Imprimir;
    static QPixmap ImprimirPantalla(QWidget* Ventana);
    // Utility action Numero of the application object (1001 close windows,
    // 1007 change database ...).
    static void Utilidad(TAplicacion& a, int Numero);
    // Whether a click does something, so that an option, a utility or a
    // button that would do nothing is not shown: options below 300 need
    // their window (Disponible replaces that check, for tests), the version
    // news and the brand's web page need their address, the calculator its
    // program and the screen print a printer.
    static std::function<bool(int Opcion)> Disponible;
    static bool OpcionDisponible(int Opcion);
    static bool UtilidadDisponible(const TAplicacion& a, int Numero);
    static bool CalculadoraDisponible();
    // Web page of the brand the copy carries.
    static QString PaginaMarca(const TAplicacion& a);
    static void AbrirPagina(TAplicacion& a, const QString& Url);
};

class TRibbonVKT : public QFrame {
    Q_OBJECT
public:
    explicit TRibbonVKT(TAplicacion& Aplicacion, QWidget* Padre = nullptr);

    // Builds all tabs for NombrePrograma (empty: the application code).
    // ErrorBD when the menu definition cannot be read.
    Q_INVOKABLE void ConstruirRibbon(const QString& NombrePrograma = QString());
    void setVisible(bool Visible) override;
    QSize sizeHint() const override { return {600, 115}; }
    QSize minimumSizeHint() const override { return {300, 115}; }
    // Adds one element: Tipo 1 tab, 2 group, 3 large option, 23 small option.
    void CrearOpciondeMenu(const QString& Titulo, int Tipo, const QString& TextoDesabilitado, bool Desabilitado,
                           int Grafico, int Numero);
    // Line 1 or 2 of a title split to 60 pixels in the metrics given.
    static QString PartirTitulo(const QString& Texto, int Linea, const QFontMetrics& Metricas);
    QString PartirTitulo(int Linea, const QString& Texto) const;

    QTabWidget* Ribbon() const { return ribbon_; }
    QFrame* PanelArriba() const { return panelArriba_; }
    // Strip button by tag (1 to 5, 11 to 14).
    QLabel* BotonSuperior(int Tag) const;
    // The option elements of a tab page (images and labels carry property "Tag").
    void ClickenOpcion(int Numero);
    // Fits every tab into the width the ribbon has: the groups that do not
    // fit, from the last one back, fold into a group button
    // ("Desplegable<tab>_<group>") that drops their options down as they
    // are, each of its kind and size. Done after each build and resize.
    void Plegar();
    // The group button of the tab page Pagina under which the option
    // element w lies folded; nullptr when it is in sight on its tab.
    QToolButton* DesplegableDe(const QWidget* w) const;
    void ClickenBotonSuperior(int Tag);

    int NumeroBD = 0;
    int PestanaActiva = 0;
    std::array<QString, 22> PestanasDesabilitadas;
    int Nivel1 = 0, Nivel2 = 0, Nivel3 = 0;
    // The options the user may not use (read at each build; can be preset
    // by tests through LeerRestricciones).
    std::function<std::vector<int>(const QString& Programa)> LeerRestricciones;

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;
    void resizeEvent(QResizeEvent* Evento) override;

private:
    void CerrarBloque();
    void CambiarPestana(int Indice);
    QLabel* NuevoBoton(int Tag, const QString& Pista, const QString& Bitmap);
    std::vector<int> Restricciones(const QString& Programa);
    void Conectar(QWidget* w, int Numero, bool Habilitada, const QString& Pista);

    // A group of a tab as built: its panel, its separator and, once it is
    // folded, its group button and the drop-down holding the panel.
    struct GrupoCinta {
        QFrame* Bloque;
        QFrame* Linea;
        QToolButton* Boton;
        QFrame* Desplegable;
        QString Titulo;
        int Ancho;
    };
    struct PaginaCinta {
        QWidget* Pagina;
        std::vector<GrupoCinta> Grupos;
        int Plegados;
    };
    int AnchoDisponible() const;
    void PlegarPagina(PaginaCinta& Pagina, int Disponible);
    void Desplegar(GrupoCinta& Grupo);

    TAplicacion& aplicacion_;
    std::vector<PaginaCinta> paginas_;
    QTabWidget* ribbon_;
    QFrame* panelArriba_;
    std::vector<QLabel*> botones_;
    QWidget* tabActual_ = nullptr;
    QFrame* bloquePrincipal_ = nullptr;
    QLabel* tituloNivel2_ = nullptr;
    QFrame* lineaActual_ = nullptr;
    QLabel* imagen3_ = nullptr;
    QLabel* label3_1_ = nullptr;
    QLabel* label3_2_ = nullptr;
    int tamanoNivel2_ = 0;
    bool hay23_ = false;
    int ancho23_ = 0, ancho24_ = 0;
    int anchoTotal_ = 0;
    int totalBloques_ = 0;
    bool construyendo_ = false;
};

// Creates the ribbon on the main window (once) and builds it: the hook
// ServiciosArranque::ConstruirRibbon.
void ConstruirRibbonPrincipal(TAplicacion& Aplicacion, int NumeroBD);

// Puts the ribbon and the quick-access buttons (both hidden) on the main
// window of the application and adds the windows of the main window's
// navigation to Servicios.EjecutarFormulario: "TFormularioParametros",
// "TFormularioFavoritos", "TFormularioAcercade", "TFormularioAcercadeZern",
// "TFormularioAcercadeVelmora", "TFormularioInformacion",
// "TFormularioWebBrowser", "TFormularioNIF".
void InstalarVentanasNavegacion(TAplicacion& Aplicacion);

}  // namespace vkt
