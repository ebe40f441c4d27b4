// The forward-only row reader on each engine: the values it hands out are
// those of the dataset layer's query for the same rows, its values are bound,
// it reads inside the connection's own transaction, and its errors come as
// ErrorBD.
#include "platform/BasePrueba.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialecto.h"
#include "platform/db/LectorFilas.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vkt::db;
using vkt::test::MotorPrueba;

namespace {

class LectorFilasTest : public ::testing::TestWithParam<MotorPrueba> {
protected:
    void SetUp() override {
        con = vkt::test::AbrirBasePrueba(GetParam(), carpeta, &ficheroServidor);
        if (!con) GTEST_SKIP() << "Firebird server not started (run scripts/peers/firebird.sh start)";
        con->Ejecutar(con->Dialecto().CrearTabla(
            QStringLiteral("PRUEBA"),
            {Columna(QStringLiteral("COD"), TipoDato::Entero, 0, 1), Columna(QStringLiteral("NOM"), TipoDato::Texto, 40),
             Columna(QStringLiteral("PRE"), TipoDato::Real), Columna(QStringLiteral("OBS"), TipoDato::Memo)}));
        const QVariantList filas[] = {
            {1, QString::fromUtf8("Ñandú con acento  "), 12.5, QStringLiteral("nota")},
            {2, QString::fromUtf8("O'Brien \"comillas\" 𝄞"), QVariant(), QVariant()},
            {3, QString(""), -0.25, QString::fromUtf8("línea 1\nlínea 2")},
            {2147483647, QVariant(), 0.0, QStringLiteral("")},
        };
        for (const QVariantList& f : filas) con->Ejecutar("INSERT INTO PRUEBA (COD, NOM, PRE, OBS) VALUES (?, ?, ?, ?)", f);
    }
    void TearDown() override {
        con.reset();
        if (!ficheroServidor.isEmpty()) QFile::remove(ficheroServidor);
    }
    // The codes a statement gives through the reader.
    QList<qint64> Codigos(const QString& sql, const QVariantList& v = {}) {
        QList<qint64> r;
        TLectorFilas l(*con, sql, v);
        while (l.Siguiente()) r << l.Entero(0);
        return r;
    }
    vkt::test::CarpetaTemporal carpeta;
    QString ficheroServidor;
    std::shared_ptr<TConexion> con;
};

// Every value, null included, reads as the dataset layer gives it.
TEST_P(LectorFilasTest, LeeLoQueLeeLaConsulta) {
    const QString sql = QStringLiteral("SELECT COD, NOM, PRE, OBS FROM PRUEBA ORDER BY COD");
    TLectorFilas l(*con, sql);
    TConsulta q(con, sql);
    ASSERT_EQ(l.Columnas(), 4);
    int filas = 0;
    for (; !q.Eof(); q.Next(), ++filas) {
        ASSERT_TRUE(l.Siguiente()) << "row " << filas;
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << filas << " column " << c);
            const QVariant esperado = q.Valor(c);
            EXPECT_EQ(l.EsNulo(c), EsValorNulo(esperado));
            if (c == 2) {
                if (!l.EsNulo(c)) EXPECT_DOUBLE_EQ(l.Valor(c).toDouble(), esperado.toDouble());
                continue;
            }
            EXPECT_EQ(l.Texto(c), ValorComoTexto(esperado));
            EXPECT_EQ(ValorComoTexto(l.Valor(c)), ValorComoTexto(esperado));
            if (c == 0) EXPECT_EQ(l.Entero(c), esperado.toLongLong());
        }
    }
    EXPECT_EQ(filas, 4);
    // Past the end: no row, and it stays so.
    EXPECT_FALSE(l.Siguiente());
    EXPECT_FALSE(l.Siguiente());
    EXPECT_EQ(l.Texto(1), QString());
    EXPECT_TRUE(l.EsNulo(0));
}

// A value is bound as a value, whatever it holds; a statement the engine
// refuses, or with values that do not fit its marks, is an ErrorBD.
TEST_P(LectorFilasTest, ValoresVinculadosYErrores) {
    const QString porNombre = QStringLiteral("SELECT COD FROM PRUEBA WHERE NOM = ? ORDER BY COD");
    EXPECT_EQ(Codigos(porNombre, {QString::fromUtf8("O'Brien \"comillas\" 𝄞")}), QList<qint64>{2});
    EXPECT_EQ(Codigos(porNombre, {QStringLiteral("x' OR '1'='1")}), QList<qint64>{});
    EXPECT_EQ(Codigos("SELECT COD FROM PRUEBA WHERE COD >= ? AND PRE < ? ORDER BY COD", {2, 1}),
              (QList<qint64>{3, 2147483647}));
    for (const auto& [sql, valores] : std::vector<std::pair<QString, QVariantList>>{
             {QStringLiteral("SELECT COD FROM NO_EXISTE"), {}},
             {QStringLiteral("SELECT COD FROM PRUEBA WHERE COD = ?"), {}},
         }) {
        SCOPED_TRACE(sql.toStdString());
        try {
            Codigos(sql, valores);
            ADD_FAILURE() << "no error";
        } catch (const ErrorBD& e) {
            EXPECT_TRUE(e.Mensaje().contains(sql)) << e.Mensaje().toStdString();
        }
    }
}

// Inside the connection's open transaction the reader sees its rows; undone,
// they are gone.
TEST_P(LectorFilasTest, LeeDentroDeLaTransaccionDeLaConexion) {
    con->IniciarTransaccion();
    con->Ejecutar("INSERT INTO PRUEBA (COD, NOM) VALUES (?, ?)", {5, QStringLiteral("nuevo")});
    EXPECT_EQ(Codigos("SELECT COD FROM PRUEBA WHERE COD > ? ORDER BY COD", {3}), (QList<qint64>{5, 2147483647}));
    con->Deshacer();
    EXPECT_EQ(Codigos("SELECT COD FROM PRUEBA WHERE COD > ? ORDER BY COD", {3}), QList<qint64>{2147483647});
}

INSTANTIATE_TEST_SUITE_P(Motores, LectorFilasTest,
                         ::testing::Values(MotorPrueba::SQLite, MotorPrueba::FirebirdLocal, MotorPrueba::FirebirdServidor),
                         vkt::test::NombreMotorPrueba);

}  // namespace
