// The general ticket sales listing on desktop tables and Firebird: its
// window, the three groupings in both orders (the rows' ticket numbers, the
// group headings and subtotals), the selection's conditions and heading
// lines, ticket numbers with and without several shops, and the listing by
// seller on paper and in a spreadsheet (no caption words, numbers as text).
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/office/LibroLectura.h"
#include "pos/TF115.h"
#include "recordbar/Barra.h"
#include "reporting/Informe.h"
#include "reporting/MarcoListadoPrueba.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Runs the ticket listing window against four seeded tickets and checks what it prints, filters
// and exports. SetUp fills the tables, abrir sets the shop and series parameters and shows a new
// window, and each test then fills in fields and calls Barra1Funcion. Function 1 leaves its result
// in runs, 3 in pdf and 4 in hoja. The expected subtotals and totals are sums of the amounts
// seeded in SetUp, so a change to a ticket there must be carried into the tests.
class VentasTicket : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so nothing is seeded and the test body does not run.
        if (!PrepararListado({1, 10, 15, 101, 407, 409})) GTEST_SKIP() << motivo_;
        Fila(15, {{"COD", "T"}, {"NOM", "Tienda"}});
        Fila(15, {{"COD", "B"}, {"NOM", "Barra"}});
        Fila(409, {{"COD", 1}, {"NOM", "Pepe"}});
        Fila(409, {{"COD", 2}, {"NOM", "Marta"}});
        Fila(101, {{"COD", 1}, {"DES", "Centro"}});
        Fila(101, {{"COD", 2}, {"DES", "Puerto"}});
        // Number order and date order differ on purpose: by series and number B/1, T/1, T/2, T/3,
        // by date T/2, T/3, T/1, B/1. Customer 5 always goes with seller 1 and customer 6 with
        // seller 2, so both groupings give 40,50 and 24,00 and only the headings tell them apart.
        tique(1, "T", 1, 20260110, 5, "Ana", 10, 1);
        tique(1, "T", 2, 20260105, 6, "Luis", 20, 2);
        tique(2, "T", 3, 20260107, 5, "Ana", 30.5, 1);
        tique(1, "B", 1, 20260112, 6, "Luis", 4, 2);
    }
    void tique(int tie, const char* ser, int cod, int fec, int cli, const char* fis, double tot, int ven) {
        Fila(407, {{"TIE", tie}, {"ANO", 2026}, {"SER", ser}, {"COD", cod}, {"FEC", fec}, {"HOR", 600}, {"CLI", cli},
                   {"FIS", fis}, {"TOT", tot}, {"VEN", ven}, {"DOCEMI", 1}});
    }
    // The parameters are set before the window is built, because the tests expect its opening
    // values to follow them. Assigning forma destroys the previous window, so a reference from an
    // earlier call must not be used afterwards.
    TF115& abrir(bool multitienda) {
        ParametrosActual().SiMultiTienda = multitienda;
        ParametrosActual().SerieTpv = "T";
        forma = std::make_unique<TF115>();
        Mostrar(*forma);
        return *forma;
    }
    // The printed rows that begin with a ticket number, that number only,
    // and the group headings and footings, in print order.
    QStringList tiques() const {
        static const QRegularExpression cabecera("^(Cliente|Vendedor): \\d");
        QStringList r;
        // Ticket rows are tested first because their amounts also hold a comma and would otherwise
        // pass for footings. The number is searched with contains, since with several shops it
        // starts with the shop, as in 1/2026.T/1. The final total is left out here.
        for (const QString& f : runs.back().Filas) {
            const QString primero = f.section(" | ", 0, 0);
            if (primero.contains("2026.")) r << primero;
            else if (cabecera.match(f).hasMatch()) r << QString(f).replace(" | ", " ");
            else if (f.contains(",") && !f.startsWith("Total")) r << f.section(" | ", -1);  // a footing
        }
        return r;
    }
    std::unique_ptr<TF115> forma;
};

TEST_P(VentasTicket, VentanaYValoresIniciales) {
    TF115& f = abrir(false);
    EXPECT_EQ(f.windowTitle(), "Listado General de Ventas Ticket");
    EXPECT_EQ(f.Barra1->Iconos[1]->toolTip(), "Visualización de Albaranes (F1)");
    EXPECT_EQ(f.Barra1->Iconos[2]->toolTip(), "Listado de Albaranes (F2)");
    EXPECT_EQ(f.Serie->Valor().toString(), "T");
    EXPECT_FALSE(f.Tienda->isVisibleTo(&f));
    EXPECT_EQ(f.Agrupado->Ve(), 1);
    EXPECT_EQ(f.Ordenado->Ve(), 1);
    ParametrosActual().TiendaDefecto = 2;
    TF115& g = abrir(true);
    EXPECT_TRUE(g.Tienda->isVisibleTo(&g));
    EXPECT_EQ(g.Tienda->Valor().toInt(), 2);
    // The shop stands above the series.
    EXPECT_LT(g.Tienda->mapTo(&g, QPoint()).y(), g.Serie->mapTo(&g, QPoint()).y());
}

TEST_P(VentasTicket, AgrupacionesYOrden) {
    // Grouping 1 has no headings, 2 is by customer and 3 by seller; order 1 follows series and
    // number, order 2 the date. In the third case customer 5 has T/3 of the 7th before T/1 of the
    // 10th, and 30,50 + 10 gives 40,50.
    struct Caso {
        int agrupado, ordenado;
        QStringList filas;
    } casos[] = {
        {1, 1, {"2026.B/1", "2026.T/1", "2026.T/2", "2026.T/3"}},
        {1, 2, {"2026.T/2", "2026.T/3", "2026.T/1", "2026.B/1"}},
        // By customer, then by date within it.
        {2, 2, {"Cliente: 5 Ana", "2026.T/3", "2026.T/1", "40,50", "Cliente: 6 Luis", "2026.T/2", "2026.B/1", "24,00"}},
        {3, 1, {"Vendedor: 1 Pepe", "2026.T/1", "2026.T/3", "40,50", "Vendedor: 2 Marta", "2026.B/1", "2026.T/2", "24,00"}},
    };
    TF115& f = abrir(false);
    // The window opens with series T, which would leave B/1 out.
    f.Serie->SetValor(QString());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.agrupado * 10 + c.ordenado);
        f.Agrupado->SetVe(c.agrupado);
        f.Ordenado->SetVe(c.ordenado);
        // Emptied on each pass so that runs[0] is the listing of this case.
        runs.clear();
        f.Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Titulo, "Informe General de Venta de Ticket");
        EXPECT_EQ(tiques(), c.filas) << runs[0].Filas.join("\n").toStdString();
        // 10 + 20 + 30,50 + 4, whatever the grouping. If no total row is printed, value(0) is
        // empty and the check fails without reading out of range.
        EXPECT_EQ(runs[0].Filas.filter("Total (").value(0).section(" | ", -1), "64,50");
    }
}

TEST_P(VentasTicket, SeleccionDaCondicionesYLineas) {
    // A zero or empty field adds no condition. The heading parts between bars are series, dates
    // and seller; shop and customer filter without adding text. Dates from the 6th to the 11th
    // keep T/1 and T/3 and drop T/2 of the 5th and B/1 of the 12th.
    struct Caso {
        bool multitienda;
        int tienda;
        const char* serie;
        int desde, hasta, cliente, vendedor;
        QStringList filtrado;
        const char* lineas;
        QStringList filas;
    } casos[] = {
        {false, 0, "T", 0, 0, 0, 0, {"SER='T'"}, "Serie T Tienda|||", {"2026.T/1", "2026.T/2", "2026.T/3"}},
        {false, 0, "", 20260106, 20260111, 0, 0, {"FEC>=20260106", "FEC<=20260111"}, "|Del 06/01/2026 Al 11/01/2026||",
         {"2026.T/1", "2026.T/3"}},
        {false, 0, "", 0, 0, 6, 2, {"CLI=6", "VEN=2"}, "||Vendedor: Marta|", {"2026.B/1", "2026.T/2"}},
        // A series or seller that does not exist: no name, no rows.
        {false, 0, "Z", 0, 0, 0, 9, {"SER='Z'", "VEN=9"}, "Serie Z |||", {}},
        {true, 2, "T", 0, 0, 0, 0, {"TIE=2", "SER='T'"}, "Serie T Tienda|||", {"2/2026.T/3"}},
        {true, 0, "", 0, 0, 5, 0, {"CLI=5"}, "|||", {"1/2026.T/1", "2/2026.T/3"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lineas);
        TF115& f = abrir(c.multitienda);
        f.Tienda->SetValor(c.tienda);
        f.Serie->SetValor(QString(c.serie));
        f.FechaInicial->SetValor(c.desde);
        f.FechaFinal->SetValor(c.hasta);
        f.Cliente->SetValor(c.cliente);
        f.Vendedor->SetValor(c.vendedor);
        runs.clear();
        f.Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Filtrado, c.filtrado);
        EXPECT_EQ(runs[0].Lineas.toStdString(), c.lineas);
        EXPECT_EQ(tiques(), c.filas) << runs[0].Filas.join("\n").toStdString();
    }
}

TEST_P(VentasTicket, PorVendedorEnPdfYHoja) {
    TF115& f = abrir(false);
    f.Serie->SetValor(QString());
    f.Agrupado->SetVe(3);
    f.Barra1Funcion(3);
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = TextoPDF(pdf);
    for (const char* t : {"Informe General de Venta de Ticket", "Vendedor: 1 Pepe", "Vendedor: 2 Marta", "2026.T/3",
                          "40,50", "24,00", "64,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

    f.Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    const QStringList filas = FilasHoja(hoja);
    // Checked before the loops below, which look for absent text and would pass on an error row.
    ASSERT_FALSE(filas.value(0).startsWith("ERROR")) << filas.value(0).toStdString();
    for (const QString& fila : filas) EXPECT_FALSE(fila.contains("Vendedor: ")) << fila.toStdString();
    EXPECT_EQ(filas.filter("2026.T/").size(), 3) << filas.join("\n").toStdString();
    for (const QString& fila : filas) EXPECT_FALSE(fila.contains("'2026")) << fila.toStdString();
    office::TLibroLectura libro;
    libro.Abrir(hoja);
    libro.Activar(1);
    int textos = 0;
    for (const auto& [celda, t] : libro.Celdas())
        if (t.startsWith("2026.")) {
            double v = 0;
            EXPECT_FALSE(libro.Numero(celda.first, celda.second, v)) << t.toStdString();
            ++textos;
        }
    // Three tickets of series T and one of B; without this count the loop would pass on a sheet
    // with no ticket numbers.
    EXPECT_EQ(textos, 4);
}

VKT_MOTORES(VentasTicket);

}  // namespace
