// A till on a company of its own, set up from its windows: the company made
// in "Empresas", a VAT type, the cash payment method typed before the till
// was switched on (so without its till fields), the ticket series, the till
// switched on in "Parámetros", a seller, a customer and two articles, and
// the cash opened with 100. The till names the method to complete and where;
// once completed in "Formas de Pago", a sale of 18,85 paid with 20,00 shows
// the change of 1,15 in "Final de Venta" as the amount is typed, and the
// day's closing with 118,85 counted shows no difference. Then a line left
// from its price without a code is refused with its message, its price
// gone, so that the next article scanned charges its own 12,10; and a price
// typed before the code of a fresh line is the one charged. The tickets are
// read back from the CUPS queue.
#include <QDate>
#include <QLabel>
#include <QLockFile>
#include <QRegularExpression>

#include "journeys/Caja.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::caja;

namespace {

class RecorridoTPVEmpresaNueva : public RecorridosCajaImpresa {
protected:
    // A ticket closed in "Final de Venta" paid as it stands; the bytes the
    // ticket printer was sent.
    QByteArray CerrarYLeerTique(QWidget* f) {
        QWidget* numero = r->Campo("Nº Ticket", f);
        if (!numero) return {};
        const QString antes = ventas::TextoDe(numero);
        test::EscribirBytes(servidor_.Salida, {});
        r->CuandoAparezcaTitulo("Final de Venta", [&](QWidget& w) { r->PulsarBoton("Aceptar", &w); });
        if (!r->PulsarBoton("Cerrar ", f)) return {};
        if (!Recorrido::Esperar([&] { return ventas::TextoDe(numero) != antes; }, 8000)) {
            ADD_FAILURE() << "the ticket was not saved: " << r->Imprevistos().join(" | ").toStdString();
            return {};
        }
        if (!test::EsperarColaVacia(servidor_.Cola) ||
            !Recorrido::Esperar([&] { return QFileInfo(servidor_.Salida).size() > 0; }, 20000))
            return {};
        return test::LeerBytes(servidor_.Salida);
    }
};

TEST_F(RecorridoTPVEmpresaNueva, ElTPVPideCompletarLaFormaDePagoYCuadraLaCaja) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);

    // ---- the company and its masters, the till still off ----
    ASSERT_TRUE(CrearEmpresaConIVA("TPV2", "FERRETERIA NUEVA SL")) << r->Imprevistos().join(" | ").toStdString();
    // The cash method, made while the till is off: its till fields are not shown.
    QWidget* f = AbrirFormulario("Formas de Pago", "Forma de Pago");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(r->Campo("Tipo de pago", f), nullptr);
    ASSERT_TRUE(TeclearCodigo(f, "1"));
    ASSERT_TRUE(r->Escribir("Nombre", "CONTADO"));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(GrabarSerieTiques());
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();

    // ---- the till switched on, with what a shop's day needs ----
    ASSERT_TRUE(EncenderTPV("T", servidor_.Cola));
    f = AbrirFormulario("Clientes", "Clientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TeclearCodigo(f, "1"));
    ASSERT_TRUE(r->Escribir("Nombre", "CLIENTE DE CONTADO"));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(ClienteTPV("1"));
    ASSERT_TRUE(GrabarVendedor("ANA"));
    // the method and the seller that now exist, the till's defaults
    ASSERT_TRUE(DefectosTPV("1", "1"));
    // 15,58 and 10 before VAT ring 18,85 and 12,10.
    ASSERT_TRUE(GrabarArticuloConBarras("77", "TORNILLO DE PRUEBA", "15,58", "8410000000016"));
    ASSERT_TRUE(GrabarArticuloConBarras("78", "TUERCA DE PRUEBA", "10", "8410000000023"));
    ASSERT_TRUE(AbrirCaja("100")) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();

    // ---- the till names the method to complete, before any sale ----
    Espera aviso = r->EsperarMensaje("CONTADO");
    f = AbrirFormulario("Ventas", "Introducción de ventas TPV");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(Recorrido::Esperar([&] { return aviso->Atendida; }, 8000)) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(aviso->Textos.join(" ").contains("Formas de Pago")) << aviso->Textos.join(" | ").toStdString();
    r->Captura("el tpv pide completar la forma de pago");
    ASSERT_TRUE(r->Cerrar(f));
    f = AbrirFormulario("Formas de Pago", "Forma de Pago");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TeclearCodigo(f, "1"));
    ASSERT_TRUE(r->Pulsar(r->Campo("TPV", f)));
    ASSERT_TRUE(ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Tipo de pago", f)), "Efectivo"));
    r->Captura("forma de pago completada");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // ---- 18,85 paid with 20,00: the change shows as the amount is typed ----
    f = AbrirFormulario("Ventas", "Introducción de ventas TPV");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "ANA")) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "CONTADO")) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    Escanear("8410000000016");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "18,85 €"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("tique de 18,85");
    bool cambio = false, dentro = false;
    r->CuandoAparezcaTitulo("Final de Venta", [&](QWidget& w) {
        if (!r->FocoEn("Importe", &w)) return;
        r->Teclear("20");
        cambio = Recorrido::Esperar([&] { return Recorrido::MuestraTexto(&w, "1,15 €"); }, 3000);
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8("1,15 €")) dentro = Recorrido::EnVista(l);
        r->Captura("cambio de 1,15 en el final de venta");
        r->Tecla(Qt::Key_Return);
        r->PulsarBoton("Aceptar", &w);
    });
    QWidget* numero = r->Campo("Nº Ticket", f);
    ASSERT_NE(numero, nullptr);
    ASSERT_TRUE(r->PulsarBoton("Cerrar ", f));
    EXPECT_TRUE(cambio) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(dentro);
    ASSERT_TRUE(Recorrido::Esperar([&] { return ventas::TextoDe(numero) == "2"; }, 8000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(test::EsperarColaVacia(servidor_.Cola));

    // ---- the day's closing: the cash counted is the cash there is ----
    f = AbrirFormulario("Cierre de caja", "Cierre de Caja");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(GenerarCierre(f, "118,85")) << r->Imprevistos().join(" | ").toStdString();
    const QString cierre = ImprimirAlaCola();
    ASSERT_FALSE(cierre.isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(cierre.contains(QRegularExpression("IMPORTE EN CAJA\\s+118,85"))) << cierre.toStdString();
    EXPECT_TRUE(cierre.contains(QRegularExpression("CIERRE DE CAJA\\s+118,85"))) << cierre.toStdString();
    // No difference: the line carries no amount (or a zero).
    EXPECT_TRUE(cierre.contains(QRegularExpression("DIFERENCIA[ \\t]*(0,00)?[ \\t]*\\n"))) << cierre.toStdString();
    r->Captura("cierre sin diferencia");
    ASSERT_TRUE(r->Cerrar(f));

    // ---- a line refused for its missing code: its price goes with it ----
    f = AbrirFormulario("Ventas", "Introducción de ventas TPV");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->IrA("P.V.P.", f));
    const Espera rechazo = r->EsperarMensaje(QString::fromUtf8("Indique el código del artículo"));
    ASSERT_TRUE(r->Escribir("P.V.P.", "2,50", true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return rechazo->Atendida; }, 5000)) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::Esperar([&] { return r->FocoEn(QString::fromUtf8("Código Barras"), f); }, 3000))
        << Recorrido::TituloFoco().toStdString();
    r->Captura("linea sin codigo rechazada");
    Escanear("8410000000023");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "12,10 €"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    QByteArray tique = CerrarYLeerTique(f);
    EXPECT_TRUE(tique.contains("TUERCA DE PRUEBA")) << tique.toStdString();
    EXPECT_TRUE(tique.contains("12,10")) << tique.toStdString();
    EXPECT_FALSE(tique.contains("2,50")) << tique.toStdString();

    // ---- a price typed before the code of a fresh line is charged ----
    ASSERT_TRUE(r->EscribirEn("P.V.P.", "9", false, f));
    ASSERT_TRUE(r->PulsarCampo(QString::fromUtf8("Código Barras"), f));
    Escanear("8410000000023");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "9,00 €"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    tique = CerrarYLeerTique(f);
    EXPECT_TRUE(tique.contains("TUERCA DE PRUEBA")) << tique.toStdString();
    EXPECT_TRUE(tique.contains("9,00")) << tique.toStdString();
    EXPECT_FALSE(tique.contains("12,10")) << tique.toStdString();
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
