#include "controls/Paneles.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <QMouseEvent>

#include "platform/ui/Colores.h"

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
    SetTitulo(QStringLiteral("Panel"));
}

void TPanelVKT::SetTitulo(const QString& Valor) {
    if (Valor == titulo) return;
    etiquetaTitulo->setText(Valor);
    titulo = Valor;
}

void TPanelVKT::SetWidth(int Valor) {
    resize(Valor, height());
    etiquetaTitulo->resize(Valor - 12, etiquetaTitulo->height());
}

TEditVKT::TEditVKT(QWidget* padre) : QLineEdit(padre) { setAlignment(Qt::AlignLeft | Qt::AlignVCenter); }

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

bool SaleDelCampo(const QFocusEvent& e) {
    return e.reason() != Qt::ActiveWindowFocusReason && e.reason() != Qt::PopupFocusReason;
}

QChar TeclaEscrita(const QKeyEvent& e) {
    if (e.key() == Qt::Key_Backspace) return QChar(8);
    const QString t = e.text();
    if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() != 127) return t[0];
    return QChar();
}

}  // namespace vkt
