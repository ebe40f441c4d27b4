/*
 * Shows a modal calendar and returns the chosen date as ddmmyyyy text.
 * TFormularioCalendario::Execute builds the window, sizes and places it, selects the starting date
 * and waits in exec. A click on a day or on the today button writes the window's Fecha and
 * accepts; cancel and Escape reject, and the caller's Fecha then stays unchanged. The buttons are
 * plain labels, so eventFilter supplies their clicks and swaps in the highlighted pictures.
 */
#include "controls/Calendario.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QTextCharFormat>

namespace vkt {

namespace {

// The object name doubles as the picture's resource name, so renaming a button also changes the
// image it loads. The parent widget owns the label.
QLabel* ImagenBoton(QWidget* padre, const QString& nombre, int left) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setPixmap(QPixmap(QStringLiteral(":/imagenes/") + nombre + QStringLiteral(".png")));
    l->setGeometry(left, 148, 78, 27);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

}  // namespace

TVentanaCalendario::TVentanaCalendario(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("VentanaCalendario"));
    setWindowTitle(QStringLiteral("Calendario"));
    setModal(true);
    resize(251, 185);
    QFont f(QStringLiteral("DejaVu Sans"));  // MS Sans Serif's free stand-in
    f.setPointSize(8);
    setFont(f);

    Tablero = new TTablero(this);
    Tablero->setObjectName(QStringLiteral("Tablero"));
    Tablero->setFrameStyle(QFrame::Box | QFrame::Plain);
    Tablero->setGeometry(0, 0, 251, 185);

    Calendario = new QCalendarWidget(Tablero);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    Calendario->setGeometry(2, 2, 247, 140);
    QFont fc(QStringLiteral("DejaVu Sans"));  // Tahoma's free stand-in
    fc.setPixelSize(11);
    Calendario->setFont(fc);
    Calendario->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    Calendario->setFirstDayOfWeek(Qt::Monday);
    Calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendario->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    Calendario->setSelectionMode(QCalendarWidget::SingleSelection);
    Calendario->setGridVisible(false);
    // A click on a day of the grid (not on the month header) chooses it.
    QObject::connect(Calendario, &QCalendarWidget::clicked, this, [this](const QDate& dia) {
        // Fecha is written before accept, because Execute copies it as soon as exec returns.
        Fecha = TFormularioCalendario::EscribirFecha(dia);
        accept();
    });

    BotonHoy = ImagenBoton(Tablero, QStringLiteral("BotonHoy"), 10);
    BotonCancelar = ImagenBoton(Tablero, QStringLiteral("BotonCancelar"), 99);
    BotonHoyActivo = ImagenBoton(Tablero, QStringLiteral("BotonHoyActivo"), 10);
    BotonCancelarActivo = ImagenBoton(Tablero, QStringLiteral("BotonCancelarActivo"), 99);
    // All four labels are watched: once a highlighted picture shows, it covers the plain one and
    // receives the mouse in its place.
    for (QLabel* l : {BotonHoy, BotonCancelar, BotonHoyActivo, BotonCancelarActivo}) l->installEventFilter(this);
    // Comes last because it needs the four labels to exist.
    FormCreate();
}

void TVentanaCalendario::FormCreate() {
    BotonHoyActivo->move(BotonHoy->x(), BotonHoy->y());
    BotonCancelarActivo->move(BotonCancelar->x(), BotonCancelar->y());
    BotonHoy->show();
    BotonCancelar->show();
    BotonHoyActivo->hide();
    BotonCancelarActivo->hide();
    BotonHoyActivo->raise();
    BotonCancelarActivo->raise();
}

// From the constructor's 247 x 140 calendar the window becomes 187 x 180, which still holds the
// buttons, whose right edge is at 177 and bottom at 175. The calendar is then narrowed to 187, so
// a second call would shrink the window again, to 127.
void TVentanaCalendario::Ajustar() {
    resize(Calendario->width() - 60, Calendario->height() + 40);
    Tablero->setGeometry(0, 0, width(), height());
    Calendario->setGeometry(0, Calendario->y(), width(), Calendario->height());
}

void TVentanaCalendario::PulsarHoy() {
    Fecha = TFormularioCalendario::EscribirFecha(QDate::currentDate());
    accept();
}

void TVentanaCalendario::PulsarCancelar() { reject(); }

// Hiding the other highlight too keeps at most one lit, even if its Leave event never came.
void TVentanaCalendario::EntrarHoy() {
    BotonHoyActivo->show();
    BotonCancelarActivo->hide();
}

void TVentanaCalendario::EntrarCancelar() {
    BotonCancelarActivo->show();
    BotonHoyActivo->hide();
}

void TVentanaCalendario::SalirHoy() { BotonHoyActivo->hide(); }
void TVentanaCalendario::SalirCancelar() { BotonCancelarActivo->hide(); }

// Entering is taken from the plain label and leaving from the highlighted one. Showing the
// highlight covers the plain label, which then gets a Leave of its own; acting on that one would
// put the highlight out at once.
bool TVentanaCalendario::eventFilter(QObject* objeto, QEvent* evento) {
    const bool hoy = objeto == BotonHoy || objeto == BotonHoyActivo;
    const bool cancelar = objeto == BotonCancelar || objeto == BotonCancelarActivo;
    if (!hoy && !cancelar) return QDialog::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
            if (hoy) PulsarHoy();
            else PulsarCancelar();
            // The press is consumed, as the window is already closing; other mouse buttons go on
            // to the normal handling.
            return true;
        }
        break;
    case QEvent::Enter:
        if (objeto == BotonHoy) EntrarHoy();
        else if (objeto == BotonCancelar) EntrarCancelar();
        break;
    case QEvent::Leave:
        if (objeto == BotonHoyActivo) SalirHoy();
        else if (objeto == BotonCancelarActivo) SalirCancelar();
        break;
    default: break;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TVentanaCalendario::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Enter chooses nothing: only a click does.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

// "05032024" gives day 5, month 3, year 2024. "31022024" also passes the three number checks but
// yields an invalid QDate, so callers must test isValid.
QDate TFormularioCalendario::LeerFecha(const QString& t) {
    if (t.size() != 8) return {};
    bool ok1 = false, ok2 = false, ok3 = false;
    const QDate d(t.mid(4, 4).toInt(&ok3), t.mid(2, 2).toInt(&ok2), t.mid(0, 2).toInt(&ok1));
    return ok1 && ok2 && ok3 ? d : QDate();
}

// Zero padding keeps the eight characters LeerFecha requires: 5 March 2024 becomes "05032024". An
// invalid date becomes "00000000", which LeerFecha reads back as invalid.
QString TFormularioCalendario::EscribirFecha(const QDate& f) {
    return QStringLiteral("%1%2%3")
        .arg(f.day(), 2, 10, QLatin1Char('0'))
        .arg(f.month(), 2, 10, QLatin1Char('0'))
        .arg(f.year(), 4, 10, QLatin1Char('0'));
}

bool TFormularioCalendario::Execute() {
    TVentanaCalendario ventana;
    ventana.Ajustar();
    ventana.move(Left, Top);
    // A text that is no date opens on today, as an empty one does.
    QDate fecha = Fecha.isEmpty() ? QDate::currentDate() : LeerFecha(Fecha);
    if (!fecha.isValid()) fecha = QDate::currentDate();
    // Selecting by program does not emit clicked, so this does not close the window.
    ventana.Calendario->setSelectedDate(fecha);
    MesActual = fecha.month();
    SiCambiadoDia = false;
    ventana.Fecha = Fecha;
    const bool ok = ventana.exec() == QDialog::Accepted;
    // Copied on acceptance only; MesActual keeps the month shown at opening, whatever day was
    // chosen.
    if (ok) Fecha = ventana.Fecha;
    return ok;
}

}  // namespace vkt
