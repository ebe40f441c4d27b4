/*
 * Derives the amounts of a purchase line and adds the lines up into a document's totals and VAT
 * groups. The totals read the amounts already stored in each line, so CalcularLineaCompra has to
 * run first on any line whose quantity, price or discount changed. Both work only on what they are
 * given, except that the rates come from IVAFecha when the caller passes no Tasas.
 */
#include "purchases/ImportesCompra.h"

#include <utility>

#include "data/Importes.h"
#include "data/Textos.h"
#include "rules/IVAFecha.h"

namespace vkt {

void CalcularLineaCompra(LineaCompra& l) {
    l.PrecioNeto = l.PrecioBruto;
    if (l.Descuento != 0) l.PrecioNeto = Redondear(3, l.PrecioBruto * (1 - l.Descuento / 100));
    // Gross and net are rounded separately and the discount is their difference, so the three
    // agree at 3 decimals. 3 units at 1.999 less 10 % give a net price of 1.799, gross 5.997, net
    // 5.397 and discount 0.600.
    l.ImporteBruto = Redondear(3, l.PrecioBruto * l.Cantidad);
    const double neto = Redondear(3, l.PrecioNeto * l.Cantidad);
    l.ImporteDescuento = Redondear(3, l.ImporteBruto - neto);
    l.Total = RedondearImporte(neto);
}

TotalesCompra CalcularTotalesCompra(const std::vector<LineaCompra>& Lineas, int Fecha, ClaseCompra Clase,
                                    bool SerieConIVA, const TasasIVA& Tasas) {
    TotalesCompra t;
    auto tasa = [&](int tipo) {
        double iva = 0, recargo = 0;
        if (Tasas) Tasas(tipo, Fecha, iva, recargo);
        else IVAFecha(tipo, Fecha, iva, recargo);
        return iva;
    };
    double bruto = 0, descuento = 0, neto = 0;
    int usados = 0;
    const bool sinIVA = Clase == ClaseCompra::Albaran && !SerieConIVA;
    auto& g = t.Grupos;
    for (const LineaCompra& l : Lineas) {
        const double importe = Clase == ClaseCompra::Pedido ? l.Total : Redondear(4, l.ImporteBruto - l.ImporteDescuento);
        int k = 0;
        while (k < usados && g[size_t(k)].TipoIVA != l.TipoIVA) ++k;
        if (k == usados) {
            if (usados == MaxGruposIVA) {
                // No group for it: refused, and kept out of every total; a
                // note without VAT has no groups to fill.
                if (sinIVA) {
                    // The line gets no base here, but its total enters the net amount, which is
                    // all that group 1 keeps in the end.
                    bruto += l.ImporteBruto;
                    descuento += l.ImporteDescuento;
                    neto += l.Total;
                    continue;
                }
                if (t.TipoIVARechazado == 0) {
                    t.TipoIVARechazado = l.TipoIVA;
                    t.Mensaje = MensajeQuintoTipoIVA(l.TipoIVA);
                }
                continue;
            }
            g[size_t(k)].TipoIVA = l.TipoIVA;
            g[size_t(k)].PorcentajeIVA = tasa(l.TipoIVA);
            ++usados;
        }
        g[size_t(k)].Base += importe;
        bruto += l.ImporteBruto;
        descuento += l.ImporteDescuento;
        neto += l.Total;
    }
    t.ImporteBruto = RedondearImporte(bruto);
    t.ImporteDescuento = RedondearImporte(descuento);
    t.ImporteNeto = RedondearImporte(neto);
    for (int i = 0; i < MaxGruposIVA - 1; ++i)
        for (int j = i + 1; j < MaxGruposIVA; ++j) {
            const double pi = g[size_t(i)].PorcentajeIVA, pj = g[size_t(j)].PorcentajeIVA;
            if ((pi < pj && pj != 0) || (pi == 0 && pj > 0)) std::swap(g[size_t(i)], g[size_t(j)]);
        }
    const double suma = RedondearImporte(g[0].Base + g[1].Base + g[2].Base + g[3].Base);
    const double diferencia = RedondearImporte(t.ImporteNeto - suma);
    // Runs after the sort, so the difference falls on the highest rate. Three delivery note lines
    // of 0.333, each with total 0.33, give a base of 0.999 against a net of 0.99 at two decimals:
    // group 1 drops to 0.99.
    if (diferencia != 0) g[0].Base = RedondearImporte(g[0].Base + diferencia);
    t.ImporteNeto = RedondearImporte(g[0].Base + g[1].Base + g[2].Base + g[3].Base);
    for (GrupoIVACompra& x : g) x.CuotaIVA = RedondearImporte(x.PorcentajeIVA / 100 * x.Base);
    if (sinIVA) {
        g = {};
        g[0].Base = t.ImporteNeto;
    }
    double cuotas = 0;
    for (GrupoIVACompra& x : g) {
        x.Base = RedondearImporte(x.Base);
        x.CuotaIVA = RedondearImporte(x.CuotaIVA);
        cuotas += x.CuotaIVA;
    }
    t.TotalIVA = RedondearImporte(cuotas);
    t.Total = t.ImporteNeto + t.TotalIVA;
    return t;
}

}  // namespace vkt
