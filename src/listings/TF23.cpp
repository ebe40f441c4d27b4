/*
 * Offers up to five kinds of sales document in one form and lists the headers of the chosen kind
 * through a report component of its own. The constructor registers the components, and the change
 * handler sets TipoTemp, which then picks the states, the visible filters, the title, the ordering
 * and the component. Listado turns the fields into filter conditions and heading lines, and
 * ListarLinea is called back for the cells to write document numbers. For quotations, Listado
 * first reads the customer orders into PedidosPresupuestos, which ListarLinea consults by key.
 * TipoTemp must therefore be current before Listado runs.
 */
#include "listings/TF23.h"

#include <algorithm>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// Three parallel lists: entry n of each belongs to choice n + 1 of Estado, so they must keep the
// same length and order. Listado checks the choice against Textos only and then indexes
// Condiciones with it.
struct EstadosTipo {
    QStringList Opciones, Textos, Condiciones;
};

// The state choices of a document kind, the text of each in the title line
// and its condition (none for the first).
EstadosTipo Estados(int Tipo) {
    switch (Tipo) {
    case 1:
        return {{"Todos", "Pendientes", "Aceptados", "Rechazados"},
                {"Todos", "Pendientes", "Aceptados", "Rechazados"},
                {"", "EST<2", "EST=2", "EST=3"}};
    // The second choice takes EST<3, which includes the partly served orders, and the third
    // narrows to those alone. An order with EST 2 therefore appears under both.
    case 2:
        return {{"Todos", "Pendientes", "Servidos Parcial", "Servidos"},
                {"Todos", "Pedientes", "Servidos Parciales", "Servidos"},
                {"", "EST<3", "EST=2", "EST=3"}};
    // Delivery notes are told apart by BLOCK instead of EST. The IS NULL test is needed because a
    // comparison with a null BLOCK is not true in SQL, and those rows would drop out of the third
    // choice.
    case 3:
        return {{"Todos", "Facturados", "No Facturados"},
                {"Todos", "Facturados", "No Facturados"},
                {"", "BLOCK='*'", "(BLOCK='' OR BLOCK IS NULL)"}};
    // Commercial invoices end here: with empty lists the form hides Estado, and Listado adds
    // neither a state text nor a condition.
    default:
        return {};
    }
}

// The order of the entries matters. ListarLinea recognises a column by its tag, which follows the
// position counted from 1, so COD is tag 2 and PED is tag 10. An entry inserted ahead of them
// would shift the tags.
const QStringList kPresupuestos{"{1}1{4}ANO{5}Año{7}2000{9}2",
                                "{1}1{4}COD{5}Código{7}1{9}1",
                                "{1}1{4}FEC{5}Fecha{7}160{9}4",
                                "{1}1{4}CLI{5}Cliente{7}255{9}2",
                                "{1}1{4}NOM{7}330{9}1",
                                "{1}1{4}EST{5}Estado{7}550{8}6{9}6",
                                "{1}1{4}TOTBAS{5}Base Imp.{7}630{8}99{9}14{25}*",
                                "{1}1{4}TOTIVA{5}I.V.A.{7}740{8}99{9}14{25}*",
                                "{1}1{4}TOT{5}Total Presupuesto{7}850{8}99{9}14{25}*",
                                "{1}1{4}PED{5}Pedido{7}975{9}5"};
const QStringList kPedidos{"{1}1{4}ANO{5}Año{7}2000{9}2",
                           "{1}1{4}COD{5}Código{7}1{9}1",
                           "{1}1{4}FEC{5}Fecha{7}160{9}4",
                           "{1}1{4}CLI{5}Cliente{7}255{9}2",
                           "{1}1{4}NOM{7}330{9}1",
                           "{1}1{4}TOTBAS{5}Base Imp.{7}500{8}99{9}14{25}*",
                           "{1}1{4}TOTIVA{5}I.V.A.{7}625{8}99{9}14{25}*",
                           "{1}1{4}TOTREC{5}Rec.Eq.{7}740{8}99{9}14{25}*",
                           "{1}1{4}TOT{5}Total Pedido{7}850{8}99{9}14{25}*",
                           "{1}1{4}EST{5}Estado{7}975{8}17{9}6",
                           "{1}1{4}REP{5}Representante{7}2000{9}2{13}21{14}NOM"};
// Tag 2 falls on SER here and tag 11 on FAC. ListarLinea writes the whole note number over the
// first and the invoice number, made from ANOFAC, SERFAC and FAC, over the second.
const QStringList kAlbaranes{"{1}1{4}ANO{5}Año{7}2000{9}2",
                             "{1}1{4}SER{5}Código{7}1{9}1",
                             "{1}1{4}COD{5}Código{7}2000{9}2",
                             "{1}1{4}FEC{5}Fecha{7}160{9}4",
                             "{1}1{4}CLI{5}Cliente{7}255{9}2",
                             "{1}1{4}NOM{7}330{9}1",
                             "{1}1{4}TOTBAS{5}Base Imp.{7}500{8}99{9}14{25}*",
                             "{1}1{4}TOTIVA{5}I.V.A.{7}625{8}99{9}14{25}*",
                             "{1}1{4}TOTREC{5}Rec.Eq.{7}740{8}99{9}14{25}*",
                             "{1}1{4}TOT{5}Total Albarán{7}850{8}99{9}14{25}*",
                             "{1}1{4}FAC{5}Factura{7}975{9}2",
                             "{1}1{4}REP{5}Representante{7}2000{9}2{13}21{14}NOM",
                             "{1}1{4}SERFAC{5}Serie Factura{7}2000{9}1",
                             "{1}1{4}ANOFAC{5}Año Factura{7}2000{9}2"};
const QStringList kFacturas{"{1}1{4}ANO{5}Año{7}2000{9}2",
                            "{1}1{4}SER{5}Código{7}1{9}1",
                            "{1}1{4}COD{5}Código{7}2000{9}2",
                            "{1}1{4}FEC{5}Fecha{7}150{9}4",
                            "{1}1{4}CLI{5}Cliente{7}240{9}2",
                            "{1}1{4}NOM{7}330{9}1",
                            "{1}1{4}TOTBAS{5}Base Imp.{7}650{8}99{9}14{25}*",
                            "{1}1{4}TOTIVA{5}I.V.A.{7}750{8}99{9}14{25}*",
                            "{1}1{4}TOTREC{5}Rec.Eq.{7}850{8}99{9}14{25}*",
                            "{1}1{4}TOT{5}Total{7}950{8}99{9}14{25}*",
                            "{1}1{4}BOR{5}Factura Borrada{7}2000{9}1",
                            "{1}1{4}MOD{5}Factura Modificada{7}2000{9}1",
                            "{1}1{4}REP{5}Representante{7}2000{9}2{13}21{14}NOM"};
const QStringList kComerciales{"{1}1{4}ANO{5}Año{7}2000{9}2",       "{1}1{4}SER{5}Código{7}1{9}1",
                               "{1}1{4}COD{5}Código{7}2000{9}2",     "{1}1{4}FEC{5}Fecha{7}200{9}4",
                               "{1}1{4}CLI{5}Cliente{7}300{9}2",     "{1}1{4}NOM{7}380{9}1",
                               "{1}1{4}TOT{5}Total{7}900{8}99{9}14{25}*"};

// Component (index into Informes), title and ordering by code of each kind.
struct TipoVenta {
    int Informe;
    const char* Titulo;
    const char* Orden;
};
// Row n serves TipoTemp n + 1, while Informe counts the NuevoInforme calls of the constructor from
// 0. Kind 1 takes row 0, whose Informe 2 is the third call: file 40 with kPresupuestos. Reordering
// the calls means changing these numbers too.
const TipoVenta kTipos[] = {{2, "Relación General de Presupuestos de Venta", "ANO,COD"},
                            {3, "Relación General de Pedidos de Venta", "ANO,COD"},
                            {0, "Relación General de Albaranes de Venta", "ANO,SER,COD"},
                            {1, "Relación General de Facturas de Venta", "ANO,SER,COD"},
                            {4, "Relación General de Facturas Comerciales de Venta", "ANO,SER,COD"}};

}  // namespace

// The names are the keys by which the constructor looks up its controls, so renaming one means
// changing both places.
const std::vector<CampoFormulario>& TF23::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Tipo", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo de Listado"}.EnPunto(10, 22, 170, 100),
        C{"Estado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Estado"}.EnPunto(10, 48, 170, 100),
        C{"Ordenado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Ordenado"}.EnPunto(10, 74, 170, 100),
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 100),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(250, 22, 90, 20),
        C{"Serie", "", 0, kPaginaSeleccion, TeEdit, Texto, 5, "Serie", 0, false, {15}}
            .EnPunto(10, 22, 50, 100)
            .ConSalida(250)
            .Con(McMayusculas),
        C{"Representante", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Representante", 0, false, {21}}
            .EnPunto(10, 48, 50, 100)
            .ConSalida(250),
    };
    return t;
}

TF23::TF23(QWidget* padre)
    : TFormularioListado(padre, 23, QStringLiteral("Informe General de Ventas"), 520, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 104},
                          {"Acotacion", "Acotación", kPaginaAcotacion, 56},
                          {"Seleccion", "Selección Individual", kPaginaSeleccion, 82}}) {
    Tipo = Controles["Tipo"];
    Estado = Controles["Estado"];
    Ordenado = Controles["Ordenado"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Serie = Controles.Consulta("Serie");
    Representante = Controles.Consulta("Representante");
    Serie->setToolTip(QStringLiteral("Serie Albaran"));
    QStringList tipos{"Presupuestos", "Pedidos", "Albaranes", "Facturas"};
    // The choice number is the kind itself, so this optional kind has to stay last; without it the
    // choices simply end at 4.
    if (ParametrosActual().SiFacturasComerciales) tipos << QStringLiteral("Facturas Comerciales");
    Opciones(Tipo, tipos);
    Opciones(Ordenado, {QString::fromUtf8("Por Código"), "Por Fecha", "Por Importe"});
    Opciones(Estado, Estados(1).Opciones);
    NuevoInforme(17, QStringLiteral("Relación General de Albaranes de Venta"), kAlbaranes, false, 8);
    NuevoInforme(19, QStringLiteral("Relación General de Facturas de Venta"), kFacturas, false, 7);
    NuevoInforme(40, QStringLiteral("Relación General de Presupuestos de Venta"), kPresupuestos, false, 7);
    NuevoInforme(42, QStringLiteral("Relación General de Pedidos de Venta"), kPedidos, false, 8);
    NuevoInforme(404, QStringLiteral("Relación General de Facturas Comerciales de Venta"), kComerciales, false, 7);
    Tipo->OnSalidaconCambio = [this](QObject*) { TipoSalidaconCambio(); };
    Ordenado->OnSalidaconCambio = [this](QObject*) { TipoSalidaconCambio(); };
}

// The closing call brings TipoTemp, the visible filters and the state choices into line with kind
// 1 before anything is listed.
void TF23::PrimeraActivacion() {
    Estado->SetVe(1);
    Ordenado->SetVe(1);
    Tipo->SetVe(1);
    TipoSalidaconCambio();
}

void TF23::TipoSalidaconCambio() {
    // Keeps TipoTemp a valid row of kTipos: a choice of 0, for example, becomes 1.
    TipoTemp = std::clamp(Tipo->Ve(), 1, 5);
    // Serie is hidden but not emptied. Listado reads it from kind 3 on only, so a value left in it
    // does not affect quotations or orders.
    Serie->setVisible(TipoTemp >= 3);
    const EstadosTipo e = Estados(TipoTemp);
    Estado->setVisible(!e.Opciones.isEmpty());
    if (!e.Opciones.isEmpty()) {
        Opciones(Estado, e.Opciones);
        // A state number changes meaning with the kind (3 is "Aceptados" for quotations but "No
        // Facturados" for delivery notes), so an earlier choice cannot be carried over.
        Estado->SetVe(1);
    }
    const bool representante = TipoTemp >= 2 && TipoTemp <= 4 && ParametrosActual().SIRepresentantes;
    Representante->setVisible(representante);
    // Emptied as well as hidden, because Listado also reads this field for quotations, where it is
    // not shown; a representative left from another kind would otherwise reach the filter.
    if (!representante) Representante->SetValor(QVariant());
}

void TF23::Listado(int Funcion) {
    const TipoVenta& k = kTipos[TipoTemp - 1];
    TInforme& inf = Preparar(*Informes[size_t(k.Informe)], QString::fromUtf8(k.Titulo));
    QString orden = QString::fromLatin1(k.Orden);
    // The date or amount goes ahead of the code fields, which stay on to settle ties: delivery
    // notes by date are ordered "FEC,ANO,SER,COD".
    if (Ordenado->Ve() == 2) orden.prepend(QStringLiteral("FEC,"));
    else if (Ordenado->Ve() == 3) orden.prepend(QStringLiteral("TOT,"));
    PedidosPresupuestos.clear();
    if (TipoTemp == 1) {
        std::unique_ptr<db::TDataSet> q =
            AbrirConsultaFichero(42, QStringLiteral("ANOPRE,PRESU,ANO,COD"), QString(), QStringLiteral("PRESU>0"), 0);
        for (; q && !q->Eof(); q->Next()) {
            const QPair<int, int> presupuesto{q->Valor("ANOPRE").toInt(), q->Valor("PRESU").toInt()};
            // Rows arrive by quotation and then by order number, and the first one is kept. If
            // quotation 15 gave orders 30 and 41 of the same year, its row shows order 30.
            if (!PedidosPresupuestos.contains(presupuesto))
                PedidosPresupuestos.insert(presupuesto, {q->Valor("ANO").toInt(), q->Valor("COD").toInt()});
        }
        CerrarConsulta(q);
    }
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    inf.Linea1 = LineaFechas(desde, hasta);
    CondicionNumero(inf.Filtrado, "FEC", ">=", desde);
    CondicionNumero(inf.Filtrado, "FEC", "<=", hasta);
    if (TipoTemp >= 3) {
        inf.Linea3 = LineaSeleccion(QStringLiteral("Serie: "), 15, Serie->Valor());
        CondicionCadena(inf.Filtrado, "SER", Serie->Valor().toString());
    }
    if (TipoTemp != 5) {
        inf.Linea4 = LineaSeleccion(QStringLiteral("Representante: "), 21, Representante->Valor());
        CondicionNumero(inf.Filtrado, "REP", "=", Representante->Valor().toInt());
    }
    const EstadosTipo e = Estados(TipoTemp);
    const int estado = Estado->Ve();
    // The range test also covers commercial invoices, whose Textos is empty, whatever value the
    // hidden Estado still holds.
    if (estado >= 1 && estado <= e.Textos.size()) {
        inf.Linea2 = e.Textos[estado - 1];
        if (!e.Condiciones[estado - 1].isEmpty()) inf.Filtrado << e.Condiciones[estado - 1];
    }
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListarLinea(s, v); };
    inf.Listar(Funcion, orden);
    // The map serves ListarLinea during Listar only; it is emptied again so that no orders are
    // held between runs.
    PedidosPresupuestos.clear();
}

// Reads the current row through InformeTratar, so it can only be called while that points to the
// report being listed. Cells with other tags keep the Valor they came with.
void TF23::ListarLinea(report::TCelda& Sender, QString& Valor) {
    TInforme& inf = *InformeTratar;
    const int ano = inf.CampoInforme(QStringLiteral("ANO")).toInt();
    const int cod = inf.CampoInforme(QStringLiteral("COD")).toInt();
    // Quotations and orders are numbered by year and number; from delivery notes on, the series is
    // part of the number as well.
    if (Sender.Tag == 2) {
        Valor = TipoTemp <= 2 ? Documento(ano, cod)
                              : Documento(ano, inf.CampoInforme(QStringLiteral("SER")).toString(), cod);
    } else if (Sender.Tag == 10 && TipoTemp == 1) {
        // The order made from the quotation, by key, whatever the ordering.
        Valor.clear();
        // Valor has already been cleared, so a quotation that no order refers to shows an empty
        // cell.
        const auto p = PedidosPresupuestos.constFind({ano, cod});
        if (p != PedidosPresupuestos.constEnd()) Valor = Documento(p->first, p->second);
    } else if (Sender.Tag == 11 && TipoTemp == 3) {
        // The kind has to be tested along with the tag, since tag 11 is BOR in kFacturas and REP
        // in kPedidos.
        Valor = DocumentoFila("ANOFAC", "SERFAC", "FAC");
    }
}

}  // namespace vkt
