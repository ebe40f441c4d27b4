// The monthly locks over a company on desktop tables and on Firebird: ticks
// saved and read back by the form and by ComprobarMesBloqueado, short texts,
// and the parameter records 1 to 3 of the same file left alone.
#include <gtest/gtest.h>

#include <QDate>

#include "comun/EmpresaPrueba.h"
#include "controls/Entrada.h"
#include "masters/TF78.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/AyudasDocumento.h"
#include "recordbar/BarraPruebaComun.h"

using namespace vkt;
using T = db::TipoDato;

namespace {

using Avisos = test::AvisosFormulario;

// Fixture for the closings tests: a company on the engine given as parameter, a captured notice
// list and an open form. EMP016 holds both the parameter records and one record for a closed year,
// with the year as its COD, so the tests must show that the two never mix.
class Cierres : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        // An engine that can't be prepared skips the test with its reason. GTEST_SKIP also leaves
        // SetUp, so no table is made and forma stays null; googletest then doesn't run the test
        // body.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        std::vector<db::DefColumna> c{test::Columna("COD", T::Entero, 0, 1)};
        for (const char* n : {"NOM", "NCOM", "DIR", "POB", "PRO", "TEL", "FAX"}) c.push_back(test::Columna(n, T::Texto, 50));
        empresa.CrearTabla(16, c);
        empresa.Conexion->Ejecutar("INSERT INTO EMP016 (COD, NOM, DIR) VALUES (1, 'Mi Empresa SL', 'Calle Real 2')");
        // A year saved with two characters instead of twelve: January and February are ticked and
        // the other months have no character of their own.
        empresa.Conexion->Ejecutar("INSERT INTO EMP016 (COD, TEL) VALUES (2023, '**')");
        forma = std::make_unique<TF78>();
        forma->show();
        forma->Barra1->Inicializar(false, false);
    }
    // SetVe only places the year; reporting the exit of key field 1 is what makes the bar read
    // that year's record.
    void Ano(int a) {
        forma->Ano->SetVe(a);
        forma->Barra1->SalidaCampoClave(1, forma->Ano);
    }
    // The seven columns come in the order of the types 1 to 7, so type k is at index k - 1. A year
    // without a record gives an empty list.
    QVariantList Fila(int cod) {
        auto f = empresa.Conexion->LeerFilas("SELECT NOM, NCOM, DIR, POB, PRO, TEL, FAX FROM EMP016 WHERE COD = ?", {cod});
        return f.empty() ? QVariantList{} : f[0];
    }
    // Members are destroyed in reverse order, so the form goes first, while the company and its
    // connection still exist.
    test::EmpresaPrueba empresa;
    Avisos avisos;
    std::unique_ptr<TF78> forma;
};

TEST_P(Cierres, LosMesesMarcadosSeGuardanYBloquean) {
    Ano(2024);
    forma->Mes(6, 3)->SetText("*");   // sales delivery notes, March
    forma->Mes(1, 12)->SetText("*");  // purchase orders, December
    const QString capturas = qEnvironmentVariable("VKT_CAPTURAS");
    if (!capturas.isEmpty() && GetParam() == test::MotorPrueba::Escritorio)
        EXPECT_TRUE(forma->grab().save(capturas + QStringLiteral("/cierres_movimientos.png")));
    forma->Barra1Funcion(1);
    const QVariantList f = Fila(2024);
    ASSERT_EQ(f.size(), 7);
    // Month m is character m - 1. December of type 1 gives eleven dashes and a tick in NOM; March
    // of type 6 gives "--*" and nine dashes in TEL; an untouched type is still written with twelve
    // dashes.
    EXPECT_EQ(f[0].toString(), "-----------*");
    EXPECT_EQ(f[5].toString(), "--*---------");
    EXPECT_EQ(f[6].toString(), "------------");
    // The screen is cleared for the next year, and the year reads back.
    EXPECT_EQ(forma->Mes(6, 3)->Text(), "");
    Ano(2024);
    EXPECT_EQ(forma->Mes(6, 3)->Text(), "*");
    EXPECT_EQ(forma->Mes(6, 4)->Text(), "");

    struct Caso {
        int tipo, fecha;
        bool bloqueado;
    };
    const Caso casos[] = {{6, 20240315, true},  {7, 20240315, false}, {6, 20240415, false}, {1, 20241201, true},
                          {6, 20230215, true},  {6, 20230315, false},  // "**": the missing months are open
                          {6, 0, false},        {6, 20250315, false}};
    for (const Caso& c : casos) EXPECT_EQ(ComprobarMesBloqueado(c.tipo, c.fecha, 0), c.bloqueado) << c.tipo << " " << c.fecha;
    avisos.mensajes.clear();
    // With 1 as last argument the locked month is also announced, so the list is emptied first to
    // hold this one message.
    EXPECT_TRUE(ComprobarMesBloqueado(6, 20240301, 1));
    EXPECT_EQ(avisos.mensajes, QStringList{"La modificación de datos del mes de Marzo esta bloqueada"});
}

TEST_P(Cierres, LosAnosNoValidosNoTocanLosParametros) {
    // Codes 1 to 3 belong to the parameter records. For these years the form must show no ticks,
    // refuse to save with one notice and refuse to delete.
    for (int ano : {0, 1, 2, 3, 999}) {
        SCOPED_TRACE(ano);
        avisos.mensajes.clear();
        Ano(ano);
        for (int k = 1; k <= 7; ++k) EXPECT_EQ(forma->Mes(k, 1)->Text(), "");
        forma->Mes(1, 1)->SetText("*");
        EXPECT_FALSE(forma->GrabarCierres());
        EXPECT_EQ(avisos.mensajes.size(), 1);
        EXPECT_FALSE(forma->Barra1->BorradoMaestro(false));
    }
    EXPECT_EQ(Fila(1).value(0).toString().trimmed(), "Mi Empresa SL");
    EXPECT_EQ(Fila(1).value(2).toString().trimmed(), "Calle Real 2");
    EXPECT_TRUE(Fila(999).isEmpty());
    // Deleting a year opens its months again.
    Ano(2023);
    ASSERT_TRUE(forma->Barra1->BorradoMaestro(false)) << avisos.mensajes.join("|").toStdString();
    // January 2023 was locked by the first character of "**"; with the record gone the same date
    // is open.
    EXPECT_FALSE(ComprobarMesBloqueado(6, 20230115, 0));
}

TEST_P(Cierres, AlAbrirProponeElAnoActualYLeeSusCierres) {
    const int ano = QDate::currentDate().year();
    // The record goes in before the second form is made, because that form reads the current year
    // as it opens.
    empresa.Conexion->Ejecutar("INSERT INTO EMP016 (COD, FAX) VALUES (?, '-*')", {ano});
    TF78 nueva;
    nueva.show();
    EXPECT_EQ(nueva.Ano->Ve(), ano);
    EXPECT_EQ(nueva.Mes(7, 2)->Text(), "*");
    EXPECT_EQ(nueva.Mes(7, 1)->Text(), "");
}

INSTANTIATE_TEST_SUITE_P(Motores, Cierres,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
