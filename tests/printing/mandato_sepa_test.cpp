// The SEPA CORE mandate on the designed report of the reports folder: the
// labels as the recording backend receives them, the PDF file output drawn by
// the canvas backend, the mail through the loopback server, and the failure
// flag of each output.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUuid>

#include "recordbar/RegistroFormularios.h"
#include "../rules/EmpresaReglas.h"
#include "comun/CorreoPrueba.h"
#include "comun/Entorno.h"
#include "platform/report/Modelo.h"
#include "masters/TF09.h"
#include "masters/TF10.h"
#include "masters/TF11.h"
#include "printing/Fichas.h"
#include "printing/MandatoSEPAImpresion.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/MandatoSEPA.h"
#include "reporting/ModelosFastReport.h"
#include "reporting/VisorPDF.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// The report in the source tree. SetUp copies it into the company's folder, where the printing
// code finds it, and Grabacion reads the element names from here.
const char* const kInforme = VKT_FUENTES "/resources/reports/VKTGES_MandatoCORE.fr3";

// The check digits of a creditor identifier worked out here on their own:
// MOD 97-10 over the tax id's digits and letters (A = 10) and "ES00".
QString DigitosControl(const QString& nif) {
    QString cifras;
    // Each letter becomes two digits, so "B12345678" gives "1112345678" and "ES00" gives "142800".
    // The sum holds for capital letters only.
    for (QChar c : nif + "ES00")
        cifras += c.isDigit() ? QString(c) : QString::number(c.toLatin1() - 'A' + 10);
    int resto = 0;
    // The remainder is carried digit by digit because the whole number, 16 digits here, does not
    // fit an int. For B12345678 it ends at 1, and 98 - 1 gives "97"; a remainder of 96 gives "02",
    // hence the zero padding.
    for (QChar c : cifras) resto = (resto * 10 + c.digitValue()) % 97;
    return QString("%1").arg(98 - resto, 2, 10, QChar('0'));
}

// A company folder with the mandate report in place and a complete mandate in m. The tests change
// m or the settings, call ImprimirMandatoSEPA, and look either at the operations of a recording
// backend installed with Grabacion or, without it, at the real PDF or mail. ImprimirMandatoSEPA
// returns true on failure, so a good run is an EXPECT_FALSE.
class Mandato : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(124);
        ParametrosActual() = RParametrosActual{};
        ParametrosImpresion() = RParametrosImpresion{};
        TAplicacion& app = *empresa.App;
        // The DOS-style paths of the application land under the company's temporary folder:
        // "C:\DATOS" is its DATOS subfolder, made a few lines below.
        app.RutaDatos = "C:\\DATOS";
        app.BDatos = "EMP";
        app.RutaTemporales = app.RutaTemporalesC = "C:\\TEMP";
        app.Aplicacion = "VKTGES";
        for (const char* c : {"VKT/VKTGES/REPORTS", "TEMP", "DATOS"}) QDir(empresa.Carpeta.Ruta()).mkpath(c);
        // Working on a copy lets a test delete the report without touching the source tree.
        ASSERT_TRUE(QFile::copy(kInforme, empresa.Carpeta.Fichero("VKT/VKTGES/REPORTS/VKTGES_MandatoCORE.fr3")));
        ServiciosReglas().CargarInformeDisenado = [](const QString& f) { return CargarPlantillaFastReport(f); };
        // Kept before the two hooks are replaced, because TearDown puts this copy back. The empty
        // hooks keep an output that shows its PDF from opening a viewer or an outside program.
        visor_ = ServiciosVisor();
        ServiciosVisor().Ejecutar = [](report::TVentanaVisorPDF&) {};
        ServiciosVisor().AbrirExterno = [](const QString&) {};
        fichas::RegistrarFichas();

        m.ReferenciaMandato = "MAND-27";
        m.NifAcreedor = "B12345678";
        m.SufijoAcreedor = "001";
        m.NombreAcreedor = "Ferreteria Ejemplo SL";
        m.DireccionAcreedor = "Calle Mayor 1";
        // Postal codes are numbers, so the leading zero of 08001 is not stored and has to come
        // back when the address is printed. The debtor is given none, which leaves the code out of
        // its address line.
        m.PostalAcreedor = 8001;
        m.PoblacionAcreedor = "Barcelona";
        m.ProvinciaAcreedor = "Barcelona";
        m.Cliente = 27;
        m.NombreDeudor = "Bar Pepe";
        m.DireccionDeudor = "Plaza 2";
        m.PoblacionDeudor = "Toledo";
        m.ProvinciaDeudor = "Toledo";
        m.BIC = "CAIXESBB";
        // Twenty digits without country or check digits, the stored form of a Spanish account;
        // printing has to complete it to 24 characters.
        m.IBAN = "21000418450200051332";
    }
    // The engine, the hooks, the registered forms and the parameters are shared by the whole
    // process, so what SetUp or a test installed is undone here before the company itself goes.
    void TearDown() override {
        EstablecerMotorFastReport(nullptr);
        EstablecerImprimirMandatoSEPA(nullptr);
        RegistrarFicha(TF09::NumeroFormulario, nullptr);
        RegistrarFicha(TF10::NumeroFormulario, nullptr);
        RegistrarFicha(TF11::NumeroFormulario, nullptr);
        ServiciosVisor() = visor_;
        ServiciosReglas() = ServiciosReglasDef{};
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // The recording backend, knowing the texts, memos and the logo of the
    // mandate report.
    TMotorFastReportGrabacion* Grabacion() {
        auto g = std::make_unique<TMotorFastReportGrabacion>();
        // Only the first page of the first report is read, and the file must have both, since
        // front() on an empty list is undefined.
        const report::TProyectoModelos p = report::LeerProyectoModelos(kInforme);
        for (const report::TElemento& e : p.Informes.front().Paginas.front().Elementos)
            if (!e.Nombre.isEmpty()) {
                if (e.Tipo == report::TipoElemento::Texto || e.Tipo == report::TipoElemento::Memo)
                    g->Elementos << "memo:" + e.Nombre;
                else if (e.Tipo == report::TipoElemento::Imagen)
                    g->Elementos << "imagen:" + e.Nombre;
            }
        // The engine takes ownership in the next line, so the plain pointer is fetched first. It
        // stays usable only while this backend is installed: a second call to Grabacion, or
        // TearDown, replaces it.
        TMotorFastReportGrabacion* r = g.get();
        EstablecerMotorFastReport(std::move(g));
        return r;
    }
    // The text each label received, by name.
    static QMap<QString, QString> Etiquetas(const TMotorFastReportGrabacion& g) {
        QMap<QString, QString> r;
        // A recorded operation reads "AsignarMemo name=text". The prefix is 12 characters long,
        // the name runs up to the first "=", and everything after it is the text, so a text with
        // "=" in it stays whole. A label set twice keeps its last text.
        for (const QString& o : g.Operaciones)
            if (o.startsWith("AsignarMemo ")) r[o.mid(12).section('=', 0, 0)] = o.section('=', 1);
        return r;
    }
    static QString Casillas(const QMap<QString, QString>& e, const QString& prefijo, int n) {
        QString r;
        // Boxes are numbered from 1. One that never received a text shows as "_", while one that
        // was given an empty text adds nothing, so the two cases give different strings.
        for (int i = 1; i <= n; ++i) r += e.value(prefijo + QString::number(i), "_");
        return r;
    }

    RMandatoImpresionSEPACORE m;
    ServiciosVisorPDF visor_;
};

TEST_P(Mandato, LasEtiquetasLlevanDireccionesCasillasEIdentificador) {
    TMotorFastReportGrabacion* g = Grabacion();
    // No output: the report is filled and nothing is put out.
    EXPECT_FALSE(ImprimirMandatoSEPA(report::Salida::Ninguna, m));
    const QMap<QString, QString> e = Etiquetas(*g);
    EXPECT_EQ(e["EtiReferenciaMandato"], "MAND-27");
    // With the check digits worked out above this is "ES97001B12345678": country, check digits,
    // suffix and tax id.
    EXPECT_EQ(e["EtiIDAcreedor"], "ES" + DigitosControl("B12345678") + "001B12345678");
    EXPECT_EQ(e["EtiDireccion2Acreedor"], "08001  Barcelona  Barcelona");
    EXPECT_EQ(e["EtiDireccion2Deudor"], "Toledo - Toledo");
    EXPECT_EQ(e["EtiPaisAcreedor"], QString::fromUtf8("ESPAÑA"));
    EXPECT_EQ(e["EtiPaisDeudor"], QString::fromUtf8("ESPAÑA"));
    // Eight characters of BIC, boxes 9 to 11 left alone (blanked with the rest).
    EXPECT_EQ(Casillas(e, "EtiBIC", 11), "CAIXESBB___");
    // A stored Spanish account gets "ES" and its check digits.
    EXPECT_EQ(Casillas(e, "EtiIBAN", 34), "ES9121000418450200051332__________");
    // The labels are blanked by one call on their common prefix. It is not an "AsignarMemo"
    // operation, so Etiquetas does not see it and the unused boxes count as never set.
    EXPECT_TRUE(g->Operaciones.contains("AsignarTextosPrefijo Eti*="));
    // value(0) gives an empty string when no logo was loaded, so the check fails with the
    // operations listed instead of reading past the end.
    EXPECT_TRUE(g->Operaciones.filter("CargarGrafico imagen Logo").value(0).endsWith("/DATOS/EMP_LOGO_1.JPG"))
        << S(g->Operaciones);
    EXPECT_TRUE(g->Operaciones.filter(QRegularExpression("^(Preparar|Exportar|ImprimirPreparado)")).isEmpty())
        << S(g->Operaciones);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

TEST_P(Mandato, CadaSalidaUsaSuOperacionSobreLaPagina) {
    m.Ruta = "C:\\MANDATOS\\";
    struct Caso {
        int salida;
        QStringList salidas;  // the output calls recorded
    };
    // The recorded calls must come in this order: the page is chosen, the report is prepared, and
    // only then is it printed or exported. Output 4 names its file after customer 27, padded to
    // eight digits; output 0 records none of these calls.
    const Caso casos[] = {
        {1, {"ListaPaginas  Pagina1", "Preparar limpiando", "ImprimirPreparado "}},
        {2, {"ListaPaginas  Pagina1", "Preparar limpiando", "Exportar PDF TPDF.PDF"}},
        {4, {"ListaPaginas  Pagina1", "Preparar limpiando", "Exportar PDF Mandato_SEPA_00000027.PDF"}},
        {0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.salida);
        // A new recorder for each case, so that the operations of the previous output are not
        // counted again.
        TMotorFastReportGrabacion* g = Grabacion();
        EXPECT_FALSE(ImprimirMandatoSEPA(report::SalidaMandato(c.salida), m));
        EXPECT_EQ(g->Operaciones.filter(QRegularExpression("^(ListaPaginas|Preparar|Exportar|ImprimirPreparado)")),
                  c.salidas);
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

TEST_P(Mandato, LineasDeDireccionYCuentas) {
    struct Caso {
        int postal;
        const char *poblacion, *provincia, *acreedor, *deudor;
    };
    // The creditor's line puts two blanks after the postal code and after the town when they are
    // present, so a missing province leaves "Toledo  " with its trailing blanks. The debtor's line
    // joins only the parts that exist with " - ". A postal code of 0 counts as none.
    const Caso casos[] = {{8001, "Barcelona", "Barcelona", "08001  Barcelona  Barcelona", "08001 - Barcelona - Barcelona"},
                          {0, "Toledo", "", "Toledo  ", "Toledo"},
                          {45001, "", "Toledo", "45001  Toledo", "45001 - Toledo"},
                          {0, "", "", "", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acreedor);
        RMandatoImpresionSEPACORE x;
        x.PostalAcreedor = x.PostalDeudor = c.postal;
        x.PoblacionAcreedor = x.PoblacionDeudor = c.poblacion;
        x.ProvinciaAcreedor = x.ProvinciaDeudor = c.provincia;
        EXPECT_EQ(mandato::Direccion2Acreedor(x), c.acreedor);
        EXPECT_EQ(mandato::Direccion2Deudor(x), c.deudor);
    }
    // An empty account stays empty and one that already has its country is left as it is. The last
    // has 38 characters and is cut to the 34 boxes of the form.
    const std::pair<QString, QString> cuentas[] = {
        {"", ""},
        {"ES9121000418450200051332", "ES9121000418450200051332"},
        {"DE89370400440532013000", "DE89370400440532013000"},
        {"MT84MALT011000012345MTLCAST001SABCDEFG", "MT84MALT011000012345MTLCAST001SABC"}};
    for (const auto& [cuenta, casillas] : cuentas) EXPECT_EQ(mandato::IBANCasillas(cuenta), casillas) << cuenta.toStdString();
}

TEST_P(Mandato, ElLogoPorSerieEsElDelModeloDeImpresion) {
    // With forms chosen by series, the logo follows the mandate's print model: row 3 gives
    // EMP_MLOGO_3.JPG, where the first test gets EMP_LOGO_1.JPG.
    Fila(124, {{"COD", 3}});
    ParametrosActual().SIImpresoPorSerie = true;
    m.ModeloImpreso = 3;
    TMotorFastReportGrabacion* g = Grabacion();
    EXPECT_FALSE(ImprimirMandatoSEPA(report::Salida::Ninguna, m));
    EXPECT_TRUE(g->Operaciones.filter("CargarGrafico imagen Logo").value(0).endsWith("/DATOS/EMP_MLOGO_3.JPG"))
        << S(g->Operaciones);
}

TEST_P(Mandato, SinInformeDevuelveFalloYNoSaleNada) {
    TMotorFastReportGrabacion* g = Grabacion();
    QFile::remove(empresa.Carpeta.Fichero("VKT/VKTGES/REPORTS/VKTGES_MandatoCORE.fr3"));
    for (int salida : {1, 2, 4}) EXPECT_TRUE(ImprimirMandatoSEPA(report::SalidaMandato(salida), m)) << salida;
    // Nothing at all is recorded, not even the filling of labels: the missing report stops each
    // run before it reaches the engine. Each of the three outputs tells its own failure.
    EXPECT_TRUE(g->Operaciones.isEmpty()) << S(g->Operaciones);
    ASSERT_EQ(avisos.Mensajes.size(), 3);
    EXPECT_EQ(avisos.Mensajes[0], QString::fromUtf8("No se puede cargar el fichero de impresión / Póngase en contacto con su proveedor"));
}

TEST_P(Mandato, LaSalidaCuatroEscribeElPdfConElNumeroDeCliente) {
    // No recorder is installed here, so the canvas backend writes a real file, and printing has to
    // create the folder and add the separator.
    m.Ruta = "C:\\MANDATOS";  // no final "\", and not there yet
    EXPECT_FALSE(ImprimirMandatoSEPA(report::Salida::FicheroPDF, m));
    const QString pdf = empresa.Carpeta.Fichero("MANDATOS/Mandato_SEPA_00000027.PDF");
    ASSERT_TRUE(QFile::exists(pdf)) << S(avisos.Mensajes);
    const QString texto = TextoPdf(pdf);
    for (const QString& t : {QString("ES") + DigitosControl("B12345678") + "001B12345678", QString("Bar Pepe"),
                             QString("Toledo - Toledo"), QString::fromUtf8("ESPAÑA"), QString("MAND-27")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    // Runs only when VKT_CAPTURAS names a folder, and saves the drawn page there as a picture. The
    // cast needs the canvas backend, the one that keeps the prepared pages.
    if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty()) {
        auto* l = dynamic_cast<TMotorFastReportLienzo*>(&MotorFastReport());
        ASSERT_NE(l, nullptr);
        ASSERT_FALSE(l->Preparado().Paginas.empty());
        report::ImagenPagina(l->Preparado().Paginas.front(), 100)
            .save(qEnvironmentVariable("VKT_CAPTURAS") + "/mandato_sepa.png");
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

TEST_P(Mandato, ElCorreoSinServidorEsUnFallo) {
    empresa.App->ServidorSMTP.clear();
    m.Email = "cliente@uno.example";
    EXPECT_TRUE(ImprimirMandatoSEPA(report::Salida::Correo, m));
    EXPECT_EQ(avisos.Mensajes.value(0).section(" / ", 0, 0),
              QString::fromUtf8("No se han configurado los parámetros para realizar envíos por e-mail"));
}

TEST_P(Mandato, ElCorreoLlegaConUnPdfYSuAsunto) {
    BuzonPrueba buzon("mandato");
    if (!buzon.Disponible()) GTEST_SKIP() << "mail server not started (run scripts/test.sh)";
    UsarServidorCorreo(*empresa.App, buzon.Origen);
    EnvioSilencioso = true;
    // Twelve hexadecimal digits of a new UUID make the recipient differ on each run, so the last
    // check can tell this message from an older one.
    m.Email = "deudor-" + QUuid::createUuid().toString(QUuid::Id128).left(12) + "@cliente.example";
    const bool fallo = ImprimirMandatoSEPA(report::Salida::Correo, m);
    // Reset before the first check, because a failed ASSERT leaves the test at once and the shared
    // flag would stay on for later tests.
    EnvioSilencioso = false;
    EXPECT_FALSE(fallo) << S(avisos.Mensajes);
    const QList<QByteArray> mensajes = buzon.Nuevos(0, 1, 300);
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes[0].contains("Subject: Mandato_SEPA_CORE")) << mensajes[0].left(2000).toStdString();
    // The mail service keeps letters and a few signs of the document name.
    EXPECT_EQ(mensajes[0].count("filename=\""), 1);
    EXPECT_TRUE(mensajes[0].contains("filename=\"MandatosSEPA.PDF\"")) << mensajes[0].left(2000).toStdString();
    EXPECT_TRUE(mensajes[0].contains(m.Email.toUtf8()));
}

// One engine only, unlike the text printing tests, which are instantiated through VKT_MOTORES.
INSTANTIATE_TEST_SUITE_P(Escritorio, Mandato, testing::Values(MotorPrueba::Escritorio), NombreMotorPrueba);

}  // namespace
