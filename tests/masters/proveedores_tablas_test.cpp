// The suppliers form and the small reference-table forms over a company on
// desktop tables and on Firebird, and the option numbers they open under.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "comun/EmpresaPrueba.h"
#include "controls/Memoria.h"
#include "masters/TF10.h"
#include "masters/TF11.h"
#include "masters/FormularioTabla.h"
#include "masters/Maestros.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "recordbar/BarraPruebaComun.h"

using namespace vkt;

namespace {

using Avisos = test::AvisosFormulario;

class Maestros : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(11, ColumnasFichero(TF11::Campos(), 1));
        for (const DefTablaPequena& t : TablasPequenas()) empresa.CrearTabla(t.Fichero, ColumnasFichero(t.Campos, 1));
    }
    static void Clave(TBarra* b, TEntrada* e, const QVariant& v) {
        e->SetValor(v);
        b->SalidaCampoClave(e->NumerodeClave, e);
    }
    std::vector<QVariantList> Filas(const QString& sql) { return empresa.Conexion->LeerFilas(sql); }

    test::EmpresaPrueba empresa;
    Avisos avisos;
};

TEST_P(Maestros, ElProveedorSeGrabaYSeLee) {
    const std::pair<const char*, QVariant> valores[] = {
        {"Nombre", "Aceros del Norte"}, {"NIF", "B48000000"},  {"Domicilio", "Polígono 3"},
        {"Postal", 48001},              {"Poblacion", "Bilbao"}, {"CriterioCaja", "*"},
        {"Fijo2", 20},                  {"TipoIVA", 1},       {"ConceptoGasto", "600"},
    };
    {
        TF11 f(ModulosProveedores{.IvaProveedor = false});
        f.show();
        f.Barra1->Inicializar(false, false);
        Clave(f.Barra1, f.Controles["Codigo"], 7);
        for (auto& [n, v] : valores) f.Controles[n]->SetValor(v);
        f.Controles.Memorias["Observaciones"]->SetText("Entrega los lunes");
        ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();
        const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS", empresa.Carpeta.Ruta());
        QDir().mkpath(carpeta);
        f.Barra1Cuaderno(nullptr, 1);
        EXPECT_TRUE(f.grab().save(carpeta + "/proveedores_1_" +
                                  test::NombreMotorPrueba({GetParam(), 0}).c_str() + ".png"));
    }
    TF11 f(ModulosProveedores{});
    f.show();
    f.Barra1->Inicializar(false, false);
    Clave(f.Barra1, f.Controles["Codigo"], 7);
    for (auto& [n, v] : valores) EXPECT_EQ(f.Controles[n]->Valor().toString().trimmed(), v.toString()) << n;
    EXPECT_EQ(f.Controles.Memorias["Observaciones"]->toPlainText().trimmed(), "Entrega los lunes");
    // The VAT type is kept though it is hidden.
    EXPECT_FALSE(f.Controles["TipoIVA"]->isVisibleTo(&f));
    // A second supplier with the same tax id is asked about and opened.
    f.Barra1->NuevoMaestro();
    Clave(f.Barra1, f.Controles["Codigo"], 8);
    f.Controles["NIF"]->SetText("B48000000");
    f.Controles["NIF"]->OnSalidaconCambio(f.Controles["NIF"]);
    EXPECT_TRUE(avisos.mensajes.contains("Hay un proveedor con el mismo N.I.F."));
    EXPECT_EQ(f.Controles["Codigo"]->Ve(), 7);
}

TEST_P(Maestros, CadaTablaPequenaGrabaRechazaSinNombreYLista) {
    for (const DefTablaPequena& t : TablasPequenas()) {
        SCOPED_TRACE(t.Titulo);
        TFormularioTabla f(t);
        f.show();
        f.Barra1->Inicializar(false, false);
        avisos.mensajes.clear();
        Clave(f.Barra1, f.Controles["Codigo"], 4);
        EXPECT_FALSE(f.Barra1->Grabacion());
        EXPECT_EQ(avisos.mensajes, QStringList{"Faltan datos para grabar registro"});
        const QString tabla = empresa.App->NombreTabla(t.Fichero);
        EXPECT_TRUE(Filas("SELECT COD FROM " + tabla).empty());
        f.Controles["Nombre"]->SetValor("Registro cuatro");
        if (TEntrada* m = f.Controles["Matricula"]) m->SetValor("1234ABC");
        ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();
        const auto filas = Filas("SELECT COD, NOM FROM " + tabla);
        ASSERT_EQ(filas.size(), 1u);
        EXPECT_EQ(filas[0][1].toString().trimmed(), "Registro cuatro");
        if (t.Fichero == 49) EXPECT_EQ(Filas("SELECT MAT FROM " + tabla)[0][0].toString().trimmed(), "1234ABC");
        f.Barra1->ActualizarGrid();
        ASSERT_GE(f.Tabla1->NumeroFilas(), 1);
        EXPECT_EQ(f.Tabla1->ValorCelda(0, 1).toString().trimmed(), "Registro cuatro");
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Maestros,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

TEST(MaestrosOpciones, CadaOpcionAbreSuFormulario) {
    TAplicacion app;
    Avisos avisos;  // the suppliers form finds no company parameters here
    RegistrarMaestros();
    const std::pair<int, const char*> opciones[] = {{10, "Clientes"}, {11, "Proveedores"}, {2, "Actividades"},
                                                   {3, "Tipos de Cliente"}, {5, "Tipos Forma de pago"}, {8, "Marcas"},
                                                   {79, "Introducción de Transportistas"}, {13, "Introducción Series"}, {4, "Tipos de IVA"}, {12, "Familias"},
                                                   {6, "Forma de Pago"}, {7, "Cuentas Bancarias"},
                                                   {78, "Cierre de Movimientos"}};
    for (auto [n, titulo] : opciones) {
        std::unique_ptr<QWidget> w(CrearFormulario(n));
        ASSERT_TRUE(w) << n;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(titulo));
    }
}

TEST(MaestrosPaginas, ElHistoricoDelProveedorSigueSuInterruptor) {
    for (bool historico : {false, true}) {
        TF11 f(ModulosProveedores{.Historico = historico});
        f.Barra1Cuaderno(nullptr, 3);
        EXPECT_EQ(f.Cuaderno->currentIndex(), historico ? 3 : 2);
        EXPECT_EQ(f.Cuaderno->isTabVisible(3), historico);
    }
}

}  // namespace
