#include "recordbar/Dialogos.h"

#include "platform/ui/EntradaExclusiva.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "app/Aplicacion.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Colores.h"
#include "platform/os/Procesos.h"

namespace vkt {

namespace {

constexpr int kAnchoBoton = 117, kAltoBoton = 44;

// Arial at a pixel height, in its metric-compatible free face.
QFont FuenteArial(int pixeles) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixeles);
    return f;
}

void PrepararVentana(QDialog* v, const QString& titulo, int ancho, int alto) {
    v->setWindowTitle(titulo);
    v->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    v->setFixedSize(ancho, alto);
}

void Centrar(QWidget* v) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        v->move(r.center() - QPoint(v->width() / 2, v->height() / 2));
    }
}

QLabel* Imagen(QWidget* padre, QStyle::StandardPixmap icono) {
    auto* l = new QLabel(padre);
    l->setObjectName(QStringLiteral("Image1"));
    l->setGeometry(0, 0, 129, 105);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(padre->style()->standardIcon(icono).pixmap(48, 48));
    return l;
}

QLabel* Linea(QWidget* padre, const char* nombre, int x, int y, int ancho, int alto) {
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(x, y, ancho, alto);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(FuenteArial(13));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));  // navy
    l->setPalette(p);
    return l;
}

// The link label of the warning and the question; hidden until asked for.
QLabel* Enlace(QWidget* padre, int x, const QString& titulo, const QString& direccion, bool ver) {
    auto* l = new QLabel(padre);
    l->setObjectName(QStringLiteral("EtiquetaDireccion"));
    l->setGeometry(x, 81, 143, 16);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = FuenteArial(11);
    f.setUnderline(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ui::ColorDesdeBGR(3355545));
    l->setPalette(p);
    l->setCursor(Qt::PointingHandCursor);
    l->setText(titulo);
    l->setVisible(ver);
    if (ver) {
        // A click opens the address with the desktop's handler; the dialog stays open.
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        l->setText(QStringLiteral("<a href=\"%1\" style=\"color:#993333\">%2</a>")
                       .arg(direccion.toHtmlEscaped(), titulo.toHtmlEscaped()));
        l->setOpenExternalLinks(false);
        QObject::connect(l, &QLabel::linkActivated, l,
                         [direccion] { os::AbrirEnEscritorio(QUrl::fromUserInput(direccion)); });
    }
    return l;
}

// The two lines of the warning and the question; an empty second line moves
// the first down to the middle. Returns the width of the wider line.
// The widest a message line may be: the dialog (the line and 160 points of
// picture and margins) stays inside the screen's work area with room for a
// window frame, and never grows past a width that reads as one line.
constexpr int kAnchoMaximoLinea = 700, kMargenPantalla = 40;
int AnchoMaximoLinea() {
    int maximo = kAnchoMaximoLinea;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        maximo = std::min(maximo, s->availableGeometry().width() - 160 - 2 * kMargenPantalla);
    return std::max(300, maximo);
}

// The two lines of a message: their width (the widest line's, at most
// AnchoMaximoLinea) and how much taller than the design the lines stand. A
// line wider than that wraps at its words into as many rows as it needs,
// the second line under the first; the dialog grows by that height.
struct LineasMensaje {
    int Ancho = 0;
    int Extra = 0;
};

LineasMensaje PonerLineas(QLabel* l1, QLabel* l2, const QString& m1, const QString& m2) {
    l1->setText(m1);
    l2->setText(m2);
    const QFontMetrics fm(l1->font());
    LineasMensaje r;
    r.Ancho = std::max(fm.horizontalAdvance(m1), fm.horizontalAdvance(m2));
    if (r.Ancho <= AnchoMaximoLinea()) {
        if (m2.isEmpty()) {
            l1->move(l1->x(), 27);
            l2->move(l2->x(), 45);
        }
        return r;
    }
    r.Ancho = AnchoMaximoLinea();
    const int fondo = l2->geometry().bottom();
    for (QLabel* l : {l1, l2}) l->setWordWrap(true);
    const int alto1 = std::max(l1->height(), l1->heightForWidth(r.Ancho));
    l1->setGeometry(l1->x(), l1->y(), r.Ancho, alto1);
    const int alto2 = m2.isEmpty() ? 0 : std::max(l2->height(), l2->heightForWidth(r.Ancho));
    l2->setGeometry(l2->x(), l1->geometry().bottom() + 2, r.Ancho, alto2);
    r.Extra = std::max(0, (m2.isEmpty() ? l1 : l2)->geometry().bottom() - fondo);
    return r;
}

// Moves the controls under the lines down by the lines' extra height and
// makes the dialog and its picture that much taller.
void BajarBajoLineas(QDialog* v, QLabel* imagen, const QList<QWidget*>& debajo, int extra) {
    if (extra <= 0) return;
    for (QWidget* w : debajo) w->move(w->x(), w->y() + extra);
    imagen->resize(imagen->width(), imagen->height() + extra);
    v->setFixedHeight(v->height() + extra);
}

bool EsIntro(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

std::shared_ptr<TFormularioMensaje> mensajeAbierto;

class AvisosVentana : public ui::ServicioAvisos {
public:
    void Aviso(const QString& l1, const QString& l2) override {
        TFormularioAviso2 f;
        f.Mensaje1 = l1;
        f.Mensaje2 = l2;
        f.Execute();
    }
    bool Confirmar(const QString& l1, const QString& l2, bool si) override { return ConfirmarTipo(0, l1, l2, si); }
    void CerrarMensaje() override { vkt::CerrarMensaje(); }
    void AbrirEspera(const QString& l1) override { AbrirMensaje(l1, true, true); }
    bool ActualizarEspera(const QString& l2) override { return ActualizarMensaje(l2); }

    // A process with its progress window open shows the wait on its second
    // line; otherwise a progress window of its own says it.
    void Espera(const QString& l1, const QString& l2) override {
        if (esperas_++ > 0) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        propia_ = !MensajeAbierto();
        if (propia_) {
            AbrirMensaje(l1, false);
            ActualizarMensaje(l2);
        } else {
            anterior_ = MensajeAbierto()->Mensaje2;
            ActualizarMensaje(l1);
        }
    }
    void FinEspera() override {
        if (esperas_ == 0 || --esperas_ > 0) return;
        if (propia_)
            vkt::CerrarMensaje();
        else
            ActualizarMensaje(anterior_);
        QApplication::restoreOverrideCursor();
    }

private:
    int esperas_ = 0;
    bool propia_ = false;
    QString anterior_;
};

AvisosVentana ventanas;

}  // namespace

// ---- picture buttons --------------------------------------------------------

QPixmap ImagenBoton(const QString& nombre) {
    // The style number sets the colours; the rest of the name says which button.
    static const QColor fondos[] = {QColor(0, 0, 128), QColor(0, 102, 153), QColor(51, 102, 51), QColor(153, 51, 51),
                                    QColor(90, 90, 90)};
    int estilo = 0;
    QString resto = nombre;
    if (nombre.startsWith(QStringLiteral("TIPO")) && nombre.size() > 4 && nombre.at(4).isDigit()) {
        estilo = std::clamp(nombre.at(4).digitValue(), 0, 4);
        resto = nombre.mid(5);
    }
    const bool activo = resto.endsWith(QStringLiteral("ON")) || resto == QStringLiteral("OK") ||
                        resto == QStringLiteral("CANCELAR");
    QString texto = resto.startsWith(QStringLiteral("SI"))   ? QStringLiteral("Sí")
                    : resto.startsWith(QStringLiteral("NO")) ? QStringLiteral("No")
                    : resto == QStringLiteral("OK")          ? QStringLiteral("Aceptar")
                                                             : QStringLiteral("Cancelar");
    QPixmap p(kAnchoBoton, kAltoBoton);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor fondo = fondos[estilo];
    g.setPen(QPen(fondo, 2));
    g.setBrush(activo ? fondo : QColor(Qt::white));
    g.drawRoundedRect(QRectF(6, 6, kAnchoBoton - 12, kAltoBoton - 12), 6, 6);
    g.setPen(activo ? QColor(Qt::white) : fondo);
    QFont f = FuenteArial(14);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(0, 0, kAnchoBoton, kAltoBoton), Qt::AlignCenter, texto);
    return p;
}

BotonImagen::BotonImagen(QWidget* padre) : QLabel(padre) {
    resize(kAnchoBoton, kAltoBoton);
    setCursor(Qt::PointingHandCursor);
}

void BotonImagen::PonerImagen(const QString& nombre) {
    imagen = nombre;
    setProperty("Imagen", nombre);
    setPixmap(ImagenBoton(nombre));
}

void BotonImagen::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && AlPulsar) AlPulsar();
}

void BotonImagen::enterEvent(QEnterEvent* e) {
    QLabel::enterEvent(e);
    if (AlEntrar) AlEntrar();
}

// ---- progress window --------------------------------------------------------

TVentanaMensaje::TVentanaMensaje(TFormularioMensaje& datos) : datos_(datos) {
    PrepararVentana(this, QStringLiteral("Proceso en curso ...."), 544, 105);
    Image1 = Imagen(this, QStyle::SP_MessageBoxInformation);
    EtiquetaMensaje = Linea(this, "EtiquetaMensaje", 140, 17, 393, 17);
    EtiquetaProceso = Linea(this, "EtiquetaProceso", 140, 35, 393, 16);
    Boton = new BotonImagen(this);
    Boton->setObjectName(QStringLiteral("Boton"));
    Boton->move(273, 61);
    Boton->PonerImagen(QStringLiteral("CANCELAR"));
    Boton->AlPulsar = [&datos] { datos.CancelacionPulsada(); };
    Boton->setVisible(datos.BotonCancelar);
    if (!datos.BotonCancelar) {
        EtiquetaMensaje->move(140, 27);
        EtiquetaProceso->move(140, 45);
    }
    int anchoLineas = 0, izquierdaBoton = 0, anchoVentana = 0;
    if (datos.Tamano == 1) anchoLineas = 245, izquierdaBoton = 207, anchoVentana = 400;
    if (datos.Tamano == 2) anchoLineas = 644, izquierdaBoton = 403, anchoVentana = 800;
    if (anchoLineas) {
        EtiquetaMensaje->resize(anchoLineas, EtiquetaMensaje->height());
        EtiquetaProceso->resize(anchoLineas, EtiquetaProceso->height());
        Boton->move(izquierdaBoton, Boton->y());
        setFixedSize(anchoVentana, height());
    }
    Centrar(this);
}

void TVentanaMensaje::reject() {
    // The process closes its window; the user can only ask it to stop.
    if (datos_.BotonCancelar) datos_.CancelacionPulsada();
    else QDialog::reject();
}

void TVentanaMensaje::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Stays in front of the program's other windows while the process runs.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) raise();
}

TFormularioMensaje::TFormularioMensaje() = default;
TFormularioMensaje::~TFormularioMensaje() { Cerrar(); }

void TFormularioMensaje::Execute() {
    Cerrar();
    anterior_ = QApplication::activeWindow();
    ventana = new TVentanaMensaje(*this);
    ventana->EtiquetaMensaje->setText(Mensaje1);
    Mensaje2.clear();
    ventana->EtiquetaProceso->clear();
    ProcesoCancelado = false;
    if (EntradaExclusiva) exclusiva_ = std::make_unique<ui::EntradaExclusiva>(ventana);
    ventana->show();
    // The window system shows the window a moment after it is asked to: it
    // is painted once it is on the screen, or the process that follows
    // (which takes the event loop) leaves an empty box all along.
    const QPointer<TVentanaMensaje> v = ventana;
    const QDeadlineTimer limite(1000);
    while (v && v->isVisible() && !limite.hasExpired() && !(v->windowHandle() && v->windowHandle()->isExposed()))
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    if (v) v->repaint();
}

bool TFormularioMensaje::Actualizar(const QString& texto) {
    Mensaje2 = texto;
    if (ventana) {
        ventana->EtiquetaProceso->setText(texto);
        // Painted, and the cancel button heard, every 40 ms at the most.
        constexpr int kIntervaloMs = 40;
        if (!pintado_.isValid() || pintado_.elapsed() >= kIntervaloMs) {
            pintado_.start();
            ventana->EtiquetaProceso->repaint();
            // Only a cancel button needs the pending messages: its click is one of them.
            if (BotonCancelar) QApplication::processEvents();
        }
    }
    return ProcesoCancelado;
}

void TFormularioMensaje::Cerrar() {
    if (!ventana) return;
    TVentanaMensaje* v = ventana;
    ventana = nullptr;
    exclusiva_.reset();
    v->hide();
    // Freed once control is back in the event loop: Cerrar may be reached from
    // a handler of the window itself while pending messages run.
    v->deleteLater();
    if (anterior_ && anterior_ != v && anterior_->isVisible()) {
        anterior_->activateWindow();
        // Back at once, with the cursor where the window left it: the window
        // system may hand the activation back only later, and the process
        // that follows reads and moves the cursor now.
        if (QApplication::activeWindow() != anterior_) QApplication::setActiveWindow(anterior_);
    }
}

void TFormularioMensaje::CancelacionPulsada() { ProcesoCancelado = true; }

// ---- two-line warning -------------------------------------------------------

TVentanaAviso2::TVentanaAviso2(const TFormularioAviso2& datos, QWidget* padre) : QDialog(padre) {
    PrepararVentana(this, QStringLiteral("Mensaje informativo"), 448, 105);
    Image1 = Imagen(this, QStyle::SP_MessageBoxInformation);
    EtiquetaMensaje1 = Linea(this, "EtiquetaMensaje1", 140, 17, 300, 17);
    EtiquetaMensaje2 = Linea(this, "EtiquetaMensaje2", 140, 35, 300, 16);
    BotonOK = new BotonImagen(this);
    BotonOK->setObjectName(QStringLiteral("BotonOK"));
    BotonOK->move(230, 61);
    BotonOK->PonerImagen(QStringLiteral("OK"));
    BotonOK->AlPulsar = [this] { accept(); };
    EtiquetaDireccion = Enlace(this, 373, datos.TituloLabel, datos.DireccionLabel, datos.VerLabel);

    const LineasMensaje lineas = PonerLineas(EtiquetaMensaje1, EtiquetaMensaje2, datos.Mensaje1, datos.Mensaje2);
    const int w = lineas.Ancho;
    int ancho = width();
    if (w > 300) {
        EtiquetaMensaje1->resize(w, EtiquetaMensaje1->height());
        EtiquetaMensaje2->resize(w, EtiquetaMensaje2->height());
        BotonOK->move((w - kAnchoBoton) / 2 + 140, BotonOK->y());
        ancho = w + 160;
    }
    if (datos.VerLabel && ancho < 533) ancho = 533;
    setFixedSize(ancho, height());
    BajarBajoLineas(this, Image1, {BotonOK, EtiquetaDireccion}, lineas.Extra);
    Centrar(this);
}

void TVentanaAviso2::keyPressEvent(QKeyEvent* e) {
    if (EsIntro(e->key())) accept();
}

void TFormularioAviso2::Execute() {
    QPointer<QWidget> activa = QApplication::activeWindow();
    TVentanaAviso2 v(*this, activa);
    v.exec();
    // The window the message stood over takes the keys back, also when the
    // message came while a field was being left.
    if (activa && activa->isVisible() && !activa->isActiveWindow()) activa->activateWindow();
}

// ---- yes/no question --------------------------------------------------------

TVentanaConfirmar::TVentanaConfirmar(TFormularioConfirmar& d, QWidget* padre) : QDialog(padre), datos(d) {
    PrepararVentana(this, QStringLiteral("Mensaje informativo"), 445, 105);
    Image1 = Imagen(this, QStyle::SP_MessageBoxQuestion);
    EtiquetaMensaje1 = Linea(this, "EtiquetaMensaje1", 140, 17, 300, 17);
    EtiquetaMensaje2 = Linea(this, "EtiquetaMensaje2", 140, 35, 300, 16);
    const auto boton = [this](const char* nombre, int x) {
        auto* b = new BotonImagen(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->move(x, 61);
        return b;
    };
    BotonSI = boton("BotonSI", 172);
    BotonSIActivo = boton("BotonSIActivo", 172);
    BotonNo = boton("BotonNo", 289);
    BotonNOActivo = boton("BotonNOActivo", 289);
    // Styles 1 to 3 have their four pictures; style 4 borrows the no pictures of style 3.
    const int tipo = datos.Tipo >= 1 && datos.Tipo <= 4 ? datos.Tipo : 0;
    const QString si = tipo ? QStringLiteral("TIPO%1").arg(tipo) : QString();
    const QString no = tipo ? QStringLiteral("TIPO%1").arg(tipo == 4 ? 3 : tipo) : QString();
    BotonSI->PonerImagen(si + QStringLiteral("SIOFF"));
    BotonSIActivo->PonerImagen(si + QStringLiteral("SION"));
    BotonNo->PonerImagen(no + QStringLiteral("NOOFF"));
    BotonNOActivo->PonerImagen(no + QStringLiteral("NOON"));
    for (BotonImagen* b : {BotonSI, BotonSIActivo}) b->AlPulsar = [this] { Responder(true); };
    for (BotonImagen* b : {BotonNo, BotonNOActivo}) b->AlPulsar = [this] { Responder(false); };
    BotonSI->AlEntrar = [this] { Resaltar(true); };
    BotonNo->AlEntrar = [this] { Resaltar(false); };
    EtiquetaDireccion = Enlace(this, 429, datos.TituloLabel, datos.DireccionLabel, datos.VerLabel);

    const LineasMensaje lineas = PonerLineas(EtiquetaMensaje1, EtiquetaMensaje2, datos.Mensaje1, datos.Mensaje2);
    const int w = lineas.Ancho;
    if (w > 300) {
        EtiquetaMensaje1->resize(w, EtiquetaMensaje1->height());
        EtiquetaMensaje2->resize(w, EtiquetaMensaje2->height());
        const int x = (w - 2 * kAnchoBoton) / 2 + 140;
        for (BotonImagen* b : {BotonSI, BotonSIActivo}) b->move(x, b->y());
        for (BotonImagen* b : {BotonNo, BotonNOActivo}) b->move(x + kAnchoBoton, b->y());
        setFixedSize(w + 160, height());
    }
    BajarBajoLineas(this, Image1, {BotonSI, BotonSIActivo, BotonNo, BotonNOActivo, EtiquetaDireccion}, lineas.Extra);
    Resaltar(datos.EsBotonSI);
    datos.Salida = false;
    Centrar(this);
}

void TVentanaConfirmar::Resaltar(bool si) {
    datos.EsBotonSI = si;
    BotonSIActivo->setVisible(si);
    BotonNo->setVisible(si);
    BotonSI->setVisible(!si);
    BotonNOActivo->setVisible(!si);
}

void TVentanaConfirmar::Responder(bool si) {
    datos.Salida = si;
    done(si ? Accepted : Rejected);
}

void TVentanaConfirmar::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if (EsIntro(k)) Responder(datos.EsBotonSI);
    else if (k == Qt::Key_Escape) Responder(false);
    else if (k == Qt::Key_Left && !datos.EsBotonSI) Resaltar(true);
    else if (k == Qt::Key_Right && datos.EsBotonSI) Resaltar(false);
}

void TFormularioConfirmar::Execute() {
    QPointer<QWidget> activa = QApplication::activeWindow();
    TVentanaConfirmar v(*this, activa);
    v.exec();
    if (activa && activa->isVisible() && !activa->isActiveWindow()) activa->activateWindow();
}

// ---- help text --------------------------------------------------------------

TVentanaAyuda::TVentanaAyuda(const TFormularioAyuda& datos, QWidget* padre) : QDialog(padre) {
    PrepararVentana(this, QStringLiteral("Ventana de información"), 492, 281);
    PanelGeneral = new QFrame(this);
    PanelGeneral->setObjectName(QStringLiteral("PanelGeneral"));
    PanelGeneral->setGeometry(14, 8, 470, 265);
    PanelGeneral->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelGeneral->setLineWidth(2);
    ProgramIcon = new QLabel(PanelGeneral);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 32, 32);
    ProgramIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    EtiquetaMensaje = new QLabel(PanelGeneral);
    EtiquetaMensaje->setObjectName(QStringLiteral("EtiquetaMensaje"));
    EtiquetaMensaje->setGeometry(54, 8, 400, 250);
    EtiquetaMensaje->setWordWrap(true);
    EtiquetaMensaje->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    EtiquetaMensaje->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Liberation Mono"));
    f.setPixelSize(11);
    f.setBold(true);
    EtiquetaMensaje->setFont(f);
    QPalette p = EtiquetaMensaje->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    EtiquetaMensaje->setPalette(p);
    EtiquetaMensaje->setText(datos.Mensaje);

    int ancho = width(), alto = height();
    if (datos.Ancho != 0) {
        ancho = datos.Ancho;
        PanelGeneral->resize(datos.Ancho - 30, PanelGeneral->height());
        EtiquetaMensaje->resize(datos.Ancho - 100, EtiquetaMensaje->height());
    }
    if (datos.Lineas != 0) {
        EtiquetaMensaje->resize(EtiquetaMensaje->width(), datos.Lineas * 15);
        PanelGeneral->resize(PanelGeneral->width(), datos.Lineas * 15 + 15);
        alto = PanelGeneral->height() + 50;
    }
    setFixedSize(ancho, alto);
    const TAplicacion* app = ObtenerAplicacion();
    if (app && app->Velmora) {
        setAutoFillBackground(true);
        QPalette fondo = palette();
        fondo.setColor(QPalette::Window, ui::ColorDesdeBGR(7895160));
        setPalette(fondo);
    }
    Centrar(this);
}

void TVentanaAyuda::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) close();
}

void TFormularioAyuda::Execute() {
    TVentanaAyuda v(*this, QApplication::activeWindow());
    v.exec();
}

// ---- helpers ----------------------------------------------------------------

void AbrirMensaje(const QString& Mensaje, bool BotonCancelar, bool EntradaExclusiva) {
    CerrarMensaje();
    auto f = std::make_shared<TFormularioMensaje>();
    f->Mensaje1 = Mensaje;
    f->Tamano = 0;
    f->BotonCancelar = BotonCancelar;
    f->EntradaExclusiva = EntradaExclusiva;
    // Open from the start: what runs while the window comes on the screen
    // finds it.
    mensajeAbierto = f;
    f->Execute();
}

bool ActualizarMensaje(const QString& Mensaje2) {
    // Held for the call: a handler run meanwhile may close the window.
    const std::shared_ptr<TFormularioMensaje> f = mensajeAbierto;
    return f ? f->Actualizar(Mensaje2) : false;
}

void CerrarMensaje() {
    if (!mensajeAbierto) return;
    const std::shared_ptr<TFormularioMensaje> f = std::move(mensajeAbierto);
    mensajeAbierto.reset();
    f->Cerrar();
}

TFormularioMensaje* MensajeAbierto() { return mensajeAbierto.get(); }

void MostrarAviso(const QString& Mensaje1, const QString& Mensaje2) { ui::Avisos().Aviso(Mensaje1, Mensaje2); }

void MostrarAvisoEnlace(const QString& Mensaje1, const QString& Mensaje2, const QString& TituloLabel,
                        const QString& DireccionLabel) {
    TFormularioAviso2 f;
    f.Mensaje1 = Mensaje1;
    f.Mensaje2 = Mensaje2;
    f.VerLabel = true;
    f.TituloLabel = TituloLabel;
    f.DireccionLabel = DireccionLabel;
    f.Execute();
}

void MostrarAyuda(const QString& Mensaje, int Ancho, int Lineas) {
    TFormularioAyuda f;
    f.Mensaje = Mensaje;
    f.Ancho = Ancho;
    f.Lineas = Lineas;
    f.Execute();
}

bool Confirmar(const QString& Mensaje1, const QString& Mensaje2, bool EsBotonSI) {
    return ui::Avisos().Confirmar(Mensaje1, Mensaje2, EsBotonSI);
}

bool ConfirmarTipo(int Tipo, const QString& Mensaje1, const QString& Mensaje2, bool EsBotonSI) {
    TFormularioConfirmar f;
    f.Tipo = Tipo;
    f.Mensaje1 = Mensaje1;
    f.Mensaje2 = Mensaje2;
    f.VerLabel = false;
    f.EsBotonSI = EsBotonSI;
    f.Execute();
    return f.Salida;
}

void RegistrarDialogos() { ui::EstablecerServicioAvisos(&ventanas); }

}  // namespace vkt
