// The ticket sales listings by payment and line by line, on desktop tables
// and Firebird. The payment breakdown: one row per voucher taken and per
// filled slot, the ticket's identity and total on its first row, its change
// on its first payment row only, a row for a ticket nothing paid (a return
// refunded with a voucher names that voucher), and the end totals
// "Total Venta", "Imp. Cobrado" and "Cambio" for cash, voucher plus card,
// two slots with change, an unknown method and the return. The detailed listing: two tickets of one
// number in two series under their own headings and subtotals, the
// customer and product groupings, the selection's conditions and heading
// lines, and the spreadsheet without caption words and numbers as text.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/office/LibroLectura.h"
#include "pos/TF116.h"
#include "pos/TF118.h"
#include "recordbar/Barra.h"
#include "reporting/Informe.h"
#include "reporting/MarcoListadoPrueba.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// The texts of the cells of a spreadsheet that hold a ticket number, and
// whether each was written as text.
std::vector<std::pair<QString, bool>> NumerosEnHoja(const QString& fichero) {
    std::vector<std::pair<QString, bool>> r;
    office::TLibroLectura libro;
    libro.Abrir(fichero);
    libro.Activar(1);
    for (const auto& [celda, t] : libro.Celdas())
        if (t.contains("2026.") || t.contains("2025.")) {
            double v = 0;
            r.emplace_back(t, !libro.Numero(celda.first, celda.second, v));
        }
    return r;
}

class DesgloseCobros : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 6, 10, 15, 101, 407, 409})) GTEST_SKIP() << motivo_;
        Fila(6, {{"COD", 1}, {"NOM", "Efectivo"}});
        Fila(6, {{"COD", 2}, {"NOM", "Tarjeta"}});
        Fila(15, {{"COD", "T"}, {"NOM", "Tienda"}});
        Fila(409, {{"COD", 1}, {"NOM", "Pepe"}});
        // Cash with change; voucher plus card (a voucher of 2 issued back);
        // card and cash with change; an unknown method in slot 2; nothing paid;
        // a return refunded with voucher 3.
        tique(1, {{"TOT", 20}, {"IMP1", 25}, {"PAG1", 1}, {"CAM", 5}});
        tique(2, {{"TOT", 28}, {"CVALP", 7}, {"TVALP", 1}, {"AVALP", 2025}, {"SVALP", "V"}, {"IVALP", 10}, {"IVALE", 2},
                  {"IMP1", 20}, {"PAG1", 2}});
        tique(3, {{"TOT", 50}, {"IMP1", 30}, {"PAG1", 2}, {"IMP2", 25}, {"PAG2", 1}, {"CAM", 5}});
        tique(4, {{"TOT", 7}, {"IMP2", 7}, {"PAG2", 9}});
        tique(5, {{"TOT", 9}});
        tique(6, {{"TOT", -2.2}, {"CVALE", 3}, {"TVALE", 1}, {"AVALE", 2026}, {"SVALE", "T"}, {"IVALE", 2.2}});
    }
    void tique(int cod, std::vector<std::pair<const char*, QVariant>> campos) {
        campos.insert(campos.begin(), {{"TIE", 1}, {"ANO", 2026}, {"SER", "T"}, {"COD", cod}, {"FEC", 20260110 + cod},
                                       {"HOR", 600}, {"CLI", 5}, {"FIS", "Ana"}, {"VEN", 1}});
        Fila(407, campos);
    }
    TF118& abrir(bool multitienda) {
        ParametrosActual().SiMultiTienda = multitienda;
        ParametrosActual().SerieTpv = "T";
        forma = std::make_unique<TF118>();
        Mostrar(*forma);
        return *forma;
    }
    // Each row of the work table listed: ticket, total, amount, method,
    // description and change.
    QStringList filas() const {
        QStringList r;
        const RunListado& run = runs.back();
        for (int i = 0; i < run.Tabla.size(); ++i)
            r << QStringList{run.Campo(i, "TICK"), QString::number(run.Campo(i, "TOT").toDouble()),
                             QString::number(run.Campo(i, "IMP").toDouble()), run.Campo(i, "PAG"), run.Campo(i, "TXT"),
                             QString::number(run.Campo(i, "CAM").toDouble())}
                     .join(' ');
        return r;
    }
    std::unique_ptr<TF118> forma;
};

TEST_P(DesgloseCobros, UnaFilaPorCobroYTotalesFinales) {
    TF118& f = abrir(false);
    EXPECT_EQ(f.windowTitle(), "Listado de Ventas Ticket - Desglose de Cobros");
    EXPECT_FALSE(f.Tienda->isVisibleTo(&f));
    EXPECT_EQ(f.Serie->Valor().toString(), "T");
    f.Barra1Funcion(1);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Titulo, "Informe de Venta de Ticket - Desglose Cobros");
    EXPECT_EQ(runs[0].Lineas, "|Serie: T Tienda||");
    EXPECT_EQ(filas(), (QStringList{
                           "2026.T/1 20 25 1 Efectivo 5",
                           QString::fromUtf8("2026.T/2 28 10 0 VALE Nº: 2025.V/7 2"),
                           " 0 20 2 Tarjeta 0",
                           "2026.T/3 50 30 2 Tarjeta 5",
                           // The change counted once: not again on the second slot.
                           " 0 25 1 Efectivo 0",
                           "2026.T/4 7 7 9 Inexistente 0",
                           // Nothing paid: one row all the same, and the voucher issued.
                           "2026.T/5 9 0 0  0",
                           QString::fromUtf8("2026.T/6 -2.2 0 0 VALE EMITIDO Nº: 2026.T/3 2.2"),
                       }));
    // Total Venta (every ticket), Imp. Cobrado, Cambio.
    const QStringList total = FilasCon("Total (");
    ASSERT_EQ(total.size(), 1) << runs[0].Filas.join("\n").toStdString();
    EXPECT_TRUE(total[0].endsWith("111,80 | 117,00 | 14,20")) << total[0].toStdString();
}

TEST_P(DesgloseCobros, VariasTiendasYSeleccion) {
    ParametrosActual().TiendaDefecto = 1;
    TF118& f = abrir(true);
    EXPECT_TRUE(f.Tienda->isVisibleTo(&f));
    EXPECT_EQ(f.Tienda->Valor().toInt(), 1);
    f.FechaInicial->SetValor(20260112);
    f.FechaFinal->SetValor(20260113);
    f.Vendedor->SetValor(1);
    f.Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Lineas, "Del 12/01/2026 Al 13/01/2026|Serie: T Tienda|Vendedor: 1 Pepe|");
    EXPECT_EQ(filas(), (QStringList{QString::fromUtf8("1/2026.T/2 28 10 0 VALE Nº: 1/2025.V/7 2"), " 0 20 2 Tarjeta 0",
                                    "1/2026.T/3 50 30 2 Tarjeta 5", " 0 25 1 Efectivo 0"}));
    // The voucher a return issued, with its shop.
    f.FechaInicial->SetValor(20260116);
    f.FechaFinal->SetValor(20260116);
    f.Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(filas(), QStringList{QString::fromUtf8("1/2026.T/6 -2.2 0 0 VALE EMITIDO Nº: 1/2026.T/3 2.2")});
    // Another shop, another customer: nothing.
    f.Tienda->SetValor(2);
    f.Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[2].Tabla.isEmpty());
}

TEST_P(DesgloseCobros, PdfYHoja) {
    TF118& f = abrir(false);
    f.Barra1Funcion(3);
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = TextoPDF(pdf);
    for (const char* t : {"Informe de Venta de Ticket - Desglose Cobros", "Total Venta", "Imp. Cobrado", "Cambio",
                          "Forma Cobro", "2026.T/3", "Inexistente", "VALE EMITIDO", "111,80", "117,00", "14,20"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

    f.Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    const QStringList hojaFilas = FilasHoja(hoja);
    ASSERT_FALSE(hojaFilas.value(0).startsWith("ERROR")) << hojaFilas.value(0).toStdString();
    EXPECT_EQ(hojaFilas.filter("2026.T/").size(), 6) << hojaFilas.join("\n").toStdString();
    const auto numeros = NumerosEnHoja(hoja);
    EXPECT_EQ(numeros.size(), 8u);  // six tickets and the two vouchers
    for (const auto& [t, texto] : numeros) {
        EXPECT_TRUE(texto) << t.toStdString();
        EXPECT_FALSE(t.startsWith('\'')) << t.toStdString();
    }
}

VKT_MOTORES(DesgloseCobros);

class VentaDetallada : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 8, 9, 10, 12, 13, 15, 101, 407, 408, 409})) GTEST_SKIP() << motivo_;
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}});
        Fila(15, {{"COD", "B"}, {"NOM", "Serie B"}});
        Fila(12, {{"COD", 1}, {"NOM", "Tornilleria"}});
        Fila(13, {{"FAM", 1}, {"SUB", 2}, {"NOM", "Inox"}});
        Fila(8, {{"COD", 3}, {"NOM", "Acme"}});
        Fila(9, {{"COD", 5}, {"NOM", "Tornillo"}, {"BAR", "8410000000016"}, {"FAM", 1}, {"SUBFAM", 2}, {"MAR", 3}});
        Fila(9, {{"COD", 6}, {"NOM", "Tuerca"}, {"BAR", "8410000000023"}});
        // Two tickets numbered 1, in series A and B, of one day.
        cabecera("A", 1, 7, "Ana");
        cabecera("B", 1, 0, "");
        cabecera("A", 2, 8, "Luis");
        linea("A", 1, 1, 20260110, 7, 5, "Tornillo", 2, 5, 10);
        linea("A", 1, 2, 20260110, 7, 6, "Tuerca", 1, 1.5, 1.5);
        linea("B", 1, 1, 20260110, 0, 6, "Tuerca", 3, 1.5, 4.5);
        linea("A", 2, 1, 20260109, 8, 5, "Tornillo", 1, 5, 5);
    }
    void cabecera(const char* ser, int cod, int cli, const char* fis) {
        Fila(407, {{"TIE", 1}, {"ANO", 2026}, {"SER", ser}, {"COD", cod}, {"CLI", cli}, {"FIS", fis}});
    }
    void linea(const char* ser, int cod, int lin, int fec, int cli, int art, const char* des, double can, double pvp,
               double net) {
        Fila(408, {{"TIE", 1}, {"ANO", 2026}, {"SER", ser}, {"COD", cod}, {"LIN", lin}, {"FEC", fec}, {"CLI", cli},
                   {"ART", art}, {"DES", des}, {"CAN", can}, {"PVP", pvp}, {"NETLIN", net}});
    }
    TF116& abrir(bool multitienda = false) {
        ParametrosActual().SiMultiTienda = multitienda;
        ParametrosActual().SerieTpv = "";
        forma = std::make_unique<TF116>();
        Mostrar(*forma);
        return *forma;
    }
    // The group headings and the subtotal of each group, in print order.
    QStringList grupos() const {
        static const QRegularExpression subtotal("^\\d+ \\| [\\d.]+,\\d\\d$");
        QStringList r;
        for (const QString& f : runs.back().Filas)
            if (f.startsWith("Ticket: ") || f.startsWith("Cliente: ") || f.startsWith("Articulo: "))
                r << f;
            else if (f.startsWith("Total") || subtotal.match(f).hasMatch())
                r << f;
        return r;
    }
    std::unique_ptr<TF116> forma;
};

TEST_P(VentaDetallada, AgrupacionesConSusSubtotales) {
    struct Caso {
        int agrupado, ordenado;
        QStringList grupos;
    } casos[] = {
        // Each ticket under its own heading, A/1 and B/1 apart.
        {1, 1,
         {"Ticket: 2026.A/1 | Fecha: 10/01/2026 | Cliente: 7 | Ana", "3 | 11,50",
          "Ticket: 2026.A/2 | Fecha: 09/01/2026 | Cliente: 8 | Luis", "1 | 5,00",
          "Ticket: 2026.B/1 | Fecha: 10/01/2026 | Cliente:  | 0", "3 | 4,50", "Total (4 registros) | 7 | 21,00"}},
        {1, 2,
         {"Ticket: 2026.A/2 | Fecha: 09/01/2026 | Cliente: 8 | Luis", "1 | 5,00",
          "Ticket: 2026.A/1 | Fecha: 10/01/2026 | Cliente: 7 | Ana", "3 | 11,50",
          "Ticket: 2026.B/1 | Fecha: 10/01/2026 | Cliente:  | 0", "3 | 4,50", "Total (4 registros) | 7 | 21,00"}},
        {2, 1,
         {"Cliente: 0 | 0", "3 | 4,50", "Cliente: 7 | Ana", "3 | 11,50", "Cliente: 8 | Luis", "1 | 5,00",
          "Total (4 registros) | 7 | 21,00"}},
        {3, 2,
         {"Articulo: 5 | Tornillo", "3 | 15,00", "Articulo: 6 | Tuerca", "4 | 6,00", "Total (4 registros) | 7 | 21,00"}},
    };
    TF116& f = abrir();
    EXPECT_EQ(f.windowTitle(), "Listado de Venta de Ticket detallado");
    EXPECT_EQ(f.Agrupado->Ve(), 1);
    EXPECT_EQ(f.Ordenado->Ve(), 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.agrupado * 10 + c.ordenado);
        f.Agrupado->SetVe(c.agrupado);
        f.Ordenado->SetVe(c.ordenado);
        runs.clear();
        f.Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Titulo, "Informe de Venta de Ticket Detallado");
        EXPECT_EQ(grupos(), c.grupos) << runs[0].Filas.join("\n").toStdString();
    }
    // By product, the rows carry the ticket and the name on it.
    EXPECT_EQ(FilasCon("2026.A/2").size(), 1) << runs.back().Filas.join("\n").toStdString();
    EXPECT_TRUE(FilasCon("2026.A/2").value(0).contains("Luis"));
}

TEST_P(VentaDetallada, SeleccionDaCondicionesYLineas) {
    TF116& f = abrir();
    f.Familia->SetValor(1);
    f.Subfamilia->SetValor(2);
    f.Marca->SetValor(3);
    f.Serie->SetValor(QString("A"));
    f.FechaFinal->SetValor(20260110);
    f.Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Filtrado,
              (QStringList{"FEC<=20260110", "SER='A'", "FAM_9_ART=1", "SUBFAM_9_ART=2", "MAR_9_ART=3"}));
    EXPECT_EQ(runs[0].Lineas, "Al 10/01/2026|Familia: 1 Tornilleria|Subfamilia: 2 Inox|Marca: 3 Acme");
    EXPECT_EQ(grupos(), (QStringList{"Ticket: 2026.A/1 | Fecha: 10/01/2026 | Cliente: 7 | Ana", "2 | 10,00",
                                     "Ticket: 2026.A/2 | Fecha: 09/01/2026 | Cliente: 8 | Luis", "1 | 5,00",
                                     "Total (2 registros) | 3 | 15,00"}))
        << runs[0].Filas.join("\n").toStdString();
    // A family changed clears its subfamily.
    f.Familia->SetValor(2);
    f.FamiliaSalidaconCambio();
    EXPECT_EQ(f.Subfamilia->Valor().toInt(), 0);
}

TEST_P(VentaDetallada, PdfYHojaPorTicket) {
    TF116& f = abrir();
    f.Barra1Funcion(3);
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = TextoPDF(pdf);
    for (const char* t : {"Informe de Venta de Ticket Detallado", "Ticket: 2026.A/1", "Ticket: 2026.B/1",
                          "8410000000016", "11,50", "4,50", "21,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

    f.Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    const QStringList filas = FilasHoja(hoja);
    ASSERT_FALSE(filas.value(0).startsWith("ERROR")) << filas.value(0).toStdString();
    for (const QString& fila : filas)
        for (const char* palabra : {"Ticket: ", "Fecha: ", "Cliente: "})
            EXPECT_FALSE(fila.contains(palabra)) << fila.toStdString();
    const auto numeros = NumerosEnHoja(hoja);
    ASSERT_FALSE(numeros.empty()) << filas.join("\n").toStdString();
    QStringList vistos;
    for (const auto& [t, texto] : numeros) {
        EXPECT_TRUE(texto) << t.toStdString();
        EXPECT_FALSE(t.startsWith('\'')) << t.toStdString();
        vistos << t;
    }
    EXPECT_TRUE(vistos.contains("2026.A/1") && vistos.contains("2026.B/1")) << vistos.join(",").toStdString();
}

VKT_MOTORES(VentaDetallada);

}  // namespace
