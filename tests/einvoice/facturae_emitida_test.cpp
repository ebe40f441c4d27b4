// The signed Facturae of an issued invoice: a stored invoice with its line,
// receipt and customer becomes P_E_2015_A_12.XML and .XSIG in the year folder,
// valid for the schema and signed, and the invoice records it; each failure
// leaves the invoice and the folder as the run allows.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "einvoice/EmpresaFacturas.h"
#include "einvoice/FacturaeEmitida.h"
#include "einvoice/FacturaePrueba.h"
#include "einvoice/FirmaPrueba.h"
#include "platform/os/Ficheros.h"
#include "data/Configuracion.h"
#include "platform/os/Rutas.h"
#include "platform/security/SecretoProtegido.h"
#include "recordbar/Dialogos.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class FacturaeEmitida : public EmpresaFacturas {
protected:
    void SetUp() override {
        VKT_REQUIERE_FIRMA();
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(4, 6, 10, 19, 20, 28, 135);
        TAplicacion& a = *empresa.App;
        a.Moneda = MoEuros;
        // The company of prefix P: its tables under that prefix.
        a.BDatos = "P";
        for (int n : {4, 6, 10, 19, 20, 28, 135})
            for (const QString& sql : SentenciasCrearTabla(empresa.Conexion->Dialecto(), a.NombreTabla(n), CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(sql);
        InstalarPaises(a);
        raiz = empresa.Carpeta.Ruta();
        for (const char* c : {"FACTURAE", "TEMP"}) QDir(raiz).mkpath(c);
        a.RutaTemporalesC = "C:\\TEMP";
        QString error;
        ASSERT_TRUE(PrepararFirma(a, raiz, ca, "/C=ES/CN=NOMBRE GARCIA ANA", "pw", caducidad_, error))
            << error.toStdString();

        RParametrosActual& p = ParametrosActual();
        p.SiFacturae = true;
        p.SiExtensionXSIG = true;
        p.RutaFacturaeEmitidas = "C:\\FACTURAE\\";
        EmpresaEmisora(p.DatosEmpresa, "B12345678", "Comercial Ibérica SL");

        Insertar("INSERT INTO " + Tabla(4) + " (COD, FINI1, FFIN1, IVA1, REC1) VALUES (1, 0, 0, 21, 5.2)", {});
        Fila(6, {{"COD", 1}, {"PAGFAE", 4}});
        Fila(6, {{"COD", 2}, {"PAGFAE", 0}});
        Fila(10, {{"COD", 5}, {"TIPPER", 2}, {"TIPRES", 1}, {"NIF", "A28000000"}, {"NOM", "Cliente SA"},
                  {"DIR", "Gran Vía 2"}, {"POS", 28013}, {"POB", "Madrid"}, {"PRO", "Madrid"}, {"PAIS", "ES"}});
        // 100 + 21 % VAT - 15 % withheld = 106.
        Fila(19, {{"ANO", 2015}, {"SER", "A"}, {"COD", 12}, {"CLI", 5}, {"FEC", 20150310}, {"IMPBRU", 100},
                  {"TOTBAS", 100}, {"BIVA1", 100}, {"PIVA1", 21}, {"CIVA1", 21}, {"TOTIVA", 21}, {"PORRET", 15},
                  {"BASRET", 100}, {"CUORET", 15}, {"TOT", 106}, {"FICEDI", "ANTES.XML"}, {"FECEDI", 20140101},
                  {"NOMFIR", "ANTES"}});
        Fila(20, {{"ANO", 2015}, {"SER", "A"}, {"COD", 12}, {"LIN", 1}, {"ART", 1}, {"DES", "Tornillos"},
                  {"CAN", 2}, {"PREBRU", 50}, {"IMPBRU", 100}, {"TOT", 100}, {"IVA", 1}});
        Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 12}, {"COD", 1}, {"FVTO", 20150410}, {"TOT", 106},
                  {"PAG", 1}, {"CCC", "21000418450200051332"}});
    }
    QString Carpeta() const { return raiz + "/FACTURAE/2015"; }
    QString Xml() const { return Carpeta() + "/P_E_2015_A_12.XML"; }
    QString Xsig() const { return Carpeta() + "/P_E_2015_A_12.XSIG"; }
    QVariantList Campos() {
        const auto f = Filas("SELECT FICEDI, FECEDI, NOMFIR, FECVAL FROM " + Tabla(19) +
                             " WHERE ANO = 2015 AND SER = 'A' AND COD = 12");
        return f.empty() ? QVariantList() : f[0];
    }
    QString raiz;
    AutoridadPrueba ca;
    int caducidad_ = 0;
};

TEST_P(FacturaeEmitida, FicherosFirmadosYCamposGuardados) {
    for (int formato : {0, 2}) {
        SCOPED_TRACE(formato);
        ParametrosActual().FormatoFacturae = formato;
        TErrores e = {"de antes"};
        GenerarFacturaeEmitida(2015, "A", 12, e, false);
        ASSERT_TRUE(e.isEmpty()) << e.join('\n').toStdString();
        ASSERT_TRUE(QFile::exists(Xml()));
        ASSERT_TRUE(QFile::exists(Xsig()));
        EXPECT_EQ(LeerBytes(Xml()), LeerBytes(Xsig()));
        const QDate hoy = QDate::currentDate();
        const QVariantList f = Campos();
        ASSERT_EQ(f.size(), 4);
        EXPECT_EQ(f[0].toString().trimmed(), "P_E_2015_A_12.XML");
        EXPECT_EQ(f[1].toInt(), hoy.year() * 10000 + hoy.month() * 100 + hoy.day());
        EXPECT_EQ(f[2].toString().trimmed(), "GARCIA ANA");
        EXPECT_EQ(f[3].toInt(), caducidad_);
        EXPECT_EQ(VerificarXmlsec(Xsig(), ca.Ca()), QString());
        QString salida;
        VKT_VALIDAR_ESQUEMA(Xml(), EsquemaFacturae(formato == 2 ? "3.2.1" : "3.2"), salida);
        EXPECT_EQ(salida, QString());

        // Read back: the withholding and the totals it balances.
        TCabeceraXMLFacturaE c;
        TParteXMLFacturaE v, p;
        TFacturasXMLFacturaE fs;
        TErrores l;
        LeerFicheroFacturae(Xml(), c, v, p, fs, l);
        ASSERT_EQ(fs.size(), 1u);
        const TCabFacturaE& h = fs[0].CabeceraFacturae;
        EXPECT_EQ(h.Numero, "2015.A.12");
        EXPECT_EQ(c.IdentificacionLote, "B123456782015A12");
        const QString texto = QString::fromUtf8(LeerBytes(Xml())).simplified().remove(' ');
        EXPECT_TRUE(texto.contains("<TaxesWithheld><Tax><TaxTypeCode>04</TaxTypeCode><TaxRate>15.00</TaxRate>"))
            << texto.toStdString();
        EXPECT_DOUBLE_EQ(h.TotalRetenciones, 15);
        EXPECT_DOUBLE_EQ(h.TotalFactura, h.ImporteNeto + h.TotalImpuestos - h.TotalRetenciones);
        ASSERT_EQ(h.Vencimientos.size(), 1u);
        EXPECT_EQ(h.Vencimientos[0].FormadePago, "04");
    }
}

// The certificate's password as the certificate window keeps it (sealed
// with the installation key, without the padding the settings line cannot
// hold) and as the start-up reads it back: the signer gets the password.
TEST_P(FacturaeEmitida, LaClaveSelladaDelCertificadoFirmaEnLaSesionSiguiente) {
    const bool habia = security::HayClaveInstalacion();
    if (!habia) security::EstablecerClaveInstalacion(QByteArray(security::LongitudClaveInstalacion, 'k'));
    QString guardada = security::ProtegerSecreto("pw");
    while (guardada.endsWith('=')) guardada.chop(1);
    ObtenerAplicacion()->PassWordCertificado = LeerValorSecreto(guardada);
    TErrores e;
    GenerarFacturaeEmitida(2015, "A", 12, e, false);
    if (!habia) security::EstablecerClaveInstalacion(QByteArray());
    ASSERT_TRUE(e.isEmpty()) << e.join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(Xsig()));
    EXPECT_EQ(VerificarXmlsec(Xsig(), ca.Ca()), QString());
}

// The caller's progress window shows each step on its second line: the
// loading of the data, then the signing; a run that stops on the data
// leaves the first. Without a window none is opened.
TEST_P(FacturaeEmitida, LaVentanaDeProgresoDiceCadaPaso) {
    const struct {
        int codigo;
        const char* linea2;
    } casos[] = {{13, "Generando datos"}, {12, "Firmando factura electrónica"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        AbrirMensaje(QStringLiteral("Generando Factura electronica..."), false);
        TErrores e;
        GenerarFacturaeEmitida(2015, "A", c.codigo, e, false);
        ASSERT_NE(MensajeAbierto(), nullptr);
        EXPECT_EQ(MensajeAbierto()->Mensaje2, QString::fromUtf8(c.linea2));
        CerrarMensaje();
    }
    TErrores e;
    GenerarFacturaeEmitida(2015, "A", 12, e, false);
    EXPECT_TRUE(e.isEmpty()) << e.join('\n').toStdString();
    EXPECT_EQ(MensajeAbierto(), nullptr);
}

// Each failure: its message and whether an XML file is there afterwards;
// none of them touches the invoice's fields.
TEST_P(FacturaeEmitida, Fallos) {
    struct Caso {
        const char* caso;
        std::function<void()> preparar;
        int codigo;
        const char* mensaje;  // the first message begins so
        bool xml;
    } casos[] = {
        {"carpeta inexistente", [] { ParametrosActual().RutaFacturaeEmitidas = "C:\\NO\\"; }, 12,
         "Error. Deberá configurar en parámetros la ruta para facturas emitidas", false},
        {"carpeta del año imposible",
         [this] { EscribirBytes(raiz + "/FACTURAE/2015", "un fichero"); }, 12,
         "Error. No se puede crear la carpeta C:\\FACTURAE\\2015", false},
        {"XML bloqueado", [this] { QDir().mkpath(Xml() + "/dentro"); }, 12,
         "Error. El fichero P_E_2015_A_12\".XML\" esta bloqueado por otro programa", true},
        {"XSIG bloqueado", [this] { QDir().mkpath(Xsig() + "/dentro"); }, 12,
         "Error. El fichero P_E_2015_A_12\".XSIG\" esta bloqueado por otro programa", false},
        {"factura inexistente", [] {}, 13, "Error al carga datos (code Error: 1", false},
        {"recibo sin medio de pago",
         [this] { Insertar("UPDATE " + Tabla(28) + " SET PAG = 2", {}); }, 12,
         "El vencimiento de fecha 10/04/2015", false},
        {"administración sin centros",
         [this] { Insertar("UPDATE " + Tabla(10) + " SET ADMPUB = '*'", {}); }, 12,
         "No se ha indicado los centros administrativos", false},
        {"firmador que falla", [] { ObtenerAplicacion()->PassWordCertificado = "mala"; }, 12,
         "La contraseña del certificado no es correcta", false},
    };
    const QVariantList antes = Campos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        c.preparar();
        TErrores e;
        GenerarFacturaeEmitida(2015, "A", c.codigo, e, false);
        ASSERT_FALSE(e.isEmpty());
        EXPECT_TRUE(e[0].startsWith(QString::fromUtf8(c.mensaje))) << e.join('\n').toStdString();
        EXPECT_EQ(Campos(), antes);
        EXPECT_EQ(QFileInfo(Xml()).isFile(), false);
        EXPECT_EQ(QFileInfo::exists(Xml()), c.xml);
        // Back to the working set-up for the next case.
        ParametrosActual().RutaFacturaeEmitidas = "C:\\FACTURAE\\";
        ObtenerAplicacion()->PassWordCertificado = "pw";
        QDir(Carpeta()).removeRecursively();
        QFile::remove(Carpeta());
        Insertar("UPDATE " + Tabla(28) + " SET PAG = 1", {});
        Insertar("UPDATE " + Tabla(10) + " SET ADMPUB = ''", {});
        Insertar("UPDATE " + Tabla(19) + " SET FICEDI = ?, FECEDI = ?, NOMFIR = ?, FECVAL = ?", antes);
    }
    // Facturae switched off or no certificate: nothing is done, nothing said.
    for (int caso = 0; caso < 2; ++caso) {
        ParametrosActual().SiFacturae = caso != 0;
        ObtenerAplicacion()->TipoCertificado = caso == 0 ? 2 : 0;
        TErrores e = {"de antes"};
        GenerarFacturaeEmitida(2015, "A", 12, e, false);
        EXPECT_TRUE(e.isEmpty());
        EXPECT_EQ(Campos(), antes);
    }
}

// Generating again an invoice that already has its signed files: until the
// new file is signed and in place, the old ".XML" and ".XSIG" stay byte for
// byte and the invoice keeps the fields that describe them; nothing is left
// aside in the folder.
TEST_P(FacturaeEmitida, UnaRegeneracionFallidaConservaLosFicherosFirmados) {
    TErrores e;
    GenerarFacturaeEmitida(2015, "A", 12, e, false);
    ASSERT_TRUE(e.isEmpty()) << e.join('\n').toStdString();
    // The stored signature as it was on an earlier day.
    Insertar("UPDATE " + Tabla(19) + " SET FECEDI = 20150311", {});
    const QVariantList antes = Campos();
    const QByteArray xml = LeerBytes(Xml()), xsig = LeerBytes(Xsig());
    const QStringList ficheros = QDir(Carpeta()).entryList(QDir::Files);
    const struct {
        const char* caso;
        std::function<void()> preparar;
        const char* mensaje;
    } casos[] = {
        {"firmador que falla", [] { ObtenerAplicacion()->PassWordCertificado = "mala"; },
         "La contraseña del certificado no es correcta"},
        {"datos que no se pueden escribir", [this] { Insertar("UPDATE " + Tabla(28) + " SET PAG = 2", {}); },
         "El vencimiento de fecha 10/04/2015"},
        {"escritor que no puede escribir",
         [] { os::SimularFalloReemplazo([](const QString& d) { return d.contains(".nuevo"); }); },
         "Error al generar el fichero xml"},
        {"fichero firmado que no se puede reemplazar",
         [this] { os::SimularFalloReemplazo([this](const QString& d) { return d == Xml(); }); },
         "Error. El fichero P_E_2015_A_12\".XML\" esta bloqueado por otro programa"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.preparar();
        GenerarFacturaeEmitida(2015, "A", 12, e, false);
        os::SimularFalloReemplazo(nullptr);
        ObtenerAplicacion()->PassWordCertificado = "pw";
        Insertar("UPDATE " + Tabla(28) + " SET PAG = 1", {});
        ASSERT_FALSE(e.isEmpty());
        EXPECT_TRUE(e[0].startsWith(QString::fromUtf8(c.mensaje))) << e.join('\n').toStdString();
        EXPECT_EQ(LeerBytes(Xml()), xml);
        EXPECT_EQ(LeerBytes(Xsig()), xsig);
        EXPECT_EQ(Campos(), antes);
        EXPECT_EQ(QDir(Carpeta()).entryList(QDir::Files), ficheros);
    }
    // Once signed, the new files replace the old ones and the invoice records
    // today's signature.
    GenerarFacturaeEmitida(2015, "A", 12, e, false);
    ASSERT_TRUE(e.isEmpty()) << e.join('\n').toStdString();
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(Campos().value(1).toInt(), hoy.year() * 10000 + hoy.month() * 100 + hoy.day());
    EXPECT_EQ(LeerBytes(Xml()), LeerBytes(Xsig()));
    EXPECT_EQ(VerificarXmlsec(Xsig(), ca.Ca()), QString());
    EXPECT_EQ(QDir(Carpeta()).entryList(QDir::Files), ficheros);
}

VKT_MOTORES(FacturaeEmitida);

}  // namespace
