// The journeys of a shop on the day the program is installed: a customer
// typed and read back; every option of the default menu opened and closed;
// two forms open with the keys reaching only the active one (the invoice and
// the listing have files of their own). Only keys and clicks on what the
// windows show.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QUuid>
#include <set>

#include "comun/CorreoPrueba.h"
#include "journeys/Comun.h"
#include "journeys/Ventas.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;

namespace {

using ventas::TextoDe;

class Recorridos : public ventas::Recorridos {
protected:
    // Of the entries of one caption, the one in the first column of the page
    // (on the customers form, the fiscal address: the delivery addresses
    // stand in the next column under their panel captions).
    QWidget* CampoPrimeraColumna(const QString& Titulo) const {
        QWidget* elegido = nullptr;
        for (int n = 0; QWidget* c = r->Campo(Titulo, nullptr, n); ++n)
            if (!elegido || c->mapToGlobal(QPoint(0, 0)).x() < elegido->mapToGlobal(QPoint(0, 0)).x()) elegido = c;
        return elegido;
    }
};

// ---------------------------------------------------------------------------
// 1. A customer typed, saved with F1 and read back after reopening the form

TEST_F(Recorridos, UnClienteSeGrabaConF1YSeLeeAlVolverAAbrir) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    const QString nombre = QStringLiteral("FERRETERIA LAVAPIES");
    QWidget* f = TeclearCliente("501", nombre);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    // The fiscal address: the first column's, without a panel caption.
    QWidget* postal = CampoPrimeraColumna("C. Postal");
    ASSERT_NE(postal, nullptr);
    ASSERT_TRUE(r->Pulsar(postal));
    r->Tecla(Qt::Key_End);
    r->Tecla(Qt::Key_Home, Qt::ShiftModifier);
    r->Teclear("28013");
    r->Tecla(Qt::Key_Return);
    // The postal code brings its province (the provinces come with the
    // program); its town only once the postal-code table knows it, and on a
    // new installation it is empty: whatever town shows is Madrid's.
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(CampoPrimeraColumna("Provincia")).compare("Madrid", Qt::CaseInsensitive) == 0; }, 3000))
        << TextoDe(CampoPrimeraColumna("Provincia")).toStdString();
    const QString poblacion = TextoDe(CampoPrimeraColumna("Población"));
    EXPECT_TRUE(poblacion.isEmpty() || poblacion.compare("Madrid", Qt::CaseInsensitive) == 0) << poblacion.toStdString();
    r->Captura("cliente tecleado");
    r->Tecla(Qt::Key_F1);
    r->Captura("cliente grabado");
    ASSERT_TRUE(r->Cerrar(f));
    // Escape closed the form, not the program.
    ASSERT_TRUE(r->SigueVivo());
    EXPECT_TRUE(r->TitulosFormularios().isEmpty());

    f = AbrirFormulario("Clientes", "Clientes");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(LeerPorCodigo("501", nombre)) << TextoDe(r->Campo("Nombre")).toStdString();
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    EXPECT_EQ(TextoDe(CampoPrimeraColumna("C. Postal")), "28013");
    EXPECT_EQ(TextoDe(CampoPrimeraColumna("Provincia")).toUpper(), "MADRID");
    r->Captura("cliente leido");
}

// ---------------------------------------------------------------------------
// 3. Every option of the default menu opens and closes without a message

TEST_F(Recorridos, CadaOpcionDelMenuSeAbreYSeCierraSinMensajes) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QStringList fallos;
    QString actual;
    bool modal = false;
    // The options that are modal windows are closed as soon as they show.
    r->AlVentanaImprevista = [&](QWidget& v) {
        modal = true;
        r->Captura(actual + " ventana");
        if (!r->Cerrar(&v)) fallos << actual + ": its window does not close";
    };
    const std::vector<OpcionCinta> opciones = r->OpcionesCinta({"Procesos"});
    ASSERT_FALSE(opciones.empty());
    for (const OpcionCinta& o : opciones) {
        actual = o.Pestana + " / " + o.Texto;
        ASSERT_TRUE(r->PulsarPestana(o.Pestana));
        std::optional<OpcionCinta> boton;
        for (const OpcionCinta& p : r->OpcionesPestanaActual())
            if (p.Texto == o.Texto) boton = p;
        if (!boton) {
            fallos << actual + ": the option is gone";
            continue;
        }
        const int antes = int(r->TitulosFormularios().size());
        modal = false;
        // The monthly charts draw the last four years as they open, and say
        // so when those years hold no document.
        Espera sinDatos;
        if (o.Texto == "Ventas mensuales" || o.Texto == "Compras interanual")
            sinDatos = r->EsperarMensaje("No hay datos que Mostrar");
        r->PulsarOpcion(*boton);
        const bool ventana =
            Recorrido::Esperar([&] { return modal || int(r->TitulosFormularios().size()) > antes; }, 3000);
        r->Captura(actual);
        // The form it opened is in sight whole: the window area needs no
        // scroll bar for it. Reckoned on a main window that fills the screen
        // (a bare X server has no window manager to maximise it).
        const QScreen* pantalla = r->Principal()->screen();
        const bool maximizada = pantalla && r->Principal()->frameGeometry().width() >= pantalla->availableGeometry().width() - 16;
        if (QMdiArea* area = r->AreaVentanas(); area && maximizada)
            for (QMdiSubWindow* s : area->subWindowList())
                if (s->isVisible() && !area->viewport()->rect().contains(s->geometry()))
                    fallos << actual + ": the form does not fit the window area (" +
                                  QString("%1x%2 in %3x%4").arg(s->width()).arg(s->height()).arg(area->viewport()->width()).arg(area->viewport()->height()) + ")";
        // Every form it opened closes again.
        for (int i = 0; i < 5 && !r->TitulosFormularios().isEmpty(); ++i)
            if (!r->Cerrar(r->FormularioActivo())) {
                fallos << actual + ": the form does not close";
                break;
            }
        if (sinDatos && !sinDatos->Atendida) r->Retirar(sinDatos);
        // An option that shows nothing at all is as broken as one that fails.
        if (!ventana) fallos << actual + ": it opens no window";
        for (const QString& m : r->Imprevistos()) fallos << actual + ": " + m;
        r->OlvidarImprevistos();
        if (!r->SigueVivo()) break;
    }
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join("\n").toStdString();
}

// ---------------------------------------------------------------------------
// 4. Two forms open: F1 saves only the active one, Escape closes only it

TEST_F(Recorridos, ConDosFormulariosF1YEscapeSoloActuanSobreElActivo) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* clientes = AbrirFormulario("Clientes", "Clientes");
    ASSERT_NE(clientes, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "601"));
    ASSERT_TRUE(r->EscribirEn("Nombre", "CLIENTE SIN GRABAR"));
    r->Captura("cliente sin grabar");
    QWidget* articulos = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(articulos, nullptr);
    ASSERT_EQ(r->FormularioActivo(), articulos);
    ASSERT_TRUE(r->EscribirEn("Código", "601"));
    ASSERT_TRUE(r->EscribirEn("Nombre", "ARTICULO GRABADO"));
    r->Captura("dos formularios");

    // A new article without a bar code: the form offers to make one.
    auto codigoBarras = r->EsperarMensaje("¿Desea que el programa genere automáticamente", "No");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(codigoBarras->Atendida);
    r->Captura("f1 en articulos");
    r->Tecla(Qt::Key_Escape);
    EXPECT_TRUE(Recorrido::Esperar([&] { return !r->TitulosFormularios().contains("Artículos"); }, 3000));
    r->Captura("escape en articulos");
    // The customers form stays, with what was typed in it.
    EXPECT_EQ(r->TitulosFormularios(), QStringList{"Clientes"});
    EXPECT_TRUE(r->Principal()->isVisible());
    EXPECT_TRUE(Recorrido::MuestraTexto(clientes, "CLIENTE SIN GRABAR"));

    // The article was saved; the customer was not.
    articulos = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(articulos, nullptr);
    EXPECT_TRUE(LeerPorCodigo("601", "ARTICULO GRABADO"));
    ASSERT_TRUE(r->PulsarPestana("Relación", clientes));
    r->Captura("relacion de clientes");
    auto* paginas = clientes->findChild<QTabWidget*>();
    ASSERT_NE(paginas, nullptr);
    EXPECT_FALSE(Recorrido::MuestraTexto(paginas->currentWidget(), "CLIENTE SIN GRABAR"));
}

}  // namespace
