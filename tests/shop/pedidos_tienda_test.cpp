// The online orders forms against the mock shop of scripts/peers/tienda.sh:
// the configuration check, the pending orders loaded into the workstation's
// work table with their marks, the inverted and the picked mark, and the
// failures of the list, an order or its customer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include "app/Aplicacion.h"
#include "platform/os/Regional.h"
#include "recordbar/Barra.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "shop/Prestashop.h"
#include "shop/TF167.h"
#include "shop/TiendaPrueba.h"

using namespace vkt;
using namespace vkt::test;
using vkt::test::Objeto;
using vkt::test::ReglaTienda;
using vkt::test::TiendaSimulada;

namespace {

// A test registers canned replies in the mock shop where it needs them, opens a window, fires a
// function of its bar or a key, and then reads work table 423 back with SQL instead of looking at
// the grid. The fixture gets there by changing process-wide state: the current parameters, the
// regional settings, the shop's CA file and its limit, which TearDown sets again. Warnings pile up
// in avisos.Mensajes, so a test clears them just before the step it wants to check.
const QString kLectura = QStringLiteral("Se ha producido un error en la lectura de los pedidos");

// The list carries ids alone, so the details of each order have to be served at its own path. With
// no ids the orders element is still there but empty, which is how the shop says that nothing is
// pending.
QString ListaPedidos(const QList<int>& ids) {
    QString s;
    for (int id : ids) s += QStringLiteral("<order id=\"%1\"/>\n").arg(id);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<prestashop><orders>\n%1</orders></prestashop>\n")
        .arg(s);
}

// State, payment and date are fixed, which is why the expected lines share 20240305 and one
// payment text. The total is passed as text so that it reaches the XML exactly as written, with a
// decimal point.
QString Pedido(int id, int cliente, const char* total, const char* referencia) {
    return Objeto("order", QStringLiteral("<id>%1</id><id_customer>%2</id_customer><current_state>3</current_state>"
                                          "<payment>Transferencia bancaria</payment>"
                                          "<total_paid_tax_incl>%3</total_paid_tax_incl><reference>%4</reference>"
                                          "<date_add>2024-03-05 10:20:00</date_add>")
                               .arg(id)
                               .arg(cliente)
                               .arg(QString::fromLatin1(total), QString::fromLatin1(referencia)));
}

// The surname is there to be ignored: the expected lines hold just the first name, "Ana" and not
// "Ana Ruiz".
QString Cliente(int id, const char* nombre) {
    return Objeto("customer", QStringLiteral("<id>%1</id><firstname>%2</firstname><lastname>Ruiz</lastname>")
                                  .arg(id)
                                  .arg(QString::fromLatin1(nombre)));
}

// One row of work table 423. The tests fill it by position, so the order of the members must match
// both the SELECT in Lineas() and the braced lists of the expectations.
struct Linea {
    int Lin, Pedido;
    QString Referencia;
    double Total;
    QString Marca;
    // The day as a yyyymmdd number, without the time: "2024-03-05 10:20:00" becomes 20240305.
    int Fecha;
    QString Cliente, Pago;
    // Compares member by member, and Total with plain ==, so a total must come back from the table
    // as the very double that the literal in the test gives.
    bool operator==(const Linea&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Linea.
// The quotes round the mark make an empty one visible in a failure message.
void PrintTo(const Linea& l, std::ostream* os) {
    *os << l.Lin << " " << l.Pedido << " " << l.Referencia.toStdString() << " " << l.Total << " '"
        << l.Marca.toStdString() << "' " << l.Fecha << " " << l.Cliente.toStdString() << " " << l.Pago.toStdString();
}

class PedidosTienda : public test::EmpresaReglas {
protected:
    // Preparar() has to succeed before empresa.App is used. Without the mock shop or the company
    // the test is skipped, not failed.
    void SetUp() override {
        if (!tienda.Disponible()) GTEST_SKIP() << "mock shop not started (run scripts/test.sh)";
        if (!Preparar({})) GTEST_SKIP() << motivo_;
        // The workstation's store of temporary files, with the orders' work file.
        TAplicacion& app = *empresa.App;
        app.ConexionTemporales = db::TConexion::SQLite(empresa.Carpeta.Fichero("temporales.db3"));
        // Table 423 is entered in three places: this list, the file definition and the SQLite
        // table itself. They have to agree on number, name and fields, so both the definition and
        // the table take their fields from the same catalogue.
        app.FicherosTemporalesSqlIte.push_back(423);
        auto f = std::make_unique<TFichero>();
        f->Numero = 423;
        f->Nombre = app.NombreTabla(423);
        f->Temporal = true;
        for (const CampoCatalogo& c : test::CamposDeCatalogo(423))
            f->AnadirCampo(c.Campo, QString(), c.Tipo, c.Clave, c.Longitud, c.Orden);
        // The definition now belongs to the vector and f is empty. The count on the next line is
        // kept apart from the vector and has to be set again after the insertion.
        app.DefinicionFichero.push_back(std::move(f));
        app.NumeroDefinicionesFicheros = int(app.DefinicionFichero.size());
        for (const QString& s :
             SentenciasCrearTabla(app.ConexionTemporales->Dialecto(), app.NombreTabla(423), test::CamposDeCatalogo(423)))
            app.ConexionTemporales->Ejecutar(s);
        shop::EstablecerFicheroCATienda(tienda.FicheroCA());
        shop::EstablecerLimiteTienda(2);
        // Both copies are taken before the lines below change the globals, so that TearDown can
        // put the earlier values back.
        guardados = ParametrosActual();
        regional = os::Regional();
        // A workstation that writes decimals with a comma.
        os::Regional().SeparadorDecimal = QLatin1Char(',');
        // A reference to the global parameters, not a copy: these assignments are what the windows
        // see when they open.
        RParametrosActual& p = ParametrosActual();
        p.PlataformaTiendaOnline = 1;
        p.URLTiendaOnline = tienda.Direccion();
        p.ApikeyTiendaOnline = QStringLiteral("CLAVE0123456789");
    }
    // Clearing the pointer does not delete a window; the tests do that themselves. The base goes
    // last, after the globals this class changed are back.
    void TearDown() override {
        forma.clear();
        shop::EstablecerFicheroCATienda(QString());
        shop::EstablecerLimiteTienda(10);
        ParametrosActual() = guardados;
        os::Regional() = regional;
        EmpresaReglas::TearDown();
    }
    // Opens a window and returns null when it did not stay open, which is how the configuration
    // test sees a refusal. The bar gets its application before show(), so that whatever runs on
    // showing can already use it.
    template <class F>
    QPointer<F> Abrir() {
        QPointer<F> f = new F;
        f->Barra1->Aplicacion = empresa.App.get();
        f->show();
        QCoreApplication::processEvents();
        // The window may already be gone after the events have run, so the pointer is tested
        // first. Deleting a hidden one also empties the QPointer, and the caller gets null in both
        // cases.
        if (f && !f->isVisible()) delete f;
        return f;
    }
    // Reads what was really stored, in line order. The columns of the SELECT and the indexes v[0]
    // to v[7] go together, and the mark is trimmed so that a blank one compares equal to "".
    std::vector<Linea> Lineas() {
        std::vector<Linea> r;
        for (const QVariantList& v : empresa.App->ConexionTemporales->LeerFilas(
                 "SELECT LIN, CODPED, REFPED, TOTPED, CAR, FECPED, NOMCLI, PAGPED FROM " + Tabla(423) + " ORDER BY LIN", {}))
            r.push_back({v[0].toInt(), v[1].toInt(), v[2].toString(), v[3].toDouble(), v[4].toString().trimmed(),
                         v[5].toInt(), v[6].toString(), v[7].toString()});
        return r;
    }
    QStringList Marcas() {
        QStringList r;
        for (const Linea& l : Lineas()) r << l.Marca;
        return r;
    }

    TiendaSimulada tienda;
    // A QPointer does not own the window, but turns null when the window is deleted, so a stale
    // address is never left here.
    QPointer<TF167> forma;
    RParametrosActual guardados;
    os::TRegional regional;
};

TEST_P(PedidosTienda, SinConfigurarSeCierranYElProcesoEstaEnDesarrollo) {
    struct Caso {
        const char* Nombre;
        int Plataforma;
        QString Url, Clave;
    };
    const QString url = tienda.Direccion();
    // Each case lacks exactly one of the three values and has the other two, so a check that
    // forgot one of them would let a window open.
    for (const Caso& c : {Caso{"no platform", 0, url, "K"}, Caso{"no address", 1, "", "K"}, Caso{"no key", 1, url, ""}}) {
        SCOPED_TRACE(c.Nombre);
        ParametrosActual().PlataformaTiendaOnline = c.Plataforma;
        ParametrosActual().URLTiendaOnline = c.Url;
        ParametrosActual().ApikeyTiendaOnline = c.Clave;
        avisos.Mensajes.clear();
        EXPECT_FALSE(Abrir<TF167>());
        EXPECT_FALSE(Abrir<TF168>());
        // Two messages because two windows were tried, one warning each.
        EXPECT_EQ(avisos.Mensajes, QStringList(2, "Se deben de configurar los datos de acceso a la tienda online / "));
    }
    // The saved copy dates from before SetUp filled in the shop's data, and the loop left the key
    // empty, so platform, address and key are all set again.
    ParametrosActual() = guardados;
    ParametrosActual().PlataformaTiendaOnline = 2;  // any shop platform
    ParametrosActual().URLTiendaOnline = url;
    ParametrosActual().ApikeyTiendaOnline = "K";
    avisos.Mensajes.clear();
    forma = Abrir<TF167>();
    QPointer<TF168> procesos = Abrir<TF168>();
    ASSERT_TRUE(forma && procesos) << avisos.Mensajes.join("|").toStdString();
    for (QWidget* w : {static_cast<QWidget*>(forma.data()), static_cast<QWidget*>(procesos.data())})
        EXPECT_EQ(w->windowTitle(), "Carga de pedidos de tienda Online");
    forma->Barra1Funcion(1);
    procesos->Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes, QStringList(2, "Proceso en Desarrollo / "));
    // Nothing is asked of the shop at opening nor by the process.
    EXPECT_TRUE(tienda.Peticiones().isEmpty());
    delete procesos;
    delete forma;
}

TEST_P(PedidosTienda, PedidosPendientesMarcadosInvertidosYElegidos) {
    for (const auto& [ruta, cuerpo] :
         {std::pair{"/api/orders", ListaPedidos({11, 12, 15})}, {"/api/orders/11", Pedido(11, 7, "1234.56", "AAA")},
          {"/api/orders/12", Pedido(12, 8, "10.1", "BBB")}, {"/api/orders/15", Pedido(15, 7, "0.3", "CCC")},
          {"/api/customers/7", Cliente(7, "Ana")}, {"/api/customers/8", Cliente(8, "Luis")}})
        tienda.Responder("GET", QString::fromLatin1(ruta), 200, cuerpo);
    forma = Abrir<TF167>();
    ASSERT_TRUE(forma);
    // F5 in the grid, where the form puts the cursor.
    QTest::keyClick(forma->Tabla1, Qt::Key_F5);
    const QString pago = QStringLiteral("Transferencia bancaria");
    // Lines are numbered from 1 in the order of the shop's list and all start marked. The total
    // 1234.56 must be read with its point although the workstation uses a comma; a wrong reading
    // would show here.
    EXPECT_EQ(Lineas(), (std::vector<Linea>{{1, 11, "AAA", 1234.56, "*", 20240305, "Ana", pago},
                                            {2, 12, "BBB", 10.1, "*", 20240305, "Luis", pago},
                                            {3, 15, "CCC", 0.3, "*", 20240305, "Ana", pago}}));
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("|").toStdString();
    // Only the orders in state 3 are asked for.
    EXPECT_EQ(tienda.Registro().at(0).toObject()["consulta"].toString(), "sort=[id_ASC]&filter[current_state]=[3]");

    // Inverting turns the three marks "*", "*", "*" into three blanks, which gives the next step a
    // clean start.
    QTest::keyClick(forma->Tabla1, Qt::Key_F7);
    EXPECT_EQ(Marcas(), (QStringList{"", "", ""}));
    // A line picked in the grid is marked, and saved at once.
    forma->Controles["Linea"]->SetVe(2);
    forma->Barra1->SalidaCampoClave(1, forma->Controles["Linea"]);
    EXPECT_EQ(Marcas(), (QStringList{"", "*", ""})) << avisos.Mensajes.join("|").toStdString();
    // Function 7 does the same as the F7 key: from "", "*", "" it gives "*", "", "*".
    forma->Barra1Funcion(7);
    EXPECT_EQ(Marcas(), (QStringList{"*", "", "*"}));

    delete forma;
}

// Loading stops at the first failure but keeps the lines already written. In the last two cases
// order 11 is complete and stays, while order 12 fails, on itself or on its customer 9, and leaves
// no line.
TEST_P(PedidosTienda, FallosDeLaListaDeUnPedidoODeSuCliente) {
    struct Caso {
        const char* Nombre;
        std::vector<std::pair<const char*, std::pair<int, QString>>> Respuestas;
        QString Mensaje;
        std::vector<int> Pedidos;  // lines left, by order id
    };
    const QString error = test::Errores({{0, "Internal error"}});
    const std::vector<Caso> casos = {
        {"no pending order", {{"/api/orders", {200, ListaPedidos({})}}},
         "No existen pedidos pendientes de procesar en la tienda online / ", {}},
        {"the list fails", {{"/api/orders", {500, error}}}, kLectura + " / de la tienda online", {}},
        {"an order fails",
         {{"/api/orders", {200, ListaPedidos({11, 12})}}, {"/api/orders/11", {200, Pedido(11, 7, "5", "A")}},
          {"/api/customers/7", {200, Cliente(7, "Ana")}}, {"/api/orders/12", {500, error}}},
         kLectura + " / de la tienda online", {11}},
        {"a customer fails",
         {{"/api/orders", {200, ListaPedidos({11, 12})}}, {"/api/orders/11", {200, Pedido(11, 7, "5", "A")}},
          {"/api/customers/7", {200, Cliente(7, "Ana")}}, {"/api/orders/12", {200, Pedido(12, 9, "6", "B")}},
          {"/api/customers/9", {500, error}}},
         kLectura + " / de la tienda online - (Clientes)", {11}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nombre);
        // A shop for each case, so that no reply of an earlier case can answer. The address in the
        // parameters has to be changed before the window is opened.
        TiendaSimulada t;
        ParametrosActual().URLTiendaOnline = t.Direccion();
        for (const auto& [ruta, r] : c.Respuestas) t.Responder("GET", QString::fromLatin1(ruta), r.first, r.second);
        forma = Abrir<TF167>();
        ASSERT_TRUE(forma);
        // Lines of an earlier loading are gone.
        empresa.App->ConexionTemporales->Ejecutar("INSERT INTO " + Tabla(423) + " (LIN, CODPED) VALUES (9, 99)", {});
        // Whatever was warned while opening is dropped, so the comparison below demands exactly
        // one message from the loading itself.
        avisos.Mensajes.clear();
        forma->Barra1Funcion(5);
        EXPECT_EQ(avisos.Mensajes, QStringList{c.Mensaje});
        // Comparing ids is enough: the planted order 99 would appear here if the loading did not
        // empty the table first, even when the list itself fails.
        std::vector<int> pedidos;
        for (const Linea& l : Lineas()) pedidos.push_back(l.Pedido);
        EXPECT_EQ(pedidos, c.Pedidos);
        delete forma;
    }
}

// A list separator "ÿ" inside the reference, the customer's name or the
// payment method is stored whole, and every later field keeps its own value.
TEST_P(PedidosTienda, UnSeparadorEnLosTextosDelPedidoSeGuardaEntero) {
    struct Caso {
        const char* Nombre;
        QString Referencia, Cliente, Pago;
    };
    // The last case has two separators in a row and fields that are nothing but a separator, where
    // splitting a joined text would give extra empty pieces.
    const std::vector<Caso> casos = {
        {"customer name", "AAA", QString::fromUtf8("Maÿte"), "Transferencia bancaria"},
        {"reference", QString::fromUtf8("Rÿ1"), "Ana", "Transferencia bancaria"},
        {"payment method", "BBB", "Luis", QString::fromUtf8("Pago ÿ contra reembolso")},
        {"all three", QString::fromUtf8("ÿÿ"), QString::fromUtf8("ÿ"), QString::fromUtf8("ÿ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nombre);
        TiendaSimulada t;
        ParametrosActual().URLTiendaOnline = t.Direccion();
        t.Responder("GET", "/api/orders", 200, ListaPedidos({21}));
        t.Responder("GET", "/api/orders/21", 200,
                    Objeto("order", QStringLiteral("<id>21</id><id_customer>4</id_customer><current_state>3</current_state>"
                                                   "<payment>%1</payment><total_paid_tax_incl>77.5</total_paid_tax_incl>"
                                                   "<reference>%2</reference><date_add>2024-03-06 09:00:00</date_add>")
                                        .arg(c.Pago, c.Referencia)));
        t.Responder("GET", "/api/customers/4", 200,
                    Objeto("customer", QStringLiteral("<id>4</id><firstname>%1</firstname><lastname>Ruiz</lastname>")
                                           .arg(c.Cliente)));
        forma = Abrir<TF167>();
        ASSERT_TRUE(forma);
        avisos.Mensajes.clear();
        forma->Barra1Funcion(5);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("|").toStdString();
        // The whole line is compared because a text cut at the separator would push its remainder
        // into the fields after it, such as the total 77.5 or the date 20240306.
        EXPECT_EQ(Lineas(), (std::vector<Linea>{{1, 21, c.Referencia, 77.5, "*", 20240306, c.Cliente, c.Pago}}));
        delete forma;
    }
}

// A TEST_P suite runs nothing until it is instantiated, so this line must keep naming the fixture.
VKT_MOTORES(PedidosTienda);

}  // namespace
