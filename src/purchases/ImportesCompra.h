#pragma once
// The amounts of a purchase line and the totals of a purchase document
// (orders and delivery notes): prices and line amounts at 3 decimals, the line
// total and every total at the currency's precision, up to four VAT groups.
// Purchases carry VAT only: no surcharge, eco-tax, carriage or withholding.
#include <QString>
#include <array>
#include <vector>

#include "sales/TotalesFactura.h"

namespace vkt {

// One line: the typed values and what CalcularLineaCompra derives.
struct LineaCompra {
    double Cantidad = 0;     // CAN
    double PrecioBruto = 0;  // PREBRU
    double Descuento = 0;    // DTO1, percent
    int TipoIVA = 0;         // IVA
    double PrecioNeto = 0;        // PRENET
    double ImporteBruto = 0;      // IMPBRU
    double ImporteDescuento = 0;  // IMPDTO
    double Total = 0;             // TOT
};

// The net price, gross amount, discount amount and total of the line from its
// quantity, gross price and discount. Without discount the net price is the
// gross price exactly.
void CalcularLineaCompra(LineaCompra& Linea);

struct GrupoIVACompra {
    int TipoIVA = 0;
    double Base = 0;
    double PorcentajeIVA = 0;
    double CuotaIVA = 0;
};

struct TotalesCompra {
    double ImporteBruto = 0, ImporteDescuento = 0, ImporteNeto = 0;
    std::array<GrupoIVACompra, MaxGruposIVA> Grupos{};
    double TotalIVA = 0, Total = 0;
    // A fifth VAT type has no group: its lines stay out of the totals and the
    // document cannot be saved; the type and its message.
    int TipoIVARechazado = 0;
    QString Mensaje;
    bool Correcto() const { return TipoIVARechazado == 0; }
};

enum class ClaseCompra { Pedido, Albaran };

// The totals of the lines (in their order) at the header's date. An order
// groups each line's total; a delivery note its gross amount less its
// discount at 4 decimals. The groups go by rate, highest first, 0 % last; the
// rounding difference between the net amount and the bases goes to group 1.
// A delivery note of a series without VAT (SerieConIVA false) has no VAT:
// group 1 holds the net amount. Without Tasas the rates are the company's
// (IVAFecha).
TotalesCompra CalcularTotalesCompra(const std::vector<LineaCompra>& Lineas, int Fecha, ClaseCompra Clase,
                                    bool SerieConIVA = true, const TasasIVA& Tasas = {});

}  // namespace vkt
