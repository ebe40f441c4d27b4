/*
 * Gives a bar its drop-down and turns clicks on the rows into function codes. The mouse events of
 * a bar and its two labels pass through its event filter, which opens a drop-down built from the
 * bar's type and options and hands it to the single GestorBarras. A click on a row goes back to
 * the bar, which asks OnChequear, marks the program as executing, calls OnBotonPulsado with the
 * row's code and closes. The manager watches pointer and focus while a drop-down is open, and its
 * execution flag holds off both checks until the action ends.
 */
#include "shell/BarraOpciones.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include "app/Aplicacion.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Colores.h"
#include "shell/Cinta.h"

namespace vkt {

namespace {

// Blue is the high byte in these numbers, so 0x800000 is a dark blue and not a dark red.
const QColor kNavy = ui::ColorDesdeBGR(0x800000);
const QColor kSilver = ui::ColorDesdeBGR(0xC0C0C0);
const QColor kReposo = ui::ColorDesdeBGR(2909817);

void ColorTexto(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

QFont Letra(const char* familia, int puntos, bool negrita) {
    QFont f{QString::fromLatin1(familia)};
    f.setPointSize(puntos);
    f.setBold(negrita);
    return f;
}

}  // namespace

// ---------------------------------------------------------------------------
// The one drop-down

GestorBarras& GestorBarras::Instancia() {
    static GestorBarras* g = new GestorBarras();
    return *g;
}

// The position is polled every 50 ms, so leaving the bar is noticed even over widgets that report
// no mouse movement. The timer runs only between Abrir and Cerrar.
GestorBarras::GestorBarras() : reloj_(new QTimer(this)) {
    reloj_->setInterval(50);
    connect(reloj_, &QTimer::timeout, this, [this] { ComprobarPuntero(QCursor::pos()); });
}

// Copies the state into the application object, where other code can read it. Each method here
// that changes the state ends with this call, so the two agree; without an application object
// nothing is copied.
void GestorBarras::Publicar() {
    if (TAplicacion* a = ObtenerAplicacion()) {
        a->BarraConfigurableAbierta = abierta_ != nullptr;
        a->BarraConfigurableEjecucion = ejecucion_;
        a->NombreBarraPanelPropietario = propietario_;
    }
}

// Does not close a drop-down that is already open: PanelClick and PanelMouseEnter do that before
// they get here. The filter goes on the whole application because the entry field that takes the
// focus can be in any window.
void GestorBarras::Abrir(TBarraConfigurable* Barra, const QString& Propietario) {
    abierta_ = Barra;
    propietario_ = Propietario;
    ejecucion_ = false;
    qApp->installEventFilter(this);
    reloj_->start();
    Publicar();
}

// Can be called with nothing open. The drop-down is hidden at once but deleted later, because the
// call may come from the mouse event of one of its own rows. Clearing abierta_ now also means that
// its destructor, which runs afterwards, no longer finds itself registered and leaves a newer
// drop-down alone.
void GestorBarras::Cerrar() {
    if (abierta_) {
        abierta_->hide();
        abierta_->deleteLater();
    }
    abierta_ = nullptr;
    propietario_.clear();
    reloj_->stop();
    qApp->removeEventFilter(this);
    Publicar();
}

void GestorBarras::SetEjecucion(bool v) {
    ejecucion_ = v;
    Publicar();
}

// Does nothing during an action, so a row's handler can open windows and wait without losing the
// drop-down beneath it.
void GestorBarras::ComprobarPuntero(const QPoint& g) {
    if (!abierta_ || ejecucion_) return;
    TPanelBarra* barra = abierta_->PanelBarra;
    if (!barra) {
        Cerrar();
        return;
    }
    const QPoint b = barra->mapToGlobal(QPoint(0, 0));
    const QPoint d = abierta_->mapToGlobal(QPoint(0, 0));
    const int x = g.x(), y = g.y();
    // The strip reaches from the top of the bar down to the top of the drop-down, so the gap
    // between them counts as inside. With a bar 36 high at y 0 and the drop-down at 39, heights 1
    // to 39 belong to the strip and 40 onwards to the drop-down. The gap is covered only across
    // the width of the bar.
    const bool tira = b.x() < x && x < b.x() + barra->width() && b.y() < y && y <= d.y();
    const bool desplegable =
        d.x() < x && x < d.x() + abierta_->width() && d.y() < y && y <= d.y() + abierta_->height();
    if (!tira && !desplegable) Cerrar();
}

// Sees the events of every object in the program while a drop-down is open, and returns false so
// that none is held back. A combo box counts as an entry field only when it is editable.
bool GestorBarras::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Evento->type() == QEvent::FocusIn && abierta_ && !ejecucion_) {
        // An entry field taking the focus closes the drop-down.
        if (qobject_cast<QLineEdit*>(Objeto) || qobject_cast<QTextEdit*>(Objeto) ||
            qobject_cast<QPlainTextEdit*>(Objeto) || qobject_cast<QAbstractSpinBox*>(Objeto) ||
            (qobject_cast<QComboBox*>(Objeto) && static_cast<QComboBox*>(Objeto)->isEditable()))
            Cerrar();
    }
    return false;
}

// ---------------------------------------------------------------------------
// Drop-down

TBarraConfigurable::TBarraConfigurable(TPanelBarra* Barra, QWidget* Formulario)
    : QFrame(Formulario), PanelBarra(Barra) {
    setObjectName(QStringLiteral("BarraConfigurable"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    // AbrirBarraConfigurable reads this width before any row exists, to decide whether the
    // drop-down fits in the form. The rows set the final size later.
    resize(185, 41);
    hide();
}

// Covers a drop-down destroyed together with its form while still open: the manager must drop it
// and stop its timer and filter.
TBarraConfigurable::~TBarraConfigurable() {
    if (GestorBarras::Instancia().Abierta() == this) GestorBarras::Instancia().Cerrar();
}

// Builds one row at the position given by NOpciones, which the caller has already raised for it:
// the third row counted starts at 70. An index outside 1 to 5 is ignored, since the arrays have
// six places and place 0 stays empty.
void TBarraConfigurable::CrearOpcion(int Indice, int NumIcono, const QString& Texto, bool OpcionVisible) {
    if (Indice < 1 || Indice > 5) return;
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel%1").arg(Indice));
    panel->setGeometry(0, (NOpciones - 1) * 35, 160, 35);
    // The panel, the icon and the label carry the same row number, so the event filter knows the
    // row whichever of them the pointer is on.
    panel->setProperty("Tag", Indice);
    auto* icono = new QLabel(panel);
    icono->setGeometry(3, 0, 35, 35);
    icono->setAlignment(Qt::AlignCenter);
    icono->setProperty("Tag", Indice);
    if (NumIcono != 0) icono->setPixmap(ImagenRecurso(QStringLiteral("PNG") + QString::number(NumIcono)));
    auto* etiqueta = new QLabel(Texto, panel);
    etiqueta->setFont(Letra("Arial", 8, true));
    etiqueta->setProperty("Tag", Indice);
    const QFontMetrics m(etiqueta->font());
    etiqueta->setGeometry(40, 12, m.horizontalAdvance(Texto), m.height());
    for (QWidget* w : {static_cast<QWidget*>(panel), static_cast<QWidget*>(icono), static_cast<QWidget*>(etiqueta)}) {
        w->setCursor(Qt::PointingHandCursor);
        w->installEventFilter(this);
    }
    if (OpcionVisible) {
        // The label starts at 40 and keeps 10 free behind it. Up to 110 pixels of text fit in the
        // normal 160; a text of 130 widens the row to 180.
        if (etiqueta->width() + 50 > 160) panel->resize(etiqueta->width() + 50, 35);
        ColorTexto(etiqueta, kReposo);
    }
    panel->setVisible(OpcionVisible);
    Paneles[size_t(Indice)] = panel;
    Iconos[size_t(Indice)] = icono;
    Etiquetas[size_t(Indice)] = etiqueta;
    show();
}

// NumOpcion must be 1 to 5, as it indexes the table unchecked. An output that is switched off
// still gets its hidden panel but is not counted, so the next one moves up: without the printer,
// the PDF row starts at 35 instead of 70.
bool TBarraConfigurable::CrearOpcionListado(int NumOpcion) {
    move(BarraLeft, BarraTop + 39);
    TPanelBarra* b = PanelBarra;
    const bool openOffice = ObtenerAplicacion() && ObtenerAplicacion()->OpenOffice;
    struct Fila { const char* texto; int icono; bool mostrar; int funcion; };
    // The last number is the code given to OnBotonPulsado. It does not follow the display order:
    // the spreadsheet, in fourth place, reports 25 and the mail, in fifth, 24.
    const Fila filas[] = {{"Pantalla", 389, !b->NoPantalla, 21},
                          {"Impresora", 387, !b->NoImpresora, 22},
                          {"Fichero PDF", 390, !b->NoPDF, 23},
                          {openOffice ? "Fichero OpenOffice" : "Fichero Excel", openOffice ? 388 : 386, !b->NoExcel, 25},
                          {"Correo Electrónico", 392, !b->NoMail, 24}};
    const Fila& f = filas[NumOpcion - 1];
    if (f.mostrar) ++NOpciones;
    CrearOpcion(NumOpcion, f.icono, QString::fromUtf8(f.texto), f.mostrar);
    Funciones[size_t(NumOpcion)] = f.funcion;
    resize(160, NOpciones * 35 + 5);
    return true;
}

// An option with neither icon nor text is skipped and uses up no number, while a hidden one does.
// With options 1 and 3 filled and 2 blank, option 3 becomes row 2 and reports 22; with 2 filled
// but hidden, option 3 stays row 3 and reports 23.
bool TBarraConfigurable::CrearOpcionConfigurable(int NumIcono, const QString& Texto, bool Visible) {
    if (NumIcono == 0 && Texto.isEmpty()) return false;
    move(BarraLeft, BarraTop + 39);
    ++NOpciones;
    CrearOpcion(NOpciones, NumIcono, Texto, Visible);
    Funciones[size_t(NOpciones)] = 20 + NOpciones;
    int w = 160, a = 0;
    // Stacks the visible rows again without the gaps of hidden ones, and finds the widest. Rows of
    // 160 and 180 both end up 180 wide, in a drop-down of 180 by 75.
    for (int i = 1; i <= 5; ++i) {
        QFrame* p = Paneles[size_t(i)];
        if (!p || p->isHidden()) continue;
        p->move(0, a * 35);
        w = std::max(w, p->width());
        ++a;
    }
    if (w != 160)
        for (QFrame* p : Paneles)
            if (p) p->resize(w, 35);
    resize(w, a * 35 + 5);
    return true;
}

void TBarraConfigurable::ActivarOpcion(int i) {
    OpcionActiva = i;
    if (i >= 1 && i <= 5 && Etiquetas[size_t(i)]) ColorTexto(Etiquetas[size_t(i)], kNavy);
}

// OpcionActiva keeps its value when the pointer leaves, so OpcionClick(0) still runs the last row
// pointed at.
void TBarraConfigurable::DesactivarOpcion(int i) {
    if (i >= 1 && i <= 5 && Etiquetas[size_t(i)]) ColorTexto(Etiquetas[size_t(i)], kReposo);
}

bool TBarraConfigurable::eventFilter(QObject* Objeto, QEvent* Evento) {
    const int fila = Objeto->property("Tag").toInt();
    switch (Evento->type()) {
    case QEvent::Enter: ActivarOpcion(fila); break;
    case QEvent::Leave: DesactivarOpcion(fila); break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(Evento)->button() == Qt::LeftButton && PanelBarra) {
            OpcionActiva = fila;
            PanelBarra->OpcionClick(fila);
            // Stops the release here. Passed on from the icon or the label it would reach the
            // panel, whose filter would run the option a second time.
            return true;
        }
        break;
    default: break;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Bar

TPanelBarra::TPanelBarra(QWidget* Padre) : QFrame(Padre), etiqueta_(new QLabel(this)), imagen_(new QLabel(this)) {
    setFrameShape(QFrame::NoFrame);
    setCursor(Qt::PointingHandCursor);
    setGeometry(0, 0, 123, 36);
    etiqueta_->setText(QStringLiteral("Opción de barra"));
    etiqueta_->setFont(Letra("Tahoma", 8, false));
    ColorTexto(etiqueta_, kNavy);
    etiqueta_->setCursor(Qt::PointingHandCursor);
    imagen_->setGeometry(90, 3, 30, 30);
    imagen_->setScaledContents(true);
    imagen_->setCursor(Qt::PointingHandCursor);
    // The two labels cover much of the bar and receive the mouse themselves, so they need the
    // filter as well as the bar.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(etiqueta_), static_cast<QWidget*>(imagen_)})
        w->installEventFilter(this);
    // SetTipoBarra returns at once when the type does not change. Starting from another type makes
    // it do its full work: outputs off, options blank and the bar measured.
    tipo_ = tbListados;
    SetTipoBarra(tbSinBarra);
}

// An open drop-down of this bar cannot outlive it, because its rows would have no one to report
// to.
TPanelBarra::~TPanelBarra() {
    GestorBarras& g = GestorBarras::Instancia();
    if (g.Abierta() && g.Abierta()->PanelBarra == this) g.Cerrar();
}

// Lays out the label and the icon from the current title, icon and position, and fits the bar's
// width to them. The setters call it after each change.
void TPanelBarra::Redimensionar() {
    if (numIcono_ != 0) imagen_->setPixmap(ImagenRecurso(QStringLiteral("PNG") + QString::number(numIcono_)));
    const QFontMetrics m(etiqueta_->font());
    const QString texto = etiqueta_->text();
    int ancho = m.horizontalAdvance(texto);
    if (dosLineas_) {
        // Shrinks to its longest word and grows downwards.
        etiqueta_->setWordWrap(true);
        // Starting at 1 keeps the width positive when the text is empty.
        int largo = 1;
        for (const QString& p : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            largo = std::max(largo, m.horizontalAdvance(p));
        ancho = largo;
        etiqueta_->setGeometry(etiqueta_->x(), 4, ancho, std::max(29, m.boundingRect(QRect(0, 0, ancho, 1000),
                                                                                  Qt::TextWordWrap, texto).height()));
    } else {
        etiqueta_->setWordWrap(false);
        etiqueta_->setGeometry(etiqueta_->x(), 12, ancho, 13);
    }
    const bool conTitulo = !titulo_.trimmed().isEmpty();
    const int ai = imagen_->width();
    // With a 30 pixel icon and 60 of text, a title on the left puts the icon at 70 and makes the
    // bar 100 wide; on the right the label starts at 40 and the bar is 105. Without a title the
    // width is the icon plus 10.
    if (tituloPos_ == Izquierda) {
        etiqueta_->move(5, etiqueta_->y());
        if (conTitulo) {
            imagen_->move(5 + ancho + 5, imagen_->y());
            resize(5 + ancho + 5 + ai, height());
        } else {
            imagen_->move(5, imagen_->y());
            resize(ai + 10, height());
        }
    } else {
        imagen_->move(5, imagen_->y());
        if (conTitulo) {
            etiqueta_->move(5 + ai + 5, etiqueta_->y());
            resize(ai + ancho + 15, height());
        } else {
            etiqueta_->move(0, etiqueta_->y());
            resize(ai + 10, height());
        }
    }
    if (alineacion_ == taNinguna) move(x(), 0);
}

void TPanelBarra::SetTitulo(const QString& v) {
    titulo_ = v;
    etiqueta_->setText(v);
    Redimensionar();
}
void TPanelBarra::SetTituloPos(TTituloPos v) {
    tituloPos_ = v;
    Redimensionar();
}
void TPanelBarra::SetTitulo2Lineas(bool v) {
    dosLineas_ = v;
    Redimensionar();
}
void TPanelBarra::SetNumIcono(int v) {
    numIcono_ = v;
    Redimensionar();
}

// Any type but tbListados switches the five outputs off, and going back to tbListados does not
// switch them on: the caller sets the flags after the type.
void TPanelBarra::SetTipoBarra(TTipoBarra v) {
    if (v == tipo_) return;
    tipo_ = v;
    if (v != tbListados) NoPantalla = NoImpresora = NoPDF = NoExcel = NoMail = true;
    // Icon 0 with no text is the blank option that CrearOpcionConfigurable skips.
    if (v != tbConfigurable)
        for (int i = 1; i <= 5; ++i) ActualizarOpcionConfigurable(i, 0, QString());
    Redimensionar();
}

// The position for taDerecha is worked out here from the widths at the time of the call.
void TPanelBarra::SetAlineacion(TTipoAlineacion v) {
    if (v == alineacion_) return;
    alineacion_ = v;
    if (v == taNinguna) move(x(), 0);
    else if (v == taIzquierda) move(0, y());
    else if (parentWidget()) move(parentWidget()->width() - width(), y());
}

// A non-zero icon makes the bar configurable directly, without SetTipoBarra, so the output flags
// and the other options stay as they are. Setting 0 does not change the type back.
void TPanelBarra::SetIconoOpcion(int i, int v) {
    if (i < 1 || i > 5) return;
    opciones_[size_t(i)].NumIcono = v;
    if (v != 0) tipo_ = tbConfigurable;
}

void TPanelBarra::SetTextoOpcion(int i, const QString& v) {
    if (i < 1 || i > 5) return;
    opciones_[size_t(i)].Texto = v;
    if (!v.isEmpty()) tipo_ = tbConfigurable;
}

void TPanelBarra::VisualizarPanel() {
    show();
    if (alineacion_ == taNinguna) move(x(), 0);
}

// Swaps in the grey image of the same number. Disabling the bar also makes its event filter ignore
// entry and clicks.
void TPanelBarra::DesactivarPanel() {
    setEnabled(false);
    ColorTexto(etiqueta_, kSilver);
    if (numIcono_ != 0) imagen_->setPixmap(ImagenRecurso(QStringLiteral("GRI") + QString::number(numIcono_)));
}

void TPanelBarra::ActivarPanel() {
    setEnabled(true);
    ColorTexto(etiqueta_, kNavy);
    if (numIcono_ != 0) imagen_->setPixmap(ImagenRecurso(QStringLiteral("PNG") + QString::number(numIcono_)));
}

// Replaces the option and makes it visible; the two shorter forms keep the field they are not
// given. Unlike SetTextoOpcion, none of them changes the type of the bar.
void TPanelBarra::ActualizarOpcionConfigurable(int Index, int NumIcono, const QString& TextoIcono) {
    if (Index < 1 || Index > 5) return;
    opciones_[size_t(Index)] = {NumIcono, TextoIcono, true};
}
void TPanelBarra::ActualizarOpcionConfigurable(int Index, int NumIcono) {
    if (Index < 1 || Index > 5) return;
    opciones_[size_t(Index)].NumIcono = NumIcono;
    opciones_[size_t(Index)].Visible = true;
}
void TPanelBarra::ActualizarOpcionConfigurable(int Index, const QString& TextoIcono) {
    if (Index < 1 || Index > 5) return;
    opciones_[size_t(Index)].Texto = TextoIcono;
    opciones_[size_t(Index)].Visible = true;
}
void TPanelBarra::OcultarOpcionConfigurable(int Index) {
    if (Index >= 1 && Index <= 5) opciones_[size_t(Index)].Visible = false;
}
void TPanelBarra::VisualizarOpcionConfigurable(int Index) {
    if (Index >= 1 && Index <= 5) opciones_[size_t(Index)].Visible = true;
}

// The form is the parent, not the bar, so the drop-down can extend below the bar without being cut
// off. For tbSinBarra it returns without opening anything.
void TPanelBarra::AbrirBarraConfigurable() {
    if (tipo_ != tbListados && tipo_ != tbConfigurable) return;
    QWidget* formulario = window();
    auto* d = new TBarraConfigurable(this, formulario);
    // Coordinates of the bar used as they are in the form's client area.
    d->BarraTop = y();
    d->BarraLeft = x();
    // Moves the drop-down left when it would pass the form's right edge: a bar at 700 in a form
    // 800 wide opens it at 615, since 700 + 185 is over 800.
    if (x() + d->width() > formulario->width()) d->BarraLeft = formulario->width() - d->width();
    if (tipo_ == tbConfigurable) {
        for (int i = 1; i <= 5; ++i) {
            const OpcionConfigurable& o = opciones_[size_t(i)];
            d->CrearOpcionConfigurable(o.NumIcono, o.Texto, o.Visible);
        }
    } else {
        for (int i = 1; i <= 5; ++i) d->CrearOpcionListado(i);
    }
    d->raise();
    GestorBarras::Instancia().Abrir(d, objectName());
}

// Runs a row of this bar's open drop-down. A refusal from OnChequear leaves the drop-down open,
// and a click that arrives while an action is running is dropped.
void TPanelBarra::OpcionClick(int Fila) {
    GestorBarras& g = GestorBarras::Instancia();
    TBarraConfigurable* d = g.Abierta();
    if (!d || d->PanelBarra != this) return;
    bool noSeguir = false;
    if (OnChequear) OnChequear(this, noSeguir);
    if (noSeguir || g.Ejecucion()) return;
    const int fila = Fila != 0 ? Fila : d->OpcionActiva;
    const int funcion = (fila >= 1 && fila <= 5) ? d->Funciones[size_t(fila)] : 0;
    // Set before the handler, because the handler may show windows that move the pointer and the
    // focus, and either would close the drop-down.
    g.SetEjecucion(true);
    try {
        if (OnBotonPulsado) OnBotonPulsado(this, funcion);
    } catch (const std::exception& e) {
        // The flag is cleared and the drop-down closed before the message appears, so neither
        // remains while the user reads it.
        g.SetEjecucion(false);
        g.Cerrar();
        ui::Avisos().Aviso(QString::fromUtf8(e.what()), QString());
        return;
    }
    g.SetEjecucion(false);
    g.Cerrar();
}

// A plain button reports function 0, after OnChequear has agreed. The other types open a fresh
// drop-down, so a click on a bar that is already open rebuilds it.
void TPanelBarra::PanelClick() {
    GestorBarras& g = GestorBarras::Instancia();
    if (g.Ejecucion()) return;
    if (g.Abierta()) g.Cerrar();
    if (tipo_ == tbSinBarra) {
        bool noSeguir = false;
        if (OnChequear) OnChequear(this, noSeguir);
        if (!noSeguir && OnBotonPulsado) OnBotonPulsado(this, 0);
        return;
    }
    AbrirBarraConfigurable();
}

// Coming back to the bar that owns the drop-down, or passing from its label to its icon, keeps it
// open. The owner is recognised by its object name.
void TPanelBarra::PanelMouseEnter() {
    GestorBarras& g = GestorBarras::Instancia();
    if (g.Abierta() && !g.Ejecucion() && g.Propietario() != objectName()) g.Cerrar();
    if (!g.Abierta() && !g.Ejecucion()) AbrirBarraConfigurable();
}

bool TPanelBarra::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (!isEnabled()) return false;
    if (Evento->type() == QEvent::Enter && (Objeto == this || Objeto == etiqueta_ || Objeto == imagen_)) {
        PanelMouseEnter();
    } else if (Evento->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(Evento)->button() == Qt::LeftButton) {
        PanelClick();
        // As with the rows, a release passed on from a label would reach the bar and count as a
        // second click.
        return true;
    }
    return false;
}

}  // namespace vkt
