// The next key value of a data file and of an indexed in-memory table.
#include <gtest/gtest.h>

#include "comun/EmpresaPrueba.h"
#include "data/SiguienteCodigo.h"
#include "data/TablasMemoria.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

const QString S = QString(QChar(0x00FF));

class SiguienteCodigoFichero : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        auto& c = *empresa.Conexion;
        // Documents by year, series and number.
        empresa.CrearTabla(19, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 2, 2),
                                Columna("COD", T::Entero, 0, 3)});
        for (const QVariantList& f : std::vector<QVariantList>{
                 {2024, "A", 1}, {2024, "A", 15}, {2024, "A", 20}, {2024, "B", 40}, {2025, "A", 3}})
            c.Ejecutar("INSERT INTO EMP019 (ANO, SER, COD) VALUES (?, ?, ?)", f);
        // A master file holding the top code, one with text codes, one with
        // codes that are no numbers, and an empty one.
        empresa.CrearTabla(9, {Columna("COD", T::EnteroLargo, 0, 1), Columna("NOM", T::Texto, 10)});
        for (qlonglong n : {1LL, 7LL, 999999999999LL}) c.Ejecutar("INSERT INTO EMP009 (COD) VALUES (?)", {n});
        empresa.CrearTabla(15, {Columna("COD", T::Texto, 12, 1)});
        for (const char* t : {"00125", "9", "10", "zzzzzzzzzzzz"}) c.Ejecutar("INSERT INTO EMP015 (COD) VALUES (?)", {t});
        empresa.CrearTabla(16, {Columna("COD", T::Texto, 6, 1)});
        c.Ejecutar("INSERT INTO EMP016 (COD) VALUES (?)", {"ABC"});
        empresa.CrearTabla(17, {Columna("COD", T::Entero, 0, 1)});
    }
    test::EmpresaPrueba empresa;
};

TEST_P(SiguienteCodigoFichero, DaElSiguienteLibreOElSiguienteExistente) {
    struct Caso {
        int fichero;
        QString clave;
        QVariant esperado;  // invalid: no next record
    };
    const std::vector<Caso> casos = {
        {19, "2024" + S + "A", 21},            // next document of a year and series
        {19, "2024" + S + "A" + S, 21},        // a trailing separator adds no value
        {19, "2023" + S + "A", 1},             // first document
        {19, "2024", 41},                      // every series of the year
        {19, "", 41},                          // the whole file
        {19, "2024" + S + "A" + S + "15", 20}, // the next existing document after 15
        {19, "2024" + S + "A" + S + "20", QVariant()},
        {9, "", 8},                            // 999999999999 does not move the numbering
        {15, "", 126},                         // text codes count by their number: "00125" beats "9"
        {16, "", 1},                           // "ABC" counts as 0
        {17, "", 1},                           // empty file
    };
    for (const Caso& c : casos) {
        QVariant v = QStringLiteral("sin tocar");
        SiguienteCodigo(c.fichero, c.clave, v);
        if (!c.esperado.isValid())
            EXPECT_FALSE(v.isValid()) << c.fichero << " " << c.clave.toStdString() << " -> " << v.toString().toStdString();
        else
            EXPECT_EQ(v.toLongLong(), c.esperado.toLongLong()) << c.fichero << " " << c.clave.toStdString();
    }
}

TEST_P(SiguienteCodigoFichero, UnaClaveQueNoEncajaEsUnError) {
    QVariant v;
    EXPECT_THROW(SiguienteCodigo(9, "1" + S + "2", v), db::ErrorBD);  // more values than key fields
    EXPECT_THROW(SiguienteCodigo(19, "dos mil" + S + "A", v), db::ErrorBD);
}

INSTANTIATE_TEST_SUITE_P(Motores, SiguienteCodigoFichero,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

TEST(SiguienteCodigoDataSet, SiguienteLibreBajoLosValoresDelIndice) {
    auto t = CrearTablaMemoria(QString(), "I_ANO*,S4_SER*,I_NUM*,S10_NOM");
    t->Open();
    QVariant v;
    SiguienteCodigoDataSet(*t, "", v);
    EXPECT_EQ(v.toInt(), 1);  // empty work table
    for (const QVariantList& f : std::vector<QVariantList>{
             {2024, "A", 3, "x"}, {2024, "A", 9, "y"}, {2024, "O'B", 4, "z"}, {2025, "A", 1, "w"}})
        t->AnadirFila(f);
    t->SetFiltro("NOM='x'");
    t->SetFiltrado(true);
    t->First();
    struct Caso {
        QString clave;
        int esperado;
    };
    for (const Caso& c : {Caso{"2024" + S + "A", 10}, Caso{"2024" + S + "O'B", 5}, Caso{"2024" + S + "C", 1},
                          Caso{"2024", 1} /* the field after the year is the series */, Caso{"2026", 1}}) {
        SiguienteCodigoDataSet(*t, c.clave, v);
        EXPECT_EQ(v.toInt(), c.esperado) << c.clave.toStdString();
    }
    // The caller's filter and row stay as they were.
    EXPECT_TRUE(t->Filtrado());
    EXPECT_EQ(t->RecordCount(), 1);
    EXPECT_EQ(t->Texto("NOM"), "x");
    t->SetFiltrado(false);
    SiguienteCodigoDataSet(*t, "", v);
    EXPECT_EQ(v.toInt(), 2026);  // first field of the last row
    EXPECT_THROW(SiguienteCodigoDataSet(*t, "2024" + S + "A" + S + "1" + S + "x", v), db::ErrorBD);
}

}  // namespace
