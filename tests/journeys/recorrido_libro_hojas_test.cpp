// A supplier's price list of four sheets imported from the menu: the articles
// are on the last sheet, chosen in "Hoja importar" among the four the book
// shows, and found afterwards in the articles form. Only keys and clicks.
#include <xlsxwriter.h>

#include <QComboBox>

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoLibroHojas : public Recorridos {};

TEST_F(RecorridoLibroHojas, UnLibroDeCuatroHojasSeImportaDesdeSuUltimaHoja) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // An article of a high code first: the imported ones follow it.
    ASSERT_TRUE(GrabarArticulo("500", "ARTICULO PREVIO", "1,00"));
    // The book as a supplier sends it: a cover, notes, a summary, and the
    // tariff on the fourth sheet.
    const QString libro = r->Casa() + "/tarifa_proveedor.xlsx";
    {
        lxw_workbook* w = workbook_new(libro.toUtf8().constData());
        const char* const hojas[] = {"Portada", "Notas", "Resumen", "Tarifa 2026"};
        lxw_worksheet* h = nullptr;
        for (const char* n : hojas) {
            h = workbook_add_worksheet(w, n);
            worksheet_write_string(h, 0, 0, n, nullptr);
        }
        worksheet_write_string(h, 0, 0, "ARANDELA DE CUATRO HOJAS", nullptr);
        worksheet_write_number(h, 0, 1, 0.75, nullptr);
        worksheet_write_string(h, 1, 0, "BISAGRA DE CUATRO HOJAS", nullptr);
        worksheet_write_number(h, 1, 1, 3.2, nullptr);
        ASSERT_EQ(workbook_close(w), LXW_NO_ERROR);
    }
    QWidget* f = AbrirFormulario("Importar productos", "Importación de productos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Fichero a Importar", libro));
    // The sheets of the book, all four, in the list after its blank entry.
    auto* hoja = qobject_cast<QComboBox*>(r->Campo("Hoja importar", f));
    ASSERT_NE(hoja, nullptr);
    ASSERT_TRUE(Recorrido::Esperar([&] { return hoja->count() == 5; }, 5000))
        << hoja->count() << " " << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(hoja->itemText(1), "Portada");
    EXPECT_EQ(hoja->itemText(4), "Tarifa 2026");
    ASSERT_TRUE(r->EscribirEn("Hoja importar", "T"));
    EXPECT_EQ(hoja->currentText(), "Tarifa 2026");
    ASSERT_TRUE(r->EscribirEn("1ª Línea Datos", "1"));
    ASSERT_TRUE(r->EscribirEn("ultima Línea Datos", "2"));
    ASSERT_TRUE(r->EscribirEn("Descripción del producto", "A"));
    ASSERT_TRUE(r->EscribirEn("Precio Venta", "B"));
    ASSERT_TRUE(r->EscribirEn("Nº tarifa", "1"));
    ASSERT_TRUE(r->EscribirEn("Tipo tarifa", "P"));
    ASSERT_TRUE(r->EscribirEn("Tipo I.V.A.", "1"));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "BISAGRA DE CUATRO HOJAS"); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_FALSE(Recorrido::MuestraTexto(f, "Portada"));
    r->Captura("cuarta hoja leida");
    QWidget* invertir = r->BotonConPista("Invertir selección", f);
    ASSERT_NE(invertir, nullptr);
    r->Pulsar(invertir);
    // The end says how many rows were stored.
    auto fin = r->EsperarMensaje("Se han grabado 2 filas");
    r->Tecla(Qt::Key_F5);
    EXPECT_TRUE(Recorrido::Esperar([&] { return fin->Atendida; }, 10000)) << "the import did not end";
    r->Retirar(fin);
    ASSERT_TRUE(r->Cerrar(f));

    f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(LeerPorCodigo("501", "ARANDELA DE CUATRO HOJAS"));
    ASSERT_TRUE(LeerPorCodigo("502", "BISAGRA DE CUATRO HOJAS"));
    ASSERT_TRUE(r->Cerrar(f));
}

}  // namespace
