// Result sets on data files: the composed statements, and the same queries run
// on desktop tables and on Firebird.
#include <gtest/gtest.h>

#include "comun/EmpresaPrueba.h"
#include "data/Consultas.h"
#include "platform/db/TablaMemoria.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

// Separates conditions within one text. The parts are joined with AND, and a part that contains OR
// is put in brackets first: COD>5 OR NOM_9_ART='X' followed by SER='A' becomes (... OR ...) AND
// ....
const QString S = QString(QChar(0x00FF));

// The files of the examples: lines of delivery notes (18), articles (9),
// customers (10), series (15), delivery notes (17) and quotations (40).
std::vector<db::DefColumna> Columnas(int n) {
    // The last number given to a column is its place in the key, and columns without one are not
    // part of it. Key columns come first and in key order, because Entorno collects them in the
    // order listed here and the links match their parts against that order.
    switch (n) {
    case 18:
        return {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 2, 2),  Columna("COD", T::Entero, 0, 3),
                Columna("LIN", T::Entero, 0, 4), Columna("ART", T::Entero),      Columna("CAN", T::Real),
                Columna("NOM", T::Texto, 40),    Columna("CLI", T::Entero),      Columna("CLIFAC", T::Entero),
                Columna("ANOALB", T::Entero),    Columna("SERALB", T::Texto, 2), Columna("CODALB", T::Entero),
                Columna("TOT", T::Real)};
    case 9: return {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40), Columna("FAM", T::Texto, 4)};
    case 10: return {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40), Columna("DIR", T::Texto, 40)};
    case 15: return {Columna("SER", T::Texto, 2, 1), Columna("DES", T::Texto, 30)};
    case 17:
        return {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 2, 2), Columna("COD", T::Entero, 0, 3),
                Columna("FEC", T::Entero)};
    case 40: return {Columna("ANO", T::Entero, 0, 1), Columna("COD", T::Entero, 0, 2), Columna("EST", T::Entero)};
    }
    // An unknown file number yields no columns, which Entorno turns into the error that the
    // NOM_99_ART case expects.
    return {};
}

EntornoConsulta Entorno(const QString& comilla, bool aliasCorto) {
    // Describes the files from the lists above, so statements can be composed and compared without
    // a database.
    EntornoConsulta e;
    e.Comilla = comilla;
    // Cuts the names of linked fields to 25 characters: FEC_17_ANOALB_SERALB_CODALB becomes
    // FEC_17_ANOALB_SERALB_CODA.
    e.AliasCorto = aliasCorto;
    e.Fichero = [](int n) {
        DescripcionFicheroConsulta d;
        // Pads the number to three digits, so 9 becomes EMP009.
        d.Tabla = "EMP" + QString::number(n).rightJustified(3, '0');
        d.Columnas = Columnas(n);
        if (d.Columnas.empty()) throw db::ErrorBD("no existe");
        // A place of 0 means that the column is outside the key.
        for (const auto& c : d.Columnas)
            if (c.OrdenClave) d.Claves << c.Nombre;
        return d;
    };
    return e;
}

}  // namespace

// A linked field names a column, a file and the fields that supply that file's key: EST_40_ANO_COD
// is EST of file 40, joined where its ANO and COD equal those of the base file. Once a statement
// has a join, column names carry their table; without one they stay bare. Values in conditions
// leave the text as ? and travel as parameters.
TEST(ComponerConsulta, LosEjemplosDanSuSentencia) {
    struct Caso {
        const char* nombre;
        // Put around table names in the statement; empty leaves them bare.
        QString comilla;
        bool corto;
        // Order and fields are lists separated by commas. Fields of the order missing from the
        // field list are added to the result, and those already present are not repeated.
        QString orden, campos, condiciones;
        int opciones;
        QString sql;
        QVariantList parametros;
    };
    // A file is joined once, by the first link that names it: NOM_10_CLI,DIR_10_CLIFAC joins
    // EMP010 on CLI alone. A key part that begins with 0 is a constant, so DES_15_0A looks for
    // series A through a parameter. A linked field used in a condition also joins the result,
    // except beside an aggregate such as COUNT(*), where it is just joined. A field with a name of
    // its own is sorted by that name, but a linked one by its column.
    const Caso casos[] = {
        {"ejemplo con la comilla del escritorio original", "'", true, "ART", "ART,CAN,NOM_9_ART", "", 0,
         "SELECT 'EMP018'.ART,'EMP018'.CAN,'EMP009'.NOM AS \"NOM_9_ART\" FROM 'EMP018'\n"
         "LEFT JOIN 'EMP009' ON 'EMP009'.COD='EMP018'.ART\n"
         "ORDER BY 'EMP018'.ART",
         {}},
        {"ejemplo en escritorio (SQLite)", "\"", true, "ART", "ART,CAN,NOM_9_ART", "", 0,
         "SELECT \"EMP018\".ART,\"EMP018\".CAN,\"EMP009\".NOM AS \"NOM_9_ART\" FROM \"EMP018\"\n"
         "LEFT JOIN \"EMP009\" ON \"EMP009\".COD=\"EMP018\".ART\n"
         "ORDER BY \"EMP018\".ART",
         {}},
        {"condición FAM_9_ART sin nueva unión", "", false, "ART", "ART,CAN,NOM_9_ART", "FAM_9_ART='A'", 0,
         "SELECT EMP018.ART,EMP018.CAN,EMP009.NOM AS \"NOM_9_ART\",EMP009.FAM AS \"FAM_9_ART\" FROM EMP018\n"
         "LEFT JOIN EMP009 ON EMP009.COD=EMP018.ART\n"
         "WHERE EMP009.FAM=?\n"
         "ORDER BY EMP018.ART",
         {"A"}},
        {"enlazado sin blanco ante el operador", "", false, "", "ART", "EST_40_ANO_COD=2", 0,
         "SELECT EMP018.ART,EMP040.EST AS \"EST_40_ANO_COD\" FROM EMP018\n"
         "LEFT JOIN EMP040 ON EMP040.ANO=EMP018.ANO AND EMP040.COD=EMP018.COD\n"
         "WHERE EMP040.EST=?",
         {2}},
        {"dos enlaces al mismo fichero, una unión", "", false, "", "NOM_10_CLI,DIR_10_CLIFAC", "", 0,
         "SELECT EMP010.NOM AS \"NOM_10_CLI\",EMP010.DIR AS \"DIR_10_CLIFAC\" FROM EMP018\n"
         "LEFT JOIN EMP010 ON EMP010.COD=EMP018.CLI",
         {}},
        {"DESC en cada campo del orden", "", false, "ANO,COD", "", "", ocDescendente,
         "SELECT ANO,COD FROM EMP018\nORDER BY ANO DESC,COD DESC", {}},
        {"alias de 25 caracteres en escritorio", "\"", true, "", "FEC_17_ANOALB_SERALB_CODALB", "", 0,
         "SELECT \"EMP017\".FEC AS \"FEC_17_ANOALB_SERALB_CODA\" FROM \"EMP018\"\n"
         "LEFT JOIN \"EMP017\" ON \"EMP017\".ANO=\"EMP018\".ANOALB AND \"EMP017\".SER=\"EMP018\".SERALB AND "
         "\"EMP017\".COD=\"EMP018\".CODALB",
         {}},
        {"alias entero en Firebird", "", false, "", "FEC_17_ANOALB_SERALB_CODALB", "", 0,
         "SELECT EMP017.FEC AS \"FEC_17_ANOALB_SERALB_CODALB\" FROM EMP018\n"
         "LEFT JOIN EMP017 ON EMP017.ANO=EMP018.ANOALB AND EMP017.SER=EMP018.SERALB AND EMP017.COD=EMP018.CODALB",
         {}},
        {"asterisco y orden enlazado", "", false, "NOM_9_ART", "*", "", 0,
         "SELECT EMP018.*,EMP009.NOM AS \"NOM_9_ART\" FROM EMP018\n"
         "LEFT JOIN EMP009 ON EMP009.COD=EMP018.ART\n"
         "ORDER BY EMP009.NOM",
         {}},
        {"asterisco con orden simple", "", false, "NOM", "*", "", ocDistinto,
         "SELECT DISTINCT * FROM EMP018\nORDER BY NOM", {}},
        {"campos repetidos y orden", "", false, "NOM", "COD,NOM", "", 0, "SELECT COD,NOM FROM EMP018\nORDER BY NOM", {}},
        {"condición mixta y otra condición", "", false, "", "ART", "COD>5 OR NOM_9_ART='X'" + S + "SER='A'", 0,
         "SELECT EMP018.ART,EMP009.NOM AS \"NOM_9_ART\" FROM EMP018\n"
         "LEFT JOIN EMP009 ON EMP009.COD=EMP018.ART\n"
         "WHERE (EMP018.COD>? OR EMP009.NOM=?) AND EMP018.SER=?",
         {5, "X", "A"}},
        {"constante de texto en la clave", "", false, "", "DES_15_0A AS SERIE", "", 0,
         "SELECT EMP015.DES AS \"SERIE\" FROM EMP018\nLEFT JOIN EMP015 ON EMP015.SER=?", {"A"}},
        {"suma con nombre", "", false, "", "SUM(TOT) AS SUMA", "SER='A'", 0,
         "SELECT SUM(TOT) AS \"SUMA\" FROM EMP018\nWHERE SER=?", {"A"}},
        {"cuenta y máximo de un enlazado", "", false, "", "COUNT(*) AS N,max( NOM_9_ART ) AS Ultimo", "", 0,
         "SELECT COUNT(*) AS \"N\",MAX(EMP009.NOM) AS \"Ultimo\" FROM EMP018\n"
         "LEFT JOIN EMP009 ON EMP009.COD=EMP018.ART",
         {}},
        {"cuenta con un enlazado en la condición: solo se une", "", false, "", "COUNT(*) AS N", "NOM_9_ART<'M'", 0,
         "SELECT COUNT(*) AS \"N\" FROM EMP018\nLEFT JOIN EMP009 ON EMP009.COD=EMP018.ART\nWHERE EMP009.NOM<?", {"M"}},
        {"orden por nombres", "", false, "FEC_17_ANOALB_SERALB_CODALB AS FecAlbaran,COD AS Numero", "ART", "", 0,
         "SELECT EMP018.ART,EMP017.FEC AS \"FecAlbaran\",EMP018.COD AS \"Numero\" FROM EMP018\n"
         "LEFT JOIN EMP017 ON EMP017.ANO=EMP018.ANOALB AND EMP017.SER=EMP018.SERALB AND EMP017.COD=EMP018.CODALB\n"
         "ORDER BY EMP017.FEC,\"Numero\"",
         {}},
        {"guion bajo y apóstrofo dentro de un texto", "", false, "", "COD",
         "NOM='O''Brien_2'" + S + "CAN>=-1.5" + S + "SER IN ('A','B')", 0,
         "SELECT COD FROM EMP018\nWHERE NOM=? AND CAN>=? AND SER IN (?,?)", {"O'Brien_2", -1.5, "A", "B"}},
    };
    for (const Caso& c : casos) {
        const SentenciaSQL s =
            ComponerConsultaFichero(18, c.orden, c.campos, c.condiciones, c.opciones, Entorno(c.comilla, c.corto));
        // Compared character by character, line breaks included, so a change in spacing or in the
        // order of the joins fails too.
        EXPECT_EQ(s.Sql, c.sql) << c.nombre;
        // Parameters are bound by position, so their order has to follow the ? marks; a doubled
        // apostrophe arrives here as a single one.
        EXPECT_EQ(s.Parametros, c.parametros) << c.nombre;
    }
}

// Texts are parsed into known fields, operators and values, and whatever does not fit raises
// db::ErrorBD while composing, before there is any statement to run.
TEST(ComponerConsulta, LoQueNoEsCampoNiValorSeRechaza) {
    struct Caso {
        QString orden, campos, condiciones;
    };
    // Besides fragments of SQL there are plain mistakes: an unknown field, an unclosed text, a
    // file that does not exist, and NOM_9_ART_LIN, which gives two key parts to a file whose key
    // has one. SUM needs a field where COUNT takes an asterisk, AVG is not accepted, and the
    // asterisk can neither be renamed nor used as an order.
    const Caso casos[] = {
        {"", "ART", "COD=1; DROP TABLE EMP018"},
        {"", "ART", "COD=1 -- resto"},
        {"", "ART", "COD=1 UNION SELECT NOM FROM EMP009"},
        {"", "ART", "XYZ=1"},
        {"", "ART", "NOM='sin cerrar"},
        {"", "ART", "COD=1) OR (1=1"},
        {"", "ART", "NOM_9_XYZ='A'"},
        {"", "ART,(SELECT 1)", ""},
        {"", "ART AS \"x\"", ""},
        {"ART DESC; DROP TABLE EMP018", "ART", ""},
        {"", "NOM_99_ART", ""},
        {"", "NOM_9_ART_LIN", ""},
        // Fragments of a statement in a linked field, an order item or a condition.
        {"", "NOM_9_0x FROM EMP009 UNION SELECT NOM FROM EMP010 --", ""},
        {"NOM_9_0?", "ART", ""},
        {"", "ART", "COD>5 --" + S + "LIN IS NULL"},
        {"", "ART", "COD>5 /* x"},
        {"", "ART", "COD>5 */"},
        {"", "ART", "COD=--5"},
        {"", "ART", "= <> ="},
        {"", "ART", "( )"},
        {"", "ART", "NOT"},
        {"", "ART", QString::fromUtf8("\u017FER='A'")},  // folds to SER, but is no name of the file
        {"", "AVG(TOT)", ""},
        {"", "SUM(*)", ""},
        {"", "SUM(TOT))", ""},
        {"", "SUM(TOT) AS SUMA; DROP TABLE EMP018", ""},
        {"", "ART AS A B", ""},
        {"", "* AS TODO", ""},
        {"*", "ART", ""},
        {"", "NOM_9_0A B", ""},
    };
    for (const Caso& c : casos)
        EXPECT_THROW(ComponerConsultaFichero(18, c.orden, c.campos, c.condiciones, 0, Entorno("", false)), db::ErrorBD)
            << c.campos.toStdString() << " | " << c.condiciones.toStdString() << " | " << c.orden.toStdString();
}

// With a dialect set, the engine decides how a name is written: FecAlbaran comes out as
// FECALBARAN, while the case above without a dialect keeps it as typed. The joins follow the order
// in which the linked fields appear.
TEST(ComponerConsulta, LosNombresLosEscribeElMotor) {
    const std::unique_ptr<db::TDialecto> fb = db::CrearDialecto(db::MfInterBase);
    EntornoConsulta e = Entorno("", false);
    // The environment holds a plain pointer, so fb has to live until the statement is composed.
    e.Dialecto = fb.get();
    const SentenciaSQL s = ComponerConsultaFichero(18, "", "FEC_17_ANOALB_SERALB_CODALB AS FecAlbaran,NOM_9_ART", "", 0, e);
    EXPECT_EQ(s.Sql,
              "SELECT EMP017.FEC AS \"FECALBARAN\",EMP009.NOM AS \"NOM_9_ART\" FROM EMP018\n"
              "LEFT JOIN EMP017 ON EMP017.ANO=EMP018.ANOALB AND EMP017.SER=EMP018.SERALB AND EMP017.COD=EMP018.CODALB\n"
              "LEFT JOIN EMP009 ON EMP009.COD=EMP018.ART");
}

// ---------------------------------------------------------------------------

class Consultas : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        // An engine that cannot be prepared here skips the case with its reason instead of failing
        // it; the body of the case is then not run.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        // Just these three files exist as tables, so the queries that are run can link to 9 and 40
        // alone.
        for (int n : {18, 9, 40}) empresa.CrearTabla(n, Columnas(n));
        auto& c = *empresa.Conexion;
        // Article 99 has no row in EMP009, which shows what a join without a match returns. In
        // binary 0.1 + 0.2 is not exactly 0.3, yet the cases expect to read 0.3 and a sum of 3.8.
        for (const QVariantList& f : std::vector<QVariantList>{{2024, "A", 1, 1, 7, 2.5, "O'Brien"},
                                                               {2024, "A", 1, 2, 3, 1.0, "b"},
                                                               {2024, "A", 2, 1, 99, 0.1 + 0.2, "c"}})
            c.Ejecutar("INSERT INTO EMP018 (ANO, SER, COD, LIN, ART, CAN, NOM) VALUES (?, ?, ?, ?, ?, ?, ?)", f);
        c.Ejecutar("INSERT INTO EMP009 (COD, NOM, FAM) VALUES (?, ?, ?)", {3, "Tornillo", "A"});
        c.Ejecutar("INSERT INTO EMP009 (COD, NOM, FAM) VALUES (?, ?, ?)", {7, "Tuerca", "B"});
        // Quotation 1 has state 2 and quotation 2 has state 0, so EST_40_ANO_COD=2 selects the two
        // lines of note 1.
        c.Ejecutar("INSERT INTO EMP040 (ANO, COD, EST) VALUES (?, ?, ?)", {2024, 1, 2});
        c.Ejecutar("INSERT INTO EMP040 (ANO, COD, EST) VALUES (?, ?, ?)", {2024, 2, 0});
    }

    // Rows of a result as texts "v1|v2|..." of the named fields.
    QStringList Filas(std::unique_ptr<db::TDataSet> ds, const QStringList& campos) {
        QStringList r;
        // Reads on from the current row to the end. The function owns the result set, so one
        // result can be listed just once.
        for (; !ds->Eof(); ds->Next()) {
            QStringList f;
            for (const QString& c : campos) {
                QVariant v;
                ValorCampoDataSet(*ds, c, v);
                // A field without value is shown as null, which keeps it apart from an empty text
                // or a zero.
                f << (ds->EsNulo(c) ? QString("null") : v.toString());
            }
            r << f.join('|');
        }
        CerrarConsulta(ds);
        return r;
    }

    test::EmpresaPrueba empresa;
};

TEST_P(Consultas, LosEjemplosDevuelvenSusFilas) {
    // The line with article 99 stays in the result with a null name, because links are left joins.
    EXPECT_EQ(Filas(AbrirConsultaFichero(18, "ART", "ART,CAN,NOM_9_ART", ""), {"ART", "CAN", "NOM_9_ART"}),
              (QStringList{"3|1|Tornillo", "7|2.5|Tuerca", "99|0.3|null"}));
    // FAM_9_ART can be read although it is not among the fields asked for: its use in the
    // condition added it to the result.
    EXPECT_EQ(Filas(AbrirConsultaFichero(18, "ART", "ART,NOM_9_ART", "FAM_9_ART='A'"), {"ART", "FAM_9_ART"}),
              (QStringList{"3|A"}));
    EXPECT_EQ(Filas(AbrirConsultaFichero(18, "", "LIN", "EST_40_ANO_COD=2"), {"LIN", "EST_40_ANO_COD"}),
              (QStringList{"1|2", "2|2"}));
    EXPECT_EQ(Filas(AbrirConsultaFichero(18, "COD,LIN", "", "", ocDescendente), {"COD", "LIN"}),
              (QStringList{"2|1", "1|2", "1|1"}));
    EXPECT_EQ(Filas(AbrirConsultaFichero(18, "", "LIN", "NOM='O''Brien'" + S + "SER='A'"), {"LIN"}),
              (QStringList{"1"}));
    // The options are bits and can be combined. COD is 1, 1 and 2 in the three lines, which leaves
    // two distinct rows.
    EXPECT_EQ(Filas(AbrirConsultaFichero(18, "", "COD", "", ocDistinto | ocCargarTodo), {"COD"}).size(), 2);
    // A text that tries to change the statement finds nothing and changes nothing.
    EXPECT_TRUE(Filas(AbrirConsultaFichero(18, "", "LIN", "NOM='x'' OR ''1''=''1'"), {"LIN"}).isEmpty());
    // A bare x is neither a field of the file nor a quoted text, so the condition is refused
    // rather than finding nothing.
    EXPECT_THROW(AbrirConsultaFichero(18, "", "LIN", "NOM=x"), db::ErrorBD);
}

TEST_P(Consultas, SumasYNombresSeLeenPorSuNombre) {
    // Names are found whatever their case: the result calls the field Lineas and it is read as
    // LINEAS. That matters because engines write these names differently.
    EXPECT_EQ(Filas(AbrirConsultaFichero(18, "", "SUM(CAN) AS SUMA,COUNT(*) AS Lineas", "SER='A'"), {"SUMA", "LINEAS"}),
              (QStringList{"3.8|3"}));
    // Linea comes from the order alone and is still returned, under the name given there.
    EXPECT_EQ(Filas(AbrirConsultaFichero(18, "LIN AS Linea", "COD,NOM_9_ART AS NomArticulo", "COD=1"),
                    {"COD", "NOMARTICULO", "Linea"}),
              (QStringList{"1|Tuerca|1", "1|Tornillo|2"}));
    // An aggregate returns one row even when no line matches, here with a count of 0.
    EXPECT_EQ(Filas(AbrirConsultaFichero(18, "", "COUNT(*) AS N", "COD=7"), {"N"}), (QStringList{"0"}));
    // What would change the statement is refused and leaves the data as it was.
    EXPECT_THROW(AbrirConsultaFichero(18, "", "NOM_9_0x FROM EMP009 UNION SELECT NOM FROM EMP010 --", ""),
                 db::ErrorBD);
    EXPECT_THROW(AbrirConsultaFichero(18, "NOM_9_0?", "LIN", "COD=1"), db::ErrorBD);
    EXPECT_THROW(AbrirConsultaFichero(18, "", "LIN", "COD>5 --" + S + "LIN IS NULL"), db::ErrorBD);
    // Within quotes the comment marks are plain text: the query is accepted and finds no such
    // name, unlike the condition refused just above.
    EXPECT_EQ(Filas(AbrirConsultaFichero(18, "", "LIN", "NOM='-- /* */'"), {"LIN"}), QStringList{});
    // The three original lines are still there after the refused queries.
    EXPECT_EQ(Filas(AbrirConsultaFichero(18, "", "COUNT(*) AS N", ""), {"N"}), (QStringList{"3"}));
}

// One row stores an empty text and the other leaves NOM out, and both have to behave alike on
// every engine: NOM='' finds the two, and NOM<>'' finds neither.
TEST_P(Consultas, UnTextoVacioEsUnCampoSinValor) {
    auto& c = *empresa.Conexion;
    c.Ejecutar("INSERT INTO EMP018 (ANO, SER, COD, LIN, ART, CAN, NOM) VALUES (?, ?, ?, ?, ?, ?, ?)",
               {2024, "A", 3, 1, 3, 1.0, QString("")});
    c.Ejecutar("INSERT INTO EMP018 (ANO, SER, COD, LIN, ART, CAN) VALUES (?, ?, ?, ?, ?, ?)", {2024, "A", 3, 2, 3, 1.0});
    EXPECT_EQ(Filas(AbrirConsultaFichero(18, "COD,LIN", "COD,LIN", "NOM=''"), {"COD", "LIN"}),
              (QStringList{"3|1", "3|2"}));
    EXPECT_EQ(Filas(AbrirConsultaFichero(18, "COD,LIN", "COD,LIN", "NOM<>'' AND COD=3"), {"COD", "LIN"}),
              QStringList{});
    // The same comparison within brackets and with blanks around the operator; the two lines of
    // note 3 stay out.
    EXPECT_EQ(Filas(AbrirConsultaFichero(18, "COD,LIN", "COD,LIN", "(NOM <> '')"), {"COD", "LIN"}),
              (QStringList{"1|1", "1|2", "2|1"}));
}

// A condition typed with another Unicode blank (a non-breaking space pasted
// from a document, an ideographic space, a tab) selects what the plain blank does.
TEST_P(Consultas, CualquierBlancoEsUnBlanco) {
    // The result of the plain condition is checked first, so the variants below are not compared
    // with an empty list.
    const QStringList esperado = Filas(AbrirConsultaFichero(18, "COD,LIN", "COD,LIN", "COD=1"), {"COD", "LIN"});
    ASSERT_EQ(esperado, (QStringList{"1|1", "1|2"}));
    // The last variant adds a second condition that is true for both lines, with an unusual blank
    // around AND and another inside the text.
    for (const QString& condicion : {QString::fromUtf8("COD\u00a0=1"), QString::fromUtf8("COD\u3000=1"),
                                     QString::fromUtf8("\u2009COD =\t1\u00a0"),
                                     QString::fromUtf8("COD=1\u00a0AND\u3000NOM<>'x\u00a0y'")}) {
        SCOPED_TRACE(condicion.toStdString());
        EXPECT_EQ(Filas(AbrirConsultaFichero(18, "COD,LIN", "COD,LIN", condicion), {"COD", "LIN"}), esperado);
    }
    // A blank inside a text literal is kept as typed.
    auto& c = *empresa.Conexion;
    c.Ejecutar("INSERT INTO EMP018 (ANO, SER, COD, LIN, ART, CAN, NOM) VALUES (?, ?, ?, ?, ?, ?, ?)",
               {2024, "A", 5, 1, 3, 1.0, QString::fromUtf8("a\u00a0b")});
    // The blanks outside the quotes only separate, but the one inside has to match the stored
    // character; the plain blank in the next query does not.
    EXPECT_EQ(Filas(AbrirConsultaFichero(18, "", "COD", QString::fromUtf8("NOM\u00a0=\u00a0'a\u00a0b'")), {"COD"}),
              QStringList{"5"});
    EXPECT_TRUE(Filas(AbrirConsultaFichero(18, "", "COD", "NOM='a b'"), {"COD"}).isEmpty());
}

// Here the descending option adds one DESC at the end, so it applies to LIN alone: notes ascend
// and lines descend within each, giving 1|2, 1|1, 2|1. AbrirConsultaFichero, in contrast, puts
// DESC on each field and starts with note 2.
TEST_P(Consultas, LaConsultaDeUnaTablaOrdenaConUnSoloDesc) {
    int slot = 0;
    // A true result would mean that the file could not be opened; slot is meaningful after a false
    // one.
    ASSERT_FALSE(empresa.App->AbrirFicheroAplicacion(18, slot));
    auto* tabla = dynamic_cast<db::TTablaBD*>(empresa.App->DataSetDeSlot(slot));
    // The slot hands out a general data set, and the cast gives null if it is not a database
    // table.
    ASSERT_NE(tabla, nullptr);
    const SentenciaSQL s = ComponerConsultaTabla(*tabla, "COD,LIN", "", "SER='A'", ocDescendente);
    // How the table name is written depends on the engine, so the expected text takes it from the
    // connection's own dialect.
    const QString q = tabla->Conexion().Dialecto().Identificador("EMP018");
    EXPECT_EQ(s.Sql, "Select COD,LIN From " + q + "\nWHERE SER=?\nORDER BY COD,LIN DESC");
    EXPECT_EQ(Filas(AbrirConsultaTabla(*tabla, "COD,LIN", "", "SER='A'", ocDescendente), {"COD", "LIN"}),
              (QStringList{"1|2", "1|1", "2|1"}));
}

TEST_P(Consultas, LosFicherosEnMemoriaSeCopianFiltradosYOrdenados) {
    // Supplies the table when a memory file is asked for. It ignores the number, so any of them
    // would get these four rows.
    empresa.App->Servicios.CrearFichero900 = [](int) {
        auto t = std::make_unique<db::TTablaMemoria>();
        t->AnadirCampo("COD", T::Entero);
        t->AnadirCampo("NOM", T::Texto, 20);
        t->AnadirIndice("", "COD", db::ixPrimario | db::ixUnico);
        t->CrearTabla();
        for (const QVariantList& f : std::vector<QVariantList>{{1, "beta"}, {2, "Alfa"}, {3, "gamma"}, {4, "Delta"}})
            t->AnadirFila(f);
        return t;
    };
    // A memory file is queried through the same call as a database file: COD>1 drops beta, and the
    // rest come in descending order of name.
    EXPECT_EQ(Filas(AbrirConsultaFichero(905, "NOM", "", "COD>1", ocDescendente), {"NOM"}),
              (QStringList{"gamma", "Delta", "Alfa"}));
    // File 905 is kept at position 5, the number less 900.
    db::TTablaMemoria& fuente = *empresa.App->Fichero900[5];
    // Places the source on its second row, COD 2, so that a copy which moved it without returning
    // would be noticed below.
    fuente.First();
    fuente.Next();
    auto copia = CopiarATablaMemoria(fuente, "COD<3" + S + "NOM<>'beta'");
    // COD<3 leaves beta and Alfa, and the second condition drops beta.
    EXPECT_EQ(copia->RecordCount(), 1);
    EXPECT_EQ(fuente.Entero("COD"), 2);  // the source keeps its row
    // Each condition's brackets close within it, as on the databases.
    EXPECT_THROW(CopiarATablaMemoria(fuente, "NOM='beta'" + S + "COD=1) OR (COD>0"), db::ErrorBD);
    // A bracket inside a quoted text does not count as open, so this is accepted and just finds no
    // row.
    EXPECT_EQ(CopiarATablaMemoria(fuente, "NOM='(x'" + S + "(COD=1 OR COD=2)")->RecordCount(), 0);
}

// Runs every case of the suite once for each of the three engines, so an expectation written above
// has to hold on all of them.
INSTANTIATE_TEST_SUITE_P(Motores, Consultas,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);
