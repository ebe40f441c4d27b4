// The stock and till listings of a shop: in "Parámetros" the till in use,
// an article sold in one ticket and counted in an inventory; then the
// inventory listing ("Almacén", the "Inventarios" of its listings) and the
// general ticket sales listing ("Listados TPV") sent to a PDF file and to a
// spreadsheet with the keys of their listing bars. The PDF is read with
// pdftotext; each workbook is read back with openpyxl and with the
// program's own spreadsheet reader, the ticket number standing as text.
#include <QAbstractItemView>
#include <QDate>
#include <QTest>

#include "journeys/Caja.h"
#include "journeys/Listados.h"
#include "platform/LibroOpenpyxl.h"
#include "platform/db/DataSet.h"
#include "platform/office/LibroLectura.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::caja;

namespace {

class RecorridoListadosTPV : public RecorridosCajaImpresa {
protected:
    // The listing of this caption among the options of the tab Pestana
    // whose text is Texto (the last one of that text: the listings stand
    // after the windows they list).
    QWidget* AbrirListado(const QString& Pestana, const QString& Texto, const QString& Titulo) {
        if (!r->PulsarPestana(Pestana)) return nullptr;
        std::optional<OpcionCinta> elegida;
        for (const OpcionCinta& o : r->OpcionesPestanaActual())
            if (o.Texto == Texto) elegida = o;
        if (!elegida || !r->PulsarOpcion(*elegida)) {
            ADD_FAILURE() << "the tab " << Pestana.toStdString() << " has no option " << Texto.toStdString();
            return nullptr;
        }
        QWidget* f = r->EsperarFormulario(Titulo);
        if (!f) ADD_FAILURE() << "no window " << Titulo.toStdString() << "; open: " << r->TitulosFormularios().join(", ").toStdString();
        if (f) r->Captura(Titulo + " abierto");
        return f;
    }
    // F3: the PDF's text (the viewer closed).
    QString APdf() {
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        auto visor = r->CuandoAparezca(
            "the PDF viewer", [](QWidget& w) { return !Recorrido::EsMensaje(&w); },
            [&](QWidget& v) {
                r->Captura("listado en pdf");
                r->Cerrar(&v);
            });
        r->Tecla(Qt::Key_F3);
        Recorrido::Esperar([&] { return visor->Atendida && !Recorrido::VentanaModal(); }, 20000);
        r->Retirar(visor);
        QStringList pdfs;
        Recorrido::Esperar([&] { return !(pdfs = ventas::FicherosNuevos(r->Casa(), {".pdf"}, antes)).isEmpty(); }, 10000);
        return pdfs.isEmpty() ? QString() : test::TextoPdf(pdfs.front());
    }
    // F4: the workbook written (the message that tells where it is read).
    QString AHoja() {
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        auto generada = r->EsperarMensaje(QString::fromUtf8("Se ha generado la hoja de cálculo"));
        r->Tecla(Qt::Key_F4);
        Recorrido::Esperar([&] { return generada->Atendida && !Recorrido::VentanaModal(); }, 5000);
        r->Retirar(generada);
        QStringList hojas;
        Recorrido::Esperar([&] { return !(hojas = ventas::FicherosNuevos(r->Casa(), {".xlsx"}, antes)).isEmpty(); }, 10000);
        return hojas.isEmpty() ? QString() : hojas.front();
    }
    // The cells of the workbook's first sheet read by the program's reader,
    // and whether the cell holding Texto is a text cell.
    static bool CeldaDeTexto(const QString& Libro, const QString& Texto, bool& Hallada) {
        office::TLibroLectura libro;
        Hallada = false;
        try {
            libro.Abrir(Libro);
            libro.Activar(1);
        } catch (const db::ErrorBD& e) {
            ADD_FAILURE() << "the program's reader: " << e.Mensaje().toStdString();
            return false;
        }
        for (const auto& [celda, t] : libro.Celdas())
            if (t.trimmed() == Texto) {
                Hallada = true;
                double v = 0;
                return !libro.Numero(celda.first, celda.second, v);
            }
        return false;
    }
    // Counts the article in a generated inventory: Unidades on its line, F1.
    bool ContarInventario(const QString& Codigo, const QString& Unidades) {
        bool generado = false;
        auto generacion = r->CuandoAparezcaTitulo(QString::fromUtf8("Generación Automática de inventario"), [&](QWidget&) {
            r->Captura("generacion automatica");
            r->Tecla(Qt::Key_F1);
            generado = Recorrido::Esperar([&] { return !Recorrido::VentanaModal(); }, 20000);
        });
        QWidget* f = AbrirListado(QString::fromUtf8("Almacén"), "Generar inventario", "Introducción de Inventarios");
        if (!f || !Recorrido::Esperar([&] { return generacion->Atendida && generado; }, 25000)) return false;
        auto* lineas = f->findChild<QAbstractItemView*>("Tabla1");
        if (!lineas || !Recorrido::Esperar([&] { return Recorrido::MuestraTexto(lineas, Codigo); }, 5000)) return false;
        const int inventario = ventas::TextoDe(r->Campo(QString::fromUtf8("Nº Inventario"), f)).toInt();
        int fila = -1;
        for (int i = 0; i < lineas->model()->rowCount(); ++i)
            if (lineas->model()->index(i, 0).data().toString().trimmed() == Codigo) fila = i;
        if (fila < 0) return false;
        Recorrido::PulsarEn(lineas->viewport(), lineas->visualRect(lineas->model()->index(fila, 0)).center());
        if (!r->EscribirEn("Unidades", Unidades)) return false;
        r->Tecla(Qt::Key_Return);
        r->Captura("recuento tecleado");
        r->Tecla(Qt::Key_F1);
        const bool grabado = Recorrido::Esperar(
            [&] { return ventas::TextoDe(r->Campo(QString::fromUtf8("Nº Inventario"), f)).toInt() == inventario + 1; }, 8000);
        return r->Cerrar(f) && grabado;
    }
};

TEST_F(RecorridoListadosTPV, InventarioYVentasTicketEnPdfYHoja) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    if (!test::HayOpenpyxl()) GTEST_SKIP() << "python3-openpyxl not installed";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(PrepararTPV("A", servidor_.Cola));
    ASSERT_TRUE(ClienteTPV("1"));
    ASSERT_TRUE(GrabarVendedor("ANA"));
    ASSERT_TRUE(GrabarArticuloConBarras("77", "TORNILLO DE PRUEBA", "10", "8410000000016"));
    ASSERT_TRUE(AbrirCaja("100")) << r->Imprevistos().join(" | ").toStdString();
    QWidget* f = AbrirFormulario("Ventas", "Introducción de ventas TPV");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(Vender(f, {"8410000000016"})) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(test::EsperarColaVacia(servidor_.Cola));
    ASSERT_TRUE(ContarInventario("77", "7")) << r->Imprevistos().join(" | ").toStdString();

    // The inventory listing.
    f = AbrirListado(QString::fromUtf8("Almacén"), "Inventarios", "Listado de Inventarios de productos");
    ASSERT_NE(f, nullptr);
    const QString inventario = APdf();
    for (const char* t : {"Listado de Inventarios", "TORNILLO DE PRUEBA", "Total (1 registro)"})
        EXPECT_TRUE(inventario.contains(QString::fromUtf8(t))) << t << "\n" << inventario.toStdString();
    QString libro = AHoja();
    ASSERT_FALSE(libro.isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    QString error;
    const QString celdas = ventas::TextoHoja(libro, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(celdas.contains("TORNILLO DE PRUEBA")) << celdas.toStdString();
    bool hallada = false;
    CeldaDeTexto(libro, "TORNILLO DE PRUEBA", hallada);
    EXPECT_TRUE(hallada) << "the program's reader does not find the article in " << libro.toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The ticket sales listing: the ticket as year.series/number.
    const QString tique = QString::number(QDate::currentDate().year()) + ".A/1";
    f = AbrirListado("Ventas", "General de ventas ticket", "Listado General de Ventas Ticket");
    ASSERT_NE(f, nullptr);
    const QString ventas = APdf();
    for (const QString& t : {QString("Informe General de Venta de Ticket"), tique, QString("12,10")})
        EXPECT_TRUE(ventas.contains(t)) << t.toStdString() << "\n" << ventas.toStdString();
    libro = AHoja();
    ASSERT_FALSE(libro.isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    const QString celdasVentas = ventas::TextoHoja(libro, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(celdasVentas.contains(tique)) << celdasVentas.toStdString();
    EXPECT_FALSE(celdasVentas.contains("'" + tique)) << celdasVentas.toStdString();
    EXPECT_TRUE(CeldaDeTexto(libro, tique, hallada)) << "the ticket number is not a text cell";
    EXPECT_TRUE(hallada) << celdasVentas.toStdString();
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
