// The focus visit the path and bank-account fields share: one enter and one
// exit event a visit, the line stored on leaving a field of a detail bar,
// the change events only after a typed key, and the keys outside Caracteres
// dropped (the bank-account field checks them in upper case).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <functional>

#include "comun/AvisosPrueba.h"
#include "controls/Iban.h"
#include "controls/Ruta.h"
#include "platform/ui/Avisos.h"

using namespace vkt;

namespace {

struct Clase {
    const char* nombre;
    std::function<TCampoEdicion*(QWidget*)> crear;
    const char* caracteres;
    const char* tecleado;
    const char* queda;
};

TEST(CampoEdicion, LaVisitaSusEventosYLasTeclasPermitidas) {
    const Clase clases[] = {
        {"ruta", [](QWidget* p) { return new TRuta(p); }, "/abc", "/abxc", "/abc"},
        {"iban", [](QWidget* p) { return new TIban(p); }, "ES0123456789", "es91x21000418450200051332", "ES9121000418450200051332"},
    };
    test::AvisosGrabados avisos;
    ui::EstablecerServicioAvisos(&avisos);
    const auto quitar = qScopeGuard([] { ui::EstablecerServicioAvisos(nullptr); });
    for (const Clase& c : clases) {
        SCOPED_TRACE(c.nombre);
        for (TiposdeAcceso acceso : {Maestro, Detalle}) {
            QWidget ventana;
            ventana.resize(420, 100);
            TCampoEdicion* campo = c.crear(&ventana);
            auto* otro = new QLineEdit(&ventana);
            otro->move(0, 60);
            ventana.show();
            ventana.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
            otro->setFocus();
            campo->TipodeBarra = acceso;
            campo->SetCaracteres(c.caracteres);
            int entradas = 0, salidas = 0, cambios = 0;
            QList<bool> detalle;
            campo->OnEnter = [&](QObject* s) { entradas += s == campo; };
            campo->OnExit = [&](QObject* s) { salidas += s == campo; };
            campo->OnSalidaconCambio = [&](QObject*) { ++cambios; };
            campo->OnSalidaDetalle = [&](QObject* s, bool como) {
                if (s == campo) detalle << como;
            };

            // A visit without typing: one enter, one exit, no change.
            campo->Foco();
            campo->Foco();  // already in the field: no second enter
            otro->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(entradas, 1);
            EXPECT_EQ(salidas, 1);
            EXPECT_EQ(cambios, 0);

            // A visit with typing: the refused keys never reach the box.
            campo->Edicion->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(campo->Edicion, c.tecleado);
            EXPECT_EQ(campo->Edicion->text().remove(' '), c.queda);
            otro->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(entradas, 2);
            EXPECT_EQ(salidas, 2);
            EXPECT_EQ(cambios, 1);
            EXPECT_EQ(detalle, acceso == Detalle ? (QList<bool>{true, true}) : QList<bool>());
        }
    }
    EXPECT_EQ(avisos.avisos, QStringList{});
}

}  // namespace
