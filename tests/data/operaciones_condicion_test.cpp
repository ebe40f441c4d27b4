// Operations by condition, inserts with memo fields and the program's own
// statements, on desktop tables and on Firebird.
#include <gtest/gtest.h>

#include "comun/EmpresaPrueba.h"
#include "data/Consultas.h"
#include "data/OperacionesCondicion.h"
#include "platform/db/TablaMemoria.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

// Parts the items of a packed text, be they conditions, values or memo texts.
const QString S = QString(QChar(0x00FF));

// Each test starts from a freshly prepared company with the same four rows in EMP019, and runs
// once for each engine.
class OperacionesCondicion : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        // Skipping here returns from SetUp, and the test body does not run on an engine that could
        // not be prepared.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        // The last number of a Columna is its place in the key: ANO, SER and COD are the three
        // keys, in the order in which a deletion queues them.
        empresa.CrearTabla(19, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 2, 2),
                                Columna("COD", T::Entero, 0, 3), Columna("TOT", T::Real),
                                Columna("CLA340", T::Texto, 10), Columna("CLAOP", T::Texto, 10)});
        empresa.CrearTabla(15, {Columna("SER", T::Texto, 6, 1), Columna("NUM", T::Entero), Columna("OBS", T::Memo),
                                Columna("NOTA", T::Memo)});
        // TOT and CLAOP stay null in all four rows, so a test can tell the rows it wrote by TOT IS
        // NOT NULL.
        for (const QVariantList& f : std::vector<QVariantList>{
                 {2024, "A", 1, "X1"}, {2024, "A", 2, "X2"}, {2024, "B", 1, "X3"}, {2025, "A", 1, "X4"}})
            empresa.Conexion->Ejecutar("INSERT INTO EMP019 (ANO, SER, COD, CLA340) VALUES (?, ?, ?, ?)", f);
    }
    // Turns each row into one text, its values trimmed and joined by a bar. A null becomes an
    // empty piece, so a row with key UNO, number 1 and two null memos reads "UNO|1||".
    QStringList Filas(const QString& sql, const QVariantList& p = {}) {
        QStringList r;
        for (const QVariantList& f : empresa.Conexion->LeerFilas(sql, p)) {
            QStringList c;
            for (const QVariant& v : f) c << v.toString().trimmed();
            r << c.join('|');
        }
        return r;
    }
    test::EmpresaPrueba empresa;
};

TEST_P(OperacionesCondicion, BorrarPorCondicionesBorraYEncolaCadaRegistro) {
    // The separator at the end adds no third condition. Values leave the SQL as typed parameters:
    // 2015 as an integer, 'A' without its quotes.
    const SentenciaSQL cond = ParteCondicion("ANO=2015" + S + "SER='A'" + S, {Columna("ANO", T::Entero), Columna("SER", T::Texto, 2)});
    EXPECT_EQ(cond.Sql, "WHERE ANO=? AND SER=?");
    EXPECT_EQ(cond.Parametros, (QVariantList{qlonglong(2015), "A"}));

    BorrarRegistrosCondicion(19, "ANO=2024" + S + "SER='A'");
    // The two rows left are 2024/B/1 and 2025/A/1, hence the code 1 twice.
    EXPECT_EQ(Filas("SELECT COD FROM EMP019 ORDER BY ANO, SER"), (QStringList{"1", "1"}));
    ASSERT_EQ(empresa.Subidas.size(), 2u);
    EXPECT_EQ(empresa.Subidas[0].Tipo, 2);
    EXPECT_EQ(empresa.Subidas[0].Claves.mid(0, 3), (QStringList{"2024", "A", "1"}));

    // Refused conditions delete nothing.
    for (const QString& c : {QString("NOEXISTE=1"), QString("ANO=1; DELETE FROM EMP019"), QString("SER=A"),
                             "COD>0 --" + S + "ANO=1999", "COD>0 /*" + S + "*/ ANO=1999", QString("= <> =")})
        EXPECT_THROW(BorrarRegistrosCondicion(19, c), db::ErrorBD) << c.toStdString();
    // A text that tries to widen the condition is one value (longer than the
    // column: Firebird refuses it, the others find nothing).
    try {
        // Each doubled quote stands for one, so the value is x' OR '1'='1, twelve characters
        // against a column of two. Refusal and no match are both accepted; the count below is what
        // must hold.
        BorrarRegistrosCondicion(19, "SER='x'' OR ''1''=''1'");
    } catch (const db::ErrorBD&) {
    }
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM EMP019"), QStringList{"2"});

    // A file of another application is changed on its own connection.
    empresa.CrearOtraAplicacion(8, "CON");
    empresa.CrearTablaOtra(8, 19, {Columna("ANO", T::Entero, 0, 1), Columna("COD", T::Entero, 0, 2)});
    // 8019 is file 19 of application 8, and ** stands for that file's table. The company has a
    // file 19 too, so its unchanged count shows that the deletion went to the other connection.
    EXPECT_TRUE(EjecutarSentenciaFichero(8019, "INSERT INTO ** (ANO, COD) VALUES (?, ?)", {2024, 9}));
    BorrarRegistrosCondicion(8019, "");
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM EMP019"), QStringList{"2"});

    // An empty condition means every row of the file.
    BorrarRegistrosCondicion(19, "");
    EXPECT_TRUE(Filas("SELECT COD FROM EMP019").isEmpty());
    // Two from the first deletion and two from the last; the refused conditions and the other
    // application's file queued nothing.
    EXPECT_EQ(empresa.Subidas.size(), 4u);
}

TEST_P(OperacionesCondicion, ModificarPorCondicionesEnlazaLosValores) {
    // Values pair with the fields by position. The decimal comma of "12,5" is read as 12.5, and
    // the apostrophe needs no doubling because the value is bound.
    ModificarRegistrosCondicion(19, "TOT,CLAOP", "12,5" + S + "O'Neil", "SER='A'" + S + "ANO=2024");
    EXPECT_EQ(Filas("SELECT ANO, COD, TOT, CLAOP FROM EMP019 WHERE TOT IS NOT NULL ORDER BY COD"),
              (QStringList{"2024|1|12.5|O'Neil", "2024|2|12.5|O'Neil"}));
    // Bad values and unknown fields stop the update before anything changes.
    EXPECT_THROW(ModificarRegistrosCondicion(19, "TOT", "doce", ""), db::ErrorBD);
    EXPECT_THROW(ModificarRegistrosCondicion(19, "NOEXISTE", "1", ""), db::ErrorBD);
    EXPECT_THROW(ModificarRegistrosCondicion(19, "TOT", "1", "COD=1 OR 1=1)"), db::ErrorBD);
    // The first two refused calls carry an empty condition, which reaches all four rows, so a TOT
    // written by mistake would raise this count above 2.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM EMP019 WHERE TOT IS NOT NULL"), QStringList{"2"});
}

TEST_P(OperacionesCondicion, InsertarConMemos) {
    InsertarRegistroCampos(15, "O'NEIL", "NUM", "7");
    // The key is cut to the six characters of SER and stored as DEMASI.
    InsertarRegistroCampos(15, "DEMASIADOLARGO", "NUM", "3");
    // With a single memo field the text is stored whole, separator included; with two, as in the
    // next call, it is split between them.
    InsertarRegistroMemo(15, "UNO", "NUM", "1", "OBS", "todo" + S + "entero");
    InsertarRegistroMemo(15, "DOS", "NUM", "2", "OBS,NOTA", "primero" + S + "segundo");
    EXPECT_EQ(Filas("SELECT SER, NUM, OBS, NOTA FROM EMP015 ORDER BY SER"),
              (QStringList{"DEMASI|3||", "DOS|2|primero|segundo", "O'NEIL|7||", "UNO|1|todo" + S + "entero|"}));
    EXPECT_THROW(InsertarRegistroCampos(15, "UNO", "NUM", "2"), db::ErrorBD);  // the key is taken
    // One for each row stored; the insert refused for its key queued nothing.
    EXPECT_EQ(empresa.Subidas.size(), 4u);
    EXPECT_EQ(empresa.Subidas[0].Claves[0], "O'NEIL");
}

TEST_P(OperacionesCondicion, SentenciasPropiasDelPrograma) {
    // A column may be copied to another in the text itself, while a constant has to come as a
    // parameter: CLAOP=? is accepted below and CLAOP='x' is refused.
    EXPECT_TRUE(EjecutarSentenciaFichero(19, "UPDATE ** SET CLAOP=CLA340"));
    EXPECT_EQ(Filas("SELECT CLAOP FROM EMP019 ORDER BY ANO, SER, COD"), (QStringList{"X1", "X2", "X3", "X4"}));
    EXPECT_TRUE(EjecutarSentenciaFichero(19, "UPDATE ** SET CLAOP=? WHERE ANO=?", {"nuevo", 2025}));
    // Refused or failing statements answer false and change nothing.
    for (const QString& s : {QString("UPDATE ** SET NOEXISTE=CLA340"), QString("UPDATE ** SET CLAOP=** "),
                             QString("UPDATE ** SET CLAOP='x'"), QString("UPDATE ** SET CLAOP=CLA340; DROP TABLE EMP019"),
                             QString("UPDATE ** SET CLAOP=NULL -- todo"), QString("SELECT * FROM EMP019 WHERE **"),
                             QString("UPDATE EMP015 SET NUM=1")})
        EXPECT_FALSE(EjecutarSentenciaFichero(19, s)) << s.toStdString();
    // Only the 2025 row differs, from the update with parameters. The refused updates of this
    // table have no WHERE, so one that ran would show in every row.
    EXPECT_EQ(Filas("SELECT CLAOP FROM EMP019 ORDER BY ANO, SER, COD"), (QStringList{"X1", "X2", "X3", "nuevo"}));

    // The pieces are joined into one statement although none begins or ends with a blank. The
    // table is named directly here, without **.
    auto q = AbrirConsultaSentencia(19, {"SELECT COD, CLAOP FROM EMP019", "WHERE ANO=? AND SER=?", "ORDER BY COD"},
                                    ocCargarTodo, {2024, "A"});
    // Stops the test before the loop would use a null query.
    ASSERT_TRUE(q);
    QStringList cods;
    for (; !q->Eof(); q->Next()) cods << q->Texto("COD");
    EXPECT_EQ(cods, (QStringList{"1", "2"}));
    CerrarConsulta(q);
    // The same condition passes above with ? and fails here with its value in the text. Opening
    // reports a refusal by throwing, not by answering false.
    EXPECT_THROW(AbrirConsultaSentencia(19, {"SELECT * FROM EMP019 WHERE SER='A'"}), db::ErrorBD);
    EXPECT_THROW(AbrirConsultaSentencia(19, {"DELETE FROM EMP019"}), db::ErrorBD);
}

INSTANTIATE_TEST_SUITE_P(Motores, OperacionesCondicion,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

TEST(ContarFicherosCatalogo, CuentaPorClase) {
    TAplicacion app;
    // Builds a catalogue in memory: fields and index are declared first, then the table is
    // created, then rows are added with their values in field order.
    auto catalogo = [](const std::vector<QVariantList>& filas) {
        auto t = std::make_unique<db::TTablaMemoria>();
        t->AnadirCampo("COD", T::Entero);
        t->AnadirCampo("TEM", T::Texto, 1);
        t->AnadirCampo("ORVANE", T::Texto, 1);
        t->AnadirIndice("", "COD", db::ixPrimario | db::ixUnico);
        t->CrearTabla();
        for (const QVariantList& f : filas) t->AnadirFila(f);
        return t;
    };
    app.CDSFicheros = catalogo({{1, "", ""}, {2, "*", ""}, {3, "*", "*"}, {4, "", "*"}});
    app.CDSFicherosVKT = catalogo({{1, "", "*"}, {2, "*", "*"}});
    // Leaves one of the four rows visible, yet class 0 must still count 4.
    app.CDSFicheros->SetFiltro("COD=1");
    app.CDSFicheros->SetFiltrado(true);  // a caller's filter does not hide rows from the count
    struct Caso {
        int tipo, sinComun, conComun;
    };
    // Class 0 counts all rows, 4 and then 4 + 2 = 6. Class 2 fits the rows with "*" in ORVANE: 3
    // and 4 here, both in the common catalogue, so 2 and then 4. Class 4 matches nothing and gives
    // 0.
    for (const Caso& c : {Caso{0, 4, 6}, Caso{1, 2, 3}, Caso{2, 2, 4}, Caso{3, 1, 2}, Caso{4, 0, 0}}) {
        // The common catalogue is filled in both passes, so this flag alone decides whether its
        // rows are added.
        app.HayVKTComun = false;
        EXPECT_EQ(ContarFicherosCatalogo(c.tipo), c.sinComun) << c.tipo;
        app.HayVKTComun = true;
        EXPECT_EQ(ContarFicherosCatalogo(c.tipo), c.conComun) << c.tipo;
    }
}

}  // namespace
