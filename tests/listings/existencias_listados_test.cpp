// The stock, cost and margin listings on a small company (desktop tables and
// Firebird): stock at a date by article and by warehouse, the stock card,
// products by supplier, the commercial prices and the sales margins.
#include <gtest/gtest.h>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/FechasHoras.h"
#include "listings/Listados.h"
#include "listings/TF37.h"
#include "listings/TF75.h"
#include "listings/TF76.h"
#include "listings/TF77.h"
#include "listings/TF80.h"
#include "listings/TF90.h"
#include "listings/TF92.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Dates are plain yyyymmdd integers, and the tests add days with ordinary addition. That holds
// only while the sum stays inside the month: D + 10 is 20240520, but D + 22 would be 20240532,
// which is no date.
const int D = 20240510;

// Each test starts from the company written in SetUp, adds its own rows, opens a form by number,
// sets its filter controls and runs it with Barra1Funcion. What comes out is read back from
// members the tests share: runs for listed rows (output 1), pdf (output 3), hoja (output 4) and
// avisos for messages. These keep their content until cleared, so a test that runs a form twice
// has to clear the one it reads in between.
class ListadosExistencias : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        // The numbers are the tables to prepare, and every table that Fila writes in these tests
        // is among them. A test that writes to another table needs its number added here. When
        // preparation fails, GTEST_SKIP leaves SetUp and the test body does not run.
        if (!PrepararListado({1, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 25, 26, 27, 34, 45, 47, 48, 56, 58, 64, 70,
                              408}))
            GTEST_SKIP() << motivo_;
        RegistrarListados();
        ParametrosActual().SiMultialmacen = true;
        // POR 25 is the margin the commercial report applies to articles without a POR of their
        // own, so changing it alters the expected prices in InformeComercial.
        Fila(16, {{"COD", 1}, {"NOM", "Ferretería"}, {"POR", 25.0}});
        for (auto [c, n] : {std::pair{1, "Central"}, {2, "Norte"}}) Fila(45, {{"COD", c}, {"NOM", n}});
        Fila(12, {{"COD", 1}, {"NOM", "Herrajes"}});
        Fila(12, {{"COD", 2}, {"NOM", "Bisagras"}});
        // 10: manual costs 8/9, 4 bought; 20: -2 at 5; 30: 7 counted in
        // warehouse 2, 2.5 of them moved to warehouse 1.
        Fila(9, {{"COD", 10}, {"NOM", "Tornillo"}, {"FAM", 1}, {"MAR", 1}, {"COSMAN", "*"}, {"COS", 8.0}, {"PMED", 9.0}});
        // By name the articles run 20, 30, 10 and by brand 10, 30, 20. Both differ from code
        // order, and the ordering tests rely on that, so take care when renaming an article or
        // changing its MAR.
        Fila(9, {{"COD", 20}, {"NOM", "Arandela"}, {"FAM", 1}, {"MAR", 2}});
        Fila(9, {{"COD", 30}, {"NOM", "Bisagra"}, {"FAM", 2}, {"MAR", 1}});
        Compra(10, 1, D, 4, 3);
        Compra(20, 1, D, 10, 5);
        Venta(20, 1, D + 1, 12);
        // The count sets warehouse 2 to 7 and the transfer a day later takes 2.5 out, leaving 4.5
        // there and 2.5 in warehouse 1. The total stays 7, which is the figure expected wherever
        // both warehouses are added up.
        Fila(48, {{"COD", 1}, {"NUM", 1}, {"LIN", 1}, {"ART", 30}, {"ALM", 2}, {"FEC", D}, {"UNI", 7.0}});
        Fila(34, {{"COD", 1}, {"LIN", 1}, {"ART", 30}, {"FEC", D + 1}, {"UNI", 2.5}, {"ALMO", 2}, {"ALMD", 1}});
    }
    // All purchases go into one document, 2024/A/1, so lin_ gives each row its own line number.
    // Rows that tests add later continue the numbering begun in SetUp.
    void Compra(int art, int alm, int fec, double can, double prenet) {
        Fila(26, {{"ANO", 2024}, {"SER", "A"}, {"COD", 1}, {"LIN", ++lin_}, {"ART", art}, {"FEC", fec}, {"ALM", alm},
                  {"CAN", can}, {"PRENET", prenet}});
    }
    // Shares the lin_ counter with Compra, so sale lines have gaps in their numbering but no
    // repeats. tot may stay 0 where only quantities matter; the margin test writes its sales with
    // Fila because it needs separate documents and customers.
    void Venta(int art, int alm, int fec, double can, double tot = 0) {
        Fila(18, {{"ANO", 2024}, {"SER", "A"}, {"COD", 1}, {"LIN", ++lin_}, {"ART", art}, {"FEC", fec}, {"ALM", alm},
                  {"CAN", can}, {"TOT", tot}});
    }
    // Returns null when the form created for the number is not a T, so callers assert the pointer
    // before using it. The form is already shown on return, and its controls are set afterwards.
    template <class T>
    std::unique_ptr<T> Abrir(int numero) {
        std::unique_ptr<T> f(dynamic_cast<T*>(CrearFormulario(numero)));
        if (f) Mostrar(*f);
        return f;
    }
    // The printed rows of the last run that start with an article code of
    // the fixture.
    QStringList Articulos() const {
        // The prefix includes the column separator, so "10 | " matches article 10 in the first
        // column but not article 100, nor a 10 further along the row. At least one run must exist,
        // because runs.back() is read.
        QStringList r;
        for (const QString& l : runs.back().Filas)
            for (const char* c : {"10 | ", "20 | ", "30 | "})
                if (l.startsWith(c)) r << l;
        return r;
    }
    // Clearing runs first makes runs[0] the result of this call alone. Any message counts as a
    // failure, so a listing that is expected to give a notice has to call Barra1Funcion directly,
    // as ExistenciasPorAlmacen does.
    void Listar(TFormularioListado& f, int salida = 1) {
        runs.clear();
        f.Barra1Funcion(salida);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        avisos.Mensajes.clear();
    }
    int lin_ = 0;
};

TEST_P(ListadosExistencias, CadaOpcionAbreConSuTitulo) {
    const std::pair<int, const char*> opciones[] = {
        {37, "Listado de Productos"}, {90, "Listado de Existencias por Almacén"},
        {77, "Informe de Movimientos de Producto"}, {92, "Informe de Productos por Proveedor"},
        {76, "Informe de Ventas"}, {80, "Informe Ventas por Producto/Cliente"}, {75, "Informe Comercial"}};
    for (const auto& [n, titulo] : opciones) {
        std::unique_ptr<QWidget> f(CrearFormulario(n));
        ASSERT_TRUE(f) << n;
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(titulo)) << n;
        EXPECT_EQ(f->objectName(), QStringLiteral("F%1").arg(n));
    }
}

TEST_P(ListadosExistencias, ProductosEnOrdenDeCodigoYDeNombre) {
    // These two movements give article 30 a sale in warehouse 1 and a purchase in warehouse 2 on
    // top of its count and transfer: 2.5 - 0.5 = 2 and 4.5 + 1 = 5.5. The rows compared below
    // therefore carry stock built from several kinds of movement.
    Venta(30, 1, D + 2, 0.5);
    Compra(30, 2, D + 2, 1, 2);
    auto f = Abrir<TF37>(37);
    ASSERT_TRUE(f);
    f->FechaValoracion->SetValor(D + 10);
    for (int tipo : {1, 2, 3}) {
        f->Tipo->SetVe(tipo);
        // The change handler is called by hand after setting Tipo, before the listing runs. The
        // other tests that change Tipo follow the same order.
        f->TipoChange();
        f->Ordenacion->SetVe(1);
        Listar(*f);
        ASSERT_EQ(runs.size(), 1u);
        const QStringList codigo = Articulos();
        f->Ordenacion->SetVe(2);
        Listar(*f);
        ASSERT_EQ(runs.size(), 1u);
        QStringList nombre = Articulos();
        EXPECT_EQ(runs[0].Titulo, QString::fromUtf8("Informe de Artículos A Fecha 20/05/2024"));
        // Name order lists 20 Arandela, 30 Bisagra, 10 Tornillo.
        ASSERT_EQ(nombre.size(), codigo.size()) << tipo;
        // Moving the last row to the front turns name order into code order: 20, 30, 10 becomes
        // 10, 20, 30. It also works for type 3, where 30, 10 becomes 10, 30. Whole rows are then
        // compared, so a stock or value that depended on the sort order would show up.
        if (!nombre.isEmpty()) nombre.move(nombre.size() - 1, 0);
        EXPECT_EQ(nombre, codigo) << "tipo " << tipo << "\n" << codigo.join("\n").toStdString();
        // Type 3 is the valuation, which leaves out article 20 because its stock is -2 and VALNEG
        // is not set; ValoracionNegativa covers both settings.
        EXPECT_EQ(codigo.size(), tipo == 3 ? 2 : 3) << codigo.join("\n").toStdString();
    }
}

TEST_P(ListadosExistencias, ValoracionNegativa) {
    for (bool valneg : {false, true}) {
        // The form is opened after this update, so it sees the new setting whether it reads it on
        // opening or when listing.
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(16) + " SET VALNEG = ? WHERE COD = 1", {valneg ? "*" : ""});
        auto f = Abrir<TF37>(37);
        ASSERT_TRUE(f);
        f->FechaValoracion->SetValor(D + 10);
        f->Tipo->SetVe(3);
        f->TipoChange();
        for (int orden : {1, 2}) {
            f->Ordenacion->SetVe(orden);
            Listar(*f);
            const QStringList a = FilasCon("Arandela");
            if (!valneg) {
                EXPECT_TRUE(a.isEmpty()) << a.join("\n").toStdString();
            } else {
                ASSERT_EQ(a.size(), 1) << orden;
                EXPECT_TRUE(a[0].contains("-2")) << a[0].toStdString();
                // The negative stock is valued at the purchase price: -2 x 5 = -10,00.
                EXPECT_TRUE(a[0].contains("-10,00")) << a[0].toStdString();
            }
        }
    }
}

TEST_P(ListadosExistencias, ExistenciasPorAlmacen) {
    // Nine warehouses: only the first six are columns, the rest named in a notice.
    for (int c = 3; c <= 9; ++c) Fila(45, {{"COD", c}, {"NOM", QString("Alm %1").arg(c)}});
    // These 100 units sit in warehouse 8, beyond the sixth column. For the range 1 to 9 the
    // expected total is still 7 and not 107, so the total adds up only the columns shown.
    Compra(30, 8, D, 100, 1);
    struct Caso {
        int desde, hasta;
        int columnas;
        bool horizontal;
        QString total30;  // the total column of article 30
        bool aviso;
    } casos[] = {{20, 29, 0, false, "", false},
                 {1, 1, 1, false, "2,5", false},
                 {1, 3, 3, true, "7", false},
                 {1, 9, 6, true, "7", true}};
    auto f = Abrir<TF90>(90);
    ASSERT_TRUE(f);
    f->Fecha->SetValor(D + 10);
    for (const Caso& c : casos) {
        // The range 20 to 29 matches no warehouse: the listing still runs, with no stock columns
        // and no total, so the row ends at the article name. With one column the page is upright,
        // while the cases with three and six are horizontal.
        f->AlmacenInicial->SetValor(c.desde);
        f->AlmacenFinal->SetValor(c.hasta);
        runs.clear();
        f->Barra1Funcion(1);
        // Compares both ways: a missing notice fails the last case, and an unexpected one fails
        // the others.
        EXPECT_EQ(!avisos.Mensajes.isEmpty(), c.aviso) << avisos.Mensajes.join("\n").toStdString();
        if (c.aviso) EXPECT_TRUE(avisos.Mensajes.join(" ").contains("7, 8, 9")) << avisos.Mensajes.join(" ").toStdString();
        avisos.Mensajes.clear();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(f->NAlmacenes, c.columnas);
        EXPECT_EQ(f->InformeTratar->Horizontal, c.horizontal);
        const QStringList b = FilasCon("Bisagra");
        ASSERT_EQ(b.size(), 1);
        EXPECT_TRUE(c.total30.isEmpty() ? b[0].endsWith("Bisagra") : b[0].endsWith(" | " + c.total30)) << b[0].toStdString();
    }
    // 2 in one warehouse and -2 in another: both shown, the total empty,
    // and left out without zero stocks.
    Venta(10, 2, D, 6);
    f->AlmacenInicial->SetValor(1);
    f->AlmacenFinal->SetValor(2);
    runs.clear();
    f->Barra1Funcion(1);
    ASSERT_EQ(FilasCon("Tornillo").size(), 1);
    // Warehouse 1 holds the 4 bought in SetUp and warehouse 2 is at -6 after the sale, giving a
    // total of -2.
    EXPECT_EQ(FilasCon("Tornillo")[0], "10 | Tornillo | 4 | -6 | -2");
    f->NoExistenciasCero->SetText("*");
    // Two more units bring warehouse 2 to -4, so 4 and -4 add up to 0. The article is dropped
    // although neither column is zero: the filter looks at the total of the row.
    Compra(10, 2, D, 2, 1);
    runs.clear();
    f->Barra1Funcion(1);
    EXPECT_TRUE(FilasCon("Tornillo").isEmpty());
    // An empty date computes at today, the date of the title.
    f->Fecha->SetValor(QVariant());
    runs.clear();
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].Titulo.endsWith(FechaTexto(Hoy()))) << runs[0].Titulo.toStdString();
}

TEST_P(ListadosExistencias, TextoPDFDeLasExistencias) {
    auto p = Abrir<TF37>(37);
    ASSERT_TRUE(p);
    p->FechaValoracion->SetValor(D + 10);
    p->Barra1Funcion(3);
    ASSERT_FALSE(pdf.isEmpty());
    QString texto = TextoPDF(pdf);
    EXPECT_TRUE(texto.contains("Tornillo")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Bisagra 7")) << texto.toStdString();
    // Without this, the check after the second report could pass on the bytes left by the first
    // one.
    pdf.clear();
    auto a = Abrir<TF90>(90);
    ASSERT_TRUE(a);
    a->Fecha->SetValor(D + 10);
    a->Barra1Funcion(3);
    ASSERT_FALSE(pdf.isEmpty());
    texto = TextoPDF(pdf);
    // No warehouse range was set on this form, so the two columns also show that its initial range
    // covers both warehouses.
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Almacén 1 Almacén 2 Total"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Bisagra 2,5 4,5 7")) << texto.toStdString();
}

TEST_P(ListadosExistencias, ProductosPorProveedor) {
    // Article 30 (stock 7): no. Article 40, stock 10, from two suppliers.
    Fila(9, {{"COD", 40}, {"NOM", "Cerrojo"}, {"FAM", 2}, {"PRE1", 12.0}, {"BAR", "8400000000011"}});
    // The full stock of 10 is valued once per supplier at that supplier's price: 10 x 2 = 20,00
    // and 10 x 3 = 30,00.
    Compra(40, 1, D, 10, 2);
    Fila(11, {{"COD", 1}, {"NOM", "Suministros"}});
    Fila(11, {{"COD", 2}, {"NOM", "Distribuciones"}});
    Fila(27, {{"ART", 40}, {"PRO", 1}, {"PRE", 2.0}});
    Fila(27, {{"ART", 40}, {"PRO", 2}, {"PRE", 3.0}});
    Fila(27, {{"ART", 20}, {"PRO", 1}, {"PRE", 4.0}});  // stock -2: not valued
    Fila(27, {{"ART", 20}, {"PRO", 2}, {"PRE", 4.0}});  // lower than 40 after it
    Fila(9, {{"COD", 50}, {"NOM", "Pestillo"}, {"NOACT", "*"}});
    Fila(27, {{"ART", 50}, {"PRO", 2}, {"PRE", 1.0}});
    auto f = Abrir<TF92>(92);
    ASSERT_TRUE(f);
    for (int agrupado : {1, 2}) {
        f->Agrupado->SetVe(agrupado);
        Listar(*f);
        const QStringList c = FilasCon("Cerrojo");
        ASSERT_EQ(c.size(), 2) << agrupado;
        EXPECT_TRUE(c[0].endsWith(" | 10 | 20,00")) << c[0].toStdString();
        EXPECT_TRUE(c[1].endsWith(" | 10 | 30,00")) << c[1].toStdString();
        EXPECT_TRUE(FilasCon("Arandela")[0].endsWith(" | -2")) << FilasCon("Arandela")[0].toStdString();
        // "Activos" leaves the inactive article out of the rows too.
        EXPECT_TRUE(FilasCon("Pestillo").isEmpty());
        // 50,00 is 20,00 + 30,00. Had article 20 been valued at -2 x 4 for each supplier, 16 would
        // have come off the total.
        EXPECT_FALSE(FilasCon("50,00").isEmpty()) << runs[0].Filas.join("\n").toStdString();
    }
    // Incluir 3 brings the inactive article back, once, because it has a single supplier.
    f->Incluir->SetVe(3);
    Listar(*f);
    EXPECT_EQ(FilasCon("Pestillo").size(), 1);
    // The spreadsheet of the grouped layout: each supplier's articles get
    // their full stock.
    f->Agrupado->SetVe(2);
    f->Incluir->SetVe(1);
    f->Barra1Funcion(4);
    // this-> is needed: the new local is already in scope in its own initializer, so a bare hoja
    // would name the list being built instead of the fixture's member.
    const QStringList hoja = FilasHoja(this->hoja);
    QStringList cerrojo, arandela;
    for (const QString& l : hoja) {
        if (l.contains("| 40 | Cerrojo |")) cerrojo << l;
        if (l.contains("| 20 | Arandela |")) arandela << l;
    }
    ASSERT_EQ(cerrojo.size(), 2) << hoja.join("\n").toStdString();
    EXPECT_TRUE(cerrojo[0].endsWith("| 10 | 20")) << cerrojo[0].toStdString();
    EXPECT_TRUE(cerrojo[1].endsWith("| 10 | 30")) << cerrojo[1].toStdString();
    ASSERT_EQ(arandela.size(), 2) << hoja.join("\n").toStdString();
    // On the sheet the value cell of an article with negative stock holds 0, whereas the printed
    // row simply ends at the stock.
    for (const QString& l : arandela) EXPECT_TRUE(l.endsWith("| -2 | 0")) << l.toStdString();
}

TEST_P(ListadosExistencias, InformeComercial) {
    // Article 60 has no POR, so the company's 25 applies to its PCOMER: 10 x 1.25 = 12,50.
    Fila(9, {{"COD", 60}, {"NOM", "Pomo"}, {"PCOMER", 10.0}});
    // Read once, so the inventory and both purchases carry the same date.
    const int hoy = Hoy();
    Fila(9, {{"COD", 70}, {"NOM", "Tirador"}, {"POR", 10.0}});
    Fila(47, {{"COD", 9}, {"NUM", 1}, {"FEC", hoy}, {"CABPRE", "*"}});
    Fila(48, {{"COD", 9}, {"NUM", 1}, {"LIN", 1}, {"ART", 70}, {"ALM", 1}, {"FEC", hoy}, {"UNI", 10.0}, {"PRE", 5.0}});
    Compra(70, 1, hoy, 10, 6);
    // With price type 2 the cost is the weighted average of the count and both purchases: (10 x 5
    // + 10 x 6 + 20 x 7) / 40 = 6,25, and 10 % on top gives 6,875, shown as 6,88. With type 1 it
    // is the price of this second purchase: 7 x 1.10 = 7,70.
    Compra(70, 1, hoy, 20, 7);
    auto f = Abrir<TF75>(75);
    ASSERT_TRUE(f);
    for (int orden : {1, 2}) {
        f->Ordenacion->SetVe(orden);
        f->tipoPrecio->SetVe(2);
        Listar(*f);
        const QStringList pomo = FilasCon("Pomo"), tirador = FilasCon("Tirador"), tornillo = FilasCon("Tornillo");
        ASSERT_EQ(pomo.size(), 1);
        EXPECT_TRUE(pomo[0].endsWith("10,00 | 25 | 12,50")) << pomo[0].toStdString();
        ASSERT_EQ(tirador.size(), 1);
        EXPECT_TRUE(tirador[0].endsWith("6,25 | 10 | 6,88")) << tirador[0].toStdString();
        // Article 10 has COSMAN set, so its stored costs are used and not the purchase at 3: PMED
        // 9 x 1.25 = 11,25 here, and COS 8 x 1.25 = 10,00 with price type 1 below.
        EXPECT_TRUE(tornillo[0].endsWith("9,00 | 25 | 11,25")) << tornillo[0].toStdString();
    }
    f->tipoPrecio->SetVe(1);
    Listar(*f);
    EXPECT_TRUE(FilasCon("Tirador")[0].endsWith("7,00 | 10 | 7,70")) << FilasCon("Tirador")[0].toStdString();
    EXPECT_TRUE(FilasCon("Tornillo")[0].endsWith("8,00 | 25 | 10,00")) << FilasCon("Tornillo")[0].toStdString();
}

TEST_P(ListadosExistencias, MovimientosDeProducto) {
    auto tique = [this](int art, int alm, int fec, double can) {
        Fila(408, {{"TIE", 1}, {"ANO", 2024}, {"SER", "T"}, {"COD", ++lin_}, {"LIN", 1}, {"ART", art}, {"FEC", fec},
                   {"ALM", alm}, {"CAN", can}});
    };
    Fila(9, {{"COD", 100}, {"NOM", "Perno"}});
    Fila(9, {{"COD", 200}, {"NOM", "Tuerca"}});
    Fila(9, {{"COD", 500}, {"NOM", "Remache"}});
    Compra(100, 1, 20240215, 10, 1);
    Fila(58, {{"COD", 4}, {"LIN", 1}, {"ART", 100}, {"ALM", 1}, {"FEC", 20240220}, {"UNI", 3.0}});
    Fila(48, {{"COD", 5}, {"NUM", 1}, {"LIN", 1}, {"ART", 100}, {"ALM", 1}, {"FEC", 20240225}, {"UNI", 5.0}});
    Venta(100, 1, 20240301, 1);
    // The ticket is in none of the expected lists, and the stock after the sale stays at 4 instead
    // of falling to 2: this report is expected to leave these rows out.
    tique(100, 1, 20240302, 2);
    // One date of article 200, written out of type order, with a transfer
    // and a purchase of a warehouse without a record.
    Venta(200, 1, 20240310, 1);
    Fila(34, {{"COD", 2}, {"LIN", 1}, {"ART", 200}, {"FEC", 20240310}, {"UNI", 2.0}, {"ALMO", 1}, {"ALMD", 2}});
    Compra(200, 7, 20240310, 3, 1);
    Fila(56, {{"COD", 3}, {"LIN", 1}, {"ART", 200}, {"ALM", 1}, {"FEC", 20240310}, {"UNI", 4.0}});
    auto f = Abrir<TF77>(77);
    ASSERT_TRUE(f);
    // Concept and running stock of each movement row listed.
    auto filas = [this] {
        QStringList r;
        // A movement row begins with a date such as 15/02/2024, so its third character is a slash.
        // The separators are counted first, which guarantees that the row is long enough for
        // at(2).
        for (const QString& l : runs.back().Filas)
            if (l.count(" | ") >= 2 && l.contains('/') && l.at(2) == '/') r << l.section(" | ", 1, 1) + " = " + l.section(" | ", -1);
        return r;
    };
    // A desde or hasta of 0 stands for an empty date. The figure after " = " is the running stock
    // over all listed warehouses, not that of the warehouse named: in the second case warehouse 2
    // shows 5 because it adds 0 to the 5 of warehouse 1. In the last case the purchase in
    // warehouse 7, which has no record, is listed but leaves the running stock at 2, and the
    // transfer gives two rows, -2 at its origin and +2 at its destination.
    struct Caso {
        const char* nombre;
        int producto, desde, hasta;
        QStringList esperado;
    } casos[] = {
        {"sin fecha inicial: el inventario fija el stock", 100, 0, 20240331,
         {"Albarán Compra:  2024/A/1   -  Almacén Nº: 1 Central = 10", "Salida Nº: 4   -  Almacén Nº: 1 Central = 7",
          "INVENTARIO Nº: 5   -  Almacén Nº: 1 Central = 5", "Albarán Venta: 2024/A/1   -  Almacén Nº: 1 Central = 4"}},
        {"desde el 1 de marzo: saldo al 29 de febrero", 100, 20240301, 0,
         {"STOCK A FECHA: Almacén Nº: 1 Central = 5", "STOCK A FECHA: Almacén Nº: 2 Norte = 5",
          "Albarán Venta: 2024/A/1   -  Almacén Nº: 1 Central = 4"}},
        {"después de todo: solo los saldos", 200, 20250101, 0,
         {"STOCK A FECHA: Almacén Nº: 1 Central = 1", "STOCK A FECHA: Almacén Nº: 2 Norte = 3"}},
        {"sin movimientos: un saldo por almacén a 0", 500, 20250101, 0,
         {"STOCK A FECHA: Almacén Nº: 1 Central = 0", "STOCK A FECHA: Almacén Nº: 2 Norte = 0"}},
        {"un día en orden de tipo; traspaso y almacén sin ficha", 200, 0, 0,
         {"Entrada Nº: 3   -  Almacén Nº: 1 Central = 4", "Traspaso Almacén: 2 - Almacén Origen: 1 Central = 2",
          "Albarán Compra:  2024/A/1   -  Almacén Nº: 7  = 2", "Traspaso Almacén: 2 - Almacén Destino: 2 Norte = 4",
          "Albarán Venta: 2024/A/1   -  Almacén Nº: 1 Central = 3"}},
    };
    for (const Caso& c : casos) {
        // One form serves every case, so all three filters are set each time, including the empty
        // ones; otherwise a date from the case before would carry over.
        f->Producto->SetValor(c.producto);
        f->FechaInicial->SetValor(c.desde ? QVariant(c.desde) : QVariant());
        f->FechaFinal->SetValor(c.hasta ? QVariant(c.hasta) : QVariant());
        Listar(*f);
        ASSERT_EQ(runs.size(), 1u) << c.nombre;
        EXPECT_EQ(filas(), c.esperado) << c.nombre << "\n" << runs[0].Filas.join("\n").toStdString();
    }
    // The opening rows are dated the day before the start.
    f->Producto->SetValor(100);
    // The first of January forces a real calendar step back to 20231231; subtracting 1 from the
    // integer would give 20240100.
    f->FechaInicial->SetValor(20240101);
    Listar(*f);
    EXPECT_EQ(runs[0].Campo(0, "FEC"), "20231231");
    EXPECT_EQ(runs[0].Campo(0, "COD"), "1");
}

TEST_P(ListadosExistencias, MovimientosDesdeUltimoInventarioYEnHoja) {
    Fila(9, {{"COD", 300}, {"NOM", "Clavo"}, {"FAM", 5}});
    Fila(9, {{"COD", 400}, {"NOM", "Grapa"}, {"FAM", 5}});
    // 300: inventories on 10/01 (warehouse 1) and 20/01 (warehouse 2).
    Fila(48, {{"COD", 1}, {"NUM", 1}, {"LIN", 2}, {"ART", 300}, {"ALM", 1}, {"FEC", 20240110}, {"UNI", 6.0}});
    Fila(48, {{"COD", 2}, {"NUM", 1}, {"LIN", 1}, {"ART", 300}, {"ALM", 2}, {"FEC", 20240120}, {"UNI", 4.0}});
    // This purchase precedes the first inventory of article 300 and must not appear in the
    // listing; its 50 units are replaced by the count of 6.
    Compra(300, 1, 20240105, 50, 1);
    Venta(300, 2, 20240115, 1);
    Venta(300, 1, 20240112, 2);
    // 400: an inventory in warehouse 2 only: nothing left out.
    Fila(48, {{"COD", 3}, {"NUM", 1}, {"LIN", 1}, {"ART", 400}, {"ALM", 2}, {"FEC", 20240120}, {"UNI", 1.0}});
    Compra(400, 1, 20240101, 8, 1);
    auto f = Abrir<TF77>(77);
    ASSERT_TRUE(f);
    f->Acotacion->SetVe(2);
    // The handler hides the start date, since the start now comes from the inventories. Family 5
    // then limits the listing to articles 300 and 400.
    f->AcotacionSalidaconCambio();
    EXPECT_TRUE(f->FechaInicial->isHidden());
    f->Familia->SetValor(5);
    Listar(*f);
    ASSERT_EQ(runs.size(), 1u);
    QStringList stock;
    for (const QString& l : runs[0].Filas)
        if (l.size() > 2 && l.at(2) == '/') stock << l.section(" | ", 0, 0) + " " + l.section(" | ", -1);
    // 300 from the earlier inventory on, in both warehouses; 400 whole.
    EXPECT_EQ(stock, (QStringList{"10/01/2024 6", "12/01/2024 4", "15/01/2024 3", "20/01/2024 8", "01/01/2024 8",
                                  "20/01/2024 9"}))
        << runs[0].Filas.join("\n").toStdString();
    // The spreadsheet: bare codes, and the running stock starts again for
    // each article without any header.
    f->Barra1Funcion(4);
    const QStringList hoja = FilasHoja(this->hoja);
    // Expected stock of article 300: count 6, sale 2 gives 4, sale of 1 in warehouse 2 gives 3.
    // The last count sets only warehouse 2, from -1 to 4, and with the 4 in warehouse 1 that makes
    // 8. Article 400 then begins at 8 rather than 16.
    stock.clear();
    for (const QString& l : hoja) {
        EXPECT_FALSE(l.contains("Producto: ")) << l.toStdString();
        if (l.startsWith("300 | ") || l.startsWith("400 | ")) stock << l.section(" | ", 0, 0) + " " + l.section(" | ", -1);
    }
    EXPECT_EQ(stock, (QStringList{"300 6", "300 4", "300 3", "300 8", "400 8", "400 9"})) << hoja.join("\n").toStdString();
}

TEST_P(ListadosExistencias, MargenesDeVentas) {
    // The margin listings need this temporary table besides the ones prepared in SetUp.
    PrepararTemporal(92);
    Fila(12, {{"COD", 3}, {"NOM", "Escuadras"}});
    Fila(10, {{"COD", 7}, {"NOM", "Obras Sur"}, {"NOMCOM", "Obras Sur"}});
    Fila(10, {{"COD", 8}, {"NOM", "Taller Luna"}, {"NOMCOM", "Taller Luna"}});
    // COS and PMED differ by 1 so that the result tells them apart: the expected cost of 81,00
    // comes from COS.
    Fila(9, {{"COD", 80}, {"NOM", "Escuadra"}, {"FAM", 3}, {"COSMAN", "*"}, {"COS", 81.0}, {"PMED", 80.0}});
    Fila(9, {{"COD", 90}, {"NOM", "Cartabon"}, {"FAM", 3}});
    // 90 bought at 70 inside the window: its cost at the sale's date.
    Compra(90, 1, 20240101, 5, 70);
    // The discount is on the document and not on its line. The two are joined by year, series and
    // number, so the line of document 5 drops from 100 to 90 and the line of document 6 stays at
    // 100.
    Fila(17, {{"ANO", 2024}, {"SER", "A"}, {"COD", 5}, {"CLI", 7}, {"PORDTO", 10.0}});
    Fila(17, {{"ANO", 2024}, {"SER", "A"}, {"COD", 6}, {"CLI", 8}, {"PORDTO", 0.0}});
    Fila(18, {{"ANO", 2024}, {"SER", "A"}, {"COD", 5}, {"LIN", 1}, {"ART", 80}, {"FEC", 20240301}, {"CAN", 1.0},
              {"TOT", 100.0}});
    Fila(18, {{"ANO", 2024}, {"SER", "A"}, {"COD", 6}, {"LIN", 1}, {"ART", 90}, {"FEC", 20240302}, {"CAN", 1.0},
              {"TOT", 100.0}});
    auto v = Abrir<TF76>(76);
    ASSERT_TRUE(v);
    v->Familia->SetValor(3);
    Listar(*v);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Titulo, "Ventas por Producto (Sobre Albaranes)");
    // Net 90 after the 10 % discount, margins 10 % and 30 %, shares of 190.
    const QStringList escuadra = FilasCon("Escuadra"), cartabon = FilasCon("Cartabon");
    ASSERT_EQ(escuadra.size(), 1) << runs[0].Filas.join("\n").toStdString();
    // The margin is 90 - 81 = 9, which is 10 % of the sale, and the share is 90 / 190 = 47,37 %.
    EXPECT_TRUE(escuadra[0].endsWith("| 1 | 81,00 | 90,00 | 9,00 | 10 | 90,00 | 47,37")) << escuadra[0].toStdString();
    ASSERT_EQ(cartabon.size(), 1);
    EXPECT_TRUE(cartabon[0].endsWith("| 1 | 70,00 | 100,00 | 30,00 | 30 | 100,00 | 52,63")) << cartabon[0].toStdString();
    // Grouped: the family's unweighted average margin in its header.
    v->Agrupacion->SetVe(2);
    Listar(*v);
    ASSERT_EQ(FilasCon("Escuadras").size(), 1) << runs[0].Filas.join("\n").toStdString();
    // The plain average of 10 and 30 is 20; weighted by sales it would be 39 / 190, about 20,53.
    // The search text is the family name with its final s, which the article row does not contain.
    EXPECT_TRUE(FilasCon("Escuadras")[0].endsWith("| 20")) << FilasCon("Escuadras")[0].toStdString();

    auto c = Abrir<TF80>(80);
    ASSERT_TRUE(c);
    c->Familia->SetValor(3);
    Listar(*c);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].Tabla.size(), 2) << runs[0].Tabla.join("\n").toStdString();
    EXPECT_EQ(runs[0].Campo(0, "ART") + " " + runs[0].Campo(0, "CLI") + " " + runs[0].Campo(0, "IMPVTA") + " " +
                  runs[0].Campo(0, "IMPCOS") + " " + runs[0].Campo(0, "IMPMAR") + " " + runs[0].Campo(0, "PORBEN"),
              "80 7 90 81 9 10");
    EXPECT_EQ(runs[0].Campo(1, "PORBEN"), "30");
    c->CalculoMargen->SetVe(2);
    Listar(*c);
    // Method 2 takes the margin over cost instead of over the sale: 9 / 81 = 11.11 % where the
    // first method gave 10.
    EXPECT_EQ(runs[0].Campo(0, "PORBEN"), "11.11");
    EXPECT_FALSE(FilasCon("Producto: ").isEmpty()) << runs[0].Filas.join("\n").toStdString();
}

TEST_P(ListadosExistencias, ProductosPorMarcaEnHojaYPorAlmacen) {
    // By brand: 10 and 30 (brand 1), then 20 (brand 2), lower than 30; the
    // spreadsheet fires no group headers and 20 still gets its stock.
    auto f = Abrir<TF37>(37);
    ASSERT_TRUE(f);
    f->FechaValoracion->SetValor(D + 10);
    f->Tipo->SetVe(2);
    f->TipoChange();
    f->Agrupado->SetVe(2);
    Listar(*f);
    ASSERT_EQ(FilasCon("Arandela").size(), 1);
    EXPECT_TRUE(FilasCon("Arandela")[0].endsWith("| -2")) << FilasCon("Arandela")[0].toStdString();
    f->Barra1Funcion(4);
    QStringList filas;
    // Only the last two columns, name and stock, are kept, and the order of the rows is compared
    // too. Article 20 comes after 30, so its code goes down where the brand changes, and it must
    // still get its own stock.
    for (const QString& l : FilasHoja(hoja))
        if (l.contains("Tornillo") || l.contains("Arandela") || l.contains("Bisagra")) filas << l.section(" | ", -2);
    EXPECT_EQ(filas, (QStringList{"Tornillo | 4", "Bisagra | 7", "Arandela | -2"})) << FilasHoja(hoja).join("\n").toStdString();
    // By warehouse: the zero test applies to each warehouse line.
    f->Agrupado->SetVe(1);
    f->Tipo->SetVe(4);
    f->TipoChange();
    f->NoExistenciasCero->SetText("*");
    Listar(*f);
    ASSERT_EQ(runs.size(), 1u);
    QStringList lineas;
    for (int i = 0; i < runs[0].Tabla.size(); ++i)
        lineas << runs[0].Campo(i, "ALM") + "/" + runs[0].Campo(i, "COD") + "=" + runs[0].Campo(i, "EXI");
    // Sorted as text, so the check covers which lines exist and not their order. Article 20, at -2
    // in warehouse 1, is missing from the expected lines, so here the filter drops negative stock
    // as well as zero.
    lineas.sort();
    EXPECT_EQ(lineas, (QStringList{"1/10=4", "1/30=2.5", "2/30=4.5"})) << runs[0].Tabla.join("\n").toStdString();
}

// TEST_P cases run only through an instantiation of their suite, so a new TEST_P of this fixture
// needs no registration beyond this line.
VKT_MOTORES(ListadosExistencias);

}  // namespace
