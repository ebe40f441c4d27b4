// An invoice's receipt collected and printed from the ribbon: a bank account,
// a customer, an article and an invoice paid by direct debit typed and saved; in "Acceso a
// Recibos" the invoice's receipt found, collected in full into the account
// and printed on the workstation's line printer (the raw queue of the local
// CUPS server, scripts/peers/cups.sh), whose device receives TEMP.TXT byte
// for byte, while the next invoice begun under it keeps what was typed;
// read again, the invoice says it has collected receipts. Only keys and
// clicks on what the windows show.
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLockFile>
#include <QRadioButton>
#include <QTest>

#include "journeys/Cobros.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;
using namespace vkt::recorrido::cobros;

namespace {

class RecorridoCobroRecibo : public RecorridosCobros {
protected:
    void Preparar(Recorrido& R) override {
        servidor_ = test::ServidorImpresionPruebas();
        if (!servidor_.Disponible()) return;
        R.ConfigurarPuesto({"IMATRICIAL=" + servidor_.Cola});
        // The printer form is an installed print model like any other.
        const QString carpeta = R.DiscoC() + "/VKT/VKTGES";
        QDir().mkpath(carpeta);
        QFile::copy(QString(VKT_FUENTES) + "/resources/modelos/VKTGES.RAV", carpeta + "/VKTGES114.RAV");
    }
    test::ServidorImpresion servidor_;
};

TEST_F(RecorridoCobroRecibo, ElReciboDeUnaFacturaSeCobraSeImprimeYLaFacturaLoMuestra) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/peers/cups.sh start)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);

    // The line printer's bill of exchange, model 114, in the print parameters.
    QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Parámetros de Impresión", f));
    auto* modelo = qobject_cast<QComboBox*>(r->Campo("Modelo Impresión", f));
    ASSERT_NE(modelo, nullptr);
    r->Pulsar(modelo);
    r->Tecla(Qt::Key_End);
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(r->EscribirEn("Nº Impreso", "114"));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    ASSERT_TRUE(GrabarCuentaYCliente());
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));

    // The invoice of ten units, 151,25 with VAT.
    f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    // By direct debit: one receipt due on the invoice's date, pending.
    const QString factura = TeclearFactura(f, "1", "77", "10", "151,25", "2");
    ASSERT_FALSE(factura.isEmpty());
    // The next invoice begun and left open under the receipts.
    QWidget* facturas = f;
    ASSERT_TRUE(EscribirAlLlegar("Cliente", "1", facturas));
    const QString siguiente = TextoDe(r->Campo("Nº Factura", facturas));

    // Its receipt found, collected in full and printed with F5.
    f = AbrirFormulario("Recibos", "Acceso a Recibos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Nº Factura", factura, true, f->findChild<QWidget*>("Tablero2")));
    r->Tecla(Qt::Key_F4);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Filas(f, "TablaRecibos") == 1; }, 5000)) << Filas(f, "TablaRecibos");
    ASSERT_TRUE(Recorrido::PulsarFila(f, "TablaRecibos", 0));
    ASSERT_TRUE(r->Pulsar(f->findChild<QRadioButton*>("ReciboCompleto")));
    ASSERT_TRUE(r->EscribirEn("Cuenta Cobro", "1", true, f->findChild<QGroupBox*>("GrupoCobro")));
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "BANCO DE PRUEBA"));
    r->Captura("cobro completo");
    test::EscribirBytes(servidor_.Salida, {});
    r->Tecla(Qt::Key_F5);
    // Saved and printed: the pending list has it no more.
    EXPECT_TRUE(Recorrido::Esperar([&] { return !Recorrido::VentanaModal() && Filas(f, "TablaRecibos") == 0; }, 20000))
        << r->Imprevistos().join(" | ").toStdString();
    r->Captura("recibo cobrado");
    const QByteArray temp = test::LeerBytes(r->DiscoC() + "/VKT/TEMP.TXT");
    ASSERT_FALSE(temp.isEmpty()) << "the receipt was not printed";
    EXPECT_TRUE(temp.contains("151,25")) << temp.toStdString();
    test::EsperarColaVacia(servidor_.Cola);
    EXPECT_EQ(test::LeerBytes(servidor_.Salida), temp);
    // The collection saved leaves the receipts window in front, and the
    // invoice begun under it as it was typed.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(r->FormularioActivo(), f);
    EXPECT_EQ(TextoDe(r->Campo("Cliente", facturas)), "1");
    EXPECT_EQ(TextoDe(r->Campo("Nº Factura", facturas)), siguiente);
    ASSERT_TRUE(r->Cerrar(f));
    // Closed, it gives the front back to the invoice.
    EXPECT_EQ(r->FormularioActivo(), facturas);
    EXPECT_EQ(TextoDe(r->Campo("Cliente", facturas)), "1");
    r->Captura("la factura empezada tras cobrar");
    // Closing it asks, for what was typed is not saved.
    auto cerrar = r->EsperarMensaje("Confirme si desea cerrar la ventana", "Sí");
    ASSERT_TRUE(r->Cerrar(facturas));
    EXPECT_TRUE(cerrar->Atendida);
    r->Retirar(cerrar);

    // The invoice read again says its receipts are collected.
    f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    auto aviso = r->EsperarMensaje("recibos cobrados");
    ASSERT_TRUE(r->EscribirEn("Nº Factura", factura));
    EXPECT_TRUE(Recorrido::Esperar([&] { return aviso->Atendida; }, 5000)) << r->Imprevistos().join(" | ").toStdString();
    r->Captura("factura con recibo cobrado");
}

}  // namespace
