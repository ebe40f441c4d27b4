// The menu definition file and the quick-access keys.
#include <gtest/gtest.h>

#include "platform/db/DataSet.h"
#include "shell/DefinicionMenu.h"
#include "shell/menu_comun_test.h"

namespace vkt {
namespace {

using test::LineaMenu;

TEST(DefinicionMenu, LineaPorCampos) {
    struct Caso {
        QString linea;
        int codigo, nivel, numero, rapido, grafico, boton, glifo;
        bool pequeno;
        QString nombre, favorito;
    };
    const Caso casos[] = {
        {LineaMenu({"7", "3", "Zonas", "1", "Ventana", "4", "12", "*", "Fav", "Menú", "9", "33"}), 7, 3, 1, 4, 12, 9, 33,
         true, "Zonas", "Fav"},
        // Missing trailing fields are empty, numbers read as 0.
        {LineaMenu({"8", "1", "Ventas", "303"}), 8, 1, 303, 0, 0, 0, 0, false, "Ventas", ""},
        // Blanks around numbers, text where a number goes.
        {LineaMenu({" 9 ", "2", "Grupo", "x", "", "", "", " * "}), 9, 2, 0, 0, 0, 0, 0, true, "Grupo", ""},
        // A comma or semicolon is part of a text, not a separator.
        {LineaMenu({"10", "3", "A, B; C", "5"}), 10, 3, 5, 0, 0, 0, 0, false, "A, B; C", ""},
    };
    for (const Caso& c : casos) {
        const EntradaMenu e = LeerEntradaMenu(c.linea);
        SCOPED_TRACE(c.linea.toStdString());
        EXPECT_EQ(e.Codigo, c.codigo);
        EXPECT_EQ(e.NivelMenu, c.nivel);
        EXPECT_EQ(e.NumeroPrograma, c.numero);
        EXPECT_EQ(e.CodigoRapidoDefecto, c.rapido);
        EXPECT_EQ(e.GraficoDefecto, c.grafico);
        EXPECT_EQ(e.BotonClave, c.boton);
        EXPECT_EQ(e.NumeroGrafico, c.glifo);
        EXPECT_EQ(e.BotonPequeno, c.pequeno);
        EXPECT_EQ(e.Nombre, c.nombre);
        EXPECT_EQ(e.TituloFavorito, c.favorito);
    }
}

TEST(DefinicionMenu, FicheroDelIdiomaYSinFichero) {
    test::ProgramaPrueba p;
    // The file is Windows-1252: accented texts come back as written.
    auto e = LeerDefinicionMenu(p.app);
    ASSERT_EQ(e.size(), 15u);
    EXPECT_EQ(e[3].Nombre, "Artículos");
    EXPECT_TRUE(e[4].BotonPequeno);

    // Language 2 reads the file with the digit 1 before "_R.VKT".
    p.EscribirMenu("VKTGES1_R.VKT", {LineaMenu({"1", "1", "Ficheiros", "300"})});
    p.app.Idioma = 2;
    EXPECT_TRUE(RutaDefinicionMenu(p.app).endsWith("\\CONFIG\\VKTGES1_R.VKT"));
    e = LeerDefinicionMenu(p.app);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Nombre, "Ficheiros");

    // The active sub-application names the file; a missing file is an error.
    p.app.Idioma = 1;
    p.app.AplicacionActiva = "VKTG30";
    EXPECT_TRUE(RutaDefinicionMenu(p.app).endsWith("\\VKTGES\\CONFIG\\VKTG30_R.VKT"));
    EXPECT_THROW(LeerDefinicionMenu(p.app), db::ErrorBD);
}

TEST(DefinicionMenu, SoloOpcionesHabilitadasSeOfrecen) {
    const auto e = [] {
        std::vector<EntradaMenu> r;
        for (const QString& l : test::MenuPrueba()) r.push_back(LeerEntradaMenu(l));
        return r;
    }();
    // Option 4 was removed at start-up: no enabled menu item has it.
    const auto habilitada = [](int o) { return o != 4; };
    auto codigos = [](const std::vector<EntradaMenu>& v) {
        std::vector<int> r;
        for (const auto& x : v) r.push_back(x.Codigo);
        return r;
    };
    EXPECT_EQ(codigos(OpcionesOfrecidas(e, true, habilitada)), (std::vector<int>{3, 4, 5, 7, 9, 12, 15}));
    // Menu mode also offers the groups whose option has an enabled item.
    const auto grupos = [](int o) { return o != 4 && o != 301; };
    EXPECT_EQ(codigos(OpcionesOfrecidas(e, false, grupos)), (std::vector<int>{3, 4, 5, 7, 8, 9, 11, 12, 14, 15}));
    EXPECT_TRUE(OpcionesOfrecidas(e, true, nullptr).empty());
}

TEST(ClavesRapidas, QueLineasSonClaves) {
    struct Caso { const char* linea; int slot; const char* valor; };
    const Caso casos[] = {
        {"VKTGES5=7,3", 5, "7,3"},         {"VKTGES20=1,2,Texto", 20, "1,2,Texto"},
        {"VKTGES_5=7,3", 0, ""},           // another setting of the program
        {"VKTGES21=7,3", 0, ""},           {"VKTGES0=7,3", 0, ""},
        {"VKTGESX=7,3", 0, ""},            {"VKTGES05=7,3", 0, ""},
        {"VKTGE5=7,3", 0, ""},             {"VKTNOM5=7,3", 0, ""},
        {"FAVORITOSVKTGES=*", 0, ""},      {"VKTGES5", 0, ""},
    };
    for (const Caso& c : casos) {
        QString valor;
        EXPECT_EQ(SlotClaveRapida(c.linea, "VKTGES", valor), c.slot) << c.linea;
        if (c.slot) EXPECT_EQ(valor, c.valor);
    }
}

TEST(ClavesRapidas, RanurasPorModo) {
    std::vector<EntradaMenu> e;
    for (const QString& l : test::MenuPrueba()) e.push_back(LeerEntradaMenu(l));

    // No key: slot n holds the entry whose default slot is n.
    auto r = CalcularRanuras({}, "VKTGES", e, ModoRapido::Ribbon);
    EXPECT_EQ(r[1].Opcion, 2);
    EXPECT_EQ(r[1].Grafico, 10);
    EXPECT_EQ(r[1].Texto, "Clientes fav");
    EXPECT_EQ(r[3].Opcion, 7);
    auto m = CalcularRanuras({}, "VKTGES", e, ModoRapido::Menu);
    EXPECT_EQ(m[1].Opcion, 2);
    EXPECT_EQ(m[1].Grafico, 5);
    EXPECT_EQ(m[1].Texto, "Fichero de clientes");
    EXPECT_EQ(m[5].Opcion, 6);
    EXPECT_EQ(m[4].Opcion, 0);

    // Only slot 3 in the settings: the favourites show it alone, the buttons
    // take slot 3 from the settings and every other slot from the defaults.
    const QStringList lineas = {"VKTGES_3=1", "VKTGES3=8,44,Mis pedidos, urgentes", "OTRA=1"};
    r = CalcularRanuras(lineas, "VKTGES", e, ModoRapido::Ribbon);
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(r[size_t(n)].Opcion, n == 3 ? 8 : 0) << n;
    EXPECT_EQ(r[3].Texto, "Mis pedidos, urgentes");
    m = CalcularRanuras(lineas, "VKTGES", e, ModoRapido::Menu);
    EXPECT_EQ(m[3].Opcion, 8);
    EXPECT_EQ(m[3].Grafico, 44);
    EXPECT_TRUE(m[3].Personalizada);
    EXPECT_EQ(m[1].Opcion, 2);
    EXPECT_EQ(m[2].Opcion, 3);
    EXPECT_EQ(m[5].Opcion, 6);

    // The buttons take only values with a comma; the favourites take any key.
    m = CalcularRanuras({"VKTGES1=8"}, "VKTGES", e, ModoRapido::Menu);
    EXPECT_EQ(m[1].Opcion, 2);
    r = CalcularRanuras({"VKTGES1=8"}, "VKTGES", e, ModoRapido::Ribbon);
    EXPECT_EQ(r[1].Opcion, 8);
    EXPECT_EQ(r[2].Opcion, 0);
}

TEST(ClavesRapidas, GrabarSustituyeSoloLasClavesDeLasRanuras) {
    test::ProgramaPrueba p;
    p.EscribirConfig({"VKTGES1=2,5", "VKTGES10=3,6", "VKTGES1_X=no se toca", "VKTNOM1=9,9", "VKTGES21=queda"});
    std::array<QString, 21> v;
    v[2] = "7,1";
    v[15] = "8,2,Pedidos";
    GrabarClavesRapidas("VKTGES", v);
    QStringList l = p.LeerConfig();
    l.sort();
    EXPECT_EQ(l, (QStringList{"VKTGES15=8,2,Pedidos", "VKTGES1_X=no se toca", "VKTGES21=queda", "VKTGES2=7,1",
                              "VKTNOM1=9,9"}));
    // An empty configuration removes them all: the defaults apply again.
    GrabarClavesRapidas("VKTGES", {});
    EXPECT_TRUE(CalcularRanuras(LineasClavesRapidas("VKTGES"), "VKTGES", {}, ModoRapido::Menu)[2].Opcion == 0);
    EXPECT_EQ(p.LeerConfig().filter("VKTGES").size(), 2);
}

}  // namespace
}  // namespace vkt
