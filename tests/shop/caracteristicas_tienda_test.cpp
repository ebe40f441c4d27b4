// The shop features and values forms against the mock shop of
// scripts/peers/tienda.sh, over a company on desktop tables and on the
// Firebird server: the synchronisation of files 131 and 132 as they open,
// the value saved with its feature's shop id, the refused deletion, and the
// listing of features with their values.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include "comun/EmpresaPrueba.h"
#include "masters/ListadosPrueba.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraPruebaComun.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"
#include "shop/Prestashop.h"
#include "shop/TF166.h"
#include "shop/TiendaPrueba.h"

using namespace vkt;
using vkt::test::Objeto;
using vkt::test::ReglaTienda;
using vkt::test::TiendaSimulada;

namespace {

// Opens the features form and, from it, the values form, and compares the rows of files 131 and
// 132 before and after, because opening a form is what synchronises it with the shop. Each test
// therefore writes its local rows and registers the shop's answers first, and opens the forms
// afterwards. The features form runs its own synchronisation before the values form can be
// reached, so tests of values also need answers for features. The last test works on the listing
// alone, with the preview replaced to capture the document.
const QString kClave = QStringLiteral("CLAVE0123456789");
const QString kErrorCarga = QStringLiteral("Se han producido errores al cargar los datos de la tienda online");

// A list answer carries only ids, so the client has to ask for each name separately. The
// two-argument arg() fills both places in one pass, so text already inside the items is not
// searched for markers again. An empty id list gives an empty group.
QString Lista(const char* grupo, const char* item, const QList<int>& ids) {
    QString s;
    for (int id : ids) s += QStringLiteral("<%1 id=\"%2\"/>\n").arg(QString::fromLatin1(item)).arg(id);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<prestashop><%1>\n%2</%1></prestashop>\n")
        .arg(QString::fromLatin1(grupo), s);
}

// The answer for a single feature. The id must be the one in the path it is registered under.
QString Caracteristica(int id, const QString& nombre) {
    return Objeto("product_feature",
                  QStringLiteral("<id>%1</id><name><language id=\"3\">%2</language></name>").arg(id).arg(nombre));
}

// id_feature is the shop id of the owning feature, not its local code. It lets a test hand the
// client a value that belongs to another feature.
QString Valor(int id, int caracteristica, const QString& nombre) {
    return Objeto("product_feature_value", QStringLiteral("<id>%1</id><id_feature>%2</id_feature>"
                                                          "<value><language id=\"3\">%3</language></value>")
                                               .arg(id)
                                               .arg(caracteristica)
                                               .arg(nombre));
}

// Leaves Consulta empty, so the rule answers whatever sort or filter is sent. Where the query
// matters, the test sets it or looks it up in the log.
ReglaTienda Regla(const char* metodo, const QString& ruta, int estado, const QString& cuerpo, int veces = 0) {
    ReglaTienda r;
    r.Metodo = metodo;
    r.Ruta = ruta;
    r.Estado = estado;
    r.Cuerpo = cuerpo;
    r.Veces = veces;
    return r;
}

// One shape for the rows of both files, so a single vector comparison covers them. IdTienda stands
// for IDCAR in file 131 and IDTIE in file 132; a Borrado of "*" marks a hidden row.
struct Fila {
    int Car;  // the feature (file 132), 0 for file 131
    int Codigo;
    QString Nombre;
    int IdTienda;
    QString Borrado;
    bool operator==(const Fila&) const = default;
};

// GoogleTest finds this through the namespace of Fila and uses it to show the rows when a
// comparison of vectors fails. A row appears as "5/2 Azul 402 '*'".
void PrintTo(const Fila& f, std::ostream* os) {
    *os << f.Car << "/" << f.Codigo << " " << f.Nombre.toStdString() << " " << f.IdTienda << " '"
        << f.Borrado.toStdString() << "'";
}

// Fixture with empty files 131 and 132 and a shop session of its own. The tests bring their own
// rows, and the global shop settings are restored when each test ends.
class CaracteristicasTienda : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        if (!tienda.Disponible()) GTEST_SKIP() << "mock shop not started (run scripts/test.sh)";
        QString motivo;
        // An engine that cannot be prepared skips the test with its reason instead of failing it.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        using db::TipoDato;
        empresa.CrearTabla(131, {db::Columna("COD", TipoDato::Entero, 0, 1), db::Columna("NOM", TipoDato::Texto, 40),
                                 db::Columna("IDCAR", TipoDato::Entero), db::Columna("BOR", TipoDato::Texto, 1)});
        // A value is identified by its feature and its own code together, so code 2 can exist
        // under feature 5 and under feature 6 at once.
        empresa.CrearTabla(132, {db::Columna("CAR", TipoDato::Entero, 0, 1), db::Columna("COD", TipoDato::Entero, 0, 2),
                                 db::Columna("NOM", TipoDato::Texto, 40), db::Columna("IDTIE", TipoDato::Entero),
                                 db::Columna("BOR", TipoDato::Texto, 1)});
        shop::EstablecerFicheroCATienda(tienda.FicheroCA());
        shop::EstablecerLimiteTienda(1);
        // Copied before the changes below, which touch only the shop fields; the rest keep the
        // values they had.
        guardados = ParametrosActual();
        RParametrosActual& p = ParametrosActual();
        p.PlataformaTiendaOnline = 1;
        p.SubidaAutomaticaTiendaOnline = true;
        p.URLTiendaOnline = tienda.Direccion();
        p.ApikeyTiendaOnline = kClave;
        // Direccion() has no scheme, so this flag decides how the shop is reached and has to match
        // that address.
        p.HTTPTiendaOnline = false;
    }
    void TearDown() override {
        shop::EstablecerFicheroCATienda(QString());
        shop::EstablecerLimiteTienda(10);
        ParametrosActual() = guardados;
    }
    // Writes directly to the tables, choosing the file by Car. Call it before opening a form,
    // since the synchronisation works on the rows it finds at that moment.
    void Locales(const std::vector<Fila>& filas) {
        for (const Fila& f : filas) {
            if (f.Car == 0)
                empresa.Conexion->Ejecutar("INSERT INTO EMP131 (COD, NOM, IDCAR, BOR) VALUES (?, ?, ?, ?)",
                                           {f.Codigo, f.Nombre, f.IdTienda, f.Borrado});
            else
                empresa.Conexion->Ejecutar("INSERT INTO EMP132 (CAR, COD, NOM, IDTIE, BOR) VALUES (?, ?, ?, ?, ?)",
                                           {f.Car, f.Codigo, f.Nombre, f.IdTienda, f.Borrado});
        }
    }
    // Features by code come first, then values by feature and code, so expected lists must follow
    // that order whatever the order of insertion: {6,1} inserted before {5,1} is read after it.
    // Trimming makes trailing blanks irrelevant.
    std::vector<Fila> Filas() {
        std::vector<Fila> r;
        for (const QVariantList& v : empresa.Conexion->LeerFilas("SELECT COD, NOM, IDCAR, BOR FROM EMP131 ORDER BY COD"))
            r.push_back({0, v[0].toInt(), v[1].toString().trimmed(), v[2].toInt(), v[3].toString().trimmed()});
        for (const QVariantList& v :
             empresa.Conexion->LeerFilas("SELECT CAR, COD, NOM, IDTIE, BOR FROM EMP132 ORDER BY CAR, COD"))
            r.push_back({v[0].toInt(), v[1].toInt(), v[2].toString().trimmed(), v[3].toInt(), v[4].toString().trimmed()});
        return r;
    }
    // Returns a null pointer when the form did not stay open. QPointer turns null by itself when
    // the form is destroyed, whether during the events or by the delete here. Otherwise the caller
    // has to delete it.
    QPointer<TF166> Abrir() {
        QPointer<TF166> f = new TF166;
        // Set before show(), because opening the form already reads and writes the company's
        // files.
        f->Barra1->Aplicacion = empresa.App.get();
        f->show();
        QCoreApplication::processEvents();
        if (f && !f->isVisible()) delete f;
        return f;
    }
    // The values form of feature Codigo, opened from the features form.
    QPointer<TF166A> AbrirValores(TF166& f, int Codigo) {
        // The features form must be on the wanted feature first, as the values form is opened for
        // the current one.
        f.Controles["Codigo"]->SetVe(Codigo);
        f.Barra1->SalidaCampoClave(1, f.Controles["Codigo"]);
        QPointer<TF166A> v = f.Image1Click(false);
        // Nothing was opened, so there is no record bar to prepare; the caller sees the null
        // pointer.
        if (!v) return v;
        v->Barra1->Aplicacion = empresa.App.get();
        v->show();
        QCoreApplication::processEvents();
        return v;
    }

    TiendaSimulada tienda;
    test::EmpresaPrueba empresa;
    test::AvisosFormulario avisos;
    RParametrosActual guardados;
};

TEST_P(CaracteristicasTienda, CaracteristicasSincronizadasAlAbrir) {
    // One row for each outcome: 4 is still in the shop, 5 is gone, Local never had a shop id, and
    // 9 is hidden here although the shop still has it. Id 12 exists only in the shop.
    Locales({{0, 1, "Color", 4, ""}, {0, 2, "Talla", 5, ""}, {0, 3, "Local", 0, ""}, {0, 4, "Vieja", 9, "*"}});
    for (const ReglaTienda& r : {Regla("GET", "/api/product_features", 200, Lista("product_features", "product_feature", {4, 9, 12})),
                                 Regla("GET", "/api/product_features/4", 200, Caracteristica(4, "Color")),
                                 Regla("GET", "/api/product_features/5", 404, test::Errores({{0, "Not found"}})),
                                 Regla("GET", "/api/product_features/9", 200, Caracteristica(9, "Vieja")),
                                 Regla("GET", "/api/product_features/12", 200, Caracteristica(12, "Material"))})
        tienda.Responder(r);
    QPointer<TF166> f = Abrir();
    ASSERT_TRUE(f) << avisos.mensajes.join("|").toStdString();
    EXPECT_EQ(f->windowTitle(), "Caracteristicas");
    // Talla is hidden after its 404 and Local for having no shop id, while Vieja becomes visible
    // again. Material is added with code 5, one after the highest local code, 4.
    EXPECT_EQ(Filas(), (std::vector<Fila>{{0, 1, "Color", 4, ""},
                                          {0, 2, "Talla", 5, "*"},
                                          {0, 3, "Local", 0, "*"},
                                          {0, 4, "Vieja", 9, ""},
                                          {0, 5, "Material", 12, ""}}));
    EXPECT_FALSE(avisos.mensajes.contains(kErrorCarga));

    // The values button on a feature not saved yet opens nothing.
    f->Barra1->NuevoMaestro();
    // A new record with code 0 has no feature to open values for, so the button answers with a
    // message and a null pointer.
    f->Controles["Codigo"]->SetVe(0);
    avisos.mensajes.clear();
    EXPECT_EQ(f->Image1Click(false), nullptr);
    EXPECT_EQ(avisos.mensajes, QStringList{QString::fromUtf8("Debe indicar el código de la Caracteristica")});
    delete f;
}

// Each case gives the rows before, the feature whose values are opened, the shop's answers, the
// rows expected afterwards and whether the loading error must be shown.
TEST_P(CaracteristicasTienda, ValoresDeLaCaracteristicaAlAbrir) {
    struct Caso {
        const char* Nombre;
        std::vector<Fila> Antes;
        int Caracteristica;
        std::vector<ReglaTienda> Tienda;
        std::vector<Fila> Despues;
        bool Error;
    };
    // The query as the log stores it, already decoded; %1 takes the shop id of the feature.
    const QString porCaracteristica = QStringLiteral("sort=[id_ASC]&filter[id_feature]=%1");
    // The feature without shop id is hidden by the features form as it opens.
    const Fila color{0, 5, "Color", 40, ""}, sinId{0, 6, "Local", 0, ""}, sinIdOculta{0, 6, "Local", 0, "*"};
    // In the first case 401 stays, 402 is hidden after its 404, and 403 is added as code 3 because
    // feature 5 already uses 1 and 2. Value 404 is listed too, but its id_feature is 41, not 40,
    // so it is left out. In the second, 405 has id_feature 0, the same as a feature without shop
    // id, and still is not added. In the third, a 500 does not show that the value is gone, so
    // Rojo stays visible.
    const std::vector<Caso> casos = {
        {"a 404 marks, a missing value is added at the next code, another feature's is not",
         {color, sinId, {5, 1, "Rojo", 401, ""}, {5, 2, "Azul", 402, ""}, {6, 2, "Azul", 0, ""}},
         5,
         {Regla("GET", "/api/product_feature_values", 200,
                Lista("product_feature_values", "product_feature_value", {401, 403, 404})),
          Regla("GET", "/api/product_feature_values/401", 200, Valor(401, 40, "Rojo")),
          Regla("GET", "/api/product_feature_values/402", 404, test::Errores({{0, "Not found"}})),
          Regla("GET", "/api/product_feature_values/403", 200, Valor(403, 40, "Verde")),
          Regla("GET", "/api/product_feature_values/404", 200, Valor(404, 41, "Grande"))},
         {color, sinIdOculta, {5, 1, "Rojo", 401, ""}, {5, 2, "Azul", 402, "*"}, {5, 3, "Verde", 403, ""}, {6, 2, "Azul", 0, ""}},
         false},
        {"a feature without shop id: its values without id hidden, none added",
         {color, sinId, {6, 1, "Suelto", 0, ""}, {5, 1, "Rojo", 401, ""}},
         6,
         {Regla("GET", "/api/product_feature_values", 200,
                Lista("product_feature_values", "product_feature_value", {401, 405})),
          Regla("GET", "/api/product_feature_values/405", 200, Valor(405, 0, "Huerfano"))},
         {color, sinIdOculta, {5, 1, "Rojo", 401, ""}, {6, 1, "Suelto", 0, "*"}},
         false},
        {"a server error marks nothing",
         {color, sinId, {5, 1, "Rojo", 401, ""}},
         5,
         {Regla("GET", "/api/product_feature_values", 200,
                Lista("product_feature_values", "product_feature_value", {401})),
          Regla("GET", "/api/product_feature_values/401", 500, test::Errores({{0, "Internal error"}}))},
         {color, sinIdOculta, {5, 1, "Rojo", 401, ""}},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nombre);
        // The cases share one company, so the rows of the previous case have to go first.
        empresa.Conexion->Ejecutar("DELETE FROM EMP131");
        empresa.Conexion->Ejecutar("DELETE FROM EMP132");
        Locales(c.Antes);
        // A new session per case, so rules and requests of one case cannot answer or satisfy
        // another.
        TiendaSimulada t;
        ParametrosActual().URLTiendaOnline = t.Direccion();
        // The feature form itself finds the shop's features as they are.
        t.Responder(Regla("GET", "/api/product_features", 200, Lista("product_features", "product_feature", {40})));
        t.Responder(Regla("GET", "/api/product_features/40", 200, Caracteristica(40, "Color")));
        for (const ReglaTienda& r : c.Tienda) t.Responder(r);
        QPointer<TF166> f = Abrir();
        ASSERT_TRUE(f);
        // Drops what the features form may have shown, so a loading error found below comes from
        // the values form.
        avisos.mensajes.clear();
        QPointer<TF166A> v = AbrirValores(*f, c.Caracteristica);
        ASSERT_TRUE(v) << avisos.mensajes.join("|").toStdString();
        EXPECT_EQ(Filas(), c.Despues);
        EXPECT_EQ(avisos.mensajes.contains(kErrorCarga), c.Error) << avisos.mensajes.join("|").toStdString();
        // The values are asked by the feature's shop id.
        bool pedida = false;
        // Local code 5 has shop id 40; feature 6 has none, and its values are asked for with 0.
        const int idCar = c.Caracteristica == 5 ? 40 : 0;
        // The rule for the list accepts whatever query arrives, so only the log can show that the
        // right filter was sent.
        for (const QJsonValue& p : t.Registro())
            pedida |= p.toObject()["ruta"].toString() == "/api/product_feature_values" &&
                      p.toObject()["consulta"].toString() == porCaracteristica.arg(idCar);
        EXPECT_TRUE(pedida);
        delete f;
    }
}

// Saving a new value must reach the shop and bring back its id, while a deletion the shop refuses
// must leave the local row alone.
TEST_P(CaracteristicasTienda, ValorGrabadoConLaCaracteristicaYBorradoRechazado) {
    Locales({{0, 5, "Color", 40, ""}, {5, 1, "Rojo", 401, ""}});
    // Two rules share this path: this one answers only the schema=blank query and is registered
    // ahead of the general one, which gives the list for the synchronisation.
    ReglaTienda esquema = Regla("GET", "/api/product_feature_values", 200,
                                Objeto("product_feature_value", "<id></id><id_feature></id_feature>"
                                                                "<value><language id=\"3\"></language></value>"));
    esquema.Consulta = QStringLiteral("schema=blank");
    for (const ReglaTienda& r :
         {Regla("GET", "/api/product_features", 200, Lista("product_features", "product_feature", {40})),
          Regla("GET", "/api/product_features/40", 200, Caracteristica(40, "Color")), esquema,
          Regla("GET", "/api/product_feature_values", 200,
                Lista("product_feature_values", "product_feature_value", {401})),
          Regla("GET", "/api/product_feature_values/401", 200, Valor(401, 40, "Rojo")),
          Regla("POST", "/api/product_feature_values", 201, Valor(407, 40, "Negro")),
          Regla("DELETE", "/api/product_feature_values/401", 500, test::Errores({{0, "Internal error"}}))})
        tienda.Responder(r);
    QPointer<TF166> f = Abrir();
    ASSERT_TRUE(f);
    QPointer<TF166A> v = AbrirValores(*f, 5);
    ASSERT_TRUE(v);
    // Code 2 is not in file 132, so leaving the key field starts a new value under feature 5. The
    // 2 passed below is the position of the code in the key, after the feature.
    v->Controles["Codigo"]->SetVe(2);
    v->Barra1->SalidaCampoClave(2, v->Controles["Codigo"]);
    v->Controles["Nombre"]->SetText("Negro");
    ASSERT_TRUE(v->Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();
    // Id 407 comes from the answer to the POST and is stored with the new row.
    EXPECT_EQ(Filas(), (std::vector<Fila>{{0, 5, "Color", 40, ""}, {5, 1, "Rojo", 401, ""}, {5, 2, "Negro", 407, ""}}));
    // The POST has to be the last request, so this also shows that nothing is sent after it. Its
    // id_feature must be 40, the feature's shop id, and not the local code 5.
    const QJsonObject post = tienda.Registro().last().toObject();
    EXPECT_EQ(post["metodo"].toString(), "POST");
    EXPECT_EQ(test::XPath(post["cuerpo"].toString(), "/prestashop/product_feature_value/id_feature"), QStringList{"40"});

    v->Controles["Codigo"]->SetVe(1);
    v->Barra1->SalidaCampoClave(2, v->Controles["Codigo"]);
    avisos.mensajes.clear();
    EXPECT_FALSE(v->Barra1->BorradoMaestro(false));
    EXPECT_EQ(avisos.mensajes, QStringList{"Se ha producido un error al borrar en la tienda online"});
    // The feature and both values are still there, Rojo included.
    EXPECT_EQ(Filas().size(), 3u);
    delete f;
}

// Lists features 2 to 4 with their values. Codes 1 and 6 lie outside the range, and the value
// Redonda of feature 6 shows whether the upper limit is applied.
TEST_P(CaracteristicasTienda, ListadoDetalladoEnSuRango) {
    ParametrosActual().SubidaAutomaticaTiendaOnline = false;
    Locales({{0, 1, "Peso", 0, ""}, {0, 2, "Color", 0, ""}, {0, 4, "Talla", 0, ""}, {0, 6, "Forma", 0, ""},
             {2, 1, "Rojo", 0, ""}, {4, 1, "XL", 0, ""}, {6, 1, "Redonda", 0, ""}});
    std::vector<report::TDocumento> previstos;
    const ServiciosInforme anterior = ServiciosListados();
    // Keeps a copy of the document instead of showing it. The lambda refers to the local vector,
    // so it must not stay installed after this test.
    ServiciosListados().Previsualizar = [&](const report::TDocumento& d, TInforme&) { previstos.push_back(d); };
    TF166B l;
    for (TInforme* i : {l.Informe1.get(), l.Informe2.get()}) i->Aplicacion = empresa.App.get();
    l.show();
    EXPECT_EQ(l.Controles["TipoListado"]->Ve(), 1);
    // Type 1 is the default; type 2 selects the detailed listing, which is printed by Informe2.
    l.Controles["TipoListado"]->SetVe(2);
    l.Controles["CaracteristicaInicial"]->SetVe(2);
    l.Controles["CaracteristicaFinal"]->SetVe(4);
    l.Barra1Funcion(1);
    // Put back before the assertion below, which leaves the test when it fails.
    ServiciosListados() = anterior;
    ASSERT_EQ(previstos.size(), 1u) << avisos.mensajes.join("|").toStdString();
    EXPECT_EQ(l.InformeTratar, l.Informe2.get());
    EXPECT_EQ(l.Informe2->Linea1, "De: 2 Color");
    EXPECT_EQ(l.Informe2->Linea2, "A: 4 Talla");
    // All the lines are joined into one text, so the checks do not depend on page or position.
    const QString todo = test::LineasListado(previstos[0]).join("\n");
    for (const char* t : {"Rojo", "XL", "De: 2 Color", "A: 4 Talla"}) EXPECT_TRUE(todo.contains(t)) << t << "\n" << todo.toStdString();
    EXPECT_FALSE(todo.contains("Redonda")) << todo.toStdString();
}

// Repeats the tests on both engines, since the synchronisation reads and writes the tables of
// each.
INSTANTIATE_TEST_SUITE_P(Motores, CaracteristicasTienda,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
