// The shop categories form against the mock shop of scripts/peers/tienda.sh,
// over a company on desktop tables and on the Firebird server: the access
// check as it opens, and the synchronisation of file 130 with the shop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QPointer>

#include "comun/EmpresaPrueba.h"
#include "comun/Entorno.h"
#include "platform/os/Rutas.h"
#include "recordbar/BarraPruebaComun.h"
#include "rules/ParametrosActual.h"
#include "shop/Prestashop.h"
#include "shop/SincronizarTienda.h"
#include "shop/TF165.h"
#include "shop/TiendaPrueba.h"

using namespace vkt;
using vkt::test::Objeto;
using vkt::test::ReglaTienda;
using vkt::test::TiendaSimulada;

namespace {

const QString kClave = QStringLiteral("CLAVE0123456789");
const QString kErrorCarga = QStringLiteral("Se han producido errores al cargar los datos de la tienda online");

// The list carries ids only, as attributes and without names, so a case that lists a category also
// scripts an answer for its own address. An empty list still gives a well-formed document with an
// empty categories element.
QString ListaCategorias(const QList<int>& ids) {
    QString s;
    for (int id : ids) s += QStringLiteral("<category id=\"%1\"/>\n").arg(id);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<prestashop><categories>\n%1</categories></prestashop>\n")
        .arg(s);
}

// The id goes in first because each arg call fills the lowest marker left, and a number can't
// bring in a marker of its own. The name sits under language id 3, as in kEsquemaCategoria.
QString Categoria(int id, const QString& nombre) {
    return Objeto("category",
                  QStringLiteral("<id>%1</id><name><language id=\"3\">%2</language></name>").arg(id).arg(nombre));
}

// One row of EMP130, with its fields in the column order that Locales and Filas use. Borrado holds
// "*" for a marked row and nothing for one in use. The default comparison covers all four fields,
// so a test on whole tables also notices a change in a column it wasn't aimed at.
struct Fila {
    int Codigo;
    QString Nombre;
    int IdTienda;
    QString Borrado;
    bool operator==(const Fila&) const = default;
};

// GoogleTest finds this function through the namespace of Fila, so the two must stay together. The
// quotes make an empty mark visible: a marked row prints as 2 Mesas 5 '*'.
void PrintTo(const Fila& f, std::ostream* os) {
    *os << f.Codigo << " " << f.Nombre.toStdString() << " " << f.IdTienda << " '" << f.Borrado.toStdString() << "'";
}

class CategoriasTienda : public testing::TestWithParam<test::MotorPrueba> {
protected:
    // A skip here leaves the test body unrun. The engine is prepared before any global setting is
    // touched, and the table is created before a form can look for it.
    void SetUp() override {
        if (!tienda.Disponible()) GTEST_SKIP() << "mock shop not started (run scripts/test.sh)";
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        using db::TipoDato;
        empresa.CrearTabla(130, {db::Columna("COD", TipoDato::Entero, 0, 1), db::Columna("NOM", TipoDato::Texto, 40),
                                 db::Columna("IDCAT", TipoDato::Entero), db::Columna("BOR", TipoDato::Texto, 1)});
        shop::EstablecerFicheroCATienda(tienda.FicheroCA());
        // The limit is lowered for the time-out case, whose delayed answer would otherwise arrive
        // in time; TearDown puts it at 10.
        shop::EstablecerLimiteTienda(1);
        // The copy has to be taken before the assignments below: p refers to the shared parameters
        // themselves, which the form reads, and TearDown can only put back what was saved here.
        guardados = ParametrosActual();
        RParametrosActual& p = ParametrosActual();
        p.PlataformaTiendaOnline = 1;
        p.SubidaAutomaticaTiendaOnline = true;
        p.URLTiendaOnline = tienda.Direccion();
        p.ApikeyTiendaOnline = kClave;
        p.HTTPTiendaOnline = false;
    }
    // These settings belong to the whole process, not to the fixture, so the next test would
    // inherit them if they weren't put back.
    void TearDown() override {
        shop::EstablecerFicheroCATienda(QString());
        shop::EstablecerLimiteTienda(10);
        ParametrosActual() = guardados;
    }
    // Rows go in before the form is opened, since the synchronisation runs as it opens and has to
    // find them.
    void Locales(const std::vector<Fila>& filas) {
        for (const Fila& f : filas)
            empresa.Conexion->Ejecutar("INSERT INTO EMP130 (COD, NOM, IDCAT, BOR) VALUES (?, ?, ?, ?)",
                                       {f.Codigo, f.Nombre, f.IdTienda, f.Borrado});
    }
    // Ordering by COD makes the result comparable with a literal list. Texts are trimmed so that
    // padding from an engine doesn't count as a difference, and a null reads as 0 or as an empty
    // text.
    std::vector<Fila> Filas() {
        std::vector<Fila> r;
        for (const QVariantList& v : empresa.Conexion->LeerFilas("SELECT COD, NOM, IDCAT, BOR FROM EMP130 ORDER BY COD"))
            r.push_back({v[0].toInt(), v[1].toString().trimmed(), v[2].toInt(), v[3].toString().trimmed()});
        return r;
    }
    // Opens the form as the menu does; null once it has closed itself.
    QPointer<TF165> Abrir() {
        QPointer<TF165> f = new TF165;
        // The application is handed over before show, because opening already runs the access
        // check and the synchronisation.
        f->Barra1->Aplicacion = empresa.App.get();
        f->show();
        QCoreApplication::processEvents();
        // A form that closed but still exists is deleted here, which also empties the QPointer.
        // Callers therefore test for null alone, however the form went away.
        if (f && !f->isVisible()) delete f;
        return f;
    }

    TiendaSimulada tienda;
    test::EmpresaPrueba empresa;
    test::AvisosFormulario avisos;
    RParametrosActual guardados;
};

// Antes and Despues are the whole table before and after the form opens, Tienda is what the shop
// answers meanwhile, and Error tells whether the loading notice must appear.
struct CasoSincronizacion {
    const char* Nombre;
    std::vector<Fila> Antes;
    std::vector<ReglaTienda> Tienda;
    std::vector<Fila> Despues;
    bool Error;
};

TEST_P(CategoriasTienda, SincronizacionAlAbrir) {
    // Used both as the table before and as the table expected after, for the cases in which a
    // failure must change nothing.
    const std::vector<Fila> dos{{1, "Sillas", 4, ""}, {2, "Mesas", 5, ""}};
    // In the first case, the list names 4, 9 and 12. Row 1 (shop id 4) stays, row 2 (5) is
    // unlisted and answers 404, so it gets "*", and row 3 has shop id 0 and gets "*" too. Row 4
    // (9) loses its mark, and 12 is added with code 5, one above the highest code. On an empty
    // table the added category gets code 1.
    const std::vector<CasoSincronizacion> casos = {
        {"only a not-found marks; listed again shows again; a missing one is added; no id hides",
         {{1, "Sillas", 4, ""}, {2, "Mesas", 5, ""}, {3, "Local", 0, ""}, {4, "Vieja", 9, "*"}},
         {{"GET", "/api/categories", 200, ListaCategorias({4, 9, 12})},
          {"GET", "/api/categories/4", 200, Categoria(4, "Sillas")},
          {"GET", "/api/categories/5", 404, test::Errores({{0, "Not found"}})},
          {"GET", "/api/categories/9", 200, Categoria(9, "Vieja")},
          {"GET", "/api/categories/12", 200, Categoria(12, "Lamparas")}},
         {{1, "Sillas", 4, ""}, {2, "Mesas", 5, "*"}, {3, "Local", 0, "*"}, {4, "Vieja", 9, ""}, {5, "Lamparas", 12, ""}},
         false},
        {"a server error marks nothing",
         dos,
         {{"GET", "/api/categories", 200, ListaCategorias({4, 5})},
          {"GET", "/api/categories/4", 500, test::Errores({{0, "Internal error"}})}},
         dos,
         true},
        {"a time-out marks nothing",
         dos,
         {{"GET", "/api/categories", 200, ListaCategorias({4, 5})},
          {"GET", "/api/categories/4", 200, Categoria(4, "Sillas"), std::nullopt, 3}},
         dos,
         true},
        {"a name holding the list separator is stored whole, with its shop id",
         {},
         {{"GET", "/api/categories", 200, ListaCategorias({12})},
          {"GET", "/api/categories/12", 200, Categoria(12, QString::fromUtf8("Maÿor"))}},
         {{1, QString::fromUtf8("Maÿor"), 12, ""}},
         false},
        {"opened again, that category is found and not added twice",
         {{1, QString::fromUtf8("Maÿor"), 12, ""}},
         {{"GET", "/api/categories", 200, ListaCategorias({12})},
          {"GET", "/api/categories/12", 200, Categoria(12, QString::fromUtf8("Maÿor"))}},
         {{1, QString::fromUtf8("Maÿor"), 12, ""}},
         false},
        {"a failed list leaves the table, a category without id too",
         {{1, "Sillas", 4, ""}, {3, "Local", 0, ""}},
         {{"GET", "/api/categories", 500, test::Errores({{0, "Internal error"}})}},
         {{1, "Sillas", 4, ""}, {3, "Local", 0, ""}},
         true},
    };
    for (const CasoSincronizacion& c : casos) {
        SCOPED_TRACE(c.Nombre);
        // The cases share one table, so each starts by emptying it.
        empresa.Conexion->Ejecutar("DELETE FROM EMP130");
        Locales(c.Antes);
        // A shop session of its own for each case.
        TiendaSimulada t;
        // The address must point to this case's own session before the form opens, or the requests
        // would go to the fixture's shop, which has none of these rules.
        ParametrosActual().URLTiendaOnline = t.Direccion();
        for (const ReglaTienda& r : c.Tienda) t.Responder(r);
        avisos.mensajes.clear();
        QPointer<TF165> f = Abrir();
        ASSERT_TRUE(f) << avisos.mensajes.join("|").toStdString();
        EXPECT_EQ(Filas(), c.Despues);
        // This checks both directions: the notice must be there when Error is true and absent when
        // it is false. Other notices don't make it fail, but they are printed.
        EXPECT_EQ(avisos.mensajes.contains(kErrorCarga), c.Error) << avisos.mensajes.join("|").toStdString();
        // The form goes before t does, so it never outlives the shop session it was opened
        // against.
        delete f;
    }
}

TEST_P(CategoriasTienda, SinDatosDeAccesoSeCierraYSinTiendaNoPregunta) {
    struct Caso {
        const char* Nombre;
        QString Url, Clave;
    };
    // Each case leaves out one of the two access data and keeps the other valid, so neither can
    // hide the lack of the other.
    for (const Caso& c : {Caso{"no address", QString(), kClave}, Caso{"no key", tienda.Direccion(), QString()}}) {
        SCOPED_TRACE(c.Nombre);
        ParametrosActual().URLTiendaOnline = c.Url;
        ParametrosActual().ApikeyTiendaOnline = c.Clave;
        avisos.mensajes.clear();
        EXPECT_FALSE(Abrir());
        EXPECT_EQ(avisos.mensajes, QStringList{"Se deben de configurar los datos de acceso a la tienda online"});
    }
    // The shop off: an ordinary maintenance, no request, nothing marked.
    ParametrosActual().SubidaAutomaticaTiendaOnline = false;
    // The loop's last case has left the key empty, so this part also shows that no access data is
    // demanded while the shop is off.
    Locales({{3, "Local", 0, ""}});
    avisos.mensajes.clear();
    QPointer<TF165> f = Abrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Categorias");
    EXPECT_TRUE(avisos.mensajes.isEmpty()) << avisos.mensajes.join("|").toStdString();
    EXPECT_TRUE(tienda.Peticiones().isEmpty());
    // A synchronisation would have marked this row, as it has no shop id; an empty mark shows that
    // none ran.
    EXPECT_EQ(Filas(), (std::vector<Fila>{{3, "Local", 0, ""}}));
    delete f;
}

// The key travels in clear over plain HTTP: the form refuses the connection
// unless the installation settings allow it, and then goes to the shop
// without TLS.
TEST_P(CategoriasTienda, SinCifrarSoloConLaClaveDeLaInstalacion) {
    ParametrosActual().HTTPTiendaOnline = true;
    ParametrosActual().URLTiendaOnline = tienda.DireccionSinCifrar();
    // Drive C: is mapped to the company's folder, so the program root C:\VKT leads to the VKT
    // directory made below, where this test later writes INSTALL.VKT.
    os::EstablecerRaizDisco("C:", empresa.Carpeta.Ruta());
    QDir(empresa.Carpeta.Ruta()).mkpath("VKT");
    empresa.App->DiscoPrograma = "C:";
    empresa.App->RutaRaiz = "\\VKT";
    avisos.mensajes.clear();
    // INSTALL.VKT hasn't been written by this test yet, so nothing allows plain HTTP. The empty
    // request list below shows that the refusal comes before the key is sent.
    EXPECT_FALSE(Abrir());
    EXPECT_EQ(avisos.mensajes, QStringList{QString::fromUtf8("La conexión con la tienda online no está cifrada (HTTP)")})
        << avisos.mensajes.join("|").toStdString();
    EXPECT_TRUE(tienda.Peticiones().isEmpty());
    // Only this file changes between the refusal and the accepted connection; the shop parameters
    // stay the same, so the permission must come from TIENDASINCIFRAR.
    test::EscribirBytes(empresa.Carpeta.Ruta() + "/VKT/INSTALL.VKT", "TIPOBD=2\nTIENDASINCIFRAR=*\n");
    const auto t = ConexionTiendaParametros(3);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->GetUrlBase().startsWith("http://")) << t->GetUrlBase().toStdString();
}

// The shop's blank category, the schema a creation is filled into.
const QString kEsquemaCategoria = Objeto(
    "category", "<id></id><id_parent></id_parent><active></active><name><language id=\"3\"></language></name>"
                "<link_rewrite><language id=\"3\"></language></link_rewrite>");

// Fields are set by name and the others, such as Consulta, keep their defaults, so a caller can
// still fill them in afterwards.
ReglaTienda Regla(const char* metodo, const char* ruta, int estado, const QString& cuerpo, int veces = 0) {
    ReglaTienda r;
    r.Metodo = metodo;
    r.Ruta = ruta;
    r.Estado = estado;
    r.Cuerpo = cuerpo;
    r.Veces = veces;
    return r;
}

TEST_P(CategoriasTienda, GrabarYBorrarPasanAntesPorLaTienda) {
    // Two rules answer the same GET address. The query text keeps them apart: a request with
    // schema=blank gets the empty category, a plain one gets the list.
    ReglaTienda esquema = Regla("GET", "/api/categories", 200, kEsquemaCategoria);
    esquema.Consulta = QStringLiteral("schema=blank");
    // Order matters for PUT and DELETE: the refusal, limited to one use, stands before the lasting
    // acceptance, so the first attempt fails and the second one passes.
    for (const ReglaTienda& r :
         {esquema, Regla("GET", "/api/categories", 200, ListaCategorias({})),
          Regla("POST", "/api/categories", 201, Categoria(31, "Lamparas")),
          Regla("GET", "/api/categories/31", 200, Categoria(31, "Lamparas")),
          Regla("PUT", "/api/categories/31", 400, test::Errores({{41, "Nombre no valido"}}), 1),
          Regla("PUT", "/api/categories/31", 200, Categoria(31, "Lamparas LED")),
          Regla("DELETE", "/api/categories/31", 500, test::Errores({{0, "Internal error"}}), 1),
          Regla("DELETE", "/api/categories/31", 200, QString())})
        tienda.Responder(r);
    QPointer<TF165> f = Abrir();
    ASSERT_TRUE(f);
    // Does what a user does by typing a code and leaving the key field: the value alone loads
    // nothing, it is the exit from the field that reads the record.
    const auto Leer = [&](int codigo) {
        f->Controles["Codigo"]->SetVe(codigo);
        f->Barra1->SalidaCampoClave(1, f->Controles["Codigo"]);
    };

    // A new category is created in the shop and saved with the shop's id.
    Leer(1);
    f->Controles["Nombre"]->SetText("Lamparas");
    ASSERT_TRUE(f->Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();
    // The test never enters 31; it comes from the shop's answer to the POST.
    EXPECT_EQ(Filas(), (std::vector<Fila>{{1, "Lamparas", 31, ""}}));
    EXPECT_EQ(tienda.Peticiones().last(), "POST /api/categories");

    // The shop refuses the change: nothing is saved locally.
    Leer(1);
    f->Controles["Nombre"]->SetText("Lamparas LED");
    avisos.mensajes.clear();
    EXPECT_FALSE(f->Barra1->Grabacion());
    EXPECT_EQ(avisos.mensajes, QStringList{QString::fromUtf8("Se ha producido un error en la grabación en la tienda online")});
    EXPECT_EQ(Filas(), (std::vector<Fila>{{1, "Lamparas", 31, ""}}));
    // Accepted, it updates the same shop category.
    ASSERT_TRUE(f->Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();
    // Grabacion was called again without reading or typing, so the form must have kept the new
    // name after the refusal. The 400 rule was used up by the first attempt.
    EXPECT_EQ(Filas(), (std::vector<Fila>{{1, "Lamparas LED", 31, ""}}));
    const QJsonArray registro = tienda.Registro();
    const QJsonObject put = registro.last().toObject();
    EXPECT_EQ(put["metodo"].toString(), "PUT");
    // The id in the body sent shows that the change was aimed at category 31, the one created
    // above.
    EXPECT_EQ(test::XPath(put["cuerpo"].toString(), "/prestashop/category/id"), QStringList{"31"});

    // A refused deletion keeps the local record; an accepted one removes it.
    Leer(1);
    avisos.mensajes.clear();
    EXPECT_FALSE(f->Barra1->BorradoMaestro(false));
    EXPECT_EQ(avisos.mensajes, QStringList{"Se ha producido un error al borrar en la tienda online"});
    EXPECT_EQ(Filas().size(), 1u);
    // The record is read again after the refused deletion, so the second attempt starts from a
    // loaded record.
    Leer(1);
    EXPECT_TRUE(f->Barra1->BorradoMaestro(false)) << avisos.mensajes.join("|").toStdString();
    EXPECT_TRUE(Filas().empty());
    delete f;
}

// A category the shop lost after the form opened (its delete answers 404)
// is deleted here all the same, without a word.
TEST_P(CategoriasTienda, BorradaAunqueLaTiendaYaNoLaTenga) {
    Locales({{1, "Sillas", 4, ""}});
    // There is a rule for opening the form but none for DELETE, which is how the shop comes to
    // answer 404. Listing category 4 keeps the row unmarked on opening.
    for (const ReglaTienda& r : {Regla("GET", "/api/categories", 200, ListaCategorias({4})),
                                 Regla("GET", "/api/categories/4", 200, Categoria(4, "Sillas"))})
        tienda.Responder(r);
    QPointer<TF165> f = Abrir();
    ASSERT_TRUE(f) << avisos.mensajes.join("|").toStdString();
    f->Controles["Codigo"]->SetVe(1);
    f->Barra1->SalidaCampoClave(1, f->Controles["Codigo"]);
    avisos.mensajes.clear();
    EXPECT_TRUE(f->Barra1->BorradoMaestro(false)) << avisos.mensajes.join("|").toStdString();
    EXPECT_TRUE(Filas().empty());
    EXPECT_TRUE(avisos.mensajes.isEmpty()) << avisos.mensajes.join("|").toStdString();
    // The request did go out, so the local deletion follows the shop's answer and doesn't just
    // skip the shop.
    EXPECT_EQ(tienda.Peticiones().last(), "DELETE /api/categories/4");
    delete f;
}

// Every test of the fixture runs once per engine, and the name function puts the engine in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Motores, CategoriasTienda,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
