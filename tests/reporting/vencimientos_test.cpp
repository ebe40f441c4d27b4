// The due-date listings of collections and payments and the payments report
// on desktop tables and Firebird, over a company of about ten receipts,
// delivery notes and payments: which rows each selection gathers (a table of
// cases), the PDF with its title, header lines and "Cliente: " style
// prefixes read back with pdftotext, and the spreadsheet without them.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <QStandardPaths>

#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/db/TablaMemoria.h"
#include "reporting/LotesPrueba.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reporting/TF56.h"
#include "reporting/TF63.h"
#include "reporting/TF64.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Every text of a spreadsheet file (shared strings and inline cells).
QString TextosHoja(const QString& fichero) {
    // Joins the raw XML of every part under xl/, so a text is found whichever part holds it. If
    // python3 cannot run or read the file, the result is empty, and a check that some text is
    // absent would then pass; callers need a check for a text that must be present as well.
    QProcess p;
    p.start("/usr/bin/python3", {"-c",
                                 "import sys, zipfile\n"
                                 "z = zipfile.ZipFile(sys.argv[1])\n"
                                 "print(''.join(z.read(n).decode('utf-8') for n in z.namelist() if n.startswith('xl/')))",
                                 fichero});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Adds receipts, delivery notes and payments to the invoices of the batch fixture, and keeps what
// each run hands to the preview, the PDF viewer and the file opener. The rows mostly differ by one
// mark or date, so a new row here can change the expected lists of several tests.
class Vencimientos : public LotesPrueba {
protected:
    void SetUp() override {
        LotesPrueba::SetUp();
        // A skip in the base SetUp returns from that function only; without this test the rows
        // below would be written with no database prepared.
        if (IsSkipped()) return;
        Fila(5, {{"COD", 1}, {"NOM", "Recibo"}});
        Fila(5, {{"COD", 2}, {"NOM", "Transferencia"}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}, {"TIP", 1}});
        Fila(7, {{"COD", 1}, {"NOM", "Banco Uno"}, {"CTACON", "572000001"}});
        // The blank CTACON is the case PagosALaCuentaDelBanco needs: choosing this bank gives no
        // account to filter by.
        Fila(7, {{"COD", 2}, {"NOM", "Banco Dos"}, {"CTACON", ""}});
        Fila(11, {{"COD", 1}, {"NOM", "Proveedor Uno"}});
        Fila(11, {{"COD", 2}, {"NOM", "Proveedor Dos"}});
        Factura("A", 1, 7);
        Factura("A", 2, 8);
        // Writes one receipt of 2015, to file 28 for invoices or 103 for delivery notes, where FAC
        // holds the note's number. Amounts and marks come only from extra.
        auto recibo = [this](int fichero, const char* ser, int fac, int cod, int cli, int fvto, const Campos& extra) {
            Campos c{{"ANO", 2015}, {"SER", ser}, {"FAC", fac}, {"COD", cod}, {"CLI", cli}, {"FVTO", fvto}};
            for (const auto& e : extra) c.push_back(e);
            Fila(fichero, c);
        };
        // Invoice A.1 has one pending receipt and one collected, both of customer 7, type 1 and
        // bank 1, so the four criteria of the PDF test select exactly these two.
        recibo(28, "A", 1, 1, 7, 20150201, {{"IMPPEN", 60.5}, {"TIP", 1}, {"BAN", 1}});
        recibo(28, "A", 1, 2, 7, 20150301, {{"COB", "*"}, {"FPAG", 20150305}, {"IMPCOB", 60.5}, {"TIP", 1}, {"BAN", 1}});
        recibo(28, "A", 2, 1, 8, 20150215, {{"IMPPEN", 100.0}, {"TIP", 2}, {"BAN", 2}});
        // Pending and without COB, ANUL or BOR, yet in none of the expected lists; TEXTO is what
        // sets it apart from the receipts listed.
        recibo(28, "A", 2, 2, 8, 20150216, {{"IMPPEN", 5.0}, {"TEXTO", "2015A    0000000200009"}});
        // The ANUL receipt is listed under status 1 but not among the pending ones of status 2,
        // while the BOR receipt below is in no list.
        recibo(28, "A", 2, 3, 8, 20150217, {{"IMPPEN", 7.0}, {"ANUL", "*"}, {"TIP", 2}});
        recibo(28, "A", 2, 4, 8, 20150218, {{"IMPPEN", 9.0}, {"BOR", "*"}});
        // The collected receipt of note 5 appears as 2015.AL.5.1:0/30. The pending one after it
        // must never appear, because what is pending on a note is taken from the note itself.
        recibo(103, "AL", 5, 1, 8, 20150220, {{"COB", "*"}, {"FPAG", 20150220}, {"IMPCOB", 30.0}, {"TIP", 2}, {"BAN", 1}});
        recibo(103, "AL", 5, 2, 8, 20150221, {{"IMPPEN", 10.0}});
        auto nota = [this](int cod, int cli, int fec, double tot, const Campos& extra) {
            Campos c{{"ANO", 2015}, {"SER", "AL"}, {"COD", cod}, {"CLI", cli}, {"FEC", fec}, {"TOT", tot}};
            for (const auto& e : extra) c.push_back(e);
            // PAG is 1 unless the caller gives its own value, so that the row never names the
            // field twice.
            if (std::none_of(extra.begin(), extra.end(), [](const auto& e) { return QByteArray(e.first) == "PAG"; }))
                c.push_back({"PAG", 1});
            Fila(17, c);
        };
        // Note 5 is collected, and its line in the lists comes from its receipt due on 20
        // February. That is why the case bounded to January does not show it, although the note is
        // dated 18 January.
        nota(5, 8, 20150118, 30, {{"COB", "*"}, {"IMPCOB", 30.0}});
        // Partly collected: 50 less 20 gives the 30/0 expected for 2015.AL.6.1.
        nota(6, 7, 20150120, 50, {{"IMPCOB", 20.0}});
        // Notes 7 and 9 are unpaid but must stay out of the lists: 7 already has an invoice number
        // in FAC, and 9 has PAG at 0. Note 8 has neither and is listed with its full 80.
        nota(7, 7, 20150121, 40, {{"FAC", 3}});
        nota(8, 8, 20150305, 80, {});
        nota(9, 8, 20150306, 60, {{"PAG", 0}});
        Fila(35, {{"ANO", 2015}, {"SER", "C"}, {"COD", 1}, {"FEC", 20150105}});
        // These payments carry no bank code; CTAPAG is what ties them to a bank, through its
        // CTACON. The third one is marked BOR and is never expected.
        Fila(38, {{"ANO", 2015}, {"SER", "C"}, {"FAC", 1}, {"COD", 1}, {"PRO", 1}, {"FVTO", 20150201}, {"IMPPEN", 100.0},
                  {"CTAPAG", "572000001"}});
        Fila(38, {{"ANO", 2015}, {"SER", "C"}, {"FAC", 1}, {"COD", 2}, {"PRO", 1}, {"FVTO", 20150301}, {"COB", "*"},
                  {"FPAG", 20150210}, {"IMPCOB", 50.0}, {"CTAPAG", "572000002"}});
        Fila(38, {{"ANO", 2015}, {"SER", "C"}, {"FAC", 2}, {"COD", 1}, {"PRO", 2}, {"FVTO", 20150401}, {"BOR", "*"}});
        // Rows for the payments report. The 70 exists only in this file, so finding 70,00 in the
        // PDF shows that the report reads it and not the payments of file 38.
        for (auto [fac, cod, fvto, tot, pro, ban] : {std::tuple{1, 1, 20150201, 100.0, 1, 1}, {1, 2, 20150301, 50.0, 1, 2},
                                                    {2, 1, 20150401, 70.0, 2, 1}})
            Fila(44, {{"ANO", 2015}, {"SER", "C"}, {"FAC", fac}, {"COD", cod}, {"FVTO", fvto}, {"TOT", tot},
                      {"PRO", pro}, {"BAN", ban}});
        // The gathered rows as the preview receives them.
        ServiciosListados().Previsualizar = [this](const report::TDocumento&, TInforme& i) {
            // The rows are copied to text during the call because the work table is gone once the
            // run ends.
            vistos.clear();
            titulo = i.Titulo;
            cabecera = QStringList{i.Linea1, i.Linea2, i.Linea3, i.Linea4}.join("|");
            // Only the collections listing is read row by row; the payments test queries its own
            // table, and the title and header lines are already kept for both.
            if (!i.FicheroDataSet || !titulo.startsWith("Vencimientos de Cobro")) return;
            for (i.FicheroDataSet->First(); !i.FicheroDataSet->Eof(); i.FicheroDataSet->Next())
                vistos << i.FicheroDataSet->Valor("ALB").toString() + ":" + i.FicheroDataSet->Valor("CODTXT").toString() +
                              ":" + QString::number(i.FicheroDataSet->Valor("IMPPEN").toDouble()) + "/" +
                              QString::number(i.FicheroDataSet->Valor("IMPCOB").toDouble());
        };
        ServiciosListados().MostrarPDF = [this](const QString& f, const QString&) { pdf = f; };
        ServiciosListados().AbrirFichero = [this](const QString& f) {
            hoja = f;
            return true;
        };
    }
    QStringList vistos;
    QString titulo, cabecera, pdf, hoja;
};

TEST_P(Vencimientos, CobrosSegunLaSeleccion) {
    // Each row reads ALB:CODTXT:pending/collected. ALB is "*" for a delivery note and a single
    // space for a receipt, hence the double spaces between receipts in the joined text. A zero
    // date sets no bound. In the first case A.1.2 comes last because it is due on 1 March, after
    // the receipts of A.2.
    struct Caso {
        bool porAlbaranes;
        int estado, cobroInicial, albaranInicial, vtoFinal;
        const char* filas;
        const char* titulo;
    } casos[] = {
        // Rows in listing order: by due date, then ALB and CODTXT.
        {false, 1, 0, 0, 0, " :2015.A.1.1:60.5/0  :2015.A.2.1:100/0  :2015.A.2.3:7/0  :2015.A.1.2:0/60.5",
         "Vencimientos de Cobro"},
        // Pending: unpaid notes (the remainder of a partly collected one), never receipts of notes.
        {true, 2, 0, 0, 0, "*:2015.AL.6.1:30/0  :2015.A.1.1:60.5/0  :2015.A.2.1:100/0 *:2015.AL.8.1:80/0",
         "Vencimientos de Cobro Pendientes"},
        {true, 3, 0, 0, 0, "*:2015.AL.5.1:0/30  :2015.A.1.2:0/60.5", "Vencimientos de Cobro Cobrados"},
        // Any collection-date lower bound drops the unpaid notes.
        {true, 1, 20150101, 0, 0, "*:2015.AL.5.1:0/30  :2015.A.1.2:0/60.5", "Vencimientos de Cobro"},
        // A note is bounded by its own date bounds and the due-date bounds alike.
        {true, 1, 0, 20150101, 20150131, "*:2015.AL.6.1:30/0", "Vencimientos de Cobro Al 31/01/2015"},
    };
    for (const Caso& c : casos) {
        // Set before the window is opened, since the window shows or hides the delivery notes'
        // dates according to this parameter.
        ParametrosActual().SiCobrosPorAlbaranes = c.porAlbaranes;
        std::unique_ptr<TF63> f;
        Abrir(63, f);
        f->Estado->SetVe(c.estado);
        f->CobroInicial->SetValor(c.cobroInicial);
        f->FechaAlbaranInicial->SetValor(c.albaranInicial);
        f->FechaFinal->SetValor(c.vtoFinal);
        // Without this, a run that never reached the preview would be compared with the rows of
        // the case before.
        vistos.clear();
        f->Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        avisos.Mensajes.clear();
        EXPECT_EQ(vistos.join(" ").toStdString(), c.filas) << c.estado << " " << c.cobroInicial;
        EXPECT_EQ(titulo.toStdString(), c.titulo);
        EXPECT_FALSE(f->FicListado);  // the work table lives for one run only
    }
}

// Without collections per delivery note the delivery notes' dates fold away
// and the due and collection dates take their rows in a smaller box.
TEST_P(Vencimientos, ConYSinCobrosPorAlbaranLosGruposCabenSinSolaparse) {
    for (const bool porAlbaranes : {true, false}) {
        SCOPED_TRACE(porAlbaranes ? "collections per delivery note" : "no collections per delivery note");
        ParametrosActual().SiCobrosPorAlbaranes = porAlbaranes;
        std::unique_ptr<TF63> f;
        Abrir(63, f);
        GruposSinSolapar(*f);
        EXPECT_EQ(f->FechaAlbaranInicial->isVisible(), porAlbaranes);
    }
    std::unique_ptr<TF64> p;
    Abrir(64, p);
    GruposSinSolapar(*p);
}

// Runs the same selection through preview (1), PDF (3) and spreadsheet (4).
TEST_P(Vencimientos, CobrosEnPDFYHojaDeCalculo) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    std::unique_ptr<TF63> f;
    Abrir(63, f);
    f->Banco->SetValor(1);
    f->Barra1Funcion(1);
    EXPECT_EQ(cabecera.toStdString(), "1.Banco Uno|||");
    f->Serie->SetValor("A");
    f->Cliente->SetValor(7);
    f->TipoFormaPago->SetValor(1);
    f->Agrupado->SetVe(2);
    f->Barra1Funcion(1);
    EXPECT_EQ(cabecera.toStdString(), "A.Serie A|7.Ferretería Sol|1.Recibo|1.Banco Uno");
    f->Barra1Funcion(3);
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = TextoPdf(pdf);
    for (const char* t : {"Vencimientos de Cobro", "A.Serie A", "7.Ferretería Sol", "1.Recibo", "1.Banco Uno",
                          "Cliente: 7", "2015.A.1.1", "2015.A.1.2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // Receipt A.2.1 belongs to customer 8, type 2 and bank 2, so it fails three of the four
    // criteria.
    EXPECT_FALSE(texto.contains("2015.A.2.1"));
    f->Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    const QString celdas = TextosHoja(hoja);
    // This also proves that the file could be read, without which the next check would pass on an
    // empty text.
    EXPECT_TRUE(celdas.contains("2015.A.1.1")) << celdas.toStdString();
    EXPECT_FALSE(celdas.contains("Cliente: "));
    if (GetParam() == MotorPrueba::Escritorio) Captura(*f, "tf63.png");
}

TEST_P(Vencimientos, PagosALaCuentaDelBanco) {
    std::unique_ptr<TF64> f;
    Abrir(64, f);
    // Reads the work table straight from the temporary connection after the run. CLI holds the
    // supplier here, CTACOB the account of the payment and FECFAC the date of its purchase
    // invoice.
    auto filas = [this] {
        QStringList r;
        QVariantList v;
        for (const auto& x : empresa.App->ConexionTemporales->LeerFilas(
                 "SELECT TEXTO, CLI, IMPPEN, IMPCOB, CTACOB, FECFAC FROM EMP402 ORDER BY TEXTO", {}))
            r << x[0].toString() + ":" + x[1].toString() + ":" + QString::number(x[2].toDouble()) + "/" +
                     QString::number(x[3].toDouble()) + ":" + x[4].toString() + ":" + x[5].toString();
        return r.join(" ").toStdString();
    };
    f->Barra1Funcion(1);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_EQ(filas(), "2015.C.1.1:1:100/0:572000001:20150105 2015.C.1.2:1:0/50:572000002:20150105");
    EXPECT_EQ(titulo.toStdString(), "Vencimientos de Pago");
    f->Banco->SetValor(1);
    f->Barra1Funcion(1);
    // Bank 1 has account 572000001, which leaves out the payment made on 572000002. One row also
    // shows that the second run did not add to those of the first.
    EXPECT_EQ(filas(), "2015.C.1.1:1:100/0:572000001:20150105");
    // A bank without an account lists the payments of every account.
    f->Banco->SetValor(2);
    // Status 3 leaves only the paid C.1.2. It is on account 572000002, which no bank has, so it
    // would be missing if the blank account were used as a filter.
    f->Estado->SetVe(3);
    f->Agrupado->SetVe(2);
    f->Barra1Funcion(3);
    EXPECT_EQ(filas(), "2015.C.1.2:1:0/50:572000002:20150105");
    const QString texto = TextoPdf(pdf);
    for (const char* t : {"Vencimientos de Pago Pagados", "2.Banco Dos", "Proveedor: 1", "2015.C.1.2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    if (GetParam() == MotorPrueba::Escritorio) Captura(*f, "tf64.png");
}

TEST_P(Vencimientos, InformeDePagos) {
    std::unique_ptr<TF56> f;
    Abrir(56, f);
    f->Barra1Funcion(3);
    QString texto = TextoPdf(pdf);
    for (const char* t : {"Informe de Pagos", "Banco Uno", "Banco Dos", "100,00", "50,00", "70,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The upper bound of 15 March drops the payment of 70 due on 1 April and keeps those of 1
    // February and 1 March.
    f->FechaFinal->SetValor(20150315);
    f->Agrupado->SetVe(2);
    f->Barra1Funcion(3);
    texto = TextoPdf(pdf);
    for (const char* t : {"Al 15/03/2015", "Proveedor Uno", "Banco Dos", "100,00", "50,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("70,00"));
    // With no first date the title has just the "Al" part.
    EXPECT_FALSE(texto.contains("Del "));
    if (GetParam() == MotorPrueba::Escritorio) Captura(*f, "tf56.png");
}

VKT_MOTORES(Vencimientos);

}  // namespace
