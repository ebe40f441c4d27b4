/*
 * Lists the documents that carry a link to an accounting entry, lets the user tick them and clears
 * PERCON, SERCON and DOCCON on the ticked ones; a document marked as deleted is also removed from
 * its files. The bar's functions reach Barra1Funcion, which has one loader per document type fill
 * the in-memory table Trabajo through Anadir, and later has BorrarEnlaces work from the ticked
 * rows. Each row keeps its document's type and key, so the deletion depends on the loaders placing
 * the key parts where BorrarEnlaces reads them. TipoAnt remembers the type the list was made for,
 * and Lineas numbers its rows.
 */
#include "accounting/TF39.h"

// The bar before the row helpers: its key-condition type and their function share a name.
#include "recordbar/Barra.h"
#include "recordbar/Derechos.h"

#include <QPushButton>

#include "accounting/LecturaContable.h"
#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/TablasMemoria.h"
#include "einvoice/DocumentoNumeros.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/Avisos.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "rules/ParametrosActual.h"

namespace vkt {

using namespace contab;

namespace {
using C = CampoFormulario;
// One mark serves two columns of the work table: in INCLU it means ticked, in BOR it means the
// document is marked as deleted.
const QString kAst = QStringLiteral("*");

// The numbers 1, 3 and 6 are the function codes that Barra1Funcion tests.
const BotonesBarra kBotones39{0, 0, 0, 0,
                              {{1, "Proceso", "Realizar Borrado de Enlace"},
                               {3, "Nuevo", "Inicializar pantalla"},
                               {6, "Lupa", "Buscar documentos a borrar enlace con contabilidad"}}};

// Indexed by document type, 1 to 6, in the order of the items showEvent gives to TipoDocumento;
// entry 0 stands for no type.
const char* const kConfirmacion[] = {"",
                                     "Las Facturas Emitidas",
                                     "Los Recibos de Cobro de Clientes",
                                     "Las Remesas Bancarias",
                                     "Las Facturas Recibidas",
                                     "Los Recibos de Pago a Proveedores",
                                     "Las Agrupaciones de Ticket"};

// Joins the parts of a key with dots: 2024, "A" and 15 give "2024.A.15". An empty series keeps its
// place, as in "2024..15".
QString Unir(std::initializer_list<QVariant> v) {
    QStringList r;
    for (const QVariant& x : v) r << x.toString();
    return r.join(QLatin1Char('.'));
}
}  // namespace

// The columns of the work table. Anadir sets each of them by name, so a column added or renamed
// here has to be changed there as well.
const char* const TF39::kEspecificacion =
    "I_LIN*,I_TIP,I_ANO,S5_SER,I_FAC,I_REC,I_FEC,I_CLIPRO,S80_NOM,S40_DOC,S25_ASI,S1_BOR,S1_INCLU";

// Serie and Tienda stand at the same point on the form. This works because
// TipoDocumentoSalidaconCambio shows the series only for types 1, 2, 4 and 5, and the point of
// sale only for type 6.
const std::vector<CampoFormulario>& TF39::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"TipoDocumento", "", 0, -1, TeOpciones, Entero, 0, "Tipo de Documento"}.EnPunto(10, 48, 180, 110),
        C{"TipoBorrado", "", 0, -1, TeOpciones, Entero, 0, "Tipo de Borrado"}.EnPunto(300, 48, 120, 95),
        C{"Ano", "", 0, -1, TeEdit, Entero, 4, "Año"}.EnPunto(10, 74, 50, 110),
        C{"Serie", "", 0, -1, TeEdit, Texto, 5, "Serie", 0, false, {15}}.EnPunto(10, 100, 50, 110).Con(McMayusculas),
        C{"Tienda", "", 0, -1, TeEdit, Entero, 3, "Punto de Venta", 0, false, {101, "DES"}}.EnPunto(10, 100, 40, 110),
        C{"FechaIni", "", 0, -1, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(300, 74, 90, 80),
        // Right of the first date's calendar button.
        C{"Etiqueta", "", 0, -1, TeEtiqueta, Texto, 0, "A"}.EnPunto(498, 76, 15),
        C{"FechaFin", "", 0, -1, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(516, 74, 90, 80),
        C{"CodigoIni", "", 0, -1, TeEdit, Entero, 8, "Código"}.EnPunto(300, 100, 80, 80),
        C{"CodigoFin", "", 0, -1, TeEdit, Entero, 8, "Código"}.EnPunto(516, 100, 80, 80),
        C{"BotonGrafico1", "", 0, -1, TeBoton, Texto, 0, "Invertir selección"}.EnPunto(10, 470, 140),
        // The bar's key of the line read, and its tick.
        C{"Linea", "LIN", 1, -1, TeEdit, Entero, 8, "", 1}.Con(McOculto),
        C{"Incluir", "INCLU", 1, -1, TeEdit, Texto, 1, ""}.Con(McOculto),
    };
    return t;
}

// Builds the bar, the fields, the grid and the work table, in that order: the bar takes its key
// field from the created controls, and its Inicializar comes after both the grid and the table
// have been assigned. The list of document types is left to showEvent.
TF39::TF39(QWidget* Propietario) : TFormulario(Propietario) {
    setObjectName(QStringLiteral("F39"));
    setWindowTitle(QStringLiteral("Reorganizar datos relacionados en contabilidad"));
    const int alto = AlturaVentana(1, 0);
    // 510 pixels is the fallback when AlturaVentana gives no positive height.
    setFixedSize(720, alto > 0 ? alto : 510);
    TAplicacion* app = ObtenerAplicacion();
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    Barra1->Aplicacion = app;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotones39);
    Barra1->SetConstruir(true);
    Barra1->Ultimo = true;

    Controles = CrearCampos(this, nullptr, Campos());
    TipoDocumento = Controles["TipoDocumento"];
    TipoBorrado = Controles["TipoBorrado"];
    Ano = Controles["Ano"];
    Serie = Controles.Consulta("Serie");
    Tienda = Controles.Consulta("Tienda");
    FechaIni = Controles["FechaIni"];
    FechaFin = Controles["FechaFin"];
    CodigoIni = Controles["CodigoIni"];
    CodigoFin = Controles["CodigoFin"];
    BotonGrafico1 = Controles.Boton("BotonGrafico1");
    Controles.Exigir({"Linea", "Incluir"});
    Barra1->SetCampoClave(1, Controles["Linea"]);
    Serie->SQLGrid = QStringLiteral("TIP=2");
    TipoBorrado->SetItems({QStringLiteral("Por Fecha"), QString::fromUtf8("Por Código")});
    TipoBorrado->EntradaenCombo();

    Tabla1 = new TTabla(this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->setFixedHeight(330);
    ApilarFilas(this, {{0, {Barra1}}, {92, {Tabla1}, 10, 10}});
    // The order matters: TipoDocumentoSalidaconCambio changes titles and widths by position,
    // counting from 0, with DOC as 2, CLIPRO as 4 and NOM as 5. A column inserted before these
    // shifts those indexes.
    for (auto [campo, titulo, ancho] :
         {std::tuple{"LIN", "", 0}, {"BOR", "Bor.", 35}, {"DOC", "Nº Documento", 130}, {"FEC", "Fecha", 80},
          {"CLIPRO", "Cliente / Proveedor", 80}, {"NOM", "Nombre", 230}, {"ASI", "Nº Asiento", 100}, {"INCLU", "", 30}})
        Tabla1->AnadirColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
    Tabla1->Columnas = QStringLiteral("3,F");
    Barra1->SetGrid(Tabla1);

    std::unique_ptr<db::TTablaMemoria> tabla = CrearTablaMemoria(QString(), QString::fromLatin1(kEspecificacion));
    tabla->CrearTabla();
    // With an application object the table is handed over to it and Trabajo only points to it,
    // with NTrabajo kept for closing it; without one, propio_ owns the table. The destructor tells
    // the two cases apart by propio_.
    if (app) {
        Trabajo = app->AbrirFicheroClientDataSet(std::move(tabla), NTrabajo);
    } else {
        propio_ = std::move(tabla);
        Trabajo = propio_.get();
    }
    Barra1->FicheroDataSet = Trabajo;
    if (Trabajo) Barra1->Inicializar(false, false);
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // Each row the bar reads has its tick reversed. The line number is taken first because
    // Barra1DespuesdeLeer repositions the table by it.
    Barra1->OnDespuesdeLeer = [this](QObject*) {
        if (Trabajo && !Trabajo->Eof()) Barra1DespuesdeLeer(Trabajo->Valor("LIN").toInt());
    };
    connect(static_cast<QPushButton*>(BotonGrafico1), &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    TipoDocumento->OnSalidaconCambio = [this](QObject*) { TipoDocumentoSalidaconCambio(); };
    TipoBorrado->OnSalidaconCambio = [this](QObject*) { TipoBorradoSalidaconCambio(); };
}

// The bar and the grid are child widgets, destroyed after this body and after the members. Both
// must let go of the table here, before the application closes it or propio_ frees it.
TF39::~TF39() {
    Barra1->FicheroDataSet = nullptr;
    Barra1->QueryComun = nullptr;
    Tabla1->SetDataSet(nullptr);
    if (TAplicacion* app = ObtenerAplicacion(); app && Trabajo && !propio_) app->CerrarFicheroClientDataSet(Trabajo, NTrabajo);
}

// The selection is prepared on the first showing only; a later one leaves the user's choices and
// the list as they were.
void TF39::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    // Set before the document type, because TipoDocumentoSalidaconCambio reads it to choose
    // between dates and numbers.
    TipoBorrado->SetVe(1);
    QStringList tipos{QStringLiteral("Facturas Emitidas"), QStringLiteral("Cobro de Clientes"),
                      QStringLiteral("Remesas Bancarias"), QStringLiteral("Facturas Recibidas"),
                      QStringLiteral("Pagos a Proveedores")};
    // Type 6 can be chosen only where the point of sale is in use. It must stay last, since the
    // item's position is the type number used throughout the form.
    if (ParametrosActual().SiUtilizacionTPV) tipos << QStringLiteral("Agrupaciones de Ticket");
    TipoDocumento->SetItems(tipos);
    TipoDocumento->EntradaenCombo();
    // Equal to the type set next, so the handler sees no change of type and only arranges the
    // fields and headings.
    TipoAnt = 1;
    TipoDocumento->SetVe(1);
    TipoDocumentoSalidaconCambio();
}

bool TF39::HayDocumentos() const { return Trabajo && Trabajo->RecordCount() > 0; }

// Restarts the line numbers along with the rows, so the next list is numbered from 1 again. The
// table is reopened if emptying left it closed, because the loaders append to it straight away.
void TF39::VaciarTrabajo() {
    Trabajo->Vaciar();
    if (!Trabajo->Active()) Trabajo->Open();
    Lineas = 0;
    Tabla1->Refrescar();
}

// Arranges the form for the chosen document type. A list already loaded belongs to the previous
// type, so the change empties it once the user agrees; otherwise the previous type is put back and
// the arrangement is made for that one. For example, type 3 by number hides year, series and
// dates, and shows the two number fields titled "Nº Remesa".
void TF39::TipoDocumentoSalidaconCambio() {
    int tipo = TipoDocumento->Ve();
    if (HayDocumentos() && tipo != TipoAnt) {
        if (Confirmar(QStringLiteral("Ha cambiado el tipo de documento a buscar"), QStringLiteral("Desea continuar"), true)) {
            VaciarTrabajo();
        } else {
            TipoDocumento->SetVe(TipoAnt);
            tipo = TipoAnt;
        }
    }
    // Only invoices and receipts have year and series in their key; remittances go by number
    // alone, and ticket groupings by point of sale, date and number.
    const bool conAno = tipo == 1 || tipo == 2 || tipo == 4 || tipo == 5;
    Ano->setVisible(conAno);
    Serie->setVisible(conAno);
    TipoBorrado->setVisible(tipo >= 1 && tipo <= 5);
    Tienda->setVisible(tipo == 6 && ParametrosActual().SiMultiTienda);
    // Whatever is not 2 counts as a selection by date, the same test the loaders make. Type 6 has
    // only dates, whatever the hidden TipoBorrado holds.
    const bool fechas = tipo == 6 || (tipo >= 1 && tipo <= 5 && TipoBorrado->Ve() != 2);
    const bool codigos = tipo >= 1 && tipo <= 5 && TipoBorrado->Ve() == 2;
    for (QWidget* w : {static_cast<QWidget*>(FechaIni), static_cast<QWidget*>(FechaFin),
                       static_cast<QWidget*>(Controles.Etiqueta("Etiqueta"))})
        w->setVisible(tipo != 0 && fechas);
    CodigoIni->setVisible(tipo != 0 && codigos);
    CodigoFin->setVisible(tipo != 0 && codigos);
    const bool cobro = tipo == 2, pago = tipo == 5;
    FechaIni->SetTitulo(cobro ? QStringLiteral("Fecha Cobro") : pago ? QStringLiteral("Fecha Pago") : QStringLiteral("Fecha Inicial"));
    FechaFin->SetTitulo(cobro ? QStringLiteral("Fecha Cobro") : pago ? QStringLiteral("Fecha Pago") : QStringLiteral("Fecha Final"));
    CodigoIni->SetTitulo(tipo == 3 ? QString::fromUtf8("Nº Remesa") : QString::fromUtf8("Nº Factura"));
    CodigoFin->SetTitulo(CodigoIni->Titulo());
    struct Rejilla {
        const char *doc, *clipro, *nom;
        int ancho, anchoNom;
    };
    // One row per document type, with row 0 for none. Remittances have no customer or name, so
    // both widths are 0. For ticket groupings, 1 + 309 fills the same 310 pixels as the usual 80 +
    // 230, leaving the room to the description.
    static const Rejilla rejillas[] = {{"Nº Documento", "", "", 0, 0},    {"Nº Factura", "Cliente", "Nombre", 80, 230},
                                       {"Nº Recibo", "Cliente", "Nombre", 80, 230}, {"Nº Remesa", "", "", 0, 0},
                                       {"Nº Factura", "Proveedor", "Nombre", 80, 230},
                                       {"Nº Recibo", "Proveedor", "Nombre", 80, 230},
                                       {"Nº Agrupacion", "", "Descripcion", 1, 309}};
    const Rejilla& r = rejillas[std::clamp(tipo, 0, 6)];
    auto& col = Tabla1->Columns();
    col[2].Titulo = QString::fromUtf8(r.doc);
    col[4].Titulo = QString::fromUtf8(r.clipro);
    col[4].Width = r.ancho;
    col[5].Titulo = QString::fromUtf8(r.nom);
    col[5].Width = r.anchoNom;
    // The width is set on the grid widget as well as in the column's definition, so that both
    // agree.
    Tabla1->setColumnWidth(4, r.ancho);
    Tabla1->setColumnWidth(5, r.anchoNom);
    Tabla1->Refrescar();
    // Stored last, since the comparison at the top needs the previous type.
    TipoAnt = tipo;
}

// Only the way of selecting has changed. Making TipoAnt equal to the current type beforehand
// avoids the question about the type and keeps the loaded list.
void TF39::TipoBorradoSalidaconCambio() {
    TipoAnt = TipoDocumento->Ve();
    TipoDocumentoSalidaconCambio();
}

// Function 6 loads the list, 1 clears the links of the ticked rows and 3 resets the form. A data
// error in any of them ends here: the progress message is closed before the error is shown, and
// the grid is refreshed with what the table still holds.
void TF39::Barra1Funcion(int Funcion) {
    try {
        const int tipo = TipoDocumento->Ve();
        if (Funcion == 6) {
            if (tipo == 0) {
                ui::Avisos().Aviso(QStringLiteral("No ha indicado el tipo de documento a borrar el enlace contable"),
                                   QString());
                return;
            }
            // Emptied before loading, so two searches never mix in one list. A load the user stops
            // leaves the rows read so far, which can still be processed.
            VaciarTrabajo();
            switch (tipo) {
                case 1: CargarFacturasEmitidas(); break;
                case 2: CargarRecibosClientes(); break;
                case 3: CargarRemesas(); break;
                case 4: CargarFacturasRecibidas(); break;
                case 5: CargarPagosProveedores(); break;
                case 6: CargarAgrupacionesTicket(); break;
                default: break;
            }
            CerrarMensaje();
            Trabajo->First();
            Tabla1->Refrescar();
        } else if (Funcion == 1) {
            bool alguno = false, borrados = false;
            std::vector<int> ficheros;
            // A first pass over the ticked rows finds which files they touch and whether one is
            // marked as deleted, so the rights can be asked before anything is written.
            for (Trabajo->First(); !Trabajo->Eof(); Trabajo->Next()) {
                if (Trabajo->Valor("INCLU").toString() != kAst) continue;
                alguno = true;
                borrados = borrados || Trabajo->Valor("BOR").toString() == kAst;
                // Indexed by the row's TIP, where 7 is a delivery-note receipt, a value
                // TipoDocumento never offers. Each file is collected once: ten issued invoices
                // still give just 19 and 20.
                static const std::vector<int> porTipo[] = {{}, {19, 20}, {28}, {29, 30}, {35, 36}, {38}, {415, 416, 417}, {103}};
                for (int f : porTipo[std::clamp(Trabajo->Valor("TIP").toInt(), 0, 7)])
                    if (std::find(ficheros.begin(), ficheros.end(), f) == ficheros.end()) ficheros.push_back(f);
            }
            if (!alguno) {
                ui::Avisos().Aviso(QStringLiteral("No ha indicado ningun documento a borrar"), QString());
                return;
            }
            // The links are this program's documents: the user's save right
            // on their files, and the delete right when a deleted one is purged.
            Barra1->FicherosDerechos = [ficheros] { return ficheros; };
            if (!Barra1->ConDerecho(OperacionDerecho::Grabar)) return;
            // The delete right is asked only if a ticked document is marked as deleted; clearing a
            // link needs no more than the save right.
            if (borrados && !Barra1->ConDerecho(OperacionDerecho::Borrar)) return;
            if (!Confirmar(QStringLiteral("Confirma BORRAR EL ENLACE CON CONTABILIDAD"),
                           QStringLiteral(" de ") + QString::fromUtf8(kConfirmacion[std::clamp(TipoAnt, 0, 6)]), false))
                return;
            // If this throws, the list is not emptied, and the documents confirmed before the
            // error remain cleared.
            BorrarEnlaces();
            VaciarTrabajo();
        } else if (Funcion == 3) {
            VaciarTrabajo();
            // The list is already empty, so the change from 0 to 1 raises no question.
            TipoAnt = 0;
            TipoDocumento->SetVe(1);
            TipoDocumentoSalidaconCambio();
        }
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(e.Mensaje(), QString());
        Tabla1->Refrescar();
    }
}

// Reverses the tick of one line. A line that cannot be found changes nothing.
void TF39::Barra1DespuesdeLeer(int Linea) {
    if (!Trabajo->Locate({QStringLiteral("LIN")}, {Linea})) return;
    const bool marcada = Trabajo->Valor("INCLU").toString() == kAst;
    Trabajo->Edit();
    Trabajo->SetValor("INCLU", marcada ? QString() : kAst);
    Trabajo->Post();
    Tabla1->Refrescar();
    // Goes back to the same line after the refresh, so the table stays on the row just changed.
    Trabajo->Locate({QStringLiteral("LIN")}, {Linea});
}

// Reverses every tick, row by row, and ends on the first row. Since the loaders tick everything,
// using it right after a search leaves nothing ticked.
void TF39::BitBtn1Click() {
    AbrirMensaje(QString::fromUtf8("invirtiendo Selección..."), false);
    for (Trabajo->First(); !Trabajo->Eof(); Trabajo->Next()) {
        const bool marcada = Trabajo->Valor("INCLU").toString() == kAst;
        Trabajo->Edit();
        Trabajo->SetValor("INCLU", marcada ? QString() : kAst);
        Trabajo->Post();
    }
    CerrarMensaje();
    Trabajo->First();
    Tabla1->Refrescar();
}

// Appends one document to the list. AnoTie, Fac and Rec carry its key, with a meaning that depends
// on Tipo: year, invoice and receipt number for receipts, the remittance number in Fac for type 3,
// and point of sale, date and number for type 6. The result false tells the loader to stop.
bool TF39::Anadir(int Tipo, int AnoTie, const QString& Ser, int Fac, int Rec, int Fec, int CliPro, const QString& Nom,
                  const QString& Doc, const QString& Asi, const QString& Bor, const QString& Progreso) {
    // Checked before Append, so a stopped load leaves no half-filled row.
    if (ActualizarMensaje(Progreso)) return false;
    Trabajo->Append();
    // Gives each row a number of its own within the list, by which Barra1DespuesdeLeer locates it.
    Trabajo->SetValor("LIN", ++Lineas);
    Trabajo->SetValor("TIP", Tipo);
    Trabajo->SetValor("ANO", AnoTie);
    Trabajo->SetValor("SER", Ser);
    Trabajo->SetValor("FAC", Fac);
    Trabajo->SetValor("REC", Rec);
    Trabajo->SetValor("FEC", Fec);
    Trabajo->SetValor("CLIPRO", CliPro);
    // Cut to the 80 characters the column NOM declares.
    Trabajo->SetValor("NOM", Nom.left(80));
    Trabajo->SetValor("DOC", Doc);
    Trabajo->SetValor("ASI", Asi);
    Trabajo->SetValor("BOR", Bor == kAst ? kAst : QString());
    // Rows start ticked: the user takes out the documents whose link has to stay.
    Trabajo->SetValor("INCLU", kAst);
    Trabajo->Post();
    return true;
}

namespace {
// The conditions every loader shares: posted, and the user's year, series
// and date or number range, as bound values.
struct Filtro {
    QStringList donde;
    QVariantList valores;
    // Adds the condition and its value together, so the "?" marks and the bound values keep the
    // same order. A condition written straight into donde must therefore carry no mark.
    void Agregar(const TablaFichero& t, const char* campo, const char* op, const QVariant& v) {
        donde << t.Col(QLatin1String(campo)) + QLatin1Char(' ') + QLatin1String(op) + QStringLiteral(" ?");
        valores << v;
    }
    QString Texto() const { return donde.join(QStringLiteral(" AND ")); }
};
}  // namespace

// Declares f in the scope of the loader, so it fits once per scope. A zero or blank field sets no
// limit: year 2024, no series and numbers from 10 to 0 give "DOCCON > 0 AND ANO = ? AND COD >= ?"
// with 2024 and 10. With conAnoSerie false, a year left in the hidden field does not narrow the
// search.
#define VKT_FILTRO_COMUN(t, campoFecha, campoNumero, conAnoSerie)                                       \
    Filtro f;                                                                                         \
    f.donde << t.Col(QStringLiteral("DOCCON")) + QStringLiteral(" > 0");                             \
    if (conAnoSerie) {                                                                                \
        if (Ano->Valor().toInt() != 0) f.Agregar(t, "ANO", "=", Ano->Valor().toInt());                \
        if (!Serie->Text().trimmed().isEmpty()) f.Agregar(t, "SER", "=", Serie->Text().trimmed());    \
    }                                                                                                 \
    if (TipoBorrado->Ve() != 2) {                                                                     \
        if (FechaIni->Vf() != 0) f.Agregar(t, campoFecha, ">=", FechaIni->Vf());                      \
        if (FechaFin->Vf() != 0) f.Agregar(t, campoFecha, "<=", FechaFin->Vf());                      \
    } else {                                                                                          \
        if (CodigoIni->Valor().toInt() != 0) f.Agregar(t, campoNumero, ">=", CodigoIni->Valor().toInt()); \
        if (CodigoFin->Valor().toInt() != 0) f.Agregar(t, campoNumero, "<=", CodigoFin->Valor().toInt()); \
    }

// The customer's name is stored in the invoice itself, so no second read is needed, unlike in the
// other loaders that show a name.
void TF39::CargarFacturasEmitidas() {
    const TablaFichero t = AbrirTablaFichero(19);
    VKT_FILTRO_COMUN(t, "FEC", "COD", true)
    AbrirMensaje(QStringLiteral("Cargando Datos de Factura Emitidas..."), true);
    for (const Fila& d : Leer(19, QStringLiteral("ANO,SER,COD,FEC,CLI,NOM,PERCON,SERCON,DOCCON,BOR"), f.Texto(), f.valores,
                              QStringLiteral("ANO,SER,COD"))) {
        const QString doc = Unir({d.E("ANO"), d.T("SER"), d.E("COD")});
        if (!Anadir(1, d.E("ANO"), d.T("SER"), d.E("COD"), 0, d.E("FEC"), d.E("CLI"), d.T("NOM"), doc,
                    Referencia(d.T("PERCON"), d.T("SERCON"), d.E("DOCCON")), d.T("BOR"),
                    QString::fromUtf8("Nº Factura: ") + doc))
            break;
    }
}

// Where collections by delivery note are in use, file 103 is read before 28 and its rows are given
// type 7, which is how BorrarEnlaces later tells the two files apart. The dates apply to FPAG and
// the number range to the invoice or delivery note, not to the receipt. Receipts with a nonzero
// REM are left out.
void TF39::CargarRecibosClientes() {
    const std::vector<std::pair<int, int>> pasadas =
        ParametrosActual().SiCobrosPorAlbaranes ? std::vector<std::pair<int, int>>{{103, 7}, {28, 2}}
                                                : std::vector<std::pair<int, int>>{{28, 2}};
    for (auto [fichero, tipo] : pasadas) {
        const TablaFichero t = AbrirTablaFichero(fichero);
        VKT_FILTRO_COMUN(t, "FPAG", "FAC", true)
        f.donde << QStringLiteral("(%1 = 0 OR %1 IS NULL)").arg(t.Col(QStringLiteral("REM")));
        AbrirMensaje(fichero == 103 ? QStringLiteral("Cargando Datos de Recibos de Albaranes de Clientes...")
                                    : QStringLiteral("Cargando Datos de Recibos de Clientes..."),
                     true);
        // The break leaves only the inner loop; this flag carries the stop to the outer one, so
        // the second file is not read either.
        bool seguir = true;
        for (const Fila& d : Leer(fichero, QStringLiteral("ANO,SER,FAC,COD,FPAG,CLI,PERCON,SERCON,DOCCON,BOR"), f.Texto(),
                                  f.valores, QStringLiteral("ANO,SER,FAC,COD"))) {
            // The name of the customer of the delivery note or invoice.
            const QString nombre = LeerUna(fichero == 103 ? 17 : 19, QStringLiteral("NOM"),
                                           QStringLiteral("ANO = ? AND SER = ? AND COD = ?"),
                                           {d.E("ANO"), d.T("SER"), d.E("FAC")})
                                       .T("NOM");
            const QString doc = Unir({d.E("ANO"), d.T("SER"), d.E("FAC"), d.E("COD")});
            if (!(seguir = Anadir(tipo, d.E("ANO"), d.T("SER"), d.E("FAC"), d.E("COD"), d.E("FPAG"), d.E("CLI"), nombre,
                                  doc, Referencia(d.T("PERCON"), d.T("SERCON"), d.E("DOCCON")), d.T("BOR"),
                                  QString::fromUtf8("Nº Recibo: ") + doc)))
                break;
        }
        CerrarMensaje();
        if (!seguir) break;
    }
}

// A remittance has no year, series or customer, so these go in as 0 or empty, and its number takes
// the place of the invoice number.
void TF39::CargarRemesas() {
    const TablaFichero t = AbrirTablaFichero(29);
    VKT_FILTRO_COMUN(t, "FEC", "COD", false)
    AbrirMensaje(QStringLiteral("Cargando Datos de Remesas de Cobros..."), true);
    for (const Fila& d :
         Leer(29, QStringLiteral("COD,FEC,PERCON,SERCON,DOCCON,BOR"), f.Texto(), f.valores, QStringLiteral("COD"))) {
        const QString doc = QString::number(d.E("COD"));
        if (!Anadir(3, 0, QString(), d.E("COD"), 0, d.E("FEC"), 0, QString(), doc,
                    Referencia(d.T("PERCON"), d.T("SERCON"), d.E("DOCCON")), d.T("BOR"),
                    QString::fromUtf8("Nº Remesa: ") + doc))
            break;
    }
}

void TF39::CargarFacturasRecibidas() {
    const TablaFichero t = AbrirTablaFichero(35);
    VKT_FILTRO_COMUN(t, "FEC", "COD", true)
    AbrirMensaje(QStringLiteral("Cargando Datos de Facturas Recibidas..."), true);
    for (const Fila& d : Leer(35, QStringLiteral("ANO,SER,COD,FEC,PRO,PERCON,SERCON,DOCCON,BOR"), f.Texto(), f.valores,
                              QStringLiteral("ANO,SER,COD"))) {
        const QString doc = Unir({d.E("ANO"), d.T("SER"), d.E("COD")});
        // The invoice row is read with the supplier's number only, so the name comes from file 11,
        // one read per invoice. An unknown supplier leaves the name blank.
        const QString nombre = LeerUna(11, QStringLiteral("NOM"), QStringLiteral("COD = ?"), {d.E("PRO")}).T("NOM");
        if (!Anadir(4, d.E("ANO"), d.T("SER"), d.E("COD"), 0, d.E("FEC"), d.E("PRO"), nombre, doc,
                    Referencia(d.T("PERCON"), d.T("SERCON"), d.E("DOCCON")), d.T("BOR"),
                    QString::fromUtf8("Nº Factura: ") + doc))
            break;
    }
}

// As with customer receipts, the number range limits the invoice number in FAC, and the dates
// limit FPAG.
void TF39::CargarPagosProveedores() {
    const TablaFichero t = AbrirTablaFichero(38);
    VKT_FILTRO_COMUN(t, "FPAG", "FAC", true)
    AbrirMensaje(QStringLiteral("Cargando Datos de Pagos a Proveedores..."), true);
    for (const Fila& d : Leer(38, QStringLiteral("ANO,SER,FAC,COD,FPAG,PRO,PERCON,SERCON,DOCCON,BOR"), f.Texto(), f.valores,
                              QStringLiteral("ANO,SER,FAC,COD"))) {
        const QString doc = Unir({d.E("ANO"), d.T("SER"), d.E("FAC"), d.E("COD")});
        const QString nombre = LeerUna(11, QStringLiteral("NOM"), QStringLiteral("COD = ?"), {d.E("PRO")}).T("NOM");
        if (!Anadir(5, d.E("ANO"), d.T("SER"), d.E("FAC"), d.E("COD"), d.E("FPAG"), d.E("PRO"), nombre, doc,
                    Referencia(d.T("PERCON"), d.T("SERCON"), d.E("DOCCON")), d.T("BOR"),
                    QString::fromUtf8("Nº Recibo: ") + doc))
            break;
    }
}

// Builds its filter by hand because TipoBorrado is hidden for this type and may still hold 2 from
// an earlier choice, which would make the common filter ignore the dates. Point of sale 0 means no
// limit.
void TF39::CargarAgrupacionesTicket() {
    const TablaFichero t = AbrirTablaFichero(415);
    Filtro f;
    f.donde << t.Col(QStringLiteral("DOCCON")) + QStringLiteral(" > 0");
    if (FechaIni->Vf() != 0) f.Agregar(t, "FEC", ">=", FechaIni->Vf());
    if (FechaFin->Vf() != 0) f.Agregar(t, "FEC", "<=", FechaFin->Vf());
    if (Tienda->Valor().toInt() != 0) f.Agregar(t, "TIE", "=", Tienda->Valor().toInt());
    AbrirMensaje(QStringLiteral("Cargando Datos de Agrupaciones de Ticket..."), true);
    for (const Fila& d : Leer(415, QStringLiteral("TIE,FEC,COD,CLI,DES,PERCON,SERCON,DOCCON,BOR"), f.Texto(), f.valores,
                              QStringLiteral("TIE,FEC,COD"))) {
        // The visible number is the date and the grouping's number. With several points of sale,
        // theirs goes in front, since the same date and number may occur in more than one.
        QString doc = FechaTexto(d.E("FEC")) + QLatin1Char('.') + QString::number(d.E("COD"));
        if (ParametrosActual().SiMultiTienda) doc = QString::number(d.E("TIE")) + QLatin1Char('.') + doc;
        if (!Anadir(6, d.E("TIE"), QString(), d.E("FEC"), d.E("COD"), d.E("FEC"), d.E("CLI"), d.T("DES"), doc,
                    Referencia(d.T("PERCON"), d.T("SERCON"), d.E("DOCCON")), d.T("BOR"),
                    QString::fromUtf8("Agrupación: ") + doc))
            break;
    }
}

// Clears the ticked documents one by one, each in its own unit of work. An error leaves the loop:
// the current document is undone, the earlier ones stay done and the later ones are not touched.
void TF39::BorrarEnlaces() {
    AbrirMensaje(QStringLiteral("Borrando Datos de Enlace con contabilidad..."), false);
    struct Documento {
        int tip, ano, fac, rec;
        QString ser;
        bool borrado;
    };
    std::vector<Documento> marcados;
    // The ticked rows are copied out first, so the work that follows does not depend on the
    // position of the table behind the grid.
    for (Trabajo->First(); !Trabajo->Eof(); Trabajo->Next())
        if (Trabajo->Valor("INCLU").toString() == kAst)
            marcados.push_back({Trabajo->Valor("TIP").toInt(), Trabajo->Valor("ANO").toInt(),
                                Trabajo->Valor("FAC").toInt(), Trabajo->Valor("REC").toInt(),
                                Trabajo->Valor("SER").toString().trimmed(), Trabajo->Valor("BOR").toString() == kAst});
    const QStringList enlace{QStringLiteral("PERCON"), QStringLiteral("SERCON"), QStringLiteral("DOCCON")};
    // The period code is a number in some files: no period is written as none.
    const QVariantList vacio{QVariant(), QString(), 0};
    for (const Documento& d : marcados) {
        // Each document is cleared and purged whole, or not at all.
        static const int ficheros[] = {19, 19, 28, 29, 35, 38, 415, 103};
        // The unit is opened on the connection of the document's main file. The other files of
        // that document have to share the connection for their changes to be undone with it.
        db::UnidadTrabajo unidad(*AbrirTablaFichero(ficheros[std::clamp(d.tip, 0, 7)]).Conexion);
        switch (d.tip) {
            case 1:
            case 4: {
                const int fichero = d.tip == 1 ? 19 : 35;
                ActualizarMensaje(QString::fromUtf8("Nº Factura ") + Unir({d.ano, d.ser, d.fac}));
                // The link is cleared even if the invoice is about to be purged: Modificar fails
                // when the invoice no longer exists, and the purge alone would not notice.
                Modificar(fichero, enlace, vacio, {"ANO", "SER", "COD"}, {d.ano, d.ser, d.fac});
                if (d.borrado) d.tip == 1 ? PurgarFacturaEmitida(d.ano, d.ser, d.fac) : PurgarFacturaRecibida(d.ano, d.ser, d.fac);
                break;
            }
            case 2:
            case 5:
            case 7: {
                // The three kinds of receipt share the key of year, series, document and receipt
                // number, and differ only in the file.
                const int fichero = d.tip == 2 ? 28 : d.tip == 5 ? 38 : 103;
                ActualizarMensaje((d.tip == 7 ? QString::fromUtf8("Nº Recibo Alb") : QString::fromUtf8("Nº Recibo ")) +
                                  Unir({d.ano, d.ser, d.fac, d.rec}));
                const QVariantList clave{d.ano, d.ser, d.fac, d.rec};
                Modificar(fichero, enlace, vacio, {"ANO", "SER", "FAC", "COD"}, clave);
                if (d.borrado) {
                    Borrar(fichero, {"ANO", "SER", "FAC", "COD"}, clave);
                    // Called once the receipt is gone and before the unit is confirmed, so it
                    // works on the receipts that remain and is undone along with the deletion.
                    if (d.tip == 7) TotalCobradoDocumento(d.ano, d.ser, d.fac);
                }
                break;
            }
            case 3:
                ActualizarMensaje(QString::fromUtf8("Nº Remesa ") + QString::number(d.fac));
                Modificar(29, enlace, vacio, {"COD"}, {d.fac});
                if (d.borrado) PurgarRemesa(d.fac);
                break;
            case 6: {
                ActualizarMensaje(QString::fromUtf8("Agrupacion Nº ") + FechaTexto(d.fac) + QLatin1Char('.') +
                                  QString::number(d.rec));
                // Rebuilt from the places Anadir was given: the point of sale in ano, the date in
                // fac and the number in rec.
                const QVariantList clave{d.ano, d.fac, d.rec};
                Modificar(415, enlace, vacio, {"TIE", "FEC", "COD"}, clave);
                // The lines carry their own link and their own mark. One marked as deleted is
                // removed even if its grouping stays; the others have just their link cleared.
                // Leer has already returned the full set of rows, so deleting in the loop does not
                // disturb the reading.
                for (const Fila& l : Leer(416, QStringLiteral("LIN,BOR"), QStringLiteral("TIE = ? AND FEC = ? AND COD = ?"),
                                          clave, QStringLiteral("TIE,FEC,COD,LIN"))) {
                    const QVariantList claveLinea = clave + QVariantList{l.E("LIN")};
                    if (l.T("BOR") == kAst) Borrar(416, {"TIE", "FEC", "COD", "LIN"}, claveLinea);
                    else Modificar(416, enlace, vacio, {"TIE", "FEC", "COD", "LIN"}, claveLinea);
                }
                // A purged summary takes its collections and income lines along.
                if (d.borrado) {
                    // The rows that depend on the grouping go first and its own row last.
                    Borrar(416, {"TIE", "FEC", "COD"}, clave);
                    Borrar(417, {"TIE", "FEC", "COD"}, clave);
                    Borrar(415, {"TIE", "FEC", "COD"}, clave);
                }
                break;
            }
            default: break;
        }
        // Reached only if no statement threw. Without it, the unit ends unconfirmed and the
        // document keeps its link and rows.
        unidad.Confirmar();
    }
    CerrarMensaje();
}

// Removes the rows of file 20 under the invoice's key, then the invoice itself in 19. It opens no
// unit of work, relying on the one BorrarEnlaces holds.
void TF39::PurgarFacturaEmitida(int AnoF, const QString& SerieF, int Numero) {
    Borrar(20, {"ANO", "SER", "COD"}, {AnoF, SerieF, Numero});
    Borrar(19, {"ANO", "SER", "COD"}, {AnoF, SerieF, Numero});
}

// The counterpart for received invoices, with 36 before 35 and under the same unit of the caller.
void TF39::PurgarFacturaRecibida(int AnoF, const QString& SerieF, int Numero) {
    Borrar(36, {"ANO", "SER", "COD"}, {AnoF, SerieF, Numero});
    Borrar(35, {"ANO", "SER", "COD"}, {AnoF, SerieF, Numero});
}

// Since Borrar accepts finding nothing, a remittance with no rows in file 30 is still removed from
// 29.
void TF39::PurgarRemesa(int Numero) {
    Borrar(30, {"COD"}, {Numero});
    Borrar(29, {"COD"}, {Numero});
}

}  // namespace vkt
