// The series form over a company on desktop tables and on Firebird: the
// series-type layout, an invoicing series of the wrong type refused, and the
// fields a save clears by type.
#include <gtest/gtest.h>

#include "comun/EmpresaPrueba.h"
#include "masters/TF13.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraPruebaComun.h"

using namespace vkt;

namespace {

using Avisos = test::AvisosFormulario;

// Type, modules, then: invoicing series, invoice type, accounting, analytic.
struct Caso {
    int tipo;
    ModulosSeries m;
    bool serfac, tipfac, conta, anal;
};
const ModulosSeries kSin{}, kConta{.Contabilidad = true}, kTodo{.Contabilidad = true, .Analitica = true, .CobrosPorAlbaranes = true};
const Caso kCasos[] = {
    {0, kTodo, false, false, false, false}, {1, kSin, true, false, false, false}, {1, kConta, true, false, false, false},
    {1, kTodo, true, false, true, true},    {2, kSin, false, true, false, false}, {2, kTodo, false, true, true, false},
    {3, kConta, false, false, true, false},
};

TEST(Series, LaDisposicionSigueAlTipo) {
    for (const Caso& c : kCasos) {
        const DisposicionSerie d = TF13::Disposicion(c.tipo, c.m);
        EXPECT_EQ(std::tuple(d.SerieFacturacion, d.TipoFacturas, d.Contabilidad, d.Analitica),
                  std::tuple(c.serfac, c.tipfac, c.conta, c.anal))
            << "type " << c.tipo;
    }
    // On the form: type 2 shows the invoice type, type 1 the invoicing series.
    TF13 f(kSin);
    f.show();
    for (auto [tipo, serfac] : {std::pair{1, true}, {2, false}}) {
        f.Controles["TipoSerie"]->SetVe(tipo);
        f.Controles["TipoSerie"]->OnSalidaconCambio(nullptr);
        EXPECT_EQ(f.Controles["SerieFacturacion"]->isVisible(), serfac);
        EXPECT_EQ(f.Controles["TipoFacturas"]->isVisible(), !serfac);
    }
    EXPECT_FALSE(f.Controles["NoMembrete"]->isVisibleTo(&f));  // print model 0
    EXPECT_EQ(f.Controles["TipoSerie"]->Items(), (QStringList{"Albaranes", "Facturas"}));
}

class SeriesBD : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(15, ColumnasFichero(TF13::Campos(), 1));
        // The print models the series' model lookup reads.
        empresa.CrearTabla(124, {test::Columna("COD", db::TipoDato::Entero, 0, 1), test::Columna("DES", db::TipoDato::Texto, 40)});
        empresa.Conexion->Ejecutar("INSERT INTO EMP015 (COD, NOM, TIP) VALUES ('A', 'Albaranes A', 1)");
        empresa.Conexion->Ejecutar("INSERT INTO EMP015 (COD, NOM, TIP) VALUES ('F', 'Facturas F', 2)");
    }
    test::EmpresaPrueba empresa;
    Avisos avisos;
};

TEST_P(SeriesBD, LaSerieDeFacturacionDebeSerDeFacturas) {
    TF13 f(ModulosSeries{});
    f.show();
    f.Barra1->Inicializar(false, false);
    const std::pair<const char*, bool> series[] = {{"A", false}, {"F", true}, {"Z", false}, {"F' OR '1'='1", false}};
    for (auto [serie, valida] : series) {
        avisos.mensajes.clear();
        f.Controles["SerieFacturacion"]->SetText(serie);
        f.Controles["SerieFacturacion"]->OnSalidaconCambio(nullptr);
        EXPECT_EQ(f.Controles["SerieFacturacion"]->Text(), valida ? serie : "") << serie;
        EXPECT_EQ(avisos.mensajes.isEmpty(), valida) << serie;
    }
}

TEST_P(SeriesBD, AlGrabarSeLimpiaLoQueNoCorrespondeAlTipo) {
    struct G {
        int tipo, tipfac;
        double porret;  // stored withholding
        QString serfac;
    };
    const G casos[] = {{1, 0, 0, "F"}, {2, 1, 15, ""}};
    for (const G& g : casos) {
        TF13 f(ModulosSeries{});
        f.show();
        f.Barra1->Inicializar(false, false);
        f.Controles["Codigo"]->SetValor("N");
        f.Barra1->SalidaCampoClave(1, f.Controles["Codigo"]);
        f.Controles["Nombre"]->SetValor("Nueva");
        f.Controles["TipoSerie"]->SetVe(g.tipo);
        f.Controles["TipoFacturas"]->SetVe(g.tipfac);
        f.Controles["PorcentajeRetencion"]->SetV(15);
        f.Controles["SerieFacturacion"]->SetText("F");
        ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();
        const auto fila = empresa.Conexion->LeerFilas("SELECT PORRET, SERFAC FROM EMP015 WHERE COD = 'N'").at(0);
        EXPECT_DOUBLE_EQ(fila[0].toDouble(), g.porret) << g.tipo;
        EXPECT_EQ(fila[1].toString().trimmed(), g.serfac) << g.tipo;
        empresa.Conexion->Ejecutar("DELETE FROM EMP015 WHERE COD = 'N'");
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, SeriesBD,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
