// The article search over a fixture company on desktop tables and on
// Firebird: which articles each filter finds, and the search window shown
// offscreen (its refusals, the grid, picking a row, Esc).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "TablasBusqueda.h"
#include "comun/EmpresaPrueba.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/IndiceArticulos.h"
#include "masters/FormularioBusquedaArticulos.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraPruebaComun.h"
#include "recordbar/Dialogos.h"

using namespace vkt;

namespace {

using T = db::TipoDato;
using test::Columna;

class BusquedaArticulos : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        test::CrearTablasBusqueda(empresa);
        for (int f : {1, 8, 12}) empresa.CrearTabla(f, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 30)});
        empresa.CrearTabla(11, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 50),
                                Columna("NOMCOM", T::Texto, 50)});
        empresa.CrearTabla(13, {Columna("FAM", T::Entero, 0, 1), Columna("SUB", T::Entero, 0, 2),
                                Columna("NOM", T::Texto, 30)});
        auto& c = *empresa.Conexion;
        const auto articulo = [&c](int cod, const char* nom, int fam, int sub, int mar, const char* bar,
                                   const char* ref, const QVariant& noact, const char* ref3 = "") {
            c.Ejecutar("INSERT INTO EMP009 (COD, NOM, FAM, SUBFAM, MAR, BAR, REF, REF3, NOACT) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {cod, QString::fromUtf8(nom), fam, sub, mar, bar, QString::fromUtf8(ref),
                        QString::fromUtf8(ref3), noact});
        };
        articulo(0, "Tornillo de prueba", 1, 0, 0, "", "", QVariant());
        articulo(1, "Tornillo hexagonal", 1, 2, 3, "", "TH-8", QVariant());
        articulo(2, "Tuerca", 0, 0, 0, "8412345678901", "TU-8", "");
        articulo(3, "Ángulo de acero Ñandú", 2, 0, 0, "", "", QVariant());
        articulo(4, "Arandela 50% dto", 0, 0, 0, "", "", "*", "O'BRIEN");
        articulo(5, "Arandela 500 dto", 0, 0, 0, "", "", "*");
        articulo(7, "Tornillo inactivo", 1, 0, 0, "", "", "*");
        c.Ejecutar("INSERT INTO EMP027 (ART, PRO, REF1) VALUES (2, 5, 'HEXA-77')");
        c.Ejecutar("INSERT INTO EMP027 (ART, PRO, REF1) VALUES (2, 6, 'HX-99')");
        c.Ejecutar("INSERT INTO EMP011 (COD, NOM) VALUES (5, 'Suministros')");
        c.Ejecutar("INSERT INTO EMP012 (COD, NOM) VALUES (1, 'Tornilleria')");
    }
    bool Escritorio() const { return GetParam() == test::MotorPrueba::Escritorio; }
    QList<int> Buscar(const FiltroBusquedaArticulos& f) {
        auto r = CrearResultadoBusqueda();
        BuscarArticulosEn(f, *r);
        QList<int> codigos;
        for (r->First(); !r->Eof(); r->Next()) codigos << r->Entero("COD");
        return codigos;
    }
    test::EmpresaPrueba empresa;
    test::AvisosFormulario avisos;
};

FiltroBusquedaArticulos Filtro(const char* texto, int estado = 1, int familia = 0, int subfamilia = 0, int marca = 0,
                               int proveedor = 0) {
    return {QString::fromUtf8(texto), familia, subfamilia, marca, proveedor, estado};
}

TEST_P(BusquedaArticulos, CadaFiltroEncuentraSusArticulos) {
    const struct {
        FiltroBusquedaArticulos filtro;
        QList<int> codigos;
    } casos[] = {
        {Filtro("tornillo"), {1}},  // code 0 is never listed, 7 is inactive
        {Filtro("tornillo", 2), {7}},
        {Filtro("tornillo", 3), {1, 7}},
        {Filtro("TORNILLO  Hexagonal"), {1}},  // two blanks in a row
        {Filtro("tuerca"), {2}},               // two supplier references, listed once
        {Filtro("tuerca hexa"), {2}},          // the words in different columns
        {Filtro("hexa"), {1, 2}},
        {Filtro("8412345"), {2}},              // the barcode
        {Filtro("ángulo ñandú"), {3}},
        {Filtro("ÁNGULO Ñ"), {3}},
        {Filtro("angulo"), {}},                // an accent is a letter of its own
        {Filtro("50%", 3), {4}},               // "%" only as itself
        {Filtro("o'brien", 3), {4}},
        {Filtro("' OR 1=1 OR '", 3), {}},
        {Filtro("", 3, 1), {1, 7}},
        {Filtro("", 3, 1, 2), {1}},
        {Filtro("", 1, 0, 0, 3), {1}},
        {Filtro("hx-99", 1, 0, 0, 0, 5), {}},  // only the references at supplier 5 count
        {Filtro("tuerca", 1, 0, 0, 0, 6), {2}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Buscar(c.filtro), c.codigos) << c.filtro.Texto.toStdString() << " estado " << c.filtro.Estado;
    // On the desktop tables a supplier keeps only the articles it has a
    // reference line for; elsewhere it only narrows the references searched.
    EXPECT_EQ(Buscar(Filtro("tornillo", 1, 0, 0, 0, 5)), Escritorio() ? QList<int>{} : QList<int>{1});
    // Cancelled on the third row read: the articles taken so far stay.
    auto r = CrearResultadoBusqueda();
    QStringList vistos;
    EXPECT_EQ(BuscarArticulosEn(Filtro("", 3, 1), *r, [&](const QString& nombre) {
                  vistos << nombre;
                  return vistos.size() == 3;
              }), 1);
    EXPECT_EQ(vistos, (QStringList{"Tornillo de prueba", "Tornillo hexagonal", "Tornillo inactivo"}));
    ASSERT_EQ(r->RecordCount(), 1);
    EXPECT_EQ(r->Entero("COD"), 1);
    EXPECT_EQ(r->Texto("DES"), "Tornillo hexagonal");
    EXPECT_EQ(r->Texto("REF"), "TH-8");
}

TEST(BusquedaArticulosFiltros, QueCuentaComoFiltroYComoPalabra) {
    EXPECT_FALSE(HayFiltroBusqueda(Filtro("   ", 1, 0, 0, 0, 8)));  // a supplier alone
    EXPECT_FALSE(HayFiltroBusqueda(Filtro("", 3, 0, 4)));          // a subfamily without its family
    EXPECT_TRUE(HayFiltroBusqueda(Filtro("x")));
    EXPECT_TRUE(HayFiltroBusqueda(Filtro("", 1, 2)));
    EXPECT_TRUE(HayFiltroBusqueda(Filtro("", 1, 0, 0, 1)));
    EXPECT_EQ(PalabrasBusqueda("  tuerca  M8 "), (QStringList{"tuerca", "M8"}));
    // The words always travel as bound values.
    const auto c = ComponerBusquedaArticulos(Filtro("o'brien 50%"), "EMP009", "EMP027", false);
    EXPECT_FALSE(c.Lineas.join("\n").contains('\''));
    EXPECT_FALSE(c.Lineas.join("\n").contains("50"));
}

TEST_P(BusquedaArticulos, VentanaBuscaYDevuelveElArticuloElegido) {
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* v = dynamic_cast<TVentanaBusquedaArticulos*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        visto = true;
        EXPECT_EQ(v->windowTitle(), "Busqueda de Articulos");
        EXPECT_EQ(v->Estado->Ve(), 1);
        EXPECT_EQ(v->Tabla1->columnWidth(3), 1);
        // A supplier alone is no filter.
        v->Proveedor->SetText("5");
        v->Barra1Funcion(1);
        EXPECT_EQ(avisos.mensajes, QStringList{"No han indicado filtros de Busqueda"});
        v->TextoABuscar->SetText("zzz");
        v->Barra1Funcion(1);
        EXPECT_EQ(avisos.mensajes.value(1), "NO HAY DATOS QUE MOSTRAR");
        EXPECT_TRUE(v->isVisible());
        v->Proveedor->SetText("");
        v->Estado->SetVe(3);
        v->EstadoSalidaconCambio();
        EXPECT_EQ(v->Tabla1->columnWidth(2), 180);
        EXPECT_EQ(v->Tabla1->columnWidth(3), 65);
        v->TextoABuscar->SetText("tornillo");
        QTest::keyClick(v->TextoABuscar->Edicion, Qt::Key_F1);
        ASSERT_EQ(v->Tabla1->NumeroFilas(), 2);
        EXPECT_EQ(v->Tabla1->TextoCelda(1, 3), "*");
        // A picture of the window with its hits, for review.
        if (qEnvironmentVariableIsSet("VKT_CAPTURAS") && Escritorio())
            EXPECT_TRUE(v->grab().save(QDir(qEnvironmentVariable("VKT_CAPTURAS")).filePath("busqueda_articulos.png")));
        const QRect celda = v->Tabla1->visualRect(v->Tabla1->model()->index(1, 1));
        QTest::mouseClick(v->Tabla1->viewport(), Qt::LeftButton, {}, celda.center());
        if (v->isVisible()) v->close();
    });
    TFormularioBusquedaArticulos b;
    EXPECT_FALSE(b.Execute());
    EXPECT_TRUE(visto);
    EXPECT_EQ(b.Articulo, 7);
    EXPECT_EQ(avisos.mensajes.size(), 2);
}

// A company without the word index: the window builds it in the progress
// window before searching. Stopped there, the search scans, finds the same
// articles and leaves the index to be built; let run, the index is made.
TEST_P(BusquedaArticulos, ElIndiceQueFaltaSeHaceConProgresoYSePuedeDetener) {
    ASSERT_TRUE(IndiceArticulosPorRehacer());
    QList<QStringList> hallados;
    for (bool detener : {true, false}) {
        SCOPED_TRACE(detener);
        QStringList progreso;
        QTimer::singleShot(0, [&] {
            auto* v = dynamic_cast<TVentanaBusquedaArticulos*>(QApplication::activeModalWidget());
            ASSERT_NE(v, nullptr);
            v->TextoABuscar->SetText("tornillo");
            v->Estado->SetVe(3);
            // The stop button of the first progress window shown.
            QTimer::singleShot(0, [&] {
                if (TFormularioMensaje* m = MensajeAbierto()) {
                    progreso << m->Mensaje1;
                    if (detener) m->CancelacionPulsada();
                }
            });
            v->Barra1Funcion(1);
            QStringList filas;
            for (int f = 0; f < v->Tabla1->NumeroFilas(); ++f) filas << v->Tabla1->TextoCelda(f, 1);
            hallados << filas;
            v->close();
        });
        TFormularioBusquedaArticulos b;
        b.Execute();
        EXPECT_EQ(progreso, QStringList{"PREPARANDO EL INDICE DE BUSQUEDA..."});
        EXPECT_EQ(IndiceArticulosPorRehacer(), detener);
    }
    ASSERT_EQ(hallados.size(), 2);
    EXPECT_EQ(hallados[0].size(), 2);
    EXPECT_EQ(hallados[0], hallados[1]);
}

TEST_P(BusquedaArticulos, EscCierraSinArticulo) {
    QTimer::singleShot(0, [] {
        auto* v = dynamic_cast<TVentanaBusquedaArticulos*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        v->TextoABuscar->SetText("tornillo");
        v->Barra1Funcion(1);
        QTest::keyClick(v->TextoABuscar->Edicion, Qt::Key_Escape);
        if (v->isVisible()) {
            ADD_FAILURE() << "Esc left the window open";
            v->close();
        }
    });
    TFormularioBusquedaArticulos b;
    b.Execute();
    EXPECT_EQ(b.Articulo, 0);
    // The result table was released: a second window can make its own.
    auto r = CrearResultadoBusqueda();
    EXPECT_TRUE(r->Creada());
}

INSTANTIATE_TEST_SUITE_P(Motores, BusquedaArticulos,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
