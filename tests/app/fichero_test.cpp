/*
 * Builds TFichero objects with AnadirCampo and checks what the lookups by position or exact name
 * answer, along with the data type derived from each field's type code.
 */
#include <gtest/gtest.h>

#include "app/Fichero.h"

using namespace vkt;

TEST(Fichero, TipoDatoSegunElTipoDeCampo) {
    const struct {
        int codigo;
        int tipoDato;
    } casos[] = {{1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 4}, {6, 2}, {7, 1}, {8, 2}, {9, 2}, {10, 2},
                 {11, 5}, {12, 6}, {13, 3}, {14, 3}, {15, 3}, {16, 1}, {0, 0}, {17, 0}};
    for (const auto& c : casos) {
        TFichero f;
        // The third argument is the code under test: 5 must give TipoDato 4, while 0 and 17 give
        // 0.
        f.AnadirCampo("X", "", c.codigo, false, 0, 1);
        EXPECT_EQ(f.GetCampo(1).TipoDato, c.tipoDato) << c.codigo;
        EXPECT_EQ(f.NumeroCampos, 1);
    }
}

TEST(Fichero, BusquedasPorNombreYPosicion) {
    TFichero f;
    f.AnadirCampo("COD", "Código", 2, true, 0, 1);
    f.AnadirCampo("NOM", "Nombre", 1, false, 40, 2);
    f.AnadirCampo("COD", "Otro", 3, false, 0, 3);
    EXPECT_EQ(f.GetCampo("COD").Descripcion, "Otro");  // the last of that name
    EXPECT_TRUE(f.EsClave("COD"));
    EXPECT_FALSE(f.EsClave("NOM"));
    // COD counts as a key through its first entry, although GetCampo returns the last one, which
    // is not a key.
    EXPECT_EQ(f.Claves(), QStringList{"COD"});
    EXPECT_EQ(f.GetCampo("cod").Nombre, "");  // exact names
    EXPECT_EQ(f.GetCampo(0).Posicion, 0);
    EXPECT_EQ(f.GetCampo(4).Posicion, 0);
    EXPECT_EQ(f.SetValor(4, 5).Nombre, "");

    TCampo copia = f.GetCampo("NOM");
    copia.Valor = "cambiado";
    EXPECT_FALSE(f.GetCampo("NOM").Valor.isValid());
    EXPECT_EQ(f.SetValor("NOM", "Ana").Valor.toString(), "Ana");
    EXPECT_EQ(f.GetCampo(2).Valor.toString(), "Ana");
    // With COD added twice, the value goes to the last entry, at position 3.
    EXPECT_EQ(f.SetValor("COD", 7).Posicion, 3);

    TFichero sinClaves;
    sinClaves.AnadirCampo("A", "", 1, false, 1, 1);
    EXPECT_TRUE(sinClaves.Claves().isEmpty());
}
