// Article entry on purchase lines, on desktop tables and Firebird: the typed
// search (code, references, barcode, the supplier's references only with the
// supplier, an apostrophe compared as it is, kits left out) and what a line
// takes from the article (description by the memo switches, the VAT type with
// the supplier's switch, the supplier's price and discount or the last
// purchase price or the cost kept by hand).
#include <gtest/gtest.h>

#include <vector>

#include "masters/SeleccionArticulo.h"
#include "purchases/ArticuloCompra.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class ArticuloCompraPrueba : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(4, 9, 11, 16, 25, 26, 27, 47, 48);
        empresa.App->Moneda = MoEuros;
        Fila(9, {{"COD", 12}, {"NOM", "Tornillo"}, {"REF", "T-12"}, {"BAR", "8400000000012"}, {"IVA", 1},
                 {"COS", 0.5}});
        Fila(9, {{"COD", 20}, {"NOM", "Arandela"}, {"REF", "12"}, {"IVA", 2}, {"COSMAN", "*"}, {"COS", 0.2}});
        Fila(9, {{"COD", 30}, {"NOM", "Llave de O'Neill"}, {"REF", "O'NEILL"}, {"SILOTE", "*"}, {"ARTMAN", "*"}});
        Fila(9, {{"COD", 40}, {"NOM", "Caja surtida"}, {"REF", "CAJA"}, {"KIT", "*"}});
        Fila(9, {{"COD", 50}, {"NOM", "Tuerca"}, {"REF", "ON"}, {"NOACT", "*"}});
        Fila(11, {{"COD", 7}, {"NOM", "Suministros Norte"}, {"IVA", 3}});
        Fila(11, {{"COD", 8}, {"NOM", "Otro proveedor"}, {"IVA", 0}});
        Fila(27, {{"ART", 20}, {"PRO", 7}, {"PREBRU", 0.15}, {"DTO", 5.0}, {"REF2", "SN-ARA"}});
        Fila(27, {{"ART", 40}, {"PRO", 7}, {"REF1", "SN-CAJA"}});
        Fila(27, {{"ART", 12}, {"PRO", 8}, {"REF1", "SN-ARA"}});
        Fila(16, {{"COD", 1}, {"IVAPRO", ""}});
        // A stored purchase of article 12 at 0.42.
        Fila(26, {{"ANO", 2026}, {"SER", "A"}, {"COD", 1}, {"LIN", 1}, {"ART", 12}, {"PRO", 8}, {"FEC", 20260105},
                  {"CAN", 10.0}, {"PREBRU", 0.42}, {"PRENET", 0.42}});
    }
    void TearDown() override {
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
};

TEST_P(ArticuloCompraPrueba, BusquedaTecleada) {
    struct Caso {
        const char* texto;
        int proveedor;
        std::vector<int> articulos;
    } casos[] = {
        // A number is a code, and the same text as reference or barcode.
        {"12", 0, {12, 20}},
        {"T-12", 0, {12}},
        {"8400000000012", 0, {12}},
        // The supplier's reference counts only with that supplier.
        {"SN-ARA", 7, {20}},
        {"SN-ARA", 8, {12}},
        {"SN-ARA", 0, {}},
        // Compared as typed: the apostrophe is part of the text.
        {"O'NEILL", 0, {30}},
        {"O'NEILL' OR '1'='1", 0, {}},
        {"ON", 0, {50}},
        // Kits are never bought.
        {"CAJA", 0, {}},
        {"SN-CAJA", 7, {}},
        {"40", 0, {}},
        {"", 7, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.texto << " / " << c.proveedor);
        EXPECT_EQ(BuscarArticulosTexto(QString::fromUtf8(c.texto), c.proveedor, true), c.articulos);
    }
    // The sales lines keep their search: kits and no supplier references.
    EXPECT_EQ(BuscarArticulosTexto("CAJA"), std::vector<int>{40});
}

TEST_P(ArticuloCompraPrueba, DatosQueTomaLaLinea) {
    RParametrosActual& p = ParametrosActual();
    p.ComprasConIVA = true;
    p.TipoIVADefecto = 4;
    struct Caso {
        const char* nombre;
        int articulo, proveedor;
        bool ivaProveedor;
        int iva;
        double precio;
        bool conDescuento;
        double descuento;
    } casos[] = {
        // The supplier's price record wins, with its discount, even over a
        // cost kept by hand.
        {"supplier price record", 20, 7, false, 2, 0.15, true, 5},
        // No record: the last purchase price; the article's VAT type.
        {"last purchase price", 12, 7, false, 1, 0.42, false, 0},
        // Cost by hand without a supplier record.
        {"cost kept by hand", 20, 8, false, 2, 0.2, false, 0},
        // The supplier's VAT type with the switch on, also when it is 0.
        {"supplier VAT", 12, 7, true, 3, 0.42, false, 0},
        {"supplier VAT 0 and its record without price", 12, 8, true, 0, 0, true, 0},
        // No VAT type of its own: the default one.
        {"default VAT", 30, 0, false, 4, 0, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Insertar("UPDATE " + Tabla(16) + " SET IVAPRO = ? WHERE COD = 1", {c.ivaProveedor ? "*" : ""});
        const ArticuloCompra a = DatosArticuloCompra(c.articulo, c.proveedor, 20260201);
        ASSERT_TRUE(a.Existe);
        EXPECT_TRUE(a.ConIVA);
        EXPECT_EQ(a.TipoIVA, c.iva);
        EXPECT_DOUBLE_EQ(a.PrecioBruto, c.precio);
        EXPECT_EQ(a.ConDescuento, c.conDescuento);
        EXPECT_DOUBLE_EQ(a.Descuento, c.descuento);
    }
    // Lots, manual description and the inactive mark as the article holds them.
    const ArticuloCompra llave = DatosArticuloCompra(30, 7, 20260201);
    EXPECT_TRUE(llave.Lotes);
    EXPECT_TRUE(llave.Manual);
    EXPECT_EQ(llave.Descripcion.toStdString(), "Llave de O'Neill");
    EXPECT_TRUE(DatosArticuloCompra(50, 7, 20260201).Inactivo);
    EXPECT_FALSE(DatosArticuloCompra(99, 7, 20260201).Existe);
    // Without VAT data in purchases the line's type is not touched.
    p.ComprasConIVA = false;
    EXPECT_FALSE(DatosArticuloCompra(12, 7, 20260201).ConIVA);
}

VKT_MOTORES(ArticuloCompraPrueba);

}  // namespace
