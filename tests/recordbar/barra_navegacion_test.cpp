// Reaching records through a master bar's grid: a cell click reads the row,
// a title click orders by its column keeping the form's filter, a click on
// the ordering column searches it (prefix and contains, then the next
// match), and stepping through the desktop table.
#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "comun/EmpresaPrueba.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Busqueda.h"
#include "recordbar/Formularios.h"
#include "recordbar/BarraPruebaComun.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

using Avisos = test::AvisosFormulario;

class Navegacion : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(17, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40)});
        for (const QVariantList& f : {QVariantList{1, "Alfa"}, QVariantList{2, "Beta"}, QVariantList{3, "Gamma alfa"},
                                      QVariantList{4, "Delta"}, QVariantList{5, "Omega alfa"}})
            empresa.Conexion->Ejecutar("INSERT INTO EMP017 (COD, NOM) VALUES (?, ?)", f);
        ventana = new TFormulario;
        ventana->resize(800, 500);
        barra = new TBarra(ventana, 1);
        barra->Aplicacion = empresa.App.get();
        barra->Fichero = 17;
        rejilla = new TTabla(ventana);
        rejilla->setGeometry(300, 60, 400, 300);
        rejilla->AnadirColumna("COD", "Código");
        rejilla->AnadirColumna("NOM", "Nombre");
        barra->SetGrid(rejilla);
        codigo = new TEntrada(ventana);
        codigo->SetTipo(Entero);
        codigo->Field = "COD";
        codigo->Barra = 1;
        codigo->move(10, 60);
        barra->SetCampoClave(1, codigo);
        nombre = new TEntrada(ventana);
        nombre->SetTipo(Texto);
        nombre->Field = "NOM";
        nombre->Barra = 1;
        nombre->move(10, 90);
        ventana->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
    }
    void TearDown() override {
        TFormularioBusqueda::AlMostrar = nullptr;
        delete ventana.data();
    }
    // The grid's current row, by its name.
    QString Actual() const {
        db::TDataSet* d = barra->QueryComun;
        return d ? d->Valor(d->IndiceCampo("NOM")).toString() : QString();
    }
    QStringList Nombres() const {
        QStringList r;
        for (int i = 0; i < rejilla->NumeroFilas(); ++i) r << rejilla->ValorCelda(i, 1).toString();
        return r;
    }
    // A title click answered in the search prompt with `texto`.
    void Buscar(int columna, const QString& texto) {
        TFormularioBusqueda::AlMostrar = [texto](TVentanaBusqueda& v) {
            QTimer::singleShot(0, &v, [&v, texto] {
                QTest::keyClicks(v.NombreBusqueda->Edicion, texto);
                v.BotonBuscar->click();
            });
        };
        rejilla->TitleClick(columna);
    }

    test::EmpresaPrueba empresa;
    Avisos avisos;
    QPointer<TFormulario> ventana;
    TBarra* barra = nullptr;
    TTabla* rejilla = nullptr;
    TEntrada *codigo = nullptr, *nombre = nullptr;
};

TEST_P(Navegacion, UnClicEnUnaCeldaLeeSuRegistro) {
    ASSERT_EQ(rejilla->NumeroFilas(), 5);
    ASSERT_TRUE(barra->QueryComun->Locate({"COD"}, {2}));
    rejilla->CellClick(1);
    EXPECT_EQ(codigo->Valor().toInt(), 2);
    EXPECT_EQ(nombre->Valor().toString(), "Beta");
    EXPECT_FALSE(barra->Insertar);
}

TEST_P(Navegacion, ElTituloOrdenaYConservaElFiltro) {
    barra->AnadirFiltroTabla("COD <> 4");
    rejilla->TitleClick(1);
    EXPECT_EQ(rejilla->ColumnaOrdenacion, 1);
    EXPECT_EQ(Nombres(), (QStringList{"Alfa", "Beta", "Gamma alfa", "Omega alfa"}));
    EXPECT_EQ(rejilla->Columns()[1].Color, barra->ColorGridOrden);
    EXPECT_EQ(rejilla->Columns()[0].Color, barra->ColorGrid);
    // Back to the code: ordered by it, the filter still there.
    rejilla->TitleClick(0);
    EXPECT_EQ(Nombres(), (QStringList{"Alfa", "Beta", "Gamma alfa", "Omega alfa"}));
    EXPECT_EQ(rejilla->ColumnaOrdenacion, 0);
}

TEST_P(Navegacion, ElTituloDeLaColumnaDeOrdenBusca) {
    rejilla->TitleClick(1);  // ordered by the name
    struct Caso {
        const char* texto;
        const char* actual;
        bool aviso;
    };
    for (const Caso& c : {Caso{"del", "Delta", false}, Caso{"be", "Beta", false}, Caso{"zz", "Beta", true},
                          Caso{"*ALFA", "Alfa", false}}) {
        SCOPED_TRACE(c.texto);
        avisos.mensajes.clear();
        Buscar(1, c.texto);
        EXPECT_EQ(Actual(), c.actual);
        EXPECT_EQ(avisos.mensajes.contains("No existen registros que comiencen por esa cadena de caracteres"), c.aviso);
    }
    // The next matches from the one last found, then nothing more.
    for (const char* siguiente : {"Gamma alfa", "Omega alfa", "Omega alfa"}) {
        barra->BuscarSiguiente("NOM", barra->BusquedaEncontrada, barra->BusquedaParcial);
        EXPECT_EQ(Actual(), siguiente);
    }
    EXPECT_TRUE(avisos.mensajes.isEmpty());
}

TEST_P(Navegacion, SiguienteYAnteriorRecorrenLaTabla) {
    if (GetParam() != test::MotorPrueba::Escritorio) GTEST_SKIP() << "only the desktop kind steps its table";
    codigo->SetValor(2);
    barra->SalidaCampoClave(1, codigo);
    ASSERT_EQ(nombre->Valor().toString(), "Beta");
    barra->RegistroSiguiente();
    EXPECT_EQ(nombre->Valor().toString(), "Gamma alfa");
    barra->RegistroAnterior();
    EXPECT_EQ(nombre->Valor().toString(), "Beta");
}

INSTANTIATE_TEST_SUITE_P(Motores, Navegacion,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido),
                         test::NombreMotorPrueba);

}  // namespace
