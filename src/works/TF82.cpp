/*
 * Marks delivery notes of file 17 as held back or releases them. The search loads the notes that
 * have no invoice into an in-memory list, where FicTemporal is shared by the grid, the toggling
 * functions and the saving. Changes of mark stay in that list until Guardar writes them to field
 * RETE in one unit of work. A row is identified in the list by its number LIN, and in the database
 * by year, series and code.
 */
#include "works/TF82.h"

#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "masters/PiezasMaestros.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"

namespace vkt {

namespace {

// Separates the conditions that CargarAlbaranesRetencion joins into one text for the query.
const QChar kSep(0x00FF);
// The first number of each button is the function code that Barra1Funcion receives, so the two
// must agree.
const BotonesBarra kBotones{0, 0, 0, 0,
                            {{1, "Diskette", "Guardar Datos de Retenidos"},
                             {3, "Nuevo", "Inicializar pantalla"},
                             {6, "Lupa", "Busqueda de Albaranes"}}};

// Brings a mark to one of two values, an asterisk or an empty text. Null, blanks and other
// contents count as not held, so callers need only test for empty.
QString Marca(const QVariant& v) { return v.toString().trimmed() == QLatin1String("*") ? QStringLiteral("*") : QString(); }
QString NumeroAlbaran(int Ano, const QString& Serie, int Codigo) {
    return QString::number(Ano) + u'.' + Serie + u'.' + QString::number(Codigo);
}

}  // namespace

// Fills the list with the notes that match the filter, replacing what it held, marks not yet saved
// included. Filter fields that are 0 or blank add no condition.
void CargarAlbaranesRetencion(db::TTablaMemoria& Lista, const FiltroRetencion& f,
                              const std::function<bool(const QString&)>& Avance) {
    Lista.Vaciar();
    QStringList c{QStringLiteral("(FAC=0 OR FAC IS NULL)")};
    if (!f.Serie.trimmed().isEmpty()) c << QStringLiteral("SER=") + TextoCondicion(f.Serie.trimmed());
    if (f.FechaInicial != 0) c << QStringLiteral("FEC>=") + QString::number(f.FechaInicial);
    if (f.FechaFinal != 0) c << QStringLiteral("FEC<=") + QString::number(f.FechaFinal);
    if (f.Cliente != 0) c << QStringLiteral("CLI=") + QString::number(f.Cliente);
    if (f.Obra != 0) c << QStringLiteral("OBR=") + QString::number(f.Obra);
    if (f.Estado == 2) c << QStringLiteral("RETE='*'");
    // Both tests are needed, because in SQL a comparison with NULL is not true and notes with no
    // value in the field would be missed. States 0 and 1 add no condition.
    if (f.Estado == 3) c << QStringLiteral("(RETE='' OR RETE IS NULL)");
    auto q = AbrirConsultaFichero(17, QStringLiteral("ANO,SER,COD"), QStringLiteral("ANO,SER,COD,CLI,FEC,TOT,OBR,RETE"),
                                  c.join(kSep));
    int lin = 0;
    for (; q && !q->Eof(); q->Next()) {
        const int ano = q->Valor("ANO").toInt(), cod = q->Valor("COD").toInt();
        const QString ser = q->Valor("SER").toString().trimmed();
        // A true from Avance means stop, and the rows already read stay in the list. An empty
        // function is allowed and reads to the end.
        if (Avance && Avance(QStringLiteral("Albarán: ") + NumeroAlbaran(ano, ser, cod))) break;
        Lista.Append();
        // Numbers run from 1 without repeats, which lets CambiarRetencion find a row by this value
        // alone.
        Lista.SetValor(QStringLiteral("LIN"), ++lin);
        Lista.SetValor(QStringLiteral("ANO"), ano);
        Lista.SetValor(QStringLiteral("SER"), ser);
        Lista.SetValor(QStringLiteral("COD"), cod);
        Lista.SetValor(QStringLiteral("FEC"), q->Valor("FEC").toInt());
        Lista.SetValor(QStringLiteral("CLI"), q->Valor("CLI").toInt());
        Lista.SetValor(QStringLiteral("TOT"), q->Valor("TOT").toDouble());
        Lista.SetValor(QStringLiteral("OBR"), q->Valor("OBR").toInt());
        // The mark starts as stored, so a note the user does not touch is saved with the state it
        // had.
        Lista.SetValor(QStringLiteral("INCLU"), Marca(q->Valor("RETE")));
        Lista.Post();
    }
    CerrarConsulta(q);
}

// Writes the marks of the list and returns the numbers of the notes that could not be held because
// they now have an invoice.
QStringList GuardarRetencion(db::TTablaMemoria& Lista, const std::function<void(const QString&)>& Avance) {
    struct Fila {
        int Ano, Codigo;
        QString Serie, Marca;
    };
    std::vector<Fila> filas;
    for (Lista.First(); !Lista.Eof(); Lista.Next())
        filas.push_back({Lista.Valor("ANO").toInt(), Lista.Valor("COD").toInt(), Lista.Valor("SER").toString().trimmed(),
                         Marca(Lista.Valor("INCLU"))});
    QStringList facturados;
    const TablaFichero t = AbrirTablaFichero(17);
    // Covers all the updates. An error thrown in the loop leaves the function before Confirmar,
    // which is why Guardar can keep the list for another attempt.
    db::UnidadTrabajo tr(*t.Conexion);
    for (const Fila& f : filas) {
        if (Avance) Avance(QStringLiteral("Albarán Nº : ") + NumeroAlbaran(f.Ano, f.Serie, f.Codigo));
        // The note is read again because it may have changed since the search. One that no longer
        // exists is skipped and is not reported.
        if (!LeerRegistro3(17, f.Ano, f.Serie, f.Codigo)) continue;
        // Only holding is refused for an invoiced note. With an empty mark the update goes on, so
        // a hold can still be released after invoicing.
        if (!f.Marca.isEmpty() && campo::Ent(17, "FAC") > 0) {
            facturados << NumeroAlbaran(f.Ano, f.Serie, f.Codigo);
            continue;
        }
        ModificarRegistroComprobado(17, {QString::number(f.Ano), f.Serie, QString::number(f.Codigo)},
                                    QStringLiteral("RETE"), {f.Marca});
    }
    tr.Confirmar();
    return facturados;
}

// Switches the mark of one row in memory. An unknown number changes nothing; a known one leaves
// that row as the current one.
void CambiarRetencion(db::TTablaMemoria& Lista, int Lin) {
    if (!Lista.Locate({QStringLiteral("LIN")}, {Lin})) return;
    Lista.Edit();
    Lista.SetValor(QStringLiteral("INCLU"), Marca(Lista.Valor("INCLU")).isEmpty() ? QStringLiteral("*") : QString());
    Lista.Post();
}

// The numbers are collected first because CambiarRetencion moves the current row of the same list,
// which would upset a First and Next loop still under way.
void InvertirRetencion(db::TTablaMemoria& Lista) {
    std::vector<int> lineas;
    for (Lista.First(); !Lista.Eof(); Lista.Next()) lineas.push_back(Lista.Valor("LIN").toInt());
    for (int l : lineas) CambiarRetencion(Lista, l);
}

const std::vector<CampoFormulario>& TF82::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        C{"Cliente", "", 0, -2, TeEdit, Entero, 6, "Cliente", 0, false, {10, "NOM", "COD,NOM(300),NOMCOM(290),NIF(100)"}}
            .EnPunto(10, 22, 60, 90)
            .ConSalida(250),
        C{"FechaInicial", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha Inicial"}.EnPunto(10, 47, 80, 90),
        C{"FechaFinal", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha Final"}.EnPunto(230, 47, 80, 80),
        C{"ObraFiltro", "", 0, -2, TeEdit, Entero, 8, "Obra", 0, false, {64, "NOM", "COD(80),NOM(300),NOM_10_CLI(250/Cliente)"}}
            .EnPunto(10, 72, 60, 90)
            .ConSalida(250),
        C{"Serie", "", 0, -2, TeEdit, Texto, 5, "Serie", 0, false, {15}}.EnPunto(480, 22, 50, 100).Con(McMayusculas),
        C{"Estado", "", 0, -2, TeOpciones, Entero, 0, "Estado Albaran"}.EnPunto(480, 47, 130, 100),
    };
    return t;
}

TF82::TF82(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F82"));
    setWindowTitle(QStringLiteral("Retención de Albaranes"));
    resize(900, 580);
    Barra1 = CrearBarraMarcas(this, kBotones, {17});
    auto* filtros = new QGroupBox(QStringLiteral("Busqueda de Albaranes"), this);
    filtros->setFixedHeight(104);
    Controles = CrearCampos(this, nullptr, Campos(), {filtros});
    Controles.Exigir({"Cliente", "FechaInicial", "FechaFinal", "ObraFiltro", "Serie", "Estado"});
    E("Estado")->SetItems({QStringLiteral("Todos"), QStringLiteral("Retenidos"), QStringLiteral("No Retenidos")});
    E("Estado")->EntradaenCombo();

    // LIN has to stay the first column: Barra1DespuesdeLeer reads the row number from cell 0.
    Tabla1 = CrearTablaMarcas(this,
                              {{"LIN", "", 1}, {"ANO", "Año", 45}, {"SER", "Serie", 50}, {"COD", "Albarán", 70},
                               {"FEC", "Fecha", 80}, {"CLI", "Cliente", 220}, {"OBR", "Obra", 200},
                               {"TOT", "Importe", 90}, {"INCLU", "Retener", 55}},
                              QStringLiteral("0,E,1,E,3,E,4,F,5,C(10-NOM),6,R(53-/5/-NOM),7,M1"),
                              [this] { Barra1DespuesdeLeer(); });
    BotonGrafico1 = CrearBotonInvertir(this, [this] { BitBtn1Click(); });
    ApilarFilas(this, {{0, {Barra1}}, {3, {filtros}, 4, 4}, {4, {Tabla1, BotonGrafico1}, 4, 6, 2}});

    FicTemporal = trabajo_.Tabla;
    Tabla1->SetDataSet(FicTemporal);
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // The condition is set at each press of the button, since the customer may have changed
    // meanwhile. With no customer it is emptied and the works of all customers are offered.
    Controles.Consulta("ObraFiltro")->OnPulsaBoton = [this](QObject*) {
        const int cliente = E("Cliente")->Ve();
        Controles.Consulta("ObraFiltro")->SQLGrid = cliente != 0 ? QStringLiteral("CLI=") + QString::number(cliente) : QString();
    };
    E("ObraFiltro")->OnSalidaconCambio = [this](QObject*) { ObraFiltroSalidaconCambio(); };
}

// Child widgets are deleted by the QWidget base, after the members of this class are gone.
// Detaching the grid first keeps it from pointing to a list that no longer exists.
TF82::~TF82() { Tabla1->SetDataSet(nullptr); }

// The default state, 1 for all notes, is set on the first showing only, so showing the form again
// keeps the user's choice.
void TF82::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    E("Estado")->SetVe(1);
}

void TF82::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 1: Guardar(); break;
    case 3: Inicializar(); break;
    case 6: CargarAlbaranes(); break;
    default: break;
    }
}

// Switches the mark of the grid's current row, in the list only. The row is selected again after
// the refresh so that the user keeps the place.
void TF82::Barra1DespuesdeLeer() {
    const int fila = Tabla1->currentIndex().row();
    if (fila < 0) return;
    CambiarRetencion(*FicTemporal, Tabla1->ValorCelda(fila, 0).toInt());
    Tabla1->Refrescar();
    Tabla1->selectRow(fila);
}

void TF82::BitBtn1Click() {
    AbrirMensaje(QStringLiteral("invirtiendo Selección..."), false);
    InvertirRetencion(*FicTemporal);
    CerrarMensaje();
    Tabla1->Refrescar();
}

void TF82::CargarAlbaranes() {
    FiltroRetencion f;
    f.Serie = E("Serie")->Text().trimmed();
    f.FechaInicial = E("FechaInicial")->Vf();
    f.FechaFinal = E("FechaFinal")->Vf();
    f.Cliente = E("Cliente")->Ve();
    f.Obra = E("ObraFiltro")->Ve();
    // The options are 1 "Todos", 2 "Retenidos", 3 "No Retenidos"; none
    // chosen lists them all.
    f.Estado = E("Estado")->Ve();
    AbrirMensaje(QStringLiteral("Leyendo albaranes..."), true);
    try {
        CargarAlbaranesRetencion(*FicTemporal, f, [](const QString& t) { return ActualizarMensaje(t); });
    } catch (const db::ErrorBD& e) {
        // The message window is closed before the notice is shown, and the refresh brings the grid
        // into line with whatever the list holds after the failed read.
        CerrarMensaje();
        ui::Avisos().Aviso(QStringLiteral("No se han podido leer los albaranes"), e.Mensaje());
        Tabla1->Refrescar();
        return;
    }
    CerrarMensaje();
    Tabla1->Refrescar();
}

// Asks for confirmation, checks the right to save, and writes the list. Refused notes are reported
// one by one after the message window has closed.
void TF82::Guardar() {
    if (!ui::Avisos().Confirmar(QStringLiteral("Confirma retener y/o liberar los albaranes cargados"), QString(), false)) return;
    if (!Barra1->ConDerecho(OperacionDerecho::Grabar)) return;
    QStringList facturados;
    AbrirMensaje(QStringLiteral("Actualizando estado de los albarnanes..."), false);
    try {
        facturados = GuardarRetencion(*FicTemporal, [](const QString& t) { ActualizarMensaje(t); });
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        // Nothing was written: the list stays for another try.
        ui::Avisos().Aviso(QStringLiteral("No se ha podido guardar la retención de los albaranes"), e.Mensaje());
        return;
    }
    CerrarMensaje();
    for (const QString& n : facturados)
        ui::Avisos().Aviso(QStringLiteral("El albarán nº ") + n + QStringLiteral(" no se puede poner en estado retenido"),
                           QStringLiteral("ha sido facturado desde otro terminal"));
    // After a save the list is emptied, refused notes included, so a new search is needed to see
    // the stored state.
    FicTemporal->Vaciar();
    Tabla1->Refrescar();
}

// Clears the list, with any unsaved marks, and puts the filters back to their starting values;
// state 1 is the same default that showEvent sets.
void TF82::Inicializar() {
    FicTemporal->Vaciar();
    Tabla1->Refrescar();
    E("Serie")->SetValor(QString());
    E("FechaInicial")->SetVf(0);
    E("FechaFinal")->SetVf(0);
    E("Estado")->SetVe(1);
    E("Cliente")->SetVe(0);
    E("ObraFiltro")->SetVe(0);
}

// Compares only when both a work and a customer are given. A work of another customer is cleared
// and the focus goes back to its field; a code without a record passes, since there is no customer
// to compare.
void TF82::ObraFiltroSalidaconCambio() {
    const int obra = E("ObraFiltro")->Ve(), cliente = E("Cliente")->Ve();
    if (obra == 0 || cliente == 0) return;
    if (LeerRegistro1(64, obra) && campo::Ent(64, "CLI") != cliente) {
        ui::Avisos().Aviso(QStringLiteral("La obra Indicada no pertenece al cliente"), QString());
        E("ObraFiltro")->SetVe(0);
        E("ObraFiltro")->Foco();
    }
}

}  // namespace vkt
