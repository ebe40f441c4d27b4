// The article lookup of a shop with 100,000 articles: a customer and one
// article typed in their forms, the supplier's catalogue imported from its
// workbook in "Importar productos"; then, on an order's line, F12 in "Artículo" opens the
// lookup, the user types a code there and Enter puts that article's code on
// the line. The time from F12 to the lookup on screen is printed (what the user
// waits for).
#include <xlsxwriter.h>

#include <QElapsedTimer>
#include <cstdio>

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoConsultaArticulos : public Recorridos {};

TEST_F(RecorridoConsultaArticulos, LaConsultaDeCienMilArticulosSeAbreSinEsperaYElige) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());

    // The supplier's catalogue, a workbook of 100,000 articles (description
    // in A, price in B), imported in "Importar productos" as the shop does.
    constexpr int kArticulos = 100000;
    const QString libro = r->Casa() + "/catalogo.xlsx";
    {
        lxw_workbook_options opciones{};
        opciones.constant_memory = LXW_TRUE;
        lxw_workbook* w = workbook_new_opt(libro.toUtf8().constData(), &opciones);
        lxw_worksheet* h = workbook_add_worksheet(w, "Catalogo");
        for (int i = 0; i < kArticulos; ++i) {
            worksheet_write_string(h, i, 0, QStringLiteral("ARTICULO IMPORTADO %1").arg(i + 1).toUtf8().constData(),
                                   nullptr);
            worksheet_write_number(h, i, 1, 1 + (i % 500) * 0.5, nullptr);
        }
        ASSERT_EQ(workbook_close(w), LXW_NO_ERROR);
    }
    QWidget* imp = AbrirFormulario("Importar productos", "Importación de productos");
    ASSERT_NE(imp, nullptr);
    ASSERT_TRUE(r->EscribirEn("Fichero a Importar", libro));
    ASSERT_TRUE(r->EscribirEn("1ª Línea Datos", "1"));
    ASSERT_TRUE(r->EscribirEn("ultima Línea Datos", QString::number(kArticulos)));
    ASSERT_TRUE(r->EscribirEn("Descripción del producto", "A"));
    ASSERT_TRUE(r->EscribirEn("Precio Venta", "B"));
    ASSERT_TRUE(r->EscribirEn("Nº tarifa", "1"));
    ASSERT_TRUE(r->EscribirEn("Tipo tarifa", "P"));
    ASSERT_TRUE(r->EscribirEn("Tipo I.V.A.", "1"));
    r->Tecla(Qt::Key_F1);
    QWidget* invertir = r->BotonConPista("Invertir selección", imp);
    ASSERT_NE(invertir, nullptr);
    r->Pulsar(invertir);
    auto fin = r->EsperarMensaje("Importación productos finalizada");
    r->Tecla(Qt::Key_F5);
    ASSERT_TRUE(Recorrido::Esperar([&] { return fin->Atendida; }, 1200000)) << "the import did not end";
    r->Retirar(fin);
    ASSERT_TRUE(r->Cerrar(imp));

    QWidget* f = AbrirFormulario("Pedidos", "Introducción de Pedidos de clientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    ASSERT_TRUE(r->PulsarCampo("Artículo"));
    QElapsedTimer reloj;
    qint64 espera = -1;
    bool primeroVisto = false;
    auto consulta = r->CuandoAparezcaTitulo("Localización de registros", [&](QWidget& w) {
        espera = reloj.elapsed();
        primeroVisto = Recorrido::MuestraTexto(&w, "TORNILLO DE PRUEBA");
        r->Captura("consulta de articulos");
        r->Teclear("50000");
        r->Tecla(Qt::Key_Return);
    });
    reloj.start();
    r->Tecla(Qt::Key_F12);
    ASSERT_TRUE(Recorrido::Esperar([&] { return consulta->Atendida && !Recorrido::VentanaModal(); }, 20000))
        << r->Imprevistos().join(" | ").toStdString();
    std::printf("[ step ] F12 to the lookup of 100,000 articles on screen: %lld ms\n", static_cast<long long>(espera));
    EXPECT_TRUE(primeroVisto);
    // The chosen article's code is on the line.
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "50000"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("articulo elegido");
}

}  // namespace
