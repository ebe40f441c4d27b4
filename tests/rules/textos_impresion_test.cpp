// Texts wrapped and justified for fixed-width print fields, and the next line
// number of an in-memory detail table.
#include <gtest/gtest.h>

#include "EmpresaReglas.h"
#include "data/TablasMemoria.h"
#include "rules/TextosImpresion.h"

using namespace vkt;

namespace {

// Whole "\r\n" pairs at the very end are cut, however many there are. Blanks behind the last pair
// keep it, and a lone "\r" or a pair between two lines stays.
TEST(TextosImpresion, QuitarLineasFinalesYTabuladores) {
    for (auto [texto, esperado] : {std::pair{"uno\r\n\r\n", "uno"}, std::pair{"uno\r\n  ", "uno\r\n  "},
                                   std::pair{"\r\n\r\n", ""}, std::pair{"", ""}, std::pair{"a\rb\r\n", "a\rb"},
                                   std::pair{"a\r\n\r\nb\r\n", "a\r\n\r\nb"}})
        EXPECT_EQ(QuitarLineasFinales(texto), esperado) << texto;
    QString r;
    // Tabs vanish without leaving a blank, and the result comes back through the second argument.
    QuitarTabuladores("a\tb\t\tc", r);
    EXPECT_EQ(r, "abc");
}

TEST(TextosImpresion, DividirTextoEnLineas) {
    struct Caso {
        const char* texto;
        int ancho;
        bool justificar;
        int numero;
        int resultado;
        QStringList lineas;  // the leading entries expected
    };
    // At width 10, "uno dos" has 7 characters, so justifying adds the 3 missing blanks to its one
    // gap, while "tres cuatro" would need 11 and is broken. With 2 entries for 5 lines, the last
    // entry ends up with the last line, "l5", and the result stays at 2.
    const std::vector<Caso> casos = {
        {"", 10, true, 5, 0, {""}},
        {"hola", 10, true, 5, 1, {"hola"}},
        {"uno dos tres cuatro", 10, true, 5, 3, {"uno    dos", "tres", "cuatro"}},
        {"uno dos tres cuatro", 10, false, 5, 3, {"uno dos", "tres", "cuatro"}},
        {"abcdefghijklmnop qr", 6, false, 5, 4, {"abcdef", "ghijkl", "mnop", "qr"}},
        {"l1\r\nl2\r\nl3\r\nl4\r\nl5", 10, false, 2, 2, {"l1", "l5"}},
        {"a\r\n\r\nb", 10, false, 5, 3, {"a", "", "b"}},
        {"a\r\n\r\n", 10, false, 5, 2, {"a", "", ""}},  // only the last entry is looked at
        {"exacto diez", 11, true, 3, 1, {"exacto diez"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        QStringList l;
        EXPECT_EQ(DividirTextoEnLineas(c.texto, c.ancho, c.justificar, c.numero, l), c.resultado);
        // The list gets the number of entries asked for, even when an empty text counts 0 lines;
        // the loop below depends on that to index l.
        ASSERT_EQ(l.size(), c.numero);
        for (int i = 0; i < c.lineas.size(); ++i) EXPECT_EQ(l[i], c.lineas[i]) << i;
    }
}

TEST(TextosImpresion, JustificarLinea) {
    // "a b c" lacks 5 characters over 2 gaps, so the gaps grow by 3 and 2, the odd blank going to
    // the left. Leading blanks are not a gap to widen.
    for (auto [linea, ancho, esperado] :
         {std::tuple{"uno dos", 10, "uno    dos"}, std::tuple{"a b c", 10, "a    b   c"}, std::tuple{"a b c d", 9, "a  b  c d"},
          std::tuple{"sinblancos", 20, "sinblancos"}, std::tuple{"ya  ancho", 9, "ya  ancho"},
          std::tuple{"  a b", 7, "  a   b"}}) {
        const QString r = JustificarLinea(linea, ancho);
        EXPECT_EQ(r, esperado) << linea;
    }
}

TEST(TextosImpresion, SiguienteLineaDataSet) {
    auto t = CrearTablaMemoria("", "I_COD*,S5_SER*,I_LIN*,S20_DES");
    t->Open();
    EXPECT_EQ(SiguienteLineaDataSet(nullptr, "").toInt(), 0);
    EXPECT_EQ(SiguienteLineaDataSet(t.get(), QString("1") + QChar(0xFF) + "A").toInt(), 1);
    for (auto [cod, ser, lin] : {std::tuple{1, "A", 1}, std::tuple{1, "A", 2}, std::tuple{1, "A", 7},
                                 std::tuple{1, "B'", 20}, std::tuple{2, "A", 9}})
        t->AnadirFila({cod, ser, lin, "x"});
    t->First();
    // The cursor leaves the first row so that the bookmark compared at the end shows it was put
    // back, not just rewound.
    t->Next();
    const QVariant marca = t->Bookmark();
    // The result is the highest I_LIN among the rows matching the leading key values, joined by
    // 0xFF, plus one: 1, 2 and 7 give 8, without filling the gap. An empty key takes the whole
    // table, 20 + 1.
    EXPECT_EQ(SiguienteLineaDataSet(t.get(), QString("1") + QChar(0xFF) + "A").toInt(), 8);
    EXPECT_EQ(SiguienteLineaDataSet(t.get(), QString("1") + QChar(0xFF) + "B'").toInt(), 21);
    EXPECT_EQ(SiguienteLineaDataSet(t.get(), "2").toInt(), 10);
    EXPECT_EQ(SiguienteLineaDataSet(t.get(), "").toInt(), 21);
    EXPECT_EQ(t->Bookmark(), marca);
}

}  // namespace

// The extended description of a document line, read from its line file.
namespace {

using namespace vkt::test;

class LineasDescripcionDoc : public EmpresaReglas {};

TEST_P(LineasDescripcionDoc, MemoDeLaLinea) {
    QString motivo;
    if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
    using T = db::TipoDato;
    empresa.CrearTabla(18, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2), Columna("COD", T::Entero, 0, 3),
                            Columna("LIN", T::Entero, 0, 4), Columna("DESEXT", T::Memo)});
    empresa.CrearTabla(41, {Columna("ANO", T::Entero, 0, 1), Columna("COD", T::Entero, 0, 2), Columna("LIN", T::Entero, 0, 3),
                            Columna("DESEXT", T::Memo)});
    empresa.Conexion->Ejecutar("INSERT INTO " + empresa.App->NombreTabla(18) + " (ANO, SER, COD, LIN, DESEXT) VALUES (2015,'A',1,2,?)",
                               {"uno dos tres cuatro\r\n\r\n\r\n"});
    empresa.Conexion->Ejecutar("INSERT INTO " + empresa.App->NombreTabla(41) + " (ANO, COD, LIN, DESEXT) VALUES (2015,1,1,?)",
                               {"linea"});
    QStringList l;
    // The three line breaks closing the memo add no lines to the count.
    EXPECT_EQ(LineasDescripcion(18, 2015, "A", 1, 2, 10, true, 100, l), 3);
    EXPECT_EQ(l.mid(0, 3), QStringList({"uno    dos", "tres", "cuatro"}));
    EXPECT_EQ(l.size(), 100);
    // File 41 has no SER column, so the series is passed empty.
    EXPECT_EQ(LineasDescripcion(41, 2015, "", 1, 1, 10, false, 5, l), 1);
    // A line that does not exist counts 0 and also clears "linea", left in l by the call before.
    EXPECT_EQ(LineasDescripcion(18, 2015, "A", 1, 9, 10, true, 5, l), 0);
    EXPECT_TRUE(l[0].isEmpty());
}

VKT_MOTORES(LineasDescripcionDoc);

}  // namespace
