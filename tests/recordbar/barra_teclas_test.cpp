// The record bar's buttons and function keys on a real form: the key table
// (codes passed to the form, saves, deletes, new records, pages, the output
// bar, F4 and F12), and the user's rights of data file 45013 on the buttons,
// the keys and the calls from code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "comun/EmpresaPrueba.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "platform/db/Conexion.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraSalida.h"
#include "recordbar/Derechos.h"
#include "recordbar/Formularios.h"
#include "recordbar/BarraPruebaComun.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

// Questions are refused unless a test says otherwise.
class Avisos : public test::AvisosFormulario {
public:
    // The answer can be changed for one case; the key table sets it back to No before each row.
    Avisos() { respuesta = false; }
};

QStringList BotonesPrueba() {
    QStringList b{"1*", "2*", "5*", "3*"};
    while (b.size() < 20) b << "";
    b << "Diskette*Grabar registro" << "Borrado*Borrar registro" << "Nuevo*Insertar nuevo registro" << "*"
      << "Listado*Listar" << "" << "Lupa*Consultar";
    while (b.size() < 36) b << "";
    // Index 32 is 19 + 13, and the list must already be padded past it. The line has no asterisk,
    // and the button is expected to stay disabled with an empty hint.
    b[32] = "Texto";  // button 13: a hint with no icon
    return b;
}

// A form with a master bar "Barra1" on file 17 keyed by COD, a name, a memo,
// a lookup field, a plain drop-down and a notebook of three pages.
struct Forma {
    explicit Forma(TAplicacion* app) {
        ventana = new TFormulario;
        ventana->setObjectName("TF17");
        ventana->resize(900, 600);
        barra = new TBarra(ventana, 1);
        barra->Aplicacion = app;
        barra->Fichero = 17;
        barra->Botones = BotonesPrueba();
        // Writing this property builds the buttons, so the application, the file and the button
        // lines have to be set before it.
        barra->SetConstruir(true);
        codigo = Campo("Codigo", "COD", Entero, 1);
        nombre = Campo("Nombre", "NOM", Texto, 0);
        memoria = new TMemoria(ventana);
        memoria->Barra = 1;
        memoria->setGeometry(10, 200, 200, 60);
        consulta = new TEntradaConsulta(ventana);
        consulta->Barra = 1;
        consulta->move(10, 280);
        consulta->OnPulsaBoton = [this](QObject*) {
            ++botonConsulta;
            consulta->NoEntrarBoton = true;  // the lookup window itself is not opened here
        };
        combo = new QComboBox(ventana);
        combo->addItems({"uno", "dos"});
        combo->move(10, 320);
        cuaderno = new QTabWidget(ventana);
        cuaderno->setGeometry(400, 60, 300, 200);
        for (const char* p : {"Uno", "Dos", "Tres"}) cuaderno->addTab(new QWidget, p);
        barra->SetCuaderno(cuaderno);
        // These handlers hold the address of this object, so it must stay in one place while its
        // window lives. Abrir keeps it on the heap for that reason's sake.
        barra->OnFuncion = [this](QObject*, unsigned char f) { funciones << int(f); };
        barra->OnCuaderno = [this](QObject*, unsigned char p) { paginas << int(p); };
        // The bar asks here before listing, and the handler answers through the reference. With
        // listar false the F5 key is vetoed.
        barra->OnComprobarListado = [this](QObject*, bool& si) {
            ++comprobaciones;
            si = listar;
        };
        ventana->show();
        ventana->activateWindow();
        // Focus and key delivery depend on the window being active. A constructor cannot use the
        // fatal assertions, so the failure is only recorded and construction goes on.
        if (!QTest::qWaitForWindowActive(ventana)) ADD_FAILURE() << "the form did not become active";
    }
    // Escape can close the form during a test. The QPointer turns null if the window was
    // destroyed, and the delete then does nothing.
    ~Forma() { delete ventana.data(); }
    // Clave 0 makes a plain field, placed at y 70; any other number also registers the field as
    // that key of the bar, placed at y 40.
    TEntrada* Campo(const char* n, const char* f, TEntradaTipo t, int clave) {
        auto* e = new TEntrada(ventana);
        e->setObjectName(n);
        e->SetTipo(t);
        e->Field = f;
        e->Barra = 1;
        e->move(10, 40 + 30 * (clave ? 0 : 1));
        if (clave) barra->SetCampoClave(clave, e);
        return e;
    }
    // Presses a key where the focus is, as the user does.
    void Tecla(QWidget* donde, int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        donde->setFocus();
        QApplication::processEvents();
        // The key goes to the widget that really holds the focus, which need not be the one asked
        // for. With no focus anywhere it goes to the form itself. Events are processed before, so
        // the focus change settles, and after, so that work queued by the key is done when the
        // caller checks.
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : ventana.data(), Qt::Key(tecla), m);
        QApplication::processEvents();
    }

    QPointer<TFormulario> ventana;
    TBarra* barra = nullptr;
    TEntrada *codigo = nullptr, *nombre = nullptr;
    TMemoria* memoria = nullptr;
    TEntradaConsulta* consulta = nullptr;
    QComboBox* combo = nullptr;
    QTabWidget* cuaderno = nullptr;
    QList<int> funciones, paginas;
    int botonConsulta = 0, comprobaciones = 0;
    bool listar = true;
};

class Teclas : public testing::Test {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(test::MotorPrueba::Escritorio, motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(17, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40)});
        empresa.Conexion->Ejecutar("INSERT INTO EMP017 (COD, NOM) VALUES (1, 'Uno')");
        empresa.App->HayVKTComun = true;
        // The rights are looked up for this user, so the number must match the one Restringir
        // writes.
        empresa.App->NumeroUsuario = 7;
        // A second application, number 45, with its own connection. Its files become tables with
        // the COM prefix, so file 13 is COM013, apart from the EMP tables of the company.
        comun = empresa.CrearOtraAplicacion(45, "COM");
        empresa.CrearTablaOtra(45, 13,
                               {Columna("USU", T::Entero, 0, 1), Columna("PRO", T::Texto, 6, 2),
                                Columna("FIC", T::Entero, 0, 3), Columna("GRA", T::Texto, 1), Columna("BOR", T::Texto, 1)});
        empresa.CrearTablaOtra(45, 15, {Columna("COD", T::Entero, 0, 1), Columna("FEC", T::Entero),
                                        Columna("HOR", T::Entero), Columna("USU", T::Entero),
                                        Columna("BDAT", T::Texto, 6), Columna("OPE", T::Entero),
                                        Columna("APL", T::Texto, 6), Columna("FIC", T::Entero),
                                        Columna("CLA1", T::Texto, 40), Columna("CLA2", T::Texto, 40),
                                        Columna("CLA3", T::Texto, 40), Columna("CLA4", T::Texto, 40),
                                        Columna("CLA5", T::Texto, 40), Columna("CLA6", T::Texto, 40)});
    }
    // Writes the rights row for user 7, this application and file 17. An asterisk in GRA takes
    // away saving and one in BOR takes away deleting; empty or null leaves the right. The tests
    // write it before opening the form, because the bar's button numbers already reflect it then.
    void Restringir(const QVariant& gra, const QVariant& bor) {
        comun->Ejecutar("INSERT INTO COM013 (USU, PRO, FIC, GRA, BOR) VALUES (?, ?, ?, ?, ?)",
                        {7, empresa.App->Aplicacion, 17, gra, bor});
    }
    Forma& Abrir() {
        // The new form is built before the assignment destroys the old one, so both exist for a
        // moment unless forma was reset first. The reference returned is good only until the next
        // Abrir or reset.
        forma = std::make_unique<Forma>(empresa.App.get());
        return *forma;
    }
    // Shows record 1 on the form.
    void LeerUno(Forma& f) {
        f.codigo->SetValor(1);
        f.barra->SalidaCampoClave(1, f.codigo);
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_EQ(f.nombre->Valor().toString(), "Uno");
        // Starts the test from an unmodified record, since the flag decides whether F3 asks before
        // clearing.
        f.barra->HayModificacion = false;
    }
    bool Existe(int cod) {
        // Asks the table directly, so the answer does not depend on what the form or the bar
        // believes.
        return !empresa.Conexion->LeerFilas("SELECT COD FROM EMP017 WHERE COD = ?", {cod}).empty();
    }

    test::EmpresaPrueba empresa;
    std::shared_ptr<db::TConexion> comun;
    Avisos avisos;
    // Declared last and so destroyed first, while the company, its connections and the notices
    // that the form uses still exist.
    std::unique_ptr<Forma> forma;
};

TEST_F(Teclas, LosBotonesSeConstruyenDeSusLineas) {
    Forma& f = Abrir();
    LeerUno(f);
    TBarra& b = *f.barra;
    EXPECT_EQ(b.BotonGrabar, 1);
    EXPECT_EQ(b.BotonBorrar, 2);
    EXPECT_EQ(b.BotonImprimir, 5);
    EXPECT_EQ(b.BotonNuevo, 3);
    struct Caso {
        int boton;
        bool activo;
        const char* hint;
        const char* glifo;
    };
    // The hint gains the function key of its button, as in "Listar (F5)" for button 5, and the
    // icon name is translated to a glyph, Diskette to BAR15. Buttons 4, 6 and 13 have no icon in
    // their lines and are off, with neither hint nor glyph.
    for (const Caso& c : {Caso{1, true, "Grabar registro (F1)", "BAR15"}, Caso{2, true, "Borrar registro (F2)", "BAR2"},
                          Caso{3, true, "Insertar nuevo registro (F3)", "BAR3"}, Caso{4, false, "", ""},
                          Caso{5, true, "Listar (F5)", "BAR4"}, Caso{6, false, "", ""},
                          Caso{7, true, "Consultar (F7)", "BAR12"}, Caso{13, false, "", ""}}) {
        SCOPED_TRACE(c.boton);
        EXPECT_EQ(b.Iconos[size_t(c.boton)]->isEnabled(), c.activo);
        EXPECT_EQ(b.Iconos[size_t(c.boton)]->toolTip(), c.hint);
        EXPECT_EQ(b.Iconos[size_t(c.boton)]->property("Glifo").toString(), c.glifo);
    }
    // A button past 12 has no function key; an icon name out of the table
    // keeps the glyph.
    b.ActivarIcono(13);
    b.CambiarTextoFuncion(13, "Texto");
    EXPECT_EQ(b.Iconos[13]->toolTip(), "Texto");
    EXPECT_EQ(TBarra::RecursoIcono("BAR44"), "BAR44");
    // Case matters: button 1 got its glyph from "Diskette", while the same word in lower case is
    // unknown and gives an empty string.
    EXPECT_EQ(TBarra::RecursoIcono("diskette"), "");
    b.ColocarBotonAyuda();
    EXPECT_TRUE(b.IconoAyuda->isEnabled());
    EXPECT_EQ(b.IconoAyuda->toolTip(), "Visualizar la Ayuda de la Pantalla");
    EXPECT_EQ(b.IconoAyuda->property("Glifo").toString(), "BAR36");
}

TEST_F(Teclas, TablaDeTeclas) {
    // One row of the table: preparar sets the form up, donde picks the widget that gets the key,
    // funciones is the exact list of codes the form must receive, and comprobar looks at the side
    // effects. Either of the two steps around the key may be null.
    struct Caso {
        const char* nombre;
        std::function<void(Forma&)> preparar;
        std::function<QWidget*(Forma&)> donde;
        int tecla;
        Qt::KeyboardModifiers mod;
        QList<int> funciones;
        std::function<void(Forma&)> comprobar;
    };
    const auto enNombre = [](Forma& f) -> QWidget* { return f.nombre->Edicion; };
    // The rows share one database though each opens its own form. Several read record 1 through
    // LeerUno, so no row may really delete it; the F2 row answers No. The F1 row leaves record 2
    // behind.
    const Caso casos[] = {
        {"F1 graba", [](Forma& f) { f.codigo->SetValor(2); f.barra->SalidaCampoClave(1, f.codigo); f.nombre->SetValor("Dos"); },
         enNombre, Qt::Key_F1, Qt::NoModifier, {1},
         [this](Forma&) { EXPECT_TRUE(Existe(2)); }},
        {"F2 pregunta y no borra con No", [this](Forma& f) { LeerUno(f); }, enNombre, Qt::Key_F2, Qt::NoModifier, {2},
         [this](Forma&) {
             // The form gets code 2 although the question was refused: the code reports the key,
             // not a deletion.
             EXPECT_TRUE(avisos.mensajes.contains("¿Está seguro que desea borrar el registro?"));
             EXPECT_TRUE(Existe(1));
         }},
        {"F3 con cambios y No conserva", [this](Forma& f) { LeerUno(f); f.barra->HayModificacion = true; }, enNombre,
         Qt::Key_F3, Qt::NoModifier, {3},
         [this](Forma& f) {
             // The modified flag makes F3 ask. With No the record stays on screen; the next row
             // answers Yes and the fields are emptied.
             EXPECT_TRUE(avisos.mensajes.contains("El registro se ha modificado pero no se ha realizado la grabación"));
             EXPECT_EQ(f.nombre->Valor().toString(), "Uno");
         }},
        {"F3 con cambios y Si limpia", [this](Forma& f) { LeerUno(f); f.barra->HayModificacion = true; avisos.respuesta = true; },
         enNombre, Qt::Key_F3, Qt::NoModifier, {3},
         [](Forma& f) { EXPECT_EQ(f.nombre->Valor().toString(), ""); }},
        {"F3 sin cambios no pregunta", [this](Forma& f) { LeerUno(f); }, enNombre, Qt::Key_F3, Qt::NoModifier, {3},
         [this](Forma& f) {
             EXPECT_TRUE(avisos.mensajes.isEmpty());
             EXPECT_EQ(f.nombre->Valor().toString(), "");
         }},
        {"Esc con DesactivarEscape", [](Forma& f) { f.barra->DesactivarEscape = true; }, enNombre, Qt::Key_Escape,
         Qt::NoModifier, {27}, [](Forma& f) { EXPECT_TRUE(f.ventana && f.ventana->isVisible()); }},
        {"Esc cierra", nullptr, enNombre, Qt::Key_Escape, Qt::NoModifier, {},
         [](Forma& f) { EXPECT_TRUE(!f.ventana || !f.ventana->isVisible()); }},
        {"AvPag pasa de pagina", [](Forma& f) { f.cuaderno->setCurrentIndex(1); f.paginas.clear(); }, enNombre,
         Qt::Key_PageDown, Qt::NoModifier, {34},
         [](Forma& f) {
             // Pages count from zero, so going from the second page to the third reports 2. The
             // preparation clears the page list after choosing its starting page, which leaves
             // only the change made by the key.
             EXPECT_EQ(f.cuaderno->currentIndex(), 2);
             EXPECT_EQ(f.paginas, QList<int>{2});
         }},
        {"AvPag en la ultima no se mueve", [](Forma& f) { f.cuaderno->setCurrentIndex(2); f.paginas.clear(); }, enNombre,
         Qt::Key_PageDown, Qt::NoModifier, {34},
         [](Forma& f) {
             // On the last page the form still gets code 34, but there is no page change to
             // report.
             EXPECT_EQ(f.cuaderno->currentIndex(), 2);
             EXPECT_TRUE(f.paginas.isEmpty());
         }},
        {"RePag vuelve", [](Forma& f) { f.cuaderno->setCurrentIndex(1); }, enNombre, Qt::Key_PageUp, Qt::NoModifier,
         {31}, [](Forma& f) { EXPECT_EQ(f.cuaderno->currentIndex(), 0); }},
        {"Ctrl solo", nullptr, enNombre, Qt::Key_Control, Qt::NoModifier, {17}, nullptr},
        {"Flechas e Inicio", nullptr, enNombre, Qt::Key_Home, Qt::NoModifier, {33}, nullptr},
        {"F4 en un desplegable", [](Forma& f) { f.barra->ActivarIcono(4); }, [](Forma& f) -> QWidget* { return f.combo; }, Qt::Key_F4, Qt::NoModifier,
         {4}, [](Forma& f) { EXPECT_FALSE(f.combo->view()->isVisible()); }},
        {"F6 sin boton no pasa", nullptr, enNombre, Qt::Key_F6, Qt::NoModifier, {}, nullptr},
        {"Mayusculas F6 pasa 106", nullptr, enNombre, Qt::Key_F6, Qt::ShiftModifier, {106}, nullptr},
        // F4 and F10 are the application's keys: Shift or not, the form's 4 and 10.
        {"Mayusculas F4 pasa 4", [](Forma& f) { f.barra->ActivarIcono(4); }, enNombre, Qt::Key_F4, Qt::ShiftModifier,
         {4}, nullptr},
        {"Mayusculas F10 pasa 10", [](Forma& f) { f.barra->ActivarIcono(10); }, enNombre, Qt::Key_F10,
         Qt::ShiftModifier, {10}, nullptr},
        {"F12 en una consulta abre su boton", nullptr, [](Forma& f) -> QWidget* { return f.consulta->Edicion; },
         Qt::Key_F12, Qt::NoModifier, {}, [](Forma& f) { EXPECT_EQ(f.botonConsulta, 1); }},
        {"F12 en otro campo pasa 12", nullptr, enNombre, Qt::Key_F12, Qt::NoModifier, {12},
         [](Forma& f) { EXPECT_EQ(f.botonConsulta, 0); }},
        // The browse bar of a lookup window passes characters for its type-ahead.
        {"Consulta: letra", [](Forma& f) { f.barra->BarraConsulta = true; }, enNombre, Qt::Key_A, Qt::NoModifier, {65}, nullptr},
        {"Consulta: digito del teclado numerico", [](Forma& f) { f.barra->BarraConsulta = true; }, enNombre, Qt::Key_5,
         Qt::KeypadModifier, {53}, nullptr},
        {"Consulta: punto", [](Forma& f) { f.barra->BarraConsulta = true; }, enNombre, Qt::Key_Period, Qt::NoModifier,
         {46}, nullptr},
        {"Consulta: enie", [](Forma& f) { f.barra->BarraConsulta = true; }, enNombre, Qt::Key_Ntilde, Qt::NoModifier,
         {209}, nullptr},
        {"Consulta: F1 no es una funcion", [](Forma& f) { f.barra->BarraConsulta = true; }, enNombre, Qt::Key_F1,
         Qt::NoModifier, {}, nullptr},
        {"F5 abre la barra de salida", nullptr, enNombre, Qt::Key_F5, Qt::NoModifier, {5},
         [](Forma& f) {
             // The form is consulted once, then the output bar opens with its first option active.
             EXPECT_EQ(f.comprobaciones, 1);
             EXPECT_TRUE(f.barra->BarraListadosAbierta);
             ASSERT_NE(f.barra->BarraListar, nullptr);
             EXPECT_EQ(f.barra->BarraListar->OpcionActiva, 1);
         }},
        {"F5 vetado no abre ni pasa", [](Forma& f) { f.listar = false; }, enNombre, Qt::Key_F5, Qt::NoModifier, {},
         [](Forma& f) {
             // The form was still consulted once, but its veto stops both the output bar and code
             // 5.
             EXPECT_EQ(f.comprobaciones, 1);
             EXPECT_FALSE(f.barra->BarraListadosAbierta);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos.mensajes.clear();
        // One row turns the answer to Yes, and the notices object is shared by all rows, so it
        // goes back to No each time.
        avisos.respuesta = false;
        Forma& f = Abrir();
        if (c.preparar) c.preparar(f);
        // Cleared again because the preparation may itself have produced notices or codes; what
        // remains after the key is the key's own effect.
        avisos.mensajes.clear();
        f.funciones.clear();
        f.Tecla(c.donde(f), c.tecla, c.mod);
        EXPECT_EQ(f.funciones, c.funciones);
        if (c.comprobar) c.comprobar(f);
        // Destroys the form now, so that its window is gone before the next row's form asks to be
        // active.
        forma.reset();
    }
}

TEST_F(Teclas, F12EnUnMemoAbreSuFormato) {
    Forma& f = Abrir();
    int abiertos = 0;
    // The hook runs when the format window is about to show. It queues the reject, so the window
    // is closed from its own event processing and the test does not wait for a user.
    TMemoria::AlMostrarPropiedades = [&](TForm_MemoriaPropiedades& d) {
        ++abiertos;
        QTimer::singleShot(0, &d, [&d] { d.reject(); });
    };
    f.Tecla(f.memoria, Qt::Key_F12);
    // The static hook refers to a local counter, so it must be removed before the test returns.
    TMemoria::AlMostrarPropiedades = nullptr;
    EXPECT_EQ(abiertos, 1);
    // The memo keeps F12 for itself. An ordinary field passes it on as code 12, as the key table
    // shows.
    EXPECT_TRUE(f.funciones.isEmpty());
}

TEST_F(Teclas, LaBarraDeSalidaTomaLasTeclas) {
    // Down moves to the printer and Enter chooses it; Escape closes with no
    // code; any other key closes the bar and is handled as usual.
    struct Caso {
        QList<int> teclas;
        QList<int> funciones;
    };
    // Each list begins with the 5 of the F5 that opens the bar. Enter then adds 20 plus the active
    // option: 21 for the first, 22 after one Down. Up on the first option does not move, so it
    // also gives 21. Control closes the bar and still arrives as 17.
    for (const Caso& c : {Caso{{Qt::Key_Down, Qt::Key_Return}, {5, 22}}, Caso{{Qt::Key_Return}, {5, 21}},
                          Caso{{Qt::Key_Up, Qt::Key_Return}, {5, 21}}, Caso{{Qt::Key_Escape}, {5}},
                          Caso{{Qt::Key_Control}, {5, 17}}}) {
        Forma& f = Abrir();
        f.barra->NoPantalla = false;
        f.Tecla(f.nombre->Edicion, Qt::Key_F5);
        // The keys go to the name field, not to the output bar: while open, the bar must take them
        // from wherever the focus is.
        for (int t : c.teclas) f.Tecla(f.nombre->Edicion, t);
        EXPECT_EQ(f.funciones, c.funciones);
        EXPECT_FALSE(f.barra->BarraListadosAbierta);
        EXPECT_TRUE(f.ventana && f.ventana->isVisible());  // Escape closed the output bar, not the form
        forma.reset();
    }
}

TEST_F(Teclas, UnaLetraMarcaModificacion) {
    Forma& f = Abrir();
    f.Tecla(f.nombre->Edicion, Qt::Key_A);
    EXPECT_TRUE(f.barra->HayModificacion);
    // On an ordinary bar a letter is only text. Just the browse bar, with BarraConsulta on, passes
    // it as a code, 65 for A.
    EXPECT_TRUE(f.funciones.isEmpty());
}

TEST_F(Teclas, LosDerechosQuitanBotonesTeclasYLlamadasDesdeCodigo) {
    struct Caso {
        const char* nombre;
        QVariant gra, bor;
        bool sinTabla;
        bool grabar, borrar;
    };
    // Nulls count as no restriction, but a rights file that cannot be read denies both operations.
    // That case must be the last one, because it drops the table the others need.
    for (const Caso& c : {Caso{"sin grabar", "*", "", false, false, true}, Caso{"sin borrar", "", "*", false, true, false},
                          Caso{"nulos", QVariant(), QVariant(), false, true, true},
                          Caso{"fichero de derechos ilegible", QVariant(), QVariant(), true, false, false}}) {
        SCOPED_TRACE(c.nombre);
        // Leaves only this case's row, so no restriction carries over from the one before.
        comun->Ejecutar("DELETE FROM COM013");
        if (c.sinTabla) comun->Ejecutar("DROP TABLE COM013");
        else Restringir(c.gra, c.bor);
        Forma& f = Abrir();
        // The button lines name 1 and 2 for save and delete. Without the right the number becomes
        // 0, as if the bar had no such button.
        EXPECT_EQ(f.barra->BotonGrabar, c.grabar ? 1 : 0);
        EXPECT_EQ(f.barra->BotonBorrar, c.borrar ? 2 : 0);
        // A record shown: the buttons the user has a right to are on.
        LeerUno(f);
        EXPECT_EQ(f.barra->Iconos[1]->isEnabled(), c.grabar);
        EXPECT_EQ(f.barra->Iconos[2]->isEnabled(), c.borrar);
        // Leaves record 1 before the key of the new one is typed.
        f.barra->NuevoMaestro(true);

        // A new record typed; F1 and code.
        f.codigo->SetValor(5);
        f.barra->SalidaCampoClave(1, f.codigo);
        f.nombre->SetValor("Cinco");
        avisos.mensajes.clear();
        f.funciones.clear();
        f.Tecla(f.nombre->Edicion, Qt::Key_F1);
        // Without the right the form does not even receive code 1.
        EXPECT_EQ(f.funciones, c.grabar ? QList<int>{1} : QList<int>{});
        if (!c.grabar) {
            // Code can call the save without any button, so the right is checked there too: the
            // call returns false and gives the notice.
            EXPECT_FALSE(f.barra->Grabacion());
            EXPECT_TRUE(avisos.mensajes.contains(AvisoSinDerecho(OperacionDerecho::Grabar)));
        }
        EXPECT_EQ(Existe(5), c.grabar);

        // The stored record 1, deleted from code.
        LeerUno(f);
        avisos.mensajes.clear();
        // The notices answer No to questions, yet with the right the record goes: called with
        // false, the deletion does not hang on an answer. Without the right it returns false and
        // record 1 stays.
        EXPECT_EQ(f.barra->BorradoMaestro(false), c.borrar);
        if (!c.borrar) {
            EXPECT_TRUE(avisos.mensajes.contains(AvisoSinDerecho(OperacionDerecho::Borrar)));
        }
        EXPECT_EQ(empresa.Conexion->LeerFilas("SELECT COD FROM EMP017 WHERE COD = 1").size(), c.borrar ? 0u : 1u);

        forma.reset();
        // The rights table no longer exists, so the loop cannot go round again.
        if (c.sinTabla) break;
        // Removes the saved record 5 and puts record 1 back, whether or not this case deleted it,
        // so the next case starts from the same table.
        empresa.Conexion->Ejecutar("DELETE FROM EMP017");
        empresa.Conexion->Ejecutar("INSERT INTO EMP017 (COD, NOM) VALUES (1, 'Uno')");
    }
}

}  // namespace

namespace {

// A function key is acted on once, though what it ran (a question window,
// say) left no control of the form with the focus, or the form itself with
// it (as a desktop gives it back when that window has gone), while the key
// was still travelling up to the form.
TEST_F(Teclas, UnaTeclaQueDejaElFormularioSinFocoSeAtiendeUnaVez) {
    // The two states the focus can be left in: no widget holds it, or the form itself does. In Qt
    // a key that a widget does not accept goes on to its parent, so the form can meet the same
    // press a second time.
    const std::function<void(Forma&)> despues[] = {
        [](Forma&) {
            if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
        },
        [](Forma& f) { f.ventana->setFocus(); },
    };
    for (const auto& foco : despues) {
        Forma& f = Abrir();
        // Replaces the handler that Forma installed, so it has to record the code itself before it
        // disturbs the focus.
        f.barra->OnFuncion = [&f, &foco](QObject*, unsigned char n) {
            f.funciones << int(n);
            foco(f);
        };
        f.Tecla(f.nombre->Edicion, Qt::Key_F7);
        EXPECT_EQ(f.funciones, QList<int>{7});
        // The next press of the same key is a new one.
        f.Tecla(f.nombre->Edicion, Qt::Key_F7);
        EXPECT_EQ(f.funciones, (QList<int>{7, 7}));
    }
}

// So is a key whose function took keys of its own before it returned (the
// window it opened was worked with the keyboard): the form, reached last
// with no control holding the focus, does not run it again.
TEST_F(Teclas, UnaTeclaCuyaVentanaTomoOtrasTeclasSeAtiendeUnaVez) {
    Forma& f = Abrir();
    bool dentro = false;
    f.barra->OnFuncion = [&](QObject*, unsigned char n) {
        f.funciones << int(n);
        // The flag allows one nested press only; without it each F7 would start another one
        // without end.
        if (!dentro) {
            dentro = true;
            f.Tecla(f.nombre->Edicion, Qt::Key_F7);  // pressed and released inside
            dentro = false;
        }
        if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
    };
    f.nombre->Edicion->setFocus();
    f.Tecla(f.nombre->Edicion, Qt::Key_F7);
    // One 7 is from the outer press and one from the press inside it. A third would mean that the
    // form had run the outer key again.
    EXPECT_EQ(f.funciones, (QList<int>{7, 7}));
}

// And a key whose function opened a window with a record bar of its own
// (the documents asked before a member's card prints), still there while
// the key goes on to the controls that hold the focus.
TEST_F(Teclas, UnaTeclaQueAbreUnaVentanaConSuBarraSeAtiendeUnaVez) {
    Forma& f = Abrir();
    // Held outside the handler so that the second window is still alive when the handler returns
    // and the key goes on its way.
    std::unique_ptr<TFormulario> otra;
    f.barra->OnFuncion = [&](QObject*, unsigned char n) {
        f.funciones << int(n);
        // If the same press were handled twice, the code would already be in the list, and the
        // check below would see it; this only avoids replacing the window.
        if (otra) return;
        otra = std::make_unique<TFormulario>();
        new TBarra(otra.get(), 1);
    };
    f.Tecla(f.nombre->Edicion, Qt::Key_F7);
    EXPECT_EQ(f.funciones, QList<int>{7});
    // Closes the second window first, so the next press starts from the same state as the first
    // and must count as a new one.
    otra.reset();
    f.Tecla(f.nombre->Edicion, Qt::Key_F7);
    EXPECT_EQ(f.funciones, (QList<int>{7, 7}));
}

}  // namespace
