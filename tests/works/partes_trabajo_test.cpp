// Work reports (TF69) on desktop tables and on Firebird: the concept columns
// by code, the stock questions of a material line (per warehouse, the
// difference of an edited stored line, a warehouse without a figure, no
// warehouse at all, the minimum), the warehouse of every line without
// several warehouses, the stock lowered by a saved report, and the chapter
// and article checks of the lines.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "data/LecturaClave.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "rules/Existencias.h"
#include "rules/ParametrosActual.h"
#include "works/Obras.h"
#include "works/TF69.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Dates are integers in yyyymmdd form, so this is 10 March 2025. Plain subtraction, as in
// Inventario, only gives a real date while it stays inside the month: kFecha - 5 is 20250305.
constexpr int kFecha = 20250310;

// Fixture for the TF69 tests. Work 5 is the one the reports are written for. Each test adds the
// warehouses, concepts or stored lines it needs before calling Abrir, then drives the form through
// its fields and handlers.
class PartesTrabajo : public MarcoListadoPrueba {
protected:
    // GTEST_SKIP returns from SetUp at once, so none of the rows below are written when the tables
    // cannot be prepared. A test that touches a further table has to add its number to this list.
    void SetUp() override {
        if (!PrepararListado({1, 9, 16, 18, 25, 26, 27, 31, 32, 34, 45, 47, 48, 56, 58, 59, 60, 64, 67, 68, 69, 70, 102, 112,
                              113, 114, 125, 408}))
            GTEST_SKIP() << motivo_;
        RegistrarObras();
        Fila(64, {{"COD", 5}, {"NOM", "Nave del puerto"}});
        Fila(31, {{"OBR", 5}, {"CAP", 1}, {"NOM", "Albañilería"}});
        Fila(31, {{"OBR", 5}, {"CAP", 2}, {"NOM", "Fontanería"}});
        // Chapter 9 exists, but only under work 6. CapitulosDeLaObra relies on it being absent
        // from work 5.
        Fila(31, {{"OBR", 6}, {"CAP", 9}, {"NOM", "De otra obra"}});
        Fila(32, {{"OBR", 5}, {"CAP", 1}, {"SUB", 1}, {"NOM", "Tabiques"}});
        Fila(59, {{"COD", 3}, {"NOM", "Oficial"}});
        // Category 3 is what the form has to propose when worker 1 is entered.
        Fila(67, {{"COD", 1}, {"NOM", "Juan"}, {"CAT", 3}});
        // This article has no extended description, which the last test uses as its fallback case.
        Fila(9, {{"COD", 100}, {"NOM", "Cemento"}, {"REF", "CEM-1"}});
    }
    // The form is destroyed before the base class takes down the environment it was opened in.
    void TearDown() override {
        forma.reset();
        MarcoListadoPrueba::TearDown();
    }
    // The ASSERT only leaves this helper, not the calling test. A cast that yields null fails here
    // together with the messages collected so far.
    void Abrir() {
        forma.reset(dynamic_cast<TF69*>(CrearFormulario(69)));
        ASSERT_TRUE(forma) << avisos.Mensajes.join("|").toStdString();
        Mostrar(*forma);
        forma->Barra1->Inicializar(false, false);
    }
    TEntrada* C(const char* n) const { return forma->Controles[n]; }
    // Sets a key field and then runs the bar's key exit by hand, passing the field's own key
    // number, as if the user had typed the value and moved on.
    void Clave(TBarra* b, const char* n, const QVariant& v) {
        C(n)->SetValor(v);
        b->SalidaCampoClave(C(n)->NumerodeClave, C(n));
    }
    // A report is identified by date and work, entered in that order. If one is already stored
    // under that key, this is also how the tests bring it back.
    void Parte(int obra = 5) {
        Clave(forma->Barra1, "Fecha", kFecha);
        Clave(forma->Barra1, "Obra", obra);
    }
    // Adds one material line. The description is fixed, whatever the article. Leaving
    // SubcapituloMateriales, the last field of the line, is what completes it, so that call has to
    // come after all the values are set.
    void Material(int art, double uni, int alm) {
        forma->Barra3->NuevoDetalle(false);
        C("ProductoAux")->SetValor(QString::number(art));
        C("Producto")->SetValor(art);
        C("Descripcion")->SetValor("Cemento");
        C("Almacen")->SetValor(alm);
        C("Unidades")->SetV(uni);
        forma->Barra3->SalidaCampoDetalle(C("SubcapituloMateriales"), true);
    }
    // Stock of the article at the report's date, per warehouse.
    std::vector<std::pair<int, double>> Stock(int art) {
        // The pairs keep the order ExistenciasArticulo gives them, and the tests compare the whole
        // vector, so a warehouse out of order or an extra one fails too.
        TExistencias ex;
        ExistenciasArticulo(art, kFecha, 0, ex);
        std::vector<std::pair<int, double>> r;
        for (const RExistencias& e : ex) r.push_back({e.Alm, e.Exi});
        return r;
    }
    // COD and NUM are always 1, so lin is what tells one inventory row from another: give each
    // call in a test its own number. The date falls five days before the report, so the count is
    // already in force on kFecha.
    void Inventario(int art, int alm, double uni, int lin) {
        Insertar("INSERT INTO " + Tabla(48) + " (COD, NUM, LIN, ART, ALM, FEC, UNI) VALUES (1,1,?,?,?,?,?)",
                 {lin, art, alm, kFecha - 5, uni});
    }
    // Keeps only the first line of each question, in the order asked. The list grows until
    // avisos.Preguntas is cleared, so clear it before the step under test.
    QStringList Preguntas() const {
        QStringList r;
        for (const auto& p : avisos.Preguntas) r << p.Linea1;
        return r;
    }
    std::unique_ptr<TF69> forma;
};

// The form has ten concept columns. The two cases are the ends of the range: no concepts at all,
// and eleven, where the last one finds no column and must be left out.
TEST_P(PartesTrabajo, LosConceptosPorCodigoDanLasColumnas) {
    struct Caso {
        int conceptos;
        QStringList titulos;
    };
    // Inserted from the last code down: the columns still follow the codes.
    const Caso casos[] = {{0, {}}, {11, {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10"}}};
    for (const Caso& c : casos) {
        // Empties the concepts of the previous case. The form is opened afterwards, because the
        // columns are checked as they stand right after opening.
        Insertar("DELETE FROM " + Tabla(60), {});
        for (int k = c.conceptos; k >= 1; --k) Fila(60, {{"COD", k}, {"DES", "Concepto"}, {"TIT", QString("T%1").arg(k)}});
        Abrir();
        EXPECT_EQ(forma->windowTitle(), QString::fromUtf8("Introducción de Partes de Trabajo"));
        QStringList titulos;
        for (int k = 1; k <= 10; ++k) {
            TEntrada* u = C(QString("Uni%1").arg(k).toLatin1().constData());
            if (!u->isHidden()) titulos << u->Titulo();
            // Only the last visible column may end the detail line. With 11 concepts that is
            // Uni10, as there is no eleventh column; with none, no column carries the mark.
            EXPECT_EQ(u->UltimoDetalle, k == c.conceptos || (c.conceptos > 10 && k == 10)) << k;
        }
        EXPECT_EQ(titulos, c.titulos);
        EXPECT_EQ(forma->Controles.Grupo("Conceptos")->isHidden(), c.conceptos == 0);
        // Without concept columns the mark moves to Numero, so a line can still be completed.
        EXPECT_EQ(C("Numero")->UltimoDetalle, c.conceptos == 0);
        if (c.conceptos > 0) {
            // The tenth concept's units are stored in UNI10.
            Parte();
            forma->Barra2->NuevoDetalle(false);
            // The worker proposes his category.
            C("Trabajador")->SetValor(1);
            forma->TrabajadorSalidaconCambio();
            EXPECT_EQ(C("Categoria")->Valor().toInt(), 3);
            C("Horas")->SetV(8);
            C("Uni10")->SetV(3);
            // Uni10 is the last field of the line here, so leaving it completes the worker's line
            // before the report is saved.
            forma->Barra2->SalidaCampoDetalle(C("Uni10"), true);
            ASSERT_TRUE(forma->Barra1->Grabacion()) << avisos.Mensajes.join("|").toStdString();
            const auto f = Filas("SELECT HOR, UNI10, CAT FROM " + Tabla(69));
            ASSERT_EQ(f.size(), 1u);
            EXPECT_DOUBLE_EQ(f[0][0].toDouble(), 8);
            EXPECT_DOUBLE_EQ(f[0][1].toDouble(), 3);
            EXPECT_EQ(f[0][2].toInt(), 3);
        }
        // Closes the form before the next case deletes and rewrites the concepts.
        forma.reset();
    }
}

// Starting figures: warehouse 1 counts 8 and loses 5 to the stored line, leaving 3; warehouse 2
// holds 10 with a minimum of 9; together 13. Each case sets a line and checks which questions its
// units raise.
TEST_P(PartesTrabajo, ExistenciasDeUnaLineaDeMateriales) {
    ParametrosActual().SiMultialmacen = true;
    Fila(16, {{"COD", 1}, {"AVIEXI", "*"}, {"AVISMI", "*"}});
    for (int a : {1, 2}) Fila(45, {{"COD", a}, {"NOM", QString("Almacén %1").arg(a)}});
    Inventario(100, 1, 8, 1);
    Inventario(100, 2, 10, 2);
    Fila(125, {{"COD", 100}, {"ALM", 2}, {"SMIN", 9}});
    // A stored line of this report takes 5 from warehouse 1: 3 are left there.
    Fila(68, {{"FEC", kFecha}, {"OBR", 5}});
    // LIN 1 is the line that the first two cases edit. It is stored before Parte opens the report,
    // so the form has an earlier quantity to compare with.
    Fila(70, {{"FEC", kFecha}, {"OBR", 5}, {"LIN", 1}, {"ART", 100}, {"DES", "Cemento"}, {"UNI", 5}, {"ALM", 1}});
    Abrir();
    Parte();
    struct Caso {
        const char* que;
        int linea, almacen;
        double unidades;
        QStringList preguntas;
    };
    const QString escaso = "No hay Unidades suficientes en el almacén indicado";
    const QString bajo = "Unidades por debajo de las existencias del producto";
    const QString minimo = QString::fromUtf8("Unidades por debajo del stock mínimo del producto");
    // Taking exactly what is left is allowed: 3 of 3 asks nothing. Beyond the warehouse but within
    // the total gives the first text, beyond the total of 13 the second instead, never both. The
    // minimum is asked separately: 10 - 2 = 8 is under 9 in warehouse 2, while warehouse 1, with
    // none recorded, is questioned only below zero, as in 3 - 5 = -2.
    const Caso casos[] = {
        {"the stored line from 5 to 7 takes 2 more of the 3", 1, 1, 7, {}},
        {"the stored line from 5 to 9 takes 4 more", 1, 1, 9, {escaso, minimo}},
        {"a new line takes 3 of the 3, no minimum recorded", 2, 1, 3, {}},
        {"5 of the 3 here, 13 in all", 2, 1, 5, {escaso, minimo}},
        {"15 of the 13 in all", 2, 1, 15, {bajo, minimo}},
        {"above the minimum of warehouse 2", 2, 2, 2, {minimo}},
        {"a warehouse the article has no figure in holds none", 2, 7, 2, {escaso, minimo}},
    };
    // With Yes to everything the units typed must stay, so each case shows its full list of
    // questions.
    avisos.Respuesta = true;
    for (const Caso& c : casos) {
        avisos.Preguntas.clear();
        C("LineaDet2")->SetValor(c.linea);
        C("Producto")->SetValor(100);
        C("Almacen")->SetValor(c.almacen);
        C("Unidades")->SetV(c.unidades);
        forma->UnidadesSalidaconCambio();
        EXPECT_EQ(Preguntas(), c.preguntas) << c.que;
        EXPECT_DOUBLE_EQ(C("Unidades")->Valor().toDouble(), c.unidades) << c.que;
    }
    // The first answer No leaves the line without units.
    avisos.Respuesta = false;
    avisos.Preguntas.clear();
    C("LineaDet2")->SetValor(2);
    C("Almacen")->SetValor(1);
    C("Unidades")->SetV(5);
    forma->UnidadesSalidaconCambio();
    // The same 5 units from warehouse 1 raised two questions above. A No to the first also stops
    // the one about the minimum.
    EXPECT_EQ(Preguntas(), QStringList{escaso});
    EXPECT_DOUBLE_EQ(C("Unidades")->Valor().toDouble(), 0);

    // With no warehouse at all nothing is in stock, and nothing fails.
    Insertar("DELETE FROM " + Tabla(45), {});
    avisos.Respuesta = true;
    avisos.Preguntas.clear();
    C("Unidades")->SetV(1);
    forma->UnidadesSalidaconCambio();
    // The total is now 0, so 1 unit exceeds it and the text about the whole stock appears. 0 - 1
    // is below zero, which brings the minimum question as well.
    EXPECT_EQ(Preguntas(), (QStringList{bajo, minimo}));
}

// The form is opened without switching on SiMultialmacen. Warehouse 4 exists so that a line
// wrongly booked there would show up in the stock.
TEST_P(PartesTrabajo, SinVariosAlmacenesLosMaterialesSalenDelAlmacen1) {
    Fila(45, {{"COD", 1}, {"NOM", "Central"}});
    Fila(45, {{"COD", 4}, {"NOM", "Obra"}});
    Inventario(100, 1, 20, 1);
    Abrir();
    EXPECT_TRUE(C("Almacen")->isHidden());
    Parte();
    // The material lines are entered on the second page of the notebook.
    forma->Cuaderno->setCurrentIndex(1);
    Material(100, 6, 4);  // whatever the hidden field held
    Material(100, 1.5, 0);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << avisos.Mensajes.join("|").toStdString();
    const auto f = Filas("SELECT ALM, UNI FROM " + Tabla(70) + " ORDER BY LIN");
    ASSERT_EQ(f.size(), 2u);
    for (const auto& r : f) EXPECT_EQ(r[0].toInt(), 1);
    // 20 - 6 - 1.5 = 12.5. Warehouse 4 is listed with 0 although it has no inventory row.
    EXPECT_EQ(Stock(100), (std::vector<std::pair<int, double>>{{1, 12.5}, {4, 0}}));
    // Deleting the report gives the units back.
    forma->Barra1->NuevoMaestro(false);
    Parte();
    // NuevoMaestro leaves the saved report and Parte brings it back by its key; only then is there
    // a record to delete. Its material lines must go with it, or the stock would stay lowered.
    ASSERT_TRUE(forma->Barra1->BorradoMaestro(false)) << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(Contar(70), 0);
    EXPECT_EQ(Stock(100), (std::vector<std::pair<int, double>>{{1, 20}, {4, 0}}));
}

TEST_P(PartesTrabajo, CapitulosDeLaObra) {
    Abrir();
    Parte();
    // The lists offer only what the work defines.
    forma->CapituloPulsaBoton();
    QStringList lista;
    for (forma->FicheroCapitulos->First(); !forma->FicheroCapitulos->Eof(); forma->FicheroCapitulos->Next())
        lista << forma->FicheroCapitulos->Valor("COD").toString() + " " + forma->FicheroCapitulos->Valor("NOM").toString();
    EXPECT_EQ(lista, (QStringList{"1 Albañilería", "2 Fontanería"}));

    struct Caso {
        const char* que;
        int capitulo;
        bool si;
        int queda;
        bool pregunta;
    };
    const Caso casos[] = {{"a chapter of the work", 2, false, 2, false},
                          {"another work's chapter, No", 9, false, 0, true},
                          {"another work's chapter, Yes", 9, true, 9, true}};
    for (bool materiales : {false, true}) {
        const char* cap = materiales ? "CapituloMateriales" : "Capitulo";
        const char* sub = materiales ? "SubcapituloMateriales" : "SubCapitulo";
        for (const Caso& c : casos) {
            avisos.Preguntas.clear();
            avisos.Respuesta = c.si;
            // Subchapter 4 is a marker: it shows whether the handler clears the subchapter. It
            // becomes 0 when the chapter is accepted without a question and stays 4 when one was
            // asked, whatever the answer.
            C(sub)->SetValor(4);
            C(cap)->SetValor(c.capitulo);
            // One handler serves both pairs of fields; the argument selects the material pair.
            forma->CapituloSalidaconCambio(materiales);
            EXPECT_EQ(C(cap)->Valor().toInt(), c.queda) << c.que << " " << cap;
            EXPECT_EQ(!avisos.Preguntas.empty(), c.pregunta) << c.que << " " << cap;
            EXPECT_EQ(C(sub)->Valor().toInt(), c.pregunta ? 4 : 0) << c.que << " " << cap;
        }
    }
    // A subchapter the work lacks, refused on the material line's last field:
    // that exit does not complete the line (no new line opens).
    forma->Cuaderno->setCurrentIndex(1);
    forma->Barra3->NuevoDetalle(false);
    const int linea = C("LineaDet2")->Valor().toInt();
    C("Producto")->SetValor(100);
    C("Descripcion")->SetValor("Cemento");
    C("Unidades")->SetV(2);
    C("CapituloMateriales")->SetValor(1);
    C("SubcapituloMateriales")->SetValor(7);
    avisos.Respuesta = false;
    avisos.Preguntas.clear();
    TEntrada* sub = C("SubcapituloMateriales");
    // Leaving the field takes two steps in this order: OnExit validates the subchapter, then
    // OnSalidaDetalle completes the line. A refusal in the first must keep the second from opening
    // a new line.
    const auto salir = [sub] {
        sub->OnExit(sub);
        if (sub->OnSalidaDetalle) sub->OnSalidaDetalle(sub, true);
    };
    salir();
    EXPECT_EQ(Preguntas(), QStringList{"El subcapitulo indicado no existe definido en la obra"});
    EXPECT_EQ(sub->Valor().toInt(), 0);
    EXPECT_EQ(C("LineaDet2")->Valor().toInt(), linea);
    // Subchapter 1 of chapter 1 is the work's: the line is done, the next opens.
    sub->SetValor(1);
    avisos.Preguntas.clear();
    salir();
    EXPECT_TRUE(avisos.Preguntas.empty());
    EXPECT_EQ(C("LineaDet2")->Valor().toInt(), linea + 1);
}

// An unknown code warns but keeps the typed text with article 0. An inactive article asks first:
// No clears both the code and the article, Yes takes it like any other.
TEST_P(PartesTrabajo, CodigoDeArticuloDeUnMaterial) {
    Fila(9, {{"COD", 101}, {"NOM", "Cemento viejo"}, {"REF", "CEM-2"}, {"NOACT", "*"}});
    Abrir();
    Parte();
    forma->Cuaderno->setCurrentIndex(1);
    struct Caso {
        const char* texto;
        bool si;
        int articulo;
        const char* queda;
        const char* mensaje;
    };
    const Caso casos[] = {{"CEM-1", true, 100, "CEM-1", nullptr},
                          {"NADA", true, 0, "NADA", "Producto no codificado / "},
                          {"CEM-2", false, 0, "", "El artículo seleccionado no se encuentra activo / ¿Desea seleccionarlo de todos modos?"},
                          {"CEM-2", true, 101, "CEM-2", "El artículo seleccionado no se encuentra activo / ¿Desea seleccionarlo de todos modos?"}};
    for (const Caso& c : casos) {
        // Every case starts on a new line, so no article or description is left over from the one
        // before.
        forma->Barra3->NuevoDetalle(false);
        avisos.Mensajes.clear();
        avisos.Respuesta = c.si;
        C("ProductoAux")->SetValor(c.texto);
        forma->ProductoAuxSalidaconCambio();
        EXPECT_EQ(C("Producto")->Valor().toInt(), c.articulo) << c.texto;
        EXPECT_EQ(C("ProductoAux")->Text().trimmed(), QString::fromUtf8(c.queda)) << c.texto;
        EXPECT_EQ(avisos.Mensajes.join("|"), c.mensaje ? QString::fromUtf8(c.mensaje) : QString()) << c.texto;
        if (c.articulo) {
            EXPECT_EQ(C("Descripcion")->Text().trimmed(), c.articulo == 100 ? "Cemento" : "Cemento viejo");
        }
    }
}

// With VentasConMemo off only the name is used. With it on, the memo gets the name followed by the
// extended text; with SoloDesExtensa too, the extended text alone, whose first line becomes the
// short description. An article without extended text falls back to its name in both.
TEST_P(PartesTrabajo, DescripcionDelArticuloSegunLosParametros) {
    Fila(9, {{"COD", 102}, {"NOM", "Arena"}, {"DESEXT", "Arena lavada\nSaco de 25 kg"}});
    Abrir();
    struct Caso {
        bool memo, solo;
        int articulo;
        const char* descripcion;
        const char* extensa;
    };
    const Caso casos[] = {{false, false, 102, "Arena", ""},
                          {true, false, 102, "Arena", "Arena\nArena lavada\nSaco de 25 kg"},
                          {true, false, 100, "Cemento", "Cemento"},
                          {true, true, 102, "Arena lavada", "Arena lavada\nSaco de 25 kg"},
                          {true, true, 100, "Cemento", "Cemento"}};
    for (const Caso& c : casos) {
        ParametrosActual().VentasConMemo = c.memo;
        ParametrosActual().SoloDesExtensa = c.solo;
        forma->Controles.Memoria("DescripcionExtensa")->SetText(QString());
        C("Descripcion")->SetValor(QString());
        // CargarArticulo takes no article number, so the record has to be read just before it.
        ASSERT_TRUE(LeerRegistro1(9, c.articulo));
        forma->CargarArticulo();
        const std::string que = std::to_string(c.articulo) + (c.memo ? " memo" : "") + (c.solo ? " solo" : "");
        EXPECT_EQ(C("Descripcion")->Text().trimmed(), QString::fromUtf8(c.descripcion)) << que;
        EXPECT_EQ(forma->Controles.Memoria("DescripcionExtensa")->toPlainText(), QString::fromUtf8(c.extensa)) << que;
    }
    // The memo's first line is the one-line description.
    forma->Controles.Memoria("DescripcionExtensa")->SetText("Grava fina\nSaco");
    // Both parameters are still on from the last case when the memo is left.
    forma->DescripcionExtensaExit();
    EXPECT_EQ(C("Descripcion")->Text().trimmed(), "Grava fina");
}

VKT_MOTORES(PartesTrabajo);

}  // namespace
