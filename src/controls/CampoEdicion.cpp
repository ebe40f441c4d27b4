/*
 * Common behaviour of the one-box fields: eventFilter turns focus changes of the edit box into
 * DoEnter and DoExit, and its keys into refusals or changes. Derived classes supply those two
 * methods, for which EmpezarEntrada, AcabarEntrada and AcabarSalida are the shared steps. enCampo
 * marks a visit in progress; FCambiado is cleared on entering, raised by keys and read on leaving.
 */
#include "controls/CampoEdicion.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "platform/db/DataSet.h"
#include "platform/ui/Colores.h"

namespace vkt {

TCampoEdicion::TCampoEdicion(QWidget* padre) : QFrame(padre) {
    setFrameShape(QFrame::NoFrame);
    Etiqueta = new QLabel(QStringLiteral("Título"), this);
    Etiqueta->move(0, 3);
    Edicion = new QLineEdit(this);
    QFont f = Edicion->font();
    f.setBold(true);
    Edicion->setFont(f);
    Edicion->installEventFilter(this);
}

TCampoEdicion::~TCampoEdicion() = default;

void TCampoEdicion::ColorFondo(QWidget* w, int bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, ui::ColorDesdeBGR(bgr));
    p.setColor(QPalette::Window, ui::ColorDesdeBGR(bgr));
    w->setPalette(p);
}

// WindowText colours a label; Text, the edit box's own, changes only on request.
void TCampoEdicion::ColorLetra(QWidget* w, int bgr, bool tambienTexto) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ui::ColorDesdeBGR(bgr));
    if (tambienTexto) p.setColor(QPalette::Text, ui::ColorDesdeBGR(bgr));
    w->setPalette(p);
}

void TCampoEdicion::SetCaracteres(const QString& Valor) {
    caracteres = Valor;
    permitidos.reset();
    // Code 8 is Backspace, set again after each reset. With "0123456789" the bits 48 to 57 are
    // added, so "A" (65) is refused.
    permitidos.set(8);
    for (QChar c : Valor)
        if (c.unicode() <= 255) permitidos.set(c.unicode());
}

void TCampoEdicion::MostrarLeido(const QVariant& Valor) {
    SetValor(db::EsValorNulo(Valor) ? QString() : Valor.toString());
}

void TCampoEdicion::Foco() {
    try {
        Edicion->setFocus();
        // If the box did not receive the focus at once, no FocusIn has started the visit, so it is
        // started here.
        if (!enCampo) DoEnter();
        Edicion->selectAll();
    } catch (const db::ErrorBD&) {
        // A failure of the entering steps while the program puts the focus
        // here is ignored: the field keeps what it shows.
    }
}

void TCampoEdicion::EmpezarEntrada() {
    // Raised first, so that a focus change caused by the handlers below does not start a second
    // visit.
    enCampo = true;
    if (EnlaceBarra* b = BarraDelControl(this, Barra)) b->CerrarBarraListados();
    if (OnEnter) OnEnter(this);
    FCambiado = false;
}

void TCampoEdicion::AcabarEntrada() {
    if (Barra != 0)
        if (EnlaceBarra* b1 = BarraDelControl(this, 1)) b1->SetComponenteFoco(this);
}

// FCambiado is tested after the first handlers and not cleared here. enCampo is left alone too:
// while it stays true, the next FocusIn starts no visit.
void TCampoEdicion::AcabarSalida() {
    if (TipodeBarra == Detalle && OnSalidaDetalle) OnSalidaDetalle(this, true);
    if (OnSalida) OnSalida(this);
    if (FCambiado) {
        if (OnSalidaModificada) OnSalidaModificada(this, NumerodeClave);
        if (OnSalidaconCambio) OnSalidaconCambio(this);
    }
}

bool TCampoEdicion::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != Edicion) return QFrame::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
        if (!enCampo) DoEnter();
        break;
    case QEvent::FocusOut:
        if (SaleDelCampo(*static_cast<QFocusEvent*>(evento), this, [this] {
                if (enCampo) DoExit();
            }) &&
            enCampo)
            DoExit();
        break;
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(evento);
        if (e->key() == Qt::Key_Delete) {
            FCambiado = true;
            // The filter runs before the box handles the key, so a handler still finds the old
            // text in Edicion.
            if (OnChange) OnChange(this);
            break;
        }
        QChar tecla = TeclaEscrita(*e);
        // Upper case serves the check alone: with "A" allowed, a typed "a" passes and reaches the
        // box as "a".
        if (teclasMayusculas) tecla = tecla.toUpper();
        if (tecla.isNull()) break;
        if (!caracteres.isEmpty() && (tecla.unicode() > 255 || !permitidos.test(tecla.unicode()))) return true;
        FCambiado = true;
        if (OnChange) OnChange(this);
    } break;
    default: break;
    }
    return QFrame::eventFilter(objeto, evento);
}

}  // namespace vkt
