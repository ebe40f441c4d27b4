// The shop client against the mock shop of scripts/peers/tienda.sh: what is
// sent (addresses, key, bodies, order of requests) and what comes back.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QLocale>

#include "comun/Entorno.h"
#include "platform/os/Regional.h"
#include "shop/Prestashop.h"
#include "shop/TiendaPrueba.h"

using namespace vkt::shop;
using vkt::test::Errores;
using vkt::test::Objeto;
using vkt::test::ReglaTienda;
using vkt::test::TiendaSimulada;
using vkt::test::XPath;

namespace {

// A test registers replies by method and path, calls the TPrestashop client, and checks both
// sides: the object that comes back and the requests the mock recorded. Peticion(i) counts from 0
// over the requests recorded so far, so one more or one less request in the client shifts the
// later indexes. Sent bodies are examined with XPath, where an empty list means that the element
// is absent and a list with "" that it is present but empty. A path with no registered reply
// answers 404, which several tests use on purpose.
const QString kClave = QStringLiteral("CLAVE0123456789");

// The items go in as raw XML, so a test can also pass malformed entries or none. An empty string
// gives a valid list without elements.
QString Lista(const char* elemento, const QString& items) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<prestashop xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n<%1>\n%2</%1>\n</prestashop>\n")
        .arg(QString::fromLatin1(elemento), items);
}

// Keeps the order of the ids, which the tests expect back unchanged. Both %2 markers take the id,
// and the client should read the id attribute and have no need of the link.
QString Items(const char* item, std::initializer_list<int> ids) {
    QString s;
    for (int id : ids)
        s += QStringLiteral("<%1 id=\"%2\" xlink:href=\"https://tienda/api/x/%2\"/>\n").arg(QString::fromLatin1(item)).arg(id);
    return s;
}

// Blank schemas as the shop gives them: every element empty, language
// elements with one child per shop language.
const QString kEsquemaCategoria = Objeto(
    "category",
    "<id></id><id_parent></id_parent><active></active><id_shop_default></id_shop_default>"
    "<is_root_category></is_root_category><position></position><date_add></date_add>"
    "<name><language id=\"1\"></language><language id=\"2\"></language></name>"
    "<link_rewrite><language id=\"1\"></language><language id=\"2\"></language></link_rewrite>"
    "<description><language id=\"1\"></language><language id=\"2\"></language></description>"
    "<associations><categories><category><id></id></category></categories></associations>");

// Each association holds one blank item that serves as the pattern for as many as the product
// needs. The state is already 1 here to show that a value the client does not write passes through
// to the body.
const QString kEsquemaProducto = Objeto(
    "product",
    "<id></id><id_manufacturer></id_manufacturer><id_category_default></id_category_default>"
    "<position_in_category></position_in_category><price></price><wholesale_price></wholesale_price>"
    "<active></active><show_price></show_price><condition></condition><state>1</state>"
    "<name><language id=\"1\"></language></name><link_rewrite><language id=\"1\"></language></link_rewrite>"
    "<associations>"
    "<categories><category><id></id></category></categories>"
    "<product_features><product_feature><id></id><custom></custom><id_feature_value></id_feature_value>"
    "</product_feature></product_features>"
    "<stock_availables><stock_available><id></id><id_product_attribute></id_product_attribute>"
    "</stock_available></stock_availables>"
    "</associations>");

// Here out_of_stock is empty, so the value 2 found later in the sent body can only come from the
// stock record read before the update.
const QString kEsquemaExistencias = Objeto(
    "stock_available",
    "<id></id><id_product></id_product><id_product_attribute></id_product_attribute><id_shop></id_shop>"
    "<quantity></quantity><depends_on_stock></depends_on_stock><out_of_stock></out_of_stock>");

// The schema has an id element, yet a new history entry must be sent without it.
const QString kEsquemaHistoria = Objeto(
    "order_history", "<id></id><id_employee></id_employee><id_order_state></id_order_state><id_order></id_order>");

// The reply to a saved product. The second id is the product's stock record, nested in the
// associations, and the client needs it to know which record to update afterwards.
QString Producto(int id, int idStock) {
    return Objeto("product", QStringLiteral("<id>%1</id><price>1234.5</price><name><language id=\"1\">Silla</language>"
                                            "</name><associations><stock_availables><stock_available><id>%2</id>"
                                            "</stock_available></stock_availables></associations>")
                                 .arg(id)
                                 .arg(idStock));
}

// A stock record with all its other fields filled in, so that an update which lost them would be
// noticed.
QString Existencias(int id, int idProducto, int cantidad) {
    return Objeto("stock_available", QStringLiteral("<id>%1</id><id_product>%2</id_product><id_product_attribute>0"
                                                    "</id_product_attribute><id_shop>1</id_shop><quantity>%3</quantity>"
                                                    "<depends_on_stock>0</depends_on_stock><out_of_stock>2</out_of_stock>")
                                         .arg(id)
                                         .arg(idProducto)
                                         .arg(cantidad));
}

// GoogleTest builds a new fixture for each test, so requests and replies start empty. The tests
// build the client through Tienda() and not in SetUp, because they choose whether the key goes in
// the address.
class TiendaEnLinea : public ::testing::Test {
protected:
    // A Spanish locale and a decimal comma are set on purpose: numbers must still travel with a
    // point, such as 1234.5. The regional settings are saved before the change.
    void SetUp() override {
        if (!tienda.Disponible()) GTEST_SKIP() << "mock shop not started (run scripts/test.sh)";
        EstablecerFicheroCATienda(tienda.FicheroCA());
        EstablecerLimiteTienda(3);
        regional = vkt::os::Regional();
        vkt::os::Regional().SeparadorDecimal = QLatin1Char(',');
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    }
    // The regional settings go back to the saved copy, whereas the default locale is set to C and
    // the limit to 10 as fixed values.
    void TearDown() override {
        EstablecerFicheroCATienda(QString());
        EstablecerLimiteTienda(10);
        QLocale::setDefault(QLocale::c());
        vkt::os::Regional() = regional;
    }
    // Secure, key in the Authorization header only, language 1.
    TPrestashop& Tienda(bool wsKey = false) {
        // The new client replaces the previous one, so a reference from an earlier call must not
        // be used after calling this again. The last two arguments ask for the encrypted
        // connection and language 1.
        conexion = std::make_unique<TPrestashop>(tienda.Direccion(), kClave, wsKey, true, 1);
        return *conexion;
    }
    // An index past the end gives an empty object and not a crash, so a missing request shows up
    // as empty strings in the comparisons.
    QJsonObject Peticion(int i) { return tienda.Registro().at(i).toObject(); }

    TiendaSimulada tienda;
    std::unique_ptr<TPrestashop> conexion;
    vkt::os::TRegional regional;
};

}  // namespace

TEST_F(TiendaEnLinea, ListasConClaveFiltroYAutorizacion) {
    tienda.Responder("GET", "/api/product_feature_values", 200,
                     Lista("product_feature_values", Items("product_feature_value", {4, 9, 12})));
    tienda.Responder("GET", "/api/product_features/7", 200, Objeto("product_feature", "<id>7</id>"));
    TPrestashop& t = Tienda(true);
    EXPECT_EQ(t.ProductFeaturesValues->GetAll(7), (ArrayOfInteger{4, 9, 12}));
    EXPECT_EQ(t.ProductFeatures->Get(7).Id, 7);

    const QJsonObject lista = Peticion(0);
    EXPECT_EQ(lista["metodo"].toString(), "GET");
    EXPECT_EQ(lista["ruta"].toString(), "/api/product_feature_values");
    // The mock records the query twice: "consulta" is decoded and leaves the key out, "cruda" is
    // the text as it was sent.
    EXPECT_EQ(lista["consulta"].toString(), "sort=[id_ASC]&filter[id_feature]=7");
    EXPECT_TRUE(lista["cruda"].toString().endsWith("&ws_key=" + kClave));
    EXPECT_EQ(lista["ws_key"].toString(), kClave);
    // Basic authentication joins user and password with a colon. The key is the user and the
    // password is empty, hence the colon at the end before encoding.
    EXPECT_EQ(lista["autorizacion"].toString(), "Basic " + (kClave + ":").toUtf8().toBase64());
    const QJsonObject uno = Peticion(1);
    EXPECT_EQ(uno["ruta"].toString(), "/api/product_features/7");
    // With no sort or filter the key is the first parameter, so there is no "&" before it.
    EXPECT_EQ(uno["cruda"].toString(), "ws_key=" + kClave);

    // without ws_key no address carries the key
    Tienda(false).Categorias->GetAll();
    const QJsonObject sin = Peticion(2);
    EXPECT_FALSE(sin["cruda"].toString().contains("ws_key"));
    EXPECT_EQ(sin["autorizacion"].toString(), "Basic " + (kClave + ":").toUtf8().toBase64());
}

// The lists must keep two results apart: an empty array means that the shop has nothing, an array
// with -1 that the answer cannot be used. A caller that mixed them up would take a failure for an
// empty shop.
TEST_F(TiendaEnLinea, ListasFallidasVaciasYMalFormadas) {
    // Entries without an id are passed over and do not make the list fail.
    tienda.Responder("GET", "/api/customers", 200, Lista("customers", "<customer/><customer name=\"x\"/>\n"));
    tienda.Responder("GET", "/api/addresses", 200, "");
    tienda.Responder("GET", "/api/orders", 200, "<prestashop><orders><order id=\"1\">");
    // A valid list with id 3 followed by a stray tag. The whole answer is refused, and the id that
    // could be read is not returned.
    tienda.Responder("GET", "/api/order_details", 200, Lista("order_details", Items("order_detail", {3})) + "<x>");
    TPrestashop& t = Tienda();
    EXPECT_EQ(t.Clientes->GetAll(), ArrayOfInteger{});
    EXPECT_EQ(t.ClienteDirecciones->GetAll(), ArrayOfInteger{});
    EXPECT_EQ(t.Categorias->GetAll(), ArrayOfInteger{-1});  // 404
    EXPECT_TRUE(EsMarcaFallo(t.Pedidos->GetAll()));        // not XML
    EXPECT_TRUE(EsMarcaFallo(t.PedidosLineas->GetAll()));  // not well-formed

    // a shop that cannot be reached
    TPrestashop cerrada(QStringLiteral("127.0.0.1:1/x"), kClave, false, true, 1);
    // The failure mark is also the result when there is no HTTP answer at all, here for an address
    // where nothing is expected to listen.
    EXPECT_TRUE(EsMarcaFallo(cerrada.Categorias->GetAll()));
    EXPECT_TRUE(EsMarcaFallo(cerrada.ProductImages->GetAll()));
}

TEST_F(TiendaEnLinea, FiltrosCodificadosYPedidosPendientes) {
    ReglaTienda pendientes;
    pendientes.Ruta = "/api/orders";
    // The rule is written with the decoded query, although the client sends the value's brackets
    // as %5B and %5D. Without this exact filter the rule would not match and the ids 21 and 25
    // would not come back.
    pendientes.Consulta = QStringLiteral("sort=[id_ASC]&filter[current_state]=[3]");
    pendientes.Cuerpo = Lista("orders", Items("order", {21, 25}));
    tienda.Responder(pendientes);
    TPrestashop& t = Tienda();
    EXPECT_EQ(t.Pedidos->GetAllPendientes(), (ArrayOfInteger{21, 25}));
    EXPECT_EQ(Peticion(0)["cruda"].toString(), "sort=[id_ASC]&filter[current_state]=%5B3%5D");

    // a value cannot add query keys of its own
    t.Clientes->GetListaIds("customers", t.Clientes->UrlFriendly, kClave, "id", 2,
                            QStringLiteral("email") + QChar(SeparadorFiltro) + "a&b=c d");
    // Field and value are split at SeparadorFiltro, and only the value is encoded: "a&b=c d"
    // becomes a%26b%3Dc%20d and stays one parameter. The 2 in the call gives the descending order.
    // No reply is registered, since just the address matters.
    EXPECT_EQ(Peticion(1)["cruda"].toString(), "sort=[id_DESC]&filter[email]=a%26b%3Dc%20d");
    EXPECT_EQ(tienda.Peticiones(), (QStringList{"GET /api/orders?sort=[id_ASC]&filter[current_state]=[3]",
                                                "GET /api/customers?sort=[id_DESC]&filter[email]=a&b=c d"}));
}

// Save() chooses by id: without one it creates with POST, with one it updates with PUT. Either way
// it first asks for the blank schema and fills it in, so two saves make four requests.
TEST_F(TiendaEnLinea, CrearYModificar) {
    tienda.Responder("GET", "/api/categories", 200, kEsquemaCategoria);  // ?schema=blank
    tienda.Responder("POST", "/api/categories", 201,
                     Objeto("category", "<id>15</id><active>1</active><name><language id=\"1\">Jardín</language></name>"));
    tienda.Responder("PUT", "/api/categories/7", 200,
                     Objeto("category", "<id>7</id><active>0</active><name><language id=\"1\">Hogar</language></name>"));
    TPrestashop& t = Tienda();
    TCategoriaPrestashop nueva = t.Categorias->GetTemplate();
    // The outer spaces must be trimmed, and "&" and "<" escaped in the body; XPath gives them back
    // as plain characters.
    nueva.Name = QStringLiteral("  Jardín & <terraza> ");
    nueva.Active = true;
    nueva.IdParent = 2;
    // The result is built from the shop's reply and not from what was sent: the name comes back as
    // "Jardín" although a longer one went out.
    const TCategoriaPrestashop creada = t.Categorias->Save(nueva);
    EXPECT_EQ(creada.Error, 0) << creada.TextoError.toStdString();
    EXPECT_EQ(creada.Id, 15);
    EXPECT_EQ(creada.Name, QStringLiteral("Jardín"));

    TCategoriaPrestashop vieja = nueva;
    vieja.Id = 7;
    vieja.Active = false;
    const TCategoriaPrestashop modificada = t.Categorias->Save(vieja);
    EXPECT_EQ(modificada.Id, 7);
    EXPECT_EQ(modificada.Error, 0);

    EXPECT_EQ(tienda.Peticiones(), (QStringList{"GET /api/categories?schema=blank", "POST /api/categories",
                                                "GET /api/categories?schema=blank", "PUT /api/categories/7"}));
    // Request 0 was the schema, so 1 is the creation and, further down, 3 the update.
    const QString alta = Peticion(1)["cuerpo"].toString();
    EXPECT_TRUE(alta.startsWith("<?xml"));
    // On creation the id element is removed, not left empty. That is why the first child, checked
    // below, is id_parent.
    EXPECT_EQ(XPath(alta, "/prestashop/category/id"), QStringList{});
    EXPECT_EQ(XPath(alta, "/prestashop/category/active"), QStringList{"1"});
    EXPECT_EQ(XPath(alta, "/prestashop/category/id_parent"), QStringList{"2"});
    // The category has a single name, and every language child of the schema receives it.
    EXPECT_EQ(XPath(alta, "/prestashop/category/name/language"),
              (QStringList{"Jardín & <terraza>", "Jardín & <terraza>"}));
    // No link was set on the category, so "product" is written for both languages.
    EXPECT_EQ(XPath(alta, "/prestashop/category/link_rewrite/language"), (QStringList{"product", "product"}));
    // what no map entry reaches stays as the schema had it, in its place
    EXPECT_EQ(XPath(alta, "/prestashop/category/date_add"), QStringList{""});
    EXPECT_EQ(XPath(alta, "name(/prestashop/category/*[last()])"), QStringList{"associations"});
    EXPECT_EQ(XPath(alta, "name(/prestashop/category/*[1])"), QStringList{"id_parent"});
    EXPECT_EQ(XPath(alta, "/prestashop/category/associations/categories/category/id"), QStringList{""});
    EXPECT_EQ(XPath(alta, "/prestashop/category/name/language/@id"), (QStringList{"1", "2"}));
    const QString cambio = Peticion(3)["cuerpo"].toString();
    EXPECT_EQ(XPath(cambio, "/prestashop/category/id"), QStringList{"7"});
    EXPECT_EQ(XPath(cambio, "/prestashop/category/active"), QStringList{"0"});
}

// Error tells the stage that failed and EstadoHttp the shop's status, which is 0 when the request
// itself went well but its content was of no use. Customer 1 has no reply registered and so gives
// the 404.
TEST_F(TiendaEnLinea, CodigosDeError) {
    tienda.Responder("GET", "/api/customers/2", 200, "");
    tienda.Responder("GET", "/api/customers/3", 500, "<html>fallo</html>");
    tienda.Responder("GET", "/api/customers/4", 200, "<prestashop><customer><id>4</id>");
    tienda.Responder("GET", "/api/customers", 200, Objeto("customer", "<id></id><lastname></lastname><email></email>"));
    tienda.Responder("POST", "/api/customers", 400,
                     Errores({{86, "Falta el campo email"}, {87, "El apellido no es válido"}}));
    tienda.Responder("PUT", "/api/customers/9", 500, "");
    tienda.Responder("PUT", "/api/customers/10", 200, "");
    TPrestashop& t = Tienda();

    // The calls run while the array is being built, in the order written, so all these requests
    // are already recorded when the loop starts. A null texto means that the exact wording is not
    // compared.
    struct Caso {
        const char* que;
        TClientePrestashop r;
        int error, estado;
        QString texto;
    } casos[] = {
        {"no existe", t.Clientes->Get(1), 1, 404, {}},
        {"vacío", t.Clientes->Get(2), 2, 0, "Objeto texto vacio"},
        {"500", t.Clientes->Get(3), 1, 500, {}},
        {"no XML", t.Clientes->Get(4), 3, 0, "Nodo prestashop inexistente"},
        {"rechazado", t.Clientes->Save(TClientePrestashop{}), 7, 400,
         "(POST/PUT): (86) Falta el campo email | (87) El apellido no es válido"},
        {"rechazado sin lista", [&] { TClientePrestashop c; c.Id = 9; return t.Clientes->Save(c); }(), 7, 500, {}},
        {"respuesta vacía", [&] { TClientePrestashop c; c.Id = 10; return t.Clientes->Save(c); }(), 10, 0,
         "Objeto texto vacio"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.r.Error, c.error) << c.que;
        EXPECT_EQ(c.r.EstadoHttp, c.estado) << c.que;
        // isNull() and not isEmpty(): {} gives a null string, which marks a case without a fixed
        // text. The next line still demands that some text is there.
        if (!c.texto.isNull()) EXPECT_EQ(c.r.TextoError, c.texto) << c.que;
        EXPECT_FALSE(c.r.TextoError.isEmpty()) << c.que;
        // The key is part of some addresses, so a message that quotes the address could show it to
        // the user.
        EXPECT_FALSE(c.r.TextoError.contains(kClave)) << c.que;
        // A failed save returns no id either, even for customers 9 and 10, which had one when they
        // were sent.
        EXPECT_EQ(c.r.Id, 0) << c.que;
    }
    EXPECT_TRUE(casos[0].r.TextoError.contains("404"));
    // The shop's 500 came without an error list, so there is only the prefix to rely on and the
    // rest of the text is left open.
    EXPECT_TRUE(casos[5].r.TextoError.startsWith("(POST/PUT): "));

    // an update without id sends nothing; a save without schema neither
    const qsizetype antes = tienda.Registro().size();
    DocumentoXml d;
    TClientePrestashop sinId;
    // The true asks for an update and sinId has id 0, so the call ends before it sends anything.
    const TClientePrestashop r = t.Clientes->EnviarXml(d, "customers", "customer", sinId, true,
                                                       t.Clientes->UrlFriendly, kClave);
    EXPECT_EQ(r.Error, 1);
    EXPECT_EQ(r.TextoError, "Intento de Update sin especificar Id");
    // No schema is registered for categories here, so the GET gives 404 and Save stops there:
    // error 10, no text and no POST.
    const TCategoriaPrestashop sinEsquema = t.Categorias->Save(TCategoriaPrestashop{});
    EXPECT_EQ(sinEsquema.Error, 10);
    EXPECT_EQ(sinEsquema.TextoError, QString());
    EXPECT_EQ(tienda.Peticiones().mid(antes), QStringList{"GET /api/categories?schema=blank"});

    // deletions: no request below 1, the status beside the result
    int estado = -1;
    // The status is written even when no request is made: the -1 it started with becomes 0.
    EXPECT_FALSE(t.Clientes->Delete(0, &estado));
    EXPECT_EQ(estado, 0);
    EXPECT_FALSE(t.Clientes->Delete(5, &estado));
    EXPECT_EQ(estado, 404);
    tienda.Responder("DELETE", "/api/customers/6", 200, "");
    EXPECT_TRUE(t.Clientes->Delete(6, &estado));
    EXPECT_EQ(estado, 200);
    // The offset of 1 skips the schema request. Deleting id 0 has left no trace between the two.
    EXPECT_EQ(tienda.Peticiones().mid(antes + 1), (QStringList{"DELETE /api/customers/5", "DELETE /api/customers/6"}));
}

TEST_F(TiendaEnLinea, ImagenEnFormularioMultiparte) {
    vkt::test::CarpetaTemporal carpeta;
    const QString foto = carpeta.Fichero("photo.PNG");
    // The length is given because the data is binary. The literal has 8 + 7 + 2 + 2 = 19 bytes and
    // the 20 takes in its final zero too. The line break followed by dashes looks like the start
    // of a multipart boundary and must not cut the part short.
    const QByteArray bytes("\x89PNG\r\n\x1a\n-datos-\r\n--", 20);
    vkt::test::EscribirBytes(foto, bytes);
    tienda.Responder("POST", "/api/images/products/5", 200, Objeto("image", "<id>31</id>"));
    TPrestashop& t = Tienda();
    TProductoPrestashop p;
    // The product still has id 0, so there is no address to upload to: the result is -1 and
    // nothing is sent.
    EXPECT_EQ(t.Productos->SubirImagen(foto, "products", p, t.Productos->UrlFriendly, kClave), -1);
    EXPECT_TRUE(tienda.Registro().isEmpty());
    p.Id = 5;
    EXPECT_EQ(t.Productos->SubirImagen(foto, "products", p, t.Productos->UrlFriendly, kClave), 1);
    // A file that cannot be found also gives -1 before any request, which the final count of one
    // request confirms.
    EXPECT_EQ(t.Productos->SubirImagen(carpeta.Fichero("no-existe.jpg"), "products", p, t.Productos->UrlFriendly, kClave), -1);
    const QJsonObject s = Peticion(0);
    EXPECT_EQ(s["ruta"].toString(), "/api/images/products/5");
    EXPECT_TRUE(s["tipo"].toString().startsWith("multipart/form-data; boundary="));
    const QJsonArray partes = s["partes"].toArray();
    // An assertion that stops the test, because the lines below read the first part.
    ASSERT_EQ(partes.size(), 1);
    EXPECT_EQ(partes[0].toObject()["nombre"].toString(), "image");
    EXPECT_EQ(partes[0].toObject()["fichero"].toString(), "photo.PNG");
    // The type is made from the extension as it is written in the file name, capitals included:
    // photo.PNG gives image/PNG.
    EXPECT_EQ(partes[0].toObject()["tipo"].toString(), "image/PNG");
    EXPECT_EQ(partes[0].toObject()["tam"].toInt(), bytes.size());
    EXPECT_EQ(tienda.Registro().size(), 1);
}

// Saving a product takes two rounds. The product is created first; its reply brings stock record
// 33, which is read, merged into the blank stock schema and sent back with the new quantity. The
// order is forced, since the stock record is not known until the product exists.
TEST_F(TiendaEnLinea, GuardarProductoConCaracteristicasYExistencias) {
    tienda.Responder("GET", "/api/products", 200, kEsquemaProducto);
    tienda.Responder("POST", "/api/products", 201, Producto(40, 33));
    tienda.Responder("GET", "/api/stock_availables/33", 200, Existencias(33, 40, 0));
    tienda.Responder("GET", "/api/stock_availables", 200, kEsquemaExistencias);
    tienda.Responder("PUT", "/api/stock_availables/33", 200, Existencias(33, 40, 17));
    TPrestashop& t = Tienda();
    TProductoPrestashop p = t.Productos->GetTemplate();
    p.Name = QStringLiteral("Silla");
    p.PrecioConIva = 1234.5;
    // In binary this sum is 0.30000000000000004. It must be sent as "0.3", which fails if the
    // price is written with all its digits.
    p.PrecioMayorista = 0.1 + 0.2;
    // Categories is left empty, so the main category alone fills the category list of the body.
    p.CategoriaPrincipal = 12;
    p.Existencias = 17;
    p.Activo = true;
    // This number travels in id_manufacturer, as checked below.
    p.IdInterno = 880;
    // Each call adds a pair of feature and value. The three pairs have to come out as three items
    // in this same order.
    AnadirCaracteristicaProducto(p, 4, 40);
    AnadirCaracteristicaProducto(p, 5, 51);
    AnadirCaracteristicaProducto(p, 6, 62);
    const TProductoPrestashop r = t.Productos->Save(p);
    EXPECT_EQ(r.Error, 0) << r.TextoError.toStdString();
    EXPECT_EQ(r.Id, 40);
    EXPECT_EQ(r.IdStock, 33);
    EXPECT_DOUBLE_EQ(r.PrecioConIva, 1234.5);

    EXPECT_EQ(tienda.Peticiones(),
              (QStringList{"GET /api/products?schema=blank", "POST /api/products", "GET /api/stock_availables/33",
                           "GET /api/stock_availables?schema=blank", "PUT /api/stock_availables/33"}));
    const QString cuerpo = Peticion(1)["cuerpo"].toString();
    EXPECT_EQ(XPath(cuerpo, "/prestashop/product/id"), QStringList{});
    EXPECT_EQ(XPath(cuerpo, "/prestashop/product/price"), QStringList{"1234.5"});
    EXPECT_EQ(XPath(cuerpo, "/prestashop/product/wholesale_price"), QStringList{"0.3"});
    EXPECT_EQ(XPath(cuerpo, "/prestashop/product/id_manufacturer"), QStringList{"880"});
    EXPECT_EQ(XPath(cuerpo, "/prestashop/product/active"), QStringList{"1"});
    // Nothing in the product sets the state, so the 1 of the schema has to survive.
    EXPECT_EQ(XPath(cuerpo, "/prestashop/product/state"), QStringList{"1"});
    // With no position set the element is removed, not sent empty. The next test sets it to 3 and
    // finds it in the body.
    EXPECT_EQ(XPath(cuerpo, "/prestashop/product/position_in_category"), QStringList{});
    const char* caracteristicas = "/prestashop/product/associations/product_features/product_feature";
    EXPECT_EQ(XPath(cuerpo, (std::string(caracteristicas) + "/id").c_str()), (QStringList{"4", "5", "6"}));
    EXPECT_EQ(XPath(cuerpo, (std::string(caracteristicas) + "/id_feature_value").c_str()),
              (QStringList{"40", "51", "62"}));
    EXPECT_EQ(XPath(cuerpo, (std::string(caracteristicas) + "/custom").c_str()), (QStringList{"", "", ""}));
    // XPath counts from 1. For each of the three feature items, name() of its three children shows
    // that the copies keep the order of the schema.
    for (const char* i : {"1", "2", "3"}) {
        QStringList hijos;
        for (const char* j : {"1", "2", "3"})
            hijos += XPath(cuerpo, (std::string("name(") + caracteristicas + "[" + i + "]/*[" + j + "])").c_str());
        EXPECT_EQ(hijos, (QStringList{"id", "custom", "id_feature_value"})) << i;
    }
    EXPECT_EQ(XPath(cuerpo, "/prestashop/product/associations/categories/category/id"), QStringList{"12"});
    // The fifth request is the stock update. Its quantity is the product's 17, while out_of_stock
    // keeps the 2 of the record that was read.
    const QString stock = Peticion(4)["cuerpo"].toString();
    EXPECT_EQ(XPath(stock, "/prestashop/stock_available/id"), QStringList{"33"});
    EXPECT_EQ(XPath(stock, "/prestashop/stock_available/quantity"), QStringList{"17"});
    EXPECT_EQ(XPath(stock, "/prestashop/stock_available/id_product"), QStringList{"40"});
    EXPECT_EQ(XPath(stock, "/prestashop/stock_available/out_of_stock"), QStringList{"2"});
}

TEST_F(TiendaEnLinea, GuardarProductoCuandoFallaLaTiendaOLasExistencias) {
    tienda.Responder("GET", "/api/products", 200, kEsquemaProducto);
    ReglaTienda refusal;
    refusal.Metodo = "PUT";
    refusal.Ruta = "/api/products/40";
    refusal.Estado = 400;
    refusal.Cuerpo = Errores({{41, "Precio no válido"}});
    // The refusal answers once, and after that the 200 registered behind it takes over. The same
    // product can so be refused first and accepted on the second save.
    refusal.Veces = 1;
    tienda.Responder(refusal);
    tienda.Responder("PUT", "/api/products/40", 200, Producto(40, 33));
    tienda.Responder("GET", "/api/stock_availables/33", 200, Existencias(33, 40, 0));
    tienda.Responder("GET", "/api/stock_availables", 200, kEsquemaExistencias);
    tienda.Responder("PUT", "/api/stock_availables/33", 500, Errores({{7, "Sin existencias"}}));
    TPrestashop& t = Tienda();
    TProductoPrestashop p;
    p.Id = 40;
    p.PosicionEnCategoria = 3;
    // Given explicitly, the categories go out as one item each, 5 and 6, from the single blank
    // item of the schema.
    p.Categories = {5, 6};
    const TProductoPrestashop rechazado = t.Productos->Save(p);
    // After a refused product the stock is not touched: only the schema and the PUT have been
    // sent.
    EXPECT_EQ(rechazado.Error, 7);
    EXPECT_EQ(rechazado.TextoError, "(POST/PUT): (41) Precio no válido");
    EXPECT_EQ(tienda.Peticiones(), (QStringList{"GET /api/products?schema=blank", "PUT /api/products/40"}));
    const QString cuerpo = Peticion(1)["cuerpo"].toString();
    EXPECT_EQ(XPath(cuerpo, "/prestashop/product/id"), QStringList{"40"});
    EXPECT_EQ(XPath(cuerpo, "/prestashop/product/position_in_category"), QStringList{"3"});
    EXPECT_EQ(XPath(cuerpo, "/prestashop/product/associations/categories/category/id"), (QStringList{"5", "6"}));
    // no pairs: the schema's feature item stays as it was
    EXPECT_EQ(XPath(cuerpo, "/prestashop/product/associations/product_features/product_feature/id"), QStringList{""});

    const TProductoPrestashop sinStock = t.Productos->Save(p);
    // The product was saved and only its stock failed, so this error has its own code and the ids
    // 40 and 33 are kept, unlike a refused save. A caller can tell that the product exists and
    // that just the quantity is pending.
    EXPECT_EQ(sinStock.Error, ErrorExistencias);
    EXPECT_EQ(sinStock.Id, 40);
    EXPECT_EQ(sinStock.IdStock, 33);
    EXPECT_EQ(sinStock.EstadoHttp, 500);
    // The prefixes show the path of the failure: the stock step, then the sending, then the shop's
    // own code and text.
    EXPECT_EQ(sinStock.TextoError, "(Existencias): (POST/PUT): (7) Sin existencias");
}

TEST_F(TiendaEnLinea, ProvinciaDeLaDireccion) {
    tienda.Responder("GET", "/api/addresses/1", 200,
                     Objeto("address", "<id>1</id><id_state>342</id_state><postcode>0</postcode><city>Getafe</city>"));
    // 344 lies just above the last state with a province, so the name must be empty and not a
    // reading past the end of the table.
    tienda.Responder("GET", "/api/addresses/2", 200,
                     Objeto("address", "<id>2</id><id_state>344</id_state><postcode></postcode>"));
    TPrestashop& t = Tienda();
    const TClienteDireccionPrestashop madrid = t.ClienteDirecciones->Get(1);
    EXPECT_EQ(madrid.Provincia, "Madrid");
    EXPECT_EQ(madrid.Poblacion, "Getafe");
    EXPECT_EQ(t.ClienteDirecciones->Get(2).Provincia, "");
    // Address 3 has no reply. The province must stay empty and not be worked out from an address
    // that was not read.
    const TClienteDireccionPrestashop falta = t.ClienteDirecciones->Get(3);
    EXPECT_EQ(falta.Error, 1);
    EXPECT_EQ(falta.Provincia, "");
    // Both sides of the lower limit are tried, 312 without a name and 313 with the first one, and
    // also 343 at the upper end and 0 for an address without a state.
    const std::pair<int, const char*> tabla[] = {{312, ""}, {313, "A Coruña"}, {314, "Álava"}, {343, "Málaga"}, {0, ""}};
    for (const auto& [id, nombre] : tabla)
        EXPECT_EQ(TPrestashop::RClienteDirecciones::ProvinciaDeEstado(id), QString::fromUtf8(nombre)) << id;
}

// Deletion goes through the list in order and stops at the first failure: 8 is deleted, 9 fails
// and 11 is not tried.
TEST_F(TiendaEnLinea, BorrarPreciosEspecialesDeUnProducto) {
    ReglaTienda lista;
    lista.Ruta = "/api/specific_prices";
    lista.Consulta = QStringLiteral("sort=[id_ASC]&filter[id_product]=5");
    lista.Cuerpo = Lista("specific_prices", Items("specific_price", {8, 9, 11}));
    tienda.Responder(lista);
    // The two rules share a path and differ only in the query, which decides the product that each
    // one answers for.
    lista.Consulta = QStringLiteral("sort=[id_ASC]&filter[id_product]=6");
    lista.Cuerpo = Lista("specific_prices", "");
    tienda.Responder(lista);
    tienda.Responder("DELETE", "/api/specific_prices/8", 200, "");
    tienda.Responder("DELETE", "/api/specific_prices/9", 500, "");
    TPrestashop& t = Tienda();
    EXPECT_FALSE(t.ProductSpecialPrice->DeleteAllProducto(5));
    EXPECT_EQ(tienda.Peticiones(),
              (QStringList{"GET /api/specific_prices?sort=[id_ASC]&filter[id_product]=5",
                           "DELETE /api/specific_prices/8", "DELETE /api/specific_prices/9"}));
    // With no special prices there is nothing to delete, and that counts as success.
    EXPECT_TRUE(t.ProductSpecialPrice->DeleteAllProducto(6));
    EXPECT_FALSE(t.ProductSpecialPrice->DeleteAllProducto(7));  // the list fails
    // Three requests for product 5 and one list each for products 6 and 7 make five.
    EXPECT_EQ(tienda.Registro().size(), 5);
}

// The change takes four requests: the order is read, sent back with its new state, and then a
// history entry is created from its own blank schema.
TEST_F(TiendaEnLinea, CambiarEstadoDelPedido) {
    tienda.Responder("GET", "/api/orders/5", 200,
                     Objeto("order", "<id>5</id><id_customer>2</id_customer><current_state>3</current_state>"
                                     "<reference>XKBKNABJK</reference>"));
    tienda.Responder("PUT", "/api/orders/5", 200, Objeto("order", "<id>5</id><current_state>4</current_state>"));
    tienda.Responder("GET", "/api/order_histories", 200, kEsquemaHistoria);
    tienda.Responder("POST", "/api/order_histories", 201,
                     Objeto("order_history", "<id>70</id><id_order>5</id_order><id_order_state>4</id_order_state>"));
    TPrestashop& t = Tienda();
    EXPECT_TRUE(t.Pedidos->UpdateOrderState(5, 4));
    EXPECT_EQ(tienda.Peticiones(), (QStringList{"GET /api/orders/5", "PUT /api/orders/5",
                                                "GET /api/order_histories?schema=blank", "POST /api/order_histories"}));
    const QString pedido = Peticion(1)["cuerpo"].toString();
    EXPECT_EQ(XPath(pedido, "/prestashop/order/current_state"), QStringList{"4"});
    // The reference was not part of the change. Finding it in the body shows that the whole order
    // is sent back and not only the new state.
    EXPECT_EQ(XPath(pedido, "/prestashop/order/reference"), QStringList{"XKBKNABJK"});
    const QString historia = Peticion(3)["cuerpo"].toString();
    EXPECT_EQ(XPath(historia, "/prestashop/order_history/id"), QStringList{});
    EXPECT_EQ(XPath(historia, "/prestashop/order_history/id_order"), QStringList{"5"});
    EXPECT_EQ(XPath(historia, "/prestashop/order_history/id_order_state"), QStringList{"4"});

    // an order the shop does not have: no update, no history
    EXPECT_FALSE(t.Pedidos->UpdateOrderState(6, 4));
    EXPECT_EQ(tienda.Peticiones().mid(4), QStringList{"GET /api/orders/6"});
}

// The old images are listed before the upload, so that the new one is not among those to delete,
// and they are deleted only after the shop has accepted it. In any other order a refused upload
// could leave the product without images.
TEST_F(TiendaEnLinea, SustituirImagenesSoloTrasAceptarLaNueva) {
    vkt::test::CarpetaTemporal carpeta;
    const QString foto = carpeta.Fichero("nueva.jpg");
    vkt::test::EscribirBytes(foto, QByteArray("JPEG"));
    tienda.Responder("GET", "/api/images/products/5", 200, Lista("image", Items("declination", {1, 2})));
    tienda.Responder("POST", "/api/images/products/5", 200, Objeto("image", "<id>3</id>"));
    tienda.Responder("DELETE", "/api/images/products/5/1", 200, "");
    tienda.Responder("DELETE", "/api/images/products/5/2", 200, "");
    tienda.Responder("GET", "/api/images/products/6", 200, Lista("image", Items("declination", {4})));
    tienda.Responder("POST", "/api/images/products/6", 500, "");
    TPrestashop& t = Tienda();
    EXPECT_EQ(t.Productos->UploadImage(foto, 5), 1);
    EXPECT_EQ(tienda.Peticiones(),
              (QStringList{"GET /api/images/products/5?sort=[id_ASC]", "POST /api/images/products/5",
                           "DELETE /api/images/products/5/1", "DELETE /api/images/products/5/2"}));
    // a refused upload leaves the product its images
    EXPECT_EQ(t.Productos->UploadImage(foto, 6), -1);
    // Image 4 was listed and the upload failed, so there must be no DELETE after the POST.
    EXPECT_EQ(tienda.Peticiones().mid(4),
              (QStringList{"GET /api/images/products/6?sort=[id_ASC]", "POST /api/images/products/6"}));
    // product 0: the listing runs, nothing is uploaded or deleted
    EXPECT_EQ(t.Productos->UploadImage(foto, 0), -1);
    EXPECT_EQ(tienda.Peticiones().mid(6), QStringList{"GET /api/images/products/0?sort=[id_ASC]"});
}

TEST_F(TiendaEnLinea, TiendaQueNoContestaOCortaLaRespuesta) {
    ReglaTienda lenta;
    lenta.Ruta = "/api/products/1";
    // Far above the limit set below, so the client has to give up by itself before this answer
    // comes.
    lenta.Retraso = 30;
    lenta.Cuerpo = Producto(1, 2);
    tienda.Responder(lenta);
    ReglaTienda rota;
    rota.Ruta = "/api/products/2";
    rota.Roto = true;
    rota.Cuerpo = Producto(2, 3);
    tienda.Responder(rota);
    EstablecerLimiteTienda(2);
    TPrestashop& t = Tienda();
    QElapsedTimer reloj;
    reloj.start();
    const TProductoPrestashop r = t.Productos->Get(1);
    // Elapsed time is in milliseconds. The bound leaves a wide margin over the limit for a slow
    // machine, but still catches a client that waits for the whole reply.
    EXPECT_LT(reloj.elapsed(), 10000);
    EXPECT_EQ(r.Error, 1);
    EXPECT_FALSE(r.TextoError.isEmpty());
    // A reply that breaks off gives the same error 1 as one that does not arrive, and none of its
    // content is used.
    EXPECT_EQ(t.Productos->Get(2).Error, 1);
    EXPECT_FALSE(t.Pedidos->UpdateOrderState(1, 2));  // 404: inactive document
}

TEST_F(TiendaEnLinea, CertificadoVerificadoYHttpSoloSiSePide) {
    tienda.Responder("GET", "/api/categories/3", 200, Objeto("category", "<id>3</id>"));
    // without the test authority the shop's certificate is not trusted:
    // nothing reaches it
    EstablecerFicheroCATienda(QString());
    // A new client is built after each change of the CA file.
    EXPECT_EQ(Tienda().Categorias->Get(3).Error, 1);
    EXPECT_TRUE(tienda.Registro().isEmpty());
    EstablecerFicheroCATienda(tienda.FicheroCA());
    EXPECT_EQ(Tienda().Categorias->Get(3).Id, 3);

    // plain HTTP when asked for: the key as the address's user part and in
    // the Authorization header
    TPrestashop plana(tienda.DireccionSinCifrar(), kClave, false, false, 1);
    // The fourth argument, false here, is what selects plain HTTP.
    EXPECT_TRUE(plana.GetUrlBase().startsWith("http://" + kClave + "@127.0.0.1:"));
    EXPECT_EQ(plana.Categorias->Get(3).Id, 3);
    // Index 1, because the attempt without the CA file left nothing in the record: 0 is the
    // encrypted request and this is the second to arrive.
    EXPECT_EQ(Peticion(1)["autorizacion"].toString(), "Basic " + (kClave + ":").toUtf8().toBase64());
}
