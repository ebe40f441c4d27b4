#pragma once
// A journey through the real program as a user meets it: a fresh default
// installation in a temporary home (HOME and the XDG folders point into it,
// so drive C: is its ~/.local/share/VKTGES/C), the program's own
// registrations and start-up, and then only key and mouse events on the
// widgets a user sees, found by their visible texts: ribbon tabs and option
// buttons (or, on a screen narrower than 1280 points, where the program shows
// its classic menu instead, the menu's titles and items), a field by its
// caption, buttons and labels by their caption.
//
// Modal windows run their own event loop inside the action that opened
// them, so what to do with one is said before the action: CuandoAparezca
// registers a script that runs (from that loop) when a modal window that
// matches appears. A message dialog nobody expected is written down with its
// texts and a screenshot, answered with its default ("Aceptar" or "No") and
// fails the journey; an unexpected modal window of another kind is closed
// (or, with AceptarVentanasImprevistas, handed to AlVentanaImprevista).
//
// Every step leaves a numbered screenshot named after it in the folder of
// VKT_CAPTURAS (else the journey's temporary folder), one sub-folder per
// journey.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "comun/Entorno.h"

class QAction;
class QMdiArea;
class QMenuBar;
class QPoint;
class QTabBar;
class QTimer;
class QWidget;

namespace vkt {
class TF00;
namespace db {
class TConexion;
}
}

namespace vkt::recorrido {

// A modal window the journey waits for: its script ran (Atendida) or not.
struct Expectativa {
    QString Descripcion;
    std::function<bool(QWidget&)> Coincide;
    std::function<void(QWidget&)> Guion;
    bool Atendida = false;
    QStringList Textos;  // the texts the window showed when it was met
};
using Espera = std::shared_ptr<Expectativa>;

// An option button of the ribbon: its tab, its caption (both lines of a
// large option joined by a blank) and the label that takes the click; for an
// option of a group folded for want of room, the group button that drops it
// down (PulsarOpcion clicks that first, as a user does).
// Under the classic menu an option is an item of a menu title (Pestana): the
// item (Accion) reached through the title and the sub-menus above it.
struct OpcionCinta {
    QString Pestana;
    QString Texto;
    QPointer<QWidget> Boton;
    QPointer<QWidget> Desplegable;
    QPointer<QAction> Accion;
};

class Recorrido {
public:
    // Nombre names the journey's screenshot folder.
    explicit Recorrido(const QString& Nombre);
    ~Recorrido();
    Recorrido(const Recorrido&) = delete;
    Recorrido& operator=(const Recorrido&) = delete;

    // ---- the installation and the start-up ----
    QString Casa() const { return casa_.Ruta(); }
    // The folder of drive C: of the fresh home.
    QString DiscoC() const;
    // Lines written to the workstation settings C:\VKT\CONFIG.VKT before the
    // start-up (the installation keeps an existing file): what a user would
    // have set in "Puesto".
    void ConfigurarPuesto(const QStringList& Lineas);
    // The SMTP settings of the test mail server (tests/comun/CorreoPrueba.h)
    // in the workstation settings, with Origen as sender; its test authority
    // is trusted by the mail client. False when that server is not running.
    bool ConfigurarCorreoPruebas(const QString& Origen);
    // The program's registrations and start-up, exactly as the program runs
    // them. False (with the failure added) when the program ended.
    bool Arrancar();
    // Leaves the program as its user does (the main window closed, each
    // window asked first); Arrancar starts it again on the same installation.
    void Salir();
    TF00* Principal() const;
    // Another workstation of the shop on the company the program has open: a
    // connection of its own to the same database, as the program on that
    // other machine opens it. What a journey writes through it is that
    // workstation's work, never this program's.
    std::shared_ptr<db::TConexion> SegundoPuesto() const;

    // ---- finding what a user sees ----
    // The ribbon's tab texts, in order; under the classic menu its titles.
    QStringList Pestanas() const;
    // The classic menu's bar, when the main window shows it in place of the
    // ribbon; nullptr otherwise.
    QMenuBar* MenuClasico() const;
    // The enabled option buttons of every ribbon tab (each tab is shown in
    // turn by clicking it); Excepto names tabs left out.
    std::vector<OpcionCinta> OpcionesCinta(const QStringList& Excepto = {});
    // The option buttons of the ribbon tab on show.
    std::vector<OpcionCinta> OpcionesPestanaActual() const;
    // The tab bar (outside the window area) that holds a tab of this text.
    QTabBar* BarraConPestana(const QString& Texto, QWidget* Dentro = nullptr) const;
    // The active child window of the window area (its form), or nullptr.
    QWidget* FormularioActivo() const;
    QStringList TitulosFormularios() const;
    QMdiArea* AreaVentanas() const;
    // The modal window on top, or nullptr.
    static QWidget* VentanaModal();
    // Where keys go: the modal window, else the active form, else the main window.
    QWidget* Ambito() const;
    // The entry next to the caption (the n-th visible one in reading order).
    QWidget* Campo(const QString& Titulo, QWidget* Dentro = nullptr, int n = 0) const;
    // A visible button, clickable label or picture button by its caption.
    QWidget* Boton(const QString& Texto, QWidget* Dentro = nullptr) const;
    // A visible button whose hint (the tooltip the mouse shows) holds Pista.
    QWidget* BotonConPista(const QString& Pista, QWidget* Dentro = nullptr) const;
    // Every visible text of a window (labels, entries, buttons, tabs, grids).
    static QStringList TextosVisibles(QWidget* Ventana);
    static bool MuestraTexto(QWidget* Ventana, const QString& Texto);
    // A message dialog of the program (a warning, a question, a help text).
    static bool EsMensaje(const QWidget* w);
    // The caption a button shows (a picture button's painted caption too).
    static QString TextoBoton(const QWidget* w);

    // ---- acting ----
    // Clicks a tab: of the ribbon, or of the form Dentro. Under the classic
    // menu the ribbon's tab is the menu title of that text: it is chosen for
    // the options that follow (nothing opens until an option is clicked).
    bool PulsarPestana(const QString& Texto, QWidget* Dentro = nullptr);
    // Clicks the ribbon tab and then its option; false when either is missing.
    // Under the classic menu: the menu title, the sub-menu that holds the
    // item and the item, each clicked as the one before opens it. The
    // system utilities' short ribbon captions ("Puesto", "Realizar") name
    // the classic menu's longer items.
    bool PulsarOpcion(const QString& Pestana, const QString& Texto);
    // Clicks the option of this caption on any tab (the first one found).
    bool PulsarOpcion(const QString& Texto);
    // Clicks an option of the tab on show: its folded group's button first
    // when it lies in one.
    bool PulsarOpcion(const OpcionCinta& Opcion);
    // A click in the middle of w; false (and a failure) when w is hidden or
    // that point lies out of sight: outside a scroll area's viewport, a
    // parent's rectangle or the window.
    bool Pulsar(QWidget* w);
    // Whether the middle of w can be seen: inside every parent up to its window.
    static bool EnVista(const QWidget* w);
    // The widget a click at this point of the screen reaches: the window on
    // top there (on an X server the server tells; elsewhere an open pop-up
    // or modal window over the point, else Ventana) and in it the control
    // that lies at that point.
    static QWidget* DebajoDe(const QPoint& Global, QWidget* Ventana = nullptr);
    // A click (Clics 2: a double click) at Punto of w as the mouse gives it:
    // the events go to the widget under that point of the screen, at its
    // own point there. False (and the journey fails, naming what lies
    // there) when that widget is not w nor inside it, or, with Exacto, not
    // w itself (a frame's title bar is the frame's own).
    static bool PulsarEn(QWidget* w, const QPoint& Punto, Qt::MouseButton Boton = Qt::LeftButton, int Clics = 1,
                         bool Exacto = false);
    // A click on row Fila of the grid named Tabla of form f (on its third
    // column, where the row's text stands); false when it has no such row.
    static bool PulsarFila(QWidget* f, const char* Tabla, int Fila);
    bool PulsarBoton(const QString& Texto, QWidget* Dentro = nullptr);
    // Types where the focus is, as a user does: the focus must already be in
    // the field of this caption (the journey fails, naming where the focus
    // is, when it is not); what the field holds is replaced by Texto; Intro
    // ends with Return. False when the focus is elsewhere.
    bool Escribir(const QString& Titulo, const QString& Texto, bool Intro = true, QWidget* Dentro = nullptr);
    // Keys, as a user goes through a form, until the cursor is in the field
    // of this caption: Return (Shift+Tab with Atras) at most Maximo times;
    // false (with the failure added, naming the fields passed) when the
    // cursor never got there.
    bool IrA(const QString& Titulo, QWidget* Dentro = nullptr, bool Atras = false, int Maximo = 16);
    // Clicks into the field of this caption first, then types as Escribir.
    bool EscribirEn(const QString& Titulo, const QString& Texto, bool Intro = true, QWidget* Dentro = nullptr);
    // Clicks into the field of this caption; false when it is missing or
    // does not take the focus.
    bool PulsarCampo(const QString& Titulo, QWidget* Dentro = nullptr);
    // Whether the keyboard focus is in the field of this caption.
    bool FocoEn(const QString& Titulo, QWidget* Dentro = nullptr) const;
    // The caption and name of the field that holds the focus ("" when none).
    static QString TituloFoco();
    void Teclear(const QString& Texto);
    // A key to whatever has the keyboard focus (as a keyboard sends it).
    void Tecla(Qt::Key Tecla, Qt::KeyboardModifiers Modificadores = Qt::NoModifier);
    // Closes a window as its user would: Escape, then its title bar's close
    // button when Escape left it open. True when it closed.
    bool Cerrar(QWidget* Ventana);

    // ---- waiting ----
    // Runs the event loop until Condicion holds or Ms pass; short slices.
    static bool Esperar(const std::function<bool()>& Condicion, int Ms = 8000);
    static void Pausa(int Ms);
    QWidget* EsperarFormulario(const QString& Titulo, int Ms = 8000);

    // ---- modal windows ----
    Espera CuandoAparezca(const QString& Descripcion, std::function<bool(QWidget&)> Coincide,
                          std::function<void(QWidget&)> Guion);
    // A modal window of this title.
    Espera CuandoAparezcaTitulo(const QString& Titulo, std::function<void(QWidget&)> Guion);
    // A message dialog that shows Texto: its button Boton is clicked.
    Espera EsperarMensaje(const QString& Texto, const QString& Boton = QStringLiteral("Aceptar"));
    // Unexpected modal windows that are no message dialogs go to this
    // handler (the journey of every option closes them itself).
    std::function<void(QWidget&)> AlVentanaImprevista;
    // Messages nobody expected, "title: texts".
    const QStringList& Imprevistos() const { return imprevistos_; }
    void OlvidarImprevistos() { imprevistos_.clear(); }
    // Withdraws an expectation that was not met (a window that may not come).
    void Retirar(const Espera& E);
    // Expectations registered and never met.
    QStringList Pendientes() const;

    // ---- screenshots ----
    // The main window with the windows above it, as the next numbered PNG.
    QString Captura(const QString& Paso);
    QString CarpetaCapturas() const { return capturas_; }

    // Fails the current test when the program ended or its main window closed.
    bool SigueVivo();

private:
    void Vigilar();
    void Atender(QWidget* w);
    void Imprevisto(QWidget* w);
    bool PulsarEnMenu(const OpcionCinta& Opcion);

    test::CarpetaTemporal casa_;
    QString nombre_, capturas_;
    int paso_ = 0;
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> entorno_;  // saved variables
    std::unique_ptr<TF00> principal_;
    QTimer* reloj_ = nullptr;
    std::vector<Espera> esperas_;
    std::vector<QPointer<QWidget>> atendidas_;
    QPointer<QWidget> candidata_;
    int vistas_ = 0;
    QStringList imprevistos_;
    bool muerto_ = false;
    QString menuElegido_;  // the classic menu's title chosen as the tab on show
};

}  // namespace vkt::recorrido
