/*
 * Runs the entry window for work reports, each keyed by date and work, with a page of hour lines
 * and a page of material lines below the header. The constructor builds the controls from the
 * table in Campos(), ties the three bars together and connects the field events to the methods
 * below. The first showing then runs FormActivate, which reads the stock options and lays out the
 * concept fields. From there the events lead: lookups fill two in-memory lists shared by both
 * pages, and leaving a field checks or completes others. LiberarTablas gives those lists back when
 * the window closes or is destroyed.
 */
#include "works/TF69.h"

#include <QBoxLayout>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "app/Aplicacion.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "masters/SeleccionArticulo.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraLineas.h"
#include "recordbar/BotonesBarra.h"
#include "rules/Existencias.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// Where a field stands: kCabecera puts it in the header panel, while the other two are also page
// indexes of Cuaderno and must follow the order of o.Paginas in the constructor.
constexpr int kCabecera = -1, kTrabajo = 0, kMateriales = 1;
constexpr unsigned kOculto = McOculto, kArriba = McTituloArriba;
// Separates the parts of a detail line's key when Barra1AntesdeGrabar joins them into one string.
const QChar kSep(0x00FF);

const BotonesBarra kBotonesParte{1, 2, 0, 3,
                                 {{1, "Diskette", "Grabar parte"}, {2, "Borrado", "Borrar parte"}, {3, "Nuevo", "Nuevo parte"}}};
const BotonesBarra kBotonesHoras{0, 1, 0, 2, {{1, "Borrado", "Borrar línea"}, {2, "Nuevo", "Nueva línea"}}};
const BotonesBarra kBotonesMateriales{0, 1, 0, 2, {{1, "Borrado", "Borrar registro"}, {2, "Nuevo", "Insertar nuevo registro"}}};

// COD and NOM are also the columns of the in-memory lists behind these lookups, so the names must
// agree with the structure given in the constructor.
const char* const kListaCapitulos = "COD(75/Código),NOM(250/Descripción)";
const QString kContinuar = QString::fromUtf8("¿ Desea Continuar ?");

// The grid of the material lines: below the entry rows of its page.
constexpr int kArribaTabla2 = 108;
// The concepts' row below the entry rows of the hours, and its height.
constexpr int kArribaConceptos = 92, kAltoConceptos = 40;

// Today as the number yyyymmdd, the form the date field takes: 5 March 2024 gives 20240000 + 300 +
// 5 = 20240305.
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// The concept fields Uni1 to Uni10, side by side in the group "Conceptos".
C Concepto(int n) {
    // n runs from 0 to 9 and picks both the control name and the column, so 0 gives Uni1 on UNI1
    // at x = 0 and 9 gives Uni10 on UNI10 at x = 648. The step of 72 is also used in FormActivate
    // for the width of the group.
    static const char* const nombres[] = {"Uni1", "Uni2", "Uni3", "Uni4", "Uni5", "Uni6", "Uni7", "Uni8", "Uni9", "Uni10"};
    static const char* const campos[] = {"UNI1", "UNI2", "UNI3", "UNI4", "UNI5", "UNI6", "UNI7", "UNI8", "UNI9", "UNI10"};
    // The caption is the concept's title (up to 5 characters), set on the first activation.
    return C{nombres[n], campos[n], 2, kTrabajo, TeEdit, Numero, 8, "Concepto"}.EnPunto(n * 72, 0, 66).Con(kArriba).EnGrupo("Conceptos");
}

}  // namespace

// The form's field table, built on the first call and shared afterwards. The number after the
// column name is the bar that owns the field: 1 the report, 2 the hours, 3 the materials. The
// constructor reads it, with the key position, to register each field with its bar.
const std::vector<CampoFormulario>& TF69::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        std::vector<CampoFormulario> v = {
            C{"Fecha", "FEC", 1, kCabecera, TeFechaCalendar, vkt::Fecha, 0, "Fecha", 1, true}.En(0, 8, 85, 50),
            C{"Obra", "OBR", 1, kCabecera, TeEdit, Entero, 8, "Obra", 2, true,
              {64, "NOM", "COD(80),NOM(300),NOM_10_CLI(250/Cliente)"}}
                .En(0, 170, 70, 40)
                .ConSalida(300),
            // "Trabajo": hour lines, data file 69
            C{"FechaDetalle", "FEC", 2, kTrabajo, TeEdit, vkt::Fecha, 0, "", 1}.Con(kOculto),
            C{"ObraDetalle", "OBR", 2, kTrabajo, TeEdit, Entero, 8, "", 2}.Con(kOculto),
            C{"LineaDetalle", "LIN", 2, kTrabajo, TeEdit, Entero, 5, "", 3}.Con(kOculto),
            C{"Trabajador", "TRA", 2, kTrabajo, TeEdit, Entero, 6, "Trabajador", 0, true, {67, "NOM", "COD(80),NOM(300)"}}
                .EnPunto(48, 4, 60)
                .Con(kArriba)
                .ConSalida(220),
            C{"Categoria", "CAT", 2, kTrabajo, TeEdit, Entero, 3, "Categoría", 0, false, {59, "NOM", "COD(80),NOM(300)"}}
                .EnPunto(380, 4, 40)
                .Con(kArriba)
                .ConSalida(180),
            C{"Capitulo", "CAP", 2, kTrabajo, TeEdit, Entero, 5, "Capítulo", 0, false, {31, "NOM", kListaCapitulos, false, true}}
                .EnPunto(48, 48, 50)
                .Con(kArriba)
                .ConSalida(1),
            C{"SubCapitulo", "SUB", 2, kTrabajo, TeEdit, Entero, 5, "Subcap.", 0, false, {32, "NOM", kListaCapitulos, false, true}}
                .EnPunto(150, 48, 50)
                .Con(kArriba)
                .ConSalida(1),
            C{"Horas", "HOR", 2, kTrabajo, TeEdit, Numero, 8, "Horas"}.EnPunto(252, 48, 70).Con(kArriba),
            C{"Numero", "NUM", 2, kTrabajo, TeEdit, Entero, 8, "Nº Parte"}.EnPunto(330, 48, 80).Con(kArriba),
            // "Materiales": material lines, data file 70
            C{"FechaDet2", "FEC", 3, kMateriales, TeEdit, vkt::Fecha, 0, "", 1}.Con(kOculto),
            C{"ObraDet2", "OBR", 3, kMateriales, TeEdit, Entero, 8, "", 2}.Con(kOculto),
            C{"LineaDet2", "LIN", 3, kMateriales, TeEdit, Entero, 5, "", 3}.Con(kOculto),
            C{"ProductoAux", "NUMCLA", 3, kMateriales, TeEdit, Texto, 20, "Artículo"}.EnPunto(48, 4, 130).Con(kArriba | McMayusculas),
            C{"Producto", "ART", 3, kMateriales, TeEdit, Entero, 8, "", 0, false, {9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)"}}
                .EnPunto(184, 4, 1)
                .Con(kArriba)
                .ConSalida(1),
            C{"Descripcion", "DES", 3, kMateriales, TeEdit, Texto, 50, "Descripción", 0, true}.EnPunto(224, 4, 330).Con(kArriba),
            C{"DescripcionExtensa", "DESEXT", 3, kMateriales, TeMemo, Texto, 0, "Descripción"}.EnPunto(224, 4, 330).Con(kArriba).ConAlto(3),
            C{"Unidades", "UNI", 3, kMateriales, TeEdit, Numero, 10, "Unidades", 0, true}.EnPunto(562, 4, 80).Con(kArriba),
            C{"CapituloMateriales", "CAP", 3, kMateriales, TeEdit, Entero, 5, "Capítulo", 0, false,
              {31, "NOM", kListaCapitulos, false, true}}
                .EnPunto(650, 4, 50)
                .Con(kArriba)
                .ConSalida(1),
            C{"SubcapituloMateriales", "SUB", 3, kMateriales, TeEdit, Entero, 5, "Subcapítulo", 0, false,
              {32, "NOM", kListaCapitulos, false, true}}
                .EnPunto(752, 4, 50)
                .Con(kArriba)
                .ConSalida(1),
            C{"Almacen", "ALM", 3, kMateriales, TeEdit, Entero, 3, "Almacén", 0, true, {45, "NOM", "COD(60),NOM(290)"}}
                .EnPunto(562, 48, 40)
                .Con(kArriba)
                .ConSalida(200),
        };
        for (int n = 0; n < 10; ++n) v.push_back(Concepto(n));
        return v;
    }();
    return t;
}

// Order matters here: the bars and pages must exist before the fields are created on them, and the
// fields before they are given keys, lookups and events. What depends on the company's concepts
// waits for FormActivate.
TF69::TF69(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F69"));
    setWindowTitle(QString::fromUtf8("Introducción de Partes de Trabajo"));
    resize(1000, 560);
    const RParametrosActual& p = ParametrosActual();
    OpcionesMarco o;
    o.Paginas = {"Trabajo", "Materiales"};
    const MarcoDocumento m = CrearMarcoDocumento(
        this, 68, 69,
        {{"TRA", "Trabajador", 70}, {"NOM_67_TRA", "", 220}, {"CAT", "Categoría", 70}, {"NOM_59_CAT", "", 180},
         {"CAP", "Capítulo", 70}, {"SUB", "Subcap.", 70}, {"HOR", "Horas", 80}},
        o);
    Barra1 = m.Cabecera, Barra2 = m.Lineas, Tabla1 = m.Tabla, Cuaderno = m.Cuaderno, Pestanas = m.Pestanas;
    // Date and work are both typed: the master numbers nothing.
    Barra1->Ultimo = false;
    m.PanelPrincipal->setFixedHeight(40);
    Tabla1->Columnas = QStringLiteral("0,C(67-NOM),2,C(59-NOM),6,N1");
    for (QPushButton* b : Pestanas) {
        // Each tab button carries its page index in the property "Tag". It is copied into the
        // handler, so the click does not depend on the loop variable.
        const int n = b->property("Tag").toInt();
        connect(b, &QPushButton::clicked, this, [this, n] {
            Cuaderno->setCurrentIndex(n);
            Barra1->CambiodePagina();
        });
    }

    // The material lines: the master's second detail, on the second page.
    QWidget* materiales = Cuaderno->widget(kMateriales);
    // The link is made in both directions: the materials point to the report in slot 1, and the
    // report holds them in slot 2. Barra1AntesdeGrabar uses that same 2 to reach the material
    // lines.
    Barra3 = new TBarra(materiales, 3);
    Barra3->Aplicacion = ObtenerAplicacion();
    Barra3->Fichero = 70;
    Barra3->SetTipoBarra(Detalle2);
    Barra3->Ultimo = true;
    Barra3->BarraRelacionada[1] = Barra1;
    Barra1->BarraRelacionada[2] = Barra3;
    Tabla2 = new TTabla(materiales);
    Tabla2->setObjectName(QStringLiteral("Tabla2"));
    for (auto [campo, titulo, ancho] : {std::tuple{"NUMCLA", "Artículo", 130}, {"DES", "Descripción", 380},
                                        {"UNI", "Unidades", 90}, {"CAP", "Capítulo", 80}, {"SUB", "Subcapítulo", 80}})
        Tabla2->AnadirColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
    Tabla2->Columnas = QStringLiteral("2,N1");
    Barra3->SetGrid(Tabla2);

    Controles = CrearCampos(m.PanelPrincipal, Cuaderno, Campos());
    // These controls are fetched by name further down and in the event methods, so a field renamed
    // in Campos() must be renamed here and there too.
    Controles.Exigir({"Fecha", "Obra", "FechaDetalle", "ObraDetalle", "LineaDetalle", "Trabajador", "Categoria", "Capitulo",
                      "SubCapitulo", "Horas", "Numero", "FechaDet2", "ObraDet2", "LineaDet2", "ProductoAux", "Producto",
                      "Descripcion", "DescripcionExtensa", "Unidades", "CapituloMateriales", "SubcapituloMateriales",
                      "Almacen", "Conceptos"});
    // Joins each field to its bar. Key fields are registered by position: 1 date and 2 work in all
    // three bars, with 3 the line number in the two details. A field without a TEntrada under its
    // name gives null and is passed over.
    for (const CampoFormulario& c : Campos()) {
        TEntrada* e = Controles.Entradas.value(QString::fromLatin1(c.Nombre));
        if (e && c.Barra >= 1) e->TipodeBarra = c.Barra == 1 ? Maestro : Detalle;
        if (e && c.Clave) (c.Barra == 1 ? Barra1 : c.Barra == 2 ? Barra2 : Barra3)->SetCampoClave(c.Clave, e);
    }
    // The maintenance form each lookup opens.
    const auto ficha = [this](const char* n, int f) { Controles.Consulta(QString::fromLatin1(n))->FichaAcceso = f; };
    ficha("Obra", 67), ficha("Trabajador", 68), ficha("Categoria", 36), ficha("Producto", 9), ficha("Almacen", 84);
    for (const char* n : {"Capitulo", "SubCapitulo", "CapituloMateriales", "SubcapituloMateriales"}) ficha(n, 66);

    Barra1->CampoFoco = Controles["Obra"];
    Barra2->CampoFoco = Controles["Trabajador"];
    Barra3->CampoFoco = Controles["ProductoAux"];
    Barra1->Botones = LineasBotones(kBotonesParte);
    Barra2->Botones = LineasBotones(kBotonesHoras);
    Barra3->Botones = LineasBotones(kBotonesMateriales);
    for (TBarra* b : {Barra1, Barra2, Barra3}) b->SetConstruir(true);
    // The hours' grid stands under the concepts while the company has any,
    // in their place when it has none.
    const CapaLineas horas = ColocarLineas(Cuaderno->widget(kTrabajo), Barra2, Tabla1, {74, kArribaConceptos, 940, 260});
    QFrame* conceptos = Controles.Grupo("Conceptos");
    conceptos->setFixedHeight(kAltoConceptos);
    horas.PonerSobreTabla(conceptos);
    ColocarLineas(materiales, Barra3, Tabla2, {74, kArribaTabla2, 940, 290});

    // The chapter and subchapter lists of the work, filled on demand.
    const auto tabla = [](const char* nombre, std::unique_ptr<db::TTablaMemoria>& propio, int& indice) {
        // Creates one list and offers it to the application, which returns the table to use and
        // sets the index needed to close it. The pointer returned is only borrowed in that case,
        // while propio owns the table in the others.
        std::unique_ptr<db::TTablaMemoria> t = CrearTablaMemoria(QString::fromLatin1(nombre), QStringLiteral("I_COD*,S40_NOM"));
        t->CrearTabla();
        t->Open();
        if (TAplicacion* a = ObtenerAplicacion())
            if (db::TTablaMemoria* r = a->AbrirFicheroClientDataSet(std::move(t), indice)) return r;
        // The application gave no table. If t still holds the one created above, the window keeps
        // it under index 0, which tells LiberarTablas that there is nothing to close in the
        // application.
        if (t) {
            propio = std::move(t);
            indice = 0;
        } else {
            // Here t was handed over and did not come back, so a new table is made; the lookups
            // then still have a list to work on.
            propio = CrearTablaMemoria(QString(), QStringLiteral("I_COD*,S40_NOM"));
            propio->CrearTabla();
            propio->Open();
        }
        return propio.get();
    };
    FicheroCapitulos = tabla("Capitulos", capitulosPropio_, NFicheroCapitulos);
    FicheroSubCapitulos = tabla("SubCapitulos", subcapitulosPropio_, NFicheroSubCapitulos);
    // The lookup reads the in-memory list instead of the data file named in Campos(). The hours
    // and the materials share one list for chapters and one for subchapters, which is why each
    // button press fills it again.
    const auto enlazar = [this](const char* n, db::TTablaMemoria* t) {
        TEntradaConsulta* c = Controles.Consulta(QString::fromLatin1(n));
        c->FicheroDataSet = t;
        c->CampoEntrada1 = QStringLiteral("COD");
        c->CampoSalida1 = QStringLiteral("NOM");
    };
    enlazar("Capitulo", FicheroCapitulos), enlazar("CapituloMateriales", FicheroCapitulos);
    enlazar("SubCapitulo", FicheroSubCapitulos), enlazar("SubcapituloMateriales", FicheroSubCapitulos);

    // The one-line description or the memo, and the warehouse, by the parameters.
    const bool memo = p.VentasConMemo;
    // Both controls occupy the same place on the page, so exactly one of them is shown.
    // Descripcion keeps its value even while hidden, since DescripcionExtensaExit and
    // CargarArticulo go on filling it.
    Controles["Descripcion"]->setVisible(!memo);
    Controles.Memoria("DescripcionExtensa")->setVisible(memo);
    if (QLabel* l = Controles.Etiquetas.value(QStringLiteral("DescripcionExtensa"))) l->setVisible(memo);
    // A hidden field cannot be filled in by the user, so it must stop being mandatory as well. Its
    // value is set to 1 by ComprobarExistencias and again by Barra1AntesdeGrabar.
    if (!p.SiMultialmacen) {
        Controles["Almacen"]->setVisible(false);
        Controles["Almacen"]->Obligatorio = false;
    }
    // Marks the field whose exit completes a material line; SubcapituloMaterialesExit relies on
    // this. The last field of an hour line depends on the number of concepts and is marked in
    // FormActivate.
    Controles["SubcapituloMateriales"]->UltimoDetalle = true;
    Cuaderno->setCurrentIndex(kTrabajo);

    SeleccionArticulo = CrearSeleccionArticulo(
        this, QStringLiteral("LIN(1),ART(80/Codigo),REF(150/Ref. Proveedor),BAR(115/Cod. Barras),NOM(340/Descripcion) "));

    // CerrarVentana runs first because the answer in a is read after it. The lists are released
    // only if the window is really going away; with another answer it still needs them.
    OnClose = [this](QWidget* s, TCloseAction& a) {
        CerrarVentana(s, a);
        if (a == caFree) LiberarTablas();
    };
    Barra1->OnCuaderno = [this](QObject*, unsigned char pg) { Barra1Cuaderno(pg); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool&) { Barra1AntesdeGrabar(); };
    Controles["Trabajador"]->OnSalidaconCambio = [this](QObject*) { TrabajadorSalidaconCambio(); };
    // The button handlers refill the shared list for the work and chapter on screen at that
    // moment, so a list left by the other page or by another work is replaced.
    Controles.Consulta("Capitulo")->OnPulsaBoton = [this](QObject*) { CapituloPulsaBoton(); };
    Controles.Consulta("CapituloMateriales")->OnPulsaBoton = [this](QObject*) { CapituloPulsaBoton(); };
    Controles.Consulta("SubCapitulo")->OnPulsaBoton = [this](QObject*) { SubCapituloPulsaBoton(false); };
    Controles.Consulta("SubcapituloMateriales")->OnPulsaBoton = [this](QObject*) { SubCapituloPulsaBoton(true); };
    Controles["Capitulo"]->OnSalidaconCambio = [this](QObject*) { CapituloSalidaconCambio(false); };
    Controles["CapituloMateriales"]->OnSalidaconCambio = [this](QObject*) { CapituloSalidaconCambio(true); };
    Controles["SubCapitulo"]->OnSalidaconCambio = [this](QObject*) { SubCapituloSalidaconCambio(); };
    Controles["SubcapituloMateriales"]->OnExit = [this](QObject*) { SubcapituloMaterialesExit(); };
    Controles["ProductoAux"]->OnSalidaconCambio = [this](QObject*) { ProductoAuxSalidaconCambio(); };
    // The filter covers only what the list offers. A code typed by hand does not pass through it,
    // so CargarArticulo tests NOACT again.
    Controles.Consulta("Producto")->OnPulsaBoton = [this](QObject*) {
        Controles.Consulta("Producto")->SQLGrid = QStringLiteral("NOACT='' OR NOACT IS NULL");
    };
    Controles["Producto"]->OnSalidaconCambio = [this](QObject*) { ProductoSalidaconCambio(); };
    Controles.Memoria("DescripcionExtensa")->OnExit = [this](QObject*) { DescripcionExtensaExit(); };
    Controles["Unidades"]->OnSalidaconCambio = [this](QObject*) { UnidadesSalidaconCambio(); };
}

// Covers a window destroyed without passing through OnClose. After a normal close this second call
// finds null pointers and zero indexes and does nothing more.
TF69::~TF69() { LiberarTablas(); }

// May be called more than once: each step leaves its pointer null and its index 0, and the methods
// that fill the lists return at once on a null pointer.
void TF69::LiberarTablas() {
    TAplicacion* a = ObtenerAplicacion();
    for (auto [t, n] : {std::pair{&FicheroCapitulos, &NFicheroCapitulos}, {&FicheroSubCapitulos, &NFicheroSubCapitulos}}) {
        // Only a table registered in the application, with an index other than 0, is closed there;
        // one owned by the window is destroyed by the resets at the end.
        if (*t && a && *n != 0) a->CerrarFicheroClientDataSet(*t, *n);
        *t = nullptr;
        *n = 0;
    }
    // The lookups drop their pointers before the window's own tables are destroyed, so none is
    // left pointing to a deleted list.
    for (const char* c : {"Capitulo", "CapituloMateriales", "SubCapitulo", "SubcapituloMateriales"})
        if (TEntradaConsulta* q = Controles.Consultas.value(QString::fromLatin1(c))) q->FicheroDataSet = nullptr;
    capitulosPropio_.reset();
    subcapitulosPropio_.reset();
}

// A show event can come several times in a window's life. PrimerPaso lets only the first one
// through, so showing the window again does not put today's date over the report being typed.
void TF69::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (PrimerPaso) return;
    PrimerPaso = true;
    FormActivate();
}

// Prepares what depends on the company's data. A read error in either block is reported and the
// window still opens, with the warnings off or with the concepts obtained so far.
void TF69::FormActivate() {
    ComprobarStock = ComprobarStockMIN = false;
    try {
        if (LeerRegistro1(16, 1)) {
            ComprobarStock = campo::Marca(16, "AVIEXI");
            ComprobarStockMIN = campo::Marca(16, "AVISMI");
        }
    } catch (const db::ErrorBD& e) {
        // The stock warnings stay off; the user is told why.
        ui::Avisos().Aviso(QStringLiteral("No se han podido leer los parámetros de la empresa"), e.Mensaje());
    }
    // The concepts in code order: the k-th names column UNIk; an eleventh has none.
    Conceptos.fill(0);
    // Conceptos and NumeroConceptos are reset before reading, so entries beyond the count stay 0
    // whatever the query returns.
    NumeroConceptos = 0;
    QStringList titulos;
    try {
        auto q = AbrirConsultaFichero(60, QStringLiteral("COD"), QStringLiteral("COD,TIT"), QString());
        // The query may be null, and the limit of 10 matches the columns UNI1 to UNI10. Codes and
        // titles are stored in step, so position k means the same concept in Conceptos, in titulos
        // and in the fields.
        for (; q && !q->Eof() && NumeroConceptos < 10; q->Next()) {
            Conceptos[size_t(NumeroConceptos++)] = q->Valor("COD").toInt();
            titulos << q->Valor("TIT").toString().trimmed();
        }
        CerrarConsulta(q);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se han podido leer los conceptos"), e.Mensaje());
    }
    // All ten fields are visited so that the unused ones are hidden. With 3 concepts, Uni1 to Uni3
    // are visible, Uni3 closes the line and the group is 216 wide. With none, the group disappears
    // and Numero closes the line instead.
    for (int k = 0; k < 10; ++k) {
        TEntrada* u = Controles[QStringLiteral("Uni%1").arg(k + 1)];
        u->UltimoDetalle = NumeroConceptos > 0 && k == NumeroConceptos - 1;
        u->setVisible(k < NumeroConceptos);
        if (k < NumeroConceptos) {
            u->SetCentrarTitulo(true);
            u->SetTitulo(titulos[k]);
        }
    }
    QFrame* grupo = Controles.Grupo("Conceptos");
    grupo->setVisible(NumeroConceptos > 0);
    if (NumeroConceptos > 0) grupo->setFixedWidth(NumeroConceptos * 72);
    Controles["Numero"]->UltimoDetalle = NumeroConceptos == 0;
    Controles["Fecha"]->SetValor(Hoy());
    // A report starts at its key, whatever page the notebook opened on.
    Controles["Fecha"]->setFocus();
}

// Runs when the bar reports a page change, so the tab buttons are brought into line with the page
// however it was reached. The focus then goes to the first field the user types in on that page.
void TF69::Barra1Cuaderno(int Pagina) {
    for (size_t i = 0; i < Pestanas.size(); ++i) Pestanas[i]->setChecked(int(i) == Pagina);
    if (Pagina == kTrabajo) Controles["Trabajador"]->setFocus();
    else if (Pagina == kMateriales) Controles["ProductoAux"]->setFocus();
}

// Without several warehouses the user never sees the warehouse field, so each material line
// receives warehouse 1 just before the report is saved. With them, the choice on each line is
// respected.
void TF69::Barra1AntesdeGrabar() {
    if (ParametrosActual().SiMultialmacen) return;
    db::TTablaMemoria* d = Barra1->FicheroDetalle[2].get();
    if (!d || !d->Active()) return;
    QStringList claves;
    {
        // The keys are gathered first and the lines changed afterwards, so the walk does not run
        // over rows that are being modified. The clone does the walking and is gone before the
        // changes begin.
        auto c = d->ClonarCursor();
        for (c->First(); !c->Eof(); c->Next())
            claves << QStringList{c->Valor("FEC").toString(), c->Valor("OBR").toString(), c->Valor("LIN").toString()}.join(kSep);
    }
    for (const QString& k : claves) Barra1->AsignarCamposDetalle(2, k, QStringLiteral("ALM"), QStringLiteral("1"));
}

// The worker's own category replaces whatever was in the field, and the focus jumps past it to the
// chapter. The user can go back and change it for this line. With 0 or an unknown worker nothing
// moves.
void TF69::TrabajadorSalidaconCambio() {
    const int t = Controles["Trabajador"]->Valor().toInt();
    if (t == 0 || !LeerRegistro1(67, t)) return;
    Controles["Categoria"]->SetValor(campo::Ent(67, "CAT"));
    Controles["Capitulo"]->setFocus();
}

// Fills Tabla with the chapters of Obra or, if Subcapitulos is true, with the subchapters of one
// chapter; Capitulo is ignored in the first case. Database errors pass to the caller, which shows
// them.
void TF69::LlenarCapitulos(db::TTablaMemoria& Tabla, int Obra, int Capitulo, bool Subcapitulos) {
    // Emptied before the query, so that if reading fails the list is left empty instead of showing
    // another work's chapters.
    Tabla.Vaciar();
    const TablaFichero f = AbrirTablaFichero(Subcapitulos ? 32 : 31);
    QString sql = QStringLiteral("SELECT ") + f.Col(Subcapitulos ? "SUB" : "CAP") + QStringLiteral(", ") + f.Col("NOM") +
                  QStringLiteral(" FROM ") + f.Nombre + QStringLiteral(" WHERE ") + f.Col("OBR") + QStringLiteral(" = ?");
    // The values go in the order of the question marks in the statement: the work first, then the
    // chapter if that condition is added.
    QVariantList v{Obra};
    if (Subcapitulos) {
        sql += QStringLiteral(" AND ") + f.Col("CAP") + QStringLiteral(" = ?");
        v << Capitulo;
    }
    sql += QStringLiteral(" ORDER BY ") + f.Col(Subcapitulos ? "SUB" : "CAP");
    for (const QVariantList& r : f.Filas(sql, v)) {
        Tabla.Append();
        Tabla.SetValor(QStringLiteral("COD"), EnteroDe(r.value(0)));
        Tabla.SetValor(QStringLiteral("NOM"), TextoDe(r.value(1)));
        Tabla.Post();
    }
    Tabla.First();
}

// Fills the list each time the button is pressed, as the work may have changed since the last
// time. An error is shown here and the list stays empty.
void TF69::CapituloPulsaBoton() {
    if (!FicheroCapitulos) return;
    try {
        LlenarCapitulos(*FicheroCapitulos, Controles["Obra"]->Valor().toInt(), 0, false);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se han podido leer los capítulos de la obra"), e.Mensaje());
    }
}

// Materiales tells which page asked, and so which of the two chapter fields limits the list; the
// destination table is the same for both.
void TF69::SubCapituloPulsaBoton(bool Materiales) {
    if (!FicheroSubCapitulos) return;
    const int cap = Controles[Materiales ? QStringLiteral("CapituloMateriales") : QStringLiteral("Capitulo")]->Valor().toInt();
    try {
        LlenarCapitulos(*FicheroSubCapitulos, Controles["Obra"]->Valor().toInt(), cap, true);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se han podido leer los subcapítulos de la obra"), e.Mensaje());
    }
}

void TF69::CapituloSalidaconCambio(bool Materiales) {
    TEntrada* cap = Controles[Materiales ? QStringLiteral("CapituloMateriales") : QStringLiteral("Capitulo")];
    TEntrada* sub = Controles[Materiales ? QStringLiteral("SubcapituloMateriales") : QStringLiteral("SubCapitulo")];
    // A subchapter number has meaning only within its chapter, so a change to another defined
    // chapter clears it.
    if (LeerRegistro2(31, Controles["Obra"]->Valor().toInt(), cap->Valor().toInt())) {
        sub->SetValor(0);
        return;
    }
    // An undefined chapter is a question, not a prohibition: if the user confirms, the number
    // stays as typed. If not, it goes back to 0 and the focus returns to it.
    if (ui::Avisos().Confirmar(QStringLiteral("El capitulo indicado no existe definido en la obra"), kContinuar, false)) return;
    cap->SetValor(0);
    cap->setFocus();
}

// Returns true when the subchapter may stay, either because it is defined for that work and
// chapter or because the user accepts it anyway. On false the field has already been set to 0 and
// has the focus again.
bool TF69::PreguntarSubcapitulo(const char* Campo, const char* CampoCapitulo) {
    TEntrada* sub = Controles[QString::fromLatin1(Campo)];
    const int obra = Controles["Obra"]->Valor().toInt(), cap = Controles[QString::fromLatin1(CampoCapitulo)]->Valor().toInt();
    if (LeerRegistro3(32, obra, cap, sub->Valor().toInt())) return true;
    if (ui::Avisos().Confirmar(QStringLiteral("El subcapitulo indicado no existe definido en la obra"), kContinuar, false))
        return true;
    sub->SetValor(0);
    sub->setFocus();
    return false;
}

// The result is not needed here: this is not the field that completes an hour line, so there is no
// storing to hold back.
void TF69::SubCapituloSalidaconCambio() { PreguntarSubcapitulo("SubCapitulo", "Capitulo"); }

void TF69::SubcapituloMaterialesExit() {
    TEntrada* sub = Controles["SubcapituloMateriales"];
    // The bar stores the line as its last field is left (after this exit):
    // a refused subchapter keeps the line open on it instead.
    if (!envuelto_ && sub->OnSalidaDetalle) {
        envuelto_ = true;
        // The wrapper keeps a copy of the bar's handler and swallows a single call: one with Como
        // true after a refusal. It clears the mark as it does so, and any other call goes on to
        // the bar unchanged.
        sub->OnSalidaDetalle = [this, original = sub->OnSalidaDetalle](QObject* s, bool Como) {
            if (Como && noCompletar_) {
                noCompletar_ = false;
                return;
            }
            original(s, Como);
        };
    }
    // Cleared on every exit, so a refusal whose storing call never arrived cannot hold back a
    // later line.
    noCompletar_ = false;
    // Subchapter 0 means that none was given, and a line without an article is not questioned
    // either; in both cases the bar goes on as usual.
    if (sub->Valor().toInt() == 0 || Controles["Producto"]->Valor().toInt() == 0) return;
    noCompletar_ = !PreguntarSubcapitulo("SubcapituloMateriales", "CapituloMateriales");
}

// The record of file 9 must be read before CargarArticulo, which takes its fields from it. If the
// article is not found, only its code is left on screen.
void TF69::ArticuloElegido(int Articulo) {
    Controles["Producto"]->SetValor(Articulo);
    if (LeerRegistro1(9, Articulo)) CargarArticulo();
}

void TF69::ProductoAuxSalidaconCambio() {
    TEntrada* aux = Controles["ProductoAux"];
    const QString texto = aux->Text().trimmed();
    if (texto.isEmpty()) return;
    bool noCodificado = false, elegido = false;
    // Turns the typed text into an article code, through the selection list where needed. A result
    // of 0 has two meanings, told apart by noCodificado: no such article, or a list closed without
    // choosing. Both return the focus to the field, but only the second clears the text.
    const int art = ArticuloDelTexto(texto, *SeleccionArticulo, FicSeleccionArt, QStringLiteral("FicSeleccionArt_18"),
                                     noCodificado, elegido, 0, false, QStringLiteral("I_LIN*,I_ART,S20_REF,S16_BAR,S50_NOM"));
    if (art == 0) {
        if (noCodificado) {
            ui::Avisos().Aviso(QStringLiteral("Producto no codificado"), QString());
        } else {
            // The list was closed without a choice.
            aux->SetValor(QString());
        }
        aux->setFocus();
        return;
    }
    // After a choice from the list the typed text may be just a fragment, so the code chosen
    // replaces it. Text that led straight to an article is left as the user wrote it.
    if (elegido) aux->SetValor(QString::number(art));
    ArticuloElegido(art);
}

// The route for an article picked through the lookup: its code is copied to the visible article
// field, and the rest of the line is filled as for a typed one. The warning is given only if that
// field holds text, so leaving everything empty is silent.
void TF69::ProductoSalidaconCambio() {
    const int art = Controles["Producto"]->Valor().toInt();
    if (art != 0 && LeerRegistro1(9, art)) {
        Controles["ProductoAux"]->SetValor(QString::number(art));
        CargarArticulo();
        return;
    }
    if (!Controles["ProductoAux"]->Text().trimmed().isEmpty())
        ui::Avisos().Aviso(QStringLiteral("Producto no codificado"), QString());
}

// Fills the line from the article record that the caller has just read from file 9, then decides
// where the user goes on typing.
void TF69::CargarArticulo() {
    const RParametrosActual& p = ParametrosActual();
    const QString nombre = campo::Txt(9, "NOM").trimmed();
    const bool inactivo = campo::Marca(9, "NOACT"), manual = campo::Marca(9, "ARTMAN");
    QString extensa;
    LeerCampoMemo(9, QStringLiteral("DESEXT"), extensa);
    extensa = extensa.trimmed();
    TMemoria* memo = Controles.Memoria("DescripcionExtensa");
    TEntrada* descripcion = Controles["Descripcion"];
    // Three ways to describe the line. For an article named "Puerta" with the long text "Roble"
    // and "2 m" on two lines: without memo, Descripcion takes "Puerta"; with only the long text,
    // the memo takes both lines and Descripcion "Roble"; otherwise the memo has "Puerta" above the
    // two lines and Descripcion "Puerta". Where the long text is empty, the name stands in for it.
    if (!p.VentasConMemo) {
        descripcion->SetValor(nombre);
    } else if (p.SoloDesExtensa && !extensa.isEmpty()) {
        memo->SetText(extensa);
        // Descripcion is a single line of up to 50 characters, so it receives the first line cut
        // to that length.
        descripcion->SetValor(extensa.section(QLatin1Char('\n'), 0, 0).left(50));
    } else if (p.SoloDesExtensa) {
        descripcion->SetValor(nombre);
        memo->SetText(nombre);
    } else {
        descripcion->SetValor(nombre);
        memo->SetText(extensa.isEmpty() ? nombre : nombre + QLatin1Char('\n') + extensa);
    }
    // A refusal empties both article fields, so the line does not keep the code, and returns to
    // the article entry without reaching the focus rules below.
    if (inactivo && !ui::Avisos().Confirmar(QStringLiteral("El artículo seleccionado no se encuentra activo"),
                                            QStringLiteral("¿Desea seleccionarlo de todos modos?"), false)) {
        Controles["Producto"]->SetValor(0);
        Controles["ProductoAux"]->SetValor(QString());
        Controles["ProductoAux"]->setFocus();
        return;
    }
    // Normally the description is already right and the units come next. An article marked ARTMAN
    // stops first at whichever description control is visible, to have its text written.
    if (!manual) Controles["Unidades"]->setFocus();
    else if (p.VentasConMemo) memo->setFocus();
    else descripcion->setFocus();
}

// Descripcion is mandatory but hidden while the memo is in use, so the memo's first line, cut to
// 50 characters, is copied to it whenever the memo is left.
void TF69::DescripcionExtensaExit() {
    const QString primera = Controles.Memoria("DescripcionExtensa")->toPlainText().section(QLatin1Char('\n'), 0, 0);
    Controles["Descripcion"]->SetValor(primera.left(50));
}

void TF69::UnidadesSalidaconCambio() {
    if (ComprobarStock || ComprobarStockMIN) ComprobarExistencias();
}

// Adds up the article's stock over all warehouses and picks out that of Almacen. With 5 in
// warehouse 1 and 3 in warehouse 2, asking for 2 gives Total 8 and Almacen 3.
TF69::Existencias TF69::ExistenciasLinea(int Articulo, int Fecha, int Almacen) {
    TExistencias ex;
    ExistenciasArticulo(Articulo, Fecha, 0, ex);
    Existencias r;
    // A warehouse the article has no figure in holds nothing of it; with no
    // warehouse at all both figures stay 0.
    for (const RExistencias& e : ex) {
        // Rounded to 4 decimals at each sum, so the binary remainders of decimal quantities do not
        // tip the later comparisons with 0.
        r.Total = Redondear(4, r.Total + e.Exi);
        if (e.Alm == Almacen) r.Almacen = e.Exi;
    }
    return r;
}

// Warns when the units of the material line would leave too little stock. The user may accept each
// warning; refusing one sets the units to 0 and returns to them.
void TF69::ComprobarExistencias() {
    const RParametrosActual& p = ParametrosActual();
    TEntrada* unidades = Controles["Unidades"];
    const int art = Controles["Producto"]->Valor().toInt();
    const double uni = unidades->Valor().toDouble();
    if (art == 0 || uni == 0) return;
    // The stock is looked up by warehouse, so the hidden field needs its value now, not just when
    // the report is saved.
    if (!p.SiMultialmacen) Controles["Almacen"]->SetValor(1);
    const int almacen = Controles["Almacen"]->Valor().toInt();
    const int fecha = Controles["Fecha"]->Valor().toInt(), obra = Controles["Obra"]->Valor().toInt();
    const int linea = Controles["LineaDet2"]->Valor().toInt();
    Existencias ex;
    // What saving this line adds to the article's exits: its units on screen
    // less those of the same line as stored, already counted in the stock.
    double q = uni;
    try {
        ex = ExistenciasLinea(art, fecha, almacen);
        // With 10 units on screen and 4 stored, q is 6. A new line finds no row and q stays at 10.
        // The search includes the article: if the line held a different one, its stored units say
        // nothing about this article's stock and are not taken off.
        const TablaFichero t = AbrirTablaFichero(70);
        for (const QVariantList& f :
             t.Filas(QStringLiteral("SELECT ") + t.Col("UNI") + QStringLiteral(" FROM ") + t.Nombre + QStringLiteral(" WHERE ") +
                         t.Col("FEC") + QStringLiteral(" = ? AND ") + t.Col("OBR") + QStringLiteral(" = ? AND ") + t.Col("LIN") +
                         QStringLiteral(" = ? AND ") + t.Col("ART") + QStringLiteral(" = ?"),
                     {fecha, obra, linea, art}))
            q = Redondear(4, q - RealDe(f.value(0)));
    } catch (const db::ErrorBD& e) {
        // Without figures there is nothing to compare, so the units stay as typed and no question
        // is asked.
        ui::Avisos().Aviso(QStringLiteral("No se han podido calcular las existencias del producto"), e.Mensaje());
        return;
    }
    bool cero = false;
    // With 5 in the warehouse, 8 in total and q = 6, the warehouse falls to -1 but the total stays
    // at 2, so the message says that other warehouses have enough. With a total of 5 it would
    // speak of the product's stock as a whole.
    if (ComprobarStock && Redondear(4, ex.Almacen - q) < 0) {
        const bool otros = Redondear(4, ex.Total - q) >= 0;
        if (!ui::Avisos().Confirmar(otros ? QStringLiteral("No hay Unidades suficientes en el almacén indicado")
                                          : QStringLiteral("Unidades por debajo de las existencias del producto"),
                                    otros ? QStringLiteral("pero si en otros almacenes, ¿Confirma continuar?")
                                          : QStringLiteral("¿Confirma continuar?"),
                                    false))
            cero = true;
    }
    // Not asked once the first question has been refused, as the units are already going to 0. The
    // minimum is kept per warehouse in file 125 or per article in file 9; if the record is not
    // found it counts as 0.
    if (!cero && ComprobarStockMIN) {
        double minimo = 0;
        if (p.SiMultialmacen) {
            if (LeerRegistro2(125, art, almacen)) minimo = campo::Rea(125, "SMIN");
        } else if (LeerRegistro1(9, art)) {
            minimo = campo::Rea(9, "SMIN");
        }
        // Reaching the minimum exactly is accepted: with 10 in stock and a minimum of 4, q = 6
        // passes and q = 7 asks. A user who accepted the first question can still be asked this
        // one.
        if (Redondear(4, ex.Almacen - q) < minimo &&
            !ui::Avisos().Confirmar(QStringLiteral("Unidades por debajo del stock mínimo del producto"),
                                    QStringLiteral("¿Confirma continuar la venta?"), false))
            cero = true;
    }
    if (!cero) return;
    unidades->SetValor(0.0);
    unidades->setFocus();
}

}  // namespace vkt
