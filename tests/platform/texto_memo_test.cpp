// The plain text of stored memos, rich text included.
#include <gtest/gtest.h>

#include "platform/ui/TextoMemo.h"

using namespace vkt::ui;

TEST(TextoMemo, ElTextoRtfDaSuTextoPlano) {
    struct Caso {
        const char* rtf;
        QString texto;
    };
    const Caso casos[] = {
        {R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue0;}\f0\fs20 Hola\par mundo\par})",
         "Hola\nmundo"},
        {R"({\rtf1\ansi Se\'f1or Mu\'f1oz: 12\'80\par})", QString::fromUtf8("Señor Muñoz: 12€")},
        {R"({\rtf1\uc1 caf\u233?\tab x\line y})", QString::fromUtf8("café\tx\ny")},
        {R"({\rtf1{\*\generator Riched20;}{\info{\author X}}llaves \{ \} y barra \\\par})", "llaves { } y barra \\"},
        {R"({\rtf1 {\b negrita} normal {\i cursiva}})", "negrita normal cursiva"},
        {R"({\rtf1\uc2 \u-3913??x})", QString(QChar(0xF0B7)) + "x"},
        {R"({\rtf1 O'Brien\par\par})", "O'Brien\n"},
        {R"({\rtf1 sin cerrar \'e1)", QString::fromUtf8("sin cerrar á")},
    };
    for (const Caso& c : casos) EXPECT_EQ(TextoDeRtf(QString::fromLatin1(c.rtf)), c.texto) << c.rtf;
}

TEST(TextoMemo, UnMemoPlanoQuedaComoEsta) {
    const QString plano = "Línea 1\r\nLínea 2 {con llaves} y \\rtf dentro";
    // Braces and an inner \rtf don't make a memo rich: {\rtf has to open the text, leading blanks
    // aside. Otherwise the text comes back with its \r\n intact.
    EXPECT_FALSE(EsTextoRtf(plano));
    EXPECT_EQ(TextoPlanoMemo(plano), plano);
    EXPECT_TRUE(EsTextoRtf("  {\\rtf1 x}"));
    EXPECT_EQ(TextoPlanoMemo("  {\\rtf1 x}"), "x");
}
