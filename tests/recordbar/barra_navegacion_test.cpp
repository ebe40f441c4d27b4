// Reaching records through a master bar's grid: a cell click reads the row,
// a title click orders by its column keeping the form's filter, a click on
// the ordering column searches it (prefix and contains, then the next
// match), and stepping through the records in key order on every engine.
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

// Each test gets a fresh company on the engine under test, with five rows in file 17 and a shown
// form whose master bar 1 drives a grid and two entry fields. The tests act on the bar or the grid
// and then look for the effect elsewhere: in the fields, the grid's rows or the current row of the
// bar's query.
class Navegacion : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        // An engine that cannot be prepared skips the test with its reason. TearDown still runs
        // after a skip, with no window made yet.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(17, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40)});
        // Three names contain "alfa" but only one begins with it, so a prefix search and a
        // contains search have different matches. Gamma alfa (3) and Delta (4) change places
        // between code order and name order.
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
        // The field is tied to the bar by this number, which must be the one the bar was
        // constructed with. SetCampoClave then also makes it the first key; the name below is tied
        // by number alone.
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
        // The hook is static and would outlive the test, so it is cleared here. The bar, grid and
        // fields are built on the form and are not deleted one by one; the QPointer makes the
        // delete harmless when there is no window.
        TFormularioBusqueda::AlMostrar = nullptr;
        delete ventana.data();
    }
    // The grid's current row, by its name.
    QString Actual() const {
        // Reads the query's cursor and not the entry fields, because a search moves the row and
        // that is what the search test checks. Without a query the answer is an empty string.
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
        // The hook must be in place before TitleClick opens the prompt. It only queues the typing,
        // so the keys arrive once the prompt is processing events, and the timer dies with the
        // prompt. The text is captured by value because the hook stays installed after this method
        // returns.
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
    // Locate moves only the query to code 2. The click is what has to bring that row into the
    // fields.
    ASSERT_TRUE(barra->QueryComun->Locate({"COD"}, {2}));
    rejilla->CellClick(1);
    EXPECT_EQ(codigo->Valor().toInt(), 2);
    EXPECT_EQ(nombre->Valor().toString(), "Beta");
    EXPECT_FALSE(barra->Insertar);
}

TEST_P(Navegacion, ElTituloOrdenaYConservaElFiltro) {
    // The filter hides Delta, so four of the five names must remain after each change of order.
    barra->AnadirFiltroTabla("COD <> 4");
    rejilla->TitleClick(1);
    EXPECT_EQ(rejilla->ColumnaOrdenacion, 1);
    EXPECT_EQ(Nombres(), (QStringList{"Alfa", "Beta", "Gamma alfa", "Omega alfa"}));
    // The order colour goes to the ordering column alone; the other column shows the ordinary grid
    // colour.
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
    // The cases run in sequence on one cursor. "zz" matches nothing, so the row stays on Beta from
    // the case before and the notice appears. A leading asterisk searches inside the name and case
    // is ignored, so "*ALFA" lands on Alfa, the first match in name order. It must stay last,
    // since the steps below continue from it.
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
        // The last search left its text and its contains mode in the bar, and both are handed back
        // here. From Alfa the steps reach Gamma alfa, then Omega alfa, and the third stays there
        // without a notice.
        barra->BuscarSiguiente("NOM", barra->BusquedaEncontrada, barra->BusquedaParcial);
        EXPECT_EQ(Actual(), siguiente);
    }
    EXPECT_TRUE(avisos.mensajes.isEmpty());
}

TEST_P(Navegacion, SiguienteYAnteriorRecorrenLaTabla) {
    codigo->SetValor(2);
    // Setting the value from code does not read anything by itself here; the call stands for the
    // user leaving the key field, which loads the record.
    barra->SalidaCampoClave(1, codigo);
    ASSERT_EQ(nombre->Valor().toString(), "Beta");
    barra->RegistroSiguiente();
    EXPECT_EQ(nombre->Valor().toString(), "Gamma alfa");
    barra->RegistroAnterior();
    EXPECT_EQ(nombre->Valor().toString(), "Beta");

    // Key order, not the order the rows were written in; a key typed that is
    // not stored steps from where it would be; nothing past either end.
    empresa.Conexion->Ejecutar("INSERT INTO EMP017 (COD, NOM) VALUES (9, 'Nueve')");
    empresa.Conexion->Ejecutar("INSERT INTO EMP017 (COD, NOM) VALUES (7, 'Siete')");
    // The stored codes are now 1, 2, 4, 5, 7 and 9, with 9 written before 7.
    empresa.Conexion->Ejecutar("DELETE FROM EMP017 WHERE COD = 3");
    struct Caso {
        QVariant desde;  // the key on screen (null: an empty form)
        bool siguiente;
        int llega;
        const char* nombre;
    };
    // Code 6 is not stored, so forward gives 7 and backward gives 5. From 9 forward and from 1
    // backward the record stays. An empty form goes to the first record forward and to the last
    // one backward.
    for (const Caso& c : {Caso{2, true, 4, "Delta"}, Caso{5, true, 7, "Siete"}, Caso{7, true, 9, "Nueve"},
                          Caso{9, true, 9, "Nueve"}, Caso{9, false, 7, "Siete"}, Caso{4, false, 2, "Beta"},
                          Caso{1, false, 1, "Alfa"}, Caso{6, true, 7, "Siete"}, Caso{6, false, 5, "Omega alfa"},
                          Caso{QVariant(), true, 1, "Alfa"}, Caso{QVariant(), false, 9, "Nueve"}}) {
        SCOPED_TRACE(c.desde.toString().toStdString() + (c.siguiente ? " siguiente" : " anterior"));
        // Empties the form so that the null cases really start without a key left by the case
        // before.
        barra->NuevoMaestro(false);
        if (c.desde.isValid()) {
            codigo->SetValor(c.desde);
            barra->SalidaCampoClave(1, codigo);
        }
        c.siguiente ? barra->RegistroSiguiente() : barra->RegistroAnterior();
        EXPECT_EQ(codigo->Valor().toInt(), c.llega);
        EXPECT_EQ(nombre->Valor().toString(), c.nombre);
    }
}

TEST_P(Navegacion, SiguienteYAnteriorConVariasClaves) {
    // Year and number: the whole key in order; a year alone goes to its first
    // number forward and to the year before backward.
    empresa.CrearTabla(18, {Columna("ANO", T::Entero, 0, 1), Columna("NUM", T::Entero, 0, 2), Columna("NOM", T::Texto, 20)});
    // In key order these rows read 2023/5 Z, 2024/1 A, 2024/2 B, 2025/1 C, which is not the order
    // of insertion.
    for (const QVariantList& f : {QVariantList{2024, 2, "B"}, QVariantList{2023, 5, "Z"}, QVariantList{2025, 1, "C"},
                                  QVariantList{2024, 1, "A"}})
        empresa.Conexion->Ejecutar("INSERT INTO EMP018 (ANO, NUM, NOM) VALUES (?, ?, ?)", f);
    QPointer<TFormulario> f = new TFormulario;
    // This is also bar number 1, on its own form: its fields must find this bar and not the
    // fixture's.
    auto* b = new TBarra(f, 1);
    b->Aplicacion = empresa.App.get();
    b->Fichero = 18;
    const auto campo = [&](const char* nombre, TEntradaTipo tipo, int y) {
        auto* e = new TEntrada(f);
        e->SetTipo(tipo);
        e->Field = nombre;
        e->Barra = 1;
        e->move(10, y);
        return e;
    };
    TEntrada* ano = campo("ANO", Entero, 40);
    TEntrada* num = campo("NUM", Entero, 70);
    TEntrada* nom = campo("NOM", Texto, 100);
    b->SetCampoClave(1, ano);
    b->SetCampoClave(2, num);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    struct Caso {
        int ano, num;  // num 0: the number left empty
        bool siguiente;
        const char* nombre;
    };
    // 2024/2 forward and 2024/1 backward cross into another year, giving C and Z. The year 2024
    // alone gives A forward and Z backward, and 2025/1 forward stays on C.
    for (const Caso& c : {Caso{2024, 1, true, "B"}, Caso{2024, 2, true, "C"}, Caso{2025, 1, true, "C"},
                          Caso{2025, 1, false, "B"}, Caso{2024, 1, false, "Z"}, Caso{2024, 0, true, "A"},
                          Caso{2024, 0, false, "Z"}}) {
        SCOPED_TRACE(std::to_string(c.ano) + "/" + std::to_string(c.num) + (c.siguiente ? " siguiente" : " anterior"));
        ano->SetValor(c.ano);
        b->SalidaCampoClave(1, ano);
        if (c.num != 0) {
            num->SetValor(c.num);
            b->SalidaCampoClave(2, num);
        } else {
            // The number is blanked, not set to zero, and its exit is not run, so only the year
            // takes part in the step.
            num->SetText(QString());
        }
        c.siguiente ? b->RegistroSiguiente() : b->RegistroAnterior();
        EXPECT_EQ(nom->Valor().toString(), c.nombre);
    }
    delete f.data();
}

INSTANTIATE_TEST_SUITE_P(Motores, Navegacion,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
