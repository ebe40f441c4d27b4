// The price processes from the menu on the demo company: the articles of the
// reduced VAT type moved to the general one, their retail prices following,
// and a small workbook of articles imported and found in the articles form.
// Only keys and clicks.
#include <xlsxwriter.h>

#include <QLineEdit>

#include "journeys/Ventas.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoPrecios : public Recorridos {};

// The three parts share one article and must run in this order: 88 is saved first, the change of
// type then works on it, and the import comes last because its articles are looked up on the codes
// after 88.
TEST_F(RecorridoPrecios, ElCambioDeTipoDeIVAYLaImportacionSeVenEnLosArticulos) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // An article of the reduced type (10 %) at 10,00.
    QWidget* f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "88"));
    ASSERT_TRUE(r->EscribirEn("Nombre", "ARTICULO REDUCIDO"));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->EscribirEn("Tipo I.V.A.", "2"));
    ASSERT_TRUE(r->EscribirEn("Tarifa 1", "10,00"));
    // The answer is set up before F1 because the question comes up while that key is being
    // handled. Nothing asserts that it was asked, so the step also passes when no question
    // appears.
    auto codigoBarras = r->EsperarMensaje("genere automáticamente", "Sí");
    r->Tecla(Qt::Key_F1);
    r->Retirar(codigoBarras);
    ASSERT_TRUE(r->Cerrar(f));

    // Reduced to general, keeping the tariffs.
    f = AbrirFormulario("Cambio tipo IVA", "Cambio de tipo de IVA en productos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Tipo I.V.A.", "2"));
    // Two fields of this window carry the same title. The index 1 picks the second, the new type,
    // which is then clicked and typed into directly because the title alone leads to the first.
    QWidget* nuevo = r->Campo("Tipo I.V.A.", f, 1);
    ASSERT_NE(nuevo, nullptr);
    r->Pulsar(nuevo);
    r->Teclear("1");
    r->Tecla(Qt::Key_Return);
    r->Captura("cambio de tipo tecleado");
    auto confirmar = r->EsperarMensaje("Confirma Realizar el cambio del tipo de I.V.A. a los productos", "Sí");
    auto terminado = r->EsperarMensaje("Procesos terminado", "No");
    r->Tecla(Qt::Key_F1);
    // The closing message is the last of the two, so waiting up to 10 seconds for it covers the
    // whole process. A failure here doesn't stop the test, so both expected messages are still
    // withdrawn below.
    EXPECT_TRUE(Recorrido::Esperar([&] { return terminado->Atendida; }, 10000)) << "the process did not end";
    EXPECT_TRUE(confirmar->Atendida);
    r->Retirar(confirmar);
    r->Retirar(terminado);
    ASSERT_TRUE(r->Cerrar(f));

    f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(LeerPorCodigo("88", "ARTICULO REDUCIDO"));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    r->Captura("articulo con el tipo general");
    EXPECT_EQ(TextoDe(r->Campo("Tipo I.V.A.", f)), "1");
    // The retail price of tariff 1 follows the 21 %.
    QWidget* pvp = f->findChild<QWidget*>("PVP1");
    ASSERT_NE(pvp, nullptr);
    QLineEdit* texto = pvp->findChild<QLineEdit*>();
    ASSERT_NE(texto, nullptr);
    // 10,00 x 1,21 = 12,10, which the field shows without its last zero; at the old 10 % it would
    // be 11. The comparison is of text, so a change of format fails it too.
    EXPECT_EQ(texto->text().trimmed(), "12,1");
    ASSERT_TRUE(r->Cerrar(f));

    // A workbook of two articles: description in A, price in B.
    const QString libro = r->Casa() + "/articulos.xlsx";
    {
        lxw_workbook* w = workbook_new(libro.toUtf8().constData());
        lxw_worksheet* h = workbook_add_worksheet(w, "Nuevos");
        worksheet_write_string(h, 0, 0, "TORNILLO IMPORTADO", nullptr);
        worksheet_write_number(h, 0, 1, 5, nullptr);
        worksheet_write_string(h, 1, 0, "TUERCA IMPORTADA", nullptr);
        worksheet_write_number(h, 1, 1, 2, nullptr);
        // The file is written only on closing, so this has to succeed before the import form is
        // given its name.
        ASSERT_EQ(workbook_close(w), LXW_NO_ERROR);
    }
    f = AbrirFormulario("Importar productos", "Importación de productos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Fichero a Importar", libro));
    ASSERT_TRUE(r->EscribirEn("1ª Línea Datos", "1"));
    ASSERT_TRUE(r->EscribirEn("ultima Línea Datos", "2"));
    ASSERT_TRUE(r->EscribirEn("Descripción del producto", "A"));
    ASSERT_TRUE(r->EscribirEn("Precio Venta", "B"));
    ASSERT_TRUE(r->EscribirEn("Nº tarifa", "1"));
    ASSERT_TRUE(r->EscribirEn("Tipo tarifa", "P"));
    ASSERT_TRUE(r->EscribirEn("Tipo I.V.A.", "1"));
    r->Tecla(Qt::Key_F1);
    r->Captura("hoja leida");
    QWidget* invertir = r->BotonConPista("Invertir selección", f);
    ASSERT_NE(invertir, nullptr);
    // Both articles are expected afterwards, so this single inversion has to leave the two lines
    // selected before F5 imports them.
    r->Pulsar(invertir);
    auto fin = r->EsperarMensaje("Importación productos finalizada");
    r->Tecla(Qt::Key_F5);
    EXPECT_TRUE(Recorrido::Esperar([&] { return fin->Atendida; }, 10000)) << "the import did not end";
    r->Retirar(fin);
    r->Captura("importado");
    ASSERT_TRUE(r->Cerrar(f));

    f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    // The workbook gives no codes: the articles are expected on the next free ones after 88, in
    // the order of their lines.
    ASSERT_TRUE(LeerPorCodigo("89", "TORNILLO IMPORTADO"));
    ASSERT_TRUE(LeerPorCodigo("90", "TUERCA IMPORTADA"));
    ASSERT_TRUE(r->Cerrar(f));
}

}  // namespace
