// After the program's own registrations and start-up, a form the signed-in
// user may not open is refused on every road that opens a form by number:
// the main form's factory (menus, ribbon, buttons), the form registry that
// lookup fields and the record-lookup window use, the document road of the
// customer, supplier and record-card windows and the receipts form's road.
// A refused form shows nothing, and one already open is not brought forward.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "banking/TF31.h"
#include "journeys/Comun.h"
#include "masters/PiezasMaestros.h"
#include "recordbar/RegistroFormularios.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;

namespace {

using Restricciones = Journey;

void Restringir(TF00& p, const std::vector<int>& Formularios) {
    p.RestriccionesUsuario = Formularios;
    p.NRestricciones = int(Formularios.size());
}

// The windows on show, by object name.
QStringList Abiertas() {
    QStringList r;
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && !w->objectName().isEmpty() && w->objectName().startsWith('F')) r << w->objectName();
    r.sort();
    return r;
}

TEST_F(Restricciones, UnFormularioRestringidoNoSeAbrePorNingunCamino) {
    TF00& p = *r->Principal();
    struct Camino {
        const char* nombre;
        std::function<QWidget*(int)> abrir;
    };
    const Camino caminos[] = {
        {"main form factory", [&p](int n) { return p.CrearFormulario(n, QString(), 0); }},
        {"form registry", [](int n) { return CrearFormulario(n, nullptr); }},
        {"document of a history line", [](int n) { return AbrirFormularioDocumento(n, {2026, "A", 1}, 3, nullptr); }},
        {"receipts form", [](int n) { return AbrirFormularioRecibos(n, nullptr, false); }},
        {"receipts form, new window", [](int n) { return AbrirFormularioRecibos(n, nullptr, true); }},
    };
    const std::vector<int> todos = FormulariosRegistrados();
    ASSERT_FALSE(todos.empty());
    Restringir(p, todos);
    const QStringList antes = Abiertas();
    for (const Camino& c : caminos) {
        SCOPED_TRACE(c.nombre);
        for (int n : todos) {
            EXPECT_FALSE(FormularioPermitido(n)) << n;
            EXPECT_EQ(c.abrir(n), nullptr) << n;
        }
    }
    QApplication::processEvents();
    EXPECT_EQ(Abiertas(), antes);
    EXPECT_TRUE(r->SigueVivo());

    // An open invoice form is not brought forward once it is restricted;
    // the other forms still open.
    Restringir(p, {});
    QWidget* facturas = p.CrearFormulario(16, QString(), 0);
    ASSERT_NE(facturas, nullptr);
    QMdiArea* area = p.AreaVentanas();
    QWidget* clientes = p.CrearFormulario(10, QString(), 0);
    ASSERT_NE(clientes, nullptr);
    QMdiSubWindow* activa = area->activeSubWindow();
    Restringir(p, {16, 31});
    EXPECT_EQ(AbrirFormularioDocumento(16, {2026, "A", 1}, 3, nullptr), nullptr);
    EXPECT_EQ(AbrirFormularioRecibos(31, nullptr, false), nullptr);
    EXPECT_EQ(area->activeSubWindow(), activa);
    EXPECT_NE(AbrirFormularioDocumento(10, {1}, 1, nullptr), nullptr);
}

}  // namespace
