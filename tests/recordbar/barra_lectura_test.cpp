// A document form built for the tests (a delivery-note header keyed by
// year, series and number, with a customer lookup, a grid and a bar of
// lines) over a company on desktop tables and on Firebird: opening, the key
// exit with the grid narrowed by the upper keys, the master read, new
// numbers, the read vetoes, and closing with unsaved changes.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include "comun/AvisosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "platform/db/Consulta.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Formularios.h"
#include "recordbar/RegistroFormularios.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

// ---- the form as data -------------------------------------------------------------

enum Clase { Entrada, Consulta };
// One control of the form as a table row. How tipo is read depends on clase: the Forma constructor
// casts it to TTipoConsulta for a Consulta row and to TEntradaTipo for an Entrada row, so the two
// enums must not be mixed. fichero is used for lookups alone.
struct DefControl {
    Clase clase;
    const char* nombre;
    const char* titulo;
    const char* campo;
    int barra;
    int tipo;   // TEntradaTipo or TTipoConsulta
    int clave;  // key number in its bar, 0 none
    int fichero = 0;  // lookup: looked-up file, key field COD, description NOM
};
// One bar with its file and its grid. The order of columnas is the column index in the grid, and
// FilasGrid depends on it.
struct DefBarra {
    int numero;
    int fichero;
    TiposdeBarra tipo;
    bool ultimo;
    QStringList columnas;  // grid columns (field names)
};

// Bar 1 edits the document header in file 17 and bar 2 its lines in file 18. NOM_10_CLI asks for
// field NOM of file 10, reached through this row's CLI. It must stay the third column, because
// FilasGrid reads cell 2.
const DefBarra kBarras[] = {
    {1, 17, TbMaestro, true, {"COD", "CLI", "NOM_10_CLI"}},
    {2, 18, Detalle1, true, {"LIN", "DES"}},
};
// Row order gives the position on screen, 25 pixels apart. The key numbers restart in each bar and
// follow the key order of the tables created in SetUp: 1 to 3 for the header, 1 to 4 for the
// lines, where the fourth is the line number.
const DefControl kControles[] = {
    {Entrada, "Ano", "Año", "ANO", 1, Entero, 1},
    {Entrada, "Serie", "Serie", "SER", 1, Texto, 2},
    {Entrada, "Numero", "Número", "COD", 1, Entero, 3},
    {Consulta, "Cliente", "Cliente", "CLI", 1, ecEntero, 0, 10},
    {Entrada, "Nombre", "Nombre", "NOM", 1, Texto, 0},
    {Entrada, "Entregado", "Entregado", "ENT", 1, Texto, 0},
    {Entrada, "Fecha", "Fecha", "FEC", 1, Fecha, 0},
    {Entrada, "Total", "Total", "TOT", 1, Importe, 0},
    {Entrada, "Enlazado", "Nombre cliente", "NOM_10_CLI", 1, Texto, 0},
    {Entrada, "AnoLinea", "Año", "ANO", 2, Entero, 1},
    {Entrada, "SerieLinea", "Serie", "SER", 2, Texto, 2},
    {Entrada, "NumeroLinea", "Número", "COD", 2, Entero, 3},
    {Entrada, "Linea", "Línea", "LIN", 2, Entero, 4},
    {Entrada, "Descripcion", "Descripción", "DES", 2, Texto, 0},
};
// The captions are found by position, so the list is padded before the named buttons are added: 4
// entries plus 16 empty ones put "Diskette" at index 20, "Borrado" at 21 and "Nuevo" at 22. Adding
// an entry at the front changes the padding, not those three positions.
const QStringList kBotones = [] {
    QStringList b{"1*", "2*", "0*", "3*"};
    while (b.size() < 20) b << "";
    b << "Diskette*Grabar registro" << "Borrado*Borrar registro" << "Nuevo*Insertar nuevo registro";
    return b;
}();

// Builds a form from the tables: bars, grids, fields, keys.
struct Forma {
    // The bars are built before the controls because the second loop hands every key field to its
    // bar through SetCampoClave. The form is left hidden, so a test can still change bars, grids
    // or tables before Mostrar starts the initialization.
    explicit Forma(TAplicacion* app) {
        ventana = new TFormulario;
        ventana->setObjectName("F17");
        ventana->resize(900, 600);
        int y = 40;
        for (const DefBarra& d : kBarras) {
            auto* b = new TBarra(ventana, d.numero);
            b->Aplicacion = app;
            b->Fichero = d.fichero;
            b->SetTipoBarra(d.tipo);
            b->Ultimo = d.ultimo;
            auto* g = new TTabla(ventana);
            g->move(400, y);
            for (const QString& c : d.columnas) g->AnadirColumna(c, c);
            b->SetGrid(g);
            // The button list and its construction belong to the master bar; the line bar has a
            // grid but no buttons of its own.
            if (d.tipo == TbMaestro) {
                b->Botones = kBotones;
                b->SetConstruir(true);
            }
            barras[d.numero] = b;
            y += 220;
        }
        // The link is made in both directions, and at slot 1 on both sides. That slot is the
        // detail number the tests use later in FicheroDetalle[1] and Calculo(1, ...).
        barras[1]->BarraRelacionada[1] = barras[2];
        barras[2]->BarraRelacionada[1] = barras[1];
        y = 40;
        for (const DefControl& d : kControles) {
            TEntrada* e = nullptr;
            // A lookup also needs to know where to search: it finds the row of its file by COD and
            // shows that row's NOM in Salida.
            if (d.clase == Consulta) {
                auto* c = new TEntradaConsulta(ventana);
                c->SetTipo(TTipoConsulta(d.tipo));
                c->FicheroSalida = d.fichero;
                c->CampoEntrada1 = "COD";
                c->CampoSalida1 = "NOM";
                e = c;
            } else {
                e = new TEntrada(ventana);
                e->SetTipo(TEntradaTipo(d.tipo));
            }
            e->setObjectName(d.nombre);
            e->SetTitulo(d.titulo);
            e->Field = d.campo;
            e->Barra = d.barra;
            e->move(10, y);
            y += 25;
            // Key number 0 marks an ordinary field, which the bar must not treat as part of the
            // key.
            if (d.clave) barras[d.barra]->SetCampoClave(d.clave, e);
            controles[d.nombre] = e;
        }
        barras[1]->CampoFoco = controles["Nombre"];
    }
    // A confirmed close already frees the window. The QPointer is null by then, and deleting null
    // does nothing, so there is no double delete.
    ~Forma() { delete ventana.data(); }
    TBarra* Barra() const { return barras.at(1); }
    TEntrada* operator[](const char* n) const { return controles.at(n); }
    TEntradaConsulta* Cliente() const { return static_cast<TEntradaConsulta*>(controles.at("Cliente")); }
    void Mostrar() {
        ventana->show();
        ventana->activateWindow();
        QTest::qWaitForWindowActive(ventana);
    }
    // The user types the key and leaves it, as the forms do after writing a key.
    void Clave(const char* nombre, const QVariant& valor) {
        TEntrada* e = controles.at(nombre);
        e->SetValor(valor);
        // SetValor moves no focus, so the key exit is called by hand here.
        // TeclearLasClavesYSalirLeeElDocumento goes through the real keyboard and focus path
        // instead.
        Barra()->SalidaCampoClave(e->NumerodeClave, e);
    }
    // Gives one string per grid row, the number and the customer name joined by a space, such as
    // "1 Ferretería Pérez". The name is trimmed so that padding of text columns cannot make
    // engines differ.
    QStringList FilasGrid() const {
        QStringList r;
        TTabla* g = Barra()->Grid();
        for (int i = 0; i < g->NumeroFilas(); ++i)
            r << g->ValorCelda(i, 0).toString() + " " + g->ValorCelda(i, 2).toString().trimmed();
        return r;
    }

    // Becomes null by itself when the window is destroyed elsewhere, which both the destructor and
    // the closing test rely on.
    QPointer<TFormulario> ventana;
    std::map<int, TBarra*> barras;
    // Plain pointers to controls built on the window: they must not be used once it has been
    // freed. Access goes through at(), so a mistyped name throws instead of adding a null entry.
    std::map<std::string, TEntrada*> controles;
};

// Runs every test against each engine of the suite. SetUp creates the company, its tables and rows
// and a form that is not yet shown, then records the form's events in eventos so that tests can
// check their order.
class Documento : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        // An engine that cannot be prepared skips the test with its reason. The skip leaves SetUp
        // at once, so forma stays null, and the test body does not run.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(10, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 50)});
        // The last number of a Columna is its place in the key, here ANO, SER, COD. FEC is an
        // integer holding the date as year, month and day, so 20240315 is 15 March 2024.
        empresa.CrearTabla(17, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2),
                                Columna("COD", T::Entero, 0, 3), Columna("CLI", T::Entero),
                                Columna("NOM", T::Texto, 40), Columna("ENT", T::Texto, 40),
                                Columna("FEC", T::Entero), Columna("TOT", T::Real)});
        empresa.CrearTabla(18, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2),
                                Columna("COD", T::Entero, 0, 3), Columna("LIN", T::Entero, 0, 4),
                                Columna("DES", T::Texto, 40)});
        auto& c = *empresa.Conexion;
        c.Ejecutar("INSERT INTO EMP010 (COD, NOM) VALUES (1, 'Ferretería Pérez')");
        c.Ejecutar("INSERT INTO EMP010 (COD, NOM) VALUES (2, 'Almacenes O''Neill')");
        // Series A of 2024 holds numbers 1 and 2, so the next is 3. Number 5 of series B and
        // number 9 of 2023 are there to show up if an upper key is ignored. The first row has a
        // Null ENT while others have text or an empty string.
        for (const QVariantList& f :
             {QVariantList{2024, "A", 1, 1, "Albarán uno", QVariant()}, QVariantList{2024, "A", 2, 2, "Dos", "Juan"},
              QVariantList{2024, "B", 5, 2, "Otra serie", ""}, QVariantList{2023, "A", 9, 1, "Del año pasado", ""}})
            c.Ejecutar("INSERT INTO EMP017 (ANO, SER, COD, CLI, NOM, ENT) VALUES (?, ?, ?, ?, ?, ?)", f);
        // Just one document has number 2. The others keep a Null date and total, which the read
        // test expects to see as 0.
        c.Ejecutar("UPDATE EMP017 SET FEC = 20240315, TOT = 1234.5 WHERE COD = 2");
        c.Ejecutar("INSERT INTO EMP018 (ANO, SER, COD, LIN, DES) VALUES (2024, 'A', 1, 1, 'Tornillos')");
        forma = std::make_unique<Forma>(empresa.App.get());
        TBarra* b = forma->Barra();
        // The event copies both flags when the read is about to start. Setting NoLeer here is
        // early enough, because the bar looks at it after this event. The two flags lead to
        // different results, compared in LosDosVetosDeLaLectura.
        b->OnAntesdeLeer = [this](QObject*, bool& no) {
            eventos << "OnAntesdeLeer";
            no = vetarLectura;
            forma->Barra()->NoLeer = noLeerBarra;
        };
        b->OnDespuesdeLeer = [this](QObject*) { eventos << "OnDespuesdeLeer"; };
        b->OnNuevo = [this](QObject*) { eventos << "OnNuevo"; };
        forma->Cliente()->OnAsignarValor = [this](QObject*) { eventos << "OnAsignarValor"; };
    }

    // Iconos counts the action buttons from 1, so 1 is the save button (its tooltip is "Grabar
    // registro (F1)") and 2 is the delete button.
    bool GrabarActivo() const { return forma->Barra()->Iconos[1]->isEnabled(); }
    bool BorrarActivo() const { return forma->Barra()->Iconos[2]->isEnabled(); }

    test::EmpresaPrueba empresa;
    test::EnServicio<test::AvisosPrimeraLinea> avisos;
    // Declared after empresa, so it is destroyed before it: the bars hold a plain pointer to the
    // application that empresa owns.
    std::unique_ptr<Forma> forma;
    QStringList eventos;
    // Read by the OnAntesdeLeer handler at the moment of each read, so a test can change them
    // between two reads.
    bool vetarLectura = false, noLeerBarra = false;
};

TEST_P(Documento, AlAbrirLaRejillaEstaVaciaYNoSePuedeGrabar) {
    forma->Mostrar();
    TBarra* b = forma->Barra();
    EXPECT_TRUE(b->Inicializado);
    EXPECT_TRUE(b->Insertar);
    EXPECT_EQ(forma->ventana->y(), 2);
    EXPECT_EQ(b->Grid()->NumeroFilas(), 0);
    // With no key typed yet, the year field counts as 0 and the grid is narrowed by it. No
    // document has year 0, which is why the grid opens empty although the table has four rows.
    EXPECT_EQ(b->LineasGrid.Condicion().Texto, "WHERE EMP017.ANO=?");
    EXPECT_EQ(b->LineasGrid.Condicion().Parametros, QVariantList{qlonglong(0)});
    EXPECT_FALSE(GrabarActivo());
    EXPECT_FALSE(BorrarActivo());
    EXPECT_TRUE(b->Iconos[3]->isEnabled());
    EXPECT_EQ(b->Iconos[1]->toolTip(), "Grabar registro (F1)");
    EXPECT_FALSE(b->Iconos[4]->isEnabled());
    EXPECT_TRUE(avisos.mensajes.isEmpty()) << avisos.mensajes.join("|").toStdString();
    // The line bar got the master's data set for its lines, with its key order.
    ASSERT_NE(b->FicheroDetalle[1], nullptr);
    // DES exists in file 18 and not in the header file, so finding it proves which file the data
    // set was built from.
    EXPECT_TRUE(b->FicheroDetalle[1]->ExisteCampo("DES"));
}

TEST_P(Documento, LasClavesAcotanLaRejillaYLeenElDocumento) {
    forma->Mostrar();
    TBarra* b = forma->Barra();
    forma->Clave("Ano", 2024);
    EXPECT_EQ(b->Grid()->NumeroFilas(), 0);  // the year alone narrows nothing: there is a series
    forma->Clave("Serie", "A");
    // The series narrows the grid to its documents with the customer's name,
    // and proposes the next number.
    EXPECT_EQ(forma->FilasGrid(), (QStringList{"1 Ferretería Pérez", "2 Almacenes O'Neill"}));
    // The highest number under 2024 and A is 2, and one more gives 3. Ignoring the series would
    // give 6, and ignoring both upper keys would give 10.
    EXPECT_EQ((*forma)["Numero"]->Text(), "3");
    EXPECT_TRUE(GrabarActivo());
    EXPECT_EQ(eventos, QStringList{"OnNuevo"});

    eventos.clear();
    forma->Clave("Numero", 2);
    EXPECT_FALSE(b->Insertar);
    EXPECT_EQ((*forma)["Nombre"]->Text(), "Dos");
    EXPECT_EQ((*forma)["Entregado"]->Text(), "Juan");
    EXPECT_EQ((*forma)["Fecha"]->Valor().toInt(), 20240315);
    EXPECT_EQ((*forma)["Total"]->Valor().toDouble(), 1234.5);
    EXPECT_EQ(forma->Cliente()->Text(), "2");
    EXPECT_EQ(forma->Cliente()->Salida->text(), "Almacenes O'Neill");
    EXPECT_EQ((*forma)["Enlazado"]->Text(), "");  // a linked field is the form's to fill
    // The customer's event falls between the other two because the lookup gets its value while the
    // record is being put on screen.
    EXPECT_EQ(eventos, (QStringList{"OnAntesdeLeer", "OnAsignarValor", "OnDespuesdeLeer"}));
    EXPECT_TRUE(GrabarActivo());
    EXPECT_TRUE(BorrarActivo());
    EXPECT_EQ(b->Grid()->currentIndex().row(), 1);  // the grid follows the record
    // The line bar holds the document's keys and its first free line.
    EXPECT_EQ((*forma)["AnoLinea"]->Valor().toInt(), 2024);
    EXPECT_EQ((*forma)["SerieLinea"]->Text(), "A");
    EXPECT_EQ((*forma)["NumeroLinea"]->Valor().toInt(), 2);
    // The only stored line belongs to document 1, so document 2 has no lines and its first free
    // line is 1.
    EXPECT_EQ((*forma)["Linea"]->Valor().toInt(), 1);
    EXPECT_FALSE(b->EstaLeyendo());

    // Another document: a Null field is shown empty.
    forma->Clave("Numero", 1);
    EXPECT_EQ((*forma)["Nombre"]->Text(), "Albarán uno");
    EXPECT_EQ((*forma)["Entregado"]->Text(), "");
    EXPECT_EQ((*forma)["Fecha"]->Valor().toInt(), 0);  // a Null date and amount are shown as 0
    EXPECT_EQ((*forma)["Total"]->Valor().toDouble(), 0.0);
    EXPECT_EQ(forma->Cliente()->Salida->text(), "Ferretería Pérez");
}

TEST_P(Documento, UnNumeroQueNoExistePreparaUnDocumentoNuevo) {
    forma->Mostrar();
    forma->Clave("Ano", 2024);
    forma->Clave("Serie", "A");
    // An existing document is read first so that the screen is full; otherwise the empty fields
    // checked below would prove nothing.
    forma->Clave("Numero", 2);
    forma->Clave("Numero", 77);
    TBarra* b = forma->Barra();
    EXPECT_TRUE(b->Insertar);
    EXPECT_EQ((*forma)["Ano"]->Valor().toInt(), 2024);
    EXPECT_EQ((*forma)["Serie"]->Text(), "A");
    EXPECT_EQ((*forma)["Numero"]->Valor().toInt(), 77);
    EXPECT_EQ((*forma)["Nombre"]->Text(), "");
    EXPECT_EQ(forma->Cliente()->Text(), "");
    EXPECT_TRUE(GrabarActivo());
    EXPECT_FALSE(BorrarActivo());
    EXPECT_EQ((*forma)["NumeroLinea"]->Valor().toInt(), 77);
    EXPECT_EQ((*forma)["Linea"]->Valor().toInt(), 1);
    // An empty key stops the exit there: nothing is read.
    eventos.clear();
    // Clearing an upper key also empties the number below it, since a number has no meaning
    // without its series.
    forma->Clave("Serie", "");
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_EQ((*forma)["Numero"]->Text(), "");
    EXPECT_FALSE(b->EstaLeyendo());
}

TEST_P(Documento, LosDosVetosDeLaLectura) {
    forma->Mostrar();
    forma->Clave("Ano", 2024);
    forma->Clave("Serie", "A");
    struct Caso {
        const char* nombre;
        bool veto, noLeer;
        QStringList eventos;
        bool grabar;
    };
    const Caso casos[] = {
        // The event's veto: no read at all, the screen as the key exit left it.
        {"veto del evento", true, false, {"OnAntesdeLeer"}, false},
        // The bar's NoLeer: a new record with the typed keys.
        {"NoLeer de la barra", false, true, {"OnAntesdeLeer", "OnDespuesdeLeer"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vetarLectura = c.veto;
        noLeerBarra = c.noLeer;
        eventos.clear();
        // Document 1 exists and has a name, so the empty Nombre below shows that its data was not
        // loaded. In both cases the typed number stays.
        forma->Clave("Numero", 1);
        EXPECT_EQ(eventos, c.eventos);
        EXPECT_TRUE(forma->Barra()->Insertar);
        EXPECT_EQ((*forma)["Nombre"]->Text(), "");
        EXPECT_EQ((*forma)["Numero"]->Valor().toInt(), 1);
        EXPECT_EQ(GrabarActivo(), c.grabar);
        EXPECT_FALSE(BorrarActivo());
        forma->Barra()->NoLeer = false;
    }
}

TEST_P(Documento, CerrarConCambiosPregunta) {
    forma->Mostrar();
    forma->Clave("Ano", 2024);
    forma->Clave("Serie", "A");
    forma->Clave("Numero", 1);
    // Set by hand, as the test edits no field. This flag is what makes closing ask for
    // confirmation.
    forma->Barra()->HayModificacion = true;
    // Answering no must cancel the close and leave the window open with its data.
    avisos.respuesta = false;
    forma->ventana->close();
    EXPECT_EQ(avisos.mensajes, QStringList{"El registro se ha modificado pero no se ha realizado la grabación / "
                                           "Confirme si desea cerrar la ventana"});
    EXPECT_TRUE(forma->ventana->isVisible());
    EXPECT_EQ((*forma)["Nombre"]->Text(), "Albarán uno");  // nothing changed
    avisos.respuesta = true;
    forma->ventana->close();
    EXPECT_FALSE(forma->ventana->isVisible());
    // The confirmed close frees the window through a deferred delete, which waits for the event
    // loop. No loop is running here, so the event has to be delivered explicitly before checking
    // the pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forma->ventana.isNull());  // freed
}

TEST_P(Documento, UnErrorDeLaBaseDeDatosAlLeerSeMuestra) {
    forma->Mostrar();
    forma->Clave("Ano", 2024);
    forma->Clave("Serie", "A");
    TBarra* b = forma->Barra();
    // Whatever may hold the table open is released before it is dropped, since an engine can
    // refuse to drop a table in use. The grid lets go of its data set first, so it does not point
    // to a query that has been destroyed.
    b->Grid()->SetDataSet(nullptr);
    b->QueryComun = nullptr;
    b->QueryGrid.reset();
    if (b->FicherodeAcceso) b->FicherodeAcceso->Close();
    empresa.Conexion->Ejecutar("DROP TABLE EMP017");
    (*forma)["Numero"]->SetValor(1);
    eventos.clear();
    // Called directly, without the key exit, so that the test covers the failing master read by
    // itself.
    b->LecturaMaestro();
    EXPECT_EQ(avisos.mensajes, QStringList{"No se ha podido leer el registro"});
    // A failed read stops before OnDespuesdeLeer, so a handler of that event does not run on a
    // record that was not read. The reading state must also end, or the bar would stay marked as
    // busy.
    EXPECT_EQ(eventos, QStringList{"OnAntesdeLeer"});
    EXPECT_FALSE(b->EstaLeyendo());
}

TEST_P(Documento, TeclearLasClavesYSalirLeeElDocumento) {
    forma->Mostrar();
    // Types into a field and then moves the focus to a field of the line bar that is no key.
    // Losing the focus is what triggers the key exit.
    const auto teclear = [&](const char* nombre, const char* texto) {
        TEntrada* e = (*forma)[nombre];
        e->Edicion->setFocus(Qt::TabFocusReason);
        // Selecting first makes the typed text replace the content. After the series is left, the
        // number field already holds the proposed 3, and typing 1 must not be joined to it.
        e->Edicion->selectAll();
        QTest::keyClicks(e->Edicion, texto);
        (*forma)["Descripcion"]->Edicion->setFocus(Qt::TabFocusReason);
    };
    teclear("Ano", "2024");
    teclear("Serie", "A");
    teclear("Numero", "1");
    EXPECT_FALSE(forma->Barra()->Insertar);
    EXPECT_EQ((*forma)["Nombre"]->Text(), "Albarán uno");
    EXPECT_EQ(forma->Cliente()->Salida->text(), "Ferretería Pérez");
}

TEST_P(Documento, ElFiltroDeLaFormaYLaReconstruccionDeLaRejilla) {
    forma->Mostrar();
    forma->Clave("Ano", 2024);
    forma->Clave("Serie", "A");
    TBarra* b = forma->Barra();
    // The condition made from the upper keys and the filter added by the form are kept apart, so
    // each is checked on its own.
    struct Caso {
        const char* filtro;
        bool actualizar;  // rebuild by the upper keys first
        QString condicion, lineaFiltro;
        QStringList filas;
    };
    const Caso casos[] = {
        {"EMP017.CLI=2", false, "WHERE EMP017.ANO=? AND EMP017.SER=?", "AND EMP017.CLI=2", {"2 Almacenes O'Neill"}},
        {"", false, "WHERE EMP017.ANO=? AND EMP017.SER=?", "", {"1 Ferretería Pérez", "2 Almacenes O'Neill"}},
        {"EMP017.CLI=1", true, "WHERE EMP017.ANO=? AND EMP017.SER=?", "AND EMP017.CLI=1", {"1 Ferretería Pérez"}},
    };
    // The cases share one bar and depend on their order: the second passes an empty filter to
    // remove the one left by the first, and both rows come back. The third rebuilds the grid
    // before filtering again.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro);
        if (c.actualizar) b->ActualizarGrid();
        b->AnadirFiltroTabla(c.filtro);
        EXPECT_EQ(b->LineasGrid.Condicion().Texto, c.condicion);
        EXPECT_EQ(b->LineasGrid.Filtro().Texto, c.lineaFiltro);
        EXPECT_EQ(forma->FilasGrid(), c.filas);
    }
    b->ActualizarGrid();  // drops the filter
    EXPECT_EQ(b->LineasGrid.Filtro().Texto, "");
    // Showing all records: no condition at all.
    b->VisualizarTodos = true;
    b->ActualizarGrid();
    EXPECT_EQ(b->LineasGrid.Condicion().Texto, "");
    // All four headers appear, whatever their year and series, although the key fields still hold
    // 2024 and A.
    EXPECT_EQ(b->Grid()->NumeroFilas(), 4);
    // A wrong filter is the form's error: it reaches the caller.
    EXPECT_THROW(b->AnadirFiltroTabla("NOEXISTE=1"), db::ErrorBD);
}

TEST_P(Documento, UnaBarraSinAplicacionSeAvisaYSeInicializa) {
    // Must be done before showing the form, because the check is part of the initialization that
    // Mostrar starts. The bar reports the problem but still counts as initialized, unlike a bar
    // whose file cannot be opened.
    forma->Barra()->Aplicacion = nullptr;
    forma->Mostrar();
    EXPECT_EQ(avisos.mensajes, QStringList{"Propiedad Aplicacion no asignada en Barra 1"});
    EXPECT_TRUE(forma->Barra()->Inicializado);
}

TEST_P(Documento, UnNuevoDocumentoConservaAnoYSerie) {
    forma->Mostrar();
    forma->Clave("Ano", 2024);
    forma->Clave("Serie", "A");
    forma->Clave("Numero", 1);
    eventos.clear();
    forma->Barra()->NuevoMaestro(false);
    EXPECT_EQ((*forma)["Ano"]->Valor().toInt(), 2024);
    EXPECT_EQ((*forma)["Serie"]->Text(), "A");
    // The number typed before was 1, so 3 shows that it is worked out again from the stored
    // documents and not counted up from the screen.
    EXPECT_EQ((*forma)["Numero"]->Text(), "3");
    EXPECT_EQ((*forma)["Nombre"]->Text(), "");
    EXPECT_TRUE(forma->Barra()->Insertar);
    EXPECT_EQ(eventos, (QStringList{"OnNuevo", "OnNuevo"}));  // before clearing, and with the proposed number
    EXPECT_EQ(forma->FilasGrid().size(), 2);
}

TEST_P(Documento, UnaColumnaDeUnFicheroEnMemoriaSeMuestraPorSuCodigo) {
    // Supplies in-memory files by number. Any number other than 905 returns null, meaning that
    // there is no such file here.
    empresa.App->Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
        if (n != 905) return nullptr;
        auto t = std::make_unique<db::TTablaMemoria>();
        t->AnadirCampo("COD", T::Entero);
        t->AnadirCampo("NOM", T::Texto, 30);
        t->AnadirIndice("", "COD", db::ixPrimario | db::ixUnico);
        t->CrearTabla();
        t->AnadirFila({1, "España"});
        t->AnadirFila({2, "Francia"});
        return t;
    };
    TTabla* g = forma->Barra()->Grid();
    // Columnas holds pairs of a column index and a format. "0,E3" gives column 0 three digits, so
    // number 1 is shown as 001.
    g->Columnas = "0,E3";
    // Added before the form is shown, because opening turns this name into a lookup. The master
    // grid has three columns already, so this one gets index 3.
    g->AnadirColumna("NOM_905_CLI", "País");
    forma->Mostrar();
    // Opening keeps the pair set by the form and adds one for column 3: its field becomes the
    // plain code CLI, and the format looks up NOM in file 905 when the cell is drawn as text.
    EXPECT_EQ(g->Columnas, "0,E3,3,C(905-NOM)");
    EXPECT_EQ(g->Columns()[3].FieldName, "CLI");
    // File 905 lives in memory and the database has no such table, so a query naming it would
    // fail.
    EXPECT_FALSE(forma->Barra()->LineasGrid.Sql().contains("905"));
    forma->Clave("Ano", 2024);
    forma->Clave("Serie", "A");
    // The two documents have customer codes 1 and 2, which file 905 translates to España and
    // Francia.
    EXPECT_EQ(g->TextoCelda(0, 3), "España");
    EXPECT_EQ(g->TextoCelda(1, 3), "Francia");
    EXPECT_EQ(g->TextoCelda(0, 0), "001");
}

TEST_P(Documento, UnFicheroQueNoSePuedeAbrirSeAvisaAlMostrar) {
    // Dropped before the form is shown, since the file is opened at that moment. The failure must
    // give a single message and leave the bar uninitialized.
    empresa.Conexion->Ejecutar("DROP TABLE EMP017");
    forma->Mostrar();
    ASSERT_EQ(avisos.mensajes.size(), 1);
    EXPECT_EQ(avisos.mensajes[0], "No se ha podido abrir el fichero 17");
    EXPECT_FALSE(forma->Barra()->Inicializado);
}

TEST_P(Documento, AlCerrarSeDesmarcaSuOpcionDelMenu) {
    QMenuBar menu;
    QMenu* ventas = menu.addMenu("Ventas");
    QMenu* sub = ventas->addMenu("Albaranes");
    QAction* primera = sub->addAction("Albaranes");
    QAction* segunda = sub->addAction("Otra vez");
    QMenu* procesos = menu.addMenu("Procesos");
    QAction* directa = procesos->addAction("Albaranes");
    // Three options carry the form's number 17. Closing is expected to clear the first one in the
    // submenu and the one placed directly in a menu, while the second in the same submenu keeps
    // its mark. An action must be checkable before setChecked has any effect.
    for (QAction* a : {primera, segunda, directa}) {
        a->setData(17);
        a->setCheckable(true);
        a->setChecked(true);
    }
    empresa.App->MenuAcceso = &menu;
    forma->Mostrar();
    forma->ventana->close();  // nothing changed: no question
    EXPECT_TRUE(avisos.mensajes.isEmpty());
    EXPECT_FALSE(primera->isChecked());
    EXPECT_TRUE(segunda->isChecked());
    EXPECT_FALSE(directa->isChecked());
    // The menu bar is local to this test and the application outlives it, so the pointer is
    // cleared before the menu is destroyed.
    empresa.App->MenuAcceso = nullptr;
}

TEST_P(Documento, LaSumaDeUnaColumnaRecorreTodasLasLineas) {
    forma->Mostrar();
    db::TTablaMemoria& lineas = *forma->Barra()->FicheroDetalle[1];
    // The lines are added straight to the detail's in-memory data set, with no document read. The
    // gap between 2 and 4 makes the sum differ from a count or a last value.
    for (int lin : {1, 2, 4}) lineas.AnadirFila({2024, "A", 1, lin, "x"});
    lineas.SetFiltro("LIN=1");
    lineas.SetFiltrado(true);  // neither the filter nor the position count
    lineas.First();
    // 1 + 2 + 4 = 7. Respecting the filter would give 1 instead.
    EXPECT_EQ(forma->Barra()->Calculo(1, (*forma)["Linea"]), 7.0);
    // The sum walks through the rows but must give back the current position, as the user may be
    // on that line.
    EXPECT_EQ(lineas.Entero("LIN"), 1);
    EXPECT_EQ(forma->Barra()->Calculo(2, (*forma)["Linea"]), 0.0);  // no such detail
}

INSTANTIATE_TEST_SUITE_P(Motores, Documento,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

// The next free value of the last key, under the upper keys the bar holds.
class SiguienteClave : public testing::TestWithParam<test::MotorPrueba> {};

TEST_P(SiguienteClave, LaClaveSiguienteBajoLasClavesSuperiores) {
    test::EmpresaPrueba empresa;
    QString motivo;
    if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
    empresa.CrearTabla(10, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 50)});
    empresa.CrearTabla(18, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2),
                            Columna("COD", T::Entero, 0, 3), Columna("LIN", T::Entero, 0, 4)});
    auto& c = *empresa.Conexion;
    // The gap between 2 and 41 shows that the next key is the highest plus one, 42, and not the
    // first free number 3.
    for (int cod : {1, 2, 41}) c.Ejecutar("INSERT INTO EMP010 (COD, NOM) VALUES (?, 'x')", {cod});
    for (const QVariantList& f : {QVariantList{2024, "A", 1, 1}, QVariantList{2024, "A", 1, 2},
                                  QVariantList{2024, "A", 2, 7}, QVariantList{2024, "O'B", 1, 4}})
        c.Ejecutar("INSERT INTO EMP018 (ANO, SER, COD, LIN) VALUES (?, ?, ?, ?)", f);
    struct Caso {
        int fichero;
        QVariantList superiores;  // values of the keys before the last
        int siguiente;
    };
    const Caso casos[] = {
        {10, {}, 42},
        {18, {2024, "A", 1}, 3},
        {18, {2024, "O'B", 1}, 5},
        {18, {2024, "A", 3}, 1},
    };
    for (const Caso& k : casos) {
        TFormulario ventana;
        TBarra b(&ventana, 1);
        b.Aplicacion = empresa.App.get();
        b.Fichero = k.fichero;
        // Declared after the window and the bar, so the fields are destroyed first. A child must
        // go before its parent here, or the window would also try to delete it.
        std::vector<std::unique_ptr<TEntrada>> campos;
        // Runs one step past the upper values: the extra field is the last key, left empty because
        // its next value is what is asked for. With no upper keys this makes a single field.
        for (int i = 0; i <= k.superiores.size(); ++i) {
            auto e = std::make_unique<TEntrada>(&ventana);
            // Position 1 is the series, the one text key; file 10 has a single key and does not
            // reach it.
            e->SetTipo(i == 1 ? Texto : Entero);
            e->Barra = 1;
            if (i < k.superiores.size()) e->SetValor(k.superiores[i]);
            b.SetCampoClave(i + 1, e.get());
            campos.push_back(std::move(e));
        }
        EXPECT_EQ(b.SiguienteClave(), k.siguiente) << k.fichero << " " << k.superiores.size();
    }
    // A one-key bar with a counter proposes the code when it is cleared,
    // zero-padded to the field's length.
    TFormulario ventana;
    TBarra b(&ventana, 1);
    b.Aplicacion = empresa.App.get();
    b.Fichero = 10;
    b.Ultimo = true;
    b.Botones = kBotones;
    b.SetConstruir(true);
    auto* codigo = new TEntrada(&ventana);
    codigo->SetTipo(Entero);
    codigo->Barra = 1;
    codigo->Ceros = true;
    // Length 6 with Ceros set turns the proposed 42 into "000042".
    codigo->SetLongitudEdit(6);
    b.SetCampoClave(1, codigo);
    int nuevos = 0;
    b.OnNuevo = [&](QObject*) { ++nuevos; };
    b.Inicializar(false, false);
    EXPECT_EQ(codigo->Text(), "000042");
    EXPECT_TRUE(b.Iconos[1]->isEnabled());
    EXPECT_EQ(nuevos, 1);
    b.Inicializar(true, false);  // cleared for a read: no code, no save
    EXPECT_EQ(codigo->Text().toInt(), 0);
    EXPECT_FALSE(b.Iconos[1]->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Motores, SiguienteClave,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido),
                         test::NombreMotorPrueba);

TEST(RegistroFormularios, UnFormularioSeCreaPorSuNumero) {
    EXPECT_EQ(CrearFormulario(9999), nullptr);
    RegistrarFormulario(9999, [](QWidget* p) {
        auto* f = new TFormulario(p);
        f->setObjectName("F9999");
        return f;
    });
    // Created without a parent, so the caller owns the form and the unique_ptr frees it.
    std::unique_ptr<QWidget> f(CrearFormulario(9999));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), "F9999");
    // Registering a null creator removes the entry. The registry outlives this test, so the number
    // must not stay behind in it.
    RegistrarFormulario(9999, nullptr);
    EXPECT_FALSE(FormularioRegistrado(9999));
}

}  // namespace
