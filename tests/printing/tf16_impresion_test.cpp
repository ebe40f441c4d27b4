// The sales-invoice form prints through the invoice print hook that this
// library installs: its print command gives the same document as calling
// the dispatcher directly on the standard model.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "EmpresaImpresion.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/os/Rutas.h"
#include "printing/Despachadores.h"
#include "printing/Impresion.h"
#include "printing/Modelo5.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/VisorPDF.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF16.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Stores one three-line invoice, prints it once from the sales form and once by calling the
// dispatcher, and compares the text of the two PDFs. Both runs write to the same file in the
// temporary folder, so TextoPdf has to be called after each print, and it removes the file once
// read. The form depends on the registrations and services that SetUp puts in place before
// creating it.
class ImpresionDesdeFormulario : public EmpresaReglas {
protected:
    void SetUp() override {
        // The parameters are global, so they start from defaults here and are put back in TearDown
        // to keep this model and series out of other tests.
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(4, 6, 7, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 28, 40, 41, 42, 43, 46, 53, 54,
                     64, 113, 124, 135);
        empresa.App->Moneda = MoEuros;
        empresa.App->RutaDatos = "C:\\DATOS";
        empresa.App->BDatos = "EMP";
        empresa.App->RutaTemporales = empresa.App->RutaTemporalesC = "C:\\TEMP";
        QDir(empresa.Carpeta.Ruta()).mkpath("TEMP");
        QDir(empresa.Carpeta.Ruta()).mkpath("VKT/VKTGES");
        ParametrosActual().ImprimirCabecera = true;
        // The model and the number of copies have to match the 5 and 1 passed to the dispatcher in
        // the test, or the two documents could differ.
        ParametrosActual().ModeloImpreso = 5;
        ParametrosActual().CopiasFac = 1;
        ParametrosActual().SerieFacturasClientes = "A";
        ParametrosActual().DatosEmpresa.Nombre = "Ferreteria Ejemplo SL";
        servicios.emplace();

        Insertar("INSERT INTO " + Tabla(4) + " (COD, NOM, FINI1, FFIN1, IVA1, REC1) VALUES (1,'General',20000101,0,21,5.2)", {});
        Insertar("INSERT INTO " + Tabla(6) + " (COD, NOM) VALUES (1,'Contado')", {});
        Insertar("INSERT INTO " + Tabla(10) + " (COD, NOM, NIF, PAG, REGFIS, TAR) VALUES (1,'Construcciones Lopez SA','A87654321',1,0,1)", {});
        Insertar("INSERT INTO " + Tabla(15) + " (COD, TIP) VALUES ('A',2)", {});
        // The header agrees with its lines: 3 * 10 = 30 net, 21% of it is 6.3, and the total is
        // 36.3.
        Insertar("INSERT INTO " + Tabla(19) + " (ANO, SER, COD, FEC, CLI, NOM, PAG, IMPBRU, IMPNET, BIVA1, PIVA1, CIVA1, "
                 "TOTIVA, TOT) VALUES (2024,'A',3,20240315,1,'Construcciones Lopez SA',1,30,30,30,21,6.3,6.3,36.3)", {});
        for (int l = 1; l <= 3; ++l)
            Insertar("INSERT INTO " + Tabla(20) + " (ANO, SER, COD, LIN, ART, DES, CAN, PREBRU, PORDTO, TOT) VALUES "
                     "(2024,'A',3,?,1,?,1,10,0,10)", {l, QString("Tornillo %1").arg(l)});
        ui::EstablecerServicioAvisos(&avisos);
        RegistrarVentas();
        RegistrarImpresion();
        // The cast is unchecked and relies on number 16 being registered as a TF16. The assertion
        // after it stops the setup before a null form is used.
        forma.reset(static_cast<TF16*>(CrearFormulario(16)));
        ASSERT_TRUE(forma);
        // Stands in for the user's choice in the output dialog, and output type 3 leaves the PDF
        // that TextoPdf picks up.
        forma->DialogoSalida = [](TFormularioDocumentos_2015& d) { d.TipoSalida = 3; };
    }
    void TearDown() override {
        // The form goes first, while the hook, the services and the company still exist. The hook
        // is global and is cleared so that it does not outlast this test.
        forma.reset();
        EstablecerImprimirFactura(nullptr);
        servicios.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // The text of the PDF the screen output leaves in the temporary folder.
    QString TextoPdf() {
        const QString pdf = QDir(empresa.Carpeta.Ruta()).filePath("TEMP/TPDF.PDF");
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        const QString t = QString::fromUtf8(p.readAllStandardOutput());
        // Without the removal, a second print that produced nothing would be compared with the
        // first one's file and pass.
        QFile::remove(pdf);
        return t;
    }

    std::unique_ptr<TF16> forma;
    std::optional<ServiciosModelosPrueba> servicios;
};

TEST_P(ImpresionDesdeFormulario, ElFormularioImprimeLoMismoQueElDespachador) {
    forma->ImprimirFacturaActual(2024, "A", 3);
    const QString desdeFormulario = TextoPdf();
    ProcesosFactura::ImprimirFactura(2024, "A", 3, 5, 1, report::Salida::PDF, {}, {}, {});
    const QString directo = TextoPdf();
    // Two empty texts would also be equal, so the content is checked before the comparison.
    EXPECT_TRUE(desdeFormulario.contains("Tornillo 3")) << desdeFormulario.toStdString()
                                                        << avisos.Mensajes.join("|").toStdString();
    EXPECT_TRUE(desdeFormulario.contains("Construcciones Lopez SA"));
    EXPECT_EQ(desdeFormulario, directo);
}

VKT_MOTORES(ImpresionDesdeFormulario);

}  // namespace
