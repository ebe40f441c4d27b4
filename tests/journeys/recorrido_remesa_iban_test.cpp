// A remittance whose receipt carries an IBAN with wrong check digits, as a
// shop meets it: the customer's IBAN typed wrong and kept when the form
// warns, an invoice of it, and its receipt remitted. F8 names the receipt
// and the customer whose IBAN is not valid and writes no file. The user
// mends it where the account lives: the remittance is deleted (its receipt
// pending again), the receipt's account corrected with "Cambio Condiciones"
// (F8) in "Acceso a Recibos", and a new remittance of it writes a SEPA XML
// file that the pain.008.001.02 schema accepts.
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

#include "banking/LectorRemesas.h"
#include "journeys/Cobros.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;
using namespace vkt::recorrido::cobros;

namespace {

class RecorridoRemesaIban : public RecorridosCobros {
protected:
    // The company's tax id and the folder of the remittance files, made with
    // the "..." of its field.
    bool ParametrosConCarpeta() {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->EscribirEn("N.I.F.", "B12345674") || !r->PulsarPestana("Facturación", f)) return false;
        auto selector = r->CuandoAparezca(
            "the folder chooser", [](QWidget& w) { return w.windowTitle().startsWith("Selección de carpeta"); },
            [this](QWidget& v) {
                auto nombre = r->CuandoAparezcaTitulo("Nueva carpeta", [this](QWidget&) {
                    r->Teclear("REMESAS");
                    r->Tecla(Qt::Key_Return);
                });
                r->PulsarBoton("Nueva carpeta", &v);
                Recorrido::Esperar([&] { return nombre->Atendida && Recorrido::VentanaModal() == &v; }, 3000);
                r->PulsarBoton("Aceptar", &v);
            });
        if (!r->Pulsar(f->findChild<QToolButton*>("RutaNorma19Carpeta"))) return false;
        if (!Recorrido::Esperar([&] { return selector->Atendida && !Recorrido::VentanaModal(); }, 8000)) return false;
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // The files the remittances wrote.
    QStringList Ficheros() const { return QDir(r->DiscoC() + "/REMESAS").entryList({"*.XML"}, QDir::Files); }
    // A new remittance of the pending receipts into bank account 1, saved
    // with F1 and read again; its number, or "" when a step fails.
    QString RemesaLeida(QWidget* f) {
        QWidget* remesa = r->Campo("Remesa", f);
        if (!remesa) return QString();
        const QString n = TextoDe(remesa);
        if (!r->EscribirEn("Cuenta de Abono", "1", true, f)) return QString();
        r->Tecla(Qt::Key_F5);
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 5000)) return QString();
        r->Tecla(Qt::Key_F1);
        if (!Recorrido::Esperar([&] { return TextoDe(remesa) != n; }, 5000)) return QString();
        if (!r->EscribirEn("Remesa", n, true, f)) return QString();
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 5000)) return QString();
        return n;
    }
};

TEST_F(RecorridoRemesaIban, UnIbanMalNombraElReciboYTrasCorregirloLaRemesaEsValida) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(ParametrosConCarpeta()) << r->Imprevistos().join(" | ").toStdString();

    // The bank account, and a payment at 30 days.
    QWidget* f = AbrirFormulario("Cuentas Bancarias", "Cuentas Bancarias");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "1"));
    r->Teclear("BANCO DE PRUEBA");
    r->Tecla(Qt::Key_Return);
    r->Teclear("ES7921000813610123456789");
    r->Tecla(Qt::Key_Return);
    r->Teclear("CAIXESBBXXX");
    r->Tecla(Qt::Key_Return);
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    f = AbrirFormulario("Formas de Pago", "Forma de Pago");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "3"));
    ASSERT_TRUE(r->EscribirEn("Nombre", "30 DIAS"));
    ASSERT_TRUE(r->EscribirEn("1", "30", true, f->findChild<QWidget*>("PanelDias")));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // The customer's IBAN typed with wrong check digits (48 is right); kept
    // should the form warn.
    f = AbrirFormulario("Clientes", "Clientes");
    ASSERT_NE(f, nullptr);
    const QString cliente = TextoDe(r->Campo("Código", f));
    r->Teclear("FERRETERIA DEL PEZ");
    r->Tecla(Qt::Key_Return);
    r->Teclear("A28000008");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(r->PulsarPestana("Otros Datos", f));
    ASSERT_TRUE(r->EscribirEn("Forma Pago", "3"));
    auto aviso = r->EsperarMensaje("El código IBAN es incorrecto", "Sí");
    ASSERT_TRUE(r->EscribirEn("IBAN", "ES4900490001512345678901"));
    r->Tecla(Qt::Key_F1);
    r->Retirar(aviso);
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));

    // Its invoice, one receipt at 30 days that copies the account.
    f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    const QString serie = TextoDe(r->Campo("Serie", f)).trimmed();
    const QString factura = TeclearFactura(f, cliente, "77", "10", "151,25");
    ASSERT_FALSE(factura.isEmpty());
    ASSERT_TRUE(r->Cerrar(f));

    // The remittance: F8 names the receipt and its customer, and writes nothing.
    f = AbrirFormulario("Remesas", "Remesas Bancarias");
    ASSERT_NE(f, nullptr);
    QString n = RemesaLeida(f);
    ASSERT_FALSE(n.isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    const QString recibo = QStringLiteral("%1.%2.%3.1").arg(QDate::currentDate().year()).arg(serie, factura);
    auto invalido = r->EsperarMensaje("no tiene un IBAN válido");
    r->Tecla(Qt::Key_F8);
    ASSERT_TRUE(Recorrido::Esperar([&] { return invalido->Atendida && !Recorrido::VentanaModal(); }, 10000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(invalido->Textos.contains("El recibo " + recibo + " del cliente FERRETERIA DEL PEZ no tiene un IBAN válido"))
        << invalido->Textos.join(" | ").toStdString();
    EXPECT_FALSE(invalido->Textos.join(" ").contains("Generada")) << invalido->Textos.join(" | ").toStdString();
    EXPECT_TRUE(Ficheros().isEmpty()) << Ficheros().join(", ").toStdString();
    r->Captura("iban no valido");

    // Deleted, so its receipt is pending again.
    ASSERT_TRUE(r->EscribirEn("Remesa", n, true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 5000));
    auto borrar = r->EsperarMensaje("Eliminar la remesa", "Sí");
    r->Tecla(Qt::Key_F2);
    ASSERT_TRUE(Recorrido::Esperar([&] { return borrar->Atendida && !Recorrido::VentanaModal(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The receipt's account corrected with "Cambio Condiciones".
    f = AbrirFormulario("Recibos", "Acceso a Recibos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Nº Factura", factura, true, f->findChild<QWidget*>("Tablero2")));
    r->Tecla(Qt::Key_F4);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Filas(f, "TablaRecibos") == 1; }, 5000))
        << Filas(f, "TablaRecibos") << " receipts";
    ASSERT_TRUE(Recorrido::PulsarFila(f, "TablaRecibos", 0));
    r->Tecla(Qt::Key_F8);
    ASSERT_TRUE(r->EscribirEn("IBAN", "ES2100490001532345678901", true, f->findChild<QWidget*>("GrupoRecibo")));
    r->Captura("cuenta del recibo corregida");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return !Recorrido::VentanaModal(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // A new remittance of it: its SEPA file is written and valid.
    f = AbrirFormulario("Remesas", "Remesas Bancarias");
    ASSERT_NE(f, nullptr);
    n = RemesaLeida(f);
    ASSERT_FALSE(n.isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    auto generada = r->EsperarMensaje("Generada la remesa");
    r->Tecla(Qt::Key_F8);
    EXPECT_TRUE(Recorrido::Esperar([&] { return generada->Atendida && !Recorrido::VentanaModal(); }, 10000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_EQ(Ficheros().size(), 1) << Ficheros().join(", ").toStdString();
    const QString fichero = r->DiscoC() + "/REMESAS/" + Ficheros().first();
    EXPECT_EQ(test::ValidarPain008(fichero), QString());
    EXPECT_EQ(test::Textos(fichero, "IBAN"),
              QStringList({"ES7921000813610123456789", "ES2100490001532345678901"}));
    r->Captura("remesa valida");
    ASSERT_TRUE(r->Cerrar(f));
}

}  // namespace
