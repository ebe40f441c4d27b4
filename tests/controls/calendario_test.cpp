// The calendar dialog of the date fields.
#include "controls/Calendario.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace vkt {
namespace {

// Runs `accion` on the calendar window once it is shown modally.
void AlAbrir(std::function<void(TVentanaCalendario&)> accion) {
    // The timer is queued before Execute is called and fires inside the modal loop that Execute
    // runs, when the dialog is the active modal widget.
    QTimer::singleShot(0, [accion] {
        auto* v = dynamic_cast<TVentanaCalendario*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        accion(*v);
    });
}

// The centre of the day cell of the shown month's grid.
QPoint CentroDelDia(TVentanaCalendario& v, const QDate& dia, QTableView*& tabla) {
    // The caller gets the table as well, because the returned point is in the coordinates of its
    // viewport and the click must go there.
    tabla = v.Calendario->findChild<QTableView*>();
    for (int f = 0; f < tabla->model()->rowCount(); ++f)
        for (int c = 0; c < tabla->model()->columnCount(); ++c) {
            const QModelIndex i = tabla->model()->index(f, c);
            // Row 0 holds the weekday names. Row 1 can begin with the last days of the previous
            // month, so a number over 20 there is skipped: for 29 January 2015 a 29 in row 1 would
            // be December's. The days of the next month come after the month's own, so the search
            // from the top meets the right cell first.
            if (tabla->model()->data(i).toInt() == dia.day() && f >= 1 && !(f == 1 && dia.day() > 20))
                return tabla->visualRect(i).center();
        }
    return {};
}

TEST(Calendario, VentanaSinBordeConSusBotones) {
    TVentanaCalendario v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Calendario"));
    EXPECT_TRUE(v.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(v.size(), QSize(251, 185));
    EXPECT_EQ(v.BotonHoy->geometry(), QRect(10, 148, 78, 27));
    EXPECT_EQ(v.BotonCancelar->geometry(), QRect(99, 148, 78, 27));
    EXPECT_EQ(v.BotonHoyActivo->geometry(), v.BotonHoy->geometry());
    for (QLabel* l : {v.BotonHoy, v.BotonCancelar, v.BotonHoyActivo, v.BotonCancelarActivo})
        EXPECT_FALSE(l->pixmap().isNull()) << l->objectName().toStdString();
    // Only the highlighted image of the button under the mouse shows.
    v.show();
    EXPECT_FALSE(v.BotonHoyActivo->isVisible());
    // The events are sent straight to the labels, so the result does not depend on where the mouse
    // pointer is.
    QEvent entrar(QEvent::Enter), salir(QEvent::Leave);
    QApplication::sendEvent(v.BotonHoy, &entrar);
    EXPECT_TRUE(v.BotonHoyActivo->isVisible());
    QApplication::sendEvent(v.BotonCancelar, &entrar);
    EXPECT_TRUE(v.BotonCancelarActivo->isVisible());
    // Entering the other button is enough to put this image out; no leave event was sent to it.
    EXPECT_FALSE(v.BotonHoyActivo->isVisible());
    // The highlighted image lies exactly over its button, so once it shows it is the one the mouse
    // leaves.
    QApplication::sendEvent(v.BotonCancelarActivo, &salir);
    EXPECT_FALSE(v.BotonCancelarActivo->isVisible());
}

TEST(Calendario, SinFechaAbreEnHoyYHoyLaDevuelve) {
    const QDate hoy = QDate::currentDate();
    TFormularioCalendario c;
    c.Left = 30;
    c.Top = 40;
    QDate mostrada;
    QPoint posicion;
    AlAbrir([&](TVentanaCalendario& v) {
        mostrada = v.Calendario->selectedDate();
        posicion = v.pos();
        QTest::mouseClick(v.BotonHoy, Qt::LeftButton);
    });
    ASSERT_TRUE(c.Execute());
    EXPECT_EQ(mostrada, hoy);
    EXPECT_EQ(posicion, QPoint(30, 40));
    EXPECT_EQ(c.MesActual, hoy.month());
    // Fecha is text with day, month and year run together: 5 January 2015 is 05012015.
    EXPECT_EQ(c.Fecha, hoy.toString(QStringLiteral("ddMMyyyy")));
}

TEST(Calendario, UnDiaDeLaRejillaSeEligeYLaCabeceraNoCierra) {
    TFormularioCalendario c;
    c.Fecha = QStringLiteral("05012015");
    bool abiertaTrasCabecera = false;
    AlAbrir([&](TVentanaCalendario& v) {
        EXPECT_EQ(v.Calendario->selectedDate(), QDate(2015, 1, 5));
        // The month name of the header opens its menu, never closes the window.
        auto* mes = v.Calendario->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(mes, nullptr);
        bool menuAbierto = false;
        // This timer must be queued before the click: the check right after the click needs the
        // menu to have been opened and closed by then.
        QTimer::singleShot(0, [&menuAbierto] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                menuAbierto = true;
                menu->close();
            }
        });
        QTest::mouseClick(mes, Qt::LeftButton);
        EXPECT_TRUE(menuAbierto);
        // A QDialog's result stays 0 until it is accepted, so visible with result 0 means that the
        // click on the header chose nothing.
        abiertaTrasCabecera = v.isVisible() && v.result() == 0;
        QTableView* tabla = nullptr;
        const QPoint p = CentroDelDia(v, QDate(2015, 1, 20), tabla);
        QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, p);
    });
    ASSERT_TRUE(c.Execute());
    EXPECT_TRUE(abiertaTrasCabecera);
    EXPECT_EQ(c.MesActual, 1);
    EXPECT_EQ(c.Fecha, QStringLiteral("20012015"));
}

TEST(Calendario, EscapeYCancelarNoCambianLaFecha) {
    for (bool escape : {true, false}) {
        TFormularioCalendario c;
        // 2024 is a leap year, so this date exists and the dialog can open on it.
        c.Fecha = QStringLiteral("29022024");
        AlAbrir([escape](TVentanaCalendario& v) {
            if (escape) QTest::keyClick(&v, Qt::Key_Escape);
            else QTest::mouseClick(v.BotonCancelar, Qt::LeftButton);
        });
        EXPECT_FALSE(c.Execute());
        EXPECT_EQ(c.Fecha, QStringLiteral("29022024"));
        // The month is that of the date the dialog opened with, although nothing was chosen.
        EXPECT_EQ(c.MesActual, 2);
    }
}

TEST(Calendario, UnaFechaQueNoExisteAbreEnHoy) {
    TFormularioCalendario c;
    c.Fecha = QStringLiteral("31022015");
    QDate mostrada;
    AlAbrir([&](TVentanaCalendario& v) {
        mostrada = v.Calendario->selectedDate();
        // Without a key or a click that closes the dialog, Execute would not return.
        QTest::keyClick(&v, Qt::Key_Escape);
    });
    EXPECT_FALSE(c.Execute());
    EXPECT_EQ(mostrada, QDate::currentDate());
}

}  // namespace
}  // namespace vkt
