/*
 * Builds the small form controls and decides when a bound field counts as left. A focus loss goes
 * to SaleDelCampo, which answers whether the cursor moved within the field's own form; if it went
 * outside, the exit passed in is parked in one application-wide event filter. That filter runs the
 * exit just before another control of the same form takes the focus, or drops it when the cursor
 * returns to the field. TEditVKT asks the same question without an exit, to decide whether its
 * caret goes back to the start, and its keyboard and menu pastes meet in PegarComprobado.
 */
#include "controls/Paneles.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <vector>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "platform/ui/Avisos.h"
#include "platform/ui/Colores.h"
#include "platform/ui/FormularioDe.h"

namespace vkt {

TTablero::TTablero(QWidget* padre) : QFrame(padre) { setProperty("Panel", true); }

TPanelVKT::TPanelVKT(QWidget* padre) : QFrame(padre) {
    setProperty("Panel", true);
    setProperty("PanelTitulado", true);
    // Lowered outer bevel with a spaced inner one.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setMidLineWidth(1);
    etiquetaTitulo = new QLabel(this);
    etiquetaTitulo->setObjectName(QStringLiteral("EtiquetaTitulo"));
    etiquetaTitulo->setGeometry(6, 0, 173, 17);
    etiquetaTitulo->setAutoFillBackground(true);
    QPalette p = etiquetaTitulo->palette();
    p.setColor(QPalette::Window, ui::ColorDesdeBGR(int(0x80000000u | 28u)));  // inactive caption gradient
    p.setColor(QPalette::WindowText, ui::ColorDesdeBGR(3355545));
    etiquetaTitulo->setPalette(p);
    QFont f(QStringLiteral("DejaVu Sans"));  // Tahoma's free stand-in
    f.setPointSize(9);
    etiquetaTitulo->setFont(f);
    // Set through the setter so that label and titulo agree; titulo is still empty here, so the
    // early return does not apply.
    SetTitulo(QStringLiteral("Panel"));
}

void TPanelVKT::SetTitulo(const QString& Valor) {
    if (Valor == titulo) return;
    etiquetaTitulo->setText(Valor);
    titulo = Valor;
}

void TPanelVKT::SetWidth(int Valor) {
    resize(Valor, height());
    // The strip starts at x 6, so taking off 12 leaves 6 pixels on each side: a 200-pixel panel
    // gets a 188-pixel strip.
    etiquetaTitulo->resize(Valor - 12, etiquetaTitulo->height());
}

TEditVKT::TEditVKT(QWidget* padre) : QLineEdit(padre) { setAlignment(Qt::AlignLeft | Qt::AlignVCenter); }

void TEditVKT::MostrarTexto(const QString& Texto) {
    setText(Texto);
    // setText leaves the caret at the end, which would show the tail of a long text.
    if (!hasFocus()) setCursorPosition(0);
}

bool TEditVKT::PegarComprobado() {
    if (isReadOnly()) return false;
    QString pegado = QGuiApplication::clipboard()->text();
    // The paste replaces the selection, so that part is not counted. With a limit of 10, 8
    // characters of which 3 are selected take 5 more (8 - 3 + 5 = 10), but not 6.
    const int resultado = int(text().size() - selectedText().size() + pegado.size());
    if (resultado > maxLength()) {
        ui::Avisos().Aviso(QStringLiteral("El valor no cabe en el campo"), QString());
        return false;
    }
    paste();
    return true;
}

void TEditVKT::keyPressEvent(QKeyEvent* e) {
    // Caught before QLineEdit sees it, because its own paste would cut the text at the maximum
    // length instead of refusing it.
    if (e->matches(QKeySequence::Paste)) {
        PegarComprobado();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TEditVKT::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    // The menu's paste goes through the same length check.
    if (QAction* pegar = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        // The built-in paste must be disconnected first, or it would run besides the checked one.
        QObject::disconnect(pegar, &QAction::triggered, nullptr, nullptr);
        QObject::connect(pegar, &QAction::triggered, this, [this] { PegarComprobado(); });
    }
    // popup returns at once, so the menu has to outlive this method and delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void TEditVKT::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (SaleDelCampo(*e, this)) setCursorPosition(0);
}

void TEditVKT::SetAlineacion(TAlignment Valor) {
    if (Valor == alineacion) return;
    alineacion = Valor;
    const Qt::Alignment h = Valor == taRightJustify ? Qt::AlignRight : Valor == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    setAlignment(h | Qt::AlignVCenter);
}

TBotonGrafico::TBotonGrafico(QWidget* padre) : QToolButton(padre) { setAutoRaise(true); }

void TBotonGrafico::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton && OnRightClick) OnRightClick(this);
    QToolButton::mousePressEvent(e);
}

namespace {

// The exits owed by fields whose focus went out of their form: each runs
// when the cursor next enters another control of that form, before that
// control takes it, and is dropped when the cursor comes back to its field
// (or the field is gone).
class SalidasEnEspera : public QObject {
public:
    // Created on first use as a child of the application object, whose event filter sees the
    // events of every widget in its thread. The QPointer turns null when the application deletes
    // it, so a later call builds a new one.
    static SalidasEnEspera& Instancia() {
        static QPointer<SalidasEnEspera> s;
        if (!s) {
            s = new SalidasEnEspera(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(s);
        }
        return *s;
    }
    void Esperar(QWidget* Campo, QWidget* Formulario, std::function<void()> Salida) {
        // One owed exit per field: a newer one replaces the older.
        Quitar(Campo);
        esperas_.push_back({Campo, Formulario, std::move(Salida)});
    }

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override {
        if (Evento->type() != QEvent::FocusIn || esperas_.empty() || !Objeto->isWidgetType()) return false;
        // Held weakly because an exit run below may destroy the control that is about to get the
        // focus.
        QPointer<QWidget> entra = static_cast<QWidget*>(Objeto);
        for (size_t i = 0; i < esperas_.size();) {
            Espera& e = esperas_[i];
            if (!e.Campo || !e.Formulario) {
                esperas_.erase(esperas_.begin() + long(i));
                continue;
            }
            // Back in the field: it is in progress as before.
            if (e.Campo == entra || e.Campo->isAncestorOf(entra)) {
                esperas_.erase(esperas_.begin() + long(i));
                continue;
            }
            // Another control of its form: the field is left now.
            if (e.Formulario->isAncestorOf(entra) && ui::FormularioDe(entra) == e.Formulario) {
                // The exit is moved out and its entry erased before the call: it may move the
                // focus and so re-enter this filter, which would otherwise find the same entry
                // again or leave e dangling.
                const std::function<void()> salida = std::move(e.Salida);
                esperas_.erase(esperas_.begin() + long(i));
                salida();
                // The exit put the cursor elsewhere (its message, the field
                // itself again): the control never got it.
                if (!entra || QApplication::focusWidget() != entra) return true;
                continue;
            }
            ++i;
        }
        return false;
    }

private:
    explicit SalidasEnEspera(QObject* padre) : QObject(padre) {}
    void Quitar(QWidget* Campo) {
        esperas_.erase(std::remove_if(esperas_.begin(), esperas_.end(), [Campo](const Espera& e) { return e.Campo == Campo; }),
                       esperas_.end());
    }
    // Both pointers turn null when their widgets are destroyed, and the filter then drops the
    // entry.
    struct Espera {
        QPointer<QWidget> Campo, Formulario;
        std::function<void()> Salida;
    };
    std::vector<Espera> esperas_;
};

}  // namespace

// On true the caller completes the exit itself and Salida is not kept; on false Salida, if given,
// is parked unless a window or popup change caused the loss.
bool SaleDelCampo(const QFocusEvent& e, QWidget* Campo, std::function<void()> Salida) {
    if (e.reason() == Qt::ActiveWindowFocusReason || e.reason() == Qt::PopupFocusReason) return false;
    QWidget* formulario = Campo ? ui::FormularioDe(Campo) : nullptr;
    const QWidget* foco = QApplication::focusWidget();
    if (!formulario || (!foco && ui::DejandoControl()) || (foco && (foco == formulario || formulario->isAncestorOf(foco))))
        return true;
    if (Salida) SalidasEnEspera::Instancia().Esperar(Campo, formulario, std::move(Salida));
    return false;
}

QChar TeclaEscrita(const QKeyEvent& e) {
    if (e.key() == Qt::Key_Backspace) return QChar(8);
    // Control codes fail the range test: Ctrl+C arrives as code 3, Enter as 13 and Delete as 127,
    // so they give the null character.
    const QString t = e.text();
    if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() != 127) return t[0];
    return QChar();
}

}  // namespace vkt
