// The inventory listing on desktop tables and Firebird: its window and
// options with one and with several warehouses, the valuation of the
// counted lines (per line, per group and in total) with and without
// negative valuations, the general listing without prices, and the heading
// lines and group captions on paper and in a spreadsheet.
#include <gtest/gtest.h>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/office/LibroLectura.h"
#include "recordbar/Barra.h"
#include "reporting/Informe.h"
#include "reporting/MarcoListadoPrueba.h"
#include "rules/ParametrosActual.h"
#include "stock/TF35.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class ListadoInventarios : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 9, 16, 45, 48})) GTEST_SKIP() << motivo_;
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}});
        Fila(9, {{"COD", 2}, {"NOM", "Tuerca"}});
        Fila(9, {{"COD", 3}, {"NOM", "Arandela"}});
        Fila(45, {{"COD", 1}, {"NOM", "Central"}});
        Fila(45, {{"COD", 2}, {"NOM", "Tienda"}});
        // Inventory 1 (warehouse 1): 3 x 1,25; -2 x 4 (a negative count);
        // 5 units with no price after a priced line.
        linea(1, 1, 1, 1, 20260110, 3, 1.25);
        linea(1, 1, 2, 2, 20260110, -2, 4);
        linea(1, 1, 3, 3, 20260110, 5, 0);
        // Inventory 2 (warehouse 2): 2 x 10,333 = 20,666, rounded to 20,67.
        linea(2, 2, 1, 1, 20260215, 2, 10.333);
        // Inventory 3: nothing priced, its value total is a zero amount.
        linea(3, 1, 1, 3, 20260301, 4, 0);
    }
    void linea(int cod, int alm, int lin, int art, int fec, double uni, double pre) {
        Fila(48, {{"COD", cod}, {"NUM", 1}, {"LIN", lin}, {"ART", art}, {"ALM", alm}, {"FEC", fec}, {"UNI", uni},
                  {"PRE", pre}, {"NUMCLA", QString::number(art)}});
    }
    void valoracionNegativa(bool si) {
        Fila(16, {{"COD", 1}, {"VALNEG", si ? "*" : ""}});
    }
    TF35& abrir(bool multialmacen) {
        ParametrosActual().SiMultialmacen = multialmacen;
        forma = std::make_unique<TF35>();
        Mostrar(*forma);
        return *forma;
    }
    std::unique_ptr<TF35> forma;
};

TEST_P(ListadoInventarios, VentanaYOpciones) {
    TF35& uno = abrir(false);
    EXPECT_EQ(uno.windowTitle(), "Listado de Inventarios de productos");
    EXPECT_EQ(uno.Clasificacion->Items(), QStringList({"Por Inventario", "Por Producto"}));
    EXPECT_EQ(uno.Tipo->Items(), QStringList({"General", "Valorado"}));
    EXPECT_TRUE(uno.Almacen->isHidden());
    EXPECT_EQ(uno.Barra1->Iconos[1]->toolTip(), "Emision por pantalla (F1)");
    EXPECT_EQ(uno.Barra1->Iconos[2]->toolTip(), "Emision por impresora (F2)");
    const int alto = uno.height();
    TF35& varios = abrir(true);
    EXPECT_EQ(varios.Clasificacion->Items(), QStringList({"Por Inventario", "Por Producto", "Por Almacén"}));
    EXPECT_FALSE(varios.Almacen->isHidden());
    EXPECT_EQ(varios.height(), alto + 26);
}

// Rows Esperadas appear among the printed rows Filas, in that order.
// The texts of a row are compared joined by blanks: the engines may hand a
// code and its linked name to the page as one text or as two.
::testing::AssertionResult EnOrden(QStringList filas, const QStringList& esperadas) {
    filas.replaceInStrings(" | ", " ");
    qsizetype desde = 0;
    for (const QString& e : esperadas) {
        const qsizetype i = filas.indexOf(QString(e).replace(" | ", " "), desde);
        if (i < 0)
            return ::testing::AssertionFailure() << "missing \"" << e.toStdString() << "\" in\n"
                                                 << filas.join("\n").toStdString();
        desde = i + 1;
    }
    return ::testing::AssertionSuccess();
}

// Hand computation of the fixture: 3 x 1,25 = 3,75; -2 x 4 = -8 (0 unless
// negative valuations are listed); 5 x 0 = 0; 2 x 10,333 = 20,666 -> 20,67.
TEST_P(ListadoInventarios, ValoradoConYSinValoracionNegativa) {
    struct Caso {
        int clase;
        bool valneg;
        QStringList filas;
    } casos[] = {
        {1, false,
         {"Nº Inventario:   1 | Almacén:   1 Central", "Nº Introducción:   1 | Fecha:   10/01/2026",
          "1 | Tornillo | 3 | 1,25 | 3,75", "2 | Tuerca | -2 | 4,00",
          // A line with no price after a priced one: no price, no value.
          "3 | Arandela | 5", "6 | 3,75", "6 | 3,75", "Nº Inventario:   2 | Almacén:   2 Tienda",
          "1 | Tornillo | 2 | 10,333 | 20,67", "2 | 20,67", "2 | 20,67",
          // Nothing valued: the totals are a zero amount, not blank.
          "3 | Arandela | 4", "4 | 0,00", "4 | 0,00", "Total (5 registros) | 12 | 24,42"}},
        {1, true,
         {"1 | Tornillo | 3 | 1,25 | 3,75", "2 | Tuerca | -2 | 4,00 | -8,00", "3 | Arandela | 5", "6 | -4,25",
          "6 | -4,25", "2 | 20,67", "4 | 0,00", "Total (5 registros) | 12 | 16,42"}},
        {2, false,
         {"Producto:   1 Tornillo", "1 | 1 | 10/01/2026 | 1 Central | 3 | 1,25 | 3,75",
          "2 | 1 | 15/02/2026 | 2 Tienda | 2 | 10,333 | 20,67", "5 | 24,42", "Producto:   2 Tuerca",
          "1 | 1 | 10/01/2026 | 1 Central | -2 | 4,00", "-2 | 0,00", "Producto:   3 Arandela", "9 | 0,00",
          "Total (5 registros) | 12 | 24,42"}},
        {2, true,
         {"1 | 1 | 10/01/2026 | 1 Central | -2 | 4,00 | -8,00", "-2 | -8,00", "Total (5 registros) | 12 | 16,42"}},
        {3, false,
         {"Almacén:   1 Central", "Producto:   1 Tornillo", "1 | 1 | 10/01/2026 | 1 Central | 3 | 1,25 | 3,75",
          "3 | 3,75", "Producto:   2 Tuerca", "-2 | 0,00", "Producto:   3 Arandela", "9 | 0,00", "10 | 3,75",
          "Almacén:   2 Tienda", "2 | 20,67", "2 | 20,67", "Total (5 registros) | 12 | 24,42"}},
        {3, true, {"-2 | -8,00", "10 | -4,25", "Total (5 registros) | 12 | 16,42"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase * 10 + c.valneg);
        Insertar("DELETE FROM " + Tabla(16), {});
        valoracionNegativa(c.valneg);
        TF35& f = abrir(true);
        EXPECT_EQ(f.SiValoracionNegativa, c.valneg);
        f.Tipo->SetVe(2);
        f.Clasificacion->SetVe(c.clase);
        runs.clear();
        f.Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Titulo, c.clase == 1 ? "Listado de Inventarios" : "Listado de Inventarios por producto");
        EXPECT_TRUE(EnOrden(runs[0].Filas, c.filas));
        // A second run starts from zeroed totals.
        runs.clear();
        f.Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Filas.filter("Total (").value(0), c.filas.last());
    }
}

// "General": no price or value columns; one warehouse: no warehouse column.
TEST_P(ListadoInventarios, GeneralYUnSoloAlmacen) {
    struct Caso {
        bool multialmacen;
        int tipo, clase;
        QStringList filas;
        QStringList ausentes;  // texts no printed row holds
    } casos[] = {
        {true, 1, 1, {"Articulo | Descripción | Unidades", "1 | Tornillo | 3", "2 | Tuerca | -2", "6", "Total (5 registros) | 12"},
         {"Precio", "Valoración", "1,25", "3,75"}},
        {true, 1, 2, {"Producto:   1 Tornillo", "1 | 1 | 10/01/2026 | 1 Central | 3", "5", "Total (5 registros) | 12"},
         {"Precio", "Valoración", "1,25", "24,42"}},
        {false, 1, 1, {"Nº Inventario:   1", "1 | Tornillo | 3"}, {"Almacén", "Central", "Precio"}},
        {false, 2, 2, {"Producto:   1 Tornillo", "1 | 1 | 10/01/2026 | 3 | 1,25 | 3,75", "5 | 24,42"},
         {"Almacén", "Central", "Tienda"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo * 10 + c.clase + (c.multialmacen ? 100 : 0));
        TF35& f = abrir(c.multialmacen);
        f.Tipo->SetVe(c.tipo);
        f.Clasificacion->SetVe(c.clase);
        runs.clear();
        f.Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_TRUE(EnOrden(runs[0].Filas, c.filas));
        for (const QString& fila : runs[0].Filas)
            for (const QString& a : c.ausentes) EXPECT_FALSE(fila.contains(a)) << fila.toStdString();
    }
}

TEST_P(ListadoInventarios, SeleccionDaCondicionesYLineas) {
    struct Caso {
        int desde, hasta, articulo, almacen;
        QStringList filtrado;
        const char* lineas;
        int filas;  // detail rows listed
    } casos[] = {
        {20260201, 20260331, 0, 0, {"FEC>=20260201", "FEC<=20260331"}, "De 01/02/2026 A 31/03/2026|||", 2},
        {0, 20260131, 0, 0, {"FEC<=20260131"}, "A 31/01/2026|||", 3},
        {20260201, 0, 0, 0, {"FEC>=20260201"}, "De 01/02/2026 |||", 2},
        {0, 0, 1, 0, {"ART=1"}, "|Producto: 1 Tornillo||", 2},
        // Codes that do not exist still narrow; only the name is missing.
        {0, 0, 99, 0, {"ART=99"}, "|Producto: 99 ||", 0},
        {0, 0, 3, 1, {"ART=3", "ALM=1"}, "|Producto: 3 Arandela|Almacén: 1 Central|", 2},
        {0, 0, 0, 7, {"ALM=7"}, "||Almacén: 7 |", 0},
        {0, 0, 0, 0, {}, "|||", 5},
    };
    TF35& f = abrir(true);
    for (const Caso& c : casos) {
        f.FechaInicial->SetValor(c.desde);
        f.FechaFinal->SetValor(c.hasta);
        f.Articulo->SetValor(c.articulo);
        f.Almacen->SetValor(c.almacen);
        runs.clear();
        f.Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Filtrado, c.filtrado) << c.lineas;
        EXPECT_EQ(runs[0].Lineas.toStdString(), c.lineas);
        const QStringList total = runs[0].Filas.filter("Total (");
        EXPECT_EQ(c.filas ? total.value(0).section(' ', 1, 1) : QString("0"),
                  c.filas ? QString("(%1").arg(c.filas) : QString("0"))
            << c.lineas;
    }
}

TEST_P(ListadoInventarios, PdfYHojaDeCalculo) {
    TF35& f = abrir(true);
    f.Tipo->SetVe(2);
    f.FechaInicial->SetValor(20260101);
    f.Articulo->SetValor(1);
    f.Barra1Funcion(3);
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = TextoPDF(pdf);
    for (const char* t : {"Listado de Inventarios", "De 01/01/2026", "Producto: 1 Tornillo", "Nº Inventario: 1",
                          "Almacén: 2 Tienda", "20,67", "Total (2 registros)", "24,42"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

    f.Clasificacion->SetVe(2);
    f.Articulo->SetValor(0);
    f.Barra1Funcion(4);
    EXPECT_TRUE(f.SiExcel);
    ASSERT_FALSE(hoja.isEmpty());
    const QStringList filas = FilasHoja(hoja);
    ASSERT_FALSE(filas.value(0).startsWith("ERROR")) << filas.value(0).toStdString();
    for (const QString& fila : filas)
        for (const char* palabra : {"Producto:", "Nº Inventario:", "Almacén:"})
            EXPECT_FALSE(fila.contains(QString::fromUtf8(palabra))) << fila.toStdString();
    office::TLibroLectura libro;
    libro.Abrir(hoja);
    libro.Activar(1);
    // The value column holds each line's value; its total sums them.
    QList<double> valores;
    QString formula;
    for (const auto& [celda, t] : libro.Celdas()) {
        double v = 0;
        if (libro.Numero(celda.first, celda.second, v) && (v == 3.75 || v == 20.67 || v == -8)) valores << v;
        if (formula.isEmpty() && libro.Formula(celda.first, celda.second).startsWith("=SUM"))
            formula = libro.Formula(celda.first, celda.second);
    }
    EXPECT_EQ(valores, QList<double>({3.75, 20.67})) << filas.join("\n").toStdString();
    EXPECT_FALSE(formula.isEmpty()) << filas.join("\n").toStdString();
}

VKT_MOTORES(ListadoInventarios);

}  // namespace
