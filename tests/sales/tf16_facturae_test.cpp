// The sales-invoice form's e-invoice: "Generar Factura-e" saves the typed
// invoice and signs it with the signer of the build (real files checked by
// xmlsec1 and the schema), a public administration's portal page goes to the
// opener from its setting, and the mail with the signed files reaches the
// loopback mail server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "comun/CorreoPrueba.h"
#include "controls/Entrada.h"
#include "data/Configuracion.h"
#include "einvoice/FacturaePrueba.h"
#include "einvoice/FirmaPrueba.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "sales/FacturaPrueba.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF16.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Drives the sales-invoice form as a user would, against a test company holding one customer, one
// article and one series, and checks the files, notices and mail that result. SetUp readies the
// signer, rows, parameters and notice service before it opens the form. Generar types the invoice,
// presses the button and returns the number, from which Fichero builds the path to look for.
// Notices and questions collect in av and opened pages in abiertas, so the tests read them there
// without a dialog or browser.
class FacturaeFormulario : public FacturaPrueba {
protected:
    void SetUp() override {
        VKT_REQUIERE_FIRMA();
        VKT_PREPARAR_FACTURA();
        // The statements are built in the connection's own dialect, so this loop serves each
        // engine. PaginaDeLaAdministracion puts its offices in table 135.
        for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), Tabla(135), CamposDeCatalogo(135)))
            empresa.Conexion->Ejecutar(s);
        TAplicacion& a = *empresa.App;
        InstalarPaises(a);
        raiz = empresa.Carpeta.Ruta();
        for (const char* c : {"FACTURAE", "LOCAL/TEMP"}) QDir(raiz).mkpath(c);
        a.RutaTemporalesC = "C:\\LOCAL\\TEMP\\";
        QString error;
        int caducidad = 0;
        ASSERT_TRUE(PrepararFirma(a, raiz, ca, "/C=ES/CN=NOMBRE SOL FERRETERIA", "pw", caducidad, error))
            << error.toStdString();

        // These rows refer to each other by code: the customer's PAG 1 is the row of table 6, the
        // article's IVA 1 is this one, and series A is the one named in the parameters. Change a
        // code and its references together.
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 21.0}, {"REC1", 5.2}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}, {"FP1", 1}, {"PAGFAE", 1}});
        // ADMPUB is left out, so the customer is no public administration until a test marks it;
        // the first test relies on this when it expects no page to open.
        Fila(10, {{"COD", 1}, {"NOM", "Ferretería Sol SL"}, {"NIF", "B12345678"}, {"PAG", 1}, {"REGFIS", 0},
                  {"TAR", 1}, {"RIESGO", 0.0}, {"TIPPER", 2}, {"TIPRES", 1}, {"DIR", "Calle Mayor 1"}, {"POS", 28001},
                  {"POB", "Madrid"}, {"PRO", "Madrid"}, {"PAIS", "ES"}, {"FACE", "*"}, {"MAIL", "sol@vkt.example"}});
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"PRE1", 2.5}, {"IVA", 1}});
        Fila(15, {{"COD", "A"}, {"TIP", 2}, {"IVA", "*"}});
        RParametrosActual& p = ParametrosActual();
        p.SerieFacturasClientes = "A";
        p.SiFacturae = p.SiExtensionXSIG = true;
        p.RutaFacturaeEmitidas = "C:\\FACTURAE\\";
        p.ModeloImpreso = 5;
        p.CopiasFac = 1;
        EmpresaEmisora(p.DatosEmpresa, "A28000000", "Comercial Ibérica SA");
        ui::EstablecerServicioAvisos(&av);
        RegistrarVentas();
        Abrir();
        // Set after Abrir because the form must exist. It notes the address and reports success,
        // so no browser starts.
        forma->AbrirPaginaFace = [this](const QUrl& u) {
            abiertas << u.toString();
            return true;
        };
    }
    // The print function is set program-wide, so one left by a test would also serve the next.
    void TearDown() override {
        EstablecerImprimirFactura(nullptr);
        FacturaPrueba::TearDown();
    }
    // The invoice typed on screen (customer 1, 4 screws) and the button pressed.
    int Generar() {
        // Read before the button saves the invoice, because after a save the form may already
        // offer the next number.
        const int n = forma->Codigo->Valor().toInt();
        forma->Cliente->SetValor(1);
        // The exit handlers are called by hand after each SetValor, in the order a user leaves the
        // fields.
        forma->ClienteSalidaconCambio();
        forma->ProductoAux->SetValor("1");
        forma->ProductoAuxSalidaconCambio();
        forma->Cantidad->SetValor(4);
        forma->CantidadSalidaconCambio();
        forma->Barra2->SalidaCampoDetalle(forma->DescuentoDetalle, true);
        // The panel is there for a customer who receives e-invoices.
        EXPECT_FALSE(forma->PanelBarraFacturae->isHidden());
        // A picture is taken only when VKT_CAPTURAS names a folder. The form goes to page 1 for it
        // and back to 0 before the press.
        if (!qEnvironmentVariableIsEmpty("VKT_CAPTURAS")) {
            forma->Barra1Cuaderno(1);
            forma->grab().save(QDir(qEnvironmentVariable("VKT_CAPTURAS")).filePath("tf16_facturae_panel.png"));
            forma->Barra1Cuaderno(0);
        }
        forma->BotonGenerarFacturae->click();
        return n;
    }
    // For database EMP, year 2024 and invoice 7, ".XML" gives
    // raiz/FACTURAE/2024/EMP_E_2024_A_7.XML.
    QString Fichero(int n, const char* ext) const {
        return raiz + "/FACTURAE/" + QString::number(AnoActual()) + "/" + empresa.App->BDatos + "_E_" +
               QString::number(AnoActual()) + "_A_" + QString::number(n) + ext;
    }

    struct Respuestas : AvisosEnLista {
        // Answers Yes whatever the default is, and notes the question first so that tests can find
        // it among the messages.
        bool Confirmar(const QString& l1, const QString& l2, bool si) override {
            Anotar(l1, l2, si);
            return true;
        }
    } av;
    QString raiz;
    AutoridadPrueba ca;
    QStringList abiertas;
};

TEST_P(FacturaeFormulario, ElBotonGuardaYFirmaLaFactura) {
    // Must be in place before Generar, since the signing is over when that returns.
    VisorProgreso progreso;
    const int n = Generar();
    // The progress window tells the signing while the signer works.
    EXPECT_TRUE(progreso.Vistos.contains("Generando Factura electronica... / Firmando factura electrónica"))
        << progreso.Vistos.join(" | ").toStdString();
    ASSERT_TRUE(QFile::exists(Fichero(n, ".XML"))) << av.Mensajes.join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(Fichero(n, ".XSIG")));
    EXPECT_EQ(VerificarXmlsec(Fichero(n, ".XSIG"), ca.Ca()), QString());
    QString salida;
    VKT_VALIDAR_ESQUEMA(Fichero(n, ".XML"), EsquemaFacturae("3.2"), salida);
    EXPECT_EQ(salida, QString());
    const auto f = empresa.Conexion->LeerFilas("SELECT FICEDI, NOMFIR FROM " + Tabla(19) + " WHERE COD = ?", {n});
    ASSERT_EQ(f.size(), 1u);
    // The certificate was issued to NOMBRE SOL FERRETERIA; the signer is stored without the first
    // word.
    EXPECT_EQ(f[0][1].toString().trimmed(), "SOL FERRETERIA");
    // With no messages the index is -1 and value() gives an empty string, so the check fails
    // instead of reading out of range.
    EXPECT_EQ(av.Mensajes.value(av.Mensajes.size() - 1),
              "Fichero de factura electrónica generado, (Le recordamos que si la factura generada se va a tramitar / "
              "a la Administración Pública el fichero a importar es el que tiene extensión \".XSIG\")");
    EXPECT_TRUE(abiertas.isEmpty());
}

// A public administration: after the question, the configured page is
// opened, and only when it is a web address.
TEST_P(FacturaeFormulario, PaginaDeLaAdministracion) {
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET ADMPUB = '*'");
    for (int rol = 1; rol <= 3; ++rol)
        Fila(135, {{"CLI", 1}, {"ROL", rol}, {"CEN", QString("L0%1").arg(rol)}, {"NOM", "Oficina"},
                   {"DIR", "Paseo del Prado 2"}, {"POS", 28014}, {"POB", "Madrid"}, {"PRO", "Madrid"}, {"PAI", "ES"}});
    struct {
        const char* direccion;
        bool abierta;
    } casos[] = {{"https://portal.example/facturas", true}, {"file:///etc/passwd", false}, {"", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.direccion);
        BorrarValorConfiguracionAplicacion("CONFIG", "@PAGINAFACE");
        // The first character of an empty string is zero, so the third case writes no address.
        if (*c.direccion) EscribirValorConfiguracionAplicacion("CONFIG", "PAGINAFACE", c.direccion);
        // The cases share one form and these lists; without clearing them, the question of an
        // earlier case could satisfy a later check.
        abiertas.clear();
        av.Mensajes.clear();
        const int n = Generar();
        ASSERT_TRUE(QFile::exists(Fichero(n, ".XSIG"))) << av.Mensajes.join('\n').toStdString();
        EXPECT_TRUE(av.Mensajes.contains("¿Desea acceder a la página de FACE para enviar la factura? / Fichero a procesar: "
                                         "C:\\FACTURAE\\" +
                                         QString::number(AnoActual()) + "\\" + QFileInfo(Fichero(n, ".XSIG")).fileName()))
            << av.Mensajes.join('\n').toStdString();
        // The question is answered Yes in all three cases, so only the address decides whether a
        // page opens.
        EXPECT_EQ(abiertas, c.abierta ? QStringList{c.direccion} : QStringList{});
    }
}

// The mail of the signed invoice: one message with the PDF, the XML and the
// XSIG, as the loopback mail server received it.
TEST_P(FacturaeFormulario, CorreoConLosFicherosFirmados) {
    const BuzonPrueba buzon("facturae");
    if (!buzon.Disponible()) GTEST_SKIP() << "mail server not started (run scripts/test.sh)";
    UsarServidorCorreo(*empresa.App, buzon.Origen);
    const int n = Generar();
    ASSERT_TRUE(QFile::exists(Fichero(n, ".XSIG"))) << av.Mensajes.join('\n').toStdString();
    // Stands in for the real printing: it writes a tiny PDF under the requested name, so the mail
    // has a file to attach, and refuses other outputs.
    EstablecerImprimirFactura([](int, const QString&, int, int, int, report::Salida salida, const QString& carpeta,
                                 const QString& nombre, const QString&) {
        if (salida != report::Salida::FicheroPDF) return false;
        QFile f(QDir(os::RutaReal(carpeta)).filePath(nombre + ".PDF"));
        return f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n") > 0;
    });
    forma->DialogoSalida = [](TFormularioDocumentos_2015& d) {
        d.TipoSalida = 4;
        d.Mail = "cliente@vkt.example";
        d.Mensaje = "Adjunta la factura";
    };
    forma->ImprimirFacturaActual(AnoActual(), "A", n);
    QList<QByteArray> m;
    // Waits at most 200 times 50 ms, 10 seconds, and stops at the first message. qWait keeps
    // events running meanwhile.
    for (int i = 0; i < 200 && (m = buzon.Todos()).isEmpty(); ++i) QTest::qWait(50);
    // Cleared before the ASSERT, which leaves the test when it fails and would let the setting
    // reach later tests.
    net::EstablecerFicheroCACorreo(QString());
    ASSERT_EQ(m.size(), 1) << av.Mensajes.join('\n').toStdString();
    const QString base = QFileInfo(Fichero(n, ".XML")).completeBaseName();
    // The PDF name lacks the "_E_" of the signed files: EMP_2024_A_7.PDF beside
    // EMP_E_2024_A_7.XML.
    for (const QString& adjunto : {empresa.App->BDatos + "_" + QString::number(AnoActual()) + "_A_" + QString::number(n) +
                                       ".PDF",
                                   base + ".XML", base + ".XSIG"})
        EXPECT_TRUE(m[0].contains("filename=\"" + adjunto.toUtf8() + "\"")) << adjunto.toStdString();
}

// Without a signing certificate on the workstation the button is not offered,
// and a press that gets through anyway never reports a file that is not there.
TEST_P(FacturaeFormulario, SinCertificadoNoHayBotonNiFicheroDadoPorGenerado) {
    // The invoice is typed here step by step because Generar expects the panel to be offered.
    empresa.App->TipoCertificado = 0;
    const int n = forma->Codigo->Valor().toInt();
    forma->Cliente->SetValor(1);
    forma->ClienteSalidaconCambio();
    forma->ProductoAux->SetValor("1");
    forma->ProductoAuxSalidaconCambio();
    forma->Cantidad->SetValor(4);
    forma->CantidadSalidaconCambio();
    forma->Barra2->SalidaCampoDetalle(forma->DescuentoDetalle, true);
    // isVisible is also false while the window itself is not shown, so the form is shown first to
    // give the check meaning.
    forma->show();
    EXPECT_FALSE(forma->PanelBarraFacturae->isVisible());
    EXPECT_TRUE(forma->PanelBarraFacturae->isHidden());
    // click() works on a hidden button as long as it is enabled, which is how the press gets
    // through.
    forma->BotonGenerarFacturae->click();
    EXPECT_FALSE(QFile::exists(Fichero(n, ".XML")));
    const QString todos = av.Mensajes.join('\n');
    EXPECT_FALSE(todos.contains("Fichero de factura electrónica generado")) << todos.toStdString();
    EXPECT_TRUE(todos.contains("No se ha generado el fichero de factura electrónica / No hay ningún certificado de firma "
                               "configurado en este puesto"))
        << todos.toStdString();
}

VKT_MOTORES(FacturaeFormulario);

}  // namespace
