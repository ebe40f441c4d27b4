// The word index of the article search against the plain scan, on desktop
// tables and on Firebird: for a table of words the index gives exactly the
// scan's rows, also after articles and supplier references were written by
// plain statements (as the record bar and the purchase processes do) and
// after the index lost a trigger.
#include <gtest/gtest.h>

#include "TablasBusqueda.h"
#include "comun/EmpresaPrueba.h"
#include "data/IndiceArticulos.h"
#include "masters/FormularioBusquedaArticulos.h"
#include "platform/db/TablaMemoria.h"

using namespace vkt;

namespace {

class IndiceArticulos : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        test::CrearTablasBusqueda(empresa);
        const struct {
            int cod;
            const char* nom;
            const char* bar;
            const char* ref;
            const char* ref2;
            const char* noact;
        } filas[] = {
            {1, "Tornillo hexagonal", "", "TH-8", "", ""},
            {2, "Tuerca", "8412345678901", "TU-8", "", ""},
            {3, "Ángulo de acero Ñandú", "", "", "", ""},
            {4, "ABC BCD", "", "", "", ""},
            {5, "Pieza ABCD", "", "", "o'brien 50%", ""},
            {6, "Straße GROß", "", "", "", "*"},
            {7, "Tornillo inactivo", "", "", "", "*"},
            {8, "Tubo 3/4\" \"rosca\"", "", "", "", ""},  // quotes of the text index's query
        };
        for (const auto& f : filas)
            Ejecutar("INSERT INTO EMP009 (COD, NOM, BAR, REF, REF2, NOACT) VALUES (?, ?, ?, ?, ?, ?)",
                     {f.cod, QString::fromUtf8(f.nom), f.bar, f.ref, QString::fromUtf8(f.ref2), f.noact});
        Ejecutar("INSERT INTO EMP027 (ART, PRO, REF1) VALUES (2, 5, 'HEXA-77')");
        Ejecutar("INSERT INTO EMP027 (ART, PRO, REF1, REF3) VALUES (2, 6, 'HX-99', 'Ácido')");
        Ejecutar("INSERT INTO EMP027 (ART, PRO, REF1) VALUES (4, 6, 'ABCDEF')");
    }
    void Ejecutar(const QString& sql, const QVariantList& v = {}) { empresa.Conexion->Ejecutar(sql, v); }

    // The rows the search takes, as text, with or without the index.
    static QStringList Buscar(const FiltroBusquedaArticulos& f, bool indice) {
        auto r = CrearResultadoBusqueda();
        BuscarArticulosEn(f, *r, {}, indice);
        QStringList filas;
        for (r->First(); !r->Eof(); r->Next())
            filas << QStringLiteral("%1|%2|%3|%4").arg(r->Entero("COD")).arg(r->Texto("DES"), r->Texto("REF"), r->Texto("NOACT"));
        return filas;
    }
    // Every word of the table in every state, with no supplier and with
    // suppliers 5 and 6: the index answers as the scan does.
    void ComoElBarrido(const std::vector<const char*>& palabras) {
        for (const char* p : palabras)
            for (int estado : {1, 2, 3})
                for (int proveedor : {0, 5, 6}) {
                    const FiltroBusquedaArticulos f{QString::fromUtf8(p), 0, 0, 0, proveedor, estado};
                    EXPECT_EQ(Buscar(f, true), Buscar(f, false))
                        << p << " estado " << estado << " proveedor " << proveedor;
                }
    }
    int Marcas() {
        return empresa.Conexion->LeerFilas("SELECT ART FROM EMP199 WHERE TRI = ''").size();
    }
    test::EmpresaPrueba empresa;
};

TEST_P(IndiceArticulos, RespondeComoElBarridoTrasCadaEscritura) {
    ASSERT_TRUE(RehacerIndiceArticulos());
    ComoElBarrido({"tornillo", "TORNILLO", "tor", "to", "t", "ángulo", "ÁNGULO", "angulo", "ñandú", "ÑANDU", "ñan",
                   "abcd", "ABC", "bcd", "ab", "hexa", "hx-99", "ácido", "ACIDO", "8412345", "50%", "o'brien",
                   "straße", "STRASSE", "groß", "tornillo hexa", "tuerca  hx", "' OR 1=1 OR '", "zzz",
                   // Two words: in the article and one reference line, in
                   // two lines of different suppliers (no single row holds
                   // both), both in one line, one short.
                   "tuerca hexa", "hexa ácido", "hx-99 ácido", "hexa-77 hx-99", "abc abcdef", "hexa hx",
                   "3/4\"", "\"rosca\"", "osca\"", "tubo \"ros",
                   // Words shorter than a trigram, alone, inside a word or at
                   // its end, and beside longer ones.
                   "x-", "-9", "99", "8", "50", "%", "'b", "ñ", "3/", "\"r", "ß", "77", "a", "hexa 77", "ab cd", "tu 8"});
    // Sanity of the comparison itself: the index does find what it should.
    // (On the desktop tables a supplier keeps only the articles with a
    // reference line for it.)
    const bool escritorio = GetParam() == test::MotorPrueba::Escritorio;
    EXPECT_EQ(Buscar({QStringLiteral("abcd"), 0, 0, 0, 0, 3}, true),
              (QStringList{"4|ABC BCD||", "5|Pieza ABCD||"}));  // 4 through its reference ABCDEF
    EXPECT_EQ(Buscar({QStringLiteral("abcd"), 0, 0, 0, 5, 3}, true),
              escritorio ? QStringList{} : QStringList{"5|Pieza ABCD||"});
    EXPECT_EQ(Buscar({QStringLiteral("hexa"), 0, 0, 0, 6, 1}, true),
              escritorio ? QStringList{} : QStringList{"1|Tornillo hexagonal|TH-8|"});
    EXPECT_EQ(Buscar({QStringLiteral("osca\""), 0, 0, 0, 0, 1}, true), (QStringList{"8|Tubo 3/4\" \"rosca\"||"}));
    EXPECT_EQ(Buscar({QStringLiteral("tuerca hexa"), 0, 0, 0, 5, 1}, true),
              (QStringList{QString::fromUtf8("2|Tuerca|TU-8|")}));  // the article and supplier 5's line

    // Written after the index was built, by plain statements: a deleted
    // article, a renamed one, supplier references added, changed and removed.
    Ejecutar("DELETE FROM EMP009 WHERE COD = 1");
    Ejecutar("UPDATE EMP009 SET NOM = ? WHERE COD = 3", {QString::fromUtf8("Codo de latón")});
    Ejecutar("INSERT INTO EMP027 (ART, PRO, REF4) VALUES (5, 5, 'ZETA-1')");
    Ejecutar("UPDATE EMP027 SET REF1 = 'QQ-11' WHERE ART = 2 AND PRO = 6");
    Ejecutar("DELETE FROM EMP027 WHERE ART = 2 AND PRO = 5");
    EXPECT_GT(Marcas(), 0);
    ComoElBarrido({"tornillo", "hexa", "ángulo", "codo", "LATÓN", "zeta", "qq-11", "hx-99", "ácido", "tuerca", "-1",
                   "11", "ón", "z"});
    EXPECT_EQ(Marcas(), 0) << "the marked articles were indexed again";
    EXPECT_EQ(Buscar({QStringLiteral("zeta"), 0, 0, 0, 0, 1}, true), (QStringList{"5|Pieza ABCD||"}));

    // An index of trigram rows built without the words' ends (an older
    // program's) is built anew by the next search, which answers short words.
    if (empresa.Conexion->Dialecto().TablaIndiceTexto("EMP199").Tabla.isEmpty()) {
        Ejecutar("DELETE FROM EMP199 WHERE CHAR_LENGTH(TRI) < 3");
        ComoElBarrido({"-1", "ón", "hx", "tuerca"});
        EXPECT_FALSE(empresa.Conexion->LeerFilas("SELECT ART FROM EMP199 WHERE TRI = ?", {"ON"}).empty());
    }

    // A lost trigger (a table made anew by the table check drops them): the
    // next search builds the index again and still answers right.
    for (const QString& s : empresa.Conexion->Dialecto().BorrarDisparador("TIXEMP199_9")) Ejecutar(s);
    Ejecutar("UPDATE EMP009 SET NOM = 'Bisagra' WHERE COD = 2");
    ComoElBarrido({"tuerca", "bisagra", "hexa"});

    // A company indexed before the engine kept a text table of its own: the
    // trigram rows are there, the text table is not. The next search builds
    // it, and a write after that still reaches it.
    const QString texto = empresa.Conexion->Dialecto().TablaIndiceTexto("EMP199").Tabla;
    if (!texto.isEmpty()) {
        Ejecutar("DROP TABLE " + texto);
        Ejecutar("INSERT INTO EMP199 (TRI, ART, PRO) VALUES ('BIS', 2, 0)");
        ComoElBarrido({"bisagra", "tuerca"});
        EXPECT_TRUE(empresa.Conexion->ExisteTabla(texto));
        EXPECT_TRUE(empresa.Conexion->LeerFilas("SELECT ART FROM EMP199 WHERE TRI <> ''").empty())
            << "the old trigram rows are gone";
        Ejecutar("UPDATE EMP009 SET NOM = 'Escuadra' WHERE COD = 2");
        ComoElBarrido({"bisagra", "escuadra"});
        EXPECT_EQ(Buscar({QStringLiteral("escuadra"), 0, 0, 0, 0, 1}, true), (QStringList{"2|Escuadra|TU-8|"}));

        // A text table of the older kind (words only, no keys for short
        // words): the index is to be built anew, and once built the short
        // words are answered and the old table is gone.
        Ejecutar("DROP TABLE " + texto);
        Ejecutar("CREATE VIRTUAL TABLE EMP199_TXT USING fts5(TXT, tokenize = 'trigram case_sensitive 1', detail = none)");
        Ejecutar("INSERT INTO EMP199_TXT (rowid, TXT) SELECT COD, UPPER(NOM) FROM EMP009");
        EXPECT_TRUE(IndiceArticulosPorRehacer());
        ComoElBarrido({"es", "-8", "8", "ab", "ñ"});
        EXPECT_FALSE(IndiceArticulosPorRehacer());
        EXPECT_FALSE(empresa.Conexion->ExisteTabla("EMP199_TXT"));
        EXPECT_EQ(Buscar({QStringLiteral("cu"), 0, 0, 0, 0, 1}, true), (QStringList{"2|Escuadra|TU-8|"}));
    }
}

// A lost index is built anew with progress: stopped at its first report,
// nothing of it is kept and a search that may not build it scans; let run,
// it reports every row and answers again.
TEST_P(IndiceArticulos, ElIndicePerdidoSeRehaceConProgresoYSePuedeDetener) {
    ASSERT_TRUE(RehacerIndiceArticulos());
    for (const QString& s : empresa.Conexion->Dialecto().BorrarDisparador("TIXEMP199_9")) Ejecutar(s);
    ASSERT_TRUE(IndiceArticulosPorRehacer());
    int avisos = 0;
    EXPECT_FALSE(RehacerIndiceArticulos([&](int, int) { return ++avisos > 0; }));
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(IndiceArticulosPorRehacer());
    const FiltroBusquedaArticulos f{QStringLiteral("tornillo"), 0, 0, 0, 0, 3};
    {
        auto r = CrearResultadoBusqueda();
        EXPECT_EQ(BuscarArticulosEn(f, *r, {}, true, false), 2);  // scanned
    }
    EXPECT_TRUE(IndiceArticulosPorRehacer());
    std::pair<int, int> ultimo{-1, -1};
    EXPECT_TRUE(RehacerIndiceArticulos([&](int hechos, int total) {
        ultimo = {hechos, total};
        return false;
    }));
    EXPECT_EQ(ultimo.first, ultimo.second);
    EXPECT_GE(ultimo.second, 8);
    EXPECT_FALSE(IndiceArticulosPorRehacer());
    EXPECT_EQ(Buscar(f, true), Buscar(f, false));
}

TEST(IndiceArticulosClaves, PlegadoYTrigramas) {
    // The key folds case and accents one character for one character.
    const struct {
        const char *texto, *clave;
    } casos[] = {{"ángulo", "ANGULO"}, {"Ñandú", "NANDU"}, {"o'Brien 50%", "O'BRIEN 50%"}, {"çÀÿ", "CAY"}};
    for (const auto& c : casos) EXPECT_EQ(PlegarIndice(QString::fromUtf8(c.texto)), QString::fromUtf8(c.clave)) << c.texto;
    EXPECT_EQ(PlegarIndice(QString::fromUtf8("a\U0001F600b")).size(), 4);
    // Words split at blanks only, never at punctuation; short words give none.
    EXPECT_EQ(TrigramasTexto("AB HX-99 ABCA"), (QSet<QString>{"HX-", "X-9", "-99", "ABC", "BCA"}));
    EXPECT_EQ(FinalesTexto("AB HX-99 C"), (QSet<QString>{"AB", "B", "99", "9", "C"}));
}

INSTANTIATE_TEST_SUITE_P(Motores, IndiceArticulos,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
