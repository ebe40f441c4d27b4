#include "shell/MarcoVentana.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>
#include <optional>

namespace vkt {

namespace {

// Keeps a form at the origin of its frame and the frame at the form's size.
// A form that places itself (the shared show hook puts it at the top of the
// screen, centred) places its frame instead, inside the window area: the
// form's content is never shifted inside the frame, where its right part
// would be cut and a button of its record bar would stand where the frame's
// close box is looked for. A form that changes its size (a listing's option
// that shows more fields) takes its frame with it: nothing of it is cut by
// the frame's edge.
class AjusteMarco : public QObject {
public:
    AjusteMarco(QMdiSubWindow* Marco, QWidget* Ventana, QMdiArea* Area)
        : QObject(Marco), marco_(Marco), ventana_(Ventana), area_(Area) {
        Ventana->installEventFilter(this);
    }
    // The form back at the origin and the frame inside the area, at the
    // place the form last asked for.
    void Colocar() {
        if (!marco_ || !ventana_ || moviendo_) return;
        moviendo_ = true;
        const QPoint origen = marco_->contentsRect().topLeft();
        if (ventana_->pos() != origen) ventana_->move(origen);
        // Where the form asked to be, else where the area put it; inside the
        // area as far as it fits.
        const QPoint lugar = pedida_.value_or(marco_->pos());
        const QSize libre = area_->viewport()->size();
        const int x = std::clamp(lugar.x(), 0, std::max(0, libre.width() - marco_->width()));
        const int y = std::clamp(lugar.y(), 0, std::max(0, libre.height() - marco_->height()));
        if (QPoint(x, y) != marco_->pos()) marco_->move(x, y);
        moviendo_ = false;
    }
    // The frame around the form's own size (none while maximised or
    // minimised, where the frame's size is the area's or its title's).
    void Ajustar() {
        if (!marco_ || !ventana_ || marco_->isMaximized() || marco_->isMinimized()) return;
        const QSize borde = marco_->size() - marco_->contentsRect().size();
        if (marco_->contentsRect().size() == ventana_->size()) return;
        marco_->resize(ventana_->size() + borde);
        Colocar();
    }

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override {
        if (Objeto != ventana_ || !marco_) return false;
        // A form that closed itself (not through its frame, which is hidden
        // by then) takes its frame with it: no empty frame stays behind.
        if (Evento->type() == QEvent::DeferredDelete && marco_->isVisible()) {
            marco_->hide();
            marco_->deleteLater();
            return false;
        }
        if (Evento->type() == QEvent::Move && !moviendo_ && ventana_->pos() != marco_->contentsRect().topLeft()) {
            pedida_ = ventana_->pos();
            Colocar();
        }
        if (Evento->type() == QEvent::Resize && marco_->isVisible() && ventana_->isVisible()) Ajustar();
        return false;
    }

private:
    QPointer<QMdiSubWindow> marco_;
    QPointer<QWidget> ventana_;
    QPointer<QMdiArea> area_;
    std::optional<QPoint> pedida_;
    bool moviendo_ = false;
};

}  // namespace

QMdiSubWindow* EnmarcarFormulario(QMdiArea* Area, QWidget* Ventana,
                                  const std::function<void(QMdiSubWindow*)>& AntesDeMostrar) {
    // A form that gave itself a size keeps it: the frame is made around it
    // before it shows, and around the size it has after its first show,
    // which may have changed it.
    const bool conTamano = Ventana->testAttribute(Qt::WA_Resized);
    const QSize tamano = Ventana->size();
    QMdiSubWindow* marco = Area->addSubWindow(Ventana);
    marco->setAttribute(Qt::WA_DeleteOnClose);
    auto* ajuste = new AjusteMarco(marco, Ventana, Area);
    if (AntesDeMostrar) AntesDeMostrar(marco);
    if (conTamano) marco->resize(tamano + (marco->size() - marco->contentsRect().size()));
    marco->show();
    if (conTamano) ajuste->Ajustar();
    // A form taller than the window area is brought to its height when it
    // can shrink: no part of it lies out of sight behind a scroll bar.
    const int libre = Area->height() - 2 * Area->frameWidth();
    const int borde = marco->height() - marco->contentsRect().height();
    if (marco->height() > libre && Ventana->minimumHeight() <= libre - borde) marco->resize(marco->width(), libre);
    ajuste->Colocar();
    return marco;
}

}  // namespace vkt
