// The print models a fresh installation ships: every number a document
// prints with is accepted in "Parámetros de Impresión" (model 18 and the
// designed ones among them) and stays chosen, and the designed model 114
// prints an order and a quotation to PDF while model 119 prints the
// quotation on the standard layout; model 18 sends a delivery note, an order
// and a quotation to the workstation's plain-text printer (the raw queue of
// the local CUPS server). Nothing is copied into the installation by the
// journey. Only keys and clicks on what the windows show.
#include <QLockFile>

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoModelosInstalados : public Recorridos {
protected:
    // The model number the parameters show, read in a new parameters window.
    QString NumeroElegido() {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("Parámetros de Impresión", f)) return QString();
        const QString n = TextoDe(r->Campo("Nº Impreso")).trimmed();
        r->Cerrar(f);
        return n;
    }
};

TEST_F(RecorridoModelosInstalados, CadaModeloInstaladoSeAdmiteEnLosParametros) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    for (int modelo : {18, 112, 114, 119, 120, 124, 131, 132, 2, 16}) {
        SCOPED_TRACE(modelo);
        // A refused number would show "El impreso indicado no está instalado.",
        // an unexpected message that fails the journey.
        ASSERT_TRUE(ElegirModeloImpresion(modelo));
        EXPECT_EQ(NumeroElegido(), QString::number(modelo));
        EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    }
    EXPECT_TRUE(r->SigueVivo());
}

TEST_F(RecorridoModelosInstalados, ElModeloDisenadoCientoCatorceImprimePedidoYPresupuesto) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(ElegirModeloImpresion(114, [&](QWidget*) { return r->Pulsar(r->Campo("Pedido Valorado")); }));

    // The order: 10 x 12,50 at 21 %, 151,25, on the design.
    int pedido = 0;
    QWidget* f = GrabarPedidoLeido(pedido);
    ASSERT_NE(f, nullptr);
    QString texto = ImprimirAPdf([&] { r->Tecla(Qt::Key_F5); });
    for (const char* t : {"PEDIDO", "TORNILLO DE PRUEBA", "FERRETERIA DEL PEZ", "TOTAL PEDIDO", "151,25 €"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    r->Captura("pedido modelo 114 en pdf");
    ASSERT_TRUE(r->Cerrar(f));

    // The quotation: four screws, 60,50.
    int presupuesto = 0;
    {
        f = AbrirFormulario("Presupuestos", "Introducción de Presupuestos a clientes");
        ASSERT_NE(f, nullptr);
        presupuesto = TextoDe(r->Campo("Nº Presupuesto")).toInt();
        ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
        EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000));
        ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
        EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 3000));
        ASSERT_TRUE(r->EscribirEn("Unidades", "4"));
        for (int i = 0; i < 3; ++i) r->Tecla(Qt::Key_Return);
        ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "60,50"); }, 5000));
        r->Tecla(Qt::Key_F1);
        ASSERT_TRUE(r->Cerrar(f));
    }
    const auto imprimir = [&](int modelo) {
        f = AbrirFormulario("Presupuestos", "Introducción de Presupuestos a clientes");
        if (!f || !r->EscribirEn("Nº Presupuesto", QString::number(presupuesto)) ||
            !Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "60,50"); }, 5000))
            return QString();
        const QString t = ImprimirAPdf([&] { r->Tecla(Qt::Key_F5); });
        r->Captura(QString("presupuesto modelo %1 en pdf").arg(modelo));
        r->Cerrar(f);
        return t;
    };
    texto = imprimir(114);
    for (const char* t : {"PRESUPUESTO", "TORNILLO DE PRUEBA", "FERRETERIA DEL PEZ", "60,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // Model 119 away from the printer: the standard layout.
    ASSERT_TRUE(ElegirModeloImpresion(119));
    texto = imprimir(119);
    for (const char* t : {"Nº PRESUP.:", "TORNILLO DE PRUEBA", "60,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString("/%1").arg(presupuesto))) << texto.toStdString();
    EXPECT_TRUE(r->SigueVivo());
}

class RecorridoModeloDieciocho : public Recorridos {
protected:
    void Preparar(Recorrido& R) override {
        servidor_ = test::ServidorImpresionPruebas();
        if (servidor_.Disponible()) R.ConfigurarPuesto({"IMATRICIAL=" + servidor_.Cola});
    }
    // Prints the document on screen with F5: a model without e-mail goes to
    // the printer at once, without the output choice. What the queue's
    // device received.
    QByteArray ImprimirEnImpresora() {
        test::EscribirBytes(servidor_.Salida, {});
        r->Tecla(Qt::Key_F5);
        Recorrido::Esperar([&] { return !test::LeerBytes(servidor_.Salida).isEmpty(); }, 20000);
        test::EsperarColaVacia(servidor_.Cola);
        return test::LeerBytes(servidor_.Salida);
    }
    test::ServidorImpresion servidor_;
};

TEST_F(RecorridoModeloDieciocho, AlbaranPedidoYPresupuestoEnLaImpresoraDeTexto) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/peers/cups.sh start)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(ElegirModeloImpresion(18, [&](QWidget*) {
        return r->Pulsar(r->Campo("Pedido Valorado")) && r->Pulsar(r->Campo("Albaran Valorado"));
    }));

    // The order: 10 x 12,50 at 21 %, 151,25.
    int pedido = 0;
    QWidget* f = GrabarPedidoLeido(pedido);
    ASSERT_NE(f, nullptr);
    QByteArray impreso = ImprimirEnImpresora();
    // A form of 66 lines: the header, the detail and the totals column.
    EXPECT_EQ(impreso.count("\r\n"), 66) << impreso.toStdString();
    for (const char* t : {"FERRETERIA DEL PEZ", "TORNILLO DE PRUEBA", "151,25"})
        EXPECT_TRUE(impreso.contains(t)) << t << "\n" << impreso.toStdString();
    r->Captura("pedido modelo 18");
    ASSERT_TRUE(r->Cerrar(f));

    // A delivery note of the same ten screws.
    f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
    ASSERT_NE(f, nullptr);
    if (TextoDe(r->Campo("Serie")).trimmed().isEmpty()) {
        ASSERT_TRUE(r->EscribirEn("Serie", "A"));
    }
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    ASSERT_TRUE(r->EscribirEn("Unidades", "10"));
    for (int i = 0; i < 2; ++i) r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    impreso = ImprimirEnImpresora();
    EXPECT_EQ(impreso.count("\r\n"), 66) << impreso.toStdString();
    for (const char* t : {"FERRETERIA DEL PEZ", "TORNILLO DE PRUEBA", "125,00", "151,25"})
        EXPECT_TRUE(impreso.contains(t)) << t << "\n" << impreso.toStdString();
    r->Captura("albaran modelo 18");
    ASSERT_TRUE(r->Cerrar(f));

    // A quotation of four.
    f = AbrirFormulario("Presupuestos", "Introducción de Presupuestos a clientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 3000));
    ASSERT_TRUE(r->EscribirEn("Unidades", "4"));
    for (int i = 0; i < 3; ++i) r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "60,50"); }, 5000));
    impreso = ImprimirEnImpresora();
    for (const char* t : {"FERRETERIA DEL PEZ", "TORNILLO DE PRUEBA", "60,50"})
        EXPECT_TRUE(impreso.contains(t)) << t << "\n" << impreso.toStdString();
    r->Captura("presupuesto modelo 18");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
