#pragma once
// The small controls the forms are built with: the plain panel TTablero, the
// titled panel TPanelVKT, the edit box TEditVKT with a settable alignment and
// the picture button TBotonGrafico that also reports the right mouse button.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QToolButton>
#include <functional>

class QFocusEvent;
class QKeyEvent;

namespace vkt {

using TNotifyEvent = std::function<void(QObject* Sender)>;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A plain panel that groups fields; it keeps what the form gives it.
class TTablero : public QFrame {
public:
    explicit TTablero(QWidget* padre = nullptr);
};

// A panel with a title strip along its top edge.
class TPanelVKT : public QFrame {
public:
    explicit TPanelVKT(QWidget* padre = nullptr);
    QString Titulo() const { return titulo; }
    void SetTitulo(const QString& Valor);
    int Width() const { return width(); }
    // The title strip follows: 12 pixels narrower than the panel.
    void SetWidth(int Valor);
    QLabel* EtiquetaTitulo() const { return etiquetaTitulo; }

private:
    QLabel* etiquetaTitulo;
    QString titulo;
};

// The one-line edit box of the entry fields. A text longer than the box
// shows its start while the box is not being edited. Typing stops at the
// maximum length; a paste that would not fit is refused with a message and
// leaves the text as it was.
class TEditVKT : public QLineEdit {
public:
    explicit TEditVKT(QWidget* padre = nullptr);
    TAlignment Alineacion() const { return alineacion; }
    void SetAlineacion(TAlignment Valor);
    // Pastes the clipboard's text as the edit box's paste does, unless the
    // result would pass the maximum length: then "El valor no cabe en el
    // campo" and nothing changes. True when it was pasted.
    bool PegarComprobado();
    // Shows a text set by the program: from its start unless being edited.
    void MostrarTexto(const QString& Texto);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TAlignment alineacion = taLeftJustify;
};

// A picture button; a press of the right mouse button runs OnRightClick.
class TBotonGrafico : public QToolButton {
public:
    explicit TBotonGrafico(QWidget* padre = nullptr);
    TNotifyEvent OnRightClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// What the bound fields make of their editors' events.
// Whether a focus loss of the editor of field Campo leaves the field: the
// focus went to another control of the field's own form, or nowhere (the
// field gave it up). It is not left when another window or a popup took the
// activation, nor when the focus went out of the form: to another form of
// the window area, to the frame around the form (its title bar pressed), or
// to wait outside while the frame hides. Out of the form the field keeps
// what is typed and owes its exit, Salida: it runs as soon as the cursor
// enters another control of the same form; coming back to the field itself,
// the field goes on as it was and is left as always.
bool SaleDelCampo(const QFocusEvent& e, QWidget* Campo, std::function<void()> Salida = {});
// The typed character of a key press: Backspace as code 8, a printable
// character as itself; a null character for navigation, Enter, Tab, Esc and
// shortcuts.
QChar TeclaEscrita(const QKeyEvent& e);

}  // namespace vkt
