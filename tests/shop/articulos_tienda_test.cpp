// The online-shop page of the articles form against the mock shop of
// scripts/peers/tienda.sh, over a company on desktop tables and on the
// Firebird server: the published stock, the checks before a save, the upload
// after it (creation, update, a product the shop lost, a failed stock
// update), the removal of an unpublished or deleted article and its refusal.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTest>

#include "masters/TF09.h"
#include "masters/TiendaArticulos.h"
#include "recordbar/Barra.h"
#include "rules/MovimientosStock.h"
#include "rules/ParametrosActual.h"
#include "shop/ArticulosTienda.h"
#include "shop/Prestashop.h"
#include "shop/TiendaPrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Drives the articles form by loading an article, changing its controls and saving or deleting
// through the record bar, then compares the stored row, the messages shown and the requests the
// shop logged. The fixture fills the global shop parameters and registers the shop hooks before a
// form exists, because both are shared state that the form works from. Shop answers are registered
// before the form acts, and the tests count on the order of the logged requests. The final test
// needs neither shop nor database and only exercises the calculation of the published stock.
const QString kEsquemaProducto = Objeto(
    "product",
    "<id></id><id_manufacturer></id_manufacturer><id_category_default></id_category_default><price></price>"
    "<active></active><show_price></show_price><name><language id=\"3\"></language></name>"
    "<description><language id=\"3\"></language></description>"
    "<associations><categories><category><id></id></category></categories>"
    "<product_features><product_feature><id></id><custom></custom><id_feature_value></id_feature_value>"
    "</product_feature></product_features>"
    "<stock_availables><stock_available><id></id><id_product_attribute></id_product_attribute>"
    "</stock_available></stock_availables></associations>");

// Blank stock document, served only for the schema=blank query. The upload asks for it after
// reading the current stock record and before sending the new quantity.
const QString kEsquemaExistencias = Objeto(
    "stock_available",
    "<id></id><id_product></id_product><id_product_attribute></id_product_attribute><id_shop></id_shop>"
    "<quantity></quantity><depends_on_stock></depends_on_stock><out_of_stock></out_of_stock>");

// The stock record id 33 inside the associations matters: after the creation the client goes on to
// read /api/stock_availables/33, and this answer is where that number appears.
QString Producto(int id) {
    return Objeto("product", QStringLiteral("<id>%1</id><price>25</price><name><language id=\"3\">Silla</language>"
                                            "</name><associations><stock_availables><stock_available><id>33</id>"
                                            "</stock_available></stock_availables></associations>")
                                 .arg(id));
}

// Ids 33 and 40 must agree with Producto(40) and with the paths registered below; only the
// quantity varies.
QString Existencias(int cantidad) {
    return Objeto("stock_available", QStringLiteral("<id>33</id><id_product>40</id_product><id_product_attribute>0"
                                                    "</id_product_attribute><id_shop>1</id_shop><quantity>%1</quantity>"
                                                    "<depends_on_stock>0</depends_on_stock><out_of_stock>2</out_of_stock>")
                                         .arg(cantidad));
}

// With the defaults the rule answers without limit and whatever the query is. A consulta restricts
// it to one query, which is how schema=blank gets its own answer on a collection path.
ReglaTienda Regla(const char* metodo, const QString& ruta, int estado, const QString& cuerpo, int veces = 0,
                  std::optional<QString> consulta = std::nullopt) {
    ReglaTienda r;
    r.Metodo = metodo;
    r.Ruta = ruta;
    r.Estado = estado;
    r.Cuerpo = cuerpo;
    r.Veces = veces;
    r.Consulta = consulta;
    return r;
}

// The shop's answers to a product's creation as product 40 and to its
// updates, with its stock record 33.
void TiendaDeProductos(const TiendaSimulada& t, int EstadoExistencias = 200) {
    // EstadoExistencias changes only the final PUT. With 500 the product has already been created
    // as 40 when the stock update fails, so a test can see what survives a half-finished upload.
    for (const ReglaTienda& r :
         {Regla("GET", "/api/products", 200, kEsquemaProducto, 0, QStringLiteral("schema=blank")),
          Regla("POST", "/api/products", 201, Producto(40)), Regla("GET", "/api/products/40", 200, Producto(40)),
          Regla("PUT", "/api/products/40", 200, Producto(40)), Regla("GET", "/api/stock_availables/33", 200, Existencias(0)),
          Regla("GET", "/api/stock_availables", 200, kEsquemaExistencias, 0, QStringLiteral("schema=blank")),
          Regla("PUT", "/api/stock_availables/33", EstadoExistencias,
                EstadoExistencias == 200 ? Existencias(5) : Errores({{0, "Internal error"}}))})
        t.Responder(r);
}

// Fixture with one article, number 7, ready to be published. GoogleTest builds a new fixture for
// each test, so the shop session and its request log start empty each time.
class ArticulosTienda : public EmpresaStock {
protected:
    void SetUp() override {
        if (!tienda.Disponible()) GTEST_SKIP() << "mock shop not started (run scripts/test.sh)";
        VKT_PREPARAR(VKT_FICHEROS_STOCK, 4, 8, 11, 12, 13, 46, 125, 130, 131, 132, 133);
        // The parameters are one global object. They are copied first and then reset to defaults,
        // so the values set below do not mix with what an earlier test left there.
        guardados = ParametrosActual();
        ParametrosActual() = RParametrosActual{};
        RParametrosActual& p = ParametrosActual();
        p.SiTiendaOnline = true;
        p.PlataformaTiendaOnline = 1;
        p.SubidaAutomaticaTiendaOnline = true;
        p.URLTiendaOnline = tienda.Direccion();
        p.ApikeyTiendaOnline = QStringLiteral("CLAVE0123456789");
        // Tariff 2 goes with the PRE2 price given to the article below: PRE2 = 25 is the price
        // expected in the uploaded document.
        p.TarifaTiendaOnline = 2;
        p.ExistenciasRealesTiendaOnline = true;
        p.PorExitenciasTiendaOnline = 50;
        // The CA file and the limit are settings of the shop client as a whole, not of this
        // fixture, which is why TearDown has to set both again.
        shop::EstablecerFicheroCATienda(tienda.FicheroCA());
        shop::EstablecerLimiteTienda(2);
        // Connects the shop code to the articles form. TearDown undoes it by assigning an empty
        // GanchosTiendaArticulos, so later tests see a form without shop hooks.
        RegistrarArticulosTienda();
        Almacenes({1});
        Fila(130, {{"COD", 1}, {"NOM", "Sillas"}, {"IDCAT", 12}});
        Fila(131, {{"COD", 1}, {"NOM", "Color"}, {"IDCAR", 4}});
        Fila(131, {{"COD", 2}, {"NOM", "Talla"}, {"IDCAR", 5}});
        Fila(132, {{"CAR", 1}, {"COD", 1}, {"NOM", "Rojo"}, {"IDTIE", 40}});
        // The value XL has shop id 0 although its feature has id 5. Article 7 carries both Rojo
        // and XL, so the upload has one pair it can send (4, 40) and one it must leave out.
        Fila(132, {{"CAR", 2}, {"COD", 1}, {"NOM", "XL"}, {"IDTIE", 0}});
        Articulo(7, "Silla");
        Insertar("UPDATE " + Tabla(9) + " SET BAR = 'X7', PRE2 = 25, CAT = 1 WHERE COD = 7", {});
        // An entry of 10 units in warehouse 1 gives the real stock. At the 50 percent set above, 5
        // units are published.
        Poner({{Mov::Entrada, 7, 1, 20240101, 10}});
        Fila(133, {{"COD", 7}, {"LIN", 1}, {"CAR", 1}, {"VCAR", 1}});
        Fila(133, {{"COD", 7}, {"LIN", 2}, {"CAR", 2}, {"VCAR", 1}});
    }
    void TearDown() override {
        // The form goes first, while the hooks, the parameters and the company it works with are
        // still in place. The base class closes its part last.
        forma.reset();
        TiendaArticulos() = GanchosTiendaArticulos{};
        shop::EstablecerFicheroCATienda(QString());
        shop::EstablecerLimiteTienda(10);
        ParametrosActual() = guardados;
        EmpresaStock::TearDown();
    }
    // May be called again within a test, as the loop over lost products does: the assignment then
    // destroys the previous form, and control pointers taken from it are no longer valid.
    void Abrir() {
        forma = std::make_unique<TF09>();
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
        forma->Barra1->Inicializar(false, false);
    }
    // The control belongs to the form; look it up again after Abrir instead of keeping the
    // pointer.
    TEntrada* C(const char* n) const { return forma->Controles[n]; }
    // Sets the code and reports that the key field was left, which is what makes the form load the
    // record. Controls changed earlier but not saved are replaced by the stored values.
    void Leer(int codigo) {
        C("Codigo")->SetVe(codigo);
        forma->Barra1->SalidaCampoClave(1, C("Codigo"));
    }
    // PROINT and IDART of article 7 as stored.
    std::pair<QString, int> Guardado() {
        // Reads the table and not the form, so it shows what was really saved. A missing row gives
        // -1, which cannot be confused with the 0 of an article without shop id; trimming makes
        // trailing blanks irrelevant.
        const auto f = Filas("SELECT PROINT, IDART FROM " + Tabla(9) + " WHERE COD = 7");
        if (f.empty()) return {"(none)", -1};
        return {f[0][0].toString().trimmed(), f[0][1].toInt()};
    }
    QString Mensajes() const { return avisos.Mensajes.join(" // "); }

    TiendaSimulada tienda;
    std::unique_ptr<TF09> forma;
    RParametrosActual guardados;
};

// One article goes through creation, update, withdrawal and a save that does not concern the shop.
// The same session serves all the steps, so the request log keeps growing and each check looks at
// its own slice.
TEST_P(ArticulosTienda, PublicarActualizarYRetirar) {
    TiendaDeProductos(tienda);
    tienda.Responder("DELETE", "/api/products/40", 200, "");
    Abrir();
    Leer(7);
    // The shop page stays hidden while the article is unmarked and appears once the change handler
    // has run.
    EXPECT_FALSE(forma->Cuaderno->isTabVisible(7));
    C("SiTiendaOnline")->SetText("*");
    forma->SiTiendaOnlineChange();
    EXPECT_TRUE(forma->Cuaderno->isTabVisible(7));
    // Half the real stock of 10 is published, and the user cannot change it.
    EXPECT_DOUBLE_EQ(C("ExistenciasTiendaOnline")->V(), 5);
    EXPECT_FALSE(C("ExistenciasTiendaOnline")->isEnabled());
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Guardado(), (std::pair<QString, int>{"*", 40}));
    // The order follows from the data: the blank schema is needed to build the product, the answer
    // to the POST brings id 40 and stock record 33, and that record is read before it is
    // rewritten. The positions 1 and 4 used below depend on this list.
    EXPECT_EQ(tienda.Peticiones(),
              (QStringList{"GET /api/products?schema=blank", "POST /api/products", "GET /api/stock_availables/33",
                           "GET /api/stock_availables?schema=blank", "PUT /api/stock_availables/33"}));
    const QJsonArray r = tienda.Registro();
    const QString producto = r.at(1).toObject()["cuerpo"].toString();
    EXPECT_EQ(XPath(producto, "/prestashop/product/price"), QStringList{"25"});
    // The article holds local category 1; the document must carry 12, the shop id stored in that
    // category's IDCAT.
    EXPECT_EQ(XPath(producto, "/prestashop/product/id_category_default"), QStringList{"12"});
    EXPECT_EQ(XPath(producto, "/prestashop/product/id_manufacturer"), QStringList{"7"});
    // Only the value with a shop id is sent, paired with its feature's shop id.
    const char* pares = "/prestashop/product/associations/product_features/product_feature";
    EXPECT_EQ(XPath(producto, (std::string(pares) + "/id").c_str()), QStringList{"4"});
    EXPECT_EQ(XPath(producto, (std::string(pares) + "/id_feature_value").c_str()), QStringList{"40"});
    EXPECT_EQ(XPath(r.at(4).toObject()["cuerpo"].toString(), "/prestashop/stock_available/quantity"), QStringList{"5"});

    // The next save updates the same product.
    Leer(7);
    EXPECT_EQ(C("IDTiendaOnline")->Ve(), 40);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    // Skips the five requests of the first save and takes the next three. The stored id 40 is
    // looked up first and, as the shop still has it, a PUT follows instead of a second POST. Later
    // requests of this save are not compared.
    EXPECT_EQ(tienda.Peticiones().mid(5, 3).join(", "),
              "GET /api/products/40, GET /api/products?schema=blank, PUT /api/products/40");
    EXPECT_EQ(Guardado(), (std::pair<QString, int>{"*", 40}));

    // Unmarked, the article leaves the shop; it keeps its shop id.
    Leer(7);
    C("SiTiendaOnline")->SetText("");
    // Taken before the save, so the check does not depend on how many requests the update needed.
    const qsizetype antes = tienda.Peticiones().size();
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(tienda.Peticiones().mid(antes), QStringList{"DELETE /api/products/40"});
    EXPECT_EQ(Guardado(), (std::pair<QString, int>{"", 40}));
    // An article not in the shop is saved without a word to it.
    Leer(7);
    C("Nombre")->SetText("Silla baja");
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    // The one extra request is the DELETE of the previous save, so the change of name added none,
    // although the article still has shop id 40.
    EXPECT_EQ(tienda.Peticiones().size(), antes + 1);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << Mensajes().toStdString();
}

// Published, unpublished (the shop deletes the product, the article keeps
// its shop id) and then deleted: the shop answers 404 to the second delete,
// and the article is deleted all the same. Unmarking a product the shop has
// already lost leaves the article without a shop id.
TEST_P(ArticulosTienda, RetiradoYBorradoAunqueLaTiendaYaNoLoTenga) {
    TiendaDeProductos(tienda);
    // The rule is used up after one answer. The second DELETE of product 40 finds no rule and gets
    // the 404 this test needs.
    tienda.Responder(Regla("DELETE", "/api/products/40", 200, "", 1));
    Abrir();
    Leer(7);
    C("SiTiendaOnline")->SetText("*");
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Guardado(), (std::pair<QString, int>{"*", 40}));
    // Path and status of the DELETE requests, read from the log at each call, so that the test
    // sees what the shop answered and not just what was asked.
    const auto borrados = [&] {
        QStringList r;
        for (const QJsonValue& v : tienda.Registro()) {
            const QJsonObject o = v.toObject();
            if (o["metodo"].toString() == "DELETE")
                r << o["ruta"].toString() + " " + QString::number(o["estado"].toInt());
        }
        return r;
    };
    Leer(7);
    C("SiTiendaOnline")->SetText("");
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Guardado(), (std::pair<QString, int>{"", 40}));
    EXPECT_EQ(borrados(), QStringList{"/api/products/40 200"});
    Leer(7);
    EXPECT_TRUE(forma->Barra1->BorradoMaestro(false)) << Mensajes().toStdString();
    EXPECT_EQ(Guardado().second, -1);
    // Shop id 40 was kept after the withdrawal, so deleting the article asks the shop once more.
    // The 404 counts as already removed: the row goes and no message appears.
    EXPECT_EQ(borrados(), (QStringList{"/api/products/40 200", "/api/products/40 404"}));
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << Mensajes().toStdString();

    Articulo(8, "Mesa");
    // Marked as published directly in the table, so nothing is uploaded. No rule knows product 77,
    // and its first DELETE already gets 404.
    Insertar("UPDATE " + Tabla(9) + " SET PROINT = '*', IDART = 77, CAT = 1, BAR = 'X8' WHERE COD = 8", {});
    Leer(8);
    C("SiTiendaOnline")->SetText("");
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    const auto f = Filas("SELECT PROINT, IDART FROM " + Tabla(9) + " WHERE COD = 8");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0][0].toString().trimmed(), "");
    // After a 404 the id is cleared to 0, whereas the withdrawal confirmed with 200 above left 40
    // in place.
    EXPECT_EQ(f[0][1].toInt(), 0);
    EXPECT_EQ(borrados().last(), "/api/products/77 404");
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << Mensajes().toStdString();
}

// Two kinds of refusal: missing settings, which stop the save before the shop is asked, and a shop
// error, which blocks both the withdrawal and the deletion.
TEST_P(ArticulosTienda, ComprobacionesYRechazosDeLaTienda) {
    const QString error = Errores({{0, "Internal error"}});
    // Two rules for the same request: the first gives 500 twice, once for the refused save and
    // once for the refused deletion, and the third DELETE then reaches the 200 below.
    tienda.Responder(Regla("DELETE", "/api/products/40", 500, error, 2));
    tienda.Responder("DELETE", "/api/products/40", 200, "");
    Abrir();
    struct Caso {
        const char* Nombre;
        int Categoria, Tarifa;
        QString Mensaje;
    };
    for (const Caso& c : {Caso{"no category", 0, 2, "Se debe de especificar la categoria en la tienda online / "},
                          Caso{"no tariff", 1, 0, "Se debe de especificar la tarifa de venta para la tienda online / "}}) {
        SCOPED_TRACE(c.Nombre);
        // Changed while the form is open, so the check has to use the parameter as it is at the
        // time of saving.
        ParametrosActual().TarifaTiendaOnline = c.Tarifa;
        Leer(7);
        C("SiTiendaOnline")->SetText("*");
        C("CategoriaTiendaOnline")->SetVe(c.Categoria);
        avisos.Mensajes.clear();
        EXPECT_FALSE(forma->Barra1->Grabacion());
        EXPECT_EQ(avisos.Mensajes, QStringList{c.Mensaje});
        EXPECT_EQ(Guardado(), (std::pair<QString, int>{"", 0}));
    }
    EXPECT_TRUE(tienda.Peticiones().isEmpty());
    ParametrosActual().TarifaTiendaOnline = 2;

    // A published article the shop will not remove stays published...
    Insertar("UPDATE " + Tabla(9) + " SET PROINT = '*', IDART = 40 WHERE COD = 7", {});
    Leer(7);
    C("SiTiendaOnline")->SetText("");
    avisos.Mensajes.clear();
    EXPECT_FALSE(forma->Barra1->Grabacion());
    EXPECT_EQ(avisos.Mensajes, QStringList{"Se ha producido un error al borrar el articulo de la tienda online / "});
    EXPECT_EQ(Guardado(), (std::pair<QString, int>{"*", 40}));
    // ... and is not deleted.
    Leer(7);
    avisos.Mensajes.clear();
    EXPECT_FALSE(forma->Barra1->BorradoMaestro(false));
    EXPECT_EQ(avisos.Mensajes, QStringList{"Se ha producido un error al borrar en la tienda online / "});
    EXPECT_EQ(Guardado(), (std::pair<QString, int>{"*", 40}));
    // Removed from the shop first, it is deleted.
    Leer(7);
    EXPECT_TRUE(forma->Barra1->BorradoMaestro(false)) << Mensajes().toStdString();
    EXPECT_EQ(Guardado().second, -1);
}

// Both cases must end with the article stored as product 40: one starts from an id the shop does
// not know, the other loses only its last step.
TEST_P(ArticulosTienda, ProductoPerdidoOExistenciasSinActualizar) {
    struct Caso {
        const char* Nombre;
        int IdGuardado;
        int EstadoExistencias;
        QStringList Mensajes;
    };
    const QString regrabar = QString::fromUtf8("Se ha producido un error en la grabación en la tienda online / Se deberia de regrabar.");
    for (const Caso& c : {Caso{"a product the shop lost is created again", 77, 200, {}},
                          Caso{"a failed stock update keeps the id", 0, 500, {regrabar}}}) {
        SCOPED_TRACE(c.Nombre);
        // A session per case keeps the rules and the log apart. The address has to be set before
        // the form opens and saves.
        TiendaSimulada t;
        ParametrosActual().URLTiendaOnline = t.Direccion();
        TiendaDeProductos(t, c.EstadoExistencias);
        t.Responder("GET", "/api/products/77", 404, Errores({{0, "Not found"}}));
        // Also undoes the previous case, which left 40 in IDART. From 77 the lookup gets 404 and a
        // POST follows; from 0 there is no product to look up.
        Insertar("UPDATE " + Tabla(9) + " SET PROINT = '*', IDART = ? WHERE COD = 7", {c.IdGuardado});
        Abrir();
        Leer(7);
        avisos.Mensajes.clear();
        // The upload's failure never undoes the save.
        ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
        EXPECT_EQ(avisos.Mensajes, c.Mensajes);
        EXPECT_EQ(Guardado(), (std::pair<QString, int>{"*", 40}));
        EXPECT_TRUE(t.Peticiones().contains("POST /api/products")) << t.Peticiones().join(", ").toStdString();
    }
}

// Calls the calculation directly on a form, with no record loaded. The global parameters are saved
// and restored here because no fixture does it.
TEST(ArticulosTiendaExistencias, PorcentajeDeLasExistenciasReales) {
    const RParametrosActual guardados = ParametrosActual();
    struct Caso {
        double Stock, Porcentaje;
        bool Manual;
        double Publicadas;
        bool Editable;
    };
    // Half of 7 is 3.5 and gives 3, so fractions are dropped. The percentages 0 and 150 and the
    // negative stock all publish 0. A manual article keeps the 9 typed in its control, which stays
    // editable.
    const Caso casos[] = {{10, 50, false, 5, false}, {7, 50, false, 3, false}, {7, 0, false, 0, false},
                          {7, 150, false, 0, false}, {-2, 50, false, 0, false}, {7, 50, true, 9, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.Stock << " at " << c.Porcentaje << (c.Manual ? " manual" : ""));
        ParametrosActual().ExistenciasRealesTiendaOnline = true;
        ParametrosActual().PorExitenciasTiendaOnline = c.Porcentaje;
        TF09 f;
        f.Controles["Existencias"]->SetV(c.Stock);
        f.Controles["ArticuloManual"]->SetText(c.Manual ? "*" : "");
        // A starting value that no calculated case produces, so an expected 0 proves that the
        // control was written.
        f.Controles["ExistenciasTiendaOnline"]->SetV(9);
        f.CalcularExistenciasTiendaOnline();
        EXPECT_DOUBLE_EQ(f.Controles["ExistenciasTiendaOnline"]->V(), c.Publicadas);
        EXPECT_EQ(f.Controles["ExistenciasTiendaOnline"]->isEnabled(), c.Editable);
    }
    // Reached after failed checks too, since the loop uses EXPECT, which does not leave the test.
    ParametrosActual() = guardados;
}

// Runs the fixture's tests once for each engine; the stock calculation above is a plain TEST and
// runs once.
INSTANTIATE_TEST_SUITE_P(Motores, ArticulosTienda,
                         testing::Values(MotorPrueba::Escritorio, MotorPrueba::FirebirdServidor), NombreMotorPrueba);

}  // namespace
