// The loyalty club's listings besides the points ledger: the cardholders
// (four designs, the text-message spreadsheet), the manual points, the
// points earned and redeemed on tickets and what the members bought; each
// as the listing receives it, in PDF read back with pdftotext, and one by
// e-mail through the loopback mail server; on desktop tables and Firebird.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include "ListadosClubPrueba.h"
#include "comun/CorreoPrueba.h"
#include "controls/Entrada.h"
#include "platform/office/LibroLectura.h"
#include "pos/TF151.h"
#include "pos/TF152.h"
#include "pos/TF153.h"
#include "pos/TF155.h"
#include "pos/TF156.h"
#include "pos/TF157.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// The tests tell these cards apart by their last three digits: 015, 022, 046 and 039. kNadie is
// never given to a member, so it stands on a ticket and a manual assignment without a holder.
const QString kAna = "9999000000015", kBlas = "9999000000022", kCarla = "9999000000046", kNadie = "9999000000039";

// A test fills a window's controls, calls Barra1Funcion with an output number and then reads
// titulo, lineas, filas, hoja or pdf, which hold what the last listing handed over. Running a
// second listing replaces them, so results are checked before the next run.
class ListadosClub : public ListadosClubPrueba {
protected:
    void SetUp() override {
        ListadosClubPrueba::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // inserts below would run with no company prepared.
        if (IsSkipped()) return;
        Socio(1, kAna, "Ana Sol", 20150101,
              {{"NAC", 19850615}, {"SEXO", 2}, {"APE1", "Sol"}, {"TELFIJ", "925 111 111"}, {"TELMOV", "600111111"},
               {"MAIL", "ana@vkt.example"}, {"DIR", "Mayor 1"}, {"POS", 45001}, {"POB", "Toledo"}});
        // Blas, born on 25 December, is the member a birthday window across the year end must
        // find. He is stored with SEXO 1, while Ana and Carla have 2.
        Socio(2, kBlas, "Blas Luna", 20150101, {{"NAC", 19701225}, {"SEXO", 1}, {"APE1", "Luna"}, {"TELMOV", "600222222"}});
        // Carla has no birth date, so any age or birthday limit leaves her out, even an upper age
        // of 200.
        Socio(3, kCarla, "Carla Mar", 20150101, {{"SEXO", 2}, {"APE1", "Mar"}});
        // Born on 1 January but without a card: the window from 1 December to 31 January would
        // take this member if cards were not required, and the expected rows show Blas alone.
        Socio(4, "", "Sin Tarjeta", 20150101, {{"NAC", 19800101}});
        Fila(9, {{"COD", 1}, {"NOM", "Zumo"}, {"FAM", 1}, {"SUBFAM", 1}});
        Fila(9, {{"COD", 2}, {"NOM", "Agua"}, {"FAM", 1}, {"SUBFAM", 2}});
        Fila(9, {{"COD", 3}, {"NOM", "Pan"}, {"FAM", 2}, {"SUBFAM", 1}});
        Fila(12, {{"COD", 1}, {"NOM", "Bebidas"}});
        Fila(12, {{"COD", 2}, {"NOM", "Panadería"}});
        Fila(13, {{"FAM", 1}, {"SUB", 1}, {"NOM", "Zumos"}});
        Fila(13, {{"FAM", 1}, {"SUB", 2}, {"NOM", "Aguas"}});
        Fila(13, {{"FAM", 2}, {"SUB", 1}, {"NOM", "Barras"}});
        Fila(101, {{"COD", 2}, {"DES", "Centro"}});
        Fila(15, {{"COD", "B"}, {"NOM", "Serie B"}});
        // Ana buys in two shops; a ticket without card; Nadie's card has no holder.
        Tique(1, 2015, "A", 1, 20150310, 600, kAna, 40, 40);
        // Amounts of a third make the rounding visible. This line, the next and one on ticket B.1
        // add up to 0.9999 units and 0.999 euros, which would round to 1 and 1.00 if rounding
        // waited until the end.
        LineaTique(1, 2015, "A", 1, 1, 20150310, 1, 0.3333, 0.333);
        LineaTique(1, 2015, "A", 1, 2, 20150310, 1, 0.3333, 0.333);
        LineaTique(1, 2015, "A", 1, 3, 20150310, 2, 2, 1.5);
        // Article 0 with an amount of 9 must not reach the purchases listing. None of its expected
        // rows or totals includes it.
        LineaTique(1, 2015, "A", 1, 4, 20150310, 0, 1, 9);
        // The last two values are the points redeemed, 30, and their amount, 0.3. With the 40 of
        // the first ticket, Ana's purchases come to 42.33.
        Tique(2, 2015, "B", 1, 20150312, 600, kAna, 2.33, 0, 30, 0.3);
        LineaTique(2, 2015, "B", 1, 1, 20150312, 1, 0.3333, 0.333);
        LineaTique(2, 2015, "B", 1, 2, 20150312, 3, 1, 2);
        // This ticket earns 5 points but has no card, so the listing of points earned must leave
        // it out.
        Tique(1, 2015, "A", 2, 20150312, 600, "", 5, 5);
        LineaTique(1, 2015, "A", 2, 1, 20150312, 1, 5, 5);
        Tique(1, 2015, "A", 3, 20150401, 610, kNadie, 3, 3);
        LineaTique(1, 2015, "A", 3, 1, 20150401, 3, 1, 3);
        // Dated before 2015, this 15 must stay out of a period starting on 01/01/2015. If it were
        // counted, Blas would reach 10 instead of -5 and appear among the buyers.
        Tique(1, 2014, "A", 9, 20140101, 0, kBlas, 15, 0);
        // A return still counts as activity on 20/03/2015: Blas drops out of "no purchases since
        // 12/03" and comes back with 21/03. It earns no points, so the listing of points earned
        // has no row for it.
        Tique(1, 2015, "A", 1234, 20150320, 615, kBlas, -5, 0);
        // Ana's manual amounts are 12.34 + 1.11 = 13.45 and her points 10 + 5 = 15, the subtotals
        // looked for in the PDF of option 152.
        Manual(kAna, 1, 20150201, 600, 12.34, 10, "Bienvenida");
        Manual(kAna, 2, 20150301, 0, 1.11, 5, "Campaña");
        Manual(kNadie, 1, 20150215, 0, 20, 7, "Huérfano");
    }
    QString Pdf(TFormulario& f, const std::function<void(int)>& funcion) {
        pdf.clear();
        funcion(3);
        EXPECT_FALSE(pdf.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        return pdf.isEmpty() ? QString() : TextoPdf(pdf);
    }
};

TEST_P(ListadosClub, CadaOpcionConSuTitulo) {
    for (auto [opcion, titulo] : {std::pair{151, "infome de Clientes Fidelizados"},
                                  {152, "Informe de Puntos Asignados manualmente"},
                                  {153, "Listado de puntos Conseguidos"}, {154, "Consumo de Puntos"},
                                  {155, "Puntos Pendientes de Canjeare"}, {156, "Extracto de puntos del club cliente"},
                                  {157, "Listado de Compras de Clientes Fidelizados"}}) {
        // The window title is fixed by the time the form is created, since it is read here without
        // showing it. It is not the title of the listing: option 153 opens as "Listado de puntos
        // Conseguidos" and prints "Informe de Puntos Conseguidos".
        std::unique_ptr<QWidget> f(CrearFormulario(opcion));
        ASSERT_TRUE(f) << opcion;
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(titulo)) << opcion;
    }
}

TEST_P(ListadosClub, ClientesFidelizadosSegunLosCriterios) {
    std::unique_ptr<TF151> f;
    Abrir(151, f);
    // One case gives the criteria to type, the value for Sexo, the output number and the expected
    // title, heading lines and rows. Sexo counts from 1 for everybody, so 3 lists the members
    // stored with SEXO 2.
    struct Caso {
        std::vector<std::pair<const char*, QVariant>> valores;
        int sexo, funcion;
        const char* titulo;
        const char* lineas;
        const char* filas;  // TAR|COD|IMP, in card order
    } casos[] = {
        {{}, 1, 1, "Tarjetas Cliente", "|||", "015|1| 022|2| 046|3|"},
        {{}, 3, 1, "Tarjetas Cliente", "|||", "015|1| 046|3|"},
        // A window across the year end takes December and January.
        {{{"FecCumpleIni", 1201}, {"FecCumpleFin", 131}}, 1, 1, "Tarjetas Cliente", "Cumpleaños: Desde 01/12 al 31/01|||",
         "022|2|"},
        {{{"FecCumpleFin", 630}}, 1, 1, "Tarjetas Cliente", "Cumpleaños:  al 30/06|||", "015|1|"},
        {{{"EdadFInal", 200}}, 1, 1, "Tarjetas Cliente", "|||", "015|1| 022|2|"},
        // A ticket on the very date is a purchase since it.
        {{{"FechaUltCompra", 20150312}}, 1, 1, "Tarjetas Cliente Sin Compras desde 12/03/2015", "|||", "046|3|"},
        {{{"FechaUltCompra", 20150321}}, 1, 1, "Tarjetas Cliente Sin Compras desde 21/03/2015", "|||", "015|1| 022|2| 046|3|"},
        // A negative total does not reach 0; a card without holder gives no row.
        {{{"FecIniCompras", 20150101}}, 1, 1, "Tarjetas Cliente Con Compras", "Compras del 01/01/2015|||", "015|1|42.33"},
        {{{"FecIniCompras", 20150101}, {"FecFinCompras", 20150311}, {"ImporteInicial", 10}, {"ImporteFinal", 50.5}},
         1, 1, "Tarjetas Cliente Con Compras", "Compras del 01/01/2015 al 11/03/2015|Importe Compras  de 10€ al 50,5€||",
         "015|1|40"},
        {{{"Familia", 1}, {"Subfamilia", 2}}, 1, 1, "Tarjetas Cliente Con Compras", "Familia: 1Bebidas|SubFamilia: 2Aguas||",
         "015|1|1.5"},
        {{{"Familia", 2}, {"ImporteInicial", 3}}, 1, 1, "Tarjetas Cliente Con Compras", "Importe Compras  de 3€|Familia: 2Panadería||",
         ""},
        // The spreadsheet for text messages ignores the purchase criteria.
        {{{"FecIniCompras", 20150101}, {"Familia", 2}}, 2, 8, "Tarjetas Cliente",
         "Compras del 01/01/2015|Familia: 2Panadería||", "022|2|"},
    };
    // Family 2 from 3 euros lists nobody, because Ana's bread comes to 2 and the line of 3 belongs
    // to the card without holder. Up to 11/03 Ana has just the ticket of 40, as her second one is
    // of 12/03.
    for (const Caso& c : casos) {
        // The same window serves all the cases, so a criterion left from the previous one would
        // narrow the next. Here 0 means no limit.
        for (const char* n : {"EdadInicial", "EdadFInal", "FecCumpleIni", "FecCumpleFin", "FecIniCompras", "FecFinCompras",
                              "ImporteInicial", "ImporteFinal", "FechaUltCompra", "Familia", "Subfamilia"})
            f->Controles[n]->SetValor(0);
        for (const auto& [n, v] : c.valores) f->Controles[n]->SetValor(v);
        f->Controles["Sexo"]->SetVe(c.sexo);
        // Emptied before the run, so that a listing that delivers nothing is not compared with
        // what the previous case left.
        filas.clear();
        titulo.clear();
        hoja.clear();
        f->Barra1Funcion(c.funcion);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        // For the spreadsheet it is enough here that a file was produced. Its columns and rows are
        // read back in HojaParaMensajesConElPrimerApellido.
        if (c.funcion == 8) {
            EXPECT_FALSE(hoja.isEmpty());
            continue;
        }
        QStringList r;
        // Cutting ten characters leaves the end of the card: "9999000000015|1|42.33" becomes
        // "015|1|42.33".
        for (const QString& x : Filas({"TAR", "COD", "IMP"})) r << x.mid(10);
        EXPECT_EQ(r.join(' ').toStdString(), c.filas) << c.titulo;
        EXPECT_EQ(titulo.toStdString(), c.titulo);
        EXPECT_EQ(lineas.join('|').toStdString(), c.lineas) << c.titulo;
    }
}

TEST_P(ListadosClub, HojaParaMensajesConElPrimerApellido) {
    std::unique_ptr<TF151> f;
    Abrir(151, f);
    f->Controles["Sexo"]->SetVe(3);
    f->Barra1Funcion(8);
    ASSERT_FALSE(hoja.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
    office::TLibroLectura libro;
    libro.Abrir(hoja);
    libro.Activar(1);
    int titulos = 0;
    // The title row is found by its text in column 1, since heading lines may come before it. If
    // it is not found, titulos stays 0 and the assertion below stops the test before any cell is
    // read relative to it.
    for (const auto& [celda, texto] : libro.Celdas())
        if (celda.second == 1 && texto == QString::fromUtf8("Nº Tarjeta")) titulos = celda.first;
    ASSERT_GT(titulos, 0);
    EXPECT_EQ(libro.Celda(titulos, 3), QString::fromUtf8("Apellido 1º"));
    QStringList filas3;
    // Five rows are read although two are expected, so a surplus member would show up in the
    // comparison.
    for (int r = titulos + 1; r < titulos + 6; ++r)
        if (!libro.Celda(r, 1).isEmpty()) filas3 << libro.Celda(r, 1) + "/" + libro.Celda(r, 3);
    EXPECT_EQ(filas3, QStringList({kAna + "/Sol", kCarla + "/Mar"}));
}

TEST_P(ListadosClub, SinComprasExcluyeLosCriteriosDeCompra) {
    std::unique_ptr<TF151> f;
    Abrir(151, f);
    f->Controles["FechaUltCompra"]->SetValor(20150101);
    f->Controles["FecIniCompras"]->SetValor(20150201);
    // The exit handler is called directly, as the value was set by code and not typed. It refuses
    // the field being left: the purchase period goes back to 0 with a single message.
    f->Controles["FecIniCompras"]->OnSalidaconCambio(f->Controles["FecIniCompras"]);
    EXPECT_EQ(f->Controles["FecIniCompras"]->Valor().toInt(), 0);
    EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8("La condición de búsqueda indicada es incompatible con / "
                                                             "las anteriores indicadas")});
    // Now the other way round, with the family given first. The date entered last is the one
    // reset, and the family keeps its value.
    f->Controles["FechaUltCompra"]->SetValor(0);
    f->Controles["Familia"]->SetValor(1);
    f->Controles["FechaUltCompra"]->SetValor(20150101);
    f->Controles["FechaUltCompra"]->OnSalidaconCambio(f->Controles["FechaUltCompra"]);
    EXPECT_EQ(f->Controles["FechaUltCompra"]->Valor().toInt(), 0);
    EXPECT_EQ(f->Controles["Familia"]->Valor().toInt(), 1);
}

TEST_P(ListadosClub, PuntosConseguidosYConsumidos) {
    std::unique_ptr<TF153> conseguidos;
    std::unique_ptr<TF154> consumo;
    Abrir(153, conseguidos);
    Abrir(154, consumo);
    const QStringList campos{"COD", "NOM", "TICKET", "FEC", "HORA", "IMP", "PUN"};
    conseguidos->Barra1Funcion(1);
    EXPECT_EQ(titulo, "Informe de Puntos Conseguidos");
    // A card nobody holds gets an empty name, also right after one that has one.
    EXPECT_EQ(Filas(campos), QStringList({kAna + "|Ana Sol|2015.A.1|20150310|600|40|40",
                                          kNadie + "||2015.A.3|20150401|610|3|3"}));
    // IMP is here the amount of the redemption, 0.3, and not the ticket's total of 2.33.
    consumo->Barra1Funcion(1);
    EXPECT_EQ(titulo, "Informe de Consumo de Puntos");
    EXPECT_EQ(Filas(campos), QStringList({kAna + "|Ana Sol|2015.B.1|20150312|600|0.3|30"}));
    // With several shops the ticket reference starts with the shop, "3-2015.A.1234".
    ParametrosActual().SiMultiTienda = true;
    // The same series and number as Blas's return in shop 1. That one earned 0 points, so this is
    // the single row expected.
    Tique(3, 2015, "A", 1234, 20150320, 700, kBlas, 12, 12);
    conseguidos->Controles["ClienteClub"]->SetValor(kBlas);
    conseguidos->Controles["FechaInicial"]->SetValor(20150315);
    conseguidos->Barra1Funcion(1);
    EXPECT_EQ(lineas[0], "Desde 15/03/2015");
    EXPECT_EQ(Filas(campos), QStringList({kBlas + "|Blas Luna|3-2015.A.1234|20150320|700|12|12"}));
    // The setting is read when the listing runs, not when the window opens: the same window now
    // writes the reference without its shop.
    ParametrosActual().SiMultiTienda = false;
    conseguidos->Barra1Funcion(1);
    EXPECT_EQ(Filas({"TICKET"}), QStringList({"2015.A.1234"}));
    // One day after Ana's redemption of 12/03, the only one there is, so no row is left.
    consumo->Controles["FechaInicial"]->SetValor(20150313);
    consumo->Barra1Funcion(1);
    EXPECT_TRUE(filas.empty());
}

TEST_P(ListadosClub, ComprasPorProductoFamiliaYSubfamilia) {
    std::unique_ptr<TF157> f;
    Abrir(157, f);
    const QStringList campos{"LIN", "CCLUB", "NOM", "ART", "DES", "SUB", "NOMSUB", "CAN", "IMP"};
    // Agrupado 1 groups by product, 2 by family and 3 by family and subfamily. From 2 on, ART and
    // DES carry the family instead of the product, and LIN keeps counting from one card to the
    // next.
    struct Caso {
        int agrupado;
        QStringList filas;
    } casos[] = {
        // Quantities to 3 decimals and amounts to cents after every line: 3 x 0.3333 is 0.999, 3 x 0.333 is 0.99.
        {1,
         {"1|" + kAna + "|Ana Sol|1|Zumo|||0.999|0.99", "2|" + kAna + "|Ana Sol|2|Agua|||2|1.5",
          "3|" + kAna + "|Ana Sol|3|Pan|||1|2", "4|" + kNadie + "||3|Pan|||1|3"}},
        {2,
         {"1|" + kAna + "|Ana Sol|1|Bebidas|||2.999|2.49", "2|" + kAna + "|Ana Sol|2|Panadería|||1|2",
          "3|" + kNadie + "||2|Panadería|||1|3"}},
        {3,
         {"1|" + kAna + "|Ana Sol|1|Bebidas|1|Zumos|0.999|0.99", "2|" + kAna + "|Ana Sol|1|Bebidas|2|Aguas|2|1.5",
          "3|" + kAna + "|Ana Sol|2|Panadería|1|Barras|1|2", "4|" + kNadie + "||2|Panadería|1|Barras|1|3"}},
    };
    // For family 1 the quantity goes 0.333, 0.666, 2.666 and, with the line of the second ticket,
    // 2.9993 cut to 2.999. The amount goes 0.33, 0.66, 2.16 and ends at 2.49.
    for (const Caso& c : casos) {
        f->Controles["Agrupado"]->SetVe(c.agrupado);
        f->Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        EXPECT_EQ(titulo, "Informe de Compras por Tarjeta cliente Fidelizado");
        EXPECT_EQ(Filas(campos), c.filas) << c.agrupado << "\n" << Filas(campos).join("\n").toStdString();
    }
    f->Controles["Agrupado"]->SetVe(1);
    f->Controles["ClienteClub"]->SetValor(kNadie);
    f->Controles["FechaFinal"]->SetValor(20151231);
    // The card without holder bought in series A alone, so series B must give no rows while the
    // heading still names the criteria. The second heading line, that of the shop, stays empty
    // with one shop.
    f->Controles["Serie"]->SetValor("B");
    f->Barra1Funcion(1);
    EXPECT_TRUE(filas.empty());
    EXPECT_EQ(lineas.join('|'), "Al 31/12/2015||Serie: B Serie B|");
    f->Controles["Serie"]->SetValor("");
    f->Controles["FechaInicial"]->SetValor(20150101);
    f->Barra1Funcion(1);
    EXPECT_EQ(Filas(campos), QStringList({"1|" + kNadie + "||3|Pan|||1|3"}));
    EXPECT_EQ(lineas[0], "Del 01/01/2015 Al 31/12/2015");
    // Leaving the family puts the subfamily back to 0.
    f->Controles["Subfamilia"]->SetValor(2);
    f->Controles["Familia"]->OnSalidaconCambio(f->Controles["Familia"]);
    EXPECT_EQ(f->Controles["Subfamilia"]->Valor().toInt(), 0);
    // With several shops the window asks for the shop, which bounds the lines and heads the listing.
    EXPECT_EQ(f->height() + 37, [&] {
        // The flag is set before the window is created, because the shop field and the 37 pixels
        // it adds are decided then; f, created earlier, keeps its height.
        ParametrosActual().SiMultiTienda = true;
        std::unique_ptr<TF157> m;
        Abrir(157, m);
        m->Controles["Tienda"]->SetValor(2);
        m->Barra1Funcion(1);
        return m->height();
    }());
    EXPECT_EQ(lineas[1], "Tienda: 2 Centro");
    // Shop 2 has the ticket B.1 alone: a third of a juice, kept as 0.333 and 0.33, and one bread
    // of 2.
    EXPECT_EQ(Filas(campos), QStringList({"1|" + kAna + "|Ana Sol|1|Zumo|||0.333|0.33", "2|" + kAna + "|Ana Sol|3|Pan|||1|2"}));
}

TEST_P(ListadosClub, CadaListadoEnPDFConSusTotales) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    // Opening points give the statement its "Saldo Inicial" row. Ana's pending points become 5 +
    // 10 + 5 + 40 - 30 = 30, and with 5 each for Blas and Carla the total is 40.
    ParametrosActual().PuntosIniciales = 5;
    struct Caso {
        int opcion;
        QStringList esperados, ausentes;
    } casos[] = {
        {151, {"Tarjetas Cliente", "Ana Sol", "Carla Mar", "ana@vkt.example"}, {}},
        // A subtotal per card and no grand total (13,45 + 20 would be 33,45).
        {152, {"Puntos asignados manualmente", "Ana Sol", "Bienvenida", "13,45", "15", "Huérfano"}, {"33,45"}},
        {153, {"Informe de Puntos Conseguidos", "2015.A.1", "43"}, {}},
        {154, {"Informe de Consumo de Puntos", "2015.B.1", "30"}, {}},
        {155, {"Informe de Puntos Pendientes de Canjear", "Ana Sol", "Blas Luna", "30", "40"}, {}},
        {156, {"EXTRACTO DE PUNTOS TARJETA CLIENTE", "Saldo Inicial", "2015.A.1", "Asignación manual"}, {}},
        {157, {"Informe de Compras por Tarjeta cliente Fidelizado", "Nº Tarjeta: " + kAna, "7,49"}, {}},
    };
    // Other expected totals are sums as well: 40 + 3 = 43 points earned, and purchases of 4.49 by
    // Ana plus 3 on the card without holder, 7.49.
    for (const Caso& c : casos) {
        std::unique_ptr<QWidget> w(CrearFormulario(c.opcion));
        ASSERT_TRUE(w);
        w->show();
        QTest::qWaitForWindowExposed(w.get());
        // Without this, an option that printed nothing would pass on the previous option's file.
        pdf.clear();
        // The factory returns a plain QWidget, which has no Barra1Funcion, so the casts find the
        // class that has it. TPuntosTiques serves options 153 and 154, and TListadoPuntos 155 and
        // 156.
        if (auto* f = dynamic_cast<TF151*>(w.get())) f->Barra1Funcion(3);
        if (auto* f = dynamic_cast<TF152*>(w.get())) f->Barra1Funcion(3);
        if (auto* f = dynamic_cast<TPuntosTiques*>(w.get())) f->Barra1Funcion(3);
        if (auto* f = dynamic_cast<TListadoPuntos*>(w.get())) f->Barra1Funcion(3);
        if (auto* f = dynamic_cast<TF157*>(w.get())) f->Barra1Funcion(3);
        ASSERT_FALSE(pdf.isEmpty()) << c.opcion << " " << avisos.Mensajes.join("\n").toStdString();
        const QString texto = TextoPdf(pdf);
        for (const QString& t : c.esperados) EXPECT_TRUE(texto.contains(t)) << c.opcion << " " << t.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : c.ausentes) EXPECT_FALSE(texto.contains(t)) << c.opcion << " " << t.toStdString();
    }
}

TEST_P(ListadosClub, PuntosPendientesPorCorreo) {
    test::BuzonPrueba buzon("club");
    if (!buzon.Disponible()) GTEST_SKIP() << "mail server not started (run scripts/test.sh)";
    test::UsarServidorCorreo(*empresa.App, buzon.Origen);
    // Stands in for the dialog that asks for the address: it fills in the recipient and returns
    // true to go on with the sending.
    ServiciosListados().DialogoCorreo = [](QString& destino, QString&, QString&) {
        destino = "club@vkt.example";
        return true;
    };
    ParametrosActual().PuntosIniciales = 5;
    std::unique_ptr<TF155> f;
    Abrir(155, f);
    f->Barra1Funcion(5);
    const QByteArray m = buzon.Primero();
    ASSERT_FALSE(m.isEmpty()) << avisos.Mensajes.join(";").toStdString();
    EXPECT_TRUE(m.contains("X-Envelope-To: club@vkt.example"));
    EXPECT_TRUE(m.contains("Subject: Informe de Puntos Pendientes de Canjear"));
    // The closing quote ties the match to the end of a quoted file name, so the listing must
    // travel as a PDF attachment.
    EXPECT_TRUE(m.contains(".PDF\"")) << m.left(2000).toStdString();
}

VKT_MOTORES(ListadosClub);

}  // namespace
