// The plain-text layouts, byte for byte against the golden print files:
// models 1 and 18, the printer forms of 114, 119, 124 and 131 and the
// quotation on 114. The accented letters reach the file as the printer's
// bytes: "ó" 0xA2, "ñ" 0xA4, "º" 0xA7, "í" 0xA1, "ú" 0xA3; "é" and "á" lose their accent.
#include "ImpresionTextoPrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class ImpresionTexto : public ImpresionTextoPrueba {};

// ---- model 1 ----

TEST_P(ImpresionTexto, Modelo1PaginasDeTreintaYUnaLineas) {
    // 31 lines fill one page; the 32nd opens a second page after 11 blank
    // lines. Three VAT groups: 5 totals lines, with a customer discount 7.
    CabeceraTexto c;
    c.Grupos = {{100, 21}, {50, 10}, {20, 4}};
    c.Postal = 8001;
    c.Poblacion = "Barcelona";
    Cabecera(c);
    Lineas(18, 1, 31);
    ImprimirAlbaranModelo1(2024, "A", 1, true);
    EXPECT_EQ(Lineas(Impreso()), 64);
    Golden("M1_ALB_31");

    c.Codigo = 2;
    c.PorDescuento = 12.5;
    c.Postal = 0;
    Cabecera(c);
    Lineas(18, 2, 32);
    ImprimirAlbaranModelo1(2024, "A", 2, true);
    EXPECT_EQ(Lineas(Impreso()), 128);
    Golden("M1_ALB_32_DTO");
    EXPECT_TRUE(OtrosAvisos().isEmpty()) << OtrosAvisos().join(" | ").toStdString();
}

TEST_P(ImpresionTexto, Modelo1SinValorarYFacturaDeCuatroGrupos) {
    CabeceraTexto c;
    Cabecera(c);
    Linea(18, 1, 1, "Señal de obra", 2, 10, 12.5);
    Linea(18, 1, 2, "Texto sin cantidad", 0, 0);
    ImprimirAlbaranModelo1(2024, "A", 1, false);
    Golden("M1_ALB_SIN_VALORAR");

    c.Fichero = 19;
    c.Grupos = {{100, 21}, {50, 10}, {20, 4}, {10, 0}};
    c.PorDescuento = 10;
    Cabecera(c);
    Linea(20, 1, 1, "Tornillería de acero inoxidable de cabeza hexagonal", 1234.5, 1000, 12.5);
    Linea(20, 1, 2, "Texto sin cantidad", 0, 0);
    ImprimirFacturaModelo1(2024, "A", 1);
    Golden("M1_FAC_4_GRUPOS_DTO");
}

// ---- model 18 ----

TEST_P(ImpresionTexto, Modelo18AltoDeTotales) {
    // One group without surcharge and a total: T = 5, 33 detail lines, a
    // page break of 7 blank lines; number 7 centred with 5 blanks.
    ParametrosActual().VentasConMemo = true;
    CabeceraTexto c;
    c.Codigo = 7;
    Cabecera(c);
    Lineas(18, 7, 32);
    Linea(18, 7, 33,
          "Descripción larga que ocupa tres líneas del impreso porque tiene muchas palabras que "
          "contar una tras otra",
          3, 12.5);
    ImprimirAlbaranModelo18(2024, "A", 7, true);
    EXPECT_EQ(Lineas(Impreso()), 132);
    Golden("M18_ALB_T5");

    // Without prices: 38 detail lines, 2 blank lines at a break; number
    // 123456 with 2 blanks; a line without text still shows its quantity.
    c.Codigo = 123456;
    Cabecera(c);
    Linea(18, 123456, 1, "", 4, 10);
    Linea(18, 123456, 2, "Con texto", 1, 10);
    ImprimirAlbaranModelo18(2024, "A", 123456, false);
    EXPECT_EQ(Lineas(Impreso()), 66);
    Golden("M18_ALB_SIN_VALORAR");
}

TEST_P(ImpresionTexto, Modelo18FacturaConRetencionRecargoYObra) {
    Fila(64, {{"COD", 3}, {"NOM", "Reforma del local"}});
    CabeceraTexto c;
    c.Fichero = 19;
    c.Obra = 3;
    c.Entregado = "Pedido 55";
    c.Grupos = {{100, 21, 5.2}, {40, 10}};
    c.PorRetencion = 15;
    Cabecera(c);
    Linea(20, 1, 1, "Montaje", 2, 50);
    Linea(20, 1, 2, "Material", 4, 10);
    ImprimirFacturaModelo18(2024, "A", 1);
    EXPECT_EQ(Lineas(Impreso()), 66);
    Golden("M18_FAC_RETENCION");
}

VKT_MOTORES(ImpresionTexto);

}  // namespace
