#include "data/TablasMemoria.h"

#include <gtest/gtest.h>

using namespace vkt;
using db::DefCampo;
using db::ErrorBD;
using db::TipoDato;

namespace {

QString Describir(const std::vector<DefCampo>& campos) {
    QStringList l;
    for (const DefCampo& c : campos) {
        const char* tipo = "?";
        switch (c.Tipo) {
        case TipoDato::Entero: tipo = "I"; break;
        case TipoDato::Texto: tipo = "S"; break;
        case TipoDato::Real: tipo = "R"; break;
        case TipoDato::Memo: tipo = "M"; break;
        default: break;
        }
        l << QStringLiteral("%1%2 %3").arg(QLatin1String(tipo)).arg(c.Tamano).arg(c.Nombre);
        EXPECT_FALSE(c.Requerido) << c.Nombre.toStdString();
    }
    return l.join(QStringLiteral(", "));
}

QString Describir(const db::TTablaMemoria& t) {
    std::vector<DefCampo> campos;
    for (int i = 0; i < t.FieldCount(); ++i) campos.push_back(t.Campo(i));
    return Describir(campos);
}

}  // namespace

TEST(TablasMemoria, AnalizaLaEspecificacion) {
    const struct {
        const char* definicion;
        const char* campos;
        const char* clave;
    } casos[] = {
        {"I_COD*,S60_NOM", "I0 COD, S60 NOM", "COD"},
        {"I_COD*,S60_NOM,", "I0 COD, S60 NOM", "COD"},
        {"I_TIP*,I_COD*,S50_NOM,I_PRO", "I0 TIP, I0 COD, S50 NOM, I0 PRO", "TIP;COD"},
        {"S6_DAT*,S40_EMP", "S6 DAT, S40 EMP", "DAT"},
        {"I_LIN*,S20_TEX1,M_MEM1", "I0 LIN, S20 TEX1, M0 MEM1", "LIN"},
        {"I_ALM*,S20_LOTE*,R_EXI,I_FCAD,I_FENT", "I0 ALM, S20 LOTE, R0 EXI, I0 FCAD, I0 FENT", "ALM;LOTE"},
        {"I_COD*,X9_RAR,s10_MIN,S10_NOM", "I0 COD, S10 NOM", "COD"},  // other letters give no field
        {"I_COD*,S10_A_B", "I0 COD, S10 A", "COD"},                   // the name ends at the second "_"
        {"I_COD*,,S5_X,,", "I0 COD, S5 X", "COD"},
        {"S_NOM,I_COD", "S0 NOM, I0 COD", ""},  // no length; no key field
        {"", "", ""},
    };
    for (const auto& c : casos) {
        const EspecificacionTabla e = AnalizarEspecificacion(QString::fromUtf8(c.definicion));
        EXPECT_EQ(Describir(e.Campos), QString::fromUtf8(c.campos)) << c.definicion;
        EXPECT_EQ(e.IndiceClave(), QString::fromUtf8(c.clave)) << c.definicion;
    }
}

TEST(TablasMemoria, RechazaEspecificacionesImposibles) {
    // A key field whose item has no field type, a repeated field, a length that
    // is no number, a field without name.
    for (const char* d : {"X_COD*,S10_NOM", "i_COD*", "I_COD*,I_COD", "I_COD*,S1X_NOM", "I_*", "S10_"}) {
        EXPECT_THROW(AnalizarEspecificacion(QString::fromUtf8(d)), ErrorBD) << d;
        EXPECT_THROW(CrearTablaMemoria(QStringLiteral("Rechazada"), QString::fromUtf8(d)), ErrorBD) << d;
    }
    // The failed creations left the name free.
    EXPECT_NO_THROW(CrearTablaMemoria(QStringLiteral("Rechazada"), QStringLiteral("I_COD*")));
}

TEST(TablasMemoria, CreaLaTablaCerradaYConSuIndicePrimario) {
    auto t = CrearTablaMemoria(QStringLiteral("Fichero919"), QStringLiteral("I_TIP*,I_COD*,S50_NOM,I_PRO"));
    EXPECT_EQ(t->Nombre(), "Fichero919");
    EXPECT_FALSE(t->Active());
    EXPECT_THROW(t->First(), ErrorBD);  // reading before Open is the caller's error
    EXPECT_THROW(t->Valor("NOM"), ErrorBD);
    ASSERT_EQ(t->Indices().size(), 1u);
    const db::DefIndice ix = t->Indices().front();
    EXPECT_TRUE(ix.Nombre.isEmpty());
    EXPECT_EQ(ix.Campos, "TIP;COD");
    EXPECT_EQ(ix.Opciones, db::ixPrimario | db::ixUnico);

    t->Open();
    EXPECT_EQ(t->RecordCount(), 0);
    EXPECT_EQ(t->CamposIndiceActivo(), "TIP;COD");
    t->AnadirFila({2, 1, "Álava", 0});
    t->AnadirFila({1, 8, "Barcelona"});
    t->AnadirFila({1, 1, "Álava"});
    EXPECT_THROW(t->AnadirFila({1, 8, "Otra"}), ErrorBD);  // the key TIP;COD is unique
    t->AnadirFila({2, 8, "Barcelona"});                    // same COD, another TIP
    QStringList orden;
    for (t->First(); !t->Eof(); t->Next()) orden << QStringLiteral("%1/%2").arg(t->Entero("TIP")).arg(t->Entero("COD"));
    EXPECT_EQ(orden, QStringList({"1/1", "1/8", "2/1", "2/8"}));
    EXPECT_TRUE(t->FindKey({2}));  // leading key fields, as the key search by values does
    EXPECT_EQ(t->Entero("COD"), 1);
    EXPECT_TRUE(t->EsNulo("PRO") == false);

    // Two live tables cannot share a name; the name is free once destroyed.
    EXPECT_THROW(CrearTablaMemoria(QStringLiteral("Fichero919"), QStringLiteral("I_COD*")), ErrorBD);
    t.reset();
    EXPECT_NO_THROW(CrearTablaMemoria(QStringLiteral("Fichero919"), QStringLiteral("I_COD*")));
    auto a = CrearTablaMemoria(QString(), QStringLiteral("I_COD*"));
    auto b = CrearTablaMemoria(QString(), QStringLiteral("I_COD*"));  // unnamed tables never clash
}

TEST(TablasMemoria, ClaveDeTextoYTablaSinClave) {
    auto t = CrearTablaMemoria(QStringLiteral("BasesdeDatos"), QStringLiteral("S6_DAT*,S40_EMP"));
    auto sinComa = CrearTablaMemoria(QString(), QStringLiteral("S6_DAT*,S40_EMP,"));
    EXPECT_EQ(Describir(*t), Describir(*sinComa));
    t->Open();
    t->AnadirFila({"EMPRESA1", "Primera"});  // the key holds 6 characters
    t->AnadirFila({"ABC", "Segunda"});
    EXPECT_THROW(t->AnadirFila({"EMPRESA9", "Tercera"}), ErrorBD);  // cut to EMPRES as well
    EXPECT_TRUE(t->FindKey({"EMPRES"}));
    EXPECT_EQ(t->Texto("EMP"), "Primera");
    t->First();
    EXPECT_EQ(t->Texto("DAT"), "ABC");

    auto libre = CrearTablaMemoria(QString(), QStringLiteral("I_COD,S10_NOM"));
    EXPECT_TRUE(libre->Indices().empty());
    libre->Open();
    for (int c : {3, 1, 3}) libre->AnadirFila({c});
    QList<int> orden;
    for (libre->First(); !libre->Eof(); libre->Next()) orden << libre->Entero("COD");
    EXPECT_EQ(orden, QList<int>({3, 1, 3}));  // insertion order, repeats allowed
}
