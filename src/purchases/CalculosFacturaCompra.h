#pragma once
// The amounts of a purchase invoice as the supplier's paper gives them: up to
// four VAT groups typed by the user (base, VAT rate, surcharge rate), their
// quotas, the sums, the withholding and the total; the check of the rates in
// force at the invoice date; the due dates and the spread of the total over
// them. No article lines take part: the bases are the user's figures.
#include <array>
#include <vector>

namespace vkt {

constexpr int GruposIVACompra = 4;

struct ImportesFacturaCompra {
    std::array<double, GruposIVACompra> Base{}, PorcentajeIVA{}, CuotaIVA{}, PorcentajeRecargo{}, CuotaRecargo{};
    double SumaBases = 0, TotalIVA = 0, TotalRecargo = 0;
    double CuotaRetencion = 0;  // CUORET, kept as computed or typed
    double Total = 0;
};

// The recomputation after leaving the control of tag Tag: 1-9 the base of
// group Tag (VAT and surcharge quotas), 10-19 the VAT rate of group Tag-10
// (VAT quota only), 20-29 the surcharge rate of group Tag-20 (surcharge quota
// only), any other tag the totals only. Always the sums and the total: for
// invoice types (TIPFAC) 2, 5 and 6 the bases less the withholding, else the
// bases plus VAT plus surcharge less the withholding. Tags are 1-based
// groups; a group beyond the fourth is ignored.
void CalcularImportesCompra(ImportesFacturaCompra& Importes, int Tag, int TipoSerie);

// The withholding quota of a base and a percentage, rounded.
double CuotaRetencionCompra(double Base, double Porcentaje);

// Whether every group with a base and a VAT rate uses a rate (and a surcharge
// of 0 or the matching one) that some VAT type of data file 4 has in force at
// Fecha; rates compare at four decimals.
bool ComprobarIVAFechaCompra(const ImportesFacturaCompra& Importes, int Fecha);

// The total spread over n due dates: each the rounded n-th part, the last one
// taking the rest. Empty for n <= 0.
std::vector<double> RepartirImporteVencimientos(double Total, int n);

// The due date Dias days from Fecha (Fecha the first of them), moved to the
// first of the supplier's fixed payment days FIJ1-FIJ3 (data file 11) that
// follows; a supplier missing or without them leaves the counted day. 0 when
// Dias or Fecha is 0.
int VencimientoCompra(int Dias, int Fecha, int Proveedor);

}  // namespace vkt
