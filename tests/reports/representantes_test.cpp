// The representatives form (TF59) on desktop tables and Firebird: the
// window by commission mode, a representative saved with its condition
// lines and read back, and the question on an inactive article.
#include <gtest/gtest.h>

#include <QGroupBox>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reports/Informes.h"
#include "reports/TF130.h"
#include "reports/TF59.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Drives the representatives form and its listing in both commission modes, checking the window,
// the stored rows and the printed output. TipoComision is read from the shared parameters, so each
// test sets it before creating its form. Mode 1 works with the representative's own percentage,
// mode 2 with condition lines kept in table 108. SetUp leaves that table empty, and the tests that
// need lines either save them through the form or insert them. Handlers are called directly after
// a value is set, in the order a user would cause them.
class Representantes : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({8, 9, 12, 13, 21, 108})) GTEST_SKIP() << motivo_;
        RegistrarRepresentantes();
        Fila(9, {{"COD", 10}, {"NOM", "Tornillo"}});
        Fila(9, {{"COD", 11}, {"NOM", "Viejo"}, {"NOACT", "*"}});
        Fila(12, {{"COD", 3}, {"NOM", "Ferretería"}});
        Fila(13, {{"FAM", 3}, {"SUB", 4}, {"NOM", "Tornillería"}});
        Fila(8, {{"COD", 7}, {"NOM", "Acme"}});
        Fila(21, {{"COD", 1}, {"NOM", "Ana Ruiz"}, {"PORCOM", 2.5}});
    }
    // The form is shown because Qt reports isVisible as false for the children of a hidden window.
    // A null result means the form created was not a TF59, which the callers assert against.
    std::unique_ptr<TF59> Abrir(int modo) {
        ParametrosActual().TipoComision = modo;
        std::unique_ptr<TF59> f(dynamic_cast<TF59*>(CrearFormulario(59)));
        if (f) {
            Mostrar(*f);
            f->Barra1->Inicializar(false, false);
        }
        return f;
    }
    static bool TieneColumna(TTabla* t, const char* campo) {
        for (const TColumn& c : t->Columns())
            if (c.FieldName == campo) return true;
        return false;
    }
    // Sets the key and then calls its exit handler, which loads the record. A code without a row,
    // such as 5, starts a new representative, and the saving test relies on that.
    static void Leer(TF59& f, int cod) {
        f.Controles["Entrada1"]->SetValor(cod);
        f.Barra1->SalidaCampoClave(1, f.Controles["Entrada1"]);
    }
};

TEST_P(Representantes, CadaOpcionAbreConSuTitulo) {
    ParametrosActual().SIRepresentantes = true;
    // Naming std::pair in the first element fixes the type of the list; the other elements are
    // built from their braces.
    for (auto [opcion, titulo] : {std::pair{59, "Representantes"}, {130, "Listado de Representantes"},
                                  {60, "Informe de Ventas por Representante"},
                                  {61, "Listado de comisiones por representante"},
                                  {100, "Informe de Previsión de Pedidos de Venta"},
                                  {101, "Informe de Productos de Pedidos de Venta"}}) {
        // Held as QWidget because the forms are of different classes. The title is checked without
        // showing the form, so it must be set by creation.
        std::unique_ptr<QWidget> f(CrearFormulario(opcion));
        ASSERT_TRUE(f) << opcion;
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(titulo)) << opcion;
    }
}

TEST_P(Representantes, VentanaSegunElModoDeComision) {
    auto f = Abrir(1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Representantes");
    EXPECT_EQ(f->width(), 495);
    EXPECT_FALSE(f->TableroCondiciones->isVisible());
    EXPECT_TRUE(f->Controles["Comision"]->isVisible());
    EXPECT_TRUE(TieneColumna(f->Tabla1, "PORCOM"));
    f.reset();
    f = Abrir(2);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->TableroCondiciones->isVisible());
    EXPECT_EQ(f->TableroCondiciones->title(), QString::fromUtf8("Condiciones de cálculo"));
    EXPECT_FALSE(f->Controles["Comision"]->isVisible());
    EXPECT_FALSE(TieneColumna(f->Tabla1, "PORCOM"));
    // The own percentage stays stored although hidden.
    Leer(*f, 1);
    EXPECT_DOUBLE_EQ(f->Controles["Comision"]->Valor().toDouble(), 2.5);
}

TEST_P(Representantes, TresCondicionesGrabadasYLeidas) {
    auto f = Abrir(2);
    ASSERT_TRUE(f);
    Leer(*f, 5);
    f->Controles["Entrada2"]->SetText("Luis Gil");
    f->Barra1->HayModificacion = true;
    struct {
        int art, fam, sub, mar;
        double por;
    } lineas[] = {{10, 0, 0, 0, 4}, {0, 3, 4, 0, 2}, {0, 0, 0, 7, 1.5}};
    for (const auto& l : lineas) {
        // The order matters: a new detail, its five fields, then the exit from the percentage,
        // which enters the line with the values set so far.
        f->Barra2->NuevoDetalle(false);
        f->Controles["Producto"]->SetValor(l.art);
        f->Controles["Familia"]->SetValor(l.fam);
        f->Controles["Subfamilia"]->SetValor(l.sub);
        f->Controles["Marca"]->SetValor(l.mar);
        f->Controles["PorcentajeArt"]->SetValor(l.por);
        f->Barra2->SalidaCampoDetalle(f->Controles["PorcentajeArt"], false);
    }
    ASSERT_TRUE(f->Barra1->Grabacion()) << avisos.Mensajes.join("|").toStdString();
    // Read straight from the table, so the check does not depend on the form. Ordering by LIN
    // makes row i match lineas[i], numbered i + 1.
    const auto filas = Filas("SELECT COD, LIN, ART, FAM, SUB, MAR, POR FROM " + Tabla(108) + " ORDER BY LIN");
    ASSERT_EQ(filas.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(filas[i][0].toInt(), 5);
        EXPECT_EQ(filas[i][1].toInt(), int(i) + 1);
        EXPECT_EQ(filas[i][2].toInt(), lineas[i].art);
        EXPECT_EQ(filas[i][3].toInt(), lineas[i].fam);
        EXPECT_EQ(filas[i][4].toInt(), lineas[i].sub);
        EXPECT_EQ(filas[i][5].toInt(), lineas[i].mar);
        EXPECT_DOUBLE_EQ(filas[i][6].toDouble(), lineas[i].por);
    }
    // Clearing the form first means that the name and the lines checked below come from the tables
    // and not from what was typed.
    f->Barra1->Inicializar(false, false);
    Leer(*f, 5);
    EXPECT_EQ(f->Controles["Entrada2"]->Text().trimmed(), "Luis Gil");
    ASSERT_TRUE(f->Barra1->FicheroDetalle[1]);
    EXPECT_EQ(f->Barra1->FicheroDetalle[1]->RecordCount(), 3);
}

TEST_P(Representantes, ArticuloInactivoSoloSiSeConfirma) {
    auto f = Abrir(2);
    ASSERT_TRUE(f);
    f->ProductoPulsaBoton();
    // Both conditions are needed: in SQL a NULL does not equal '', and article 10 is loaded
    // without NOACT.
    EXPECT_EQ(f->Controles.Consulta("Producto")->SQLGrid, "NOACT='' OR NOACT IS NULL");
    Leer(*f, 1);
    f->Barra2->NuevoDetalle(false);
    TEntrada* producto = f->Controles["Producto"];
    // Refusing puts the code back to 0, accepting keeps 11. The answer is set beforehand because
    // the question is put and answered inside the handler.
    for (bool si : {false, true}) {
        avisos.Preguntas.clear();
        avisos.Respuesta = si;
        producto->SetValor(11);
        f->ProductoSalidaconCambio();
        ASSERT_EQ(avisos.Preguntas.size(), 1u);
        EXPECT_EQ(avisos.Preguntas[0].Linea1, QString::fromUtf8("El artículo seleccionado no se encuentra activo"));
        EXPECT_EQ(producto->Valor().toInt(), si ? 11 : 0);
    }
    // An active article or an unknown code asks nothing.
    avisos.Preguntas.clear();
    for (int art : {10, 99}) {
        producto->SetValor(art);
        f->ProductoSalidaconCambio();
    }
    EXPECT_TRUE(avisos.Preguntas.empty());
}

TEST_P(Representantes, ListadoPorDocumentoConCodigoQueNoExiste) {
    Fila(21, {{"COD", 7}, {"NOM", "Luis Gil"}, {"PORCOM", 3}});
    ParametrosActual().TipoComision = 1;
    std::unique_ptr<TF130> f(dynamic_cast<TF130*>(CrearFormulario(130)));
    ASSERT_TRUE(f);
    Mostrar(*f);
    EXPECT_EQ(f->height(), 210);
    EXPECT_FALSE(f->TipoListado->isVisible());
    EXPECT_FALSE(f->Producto->isVisible());
    // No representative has code 5, so the name after it stays blank, but COD>=5 still applies: it
    // takes in 7 and leaves out 1.
    f->RepInicial->SetValor(5);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Titulo, "Listado de Representantes");
    EXPECT_EQ(runs[0].Filtrado, QStringList{"COD>=5"});
    EXPECT_EQ(runs[0].Lineas, "Rep.Inicial: 5 |||");
    ASSERT_EQ(FilasCon("Luis Gil").size(), 1);
    EXPECT_TRUE(FilasCon("Luis Gil")[0].contains("3")) << FilasCon("Luis Gil")[0].toStdString();
    EXPECT_TRUE(FilasCon("Ana Ruiz").isEmpty());
}

TEST_P(Representantes, ListadoDeCondiciones) {
    Fila(108, {{"COD", 1}, {"LIN", 1}, {"ART", 10}, {"POR", 4}});
    Fila(108, {{"COD", 1}, {"LIN", 2}, {"FAM", 3}, {"SUB", 4}, {"MAR", 7}, {"POR", 2}});
    ParametrosActual().TipoComision = 2;
    std::unique_ptr<TF130> f(dynamic_cast<TF130*>(CrearFormulario(130)));
    ASSERT_TRUE(f);
    Mostrar(*f);
    EXPECT_EQ(f->height(), 255);
    // Normal: code and name only.
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(FilasCon("Ana Ruiz").size(), 1);
    EXPECT_FALSE(FilasCon("Ana Ruiz")[0].contains("2,5")) << FilasCon("Ana Ruiz")[0].toStdString();
    // Detallado: the lines by representative; the family filters without a line.
    f->TipoListado->SetVe(2);
    f->TipoListadoSalidaconCambio();
    EXPECT_EQ(f->height(), 435);
    EXPECT_TRUE(f->Producto->isVisible());
    f->RepInicial->SetValor(1);
    f->RepFinal->SetValor(1);
    f->Producto->SetValor(10);
    f->Marca->SetValor(7);
    f->Familia->SetValor(3);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].Lineas, QString::fromUtf8("Rep.Inicial: 1 Ana Ruiz|Rep.Final: 1 Ana Ruiz|Producto: 10 Tornillo|Marca: 7 Acme"));
    EXPECT_EQ(runs[1].Filtrado, (QStringList{"COD>=1", "COD<=1", "ART=10", "MAR=7", "FAM=3"}));
    // Without filters both lines, the article's and the family's names shown.
    for (TEntradaConsulta* c : {f->RepInicial, f->RepFinal}) c->SetValor(0);
    // This handler must empty the article filters itself. The family has no check of its own, but
    // a 3 left from the previous run would show in Filtrado below.
    f->TipoListadoSalidaconCambio();
    EXPECT_EQ(f->Producto->Valor().toInt(), 0);
    EXPECT_EQ(f->Marca->Valor().toInt(), 0);
    // A subfamily without family adds no condition.
    f->Subfamilia->SetValor(4);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[2].Filtrado.isEmpty());
    // "Tornillería" does not contain "Tornillo", so each count finds its own line and not the
    // other's.
    EXPECT_EQ(FilasCon("Tornillo").size(), 1) << runs[2].Filas.join("\n").toStdString();
    EXPECT_EQ(FilasCon(QString::fromUtf8("Tornillería")).size(), 1) << runs[2].Filas.join("\n").toStdString();
}

VKT_MOTORES(Representantes);

}  // namespace
