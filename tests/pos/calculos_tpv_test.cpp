// The till's arithmetic: codes typed in the code field, the amounts of a
// line, the ticket totals with their VAT breakdown and discounts, the points
// of a line by the card's rules, and the function keys of the till actions.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "data/Importes.h"
#include "pos/CalculosTPV.h"
#include "rules/EmpresaReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// ---------------------------------------------------------------------------
// Codes

TEST(CodigosTPV, UnCodigoSeBuscaSegunSuForma) {
    struct Caso {
        const char* codigo;
        bool tarjetas;
        bool tarjeta, barras, referencia, codigo_;
    };
    const Caso casos[] = {
        {"9999000000015", true, true, false, false, false},   // a card: its check digit is right
        {"9999000000015", false, false, true, true, false},   // cards not in use: an article code
        {"9999000000016", true, false, true, true, false},    // a wrong check digit: an article
        {"123456789012345", true, false, false, true, false}, // 15 characters: reference only
        {"123456789", true, false, true, true, false},        // 9 digits: never the article code
        {"12345678901234", true, false, true, true, false},   // 14 digits
        {"12345678", true, false, true, true, true},          // 8: the article code too
        {"", true, false, false, false, false},
    };
    for (const Caso& c : casos) {
        const BusquedaCodigo b = ClasificarCodigo(QString::fromLatin1(c.codigo), c.tarjetas);
        SCOPED_TRACE(std::string(c.codigo) + (c.tarjetas ? " con tarjetas" : " sin tarjetas"));
        EXPECT_EQ(b.Tarjeta, c.tarjeta);
        EXPECT_EQ(b.PorBarras, c.barras);
        EXPECT_EQ(b.PorReferencia, c.referencia);
        EXPECT_EQ(b.PorCodigo, c.codigo_);
    }
}

// ---------------------------------------------------------------------------
// A line

TEST(LineaTPV, ImportesDeLaLinea) {
    struct Caso {
        const char* que;
        double can, pvp, dto, poreco, fijeco;
        bool eco;
        double netlin, impdto, pre, impbru, tot, ecotas;
    };
    const Caso casos[] = {
        {"dos unidades", 2, 12.10, 0, 0, 0, false, 24.20, 0, 10, 20, 20, 0},
        {"con descuento", 1, 121, 10, 0, 0, false, 108.90, 12.10, 100, 100, 90, 0},
        {"unidades 0", 0, 12.10, 0, 0, 0, false, 0, 0, 0, 0, 0, 0},
        {"devolución", -2, 12.10, 10, 0, 0, false, -21.78, -2.42, 10, -20, -18, 0},
        {"ecotasa fija", 3, 12.10, 0, 0, 0.5, true, 36.30, 0, 10, 30, 30, 1.5},
        {"ecotasa en %", 3, 12.10, 0, 2, 0.5, true, 36.30, 0, 10, 30, 30, 0.2},
        {"sin ecotasa", 3, 12.10, 0, 2, 0.5, false, 36.30, 0, 10, 30, 30, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        LineaTPV l;
        l.CAN = c.can, l.PVP = c.pvp, l.PORDTO = c.dto, l.PORECO = c.poreco, l.FIJECO = c.fijeco;
        CalcularLineaTPV(l, 21, c.eco);
        EXPECT_DOUBLE_EQ(l.NETLIN, c.netlin);
        EXPECT_DOUBLE_EQ(l.IMPDTO, c.impdto);
        EXPECT_DOUBLE_EQ(l.PRE, c.pre);
        EXPECT_DOUBLE_EQ(l.IMPBRU, c.impbru);
        EXPECT_DOUBLE_EQ(l.TOT, c.tot);
        EXPECT_DOUBLE_EQ(l.ECOTAS, c.ecotas);
    }
}

// ---------------------------------------------------------------------------
// Totals

const std::map<int, double> kTipos = {{1, 21}, {2, 10}, {3, 4}, {4, 5}, {5, 7}};

LineaTPV Linea(int iva, double can, double pvp, double dto = 0) {
    LineaTPV l;
    l.IVA = iva, l.CAN = can, l.PVP = pvp, l.PORDTO = dto;
    CalcularLineaTPV(l, kTipos.at(iva), false);
    return l;
}

struct CasoTotal {
    const char* que;
    std::vector<LineaTPV> lineas;
    double pordto, dtotar, imppun;
    bool serieIVA;
    double tot, dtocli, idtot, bidtoc, bidtot, bipun, impnet, totiva;
    std::array<double, 4> biva, piva, civa;
};

TEST(TotalTPV, TotalesYDesgloseDeIVA) {
    const std::vector<LineaTPV> cuatro = {Linea(3, 1, 10.40), Linea(1, 1, 12.10), Linea(4, 1, 10.50), Linea(2, 1, 11)};
    std::vector<LineaTPV> cinco = cuatro;
    cinco.push_back(Linea(5, 1, 10.70));
    const std::vector<LineaTPV> primerDia = {Linea(2, 2, 1.20), Linea(1, 1, 1.70), Linea(1, 1, 2.20)};
    const std::vector<LineaTPV> devuelto = {Linea(2, -2, 1.20), Linea(1, -1, 1.70), Linea(1, -1, 2.20)};
    const CasoTotal casos[] = {
        // The customer discount is a share of the bases, spread as it is.
        {"dto. cliente", {Linea(1, 1, 121)}, 10, 0, 0, true,
         108.90, 10, 0, 10, 0, 0, 90, 18.90, {90, 0, 0, 0}, {21, 0, 0, 0}, {18.90, 0, 0, 0}},
        {"dto. cliente tras dto. de línea", {Linea(1, 1, 121, 10)}, 10, 0, 0, true,
         98.01, 9, 0, 9, 0, 0, 81, 17.01, {81, 0, 0, 0}, {21, 0, 0, 0}, {17.01, 0, 0, 0}},
        // Card and points discounts come with VAT: their bases leave without it.
        {"tarjeta", {Linea(1, 1, 121)}, 0, 5, 0, true,
         114.95, 0, 6.05, 0, 5, 0, 95, 19.95, {95, 0, 0, 0}, {21, 0, 0, 0}, {19.95, 0, 0, 0}},
        {"puntos", {Linea(1, 1, 121)}, 0, 0, 12.10, true,
         108.90, 0, 0, 0, 0, 10, 90, 18.90, {90, 0, 0, 0}, {21, 0, 0, 0}, {18.90, 0, 0, 0}},
        {"cuatro tipos, por tipo", cuatro, 0, 0, 0, true,
         44, 0, 0, 0, 0, 0, 40, 4, {10, 10, 10, 10}, {21, 10, 4, 5}, {2.10, 1, 0.40, 0.50}},
        // A fifth type stays out of the groups: its whole amount lands in CIVA1.
        {"quinto tipo", cinco, 0, 0, 0, true,
         54.70, 0, 0, 0, 0, 0, 40, 14.70, {10, 10, 10, 10}, {21, 10, 4, 5}, {12.80, 1, 0.40, 0.50}},
        {"serie sin desglose", {Linea(1, 1, 12.10), Linea(2, 1, 11)}, 0, 0, 0, false,
         23.10, 0, 0, 0, 0, 0, 20, 3.10, {20, 0, 0, 0}, {0, 0, 0, 0}, {3.10, 0, 0, 0}},
        {"devolución", {Linea(1, -1, 121)}, 0, 0, 0, true,
         -121, 0, 0, 0, 0, 0, -100, -21, {-100, 0, 0, 0}, {21, 0, 0, 0}, {-21, 0, 0, 0}},
        // Each group to the cent, its VAT that of the base shown: 10 % of
        // 2,18 is 0,22 and the four figures add up to 6,30.
        {"2 x 1,20 al 10 %, 1,70 y 2,20 al 21 %", primerDia, 0, 0, 0, true,
         6.30, 0, 0, 0, 0, 0, 5.40, 0.90, {3.22, 2.18, 0, 0}, {21, 10, 0, 0}, {0.68, 0.22, 0, 0}},
        {"el mismo devuelto", devuelto, 0, 0, 0, true,
         -6.30, 0, 0, 0, 0, 0, -5.40, -0.90, {-3.22, -2.18, 0, 0}, {21, 10, 0, 0}, {-0.68, -0.22, 0, 0}},
        // What the rounded groups leave goes into the first group's VAT.
        {"una línea", {Linea(1, 1, 1.01)}, 0, 0, 0, true,
         1.01, 0, 0, 0, 0, 0, 0.83, 0.18, {0.83, 0, 0, 0}, {21, 0, 0, 0}, {0.18, 0, 0, 0}},
        {"tres tipos", {Linea(1, 1, 0.50), Linea(2, 1, 1.15), Linea(3, 1, 0.50)}, 0, 0, 0, true,
         2.15, 0, 0, 0, 0, 0, 1.94, 0.21, {0.41, 1.05, 0.48, 0}, {21, 10, 4, 0}, {0.08, 0.11, 0.02, 0}},
        // A group without base shows nowhere: the first group with one takes it.
        {"regalo del primer tipo", {Linea(1, 1, 0), Linea(2, 1, 1.15)}, 0, 0, 0, true,
         1.15, 0, 0, 0, 0, 0, 1.05, 0.10, {0, 1.05, 0, 0}, {21, 10, 0, 0}, {0, 0.10, 0, 0}},
        {"dto. cliente del 5 %", primerDia, 5, 0, 0, true,
         5.99, 0.2703, 0, 0.2703, 0, 0, 5.13, 0.86, {3.06, 2.07, 0, 0}, {21, 10, 0, 0}, {0.65, 0.21, 0, 0}},
    };
    DatosTotalTPV d;
    d.PorIVA = [](int t) { return kTipos.count(t) ? kTipos.at(t) : 0.0; };
    for (const CasoTotal& c : casos) {
        SCOPED_TRACE(c.que);
        d.PORDTO = c.pordto, d.DTOTAR = c.dtotar, d.IMPPUN = c.imppun, d.SerieConIVA = c.serieIVA;
        const TotalesTPV t = CalcularTotalTPV(c.lineas, d);
        EXPECT_DOUBLE_EQ(t.TOT, c.tot);
        EXPECT_DOUBLE_EQ(t.DTOCLI, c.dtocli);
        EXPECT_DOUBLE_EQ(t.IDTOT, c.idtot);
        EXPECT_DOUBLE_EQ(t.BIDTOC, c.bidtoc);
        EXPECT_DOUBLE_EQ(t.BIDTOT, c.bidtot);
        EXPECT_DOUBLE_EQ(t.BIPUN, c.bipun);
        EXPECT_DOUBLE_EQ(t.IMPNET, c.impnet);
        EXPECT_DOUBLE_EQ(t.TOTIVA, c.totiva);
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(t.BIVA[size_t(i)], c.biva[size_t(i)]) << "grupo " << i + 1;
            EXPECT_DOUBLE_EQ(t.PIVA[size_t(i)], c.piva[size_t(i)]) << "grupo " << i + 1;
            EXPECT_DOUBLE_EQ(t.CIVA[size_t(i)], c.civa[size_t(i)]) << "grupo " << i + 1;
        }
        // The breakdown always adds up to the total, in whole cents.
        long long centimos = 0;
        for (int i = 0; i < 4; ++i)
            for (double x : {t.BIVA[size_t(i)], t.CIVA[size_t(i)]}) {
                EXPECT_NEAR(x * 100, std::round(x * 100), 1e-6) << "grupo " << i + 1;
                centimos += std::llround(x * 100);
            }
        EXPECT_EQ(centimos, std::llround(t.TOT * 100));
        EXPECT_DOUBLE_EQ(RedondearImporte(t.IMPNET + t.TOTIVA), t.TOT);
    }
}

TEST(TotalTPV, LosGruposSinTipoVanAlFinalYLosImportesDeLineaSeSuman) {
    std::vector<LineaTPV> l = {Linea(2, 1, 11), Linea(1, 2, 12.10, 10)};
    l[0].ECOTAS = 0.25, l[1].ECOTAS = 0.5;
    LineaTPV sinTipo;
    sinTipo.CAN = 1, sinTipo.PVP = 5;
    CalcularLineaTPV(sinTipo, 0, false);
    l.insert(l.begin(), sinTipo);
    DatosTotalTPV d;
    d.PorIVA = [](int t) { return kTipos.count(t) ? kTipos.at(t) : 0.0; };
    const TotalesTPV t = CalcularTotalTPV(l, d);
    EXPECT_EQ(t.TipoIVA, (std::array<int, 4>{1, 2, 0, 0}));
    EXPECT_DOUBLE_EQ(t.BIVA[2], 5);
    EXPECT_DOUBLE_EQ(t.IMPBRU, 5 + 10 + 20);
    EXPECT_DOUBLE_EQ(t.DTOART, 2.42);
    EXPECT_DOUBLE_EQ(t.TOTECO, 0.75);
    EXPECT_DOUBLE_EQ(CalcularTotalTPV(l, d).TOTECO, 0.75);  // a second run adds nothing
}

TEST(TotalTPV, UnQuintoTipoNoCabe) {
    std::vector<LineaTPV> l = {Linea(1, 1, 1), Linea(2, 1, 1), Linea(3, 1, 1), Linea(4, 1, 1)};
    EXPECT_FALSE(CabeTipoIVA(l, 5));
    EXPECT_TRUE(CabeTipoIVA(l, 3));
    EXPECT_TRUE(CabeTipoIVA(l, 5, 2));  // the line being changed gives up its type
    l.pop_back();
    EXPECT_TRUE(CabeTipoIVA(l, 5));
    EXPECT_EQ(MensajeTiposIVATique(), QString::fromUtf8("El ticket no admite más de 4 tipos de I.V.A."));
}

TEST(TotalTPV, ElTotalGrandeLlevaMilesDosDecimalesYEuro) {
    EXPECT_EQ(TextoTotalTPV(0), QString::fromUtf8("0,00 €"));
    EXPECT_EQ(TextoTotalTPV(1234.5), QString::fromUtf8("1.234,50 €"));
    EXPECT_EQ(TextoTotalTPV(-12.1), QString::fromUtf8("-12,10 €"));
}

// ---------------------------------------------------------------------------
// Points

class PuntosTPV : public EmpresaReglas {
protected:
    void SetUp() override { VKT_PREPARAR(121); }
    void Regla(int lin, int art, int fam, int sub, double puneur, double puncan, int ffin = 0) {
        Fila(121, {{"COD", 1}, {"BAR", "9999000000015"}, {"LIN", lin}, {"FINI", 20240101}, {"FFIN", ffin}, {"ART", art},
                   {"FAM", fam}, {"SUB", sub}, {"PUNEUR", puneur}, {"PUNCAN", puncan}});
    }
};

TEST_P(PuntosTPV, LasReglasDeLaTarjetaPorArticuloFamiliaYGeneral) {
    Regla(1, 5, 0, 0, 1, 0);
    Regla(2, 5, 0, 0, 3, 0);         // a later rule of the article overwrites the first
    Regla(3, 0, 3, 4, 0, 3);         // family and subfamily: per unit
    Regla(4, 0, 3, 0, 1, 7);         // family: per euro when there is an amount
    Regla(5, 8, 0, 0, 9, 0, 20240131);  // an expired rule
    Regla(6, 0, 6, 0, 0, 0);         // a rule that gives nothing
    struct Caso {
        const char* que;
        int art, fam, sub;
        double can, imp, general;
        int puntos;
    };
    const Caso casos[] = {
        {"artículo", 5, 3, 4, 2, 10, 0, 30},
        {"familia y subfamilia", 6, 3, 4, 2, 10, 0, 6},
        {"familia", 7, 3, 9, 2, 9.99, 0, 9},
        {"familia sin importe: por unidad", 7, 3, 0, 2, 0, 0, 14},
        {"regla caducada: general", 8, 0, 0, 1, 12.5, 1, 12},
        {"sin puntos de la familia: general", 9, 6, 0, 1, 5.5, 2, 11},
        {"devolución", 9, 0, 0, -1, -12.5, 1, -12},
        {"nada", 9, 0, 0, 1, 10, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(CalcularPuntosConseguidos("9999000000015", 20240615, c.art, c.fam, c.sub, c.can, c.imp, c.general),
                  c.puntos);
    }
    EXPECT_EQ(CalcularPuntosConseguidos("9999000000022", 20240615, 5, 0, 0, 1, 10, 0), 0);  // another card
}

VKT_MOTORES(PuntosTPV);

// ---------------------------------------------------------------------------
// Function keys

TEST(TeclasTPV, CadaCodigoLanzaSusAcciones) {
    //                            FUN1 ... FUN12
    const std::array<int, 12> f = {1, 2, 3, 4, 4, 0, 7, 8, 9, 0, 0, 12};
    struct Caso {
        int codigo;
        std::vector<AccionTPV> acciones;
    };
    const std::vector<Caso> casos = {
        {1, {AtInicializar}},
        {2, {AtCerrar}},
        {102, {AtCerrar}},              // Shift plus the close key
        {3, {AtCajon}},
        {4, {AtAnterior, AtSiguiente}},  // two actions on one key, in the list's order
        {6, {}},                        // the lookup has no key: F6 runs nothing
        {7, {AtSiguientePago}},
        {8, {AtBorrar}},
        {9, {AtSiguienteVendedor}},
        {12, {}},                       // read by the end-of-sale window only
        {100, {}},                      // a key set to 0 never matches
        {41, {AtCampoAnterior}},
        {43, {AtLineaAnterior}},
        {44, {AtLineaSiguiente}},
        {17, {AtBorrarLinea}},
    };
    for (const Caso& c : casos) EXPECT_EQ(AccionesFuncion(f, c.codigo), c.acciones) << "código " << c.codigo;
    // A key number that is also the Control key runs both.
    std::array<int, 12> g{};
    g[2] = 17;
    EXPECT_EQ(AccionesFuncion(g, 17), (std::vector<AccionTPV>{AtCajon, AtBorrarLinea}));
    EXPECT_TRUE(AccionesFuncion(g, 0).empty());
}

TEST(TeclasTPV, LosBotonesMuestranSuTecla) {
    EXPECT_EQ(TextoBotonTPV(1, 1), "Inicializar (F1)");
    EXPECT_EQ(TextoBotonTPV(6, 0), QString::fromUtf8("Búsqueda "));
    EXPECT_EQ(TextoBotonTPV(3, 11), QString::fromUtf8("Cajón (F11)"));
    EXPECT_EQ(TextoBotonTPV(8, 0), "Borrar ");
}

}  // namespace
