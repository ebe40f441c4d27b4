// A customer's receipts grouped and settled from the ribbon: a bank account
// and a customer typed, two pending receipts and a collected advance made in
// "Acceso a Recibos", the two receipts grouped into one, the group receipt
// settled against the advance, and the settlements report printed to PDF.
// Only keys and clicks on what the windows show.
#include <QAbstractItemView>
#include <QDate>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include "journeys/Cobros.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;
using namespace vkt::recorrido::cobros;

namespace {

class RecorridoAgrupacion : public RecorridosCobros {
protected:
    // A new receipt (or advance) of invoice Factura of customer 1 in the receipts form.
    bool NuevoRecibo(QWidget* f, const char* Operacion, const QString& Factura, const QString& Importe,
                     bool Anticipo) {
        auto* op = f->findChild<QRadioButton*>(QString::fromLatin1(Operacion));
        auto* panel = f->findChild<QGroupBox*>("GrupoRecibo");
        if (!op || !panel || !r->Pulsar(op)) return false;
        if (!r->EscribirEn("Serie", "A", true, panel) || !r->EscribirEn("Nº Factura", Factura, true, panel) ||
            !r->EscribirEn("Cliente", "1", true, panel) || !r->EscribirEn("Fecha Vto", vencimiento, true, panel) ||
            !r->EscribirEn("Total Recibo", Importe, true, panel))
            return false;
        if (Anticipo && !r->EscribirEn("Cuenta Cobro", "1", true, f->findChild<QGroupBox*>("GrupoCobro"))) return false;
        r->Captura(QStringLiteral("recibo %1 tecleado").arg(Importe));
        const int antes = Filas(f, "TablaRecibos");
        r->Tecla(Qt::Key_F1);
        // Saved, the list is read again: a pending receipt shows in it, an
        // advance (collected) does not, and the panel is cleared.
        return Recorrido::Esperar(
            [&] {
                return !Recorrido::VentanaModal() && TextoDe(r->Campo("Total Recibo", panel)).isEmpty() &&
                       Filas(f, "TablaRecibos") == antes + (Anticipo ? 0 : 1);
            },
            5000);
    }
    const QString vencimiento = QStringLiteral("30/04/") + QString::number(QDate::currentDate().year());
};

TEST_F(RecorridoAgrupacion, DosRecibosSeAgrupanSeLiquidanContraUnAnticipoYSeImprimeElInforme) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The bank account the advance is collected into, and the customer.
    ASSERT_TRUE(GrabarCuentaYCliente());

    // Two pending receipts of 60,00 and 70,00 and an advance of 100,00.
    QWidget* f = AbrirFormulario("Recibos", "Acceso a Recibos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(NuevoRecibo(f, "NuevoRecibo", "1", "60", false)) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(NuevoRecibo(f, "NuevoRecibo", "1", "70", false)) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(NuevoRecibo(f, "ReciboAnticipo", "2", "100", true)) << r->Imprevistos().join(" | ").toStdString();
    r->Captura("recibos y anticipo");
    ASSERT_TRUE(r->Cerrar(f));

    // The two pending receipts grouped into receipt 1 of invoice 0.
    f = AbrirFormulario("Agrupar recibos", "Acceso a Recibos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(ListarYMarcar(f, 2, 2));
    auto* nuevo = f->findChildren<QGroupBox*>().last();
    ASSERT_TRUE(r->EscribirEn("Serie", "A", true, nuevo));
    ASSERT_TRUE(r->EscribirEn("Forma Pago", "1", true, nuevo));
    ASSERT_TRUE(r->EscribirEn("Fecha Vto", vencimiento, true, nuevo));
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "130")) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("agrupacion preparada");
    auto confirmar = r->EsperarMensaje("Confirmar Agrupar", "Sí");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return confirmar->Atendida && Filas(f, "Tabla1") == 0; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    r->Captura("agrupados");
    ASSERT_TRUE(r->Cerrar(f));

    // The group receipt of 130,00 settled against the advance of 100,00.
    f = AbrirFormulario("Liquidaciones", "Liquidaciones de clientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(ListarYMarcar(f, 2, 2));
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "30")) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("liquidacion preparada");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return Filas(f, "Tabla1") == 0; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    r->Captura("liquidacion grabada");

    // F7 opens the settlements report; its PDF output shows the receipt reduced.
    r->Tecla(Qt::Key_F7);
    QWidget* informe = r->EsperarFormulario("Informe de Liquidaciones de clientes");
    ASSERT_NE(informe, nullptr);
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    QString texto;
    auto visor = r->CuandoAparezcaTitulo(QString::fromUtf8("Visualización de Documento PDF"), [&](QWidget& v) {
            const QStringList pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
            if (!pdfs.isEmpty()) texto = test::TextoPdf(pdfs.front());
            r->Cerrar(&v);
        });
    r->Tecla(Qt::Key_F3);
    Recorrido::Esperar([&] { return !texto.isEmpty() || !FicherosNuevos(r->Casa(), {".pdf"}, antes).isEmpty(); }, 20000);
    r->Retirar(visor);
    if (texto.isEmpty()) {
        const QStringList pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
        ASSERT_FALSE(pdfs.isEmpty()) << "no PDF was written; " << r->Imprevistos().join(" | ").toStdString();
        texto = test::TextoPdf(pdfs.front());
    }
    for (const char* t : {"Informe de Liquidaciones de Clientes", "FERRETERIA DEL PEZ", "Tot.Original", "Nuevo Imp.",
                          "130,00", "30,00", "100,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    r->Captura("informe de liquidaciones");
}

}  // namespace
