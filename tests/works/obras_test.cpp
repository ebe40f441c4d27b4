// The customers' works (TF27) with their special conditions, the vehicles
// (TF26) and the works reference tables on desktop tables and on Firebird:
// the condition line taken only once it holds a value, the warnings of an
// article beside a family, the postal code, works numbered alike for two
// customers; registrations in upper case; rows still used kept with a
// notice; the predefined subchapters' window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "works/Obras.h"
#include "works/TF27.h"
#include "works/TablasObras.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Fixture for form TF27, where Barra1 holds a customer's work and Barra2 its special condition
// lines, stored in tables 53 and 54. The tests of the other forms use just its tables and create
// their own windows.
class Obras : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 8, 9, 10, 12, 13, 52, 53, 54, 59, 60, 61, 62, 63, 64, 66, 67})) GTEST_SKIP() << motivo_;
        RegistrarObras();
        Fila(10, {{"COD", 1}, {"NOM", "Construcciones Norte"}});
        Fila(10, {{"COD", 2}, {"NOM", "Reformas Sur"}});
        // NOACT with an asterisk marks a row as inactive; this customer and article 8 are used for
        // the questions about inactive records.
        Fila(10, {{"COD", 3}, {"NOM", "Baja"}, {"NOACT", "*"}});
        Fila(9, {{"COD", 7}, {"NOM", "Tornillo"}});
        Fila(9, {{"COD", 8}, {"NOM", "Clavo viejo"}, {"NOACT", "*"}});
        Fila(12, {{"COD", 3}, {"NOM", "Ferretería"}});
        Fila(13, {{"FAM", 3}, {"SUB", 1}, {"NOM", "Tornillería"}});
        Fila(8, {{"COD", 4}, {"NOM", "Acme"}});
    }
    void TearDown() override {
        // The form is destroyed before the base undoes the company it works on.
        forma.reset();
        MarcoListadoPrueba::TearDown();
    }
    void AbrirObras() {
        forma.reset(dynamic_cast<TF27*>(CrearFormulario(27)));
        ASSERT_TRUE(forma);
        Mostrar(*forma);
        forma->Barra1->Inicializar(false, false);
    }
    TEntrada* C(const char* n) const { return forma->Controles[n]; }
    // Sets a key field and reports it as left, so that the bar reads or begins the record.
    void Clave(TBarra* b, const char* n, const QVariant& v) {
        C(n)->SetValor(v);
        b->SalidaCampoClave(C(n)->NumerodeClave, C(n));
    }
    // Runs the exit handler directly, as no focus moves in these tests.
    void Salir(const char* n) { C(n)->OnExit(C(n)); }
    // The key has two parts, customer and then number; nothing is saved here.
    void NuevaObra(int cliente, int obra, const char* nombre) {
        Clave(forma->Barra1, "Cliente", cliente);
        Clave(forma->Barra1, "Obra", obra);
        C("Nombre")->SetValor(nombre);
    }
    // Looks at direct children only; each TF66A found adds 1.
    static int Subventanas(QWidget& w) {
        int n = 0;
        for (QObject* o : w.children()) n += dynamic_cast<TF66A*>(o) != nullptr;
        return n;
    }
    // Lines the form holds in memory, before any save.
    int Lineas() const { return forma->Barra1->FicheroDetalle[1]->RecordCount(); }
    std::unique_ptr<TF27> forma;
};

// Each case types a discount or a price, leaves the fields and then leaves the line. The last case
// matters most: 5 is typed, left and erased, and the line is still taken, because having held a
// value once is enough.
TEST_P(Obras, LaLineaSeTomaSoloCuandoTuvoPrecioODescuento) {
    AbrirObras();
    NuevaObra(1, 1, "Nave");
    struct Caso {
        const char* nombre;
        double dto, pre, luego;  // luego: the value both take after leaving the field
        bool tomada;
    };
    const Caso casos[] = {
        {"sin valores", 0, 0, 0, false},
        {"con descuento", 5, 0, 5, true},
        {"con precio", 0, 2.5, 2.5, true},
        {"descuento que se borra", 5, 0, 0, true},
    };
    int esperadas = 0;
    int linea = 0;
    for (const Caso& c : casos) {
        // The line number moves on even after a refused line, so no case reads the line of
        // another.
        Clave(forma->Barra2, "Linea", ++linea);
        C("Articulo")->SetValor(7);
        C("PorcentajeDto")->SetV(c.dto);
        Salir("PorcentajeDto");
        C("Precio")->SetV(c.pre);
        Salir("Precio");
        // Also true of the first case, where setting zero over zero changes nothing.
        if (c.luego == 0) {
            C("PorcentajeDto")->SetV(0);
            C("Precio")->SetV(0);
            Salir("Precio");
        }
        // Leaving the last field is the point at which the line is taken or refused.
        forma->Barra2->SalidaCampoDetalle(C("FechaFinal"), true);
        if (c.tomada) ++esperadas;
        EXPECT_EQ(Lineas(), esperadas) << c.nombre;
        // A refused line is still in the fields and has to be cleared before the next case.
        if (!c.tomada) forma->Barra2->NuevoDetalle(false);
    }
    ASSERT_TRUE(forma->Barra1->Grabacion()) << avisos.Mensajes.join("|").toStdString();
    // Four lines typed, three kept; one of them, the case with a price, holds 2.5.
    EXPECT_EQ(Contar(54, "CLI = 1 AND COD = 1"), 3);
    EXPECT_EQ(Contar(54, "CLI = 1 AND COD = 1 AND PRE = 2.5"), 1);
}

TEST_P(Obras, ElMismoNumeroDeObraParaDosClientes) {
    AbrirObras();
    for (int cliente : {1, 2}) {
        NuevaObra(cliente, 1, cliente == 1 ? "Nave" : "Local");
        C("CPostal")->SetValor(8001);
        ASSERT_TRUE(forma->Barra1->Grabacion()) << avisos.Mensajes.join("|").toStdString();
        // Empties the form, so the second customer's work starts from nothing.
        forma->Barra1->NuevoMaestro(false);
    }
    const auto filas = Filas("SELECT CLI, NOM FROM " + Tabla(53) + " WHERE COD = 1 ORDER BY CLI");
    // Two rows with the same number: the second save did not overwrite the first.
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0][1].toString().trimmed(), "Nave");
    EXPECT_EQ(filas[1][1].toString().trimmed(), "Local");
    // A postal code with no known town empties town and province.
    C("Poblacion")->SetValor("Antes");
    C("Provincia")->SetValor("Antes");
    C("CPostal")->SetValor(99999);
    forma->CPostalSalidaconCambio();
    EXPECT_EQ(C("Poblacion")->Text().trimmed(), "");
    EXPECT_EQ(C("Provincia")->Text().trimmed(), "");
}

TEST_P(Obras, AvisosDelArticuloJuntoALaFamilia) {
    AbrirObras();
    NuevaObra(1, 1, "Nave");
    Clave(forma->Barra2, "Linea", 1);
    // With article 7 and family 3 on the same line the article's condition wins, and each field
    // warns of it when left.
    C("Articulo")->SetValor(7);
    C("Familia")->SetValor(3);
    // The family warning each time the family field is left.
    for (int vez = 1; vez <= 2; ++vez) {
        avisos.Mensajes.clear();
        Salir("Familia");
        EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8(
                                       "La condición de la familia no se tendrá en cuenta. / Existe una condición en el productos")})
            << vez;
    }
    avisos.Mensajes.clear();
    Salir("Articulo");
    EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8(
                                   "las condiciones en familia, sufamilia y marca no serán tomadas. / Existe condicion en el artículo")});
    // Changing the family clears the subfamily; changing it back restores nothing.
    C("Subfamilia")->SetValor(1);
    // The family still holds 3 here; running its change handler is enough to clear the subfamily.
    forma->FamiliaSalidaconCambio();
    EXPECT_EQ(C("Subfamilia")->Valor().toInt(), 0);
    // An inactive article is kept only on Yes, which moves on to the discount.
    for (bool si : {false, true}) {
        // The answer given to the question about the inactive article: No empties the field, Yes
        // keeps 8.
        avisos.Respuesta = si;
        C("Articulo")->SetValor(8);
        forma->ArticuloSalidaconCambio();
        EXPECT_EQ(C("Articulo")->Valor().toInt(), si ? 8 : 0) << si;
    }
    // An inactive customer likewise.
    avisos.Respuesta = false;
    C("Cliente")->SetValor(3);
    forma->ClienteSalidaconCambio();
    EXPECT_EQ(C("Cliente")->Valor().toInt(), 0);
}

TEST_P(Obras, LasTablasDeObrasAbrenConSuTitulo) {
    struct Caso {
        int opcion;
        const char* titulo;
    };
    // Pairs of option number and window title. The title is compared in full after the window is
    // shown, and each window is destroyed before the next is created.
    for (const Caso& c : {Caso{26, "Matrículas"}, {27, "Obras"}, {67, "Introducción de Obras"}, {28, "Informe de Ventas por Obra"},
                          {29, "Informe de Ventas por Matrícula"}, {36, "Categorias Profesionles"},
                          {40, "Condiciones Especiales de Clientes"}, {41, "Condiciones Especiales de Obra"},
                          {42, "Listado de Obras de Clientes"}, {62, "Introducción de Conceptos"},
                          {65, "Tipos de Obras"}, {66, "Capitulos Predefinidos"}, {68, "Trabajadores"}}) {
        std::unique_ptr<QWidget> w(CrearFormulario(c.opcion));
        ASSERT_TRUE(w) << c.opcion << avisos.Mensajes.join("|").toStdString();
        w->show();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titulo)) << c.opcion;
    }
}

TEST_P(Obras, MatriculaEnMayusculas) {
    std::unique_ptr<TFormularioTabla> f(dynamic_cast<TFormularioTabla*>(CrearFormulario(26)));
    ASSERT_TRUE(f);
    Mostrar(*f);
    f->Barra1->Inicializar(false, false);
    TEntrada* cod = f->Controles["Codigo"];
    // Typed key by key instead of through SetValor, so that the text passes through the edit as a
    // user's would. Selecting everything first makes the typing replace what the field held.
    cod->Edicion->setFocus();
    cod->Edicion->selectAll();
    QTest::keyClicks(cod->Edicion, "1234abc");
    // Moving the focus as the Tab key does makes the code field be left in the normal way before
    // the save.
    f->Controles["Nombre"]->Edicion->setFocus(Qt::TabFocusReason);
    f->Controles["Nombre"]->SetValor("Furgoneta");
    ASSERT_TRUE(f->Barra1->Grabacion()) << avisos.Mensajes.join("|").toStdString();
    const auto filas = Filas("SELECT COD FROM " + Tabla(52));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][0].toString().trimmed(), "1234ABC");
}

TEST_P(Obras, NoSeBorraLoQueSigueEnUso) {
    Fila(59, {{"COD", 1}, {"NOM", "Oficial"}});
    Fila(59, {{"COD", 2}, {"NOM", "Peón"}});
    // Worker 10 has category 1 and work 100 below has type 5; category 2 and type 6 are used by
    // nobody.
    Fila(67, {{"COD", 10}, {"NOM", "Juan"}, {"CAT", 1}});
    Fila(61, {{"COD", 5}, {"DES", "Reforma"}});
    Fila(61, {{"COD", 6}, {"DES", "Nueva"}});
    Fila(64, {{"COD", 100}, {"NOM", "Edificio"}, {"TIP", 5}});
    struct Caso {
        int opcion, fichero, codigo;
        bool borrado;
        const char* motivo;
    };
    // The worker is deleted last on purpose: were he removed earlier, category 1 would no longer
    // be in use when its deletion is tried.
    const Caso casos[] = {{36, 59, 1, false, "La categoría está asignada a un trabajador"},
                          {36, 59, 2, true, nullptr},
                          {65, 61, 5, false, "El tipo está asignado a una obra"},
                          {65, 61, 6, true, nullptr},
                          {68, 67, 10, true, nullptr}};
    // Says Yes to every question, so a row that stays was kept by the rule and not by the answer.
    avisos.Respuesta = true;
    for (const Caso& c : casos) {
        std::unique_ptr<TFormularioTabla> f(dynamic_cast<TFormularioTabla*>(CrearFormulario(c.opcion)));
        ASSERT_TRUE(f);
        Mostrar(*f);
        f->Barra1->Inicializar(false, false);
        f->Controles["Codigo"]->SetValor(c.codigo);
        f->Barra1->SalidaCampoClave(1, f->Controles["Codigo"]);
        // Leaves only the messages of the deletion itself to be searched for the reason.
        avisos.Mensajes.clear();
        EXPECT_EQ(f->Barra1->BorradoMaestro(false), c.borrado) << c.codigo;
        // The returned result must agree with the table: the row is gone when deleted and still
        // there when refused.
        EXPECT_EQ(Contar(c.fichero, "COD = " + QString::number(c.codigo)), c.borrado ? 0 : 1) << c.codigo;
        if (c.motivo)
            EXPECT_TRUE(avisos.Mensajes.join("|").contains(QString::fromUtf8(c.motivo))) << avisos.Mensajes.join("|").toStdString();
    }
}

TEST_P(Obras, SubcapitulosDelCapituloGuardado) {
    Fila(62, {{"COD", 1}, {"DES", "Albañilería"}});
    Fila(63, {{"CAP", 1}, {"COD", 1}, {"DES", "Tabiques"}});
    Fila(63, {{"CAP", 2}, {"COD", 1}, {"DES", "De otro capítulo"}});
    std::unique_ptr<TFormularioTabla> f(dynamic_cast<TFormularioTabla*>(CrearFormulario(66)));
    ASSERT_TRUE(f);
    Mostrar(*f);
    f->Barra1->Inicializar(false, false);
    // A chapter being created has no subchapters yet.
    f->Barra1->NuevoMaestro(false);
    // No chapter 3 is stored, so this key begins a new one and the button must answer with a
    // notice and open no window.
    f->Controles["Codigo"]->SetValor(3);
    f->Barra1->SalidaCampoClave(1, f->Controles["Codigo"]);
    avisos.Mensajes.clear();
    f->Controles.Boton("Subcapitulos")->click();
    EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8("Deberá indicar el código del capítulo / ")});
    EXPECT_EQ(Subventanas(*f), 0);
    // A stored chapter opens them: only its own.
    f->Controles["Codigo"]->SetValor(1);
    f->Barra1->SalidaCampoClave(1, f->Controles["Codigo"]);
    // Chapter 1 is stored, so the window opens, and it carries the chapter's code and name over
    // from the form.
    TF66A* s = AbrirSubcapitulos(*f);
    ASSERT_TRUE(s);
    // The window must be on screen and active before another one can take the activation from it;
    // the short wait lets those events arrive.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    QApplication::setActiveWindow(s);
    QTest::qWait(50);
    EXPECT_EQ(s->Controles["CodigoCapitulo"]->Valor().toInt(), 1);
    EXPECT_EQ(s->Controles["NombreCapitulo"]->Text().trimmed(), QString::fromUtf8("Albañilería"));
    // Another window activated closes it.
    QPointer<TF66A> vigilado(s);
    QWidget otra;
    otra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&otra));
    QApplication::setActiveWindow(&otra);
    // The closing arrives through the event loop, so the check is repeated until it holds or the
    // time runs out.
    QTRY_VERIFY(!vigilado);
}

VKT_MOTORES(Obras);

}  // namespace
