// Reading a record by a list of fields, and positioning in-memory tables by values.
#include <gtest/gtest.h>

#include "comun/EmpresaPrueba.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaBD.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

// Separates the values in a search text. Commas and semicolons cannot do this, since values such
// as "2,5" and "R;1" contain them.
const QString S = QString(QChar(0x00FF));

class LecturaCampos : public testing::TestWithParam<test::MotorPrueba> {
protected:
    // An engine that cannot be prepared skips the test with its reason. GTEST_SKIP returns from
    // SetUp at once, so no table is created on a connection that is not ready.
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(9, {Columna("COD", T::Entero, 0, 1), Columna("BAR", T::Texto, 13), Columna("REF", T::Texto, 10),
                               Columna("PRE", T::Real)});
        // The row with COD 0 gives searches for 0 a real record to hit. Two rows share PRE 2.5, so
        // in the two-field cases REF has to decide.
        for (const QVariantList& f : std::vector<QVariantList>{
                 {0, "cero", "R0", 0.0}, {1, "8400001", "R1", 2.5}, {2, "8400002", "R;1", 2.5}})
            empresa.Conexion->Ejecutar("INSERT INTO EMP009 (COD, BAR, REF, PRE) VALUES (?, ?, ?, ?)", f);
    }
    // Reads from the record that the last search left current, which shows where the file is
    // positioned and not just that something was found.
    int Cod() {
        QVariant v;
        LeerCampoFichero(9, "COD", v);
        return v.toInt();
    }
    test::EmpresaPrueba empresa;
};

TEST_P(LecturaCampos, LeerRegistroTexto) {
    struct Caso {
        QString indice, valores;
        int cod;  // -1: not found
    };
    // With a single field name the text is not split, so "1" plus the separator stays whole, is no
    // valid integer, and is searched as 0. With several names a trailing separator is harmless.
    const std::vector<Caso> casos = {
        {"BAR", "8400002", 2},
        {"REF,PRE", "R1" + S + "2,5", 1},           // comma list, decimal comma
        {"REF;PRE", "R1" + S + "2.5" + S, 1},       // semicolons, trailing separator
        {"COD", "1" + S, 0},                        // one name: the whole text is the value (0)
        {"COD", "", 0},                             // empty integer looks for 0
        {"BAR,REF", "8400001" + S + "R9", -1},
    };
    for (const Caso& c : casos) {
        const bool hallado = LeerRegistroTexto(9, c.indice, c.valores);
        EXPECT_EQ(hallado, c.cod >= 0) << c.indice.toStdString();
        // The record is compared only after a hit; a miss says nothing here about which record is
        // current.
        if (hallado) EXPECT_EQ(Cod(), c.cod) << c.indice.toStdString();
    }
    // Cut at the commas first: a semicolon before a comma stays inside the name.
    EXPECT_THROW(LeerRegistroTexto(9, "REF;X,PRE", "R" + S + "2.5"), db::ErrorBD);
    // Unlike an integer field, a real field does not fall back to 0: text that is no number
    // throws.
    EXPECT_THROW(LeerRegistroTexto(9, "PRE", "dos"), db::ErrorBD);
    EXPECT_THROW(LeerRegistroTexto(9, "NOEXISTE", "1"), db::ErrorBD);

    // The same search on a table object the caller holds.
    int slot = 0;
    // AbrirFicheroAplicacion returns false on success and fills in the slot.
    ASSERT_FALSE(empresa.App->AbrirFicheroAplicacion(9, slot));
    auto* tabla = dynamic_cast<db::TTablaBD*>(empresa.App->DataSetDeSlot(slot));
    ASSERT_NE(tabla, nullptr);
    // The desktop variant moves the table object itself, so COD is read from it. The other variant
    // is also given the file number, and its result is read back through that file.
    if (GetParam() == test::MotorPrueba::Escritorio) {
        ASSERT_TRUE(LeerRegistroTextoTablaBDE(*tabla, "BAR", "8400001"));
        EXPECT_EQ(tabla->Entero("COD"), 1);
    } else {
        ASSERT_TRUE(LeerRegistroTextoTablaIB(*tabla, 9, "REF", "R;1"));
        EXPECT_EQ(Cod(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, LecturaCampos,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

TEST(LecturaCamposMemoria, LeerRegistroTextoEnUnFicheroDeReferencia) {
    test::EmpresaPrueba empresa;
    QString motivo;
    ASSERT_TRUE(empresa.Preparar(test::MotorPrueba::Escritorio, motivo));
    // The factory ignores the number it is given, so file 919 is served by this memory table. Both
    // rows have COD 28, which leaves TIP to tell them apart.
    empresa.App->Servicios.CrearFichero900 = [](int) {
        auto t = CrearTablaMemoria(QString(), "I_TIP*,I_COD*,S50_NOM");
        t->Open();
        t->AnadirFila({1, 28, "MADRID"});
        t->AnadirFila({2, 28, "OTRA"});
        return t;
    };
    ASSERT_TRUE(LeerRegistroTexto(919, "TIP;COD", "2" + S + "28"));
    QVariant v;
    LeerCampoFichero(919, "NOM", v);
    EXPECT_EQ(v, "OTRA");
    EXPECT_TRUE(LeerRegistroTexto(919, "NOM", "MADRID"));
    EXPECT_FALSE(LeerRegistroTexto(919, "NOM", "madrid"));
}

// LocalizarValores takes values without names and matches them to the leading fields in order;
// fewer values are enough, so 2024 and B find "tres". AsignarCamposTexto is given the field names
// as well.
TEST(LecturaCamposMemoria, LocalizarValoresYAsignarCamposTexto) {
    auto t = CrearTablaMemoria(QString(), "I_ANO*,S2_SER*,I_NUM*,S10_NOM,R_TOT");
    t->Open();
    for (const QVariantList& f : std::vector<QVariantList>{
             {2024, "A", 1, "uno", 1.5}, {2024, "A", 2, "dos", 2.5}, {2024, "B", 1, "tres", 1.5}})
        t->AnadirFila(f);
    t->First();
    ASSERT_TRUE(LocalizarValores(*t, "2024" + S + "A" + S + "2"));
    EXPECT_EQ(t->Texto("NOM"), "dos");
    EXPECT_TRUE(LocalizarValores(*t, "2024" + S + "B" + S));
    EXPECT_EQ(t->Texto("NOM"), "tres");
    EXPECT_FALSE(LocalizarValores(*t, "2025"));
    EXPECT_EQ(t->Texto("NOM"), "tres");  // a miss leaves the row
    QString once;
    for (int i = 0; i < 11; ++i) once += "1" + S;
    // Eleven values are more than the five fields of this table, and the search reports a miss. An
    // empty text does the same.
    EXPECT_FALSE(LocalizarValores(*t, once));
    EXPECT_FALSE(LocalizarValores(*t, ""));

    // The first row in the current order that matches both fields.
    ASSERT_TRUE(AsignarCamposTexto(*t, "TOT,SER", "1,5" + S + "A"));
    EXPECT_EQ(t->Texto("NOM"), "uno");
    ASSERT_TRUE(AsignarCamposTexto(*t, "TOT,", "1.5"));
    EXPECT_EQ(t->Texto("NOM"), "uno");
    EXPECT_FALSE(AsignarCamposTexto(*t, "NOM", "UNO"));  // case-sensitive
    EXPECT_FALSE(AsignarCamposTexto(*t, "", ""));
}

}  // namespace
