#pragma once
// While an object of this class lives, the user's input (keys, clicks, the
// wheel, a window's close) reaches only the widgets of one window: the
// program's other windows stay as they are, as under a modal window, while
// a wait keeps the event loop running. The window itself needs not be modal.
#include <QObject>
#include <QPointer>

class QWidget;

namespace vkt::ui {

class EntradaExclusiva : public QObject {
public:
    explicit EntradaExclusiva(QWidget* Ventana);
    ~EntradaExclusiva() override;
    EntradaExclusiva(const EntradaExclusiva&) = delete;
    EntradaExclusiva& operator=(const EntradaExclusiva&) = delete;

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    QPointer<QWidget> ventana_;
};

}  // namespace vkt::ui
