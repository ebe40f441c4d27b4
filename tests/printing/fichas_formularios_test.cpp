// The card keys of the articles (F8), customers (F6) and suppliers (F6)
// forms: the card is printed once the save has been committed, as another
// workstation sees it, and a refused save prints none.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>

#include "recordbar/RegistroFormularios.h"
#include "../rules/EmpresaReglas.h"
#include "controls/Entrada.h"
#include "masters/TF09.h"
#include "masters/TF10.h"
#include "masters/TF11.h"
#include "platform/db/Conexion.h"
#include "recordbar/Barra.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// The fixture for the three forms on a company prepared by EmpresaReglas. The test puts its own
// callback in place of each card, so a card key that gets as far as printing leaves a record of
// the code and of the rows another connection could read at that moment.
class FichasFormularios : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 21, 22, 25, 26, 27, 28, 34, 40, 42,
                     45, 46, 47, 48, 56, 58, 70, 102, 106, 112, 113, 114, 115, 116, 117, 125, 135, 408);
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().TipoIVADefecto = 1;
        // This is the VAT type that TipoIVADefecto points to; both carry code 1.
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"IVA1", 21}});
        Fila(45, {{"COD", 1}});
    }
    void TearDown() override {
        // The callbacks capture locals of the test body by reference, so they are withdrawn here
        // before anything could call them after those locals are gone.
        RegistrarFicha(TF09::NumeroFormulario, nullptr);
        RegistrarFicha(TF10::NumeroFormulario, nullptr);
        RegistrarFicha(TF11::NumeroFormulario, nullptr);
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // Rows of file f with code cod as another workstation reads them (on
    // Firebird only what has been committed).
    int Comprometidos(int f, int cod) {
        const auto otro = OtroPuesto();
        // COUNT(*) gives one row even when nothing matches, so [0][0] exists and reads 0.
        return otro->LeerFilas("SELECT COUNT(*) FROM " + Tabla(f) + " WHERE COD = ?", {cod})[0][0].toInt();
    }
};

TEST_P(FichasFormularios, LaFichaSaleTrasConfirmarseLaGrabacion) {
    // Barra1 and Controles are reached through the concrete form, so each case brings functions
    // that cast to its own type and the loop can work on TFormulario alone.
    struct Caso {
        const char* forma;
        int fichero, tecla;
        std::function<std::unique_ptr<TFormulario>()> Crear;
        std::function<TBarra*(TFormulario&)> Barra;
        std::function<CamposCreados&(TFormulario&)> Campos;
    };
    QList<QPair<int, int>> impresas;  // code, rows committed when printed
    int fichero = 0;
    // The count is taken inside the callback, not after the key returns: a card sent before the
    // commit would be noted as {31, 0} on Firebird. fichero is captured by reference, so one
    // callback serves the three forms.
    const auto anotar = [&](int cod) { impresas << qMakePair(cod, Comprometidos(fichero, cod)); };
    RegistrarFicha(TF09::NumeroFormulario, anotar);
    RegistrarFicha(TF10::NumeroFormulario, anotar);
    RegistrarFicha(TF11::NumeroFormulario, anotar);
    const Caso casos[] = {
        {"TF09", 9, 8, [] { return std::make_unique<TF09>(); }, [](TFormulario& f) { return static_cast<TF09&>(f).Barra1; },
         [](TFormulario& f) -> CamposCreados& { return static_cast<TF09&>(f).Controles; }},
        {"TF10", 10, 6, [] { return std::make_unique<TF10>(); }, [](TFormulario& f) { return static_cast<TF10&>(f).Barra1; },
         [](TFormulario& f) -> CamposCreados& { return static_cast<TF10&>(f).Controles; }},
        {"TF11", 11, 6, [] { return std::make_unique<TF11>(); }, [](TFormulario& f) { return static_cast<TF11&>(f).Barra1; },
         [](TFormulario& f) -> CamposCreados& { return static_cast<TF11&>(f).Controles; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        impresas.clear();
        fichero = c.fichero;
        std::unique_ptr<TFormulario> f = c.Crear();
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        TBarra* b = c.Barra(*f);
        b->Inicializar(false, false);
        CamposCreados& campos = c.Campos(*f);
        campos["Codigo"]->SetVe(31);
        // The code is set by the program and not typed, so leaving the key field has to be
        // signalled by hand.
        b->SalidaCampoClave(1, campos["Codigo"]);
        // Without the mandatory name the save is refused: no card.
        b->OnFuncion(b, static_cast<unsigned char>(c.tecla));
        EXPECT_TRUE(impresas.isEmpty());
        EXPECT_EQ(Comprometidos(c.fichero, 31), 0);
        campos["Nombre"]->SetText("Con ficha");
        b->OnFuncion(b, static_cast<unsigned char>(c.tecla));
        // One pair means one card: the refused attempt left nothing, and the accepted one saw its
        // row.
        EXPECT_EQ(impresas, (QList<QPair<int, int>>{{31, 1}})) << avisos.Mensajes.join(" | ").toStdString();
    }
}

VKT_MOTORES(FichasFormularios);

}  // namespace
