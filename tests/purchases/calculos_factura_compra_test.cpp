// The amounts, VAT check, due dates and spread of a purchase invoice.
#include <gtest/gtest.h>

#include "purchases/CalculosFacturaCompra.h"
#include "rules/EmpresaReglas.h"

namespace vkt {
namespace {

using namespace test;

// The expected civa1 and crec1 are the quotas of group 1, while totIVA and tot span both groups.
// In the two-group row totIVA is 21 + 5 = 26, with the surcharge kept apart, and tot also adds
// 0.70, the 1.4 % of 50.
struct CasoImportes {
    const char* nombre;
    int tipoSerie;
    // group 1 and 2: base, VAT rate, surcharge rate
    double b1, p1, r1, b2, p2, r2;
    // An amount, not a rate: it goes into CuotaRetencion as it is and comes off the total.
    double retencion;
    double civa1, crec1, totIVA, tot;
};

TEST(ImportesCompra, GruposYTotal) {
    const CasoImportes casos[] = {
        {"21 y 5.2", 0, 100.00, 21, 5.2, 0, 0, 0, 0, 21.00, 5.20, 21.00, 126.20},
        {"redondeo de 6.9993", 0, 33.33, 21, 0, 0, 0, 0, 0, 7.00, 0, 7.00, 40.33},
        {"inversion sujeto pasivo con retención", 6, 1000.00, 21, 0, 0, 0, 0, 150.00, 210.00, 0, 210.00, 850.00},
        {"dos grupos con retención", 0, 100, 21, 0, 50, 10, 1.4, 15, 21.00, 0, 26.00, 100 + 50 + 26 + 0.70 - 15},
    };
    for (const CasoImportes& c : casos) {
        SCOPED_TRACE(c.nombre);
        ImportesFacturaCompra i;
        i.Base = {c.b1, c.b2, 0, 0};
        i.PorcentajeIVA = {c.p1, c.p2, 0, 0};
        i.PorcentajeRecargo = {c.r1, c.r2, 0, 0};
        i.CuotaRetencion = c.retencion;
        // The second argument is the group counted from 1, so 1 fills index 0 of the arrays and 2
        // fills index 1. With tipoSerie 6 the VAT quota is still worked out but stays out of the
        // total: 1000 - 150 = 850, not 1060.
        CalcularImportesCompra(i, 1, c.tipoSerie);
        CalcularImportesCompra(i, 2, c.tipoSerie);
        EXPECT_DOUBLE_EQ(i.CuotaIVA[0], c.civa1);
        EXPECT_DOUBLE_EQ(i.CuotaRecargo[0], c.crec1);
        EXPECT_DOUBLE_EQ(i.TotalIVA, c.totIVA);
        EXPECT_DOUBLE_EQ(i.SumaBases, c.b1 + c.b2);
        EXPECT_NEAR(i.Total, c.tot, 1e-9);
    }
}

TEST(ImportesCompra, ElTagDiceQueCuotaCambia) {
    ImportesFacturaCompra i;
    i.Base[1] = 200;
    i.PorcentajeIVA[1] = 21;
    i.PorcentajeRecargo[1] = 5.2;
    CalcularImportesCompra(i, 2, 0);
    ASSERT_DOUBLE_EQ(i.CuotaIVA[1], 42);
    ASSERT_DOUBLE_EQ(i.CuotaRecargo[1], 10.40);
    // A surcharge-only change leaves the VAT quota as it stands, even when
    // the VAT rate was changed meanwhile without leaving its field.
    i.PorcentajeIVA[1] = 10;
    i.PorcentajeRecargo[1] = 1.4;
    // Tag 22 is the surcharge of group 2: 200 at 1.4 % gives 2.80, and the quota of 42 stays
    // although the rate now reads 10.
    CalcularImportesCompra(i, 22, 0);
    EXPECT_DOUBLE_EQ(i.CuotaIVA[1], 42);
    EXPECT_DOUBLE_EQ(i.CuotaRecargo[1], 2.80);
    // The VAT rate's tag recomputes the VAT quota only.
    i.PorcentajeRecargo[1] = 0;
    CalcularImportesCompra(i, 12, 0);
    EXPECT_DOUBLE_EQ(i.CuotaIVA[1], 20);
    EXPECT_DOUBLE_EQ(i.CuotaRecargo[1], 2.80);
    // Tag 0: the totals only.
    i.Base[1] = 300;
    CalcularImportesCompra(i, 0, 0);
    // The base of 300 at 10 % would give 30; the quota stays at 20 because tag 0 adds up what is
    // already stored.
    EXPECT_DOUBLE_EQ(i.CuotaIVA[1], 20);
    EXPECT_DOUBLE_EQ(i.Total, 300 + 20 + 2.80);
    // 1234.56 at 15 % is 185.184, rounded to cents.
    EXPECT_DOUBLE_EQ(CuotaRetencionCompra(1234.56, 15), 185.18);
}

TEST(VencimientosCompra, RepartoDelTotal) {
    const struct {
        double total;
        int n;
        std::vector<double> partes;
    } casos[] = {{100.00, 3, {33.33, 33.33, 33.34}}, {0.01, 2, {0.01, 0.00}}, {250, 1, {250}}, {10, 0, {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.n);
        // In these rows the parts before the last are the total over n rounded to cents, and the
        // last takes what is left: 33.33 twice, then 33.34. With 0.01 in two, 0.005 rounds up, so
        // the last part is 0. No instalments give an empty list.
        const std::vector<double> r = RepartirImporteVencimientos(c.total, c.n);
        ASSERT_EQ(r.size(), c.partes.size());
        for (size_t k = 0; k < r.size(); ++k) EXPECT_NEAR(r[k], c.partes[k], 1e-9);
    }
}

// The company's VAT types and suppliers.
class FechasCompra : public test::EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(4, 11);
        empresa.App->Moneda = MoEuros;
        // 1: 18 % until 2012-08-31, then 21 % (5.2); 2: 10 % (1.4) at any date.
        Fila(4, {{"COD", 1}, {"FINI1", 20100701}, {"FFIN1", 20120831}, {"IVA1", 18}, {"REC1", 4},
                 {"FINI2", 20120901}, {"FFIN2", 0}, {"IVA2", 21}, {"REC2", 5.2}});
        Fila(4, {{"COD", 2}, {"IVA1", 10}, {"REC1", 1.4}});
        Fila(11, {{"COD", 1}, {"NOM", "Sin días fijos"}});
        Fila(11, {{"COD", 2}, {"NOM", "Paga los 15"}, {"FIJ1", 15}});
    }
};

TEST_P(FechasCompra, IVAEnVigorALaFecha) {
    const struct {
        const char* nombre;
        double base, iva, rec;
        int fecha;
        bool valido;
    } casos[] = {
        {"periodo 2 abierto", 100, 21, 5.2, 20130101, true},
        {"periodo 1 ya cerrado", 100, 18, 0, 20130101, false},
        {"periodo 1 en vigor", 100, 18, 4, 20120815, true},
        {"21 aún no en vigor", 100, 21, 0, 20120815, false},
        {"sin fechas vale siempre", 100, 10, 0, 19990101, true},
        {"recargo que no corresponde", 100, 10, 5.2, 20130101, false},
        {"base 0 no se comprueba", 0, 99, 0, 20130101, true},
        {"tipo guardado con más decimales", 100, 10.00001, 0, 20130101, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ImportesFacturaCompra i;
        i.Base[0] = c.base;
        i.PorcentajeIVA[0] = c.iva;
        i.PorcentajeRecargo[0] = c.rec;
        // Surcharge 0 is accepted beside a type that carries one, while 5.2 with the 10 % type
        // fails because that type's surcharge is 1.4.
        EXPECT_EQ(ComprobarIVAFechaCompra(i, c.fecha), c.valido);
    }
}

TEST_P(FechasCompra, VencimientoConDiasFijosDelProveedor) {
    EXPECT_EQ(VencimientoCompra(30, 20260310, 1), 20260408);
    // Fixed day 15 moves the due date from 8 April on to the 15th.
    EXPECT_EQ(VencimientoCompra(30, 20260310, 2), 20260415);
    EXPECT_EQ(VencimientoCompra(30, 20260310, 99), 20260408);  // a supplier that is not there
    // Zero days give 0 instead of a date, even for a supplier with a fixed day.
    EXPECT_EQ(VencimientoCompra(0, 20260310, 2), 0);
}

VKT_MOTORES(FechasCompra);

}  // namespace
}  // namespace vkt
