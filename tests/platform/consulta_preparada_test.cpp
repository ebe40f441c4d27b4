// Results of one statement opened again and again (a listing read a screen
// at a time): each one runs with its own values, two of them open at once
// do not disturb each other, a change of the table's structure is seen by
// the next one, and the rows handed over whole are the rows read.
#include "platform/BasePrueba.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialecto.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vkt::db;
using vkt::test::MotorPrueba;

namespace {

class ConsultaPreparadaTest : public ::testing::TestWithParam<MotorPrueba> {
protected:
    void SetUp() override {
        con = vkt::test::AbrirBasePrueba(GetParam(), carpeta, &ficheroServidor);
        if (!con) GTEST_SKIP() << "Firebird server not started (run scripts/peers/firebird.sh start)";
        con->Ejecutar(con->Dialecto().CrearTabla(
            QStringLiteral("PRUEBA"),
            {Columna(QStringLiteral("COD"), TipoDato::Entero, 0, 1), Columna(QStringLiteral("NOM"), TipoDato::Texto, 20)}));
        for (int i = 1; i <= 6; ++i)
            con->Ejecutar("INSERT INTO PRUEBA (COD, NOM) VALUES (?, ?)", {i, QStringLiteral("N%1").arg(i)});
    }
    void TearDown() override {
        con.reset();
        if (!ficheroServidor.isEmpty()) QFile::remove(ficheroServidor);
    }
    static QList<int> Codigos(TConsulta& q) {
        QList<int> r;
        for (; !q.Eof(); q.Next()) r << q.Valor(0).toInt();
        return r;
    }
    vkt::test::CarpetaTemporal carpeta;
    QString ficheroServidor;
    std::shared_ptr<TConexion> con;
};

const QString kDesde = QStringLiteral("SELECT COD, NOM FROM PRUEBA WHERE COD >= ? ORDER BY COD");

TEST_P(ConsultaPreparadaTest, CadaResultadoConSusValores) {
    {
        TConsulta a(con, kDesde, {5});
        TConsulta b(con, kDesde, {2});  // open beside the first one
        EXPECT_EQ(Codigos(a), (QList<int>{5, 6}));
        EXPECT_EQ(Codigos(b), (QList<int>{2, 3, 4, 5, 6}));
    }
    for (const auto& [desde, esperados] :
         std::vector<std::pair<QVariant, QList<int>>>{{4, {4, 5, 6}}, {QVariant(), {}}, {7, {}}, {1, {1, 2, 3, 4, 5, 6}}}) {
        SCOPED_TRACE(desde.toString().toStdString());
        TConsulta q(con, kDesde, {desde});
        EXPECT_EQ(Codigos(q), esperados);
    }
    // Left half read, the next result of the statement starts from its first row.
    {
        TConsulta q(con, kDesde, {1});
        q.Next();
    }
    TConsulta q(con, kDesde, {3});
    EXPECT_EQ(Codigos(q), (QList<int>{3, 4, 5, 6}));
}

TEST_P(ConsultaPreparadaTest, UnCambioDeEstructuraSeVeEnLaSiguiente) {
    const QString todo = QStringLiteral("SELECT * FROM PRUEBA WHERE COD = ?");
    {
        TConsulta q(con, todo, {1});
        EXPECT_EQ(q.FieldCount(), 2);
    }
    con->Ejecutar(con->Dialecto().AnadirColumna(QStringLiteral("PRUEBA"), Columna(QStringLiteral("EXTRA"), TipoDato::Entero)));
    con->Ejecutar("UPDATE PRUEBA SET EXTRA = COD * 10");
    TConsulta q(con, todo, {2});
    ASSERT_EQ(q.FieldCount(), 3);
    EXPECT_EQ(q.Valor(2).toInt(), 20);
}

TEST_P(ConsultaPreparadaTest, LasFilasEntregadasSonLasLeidas) {
    TConsulta q(con, kDesde, {4});
    ASSERT_FALSE(q.Eof());  // the first row is read already
    const std::vector<std::vector<QVariant>> filas = q.TomarFilas();
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0][0].toInt(), 4);
    EXPECT_EQ(filas[2][1].toString(), "N6");
    EXPECT_FALSE(q.Active());
    q.Open();
    EXPECT_EQ(Codigos(q), (QList<int>{4, 5, 6}));
}

INSTANTIATE_TEST_SUITE_P(Motores, ConsultaPreparadaTest,
                         ::testing::Values(MotorPrueba::SQLite, MotorPrueba::FirebirdLocal, MotorPrueba::FirebirdServidor),
                         vkt::test::NombreMotorPrueba);

}  // namespace
