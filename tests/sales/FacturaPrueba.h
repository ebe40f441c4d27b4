#pragma once
// The company of the sales-invoice form tests: the files the form opens, the
// sales forms registered, and the form itself, opened on screen.
#include <gtest/gtest.h>

#include <QDate>
#include <QTest>
#include <memory>

#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "sales/TF16.h"

namespace vkt::test {

class FacturaPrueba : public EmpresaReglas {
protected:
    // The files of the form, in euros, with the session parameters cleared;
    // false (the test skipped) when the engine cannot run here.
    bool PrepararFactura() {
        ParametrosActual() = RParametrosActual{};
        if (!Preparar({4, 6, 9, 10, 14, 15, 16, 17, 19, 20, 21, 22, 28, 46, 54, 64, 110, 111, 124})) return false;
        empresa.App->Moneda = MoEuros;
        return true;
    }
    void TearDown() override {
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    void Abrir() {
        forma.reset(static_cast<TF16*>(CrearFormulario(16)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }

    std::unique_ptr<TF16> forma;
};

#define VKT_PREPARAR_FACTURA()                          \
    do {                                                \
        if (!PrepararFactura()) GTEST_SKIP() << motivo_; \
    } while (0)

}  // namespace vkt::test
