// A listing of a small file to each output the output bar offers: the
// preview window, the printer (none installed: a message, no crash), the PDF
// file read back with pdftotext, the spreadsheet file read back with
// openpyxl, and the mail with the PDF attached received by the loopback mail
// server. The printer of the tests' print server takes raw jobs only, so the
// printed listing is not checked on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <iostream>

#include "comun/AvisosPrueba.h"
#include "comun/CorreoPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "comun/Entorno.h"
#include "platform/report/VentanaPreview.h"
#include "platform/report/VentanaVisorPDF.h"
#include "platform/ui/Avisos.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/Informe.h"
#include "reporting/VisorPDF.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

// Draws the widget into an image itself, so nothing on the screen can cover it. VKT_CAPTURAS names
// the folder, which must exist; without it the image goes to the temporary folder.
QString Captura(QWidget& w, const QString& nombre) {
    const QString carpeta =
        qEnvironmentVariable("VKT_CAPTURAS").isEmpty() ? QDir::tempPath() : qEnvironmentVariable("VKT_CAPTURAS");
    const QString ruta = carpeta + "/" + nombre;
    w.grab().save(ruta);
    std::cout << "screenshot: " << ruta.toStdString() << std::endl;
    return ruta;
}

// The cells of every sheet of a spreadsheet file as openpyxl reads them:
// {"hojas": [...], "filas": [[[type, text], ...], ...]} of the first sheet
// (Debian's python, where python3-openpyxl installs).
QJsonObject LeerHoja(const QString& fichero) {
    // The workbook is loaded without asking for computed values, so a formula comes back as its
    // own text. That is what lets a test compare the SUM of the totals row.
    static const char* programa = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
filas = [[[type(c.value).__name__, None if c.value is None else str(c.value)] for c in fila] for fila in ws.iter_rows()]
print(json.dumps({"hojas": wb.sheetnames, "filas": filas}))
)";
    QProcess p;
    p.start("/usr/bin/python3", {"-c", programa, fichero});
    // A missing interpreter, a run over a minute or a Python error marks the test as failed and
    // returns an empty object.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Row and column count from 0, so Celda(hoja, 3, 0) is A4. An empty cell has a null text, which
// turns into "NoneType:" with nothing after the colon.
QString Celda(const QJsonObject& hoja, int fila, int columna) {
    const QJsonArray c = hoja["filas"].toArray()[fila].toArray()[columna].toArray();
    return c[0].toString() + ":" + c[1].toString();
}

// Asks the same interpreter, by the same full path, that LeerHoja runs; another Python on the path
// could have the module when this one has not.
bool HayOpenpyxl() {
    QProcess p;
    p.start("/usr/bin/python3", {"-c", "import openpyxl"});
    return p.waitForFinished(30000) && p.exitCode() == 0;
}


// Each test gets its own company with two receipts and a ready report on them, then replaces only
// the services it wants to observe. Where the company cannot be prepared, the tests are skipped
// with the reason.
class SalidasListado : public testing::Test {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(test::MotorPrueba::Escritorio, motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(28, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2),
                                Columna("FAC", T::Entero, 0, 3), Columna("FVTO", T::Entero), Columna("TOT", T::Real),
                                Columna("PRO", T::Entero), Columna("HOR", T::Entero), Columna("EST", T::Entero),
                                Columna("ART", T::Entero)});
        empresa.CrearTabla(11, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40)});
        auto& c = *empresa.Conexion;
        c.Ejecutar("INSERT INTO EMP011 (COD, NOM) VALUES (?, ?)", {5, "Suministros Sur"});
        // The two rows differ on purpose. The first has a supplier that exists (5), 90 minutes
        // shown as 01:30 and state 1; the second has supplier 9, which has no record, a time of 0
        // and state 2. Dates are whole numbers, year first: 20150310 is 10/03/2015.
        const QList<QVariantList> filas = {{2015, "A", 15, 20150310, 1234.5, 5, 90, 1, 7},
                                           {2015, "A", 16, 20261227, 12.5, 9, 0, 2, 7}};
        for (const QVariantList& f : filas)
            c.Ejecutar("INSERT INTO EMP028 (ANO, SER, FAC, FVTO, TOT, PRO, HOR, EST, ART) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       f);
        empresa.App->Moneda = MoEuros;
        // The texts the EST column shows for the stored values: 1 prints as "Cobrado" and 2 as
        // "Devuelto".
        empresa.App->Opciones[3][1] = "Cobrado";
        empresa.App->Opciones[3][2] = "Devuelto";
        empresa.App->RutaTemporalesC = empresa.Carpeta.Fichero("TEMP") + "/";
        empresa.App->RutaTemporales = empresa.Carpeta.Fichero("TEMP");
        empresa.App->Empresa = "Ferreteria Lopez";
        inf.Aplicacion = empresa.App.get();
        inf.Fichero = 28;
        inf.Titulo = "Recibos de marzo";
        // PRO takes up two columns of the output, its number and the NOM found for it in table 11.
        // ART has no column in the spreadsheet, yet its value can be read from the row while the
        // listing runs. TOT is the column that gets a total.
        inf.Cabecera = QStringList{"{1}1{4}FAC{5}Factura{7}1{9}2",
                                   "{1}1{4}FVTO{5}Vencimiento{7}120{9}4",
                                   "{1}1{4}HOR{5}Hora{7}250{9}8",
                                   "{1}1{4}EST{5}Estado{7}350{9}6{8}3",
                                   "{1}1{4}PRO{5}Proveedor{7}450{9}2{13}11{14}NOM{33}*",
                                   "{1}1{4}ART{5}Articulo{7}2000{9}2",
                                   "{1}1{4}TOT{5}Importe{7}900{9}14{25}*"};
        // Copies of the shared services, taken before a test changes them. TearDown puts them
        // back, so no function that captured a test's locals outlives it.
        anterior = ServiciosListados();
        anteriorVisor = ServiciosVisor();
        ui::EstablecerServicioAvisos(&avisos);
    }
    void TearDown() override {
        ServiciosListados() = anterior;
        ServiciosVisor() = anteriorVisor;
        // The notice service points at a member of this fixture and has to be let go before that
        // member is destroyed.
        ui::EstablecerServicioAvisos(nullptr);
        net::EstablecerFicheroCACorreo(QString());
    }

    test::EmpresaPrueba empresa;
    // Holds a plain pointer to the application in empresa. Declared after it, the report is
    // destroyed first and never outlives what it points to.
    TInforme inf;
    ServiciosInforme anterior;
    ServiciosVisorPDF anteriorVisor;
    test::AvisosAnotados avisos;
};

}  // namespace

TEST_F(SalidasListado, PantallaAbreLaVistaPreviaYSuImpresionSinImpresoraLoDice) {
    ServiciosListados().ImpresorasInstaladas = [] { return QStringList(); };
    bool visto = false;
    // Listar does not return while the modal preview is open, so the checks are queued beforehand
    // and run inside the preview's own event loop.
    QTimer::singleShot(200, [&] {
        auto* v = qobject_cast<report::TVentanaPreview*>(QApplication::activeModalWidget());
        // A fatal check in here leaves only the lambda, not the test; visto then stays false and
        // the check after Listar reports it as well.
        ASSERT_NE(v, nullptr);
        visto = true;
        QStringList textos;
        for (const auto& e : v->Documento().Pagina(0).Elementos) textos << e.Texto;
        EXPECT_TRUE(textos.contains("Recibos de marzo"));
        // The stored 1234.5 in the Spanish form, with a point for thousands, a comma for decimals
        // and two places.
        EXPECT_TRUE(textos.contains("1.234,50"));
        Captura(*v, "salidas_listado_pantalla.png");
        // "Imprimir" with no printer: the message, and the preview stays.
        v->findChild<QToolButton*>("BotonImprimir")->click();
        EXPECT_EQ(avisos.Lineas, QStringList{QString::fromUtf8(kSinImpresora) + "|"});
        EXPECT_TRUE(v->isVisible());
        // Ends the modal loop; without it Listar would not return and the test would hang.
        v->close();
    });
    inf.Listar(21, "FAC");
    EXPECT_TRUE(visto);
}

// The preview's buttons by the number the listing is run with: 1 and 21
// print only, 10 offers the PDF, mail, external viewer and spreadsheet too.
TEST_F(SalidasListado, LosBotonesDeLaVistaPreviaSegunElNumero) {
    struct Caso {
        int numero;
        bool pdf, hoja;
    };
    for (const Caso c : {Caso{1, false, false}, Caso{21, false, false}, Caso{10, true, true}}) {
        SCOPED_TRACE(c.numero);
        QStringList vistos;
        QTimer::singleShot(200, [&] {
            auto* v = qobject_cast<report::TVentanaPreview*>(QApplication::activeModalWidget());
            ASSERT_NE(v, nullptr);
            // All five buttons are looked up for every number, so each must exist and the unwanted
            // ones be hidden. Visibility can be read only while the window is open, hence before
            // the close.
            for (const char* b : {"BotonImprimir", "BotonGuardar", "BotonEMail", "BotonVisorExterno", "BotonExcel"})
                if (v->findChild<QToolButton*>(b)->isVisible()) vistos << b;
            v->close();
        });
        inf.Inicializar();
        inf.Listar(c.numero, "FAC");
        QStringList esperados{"BotonImprimir"};
        // Added in the order in which the loop above looks the buttons up, because the comparison
        // of the two lists counts order too.
        if (c.pdf) esperados << "BotonGuardar" << "BotonEMail" << "BotonVisorExterno";
        if (c.hoja) esperados << "BotonExcel";
        EXPECT_EQ(vistos, esperados);
    }
}

TEST_F(SalidasListado, ImpresoraSinImpresoraInstaladaAvisaYSigue) {
    ServiciosListados().ImpresorasInstaladas = [] { return QStringList(); };
    inf.Inicializar();
    inf.Listar(22, "FAC");
    EXPECT_EQ(avisos.Lineas, QStringList{QString::fromUtf8(kSinImpresora) + "|"});
    // The listing leaves its initialised state even when it could not print.
    EXPECT_FALSE(inf.Inicializado);

    // The printer chosen among the installed ones.
    struct Caso {
        const char* pedida;
        QStringList instaladas;
        const char* defecto;
        const char* elegida;
    };
    // Where the choice falls back, the default is B and the first one A, so a mix-up of the two
    // rules shows.
    const Caso casos[] = {
        {"LISTADOS", {"A", "LISTADOS"}, "A", "LISTADOS"},
        {"", {"A", "B"}, "B", "B"},
        {"BORRADA", {"A", "B"}, "B", "B"},   // a listing printer no longer installed: the default one
        {"BORRADA", {"A", "B"}, "", "A"},    // no default: the first one
        {"LISTADOS", {}, "LISTADOS", ""},    // nothing installed
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ImpresoraListado(c.pedida, c.instaladas, c.defecto), c.elegida) << c.pedida;
}

TEST_F(SalidasListado, FicheroPdfSeEscribeYSeMuestraEnElVisor) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    QString mostrado, titulo;
    bool botones = false;
    // Stands in for running the viewer window, which would otherwise wait for a user. The window
    // is read and captured in here, as the reference is used only during the call.
    ServiciosVisor().Ejecutar = [&](report::TVentanaVisorPDF& v) {
        mostrado = v.Fichero();
        titulo = v.windowTitle();
        botones = v.Grabar && v.Impresora && v.Mail;
        v.resize(900, 650);
        v.show();
        // The viewer renders its pages aside.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 1500) QApplication::processEvents(QEventLoop::AllEvents, 50);
        Captura(v, "salidas_listado_visor_pdf.png");
    };
    // This output goes straight to the file and its viewer, so a preview window is a failure.
    ServiciosListados().Previsualizar = [](const report::TDocumento&, TInforme&) { ADD_FAILURE() << "preview"; };
    inf.Listar(23, "FAC");
    EXPECT_TRUE(avisos.Lineas.isEmpty()) << avisos.Lineas.join(";").toStdString();
    // RutaTemporalesC already ends in a slash; cleanPath turns the double one into the single one
    // of the expected name.
    const QString esperado = QDir::cleanPath(empresa.App->RutaTemporalesC + "/Recibos de marzo.PDF");
    ASSERT_EQ(mostrado.toStdString(), esperado.toStdString());
    EXPECT_EQ(titulo, QString::fromUtf8("Visualización de Documento PDF"));
    EXPECT_TRUE(botones) << "the viewer saves, prints and mails the file";
    const QString texto = test::TextoPdf(mostrado);
    // Each text is a stored value after formatting: 90 gives 01:30h, 20261227 gives 27/12/2026,
    // and 1.247,00 is the total of 1234.5 and 12.5.
    for (const char* t : {"Recibos de marzo", "Ferreteria Lopez", "10/03/2015", "27/12/2026", "01:30h", "Cobrado",
                          "Devuelto", "Suministros Sur", "1.234,50", "12,50", "1.247,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

TEST_F(SalidasListado, FicheroExcelTieneLasColumnasDelListado) {
    if (!HayOpenpyxl()) GTEST_SKIP() << "python3-openpyxl not installed";
    QString abierto;
    // Returning true tells the listing that the file was opened, so it has no message to show; the
    // false further down brings up the message with the path.
    ServiciosListados().AbrirFichero = [&](const QString& f) {
        abierto = f;
        return true;
    };
    // The form's events see the row buffer.
    QStringList vistos;
    // Tag 1 picks out the invoice cell, giving one entry per record. ART comes from the row and
    // not from a cell: invoice 15 with article 7 notes "15/7".
    inf.OnListaLinea = [&](report::TCelda& c, QString& v) {
        if (c.Tag == 1) vistos << v + "/" + inf.CampoInforme("ART").toString();
    };
    inf.Inicializar();
    // Both invoices, 15 and 16, meet the condition, so the filter is applied without losing a row.
    inf.Filtrado << "FAC>=15";
    inf.Listar(25, "FAC");
    EXPECT_TRUE(avisos.Lineas.isEmpty()) << avisos.Lineas.join(";").toStdString();
    EXPECT_EQ(vistos, (QStringList{"15/7", "16/7"}));
    ASSERT_EQ(abierto.toStdString(), QDir::cleanPath(empresa.App->RutaTemporalesC + "/Recibos de marzo.xlsx").toStdString());
    const QJsonObject hoja = LeerHoja(abierto);
    EXPECT_EQ(hoja["hojas"].toArray().first().toString(), "Datos");
    const QJsonArray filas = hoja["filas"].toArray();
    // No header lines: the title in A2, the column titles in row 4, the
    // records from row 6 and the totals two rows below the last one.
    ASSERT_EQ(filas.size(), 9);
    EXPECT_EQ(Celda(hoja, 1, 0), "str:Recibos de marzo");
    QStringList titulos;
    // The sixth title is empty because the supplier's name fills a column of its own beside its
    // number.
    for (int c = 0; c < 7; ++c) titulos << Celda(hoja, 3, c);
    EXPECT_EQ(titulos.join(" | ").toStdString(),
              "str:Factura | str:Vencimiento | str:Hora | str:Estado | str:Proveedor | NoneType: | str:Importe");
    QStringList primera, segunda;
    for (int c = 0; c < 7; ++c) primera << Celda(hoja, 5, c), segunda << Celda(hoja, 6, c);
    EXPECT_EQ(primera.join(" | ").toStdString(),
              "int:15 | datetime:2015-03-10 00:00:00 | str:01:30 | str:Cobrado | int:5 | str:Suministros Sur | "
              "float:1234.5");
    // A missing linked record and a zero time leave their cells empty.
    EXPECT_EQ(segunda.join(" | ").toStdString(),
              "int:16 | datetime:2026-12-27 00:00:00 | NoneType: | str:Devuelto | int:9 | NoneType: | float:12.5");
    // Row 9, column G: the total is a live formula over the two records in rows 6 and 7, not the
    // number 1247.
    EXPECT_EQ(Celda(hoja, 8, 6), "str:=SUM(G6:G7)");
    if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty()) {
        const QString copia = qEnvironmentVariable("VKT_CAPTURAS") + "/listado_recibos.xlsx";
        // QFile::copy does not overwrite, so a copy from an earlier run has to go first.
        QFile::remove(copia);
        QFile::copy(abierto, copia);
    }

    // No program to open it: where it is, in the message dialog.
    ServiciosListados().AbrirFichero = [](const QString&) { return false; };
    // The function now in place does not touch abierto, which keeps the path of the first run; the
    // same title must lead to the same file name again.
    inf.Listar(25, "FAC");
    EXPECT_EQ(avisos.Lineas, QStringList{QString::fromUtf8("Se ha generado la hoja de cálculo|") + abierto});

    // A long title names the file whole.
    avisos.Lineas.clear();
    inf.Titulo = "Informe de Ventas Internacionales por Cliente";
    inf.Listar(25, "FAC");
    const QString largo = QDir::cleanPath(empresa.App->RutaTemporalesC + "/Informe de Ventas Internacionales por Cliente.xlsx");
    EXPECT_EQ(avisos.Lineas, QStringList{QString::fromUtf8("Se ha generado la hoja de cálculo|") + largo});
    EXPECT_TRUE(QFileInfo(largo).isFile());
}

TEST_F(SalidasListado, CorreoLlegaConElPdfAdjunto) {
    test::BuzonPrueba buzon("listados");
    if (!buzon.Disponible())
        GTEST_SKIP() << "mail server not started (run scripts/test.sh)";
    test::UsarServidorCorreo(*empresa.App, buzon.Origen);
    // The mail server was set up on this company's application, so the test goes on only if that
    // is also the one the program hands out.
    ASSERT_EQ(ObtenerAplicacion(), empresa.App.get());
    // Through the mail dialog of the run, which confirms it.
    ServiciosListados().DialogoCorreo = [](QString& destino, QString& asunto, QString& mensaje) {
        EXPECT_EQ(asunto, "Recibos de marzo");
        destino = "contable@vkt.example";
        mensaje = "Los recibos de marzo.";
        return true;
    };
    inf.Inicializar();
    inf.Listar(24, "FAC");
    const QByteArray m = buzon.Primero();
    // With no mail received the notices are printed, since they may hold the reason why the
    // sending failed.
    ASSERT_FALSE(m.isEmpty()) << avisos.Lineas.join(";").toStdString();
    EXPECT_TRUE(m.contains("X-Envelope-To: contable@vkt.example"));
    EXPECT_TRUE(m.contains("Subject: Recibos de marzo\r\n"));
    EXPECT_TRUE(m.contains("filename=\"Recibos de marzo.PDF\""));
    const QByteArray pdf = test::LeerBytes(inf.FicheroPDFTemporal());
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // An attachment travels as base64 broken into short lines. With the line ends taken out of a
    // copy of the mail, the file's unbroken base64 must appear in it whole, which proves that
    // every byte arrived.
    EXPECT_TRUE(QByteArray(m).replace("\r\n", "").contains(pdf.toBase64()));
    EXPECT_EQ(avisos.Lineas, QStringList{QString::fromUtf8("Se ha enviado correctamente el correo electrónico a la "
                                                           "cuenta|contable@vkt.example")});
}
