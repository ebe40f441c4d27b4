/*
 * Lists sales documents by customer and, except for commercial invoices, by work within the
 * customer, either document by document or as totals. The change handlers keep Tipotemp, the
 * visible filters and the choices of state and ordering in step, and tie the work to its customer.
 * Listado then follows one of two paths. The detailed one puts the filters on the component of the
 * kind and lists its data file, with ListarLinea writing the document numbers. The totalised one
 * has CalcularTotales apply the same filters to its own query, gather the amounts in a memory
 * table and list that table, unless the calculation is stopped.
 */
#include "listings/TF24.h"

#include <algorithm>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// ListarLinea goes by position counted from 1: SER is tag 4 and FAC is tag 11. In the other
// detailed lists too, the fourth entry is the one that receives the document number, so new
// columns belong after it or the tags must change.
const QStringList kAlbaranes{"{1}1{3}1{4}CLI{5}Cliente{7}1{9}2",
                             "{1}1{3}0{4}NOM{7}100{9}1",
                             "{1}1{4}ANO{5}Año{7}2000{9}2",
                             "{1}1{4}SER{5}Código{7}1{9}1",
                             "{1}1{4}COD{5}Código{7}2000{9}2",
                             "{1}1{4}FEC{5}Fecha{7}200{9}4",
                             "{1}1{4}IMPNET{5}Imp. Neto{7}300{8}99{9}14{16}*{25}*",
                             "{1}1{4}TOTIVA{5}I.V.A.{7}450{8}99{9}14{16}*{25}*",
                             "{1}1{4}TOTREC{5}Recargo{7}600{8}99{9}14{16}*{25}*",
                             "{1}1{4}TOT{5}Total{7}750{8}99{9}14{16}*{25}*",
                             "{1}1{4}FAC{5}Factura{7}900{9}2",
                             "{1}1{4}REP{5}Representante{7}2000{9}2",
                             "{1}1{4}ANOFAC{5}Año Factura{7}2000{9}2",
                             "{1}1{4}SERFAC{5}Serie Factura{7}2000{9}1",
                             "{1}1{4}OBR{5}Obra{7}2000{9}2{13}64{14}NOM"};
// The columns are those of the memory table, not of a data file, so their names must match
// kEspecificacion.
const QStringList kTotales{"{1}1{4}COD{5}Cliente{7}1{9}2",
                           "{1}1{4}NOM{7}100{9}1",
                           "{1}1{4}OBR{5}Obra{7}2000{8}99{9}2",
                           "{1}1{4}NOMOBR{7}2000{9}1",
                           "{1}1{4}TOTBAS{5}Base Imp.{7}820{8}99{9}14{16}*{25}*",
                           "{1}1{4}TOT{5}Total{7}940{8}99{9}14{16}*{25}*"};
const QStringList kFacturas{"{1}1{3}1{4}CLI{5}Cliente{7}1{9}2",
                            "{1}1{3}1{4}NOM{7}100{9}1",
                            "{1}1{4}ANO{5}Año{7}2000{9}2",
                            "{1}1{4}SER{5}Código{7}1{9}1",
                            "{1}1{4}COD{5}Código{7}2000{9}1",
                            "{1}1{4}FEC{5}Fecha{7}170{9}4",
                            "{1}1{4}IMPBRU{5}Imp. Bruto{7}280{8}99{9}14{16}*{25}*",
                            "{1}1{4}DTOART{5}Dto. Artíc.{7}390{8}99{9}14{16}*{25}*",
                            "{1}1{4}DTOCLI{5}Dto. Cliente{7}500{8}99{9}14{16}*{25}*",
                            "{1}1{4}TOTBAS{5}Base Imp.{7}610{8}99{9}14{16}*{25}*",
                            "{1}1{4}TOTIVA{5}I.V.A.{7}720{8}99{9}14{16}*{25}*",
                            "{1}1{4}TOTREC{5}Recargo{7}830{8}99{9}14{16}*{25}*",
                            "{1}1{4}TOT{5}Total{7}940{8}99{9}14{16}*{25}*",
                            "{1}1{4}REP{5}Representante{7}2000{9}2",
                            "{1}1{4}OBR{5}Obra{7}2000{9}2{13}64{14}NOM"};
const QStringList kPresupuestos{"{1}1{3}1{4}CLI{5}Cliente{7}1{9}2",
                                "{1}1{3}0{4}NOM{7}100{9}1",
                                "{1}1{4}ANO{5}Año{7}2000{9}2",
                                "{1}1{4}COD{5}Código{7}1{9}2",
                                "{1}1{4}FEC{5}Fecha{7}200{9}4",
                                "{1}1{4}EST{5}Estado{7}300{8}6{9}6",
                                "{1}1{4}TOTBAS{5}Base Imp.{7}430{8}99{9}14{16}*{25}*",
                                "{1}1{4}TOTIVA{5}I.V.A.{7}580{8}99{9}14{16}*{25}*",
                                "{1}1{4}TOTREC{5}Recargo{7}690{8}99{9}14{16}*{25}*",
                                "{1}1{4}TOT{5}Total{7}800{8}99{9}14{16}*{25}*",
                                "{1}1{4}PED{5}Nº Pedido{7}920{9}1",
                                "{1}1{4}OBR{5}Obra{7}2000{8}99{9}2{13}64{14}NOM"};
const QStringList kPedidos{"{1}1{3}1{4}CLI{5}Cliente{7}1{9}2",
                           "{1}1{3}0{4}NOM{7}100{9}1",
                           "{1}1{4}ANO{5}Año{7}2000{9}2",
                           "{1}1{4}COD{5}Código{7}1{9}2",
                           "{1}1{4}FEC{5}Fecha{7}200{9}4",
                           "{1}1{4}TOTBAS{5}Base Imp.{7}300{8}99{9}14{16}*{25}*",
                           "{1}1{4}TOTIVA{5}I.V.A.{7}450{8}99{9}14{16}*{25}*",
                           "{1}1{4}TOTREC{5}Recargo{7}600{8}99{9}14{16}*{25}*",
                           "{1}1{4}TOT{5}Total{7}750{8}99{9}14{16}*{25}*",
                           "{1}1{4}EST{5}Estado{7}900{8}17{9}6",
                           "{1}1{4}REP{5}Representante{7}2000{9}2",
                           "{1}1{4}OBR{5}Obra{7}2000{9}2{13}64{14}NOM"};
// There is no OBR column here, which is why Listado gives commercial invoices no heading by work
// and no filter on it.
const QStringList kComerciales{"{1}1{3}1{4}CLI{5}Cliente{7}1{9}2",
                               "{1}1{3}1{4}NOM{7}100{9}1",
                               "{1}1{4}ANO{5}Año{7}2000{9}2",
                               "{1}1{4}SER{5}Código{7}1{9}1",
                               "{1}1{4}COD{5}Código{7}2000{9}1",
                               "{1}1{4}FEC{5}Fecha{7}250{9}4",
                               "{1}1{4}IMPBRU{5}Imp. Bruto{7}400{8}99{9}14{16}*{25}*",
                               "{1}1{4}DTOART{5}Dto. Artíc.{7}520{8}99{9}14{16}*{25}*",
                               "{1}1{4}DTOCLI{5}Dto. Cliente{7}640{8}99{9}14{16}*{25}*",
                               "{1}1{4}TOT{5}Total{7}760{8}99{9}14{16}*{25}*"};

// Detailed component (index into Informes), data file and run title of each kind.
struct TipoVenta {
    // Informe never takes the value 1 in kTipos, as that index is the totals component. Fichero is
    // used by CalcularTotales; the detailed components were given their file when they were
    // registered.
    int Informe, Fichero;
    const char* Titulo;
};
// Rows follow Tipotemp - 1, and Informe follows the order of the NuevoInforme calls. Invoices are
// kind 4, so they use row 3: Informe 2, the third component registered, and file 19.
const TipoVenta kTipos[] = {{3, 40, "Relación de Presupuestos de Venta por Cliente / Obra"},
                            {4, 42, "Relación de Pedidos de Venta por Cliente / Obra"},
                            {0, 17, "Relación de Albaranes de Venta por Cliente / Obra"},
                            {2, 19, "Relación de Facturas de Venta por Cliente / Obra"},
                            {5, 404, "Relación de Facturas Comerciales de Venta por Cliente"}};

// The position in each list, counted from 1, is the state number that TextoEstado and
// CondicionEstado receive, so the three must agree. An empty list means that the kind has no
// states and the field is hidden.
QStringList OpcionesEstado(int Tipo) {
    if (Tipo == 1) return {"Todos", "Pendientes", "Aceptados", "Rechazados"};
    if (Tipo == 2) return {"Todos", "Pendiente", "Servido Parcial", "Servido"};
    if (Tipo == 3) return {"Todos", "Facturados", "No Facturados"};
    return {};
}
QString TextoEstado(int Tipo, int Estado) {
    // The heading for this state differs from the wording of the choice, so it is not taken from
    // OpcionesEstado.
    if (Tipo == 2 && Estado == 2) return QStringLiteral("Pendientes");
    // QStringList::value gives an empty string for an index outside the list, so a state of 0 or a
    // kind without states yields no text.
    return OpcionesEstado(Tipo).value(Estado - 1);
}
QString CondicionEstado(int Tipo, int Estado) {
    // For orders, EST<3 takes in the partly served ones, which EST=2 then picks out alone. For
    // delivery notes, the null test keeps rows whose BLOCK was never filled, since a comparison
    // with null is not true in SQL.
    static const QStringList t1{"", "EST<2", "EST=2", "EST=3"}, t2{"", "EST<3", "EST=2", "EST=3"},
        t3{"", "BLOCK='*'", "(BLOCK='' OR BLOCK IS NULL)"};
    if (Tipo == 1) return t1.value(Estado - 1);
    if (Tipo == 2) return t2.value(Estado - 1);
    if (Tipo == 3) return t3.value(Estado - 1);
    // Invoices and commercial invoices get no condition, so whatever number the hidden Estado
    // still holds has no effect.
    return QString();
}

}  // namespace

// The fields of the memory table. CalcularTotales fills them by name and kTotales lists them by
// name, so a field renamed or added here has to be changed there too.
const char* const TF24::kEspecificacion = "I_COD*,I_OBR*,S40_NOM,R_TOTBAS,R_TOT,S40_NOMOBR";

const std::vector<CampoFormulario>& TF24::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Tipo", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo de Listado"}.EnPunto(10, 22, 170, 100),
        C{"TipoListado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo"}.EnPunto(300, 22, 120, 60),
        C{"Estado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Estado"}.EnPunto(10, 48, 170, 100),
        C{"Ordenado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Ordenado"}.EnPunto(300, 48, 120, 60),
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 100),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(250, 22, 90, 20),
        C{"Serie", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15}}
            .EnPunto(10, 48, 50, 100)
            .ConSalida(250)
            .Con(McMayusculas),
        C{"Cliente", "", 0, kPaginaSeleccion, TeEdit, Entero, 6, "Cliente", 0, false,
          {10, "NOM", "COD,NOM(300),NOMCOM(290),NIF(100)"}}
            .EnPunto(10, 22, 70, 100)
            .ConSalida(300),
        C{"Obra", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Obra", 0, false,
          {64, "NOM", "COD(80),NOM(300),NOM_10_CLI(250/Cliente)"}}
            .EnPunto(10, 48, 80, 100)
            .ConSalida(300),
        C{"Representante", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Representante", 0, false, {21}}
            .EnPunto(10, 74, 50, 100)
            .ConSalida(300),
    };
    return t;
}

TF24::TF24(QWidget* padre)
    : TFormularioListado(padre, 24, QStringLiteral("Informe de Ventas por Cliente"), 560, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 78},
                          {"Acotacion", "Acotación", kPaginaAcotacion, 82},
                          {"Seleccion", "Selección Individual", kPaginaSeleccion, 108}}) {
    Tipo = Controles["Tipo"];
    TipoListado = Controles["TipoListado"];
    Estado = Controles["Estado"];
    Ordenado = Controles["Ordenado"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Serie = Controles.Consulta("Serie");
    Cliente = Controles.Consulta("Cliente");
    Obra = Controles.Consulta("Obra");
    Representante = Controles.Consulta("Representante");
    QStringList tipos{"Presupuestos", "Pedidos", "Albaranes", "Facturas"};
    // Offered last because the choice number becomes Tipotemp, and 5 must be this kind.
    if (ParametrosActual().SiFacturasComerciales) tipos << QStringLiteral("Facturas Comerciales");
    Opciones(Tipo, tipos);
    Opciones(TipoListado, {"Detallado", "Totalizado"});
    Opciones(Estado, OpcionesEstado(1));
    Opciones(Ordenado, {QString::fromUtf8("Por Código"), "Por Fecha", "Por Importe"});
    NuevoInforme(17, QString::fromUtf8(kTipos[2].Titulo), kAlbaranes, false, 8);
    // The second call, hence index 1, which Listado uses for totals of every kind. It is
    // registered with file 0, and its rows come from the memory table that Listado assigns to
    // FicheroDataSet.
    NuevoInforme(0, QStringLiteral("Listados Pedidos/Albaranes (Temporal)"), kTotales, false, 8);
    NuevoInforme(19, QString::fromUtf8(kTipos[3].Titulo), kFacturas, false, 8);
    NuevoInforme(40, QString::fromUtf8(kTipos[0].Titulo), kPresupuestos, false, 8);
    NuevoInforme(42, QString::fromUtf8(kTipos[1].Titulo), kPedidos, false, 8);
    NuevoInforme(404, QString::fromUtf8(kTipos[4].Titulo), kComerciales, false, 8);
    Tipo->OnSalidaconCambio = [this](QObject*) { TipoSalidaconCambio(); };
    TipoListado->OnSalidaconCambio = [this](QObject*) { TipoListadoSalidaconCambio(); };
    Obra->OnPulsaBoton = [this](QObject*) { ObraPulsaBoton(); };
    Obra->OnSalidaconCambio = [this](QObject*) { ObraSalidaconCambio(); };
}

TF24::~TF24() = default;

// Both handlers are called explicitly, so that Tipotemp, the visible fields and the list of
// orderings match the first choices before the form is used.
void TF24::PrimeraActivacion() {
    Estado->SetVe(1);
    Ordenado->SetVe(1);
    Tipo->SetVe(1);
    TipoSalidaconCambio();
    TipoListado->SetVe(1);
    TipoListadoSalidaconCambio();
}

void TF24::TipoListadoSalidaconCambio() {
    // The totals table has no FEC, so ordering by date is not offered for it. Number 2 therefore
    // means amount in the totals but date in the detailed list, where amount is 3; Listado decodes
    // it accordingly.
    if (TipoListado->Ve() == 2) Opciones(Ordenado, {QString::fromUtf8("Por Código"), "Por Importe"});
    else Opciones(Ordenado, {QString::fromUtf8("Por Código"), "Por Fecha", "Por Importe"});
    // Since the numbers change meaning between the two lists, the earlier choice is dropped.
    Ordenado->SetVe(1);
}

void TF24::TipoSalidaconCambio() {
    // Tipotemp indexes kTipos after subtracting 1, so it is held between 1 and 5 even if nothing
    // is chosen.
    Tipotemp = std::clamp(Tipo->Ve(), 1, 5);
    // The series keeps its value while hidden; Listado and CalcularTotales leave it out below kind
    // 3.
    Serie->setVisible(Tipotemp >= 3);
    Obra->setVisible(Tipotemp != 5);
    if (Tipotemp == 5) Obra->SetValor(QVariant());
    const bool representante = Tipotemp >= 2 && Tipotemp <= 4 && ParametrosActual().SIRepresentantes;
    Representante->setVisible(representante);
    // Cleared because the detailed listing filters by REP for quotations as well, where the field
    // is hidden; a value left from another kind would narrow the list unseen.
    if (!representante) Representante->SetValor(QVariant());
    const QStringList estados = OpcionesEstado(Tipotemp);
    Estado->setVisible(!estados.isEmpty());
    if (!estados.isEmpty()) {
        Opciones(Estado, estados);
        Estado->SetVe(1);
    }
}

void TF24::ObraPulsaBoton() {
    const int cliente = Cliente->Valor().toInt();
    // Limits the grid of works to the chosen customer: with customer 42 the condition is "CLI=42".
    // With no customer it is emptied, which also removes the condition of an earlier press.
    Obra->SQLGrid = cliente == 0 ? QString() : QStringLiteral("CLI=") + QString::number(cliente);
}

// Keeps work and customer consistent. If the work belongs to customer 7, an empty Cliente is
// filled with 7, while a Cliente of 42 causes a warning and the work is cleared. A database error
// is shown as a message and does not leave the handler.
void TF24::ObraSalidaconCambio() {
    const int obra = Obra->Valor().toInt();
    if (obra == 0) return;
    try {
        // A work that cannot be read leaves both fields as they are, without a message.
        if (!LeerRegistro1(64, obra)) return;
        QVariant v;
        // Takes CLI from the record just read, so it has to come after LeerRegistro1.
        LeerCampoFichero(64, QStringLiteral("CLI"), v);
        const int suyo = v.toInt();
        const int cliente = Cliente->Valor().toInt();
        // A work with no customer of its own (CLI 0) is also refused once a customer has been
        // entered.
        if (cliente != 0 && suyo != cliente) {
            MostrarAviso(QStringLiteral("La obra indicada no pertenece al cliente"), QString());
            Obra->SetValor(QVariant());
            Obra->Foco();
        } else if (cliente == 0 && suyo != 0) {
            Cliente->SetValor(suyo);
        }
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
}

// Fills Tabla from the documents that pass the filters, under the key of customer and work.
// Returns false when NoSeguir is set, and Listado then lists nothing. The conditions repeat those
// of the detailed path in Listado, so a filter changed in one must be changed in the other, or
// totals and detail will disagree.
bool TF24::CalcularTotales(db::TTablaMemoria& Tabla) {
    const int tipo = Tipotemp;
    QStringList c;
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    CondicionNumero(c, "CLI", "=", Cliente->Valor().toInt());
    if (tipo != 5) CondicionNumero(c, "OBR", "=", Obra->Valor().toInt());
    if (tipo >= 3) CondicionCadena(c, "SER", Serie->Valor().toString());
    if (tipo >= 2 && tipo <= 4) CondicionNumero(c, "REP", "=", Representante->Valor().toInt());
    const QString estado = CondicionEstado(tipo, Estado->Ve());
    if (!estado.isEmpty()) c << estado;
    const int fichero = kTipos[tipo - 1].Fichero;
    // Starting with the customer makes the progress text advance customer by customer. CLI and OBR
    // are read from the rows below although only this list names them, not campos.
    const QString orden = tipo == 5   ? QStringLiteral("CLI,ANO,SER,COD")
                          : tipo <= 2 ? QStringLiteral("CLI,OBR,ANO,COD")
                                      : QStringLiteral("CLI,OBR,ANO,SER,COD");
    // Commercial invoices are totalled by TOT alone, with neither a taxable base nor a work.
    const QString campos = tipo == 5 ? QStringLiteral("TOT,NOM") : QStringLiteral("TOTBAS,TOT,NOM,NOM_64_OBR");
    AbrirCalculo();
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(fichero, orden, campos, UnirCondiciones(c), 0);
    for (; q && !q->Eof(); q->Next()) {
        const int cli = q->Valor("CLI").toInt();
        const QString nom = q->Valor("NOM").toString().trimmed();
        // A stop leaves the loop only, so the query and the calculation are still closed below.
        if (!Avanzar(QStringLiteral("Cliente: ") + QString::number(cli) + u' ' + nom)) break;
        if (tipo == 5) {
            // Work 0 stands in the key for commercial invoices, which gives each customer a single
            // key.
            Acumular(Tabla, {"COD", "OBR"}, {cli, 0}, {"TOT"}, {q->Valor("TOT").toDouble()}, {"NOM"}, {nom});
        } else {
            // The customer's CLI is stored as COD, so the totals are ordered and headed by COD
            // where the detailed list uses CLI.
            Acumular(Tabla, {"COD", "OBR"}, {cli, q->Valor("OBR").toInt()}, {"TOTBAS", "TOT"},
                     {q->Valor("TOTBAS").toDouble(), q->Valor("TOT").toDouble()}, {"NOM", "NOMOBR"},
                     {nom, q->Valor("NOM_64_OBR").toString().trimmed()});
        }
    }
    CerrarConsulta(q);
    CerrarCalculo();
    return !NoSeguir;
}

void TF24::Listado(int Funcion) {
    const int tipo = Tipotemp;
    const bool totalizado = TipoListado->Ve() == 2;
    const TipoVenta& k = kTipos[tipo - 1];
    const QString titulo = QString::fromUtf8(k.Titulo);
    // The totals component is shared by all the kinds, so its title has to be set from the kind on
    // each run.
    TInforme& inf = Preparar(*Informes[size_t(totalizado ? 1 : k.Informe)], titulo);
    QString orden = totalizado ? QStringLiteral("COD") : QStringLiteral("CLI");
    // The heading by work goes together with OBR in the ordering, right after the customer, so
    // that the documents of one work come one after another.
    if (!totalizado && tipo <= 4) {
        inf.AsignarCabecera(2, QString(), QStringLiteral("OBR"));
        orden += QStringLiteral(",OBR");
    }
    if (totalizado && tipo <= 4) {
        inf.AsignarCabecera(1, QStringLiteral("NOM"), QStringLiteral("COD"));
        inf.PonerMarca(2, 7, QStringLiteral("40"));
        inf.PonerMarca(3, 7, QStringLiteral("140"));
        orden += QStringLiteral(",OBR");
    }
    // The key that completes the detailed ordering; only kinds from 3 on carry a series.
    const QString clave = tipo <= 2 ? QStringLiteral("ANO,COD") : QStringLiteral("ANO,SER,COD");
    const int ordenado = Ordenado->Ve();
    if (!totalizado) {
        // The choice acts inside each customer and work. Delivery notes by date, for example, are
        // ordered "CLI,OBR,FEC,ANO,SER,COD".
        if (ordenado == 1) orden += u',' + clave;
        else if (ordenado == 2) orden += QStringLiteral(",FEC,") + clave;
        else if (ordenado == 3) orden += QStringLiteral(",TOT,") + clave;
    } else if (ordenado == 2) {
        // Number 2 is the amount here, because the choices for totals leave out the date.
        orden.prepend(QStringLiteral("TOT,"));
    }
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    inf.Linea1 = LineaFechas(desde, hasta);
    // Only the first three kinds have states, so invoices get no text on this line.
    if (tipo <= 3) inf.Linea2 = TextoEstado(tipo, Estado->Ve());
    // Below kind 3 an empty value is passed, so that a series left in the hidden field is not
    // shown as if it had been applied.
    inf.Linea3 = LineaSeleccion(QStringLiteral("Serie: "), 15, tipo >= 3 ? Serie->Valor() : QVariant());
    // Series and customer share one line, and the series wins: with both entered, the customer
    // filters the rows but is not named here.
    if (inf.Linea3.isEmpty()) inf.Linea3 = LineaSeleccion(QStringLiteral("Cliente: "), 10, Cliente->Valor());
    if (tipo != 5) {
        // The work takes precedence over the representative in the same way; both still act as
        // filters.
        if (Obra->Valor().toInt() != 0) inf.Linea4 = LineaSeleccion(QStringLiteral("Obra: "), 64, Obra->Valor());
        else inf.Linea4 = LineaSeleccion(QStringLiteral("Representante: "), 21, Representante->Valor());
    }
    if (!totalizado) {
        // Set on the detailed components only. In the totals the fourth column is the name of the
        // work, which ListarLinea would take for a document number.
        inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListarLinea(s, v); };
        // The filters go on the report itself here. The totals path cannot do so, as its table has
        // no FEC, SER or REP, and applies them while reading the documents.
        CondicionNumero(inf.Filtrado, "FEC", ">=", desde);
        CondicionNumero(inf.Filtrado, "FEC", "<=", hasta);
        if (tipo >= 3) CondicionCadena(inf.Filtrado, "SER", Serie->Valor().toString());
        CondicionNumero(inf.Filtrado, "CLI", "=", Cliente->Valor().toInt());
        if (tipo != 5) {
            CondicionNumero(inf.Filtrado, "REP", "=", Representante->Valor().toInt());
            CondicionNumero(inf.Filtrado, "OBR", "=", Obra->Valor().toInt());
        }
        const QString estado = CondicionEstado(tipo, Estado->Ve());
        if (!estado.isEmpty()) inf.Filtrado << estado;
        inf.Listar(Funcion, orden);
        return;
    }
    db::TTablaMemoria& tabla = TablaTrabajo(QStringLiteral("FicTemporal"), QString::fromLatin1(kEspecificacion));
    // Leaving before Listar keeps a partly filled table from being listed as if its totals were
    // complete.
    if (!CalcularTotales(tabla)) return;
    // Makes the component read the memory table; this must be done before Listar, after the table
    // has been filled.
    inf.FicheroDataSet = &tabla;
    inf.Listar(Funcion, orden);
}

// Works on the row that InformeTratar is listing and changes Valor for the document and invoice
// numbers only; the other cells pass through as received.
void TF24::ListarLinea(report::TCelda& Sender, QString& Valor) {
    TInforme& inf = *InformeTratar;
    if (Sender.Tag == 4) {
        const int ano = inf.CampoInforme(QStringLiteral("ANO")).toInt();
        const int cod = inf.CampoInforme(QStringLiteral("COD")).toInt();
        // A row without a document number keeps its Valor, so no number is made up from a zero.
        if (cod != 0)
            Valor = Tipotemp <= 2 ? Documento(ano, cod)
                                  : Documento(ano, inf.CampoInforme(QStringLiteral("SER")).toString(), cod);
    } else if (Sender.Tag == 11 && Tipotemp == 3) {
        // Only delivery notes have FAC at this position; tag 11 is TOTIVA for invoices and PED for
        // quotations, so the kind must be checked too.
        Valor = DocumentoFila("ANOFAC", "SERFAC", "FAC");
    }
}

}  // namespace vkt
