// The shop client without a shop: addresses, field maps, record fields,
// numbers and the reading of answers, on the program's default comma
// decimal separator.
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>

#include "platform/os/Regional.h"
#include "shop/Prestashop.h"
#include "shop/TiendaPrueba.h"

using namespace vkt::shop;
using vkt::test::Objeto;

namespace {

// A workstation that writes decimals with a comma, in every layer.
class ComaDecimal : public ::testing::Test {
protected:
    // The current values are copied before they are replaced. The separator is changed in the
    // program's own settings, in Qt's default locale and in the C library, because number code
    // that relied on any one of them would go wrong with a comma.
    void SetUp() override {
        regional = vkt::os::Regional();
        vkt::os::Regional().SeparadorDecimal = QLatin1Char(',');
        locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        std::setlocale(LC_NUMERIC, "es_ES.UTF-8");
    }
    // All three layers affect the whole process, so they are put back for the tests that follow.
    // "C" is the numeric locale a C program starts with.
    void TearDown() override {
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(locale);
        vkt::os::Regional() = regional;
    }
    vkt::os::TRegional regional;
    QLocale locale;
};

}  // namespace

TEST(ConexionTienda, DireccionBaseSegunModo) {
    struct Caso {
        const char* url;
        bool wsKey, seguro;
        const char* base;
    } casos[] = {
        {"tienda.example/tienda", false, true, "https://tienda.example:443/tienda"},
        {"tienda.example", false, true, "https://tienda.example:443"},
        {"tienda.example:8443/t", false, true, "https://tienda.example:8443/t"},
        {"tienda.example/tienda", false, false, "http://CLAVE@tienda.example/tienda"},
        {"tienda.example/tienda", true, false, "http://tienda.example/tienda"},
    };
    for (const Caso& c : casos) {
        TPrestashop t(QString::fromLatin1(c.url), QStringLiteral("CLAVE"), c.wsKey, c.seguro, 1);
        EXPECT_EQ(t.GetUrlBase(), QLatin1String(c.base)) << c.url;
        // The address is also kept as it was entered, without scheme or port.
        EXPECT_EQ(t.UrlShop, QLatin1String(c.url));
        // every resource object gets the same base and the connection data
        const TPrestashopBase* recursos[] = {t.Categorias.get(), t.ProductFeatures.get(), t.ProductFeaturesValues.get(),
                                              t.ProductStocks.get(), t.ProductImages.get(), t.ProductSpecialPrice.get(),
                                              t.Productos.get(), t.Clientes.get(), t.ClienteDirecciones.get(),
                                              t.Pedidos.get(), t.PedidosLineas.get(), t.PedidosHistorias.get()};
        for (const TPrestashopBase* r : recursos) {
            // The pointer is checked with ASSERT because the lines below read through it.
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->UrlFriendly, QLatin1String(c.base));
            EXPECT_EQ(r->ApiKey, QStringLiteral("CLAVE"));
            EXPECT_EQ(r->UseWsKey, c.wsKey);
            EXPECT_EQ(r->Secure, c.seguro);
        }
    }
}

TEST(ConexionTienda, ClaveEnLaConsultaSoloConWsKey) {
    // The key holds an ampersand on purpose: unescaped, it would end the ws_key value after K. It
    // must go out as K%261.
    TPrestashopBase con(QStringLiteral("https://h:443"), QStringLiteral("K&1"), 1, true, true);
    EXPECT_EQ(con.ConClave(QStringLiteral("https://h:443/api/products/3"), con.ApiKey),
              QStringLiteral("https://h:443/api/products/3?ws_key=K%261"));
    // An address that already has a query gets the key after "&", not after a second "?", and its
    // brackets stay as they were.
    EXPECT_EQ(con.ConClave(QStringLiteral("https://h:443/api/products?sort=[id_ASC]"), con.ApiKey),
              QStringLiteral("https://h:443/api/products?sort=[id_ASC]&ws_key=K%261"));
    // Only the last argument differs in kind: without it the address comes back unchanged and
    // carries no key.
    TPrestashopBase sin(QStringLiteral("https://h:443"), QStringLiteral("K"), 1, true, false);
    EXPECT_EQ(sin.ConClave(QStringLiteral("https://h:443/api/products/3"), sin.ApiKey),
              QStringLiteral("https://h:443/api/products/3"));
}

TEST(ConexionTienda, ErroresDeLaRespuesta) {
    // Each error is written as its code in brackets and its message, and several are joined with "
    // | ".
    EXPECT_EQ(TPrestashopBase::GetErrores(vkt::test::Errores({{85, "Falta el nombre"}, {90, "Precio no válido"}}).toUtf8()),
              QStringLiteral("(85) Falta el nombre | (90) Precio no válido"));
    EXPECT_EQ(TPrestashopBase::GetErrores(vkt::test::Errores({}).toUtf8()), QString());
    // Without a code the message stands alone, with no empty brackets.
    EXPECT_EQ(TPrestashopBase::GetErrores("<prestashop><errors><error><message>Sin código</message></error>"
                                          "</errors></prestashop>"),
              QStringLiteral("Sin código"));
    // Unreadable and empty answers give the same empty text as a list without errors, so an empty
    // result alone doesn't prove that the shop accepted the request.
    EXPECT_EQ(TPrestashopBase::GetErrores("<html>no es XML"), QString());
    EXPECT_EQ(TPrestashopBase::GetErrores(""), QString());
}

TEST(MapaCamposTienda, OrdenYNombresExactos) {
    const ListaCampos productos = ObtenerListaCampos(QStringLiteral("products"));
    // ASSERT stops the test here if the list is shorter, since the fixed positions below would
    // then fall outside it.
    ASSERT_EQ(productos.size(), 23);
    EXPECT_EQ(productos[13].NombrePrestashop, "show_price");
    EXPECT_EQ(productos[13].NombreRecord, "MostrarPrecio");
    EXPECT_EQ(productos[14].NombrePrestashop, "condition");
    EXPECT_EQ(productos[14].TipoCampo, CampoTexto);
    EXPECT_EQ(productos[22].NombrePrestashop, "associations.stock_availables.stock_available.id");

    const ListaCampos pedidos = ObtenerListaCampos(QStringLiteral("orders"));
    ASSERT_EQ(pedidos.size(), 16);
    // date_add appears twice in the order map, once for the date and once for the time. A search
    // by shop name alone would find only one of the two, so both are collected here, in map order.
    QList<QPair<QString, int>> fechas;
    for (const Correlativo& c : pedidos)
        if (c.NombrePrestashop == "date_add") fechas.append({c.NombreRecord, c.TipoCampo});
    EXPECT_EQ(fechas, (QList<QPair<QString, int>>{{"Fecha", CampoFecha}, {"Hora", CampoHora}}));

    const QStringList lineas = [] {
        QStringList l;
        for (const Correlativo& c : ObtenerListaCampos(QStringLiteral("order_details"))) l.append(c.NombrePrestashop);
        return l;
    }();
    EXPECT_EQ(lineas.last(), "unit_price_tax_excl");
    // The map has 12 entries, so position 10 is the one just before the last, checked above.
    EXPECT_EQ(lineas[10], "associations.taxes.tax.id");

    // Names must match exactly, in case and in number. Products, product and images/products are
    // unknown, and an unknown name gives an empty list rather than an error.
    const std::pair<const char*, int> tamanos[] = {
        {"product_features", 2}, {"product_feature_values", 3}, {"categories", 13}, {"stock_availables", 7},
        {"specific_prices", 7}, {"customers", 8}, {"addresses", 15}, {"order_details", 12}, {"order_histories", 4},
        {"Products", 0}, {"PRODUCTS", 0}, {"", 0}, {"images/products", 0}, {"product", 0}};
    for (const auto& [recurso, n] : tamanos) EXPECT_EQ(ObtenerListaCampos(QString::fromLatin1(recurso)).size(), n) << recurso;
}

// Every map entry names a field of its record whose kind fits the conversion.
TEST(MapaCamposTienda, CadaEntradaNombraUnCampoDeSuTipo) {
    // The record is passed only for its type; a default one is enough, because the kind of the
    // value depends on the field and not on its content.
    auto comprobar = [](const char* recurso, auto registro) {
        using T = decltype(registro);
        for (const Correlativo& c : ObtenerListaCampos(QString::fromLatin1(recurso))) {
            // A misspelt field name gives an invalid value, whose type matches none of those
            // expected below, so it fails here instead of being left out in silence.
            const QVariant v = TPrestashopBase::ValorCampo(T{}, c.NombreRecord);
            const int tipo = v.typeId();
            // Whatever isn't a real, a logical or one of the three text kinds must be an integer.
            // That includes dates and times, which the records hold as numbers such as 20141120
            // and 865. A new field kind with another type needs its own branch.
            const int esperado = c.TipoCampo == CampoReal                                    ? QMetaType::Double
                                 : c.TipoCampo == CampoLogico                                ? QMetaType::Bool
                                 : c.TipoCampo == CampoTexto || c.TipoCampo == CampoIdioma ||
                                         c.TipoCampo == CampoEnlace                          ? QMetaType::QString
                                                                                             : QMetaType::Int;
            EXPECT_EQ(tipo, esperado) << recurso << " " << c.NombreRecord.toStdString();
        }
    };
    // Each resource is tied to its record by hand, so a new map is only checked once it has a line
    // here.
    comprobar("product_features", TProductFeaturePrestashop{});
    comprobar("product_feature_values", TProductoFeatureValuePrestashop{});
    comprobar("categories", TCategoriaPrestashop{});
    comprobar("stock_availables", TProductStockPrestashop{});
    comprobar("specific_prices", TProductSpecialPricePrestashop{});
    comprobar("products", TProductoPrestashop{});
    comprobar("customers", TClientePrestashop{});
    comprobar("addresses", TClienteDireccionPrestashop{});
    comprobar("orders", TPedidoPrestashop{});
    comprobar("order_details", TPedidoLineaPrestashop{});
    comprobar("order_histories", TPedidoHistoriaPrestashop{});
}

TEST(MapaCamposTienda, AnadirCaracteristicasYCategorias) {
    TProductoPrestashop p;
    // The second argument ends up in Id and the third in IdFeature; using different numbers for
    // each shows up a swap.
    AnadirCaracteristicaProducto(p, 4, 40);
    AnadirCaracteristicaProducto(p, 5, 51);
    ASSERT_EQ(p.ProductFeatures.size(), 2);
    EXPECT_EQ(p.ProductFeatures[0].Id, 4);
    EXPECT_EQ(p.ProductFeatures[0].IdFeature, 40);
    EXPECT_EQ(p.ProductFeatures[1].Id, 5);
    EXPECT_EQ(p.ProductFeatures[1].IdFeature, 51);
    EXPECT_TRUE(p.ProductFeatures[1].Descripcion.isEmpty());
    // The starting list is out of order so that the test would notice any sorting: the new
    // category simply goes last.
    p.Categories = {3, 1, 2};
    AnadirCategoriaProducto(p, 9);
    EXPECT_EQ(p.Categories, (QList<int>{3, 1, 2, 9}));
}

// AsignarCampo returns the record with the change, so the caller has to keep the result. Every
// field starts with a value other than its default, so a rejected value that got through would
// show.
TEST(CamposRegistroTienda, AsignarSoloValoresQueEncajan) {
    TCategoriaPrestashop c;
    c.Id = 4;
    c = TPrestashopBase::AsignarCampo(c, QStringLiteral("Name"), QVariant(QStringLiteral("Hogar")));
    c = TPrestashopBase::AsignarCampo(c, QStringLiteral("Active"), QVariant(true));
    c = TPrestashopBase::AsignarCampo(c, QStringLiteral("Position"), QVariant(7));
    EXPECT_EQ(c.Name, "Hogar");
    EXPECT_TRUE(c.Active);
    EXPECT_EQ(c.Position, 7);
    // a text on an integer field, a real on a Boolean, a missing name: unchanged
    const std::pair<const char*, QVariant> rechazados[] = {{"Id", QVariant(QStringLiteral("9"))},
                                                            {"Active", QVariant(0.0)},
                                                            {"Name", QVariant(3)},
                                                            {"NoExiste", QVariant(1)},
                                                            {"name", QVariant(QStringLiteral("x"))}};
    // Nothing is converted to fit: the text "9" doesn't become 9 in Id, and 0.0 doesn't turn
    // Active off. Field names are case-sensitive, so "name" doesn't reach Name.
    for (const auto& [campo, valor] : rechazados) {
        const TCategoriaPrestashop d = TPrestashopBase::AsignarCampo(c, QString::fromLatin1(campo), valor);
        EXPECT_EQ(d.Id, 4) << campo;
        EXPECT_TRUE(d.Active) << campo;
        EXPECT_EQ(d.Name, "Hogar") << campo;
    }
    // A list field can't be read or written by name: reading gives an invalid value and writing
    // leaves the list as it was. Categories are added through AnadirCategoriaProducto.
    TProductoPrestashop p;
    p.Categories = {1};
    EXPECT_FALSE(TPrestashopBase::ValorCampo(p, QStringLiteral("Categories")).isValid());
    EXPECT_EQ(TPrestashopBase::AsignarCampo(p, QStringLiteral("Categories"), QVariant(2)).Categories, QList<int>{1});
    EXPECT_EQ(TPrestashopBase::ValorCampo(p, QStringLiteral("Width")).typeId(), QMetaType::Double);
}

TEST_F(ComaDecimal, NumerosConPuntoSeaCualSeaElSeparador) {
    // Numbers are written with at most 15 significant digits, which turns 0.1 + 0.2 into 0.3. The
    // pairs also fix where the exponent starts: 0.00001 is written out but 0.000001 is 1E-6, and a
    // 15-digit integer is written out but 1e15 is 1E15.
    const std::pair<double, const char*> escritos[] = {
        {1234.5, "1234.5"}, {19.95, "19.95"}, {3, "3"},      {0.5, "0.5"},         {-2.25, "-2.25"},
        {0, "0"},           {0.1 + 0.2, "0.3"}, {0.00001, "0.00001"}, {0.000001, "1E-6"}, {1e15, "1E15"},
        {123456789012345.0, "123456789012345"}, {1.0 / 3, "0.333333333333333"}};
    for (const auto& [v, t] : escritos) EXPECT_EQ(NumeroTienda(v), QLatin1String(t)) << t;
    // The whole text must be a number with a point, apart from spaces around it. "12,50" gives 0,
    // not 12 or 1250, so a 0 can mean either a real zero or a text that couldn't be read.
    const std::pair<const char*, double> leidos[] = {{"12.50", 12.5}, {"12,50", 0}, {" 7 ", 7}, {"", 0},
                                                     {"1.234,5", 0},  {"-0.75", -0.75}, {"abc", 0}, {"1e3", 1000}};
    for (const auto& [t, v] : leidos) EXPECT_DOUBLE_EQ(LeerNumeroTienda(QString::fromLatin1(t)), v) << t;
}

TEST_F(ComaDecimal, LeerRespuestas) {
    // The third argument is the language whose texts are read, here 2; es3 below uses 3 on the
    // same product.
    TPrestashopBase es2(QStringLiteral("https://h:443"), QStringLiteral("K"), 2, true, false);
    // The record is passed only so that its type can be deduced. The resource name picks the field
    // map and the element name is the node looked for, so the two go in pairs such as orders and
    // order.
    auto leer = [&](const TPrestashopBase& b, const QString& xml, auto registro, const char* recurso,
                    const char* elemento) {
        DocumentoXml d;
        d.Cargar(xml.toUtf8());
        return b.LeerXml<decltype(registro)>(d, QString::fromLatin1(recurso), QString::fromLatin1(elemento));
    };

    const TPedidoPrestashop pedido = leer(es2,
                                          Objeto("order", "<id>5</id>\n<current_state>3</current_state>"
                                                          "<gift>1</gift><total_paid_tax_incl>12.50</total_paid_tax_incl>"
                                                          "<total_shipping>12,50</total_shipping>"
                                                          "<reference> ABC </reference>"
                                                          "<date_add>2014-11-20 14:25:33</date_add>"),
                                          TPedidoPrestashop{}, "orders", "order");
    // The answer holds a number that can't be read, total_shipping with a comma, and still counts
    // as read: Portes is 0 and no error is set.
    EXPECT_EQ(pedido.Error, 0);
    EXPECT_EQ(pedido.Id, 5);
    EXPECT_EQ(pedido.EstadoPedido, 3);
    EXPECT_TRUE(pedido.FormatoRegalo);
    EXPECT_DOUBLE_EQ(pedido.Total, 12.5);
    EXPECT_DOUBLE_EQ(pedido.Portes, 0);
    EXPECT_EQ(pedido.Referencia, "ABC");
    // The same date_add element fills both fields: the date becomes 20141120 and the time 14 * 60
    // + 25 = 865, with the seconds dropped.
    EXPECT_EQ(pedido.Fecha, 20141120);
    EXPECT_EQ(pedido.Hora, 865);
    // An order's hour is minutes since midnight; what is no time of a day
    // (a shop's garbled date, an hour of nine digits) counts 0.
    const std::pair<const char*, int> horas[] = {{"2014-11-20 00:00:00", 0}, {"2014-11-20 23:59:59", 1439},
                                                 {"2014-11-20 24:00:00", 0}, {"2014-11-20 10:75:00", 0},
                                                 {"2014-11-20 999999999:30:00", 0}};
    // 23:59 gives 23 * 60 + 59 = 1439, the highest value possible. An invalid part discards the
    // whole time: 10:75 gives 0, not 600 or 675. The nine-digit hour would overflow a 32-bit
    // integer if it were multiplied before being checked.
    for (const auto& [fecha, hora] : horas)
        EXPECT_EQ(leer(es2, Objeto("order", QString("<id>5</id><date_add>%1</date_add>").arg(fecha)), TPedidoPrestashop{},
                       "orders", "order")
                      .Hora,
                  hora)
            << fecha;

    // The product mixes plain text and CDATA, and has two languages and two stock records, so that
    // reading has to choose. CDATA is read like other text and trimmed.
    const QString producto = Objeto("product",
                                    "<id><![CDATA[12]]></id><name><language id=\"1\">Silla</language>"
                                    "<language id=\"2\"><![CDATA[ Chair ]]></language></name>"
                                    "<associations><stock_availables><stock_available><id>33</id>"
                                    "<id_product_attribute>0</id_product_attribute></stock_available>"
                                    "<stock_available><id>34</id></stock_available></stock_availables></associations>");
    const TProductoPrestashop p2 = leer(es2, producto, TProductoPrestashop{}, "products", "product");
    EXPECT_EQ(p2.Id, 12);
    EXPECT_EQ(p2.Name, "Chair");
    // With several stock records the first one counts: 33, not 34.
    EXPECT_EQ(p2.IdStock, 33);
    TPrestashopBase es3(QStringLiteral("https://h:443"), QStringLiteral("K"), 3, true, false);
    // A language the product lacks gives an empty name; no other language is taken in its place.
    EXPECT_EQ(leer(es3, producto, TProductoPrestashop{}, "products", "product").Name, "");

    // Logical values arrive as 1 and 0.
    const TCategoriaPrestashop c = leer(es2, Objeto("category", "<id>4</id><active>1</active><is_root_category>0</is_root_category>"),
                                        TCategoriaPrestashop{}, "categories", "category");
    EXPECT_TRUE(c.Active);
    EXPECT_FALSE(c.IsRoot);

    const TPedidoLineaPrestashop l = leer(es2, Objeto("order_detail", "<id>8</id><product_quantity>2</product_quantity>"
                                                                     "<unit_price_tax_excl>4.5</unit_price_tax_excl>"),
                                          TPedidoLineaPrestashop{}, "order_details", "order_detail");
    // The line has no associations element, although the map names one for the tax. A missing
    // element isn't an error: the field keeps its default and the rest is still read.
    EXPECT_EQ(l.Error, 0);
    EXPECT_EQ(l.TipoIva, 0);
    EXPECT_EQ(l.Cantidad, 2);
    EXPECT_DOUBLE_EQ(l.PrecioNeto, 4.5);

    const TClientePrestashop cl = leer(es2, Objeto("customer", "<id>3</id><birthday>1980-02-29</birthday>"),
                                       TClientePrestashop{}, "customers", "customer");
    // A date without a time is read as well: 1980 * 10000 + 2 * 100 + 29 = 19800229.
    EXPECT_EQ(cl.Cumpleanos, 19800229);
}

TEST(LeerRespuestaTienda, FormasQueNoSonUnObjeto) {
    TPrestashopBase b(QStringLiteral("https://h:443"), QStringLiteral("K"), 1, true, false);
    // The codes follow how far the reading got: 3 without a prestashop root, 4 without the entity
    // asked for, 5 when that has no child elements, 6 when a field can't be assigned. Blank space
    // inside the entity doesn't count as content.
    struct Caso {
        const char* xml;
        int error;
        const char* texto;
    } casos[] = {
        {"<shop><category><id>4</id></category></shop>", 3, "Nodo prestashop inexistente"},
        {"<prestashop><product><id>4</id></product></prestashop>", 4, "Nodo entidad (category) inexistente"},
        {"<prestashop><category>\n  </category></prestashop>", 5, "Nodo entidad (category) sin descendientes"},
        {"<prestashop><category><id>4</id><active>1", 3, "Nodo prestashop inexistente"},
        {"", 3, "Nodo prestashop inexistente"},
        {"<prestashop><category><id>4</id><position><x>1</x></position><name><language id=\"1\">N</language></name>"
         "</category></prestashop>",
         6, "Asignando campo position"},
    };
    for (const Caso& c : casos) {
        DocumentoXml d;
        // The result of loading isn't looked at here. Cut-off and empty documents are told apart
        // by LeerXml itself, which reports both as a missing root, code 3.
        d.Cargar(QByteArray(c.xml));
        const TCategoriaPrestashop r = b.LeerXml<TCategoriaPrestashop>(d, QStringLiteral("categories"), QStringLiteral("category"));
        EXPECT_EQ(r.Error, c.error) << c.xml;
        EXPECT_EQ(r.TextoError, QString::fromUtf8(c.texto)) << c.xml;
        // what was read before a failing element stays; nothing after it
        EXPECT_EQ(r.Id, c.error == 6 ? 4 : 0) << c.xml;
        EXPECT_EQ(r.Name, QString()) << c.xml;
    }
}
