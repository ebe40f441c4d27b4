#pragma once
// The company of the invoicing-run tests: the sales files, the sales forms
// registered, a default invoice series "A" into which delivery-note series
// AL and AM invoice (X invoices into another), three customers (7 takes
// e-invoices, 8 wants three copies of its invoices) and a work of customer
// 8; delivery notes of one line written by field, and the print, e-invoice
// and listing hooks put back after each test.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <memory>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/TablasFichero.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF16.h"
#include "sales/TF32.h"

namespace vkt::test {

using Campos = std::vector<std::pair<const char*, QVariant>>;

class FacturacionPrueba : public EmpresaReglas {
protected:
    const ServiciosFacturaeVentas original_ = FacturaeVentas();
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        if (!Preparar({1, 4, 6, 7, 9, 10, 14, 15, 16, 17, 18, 19, 20, 28, 64, 103, 110, 124}))
            GTEST_SKIP() << motivo_;
        empresa.App->Moneda = MoEuros;
        RegistrarVentas();
        ParametrosActual().SerieFacturasClientes = "A";
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 21.0}, {"REC1", 5.2}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}, {"FP1", 0}});
        Fila(6, {{"COD", 2}, {"NOM", "30 dias"}, {"FP1", 30}});
        Fila(10, {{"COD", 7}, {"NOM", "Ferretería Sol"}, {"FACE", "*"}});
        Fila(10, {{"COD", 8}, {"NOM", "Bazar Luna"}, {"COPFAC", 3}});
        Fila(10, {{"COD", 9}, {"NOM", "Cinco tipos"}});
        Fila(15, {{"COD", "A"}, {"TIP", 2}, {"IVA", "*"}});
        Fila(15, {{"COD", "AL"}, {"SERFAC", "A"}});
        Fila(15, {{"COD", "AM"}, {"SERFAC", "A"}});
        Fila(15, {{"COD", "X"}, {"SERFAC", "B"}});
        Fila(64, {{"COD", 3}, {"NOM", "Nave"}, {"CLI", 8}});
    }
    void TearDown() override {
        EstablecerImprimirFactura(nullptr);
        FacturaeVentas() = original_;
        ServiciosListados() = {};
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // Form Numero of the registry, on screen.
    template <class T>
    void AbrirFormulario(int Numero, std::unique_ptr<T>& forma) {
        forma.reset(static_cast<T*>(CrearFormulario(Numero)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    // Delivery note (year 2015) with one line; PIVA the rate of its only
    // VAT slot, unless the extra fields give more.
    void Nota(const char* ser, int cod, int cli, const Campos& extra = {}, double piva = 21) {
        Campos c{{"ANO", 2015}, {"SER", ser},       {"COD", cod},          {"CLI", cli},         {"PAG", 1},
                 {"FEC", 20150110}, {"IMPBRU", 100.0}, {"IMPNET", 100.0}, {"TOTBAS", 100.0}, {"BIVA1", 100.0},
                 {"PIVA1", piva},   {"TOT", 100 + piva}};
        for (const auto& e : extra) {
            auto igual = std::find_if(c.begin(), c.end(), [&](const auto& x) { return QByteArray(x.first) == e.first; });
            if (igual != c.end()) igual->second = e.second;
            else c.push_back(e);
        }
        Fila(17, c);
        Fila(18, {{"ANO", 2015}, {"SER", ser}, {"COD", cod}, {"LIN", 1}, {"ART", 1}, {"DES", "Tornillo"},
                  {"CAN", 1.0}, {"TOT", 100.0}, {"FEC", 20150110}, {"CLI", cli}});
    }
    int FacturaDe(const char* ser, int cod) {
        const auto f = Filas("SELECT FAC FROM " + Tabla(17) + " WHERE SER = ? AND COD = ?", {ser, cod});
        return f.empty() ? -1 : EnteroDe(f[0][0]);
    }
    // Sets a field and leaves it, as the user does.
    static void Salir(TEntrada* e, const QVariant& v) {
        e->SetValor(v);
        e->OnSalidaconCambio(e);
    }
    static void Salir(TEntradaConsulta* e, const QVariant& v) {
        e->SetValor(v);
        e->OnSalidaconCambio(e);
    }
};

}  // namespace vkt::test
