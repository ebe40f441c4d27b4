// A delivery note through its output functions, on the default
// installation: collections by delivery note switched on, a bank account, a
// note of ten units typed and saved, collected in part from "Cobrar
// Albaran", invoiced from "Generar Factura" and printed to PDF from
// "Imprimir Albarán". Only keys and clicks on what the windows show.
#include "journeys/Ventas.h"

#include <QDate>
#include <QAbstractItemView>
#include <QTest>

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoAlbaranSalida : public Recorridos {};

TEST_F(RecorridoAlbaranSalida, UnAlbaranSeCobraSeFacturaYSeImprimeEnPDF) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(MarcarParametro("Gestion de Cobros de albaranes"));
    ASSERT_TRUE(GrabarClienteYTornillo());
    QWidget* f = AbrirFormulario("Cuentas Bancarias", "Cuentas Bancarias");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "1"));
    ASSERT_TRUE(r->EscribirEn("Nombre", "CAJA DE LA TIENDA"));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // The note: 10 x 12,50 at 21 %, 151,25, paid by direct debit (nothing
    // collected as it is saved); saved and read again.
    f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
    ASSERT_NE(f, nullptr);
    if (TextoDe(r->Campo("Serie")).trimmed().isEmpty()) ASSERT_TRUE(r->EscribirEn("Serie", "A"));
    QWidget* numero = r->Campo("Nº Albarán");
    ASSERT_NE(numero, nullptr);
    const int nota = TextoDe(numero).toInt();
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000));
    ASSERT_TRUE(r->EscribirEn("Forma Pago", "2"));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    ASSERT_TRUE(r->EscribirEn("Unidades", "10"));
    for (int i = 0; i < 2; ++i) r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == nota + 1; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    const auto leer = [&] {
        r->EscribirEn("Nº Albarán", QString::number(nota));
        return Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000);
    };
    ASSERT_TRUE(leer());

    // A part collected: the remainder proposed, lowered to 100, paid with 120.
    bool cobro = false;
    auto dialogoCobro = r->CuandoAparezcaTitulo("Introducción de Cobro del Albarán", [&](QWidget& d) {
        cobro = Recorrido::MuestraTexto(&d, "151,25");
        r->EscribirEn("Importe", "100", true, &d);
        r->EscribirEn("Cuenta Cobro", "1", true, &d);
        r->EscribirEn("Entregado", "120", true, &d);
        Recorrido::Esperar([&] { return Recorrido::MuestraTexto(&d, "20,00") || Recorrido::MuestraTexto(&d, "20"); },
                           3000);
        r->Captura("cobro del albaran");
        r->Pulsar(r->BotonConPista("Realizar cobro", &d));
    });
    ASSERT_TRUE(r->Pulsar(r->BotonConPista("Cobrar Albaran", f)));
    ASSERT_TRUE(Recorrido::Esperar([&] { return dialogoCobro->Atendida && !Recorrido::VentanaModal(); }, 10000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(cobro);
    // The save records the collection.
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == nota + 1; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(leer());
    r->Captura("albaran cobrado en parte");

    // Invoiced from its dialog: the invoice is not printed here.
    bool facturado = false;
    auto serieFacturas = r->EsperarMensaje("no es de Tipo Facturas", "Sí");
    auto dialogoFactura = r->CuandoAparezcaTitulo("Facturación de Albarán", [&](QWidget& d) {
        if (TextoDe(r->Campo("Serie", &d)).isEmpty()) r->EscribirEn("Serie", "A", true, &d);
        Recorrido::Esperar([&] { return TextoDe(r->Campo("Factura", &d)).toInt() > 0; }, 3000);
        if (QWidget* imprimir = r->Campo("Imprimir Factura", &d)) r->Pulsar(imprimir);
        r->Captura("facturacion del albaran");
        facturado = r->Pulsar(r->BotonConPista("Generar Factura", &d));
    });
    // The program names the invoice it wrote.
    auto generada = r->EsperarMensaje("Generada la factura " + QString::number(QDate::currentDate().year()) + "/A/");
    ASSERT_TRUE(r->Pulsar(r->BotonConPista("Generar Factura", f)));
    ASSERT_TRUE(Recorrido::Esperar([&] { return dialogoFactura->Atendida && !Recorrido::VentanaModal(); }, 15000))
        << r->Imprevistos().join(" | ").toStdString();
    r->Retirar(serieFacturas);
    EXPECT_TRUE(facturado);
    EXPECT_TRUE(Recorrido::Esperar([&] { return generada->Atendida && !Recorrido::VentanaModal(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    // Read again, the note says it is invoiced.
    auto aviso = r->EsperarMensaje("facturado");
    ASSERT_TRUE(leer());
    EXPECT_TRUE(Recorrido::Esperar([&] { return aviso->Atendida && !Recorrido::VentanaModal(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    r->Captura("albaran facturado");
    // Its page of collections lists the one collection, of 100 into the account.
    ASSERT_TRUE(r->PulsarPestana("Cobros", f));
    auto* cobros = f->findChild<QAbstractItemView*>("Tabla3");
    ASSERT_NE(cobros, nullptr);
    EXPECT_TRUE(Recorrido::Esperar([&] { return cobros->model() && cobros->model()->rowCount() == 1; }, 5000));
    EXPECT_TRUE(Recorrido::MuestraTexto(cobros, "CAJA DE LA TIENDA"));
    EXPECT_TRUE(Recorrido::MuestraTexto(cobros, "100")) << Recorrido::TextosVisibles(cobros).join(" | ").toStdString();
    r->Captura("cobros del albaran");
    ASSERT_TRUE(r->PulsarPestana("Detalle Albarán", f));

    // Printed to PDF from "Generación de documentos".
    const QString texto = ImprimirAPdf([&] { ASSERT_TRUE(r->Pulsar(r->BotonConPista("Imprimir Albarán", f))); });
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains("TORNILLO DE PRUEBA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("FERRETERIA DEL PEZ")) << texto.toStdString();
    r->Captura("albaran en pdf");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
