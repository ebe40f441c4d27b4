/*
 * Lists purchases by supplier in two ways. In detail, the report reads the document file itself,
 * sorted by supplier first. Totalized, CalcularTotales reads the same selection, adds each
 * document to its supplier's row in a work table, and the report lists that table. Listado chooses
 * the way, the layout and the headings from the entries, and both ways take the state condition
 * from CondicionEstado. A cancelled calculation ends the run with nothing listed.
 */
#include "listings/TF21.h"

#include <algorithm>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// Stands first in each detailed layout and so counts in the tags that ListarLinea tests: it makes
// SER the third line and not the second.
const char* const kGrupo = "{1}1{3}1{4}PRO{5}Proveedor{7}1{9}2{13}11{14}NOM";
// Added to the order and delivery-note columns; invoices write out their own three because their
// net amount is in BASIVA, not in IMPNET.
const QStringList kImportesIVA{"{1}1{4}IMPNET{5}Imp.Neto{7}720{8}99{9}14{16}*{25}*",
                               "{1}1{4}TOTIVA{5}I.V.A.{7}830{8}99{9}14{16}*{25}*",
                               "{1}1{4}TOT{5}Total{7}940{8}99{9}14{16}*{25}*"};
const QStringList kPedidosCabeza{kGrupo, "{1}1{4}ANO{5}Año{7}1{9}2", "{1}1{4}COD{5}Código{7}50{9}2",
                                 "{1}1{4}FEC{5}Fecha{7}200{9}4", "{1}1{4}SPED{5}S/Pedido{7}310{9}1"};
const QStringList kAlbaranesCabeza{kGrupo,
                                   "{1}1{4}ANO{5}Año{7}2000{9}2",
                                   "{1}1{4}SER{5}Código{7}1{9}1",
                                   "{1}1{4}COD{5}Código{7}2000{9}2",
                                   "{1}1{4}FEC{5}Fecha{7}200{9}4",
                                   "{1}1{4}ANOFAC{5}Año Factura{7}2000{9}2",
                                   "{1}1{4}SERFAC{5}Factura{7}310{9}1",
                                   "{1}1{4}CODFAC{5}Código Factura{7}2000{9}2",
                                   "{1}1{4}SALB{5}S/Albarán{7}500{9}1"};

// The layouts by name: Informe1 to Informe8 (4 is not used).
enum { kTotalSinIVA, kPedidos, kAlbaranes, kTotalConIVA, kPedidosIVA, kAlbaranesIVA, kFacturas };

const char* const kTitulos[] = {"Relación de Pedidos de Compra por Proveedor",
                                "Relación de Albaranes de Compra por Proveedor",
                                "Relación de Facturas de Compra por Proveedor"};

QStringList OpcionesEstado(int Tipo) {
    if (Tipo == 1) return {"Todos", "Servidos", "No Servidos"};
    if (Tipo == 2) return {"Todos", "Facturados", "No Facturados"};
    return {};
}

}  // namespace

// These names must agree with the fields that CalcularTotales accumulates, with the columns of the
// two totalized layouts and with the sort by COD in Listado. COD holds the supplier's code, the
// PRO of the documents.
const char* const TF21::kEspecificacion = "I_COD*,S40_NOM,R_IMPNET,R_TOTIVA,R_TOT";

// No branch has Tipo 3, so invoices get an empty condition even though the hidden state entry
// keeps its last choice.
QString TF21::CondicionEstado(int Tipo, int Estado) {
    if (Tipo == 1 && Estado == 2) return QStringLiteral("ALB='*'");
    if (Tipo == 1 && Estado == 3) return QStringLiteral("(ALB='' OR ALB IS NULL)");
    if (Tipo == 2 && Estado == 2) return QStringLiteral("(CODFAC<>0 AND CODFAC IS NOT NULL)");
    // Not invoiced: an invoice number of 0 or none at all.
    if (Tipo == 2 && Estado == 3) return QStringLiteral("(CODFAC=0 OR CODFAC IS NULL)");
    return QString();
}

// The table is a local static built on the first call, so the constructor can pass it to the base
// class before the members of the form exist.
const std::vector<CampoFormulario>& TF21::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Tipo", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo de Listado"}.EnPunto(10, 22, 170, 100),
        C{"TipoListado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo"}.EnPunto(300, 22, 120, 60),
        C{"Estado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Estado"}.EnPunto(10, 48, 170, 100),
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 100),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(250, 22, 90, 20),
        C{"Serie", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15}}
            .EnPunto(10, 48, 50, 100)
            .ConSalida(250)
            .Con(McMayusculas),
        C{"Proveedor", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Proveedor", 0, false,
          {11, "NOM", "COD(70),NOM(280),NOMCOM(270),NIF(100)"}}
            .EnPunto(10, 22, 80, 100)
            .ConSalida(300),
    };
    return t;
}

TF21::TF21(QWidget* padre)
    : TFormularioListado(padre, 21, QStringLiteral("Informe de Compras por Proveedor"), 560, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 78},
                          {"Acotacion", "Acotación", kPaginaAcotacion, 82},
                          {"Seleccion", "Selección Individual", kPaginaSeleccion, 56}}) {
    Tipo = Controles["Tipo"];
    TipoListado = Controles["TipoListado"];
    Estado = Controles["Estado"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Serie = Controles.Consulta("Serie");
    Proveedor = Controles.Consulta("Proveedor");
    Opciones(Tipo, {"Pedidos", "Albaranes", "Facturas"});
    Opciones(TipoListado, {"Detallado", "Totalizado"});
    Opciones(Estado, OpcionesEstado(1));
    // The calls from here on must follow the order of the enum above, whose values Listado uses as
    // indexes: this is 0 (kTotalSinIVA) and the invoices, last, are 6 (kFacturas). The layouts
    // with file 0 have no data file of their own; Listado gives them the work table.
    NuevoInforme(0, QStringLiteral("Totalizado sin iva"),
                 {"{1}1{4}COD{5}Proveedor{7}1{9}2", "{1}1{4}NOM{5}Nombre{7}90{9}1",
                  "{1}1{4}IMPNET{5}Total{7}940{9}14{25}*"},
                 false, 8);
    NuevoInforme(23, QString::fromUtf8(kTitulos[0]),
                 kPedidosCabeza + QStringList{"{1}1{4}IMPNET{5}Total{7}940{8}99{9}14{16}*{25}*",
                                              "{1}1{4}ALB{5}Bloqueado{7}2000{9}1"},
                 false, 8);
    NuevoInforme(25, QString::fromUtf8(kTitulos[1]),
                 kAlbaranesCabeza + QStringList{"{1}1{4}IMPNET{5}Total{7}940{9}14{16}*{25}*",
                                                "{1}1{4}BLOCK{5}Bloqueado{7}2000{9}1"},
                 false, 8);
    NuevoInforme(0, QStringLiteral("Totalizado con iva"),
                 {"{1}1{4}COD{5}Proveedor{7}1{9}2", "{1}1{4}NOM{5}Nombre{7}90{9}1",
                  "{1}1{4}IMPNET{5}Imp.Neto{7}720{8}99{9}14{25}*", "{1}1{4}TOTIVA{5}I.V.A.{7}830{8}99{9}14{25}*",
                  "{1}1{4}TOT{5}Total{7}940{9}14{25}*"},
                 false, 8);
    NuevoInforme(23, QString::fromUtf8(kTitulos[0]), kPedidosCabeza + kImportesIVA, false, 8);
    NuevoInforme(25, QString::fromUtf8(kTitulos[1]), kAlbaranesCabeza + kImportesIVA, false, 8);
    NuevoInforme(35, QString::fromUtf8(kTitulos[2]),
                 {kGrupo, "{1}1{4}ANO{5}Año{7}2000{9}2", "{1}1{4}SER{5}Código{7}1{9}1",
                  "{1}1{4}COD{5}Código{7}2000{9}2", "{1}1{4}FEC{5}Fecha{7}200{9}4", "{1}1{4}SFAC{5}S/Factura{7}310{9}1",
                  "{1}1{4}BASIVA{5}Imp.Neto{7}720{8}99{9}14{16}*{25}*",
                  "{1}1{4}TOTIVA{5}I.V.A.{7}830{8}99{9}14{16}*{25}*", "{1}1{4}TOT{5}Total{7}940{8}99{9}14{16}*{25}*"},
                 false, 8);
    Tipo->OnSalidaconCambio = [this](QObject*) { TipoSalidaconCambio(); };
}

void TF21::PrimeraActivacion() {
    Estado->SetVe(1);
    TipoListado->SetVe(1);
    Tipo->SetVe(1);
    TipoSalidaconCambio();
}

// The state texts differ between orders and delivery notes, so the choice returns to 1 with each
// new list. The series is emptied for orders, which have none.
void TF21::TipoSalidaconCambio() {
    const int tipo = std::clamp(Tipo->Ve(), 1, 3);
    Serie->setVisible(tipo >= 2);
    if (tipo == 1) Serie->SetValor(QVariant());
    const QStringList estados = OpcionesEstado(tipo);
    Estado->setVisible(!estados.isEmpty());
    if (!estados.isEmpty()) {
        Opciones(Estado, estados);
        Estado->SetVe(1);
    }
}

// Reads the documents with the same conditions as the detailed listing and leaves one row per
// supplier in Tabla. A selection without documents leaves no rows and still counts as success; the
// result is false just when NoSeguir is set.
bool TF21::CalcularTotales(db::TTablaMemoria& Tabla) {
    const int tipo = std::clamp(Tipo->Ve(), 1, 3);
    QStringList c;
    if (tipo >= 2) CondicionCadena(c, "SER", Serie->Valor().toString());
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    CondicionNumero(c, "PRO", "=", Proveedor->Valor().toInt());
    const QString estado = CondicionEstado(tipo, Estado->Ve());
    if (!estado.isEmpty() && tipo <= 2) c << estado;
    const int fichero = tipo == 1 ? 23 : tipo == 2 ? 25 : 35;
    // The net amount has another name in the invoice file. It is read under that name and stored
    // as IMPNET, so one pair of totalized layouts serves the three kinds.
    const QString neto = tipo == 3 ? QStringLiteral("BASIVA") : QStringLiteral("IMPNET");
    AbrirCalculo();
    std::unique_ptr<db::TDataSet> q =
        AbrirConsultaFichero(fichero, tipo == 1 ? QStringLiteral("PRO,ANO,COD") : QStringLiteral("PRO,ANO,SER,COD"),
                             QStringLiteral("TOT,TOTIVA,") + neto + QStringLiteral(",NOM_11_PRO"), UnirCondiciones(c), 0);
    for (; q && !q->Eof(); q->Next()) {
        const int pro = q->Valor("PRO").toInt();
        const QString nom = q->Valor("NOM_11_PRO").toString().trimmed();
        // Leaves the loop instead of returning, so that the query and the calculation are still
        // closed below.
        if (!Avanzar(QStringLiteral("Proveedor: ") + QString::number(pro) + u' ' + nom)) break;
        // The supplier's code is the key: two documents of supplier 7 with net amounts of 100 and
        // 50 end as one row with COD 7 and IMPNET 150.
        Acumular(Tabla, {"COD"}, {pro}, {"IMPNET", "TOTIVA", "TOT"},
                 {q->Valor(neto).toDouble(), q->Valor("TOTIVA").toDouble(), q->Valor("TOT").toDouble()}, {"NOM"}, {nom});
    }
    CerrarConsulta(q);
    CerrarCalculo();
    return !NoSeguir;
}

void TF21::Listado(int Funcion) {
    const int tipo = std::clamp(Tipo->Ve(), 1, 3);
    const bool totalizado = TipoListado->Ve() == 2;
    const bool iva = ParametrosActual().ComprasConIVA;
    int indice;
    // Invoices take the layout with VAT whatever the setting, as they do in detail, where
    // kFacturas is their only layout. Totalized orders without VAT give index 0, detailed ones
    // with VAT give 4.
    if (totalizado) indice = (tipo == 3 || iva) ? kTotalConIVA : kTotalSinIVA;
    else if (tipo == 1) indice = iva ? kPedidosIVA : kPedidos;
    else if (tipo == 2) indice = iva ? kAlbaranesIVA : kAlbaranes;
    else indice = kFacturas;
    TInforme& inf = Preparar(*Informes[size_t(indice)], QString::fromUtf8(kTitulos[tipo - 1]));
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    inf.Linea1 = LineaFechas(desde, hasta);
    const QStringList estados = OpcionesEstado(tipo);
    // value() returns an empty text when the choice is outside the list, so an entry without a
    // choice leaves the line blank.
    if (tipo <= 2) inf.Linea2 = estados.value(Estado->Ve() - 1);
    else inf.Linea2 = LineaSeleccion(QStringLiteral("Serie: "), 15, Serie->Valor());
    inf.Linea3 = LineaSeleccion(QStringLiteral("Proveedor: "), 11, Proveedor->Valor());
    if (totalizado) {
        // The conditions were already applied while the totals were computed, so none is added to
        // Filtrado here: the work table has no FEC, SER or PRO to filter by.
        db::TTablaMemoria& tabla = TablaTrabajo(QStringLiteral("FicTemporal"), QString::fromLatin1(kEspecificacion));
        if (!CalcularTotales(tabla)) return;
        // Must be set before Listar, as the totalized layouts were created with file 0 and take
        // their rows from this table.
        inf.FicheroDataSet = &tabla;
        inf.Listar(Funcion, QStringLiteral("COD"));
        return;
    }
    CondicionNumero(inf.Filtrado, "FEC", ">=", desde);
    CondicionNumero(inf.Filtrado, "FEC", "<=", hasta);
    if (tipo >= 2) CondicionCadena(inf.Filtrado, "SER", Serie->Valor().toString());
    CondicionNumero(inf.Filtrado, "PRO", "=", Proveedor->Valor().toInt());
    const QString estado = CondicionEstado(tipo, Estado->Ve());
    if (!estado.isEmpty()) inf.Filtrado << estado;
    if (tipo >= 2) inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListarLinea(s, v); };
    // PRO comes first so that the documents of a supplier are contiguous; otherwise its group
    // would break up and be subtotalled in pieces.
    inf.Listar(Funcion, tipo == 1 ? QStringLiteral("PRO,ANO,COD") : QStringLiteral("PRO,ANO,SER,COD"));
}

void TF21::ListarLinea(report::TCelda& Sender, QString& Valor) {
    // A row without a number keeps the text it lists.
    QString d;
    if (Sender.Tag == 3) d = DocumentoFila("ANO", "SER", "COD");
    else if (Sender.Tag == 7 && Tipo->Ve() == 2) d = DocumentoFila("ANOFAC", "SERFAC", "CODFAC");
    if (!d.isEmpty()) Valor = d;
}

}  // namespace vkt
