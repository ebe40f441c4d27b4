// The commission lookup by conditions on desktop tables and Firebird: the
// six levels in their order, the highest line within a level, 0 % falling
// through, lines that serve no level, and a seeded comparison with a plain
// evaluation of the rule over generated conditions.
#include <gtest/gtest.h>

#include <random>

#include "listings/CondicionesComision.h"
#include "rules/EmpresaReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

struct Linea {
    int cod, lin, fam, sub, mar, art;
    double por;
};

class CondicionesComisionPrueba : public EmpresaReglas {
protected:
    void SetUp() override {
        if (!Preparar({21, 108})) GTEST_SKIP() << motivo_;
    }
    void Representante(int cod, double porcom) { Fila(21, {{"COD", cod}, {"NOM", "Rep"}, {"PORCOM", porcom}}); }
    void Condicion(const Linea& l) {
        // An empty field is stored as a null on even lines and as 0 on odd
        // ones: both mean none.
        const auto v = [&](int x) { return x != 0 || l.lin % 2 ? QVariant(x) : QVariant(QMetaType(QMetaType::Int)); };
        Fila(108, {{"COD", l.cod}, {"LIN", l.lin}, {"FAM", v(l.fam)}, {"SUB", v(l.sub)}, {"MAR", v(l.mar)},
                   {"ART", v(l.art)}, {"POR", l.por}});
    }
};

TEST_P(CondicionesComisionPrueba, NivelesEnSuOrden) {
    Representante(3, 1.5);
    Representante(4, 2.5);
    for (const Linea& l : {Linea{3, 1, 0, 0, 0, 10, 4}, Linea{3, 2, 5, 0, 0, 0, 2}, Linea{3, 3, 0, 0, 0, 11, 4},
                           Linea{3, 4, 0, 0, 0, 11, 6}, Linea{3, 5, 0, 0, 0, 12, 0}, Linea{3, 6, 6, 0, 0, 0, 5},
                           Linea{3, 7, 7, 1, 2, 0, 9}, Linea{3, 8, 7, 1, 0, 0, 8}, Linea{3, 9, 7, 0, 0, 0, 7},
                           Linea{3, 10, 0, 0, 2, 0, 3}, Linea{3, 11, 8, 0, 9, 0, 20}, Linea{3, 12, 0, 4, 0, 0, 30},
                           Linea{3, 13, 9, 0, 0, 13, 8}, Linea{5, 1, 0, 0, 0, 10, 7}, Linea{4, 1, 0, 0, 0, 14, 0}})
        Condicion(l);
    CondicionesComision c;
    AbrirCondicionesComision(c, 0);
    struct Caso {
        const char* que;
        int rep, art, fam, sub, mar;
        double por;
    } casos[] = {
        {"sin representante", 0, 10, 5, 0, 0, 0},
        {"artículo antes que familia", 3, 10, 5, 0, 0, 4},
        {"el mismo artículo otra vez", 3, 10, 5, 0, 0, 4},
        {"la línea más alta del nivel", 3, 11, 0, 0, 0, 6},
        {"0 % cae a la familia", 3, 12, 6, 0, 0, 5},
        {"familia, subfamilia y marca", 3, 20, 7, 1, 2, 9},
        {"familia y subfamilia", 3, 20, 7, 1, 5, 8},
        {"familia", 3, 20, 7, 2, 5, 7},
        {"sin familia: su marca", 3, 20, 0, 0, 2, 3},
        {"familia y marca sin subfamilia no sirve", 3, 20, 8, 0, 9, 1.5},
        {"subfamilia sin familia no sirve", 3, 20, 0, 4, 0, 1.5},
        {"artículo y familia: nivel 1", 3, 13, 1, 0, 0, 8},
        {"artículo y familia: nivel 4 para otro", 3, 21, 9, 0, 0, 8},
        {"el porcentaje propio", 3, 99, 0, 0, 0, 1.5},
        {"representante que ya no existe", 5, 99, 0, 0, 0, 0},
        {"representante que ya no existe, su línea", 5, 10, 0, 0, 0, 7},
        {"0 % y su propio porcentaje", 4, 14, 0, 0, 0, 2.5},
    };
    for (const Caso& k : casos)
        EXPECT_DOUBLE_EQ(PorcentajeComision(c, k.rep, k.art, k.fam, k.sub, k.mar), k.por) << k.que;
    // A run restricted to one representative gives it the same percentages.
    CondicionesComision solo;
    AbrirCondicionesComision(solo, 3);
    for (const Caso& k : casos)
        if (k.rep == 3) EXPECT_DOUBLE_EQ(PorcentajeComision(solo, k.rep, k.art, k.fam, k.sub, k.mar), k.por) << k.que;
    EXPECT_DOUBLE_EQ(PorcentajeComision(solo, 5, 10, 0, 0, 0), 0);
    CerrarCondicionesComision(c);
    EXPECT_FALSE(c.Abiertas);
    EXPECT_DOUBLE_EQ(PorcentajeComision(c, 3, 10, 5, 0, 0), 0);
}

// The rule read plainly: for each level in order, the matching line of the
// highest number, and the next level while the result is 0.
double Regla(const std::vector<Linea>& lineas, const std::map<int, double>& propios, int rep, int art, int fam,
             int sub, int mar) {
    if (rep == 0) return 0;
    const auto nivel = [&](auto sirve) {
        const Linea* mejor = nullptr;
        for (const Linea& l : lineas)
            if (l.cod == rep && sirve(l) && (!mejor || l.lin > mejor->lin)) mejor = &l;
        return mejor ? mejor->por : 0.0;
    };
    double r = 0;
    if (art) r = nivel([&](const Linea& l) { return l.art && l.art == art; });
    if (!r && fam && sub && mar)
        r = nivel([&](const Linea& l) { return l.fam && l.sub && l.mar && l.fam == fam && l.sub == sub && l.mar == mar; });
    if (!r && fam && sub) r = nivel([&](const Linea& l) { return l.fam && l.sub && !l.mar && l.fam == fam && l.sub == sub; });
    if (!r && fam) r = nivel([&](const Linea& l) { return l.fam && !l.sub && !l.mar && l.fam == fam; });
    if (!r && mar) r = nivel([&](const Linea& l) { return l.mar && !l.fam && !l.sub && l.mar == mar; });
    if (!r) {
        const auto i = propios.find(rep);
        r = i == propios.end() ? 0 : i->second;
    }
    return r;
}

TEST_P(CondicionesComisionPrueba, ComparadaConLaReglaSobreCondicionesAlAzar) {
    std::mt19937 azar(20150611);
    const auto hasta = [&](int n) { return int(azar() % unsigned(n + 1)); };
    std::map<int, double> propios;
    for (int rep = 1; rep <= 4; ++rep) {
        if (rep == 4) continue;  // conditions of a representative that does not exist
        propios[rep] = hasta(3) * 1.25;
        Representante(rep, propios[rep]);
    }
    std::vector<Linea> lineas;
    for (int rep = 1; rep <= 4; ++rep)
        for (int lin = 1; lin <= 60; ++lin) {
            Linea l{rep, lin, hasta(3), hasta(2), hasta(2), azar() % 3 ? 0 : hasta(8), double(hasta(4))};
            lineas.push_back(l);
            Condicion(l);
        }
    CondicionesComision c;
    AbrirCondicionesComision(c, 0);
    struct Articulo {
        int art, fam, sub, mar;
    };
    std::vector<Articulo> articulos;
    for (int art = 0; art <= 12; ++art) articulos.push_back({art, hasta(3), hasta(2), hasta(2)});
    // Calls in ascending order of representative and article, as the runs make them.
    for (int rep = 0; rep <= 5; ++rep)
        for (const Articulo& a : articulos)
            for (int vez = 0; vez < 2; ++vez) {
                ASSERT_DOUBLE_EQ(PorcentajeComision(c, rep, a.art, a.fam, a.sub, a.mar),
                                 Regla(lineas, propios, rep, a.art, a.fam, a.sub, a.mar))
                    << "rep " << rep << " art " << a.art << " fam " << a.fam << " sub " << a.sub << " mar " << a.mar;
            }
}

VKT_MOTORES(CondicionesComisionPrueba);

}  // namespace
