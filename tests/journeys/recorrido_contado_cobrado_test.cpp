// A cash sale on the demo company: the customer pays "Contado", which the
// demo collects as the invoice is saved. The invoice typed and saved by
// keys; in "Acceso a Recibos" its receipt is no longer among the pending
// ones but among the collected, with its whole amount collected; read again,
// the invoice says its receipts are collected. The same day at the till: the
// cash opened with 100, a ticket of 18,85 rung up, and the day closed with
// the 118,85 the drawer holds shows no difference (the demo leaves the
// collected invoices out of the till's closing). Only keys and clicks on
// what the windows show.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTest>

#include "journeys/Caja.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;
using namespace vkt::recorrido::caja;

namespace {

// The rows grid Tabla of form f shows; -1 when it has none.
int Filas(QWidget* f, const char* Tabla) {
    auto* g = f->findChild<QAbstractItemView*>(QString::fromLatin1(Tabla));
    return g && g->model() ? g->model()->rowCount() : -1;
}

// The amount a box of form f shows (a box the user reads, not types), ""
// for none.
QString Importe(QWidget* f, const char* Caja) {
    QWidget* caja = f->findChild<QWidget*>(QString::fromLatin1(Caja));
    auto* e = caja ? caja->findChild<QLineEdit*>() : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("(no box)");
}

class RecorridoContadoCobrado : public RecorridosCajaImpresa {};

TEST_F(RecorridoContadoCobrado, LaFacturaAlContadoDejaSuReciboCobradoYLaCajaCuadra) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(GrabarClienteYTornillo());

    // Two screws at 12,50 and 21 %: 30,25, on the customer's cash payment.
    QWidget* f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    const QString factura = TeclearFactura(f, "1", "77", "2", "30,25");
    ASSERT_FALSE(factura.isEmpty());
    ASSERT_TRUE(r->Cerrar(f));

    // Nothing of it is pending; among the collected its receipt is whole.
    f = AbrirFormulario("Recibos", "Acceso a Recibos");
    ASSERT_NE(f, nullptr);
    QWidget* busqueda = f->findChild<QWidget*>("Tablero2");
    ASSERT_TRUE(r->EscribirEn("Nº Factura", factura, true, busqueda));
    r->Tecla(Qt::Key_F4);
    EXPECT_TRUE(Recorrido::Esperar([&] { return Filas(f, "TablaRecibos") == 0; }, 5000)) << Filas(f, "TablaRecibos");
    r->Captura("nada pendiente");
    ASSERT_TRUE(ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Visualización", busqueda)), "Visualizar Cobrados"));
    r->Tecla(Qt::Key_F4);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Filas(f, "TablaRecibos") == 1; }, 5000)) << Filas(f, "TablaRecibos");
    ASSERT_TRUE(Recorrido::PulsarFila(f, "TablaRecibos", 0));
    EXPECT_TRUE(Recorrido::Esperar(
        [&] { return Importe(f, "TotalCobrado") == "30,25" && Importe(f, "TotalPendiente").isEmpty(); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("recibo cobrado al grabar");
    ASSERT_TRUE(r->Cerrar(f));

    // The invoice read again says its receipts are collected.
    f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(LeerFacturaCobrada(f, factura));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "30,25"); }, 5000));
    ASSERT_TRUE(r->Cerrar(f));

    // The till of the same day: a nut at 15,58 and 21 % is a ticket of 18,85.
    ASSERT_TRUE(PrepararTPV("A", servidor_.Cola));
    ASSERT_TRUE(ClienteTPV("1"));
    ASSERT_TRUE(GrabarArticuloConBarras("78", "TUERCA DE PRUEBA", "15,58", "8410000000023"));
    ASSERT_TRUE(AbrirCaja("100")) << r->Imprevistos().join(" | ").toStdString();
    f = AbrirFormulario("Ventas", "Introducción de ventas TPV");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(Vender(f, {"8410000000023"})) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(test::EsperarColaVacia(servidor_.Cola));

    // The closing with what the drawer holds: no difference.
    f = AbrirFormulario("Cierre de caja", "Cierre de Caja");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(GenerarCierre(f, "118,85")) << r->Imprevistos().join(" | ").toStdString();
    const QString texto = ImprimirAlaCola();
    ASSERT_FALSE(texto.isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    // The cash of the ticket alone (the invoice's collection is not the
    // till's), and a difference of nothing, printed blank.
    for (const auto& [titulo, linea] : {std::pair{"APERTURA DE CAJA", "APERTURA DE CAJA 100,00"},
                                        {"MOVIMIENTOS EFECTIVO", "MOVIMIENTOS EFECTIVO 18,85 1"},
                                        {"IMPORTE EN CAJA", "IMPORTE EN CAJA 118,85"},
                                        {"CIERRE DE CAJA", "CIERRE DE CAJA 118,85"}, {"DIFERENCIA", "DIFERENCIA"},
                                        {"TOTAL DE VENTAS TPV", "TOTAL DE VENTAS TPV 18,85 1"}})
        EXPECT_EQ(LineaCon(texto, titulo), linea) << texto.toStdString();
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
