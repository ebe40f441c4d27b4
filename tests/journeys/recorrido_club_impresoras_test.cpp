// The club's documents on their own printers: the workstation's graphic
// printer is one queue of the local CUPS server, and in "Parámetros"
// ("Periféricos") the card printer chosen is another. A member typed by
// hand with the card number of the first data-collection sheet; the
// member's card printed with function 6 ("Solo Tarjeta") reaches the card
// printer's queue and nothing reaches the graphic one; then two sheets
// printed in "Hojas toma de datos" go to the graphic printer and carry the
// numbers of the second and third sheets: the member's number is passed over.
// And the members window, page by page, fits the screen the journey runs on.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTextEdit>

#include "journeys/Club.h"
#include "recordbar/Barra.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::club;

namespace {

class RecorridoClubImpresoras : public RecorridosClub {
protected:
    void Preparar(Recorrido& R) override {
        grafica_ = test::ServidorImpresionPruebas();
        tarjetas_ = test::OtraColaImpresionPruebas();
        if (grafica_.Disponible()) R.ConfigurarPuesto({"IGRAFICA=" + grafica_.Cola});
    }
    // The text of a PDF held in bytes.
    QString TextoDe(const QByteArray& Pdf, const QString& Nombre) {
        const QString fichero = QDir(r->Casa()).filePath(Nombre);
        test::EscribirBytes(fichero, Pdf);
        return test::TextoPdf(fichero);
    }
    test::ServidorImpresion grafica_, tarjetas_;
};

TEST_F(RecorridoClubImpresoras, LaTarjetaEnSuImpresoraYLasHojasSaltanElNumeroDeUnSocio) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(grafica_.Disponible() && tarjetas_.Disponible())
        << "local CUPS with two queues not started (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(grafica_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(PrepararClub(tarjetas_.Cola)) << r->Imprevistos().join(" | ").toStdString();

    // The member holds the number the first sheet would carry.
    const QString suya = "9999000000015";
    QWidget* f = TeclearSocio("1", "ANA", suya);
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // The card, with function 6.
    f = AbrirFormulario("Clientes fidelizados", "Introducción de Clientes fidelizados");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TeclearCodigo(f, "1"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, suya); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    test::EscribirBytes(grafica_.Salida, {});
    test::EscribirBytes(tarjetas_.Salida, {});
    bool preguntado = false;
    r->CuandoAparezcaTitulo("Documentos a imprimir", [&](QWidget& d) {
        preguntado = ElegirEnLista(d.findChild<QComboBox*>(), "Solo Tarjeta");
        r->Tecla(Qt::Key_F1);
    });
    r->Tecla(Qt::Key_F6);
    ASSERT_TRUE(Recorrido::Esperar([&] { return preguntado && !Recorrido::VentanaModal(); }, 8000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(Recorrido::Esperar([&] { return QFileInfo(tarjetas_.Salida).size() > 0; }, 30000))
        << "nothing reached the card printer; " << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(test::EsperarColaVacia(tarjetas_.Cola));
    ASSERT_TRUE(test::EsperarColaVacia(grafica_.Cola));
    EXPECT_TRUE(TextoDe(test::LeerBytes(tarjetas_.Salida), "tarjeta.pdf").contains(suya));
    EXPECT_EQ(QFileInfo(grafica_.Salida).size(), 0) << "the card went to the graphic printer too";
    ASSERT_TRUE(r->Cerrar(f));

    // Two sheets; the graphic printer's queue holds its jobs to be read.
    const test::TrabajosRetenidos retenidos(grafica_);
    f = AbrirFormulario("Hojas toma de datos", "Impresión de Hojas de Toma de datos");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->EscribirEn(QString::fromUtf8("Nº de Hojas a imprimir"), "2", true, f));
    const auto confirmar = r->EsperarMensaje("Confirma imprimir la hojas indicadas", QString::fromUtf8("Sí"));
    r->Captura("hojas a imprimir");
    r->Tecla(Qt::Key_F1);
    QList<QByteArray> trabajos;
    Recorrido::Esperar([&] { return (trabajos = test::TrabajosEnCola(grafica_)).size() >= 2; }, 30000);
    EXPECT_TRUE(confirmar->Atendida);
    ASSERT_EQ(trabajos.size(), 2) << r->Imprevistos().join(" | ").toStdString();
    QStringList numeros;
    for (int i = 0; i < trabajos.size(); ++i) {
        const QString texto = TextoDe(trabajos[i], QStringLiteral("hoja%1.pdf").arg(i));
        for (const QString n : {suya, QStringLiteral("9999000000022"), QStringLiteral("9999000000039")})
            if (texto.contains(n)) numeros << n;
    }
    EXPECT_EQ(numeros, (QStringList{"9999000000022", "9999000000039"}));
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace

namespace {

// The members window on the screen the journeys run on (1366 x 768, or the
// one VKT_PANTALLA or VKT_XVFB_PANTALLA gives: 1024 x 768, 1280 x 800): on
// each of its pages the window lies inside the main window's area, and
// every control it shows lies whole inside the window and inside each box
// that holds it, none over another.
class RecorridoVentanaSocios : public RecorridosClub {};

// The visible controls of a window: entries, lists, boxes, buttons, texts;
// the record bars' buttons are the bars' own.
QList<QWidget*> Controles(QWidget* Ventana) {
    QList<QWidget*> r;
    for (QWidget* w : Ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(Ventana) || w->width() <= 1 || w->height() <= 1) continue;
        bool deBarra = false;
        for (QWidget* p = w->parentWidget(); p && p != Ventana; p = p->parentWidget()) deBarra |= dynamic_cast<TBarra*>(p) != nullptr;
        if (deBarra) continue;
        // Parts of a composite control belong to it.
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())) continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
            qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
            (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->text().trimmed().isEmpty()))
            r << w;
    }
    return r;
}

TEST_F(RecorridoVentanaSocios, CabeEnLaPantallaEnCadaPagina) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(PrepararClub(QString())) << r->Imprevistos().join(" | ").toStdString();
    QWidget* f = AbrirFormulario("Clientes fidelizados", "Introducción de Clientes fidelizados");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    QMdiArea* area = r->AreaVentanas();
    ASSERT_NE(area, nullptr);
    const QScreen* pantalla = r->Principal()->screen();
    const QString medida = QString("%1x%2").arg(pantalla->size().width()).arg(pantalla->size().height());
    QStringList fallos;
    for (const char* pagina : {"Datos Generales", "Observaciones", "Condiciones especiales"}) {
        const QString p = QString::fromUtf8(pagina);
        if (!r->PulsarPestana(p, f)) {
            fallos << p + ": no page";
            continue;
        }
        Recorrido::Pausa(100);
        r->Captura("socios " + p + " " + medida);
        for (QMdiSubWindow* s : area->subWindowList())
            if (s->isVisible() && !area->viewport()->rect().contains(s->geometry()))
                fallos << p + QString(": the window (%1x%2 at %3,%4) is not inside the area %5x%6")
                                  .arg(s->width()).arg(s->height()).arg(s->x()).arg(s->y())
                                  .arg(area->viewport()->width()).arg(area->viewport()->height());
        const QList<QWidget*> controles = Controles(f);
        for (QWidget* w : controles) {
            const QString nombre = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
            for (QWidget* padre = w->parentWidget(); padre; padre = padre->parentWidget()) {
                const QRect dentro(w->mapTo(padre, QPoint(0, 0)), w->size());
                if (!padre->rect().contains(dentro)) {
                    fallos << p + ": " + nombre + QString(" (%1,%2 %3x%4)").arg(dentro.x()).arg(dentro.y()).arg(dentro.width()).arg(dentro.height()) +
                                  " is cut by " +
                                  (padre->objectName().isEmpty() ? QString(padre->metaObject()->className()) : padre->objectName()) +
                                  QString(" (%1x%2)").arg(padre->width()).arg(padre->height());
                    break;
                }
                if (padre == f) break;
            }
        }
        for (int i = 0; i < controles.size(); ++i)
            for (int j = i + 1; j < controles.size(); ++j) {
                QWidget *a = controles[i], *b = controles[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
                const QRect ra(a->mapTo(f, QPoint(0, 0)), a->size()), rb(b->mapTo(f, QPoint(0, 0)), b->size());
                if (ra.intersects(rb))
                    fallos << p + ": " + a->objectName() + " (" + a->metaObject()->className() + ") over " +
                                  b->objectName() + " (" + b->metaObject()->className() + ")";
            }
    }
    EXPECT_TRUE(fallos.isEmpty()) << medida.toStdString() << "\n" << fallos.join("\n").toStdString();
    ASSERT_TRUE(r->Cerrar(f));
}

}  // namespace
