// The customers form over a company on desktop tables and on Firebird: a
// customer with an address line and a condition saved, read back and deleted
// with its own lines only; the duplicate tax id; the page skips; the notice
// flags; the risk figures; a screenshot for review.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "comun/EmpresaPrueba.h"
#include "controls/Memoria.h"
#include "masters/TF10.h"
#include "platform/ui/Avisos.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraPruebaComun.h"

using namespace vkt;

namespace {

using Avisos = test::AvisosFormulario;

class Clientes : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        for (auto [fichero, barra] : {std::pair{10, 1}, {14, 2}, {22, 3}})
            empresa.CrearTabla(fichero, ColumnasFichero(TF10::Campos(), barra));
        auto& c = *empresa.Conexion;
        c.Ejecutar("INSERT INTO EMP010 (COD, NOM, NIF) VALUES (2, 'Otro', 'B12345678')");
        c.Ejecutar("INSERT INTO EMP022 (CLI, COD, NOM) VALUES (2, 1, 'Almacén del otro')");
        c.Ejecutar("INSERT INTO EMP014 (COD, LIN, ART) VALUES (2, 1, 'X')");
        c.Ejecutar("INSERT INTO EMP010 (COD, NOM, NOACT) VALUES (3, 'Baja', '*')");
        Abrir();
    }
    void Abrir() {
        forma = std::make_unique<TF10>(ModulosClientes{});
        forma->show();
        QTest::qWaitForWindowExposed(forma.get());
        forma->Barra1->Inicializar(false, false);
    }
    TEntrada* C(const char* n) const { return forma->Controles[n]; }
    void Clave(TBarra* b, const char* n, const QVariant& v) {
        C(n)->SetValor(v);
        b->SalidaCampoClave(C(n)->NumerodeClave, C(n));
    }
    std::vector<QVariantList> Filas(const QString& sql) { return empresa.Conexion->LeerFilas(sql); }

    test::EmpresaPrueba empresa;
    Avisos avisos;
    std::unique_ptr<TF10> forma;
};

struct Valor {
    const char* control;
    QVariant valor;
};
const Valor kValores[] = {
    {"Nombre", "Ferretería Pérez"}, {"NombreComercial", "La Tuerca"}, {"NIF", "A58818501"},
    {"Domicilio", "Calle Mayor 1"}, {"Postal", 28001},               {"Poblacion", "Madrid"},
    {"Descuento", 2.5},             {"Fijo1", 15},                   {"NoActivo", "*"},
    {"Mail", "a@b.es"},             {"IBAN", "ES9121000418450200051332"}, {"Riesgo", 1000.0},
    {"InicioRiesgo", 20240101},     {"FinalRiesgo", 20241231},       {"CuentaContable", "4300001"},
};

TEST_P(Clientes, SeGrabaSeLeeYSeBorraConSusLineas) {
    Clave(forma->Barra1, "Codigo", 1);
    for (const Valor& v : kValores) C(v.control)->SetValor(v.valor);
    C("AvisoPedidos")->SetText("*");
    forma->Controles.Memorias["Observaciones"]->SetText("Paga tarde");
    Clave(forma->Barra3, "DireccionCodigo", 1);
    C("DireccionNombre")->SetValor("Nave 1");
    C("DireccionPoblacion")->SetValor("Getafe");
    forma->Barra3->SalidaCampoDetalle(C("DireccionPoblacion"), true);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();

    EXPECT_EQ(Filas("SELECT AVI FROM EMP010 WHERE COD = 1").at(0).at(0).toString(), "-*---");
    EXPECT_EQ(Filas("SELECT NOM FROM EMP022 WHERE CLI = 1").at(0).at(0).toString().trimmed(), "Nave 1");

    Abrir();
    Clave(forma->Barra1, "Codigo", 1);
    for (const Valor& v : kValores) {
        if (v.valor.typeId() == QMetaType::QString)
            EXPECT_EQ(C(v.control)->Text().trimmed(), v.valor.toString()) << v.control;
        else
            EXPECT_DOUBLE_EQ(C(v.control)->Valor().toDouble(), v.valor.toDouble()) << v.control;
    }
    EXPECT_EQ(C("AvisoPedidos")->Text(), "*");
    EXPECT_EQ(C("AvisoFacturas")->Text(), "");
    EXPECT_EQ(forma->Controles.Memorias["Observaciones"]->toPlainText().trimmed(), "Paga tarde");
    ASSERT_NE(forma->Barra1->FicheroDetalle[2], nullptr);
    EXPECT_EQ(forma->Barra1->FicheroDetalle[2]->RecordCount(), 1);

    ASSERT_TRUE(forma->Barra1->BorradoMaestro(false)) << avisos.mensajes.join("|").toStdString();
    EXPECT_TRUE(Filas("SELECT COD FROM EMP010 WHERE COD = 1").empty());
    EXPECT_TRUE(Filas("SELECT COD FROM EMP022 WHERE CLI = 1").empty());
    // The other customer keeps its record and lines.
    EXPECT_EQ(Filas("SELECT COD FROM EMP022 WHERE CLI = 2").size(), 1u);
    EXPECT_EQ(Filas("SELECT COD FROM EMP014 WHERE COD = 2").size(), 1u);
}

// The list starts with the active customers and keeps the filter chosen.
TEST_P(Clientes, LaListaEmpiezaConLosActivos) {
    const auto codigos = [this] {
        QList<int> r;
        for (int i = 0; i < forma->Barra1->Grid()->NumeroFilas(); ++i) r << forma->Barra1->Grid()->ValorCelda(i, 0).toInt();
        return r;
    };
    EXPECT_EQ(codigos(), QList<int>{2});
    forma->FiltrarActivos(3);
    EXPECT_EQ(codigos(), (QList<int>{2, 3}));
    forma->FiltrarActivos(2);
    EXPECT_EQ(codigos(), QList<int>{3});
}

TEST_P(Clientes, UnNIFRepetidoPreguntaYAbreElOtroCliente) {
    for (bool si : {false, true}) {
        Clave(forma->Barra1, "Codigo", 1);
        avisos.respuesta = si;
        avisos.mensajes.clear();
        C("NIF")->SetText("B12345678");
        C("NIF")->OnSalidaconCambio(C("NIF"));
        EXPECT_EQ(avisos.mensajes, QStringList{"Hay un cliente con el mismo N.I.F."});
        EXPECT_EQ(C("Codigo")->Ve(), si ? 2 : 1);
        EXPECT_EQ(C("Nombre")->Text().trimmed(), si ? "Otro" : "");
        forma->Barra1->NuevoMaestro();
    }
}

TEST_P(Clientes, SeCapturaParaRevision) {
    Clave(forma->Barra1, "Codigo", 2);
    const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS", empresa.Carpeta.Ruta());
    QDir().mkpath(carpeta);
    for (int pagina : {0, 1, 2}) {
        forma->Barra1Cuaderno(nullptr, pagina);
        const QString f = carpeta + QStringLiteral("/clientes_%1_%2.png").arg(pagina).arg(test::NombreMotorPrueba(
                              testing::TestParamInfo<test::MotorPrueba>(GetParam(), 0)).c_str());
        ASSERT_TRUE(forma->grab().save(f)) << f.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Clientes,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

// Page skips: page asked, page before, modules, FACE ticked, page reached.
struct Salto {
    int pagina, anterior;
    ModulosClientes modulos;
    bool face;
    int destino;
};
const ModulosClientes kNada{}, kFacturae{.Facturae = true}, kPan{.Panaderias = true}, kIgu{.Igualas = true};
const Salto kSaltos[] = {
    {4, 3, kFacturae, false, 5}, {4, 5, kFacturae, false, 3}, {4, 3, kFacturae, true, 4}, {4, 3, kNada, true, 5},
    {6, 5, kNada, false, 8},     {7, 8, kNada, false, 5},     {6, 5, kIgu, false, 7},     {7, 8, kPan, false, 6},
    {6, 7, kNada, false, 5},     {7, 6, kNada, false, 8},     {9, 8, kNada, false, 8},    {2, 1, kNada, false, 2},
};

TEST(ClientesPaginas, LasPaginasOcultasSeSaltan) {
    for (const Salto& s : kSaltos)
        EXPECT_EQ(TF10::PaginaSaltada(s.pagina, s.anterior, s.modulos, s.face), s.destino)
            << s.pagina << " after " << s.anterior;
}

TEST(ClientesPaginas, ElCuadernoSigueLosSaltosYRecuerdaLaPagina) {
    TF10 f(ModulosClientes{});
    f.Barra1Cuaderno(nullptr, 5);
    f.Barra1Cuaderno(nullptr, 6);  // forward from 5 with neither module
    EXPECT_EQ(f.Cuaderno->currentIndex(), 8);
    f.Barra1Cuaderno(nullptr, 7);  // back from 8
    EXPECT_EQ(f.Cuaderno->currentIndex(), 5);
    EXPECT_EQ(f.PaginaAnt, 5);
    EXPECT_FALSE(f.Cuaderno->isTabVisible(9));
}

TEST(ClientesReglas, AvisosYRiesgo) {
    const std::pair<const char*, std::array<bool, 5>> avisos[] = {
        {"", {}}, {"*", {true}}, {"-*-*", {false, true, false, true, false}}, {"*****", {true, true, true, true, true}}};
    for (auto& [texto, marcas] : avisos) {
        EXPECT_EQ(TF10::RepartirAvisos(texto), marcas) << texto;
        EXPECT_EQ(TF10::ComponerAvisos(marcas).size(), 5);
    }
    EXPECT_EQ(TF10::ComponerAvisos({false, true}), "-*---");
    const double riesgos[][3] = {{1000, 1250, 0}, {1000, 250, 750}, {1000, 1000, 0}, {100.005, 0.001, 100.0}};
    for (auto& r : riesgos) EXPECT_DOUBLE_EQ(TF10::RiesgoDisponible(r[0], r[1]), r[2]) << r[0] << " " << r[1];
}

TEST(ClientesReglas, LasFechasDelRiesgoNoSeCruzan) {
    Avisos avisos;
    TF10 f(ModulosClientes{.Riesgos = true});
    for (bool inicio : {true, false}) {
        f.Controles["InicioRiesgo"]->SetVf(20240601);
        f.Controles["FinalRiesgo"]->SetVf(20240101);
        f.Controles[inicio ? "InicioRiesgo" : "FinalRiesgo"]->OnSalidaconCambio(nullptr);
        EXPECT_EQ(f.Controles["InicioRiesgo"]->Vf(), inicio ? 0 : 20240601);
        EXPECT_EQ(f.Controles["FinalRiesgo"]->Vf(), inicio ? 20240101 : 0);
    }
    EXPECT_EQ(avisos.mensajes.size(), 2);
    // The available risk follows a new granted amount without a new read.
    f.RiesgoUtilizado = 250;
    f.Controles["Riesgo"]->SetV(1000);
    f.Controles["Riesgo"]->OnSalidaconCambio(nullptr);
    EXPECT_DOUBLE_EQ(f.Controles["RiesgoDisponible"]->V(), 750);
}

}  // namespace
