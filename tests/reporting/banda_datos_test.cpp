// A model whose page has a data band, run through the print-model runner on
// the page canvas: the work table attached to its data connection prints row
// by row on as many pages as it needs, to a PDF file and to a mailed PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "comun/CorreoPrueba.h"
#include "app/Aplicacion.h"
#include "comun/AvisosPrueba.h"
#include "comun/Entorno.h"
#include "data/TablasMemoria.h"
#include "platform/net/Correo.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/security/SecretoProtegido.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/EjecutorModelos.h"

using namespace vkt;

namespace {

constexpr int kFilas = 30;

// The pages of a PDF file as pdftotext reads them.
QStringList PaginasPdf(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
    return paginas;
}

QString Dos(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

class BandaDatos : public testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
        ui::EstablecerServicioAvisos(&avisos);
        os::EstablecerRaizDisco("C:", dir.Ruta());
        app.RutaTemporalesC = dir.Fichero("TEMP") + "/";
        app.DiscoLocal = "C:";
        app.RutaRaiz = "\\VKT";
        app.Moneda = MoEuros;
        EstablecerMotorModelos(std::make_unique<TMotorModelosLienzo>());
        EscribirModelo();
        EstablecerProyectoModelos(dir.Fichero("VKTGES100.RAV"));
        // The work table of a print process: every value a text but the
        // amount, which the model writes in its own format.
        tabla = CrearTablaMemoria("FicTemporal_Impresion", "I_LIN*,S100_DES,S20_LOTE,R_TOT");
        tabla->Open();
        for (int i = 1; i <= kFilas; ++i) tabla->AnadirFila({i, "Articulo " + Dos(i), "L-" + Dos(i), 1000 + i + 0.5});
        RegistrarConexionDatos("Conexion6", [this]() -> db::TDataSet* { return adjunta ? tabla.get() : nullptr; });
    }
    void TearDown() override {
        RegistrarConexionDatos("Conexion6", nullptr);
        EstablecerMotorModelos(nullptr);
        EstablecerProyectoModelos(QString());
        os::OlvidarRaicesDisco();
        ui::EstablecerServicioAvisos(nullptr);
    }

    // Report "Albaran": title and customer on top, a data band of 8 mm rows
    // from 50 mm down to the totals footer at 260 mm (26 rows a page), the
    // footer printed after the rows only, a fixed line at the foot.
    void EscribirModelo() {
        auto texto = [](const QString& nombre, const QString& t, double x, double y, const QString& seccion = {}) {
            report::TElemento e;
            e.Nombre = nombre;
            e.Texto = t;
            e.X = x;
            e.Y = y;
            e.Ancho = 40;
            e.Alto = 6;
            e.Fuente.Tamano = 10;
            e.Seccion = seccion;
            return e;
        };
        auto seccion = [](const QString& nombre, double y, double alto) {
            report::TElemento e;
            e.Tipo = report::TipoElemento::Seccion;
            e.Nombre = nombre;
            e.Y = y;
            e.Alto = alto;
            return e;
        };
        report::TElemento banda = seccion("BandaDetalle", 50, 8);
        banda.Datos = true;
        banda.Conexion = "Conexion6";
        report::TElemento pie = seccion("BandaPie", 260, 10);
        pie.AlFinal = true;
        report::TElemento total = texto("", "[TOT]", 150, 50, "BandaDetalle");
        total.Formato = "importe";
        total.Alin = report::Alineacion::Derecha;
        report::TPagina pg;
        pg.Elementos = {texto("Titulo", "ALBARAN", 20, 10),
                        texto("EtiCliente", "", 20, 20),
                        banda,
                        texto("", "[DES]", 20, 50, "BandaDetalle"),
                        texto("", "[LOTE]", 80, 50, "BandaDetalle"),
                        total,
                        pie,
                        texto("EtiTotal", "", 150, 260, "BandaPie"),
                        texto("", "Gracias por su compra", 20, 285)};
        report::TInformeModelo inf;
        inf.Nombre = "Albaran";
        inf.Paginas = {pg};
        report::TProyectoModelos p;
        p.Codigo = 26000401;
        p.Informes = {inf};
        report::EscribirProyectoModelos(p, dir.Fichero("VKTGES100.RAV"));
    }

    void Rellenar() {
        ImprimirModeloRave(0, "Albaran", "");
        ImprimirModeloRave(1, "EtiCliente", "Cliente SA");
        ImprimirModeloRave(16, "EtiTotal", "TOTAL 31.465,00");
    }

    // Every row once, on its page; header and foot on both pages, the total
    // on the last.
    void ComprobarPaginas(const QString& pdf) {
        ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
        const QStringList paginas = PaginasPdf(pdf);
        ASSERT_EQ(paginas.size(), 2) << paginas.join("\n=====\n").toStdString();
        for (int i = 1; i <= kFilas; ++i) {
            const int p = i <= 26 ? 0 : 1;
            SCOPED_TRACE(i);
            for (const QString& t : {"Articulo " + Dos(i), "L-" + Dos(i), "1.0" + Dos(i) + ",50"}) {
                EXPECT_EQ(paginas[p].count(t), 1) << t.toStdString();
                EXPECT_FALSE(paginas[1 - p].contains(t)) << t.toStdString();
            }
        }
        for (const QString& p : paginas) {
            EXPECT_TRUE(p.contains("ALBARAN"));
            EXPECT_TRUE(p.contains("Cliente SA"));
            EXPECT_TRUE(p.contains("Gracias por su compra"));
            EXPECT_FALSE(p.contains("[")) << p.toStdString();
        }
        EXPECT_FALSE(paginas[0].contains("TOTAL 31.465,00"));
        EXPECT_TRUE(paginas[1].contains("TOTAL 31.465,00"));
    }

    test::AvisosAnotados avisos;
    test::CarpetaTemporal dir;
    TAplicacion app;
    std::unique_ptr<db::TTablaMemoria> tabla;
    bool adjunta = true;
};

}  // namespace

TEST_F(BandaDatos, LasFilasDeLaTablaSalenEnElPdfConSuSaltoDePagina) {
    const QString carpeta = dir.Fichero("PDF");
    QDir().mkpath(carpeta);
    Rellenar();
    ImprimirModeloRave(12, "Albaran", "Pagina1;" + carpeta + ";ALB1;");
    ComprobarPaginas(carpeta + "/ALB1.PDF");
    EXPECT_TRUE(avisos.Lineas.isEmpty()) << avisos.Lineas.join("\n").toStdString();

    // Nothing attached to the connection: the page without rows.
    adjunta = false;
    Rellenar();
    ImprimirModeloRave(12, "Albaran", "Pagina1;" + carpeta + ";ALB2;");
    const QStringList paginas = PaginasPdf(carpeta + "/ALB2.PDF");
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains("ALBARAN"));
    EXPECT_TRUE(paginas[0].contains("TOTAL 31.465,00"));
    EXPECT_FALSE(paginas[0].contains("Articulo"));
    EXPECT_FALSE(paginas[0].contains("["));
}

TEST_F(BandaDatos, ElModeloEnviadoPorCorreoLlevaSusPaginas) {
    // With the loopback mail server of scripts/test.sh the mail is sent too;
    // without it the PDF is made all the same and the failure reported.
    const bool smtp = !qEnvironmentVariable("VKT_SMTP_PUERTO").isEmpty();
    if (smtp) test::UsarServidorCorreo(app, "empresa@vkt.example");
    EnvioSilencioso = true;
    const QString temp = dir.Fichero("VKT/VKTGES/TEMP/");
    // The sender names the pages after their report.
    Rellenar();
    EXPECT_EQ(EnviarModeloRaveEMail("Albaran", "Pagina1", "ALB_1", "cliente@uno.example", "", "Albarán", "", false),
              !smtp);
    ComprobarPaginas(temp + "ALB_1.PDF");
    // A page list naming no page of the model: no empty PDF is mailed.
    avisos.Lineas.clear();
    Rellenar();
    EXPECT_TRUE(EnviarModeloRaveEMail("Albaran", "Pagina9", "ALB_2", "cliente@uno.example", "", "Albarán", "", false));
    EXPECT_FALSE(QFileInfo::exists(temp + "ALB_2.PDF"));
    ASSERT_EQ(avisos.Lineas.size(), 1);
    EXPECT_TRUE(avisos.Lineas[0].startsWith("No se ha podido generar el documento|")) << avisos.Lineas[0].toStdString();
    EnvioSilencioso = false;
    net::EstablecerFicheroCACorreo(QString());
}
