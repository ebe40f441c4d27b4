// An invoice printed on the numbered-label models and on model 7: the model
// chosen in the print parameters, the saved invoice printed from the invoice
// form; the paper models reach the test print queue, model 13 and models 7
// and 8 show their PDF, and model 8 is mailed to the test mail server. Only
// keys and clicks on what the windows show.
#include <QLockFile>

#include "comun/Entorno.h"
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoModelosEtiquetas : public Recorridos {
protected:
    void Preparar(Recorrido& R) override { correo = R.ConfigurarCorreoPruebas("tienda@empresa.example"); }
    bool correo = false;

    QWidget* AbrirFacturas() {
        if (!r->PulsarOpcion("Introducción de Facturas")) {
            for (const OpcionCinta& o : r->OpcionesCinta(kPestanasFijas)) {
                if (o.Texto != "Facturas") continue;
                r->PulsarPestana(o.Pestana);
                for (const OpcionCinta& p : r->OpcionesPestanaActual())
                    if (p.Texto == o.Texto) r->PulsarOpcion(p);
                if (r->EsperarFormulario("Introducción de Facturas", 3000)) break;
                if (QWidget* otro = r->FormularioActivo()) r->Cerrar(otro);
            }
        }
        return r->EsperarFormulario("Introducción de Facturas");
    }
    // The job the queue's device file holds once it is whole.
    static QByteArray Trabajo(const QString& Salida) {
        QByteArray datos;
        Recorrido::Esperar(
            [&] {
                QFile f(Salida);
                if (!f.open(QIODevice::ReadOnly)) return false;
                datos = f.readAll();
                return datos.contains("%%EOF");
            },
            30000);
        return datos;
    }
    // F5 with the PDF viewer expected (after the output choice Tecla when
    // given); the text of the PDF it shows.
    QString EnPantalla(QWidget* f, std::optional<Qt::Key> Tecla) {
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        QString texto;
        std::optional<Espera> documentos;
        if (Tecla) documentos = r->CuandoAparezcaTitulo("Generación de documentos", [&](QWidget&) { r->Tecla(*Tecla); });
        auto visor = r->CuandoAparezca(
            "the PDF viewer",
            [](QWidget& w) { return !Recorrido::EsMensaje(&w) && w.windowTitle() != "Generación de documentos"; },
            [&](QWidget& v) {
                const QStringList pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
                if (!pdfs.isEmpty()) texto = test::TextoPdf(pdfs.front());
                r->Captura("visor");
                r->Cerrar(&v);
            });
        r->Tecla(Qt::Key_F5);
        Recorrido::Esperar([&] { return visor->Atendida && !Recorrido::VentanaModal(); }, 20000);
        if (!visor->Atendida) ADD_FAILURE() << "no PDF viewer; " << r->Imprevistos().join(" | ").toStdString();
        r->Retirar(visor);
        if (documentos) r->Retirar(*documentos);
        (void)f;
        return texto;
    }
};

TEST_F(RecorridoModelosEtiquetas, UnaFacturaEnCadaModeloDeEtiquetas) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    const auto cola = test::ServidorImpresionPruebas();
    ASSERT_TRUE(cola.Disponible()) << "the test print queue is not running (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(cola.Cola);
    ASSERT_TRUE(cerrojo);
    const QByteArray destinoAntes = qgetenv("LPDEST");
    qputenv("LPDEST", cola.Cola.toUtf8());

    ASSERT_TRUE(GrabarClienteYTornillo());

    // The invoice: 10 x 12,50 at 21 %, 151,25, in cash (collected as it is
    // saved, so each reading says its receipts are collected).
    QWidget* f = AbrirFacturas();
    ASSERT_NE(f, nullptr);
    QWidget* numero = r->Campo("Nº Factura");
    ASSERT_NE(numero, nullptr);
    const int factura = TextoDe(numero).toInt();
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    ASSERT_TRUE(r->EscribirEn("Cantidad", "10"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == factura + 1; }, 5000));
    ASSERT_TRUE(r->Cerrar(f));

    const QStringList esperado{"FERRETERIA DEL PEZ", "TORNILLO DE PRUEBA", "151,25"};
    auto comprobar = [&](int modelo, const QString& texto) {
        for (const QString& t : esperado)
            EXPECT_TRUE(texto.contains(t)) << "model " << modelo << ": " << t.toStdString() << "\n" << texto.toStdString();
    };
    // The print parameters take no model 3 or 4 ("Numero impreso no valido"):
    // those two are reached from the dispatcher only.
    for (int modelo : {2, 6, 9, 10, 11, 13, 7, 8}) {
        SCOPED_TRACE(modelo);
        ASSERT_TRUE(ElegirModeloImpresion(modelo));
        f = AbrirFacturas();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(LeerFacturaCobrada(f, QString::number(factura)));
        ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
        if (modelo == 13) {
            // Asked for paper, model 13 says it shows on screen, and does.
            auto aviso = r->EsperarMensaje("sólo se muestra en pantalla");
            comprobar(modelo, EnPantalla(f, std::nullopt));
            EXPECT_TRUE(aviso->Atendida);
        } else if (modelo == 7 || modelo == 8) {
            comprobar(modelo, EnPantalla(f, Qt::Key_F1));
        } else {
            QFile::resize(cola.Salida, 0);
            std::optional<Espera> logo;
            if (modelo == 11) logo = r->EsperarMensaje("¿Desea imprimir la hoja con logo?", "No");
            r->Tecla(Qt::Key_F5);
            const QByteArray pdf = Trabajo(cola.Salida);
            ASSERT_TRUE(pdf.startsWith("%PDF")) << "model " << modelo << ": no job reached the queue; "
                                                << r->Imprevistos().join(" | ").toStdString();
            const QString fichero = r->Casa() + QString("/modelo%1.pdf").arg(modelo);
            QFile g(fichero);
            ASSERT_TRUE(g.open(QIODevice::WriteOnly));
            g.write(pdf);
            g.close();
            comprobar(modelo, test::TextoPdf(fichero));
            if (logo) EXPECT_TRUE((*logo)->Atendida);
        }
        r->Captura(QString("factura en el modelo %1").arg(modelo));
        ASSERT_TRUE(r->Cerrar(f));
    }

    // Model 8 by e-mail: the test server receives the invoice's PDF.
    qputenv("LPDEST", destinoAntes);
    ASSERT_TRUE(correo) << "the test mail server is not running (scripts/test.sh starts it)";
    f = AbrirFacturas();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(LeerFacturaCobrada(f, QString::number(factura)));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    const QString destino = DestinoUnico("modelo8");
    auto envio = r->CuandoAparezcaTitulo("Generación de documentos", [&](QWidget& v) {
        r->EscribirEn("E-mail destino", destino, false, &v);
        r->Tecla(Qt::Key_F4);
    });
    auto enviado = r->EsperarMensaje("Se ha enviado correctamente");
    r->Tecla(Qt::Key_F5);
    EXPECT_TRUE(Recorrido::Esperar([&] { return envio->Atendida && !Recorrido::VentanaModal(); }, 30000));
    const QString recibido = CorreoRecibido(destino);
    ASSERT_FALSE(recibido.isEmpty()) << "the mail server received nothing for " << destino.toStdString();
    EXPECT_TRUE(recibido.contains("application/pdf", Qt::CaseInsensitive));
    EXPECT_TRUE(enviado->Atendida) << "the program did not say the mail was sent";
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
