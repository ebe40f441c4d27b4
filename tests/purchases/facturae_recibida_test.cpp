// A supplier's signed Facturae file imported into purchase invoices on the
// purchase-invoice form, shown offscreen, on real company databases: the
// files are written by the program's Facturae writer, signed in place by its
// signer with a certificate of a throwaway test authority, and checked by
// xmlsec1 and xmllint before they are imported. The copies and PDFs land in
// a real folder of received e-invoices.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>

#include "comun/AvisosPrueba.h"
#include "controls/Entrada.h"
#include "data/Configuracion.h"
#include "data/TablasFichero.h"
#include "einvoice/BorradoFacturas.h"
#include "einvoice/FacturaePrueba.h"
#include "einvoice/FirmaFacturae.h"
#include "einvoice/FirmaPrueba.h"
#include "platform/report/VentanaVisorPDF.h"
#include "purchases/Compras.h"
#include "purchases/TF54.h"
#include "purchases/TF54Facturae.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/Informe.h"
#include "reporting/VisorPDF.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

namespace vkt {
namespace {

using namespace test;

// Used both as the company's tax id in the parameters and as the buyer's in the files. The two
// must agree or the import is refused, as the "otro comprador" case shows with another id.
const char* const kEmpresaNIF = "B87654321";
const char* const kVendedorNIF = "B11223344";

// Answers the questions from a queue (then Yes), and notes for each one how
// many purchase invoices were written when it was asked.
struct Preguntas : ui::ServicioAvisos {
    // Both lists hold the two texts of a message joined by "|", so a message with an empty second
    // text ends in "|".
    QStringList hechas, avisos;
    std::deque<bool> cola;
    std::function<int()> contar;
    // One entry per question, taken before the answer is returned. Values that do not grow during
    // an import prove that the questions came before the first write.
    std::vector<int> escritasAlPreguntar;
    void Aviso(const QString& a, const QString& b) override { avisos << a + "|" + b; }
    // The third argument is ignored: the answer comes from the queue alone, so a test that expects
    // a No has to queue it.
    bool Confirmar(const QString& a, const QString& b, bool) override {
        hechas << a + "|" + b;
        if (contar) escritasAlPreguntar.push_back(contar());
        if (cola.empty()) return true;
        const bool r = cola.front();
        cola.pop_front();
        return r;
    }
    void CerrarMensaje() override {}
};

// The quota is not rounded here, so the rates and bases in the fixtures are chosen to give whole
// cents, such as 7.5 % of 8 = 0.60. Factura reuses this for the withholding and then changes the
// type to 4.
TTipoImpuesto Impuesto(double porcentaje, double base) {
    TTipoImpuesto i;
    InicializarImpuesto(i);
    i.TipoImpuesto = 1;
    i.Porcentaje = porcentaje;
    i.Base = base;
    i.Cuota = base * porcentaje / 100;
    return i;
}

// The tax id is what the import looks the supplier up by. The name, trade name, address and
// telephone are compared one by one with the supplier record it creates, so a change here has to
// be repeated in those expectations.
TParteXMLFacturaE Vendedor() {
    TParteXMLFacturaE p;
    InicializarParte(p);
    p.TipoParte = tpaEmisor;
    p.TipoPersona = tpJuridica;
    p.TipoResidencia = trResidente;
    p.NIF = kVendedorNIF;
    TPersonaJuridica& j = p.PersonaJuridica;
    j.RazonSocial = QString::fromUtf8("Suministros Atlántico SL");
    j.NombreComercial = QString::fromUtf8("Atlántico");
    j.Direccion.Direccion = "Calle del Puerto 4";
    j.Direccion.Postal = 36201;
    j.Direccion.Poblacion = "Vigo";
    j.Direccion.Provincia = "Pontevedra";
    j.Direccion.Pais = "ESP";
    j.contacto.Telefono = "986000111";
    j.contacto.Mail = "ventas@atlantico.example";
    return p;
}

// Starts from the ready-made private buyer and turns it into a company, so the legal-person fields
// have to be filled in here. The tax id is a parameter to allow a file addressed to somebody else.
TParteXMLFacturaE Comprador(const QString& nif) {
    TParteXMLFacturaE p = CompradorPrueba(test::Comprador::Particular);
    p.TipoPersona = tpJuridica;
    p.NIF = nif;
    p.PersonaJuridica.RazonSocial = "Empresa Compradora SL";
    p.PersonaJuridica.Direccion = DireccionMadrid("Calle Alcalá 10");
    return p;
}

// An invoice of the supplier: its lines are the bases of the taxes given,
// an optional withholding and the instalments given.
TFacturaE Factura(const QString& numero, std::vector<TTipoImpuesto> impuestos, double retencion,
                  std::vector<std::pair<int, double>> plazos, int operacion = 20260309) {
    TFacturaE f;
    InicializarFactura(f);
    TCabFacturaE& c = f.CabeceraFacturae;
    c.Numero = numero;
    c.Serie = "F";
    c.FechaExpedicion = 20260310;
    // 0 stands for an invoice without operation date, as in the third one of the batch.
    c.FechaOperacion = operacion;
    double bases = 0, cuotas = 0;
    for (const TTipoImpuesto& i : impuestos) {
        bases += i.Base;
        cuotas += i.Cuota;
        TDetFacturae l;
        InicializarLinea(l);
        l.Descripcion = QString("Portes al %1 %").arg(i.Porcentaje);
        l.Cantidad = 1;
        l.Precio = i.Base;
        l.ImporteBruto = l.ImporteNeto = i.Base;
        l.Impuesto = {i};
        f.DetalleFacturae.push_back(l);
    }
    c.Impuesto = impuestos;
    if (retencion != 0) {
        // The withholding is worked out on the sum of the bases, without VAT: 15 % of 1000 is 150.
        TTipoImpuesto w = Impuesto(retencion, bases);
        w.TipoImpuesto = 4;
        c.Retencion = {w};
    }
    c.ImporteBruto = c.ImporteNeto = bases;
    c.TotalImpuestos = cuotas;
    c.TotalRetenciones = retencion * bases / 100;
    // The three totals are the same figure: 1000 + 210 - 150 = 1060 for the one-invoice file.
    c.TotalFactura = c.TotalAPagar = c.TotalAEjecutar = bases + cuotas - c.TotalRetenciones;
    // The instalments are taken as given and are not matched with the total: the second invoice of
    // the batch has one of 100 against a larger total.
    for (const auto& [fecha, importe] : plazos) {
        TVencimiento v;
        InicializarVencimiento(v);
        v.Fecha = fecha;
        v.Importe = importe;
        v.FormadePago = "01";
        c.Vencimientos.push_back(v);
    }
    return f;
}

TCabeceraXMLFacturaE Cabecera(const QString& version, const TFacturasXMLFacturaE& facturas) {
    TCabeceraXMLFacturaE c = CabeceraPrueba(version);
    // The mode follows the number of invoices, "I" for a single one and "L" for several, so the
    // header agrees with the list it is written with.
    c.Modalidad = facturas.size() == 1 ? "I" : "L";
    c.NFacturasIncluidas = int(facturas.size());
    c.IdentificacionLote = "B11223344-LOTE";
    // The ready-made header may bring totals of its own; they go back to 0 before the invoices are
    // added up.
    c.TotalFacturas = c.TotalAPagar = c.TotalAEjecutar = 0;
    for (const TFacturaE& f : facturas) {
        c.TotalFacturas += f.CabeceraFacturae.TotalFactura;
        c.TotalAPagar += f.CabeceraFacturae.TotalAPagar;
        c.TotalAEjecutar += f.CabeceraFacturae.TotalAEjecutar;
    }
    return c;
}

// The one-invoice file: 1000.00 at 21 %, 15 % withheld, three instalments
// of which one is 0.
TFacturasXMLFacturaE UnaFactura() {
    // The two instalments that are not 0 add up to the total, 530 + 530 = 1060. The one of 0 in
    // the middle must leave no due date and no payment.
    return {Factura("101", {Impuesto(21, 1000)}, 15, {{20260410, 530}, {20260510, 0}, {20260610, 530}})};
}

// The batch: three invoices, the second with five tax lines, the third
// without operation date.
TFacturasXMLFacturaE Lote() {
    return {Factura("201", {Impuesto(21, 100)}, 0, {{20260410, 121}}),
            Factura("202", {Impuesto(21, 100), Impuesto(10, 50), Impuesto(4, 20), Impuesto(5, 10), Impuesto(7.5, 8)}, 0,
                    {{20260410, 100}}),
            Factura("203", {Impuesto(21, 300)}, 0, {{20260410, 363}}, 0)};
}

// Holds one company database per test and one certificate for the whole suite. Fichero writes and
// signs a file, Importar feeds it to the form through a replaced file dialog, and the helpers
// below read back the tables and the folder of received files. Questions go to preguntas and error
// listings to errores, so nothing waits for a user.
class FacturaeRecibida : public EmpresaReglas {
protected:
    // The authority and certificate are made once for the suite. A failure is not reported here
    // but kept in errorCA_ for SetUp to assert in each test. The && asks for the certificate only
    // when the authority was made.
    static void SetUpTestSuite() {
        carpetaCA_ = std::make_unique<QTemporaryDir>();
        ca_.Carpeta = carpetaCA_->path();
        QString error;
        certificadoListo_ = ca_.Crear(error) &&
                            ca_.Certificado("prov", "/C=ES/O=Suministros Atlantico SL/CN=NOMBRE ATLANTICO SUMINISTROS", 30,
                                            "clave", ca_.Carpeta + "/prov.p12", caducidad_, error);
        errorCA_ = error;
    }
    // Destroying the temporary folder deletes the authority and the supplier's key with it.
    static void TearDownTestSuite() { carpetaCA_.reset(); }

    void SetUp() override {
        VKT_REQUIERE_FIRMA();
        ASSERT_TRUE(certificadoListo_) << errorCA_.toStdString();
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(4, 6, 7, 11, 15, 16, 25, 35, 36, 37, 38, 39, 44, 109);
        empresa.App->Moneda = MoEuros;
        raiz = empresa.Carpeta.Ruta();
        // The program folder without its report project: the import puts
        // the built-in one there before it renders.
        for (const char* c : {"TEMP", "RECIBIDAS", "ENTRADA", "VKT/VKTGES"}) QDir(raiz).mkpath(c);
        // Drive C: of the program is the company's own folder here: what goes to "C:\TEMP" or
        // "C:\RECIBIDAS\" is found under raiz, in the folders made just above.
        empresa.App->RutaTemporalesC = "C:\\TEMP";
        InstalarPaises(*empresa.App);
        // A hook of the rules layer joined to the real function, needed for rendering the
        // invoice's PDF. It is global, so TearDown clears it again.
        ServiciosReglas().EstablecerProyectoModelos = [](const QString& f) { EstablecerProyectoModelos(f); };
        RParametrosActual& p = ParametrosActual();
        p.SiFacturae = true;
        p.RutafacturaeRecibidas = "C:\\RECIBIDAS\\";
        p.DatosEmpresa.NIF = kEmpresaNIF;
        // Has to match the series record added below, since the invoices are stored and looked up
        // under series C.
        p.SerieFacturasProveedores = "C";
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"IVA1", 21}, {"REC1", 5.2}, {"IGRID", 21}});
        // Type 3 of this payment method is what the due dates take when the supplier pays with
        // method 1.
        Fila(6, {{"COD", 1}, {"NOM", "Transferencia"}, {"TIP", 3}});
        Fila(15, {{"COD", "C"}, {"TIP", 2}, {"IVA", "*"}, {"NOM", "Facturas de compra"}});
        Fila(16, {{"COD", 1}});
        Fila(39, {{"COD", 600}, {"NOM", "Compras"}, {"CTA", "600000000"}});
        RegistrarCompras();
        // The viewer of listings is global too: the previous one is kept and put back in TearDown.
        // The replacement reads the text out of the PDF at once, so the tests can search it for
        // the reason of a failure.
        listados = ServiciosListados().MostrarPDF;
        ServiciosListados().MostrarPDF = [this](const QString& f, const QString&) { errores << TextoPdf(f); };
        // Counts the purchase invoices at the moment of each question.
        preguntas.contar = [this] { return Contar(35); };
        ui::EstablecerServicioAvisos(&preguntas);
    }
    void TearDown() override {
        // The form goes first, while the services and the company it was opened on are still
        // there.
        forma.reset();
        ServiciosListados().MostrarPDF = listados;
        ServiciosReglas().EstablecerProyectoModelos = nullptr;
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    void Abrir() {
        forma.reset(static_cast<TF54*>(CrearFormulario(54)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
        // The panel with the import button is expected because SetUp turned SiFacturae on before
        // the form was created.
        ASSERT_FALSE(forma->PanelFacturae->isHidden());
    }
    // Option 21 on the form with the file chosen in its dialog.
    void Importar(const QString& fichero) {
        // The path is captured by value, since the dialog function stays in the form after this
        // call returns.
        forma->DialogoFicheroFacturae = [fichero] { return fichero; };
        forma->PanelBarraFacturaeBotonPulsado(21);
    }
    // Loads an invoice the way a user does, by typing its number and leaving the key field. The
    // deletion tests need it because the bar deletes the record that is loaded.
    void Leer(int codigo) {
        forma->Codigo->SetValor(codigo);
        forma->Barra1->SalidaCampoClave(3, forma->Codigo);
    }

    // A Facturae file of the records in ENTRADA; Retocar edits its text
    // before it is signed; signed unless Firmar is false.
    QString Fichero(const QString& nombre, const TCabeceraXMLFacturaE& cab, const TFacturasXMLFacturaE& facturas,
                    const QString& nifComprador = kEmpresaNIF,
                    const std::function<void(QByteArray&)>& Retocar = nullptr,
                    const TParteXMLFacturaE& vendedor = Vendedor()) {
        const QString ruta = raiz + "/ENTRADA/" + nombre;
        TErrores e;
        GenerarFicheroFacturae(ruta, cab, vendedor, Comprador(nifComprador), facturas, e);
        EXPECT_TRUE(e.isEmpty()) << e.join('\n').toStdString();
        // The edit comes before the signature, so the signature covers the altered text and the
        // file is refused for its contents. Tampering has to be done on the returned file instead.
        if (Retocar) {
            QByteArray texto = LeerBytes(ruta);
            Retocar(texto);
            EscribirBytes(ruta, texto);
        }
        TDatosFirmaFacturaE d;
        InicializarDatosFirma(d);
        // The signature is written into the same file, so the path returned is that of the signed
        // one.
        d.FicheroXML = ruta;
        d.TipoCertificado = 2;
        d.FicheroCertificado = ca_.Carpeta + "/prov.p12";
        d.PasswordCertificado = "clave";
        FirmarFacturae(d);
        EXPECT_EQ(d.NErrores, 0) << d.MensajeError.join('\n').toStdString();
        return ruta;
    }
    QString Recibidas() const { return raiz + "/RECIBIDAS/" + QString::number(ano); }
    QString Nombre(int codigo, const char* extension) const {
        return NombreFicheroFacturae(2, ano, "C", codigo) + extension;
    }
    // A folder that does not exist gives an empty list as well, so an empty result means no files
    // whether or not the year folder was made.
    QStringList FicherosRecibidos() const {
        QStringList l = QDir(Recibidas()).entryList(QDir::Files);
        l.sort();
        return l;
    }
    // Sorts an expected list the same way as FicherosRecibidos, because "_10" and "_1" names do
    // not follow the order of their numbers.
    static QStringList Ordenados(QStringList l) {
        l.sort();
        return l;
    }
    // Gives a null value when no row matches. With several matches the first row counts, so the
    // condition should name one record.
    QVariant Campo(int fichero, const char* campo, const QString& donde) {
        const auto f = Filas("SELECT " + QString(campo) + " FROM " + Tabla(fichero) + " WHERE " + donde);
        return f.empty() ? QVariant() : f[0].value(0);
    }
    QVariant Factura35(int codigo, const char* campo) {
        return Campo(35, campo, QString("ANO = %1 AND SER = 'C' AND COD = %2").arg(ano).arg(codigo));
    }

    static std::unique_ptr<QTemporaryDir> carpetaCA_;
    static AutoridadPrueba ca_;
    // Set once per suite and asserted by SetUp before anything uses the certificate.
    static bool certificadoListo_;
    static int caducidad_;
    static QString errorCA_;

    // The imported invoices are stored under today's year, not the year of their dates, and the
    // folder and file names follow it. Queries and expected names must use this value rather than
    // the 2026 of the fixtures.
    const int ano = QDate::currentDate().year();
    QString raiz;
    Preguntas preguntas;
    QStringList errores;  // the text of each error listing shown
    std::function<void(const QString&, const QString&)> listados;
    // Reset by hand between the two versions and in TearDown, since the form must not outlive the
    // data it shows.
    std::unique_ptr<TF54> forma;
};

std::unique_ptr<QTemporaryDir> FacturaeRecibida::carpetaCA_;
AutoridadPrueba FacturaeRecibida::ca_;
bool FacturaeRecibida::certificadoListo_ = false;
int FacturaeRecibida::caducidad_ = 0;
QString FacturaeRecibida::errorCA_;

// The one-invoice file, in both versions: the signed fixture passes xmlsec1
// and the schema; the import creates the supplier after asking, the invoice
// with the file's group, withholding, signature data and total, a due date
// and a payment per instalment that is not 0, the XML copy and the PDF, and
// shows the invoice.
TEST_P(FacturaeRecibida, UnaFacturaCreaProveedorFacturaVencimientosYFicheros) {
    for (const char* version : {"3.2", "3.2.1"}) {
        SCOPED_TRACE(version);
        const QString xml = Fichero(QString("UNA%1.XML").arg(version), Cabecera(version, UnaFactura()), UnaFactura());
        // An empty text means that the check passed; otherwise it holds the tool's complaint.
        EXPECT_EQ(VerificarXmlsec(xml, ca_.Ca()), QString());
        QString salida;
        VKT_VALIDAR_ESQUEMA(xml, EsquemaFacturae(version), salida);
        EXPECT_EQ(salida, QString());

        // Both versions run in the same company, so the second round needs it emptied. Without the
        // supplier's removal the question about a new one would not be asked again, and without
        // the others' the invoice would not be number 1.
        Insertar("DELETE FROM " + Tabla(38), {});
        Insertar("DELETE FROM " + Tabla(44), {});
        Insertar("DELETE FROM " + Tabla(35), {});
        Insertar("DELETE FROM " + Tabla(11), {});
        QDir(Recibidas()).removeRecursively();
        preguntas.hechas.clear();
        errores.clear();
        Abrir();
        Importar(xml);

        EXPECT_EQ(preguntas.hechas,
                  QStringList{QString::fromUtf8("No se puede localizar el proveedor Suministros Atlántico SL|¿Desea "
                                                "continuar con la importación? (Si continua se creara un nuevo proveedor)")});
        EXPECT_EQ(errores, QStringList{});
        ASSERT_EQ(Contar(11), 1);
        const auto prov = Filas("SELECT COD, NIF, NOM, NOMCOM, DIR, POS, POB, PRO, TEL, MAIL FROM " + Tabla(11));
        EXPECT_EQ(TextoDe(prov[0][1]), kVendedorNIF);
        EXPECT_EQ(TextoDe(prov[0][2]), QString::fromUtf8("Suministros Atlántico SL"));
        EXPECT_EQ(TextoDe(prov[0][3]), QString::fromUtf8("Atlántico"));
        EXPECT_EQ(TextoDe(prov[0][4]), "Calle del Puerto 4");
        EXPECT_EQ(EnteroDe(prov[0][5]), 36201);
        EXPECT_EQ(TextoDe(prov[0][6]), "Vigo");
        EXPECT_EQ(TextoDe(prov[0][7]), "Pontevedra");
        EXPECT_EQ(TextoDe(prov[0][8]), "986000111");
        const int proveedor = EnteroDe(prov[0][0]);

        ASSERT_EQ(Contar(35), 1);
        EXPECT_EQ(EnteroDe(Factura35(1, "PRO")), proveedor);
        // The operation date goes to FEC and the issue date to FECEXP, one day apart in the
        // fixture so that swapping them shows.
        EXPECT_EQ(EnteroDe(Factura35(1, "FEC")), 20260309);
        EXPECT_EQ(EnteroDe(Factura35(1, "FECEXP")), 20260310);
        // The supplier's number is the file's series and number joined, "F" and "101".
        EXPECT_EQ(TextoDe(Factura35(1, "SFAC")), "F101");
        EXPECT_EQ(EnteroDe(Factura35(1, "CLAOP")), 1);
        EXPECT_DOUBLE_EQ(RealDe(Factura35(1, "BIVA1")), 1000);
        EXPECT_DOUBLE_EQ(RealDe(Factura35(1, "PIVA1")), 21);
        EXPECT_DOUBLE_EQ(RealDe(Factura35(1, "CIVA1")), 210);
        EXPECT_DOUBLE_EQ(RealDe(Factura35(1, "BASIVA")), 1000);
        EXPECT_DOUBLE_EQ(RealDe(Factura35(1, "TOTIVA")), 210);
        EXPECT_EQ(EnteroDe(Factura35(1, "TIPRET")), 1);
        EXPECT_DOUBLE_EQ(RealDe(Factura35(1, "BASRET")), 1000);
        EXPECT_DOUBLE_EQ(RealDe(Factura35(1, "PORRET")), 15);
        EXPECT_DOUBLE_EQ(RealDe(Factura35(1, "CUORET")), 150);
        // 1000 of base plus 210 of VAT less 150 withheld.
        EXPECT_DOUBLE_EQ(RealDe(Factura35(1, "TOT")), 1060);
        EXPECT_EQ(TextoDe(Factura35(1, "FICFAE")), Nombre(1, ".XML"));
        // The certificate's common name is "NOMBRE ATLANTICO SUMINISTROS"; the leading word is
        // left out of the stored signer.
        EXPECT_EQ(TextoDe(Factura35(1, "NOMFIR")), "ATLANTICO SUMINISTROS");
        EXPECT_EQ(EnteroDe(Factura35(1, "FECVAL")), caducidad_);
        // The signing date is compared in UTC, which near midnight can differ from the local day.
        EXPECT_EQ(EnteroDe(Factura35(1, "FECFIR")), QDateTime::currentDateTimeUtc().date().toString("yyyyMMdd").toInt());

        const auto vtos = Filas("SELECT COD, FVTO, TOT, REC, PRO FROM " + Tabla(44) + " ORDER BY COD");
        ASSERT_EQ(vtos.size(), 2u);
        EXPECT_EQ(EnteroDe(vtos[0][1]), 20260410);
        EXPECT_EQ(EnteroDe(vtos[1][1]), 20260610);
        for (const QVariantList& v : vtos) {
            EXPECT_DOUBLE_EQ(RealDe(v[2]), 530);
            EXPECT_EQ(TextoDe(v[3]), "*");
            EXPECT_EQ(EnteroDe(v[4]), proveedor);
        }
        const auto pagos = Filas("SELECT TOT, IMPPEN FROM " + Tabla(38) + " ORDER BY COD");
        ASSERT_EQ(pagos.size(), 2u);
        for (const QVariantList& v : pagos) EXPECT_DOUBLE_EQ(RealDe(v[1]), 530);

        EXPECT_EQ(FicherosRecibidos(), Ordenados({Nombre(1, ".PDF"), Nombre(1, ".XML")}));
        // The copy must be the same bytes as the file received, as any rewriting would break the
        // signature.
        EXPECT_EQ(LeerBytes(Recibidas() + "/" + Nombre(1, ".XML")), LeerBytes(xml));
        const QString pdf = TextoPdf(Recibidas() + "/" + Nombre(1, ".PDF"));
        EXPECT_TRUE(pdf.contains(kVendedorNIF)) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains("1.060,00")) << pdf.toStdString();

        // The form shows the invoice, and option 22 its PDF.
        EXPECT_EQ(forma->Codigo->Valor().toInt(), 1);
        EXPECT_DOUBLE_EQ(forma->TotalFactura->Valor().toDouble(), 1060);
        // With a file attached the two buttons change places: viewing is offered and importing is
        // not.
        EXPECT_FALSE(forma->BotonVisualizarFacturae->isHidden());
        EXPECT_TRUE(forma->BotonImportarFacturae->isHidden());
        const auto visor = ServiciosVisor();
        QStringList vistos;
        // Both ways of opening a PDF write to the same list, so a single window title proves that
        // the built-in viewer was used and no outside program.
        ServiciosVisor().Ejecutar = [&](report::TVentanaVisorPDF& v) { vistos << v.windowTitle(); };
        ServiciosVisor().AbrirExterno = [&](const QString& f) { vistos << f; };
        forma->PanelBarraFacturaeBotonPulsado(22);
        ServiciosVisor() = visor;
        EXPECT_EQ(vistos, QStringList{QString::fromUtf8("Visualización de factura electronica")});
        // Closed before the next round empties the tables it is showing.
        forma.reset();
    }
}

// An inactive supplier of the same tax id is asked about: No writes
// nothing; Yes takes its payment method and default concept (an expense line
// of the bases) and keeps it as the invoice's supplier.
TEST_P(FacturaeRecibida, ProveedorInactivoConFormaDePagoYConcepto) {
    // Stored under another name but the same tax id, so only the id can lead the import to it. Its
    // payment method 1 and concept 600 are records added in SetUp.
    Fila(11, {{"COD", 7}, {"NOM", "Atlantico (antiguo)"}, {"NIF", kVendedorNIF}, {"NOACT", "*"}, {"PAG", 1},
              {"CONGAS", "600"}});
    const QString xml = Fichero("UNA.XML", Cabecera("3.2", UnaFactura()), UnaFactura());
    Abrir();
    // One No for the first import; the second finds the queue empty and gets Yes.
    preguntas.cola = {false};
    Importar(xml);
    EXPECT_EQ(preguntas.hechas,
              QStringList{QString::fromUtf8("El proveedor Atlantico (antiguo) no se encuentra activo|¿Desea Continuar con la "
                                            "Importacion?")});
    EXPECT_EQ(Contar(35), 0);
    EXPECT_TRUE(FicherosRecibidos().isEmpty());

    Importar(xml);
    // Still one supplier: the inactive record was reused, not duplicated.
    EXPECT_EQ(Contar(11), 1);
    ASSERT_EQ(Contar(35), 1);
    EXPECT_EQ(EnteroDe(Factura35(1, "PRO")), 7);
    EXPECT_EQ(EnteroDe(Factura35(1, "PAG")), 1);
    const auto vtos = Filas("SELECT PAG, TIP FROM " + Tabla(44));
    ASSERT_EQ(vtos.size(), 2u);
    EXPECT_EQ(EnteroDe(vtos[0][0]), 1);
    // The type comes from the supplier's payment method, whose TIP is 3.
    EXPECT_EQ(EnteroDe(vtos[0][1]), 3);
    const auto gastos = Filas("SELECT CON, IMP FROM " + Tabla(36));
    ASSERT_EQ(gastos.size(), 1u);
    EXPECT_EQ(EnteroDe(gastos[0][0]), 600);
    // One expense line for the whole base of 1000, without VAT or withholding.
    EXPECT_DOUBLE_EQ(RealDe(gastos[0][1]), 1000);
}

// A seller that is a person living abroad becomes a supplier named by its
// name and surnames, with its foreign town and no postcode.
TEST_P(FacturaeRecibida, ProveedorParticularExtranjero) {
    TParteXMLFacturaE v;
    InicializarParte(v);
    v.TipoParte = tpaEmisor;
    v.TipoPersona = tpFisica;
    v.TipoResidencia = trExtranjero;
    v.NIF = "FR12345678901";
    v.PersonaFisica.Nombre = "Jean";
    v.PersonaFisica.Apellido1 = "Dupont";
    v.PersonaFisica.Apellido2 = "Martin";
    v.PersonaFisica.DireccionExtranjero.Direccion = "12 rue de la Paix";
    v.PersonaFisica.DireccionExtranjero.PobPostal = "75002 Paris";
    v.PersonaFisica.DireccionExtranjero.Provincia = "Paris";
    v.PersonaFisica.DireccionExtranjero.Pais = "FRA";
    const QString xml = Fichero("EXTRANJERO.XML", Cabecera("3.2", UnaFactura()), UnaFactura(), kEmpresaNIF, nullptr, v);
    Abrir();
    Importar(xml);
    // Compares the first text of the question only. If none was asked, value(0) gives an empty
    // string and the check fails without reading past the list.
    EXPECT_EQ(preguntas.hechas.value(0).section('|', 0, 0), "No se puede localizar el proveedor Jean Dupont Martin");
    const auto prov = Filas("SELECT NOM, NOMCOM, DIR, POS, POB, PRO FROM " + Tabla(11));
    ASSERT_EQ(prov.size(), 1u);
    EXPECT_EQ(TextoDe(prov[0][0]), "Jean Dupont Martin");
    // A person has no trade name, so the full name is expected in both fields.
    EXPECT_EQ(TextoDe(prov[0][1]), "Jean Dupont Martin");
    EXPECT_EQ(TextoDe(prov[0][2]), "12 rue de la Paix");
    // The foreign address holds town and postcode in one text, which goes whole into the town, and
    // the numeric postcode stays 0.
    EXPECT_EQ(EnteroDe(prov[0][3]), 0);
    EXPECT_EQ(TextoDe(prov[0][4]), "75002 Paris");
    EXPECT_EQ(TextoDe(prov[0][5]), "Paris");
    EXPECT_EQ(Contar(35), 1);
}

// The batch: one new supplier, three consecutive invoices naming the one XML
// copy, five tax lines keeping four, an invoice without operation date on
// its issue date. Importing it again asks the duplicate question for each
// invoice before anything is written, and a No leaves out that invoice only.
TEST_P(FacturaeRecibida, LoteUnProveedorTresFacturasYDuplicadas) {
    const QString xml = Fichero("LOTE.XML", Cabecera("3.2.1", Lote()), Lote());
    QString salida;
    VKT_VALIDAR_ESQUEMA(xml, EsquemaFacturae("3.2.1"), salida);
    EXPECT_EQ(salida, QString());
    Abrir();
    Importar(xml);
    EXPECT_EQ(errores, QStringList{});
    // The first invoice creates the supplier and the other two must find it, although the three
    // come from the same file.
    EXPECT_EQ(Contar(11), 1);
    const auto facturas = Filas("SELECT COD, SFAC, FICFAE, FEC, FECEXP FROM " + Tabla(35) + " ORDER BY COD");
    ASSERT_EQ(facturas.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(EnteroDe(facturas[size_t(i)][0]), i + 1);
        EXPECT_EQ(TextoDe(facturas[size_t(i)][1]), QString("F20%1").arg(i + 1));
        EXPECT_EQ(TextoDe(facturas[size_t(i)][2]), Nombre(1, ".XML"));
    }
    // Without operation date FEC takes the issue date, 10 March.
    EXPECT_EQ(EnteroDe(facturas[2][3]), 20260310);
    // The fourth line, 5 % of 10, is the last one kept; the fifth, 7.5 % of 8, has no group to go
    // to.
    EXPECT_DOUBLE_EQ(RealDe(Factura35(2, "BIVA4")), 10);
    EXPECT_DOUBLE_EQ(RealDe(Factura35(2, "PIVA4")), 5);
    EXPECT_DOUBLE_EQ(RealDe(Factura35(2, "BASIVA")), 180);
    // 21 + 5 + 0.80 + 0.50 over the four groups. The fifth line's 0.60 is not in it, nor its base
    // of 8 in the 180, so the stored total is 207.30 and not the file's own 215.90.
    EXPECT_DOUBLE_EQ(RealDe(Factura35(2, "TOTIVA")), 27.3);
    EXPECT_DOUBLE_EQ(RealDe(Factura35(2, "TOT")), 207.3);
    // One XML under the first invoice's number, but a PDF for each invoice.
    EXPECT_EQ(FicherosRecibidos(),
              Ordenados({Nombre(1, ".PDF"), Nombre(1, ".XML"), Nombre(2, ".PDF"), Nombre(3, ".PDF")}));
    // A batch leaves the form on a new invoice.
    EXPECT_EQ(forma->Codigo->Valor().toInt(), 4);

    preguntas.hechas.clear();
    preguntas.escritasAlPreguntar.clear();
    // Yes, No, Yes: the second invoice, F202, is the one left out.
    preguntas.cola = {true, false, true};
    Importar(xml);
    ASSERT_EQ(preguntas.hechas.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(preguntas.hechas[i], QString::fromUtf8("Ya existe el nº factura F20%1 para el proveedor|Suministros "
                                                         "Atlántico SL ,¿Desea continuar con la importación?")
                                           .arg(i + 1));
    // The three of the first import are the count at each question. A 4 in the second or third
    // place would mean that an accepted invoice was written before the next question.
    EXPECT_EQ(preguntas.escritasAlPreguntar, (std::vector<int>{3, 3, 3}));
    const auto nuevas = Filas("SELECT COD, SFAC, FICFAE FROM " + Tabla(35) + " WHERE COD > 3 ORDER BY COD");
    ASSERT_EQ(nuevas.size(), 2u);
    EXPECT_EQ(TextoDe(nuevas[0][1]), "F201");
    EXPECT_EQ(TextoDe(nuevas[1][1]), "F203");
    // The new copy is named after the first invoice written by this import, number 4, and the
    // later one shares it.
    EXPECT_EQ(TextoDe(nuevas[1][2]), Nombre(4, ".XML"));
    EXPECT_EQ(Contar(11), 1);
}

// A wrong addressee, a tampered file, files the reader rejects and a signer
// that never answers write nothing, copy nothing, and the error listing
// names the reason; a failure while writing rolls everything back and takes
// the XML copy away again.
TEST_P(FacturaeRecibida, FallosNoEscribenNadaYSeListan) {
    const auto unaFactura = [&](const char* nombre, const QString& nif, std::function<void(QByteArray&)> retocar) {
        return Fichero(nombre, Cabecera("3.2", UnaFactura()), UnaFactura(), nif, retocar);
    };
    // Signed first and altered afterwards, the opposite order of the cases that pass an edit to
    // unaFactura, so it is the signature that fails.
    QString manipulado = unaFactura("MANIPULADO.XML", kEmpresaNIF, nullptr);
    {
        QByteArray t = LeerBytes(manipulado);
        // Without this check a changed fixture address would make the replacement do nothing, and
        // the file would remain valid.
        ASSERT_TRUE(t.contains("Calle del Puerto 4"));
        EscribirBytes(manipulado, t.replace("Calle del Puerto 4", "Calle del Puerto 9"));
    }
    struct {
        const char* caso;
        QString fichero;
        const char* motivo;
    } casos[] = {
        {"otro comprador", unaFactura("OTRO.XML", "A28000008", nullptr),
         "El NIF del receptor de la factura no coinciden con el NIF de la empresa"},
        {"manipulado", manipulado, "La firma no es válida"},
        {"sin InvoicesCount", unaFactura("SINCUENTA.XML", kEmpresaNIF,
                                         [](QByteArray& t) {
                                             const int i = int(t.indexOf("<InvoicesCount>"));
                                             const int j = int(t.indexOf("</InvoicesCount>"));
                                             // 16 is the length of the closing tag, so the element
                                             // goes out whole with both its tags.
                                             t.remove(i, j + 16 - i);
                                         }),
         "Elemento \"InvoicesCount\" no encontrado"},
        {"version 3.0", unaFactura("V30.XML", kEmpresaNIF,
                                   [](QByteArray& t) {
                                       t.replace("<SchemaVersion>3.2</SchemaVersion>", "<SchemaVersion>3.0</SchemaVersion>");
                                   }),
         "La Version del Fichero no es 3.2 ni 3.2.1"},
    };
    Abrir();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        errores.clear();
        preguntas.hechas.clear();
        Importar(c.fichero);
        // Counts cannot be negative, so a sum of 0 means that suppliers, invoices, due dates and
        // payments are all empty.
        EXPECT_EQ(Contar(11) + Contar(35) + Contar(44) + Contar(38), 0);
        EXPECT_TRUE(FicherosRecibidos().isEmpty()) << FicherosRecibidos().join(' ').toStdString();
        // These checks come before the search for the supplier: although none exists yet, no
        // question is asked.
        EXPECT_TRUE(preguntas.hechas.isEmpty());
        ASSERT_EQ(errores.size(), 1);
        EXPECT_TRUE(errores[0].contains("Errores en la importacion de la factura electronica (XML)"));
        EXPECT_TRUE(errores[0].contains(QString::fromUtf8(c.motivo))) << errores[0].toStdString();
    }

    // No year folder can be made (a file stands in its place): nothing is
    // written.
    const QString bueno = unaFactura("BUENO.XML", kEmpresaNIF, nullptr);
    // A plain file under the year's name keeps the folder from being made, so the copy fails.
    EscribirBytes(Recibidas(), "no es una carpeta");
    errores.clear();
    Importar(bueno);
    EXPECT_EQ(Contar(11) + Contar(35) + Contar(44) + Contar(38), 0);
    ASSERT_EQ(errores.size(), 1);
    EXPECT_TRUE(errores[0].contains("Error al Copiar el fichero XML de la factura")) << errores[0].toStdString();
    // Taken away so that the next import can make the folder and fail for its own reason.
    QFile::remove(Recibidas());

    // The payments refused by the engine: supplier, invoice and due dates
    // already written go back, and so does the copy.
    RechazarEscritura(38, "INSERT");
    errores.clear();
    Importar(bueno);
    EXPECT_EQ(Contar(11) + Contar(35) + Contar(44) + Contar(38), 0);
    EXPECT_TRUE(FicherosRecibidos().isEmpty()) << FicherosRecibidos().join(' ').toStdString();
    ASSERT_EQ(errores.size(), 1);
    EXPECT_TRUE(errores[0].contains(QString::fromUtf8("No se ha podido grabar la factura electrónica"))) << errores[0].toStdString();
    // The engine accepts payments again, so the last case depends on the signer alone.
    AdmitirEscritura(38, "INSERT");

    // A signer that answers nothing in its time.
    const QString sustituto = raiz + "/VKT/VKTFIR/VKTFIR";
    QDir(raiz).mkpath("VKT/VKTFIR");
    QFile::remove(sustituto);
    // Sleeps for three seconds and prints nothing, which outlasts the waiting time configured
    // below.
    EscribirBytes(sustituto, "#!/bin/sh\nsleep 3\n");
    QFile::setPermissions(sustituto, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EscribirValorConfiguracionAplicacion("CONFIG", "ESPERAFIRMADOR", "300");
    EscribirValorConfiguracionAplicacion("CONFIG", "MARGENFIRMADOR", "50");
    errores.clear();
    // This file was signed before the script took the signer's place; with the script there
    // Fichero could not have signed it.
    Importar(bueno);
    EXPECT_EQ(Contar(11) + Contar(35) + Contar(44) + Contar(38), 0);
    EXPECT_TRUE(FicherosRecibidos().isEmpty());
    ASSERT_EQ(errores.size(), 1);
    EXPECT_TRUE(errores[0].contains("Error al validar la firma")) << errores[0].toStdString();
}

// Deleting the batch's first invoice keeps the XML copy the other two still
// name, and removes it with the last; deleting invoice 1 never touches the
// files of invoice 10.
TEST_P(FacturaeRecibida, BorrarFacturaConservaElXMLCompartido) {
    const QString xml = Fichero("LOTE.XML", Cabecera("3.2", Lote()), Lote());
    Abrir();
    Importar(xml);
    ASSERT_EQ(Contar(35), 3);
    // The name for number 10 begins like the one for number 1, so a deletion by name prefix would
    // take these files too.
    for (const char* e : {".PDF", ".XML"}) EscribirBytes(Recibidas() + "/" + Nombre(10, e), "factura 10");

    Leer(1);
    ASSERT_TRUE(forma->Barra1->BorradoMaestro(false)) << preguntas.avisos.join('\n').toStdString();
    // The PDF of invoice 1 goes at once, being its own, while its XML stays because invoices 2 and
    // 3 still name it in FICFAE.
    EXPECT_EQ(FicherosRecibidos(), Ordenados({Nombre(10, ".PDF"), Nombre(10, ".XML"), Nombre(1, ".XML"),
                                              Nombre(2, ".PDF"), Nombre(3, ".PDF")}));
    for (int codigo : {2, 3}) {
        Leer(codigo);
        ASSERT_TRUE(forma->Barra1->BorradoMaestro(false));
    }
    // After invoice 3 no record names the shared copy, and what remains are the two planted files.
    EXPECT_EQ(FicherosRecibidos(), Ordenados({Nombre(10, ".PDF"), Nombre(10, ".XML")}));
    EXPECT_EQ(LeerBytes(Recibidas() + "/" + Nombre(10, ".XML")), "factura 10");
}

// Option 21 needs the company's tax id and a series before the file dialog
// opens.
TEST_P(FacturaeRecibida, ImportarPideNIFDeLaEmpresaYSerie) {
    Abrir();
    int dialogos = 0;
    // An empty path acts as a cancelled dialog, so the counter shows that the dialog opened
    // without anything being imported.
    forma->DialogoFicheroFacturae = [&] {
        ++dialogos;
        return QString();
    };
    ParametrosActual().DatosEmpresa.NIF.clear();
    forma->PanelBarraFacturaeBotonPulsado(21);
    // Put back so that the second attempt stops at the missing series and not at the tax id again.
    ParametrosActual().DatosEmpresa.NIF = kEmpresaNIF;
    forma->Serie->SetValor(QString());
    forma->PanelBarraFacturaeBotonPulsado(21);
    EXPECT_EQ(preguntas.avisos, (QStringList{"No se ha indicado en parametros el NIF de la empresa|",
                                             QString::fromUtf8("Deberá indicar la serie de la factura|")}));
    EXPECT_EQ(dialogos, 0);
    forma->Serie->SetValor("C");
    forma->PanelBarraFacturaeBotonPulsado(21);
    // With the tax id and the series in place the dialog opens once, and the empty path leaves no
    // invoice.
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(Contar(35), 0);
}

// The names built from year, series and number stay inside the folder.
TEST(FicherosFacturaCompra, NombresDentroDeLaCarpeta) {
    QTemporaryDir d;
    const QString c = d.path();
    struct {
        const char* nombre;
        bool dentro;
    } casos[] = {{"EMP_R_2026_C_1.XML", true}, {"../EMP_R_2026_C_1.XML", false}, {"..", false},
                 {"a/b.PDF", false},           {"a\\b.PDF", false},              {"", false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        // A refused name gives an empty path. Both kinds of slash are refused, as are ".." and the
        // empty name. None of these files exists in the folder, so the answer depends on the name
        // alone.
        EXPECT_EQ(FicheroEnCarpeta(c, k.nombre).isEmpty(), !k.dentro);
    }
}

VKT_MOTORES(FacturaeRecibida);

}  // namespace
}  // namespace vkt
