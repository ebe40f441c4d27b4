// The club's documents on the designed templates of the reports folder,
// printed through the local print server: the welcome letter's text read
// from the PDF the queue writes, and the card's barcode read back as the
// card number from the rendered page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "app/Aplicacion.h"
#include "pos/ImpresionClub.h"
#include "reporting/ModelosFastReport.h"
#include "rules/EmpresaReglas.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class DocumentosClub : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(16, 124);
        ParametrosActual() = RParametrosActual{};
        empresa.App->Aplicacion = "VKTGES";
        empresa.App->RutaDatos = "C:\\DATOS";
        empresa.App->BDatos = "EMP";
        for (const char* c : {"VKT/VKTGES/REPORTS", "DATOS"}) QDir(empresa.Carpeta.Ruta()).mkpath(c);
        for (const char* n : {"CartaCliente", "TarjetaCliente", "TomadeDatos"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(VKT_FUENTES "/resources/reports/VKTGES_%1.fr3").arg(n),
                                    empresa.Carpeta.Fichero(QStringLiteral("VKT/VKTGES/REPORTS/VKTGES_%1.fr3").arg(n))));
        ServiciosReglas().CargarInformeDisenado = [](const QString& f) { return CargarPlantillaFastReport(f); };
    }
    void TearDown() override {
        ServiciosReglas() = ServiciosReglasDef{};
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // Prints with Imprimir on the test queue and answers the PDF written.
    QString Impreso(const std::function<void()>& Imprimir, const char* nombre) {
        const auto cups = ServidorImpresionPruebas();
        if (!cups.Disponible()) return {};
        const auto cerrojo = ReservarCola(cups.Cola);
        if (!cerrojo) return {};
        QFile::resize(cups.Salida, 0);
        empresa.App->IGrafica = cups.Cola;
        ParametrosActual().NomImpresoraTarjetaFidelizacion = cups.Cola;
        Imprimir();
        if (!EsperarColaVacia(cups.Cola)) return {};
        const QString pdf = QDir(empresa.Carpeta.Ruta()).filePath(nombre);
        QFile::remove(pdf);
        return QFile::copy(cups.Salida, pdf) ? pdf : QString();
    }
    SocioClub socio{"Ana Sol Luna", "Mayor 1", "Toledo", "Toledo", "9999000000015", 45001};
};

TEST_P(DocumentosClub, LaCartaLlevaLasReglasDelClub) {
    if (!ServidorImpresionPruebas().Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/peers/cups.sh start)";
    ParametrosActual().PuntosPorEuro = 2;
    ParametrosActual().CaducidadPuntos = 12;
    ParametrosActual().PuntosIniciales = 50;
    const QString pdf = Impreso([&] { ImprimirDocumentosSocio(socio, 2); }, "carta.pdf");
    ASSERT_FALSE(pdf.isEmpty()) << avisos.Mensajes.join("|").toStdString();
    const QString texto = TextoPdf(pdf).simplified();
    for (const char* t : {"Ana Sol Luna", "45001 Toledo", "Estimado/a cliente,", "Obtendrá 2 puntos por cada Euro",
                          "siguientes 12 meses", "50 puntos de bienvenida"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

TEST_P(DocumentosClub, LaTarjetaLlevaSuNumeroEnCodigoDeBarras) {
    if (!ServidorImpresionPruebas().Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/peers/cups.sh start)";
    const QString pdf = Impreso([&] { ImprimirDocumentosSocio(socio, 3); }, "tarjeta.pdf");
    ASSERT_FALSE(pdf.isEmpty()) << avisos.Mensajes.join("|").toStdString();
    EXPECT_TRUE(TextoPdf(pdf).contains("Ana Sol Luna"));
    const QString base = QDir(empresa.Carpeta.Ruta()).filePath("tarjeta");
    QProcess p;
    p.start("pdftoppm", {"-r", "600", "-png", pdf, base});
    ASSERT_TRUE(p.waitForFinished(60000));
    QStringList leidos;
    for (const QString& png : QDir(empresa.Carpeta.Ruta()).entryList({"tarjeta*.png"})) {
        QProcess z;
        z.start("zbarimg", {"--raw", "-q", QDir(empresa.Carpeta.Ruta()).filePath(png)});
        z.waitForFinished(60000);
        leidos << QString::fromUtf8(z.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    EXPECT_EQ(leidos, QStringList{"9999000000015"});
}

VKT_MOTORES(DocumentosClub);

}  // namespace
