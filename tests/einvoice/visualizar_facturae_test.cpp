// The view of a received Facturae: a real PDF rendered from the report
// "VisualizacionFacturaE" of the shipped report project, read back with
// pdftotext.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "einvoice/EmpresaFacturas.h"
#include "einvoice/FacturaePrueba.h"
#include "einvoice/VisualizarFacturae.h"
#include "platform/os/Rutas.h"
#include "reporting/EjecutorModelos.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Renders a received invoice to PDF in a temporary company folder and checks the text read back
// from it. SetUp lays out the folders, the report project and the stored purchase invoice, while
// Emisor and Factura build the parts that come from the electronic file. The test passes both
// sources to the viewer, once with postal code and signature and once without. Parameters and the
// report hook are global state, so SetUp resets or sets them and TearDown clears the hook.
class VisualizarFacturaeTest : public EmpresaFacturas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(35);
        // The issuer's address carries only the code ES, while the test looks for the name ESPAÑA
        // in the PDF.
        InstalarPaises(*empresa.App);
        const QString raiz = empresa.Carpeta.Ruta();
        QDir(raiz).mkpath("VKT/VKTGES");
        QDir(raiz).mkpath("RECIBIDAS/2015");
        // A fatal failure here makes GoogleTest skip the test body, so a missing report project is
        // not mistaken for a rendering error.
        ASSERT_TRUE(QFile::copy(VKT_FUENTES "/resources/modelos/VKTGES.RAV", raiz + "/VKT/VKTGES/VKTGES.RAV"));
        // The Windows path stands for the RECIBIDAS folder made above; the test expects the PDF
        // there, under the year.
        ParametrosActual().RutafacturaeRecibidas = "C:\\RECIBIDAS\\";
        // The report project reaches the print-model runner as the shell wires it.
        ServiciosReglas().EstablecerProyectoModelos = [](const QString& f) { EstablecerProyectoModelos(f); };
        Fila(35, {{"ANO", 2015}, {"SER", "A"}, {"COD", 3}, {"PRO", 7}, {"FEC", 20150302}, {"FECEXP", 20150301},
                  {"SFAC", "F-77"}, {"BIVA1", 1000}, {"PIVA1", 21}, {"CIVA1", 210}, {"TOT", 1210}});
    }
    void TearDown() override {
        // The hook outlives the fixture, so it is emptied before the base class tears down.
        ServiciosReglas().EstablecerProyectoModelos = nullptr;
        EmpresaFacturas::TearDown();
    }
    static TParteXMLFacturaE Emisor(int postal) {
        TParteXMLFacturaE e;
        InicializarParte(e);
        e.NIF = "12345678Z";
        e.TipoPersona = tpFisica;
        e.TipoResidencia = trResidente;
        e.PersonaFisica.Nombre = "Ana";
        e.PersonaFisica.Apellido1 = "García";
        e.PersonaFisica.Apellido2 = "Ruiz";
        TDireccionEspana& d = e.PersonaFisica.Direccion;
        d.Direccion = "Calle del Sol 3";
        // Zero means no postal code, and then the town must be printed alone.
        d.Postal = postal;
        d.Poblacion = "Toledo";
        d.Provincia = "Provincia Toledo";
        d.Pais = "ES";
        return e;
    }
    static TFacturaE Factura() {
        TFacturaE f;
        InicializarFactura(f);
        TDetFacturae l;
        InicializarLinea(l);
        l.Descripcion = "Tornillos de acero";
        l.Cantidad = 2;
        l.Precio = 500;
        l.ImporteNeto = 1000;
        f.DetalleFacturae.push_back(l);
        TVencimiento v;
        InicializarVencimiento(v);
        v.Fecha = 20150401;
        // Matches the stored total, 1000 net plus 210 of VAT.
        v.Importe = 1210;
        f.CabeceraFacturae.Vencimientos.push_back(v);
        return f;
    }
};

TEST_P(VisualizarFacturaeTest, MemoDelEmisorTotalesYFirma) {
    struct {
        const char* caso;
        int postal;
        bool firmada;
        const char* poblacion;
    } casos[] = {{"con código postal y firma", 28001, true, "28001 Toledo"}, {"sin código postal ni firma", 0, false, "Toledo"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TDatosFirmaFacturaE firma;
        InicializarDatosFirma(firma);
        if (c.firmada) {
            firma.NombreCertificado = "GARCIA RUIZ ANA";
            firma.FechaFirma = 20150301;
            // Minutes since midnight: 605 is printed as 10:05.
            firma.HoraFirma = 10 * 60 + 5;
            firma.FechaValidez = 20170101;
        }
        // The postal code keeps the two names apart, so the second case cannot read the first
        // one's PDF.
        const QString nombre = QString("P_R_2015_A_3_%1").arg(c.postal);
        ASSERT_TRUE(VisualizarFacturae(nombre, 2015, "A", 3, Emisor(c.postal), Factura(), firma));
        const QString pdf = empresa.Carpeta.Fichero("RECIBIDAS/2015/" + nombre + ".PDF");
        const QString texto = TextoPdf(pdf);
        // The memo lines begin the text lines (the right column may follow).
        QStringList lineas;
        for (const QString& l : texto.split('\n')) lineas << l.simplified();
        // Matching at the start of a line is what proves the postal code absent: in the second
        // case neither "28001 Toledo" nor "0 Toledo" would satisfy "Toledo", and "Provincia
        // Toledo" does not either.
        auto linea = [&](const QString& inicio) {
            for (const QString& l : lineas)
                if (l == inicio || l.startsWith(inicio + ' ')) return true;
            return false;
        };
        for (const char* esperado : {"N.I.F: 12345678Z", "Ana García Ruiz", "Calle del Sol 3", "Provincia Toledo"})
            EXPECT_TRUE(linea(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8("ESPAÑA"))) << texto.toStdString();
        EXPECT_TRUE(linea(c.poblacion)) << texto.toStdString();
        for (const char* esperado : {"2015.A.3", "F-77", "02/03/2015", "01/03/2015", "Tornillos de acero", "1.000,00",
                                     "210,00", "1.210,00", "01/04/2015"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
        EXPECT_EQ(texto.contains("GARCIA RUIZ ANA"), c.firmada);
        EXPECT_EQ(texto.contains("01/01/2017"), c.firmada);
        // Date and hour are sought together because 01/03/2015 alone is also the issue date,
        // present in the unsigned case too.
        EXPECT_EQ(texto.contains("01/03/2015 10:05"), c.firmada);
        // Optional copies for looking at by eye; QFile::copy does not overwrite, so a PDF left
        // there by an earlier run stays as it was.
        if (!qEnvironmentVariableIsEmpty("VKT_CAPTURAS"))
            QFile::copy(pdf, QDir(qEnvironmentVariable("VKT_CAPTURAS")).filePath(nombre + ".PDF"));
    }
}

INSTANTIATE_TEST_SUITE_P(Escritorio, VisualizarFacturaeTest, testing::Values(MotorPrueba::Escritorio));

}  // namespace
