// A customer order on the dot-matrix printer form 114: the workstation's
// "IMATRICIAL" printer is the raw queue of the local CUPS server
// (scripts/peers/cups.sh), model 114 is set in "Parámetros", and an order is
// typed in the orders form, saved and printed to the printer from
// "Generación de documentos". What the queue's device receives is TEMP.TXT
// byte for byte. Only keys and clicks on what the windows show.
#include <QComboBox>
#include <QLockFile>

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoPedidoMatricial : public Recorridos {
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

TEST_F(RecorridoPedidoMatricial, UnPedidoEnElImpresoCientoCatorceLlegaALaCola) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    if (!servidor_.Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/peers/cups.sh start)";
    QLockFile cerrojo(QDir::temp().filePath("vkt-cups-" + servidor_.Cola + ".lock"));
    cerrojo.setStaleLockTime(0);
    ASSERT_TRUE(cerrojo.lock());

    // Model 114 in the print parameters.
    QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Parámetros de Impresión", f));
    auto* modelo = qobject_cast<QComboBox*>(r->Campo("Modelo impresión", f));
    ASSERT_NE(modelo, nullptr);
    r->Pulsar(modelo);
    r->Tecla(Qt::Key_End);
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(r->Escribir("Nº impreso", "114"));
    r->Captura("modelo 114");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // The order: 10 x 12,50 at 21 %, 151,25, saved and read again.
    int pedido = 0;
    f = GrabarPedidoLeido(pedido);
    ASSERT_NE(f, nullptr);

    // F5, and the printer (F2) in "Generación de documentos".
    test::EscribirBytes(servidor_.Salida, {});
    auto documentos = r->CuandoAparezcaTitulo("Generación de documentos", [&](QWidget&) {
        r->Captura("salida impresora");
        r->Tecla(Qt::Key_F2);
    });
    r->Tecla(Qt::Key_F5);
    ASSERT_TRUE(Recorrido::Esperar([&] { return documentos->Atendida && !Recorrido::VentanaModal(); }, 20000))
        << r->Imprevistos().join(" | ").toStdString();

    const QByteArray impreso = test::LeerBytes(r->DiscoC() + "/VKT/TEMP.TXT");
    ASSERT_FALSE(impreso.isEmpty());
    EXPECT_TRUE(impreso.contains("N\xA7 PEDIDO")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("FERRETERIA DEL PEZ")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("\x0f" "TORNILLO DE PRUEBA")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("151,25")) << impreso.toStdString();
    EXPECT_TRUE(impreso.endsWith("\r\n"));
    test::EsperarColaVacia(servidor_.Cola);
    EXPECT_EQ(test::LeerBytes(servidor_.Salida), impreso);
    r->Captura("pedido impreso");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
