// The general document listings of sales (TF23) and purchases (TF20) on
// desktop tables and Firebird: the order made from each quotation in every
// ordering, the invoice of a delivery note on paper and in the spreadsheet,
// the state conditions of each kind, and the PDF, spreadsheet and mail of
// one selection.
#include <gtest/gtest.h>

#include "comun/CorreoPrueba.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "listings/Listados.h"
#include "listings/TF20.h"
#include "listings/TF23.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// The first texts of the rows that start with a document number of Ano.
QStringList Documentos(const QStringList& filas, const QString& ano = "2015/") {
    // Whole rows are kept, in their order, so callers can compare positions as well as contents.
    // Titles, headings and totals drop out because they do not begin with the year and a slash.
    QStringList r;
    for (const QString& f : filas)
        if (f.startsWith(ano)) r << f;
    return r;
}

// Seeds one small set of documents whose links and states differ from row to row, so each
// ordering, condition and link in the tests has a single right answer. The tests drive the forms
// through the numbered functions of their bar and read the outcome from runs, hoja and pdf.
class DocumentosGenerales : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 10, 11, 15, 17, 19, 21, 23, 25, 35, 40, 42})) GTEST_SKIP() << motivo_;
        RegistrarListados();
        Fila(10, {{"COD", 7}, {"NOM", "Ferretería Sol"}});
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}});
        Fila(15, {{"COD", "AL"}, {"NOM", "Albaranes"}});
        Fila(11, {{"COD", 3}, {"NOM", "Maderas Norte"}});
        // Quotations 3, 4 and 7; 7 is the oldest and the cheapest, so the
        // other orderings list it first.
        for (auto [cod, fec, tot] : {std::tuple{3, 20150110, 300.0}, {4, 20150120, 400.0}, {7, 20150105, 70.0}})
            Fila(40, {{"ANO", 2015}, {"COD", cod}, {"FEC", fec}, {"CLI", 7}, {"NOM", "Ferretería Sol"}, {"TOT", tot},
                      {"EST", 1}});
        // The links cross on purpose: order 10 comes from quotation 7 and order 11 from quotation
        // 4, so pairing orders with quotations by position would show. The states 1, 3 and 2 also
        // split the orders: EST<3 takes 10 and 12, EST=3 only 11.
        Fila(42, {{"ANO", 2015}, {"COD", 10}, {"FEC", 20150201}, {"CLI", 7}, {"ANOPRE", 2015}, {"PRESU", 7}, {"EST", 1}});
        Fila(42, {{"ANO", 2015}, {"COD", 11}, {"FEC", 20150202}, {"CLI", 7}, {"ANOPRE", 2015}, {"PRESU", 4}, {"EST", 3}});
        // PRESU 0 means no quotation, so this order must not turn up beside quotation 3, which has
        // none.
        Fila(42, {{"ANO", 2015}, {"COD", 12}, {"FEC", 20150203}, {"CLI", 7}, {"PRESU", 0}, {"EST", 2}});
        // Delivery notes: 5 invoiced as 2015/A/12, 6 not invoiced.
        Fila(17, {{"ANO", 2015}, {"SER", "AL"}, {"COD", 5}, {"FEC", 20150110}, {"CLI", 7}, {"TOT", 50.0}, {"FAC", 12},
                  {"ANOFAC", 2015}, {"SERFAC", "A"}, {"BLOCK", "*"}});
        // BLOCK is left unwritten here, the case that the IS NULL half of the not-invoiced
        // condition has to catch.
        Fila(17, {{"ANO", 2015}, {"SER", "AL"}, {"COD", 6}, {"FEC", 20150111}, {"CLI", 7}, {"TOT", 60.0}, {"FAC", 0}});
        // Purchase delivery notes: invoiced, 0 and never written.
        Fila(25, {{"ANO", 2015}, {"SER", "AL"}, {"COD", 1}, {"FEC", 20150110}, {"PRO", 3}, {"IMPNET", 10.0},
                  {"ANOFAC", 2015}, {"SERFAC", "C"}, {"CODFAC", 4}});
        Fila(25, {{"ANO", 2015}, {"SER", "AL"}, {"COD", 2}, {"FEC", 20150111}, {"PRO", 3}, {"IMPNET", 20.0},
                  {"CODFAC", 0}});
        Fila(25, {{"ANO", 2015}, {"SER", "AL"}, {"COD", 3}, {"FEC", 20150112}, {"PRO", 3}, {"IMPNET", 30.0}});
        // The first purchase order carries the mark in ALB and the second leaves the field
        // unwritten, so only the second answers to "No Servidos".
        Fila(23, {{"ANO", 2015}, {"COD", 1}, {"FEC", 20150110}, {"PRO", 3}, {"IMPNET", 5.0}, {"ALB", "*"}});
        Fila(23, {{"ANO", 2015}, {"COD", 2}, {"FEC", 20150111}, {"PRO", 3}, {"IMPNET", 6.0}});
    }
    // The result is null when the number gives no form or one of another type, so each test
    // asserts it before use. The caller owns the form, which is closed when the pointer goes out
    // of scope.
    template <class T>
    std::unique_ptr<T> Abrir(int numero) {
        std::unique_ptr<T> f(dynamic_cast<T*>(CrearFormulario(numero)));
        if (f) Mostrar(*f);
        return f;
    }
};

TEST_P(DocumentosGenerales, CadaFormularioAbreConSuTituloYSusCincoBotones) {
    for (auto [numero, titulo] : {std::pair{20, "Informe de Compras"}, {23, "Informe General de Ventas"}}) {
        std::unique_ptr<TFormularioListado> f = Abrir<TFormularioListado>(numero);
        ASSERT_TRUE(f) << numero;
        EXPECT_EQ(f->windowTitle(), titulo);
        // A button that does not exist and one that is disabled both count as off; only 1 to 5 may
        // be on.
        for (int n = 1; n <= 16; ++n)
            EXPECT_EQ(f->Barra1->Iconos[size_t(n)] && f->Barra1->Iconos[size_t(n)]->isEnabled(), n <= 5) << n;
        // Function 6 has no enabled button, and calling it directly must not run a listing either.
        f->Barra1Funcion(6);
        EXPECT_TRUE(runs.empty());
    }
}

TEST_P(DocumentosGenerales, PedidoDeCadaPresupuestoEnCualquierOrden) {
    auto f = Abrir<TF23>(23);
    ASSERT_TRUE(f);
    // By date the quotations run 7, 3, 4 (5, 10 and 20 January) and by total also 7, 3, 4 (70, 300
    // and 400), so orderings 2 and 3 expect the same list; only ordering 1 follows the number.
    struct {
        int ordenado;
        QStringList orden;
    } casos[] = {{1, {"2015/3", "2015/4", "2015/7"}}, {2, {"2015/7", "2015/3", "2015/4"}},
                 {3, {"2015/7", "2015/3", "2015/4"}}};
    for (const auto& c : casos) {
        f->Ordenado->SetVe(c.ordenado);
        // Without this, runs[0] would still be the listing of the previous ordering.
        runs.clear();
        f->Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Titulo, "Relación General de Presupuestos de Venta");
        const QStringList filas = Documentos(runs[0].Filas);
        QStringList numeros;
        for (const QString& fila : filas) numeros << fila.section(" | ", 0, 0);
        EXPECT_EQ(numeros, c.orden) << c.ordenado;
        for (const QString& fila : filas) {
            // The space after the number keeps "2015/4 " from matching a longer number such as
            // 2015/40. Quotation 3 gets an empty order, and its row may not contain " | 2015/1",
            // the beginning shared by orders 10, 11 and 12. The other two must end with their own
            // order, which stands in the last column.
            const QString pedido = fila.startsWith("2015/4 ") ? "2015/11" : fila.startsWith("2015/7 ") ? "2015/10" : "";
            if (pedido.isEmpty()) EXPECT_FALSE(fila.contains(" | 2015/1")) << fila.toStdString();
            else EXPECT_TRUE(fila.endsWith(" | " + pedido)) << fila.toStdString();
        }
    }
}

// Both forms stay open through all the cases, so each case sets type and state afresh. Every case
// checks the condition sent to the query, the line describing it and the documents that come out.
TEST_P(DocumentosGenerales, EstadosDeCadaTipo) {
    auto ventas = Abrir<TF23>(23);
    auto compras = Abrir<TF20>(20);
    ASSERT_TRUE(ventas && compras);
    struct Caso {
        bool venta;
        int tipo, estado;
        const char* condicion;
        const char* linea;
        QStringList documentos;
    } casos[] = {
        {true, 1, 2, "EST<2", "|Pendientes||", {"2015/3", "2015/4", "2015/7"}},
        {true, 2, 2, "EST<3", "|Pedientes||", {"2015/10", "2015/12"}},
        {true, 2, 4, "EST=3", "|Servidos||", {"2015/11"}},
        {true, 3, 2, "BLOCK='*'", "|Facturados||", {"2015/AL/5"}},
        {true, 3, 3, "(BLOCK='' OR BLOCK IS NULL)", "|No Facturados||", {"2015/AL/6"}},
        {false, 1, 3, "(ALB='' OR ALB IS NULL)", "||No Servidos|", {"2015"}},
        {false, 2, 2, "(CODFAC<>0 AND CODFAC IS NOT NULL)", "||Facturados|", {"AL/1"}},
        // Not invoiced: 0 and never written alike, and no integer compared with a text.
        {false, 2, 3, "(CODFAC=0 OR CODFAC IS NULL)", "||No Facturados|", {"AL/2", "AL/3"}},
    };
    for (const Caso& c : casos) {
        TFormularioListado& f = c.venta ? static_cast<TFormularioListado&>(*ventas) : *compras;
        TEntrada* tipo = c.venta ? ventas->Tipo : compras->Tipo;
        TEntrada* estado = c.venta ? ventas->Estado : compras->Estado;
        // The type goes first and its change handler runs before the state is set, because the
        // same state number means different things by type: on sales, 2 gives EST<2 for type 1 but
        // BLOCK='*' for type 3.
        tipo->SetVe(c.tipo);
        c.venta ? ventas->TipoSalidaconCambio() : compras->TipoSalidaconCambio();
        estado->SetVe(c.estado);
        runs.clear();
        f.Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        // Cleared so that a message from one case is not reported again in the next.
        avisos.Mensajes.clear();
        ASSERT_EQ(runs.size(), 1u) << c.condicion;
        EXPECT_EQ(runs[0].Filtrado, QStringList{c.condicion});
        EXPECT_EQ(runs[0].Lineas.toStdString(), c.linea);
        QStringList vistos;
        for (const QString& fila : runs[0].Filas)
            for (const QString& d : c.documentos)
                if (fila.contains(d) && fila.contains("2015")) vistos << d;
        QStringList todos;
        for (const QString& fila : runs[0].Filas)
            if (fila.startsWith("2015") || fila.startsWith("AL") || fila.contains(" | AL")) todos << fila;
        EXPECT_EQ(todos.size(), c.documentos.size()) << c.condicion << "\n" << runs[0].Filas.join("\n").toStdString();
        for (const QString& d : c.documentos) EXPECT_TRUE(vistos.contains(d)) << c.condicion << " " << d.toStdString();
    }
}

TEST_P(DocumentosGenerales, FacturaDelAlbaranEnPapelYEnHoja) {
    auto f = Abrir<TF23>(23);
    ASSERT_TRUE(f);
    // Type 3 lists the delivery notes; no state is chosen, so the invoiced and the uninvoiced one
    // both appear.
    f->Tipo->SetVe(3);
    f->TipoSalidaconCambio();
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    const QStringList pantalla = Documentos(runs[0].Filas);
    ASSERT_EQ(pantalla.size(), 2) << runs[0].Filas.join("\n").toStdString();
    EXPECT_TRUE(pantalla[0].startsWith("2015/AL/5 | ") && pantalla[0].endsWith(" | 2015/A/12")) << pantalla[0].toStdString();
    // The slash after the A matters: the row's own number, 2015/AL/6, does not contain "2015/A/",
    // so only an invoice number could match.
    EXPECT_FALSE(pantalla[1].contains("2015/A/")) << pantalla[1].toStdString();
    f->Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    const QStringList filas = Documentos(FilasHoja(hoja));
    ASSERT_EQ(filas.size(), 2) << FilasHoja(hoja).join("\n").toStdString();
    // The same rows as the screen; the writer keeps the invoice as the text itself.
    EXPECT_TRUE(filas[0].startsWith("2015/AL/5 | ")) << filas[0].toStdString();
    EXPECT_TRUE(filas[0].endsWith(" | 2015/A/12")) << filas[0].toStdString();
    EXPECT_TRUE(filas[1].startsWith("2015/AL/6 | ")) << filas[1].toStdString();
}

TEST_P(DocumentosGenerales, PdfHojaYCorreoDeUnaSeleccion) {
    auto f = Abrir<TF23>(23);
    ASSERT_TRUE(f);
    // The range takes in quotations 7 (5 January) and 3 (10 January) and leaves out 4 (20
    // January).
    f->FechaInicial->SetValor(20150101);
    f->FechaFinal->SetValor(20150115);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Filtrado, (QStringList{"FEC>=20150101", "FEC<=20150115"}));
    // The screen rows are kept as the reference for the spreadsheet made from the same selection.
    const QStringList pantalla = Documentos(runs[0].Filas);
    f->Barra1Funcion(3);
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = TextoPDF(pdf);
    EXPECT_TRUE(texto.contains("Relación General de Presupuestos de Venta")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Del 01/01/2015 Al 15/01/2015")) << texto.toStdString();
    f->Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    const QStringList celdas = Documentos(FilasHoja(hoja));
    // The sizes must agree before the loop indexes both lists; it then compares document numbers
    // only, not the other columns.
    ASSERT_EQ(celdas.size(), pantalla.size());
    for (int i = 0; i < celdas.size(); ++i)
        EXPECT_EQ(celdas[i].section(" | ", 0, 0), pantalla[i].section(" | ", 0, 0)) << i;

    // The mail part comes last because the skip leaves the test at once: without a server, the PDF
    // and spreadsheet checks have already run.
    BuzonPrueba buzon("listados");
    if (!buzon.Disponible()) GTEST_SKIP() << "mail server not started (run scripts/test.sh)";
    UsarServidorCorreo(*empresa.App, buzon.Origen);
    QString asunto;
    // Stands in for the mail dialog: it notes the subject the form proposes, fills in the
    // recipient and returns true, as if the user had accepted.
    ServiciosListados().DialogoCorreo = [&asunto](QString& destino, QString& a, QString&) {
        asunto = a;
        destino = "ventas@vkt.example";
        return true;
    };
    f->Barra1Funcion(5);
    EXPECT_EQ(asunto, "Relación General de Presupuestos de Venta");
    const QList<QByteArray> m = buzon.Nuevos(0, 1);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains("X-Envelope-To: ventas@vkt.example"));
    // The closing quote makes sure that .PDF ends a quoted name, as an attachment's does, and is
    // not just text in the message.
    EXPECT_TRUE(m[0].contains(".PDF\""));
}

// The tests above are parameterised, so they run only through this instantiation, once for each
// engine it names.
VKT_MOTORES(DocumentosGenerales);

}  // namespace
