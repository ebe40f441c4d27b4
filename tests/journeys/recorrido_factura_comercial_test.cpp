// Commercial invoices: switched on in "Parámetros" (its "Parametrización"
// page), the option appears under "Facturación"; a commercial invoice typed
// there for a customer, with a line typed by hand, is totalled without VAT,
// saved by F5 and printed to PDF, which shows its number. Only keys and clicks.
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoFacturaComercial : public Recorridos {};

TEST_F(RecorridoFacturaComercial, SeActivaSeTecleaYSeImprimeEnPdf) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // Without the parameter the option is not offered.
    EXPECT_FALSE(r->PulsarOpcion("Introducción de Facturas Comerciales"));

    QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Parametrización", f));
    ASSERT_TRUE(r->Pulsar(r->Campo("Utilización de facturas comerciales", f)));
    r->Captura("parametros con facturas comerciales");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    f = TeclearCliente("1", "FERRETERIA DEL PEZ");
    ASSERT_NE(f, nullptr);
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    f = AbrirFormulario("Facturas comerciales", "Introducción de Facturas Comerciales");
    ASSERT_NE(f, nullptr) << "option 104 is not offered";
    r->Captura("factura comercial nueva");
    ASSERT_TRUE(r->EscribirEn("Serie", "A"));
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000));
    ASSERT_TRUE(r->EscribirEn("Descripción", "PORTES DE OBRA"));
    ASSERT_TRUE(r->EscribirEn("Unidades", "2"));
    ASSERT_TRUE(r->EscribirEn("Precio Bruto", "15,00"));
    ASSERT_TRUE(r->EscribirEn("% Dto", "0"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "30,00"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("factura comercial con su linea");

    // F5 saves it and, once saved, prints it to PDF.
    const QString texto = ImprimirAPdf([&] { r->Tecla(Qt::Key_F5); });
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains("A/1")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("PORTES DE OBRA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("30,00")) << texto.toStdString();
    r->Captura("factura comercial en pdf");
}

}  // namespace
