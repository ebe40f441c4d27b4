/*
 * Gives the user two ways to pick where a listing goes: a modal window with five choices and a
 * drop-down bar of up to five rows. Both number their options from 1, store that number as a
 * property on the widgets, and read it back in an event filter to learn what was clicked. The
 * modal window leaves its choice in Tipo, which Execute copies out after the window ends. The bar
 * needs its option flags and position set before ConstruirBarra, and hands clicks to
 * OnClickOpcion. Keys reach the bar through TeclaBarraListados, which moves the highlight itself
 * and tells the caller what else to do.
 */
#include "recordbar/BarraSalida.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSize>

#include "platform/ui/Iconos.h"
#include "app/Aplicacion.h"
#include "platform/ui/Colores.h"
#include "platform/report/Salida.h"

namespace vkt {

// Shared by all choosers and may be empty. Execute calls it just before the modal loop, once the
// window has its final size and colour.
std::function<void(TVentanaListar&)> TFormularioListar::AlMostrar;

namespace {

void ColorLetra(QWidget* w, int bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ui::ColorDesdeBGR(bgr));
    w->setPalette(p);
}

// Blue is the high byte here: 0x800000 is blue 128 with no green or red, the highlighted text; the
// other colour marks options at rest.
constexpr int kNavy = 0x800000, kApagado = 0x2C6679;

// The chooser's size with the spreadsheet option, and without it (the
// option is the last row, so the window ends above it).
constexpr QSize kVentanaListar{258, 296}, kVentanaListarSinHoja{258, 250};

}  // namespace

// ---- the output chooser ----

TVentanaListar::TVentanaListar(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QStringLiteral("Gestión de listados"));
    setFixedSize(kVentanaListar);
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::ColorDesdeBGR(12632256));
    setPalette(p);
    setAutoFillBackground(true);
    struct Opcion {
        const char* texto;
        int ix, iy, lx, ly;
        const char* imagen;
    };
    // Order matters: entry t - 1 becomes option t, the value returned in Tipo.
    static const Opcion opciones[] = {{"F1. Pantalla", 17, 10, 96, 30, "BAR5"},
                                      {"F2. Impresora", 16, 82, 96, 102, "BAR4"},
                                      {"F3. PDF", 16, 154, 96, 174, "BAR6"},
                                      {"F4. Word", 176, 42, 144, 142, "BAR6"},
                                      {"F5. Excel", 16, 226, 96, 246, "BAR17"}};
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(24);
    f.setBold(true);
    for (int t = 1; t <= 5; ++t) {
        const Opcion& o = opciones[t - 1];
        auto* img = new QLabel(this);
        img->setGeometry(o.ix, o.iy, 61, 61);
        img->setPixmap(ui::Dibujo(QLatin1String(o.imagen), 61));
        // Only the pictures get a Tag and the filter, so a click on a caption chooses nothing.
        img->setProperty("Tag", t);
        img->setToolTip(t == 1 ? QStringLiteral("Emitir Informe por Pantalla")
                               : QStringLiteral("Emitir Informe por Impresora"));
        img->setCursor(Qt::PointingHandCursor);
        img->installEventFilter(this);
        auto* l = new QLabel(QString::fromUtf8(o.texto), this);
        l->setFont(f);
        ColorLetra(l, kNavy);
        l->move(o.lx, o.ly);
        l->adjustSize();
        Imagenes[size_t(t)] = img;
        Etiquetas[size_t(t)] = l;
    }
    // Option 4 is built and then hidden, so its slot stays filled and option 5 keeps its number.
    Imagenes[4]->hide();
    Etiquetas[4]->hide();
}

void TVentanaListar::BotonPulsado(int Tag) {
    // Set before accept(), which ends the exec() that Execute is waiting in.
    Tipo = Tag;
    accept();
}

bool TVentanaListar::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && o->property("Tag").isValid()) {
        BotonPulsado(o->property("Tag").toInt());
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TVentanaListar::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        Tipo = 0;
        reject();
        return;
    }
    // F1 to F5 choose, whether or not the option is shown.
    if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F5) {
        // The function key codes are consecutive: F3 gives 1 + 2 = 3, the PDF option.
        BotonPulsado(1 + (e->key() - Qt::Key_F1));
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFormularioListar::Execute(QWidget* padre) {
    TVentanaListar v(padre);
    v.Tipo = 0;
    if (NoExcel) {
        v.Imagenes[5]->hide();
        v.Etiquetas[5]->hide();
        v.setFixedSize(kVentanaListarSinHoja);
    }
    const TAplicacion* app = ObtenerAplicacion();
    if (app && app->Velmora) {
        QPalette p = v.palette();
        p.setColor(QPalette::Window, ui::ColorDesdeBGR(7895160));
        v.setPalette(p);
    }
    if (AlMostrar) AlMostrar(v);
    const bool ok = v.exec() == QDialog::Accepted;
    // Copied on cancel too, so a caller that looks only at Tipo finds 0 after Escape.
    Tipo = v.Tipo;
    return ok;
}

// ---- the output bar ----

TBarraListados::TBarraListados(QWidget* Owner) : QFrame(Owner) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    const TAplicacion* app = ObtenerAplicacion();
    // Changes only the caption and picture of option 4; its number, and so its output code, stays
    // the same.
    const bool openOffice = app && app->OpenOffice;
    const QString titulos[] = {QString(), QStringLiteral("Pantalla"), QStringLiteral("Impresora"),
                               QStringLiteral("Fichero PDF"),
                               openOffice ? QStringLiteral("Fichero OpenOffice") : QStringLiteral("Fichero Excel"),
                               QStringLiteral("Correo Electrónico")};
    const QString imagenes[] = {QString(), "BAR5", "BAR4", "BAR6", openOffice ? "BAR6" : "BAR17", "BAR29"};
    QFont f(QStringLiteral("Arial"), 8);
    f.setBold(true);
    for (int n = 1; n <= 5; ++n) {
        auto* panel = new QFrame(this);
        panel->setFrameShape(QFrame::NoFrame);
        panel->setGeometry(0, 0, 160, 35);
        panel->hide();
        auto* icono = new QToolButton(panel);
        icono->setAutoRaise(true);
        icono->setGeometry(0, 0, 35, 35);
        icono->setIcon(QIcon(ui::Dibujo(imagenes[n], 32)));
        icono->setIconSize(QSize(32, 32));
        // Clicking the icon must not take the keyboard focus from the form's current control.
        icono->setFocusPolicy(Qt::NoFocus);
        auto* etiqueta = new QLabel(titulos[n], panel);
        etiqueta->setFont(f);
        etiqueta->move(40, 12);
        etiqueta->adjustSize();
        etiqueta->setAttribute(Qt::WA_TranslucentBackground);
        for (QWidget* w : {static_cast<QWidget*>(panel), static_cast<QWidget*>(icono), static_cast<QWidget*>(etiqueta)}) {
            // Panel, icon and caption carry the same number, so whichever one the mouse touches
            // leads to the same option.
            w->setProperty("OpcionListado", n);
            w->setCursor(Qt::PointingHandCursor);
            w->installEventFilter(this);
        }
        connect(icono, &QToolButton::clicked, this, [this, icono] {
            if (OnClickOpcion) OnClickOpcion(icono);
        });
        Paneles[size_t(n)] = panel;
        Iconos[size_t(n)] = icono;
        Etiquetas[size_t(n)] = etiqueta;
        ColorLetra(etiqueta, kApagado);
    }
}

TBarraListados::~TBarraListados() = default;

int TBarraListados::OpcionDe(const QObject* Pieza) {
    // A widget without the property yields an invalid variant, which converts to 0, meaning no
    // option.
    return Pieza ? Pieza->property("OpcionListado").toInt() : 0;
}

bool TBarraListados::Ofrecida(int Numero) const {
    switch (Numero) {
    case 1: return Pantalla;
    case 2: return Impresora;
    case 3: return PDF;
    case 4: return Excel;
    case 5: return EMail;
    default: return false;
    }
}

void TBarraListados::ConstruirBarra() {
    // A BarraTop of 0 counts as not set and gives 39; a value of 100 gives 80.
    const int top = BarraTop != 0 ? BarraTop - 20 : 39;
    // A button number wins over BarraLeft: button 3 puts the bar at (3 - 1) * 35 = 70.
    const int left = ActivarListados != 0 ? (ActivarListados - 1) * 35 : BarraLeft;
    move(left, top);
    NumeroIconos = 0;
    PrimeraOpcion = UltimaOpcion = 0;
    for (int n = 1; n <= 5; ++n) {
        if (!Ofrecida(n)) {
            Paneles[size_t(n)]->hide();
            continue;
        }
        ++NumeroIconos;
        // Rows close up over options not offered: with 1, 3 and 5 they sit at 0, 35 and 70, and
        // the bar ends up 110 high.
        Paneles[size_t(n)]->move(0, (NumeroIconos - 1) * 35);
        Paneles[size_t(n)]->show();
        if (PrimeraOpcion == 0) {
            PrimeraOpcion = n;
            ActivarIcono(n);
        } else {
            DesactivarIcono(n);
        }
        UltimaOpcion = n;
    }
    resize(160, NumeroIconos * 35 + 5);
    show();
    raise();
}

void TBarraListados::ActivarIcono(int Numero) {
    OpcionActiva = Numero;
    if (Numero >= 1 && Numero <= 5) ColorLetra(Etiquetas[size_t(Numero)], kNavy);
}

void TBarraListados::DesactivarIcono(int Numero) {
    // OpcionActiva is left alone, so Enter still chooses the last highlighted option after the
    // mouse has gone, and the arrow keys can step from it.
    if (Numero >= 1 && Numero <= 5) ColorLetra(Etiquetas[size_t(Numero)], kApagado);
}

void TBarraListados::EntrarOpcion(QObject* Sender) { ActivarIcono(OpcionDe(Sender)); }
void TBarraListados::SalirOpcion(QObject* Sender) { DesactivarIcono(OpcionDe(Sender)); }

bool TBarraListados::eventFilter(QObject* o, QEvent* e) {
    if (OpcionDe(o) != 0) {
        switch (e->type()) {
        case QEvent::Enter: EntrarOpcion(o); break;
        case QEvent::Leave: SalirOpcion(o); break;
        case QEvent::MouseButtonRelease:
            // Tool buttons are left out because their clicked signal already calls the handler.
            if (!qobject_cast<QToolButton*>(o) && OnClickOpcion) {
                OnClickOpcion(o);
                // Stops the release here; passed on from the caption, it would reach the panel and
                // call the handler again.
                return true;
            }
            break;
        default: break;
        }
    }
    return QFrame::eventFilter(o, e);
}

int CodigoSalidaListado(int Opcion) { return report::CodigoListado(report::SalidaOpcionBarra(Opcion)); }

AccionTeclaListados TeclaBarraListados(TBarraListados& Barra, int Key) {
    switch (Key) {
    case 13: return AccionTeclaListados::Elegir;
    case 27: return AccionTeclaListados::Cerrar;
    case 38:
        // No wrap at the first option, yet the key still counts as handled and goes no further.
        if (Barra.OpcionActiva != Barra.PrimeraOpcion) {
            Barra.DesactivarIcono(Barra.OpcionActiva);
            // Skips options not offered: with 1, 3 and 5, Up from 3 tries 2 and settles on 1.
            int n = Barra.OpcionActiva - 1;
            while (n >= 1 && !Barra.Ofrecida(n)) --n;
            if (n >= 1) Barra.ActivarIcono(n);
        }
        return AccionTeclaListados::Movido;
    case 40:
        if (Barra.OpcionActiva != Barra.UltimaOpcion) {
            Barra.DesactivarIcono(Barra.OpcionActiva);
            int n = Barra.OpcionActiva + 1;
            while (n <= 5 && !Barra.Ofrecida(n)) ++n;
            if (n <= 5) Barra.ActivarIcono(n);
        }
        return AccionTeclaListados::Movido;
    // The bar is not closed here; the caller closes it and then treats the key as usual.
    default: return AccionTeclaListados::CerrarYSeguir;
    }
}

}  // namespace vkt
