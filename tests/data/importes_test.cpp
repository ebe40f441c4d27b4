/*
 * Checks how amounts are rounded and written as text, euros to two decimals and pesetas to none.
 * The functions take no currency argument, so the table cases set Moneda on a local TAplicacion
 * before calling them; with no such object, euros apply. The separators come from os::Regional(),
 * which the whole process shares.
 */
#include <gtest/gtest.h>

#include "app/Aplicacion.h"
#include "data/Importes.h"
#include "platform/os/Regional.h"

using namespace vkt;

namespace {

TEST(Importes, SinObjetoDeAplicacionLosImportesSonEuros) {
    // Holds in whatever order the tests run, because the others keep their TAplicacion as a local
    // that is gone when they end.
    ASSERT_EQ(ObtenerAplicacion(), nullptr);
    EXPECT_EQ(RedondearImporte(1.005), 1.01);
    EXPECT_EQ(ImporteTexto(true, 1500), "1.500,00");
}

TEST(Importes, RedondearImporte) {
    struct {
        TMoneda moneda;
        // Halves go away from zero: -2.675 gives -2.68. The double 1.005 lies slightly below its
        // decimal value, yet must give 1.01. The results are compared exactly, with no tolerance.
        double importe, esperado;
    } casos[] = {
        {MoEuros, 1.005, 1.01},      {MoEuros, 2.675, 2.68},   {MoEuros, -2.675, -2.68}, {MoEuros, 0.004999, 0.01},
        {MoEuros, 0.00499, 0},       {MoEuros, 10.235, 10.24}, {MoEuros, -0.004, 0},     {MoEuros, 1234567.125, 1234567.13},
        {MoPesetas, 2.5, 3},         {MoPesetas, -2.5, -3},    {MoPesetas, 2.4999, 2},   {MoPesetas, -2.4999, -2},
        {MoEuros, 0.285, 0.29},      {MoEuros, 39.995, 40},    {MoEuros, -1.255, -1.26}, {MoEuros, 999999999.995, 1000000000},
        {MoEuros, 999999999.994, 999999999.99},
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
        // Decimals beyond the currency's own are kept up to the fifth and then cut: 0.1234567
        // gives "0,12345", not "0,12346".
        const char* esperado;
    } casos[] = {
        {MoEuros, true, 1234567.5, "1.234.567,50"}, {MoEuros, true, -1234, "-1.234,00"},
        {MoEuros, true, 0.1, "0,10"},               {MoEuros, false, 1234567.5, "1234567,50"},
        {MoEuros, true, 12.345, "12,345"},          {MoEuros, true, 0.1234567, "0,12345"},
        {MoEuros, true, 123, "123,00"},             {MoPesetas, true, 1500, "1.500"},
        {MoPesetas, true, 1500.5, "1.500,5"},       {MoPesetas, false, -1234567, "-1234567"},
        // Every digit of the amount, the cents of the largest ones too.
        {MoEuros, true, 2674667342.82, "2.674.667.342,82"}, {MoEuros, true, -2674667342.82, "-2.674.667.342,82"},
        {MoEuros, true, 999999999.99, "999.999.999,99"},    {MoEuros, false, 99999999999.99, "99999999999,99"},
        {MoEuros, true, 123456789.01, "123.456.789,01"},    {MoEuros, true, 0.1 + 0.2, "0,30"},
        // Not rounded, and never "-0,00".
        {MoEuros, true, -0.000001, "0,00"},                 {MoEuros, true, -0.0, "0,00"},
        {MoEuros, true, -0.005, "-0,005"},                  {MoEuros, true, 1.005, "1,005"},
        {MoPesetas, true, -0.000001, "0"},
    };
    TAplicacion app;
    for (const auto& c : casos) {
        app.Moneda = c.moneda;
        EXPECT_EQ(ImporteTexto(c.miles, c.importe), c.esperado) << c.moneda << " " << c.importe;
    }
}

TEST(Importes, ImporteTextoConOtrosSeparadores) {
    // A copy, not a reference, so the assignments below leave it unchanged.
    const os::TRegional guardada = os::Regional();
    os::Regional().SeparadorDecimal = QLatin1Char('.');
    os::Regional().SeparadorMiles = QLatin1Char(',');
    TAplicacion app;
    app.Moneda = MoEuros;
    EXPECT_EQ(ImporteTexto(true, -1234567.5), "-1,234,567.50");
    // Without this, later tests in the process would get "1,500.00" where they expect "1.500,00".
    // The check above is an EXPECT, so this line runs even when it fails.
    os::Regional() = guardada;
}

}  // namespace
