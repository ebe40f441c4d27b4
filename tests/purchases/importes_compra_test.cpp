// Purchase line amounts and document totals: prices and line amounts at 3
// decimals, the groups by rate with 0 % last, the rounding difference on
// group 1, the delivery note's 4-decimal amounts, a series without VAT, the
// rates of another period and a fifth VAT type refused.
#include <gtest/gtest.h>

#include <vector>

#include "purchases/ImportesCompra.h"

using namespace vkt;

namespace {

TEST(ImportesCompra, LineaRedondeaPreciosEImportesATresDecimales) {
    struct Caso {
        double can, bruto, dto;
        double neto, impBruto, impDto, total;
    } casos[] = {
        // No discount: the net price is the gross price exactly.
        {3, 1.23456, 0, 1.23456, 3.704, 0, 3.7},
        {2, 10, 10, 9, 20, 2, 18},
        // 7.5 % off 1.999: 1.849075 -> 1.849; 3 units 5.997 - 5.547 = 0.45.
        {3, 1.999, 7.5, 1.849, 5.997, 0.45, 5.55},
        // Half away from zero on the amount: 0.0005 -> 0.001.
        {1, 0.0005, 0, 0.0005, 0.001, 0, 0},
        {-2, 4.5, 0, 4.5, -9, 0, -9},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.can << " x " << c.bruto << " -" << c.dto << "%");
        LineaCompra l;
        l.Cantidad = c.can, l.PrecioBruto = c.bruto, l.Descuento = c.dto;
        CalcularLineaCompra(l);
        EXPECT_DOUBLE_EQ(l.PrecioNeto, c.neto);
        EXPECT_DOUBLE_EQ(l.ImporteBruto, c.impBruto);
        EXPECT_DOUBLE_EQ(l.ImporteDescuento, c.impDto);
        EXPECT_DOUBLE_EQ(l.Total, c.total);
    }
}

LineaCompra Linea(double can, double bruto, double dto, int iva) {
    LineaCompra l;
    l.Cantidad = can, l.PrecioBruto = bruto, l.Descuento = dto, l.TipoIVA = iva;
    CalcularLineaCompra(l);
    return l;
}

// Type n at n * 5 % (type 5 at 0 %); from 2030 every rate is one point more.
void Tasas(int tipo, int fecha, double& iva, double& recargo) {
    recargo = 0;
    iva = tipo == 5 ? 0 : tipo * 5.0 + (fecha >= 20300101 ? 1 : 0);
}

TEST(ImportesCompra, TotalesPorGruposDeIVA) {
    struct Grupo {
        int tipo;
        double base, por, cuota;
    };
    struct Caso {
        const char* nombre;
        std::vector<LineaCompra> lineas;
        int fecha;
        ClaseCompra clase;
        bool conIVA;
        double neto, totalIVA, total;
        std::vector<Grupo> grupos;  // in order; the rest empty
        int rechazado;
    } casos[] = {
        {"groups by rate, highest first, 0 % last",
         {Linea(1, 100, 0, 1), Linea(1, 50, 0, 5), Linea(2, 10, 0, 3), Linea(1, 10, 0, 1)},
         20260101, ClaseCompra::Pedido, true, 180, 8.5, 188.5,
         {{3, 20, 15, 3}, {1, 110, 5, 5.5}, {5, 50, 0, 0}}, 0},
        // An order adds each line's total (0.3333 is 0.33 a line).
        {"order: the lines' totals",
         {Linea(1, 0.3333, 0, 1), Linea(1, 0.3333, 0, 1), Linea(1, 0.3333, 0, 2)},
         20260101, ClaseCompra::Pedido, true, 0.99, 0.06, 1.05,
         {{2, 0.33, 10, 0.03}, {1, 0.66, 5, 0.03}}, 0},
        // A delivery note adds gross less discount at 4 decimals: 0.335 three
        // times is 1.005 (1.01) against a net of 0.34 * 3 = 1.02: the
        // difference goes to group 1.
        {"delivery note: 4-decimal amounts, difference on group 1",
         {Linea(1, 0.335, 0, 2), Linea(1, 0.335, 0, 2), Linea(1, 0.335, 0, 2)},
         20260101, ClaseCompra::Albaran, true, 1.02, 0.1, 1.12, {{2, 1.02, 10, 0.1}}, 0},
        {"delivery note of a series without VAT",
         {Linea(2, 10, 0, 1), Linea(1, 5, 0, 2)}, 20260101, ClaseCompra::Albaran, false, 25, 0, 25, {{0, 25, 0, 0}}, 0},
        {"another rate period", {Linea(1, 100, 0, 2)}, 20300615, ClaseCompra::Pedido, true, 100, 11, 111,
         {{2, 100, 11, 11}}, 0},
        // Without VAT the types make no groups: five of them are no fault.
        {"five VAT types on a series without VAT",
         {Linea(1, 10, 0, 1), Linea(1, 10, 0, 2), Linea(1, 10, 0, 3), Linea(1, 10, 0, 4), Linea(1, 10, 0, 5)},
         20260101, ClaseCompra::Albaran, false, 50, 0, 50, {{0, 50, 0, 0}}, 0},
        // The fifth type has no group: it is named and stays out of the totals.
        {"fifth VAT type refused",
         {Linea(1, 10, 0, 1), Linea(1, 10, 0, 2), Linea(1, 10, 0, 3), Linea(1, 10, 0, 4), Linea(1, 999, 0, 5)},
         20260101, ClaseCompra::Albaran, true, 40, 5, 45, {{4, 10, 20, 2}, {3, 10, 15, 1.5}, {2, 10, 10, 1}, {1, 10, 5, 0.5}}, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const TotalesCompra t = CalcularTotalesCompra(c.lineas, c.fecha, c.clase, c.conIVA, Tasas);
        EXPECT_DOUBLE_EQ(t.ImporteNeto, c.neto);
        EXPECT_DOUBLE_EQ(t.TotalIVA, c.totalIVA);
        EXPECT_DOUBLE_EQ(t.Total, c.total);
        for (size_t g = 0; g < t.Grupos.size(); ++g) {
            SCOPED_TRACE(g + 1);
            const Grupo e = g < c.grupos.size() ? c.grupos[g] : Grupo{0, 0, 0, 0};
            EXPECT_EQ(t.Grupos[g].TipoIVA, e.tipo);
            EXPECT_DOUBLE_EQ(t.Grupos[g].Base, e.base);
            EXPECT_DOUBLE_EQ(t.Grupos[g].PorcentajeIVA, e.por);
            EXPECT_DOUBLE_EQ(t.Grupos[g].CuotaIVA, e.cuota);
        }
        EXPECT_EQ(t.TipoIVARechazado, c.rechazado);
        EXPECT_EQ(t.Correcto(), c.rechazado == 0);
        if (c.rechazado)
            EXPECT_EQ(t.Mensaje.toStdString(),
                      "El documento no admite más de cuatro tipos de I.V.A. distintos: el tipo 5 no se puede aplicar");
    }
}

}  // namespace
