// The general invoicing window on desktop tables and Firebird: its defaults,
// field rules and the checks of F1; a run over notes of three customers
// (groups by work, payment method and discount, consecutive numbers, a
// removed invoice's number reused with its link, held and invoiced notes
// left out, a fifth VAT rate refused and named), the VAT-check PDF read back
// with pdftotext, printing in writing order with the customers' copies and
// the e-invoices offered once.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/TablasFichero.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"
#include "sales/FacturacionPrueba.h"
#include "rules/ParametrosActual.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF16.h"
#include "sales/TF32.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Holds the window under test for the tests that need one. A test puts its rows in the tables
// first and calls Abrir afterwards, because the proposed values, such as the first invoice number,
// come from what is stored when the window opens. The numbering test never opens it and calls the
// generator directly.
class FacturacionGeneral : public FacturacionPrueba {
protected:
    // The window goes before the base fixture is taken down. Left to the unique_ptr, it would live
    // until the fixture's destructor, which runs after TearDown.
    void TearDown() override {
        forma.reset();
        FacturacionPrueba::TearDown();
    }
    void Abrir() { AbrirFormulario(32, forma); }
    std::unique_ptr<TF32> forma;
};

TEST_P(FacturacionGeneral, ValoresInicialesReglasDeCamposYComprobaciones) {
    // Two invoices of this year in series A: 4 is live and 5 is marked removed with BOR "*". The
    // pair separates a number in use from one that may be taken again.
    Fila(19, {{"ANO", AnoActual()}, {"SER", "A"}, {"COD", 4}, {"CLI", 7}});
    Fila(19, {{"ANO", AnoActual()}, {"SER", "A"}, {"COD", 5}, {"CLI", 7}, {"BOR", "*"}});
    Abrir();
    TF32& f = *forma;
    EXPECT_EQ(f.windowTitle(), "Facturacion general");
    EXPECT_EQ(f.Ano->Valor().toInt(), AnoActual());
    EXPECT_EQ(f.FechaFactura->Valor().toInt(), Hoy());
    EXPECT_EQ(f.Serie->Valor().toString(), "A");
    EXPECT_EQ(f.Serie2->Valor().toString(), "A");
    // The removed invoice still counts for the proposal: the highest number is 5, so 6 is offered,
    // not 5.
    EXPECT_EQ(f.FacturaInicial->Valor().toInt(), 6);
    const QString carpeta =
        qEnvironmentVariable("VKT_CAPTURAS").isEmpty() ? QDir::tempPath() : qEnvironmentVariable("VKT_CAPTURAS");
    // The test runs once for each engine, but the picture is taken on the desktop one only.
    if (GetParam() == MotorPrueba::Escritorio) f.grab().save(carpeta + "/tf32.png");

    // One step of the table below: an action, the exact messages it must raise and a check of the
    // window afterwards. A message is recorded as two parts joined by " / ", so a text ending in "
    // / " has an empty second part.
    struct Caso {
        const char* caso;
        std::function<void()> accion;
        const char* mensaje;  // "" none
        std::function<bool()> despues;
    };
    // The cases share one window and depend on their order. The date of another year leaves the
    // date at 0, which is what F1 without a date needs; customer 7 must be in place before the
    // work check and the "CLI=7" filter. Each later F1 case first restores the field the one
    // before it left empty, so that a single field is wrong at a time.
    const Caso casos[] = {
        {"series nobody invoices into", [&] { Salir(f.Serie, "ZZ"); },
         "La serie indicada no es válida como serie facturación / ",
         [&] { return f.Serie->Valor().toString().isEmpty() && f.Serie2->Valor().toString().isEmpty(); }},
        {"the series back", [&] { Salir(f.Serie, "A"); }, "", [&] { return f.FacturaInicial->Valor().toInt() == 6; }},
        {"a live invoice's number", [&] { Salir(f.FacturaInicial, 4); }, "La factura existe / ",
         [&] { return f.FacturaInicial->Valor().toInt() == 6; }},
        {"a removed invoice's number", [&] { Salir(f.FacturaInicial, 5); }, "",
         [&] { return f.FacturaInicial->Valor().toInt() == 5; }},
        {"a date of another year", [&] { Salir(f.FechaFactura, 20150301); },
         "La fecha no se encuentra dentro del año indicado / ", [&] { return f.FechaFactura->Valor().toInt() == 0; }},
        {"first customer fills the last", [&] { Salir(f.ClienteIni, 7); }, "",
         [&] { return f.ClienteFin->Valor().toInt() == 7; }},
        {"a work of another customer", [&] { Salir(f.Obra, 3); }, "La obra indicada no pertenece al cliente / ",
         [&] { return f.Obra->Valor().toInt() == 0; }},
        {"the works list of the customer", [&] { f.Obra->OnPulsaBoton(f.Obra); }, "",
         [&] { return f.Obra->SQLGrid == "CLI=7"; }},
        {"F1 without a date", [&] { f.Barra1Funcion(1); }, "Introduzca la fecha de las facturas... / ",
         [] { return true; }},
        {"F1 without a series", [&] { f.FechaFactura->SetValor(Hoy()), f.Serie->SetValor(""), f.Barra1Funcion(1); },
         "Introduzca la serie... / ", [] { return true; }},
        {"F1 without a year", [&] { f.Serie->SetValor("A"), f.Ano->SetValor(0), f.Barra1Funcion(1); },
         "Introduzca el año para la factura... / ", [] { return true; }},
        {"F1 on a live number", [&] { f.Ano->SetValor(AnoActual()), f.FacturaInicial->SetValor(4), f.Barra1Funcion(1); },
         "La factura existe / ", [&] { return f.FacturaInicial->Valor().toInt() == 6; }},
    };
    // The messages are cleared before each action, so the comparison sees only its own, and an
    // empty text means that it raised none.
    for (const Caso& c : casos) {
        avisos.Mensajes.clear();
        c.accion();
        EXPECT_EQ(avisos.Mensajes.join(" ; "), QString::fromUtf8(c.mensaje)) << c.caso;
        EXPECT_TRUE(c.despues()) << c.caso;
    }
    EXPECT_EQ(Contar(17), 0);
}

TEST_P(FacturacionGeneral, UnaFacturaPorClienteObraFormaDePagoYDescuento) {
    // Customer 7: work empty and 0 share an invoice, payment 2 and
    // discount 2.5 are invoices of their own; a held and an invoiced note
    // stay out. Customer 8: a work, a rate no VAT type has. Customer 9: five
    // rates. Series X invoices into another series.
    Nota("AL", 1, 7);
    Nota("AL", 2, 7, {{"OBR", 0}});
    // This group gets invoice 5, after the discount group's 4, although its note has the lower
    // number: numbers follow the groups, not the notes.
    Nota("AM", 3, 7, {{"PAG", 2}});
    Nota("AL", 4, 7, {{"PORDTO", 2.5}});
    Nota("AM", 5, 7, {{"PORDTO", 2.5}});
    Nota("AL", 6, 7, {{"RETE", "*"}});
    Nota("AL", 7, 7, {{"BLOCK", "*"}, {"FAC", 99}});
    // The 18 % does not stop the invoice. It is written as number 6 and then named in the
    // VAT-check listing.
    Nota("AL", 8, 8, {{"OBR", 3}}, 18);
    // This note alone fills the four rate slots; the next one adds 7 % to the same group and makes
    // the fifth. The refusal therefore has to leave both notes open.
    Nota("AL", 9, 9, {{"BIVA2", 10.0}, {"PIVA2", 10.0}, {"BIVA3", 10.0}, {"PIVA3", 4.0}, {"BIVA4", 10.0}, {"PIVA4", 5.0}});
    Nota("AM", 10, 9, {{"BIVA1", 10.0}, {"PIVA1", 7.0}});
    Nota("X", 11, 7);
    // Number 3 is chosen below as the first invoice, so this removed row is the one replaced. Its
    // DOCCON of 77 must survive in the new invoice.
    Fila(19, {{"ANO", 2015}, {"SER", "A"}, {"COD", 3}, {"CLI", 1}, {"BOR", "*"}, {"PERCON", "2015"}, {"SERCON", "V"},
              {"DOCCON", 77}});
    ParametrosActual().ModeloImpreso = 1;
    ParametrosActual().CopiasFac = 1;
    ParametrosActual().SiFacturae = true;
    empresa.App->TipoCertificado = 1;
    std::vector<std::pair<int, int>> impresas;
    // Records the calls instead of printing. This and the handlers below capture local variables
    // by reference, so they are valid only while this test runs.
    EstablecerImprimirFactura([&](int, const QString&, int cod, int, int copias, report::Salida salida, const QString&,
                                  const QString&, const QString&) {
        EXPECT_EQ(salida, report::Salida::Impresora);
        impresas.push_back({cod, copias});
        return true;
    });
    std::vector<int> facturae;
    QStringList listados;
    // Invoice 4 reports an error on purpose, to show that the run goes on to 5 and lists the error
    // at the end.
    FacturaeVentas().GenerarFacturaeEmitida = [&](int, const QString&, int cod, TErrores& e) {
        facturae.push_back(cod);
        if (cod == 4) e << "Sin NIF";
    };
    FacturaeVentas().ListarErroresFacturae = [&](const QString& t, const TErrores& e) {
        listados << t + ": " + e.join(",");
    };
    QString pdf;
    // Keeps the path of the PDF instead of showing it, so that the text can be read back further
    // down.
    ServiciosListados().MostrarPDF = [&](const QString& fichero, const QString&) { pdf = fichero; };

    Abrir();
    TF32& f = *forma;
    f.Ano->SetValor(2015);
    f.FechaFactura->SetValor(20150301);
    f.FacturaInicial->SetValor(3);
    f.ImprimirFacturas->SetValor("*");
    avisos.Mensajes.clear();
    f.Barra1Funcion(1);

    // The expected invoice of each note, where 0 means still open. Notes 1 and 2 share 3, notes 4
    // and 5 share 4, and note 7 keeps the 99 it already had.
    const struct {
        const char* ser;
        int cod, factura;
    } notas[] = {{"AL", 1, 3}, {"AL", 2, 3}, {"AM", 3, 5}, {"AL", 4, 4}, {"AM", 5, 4}, {"AL", 6, 0},
                 {"AL", 7, 99}, {"AL", 8, 6}, {"AL", 9, 0}, {"AM", 10, 0}, {"X", 11, 0}};
    for (const auto& n : notas) EXPECT_EQ(FacturaDe(n.ser, n.cod), n.factura) << n.ser << "/" << n.cod;
    // The IS NULL half is needed because in SQL a null BOR compared with <> is not true, and such
    // rows would drop out of the count.
    EXPECT_EQ(Contar(19, "BOR IS NULL OR BOR <> '*'"), 4);
    EXPECT_EQ(EnteroDe(Filas("SELECT DOCCON FROM " + Tabla(19) + " WHERE COD = 3")[0][0]), 77);
    EXPECT_EQ(EnteroDe(Filas("SELECT OBR FROM " + Tabla(19) + " WHERE COD = 6")[0][0]), 3);
    EXPECT_DOUBLE_EQ(RealDe(Filas("SELECT PORDTO FROM " + Tabla(19) + " WHERE COD = 4")[0][0]), 2.5);
    // Two notes of 121 each, which shows that both were added to invoice 3.
    EXPECT_DOUBLE_EQ(RealDe(Filas("SELECT TOT FROM " + Tabla(19) + " WHERE COD = 3")[0][0]), 242);
    // One past the last invoice written, 6: the refused invoice of customer 9 used up no number.
    EXPECT_EQ(f.FacturaInicial->Valor().toInt(), 7);
    // Stops the test here if there are no messages, since the next check reads the first one.
    ASSERT_FALSE(avisos.Mensajes.isEmpty());
    EXPECT_TRUE(avisos.Mensajes[0].startsWith("No se ha generado la factura del cliente 9: El documento no admite"))
        << avisos.Mensajes.join(" ; ").toStdString();
    EXPECT_TRUE(avisos.Mensajes.contains(QString::fromUtf8("¿Desea generar la factura electrónica? / ")));
    // In writing order. Invoice 6, of customer 8, goes out with 3 copies although the general
    // setting is 1.
    EXPECT_EQ(impresas, (std::vector<std::pair<int, int>>{{3, 1}, {4, 1}, {5, 1}, {6, 3}}));
    EXPECT_EQ(facturae, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(listados, QStringList{"Errores en la generación de la factura electronica (XML): Sin NIF"});

    // The VAT-check listing names invoice 6, whose 18 % no VAT type has.
    ASSERT_FALSE(pdf.isEmpty());
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    // Also fails when pdftotext is not installed, because a process that did not start never
    // finishes.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("Facturas que debe comprobar si los tipos de IVA son correcto para la fecha"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("Fecha: 01/03/2015")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("2015\\s+A\\s+6"))) << texto.toStdString();
    // The word boundary keeps the pattern to number 3 itself, so a number that merely begins with
    // 3 would not match.
    EXPECT_FALSE(texto.contains(QRegularExpression("2015\\s+A\\s+3\\b"))) << texto.toStdString();

    // A second run finds nothing left to invoice.
    impresas.clear();
    avisos.Mensajes.clear();
    f.ImprimirFacturas->SetValor("");
    f.Barra1Funcion(1);
    EXPECT_EQ(Contar(19, "BOR IS NULL OR BOR <> '*'"), 4);
    // Customer 9's notes are still open, so the same refusal may come up again; no other message
    // may come first.
    EXPECT_TRUE(avisos.Mensajes.isEmpty() || avisos.Mensajes[0].startsWith("No se ha generado la factura del cliente 9"));
    EXPECT_TRUE(impresas.empty());
}

// The numbers of a run: the first one chosen (a gap below the series'
// highest number), then on from the highest, one after another.
TEST_P(FacturacionGeneral, LaNumeracionSigueDesdeLaMayorDeLaSerie) {
    // Puts the highest number of the series at 10, which leaves 3 free below it.
    Fila(19, {{"ANO", 2015}, {"SER", "A"}, {"COD", 10}, {"CLI", 1}});
    for (int cli : {7, 8, 9}) Nota("AL", cli, cli);
    // A second payment method gives customer 8 two invoices, so three customers need four numbers.
    Nota("AM", 1, 8, {{"PAG", 2}});
    SeleccionFacturacion s;
    s.Ano = 2015;
    s.Serie = "A";
    s.FacturaInicial = 3;
    s.FechaFactura = 20150301;
    const ResultadoFacturacion r = GenerarFacturasGeneral(s);
    // Only the first invoice takes the gap. The next is 10 + 1 = 11, then 12 and 13; counting on
    // from 3 would run into the existing 10 sooner or later.
    EXPECT_EQ(r.Listas.FacImprimir, (std::vector<int>{3, 11, 12, 13}));
    EXPECT_EQ(r.SiguienteFactura, 14);
    EXPECT_EQ(FacturaDe("AL", 7), 3);
    EXPECT_EQ(FacturaDe("AL", 8), 11);
    // Customer 8's second invoice comes before customer 9's: the run finishes one customer before
    // it starts the next.
    EXPECT_EQ(FacturaDe("AM", 1), 12);
    EXPECT_EQ(FacturaDe("AL", 9), 13);
}

// Tests written with TEST_P run only for the parameter values of an instantiation, so without this
// line none of those above would run.
VKT_MOTORES(FacturacionGeneral);

}  // namespace
