// Windows that once did not fit the screens a shop has, opened as a user
// opens them: "Tipos de IVA", the series, "Acceso a Recibos", the monthly
// locks (on the current year) and the workstation window. Each one lies whole on the screen (its save and close
// buttons in sight), and on it no control is cut by the window or by the
// panel it stands on, no caption is covered by another control, no caption
// is wider than its room and no grid hides columns past its right edge.
#include <QComboBox>
#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "journeys/NadaCortado.h"
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoVentanasALaMedida : public Recorridos {
protected:
    // The framed form on the work area: its frame whole inside it.
    void EnteraEnElArea(QWidget* f) {
        QMdiArea* area = r->AreaVentanas();
        ASSERT_NE(area, nullptr);
        QMdiSubWindow* marco = nullptr;
        for (QWidget* p = f; p && !marco; p = p->parentWidget()) marco = qobject_cast<QMdiSubWindow*>(p);
        ASSERT_NE(marco, nullptr);
        const QRect vista = area->viewport()->rect();
        EXPECT_TRUE(vista.contains(marco->geometry()))
            << f->windowTitle().toStdString() << " frame " << marco->width() << "x" << marco->height() << " at "
            << marco->x() << "," << marco->y() << " on a work area of " << vista.width() << "x" << vista.height();
    }
    void Comprobar(QWidget* f, const QString& Paso, bool Rejillas = true) {
        Recorrido::Pausa(200);
        r->Captura(Paso);
        const QStringList cortes = test::Cortado(f, Rejillas);
        EXPECT_TRUE(cortes.isEmpty()) << Paso.toStdString() << ":\n" << cortes.join("\n").toStdString();
    }
};

TEST_F(RecorridoVentanasALaMedida, NadaCortadoNiTapado) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    SCOPED_TRACE(std::to_string(pantalla.width()) + "x" + std::to_string(pantalla.height()));

    // The VAT types, with a type read so that every period shows its rates.
    QWidget* f = AbrirFormulario("Tipos de IVA", "Tipos de IVA");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "1", true, f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(r->Campo("Nombre", f)).startsWith("General"); }, 3000));
    EnteraEnElArea(f);
    Comprobar(f, "tipos de iva");
    ASSERT_TRUE(r->Cerrar(f));

    // The series, on an invoice series.
    f = AbrirFormulario("Series", "Introducción Series");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "A", true, f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(r->Campo("Nombre", f)) == "Facturas de venta"; }, 3000));
    EnteraEnElArea(f);
    Comprobar(f, "series");
    ASSERT_TRUE(r->Cerrar(f));

    // The receipts.
    f = AbrirFormulario("Recibos", "Acceso a Recibos");
    ASSERT_NE(f, nullptr);
    EnteraEnElArea(f);
    // Its grid scrolls sideways through the receipt's fourteen columns.
    Comprobar(f, "acceso a recibos", false);
    ASSERT_TRUE(r->Cerrar(f));

    // The monthly locks open on the current year, fitting too.
    f = AbrirFormulario("Cierre de meses", "Cierre de Movimientos");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(Recorrido::Esperar(
        [&] { return TextoDe(r->Campo("Año", f)).trimmed() == QString::number(QDate::currentDate().year()); }, 3000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EnteraEnElArea(f);
    Comprobar(f, "cierre de movimientos");
    ASSERT_TRUE(r->Cerrar(f));

    // The workstation window: whole on the screen, its save button in sight.
    bool visto = false;
    auto puesto = r->CuandoAparezcaTitulo("Configuración del puesto de trabajo", [&](QWidget& v) {
        visto = true;
        EXPECT_TRUE(pantalla.contains(v.frameGeometry()))
            << "frame " << v.frameGeometry().width() << "x" << v.frameGeometry().height() << " at "
            << v.frameGeometry().x() << "," << v.frameGeometry().y();
        QWidget* grabar = r->Boton("Grabar configuración del puesto de trabajo", &v);
        EXPECT_TRUE(grabar && Recorrido::EnVista(grabar));
        Comprobar(&v, "puesto de trabajo");
        // The own server's rows make the mail group grow: still whole.
        if (ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Servidor de correo", &v)), "Personalizado"))
            Comprobar(&v, "puesto con servidor propio");
        r->Cerrar(&v);
    });
    ASSERT_TRUE(r->PulsarOpcion("Procesos", "Puesto"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return puesto->Atendida && !Recorrido::VentanaModal(); }, 15000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
