// The lines of the sales documents on a small desktop company: the line
// amounts, the articles a typed text names, what a line takes from its
// article, the customer's tariff and the special conditions, the discount
// proposed after a change of units and the renumbering of an insertion.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/TablasMemoria.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "einvoice/EmpresaFacturas.h"
#include "sales/LineasVenta.h"

using namespace vkt;
using namespace vkt::test;

namespace {

TEST(CalcularImportesLinea, Casos) {
    const struct {
        const char* nombre;
        double bruto, cantidad, dto, porEco, fijoEco;
        bool eco;
        ImportesLinea esperado;
    } casos[] = {
        {"descuento con redondeo", 10, 3, 33.333, 0, 0, false, {6.667, 30, 20.001, 9.999, 20.00, 0}},
        {"sin descuento", 2.5, 4, 0, 0, 0, false, {2.5, 10, 10, 0, 10, 0}},
        {"unidades negativas", 10, -3, 33.333, 0, 0, false, {6.667, -30, -20.001, -9.999, -20.00, 0}},
        {"total al céntimo", 0.335, 1, 0, 0, 0, false, {0.335, 0.335, 0.335, 0, 0.34, 0}},
        {"ecotasa por porcentaje", 10, 3, 10, 2, 0.1, true, {9, 30, 27, 3, 27, 0.6}},
        {"ecotasa fija por unidad", 10, 3, 0, 0, 0.1234, true, {10, 30, 30, 0, 30, 0.3702}},
        {"ecotasa negativa en un abono", 10, -3, 0, 0, 0.1234, true, {10, -30, -30, 0, -30, -0.3702}},
        {"sin ecotasa", 10, 3, 0, 2, 0.1, false, {10, 30, 30, 0, 30, 0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const ImportesLinea r = CalcularImportesLinea(c.bruto, c.cantidad, c.dto, c.porEco, c.fijoEco, c.eco);
        EXPECT_DOUBLE_EQ(r.PrecioNeto, c.esperado.PrecioNeto);
        EXPECT_DOUBLE_EQ(r.ImporteBruto, c.esperado.ImporteBruto);
        EXPECT_DOUBLE_EQ(r.Neto, c.esperado.Neto);
        EXPECT_DOUBLE_EQ(r.ImporteDescuento, c.esperado.ImporteDescuento);
        EXPECT_DOUBLE_EQ(r.Total, c.esperado.Total);
        EXPECT_DOUBLE_EQ(r.Ecotasa, c.esperado.Ecotasa);
    }
}

// Customers: 1 on tariff 2 with special conditions, 2 on tariff 0, 3 on
// tariff 7. Articles: 1 with prices from the works and the customer, 2 whose
// reference is article 1's number, 3 with a special discount only, 4 with a
// fixed sales discount, 5 with a volume discount, 6 inactive, manual, a kit
// with an extended description, and an article numbered 0.
class LineasVenta : public EmpresaFacturas {
protected:
    static constexpr int kFecha = 20240101;

    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(9, 10, 14, 46, 54);
        empresa.App->Moneda = MoEuros;
        ParametrosActual().TipoIVADefecto = 3;
        Fila(10, {{"COD", 1}, {"NOM", "Ferretería Sol"}, {"TAR", 2}});
        Fila(10, {{"COD", 2}, {"NOM", "Sin tarifa"}, {"TAR", 0}});
        Fila(10, {{"COD", 3}, {"NOM", "Tarifa siete"}, {"TAR", 7}});
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"REF", "A-1"}, {"BAR", "8400000000011"}, {"IVA", 1},
                 {"PRE1", 1.0}, {"PRE2", 2.5}, {"FAM", 5}});
        Fila(9, {{"COD", 2}, {"NOM", "Tuerca"}, {"REF", "1"}, {"PRE2", 3.0}});
        Fila(9, {{"COD", 3}, {"NOM", "Llave"}, {"REF", "O'Brien"}, {"PRE2", 7.0}, {"IVA", 2}});
        Fila(9, {{"COD", 4}, {"NOM", "Martillo"}, {"REF2", "ALT"}, {"PRE2", 10.0}, {"DTOVTA", 4.0}});
        Fila(9, {{"COD", 5}, {"NOM", "Cable"}, {"PRE2", 20.0}, {"DTOVTA", 3.0}});
        Fila(9, {{"COD", 6}, {"NOM", "Grifo"}, {"NOACT", "*"}, {"ARTMAN", "*"}, {"KIT", "*"}, {"IVA", 1},
                 {"DESEXT", "Primera línea\nSegunda"}, {"PORECO", 2.0}, {"IMPECO", 0.1}, {"PRE2", 30.0}});
        Fila(9, {{"COD", 0}, {"NOM", "Sin número"}, {"REF", "Z"}});
        // Works 2 of customer 1: a price for article 1, a discount for 3.
        Fila(54, {{"CLI", 1}, {"COD", 2}, {"LIN", 1}, {"ART", 1}, {"PRE", 0.9}, {"DTO", 0.0}, {"INI", 0}, {"FIN", 0}});
        Fila(54, {{"CLI", 1}, {"COD", 2}, {"LIN", 2}, {"ART", 3}, {"PRE", 0.0}, {"DTO", 20.0}, {"INI", 0}, {"FIN", 0}});
        // Customer 1: a price for article 1, a discount without price for 3.
        Fila(14, {{"COD", 1}, {"LIN", 1}, {"ART", 1}, {"PRE", 0.8}, {"DTO", 0.0}, {"INI", 0}, {"FIN", 0}});
        Fila(14, {{"COD", 1}, {"LIN", 2}, {"ART", 3}, {"PRE", 0.0}, {"DTO", 12.0}, {"INI", 0}, {"FIN", 0}});
        // Article 5: 8 % from 10 units.
        Fila(46, {{"ART", 5}, {"LIN", 1}, {"INI", 10.0}, {"FIN", 0.0}, {"POR", 8.0}});
    }
};

TEST_P(LineasVenta, BuscarArticulosTexto) {
    const struct {
        QString texto;
        std::vector<int> articulos;
    } casos[] = {
        {"1", {1, 2}},                 // article 1 by number, article 2 by its reference
        {"A-1", {1}},                  // reference
        {"ALT", {4}},                  // second reference
        {"8400000000011", {1}},        // barcode, a number no article has
        {"O'Brien", {3}},              // the quote is part of the value
        {"x' OR '1'='1", {}},          // and never part of the statement
        {"0", {}},                     // 0 is no article number
        {"Z", {0}},
        {"", {}},
        {"desconocido", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(BuscarArticulosTexto(c.texto), c.articulos) << c.texto.toStdString();

    // A company file without the last references still finds by the others.
    empresa.Conexion->Ejecutar("ALTER TABLE " + Tabla(9) + " DROP COLUMN REF4");
    empresa.Conexion->Ejecutar("ALTER TABLE " + Tabla(9) + " DROP COLUMN REF3");
    EXPECT_EQ(BuscarArticulosTexto("1"), (std::vector<int>{1, 2}));
    EXPECT_EQ(BuscarArticulosTexto("ALT"), std::vector<int>{4});
}

TEST_P(LineasVenta, PrecioYDescuentoDelArticulo) {
    const struct {
        const char* nombre;
        int articulo, cliente, obra;
        double cantidad, precio, descuento;
    } casos[] = {
        {"la obra antes que el cliente", 1, 1, 2, 1, 0.9, 0},
        {"el cliente sin obra", 1, 1, 0, 1, 0.8, 0},
        {"el cliente cuando la obra no da nada", 1, 1, 3, 1, 0.8, 0},
        {"la tarifa del cliente", 2, 1, 0, 1, 3, 0},
        {"tarifa 0: precio 0", 2, 2, 0, 1, 0, 0},
        {"tarifa 7: precio 0", 2, 3, 0, 1, 0, 0},
        {"cliente que no existe: precio 0", 2, 9, 0, 1, 0, 0},
        {"descuento especial sin precio: el de la tarifa", 3, 1, 0, 1, 7, 12},
        {"descuento de la obra sobre el del cliente", 3, 1, 2, 1, 7, 20},
        {"descuento por volumen", 5, 1, 0, 10, 20, 8},
        {"sin unidades no hay descuento por volumen", 5, 1, 0, 0, 20, 3},
        {"por debajo del tramo, el descuento fijo", 5, 1, 0, 9, 20, 3},
        {"descuento fijo de venta", 4, 1, 0, 1, 10, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const DatosArticuloVenta d = DatosArticuloLinea(c.articulo, c.cliente, c.obra, kFecha, c.cantidad);
        EXPECT_TRUE(d.Existe);
        EXPECT_DOUBLE_EQ(d.PrecioBruto, c.precio);
        EXPECT_DOUBLE_EQ(d.Descuento, c.descuento);
    }
    EXPECT_FALSE(DatosArticuloLinea(99, 1, 0, kFecha, 1).Existe);
}

TEST_P(LineasVenta, DatosYDescripcionDelArticulo) {
    DatosArticuloVenta d = DatosArticuloLinea(6, 1, 0, kFecha, 1);
    EXPECT_TRUE(d.Inactivo);
    EXPECT_TRUE(d.Manual);
    EXPECT_TRUE(d.Kit);
    EXPECT_EQ(d.TipoIVA, 1);
    EXPECT_DOUBLE_EQ(d.PorEcotasa, 2);
    EXPECT_DOUBLE_EQ(d.FijoEcotasa, 0.1);
    d = DatosArticuloLinea(1, 1, 0, kFecha, 1);
    EXPECT_FALSE(d.Inactivo || d.Manual || d.Kit);
    EXPECT_EQ(d.CodigoBarras, "8400000000011");
    // Without a VAT type of its own the article takes the default one.
    EXPECT_EQ(DatosArticuloLinea(2, 1, 0, kFecha, 1).TipoIVA, 3);

    const struct {
        const char* nombre;
        bool memo, soloExtensa;
        int articulo;
        QString descripcion, extensa;
    } casos[] = {
        {"sin memoria", false, false, 6, "Grifo", ""},
        {"memoria: el nombre y después la extensa", true, false, 6, "Grifo", "Grifo\nPrimera línea\nSegunda"},
        {"memoria sin extensa: el nombre", true, false, 1, "Tornillo", "Tornillo"},
        {"solo la extensa: su primera línea", true, true, 6, "Primera línea", "Primera línea\nSegunda"},
        {"solo la extensa, sin extensa: el nombre", true, true, 1, "Tornillo", "Tornillo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ParametrosActual().VentasConMemo = c.memo;
        ParametrosActual().SoloDesExtensa = c.soloExtensa;
        d = DatosArticuloLinea(c.articulo, 1, 0, kFecha, 1);
        EXPECT_EQ(d.Descripcion, c.descripcion);
        EXPECT_EQ(d.DescripcionExtensa, c.extensa);
    }
}

TEST_P(LineasVenta, DescuentoLineaVenta) {
    const struct {
        const char* nombre;
        int cliente, obra, articulo;
        double cantidad, descuento;
    } casos[] = {
        {"la obra", 1, 2, 3, 1, 20},
        {"el cliente", 1, 0, 3, 1, 12},
        {"el cliente cuando la obra no da nada", 1, 3, 3, 1, 12},
        {"el volumen", 1, 0, 5, 10, 8},
        {"sin unidades, el fijo de venta", 1, 0, 5, 0, 3},
        {"el fijo de venta", 2, 0, 4, 1, 4},
        {"ninguno", 1, 0, 1, 1, 0},
        {"sin artículo", 1, 0, 0, 1, 0},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(DescuentoLineaVenta(c.cliente, c.obra, kFecha, c.articulo, c.cantidad), c.descuento)
            << c.nombre;
}

// The lines 1 to 3 held in memory (each with its own text), renumbered for an
// insertion at Linea; the texts by line number after it.
std::vector<std::pair<int, QString>> Renumerar(int Linea, bool& Movidas) {
    auto t = CrearTablaMemoria(QString(), "I_LIN*,S10_DES");
    t->Open();
    for (const auto& [lin, des] : {std::pair{1, "a"}, {2, "b"}, {3, "c"}}) {
        t->Append();
        t->SetValor("LIN", lin);
        t->SetValor("DES", QString::fromLatin1(des));
        t->Post();
    }
    Movidas = RenumerarLineasInsercion(*t, Linea);
    EXPECT_EQ(t->Estado(), db::EstadoDataSet::Navegando);
    std::vector<std::pair<int, QString>> r;
    for (t->First(); !t->Eof(); t->Next()) r.emplace_back(t->Entero("LIN"), t->Valor("DES").toString());
    std::sort(r.begin(), r.end());
    return r;
}

TEST(RenumerarLineasInsercion, Casos) {
    using L = std::vector<std::pair<int, QString>>;
    bool movidas = false;
    // Before line 2: 2 and 3 move up, 2 is left for the new line.
    EXPECT_EQ(Renumerar(2, movidas), (L{{1, "a"}, {3, "b"}, {4, "c"}}));
    EXPECT_TRUE(movidas);
    EXPECT_EQ(Renumerar(1, movidas), (L{{2, "a"}, {3, "b"}, {4, "c"}}));
    EXPECT_TRUE(movidas);
    // After the last line nothing moves.
    EXPECT_EQ(Renumerar(4, movidas), (L{{1, "a"}, {2, "b"}, {3, "c"}}));
    EXPECT_FALSE(movidas);
}

INSTANTIATE_TEST_SUITE_P(Motores, LineasVenta, testing::Values(MotorPrueba::Escritorio), NombreMotorPrueba);

}  // namespace
