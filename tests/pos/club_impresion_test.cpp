// The club's documents on the designed templates of the reports folder,
// printed through the local print server: the welcome letter's text read
// from the PDF the queue writes, and the barcodes of the card and of the
// data-collection sheets read back as their numbers from the rendered pages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "pos/ImpresionClub.h"
#include "pos/TF149.h"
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
        VKT_PREPARAR(16, 120, 124);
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
    // The barcodes zbarimg reads on the pages of a PDF rendered at 600 dpi.
    QStringList Barras(const QString& pdf) {
        const QString base = QFileInfo(pdf).completeBaseName();
        const QDir carpeta(empresa.Carpeta.Ruta());
        for (const QString& png : carpeta.entryList({base + "-*.png"})) QFile::remove(carpeta.filePath(png));
        QProcess p;
        p.start("pdftoppm", {"-r", "600", "-png", pdf, carpeta.filePath(base)});
        if (!p.waitForFinished(60000)) return {"pdftoppm"};
        QStringList leidos;
        for (const QString& png : carpeta.entryList({base + "-*.png"}, QDir::Files, QDir::Name)) {
            QProcess z;
            z.start("zbarimg", {"--raw", "-q", carpeta.filePath(png)});
            z.waitForFinished(60000);
            QStringList l = QString::fromUtf8(z.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            l.sort();
            leidos << l;
        }
        return leidos;
    }
    // A number other than the one the card template carries.
    SocioClub socio{"Ana Sol Luna", "Mayor 1", "Toledo", "Toledo", "9999000000022", 45001};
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

// The letter and the card of one member: the letter on the workstation's
// graphic printer, the card on the card printer of the parameters, each
// queue receiving its own document alone.
TEST_P(DocumentosClub, LaTarjetaVaALaImpresoraDeTarjetas) {
    const auto tarjetas = ServidorImpresionPruebas(), grafica = OtraColaImpresionPruebas();
    if (!tarjetas.Disponible() || !grafica.Disponible())
        GTEST_SKIP() << "local CUPS with two queues not started (scripts/peers/cups.sh start)";
    const auto cerrojo = ReservarCola(tarjetas.Cola);
    ASSERT_TRUE(cerrojo);
    QFile::resize(tarjetas.Salida, 0);
    QFile::resize(grafica.Salida, 0);
    empresa.App->IGrafica = grafica.Cola;
    ParametrosActual().NomImpresoraTarjetaFidelizacion = tarjetas.Cola;
    ImprimirDocumentosSocio(socio, 1);
    ASSERT_TRUE(EsperarColaVacia(tarjetas.Cola));
    ASSERT_TRUE(EsperarColaVacia(grafica.Cola));
    const auto copia = [&](const QString& salida, const char* nombre) {
        const QString pdf = QDir(empresa.Carpeta.Ruta()).filePath(nombre);
        QFile::remove(pdf);
        return QFile::copy(salida, pdf) ? pdf : QString();
    };
    const QString carta = copia(grafica.Salida, "carta.pdf"), tarjeta = copia(tarjetas.Salida, "tarjeta.pdf");
    ASSERT_FALSE(carta.isEmpty());
    ASSERT_FALSE(tarjeta.isEmpty()) << avisos.Mensajes.join("|").toStdString();
    EXPECT_TRUE(TextoPdf(carta).contains("Estimado/a cliente,")) << TextoPdf(carta).toStdString();
    EXPECT_FALSE(TextoPdf(carta).contains("9999000000022"));
    EXPECT_TRUE(TextoPdf(tarjeta).contains("9999000000022")) << TextoPdf(tarjeta).toStdString();
    EXPECT_FALSE(TextoPdf(tarjeta).contains("Estimado/a cliente,"));
    EXPECT_EQ(Barras(tarjeta), QStringList{"9999000000022"});
}

// The card and two sheets from counter 41, each through its own template
// and the print queue, each barcode read back from the rendered page: every
// one carries its own number, none the template's.
TEST_P(DocumentosClub, CadaTarjetaYHojaLlevaSuNumeroEnCodigoDeBarras) {
    if (!ServidorImpresionPruebas().Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/peers/cups.sh start)";
    const QString pdf = Impreso([&] { ImprimirDocumentosSocio(socio, 3); }, "tarjeta.pdf");
    ASSERT_FALSE(pdf.isEmpty()) << avisos.Mensajes.join("|").toStdString();
    EXPECT_TRUE(TextoPdf(pdf).contains("Ana Sol Luna"));
    EXPECT_TRUE(TextoPdf(pdf).contains("9999000000022"));
    EXPECT_EQ(Barras(pdf), QStringList{"9999000000022"});

    // The sheets: the form's own run, each sheet printed on the template
    // and taken from the queue before the next one.
    Fila(16, {{"COD", 2}, {"POS", 41}});
    TF149 f;
    f.Controles["NCopias"]->SetValor(2);
    avisos.Respuesta = true;
    QStringList hojas;
    const auto cups = ServidorImpresionPruebas();
    const auto cerrojo = ReservarCola(cups.Cola);
    ASSERT_TRUE(cerrojo);
    empresa.App->IGrafica = cups.Cola;
    f.ImprimirHoja = [&](const QString& tarjeta) {
        QFile::resize(cups.Salida, 0);
        ImprimirHojaTomaDatos(tarjeta, ClausulaTomaDatos("Tienda", "Mayor 1", "45001 Toledo"), QString());
        ASSERT_TRUE(EsperarColaVacia(cups.Cola));
        const QString hoja = QDir(empresa.Carpeta.Ruta()).filePath(QStringLiteral("hoja%1.pdf").arg(hojas.size()));
        QFile::remove(hoja);
        ASSERT_TRUE(QFile::copy(cups.Salida, hoja));
        const QString texto = TextoPdf(hoja);
        EXPECT_TRUE(texto.contains(tarjeta)) << texto.toStdString();
        // The sheet's barcodes (its two carry the same number).
        QStringList barras = Barras(hoja);
        barras.removeDuplicates();
        hojas << barras.join(',');
    };
    f.Barra1Funcion(1);
    EXPECT_EQ(hojas, (QStringList{"9999000000428", "9999000000435"}))
        << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(Filas("SELECT POS FROM " + Tabla(16) + " WHERE COD = 2")[0][0].toInt(), 43);
}

VKT_MOTORES(DocumentosClub);

}  // namespace
