// An invoice opened from the customer's card: the history of invoices set
// in the parameters, a customer and an invoice typed and saved, the card's
// history page shows the invoice and a click on it opens the invoice form
// with the invoice read. A user kept away from the invoices gets no form on
// this road (restricciones_test.cpp): users and their restrictions are made
// by the family's users tool, which this program does not hold, so no window
// here can type them; reading them at start is inicio_test.cpp's.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QTest>

#include "controls/Tabla.h"
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

const QString kFacturas = QStringLiteral("Introducción de Facturas");

class RecorridoRestricciones : public Recorridos {
protected:
    // Opens the invoices form from the ribbon.
    QWidget* AbrirFacturas() {
        if (!r->PulsarOpcion(kFacturas)) {
            for (const OpcionCinta& o : r->OpcionesCinta(kPestanasFijas)) {
                if (o.Texto != "Facturas") continue;
                r->PulsarPestana(o.Pestana);
                for (const OpcionCinta& p : r->OpcionesPestanaActual())
                    if (p.Texto == o.Texto) r->Pulsar(p.Boton);
                break;
            }
        }
        return r->EsperarFormulario(kFacturas);
    }
    // The customer's card on its history page, the invoices tab, its first
    // line clicked. False (with the failure added) when a step fails.
    bool ElegirFacturaDelHistorico() {
        QWidget* f = AbrirFormulario("Clientes", "Clientes");
        if (!f || !r->EscribirEn("Código", "1")) return false;
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 5000)) {
            ADD_FAILURE() << "customer 1 is not read";
            return false;
        }
        if (!r->PulsarPestana("Historico", f) || !r->PulsarPestana("Facturas", f)) return false;
        QAbstractItemView* lineas = nullptr;
        Recorrido::Esperar(
            [&] {
                for (auto* g : f->findChildren<QAbstractItemView*>())
                    if (!lineas && g->isVisible() && g->model() && g->model()->rowCount() == 1 &&
                        dynamic_cast<TTabla*>(g))
                        lineas = g;
                return lineas != nullptr;
            },
            5000);
        r->Captura("historico del cliente");
        if (!lineas) {
            ADD_FAILURE() << "the history shows no invoice: " << Recorrido::TextosVisibles(f).join(" | ").toStdString();
            return false;
        }
        QTest::mouseClick(lineas->viewport(), Qt::LeftButton, {}, lineas->visualRect(lineas->model()->index(0, 1)).center());
        return true;
    }
};

TEST_F(RecorridoRestricciones, LaFacturaDelHistoricoDelClienteSeAbreConUnClic) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The customer card shows the invoices on its history page.
    ASSERT_TRUE(MarcarParametro("Visualizar histórico en la ficha del cliente", [&](QWidget* f) {
        auto h = r->CuandoAparezcaTitulo("Parametrización del historico", [&](QWidget& v) {
            // The box beside its caption "Facturas".
            QWidget* campo = r->Campo("Facturas", &v);
            QCheckBox* caja = campo ? qobject_cast<QCheckBox*>(campo) : nullptr;
            if (campo && !caja) caja = campo->findChild<QCheckBox*>();
            EXPECT_TRUE(caja && r->Pulsar(caja)) << "no box for \"Facturas\"";
            r->Captura("historico de facturas");
            r->Tecla(Qt::Key_F1);
            r->Cerrar(&v);
        });
        return r->PulsarBoton("Histórico clientes", f) && h->Atendida;
    }));
    // Customer 1 and an invoice of ten screws (151,25).
    ASSERT_TRUE(GrabarClienteYTornillo());
    QWidget* f = AbrirFacturas();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    ASSERT_TRUE(r->EscribirEn("Cantidad", "10"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    r->Tecla(Qt::Key_F1);
    r->Captura("factura grabada");
    ASSERT_TRUE(r->Cerrar(f));

    // The invoice picked on the customer's history opens; paid in cash, it
    // was collected as it was saved, which the form says as it reads it.
    auto cobrada = r->EsperarMensaje("La factura tiene recibos cobrados, no se podrá modificar.");
    ASSERT_TRUE(ElegirFacturaDelHistorico());
    f = r->EsperarFormulario(kFacturas, 5000);
    ASSERT_NE(f, nullptr) << "the invoice of the history does not open";
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    EXPECT_TRUE(Recorrido::Esperar([&] { return cobrada->Atendida && !Recorrido::VentanaModal(); }, 5000));
    r->Captura("factura del historico");
}

}  // namespace
