// A listing of the customers designed by the user: from the utilities of the
// "Procesos" tab, a new saved listing with two columns and a condition is
// designed and stored, then opened again and sent to a PDF file and to a
// spreadsheet. Only keys and clicks.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

// Runs the same two windows twice: the first pass builds and stores a listing, the second proves
// that the stored design survives and drives both outputs. Handlers are registered before the menu
// option is pressed, since the windows they answer open as a consequence of it. Each handler works
// on its window and leaves the closing, or the buttons that lead further, to a zero timer. The
// test body meanwhile waits on the Atendida flags and on no modal window being left, then checks
// what the handlers stored in its local variables.
class RecorridoInformesUsuario : public Recorridos {
protected:
    // Chooses in the option list named Nombre of window V the entry that
    // starts with Texto, as the user does: a click and the typed start.
    void Elegir(QWidget& V, const QString& Nombre, const QString& Texto) {
        // Nombre belongs to a wrapping widget; the combo box is looked for among its descendants.
        auto* entrada = V.findChild<QWidget*>(Nombre);
        QComboBox* lista = entrada ? entrada->findChild<QComboBox*>() : nullptr;
        if (!lista) {
            ADD_FAILURE() << "no option list " << Nombre.toStdString();
            return;
        }
        r->Pulsar(lista);
        r->Teclear(Texto);
        r->Tecla(Qt::Key_Return);
        // Only the start is compared because Texto is just the typed beginning of the entry: "COD"
        // accepts any entry that begins so.
        if (!lista->currentText().startsWith(Texto))
            ADD_FAILURE() << Nombre.toStdString() << " holds " << lista->currentText().toStdString();
    }
    static QString Texto(QWidget& V, const QString& Nombre) {
        auto* entrada = V.findChild<QWidget*>(Nombre);
        auto* linea = entrada ? entrada->findChild<QLineEdit*>() : nullptr;
        // A missing field gives an empty string, so a comparison with a non-empty text fails
        // instead of crashing.
        return linea ? linea->text() : QString();
    }
    void Marcar(QWidget& V, const QString& Nombre) {
        auto* entrada = V.findChild<QWidget*>(Nombre);
        QWidget* casilla = entrada ? entrada->findChild<QCheckBox*>() : nullptr;
        if (!casilla) ADD_FAILURE() << "no box " << Nombre.toStdString();
        r->Pulsar(casilla);
    }
};

TEST_F(RecorridoInformesUsuario, UnListadoDeClientesSeDisenaSeGuardaYSaleAPDFYAHoja) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // 881 and 882 lie inside the condition typed later and 883 just outside it, so a listing that
    // ignored the condition would show the third customer.
    for (const auto& [codigo, nombre] : {std::pair{"881", "CLIENTE INFORME UNO"}, std::pair{"882", "CLIENTE INFORME DOS"},
                                         std::pair{"883", "CLIENTE FUERA DEL INFORME"}}) {
        QWidget* f = TeclearCliente(codigo, nombre);
        ASSERT_NE(f, nullptr);
        r->Tecla(Qt::Key_F1);
        r->Cerrar(f);
    }

    // 1. The list: a new listing, saved; "Listado" opens the generator.
    bool disenado = false;
    auto generador = r->CuandoAparezcaTitulo("Clientes del recorrido", [&](QWidget& g) {
        Elegir(g, "Fichero", "10");
        EXPECT_EQ(Texto(g, "Titulo"), "Listado de Clientes");
        Elegir(g, "Campo1", "COD");
        Elegir(g, "Campo2", "NOM");
        Marcar(g, "Ordenado2");
        r->EscribirEn("Sentencia SQL", "COD>=881 AND COD<=882", true, &g);
        r->Captura("diseno del listado");
        disenado = true;
        // Closing waits for the event loop, so this handler has returned and disenado is set
        // before the window goes.
        QTimer::singleShot(0, [&g] { g.close(); });
    });
    // Closing the changed design raises this question; the wait below requires it to be answered,
    // so a design closed without asking ends in a timeout.
    auto grabar = r->EsperarMensaje("Se ha modificado la definición del Informe", "Sí");
    auto lista = r->CuandoAparezcaTitulo("Informes generados", [&](QWidget& l) {
        r->EscribirEn("Código", "CLIREC", true, &l);
        r->EscribirEn("Descripción", "Clientes del recorrido", true, &l);
        r->PulsarBoton("Grabar Informe", &l);
        r->Captura("listado grabado");
        QTimer::singleShot(0, [&, w = &l] {
            r->PulsarBoton("Listado", w);
            r->Cerrar(w);
        });
    });
    ASSERT_TRUE(r->PulsarOpcion("Procesos", "Informes"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return lista->Atendida && grabar->Atendida && !Recorrido::VentanaModal(); },
                                   20000))
        << r->Pendientes().join(", ").toStdString();
    EXPECT_TRUE(disenado);
    // The second pass waits for the same two window titles, so the first handlers are withdrawn
    // before new ones are registered.
    r->Retirar(generador);
    r->Retirar(grabar);
    r->Retirar(lista);

    // 2. Opened again: the design is there; PDF, then the spreadsheet.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    QString textoPDF, celdas, error;
    auto visor = r->CuandoAparezca(
        "the PDF viewer",
        [](QWidget& w) { return !Recorrido::EsMensaje(&w) && w.windowTitle().contains("Clientes del recorrido") == false &&
                                w.windowTitle() != QString::fromUtf8("Informes generados"); },
        [&](QWidget& v) {
            // The PDF is read before the viewer is closed.
            const QStringList pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
            if (!pdfs.isEmpty()) textoPDF = test::TextoPdf(pdfs.front());
            r->Cerrar(&v);
        });
    // Where the desktop has no spreadsheet program the program says so; the
    // file is written all the same.
    auto sinHoja = r->EsperarMensaje("No está instalado el programa EXCEL en su ordenador");
    auto generador2 = r->CuandoAparezcaTitulo("Clientes del recorrido", [&](QWidget& g) {
        auto* campo = g.findChild<QWidget*>("Campo2");
        auto* lista2 = campo ? campo->findChild<QComboBox*>() : nullptr;
        EXPECT_TRUE(lista2 && lista2->currentText().startsWith("NOM"));
        EXPECT_EQ(Texto(g, "SentenciaSQL"), "COD>=881 AND COD<=882");
        r->Captura("listado abierto de nuevo");
        QTimer::singleShot(0, [&, w = &g] {
            r->PulsarBoton("Generación de Fichero PDF", w);
            r->PulsarBoton("Generación de Fichero Excel", w);
            r->Cerrar(w);
        });
    });
    auto lista2 = r->CuandoAparezcaTitulo("Informes generados", [&](QWidget& l) {
        r->EscribirEn("Código", "CLIREC", true, &l);
        QTimer::singleShot(0, [&, w = &l] {
            r->PulsarBoton("Listado", w);
            r->Cerrar(w);
        });
    });
    ASSERT_TRUE(r->PulsarOpcion("Procesos", "Informes"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return lista2->Atendida && generador2->Atendida && !Recorrido::VentanaModal(); },
                                   30000))
        << r->Pendientes().join(", ").toStdString();
    EXPECT_TRUE(visor->Atendida);
    // These two checks also give the absence check below its meaning, as an empty text would pass
    // that one alone.
    EXPECT_TRUE(textoPDF.contains("CLIENTE INFORME UNO")) << textoPDF.toStdString();
    EXPECT_TRUE(textoPDF.contains("CLIENTE INFORME DOS"));
    EXPECT_FALSE(textoPDF.contains("CLIENTE FUERA DEL INFORME"));
    QStringList hojas;
    // Each poll refreshes hojas, so the result of the wait can be dropped and the list itself
    // checked.
    Recorrido::Esperar([&] { return !(hojas = FicherosNuevos(r->Casa(), {".xlsx"}, antes)).isEmpty(); }, 10000);
    ASSERT_FALSE(hojas.isEmpty()) << "no spreadsheet was written";
    // The workbook is named after the code the listing was stored under.
    EXPECT_TRUE(hojas.front().endsWith("CLIREC.xlsx")) << hojas.front().toStdString();
    celdas = TextoHoja(hojas.front(), error);
    EXPECT_TRUE(celdas.contains("CLIENTE INFORME DOS")) << celdas.toStdString() << error.toStdString();
    EXPECT_FALSE(celdas.contains("CLIENTE FUERA DEL INFORME"));
    r->Retirar(visor);
    r->Retirar(sinHoja);
    r->Retirar(generador2);
    r->Retirar(lista2);
}

}  // namespace
