// The online shop from the windows: in "Parámetros" the online shop ticked
// with its platform, address, key and automatic upload; its categories
// brought from the shop; an article marked for the shop saved in the
// articles form, which publishes it; unmarked, which removes it from the
// shop, and deleted by F2 though the shop no longer has it (404); the
// shop's pending orders listed in
// their window, the marks inverted and one order picked again. The shop is
// the mock shop service on loopback (scripts/test.sh starts it).
#include <QAbstractItemView>
#include <QComboBox>
#include <QJsonObject>
#include <QTest>

#include "controls/Tabla.h"
#include "data/LecturaClave.h"
#include "journeys/Ventas.h"
#include "shop/Prestashop.h"
#include "shop/TiendaPrueba.h"

using namespace vkt;
using namespace vkt::recorrido;

namespace {

QString Lista(const char* grupo, const char* item, const QList<int>& ids) {
    QString s;
    for (int id : ids) s += QStringLiteral("<%1 id=\"%2\"/>\n").arg(QString::fromLatin1(item)).arg(id);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<prestashop><%1>\n%2</%1></prestashop>\n")
        .arg(QString::fromLatin1(grupo), s);
}

QString Pedido(int id, int cliente, const char* total, const char* referencia) {
    return test::Objeto("order", QStringLiteral("<id>%1</id><id_customer>%2</id_customer><current_state>3</current_state>"
                                                "<payment>Transferencia</payment><total_paid_tax_incl>%3</total_paid_tax_incl>"
                                                "<reference>%4</reference><date_add>2024-03-05 10:20:00</date_add>")
                                     .arg(id)
                                     .arg(cliente)
                                     .arg(QString::fromLatin1(total), QString::fromLatin1(referencia)));
}

class RecorridoTiendaOnline : public ventas::Recorridos {
protected:
    ~RecorridoTiendaOnline() override { shop::EstablecerFicheroCATienda(QString()); }
    // The shop's answers: one category, the creation of a product (40, with
    // its stock record 33) and two pending orders of two customers.
    void Preparar(Recorrido&) override {
        if (!tienda.Disponible()) return;
        // The machine trusts the test shop's authority, as a shop's machine
        // trusts its provider's: the key travels only over TLS.
        shop::EstablecerFicheroCATienda(tienda.FicheroCA());
        test::ReglaTienda esquema;
        esquema.Ruta = "/api/products";
        esquema.Consulta = QStringLiteral("schema=blank");
        esquema.Cuerpo = test::Objeto(
            "product", "<id></id><id_manufacturer></id_manufacturer><id_category_default></id_category_default>"
                       "<price></price><active></active><name><language id=\"3\"></language></name>"
                       "<associations><categories><category><id></id></category></categories>"
                       "<stock_availables><stock_available><id></id></stock_available></stock_availables>"
                       "</associations>");
        tienda.Responder(esquema);
        test::ReglaTienda esquemaStock;
        esquemaStock.Ruta = "/api/stock_availables";
        esquemaStock.Consulta = QStringLiteral("schema=blank");
        esquemaStock.Cuerpo = test::Objeto("stock_available", "<id></id><id_product></id_product><quantity></quantity>");
        tienda.Responder(esquemaStock);
        // The shop deletes product 40 once; asked again, it has it no more.
        test::ReglaTienda borrado;
        borrado.Metodo = "DELETE";
        borrado.Ruta = "/api/products/40";
        borrado.Veces = 1;
        tienda.Responder(borrado);
        const QString producto = test::Objeto(
            "product", "<id>40</id><associations><stock_availables><stock_available><id>33</id></stock_available>"
                       "</stock_availables></associations>");
        const QString stock = test::Objeto("stock_available", "<id>33</id><id_product>40</id_product><quantity>0</quantity>");
        for (const auto& [metodo, ruta, cuerpo] :
             {std::tuple{"GET", "/api/categories", Lista("categories", "category", {12})},
              {"GET", "/api/categories/12", test::Objeto("category", "<id>12</id><name><language id=\"3\">Sillas</language></name>")},
              {"POST", "/api/products", producto}, {"GET", "/api/stock_availables/33", stock},
              {"PUT", "/api/stock_availables/33", stock}, {"GET", "/api/orders", Lista("orders", "order", {11, 12})},
              {"GET", "/api/orders/11", Pedido(11, 7, "30.25", "PEDAAA")},
              {"GET", "/api/orders/12", Pedido(12, 8, "12.1", "PEDBBB")},
              {"GET", "/api/customers/7", test::Objeto("customer", "<id>7</id><firstname>ANA</firstname>")},
              {"GET", "/api/customers/8", test::Objeto("customer", "<id>8</id><firstname>LUIS</firstname>")}})
            tienda.Responder(QString::fromLatin1(metodo), QString::fromLatin1(ruta), metodo == QLatin1String("POST") ? 201 : 200,
                             cuerpo);
    }
    // The marks column of the orders grid, top to bottom.
    static QStringList Marcas(TTabla* t) {
        QStringList r;
        for (int fila = 0; fila < t->model()->rowCount(); ++fila)
            r << t->model()->index(fila, t->model()->columnCount() - 1).data().toString().trimmed();
        return r;
    }
    test::TiendaSimulada tienda;
};

TEST_F(RecorridoTiendaOnline, ArticuloPublicadoYPedidosMarcados) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(tienda.Disponible()) << "mock shop not started (scripts/test.sh starts it)";

    // The online shop in "Parámetros", over TLS to the loopback shop.
    ASSERT_TRUE(MarcarParametro("Conexión con tienda Online", [&](QWidget* f) {
        if (!r->PulsarPestana("Tienda Online", f) ||
            !ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Plataforma de tienda online", f)),
                           QString::fromUtf8("Genérica")))
            return false;
        if (!r->EscribirEn("Url tienda online", tienda.Direccion(), true, f) ||
            !r->EscribirEn("Api Key tienda online", "CLAVE0123456789", true, f) ||
            !r->Pulsar(r->Campo("Actualización automática de datos", f)) ||
            !ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Tarifa de venta para tienda online", f)),
                           QStringLiteral("Tarifa 1")))
            return false;
        r->Captura("tienda online configurada");
        return true;
    })) << r->Imprevistos().join(" | ").toStdString();

    // The shop's categories come in as the categories window opens.
    QWidget* f = AbrirFormulario("Categorias", "Categorias");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "Sillas"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString() << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // An article for the shop, in category 1, saved: the shop gets it.
    f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TeclearCodigo(f, "77"));
    ASSERT_TRUE(r->Escribir("Nombre", "SILLA DE PRUEBA"));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(EscribirAlLlegar("Tipo I.V.A.", "1", f));
    ASSERT_TRUE(r->Pulsar(r->Campo("Tienda Online", f)));
    ASSERT_TRUE(r->EscribirEn("Tarifa 1", "25,00", true, f));
    ASSERT_TRUE(r->PulsarPestana("Tienda Online", f)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->EscribirEn(QString::fromUtf8("Categoría"), "1", true, f));
    r->Captura("articulo para la tienda");
    auto codigoBarras = r->EsperarMensaje(QString::fromUtf8("genere automáticamente"), QString::fromUtf8("Sí"));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return tienda.Peticiones().contains("POST /api/products"); }, 8000))
        << tienda.Peticiones().join(", ").toStdString() << r->Imprevistos().join(" | ").toStdString();
    QString enviado;
    for (const QJsonValue& p : tienda.Registro())
        if (p.toObject()["metodo"].toString() == "POST") enviado = p.toObject()["cuerpo"].toString();
    EXPECT_EQ(test::XPath(enviado, "/prestashop/product/price"), QStringList{"25"});
    EXPECT_EQ(test::XPath(enviado, "/prestashop/product/id_category_default"), QStringList{"12"});
    EXPECT_EQ(test::XPath(enviado, "/prestashop/product/name/language"), QStringList{"SILLA DE PRUEBA"});
    r->Captura("articulo publicado");

    // The shop's DELETE requests with the status each was answered.
    const auto borrados = [&] {
        QStringList b;
        for (const QJsonValue& p : tienda.Registro())
            if (p.toObject()["metodo"].toString() == "DELETE")
                b << p.toObject()["ruta"].toString() + " " + QString::number(p.toObject()["estado"].toInt());
        return b;
    };
    // Unmarked and saved: the shop deletes the product; the article keeps
    // its shop id.
    ASSERT_TRUE(TeclearCodigo(f, "77"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return ventas::TextoDe(r->Campo("Nombre", f)) == "SILLA DE PRUEBA"; }, 5000));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->Pulsar(r->Campo("Tienda Online", f)));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return borrados().size() == 1; }, 8000))
        << tienda.Peticiones().join(", ").toStdString() << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(borrados(), QStringList{"/api/products/40 200"});
    ASSERT_TRUE(Recorrido::Esperar([&] { return LeerRegistro1(9, 77) && campo::Txt(9, "PROINT").trimmed().isEmpty(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(campo::Ent(9, "IDART"), 40);
    // Deleted by F2: the shop answers that it has no such product, and the
    // article goes all the same.
    ASSERT_TRUE(TeclearCodigo(f, "77"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return ventas::TextoDe(r->Campo("Nombre", f)) == "SILLA DE PRUEBA"; }, 5000));
    const Espera pregunta = r->EsperarMensaje("desea borrar", QString::fromUtf8("Sí"));
    r->Tecla(Qt::Key_F2);
    ASSERT_TRUE(Recorrido::Esperar([&] { return pregunta->Atendida && borrados().size() == 2; }, 8000))
        << tienda.Peticiones().join(", ").toStdString() << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(borrados(), (QStringList{"/api/products/40 200", "/api/products/40 404"}));
    ASSERT_TRUE(Recorrido::Esperar([&] { return !LeerRegistro1(9, 77); }, 5000)) << r->Imprevistos().join(" | ").toStdString();
    r->Captura("articulo borrado");
    ASSERT_TRUE(r->Cerrar(f));

    // The pending orders, all marked; inverted; one picked again.
    f = AbrirFormulario("Carga de pedidos", "Carga de pedidos de tienda Online");
    ASSERT_NE(f, nullptr);
    TTabla* pedidos = f->findChild<TTabla*>();
    ASSERT_NE(pedidos, nullptr);
    ASSERT_TRUE(r->Pulsar(r->BotonConPista("Cargar pedidos pendientes de procesar", f)));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "PEDBBB"); }, 8000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString() << r->Imprevistos().join(" | ").toStdString()
        << " requests " << tienda.Peticiones().join(", ").toStdString();
    EXPECT_EQ(Marcas(pedidos), (QStringList{"*", "*"}));
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "LUIS"));
    ASSERT_TRUE(r->Pulsar(r->BotonConPista(QString::fromUtf8("Invertir selección"), f)));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Marcas(pedidos) == QStringList{"", ""}; }, 5000)) << Marcas(pedidos).join(",").toStdString();
    QTest::mouseClick(pedidos->viewport(), Qt::LeftButton, {}, pedidos->visualRect(pedidos->model()->index(1, 1)).center());
    ASSERT_TRUE(Recorrido::Esperar([&] { return Marcas(pedidos) == QStringList{"", "*"}; }, 5000))
        << Marcas(pedidos).join(",").toStdString() << r->Imprevistos().join(" | ").toStdString();
    r->Captura("pedido marcado");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
