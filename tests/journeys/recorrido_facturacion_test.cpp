// The general invoicing run from the menu: two delivery notes of one
// customer typed and saved, the run started with F1 in "Facturacion
// general", and the invoice it wrote opened in the invoices form with the
// lines of both notes. Only keys and clicks on what the windows show.
#include "journeys/Ventas.h"

#include <QRegularExpression>

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoFacturacion : public Recorridos {
protected:
    // One note of Unidades of article 77 for customer 1; its number, 0 when a step failed.
    int Albaran(const QString& Unidades) {
        QWidget* f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
        if (!f) return 0;
        if (TextoDe(r->Campo("Serie")).trimmed().isEmpty()) r->EscribirEn("Serie", "AL");
        const int numero = TextoDe(r->Campo("Nº Albarán")).toInt();
        if (!r->EscribirEn("Cliente", "1") || !r->EscribirEn("Artículo", "77") || !r->EscribirEn("Unidades", Unidades))
            return 0;
        for (int i = 0; i < 2; ++i) r->Tecla(Qt::Key_Return);
        r->Tecla(Qt::Key_F1);
        const bool grabado =
            Recorrido::Esperar([&] { return TextoDe(r->Campo("Nº Albarán")).toInt() == numero + 1; }, 5000);
        r->Captura("albaran " + QString::number(numero) + " grabado");
        return r->Cerrar(f) && grabado ? numero : 0;
    }
};

TEST_F(RecorridoFacturacion, DosAlbaranesDeUnClienteEnUnaFactura) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());
    const int nota1 = Albaran("10"), nota2 = Albaran("4");
    ASSERT_GT(nota1, 0);
    ASSERT_GT(nota2, 0);

    QWidget* f = AbrirFormulario("Facturación general", "Facturacion general");
    ASSERT_NE(f, nullptr);
    QWidget* primera = r->Campo("Nº 1ª Factura");
    ASSERT_NE(primera, nullptr);
    const int numero = TextoDe(primera).toInt();
    ASSERT_GT(numero, 0) << "the default series A proposes its next number";
    r->Captura("facturacion general");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(primera).toInt() == numero + 1; }, 10000))
        << "shown: " << TextoDe(primera).toStdString();
    r->Captura("facturacion hecha");
    ASSERT_TRUE(r->Cerrar(f));

    f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    if (TextoDe(r->Campo("Serie")).trimmed() != "A") ASSERT_TRUE(r->EscribirEn("Serie", "A"));
    // The notes' cash payment collected the invoice as it was written.
    ASSERT_TRUE(LeerFacturaCobrada(f, QString::number(numero)));
    // 14 x 12,50 at 21 %: base 175,00, VAT 36,75, total 211,75; the lines of both notes.
    const auto leida = [&] {
        return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ") && Recorrido::MuestraTexto(f, "175,00") &&
               Recorrido::MuestraTexto(f, "211,75");
    };
    EXPECT_TRUE(Recorrido::Esperar(leida, 5000)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    // A text line naming each note, then its line (10 and 4 units).
    const QString textos = Recorrido::TextosVisibles(f).join(" | ");
    for (const auto& [nota, importe] : {std::pair{nota1, "125,00"}, {nota2, "50,00"}})
        EXPECT_TRUE(textos.contains(QRegularExpression(QStringLiteral("Alb Nº \\d+/AL/%1 fecha: [^|]+\\| \\d+ \\| 77 \\| "
                                                                      "TORNILLO DE PRUEBA \\| \\d+ \\| 12,50 \\| %2")
                                                           .arg(nota)
                                                           .arg(QLatin1String(importe)))))
            << textos.toStdString();
    r->Captura("factura de los dos albaranes");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
