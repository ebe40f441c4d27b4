/*
 * Edits a work: its header record in data file 64 and, through detail bars, its chapters,
 * materials and estimated hours, each page with its own grid. Subchapters go another way: those of
 * the whole work sit in the map Subcapitulos, and the grid shows the ones of the chapter in focus.
 * CapituloAnterior tells which chapter the grid's rows belong to, so the rows must be put back in
 * the map before the grid is emptied or refilled. Saving rewrites data file 32 from that map. The
 * printer button saves first and, after the commit, gathers the stored rows into memory tables for
 * the report.
 */
#include "works/TF67.h"

#include <QTabWidget>

#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/OperacionesCondicion.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "masters/SeleccionArticulo.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "reporting/EjecutorModelos.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "works/MarcoObras.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// Page numbers of the notebook. They follow the order of the titles given to CrearMarcoObra and of
// the focus list in OnCuaderno, so the three change together.
constexpr int kObras = 0, kCapitulos = 1, kMateriales = 2, kHoras = 3, kNotas = 4;
// Separates the parts of a composed text: the values of a detail key in Lista, and the two
// conditions in MotivoObraEnUso.
const QChar kSep(0x00FF);

// Button number 5 is the value that Barra1->OnFuncion tests for before it prints.
const BotonesBarra kBotonesObra{1, 2, 0, 3,
                                {{1, "Diskette", "Grabar registro"},
                                 {2, "Borrado", "Borrar registro"},
                                 {3, "Nuevo", "Insertar nuevo registro"},
                                 {5, "Impresora", "Imprimir Resumen"}}};
const BotonesBarra kBotonesLineas{0, 1, 0, 2, {{1, "Borrado", "Borrar registro"}, {2, "Nuevo", "Insertar nuevo registro"}}};

const QString kSeleccionar = QString::fromUtf8("¿Desea seleccionarlo de todos modos?");

QString Lista(const QStringList& l) { return l.join(kSep); }
// Up to 15 significant digits, with a point as decimal mark whatever the locale: 12.5 gives "12.5"
// and 0.1 gives "0.1", without the binary tail that 17 digits would show.
QString TextoNum(double v) { return QString::number(v, 'g', 15); }

// Reads the record first because campo::Marca looks at the record just read for that data file.
// Code 0 (nothing chosen) and a code without a record both count as active, so neither raises the
// question.
bool Inactivo(int Fichero, int Codigo) {
    if (Codigo == 0) return false;
    try {
        return LeerRegistro1(Fichero, Codigo) && campo::Marca(Fichero, "NOACT");
    } catch (const db::ErrorBD&) {
        // Only a question hangs on it: a record that cannot be read is not
        // asked about, and the save reads it again and reports what fails.
        return false;
    }
}

// Whether data file Fichero holds a row under Condicion; a file the
// installation lacks holds none.
bool HayFilas(int Fichero, const QString& Condicion) {
    // Declared outside the try because the result is still needed after it.
    std::unique_ptr<db::TDataSet> q;
    try {
        q = AbrirConsultaFichero(Fichero, QString(), QStringLiteral("*"), Condicion);
    } catch (const db::ErrorBD&) {
        // For the other data files the error goes up to the caller. The delete handler turns it
        // into a reason for refusing, so a work whose documents could not be checked is not
        // deleted.
        if (Fichero == 68) return false;  // work reports: not in every installation
        throw;
    }
    // A null query counts as no rows. The answer is taken before the query is closed.
    const bool hay = q && !q->Eof();
    CerrarConsulta(q);
    return hay;
}

// The work sheet's data sets while it prints, by connection.
db::TDataSet* gMateriales = nullptr;
// The lambdas registered as report connections capture nothing and reach the tables through these
// pointers. They are set just before printing and nulled right after, since the tables themselves
// are locals of ImprimirDetalleObra.
db::TDataSet* gHoras = nullptr;
db::TDataSet* gCapitulos = nullptr;

}  // namespace

// The table is built once, on the first call. In each entry the third value is the number of the
// bar that owns the field (1 header, 3 chapters, 5 subchapters, 2 materials, 4 hours) and the
// fourth its page, -1 for the two header fields that stay outside the pages. Bar numbers must
// agree with those passed to the detalle lambda in the constructor.
const std::vector<CampoFormulario>& TF67::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Codigo", "COD", 1, -1, TeEdit, Entero, 8, "Código", 1, true,
          {64, "NOM", "COD(80),NOM(300),NOM_10_CLI(250/Cliente)", false, true}},
        C{"Nombre", "NOM", 1, -1, TeEdit, Texto, 40, "Nombre", 0, true},
        // "Obras"
        C{"TipoObra", "TIP", 1, kObras, TeEdit, Entero, 3, "Tipo de Obra", 0, true, {61, "DES", "COD(80),DES(300)"}},
        C{"Jefe", "JEF", 1, kObras, TeEdit, Texto, 40, "Jefe de Obra"},
        C{"Encargado", "ENC", 1, kObras, TeEdit, Texto, 40, "Encargado"},
        C{"Entrada2", "FINI", 1, kObras, TeFechaCalendar, Fecha, 8, "Comienzo"},
        C{"Entrada1", "FFIN", 1, kObras, TeFechaCalendar, Fecha, 8, "Finalización"},
        // The customer's name as far as the grid beside it.
        C{"Cliente", "CLI", 1, kObras, TeEdit, Entero, 8, "Cliente", 0, false, {10, "NOM", "COD(90),NOM(250),NOMCOM(250),NIF(110)"}}
            .ConSalida(122),
        // "Capitulos": chapters, data file 31
        C{"ObraCapitulo", "OBR", 3, kCapitulos, TeEdit, Entero, 8, "Obra", 1}.Con(McOculto),
        C{"Capitulo", "CAP", 3, kCapitulos, TeEdit, Entero, 5, "Capitulo", 2, true, {62, "DES", "COD(80),DES(300)", false, true}},
        C{"NombreCapitulo", "NOM", 3, kCapitulos, TeEdit, Texto, 40, "Descripción", 0, true},
        C{"HorasCapitulo", "HOR", 3, kCapitulos, TeEdit, Numero, 10, "Nº Horas"},
        C{"ImporteHoraCapitulo", "IMPHOR", 3, kCapitulos, TeEdit, Importe, 10, "Importe Hora"},
        C{"UnidadesCapitulo", "UNI", 3, kCapitulos, TeEdit, Numero, 10, "Unidades"}.Con(McOculto),
        // the subchapters of the chapter in focus
        C{"ObraSubcapitulo", "OBR", 5, kCapitulos, TeEdit, Entero, 8, "Obra", 1}.Con(McOculto),
        C{"Subcapitulo", "SUB", 5, kCapitulos, TeEdit, Entero, 5, "Subcap.", 2, true,
          {63, "DES", "COD(80),DES(300)", false, true, "Capitulo", "CAP,COD"}},
        C{"NombreSubcapitulo", "NOM", 5, kCapitulos, TeEdit, Texto, 40, "Descripción", 0, true},
        C{"HorasSubcapitulo", "HOR", 5, kCapitulos, TeEdit, Numero, 10, "Nº Horas"},
        C{"ImporteHoraSubcapitulo", "IMPHOR", 5, kCapitulos, TeEdit, Importe, 10, "Importe Hora"},
        C{"UnidadesSubcapitulo", "UNI", 5, kCapitulos, TeEdit, Numero, 10, "Unidades"}.Con(McOculto),
        // "Materiales": data file 65
        C{"ObraMateriales", "OBR", 2, kMateriales, TeEdit, Entero, 8, "Obra", 1}.Con(McOculto),
        C{"LineaMateriales", "LIN", 2, kMateriales, TeEdit, Entero, 4, "Línea", 2}.Con(McOculto),
        C{"ProductoAux", "NUMCLA", 2, kMateriales, TeEdit, Texto, 20, "Artículo"}.Con(McMayusculas),
        C{"Producto", "ART", 2, kMateriales, TeEdit, Entero, 8, "Producto", 0, false, {9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)"}}
            .ConSalida(1),
        C{"Descripcion", "DES", 2, kMateriales, TeEdit, Texto, 50, "Descripción", 0, true},
        C{"DescripcionExtensa", "DESEXT", 2, kMateriales, TeMemo, Texto, 0, "Descripción"},
        C{"Unidades", "UNI", 2, kMateriales, TeEdit, Numero, 10, "Unidades", 0, true},
        // "Horas Estimadas": data file 66
        C{"ObraHorasEstimadas", "OBR", 4, kHoras, TeEdit, Entero, 8, "Obra", 1}.Con(McOculto),
        C{"Categoria", "CAT", 4, kHoras, TeEdit, Entero, 3, "Categoría", 2, true, {59, "NOM", "COD(80),NOM(300)"}},
        C{"HorasEstimadas", "HORA", 4, kHoras, TeEdit, Numero, 10, "Nº de Horas", 0, true},
        // "Notas"
        C{"Memoria1", "OBS", 1, kNotas, TeMemo, Texto, 0, "Notas"},
    };
    return t;
}

// The order matters: the frame gives the bars and pages, the detail bars hang from Barra1, the
// fields are created on those pages, and the key fields and handlers come last because they look
// the fields up by name.
TF67::TF67(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F67"));
    setWindowTitle(QString::fromUtf8("Introducción de Obras"));
    resize(1000, 600);
    const MarcoObra m =
        CrearMarcoObra(this, 64, kBotonesObra, {"Obras", "Capitulos", "Materiales", "Horas Estimadas", "Notas"});
    Barra1 = m.Barra, Cuaderno = m.Cuaderno;
    QWidget* cabecera = m.Cabecera;
    QWidget* obras = Cuaderno->widget(kObras);
    auto* tabla1 = new TTabla(obras);
    tabla1->setFixedSize(620, 440);
    // The first element is written as a std::tuple so that the type of the list can be deduced;
    // the braces of the others are then converted to it.
    for (auto [campo, titulo, ancho] : {std::tuple{"COD", "Código", 70}, {"NOM", "Nombre", 220}, {"JEF", "Jefe de Obra", 120},
                                        {"ENC", "Encargado", 120}, {"FINI", "Comienzo", 80}})
        tabla1->AnadirColumna(campo, QString::fromUtf8(titulo), ancho);
    tabla1->Columnas = QStringLiteral("4,F");
    Barra1->SetGrid(tabla1);
    ApilarFilas(obras, {{8, {tabla1}, 360}});

    // The detail bars stand upright at the left of their grids, at the right
    // of their pages' fields.
    const auto detalle = [this](int numero, int fichero, TiposdeBarra tipo, int pagina, int alto,
                                const std::vector<ColumnaLineas>& columnas, const char* formato) {
        return CrearDetalleAlLado(Cuaderno->widget(pagina), Barra1, numero, fichero, tipo, kBotonesLineas, 80, alto,
                                  columnas, formato);
    };
    const auto fila = [](int arriba, const DetalleAlLado& d) {
        return FilaVentana{arriba, {d.Barra, d.Tabla}, kIzquierdaDetalle, 0, 4};
    };
    const DetalleAlLado capitulos = detalle(
        3, 31, Detalle1, kCapitulos, 210,
        {{"CAP", "Capitulo", 70}, {"NOM", "Descripción", 260}, {"HOR", "Nº Horas", 80}, {"IMPHOR", "Importe Hora", 90}},
        "2,N1,3,M1");
    // Created with data file 0, unlike the other three detail bars: its rows have no file of their
    // own to be read from or saved to, and this form moves them in and out through the map.
    const DetalleAlLado subcapitulos = detalle(
        5, 0, Detalle2, kCapitulos, 210,
        {{"SUB", "Subcap.", 70}, {"NOM", "Descripción", 260}, {"HOR", "Nº Horas", 80}, {"IMPHOR", "Importe Hora", 90}},
        "2,N1,3,M1");
    // Both grids share the Capitulos page, the chapters above and the subchapters of the chapter
    // in focus below.
    ApilarFilas(Cuaderno->widget(kCapitulos), {fila(8, capitulos), fila(12, subcapitulos)});
    Barra3 = capitulos.Barra, Barra5 = subcapitulos.Barra;
    // The subchapters live in memory while the work is edited: the save
    // writes all of them to data file 32.
    Barra5->EspecificacionMemoria = QStringLiteral("I_OBR*,I_SUB*,S40_NOM,R_HOR,R_UNI,R_IMPHOR");
    Barra5->NoGrabarDetalle = true;
    Barra5->Ultimo = false;
    Barra3->Ultimo = false;
    const DetalleAlLado materiales =
        detalle(2, 65, Detalle3, kMateriales, 440,
                {{"NUMCLA", "Artículo", 110}, {"DES", "Descripción", 330}, {"UNI", "Unidades", 90}}, "2,N1");
    ApilarFilas(Cuaderno->widget(kMateriales), {fila(8, materiales)});
    Barra2 = materiales.Barra;
    Barra2->Ultimo = true;
    const DetalleAlLado horas =
        detalle(4, 66, Detalle4, kHoras, 440,
                {{"CAT", "Categoria", 70}, {"NOM_59_CAT", "", 260}, {"HORA", "Nº de Horas", 90}}, "1,C(59-NOM),2,N1");
    ApilarFilas(Cuaderno->widget(kHoras), {fila(8, horas)});
    Barra4 = horas.Barra;
    Barra4->Ultimo = false;
    // The index here is the detail's slot, not the number of the bar: Barra5 sits in slot 2 and
    // Barra2 in slot 3. The calls that pass 2, such as BorrarTemporal(2),
    // InsertarRegistroDetalle(2, ...) and FicheroDetalle[2], therefore mean the subchapters and
    // not the materials.
    Barra1->BarraRelacionada[1] = Barra3;
    Barra1->BarraRelacionada[2] = Barra5;
    Barra1->BarraRelacionada[3] = Barra2;
    Barra1->BarraRelacionada[4] = Barra4;

    Controles = CrearCampos(cabecera, Cuaderno, Campos());
    // Names that the code below looks up by text, where the compiler cannot catch a misspelling. A
    // field renamed in Campos() has to be renamed here and in the handlers too.
    Controles.Exigir({"Codigo", "Nombre", "TipoObra", "Cliente", "ObraCapitulo", "Capitulo", "NombreCapitulo",
                      "ObraSubcapitulo", "Subcapitulo", "NombreSubcapitulo", "ObraMateriales", "LineaMateriales",
                      "ProductoAux", "Producto", "Descripcion", "DescripcionExtensa", "Unidades", "ObraHorasEstimadas",
                      "Categoria", "HorasEstimadas", "Memoria1"});
    // Key positions match the key order given in Campos(). In the four details the first key is
    // the work and the second the line's own number: chapter, subchapter, line or category.
    Barra1->SetCampoClave(1, Controles["Codigo"]);
    Barra1->CampoFoco = Controles["Nombre"];
    Barra3->SetCampoClave(1, Controles["ObraCapitulo"]);
    Barra3->SetCampoClave(2, Controles["Capitulo"]);
    Barra3->CampoFoco = Controles["NombreCapitulo"];
    Barra5->SetCampoClave(1, Controles["ObraSubcapitulo"]);
    Barra5->SetCampoClave(2, Controles["Subcapitulo"]);
    Barra5->CampoFoco = Controles["NombreSubcapitulo"];
    Barra2->SetCampoClave(1, Controles["ObraMateriales"]);
    Barra2->SetCampoClave(2, Controles["LineaMateriales"]);
    Barra2->CampoFoco = Controles["ProductoAux"];
    Barra4->SetCampoClave(1, Controles["ObraHorasEstimadas"]);
    Barra4->SetCampoClave(2, Controles["Categoria"]);
    Barra4->CampoFoco = Controles["HorasEstimadas"];
    // The one-line description or the memo, by the program parameter.
    const bool memo = ParametrosActual().VentasConMemo;
    // Both controls exist in either mode and one of them is hidden. The hidden one still gets its
    // value, from AceptarArticulo and, when the memo is in use, from the memo's OnExit.
    Controles["Descripcion"]->setVisible(!memo);
    Controles.Memoria("DescripcionExtensa")->setVisible(memo);
    Cuaderno->setCurrentIndex(0);

    SeleccionArticulo = CrearSeleccionArticulo(
        this, QStringLiteral("LIN(1),ART(80/Codigo),REF(150/Ref. Proveedor),BAR(115/Cod. Barras),NOM(340/Descripcion) "));

    // Loads the subchapters of the whole work at once, so moving between chapters afterwards works
    // on memory and does not query data file 32 again.
    Barra1->OnDespuesdeLeer = [this](QObject*) { LeerSubcapitulosObra(Controles["Codigo"]->Valor().toInt()); };
    // Without this the subchapters of the work shown before would stay in the map and be written
    // under the new work's code on saving.
    Barra1->OnNuevo = [this](QObject*) {
        Subcapitulos.clear();
        Barra1->BorrarTemporal(2);
        CapituloAnterior = 0;
    };
    // Runs as part of the save, while Barra1 has its unit of work; EscribirSubcapitulos uses that
    // unit to put off the printing until after the commit.
    Barra1->OnOtrosProcesos = [this](QObject*) { EscribirSubcapitulos(Controles["Codigo"]->Valor().toInt()); };
    // An empty reason lets the deletion go on. A database error becomes a reason as well, so
    // failing to check blocks the deletion just as a document found does.
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& NoBorrar) {
        QString motivo;
        try {
            motivo = MotivoObraEnUso(Controles["Codigo"]->Valor().toInt(), Controles["Cliente"]->Valor().toInt());
        } catch (const db::ErrorBD& e) {
            motivo = e.Mensaje();
        }
        if (motivo.isEmpty()) return;
        MostrarAviso(QStringLiteral("No se puede borrar la obra"), motivo);
        NoBorrar = true;
    };
    // The subchapters of the work go with it.
    Barra1->OnBorrar = [this](QObject*) {
        // No bar is bound to data file 32, so the deletion of the work has to remove these rows
        // itself. The map is emptied too, so that it holds nothing of the deleted work.
        BorrarRegistrosCondicion(32, QStringLiteral("OBR=") + QString::number(Controles["Codigo"]->Valor().toInt()));
        Subcapitulos.clear();
    };
    // The flag is up just while Grabacion runs. EscribirSubcapitulos sees it during that save and
    // queues the printing, so an ordinary save does not print, and the sheet shows what was stored
    // rather than what is on screen.
    Barra1->OnFuncion = [this](QObject*, unsigned char f) {
        if (f != 5) return;
        Resumen = true;
        Barra1->Grabacion();
        Resumen = false;
    };
    // The first four pages go by the list, in page order. The notes page is apart because its
    // control is a memo and is reached through Controles.Memoria.
    Barra1->OnCuaderno = [this](QObject*, unsigned char pagina) {
        static const char* const foco[] = {"TipoObra", "Capitulo", "ProductoAux", "Categoria"};
        if (pagina < 4) Controles[foco[pagina]]->Foco();
        else Controles.Memoria("Memoria1")->setFocus();
    };

    // The three steps must keep this order. Going from chapter 1 to chapter 2, the grid still
    // holds the rows of 1: they are stored under 1, then the grid is refilled with those of 2, and
    // then CapituloAnterior becomes 2. Loading first would lose what was typed under chapter 1.
    Barra3->OnDespuesdeLeer = [this](QObject*) {
        GuardarSubcapitulos(CapituloAnterior);
        CargarSubcapitulos();
        CapituloAnterior = Controles["Capitulo"]->Valor().toInt();
    };
    // Keeps the rows of the chapter being left and starts with an empty grid. CapituloAnterior
    // stays at 0 until the new line has a number, which the OnExit of Capitulo supplies.
    Barra3->OnNuevo = [this](QObject*) {
        GuardarSubcapitulos(CapituloAnterior);
        Barra1->BorrarTemporal(2);
        CapituloAnterior = 0;
    };
    // Drops the chapter's subchapters from the map and from the grid. Both are needed: rows left
    // in the grid would return to the map at the next GuardarSubcapitulos, and rows left in the
    // map would be written on saving.
    Barra3->OnBorrar = [this](QObject*) {
        for (auto i = Subcapitulos.begin(); i != Subcapitulos.end();)
            i = i.key().first == CapituloAnterior ? Subcapitulos.erase(i) : std::next(i);
        Barra1->BorrarTemporal(2);
    };
    // The chapter is taken on leaving its field: subchapters typed under a
    // chapter line just begun are kept as that chapter's.
    Controles["Capitulo"]->OnExit = [this](QObject*) {
        const int cap = Controles["Capitulo"]->Valor().toInt();
        if (cap != 0 && CapituloAnterior == 0) CapituloAnterior = cap;
    };
    Controles["Capitulo"]->OnSalidaconCambio = [this](QObject*) {
        const int cap = Controles["Capitulo"]->Valor().toInt();
        // The name is proposed just for a line being inserted, so an existing line keeps the name
        // stored with it. If the chapter is not in data file 62, whatever the name field holds
        // stays.
        if (!Barra3->Insertar || cap == 0) return;
        try {
            if (LeerRegistro1(62, cap)) Controles["NombreCapitulo"]->SetValor(campo::Txt(62, "DES").trimmed());
        } catch (const db::ErrorBD& e) {
            ui::Avisos().Aviso(QStringLiteral("No se ha podido leer el capítulo %1").arg(cap), e.Mensaje());
        }
    };
    Controles["Subcapitulo"]->OnSalidaconCambio = [this](QObject*) {
        const int cap = Controles["Capitulo"]->Valor().toInt(), sub = Controles["Subcapitulo"]->Valor().toInt();
        if (!Barra5->Insertar || sub == 0) return;
        try {
            // Subchapters are numbered within their chapter in data file 63, hence the key of two
            // parts: subchapter 1 of chapter 2 and subchapter 1 of chapter 3 are different
            // records.
            if (LeerRegistro2(63, cap, sub)) Controles["NombreSubcapitulo"]->SetValor(campo::Txt(63, "DES").trimmed());
        } catch (const db::ErrorBD& e) {
            ui::Avisos().Aviso(QStringLiteral("No se ha podido leer el subcapítulo %1").arg(sub), e.Mensaje());
        }
    };
    // Limits the lookup grid to customers not marked inactive; an empty mark and a NULL one both
    // count as active. A code typed by hand does not pass through this filter, which is why the
    // field's OnSalidaconCambio asks about it.
    Controles.Consulta("Cliente")->OnPulsaBoton = [this](QObject*) {
        Controles.Consulta("Cliente")->SQLGrid = QStringLiteral("NOACT='' OR NOACT IS NULL");
    };
    Controles["Cliente"]->OnSalidaconCambio = [this](QObject*) {
        TEntrada* c = Controles["Cliente"];
        if (!Inactivo(10, c->Valor().toInt())) return;
        if (ui::Avisos().Confirmar(QStringLiteral("El cliente seleccionado no se encuentra activo"), kSeleccionar, false)) return;
        // On refusal the code goes back to 0, which Inactivo takes as active, so the emptied field
        // raises no second question.
        c->SetValor(0);
        c->Foco();
    };
    Controles["ProductoAux"]->OnSalidaconCambio = [this](QObject*) { ProductoAuxSalidaconCambio(); };
    Controles.Consulta("Producto")->OnPulsaBoton = [this](QObject*) {
        Controles.Consulta("Producto")->SQLGrid = QStringLiteral("NOACT='' OR NOACT IS NULL");
    };
    // The second way to choose an article, by its number. The number is copied to ProductoAux, the
    // column the grid shows, and then follows the same path as an article found from text.
    Controles["Producto"]->OnSalidaconCambio = [this](QObject*) {
        const int art = Controles["Producto"]->Valor().toInt();
        if (art == 0) return;
        Controles["ProductoAux"]->SetValor(QString::number(art));
        AceptarArticulo(art);
    };
    // Keeps DES in step with the memo: its first line, cut to the 50 characters of the field. A
    // first line of 60 characters loses its last 10 there, while the memo keeps them all.
    Controles.Memoria("DescripcionExtensa")->OnExit = [this](QObject*) {
        const QString primera = Controles.Memoria("DescripcionExtensa")->toPlainText().section(QLatin1Char('\n'), 0, 0);
        Controles["Descripcion"]->SetValor(primera.left(50));
    };
}

TF67::~TF67() = default;

// Returns the reason why the work cannot be deleted, or an empty text if none is found. The checks
// stop at the first hit, so a work with both work reports and invoices is reported for its work
// reports. Work 0 has nothing to check.
QString TF67::MotivoObraEnUso(int Obra, int Cliente) {
    if (Obra == 0) return QString();
    const QString n = QString::number(Obra);
    if (HayFilas(68, "OBR=" + n)) return QStringLiteral("La obra tiene partes de trabajo");
    if (HayFilas(96, "OBR=" + n)) return QString::fromUtf8("La obra tiene certificaciones");
    // A document names this work when it is one of the work's customer (or
    // the work has none): the customers' own works share the numbers.
    QString documentos = "OBR=" + n;
    // Work 12 of customer 7 gives two conditions, OBR=12 and CLI=7, joined by kSep; with no
    // customer just OBR=12 is left, and a document of any customer then counts.
    if (Cliente != 0) documentos += kSep + QStringLiteral("CLI=") + QString::number(Cliente);
    for (auto [fichero, clase] : {std::pair{40, "presupuestos"}, {42, "pedidos"}, {17, "albaranes"}, {19, "facturas"}})
        if (HayFilas(fichero, documentos)) return QStringLiteral("La obra figura en %1").arg(QString::fromLatin1(clase));
    return QString();
}

// Map, grid and CapituloAnterior are reset before the query, so that work 0, or a query that
// fails, leaves nothing of the previous work. With CapituloAnterior at 0, the next chapter read
// does not store leftover grid rows under an old number.
void TF67::LeerSubcapitulosObra(int Obra) {
    Subcapitulos.clear();
    Barra1->BorrarTemporal(2);
    CapituloAnterior = 0;
    if (Obra == 0) return;
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(32, QStringLiteral("OBR,CAP,SUB"), QStringLiteral("CAP,SUB,NOM,IMPHOR,HOR,UNI"),
                                                           QStringLiteral("OBR=") + QString::number(Obra));
    for (; q && !q->Eof(); q->Next())
        Subcapitulos.insert({q->Valor("CAP").toInt(), q->Valor("SUB").toInt()},
                            {q->Valor("NOM").toString().trimmed(), q->Valor("IMPHOR").toDouble(), q->Valor("HOR").toDouble(),
                             q->Valor("UNI").toDouble()});
    CerrarConsulta(q);
}

// Replaces the map's entries for the chapter with the rows now in the grid. Chapter 0 means that
// no chapter owns the grid yet, and nothing is touched.
void TF67::GuardarSubcapitulos(int Capitulo) {
    if (Capitulo == 0) return;
    // The old entries go first, so a subchapter deleted in the grid also leaves the map instead of
    // surviving until the save.
    for (auto i = Subcapitulos.begin(); i != Subcapitulos.end();) i = i.key().first == Capitulo ? Subcapitulos.erase(i) : std::next(i);
    db::TTablaMemoria* d = Barra1->FicheroDetalle[2].get();
    if (!d) return;
    // The walk uses a cloned cursor instead of moving the table's own, which belongs to the grid
    // being edited.
    auto c = d->ClonarCursor();
    for (c->First(); !c->Eof(); c->Next()) {
        const int sub = c->Valor("SUB").toInt();
        // A line begun but not yet numbered has no key to be stored under.
        if (sub == 0) continue;
        Subcapitulos.insert({Capitulo, sub}, {c->Valor("NOM").toString().trimmed(), c->Valor("IMPHOR").toDouble(),
                                              c->Valor("HOR").toDouble(), c->Valor("UNI").toDouble()});
    }
}

// The reverse of GuardarSubcapitulos: empties the grid and fills it with the map's entries for the
// chapter on screen. The caller must have stored the former rows already, because they are
// discarded here.
void TF67::CargarSubcapitulos() {
    Barra1->BorrarTemporal(2);
    const int cap = Controles["Capitulo"]->Valor().toInt(), obra = Controles["Codigo"]->Valor().toInt();
    for (auto i = Subcapitulos.cbegin(); i != Subcapitulos.cend(); ++i) {
        if (i.key().first != cap) continue;
        // The grid's key is work and subchapter, without the chapter: subchapter 3 of work 12 has
        // the values 12 and 3 whatever its chapter. Rows of two chapters can therefore not share
        // the grid, and their chapter has to be remembered in CapituloAnterior.
        const QString clave = Lista({QString::number(obra), QString::number(i.key().second)});
        Barra1->InsertarRegistroDetalle(2, clave);
        Barra1->AsignarCamposDetalle(2, clave, QStringLiteral("NOM,IMPHOR,HOR,UNI"),
                                     QStringList{i->Nombre, TextoNum(i->ImporteHora), TextoNum(i->Horas),
                                                 TextoNum(i->Unidades)});
    }
}

// Deletes the work's stored subchapters and inserts the whole map again, so removed ones disappear
// without tracking changes one by one. The grid must be put into the map before the loop, or the
// last edits to the chapter in focus would not be written.
void TF67::EscribirSubcapitulos(int Obra) {
    BorrarRegistrosCondicion(32, QStringLiteral("OBR=") + QString::number(Obra));
    // The grid's subchapters belong to the chapter they were typed under.
    GuardarSubcapitulos(CapituloAnterior != 0 ? CapituloAnterior : Controles["Capitulo"]->Valor().toInt());
    for (auto i = Subcapitulos.cbegin(); i != Subcapitulos.cend(); ++i) {
        const QStringList clave = {QString::number(Obra), QString::number(i.key().first),
                                   QString::number(i.key().second)};
        // The row is created with its key alone (work, chapter, subchapter), and the next call
        // fills the other columns of that same row.
        InsertarRegistroComprobado(32, clave);
        ModificarRegistroComprobado(32, clave, QStringLiteral("NOM,IMPHOR,HOR,UNI"),
                                    {i->Nombre, TextoNum(i->ImporteHora), TextoNum(i->Horas), TextoNum(i->Unidades)});
    }
    // The work sheet prints the stored work: after the commit.
    if (Resumen && Barra1->Unidad())
        Barra1->Unidad()->Despues([this, Obra] { ImprimirDetalleObra(Obra); }, QStringLiteral("no se ha podido imprimir la obra"));
}

// Empties number, text and both descriptions together, so no part of a refused article stays in
// the line, and returns to the field where the search starts.
void TF67::LimpiarArticulo() {
    Controles["Producto"]->SetValor(0);
    Controles["ProductoAux"]->SetValor(QString());
    Controles["Descripcion"]->SetValor(QString());
    Controles.Memoria("DescripcionExtensa")->SetText(QString());
    Controles["ProductoAux"]->Foco();
}

// The common end of both ways of choosing an article. Inactive articles need a confirmation, and a
// refusal or a failed read empties the line. A number without a record is kept with empty
// descriptions.
void TF67::AceptarArticulo(int Articulo) {
    if (Inactivo(9, Articulo) &&
        !ui::Avisos().Confirmar(QStringLiteral("El artículo seleccionado no se encuentra activo"), kSeleccionar, false)) {
        LimpiarArticulo();
        return;
    }
    // Everything is read before the fields are touched, so a read that fails halfway does not
    // leave the line with the name of one article and the text of another.
    QString nombre, extensa;
    try {
        if (LeerRegistro1(9, Articulo)) {
            nombre = campo::Txt(9, "NOM").trimmed();
            // Takes the memo of the record just read from data file 9, so it has to follow
            // LeerRegistro1.
            LeerCampoMemo(9, QStringLiteral("DESEXT"), extensa);
        }
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido leer el artículo %1").arg(Articulo), e.Mensaje());
        LimpiarArticulo();
        return;
    }
    Controles["Producto"]->SetValor(Articulo);
    Controles["Descripcion"]->SetValor(nombre);
    // The name has to be the first line of the memo, because the memo's OnExit copies that line
    // back to Descripcion. An article named "Tubo" with the long text "Cobre" gives two lines,
    // "Tubo" and "Cobre"; without a long text just "Tubo".
    Controles.Memoria("DescripcionExtensa")->SetText(extensa.trimmed().isEmpty() ? nombre : nombre + QLatin1Char('\n') + extensa);
    // The focus goes to whichever of the two descriptions the same parameter made visible in the
    // constructor.
    if (ParametrosActual().VentasConMemo) Controles.Memoria("DescripcionExtensa")->setFocus();
    else Controles["Descripcion"]->Foco();
}

// Turns the typed text into an article. The number is cleared first, so emptying the text leaves a
// line without an article but with its description, and a failed search cannot keep the former
// number.
void TF67::ProductoAuxSalidaconCambio() {
    Controles["Producto"]->SetValor(0);
    const QString texto = Controles["ProductoAux"]->Text().trimmed();
    if (texto.isEmpty()) return;
    bool noCodificado = false, elegido = false;
    const int art = ArticuloDelTexto(texto, *SeleccionArticulo, FicSeleccionArt, QStringLiteral("FicSeleccionArt_67"),
                                     noCodificado, elegido, 0, false, QStringLiteral("I_LIN*,I_ART,S20_REF,S16_BAR,S50_NOM"));
    // No article came out of the text. The notice appears just when the text is reported as not
    // coded; in either case the line is emptied.
    if (art == 0) {
        if (noCodificado) MostrarAviso(QStringLiteral("Producto no codificado"), QString());
        LimpiarArticulo();
        return;
    }
    // An article picked from the selection replaces the typed text by its number; otherwise the
    // text stays as typed.
    if (elegido) Controles["ProductoAux"]->SetValor(QString::number(art));
    AceptarArticulo(art);
}

// Gathers the stored work into three memory tables, builds the heading labels and then runs the
// report on them. Returns false if a read fails, the report cannot be loaded or the printing
// raises a database error.
bool TF67::ImprimirDetalleObra(int Obra) {
    const QString o = QStringLiteral("OBR=") + QString::number(Obra);
    // Chapters and subchapters share this table, so its key is a text that can hold both "1" and
    // "1.2". The amounts are texts as well, already formatted for the sheet.
    auto capitulos = CrearTablaMemoria(QStringLiteral("DetalleObra91"), QStringLiteral("S20_CAP*,S40_NOM,S20_HOR,S20_UNI,S20_IMPHOR"));
    auto materiales = CrearTablaMemoria(QStringLiteral("DetalleObra89"), QStringLiteral("I_LIN*,I_ART,S20_UNI,M_DESEXT"));
    auto horas = CrearTablaMemoria(QStringLiteral("DetalleObra90"), QStringLiteral("I_LIN*,S20_HORA,S40_DES"));
    for (auto* t : {capitulos.get(), materiales.get(), horas.get()}) t->Open();
    NoSeguir = false;
    AbrirMensaje(QStringLiteral("Procesando datos...."), true);
    // Shows the progress and tells whether to go on. NoSeguir stays set once ActualizarMensaje
    // returns true, which ends the current loop and skips the lists that follow.
    const auto avanzar = [this](const QString& texto) {
        if (ActualizarMensaje(texto)) NoSeguir = true;
        return !NoSeguir;
    };
    // Adds one row for a chapter or a subchapter alike: both queries bring the same column names,
    // and the key is the part that differs.
    const auto capitulo = [&](const QString& clave, db::TDataSet& q) {
        capitulos->Append();
        capitulos->SetValor(QStringLiteral("CAP"), clave);
        capitulos->SetValor(QStringLiteral("NOM"), q.Valor("NOM").toString().trimmed());
        capitulos->SetValor(QStringLiteral("HOR"), FormatearImporte(q.Valor("HOR").toDouble()));
        capitulos->SetValor(QStringLiteral("UNI"), FormatearImporte(q.Valor("UNI").toDouble()));
        capitulos->SetValor(QStringLiteral("IMPHOR"), ImporteTexto(true, q.Valor("IMPHOR").toDouble()));
        capitulos->Post();
    };
    try {
        auto q = AbrirConsultaFichero(31, QStringLiteral("CAP"), QStringLiteral("CAP,NOM,HOR,UNI,IMPHOR"), o);
        for (; q && !q->Eof() && !NoSeguir; q->Next()) {
            const QString cap = q->Valor("CAP").toString();
            if (!avanzar(QString::fromUtf8("Capítulo: ") + cap + u' ' + q->Valor("NOM").toString().trimmed())) break;
            capitulo(cap, *q);
        }
        CerrarConsulta(q);
        if (!NoSeguir) {
            q = AbrirConsultaFichero(32, QStringLiteral("CAP,SUB"), QStringLiteral("CAP,SUB,DES_62_CAP,NOM,HOR,UNI,IMPHOR"), o);
            for (; q && !q->Eof() && !NoSeguir; q->Next()) {
                const QString cap = q->Valor("CAP").toString(), sub = q->Valor("SUB").toString();
                if (!avanzar(QString::fromUtf8("Capítulo: ") + cap + u' ' + q->Valor("DES_62_CAP").toString().trimmed() +
                             QString::fromUtf8("  Subcapítulo: ") + sub + u' ' + q->Valor("NOM").toString().trimmed()))
                    break;
                // Subchapter 2 of chapter 1 becomes "1.2". In text order the point comes before
                // the digits, so "1.2" falls after "1" and ahead of "10", and the subchapters
                // follow their own chapter although they are appended after all the chapters.
                capitulo(cap + u'.' + sub, *q);
            }
            CerrarConsulta(q);
        }
        if (!NoSeguir) {
            q = AbrirConsultaFichero(65, QStringLiteral("LIN"), QStringLiteral("LIN,ART,DES,UNI"), o);
            for (; q && !q->Eof() && !NoSeguir; q->Next()) {
                const int lin = q->Valor("LIN").toInt();
                if (!avanzar(QString::fromUtf8("Artículo: ") + q->Valor("ART").toString() + u' ' + q->Valor("DES").toString().trimmed()))
                    break;
                QString extensa;
                // The query does not bring the long description, so the record is read again by
                // work and line to reach its memo. A blank memo gives way to the short
                // description, and the sheet prints one column in both cases.
                if (LeerRegistro2(65, Obra, lin)) LeerCampoMemo(65, QStringLiteral("DESEXT"), extensa);
                if (extensa.trimmed().isEmpty()) extensa = q->Valor("DES").toString().trimmed();
                materiales->Append();
                materiales->SetValor(QStringLiteral("LIN"), lin);
                materiales->SetValor(QStringLiteral("ART"), q->Valor("ART").toInt());
                materiales->SetValor(QStringLiteral("UNI"), TextoNum(q->Valor("UNI").toDouble()));
                materiales->SetValor(QStringLiteral("DESEXT"), extensa);
                materiales->Post();
            }
            CerrarConsulta(q);
        }
        if (!NoSeguir) {
            q = AbrirConsultaFichero(66, QStringLiteral("CAT"), QStringLiteral("CAT,HORA,NOM_59_CAT"), o);
            for (; q && !q->Eof() && !NoSeguir; q->Next()) {
                const QString nombre = q->Valor("NOM_59_CAT").toString().trimmed();
                if (!avanzar(QString::fromUtf8("Categoría: ") + q->Valor("CAT").toString() + u' ' + nombre)) break;
                horas->Append();
                // The category serves as the line number: it is the second key of data file 66
                // after the work, so it does not repeat within one work.
                horas->SetValor(QStringLiteral("LIN"), q->Valor("CAT").toInt());
                horas->SetValor(QStringLiteral("HORA"), TextoNum(q->Valor("HORA").toDouble()));
                horas->SetValor(QStringLiteral("DES"), nombre);
                horas->Post();
            }
            CerrarConsulta(q);
        }
    } catch (const db::ErrorBD& e) {
        // The progress window is closed on this path too, before the notice is shown.
        CerrarMensaje();
        MostrarAviso(QStringLiteral("No se ha podido imprimir la obra"), e.Mensaje());
        return false;
    }
    CerrarMensaje();
    if (!CargarInformeRave(5)) return false;

    // The heading of the work and of its customer.
    QStringList etiquetas;
    QString notas;
    try {
        if (LeerRegistro1(64, Obra)) {
            const auto t = [](const char* c) { return campo::Txt(64, c).trimmed(); };
            const int tipo = campo::Ent(64, "TIP"), cli = campo::Ent(64, "CLI");
            // A date of 0 means none and prints as an empty label instead of a formatted zero.
            const int fini = campo::Ent(64, "FINI"), ffin = campo::Ent(64, "FFIN");
            LeerCampoMemo(64, QStringLiteral("OBS"), notas);
            QString tipoTexto = QString::number(tipo);
            if (LeerRegistro1(61, tipo)) tipoTexto += u' ' + campo::Txt(61, "DES").trimmed();
            // A flat list in which each label name is followed by its value. Both halves must be
            // added together, because the printing loop takes the list two by two.
            etiquetas << "EtiObra" << QString::number(Obra) + u' ' + t("NOM") << "EtiTipoObra" << tipoTexto << "EtiJefe"
                      << t("JEF") << "EtiEncargado" << t("ENC") << "EtiFecComienzo" << (fini ? FechaTexto(fini) : QString())
                      << "EtiFecFinalizacion" << (ffin ? FechaTexto(ffin) : QString()) << "EtiCodigoCliente"
                      << QString::number(cli);
            QString nombre, direccion, poblacion, telefono, nif;
            int postal = 0;
            if (cli != 0 && LeerRegistro1(10, cli)) {
                nombre = campo::Txt(10, "NOMCOM").trimmed();
                direccion = campo::Txt(10, "DIR").trimmed();
                postal = campo::Ent(10, "POS");
                poblacion = campo::Txt(10, "POB").trimmed();
                const QString provincia = campo::Txt(10, "PRO").trimmed();
                // The postal code is padded to five digits: 8001 with town "Reus" and province
                // "Tarragona" gives "08001 Reus - Tarragona". A code of 0 is left out together
                // with its space.
                poblacion = (postal != 0 ? QStringLiteral("%1 ").arg(postal, 5, 10, QLatin1Char('0')) : QString()) + poblacion +
                            QStringLiteral(" - ") + provincia;
                telefono = campo::Txt(10, "TEL").trimmed();
                nif = campo::Txt(10, "NIF").trimmed();
            } else {
                // With no customer, or one not found, the line keeps the bare dash that an empty
                // town and province would give, and the other customer labels are sent empty.
                poblacion = QStringLiteral(" - ");
            }
            etiquetas << "EtiNombreCliente" << nombre << "EtiDireccionCliente" << direccion << "EtiPoblacionCliente"
                      << poblacion << "EtiTelefonoCliente"
                      << (telefono.isEmpty() ? QString() : QStringLiteral("Tfno: ") + telefono) << "EtiNifCliente"
                      << (nif.isEmpty() ? QString() : QStringLiteral("N.I.F.: ") + nif);
        }
    } catch (const db::ErrorBD& e) {
        MostrarAviso(QStringLiteral("No se ha podido imprimir la obra"), e.Mensaje());
        return false;
    }
    // The three lists in text order of their keys ("1", "1.1", "10", "2").
    gCapitulos = capitulos.get();
    gMateriales = materiales.get();
    gHoras = horas.get();
    // The report asks for its data by connection name, so the three must be registered before the
    // first ImprimirModeloRave call.
    RegistrarConexionDatos(QStringLiteral("Conexion3"), [] { return gMateriales; });
    RegistrarConexionDatos(QStringLiteral("Conexion4"), [] { return gHoras; });
    RegistrarConexionDatos(QStringLiteral("Conexion5"), [] { return gCapitulos; });
    bool impreso = true;
    try {
        ImprimirModeloRave(0, QStringLiteral("DetalleObra"), QString());
        ImprimirModeloRave(7, QStringLiteral("Eti"), QString());
        // Takes the labels in pairs, name and value. If the work's record was not found the list
        // is empty and no label is sent.
        for (int i = 0; i + 1 < etiquetas.size(); i += 2) ImprimirModeloRave(1, etiquetas[i], etiquetas[i + 1]);
        ImprimirModeloRave(11, QStringLiteral("Observaciones"), notas);
        ImprimirModeloRave(3, QStringLiteral("DetalleObra"), QString());
    } catch (const db::ErrorBD& e) {
        MostrarAviso(QStringLiteral("No se ha podido imprimir la obra"), e.Mensaje());
        // Does not return here: the connections below must be withdrawn whether the printing
        // succeeded or not.
        impreso = false;
    }
    // Withdrawn before the pointers are nulled and before the memory tables are destroyed on
    // return, so no connection is left leading to a table that no longer exists.
    for (const char* c : {"Conexion3", "Conexion4", "Conexion5"}) RegistrarConexionDatos(QString::fromLatin1(c), nullptr);
    gCapitulos = gMateriales = gHoras = nullptr;
    return impreso;
}

}  // namespace vkt
