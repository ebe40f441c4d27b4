// The printer forms of models 114, 119, 124 and 131 and the quotation on
// model 114, byte for byte against the golden print files. SI (0x0F) and DC2
// (0x12) wrap the condensed parts; "ó" is 0xA2, "º" 0xA7, "í" 0xA1, "ñ" 0xA4.
#include "ImpresionTextoPrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

const QString kLarga =
    "Tornillo de acero inoxidable de cabeza hexagonal con arandela incorporada, para exteriores y "
    "ambientes marinos, caja de cien unidades con tuercas";

class Formularios : public ImpresionTextoPrueba {
protected:
    void SetUp() override {
        ImpresionTextoPrueba::SetUp();
        if (IsSkipped()) return;
        ParametrosActual().VentasConMemo = true;
    }
};

TEST_P(Formularios, Modelo114PaginaLlenaYSegundaPaginaConObra) {
    // One wrapped description of three rows, 14 lines and a line without
    // text that still prints its figures: 18 rows, one page "1/1".
    CabeceraTexto c;
    c.Grupos = {{100, 21}, {50, 10}};
    Cabecera(c);
    Linea(18, 1, 1, kLarga, 3, 12.5, 10);
    for (int l = 2; l <= 15; ++l) Linea(18, 1, l, QString("Línea %1").arg(l), 1, 2);
    Linea(18, 1, 16, "", 5, 1);
    ImprimirAlbaranImpresora114(2024, "A", 1, false);  // prices are printed all the same
    EXPECT_EQ(Lineas(Impreso()), 48);
    Golden("F114_ALB_18");

    // The works row counts: with 18 lines it makes 19 rows, two pages "n/2".
    Fila(64, {{"COD", 3}, {"NOM", "Reforma del local"}});
    c.Codigo = 2;
    c.Obra = 3;
    Cabecera(c);
    for (int l = 1; l <= 18; ++l) Linea(18, 2, l, QString("Línea %1").arg(l), 1, 2);
    ImprimirAlbaranImpresora114(2024, "A", 2, true);
    EXPECT_EQ(Lineas(Impreso()), 96);
    EXPECT_TRUE(Impreso().contains("2/2")) << "page header of page 2";
    Golden("F114_ALB_OBRA_19");
    EXPECT_TRUE(OtrosAvisos().isEmpty()) << OtrosAvisos().join(" | ").toStdString();
}

TEST_P(Formularios, Modelo114Factura) {
    CabeceraTexto c;
    c.Fichero = 19;
    c.PorDescuento = 10;
    c.Grupos = {{100, 21, 5.2}, {50, 10}};
    Cabecera(c);
    Linea(20, 1, 1, "Montaje de estantería", 2, 50);
    ImprimirFacturaImpresora114(2024, "A", 1);
    EXPECT_EQ(Lineas(Impreso()), 48);
    Golden("F114_FAC");
}

TEST_P(Formularios, Modelo119AlbaranValoradoYSinValorarYFactura) {
    Insertar("UPDATE " + Tabla(10) + " SET NOMCOM = ? WHERE COD = 42", {"López Obras"});
    CabeceraTexto c;
    c.Grupos = {{100, 21, 5.2}, {50, 10}, {20, 4}};
    Cabecera(c);
    Linea(18, 1, 1, kLarga, 3, 12.5, 10);
    Linea(18, 1, 2, "Tuerca", 4, 1);
    ImprimirAlbaranImpresora119(2024, "A", 1, true);
    EXPECT_EQ(Lineas(Impreso()), 48);
    Golden("F119_ALB");
    ImprimirAlbaranImpresora119(2024, "A", 1, false);
    Golden("F119_ALB_SIN_VALORAR");

    // Invoice lines carry their delivery note and its date.
    c.Fichero = 19;
    c.Grupos = {{100, 21}};
    Cabecera(c);
    Linea(20, 1, 1, "Alb Nº A.1 de 10/03/2024", 0, 0);
    Linea(20, 1, 2, kLarga, 3, 12.5, 0, "A", {{"ANOALB", 2024}, {"SERALB", "A"}, {"CALB", 1}});
    ImprimirFacturaImpresora119(2024, "A", 1);
    EXPECT_EQ(Lineas(Impreso()), 66);
    Golden("F119_FAC");
}

TEST_P(Formularios, Modelo124AlbaranIvaIncluidoYFacturaSinLineasDeAlbaran) {
    // Series "15": prices and amounts with VAT, the total alone. The
    // customer of the first note has regime 3: its price with VAT is the
    // discounted price; the second's (regime 1) adds 21 %.
    Fila(15, {{"COD", "15"}, {"TIPFAC", 1}});
    Insertar("UPDATE " + Tabla(10) + " SET REGFIS = 1 WHERE COD = 42", {});
    for (int cliente : {7, 42}) {
        SCOPED_TRACE(cliente);
        CabeceraTexto c;
        c.Serie = "15";
        c.Codigo = cliente;
        c.PorDescuento = 10;
        Cabecera(c, cliente);
        Linea(18, cliente, 1, kLarga, 3, 12.5, 20, "15", {{"CLI", cliente}});
        ImprimirAlbaranImpresora124(2024, "15", cliente, true);
        EXPECT_EQ(Lineas(Impreso()), 36);
        Golden(QString("F124_ALB_15_CLIENTE%1").arg(cliente));
    }
    // Another series with two groups: the VAT columns, the total on the second.
    CabeceraTexto c;
    c.Grupos = {{100, 21}, {50, 10}};
    Cabecera(c);
    Linea(18, 1, 1, "Tuerca", 4, 1, 0, "A", {{"CLI", 42}});
    ImprimirAlbaranImpresora124(2024, "A", 1, true);
    Golden("F124_ALB");

    c.Fichero = 19;
    c.Grupos = {{100, 21}};
    Cabecera(c);
    Linea(20, 1, 1, "Alb Nº A.1 de 10/03/2024", 0, 0);
    Linea(20, 1, 2, kLarga, 3, 12.5, 0, "A", {{"ANOALB", 2024}, {"SERALB", "A"}, {"CALB", 1}});
    Linea(20, 1, 3, "Tuerca", 4, 1, 0, "A", {{"ANOALB", 2024}, {"SERALB", "A"}, {"CALB", 1}});
    ImprimirFacturaImpresora124(2024, "A", 1);
    EXPECT_EQ(Lineas(Impreso()), 73);
    EXPECT_FALSE(Impreso().contains("Alb N")) << "the delivery-note line is left out";
    Golden("F124_FAC");
}

TEST_P(Formularios, Modelo131ConObraYDescuento) {
    Fila(64, {{"COD", 3}, {"NOM", "Reforma del local"}});
    CabeceraTexto c;
    c.Obra = 3;
    c.PorDescuento = 5;
    Cabecera(c);
    Linea(18, 1, 1, kLarga, 3, 12.5, 10);
    Linea(18, 1, 2, "Tuerca", 4, 1);
    ImprimirAlbaranImpresora131(2024, "A", 1, true);
    EXPECT_EQ(Lineas(Impreso()), 51);
    Golden("F131_ALB_OBRA");
}

TEST_P(Formularios, PresupuestoTituloPaginasYObservaciones) {
    // A plain quotation: "PRESUPUESTO" and its document text; 18 rows and a
    // line without text with figures make 19 rows, two pages; five
    // observation lines print three.
    CabeceraTexto c;
    c.Fichero = 40;
    c.Grupos = {{100, 21}, {50, 10}};
    c.Observaciones =
        "Validez de la oferta: treinta días desde la fecha. Portes pagados en la provincia. Montaje no "
        "incluido salvo indicación expresa. Forma de pago según condiciones habituales del cliente y "
        "entrega en dos semanas";
    Cabecera(c);
    for (int l = 1; l <= 18; ++l) Linea(41, 1, l, QString("Partida %1").arg(l), 1, 2);
    Linea(41, 1, 19, "", 2, 3);
    ImprimirPresupuestoTexto(2024, 1, false);
    EXPECT_EQ(Lineas(Impreso()), 96);
    Golden("P114_PRESUPUESTO_19");

    // A proforma without VAT: "Nº FACTURA" over "PROFORMA"; the taxable base
    // in the total column; 18 rows, one page.
    c.Codigo = 2;
    c.Proforma = "*";
    c.SinIva = true;
    c.Observaciones.clear();
    Cabecera(c);
    for (int l = 1; l <= 18; ++l) Linea(41, 2, l, QString("Partida %1").arg(l), 1, 2);
    ImprimirPresupuestoTexto(2024, 2, true);
    EXPECT_EQ(Lineas(Impreso()), 48);
    Golden("P114_PROFORMA_SIN_IVA");
    EXPECT_TRUE(OtrosAvisos().isEmpty()) << OtrosAvisos().join(" | ").toStdString();
}

VKT_MOTORES(Formularios);

}  // namespace
