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

const int D = 20240510;

class ListadosExistencias : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 25, 26, 27, 34, 45, 47, 48, 56, 58, 64, 70,
                              408}))
            GTEST_SKIP() << motivo_;
        RegistrarListados();
        ParametrosActual().SiMultialmacen = true;
        Fila(16, {{"COD", 1}, {"NOM", "Ferretería"}, {"POR", 25.0}});
        for (auto [c, n] : {std::pair{1, "Central"}, {2, "Norte"}}) Fila(45, {{"COD", c}, {"NOM", n}});
        Fila(12, {{"COD", 1}, {"NOM", "Herrajes"}});
        Fila(12, {{"COD", 2}, {"NOM", "Bisagras"}});
        // 10: manual costs 8/9, 4 bought; 20: -2 at 5; 30: 7 counted in
        // warehouse 2, 2.5 of them moved to warehouse 1.
        Fila(9, {{"COD", 10}, {"NOM", "Tornillo"}, {"FAM", 1}, {"MAR", 1}, {"COSMAN", "*"}, {"COS", 8.0}, {"PMED", 9.0}});
        Fila(9, {{"COD", 20}, {"NOM", "Arandela"}, {"FAM", 1}, {"MAR", 2}});
        Fila(9, {{"COD", 30}, {"NOM", "Bisagra"}, {"FAM", 2}, {"MAR", 1}});
        Compra(10, 1, D, 4, 3);
        Compra(20, 1, D, 10, 5);
        Venta(20, 1, D + 1, 12);
        Fila(48, {{"COD", 1}, {"NUM", 1}, {"LIN", 1}, {"ART", 30}, {"ALM", 2}, {"FEC", D}, {"UNI", 7.0}});
        Fila(34, {{"COD", 1}, {"LIN", 1}, {"ART", 30}, {"FEC", D + 1}, {"UNI", 2.5}, {"ALMO", 2}, {"ALMD", 1}});
    }
    void Compra(int art, int alm, int fec, double can, double prenet) {
        Fila(26, {{"ANO", 2024}, {"SER", "A"}, {"COD", 1}, {"LIN", ++lin_}, {"ART", art}, {"FEC", fec}, {"ALM", alm},
                  {"CAN", can}, {"PRENET", prenet}});
    }
    void Venta(int art, int alm, int fec, double can, double tot = 0) {
        Fila(18, {{"ANO", 2024}, {"SER", "A"}, {"COD", 1}, {"LIN", ++lin_}, {"ART", art}, {"FEC", fec}, {"ALM", alm},
                  {"CAN", can}, {"TOT", tot}});
    }
    template <class T>
    std::unique_ptr<T> Abrir(int numero) {
        std::unique_ptr<T> f(dynamic_cast<T*>(CrearFormulario(numero)));
        if (f) Mostrar(*f);
        return f;
    }
    // The printed rows of the last run that start with an article code of
    // the fixture.
    QStringList Articulos() const {
        QStringList r;
        for (const QString& l : runs.back().Filas)
            for (const char* c : {"10 | ", "20 | ", "30 | "})
                if (l.startsWith(c)) r << l;
        return r;
    }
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
    Venta(30, 1, D + 2, 0.5);
    Compra(30, 2, D + 2, 1, 2);
    auto f = Abrir<TF37>(37);
    ASSERT_TRUE(f);
    f->FechaValoracion->SetValor(D + 10);
    for (int tipo : {1, 2, 3}) {
        f->Tipo->SetVe(tipo);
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
        if (!nombre.isEmpty()) nombre.move(nombre.size() - 1, 0);
        EXPECT_EQ(nombre, codigo) << "tipo " << tipo << "\n" << codigo.join("\n").toStdString();
        EXPECT_EQ(codigo.size(), tipo == 3 ? 2 : 3) << codigo.join("\n").toStdString();
    }
}

TEST_P(ListadosExistencias, ValoracionNegativa) {
    for (bool valneg : {false, true}) {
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
                EXPECT_TRUE(a[0].contains("-10,00")) << a[0].toStdString();
            }
        }
    }
}

TEST_P(ListadosExistencias, ExistenciasPorAlmacen) {
    // Nine warehouses: only the first six are columns, the rest named in a notice.
    for (int c = 3; c <= 9; ++c) Fila(45, {{"COD", c}, {"NOM", QString("Alm %1").arg(c)}});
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
        f->AlmacenInicial->SetValor(c.desde);
        f->AlmacenFinal->SetValor(c.hasta);
        runs.clear();
        f->Barra1Funcion(1);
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
    EXPECT_EQ(FilasCon("Tornillo")[0], "10 | Tornillo | 4 | -6 | -2");
    f->NoExistenciasCero->SetText("*");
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
    pdf.clear();
    auto a = Abrir<TF90>(90);
    ASSERT_TRUE(a);
    a->Fecha->SetValor(D + 10);
    a->Barra1Funcion(3);
    ASSERT_FALSE(pdf.isEmpty());
    texto = TextoPDF(pdf);
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Almacén 1 Almacén 2 Total"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Bisagra 2,5 4,5 7")) << texto.toStdString();
}

TEST_P(ListadosExistencias, ProductosPorProveedor) {
    // Article 30 (stock 7): no. Article 40, stock 10, from two suppliers.
    Fila(9, {{"COD", 40}, {"NOM", "Cerrojo"}, {"FAM", 2}, {"PRE1", 12.0}, {"BAR", "8400000000011"}});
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
        EXPECT_FALSE(FilasCon("50,00").isEmpty()) << runs[0].Filas.join("\n").toStdString();
    }
    f->Incluir->SetVe(3);
    Listar(*f);
    EXPECT_EQ(FilasCon("Pestillo").size(), 1);
    // The spreadsheet of the grouped layout: each supplier's articles get
    // their full stock.
    f->Agrupado->SetVe(2);
    f->Incluir->SetVe(1);
    f->Barra1Funcion(4);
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
    for (const QString& l : arandela) EXPECT_TRUE(l.endsWith("| -2 | 0")) << l.toStdString();
}

TEST_P(ListadosExistencias, InformeComercial) {
    Fila(9, {{"COD", 60}, {"NOM", "Pomo"}, {"PCOMER", 10.0}});
    const int hoy = Hoy();
    Fila(9, {{"COD", 70}, {"NOM", "Tirador"}, {"POR", 10.0}});
    Fila(47, {{"COD", 9}, {"NUM", 1}, {"FEC", hoy}, {"CABPRE", "*"}});
    Fila(48, {{"COD", 9}, {"NUM", 1}, {"LIN", 1}, {"ART", 70}, {"ALM", 1}, {"FEC", hoy}, {"UNI", 10.0}, {"PRE", 5.0}});
    Compra(70, 1, hoy, 10, 6);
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
        EXPECT_TRUE(tornillo[0].endsWith("9,00 | 25 | 11,25")) << tornillo[0].toStdString();
    }
    f->tipoPrecio->SetVe(1);
    Listar(*f);
    EXPECT_TRUE(FilasCon("Tirador")[0].endsWith("7,00 | 10 | 7,70")) << FilasCon("Tirador")[0].toStdString();
    EXPECT_TRUE(FilasCon("Tornillo")[0].endsWith("8,00 | 25 | 10,00")) << FilasCon("Tornillo")[0].toStdString();
}

VKT_MOTORES(ListadosExistencias);

}  // namespace
