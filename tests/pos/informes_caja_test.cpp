// The cash openings, withdrawals and closings listings on desktop tables and
// Firebird: their windows, the date heading lines, the shop filter and the
// grouping by shop only with several shops, the openings' and withdrawals'
// grand totals (none for closings), and the withdrawals by seller on paper
// ("Vendedor: " heading) and in a spreadsheet (no prefix).
#include <gtest/gtest.h>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "pos/InformesCaja.h"
#include "recordbar/Barra.h"
#include "reporting/Informe.h"
#include "reporting/MarcoListadoPrueba.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Each test opens a listing through abrir, runs it with Barra1Funcion and reads the outcome from
// the fixture: function 1 adds an entry to runs, 3 leaves a document in pdf and 4 a spreadsheet in
// hoja.
class InformesCaja : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        // The list names the tables the listings work on. If they can't be prepared the test is
        // skipped with the reason, and no row is inserted.
        if (!PrepararListado({1, 101, 409, 410, 411, 412})) GTEST_SKIP() << motivo_;
        Fila(101, {{"COD", 1}, {"DES", "Centro"}});
        Fila(101, {{"COD", 2}, {"DES", "Puerto"}});
        Fila(409, {{"COD", 1}, {"NOM", "Pepe"}});
        Fila(409, {{"COD", 2}, {"NOM", "Marta"}});
        // Shop 2 has the earliest opening, so the two orders differ: by date the days run 5, 6, 7,
        // and by shop 6, 7, 5. The amounts add up to 230.
        Fila(410, {{"TIE", 2}, {"FEC", 20260105}, {"IMP", 50}, {"CIE", 20260105}});
        Fila(410, {{"TIE", 1}, {"FEC", 20260106}, {"IMP", 100}, {"CIE", 20260106}});
        // This opening has no CIE, so its printed row ends at the amount.
        Fila(410, {{"TIE", 1}, {"FEC", 20260107}, {"IMP", 80}});
        // Marta, seller 2, withdraws 20, and Pepe, seller 1, 7,50 in shop 1 and 12 in shop 2:
        // 19,50 for him and 39,50 in all.
        Fila(411, {{"TIE", 1}, {"COD", 1}, {"FEC", 20260106}, {"HOR", 600}, {"VEN", 2}, {"RAZ", "Cambio"}, {"IMP", 20}});
        Fila(411, {{"TIE", 1}, {"COD", 2}, {"FEC", 20260107}, {"HOR", 660}, {"VEN", 1}, {"RAZ", "Compra"}, {"IMP", 7.5}});
        Fila(411, {{"TIE", 2}, {"COD", 1}, {"FEC", 20260105}, {"HOR", 540}, {"VEN", 1}, {"RAZ", "Taxi"}, {"IMP", 12}});
        Fila(412, {{"TIE", 1}, {"FEC", 20260106}, {"FECAPE", 20260106}, {"IMP", 314.25}, {"OBS", "Sin incidencias"}});
        Fila(412, {{"TIE", 2}, {"FEC", 20260105}, {"FECAPE", 20260105}, {"IMP", 99}, {"OBS", "Falta cambio"}});
    }
    // The parameters are set before the form is built, because whether it has a shop field depends
    // on them. The reference returned lasts until the next call, which destroys that form when it
    // replaces forma. Entries already in runs stay, so a caller that counts them clears them
    // first.
    template <class T>
    T& abrir(bool multitienda, int tiendaDefecto = 0) {
        ParametrosActual().SiMultiTienda = multitienda;
        ParametrosActual().TiendaDefecto = tiendaDefecto;
        auto f = std::make_unique<T>();
        T& r = *f;
        forma = std::move(f);
        Mostrar(r);
        return r;
    }
    // The printed rows that hold one of the shops' names (group headings) or
    // a date of the fixture, in print order, and the grand total row.
    QStringList filas() const {
        QStringList r;
        // Needs at least one run, since it reads the last one. The date heading "Del ... Al ..."
        // is left out because it also holds dates of the fixture.
        for (const QString& f : runs.back().Filas)
            if (!f.startsWith("Del ") &&
                (f.contains("Centro") || f.contains("Puerto") || f.contains("/01/2026") || f.startsWith("Total")))
                r << f;
        return r;
    }
    std::unique_ptr<TFormularioListado> forma;
};

TEST_P(InformesCaja, VentanasYTitulos) {
    // The forms are opened by functions, not beforehand, since just one can be alive at a time.
    // Each lambda spells out its return type: without it the form would be returned by value
    // instead of by reference.
    struct Caso {
        std::function<TInformeCaja&()> abrir;
        const char *ventana, *titulo;
    } casos[] = {
        {[&]() -> TInformeCaja& { return abrir<TF119>(false); }, "Informe de Aperturas de Caja", "Informe de Aperturas de Caja"},
        {[&]() -> TInformeCaja& { return abrir<TF120>(false); }, "Informe de Salidas de Caja", "Salidas de Caja "},
        {[&]() -> TInformeCaja& { return abrir<TF121>(false); }, "Informe de Cierres de Caja", "Informe de Cierres de Caja "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        TInformeCaja& f = c.abrir();
        EXPECT_EQ(f.windowTitle(), c.ventana);
        EXPECT_EQ(f.Barra1->Iconos[1]->toolTip(), "Visualización de Albaranes (F1)");
        runs.clear();
        f.FechaFinal->SetValor(20260106);
        f.Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Titulo, c.titulo);
        // The heading has four places separated by bars, and the dates take the first. With no
        // initial date it reads "Hasta" instead of "Del ... Al ...".
        EXPECT_EQ(runs[0].Lineas, "Hasta 06/01/2026|||") << runs[0].Lineas.toStdString();
        // The final date is the one condition: an empty initial date adds none, nor does the shop.
        EXPECT_EQ(runs[0].Filtrado, QStringList{"FEC<=20260106"});
    }
}

TEST_P(InformesCaja, AperturasYCierresPorTiendaSoloConVariasTiendas) {
    // One shop: no filter nor grouping, though a default shop is set.
    TF119& a = abrir<TF119>(false, 2);
    EXPECT_EQ(a.Tienda, nullptr);
    a.FechaInicial->SetValor(20260105);
    a.FechaFinal->SetValor(20260107);
    a.Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Lineas, "Del 05/01/2026 Al 07/01/2026|||");
    EXPECT_EQ(runs[0].Filtrado, (QStringList{"FEC>=20260105", "FEC<=20260107"}));
    // Without grouping the rows run by date, although shop 2's opening comes first and the others
    // belong to shop 1.
    EXPECT_EQ(filas(), (QStringList{"05/01/2026 | 50,00 | 05/01/2026", "06/01/2026 | 100,00 | 06/01/2026",
                                    "07/01/2026 | 80,00", "Total (3 registros) | 230,00"}))
        << runs[0].Filas.join("\n").toStdString();

    // Several shops: the default shop chosen and filtered; cleared, every
    // shop under its own heading.
    TF119& b = abrir<TF119>(true, 2);
    ASSERT_NE(b.Tienda, nullptr);
    EXPECT_EQ(b.Tienda->Valor().toInt(), 2);
    runs.clear();
    b.Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    // The default shop filters from the start, without anybody touching the field, and empty dates
    // add no condition.
    EXPECT_EQ(runs[0].Filtrado, QStringList{"TIE=2"});
    // Shop 0 means no shop chosen, which drops the filter and leaves the grouping.
    b.Tienda->SetValor(0);
    runs.clear();
    b.Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    const QStringList porTienda = filas();
    // The size is asserted first because the checks below index the list: two headings, three
    // openings and the total. Shop 1 comes first with the 6th and 7th, then shop 2 with the 5th.
    ASSERT_EQ(porTienda.size(), 6) << runs[0].Filas.join("\n").toStdString();
    EXPECT_TRUE(porTienda[0].contains("Centro")) << porTienda.join("\n").toStdString();
    EXPECT_TRUE(porTienda[1].startsWith("06/01/2026"));
    EXPECT_TRUE(porTienda[2].startsWith("07/01/2026"));
    EXPECT_TRUE(porTienda[3].contains("Puerto"));
    EXPECT_TRUE(porTienda[4].startsWith("05/01/2026"));
    EXPECT_TRUE(porTienda[5].endsWith("230,00"));

    // Closings: no totals.
    TF121& c = abrir<TF121>(false);
    runs.clear();
    c.Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    // The last row still counts the records, but has no amount, although the closings carry 99 and
    // 314,25.
    EXPECT_EQ(filas(), (QStringList{"05/01/2026 | Falta cambio | 99,00 | 05/01/2026",
                                    "06/01/2026 | Sin incidencias | 314,25 | 06/01/2026", "Total (2 registros)"}))
        << runs[0].Filas.join("\n").toStdString();
}

TEST_P(InformesCaja, SalidasPorVendedorEnPapelYHoja) {
    TF120& f = abrir<TF120>(false);
    EXPECT_EQ(f.Agrupacion->Ve(), 1);
    f.Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    // The total is the last cell of its row: 20 + 7,50 + 12.
    EXPECT_EQ(FilasCon("Total (").value(0).section(" | ", -1), "39,50") << runs[0].Filas.join("\n").toStdString();

    f.Agrupacion->SetVe(2);
    runs.clear();
    f.Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    // Each seller under its heading with its subtotal, then the total.
    QStringList grupos;
    // Headings and subtotals have at most one separator, while the withdrawals' own rows have more
    // and drop out.
    for (const QString& fila : runs[0].Filas)
        if (fila.startsWith("Vendedor: ") || fila.startsWith("Total (") || fila.count(" | ") <= 1)
            grupos << QString(fila).replace(" | ", " ");  // engines may split a heading in cells
    // The first row kept comes before the sellers and is skipped.
    EXPECT_EQ(grupos.mid(1, 5), (QStringList{"Vendedor: 1 Pepe", "19,50", "Vendedor: 2 Marta", "20,00",
                                             "Total (3 registros) 39,50"}))
        << runs[0].Filas.join("\n").toStdString();

    // One seller: its condition and heading line.
    f.Vendedor->SetValor(2);
    runs.clear();
    f.Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Filtrado, QStringList{"VEN=2"});
    // The seller's name, not the code, goes in the third place of the heading; the dates' place
    // stays empty.
    EXPECT_EQ(runs[0].Lineas, "||Vendedor: Marta|");
    // Cleared so that the document and the spreadsheet below hold both sellers; the grouping by
    // seller stays on.
    f.Vendedor->SetValor(0);

    f.Barra1Funcion(3);
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = TextoPDF(pdf);
    for (const char* t : {"Salidas de Caja", "Vendedor: 1", "Pepe", "Marta", "Taxi", "39,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

    f.Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    const QStringList hojaFilas = FilasHoja(hoja);
    // A spreadsheet that can't be read gives a first row starting with ERROR, which would
    // otherwise pass the check for the missing prefix.
    ASSERT_FALSE(hojaFilas.value(0).startsWith("ERROR")) << hojaFilas.value(0).toStdString();
    // Finding Pepe shows that the seller's heading did reach the sheet, so the absence of
    // "Vendedor: " is not due to an empty one.
    EXPECT_FALSE(hojaFilas.filter("Pepe").isEmpty()) << hojaFilas.join("\n").toStdString();
    for (const QString& fila : hojaFilas) EXPECT_FALSE(fila.contains("Vendedor: ")) << fila.toStdString();
}

// No default shop is given, so no shop is filtered out and the shops become a second level inside
// each seller.
TEST_P(InformesCaja, SalidasConVariasTiendasBajoElVendedor) {
    TF120& f = abrir<TF120>(true);
    f.Agrupacion->SetVe(2);
    f.Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    // Pepe: shop 1 then shop 2; Marta: shop 1.
    QStringList orden;
    for (const QString& fila : runs[0].Filas)
        if (fila.startsWith("Vendedor: ") || fila.contains("Centro") || fila.contains("Puerto"))
            orden << QString(fila).replace(" | ", " ");
    // Pepe's withdrawal in shop 2 is the earlier one, so finding Centro before Puerto shows that
    // shops go by code and not by date. Centro comes again under Marta, and Puerto does not, as
    // she has nothing there.
    EXPECT_EQ(orden, (QStringList{"Vendedor: 1 Pepe", "1 Centro", "2 Puerto", "Vendedor: 2 Marta", "1 Centro"}))
        << runs[0].Filas.join("\n").toStdString();
}

// Bodies written with TEST_P run only when the suite is instantiated with its parameters, here the
// engines.
VKT_MOTORES(InformesCaja);

}  // namespace
