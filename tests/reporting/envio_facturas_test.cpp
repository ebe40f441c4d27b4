// The e-mail run of the invoice batch window against the loopback mail
// server, on desktop tables and Firebird: the attachments of an issued
// e-invoice in the order XML, XSIG, PDF, the log texts of a missing XML, an
// e-invoice without its file, an address that is not valid, a PDF the print
// process did not write and a recipient the server refuses (neither of the
// last two marked as sent), a changed address stored with the invoice while
// the customer keeps his own, and the log listed with every ticked invoice
// in order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "comun/CorreoPrueba.h"
#include "controls/Entrada.h"
#include "platform/db/TablaMemoria.h"
#include "reporting/LotesPrueba.h"
#include "reporting/TF45.h"
#include "reporting/TF45A.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class EnvioFacturas : public LotesPrueba {
protected:
    void SetUp() override {
        LotesPrueba::SetUp();
        if (IsSkipped()) return;
        if (!buzon.Disponible()) GTEST_SKIP() << "mail server not started (run scripts/test.sh)";
        UsarServidorCorreo(*empresa.App, buzon.Origen);
        RParametrosActual& p = ParametrosActual();
        p.ModeloImpreso = 5;
        p.SiFacturae = true;
        p.SiExtensionXSIG = true;
        p.RutaFacturaeEmitidas = "C:\\FACE\\";
        QDir(empresa.Carpeta.Ruta()).mkpath("FACE/2015");
        for (const char* ext : {".XML", ".XSIG"})
            EscribirBytes(empresa.Carpeta.Ruta() + "/FACE/2015/EMP_E_2015_A_1" + ext, QByteArray("<Facturae/>") + ext);
        Factura("A", 1, 7, {{"FECEDI", 20150201}});
        Factura("A", 2, 7, {{"FECEDI", 20150201}});
        Factura("A", 3, 7);
        Factura("A", 4, 8);
        Factura("A", 5, 9);
        Factura("A", 6, 8);
        Factura("A", 7, 8);
        Imprime = [](const LlamadaImpresion& l) { return l.Codigo != 6; };
        Abrir(45, forma);
    }
    void TearDown() override {
        forma.reset();
        LotesPrueba::TearDown();
    }
    // Changes the address of row Lin through the dialog, as the user does.
    void CambiarEmail(int Lin, const QString& Mail) {
        forma->Barra1DespuesdeLeer(Lin);
        QTimer::singleShot(0, [Mail] {
            auto* d = dynamic_cast<TF45A*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            EXPECT_EQ(d->windowTitle(), "Modificar email para envío");
            d->Mail->SetText(Mail);
            d->close();
        });
        forma->PanelCambiarEmailBotonPulsado();
        forma->Barra1DespuesdeLeer(Lin);  // ticked again: the click above unticked it
    }
    std::unique_ptr<TF45> forma;
    BuzonPrueba buzon{QStringLiteral("lotes")};
};

TEST_P(EnvioFacturas, EnvioRegistroYMarcas) {
    TF45& f = *forma;
    // A file of an earlier run in the sending folder never counts as this run's PDF.
    QDir(empresa.Carpeta.Ruta()).mkpath("LOCAL/TEMP/ENVIOS");
    EscribirBytes(empresa.Carpeta.Ruta() + "/LOCAL/TEMP/ENVIOS/EMP_E_2015_A_6.PDF", "%PDF-1.4 viejo");
    f.Barra1Funcion(1);
    f.PanelInvertirSeleccionBotonPulsado();
    CambiarEmail(4, "otra@vkt.example");
    CambiarEmail(7, "nadie@rechazado.example");
    avisos.Respuesta = true;  // continue although an e-invoice is not written
    f.PanelBarraEmitirBotonPulsado(24);

    ASSERT_TRUE(f.FiclogEnvios);
    QStringList log;
    db::TTablaMemoria& t = *f.FiclogEnvios;
    for (t.First(); !t.Eof(); t.Next())
        log << t.Valor("LIN").toString() + " " + t.Valor("Mail").toString() + " " + t.Valor("CLI").toString() + " " +
                   t.Valor("LOG").toString();
    EXPECT_EQ(log.join("\n").toStdString(), (QStringList{"1 sol@vkt.example 7 Envio OK", "2 sol@vkt.example 7 Envio OK (Error al adjuntar los documentos)",
                                "3 sol@vkt.example 7 Envio OK (Solo Fichero PDF)", "4 otra@vkt.example 8 Envio OK",
                                "5  9 Direccion Emil no Valida", "6 luna@vkt.example 8 Error en el Envio",
                                "7 nadie@rechazado.example 8 Error en el Envio"}).join("\n").toStdString())
        << avisos.Mensajes.join("\n").toStdString();
    EXPECT_EQ(previsualizados, QStringList{"Resultado de Envios"});

    // Four mails reached the server; the first carries XML, XSIG and PDF in that order.
    const QList<QByteArray> correos = buzon.Nuevos(0, 4);
    ASSERT_EQ(correos.size(), 4);
    const QByteArray& primero = correos[0];
    EXPECT_TRUE(primero.contains("X-Envelope-To: sol@vkt.example"));
    const qsizetype xml = primero.indexOf("EMP_E_2015_A_1.XML"), xsig = primero.indexOf("EMP_E_2015_A_1.XSIG"),
                    pdf = primero.indexOf("EMP_E_2015_A_1.PDF");
    EXPECT_TRUE(xml >= 0 && xsig > xml && pdf > xsig) << xml << " " << xsig << " " << pdf;
    EXPECT_FALSE(correos[1].contains("EMP_E_2015_A_2.XML"));
    EXPECT_TRUE(correos[1].contains("EMP_E_2015_A_2.PDF"));
    EXPECT_TRUE(correos[3].contains("X-Envelope-To: otra@vkt.example"));

    // Sent invoices are marked with today and the address used; the others are not.
    QStringList marcas;
    for (const auto& r : Filas("SELECT COD, ENVIO, MAILE FROM " + Tabla(19) + " ORDER BY COD"))
        marcas << r[0].toString() + ":" + QString::number(r[1].toInt()) + ":" + r[2].toString().trimmed();
    const QString hoy = QString::number(Hoy());
    EXPECT_EQ(marcas.join(" ").toStdString(), (QStringList{"1:" + hoy + ":sol@vkt.example", "2:" + hoy + ":sol@vkt.example",
                                   "3:" + hoy + ":sol@vkt.example", "4:" + hoy + ":otra@vkt.example", "5:0:", "6:0:",
                                   "7:0:"}).join(" ").toStdString());
    EXPECT_EQ(Filas("SELECT MAIL FROM " + Tabla(10) + " WHERE COD = 8")[0][0].toString().trimmed(),
              "luna@vkt.example");

    // The log's listing names every ticked invoice in processing order.
    f.Informe2->RutaPDF = empresa.Carpeta.Fichero("resultado.pdf");
    f.Informe2->FicheroDataSet = f.FiclogEnvios.get();
    f.Informe2->Listar(26, "LIN");
    const QString texto = TextoPdf(f.Informe2->RutaPDF);
    EXPECT_TRUE(texto.contains("Resultado de Envios"));
    qsizetype desde = 0;
    for (const char* linea : {"Ferretería Sol", "Envio OK", "Error al adjuntar", "Solo Fichero PDF", "otra@vkt.example",
                              "Direccion Emil no Valida", "luna@vkt.example", "nadie@rechazado.example"}) {
        const qsizetype en = texto.indexOf(QString::fromUtf8(linea), desde);
        EXPECT_GE(en, desde) << linea << "\n" << texto.toStdString();
        if (en >= 0) desde = en;
    }
}

// The desktop mail client's road: it cannot send by itself, so an invoice
// handed to it counts as done ("Envio OK", the invoice marked); the client
// (a stand-in program on PATH that keeps its arguments) gets the XML, the
// XSIG and the PDF in that order.
TEST_P(EnvioFacturas, ClienteDeCorreoDelEscritorio) {
    const QString bin = empresa.Carpeta.Ruta() + "/bin", argumentos = empresa.Carpeta.Ruta() + "/argumentos.txt";
    QDir().mkpath(bin);
    EscribirBytes(bin + "/xdg-email", ("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + argumentos + "'\n").toUtf8());
    QFile::setPermissions(bin + "/xdg-email", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray ruta = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ":" + ruta);
    ParametrosActual().EnvioOutLook = true;
    ParametrosActual().AutoEnviar = true;  // honoured or not, the mail is handed over
    TF45& f = *forma;
    f.FacturaFinal->SetValor(2);
    f.Barra1Funcion(1);
    f.PanelInvertirSeleccionBotonPulsado();
    // An address that would carry a header of its own is refused.
    CambiarEmail(2, "sol@vkt.example\r\nBcc: otro@vkt.example");
    f.PanelBarraEmitirBotonPulsado(24);
    qputenv("PATH", ruta);
    ASSERT_TRUE(f.FiclogEnvios);
    ASSERT_TRUE(f.FiclogEnvios->Locate({"LIN"}, {1}));
    EXPECT_EQ(f.FiclogEnvios->Valor("LOG").toString(), "Envio OK");
    ASSERT_TRUE(f.FiclogEnvios->Locate({"LIN"}, {2}));
    EXPECT_EQ(f.FiclogEnvios->Valor("LOG").toString(), "Direccion Emil no Valida");
    const QStringList args = QString::fromUtf8(LeerBytes(argumentos)).split('\n', Qt::SkipEmptyParts);
    QStringList adjuntos;
    for (int i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--attach") adjuntos << QFileInfo(args[i + 1]).fileName();
    EXPECT_EQ(adjuntos.join(" ").toStdString(), "EMP_E_2015_A_1.XML EMP_E_2015_A_1.XSIG EMP_E_2015_A_1.PDF");
    EXPECT_EQ(args.value(args.size() - 1), "sol@vkt.example");
    EXPECT_EQ(Filas("SELECT ENVIO FROM " + Tabla(19) + " WHERE COD = 1")[0][0].toInt(), Hoy());
    EXPECT_EQ(Filas("SELECT ENVIO FROM " + Tabla(19) + " WHERE COD = 2")[0][0].toInt(), 0);
    EXPECT_EQ(args.filter("otro@vkt.example").size(), 0);
}

VKT_MOTORES(EnvioFacturas);

}  // namespace
