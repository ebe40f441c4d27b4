#include <gtest/gtest.h>

#include "app/Aplicacion.h"
#include "data/Importes.h"
#include "platform/os/Regional.h"

using namespace vkt;

namespace {

TEST(Importes, SinObjetoDeAplicacionLosImportesSonEuros) {
    ASSERT_EQ(ObtenerAplicacion(), nullptr);
    EXPECT_EQ(RedondearImporte(1.005), 1.01);
    EXPECT_EQ(ImporteTexto(true, 1500), "1.500,00");
}

TEST(Importes, RedondearImporte) {
    struct {
        TMoneda moneda;
        double importe, esperado;
    } casos[] = {
        {MoEuros, 1.005, 1.01},      {MoEuros, 2.675, 2.68},   {MoEuros, -2.675, -2.68}, {MoEuros, 0.004999, 0.01},
        {MoEuros, 0.00499, 0},       {MoEuros, 10.235, 10.24}, {MoEuros, -0.004, 0},     {MoEuros, 1234567.125, 1234567.13},
        {MoPesetas, 2.5, 3},         {MoPesetas, -2.5, -3},    {MoPesetas, 2.4999, 2},   {MoPesetas, -2.4999, -2},
    };
    TAplicacion app;
    for (const auto& c : casos) {
        app.Moneda = c.moneda;
        EXPECT_EQ(RedondearImporte(c.importe), c.esperado) << c.moneda << " " << c.importe;
    }
}

TEST(Importes, ImporteTexto) {
    struct {
        TMoneda moneda;
        bool miles;
        double importe;
        const char* esperado;
    } casos[] = {
        {MoEuros, true, 1234567.5, "1.234.567,50"}, {MoEuros, true, -1234, "-1.234,00"},
        {MoEuros, true, 0.1, "0,10"},               {MoEuros, false, 1234567.5, "1234567,50"},
        {MoEuros, true, 12.345, "12,345"},          {MoEuros, true, 0.1234567, "0,12345"},
        {MoEuros, true, 123, "123,00"},             {MoPesetas, true, 1500, "1.500"},
        {MoPesetas, true, 1500.5, "1.500,5"},       {MoPesetas, false, -1234567, "-1234567"},
    };
    TAplicacion app;
    for (const auto& c : casos) {
        app.Moneda = c.moneda;
        EXPECT_EQ(ImporteTexto(c.miles, c.importe), c.esperado) << c.moneda << " " << c.importe;
    }
}

TEST(Importes, ImporteTextoConOtrosSeparadores) {
    const os::TRegional guardada = os::Regional();
    os::Regional().SeparadorDecimal = QLatin1Char('.');
    os::Regional().SeparadorMiles = QLatin1Char(',');
    TAplicacion app;
    app.Moneda = MoEuros;
    EXPECT_EQ(ImporteTexto(true, -1234567.5), "-1,234,567.50");
    os::Regional() = guardada;
}

}  // namespace
