// The totals block of a sales invoice: discounts, surcharge, negative lines,
// several VAT groups and their order, rounding differences, series and
// regimes without quotas, withholding, eco-tax, freight and the refused fifth
// VAT type; and the check of the groups' rates at the invoice date.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "data/TablasMemoria.h"
#include "rules/EmpresaReglas.h"
#include "sales/TotalesFactura.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// VAT types of the cases: 1 and 5 general, 2 reduced, 3 super-reduced, 4
// exempt, 6 another reduced one.
void Tasas(int tipo, int, double& iva, double& rec) {
    // The second parameter has no name because these rates do not depend on it. Types 1 and 5
    // return the same pair, 21 and 5.2, which lets a case have two groups with equal rates. A type
    // outside the list gets 0 and 0, just like type 4.
    switch (tipo) {
    case 1: case 5: iva = 21; rec = 5.2; break;
    case 2: iva = 10; rec = 1.4; break;
    case 3: iva = 4; rec = 0.5; break;
    case 6: iva = 5; rec = 0.62; break;
    default: iva = 0; rec = 0; break;
    }
}

// One expected VAT group, filled by position: {85.5, 21, 17.96, 0, 0} is a base of 85.5 at 21 %
// with a quota of 17.96 and no surcharge. Swapping two fields would compile and silently change
// what each case expects.
struct G {
    double base, piva, civa, prec, crec;
};

// Cases are filled by position, so a new field belongs at the end with a default, or every table
// below has to change. The fields after the groups may be left out: a tail of "0, 100, 15" means
// no refused type, a withholding base of 100 and a withheld quota of 15.
struct Caso {
    const char* nombre;
    // Each line reads gross amount, discount amount, eco-tax, VAT type. The discount is an amount
    // and not a percentage: {100, 10, 0, 1} has a net of 90.
    std::vector<LineaTotales> lineas;
    std::function<void(DatosTotales&)> datos;
    double bruto, dtoLineas, dtoCli, neto, totBase, totIVA, totRec, total;
    // Only the groups in use are listed, in the order expected; Comprobar requires the remaining
    // slots to be all zeros.
    std::vector<G> grupos;
    int rechazado = 0;
    double basRet = 0, cuoRet = 0, totEco = 0, portes = 0;
};

// For the cases that keep the settings Comprobar gives to every document.
const auto nada = [](DatosTotales&) {};

// Every field of two totals, to the last digit.
void ExpectIguales(const TotalesFactura& a, const TotalesFactura& b) {
    // Both arrays must list the same fields in the same order. The loop takes its length from the
    // first one, so a field added here alone would read past the end of the second, and the number
    // in a failure message is the position in this list.
    const double x[] = {a.ImporteBruto, a.DescuentoLineas, a.DescuentoCte, a.ImporteNeto, a.TotalEcotasa,
                        a.BaseImponibleTotal, a.TotalIVA, a.TotalRecargo, a.BaseRetencion, a.PorcentajeRetencion,
                        a.CuotaRetencion, a.TotalFactura, a.TotalPortes, a.ImportePortes};
    const double y[] = {b.ImporteBruto, b.DescuentoLineas, b.DescuentoCte, b.ImporteNeto, b.TotalEcotasa,
                        b.BaseImponibleTotal, b.TotalIVA, b.TotalRecargo, b.BaseRetencion, b.PorcentajeRetencion,
                        b.CuotaRetencion, b.TotalFactura, b.TotalPortes, b.ImportePortes};
    for (size_t i = 0; i < std::size(x); ++i) EXPECT_EQ(x[i], y[i]) << "importe " << i;
    // All the slots are compared, used or not, so a value left behind in an empty group also
    // fails.
    for (int i = 0; i < MaxGruposIVA; ++i) {
        const GrupoIVA &g = a.Grupos[i], &h = b.Grupos[i];
        EXPECT_EQ(g.TipoIVA, h.TipoIVA) << "grupo " << i + 1;
        EXPECT_EQ(g.Base, h.Base) << "grupo " << i + 1;
        EXPECT_EQ(g.PorcentajeIVA, h.PorcentajeIVA) << "grupo " << i + 1;
        EXPECT_EQ(g.CuotaIVA, h.CuotaIVA) << "grupo " << i + 1;
        EXPECT_EQ(g.PorcentajeRecargo, h.PorcentajeRecargo) << "grupo " << i + 1;
        EXPECT_EQ(g.CuotaRecargo, h.CuotaRecargo) << "grupo " << i + 1;
    }
    EXPECT_EQ(a.TipoIVARechazado, b.TipoIVARechazado);
    EXPECT_EQ(a.Mensaje, b.Mensaje);
}

// A lines table as the forms hold it: keyed by line number.
std::unique_ptr<db::TTablaMemoria> TablaLineas() {
    // The part before the underscore is not in the field names: the code below writes to LIN,
    // IMPBRU and so on.
    auto t = CrearTablaMemoria(QString(), "I_LIN*,R_IMPBRU,R_IMPDTO,R_ECOTAS,I_IVA");
    t->Open();
    return t;
}

// Writes into the row already being added or edited, and leaves both the line number and the Post
// to the caller. That is why a new line and a change to an existing one can share it.
void PonerLinea(db::TTablaMemoria& t, const LineaTotales& l) {
    t.SetValor("IMPBRU", l.ImporteBruto);
    t.SetValor("IMPDTO", l.ImporteDescuento);
    t.SetValor("ECOTAS", l.Ecotasa);
    t.SetValor("IVA", l.TipoIVA);
}

// The caller picks the number and must pass one that is free, since LIN is the key.
void AnadirLinea(db::TTablaMemoria& t, int lin, const LineaTotales& l) {
    t.Append();
    t.SetValor("LIN", lin);
    PonerLinea(t, l);
    t.Post();
}

// The totals of a table kept line by line, against reading it in full.
TotalesFactura Completos(db::TTablaMemoria& t, const DatosTotales& d) {
    // Nothing is remembered between calls, so this result serves as the reference for the totals
    // TTotalesLineas keeps.
    return CalcularTotales(LineasTotales(t), d, Tasas);
}

// Every case worked out with the groups ordered by rate (invoices) or by base
// (the other sales documents), starting from regime 1.
void Comprobar(const std::vector<Caso>& casos, bool GruposPorBase) {
    for (const Caso& c : casos) {
        // A new object for each case, so the settings changed by one case do not reach the next.
        DatosTotales d;
        d.RegimenFiscal = 1;
        d.Fecha = 20240101;
        d.GruposPorBase = GruposPorBase;
        // Runs after the common settings and can therefore override them, as the cases with regime
        // 0, 2, 3 or 7 do.
        c.datos(d);
        const TotalesFactura t = CalcularTotales(c.lineas, d, Tasas);
        SCOPED_TRACE(c.nombre);
        {
            // The same lines typed one by one into a form's lines table, the
            // totals kept as each is stored.
            auto tabla = TablaLineas();
            TTotalesLineas kept;
            // A first call on the empty table makes the lines below arrive one at a time as later
            // changes, not as a document already loaded.
            kept.Calcular(*tabla, d, Tasas);
            int lin = 0;
            for (const LineaTotales& l : c.lineas) {
                AnadirLinea(*tabla, ++lin, l);
                kept.Calcular(*tabla, d, Tasas);
            }
            // The table has not changed since the last call in the loop, so this also checks that
            // asking again does not add anything twice.
            ExpectIguales(kept.Calcular(*tabla, d, Tasas), t);
        }
        // The expected amounts are decimal literals and the results come from arithmetic, so these
        // comparisons allow the last-digit tolerance that ExpectIguales does without.
        EXPECT_DOUBLE_EQ(t.ImporteBruto, c.bruto);
        EXPECT_DOUBLE_EQ(t.DescuentoLineas, c.dtoLineas);
        EXPECT_DOUBLE_EQ(t.DescuentoCte, c.dtoCli);
        EXPECT_DOUBLE_EQ(t.ImporteNeto, c.neto);
        EXPECT_DOUBLE_EQ(t.BaseImponibleTotal, c.totBase);
        EXPECT_DOUBLE_EQ(t.TotalIVA, c.totIVA);
        EXPECT_DOUBLE_EQ(t.TotalRecargo, c.totRec);
        EXPECT_DOUBLE_EQ(t.TotalFactura, c.total);
        EXPECT_DOUBLE_EQ(t.BaseRetencion, c.basRet);
        EXPECT_DOUBLE_EQ(t.CuotaRetencion, c.cuoRet);
        EXPECT_DOUBLE_EQ(t.TotalEcotasa, c.totEco);
        EXPECT_DOUBLE_EQ(t.TotalPortes, c.portes);
        EXPECT_DOUBLE_EQ(t.ImportePortes, c.portes);
        EXPECT_EQ(t.TipoIVARechazado, c.rechazado);
        // A message must be present exactly when a type was refused.
        EXPECT_EQ(t.Mensaje.isEmpty(), c.rechazado == 0);
        for (int i = 0; i < MaxGruposIVA; ++i) {
            const G g = i < int(c.grupos.size()) ? c.grupos[i] : G{0, 0, 0, 0, 0};
            EXPECT_DOUBLE_EQ(t.Grupos[i].Base, g.base) << "grupo " << i + 1;
            EXPECT_DOUBLE_EQ(t.Grupos[i].PorcentajeIVA, g.piva) << "grupo " << i + 1;
            EXPECT_DOUBLE_EQ(t.Grupos[i].CuotaIVA, g.civa) << "grupo " << i + 1;
            EXPECT_DOUBLE_EQ(t.Grupos[i].PorcentajeRecargo, g.prec) << "grupo " << i + 1;
            EXPECT_DOUBLE_EQ(t.Grupos[i].CuotaRecargo, g.crec) << "grupo " << i + 1;
        }
    }
}

TEST(CalcularTotales, Casos) {
    // The second case, traced: 150 gross less 10 of line discount is 140, and 5 % of that is 7,
    // leaving 133. The bases are 90 x 0.95 = 85.5 and 50 x 0.95 = 47.5. Their quotas, 17.955
    // rounded to 17.96 and 4.75, add up to 22.71, for a total of 155.71.
    const std::vector<Caso> casos = {
        {"una línea", {{100, 0, 0, 1}}, nada, 100, 0, 0, 100, 100, 21, 0, 121, {{100, 21, 21, 0, 0}}},
        {"descuentos de línea y de cliente", {{100, 10, 0, 1}, {50, 0, 0, 2}},
         [](DatosTotales& d) { d.DescuentoCliente = 5; }, 150, 10, 7, 133, 133, 22.71, 0, 155.71,
         {{85.5, 21, 17.96, 0, 0}, {47.5, 10, 4.75, 0, 0}}},
        {"recargo de equivalencia", {{100, 0, 0, 1}}, [](DatosTotales& d) { d.RegimenFiscal = 2; }, 100, 0, 0, 100,
         100, 21, 5.2, 126.2, {{100, 21, 21, 5.2, 5.2}}},
        {"régimen desconocido como I.V.A.", {{100, 0, 0, 1}}, [](DatosTotales& d) { d.RegimenFiscal = 7; }, 100, 0,
         0, 100, 100, 21, 0, 121, {{100, 21, 21, 0, 0}}},
        {"líneas negativas", {{100, 0, 0, 1}, {-30, 0, 0, 1}, {-20, 0, 0, 2}}, nada, 50, 0, 0, 50, 50, 12.7, 0, 62.7,
         {{70, 21, 14.7, 0, 0}, {-20, 10, -2, 0, 0}}},
        {"abono entero", {{-100, -10, 0, 1}}, nada, -100, -10, 0, -90, -90, -18.9, 0, -108.9,
         {{-90, 21, -18.9, 0, 0}}},
        {"grupos por porcentaje, el exento al final", {{30, 0, 0, 4}, {30, 0, 0, 2}, {10, 0, 0, 1}, {20, 0, 0, 5}},
         nada, 90, 0, 0, 90, 90, 9.3, 0, 99.3,
         {{10, 21, 2.1, 0, 0}, {20, 21, 4.2, 0, 0}, {30, 10, 3, 0, 0}, {30, 0, 0, 0, 0}}},
        {"la diferencia de redondeo va al grupo de mayor porcentaje",
         {{10, 0, 0, 2}, {10, 0, 0, 1}, {10, 0, 0, 3}}, [](DatosTotales& d) { d.DescuentoCliente = 3.35; }, 30, 0,
         1.01, 28.99, 28.99, 3.39, 0, 32.38, {{9.66, 21, 2.03, 0, 0}, {9.67, 10, 0.97, 0, 0}, {9.67, 4, 0.39, 0, 0}}},
        {"un quinto tipo de I.V.A. se rechaza",
         {{10, 0, 0, 1}, {10, 0, 0, 2}, {10, 0, 0, 3}, {10, 0, 0, 4}, {10, 0, 0, 6}}, nada, 50, 0, 0, 50, 40, 3.5, 0,
         43.5, {{10, 21, 2.1, 0, 0}, {10, 10, 1, 0, 0}, {10, 4, 0.4, 0, 0}, {10, 0, 0, 0, 0}}, 6},
        {"serie de tipo 6 sin cuotas", {{100, 0, 0, 1}},
         [](DatosTotales& d) {
             // The group still shows its rates of 21 and 5.2, but both quotas stay at 0 and the
             // total equals the base. A series without VAT and regime 3 differ: they gather
             // everything in one group with no rates.
             d.TipoFactura = 6;
             d.RegimenFiscal = 2;
         },
         100, 0, 0, 100, 100, 0, 0, 100, {{100, 21, 0, 5.2, 0}}},
        {"serie sin I.V.A.", {{100, 0, 0, 1}, {50, 0, 0, 2}}, [](DatosTotales& d) { d.SerieConIVA = false; }, 150, 0,
         0, 150, 150, 0, 0, 150, {{150, 0, 0, 0, 0}}},
        {"régimen 3", {{100, 0, 0, 1}, {50, 0, 0, 2}}, [](DatosTotales& d) { d.RegimenFiscal = 3; }, 150, 0, 0, 150,
         150, 0, 0, 150, {{150, 0, 0, 0, 0}}},
        {"retención sobre el neto", {{100, 0, 0, 1}},
         [](DatosTotales& d) {
             // With type 1 the typed base of 40 must be ignored: 15 % is taken on the net of 100,
             // and 100 + 21 - 15 = 106.
             d.TipoRetencion = 1;
             d.PorcentajeRetencion = 15;
             d.BaseRetencion = 40;
         },
         100, 0, 0, 100, 100, 21, 0, 106, {{100, 21, 21, 0, 0}}, 0, 100, 15},
        {"retención de tipo 2 con la base tecleada", {{100, 0, 0, 1}},
         [](DatosTotales& d) {
             // Here the typed base does count: 15 % of 40 is 6, and 121 - 6 = 115.
             d.TipoRetencion = 2;
             d.PorcentajeRetencion = 15;
             d.BaseRetencion = 40;
         },
         100, 0, 0, 100, 100, 21, 0, 115, {{100, 21, 21, 0, 0}}, 0, 40, 6},
        {"sin retención", {{100, 0, 0, 1}},
         [](DatosTotales& d) {
             // A percentage and a base without a withholding type have no effect, and the base is
             // reported as 0 too.
             d.PorcentajeRetencion = 15;
             d.BaseRetencion = 40;
         },
         100, 0, 0, 100, 100, 21, 0, 121, {{100, 21, 21, 0, 0}}},
        {"ecotasa en la base", {{100, 0, 2, 1}},
         [](DatosTotales& d) {
             // Type 2 adds the eco-tax of 2 to the taxable base, giving 102 and a quota of 21.42,
             // while the net stays at 100. The next case leaves the type unset: the 2 is reported
             // but not taxed or added.
             d.SiEcotasa = true;
             d.TipoEcotasa = 2;
         },
         100, 0, 0, 100, 102, 21.42, 0, 123.42, {{102, 21, 21.42, 0, 0}}, 0, 0, 0, 2},
        {"ecotasa solo mostrada", {{100, 0, 2, 1}}, [](DatosTotales& d) { d.SiEcotasa = true; }, 100, 0, 0, 100, 100,
         21, 0, 121, {{100, 21, 21, 0, 0}}, 0, 0, 0, 2},
        {"portes como línea, retención sin portes", {{100, 0, 0, 1}},
         [](DatosTotales& d) {
             // The freight of 10 forms a group of its own under VAT type 2 and raises the base to
             // 110, but the withholding is still 10 % of 100. The total is 110 + 22 - 10 = 122.
             d.SiTransporte = true;
             d.TipoPortes = 2;
             d.ImportePortes = 10;
             d.IVAPortes = 2;
             d.TipoRetencion = 1;
             d.PorcentajeRetencion = 10;
         },
         100, 0, 0, 100, 110, 22, 0, 122, {{100, 21, 21, 0, 0}, {10, 10, 1, 0, 0}}, 0, 100, 10, 0, 10},
        {"portes sin transporte", {{100, 0, 0, 1}},
         [](DatosTotales& d) {
             // The same freight without SiTransporte: no group is made and the freight amounts are
             // expected back as 0.
             d.TipoPortes = 2;
             d.ImportePortes = 10;
             d.IVAPortes = 2;
         },
         100, 0, 0, 100, 100, 21, 0, 121, {{100, 21, 21, 0, 0}}},
        {"sin líneas", {}, nada, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    };
    Comprobar(casos, false);
}

// The other sales documents: the groups in descending order of base, the
// rounding difference on the first one.
TEST(CalcularTotales, GruposPorBase) {
    // Used by the two credit notes, which have the same lines in opposite order and must give
    // identical groups.
    const auto dto5 = [](DatosTotales& d) { d.DescuentoCliente = 5; };
    // In the last case the first four VAT types met take the four groups. The fifth is refused
    // although its base of 50 is the largest, so sorting must not decide who gets in. Its amount
    // stays in the net of 150 but not in the taxable base of 100.
    const std::vector<Caso> casos = {
        {"el ejemplo, régimen 0", {{30, 0, 0, 1}, {3.333, 0, 0, 2}},
         [](DatosTotales& d) {
             // Regime 0 charges VAT without surcharge. The net is 33.33 - 1.67 = 31.66, while the
             // discounted bases are 28.5 and 3.16635. The second rounds to 3.17, so the first ends
             // at 28.49 for the two to add up to the net.
             d.DescuentoCliente = 5;
             d.RegimenFiscal = 0;
         },
         33.33, 0, 1.67, 31.66, 31.66, 6.30, 0, 37.96, {{28.49, 21, 5.98, 0, 0}, {3.17, 10, 0.32, 0, 0}}},
        {"el ejemplo con recargo", {{30, 0, 0, 1}, {3.333, 0, 0, 2}},
         [](DatosTotales& d) {
             // The same bases with surcharge: 5.2 % of 28.49 gives 1.48 and 1.4 % of 3.17 gives
             // 0.04. These 1.52 take the total from 37.96 to 39.48.
             d.DescuentoCliente = 5;
             d.RegimenFiscal = 2;
         },
         33.33, 0, 1.67, 31.66, 31.66, 6.30, 1.52, 39.48, {{28.49, 21, 5.98, 5.2, 1.48}, {3.17, 10, 0.32, 1.4, 0.04}}},
        {"la base mayor delante, no el porcentaje", {{10, 0, 0, 1}, {30, 0, 0, 4}, {50, 0, 0, 2}}, nada, 90, 0, 0, 90,
         90, 7.1, 0, 97.1, {{50, 10, 5, 0, 0}, {30, 0, 0, 0, 0}, {10, 21, 2.1, 0, 0}}},
        {"sin líneas", {}, nada, 0, 0, 0, 0, 0, 0, 0, 0, {}},
        {"líneas que se anulan: el grupo de base 0 detrás", {{10, 0, 0, 1}, {-10, 0, 0, 1}, {20, 0, 0, 2}}, nada, 20,
         0, 0, 20, 20, 2, 0, 22, {{20, 10, 2, 0, 0}, {0, 21, 0, 0, 0}}},
        {"un grupo de base 0 no pasa a uno negativo",
         {{10, 0, 0, 1}, {-10, 0, 0, 1}, {-5, 0, 0, 2}, {30, 0, 0, 3}}, nada, 25, 0, 0, 25, 25, 0.7, 0, 25.7,
         {{30, 4, 1.2, 0, 0}, {-5, 10, -0.5, 0, 0}, {0, 21, 0, 0, 0}}},
        // Two negative groups end in descending order; the adjustment goes to
        // the first one, whatever order the lines came in.
        {"abono con los grupos en su sitio", {{-3.333, 0, 0, 2}, {-30, 0, 0, 1}}, dto5, -33.33, 0, -1.67, -31.66,
         -31.66, -6.31, 0, -37.97, {{-3.16, 10, -0.32, 0, 0}, {-28.5, 21, -5.99, 0, 0}}},
        {"abono con las líneas al revés", {{-30, 0, 0, 1}, {-3.333, 0, 0, 2}}, dto5, -33.33, 0, -1.67, -31.66,
         -31.66, -6.31, 0, -37.97, {{-3.16, 10, -0.32, 0, 0}, {-28.5, 21, -5.99, 0, 0}}},
        {"régimen 3: una sola base", {{100, 0, 0, 1}, {50, 0, 0, 2}}, [](DatosTotales& d) { d.RegimenFiscal = 3; },
         150, 0, 0, 150, 150, 0, 0, 150, {{150, 0, 0, 0, 0}}},
        {"portes de tipo 2 en su grupo", {{100, 0, 0, 1}},
         [](DatosTotales& d) {
             // The freight counts when the groups are sorted: its base of 200 goes ahead of the
             // 100 of the line, although its rate is lower.
             d.SiTransporte = true;
             d.TipoPortes = 2;
             d.ImportePortes = 200;
             d.IVAPortes = 2;
         },
         100, 0, 0, 100, 300, 41, 0, 341, {{200, 10, 20, 0, 0}, {100, 21, 21, 0, 0}}, 0, 0, 0, 0, 200},
        {"portes de otro tipo: el importe se borra", {{100, 0, 0, 1}},
         [](DatosTotales& d) {
             // With type 1 the 200 adds no base or group, and both freight amounts in the result
             // are expected to be 0.
             d.SiTransporte = true;
             d.TipoPortes = 1;
             d.ImportePortes = 200;
             d.IVAPortes = 2;
         },
         100, 0, 0, 100, 100, 21, 0, 121, {{100, 21, 21, 0, 0}}},
        {"ecotasa de tipo 2 en la base", {{100, 0, 0.5, 1}},
         [](DatosTotales& d) {
             // The base of 100.5 gives 21.105, which checks that half a cent rounds up to 21.11.
             d.SiEcotasa = true;
             d.TipoEcotasa = 2;
         },
         100, 0, 0, 100, 100.5, 21.11, 0, 121.61, {{100.5, 21, 21.11, 0, 0}}, 0, 0, 0, 0.5},
        {"un quinto tipo de I.V.A. se señala",
         {{10, 0, 0, 1}, {20, 0, 0, 2}, {30, 0, 0, 3}, {40, 0, 0, 4}, {50, 0, 0, 6}}, nada, 150, 0, 0, 150, 100, 5.3,
         0, 105.3, {{40, 0, 0, 0, 0}, {30, 4, 1.2, 0, 0}, {20, 10, 2, 0, 0}, {10, 21, 2.1, 0, 0}}, 6},
    };
    Comprobar(casos, true);
}

TEST(CalcularTotales, CamposDeCabecera) {
    const TotalesFactura t = CalcularTotales({{100, 0, 0, 1}, {50, 0, 0, 2}}, DatosTotales{}, Tasas);
    const QVariantMap m = CamposTotales(t);
    // Field names count the groups from 1, so BIVA2 is the base held in Grupos[1].
    EXPECT_DOUBLE_EQ(m.value("BIVA2").toDouble(), 50);
    EXPECT_DOUBLE_EQ(m.value("CIVA1").toDouble(), 21);
    EXPECT_DOUBLE_EQ(m.value("TOT").toDouble(), 176);
    // Only two groups are in use, yet the map also has the fields of the fourth.
    EXPECT_TRUE(m.contains("CREC4"));
}

TEST(CalcularTotales, LineasDelDataSetDeLineas) {
    auto t = CrearTablaMemoria(QString(), "I_LIN*,R_IMPBRU,R_IMPDTO,R_ECOTAS,I_IVA");
    t->Open();
    const struct {
        int lin;
        QVariant bruto, dto, eco, iva;
    } filas[] = {{1, 100.0, 10.0, 1.5, 1}, {2, 50.0, QVariant(), QVariant(), 2}, {3, -20.0, 0.0, 0.0, 1}};
    for (const auto& f : filas) {
        t->Append();
        // The fields are set by position here, in the order of the list given to
        // CrearTablaMemoria.
        t->SetValor(0, f.lin);
        t->SetValor(1, f.bruto);
        t->SetValor(2, f.dto);
        t->SetValor(3, f.eco);
        t->SetValor(4, f.iva);
        t->Post();
    }
    t->First();
    t->Next();  // the form stands on line 2
    const std::vector<LineaTotales> l = LineasTotales(*t);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_DOUBLE_EQ(l[0].ImporteDescuento, 10);
    EXPECT_DOUBLE_EQ(l[0].Ecotasa, 1.5);
    EXPECT_DOUBLE_EQ(l[1].ImporteDescuento, 0);
    EXPECT_EQ(l[1].TipoIVA, 2);
    EXPECT_DOUBLE_EQ(l[2].ImporteBruto, -20);
    // Reading every line must leave the cursor where it was.
    EXPECT_EQ(t->Entero("LIN"), 2);
    // Type 1 nets 100 - 10 - 20 = 70 and type 2 nets 50. The eco-tax of 1.5 stays out of the total
    // because SiEcotasa is not set.
    EXPECT_DOUBLE_EQ(CalcularTotales(l, DatosTotales{}, Tasas).TotalFactura, 70 * 1.21 + 50 * 1.1);
    t->Edit();
    // A row still being edited makes the reading fail instead of giving totals with half-typed
    // values.
    EXPECT_THROW(LineasTotales(*t), db::ErrorBD);
    t->Cancel();
}

// Random documents edited line by line (lines added, changed, inserted with
// the later ones renumbered, removed, edited through a second cursor; the
// customer discount, eco-tax, freight and group order changed): after every
// step the totals kept equal those of reading every line.
TEST(TotalesLineas, CadaCambioIgualQueLeerTodasLasLineas) {
    // The fixed seed makes a failing document and step come out again on the next run with the
    // same standard library.
    std::mt19937 azar(20240601);
    auto entero = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    // Amounts at the three decimals of the lines, some negative or zero.
    auto linea = [&] {
        LineaTotales l;
        l.ImporteBruto = entero(-2000, 400000) / 1000.0;
        l.ImporteDescuento = entero(0, 3) == 0 ? 0 : entero(0, 50000) / 1000.0;
        l.Ecotasa = entero(0, 2) == 0 ? entero(0, 30000) / 10000.0 : 0;
        // Six types compete for four groups, so documents with a refused type also turn up.
        l.TipoIVA = entero(1, 6);
        if (entero(0, 15) == 0) l.ImporteBruto = l.ImporteDescuento;  // a line of net 0
        return l;
    };
    for (int documento = 0; documento < 12; ++documento) {
        SCOPED_TRACE(documento);
        auto t = TablaLineas();
        TTotalesLineas kept;
        DatosTotales d;
        // The surcharge regime makes both quotas of each group take part in the comparison.
        d.RegimenFiscal = 2;
        d.Fecha = 20240101;
        // A document loaded: lines already in the table when first seen.
        const int cargadas = entero(0, 30);
        for (int i = 1; i <= cargadas; ++i) AnadirLinea(*t, i, linea());
        for (int paso = 0; paso < 120; ++paso) {
            const int n = t->RecordCount();
            const int op = entero(0, 9);
            // An empty table can only be added to, since the other line operations need an
            // existing one. Every operation leaves the lines numbered 1 to n without gaps, which
            // is what lets the searches below assert that they find their key.
            if (op <= 2 || n == 0) {
                AnadirLinea(*t, n + 1, linea());
            } else if (op <= 4) {
                ASSERT_TRUE(t->FindKey({entero(1, n)}));
                t->Edit();
                PonerLinea(*t, linea());
                t->Post();
            } else if (op == 5) {
                // An insertion: the later lines move one place down.
                const int m = entero(1, n);
                // Goes from the last line down so that two rows never share a number: inserting at
                // 2 among 3 lines moves 3 to 4, then 2 to 3, and only then is 2 free.
                for (int k = n; k >= m; --k) {
                    ASSERT_TRUE(t->FindKey({k}));
                    t->Edit();
                    t->SetValor("LIN", k + 1);
                    t->Post();
                }
                AnadirLinea(*t, m, linea());
            } else if (op == 6) {
                const int m = entero(1, n);
                ASSERT_TRUE(t->FindKey({m}));
                t->Delete();
                for (int k = m + 1; k <= n; ++k) {
                    ASSERT_TRUE(t->FindKey({k}));
                    t->Edit();
                    t->SetValor("LIN", k - 1);
                    t->Post();
                }
            } else if (op == 7) {
                auto otro = t->ClonarCursor();
                ASSERT_TRUE(otro->FindKey({entero(1, n)}));
                otro->Edit();
                // Only the VAT type changes, so the gross amount stays equal and the net moves
                // from one group to another. The change does not pass through the cursor given to
                // Calcular.
                otro->SetValor("IVA", entero(1, 6));
                otro->Post();
            } else if (op == 8) {
                // No line is touched here or in the next branch, so the kept totals must also
                // respond to a change in the document's settings alone.
                d.DescuentoCliente = entero(0, 2) == 0 ? 0 : entero(0, 2500) / 100.0;
                d.SiEcotasa = entero(0, 1) == 1;
                d.TipoEcotasa = entero(1, 2);
                d.GruposPorBase = entero(0, 1) == 1;
            } else {
                d.SiTransporte = entero(0, 1) == 1;
                d.TipoPortes = entero(0, 2);
                d.ImportePortes = entero(0, 5000) / 100.0;
                // The freight may bring a type that no line has, and so may be the one that needs
                // a fifth group.
                d.IVAPortes = entero(1, 6);
            }
            ExpectIguales(kept.Calcular(*t, d, Tasas), Completos(*t, d));
            // Stops at the first difference, as the following steps would start from totals
            // already known to be wrong.
            if (::testing::Test::HasFailure()) return;
        }
        // Emptied (a new document), then loaded again.
        t->Vaciar();
        // An emptied table must give the same totals as a full reading of no lines.
        ExpectIguales(kept.Calcular(*t, d, Tasas), Completos(*t, d));
        for (int i = 1; i <= 5; ++i) AnadirLinea(*t, i, linea());
        ExpectIguales(kept.Calcular(*t, d, Tasas), Completos(*t, d));
    }
}

// The kept totals follow what the cursor shows: a filtered cursor is read as
// it stands, another order makes the groups in that order; a line being
// edited is refused as in a full reading; a table that goes first is simply
// forgotten.
TEST(TotalesLineas, FiltroOrdenYTablaQueSeVa) {
    // The group order is left at its default, by rate, which the ties below depend on.
    DatosTotales d;
    d.Fecha = 20240101;
    // Declared outside the block so that it outlives the first table and is then used with
    // another.
    TTotalesLineas kept;
    {
        auto t = TablaLineas();
        // Types 1 and 5 share a rate: the first line decides the group order.
        AnadirLinea(*t, 1, {100, 0, 0, 5});
        AnadirLinea(*t, 2, {50, 0, 0, 1});
        AnadirLinea(*t, 3, {20, 0, 0, 2});
        ExpectIguales(kept.Calcular(*t, d, Tasas), Completos(*t, d));
        EXPECT_EQ(kept.Calcular(*t, d, Tasas).Grupos[0].TipoIVA, 5);
        t->SetFiltro("IVA=1");
        t->SetFiltrado(true);
        EXPECT_DOUBLE_EQ(kept.Calcular(*t, d, Tasas).ImporteBruto, 50);
        t->SetFiltrado(false);
        t->SetCamposIndice("IMPBRU");
        ExpectIguales(kept.Calcular(*t, d, Tasas), Completos(*t, d));
        // By gross amount the lines come as 20, 50, 100. Type 1 is now met before type 5 and wins
        // the tie at 21 %, although no line has changed.
        EXPECT_EQ(kept.Calcular(*t, d, Tasas).Grupos[0].TipoIVA, 1);
        t->SetIndiceActivo(QString());
        EXPECT_EQ(kept.Calcular(*t, d, Tasas).Grupos[0].TipoIVA, 5);
        t->Edit();
        EXPECT_THROW(kept.Calcular(*t, d, Tasas), db::ErrorBD);
        t->Cancel();
        // Created again: nothing kept of it counts.
        t->CrearTabla();
        AnadirLinea(*t, 1, {30, 0, 0, 2});
        ExpectIguales(kept.Calcular(*t, d, Tasas), Completos(*t, d));
        // 30 plus 10 % is 33; any line kept from before the table was created again would raise
        // it.
        EXPECT_DOUBLE_EQ(kept.Calcular(*t, d, Tasas).TotalFactura, 33);
    }
    auto otra = TablaLineas();
    AnadirLinea(*otra, 1, {10, 0, 0, 2});
    // The first table no longer exists, so the result must come from this line alone: 10 plus 10 %
    // is 11.
    EXPECT_DOUBLE_EQ(kept.Calcular(*otra, d, Tasas).TotalFactura, 11);
}

// These cases call CalcularTotales without a rate function, so the rates come from the rows
// inserted here and depend on the document date.
class IVAGrupos : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(4);
        empresa.App->Moneda = MoEuros;
        // 1: 18 % until 2012-08-31, 21 % (5.2) from then; 2: 10 % (1.4) always.
        Insertar("INSERT INTO " + Tabla(4) +
                     " (COD, FINI1, FFIN1, IVA1, REC1, FINI2, FFIN2, IVA2, REC2) VALUES (?,?,?,?,?,?,?,?,?)",
                 {1, 20100701, 20120831, 18, 4, 20120901, 0, 21, 5.2});
        // No dates are given for type 2, and the test uses it both in 2012 and in 2013.
        Insertar("INSERT INTO " + Tabla(4) + " (COD, IVA1, REC1) VALUES (?,?,?)", {2, 10, 1.4});
    }
};

TEST_P(IVAGrupos, LasTasasDeLaFechaDelDocumento) {
    DatosTotales d;
    d.RegimenFiscal = 2;
    d.Fecha = 20120815;
    const TotalesFactura antes = CalcularTotales({{100, 0, 0, 1}, {10, 0, 0, 2}}, d);
    EXPECT_DOUBLE_EQ(antes.Grupos[0].PorcentajeIVA, 18);
    EXPECT_DOUBLE_EQ(antes.Grupos[0].CuotaRecargo, 4);
    // Bases of 110, VAT of 18 and 1, and surcharge of 4 and 0.14: 133.14 in all.
    EXPECT_DOUBLE_EQ(antes.TotalFactura, 110 + 18 + 1 + 4 + 0.14);
    EXPECT_TRUE(ComprobarIVAFecha(antes, 20120815));
    // The same rates are no longer in force after the change.
    EXPECT_FALSE(ComprobarIVAFecha(antes, 20130101));
    d.Fecha = 20130101;
    // Working out the totals again at the new date picks up 21 and 5.2, and the check passes.
    EXPECT_TRUE(ComprobarIVAFecha(CalcularTotales({{100, 0, 0, 1}}, d), 20130101));
    // A surcharge that no type has at that rate fails; a VAT-only group passes.
    TotalesFactura t = CalcularTotales({{100, 0, 0, 2}}, d);
    // 5.2 does exist in the table, but next to 21 and not to 10: the two rates must match as a
    // pair.
    t.Grupos[0].PorcentajeRecargo = 5.2;
    EXPECT_FALSE(ComprobarIVAFecha(t, 20130101));
    // A surcharge of 0 is accepted even though type 2 has 1.4, as documents without surcharge
    // need.
    t.Grupos[0].PorcentajeRecargo = 0;
    EXPECT_TRUE(ComprobarIVAFecha(t, 20130101));
}

VKT_MOTORES(IVAGrupos);

}  // namespace
