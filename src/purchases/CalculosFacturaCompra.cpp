/*
 * Recomputes the figures of a purchase invoice in place from the bases, rates and withholding its
 * caller has filled in, and works out its due dates and their amounts. Every quota goes through
 * Cuota, so all are rounded alike, and the totals are summed from the rounded quotas. The rate
 * check is handed to the sales code, and only VencimientoCompra reads a data file here.
 */
#include "purchases/CalculosFacturaCompra.h"

#include <QVariant>

#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "sales/TotalesFactura.h"

namespace vkt {

namespace {

double Cuota(double Base, double Porcentaje) {
    // The product in extended precision, rounded once.
    const long double p = static_cast<long double>(Base) * static_cast<long double>(Porcentaje) / 100.0L;
    return RedondearImporte(static_cast<double>(p));
}

}  // namespace

void CalcularImportesCompra(ImportesFacturaCompra& I, int Tag, int TipoSerie) {
    // Turns a 1-based group into an array index, or -1 when there is none: tag 12 is group 2,
    // index 1, while tags 5 and 10 change no quota.
    const auto grupo = [](int g) { return g >= 1 && g <= GruposIVACompra ? g - 1 : -1; };
    if (Tag >= 1 && Tag <= 9) {
        if (const int g = grupo(Tag); g >= 0) {
            I.CuotaIVA[size_t(g)] = Cuota(I.Base[size_t(g)], I.PorcentajeIVA[size_t(g)]);
            I.CuotaRecargo[size_t(g)] = Cuota(I.Base[size_t(g)], I.PorcentajeRecargo[size_t(g)]);
        }
    } else if (Tag >= 10 && Tag <= 19) {
        if (const int g = grupo(Tag - 10); g >= 0) I.CuotaIVA[size_t(g)] = Cuota(I.Base[size_t(g)], I.PorcentajeIVA[size_t(g)]);
    } else if (Tag >= 20 && Tag <= 29) {
        if (const int g = grupo(Tag - 20); g >= 0)
            I.CuotaRecargo[size_t(g)] = Cuota(I.Base[size_t(g)], I.PorcentajeRecargo[size_t(g)]);
    }
    // Quotas not touched above are summed as they stand, so a quota typed by hand survives until
    // its own base or rate changes.
    long double iva = 0, rec = 0, bases = 0;
    for (size_t g = 0; g < GruposIVACompra; ++g) {
        iva += I.CuotaIVA[g];
        rec += I.CuotaRecargo[g];
        bases += I.Base[g];
    }
    I.TotalIVA = RedondearImporte(double(iva));
    I.TotalRecargo = RedondearImporte(double(rec));
    I.SumaBases = RedondearImporte(double(bases));
    const bool sinIVA = TipoSerie == 2 || TipoSerie == 5 || TipoSerie == 6;
    // CuotaRetencion must be set before the call. With base 100, VAT 21 and withholding 15 the
    // total is 106, or 85 for type 2, though TotalIVA still shows 21.
    I.Total = sinIVA ? RedondearImporte(double(bases - I.CuotaRetencion))
                     : RedondearImporte(double(bases + I.TotalIVA + I.TotalRecargo - I.CuotaRetencion));
}

double CuotaRetencionCompra(double Base, double Porcentaje) { return Cuota(Base, Porcentaje); }

bool ComprobarIVAFechaCompra(const ImportesFacturaCompra& I, int Fecha) {
    // The sales rule on the same groups: one comparison of the rates for both.
    TotalesFactura t;
    for (size_t g = 0; g < GruposIVACompra; ++g) {
        t.Grupos[g].Base = I.Base[g];
        t.Grupos[g].PorcentajeIVA = I.PorcentajeIVA[g];
        t.Grupos[g].PorcentajeRecargo = I.PorcentajeRecargo[g];
    }
    return ComprobarIVAFecha(t, Fecha);
}

std::vector<double> RepartirImporteVencimientos(double Total, int n) {
    if (n <= 0) return {};
    const double d = RedondearImporte(Total / n);
    std::vector<double> r(size_t(n), d);
    // The last part absorbs the rounding: if amounts round to cents, 100 over 3 gives 33.33, 33.33
    // and 33.34.
    if (n > 1) r.back() = RedondearImporte(Total - (n - 1) * d);
    return r;
}

int VencimientoCompra(int Dias, int Fecha, int Proveedor) {
    if (Dias == 0 || Fecha == 0) return 0;
    int fijo[3] = {0, 0, 0};
    if (Proveedor != 0 && LeerRegistro1(11, Proveedor)) {
        for (int k = 0; k < 3; ++k) {
            QVariant v = 0;
            LeerCampoFichero(11, QStringLiteral("FIJ%1").arg(k + 1), v);
            fijo[k] = v.toInt();
        }
    }
    return CalcularVencimiento(Dias, Fecha, fijo[0], fijo[1], fijo[2]);
}

}  // namespace vkt
