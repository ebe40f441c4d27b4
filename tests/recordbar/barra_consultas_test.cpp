// The grid query of a record bar: the composed lines for the usual grids,
// and the same queries run on desktop tables and Firebird returning the
// names of the linked files; the next free key under the upper keys.
#include <gtest/gtest.h>

#include "comun/EmpresaPrueba.h"
#include "data/SiguienteCodigo.h"
#include "platform/db/Consulta.h"
#include "recordbar/ConsultasRejilla.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

// Fixed surroundings for the composer: main table EMP017 with three keys, and `sep` as the mark
// written on both sides of a table name.
EntornoRejilla Entorno(const QString& sep) {
    EntornoRejilla e;
    e.SepFicheros = sep;
    e.BDatos = "EMP";
    e.Tabla = "EMP017";
    e.Fichero = 17;
    e.Claves = QStringList{"ANO", "SER", "COD"};
    // File 13 has two keys so that one link can need two join conditions; the other files are
    // joined on COD alone.
    e.ClavesFichero = [](int f) { return f == 13 ? QStringList{"FAM", "SUB"} : QStringList{"COD"}; };
    e.ValorEntrada = [](const QString& nombre) { return nombre == "Familia" ? QVariant(3) : QVariant(); };
    return e;
}

// Compares the query line by line. A linked column such as NOM_10_CLI reads NOM from file 10,
// joined through the main table's CLI. In NOM_13_1Familia_0AB the part starting with 1 names a
// form control and the part starting with 0 is a constant, so the join binds "3" and "AB". Keys
// missing from the columns are added to the SELECT, and `orden` counts columns from 0.
TEST(ConsultaRejilla, LasLineasDeLasRejillasHabituales) {
    struct Caso {
        const char* nombre;
        QStringList columnas;
        int orden;
        bool descendente;
        QStringList lineas;
        QVariantList parametros;
    };
    // The number of lines varies with the joins: each linked file adds one, so a grid without
    // links has four lines and one with a single link has five. Two columns from file 10 share one
    // join.
    const Caso casos[] = {
        {"un enlace en la columna 2",
         {"COD", "NOM", "NOM_10_CLI"},
         0,
         false,
         {"SELECT EMP017.COD, EMP017.NOM, EMP017.ANO, EMP017.SER,EMP010.NOM AS NOM_10_CLI FROM EMP017",
          "LEFT JOIN EMP010 ON EMP010.COD=EMP017.CLI", "", "", "ORDER BY EMP017.COD"},
         {}},
        {"el enlace en la primera columna también califica los nombres",
         {"NOM_10_CLI", "COD"},
         1,
         true,
         {"SELECT EMP017.COD, EMP017.ANO, EMP017.SER,EMP010.NOM AS NOM_10_CLI FROM EMP017",
          "LEFT JOIN EMP010 ON EMP010.COD=EMP017.CLI", "", "", "ORDER BY EMP017.COD DESC"},
         {}},
        {"dos columnas del mismo fichero, una unión",
         {"ANO", "NOM_10_CLI", "NIF_10_CLI"},
         1,
         false,
         {"SELECT EMP017.ANO, EMP017.SER, EMP017.COD,EMP010.NOM AS NOM_10_CLI,EMP010.NIF AS NIF_10_CLI FROM EMP017",
          "LEFT JOIN EMP010 ON EMP010.COD=EMP017.CLI", "", "", "ORDER BY EMP010.NOM"},
         {}},
        {"campo de la forma y constante, enlazados con parámetros",
         {"COD", "NOM_13_1Familia_0AB"},
         0,
         false,
         {"SELECT EMP017.COD, EMP017.ANO, EMP017.SER,EMP013.NOM AS NOM_13_1Familia_0AB FROM EMP017",
          "LEFT JOIN EMP013 ON EMP013.FAM=? AND EMP013.SUB=?", "", "", "ORDER BY EMP017.COD"},
         {"3", "AB"}},
        {"sin enlaces no hay prefijo",
         {"COD", "NOM"},
         1,
         false,
         {"SELECT EMP017.COD, EMP017.NOM, EMP017.ANO, EMP017.SER FROM EMP017", "", "", "ORDER BY NOM"},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const ConsultaRejilla r = ComponerConsultaRejilla(c.columnas, c.orden, c.descendente, Entorno(""));
        EXPECT_EQ(r.Textos(), c.lineas);
        EXPECT_EQ(r.Parametros(), c.parametros);
    }
    // Desktop tables write a quote around every table name.
    const ConsultaRejilla r = ComponerConsultaRejilla({"COD", "NOM_10_CLI"}, 0, false, Entorno("'"));
    EXPECT_EQ(r.Lineas[1].Texto, "LEFT JOIN 'EMP010' ON 'EMP010'.COD='EMP017'.CLI");
}

// Four conditions go in and three come out, since a Blob column is left out of both the text and
// the parameters. The quote in O'B needs no doubling because the value is bound. With no
// conditions the text is empty, which leaves the line blank.
TEST(ConsultaRejilla, LasClavesSeEnlazanComoParametros) {
    const LineaSQL l = CondicionRejilla(
        {{"ANO", 2024, T::Entero}, {"SER", "O'B", T::Texto}, {"PRE", 1.5, T::Real}, {"OBS", "x", T::Blob}}, "EMP017.");
    EXPECT_EQ(l.Texto, "WHERE EMP017.ANO=? AND EMP017.SER=? AND EMP017.PRE=?");
    EXPECT_EQ(l.Parametros, (QVariantList{qlonglong(2024), "O'B", 1.5}));
    EXPECT_TRUE(CondicionRejilla({}, "").Texto.isEmpty());
}

TEST(ConsultaRejilla, LosErroresDeDisenoSeRechazan) {
    QStringList once;
    // Eleven different file numbers, so the links cannot be merged into fewer joins. The other two
    // lists hold a four-digit file number and a link that lacks its joining field.
    for (int i = 1; i <= 11; ++i) once << QString("NOM_%1_CLI").arg(i);
    for (const QStringList& columnas : {once, QStringList{"NOM_1000_CLI"}, QStringList{"NOM_10"}})
        EXPECT_THROW(ComponerConsultaRejilla(columnas, 0, false, Entorno("")), db::ErrorBD)
            << columnas.join(",").toStdString();
}

// Builds the same small company on each engine; a test is skipped, not failed, when its engine
// cannot be prepared. The tables match what Entorno describes: 17 is the main file and its CLI
// points to COD in 10.
class ConsultaEnMotor : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(10, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 50)});
        empresa.CrearTabla(17, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2),
                                Columna("COD", T::Entero, 0, 3), Columna("CLI", T::Entero)});
        auto& c = *empresa.Conexion;
        c.Ejecutar("INSERT INTO EMP010 (COD, NOM) VALUES (1, 'Ferretería Pérez')");
        c.Ejecutar("INSERT INTO EMP010 (COD, NOM) VALUES (2, 'Almacenes O''Neill')");
        // COD 1 appears under both series of 2024, so a query that ignored the upper keys would
        // mix their rows.
        for (const QVariantList& f : {QVariantList{2024, "A", 1, 1}, QVariantList{2024, "A", 2, 2},
                                      QVariantList{2024, "O'B", 1, 2}, QVariantList{2023, "A", 9, 1}})
            c.Ejecutar("INSERT INTO EMP017 (ANO, SER, COD, CLI) VALUES (?, ?, ?, ?)", f);
    }
    test::EmpresaPrueba empresa;
};

TEST_P(ConsultaEnMotor, LaConsultaDevuelveLosNombresEnlazados) {
    // The separator comes from the prepared company, so table names are quoted as the engine under
    // test expects.
    EntornoRejilla e = Entorno(empresa.App->SepFicheros);
    struct Caso {
        std::vector<CondicionClave> claves;
        QStringList filas;
    };
    // The keys may be given in part: the year 2023 alone finds row 9. Year 0 is a real condition
    // that matches nothing, not a missing one.
    const Caso casos[] = {
        {{{"ANO", 2024, T::Entero}, {"SER", "A", T::Texto}}, {"1 Ferretería Pérez", "2 Almacenes O'Neill"}},
        {{{"ANO", 2024, T::Entero}, {"SER", "O'B", T::Texto}}, {"1 Almacenes O'Neill"}},
        {{{"ANO", 2023, T::Entero}}, {"9 Ferretería Pérez"}},
        {{{"ANO", 0, T::Entero}}, {}},
    };
    const QStringList columnas{"COD", "NOM_10_CLI"};
    for (const Caso& c : casos) {
        ConsultaRejilla r = ComponerConsultaRejilla(columnas, 0, false, e);
        // The prefix must come from the same columns and surroundings as the query, because a
        // joined query qualifies its names. The condition is set before Sql() and Parametros() are
        // read, so that text and values agree.
        r.Condicion() = CondicionRejilla(c.claves, PrefijoRejilla(columnas, e));
        db::TConsulta q(empresa.Conexion, r.Sql(), r.Parametros());
        QStringList filas;
        // Trimming keeps any padding of the text column out of the comparison.
        for (; !q.Eof(); q.Next()) filas << q.Texto("COD") + " " + q.Texto("NOM_10_CLI").trimmed();
        EXPECT_EQ(filas, c.filas) << r.Sql().toStdString();
    }
}

// The next code is one more than the highest in the group, not the row count or the first gap:
// 2023/A holds only code 9 and gives 10. A group without rows, 2025/A, starts at 1.
TEST_P(ConsultaEnMotor, SiguienteCodigoBajoLasClavesSuperiores) {
    // Character 0xFF separates the upper keys inside the single string, in key order.
    const QString S(QChar(0x00FF));
    struct Caso {
        QString claves;
        int siguiente;
    };
    for (const Caso& c : {Caso{"2024" + S + "A", 3}, Caso{"2024" + S + "O'B", 2}, Caso{"2025" + S + "A", 1},
                          Caso{"2023" + S + "A", 10}}) {
        QVariant v;
        SiguienteCodigo(17, c.claves, v);
        EXPECT_EQ(v.toInt(), c.siguiente) << c.claves.toStdString();
    }
}

// Runs every ConsultaEnMotor test once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Motores, ConsultaEnMotor,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
