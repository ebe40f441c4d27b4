// Sales by work (TF28) and by vehicle (TF29), and the listings of special
// conditions and works (TF40 to TF42), on desktop tables and on Firebird:
// the work table's rows (one per line, or summed per product), invoices kept
// only for accounting left out, the subtitle and filters each option gives,
// the spreadsheet's document numbers, registrations and series that hold an
// apostrophe, and the customer and work bounds.
#include <gtest/gtest.h>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "works/ListadosObras.h"
#include "works/Obras.h"
#include "works/TF28.h"
#include "works/TF29.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Checks the sales listings against a small fixed set of delivery notes and invoices that SetUp
// writes afresh for each test. A test opens a form, sets its controls, runs it with Barra1Funcion
// and then looks at three places: the captured run (title, subtitle, filter, printed rows), the
// work table read back by Trabajo, or the exported sheet. The expected rows are worked out by hand
// from the amounts in SetUp, so changing one amount there changes expectations in several tests.
class VentasObra : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        // The tables the data and the listings need; when they cannot be prepared the test is
        // skipped, not failed.
        if (!PrepararListado({1, 8, 9, 10, 12, 13, 14, 15, 17, 18, 19, 20, 52, 53, 54})) GTEST_SKIP() << motivo_;
        // The three work tables that Trabajo reads back: 84 for TF28 by product, 83 and 82 for
        // TF29 by product and by customer.
        for (int t : {82, 83, 84}) PrepararTemporal(t);
        RegistrarObras();
        Fila(10, {{"COD", 7}, {"NOM", "Construcciones Norte"}});
        Fila(10, {{"COD", 8}, {"NOM", "Reformas Sur"}});
        // Works are numbered within their customer: code 1 exists for both 7 and 8, so a work is
        // only identified together with its customer.
        Fila(53, {{"CLI", 7}, {"COD", 1}, {"NOM", "Nave"}});
        Fila(53, {{"CLI", 7}, {"COD", 2}, {"NOM", "Local"}});
        Fila(53, {{"CLI", 8}, {"COD", 1}, {"NOM", "Chalet"}});
        Fila(9, {{"COD", 100}, {"NOM", "Cemento"}, {"FAM", 1}});
        Fila(9, {{"COD", 101}, {"NOM", "Arena"}, {"FAM", 2}});
        Fila(12, {{"COD", 1}, {"NOM", "Aglomerantes"}});
        // The second registration is exactly the part of the first before its apostrophe, so a
        // filter cut short at the apostrophe would pick the wrong vehicle.
        Fila(52, {{"COD", "O'NEIL 1"}, {"NOM", "Camión"}});
        Fila(52, {{"COD", "O"}, {"NOM", "Otro"}});
        // Delivery notes: 1 invoiced (7/1, two lines of article 100), 2 not (7/2), 3 of customer 8.
        struct Nota {
            int cod, cli, obr;
            const char* mat;
            const char* block;
            double tot;
        };
        // The note number is added to the date, giving 11, 12 and 13 January 2015. BLOCK "*" is
        // what the "Facturados" filter looks for.
        for (const Nota& n : {Nota{1, 7, 1, "O'NEIL 1", "*", 30}, {2, 7, 2, "O", "", 5}, {3, 8, 1, "O'NEIL 1", "", 50}}) {
            Fila(17, {{"ANO", 2015}, {"SER", "AL"}, {"COD", n.cod}, {"FEC", 20150110 + n.cod}, {"CLI", n.cli},
                      {"NOM", n.cli == 7 ? "Construcciones Norte" : "Reformas Sur"}, {"OBR", n.obr}, {"MAT", n.mat},
                      {"BLOCK", n.block}, {"TOT", n.tot}, {"IMPNET", n.tot}});
        }
        // Gives note 1 its invoice, 2015/F/9. Table 19 holds only invoices 1 and 2, so a printed
        // number 9 can only come from these fields of the note.
        Insertar("UPDATE " + Tabla(17) + " SET ANOFAC = 2015, SERFAC = 'F', FAC = 9 WHERE COD = 1", {});
        // Note, line, article, quantity and amount. The amounts of a note's lines add up to its
        // TOT above (10 + 20 = 30 for note 1), so listings by note and by line agree.
        for (auto [cod, lin, art, can, tot] : {std::tuple{1, 1, 100, 2.0, 10.0}, {1, 2, 100, 3.0, 20.0}, {2, 1, 101, 1.0, 5.0},
                                               {3, 1, 100, 5.0, 50.0}}) {
            // Customer and work are stored on the line too, and must match the note's header: 3
            // gives 8/1, 2 gives 7/2, 1 gives 7/1.
            const auto nota = cod == 3 ? std::pair{8, 1} : cod == 2 ? std::pair{7, 2} : std::pair{7, 1};
            Fila(18, {{"ANO", 2015}, {"SER", "AL"}, {"COD", cod}, {"LIN", lin}, {"ART", art}, {"FEC", 20150110 + cod},
                      {"CLI", nota.first}, {"OBR", nota.second}, {"DES", "línea"}, {"CAN", can}, {"PREBRU", tot / can},
                      {"TOT", tot}, {"MAT", cod == 2 ? "O" : "O'NEIL 1"}});
        }
        // Invoices: 1 standing, 2 deleted after posting (kept for accounting only).
        for (auto [cod, bor] : {std::pair{1, ""}, {2, "*"}}) {
            // The totals differ, 12 for invoice 1 and 24 for invoice 2, so a deleted invoice that
            // slipped in would show in the amounts.
            Fila(19, {{"ANO", 2015}, {"SER", "F"}, {"COD", cod}, {"FEC", 20150120}, {"CLI", 7}, {"NOM", "Construcciones Norte"},
                      {"OBR", 1}, {"BOR", bor}, {"TOT", 12.0 * cod}});
            Fila(20, {{"ANO", 2015}, {"SER", "F"}, {"COD", cod}, {"LIN", 1}, {"ART", 100}, {"FEC", 20150120}, {"CLI", 7},
                      {"OBR", 1}, {"DES", "factura"}, {"CAN", 1.0 * cod}, {"PREBRU", 12.0}, {"TOT", 12.0 * cod}});
        }
    }
    template <class T>
    std::unique_ptr<T> Abrir(int numero) {
        // A form of another class, or none, gives a null pointer, which the tests check with
        // ASSERT_TRUE before going on.
        std::unique_ptr<T> f(dynamic_cast<T*>(CrearFormulario(numero)));
        if (f) Mostrar(*f);
        return f;
    }
    // The rows of work table n as "field|field|..." for the fields given, in key order.
    QStringList Trabajo(int n, const QString& campos, const QString& orden) {
        QStringList r;
        for (const QVariantList& f : empresa.App->ConexionTemporales->LeerFilas(
                 "SELECT " + campos + " FROM " + empresa.App->NombreTabla(n) + " ORDER BY " + orden)) {
            QStringList l;
            // Doubles are written in short form (2.0 as "2") and text loses its outer blanks, so
            // the same expected strings serve both engines.
            for (const QVariant& v : f) l << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed());
            r << l.join('|');
        }
        return r;
    }
    // Chooses the listing by product, then its detail: tipo 1 gives one row per line, 2 one summed
    // row per product. Each change handler is called once its value is in place.
    void PorProducto(TF28& f, int tipo) {
        f.TipoListado->SetVe(2);
        f.TipoListadoSalidaconCambio();
        f.Tipo->SetVe(tipo);
        f.TipoSalidaconCambio();
    }
};

TEST_P(VentasObra, LineasDetalladasYUnaFilaSumadaPorProducto) {
    auto f = Abrir<TF28>(28);
    ASSERT_TRUE(f);
    PorProducto(*f, 1);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("|").toStdString();
    // LIN belongs to the key: it keeps apart the two lines of article 100 on note 1, which share
    // customer, work and article.
    EXPECT_EQ(Trabajo(84, "CLI,OBR,ART,LIN,COD,CAN,TOT", "CLI,OBR,ART,LIN"),
              (QStringList{"7|1|100|1|1|2|10", "7|1|100|2|1|3|20", "7|2|101|1|2|1|5", "8|1|100|1|3|5|50"}));
    EXPECT_EQ(runs[0].Titulo, QString::fromUtf8("Relación de Albaranes de Venta por Producto"));
    EXPECT_EQ(runs[0].Lineas, QString::fromUtf8("Sin Agrupación|Todos||"));
    PorProducto(*f, 2);
    // The second run must leave three rows, not add them to the four of the first: the work table
    // starts empty on each run. Quantities 2 + 3 and amounts 10 + 20 become 5 and 30.
    f->Barra1Funcion(1);
    EXPECT_EQ(Trabajo(84, "CLI,OBR,ART,LIN,CAN,TOT", "CLI,OBR,ART,LIN"),
              (QStringList{"7|1|100|1|5|30", "7|2|101|1|1|5", "8|1|100|1|5|50"}));
    // By amount, all customers' products ranked ascending.
    f->Ordenado->SetVe(2);
    // Still summed per product. In key order the amounts would be 30, 5, 50, so only a real sort
    // by amount gives 5, 30, 50.
    f->Barra1Funcion(1);
    QStringList totales;
    for (const QString& l : runs.back().Filas)
        if (l.startsWith("Cemento") || l.startsWith("Arena") || l.contains("| 5,00") || l.contains("línea"))
            totales << l.section(" | ", -1);
    // The amount is the last column of a printed row, with a decimal comma.
    EXPECT_EQ(totales, (QStringList{"5,00", "30,00", "50,00"})) << runs.back().Filas.join("\n").toStdString();
}

TEST_P(VentasObra, FacturasSinLasBorradasNiElEstado) {
    auto f = Abrir<TF28>(28);
    ASSERT_TRUE(f);
    // Switches the source from delivery notes to invoices; its handler then hides the state
    // control, which has no use there.
    f->Seleccion->SetVe(2);
    f->SeleccionSalidaconCambio();
    PorProducto(*f, 1);
    EXPECT_FALSE(f->Estado->isVisible());
    f->Estado->SetVe(3);  // "No Facturados" means nothing for invoices
    f->Barra1Funcion(1);
    // One row, from invoice 1. Invoice 2 would have added a second one with amount 24.
    EXPECT_EQ(Trabajo(84, "CLI,OBR,ART,LIN,COD,TOT", "CLI,OBR,ART,LIN"), QStringList{"7|1|100|1|1|12"});
    // The general list of invoices leaves the deleted one out too.
    f->TipoListado->SetVe(1);
    f->TipoListadoSalidaconCambio();
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].Titulo, QString::fromUtf8("Relación General de Facturas de venta"));
    EXPECT_EQ(FilasCon("2015/F/").size(), 1) << runs[1].Filas.join("\n").toStdString();
}

TEST_P(VentasObra, FiltrosYSubtitulosDelListadoGeneral) {
    auto f = Abrir<TF28>(28);
    ASSERT_TRUE(f);
    struct Caso {
        // Zero in a code or date means no bound. The state is 1 for all, 2 for invoiced and 3 for
        // not invoiced.
        int cliente, obra, desde, hasta, estado;
        const char* serie;
        const char* lineas;
        QStringList filtrado;
    };
    // Filters are compared as a list, so their order counts as well as their text. An empty BLOCK
    // is looked for both as '' and as NULL, and the apostrophe of series A'B is doubled inside the
    // quoted text.
    const Caso casos[] = {
        // A work without a customer is ignored.
        {0, 2, 0, 0, 1, "", "|Todos||", {}},
        {7, 2, 0, 0, 2, "", "|Facturados||", {"BLOCK='*'", "CLI=7", "OBR=2"}},
        {0, 0, 20150101, 0, 3, "", "|Del 01/01/2015 ||", {"(BLOCK='' OR BLOCK IS NULL)", "FEC>=20150101"}},
        {0, 0, 0, 20151231, 1, "A'B", "|TodosAl 31/12/2015||", {"FEC<=20151231", "SER='A''B'"}},
    };
    for (const Caso& c : casos) {
        // Every control of the case is set each time, zeros included, because the same form serves
        // all the cases and would otherwise keep the values of the one before.
        f->Cliente->SetValor(c.cliente);
        f->Obra->SetValor(c.obra);
        f->FechaInicial->SetValor(c.desde);
        f->FechaFinal->SetValor(c.hasta);
        f->Estado->SetVe(c.estado);
        f->Serie->SetValor(QString::fromUtf8(c.serie));
        // Emptied so that the single run checked below is the one of this case.
        runs.clear();
        f->Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u) << c.lineas;
        EXPECT_EQ(runs[0].Lineas, QString::fromUtf8(c.lineas));
        EXPECT_EQ(runs[0].Filtrado, c.filtrado) << runs[0].Filtrado.join(" ").toStdString();
    }
    // The invoice of the delivery note in its own column.
    f->Serie->SetValor(QString());
    // The last case left a series and an end date behind; with those cleared the three notes are
    // listed again.
    f->FechaFinal->SetValor(0);
    f->Estado->SetVe(1);
    f->Barra1Funcion(1);
    EXPECT_EQ(FilasCon("2015/F/9").size(), 1) << runs.back().Filas.join("\n").toStdString();
    EXPECT_EQ(FilasCon("Cliente: 7").size(), 1);
    // Work 1 heads two groups, one under customer 7 and one under customer 8.
    EXPECT_EQ(FilasCon("Obra: 1").size(), 2);
}

TEST_P(VentasObra, HojaDeCalculoSinPrefijosYConNumerosDeTexto) {
    auto f = Abrir<TF28>(28);
    ASSERT_TRUE(f);
    f->Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    // All the cells in one text, so that each check below covers the whole sheet.
    const QString todo = FilasHoja(hoja).join("\n");
    EXPECT_FALSE(todo.contains("Cliente: ")) << todo.toStdString();
    EXPECT_FALSE(todo.contains("Obra: ")) << todo.toStdString();
    EXPECT_TRUE(todo.contains("2015/AL/1")) << todo.toStdString();
    EXPECT_FALSE(todo.contains("'2015/AL/1")) << "the apostrophe only marks the cell as text";
}

TEST_P(VentasObra, VentasPorMatricula) {
    auto f = Abrir<TF29>(29);
    ASSERT_TRUE(f);
    // A registration holding an apostrophe filters as that exact text.
    f->Matricula->SetValor("O'NEIL 1");
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    // The apostrophe is doubled for SQL, and the whole registration is compared.
    EXPECT_EQ(runs[0].Filtrado, QStringList{"MAT='O''NEIL 1'"});
    EXPECT_EQ(FilasCon(QString::fromUtf8("Matrícula: O'NEIL 1")).size(), 1);
    // The invoice column: series and number of the invoice.
    EXPECT_EQ(FilasCon("F/9").size(), 1) << runs[0].Filas.join("\n").toStdString();
    // Note 2 belongs to vehicle "O" and must stay out.
    EXPECT_EQ(FilasCon("2015/AL/2").size(), 0);
    // By product, detailed: the vehicle first, the lines numbered within it.
    f->TipoListado->SetVe(3);
    f->TipoListadoSalidaconCambio();
    // An empty registration lifts the filter, so both vehicles come out.
    f->Matricula->SetValor(QString());
    f->Barra1Funcion(1);
    // LIN is counted anew within vehicle and article, not copied from the note: the only line of
    // note 3 becomes number 3, after the two of note 1.
    EXPECT_EQ(Trabajo(83, "MAT,ART,LIN,CLI,TOT", "MAT,ART,LIN"),
              (QStringList{"O|101|1|7|5", "O'NEIL 1|100|1|7|10", "O'NEIL 1|100|2|7|20", "O'NEIL 1|100|3|8|50"}));
    EXPECT_EQ(runs.back().Lineas, QString::fromUtf8("Sin Agrupación|||"));
    // By customer, totalised: one row per vehicle and customer.
    f->TipoListado->SetVe(2);
    f->TipoListadoSalidaconCambio();
    f->Tipo->SetVe(2);
    f->TipoSalidaconCambio();
    f->Barra1Funcion(1);
    // Customer 7 bought 10 + 20 with this vehicle, which gives the 30; customer 8 keeps a row of
    // its own.
    EXPECT_EQ(Trabajo(82, "MAT,CLI,TOT", "MAT,CLI"), (QStringList{"O|7|5", "O'NEIL 1|7|30", "O'NEIL 1|8|50"}));
}

TEST_P(VentasObra, CondicionesYObrasPorCliente) {
    // One condition on an article and one on a family, so both kinds are present in the listing.
    Fila(14, {{"COD", 7}, {"LIN", 1}, {"ART", 100}, {"PRE", 3.5}});
    Fila(14, {{"COD", 8}, {"LIN", 1}, {"FAM", 1}, {"DTO", 10.0}});
    Fila(54, {{"CLI", 7}, {"COD", 1}, {"LIN", 1}, {"ART", 100}, {"PRE", 2.0}});
    Fila(54, {{"CLI", 7}, {"COD", 2}, {"LIN", 1}, {"ART", 101}, {"PRE", 1.0}});
    Fila(54, {{"CLI", 8}, {"COD", 1}, {"LIN", 1}, {"ART", 101}, {"PRE", 4.0}});
    struct Caso {
        int opcion;
        std::vector<std::pair<const char*, int>> valores;
        QStringList filtrado;
    };
    // The same bound lands on different fields: the first customer filters COD in option 40 and
    // CLI in option 42, while in 41 COD is the work. The crossed range 8 to 7 must still run, with
    // no rows.
    const Caso casos[] = {
        {40, {}, {}},
        {40, {{"ClienteInicial", 8}, {"ClienteFinal", 7}}, {"COD>=8", "COD<=7"}},
        {41, {{"ObraInicial", 2}}, {}},  // a work range without a customer is ignored
        {41, {{"Cliente", 7}, {"ObraInicial", 2}, {"ObraFinal", 2}}, {"CLI=7", "COD>=2", "COD<=2"}},
        {42, {{"ClienteInicial", 8}}, {"CLI>=8"}},
    };
    // Keyed by option and first filter. Only zero or more than zero is compared below; a case
    // without its entry makes at() throw and the test fail.
    const std::map<QString, int> lineas = {{"40:", 2}, {"40:COD>=8", 0}, {"41:", 3}, {"41:CLI=7", 1}, {"42:CLI>=8", 1}};
    for (const Caso& c : casos) {
        // A new form per case, so controls the case does not name keep their initial values.
        auto f = Abrir<TListadoObras>(c.opcion);
        ASSERT_TRUE(f);
        for (auto [n, v] : c.valores) f->Controles[n]->SetValor(v);
        runs.clear();
        f->Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u) << c.opcion;
        EXPECT_EQ(runs[0].Filtrado, c.filtrado) << c.opcion;
        // value(0) gives an empty text when there are no filters, so the unfiltered case of option
        // 40 has the key "40:".
        const QString clave = QString::number(c.opcion) + ':' + c.filtrado.value(0);
        EXPECT_EQ(FilasCon("Cliente: ").size() > 0, lineas.at(clave) > 0) << clave.toStdString();
    }
}

VKT_MOTORES(VentasObra);

}  // namespace
