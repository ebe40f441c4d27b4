/*
 * Lists the contract lines of data file 116 by customer or by concept, narrowed by the fields of
 * the selection page. The constructor prepares one report for each grouping; Listado picks one,
 * adds the conditions and sets the order, and ListaLineaClientesIgualas adds the group's prefix as
 * cells are printed. The Agrupado control is read at both points, so layout, order and text follow
 * one choice.
 */
#include "works/TF141.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/db/DataSet.h"
#include "platform/report/Bandas.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "works/LecturaAlSalir.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// Makes one column per month by filling the three placeholders in turn: m = 0 gives field MES1,
// caption Ene and position 1125. The two arrays are read with the same index, so their entries
// must stay in step.
QStringList ColumnasMeses() {
    static const char* const meses[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                        "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    static const int posiciones[] = {1125, 1160, 1185, 1230, 1265, 1300, 1335, 1370, 1405, 1440, 1475, 1510};
    QStringList r;
    for (int m = 0; m < 12; ++m)
        r << QStringLiteral("{1}1{4}MES%1{5}%2{7}%3{8}1{9}5").arg(m + 1).arg(QString::fromLatin1(meses[m])).arg(posiciones[m]);
    return r;
}

// Both layouts end with these columns; keeping them in one list means a change reaches both
// reports.
QStringList ColumnasDesdePrecio() {
    return QStringList{"{1}1{4}PRE{5}Precio Unitario{7}400{8}99{9}14",
                       "{1}1{4}CAN{5}Cantidad{7}510{8}99{9}3{16}*",
                       "{1}1{4}TOT{5}Total{7}620{8}99{9}14{16}*",
                       "{1}1{4}TIPDIA{5}Dia Facturacion{7}750{8}34{9}6",
                       "{1}1{4}DIAFAC{7}870{8}99{9}2",
                       "{1}1{4}FECINI{5}Fecha Inicio{7}930{8}99{9}4",
                       "{1}1{4}FECFIN{5}Fecha Fin{7}1030{8}99{9}4"} +
           ColumnasMeses();
}

}  // namespace

// The column names are empty because these fields hold the choices of a listing and not a record.
const std::vector<CampoFormulario>& TF141::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Agrupado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Agrupado"}.EnPunto(10, 22, 160, 120),
        C{"Actividad", "", 0, kPaginaSeleccion, TeEdit, Entero, 5, "Actividad", 0, false, {2}}
            .EnPunto(10, 22, 60, 120)
            .ConSalida(260),
        C{"TipoCliente", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Tipo de Cliente", 0, false, {3}}
            .EnPunto(10, 48, 60, 120)
            .ConSalida(260),
        C{"Zona", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Zona", 0, false, {1}}.EnPunto(10, 74, 60, 120).ConSalida(260),
        C{"Representante", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Representante", 0, false, {21}}
            .EnPunto(10, 100, 60, 120)
            .ConSalida(260),
        C{"Concepto", "", 0, kPaginaSeleccion, TeEdit, Texto, 10, "Igualas de Sercicio", 0, false,
          {115, "TIT", "COD,TIT"}}
            .EnPunto(10, 126, 70, 120)
            .ConSalida(250)
            .Con(McMayusculas),
        C{"Cliente", "", 0, kPaginaSeleccion, TeEdit, Entero, 6, "Cliente", 0, false, {10, "NOM", "COD,NOM,NIF", true}}
            .EnPunto(10, 152, 70, 120)
            .ConSalida(250),
    };
    return t;
}

TF141::TF141(QWidget* padre)
    : TFormularioListado(padre, 141, QStringLiteral("Listado de Clientes"), 520, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 56},
                          {"Seleccion", "Selección", kPaginaSeleccion, 186}}) {
    Agrupado = Controles["Agrupado"];
    Cliente = Controles.Consulta("Cliente");
    Actividad = Controles.Consulta("Actividad");
    TipoCliente = Controles.Consulta("TipoCliente");
    Zona = Controles.Consulta("Zona");
    Representante = Controles.Consulta("Representante");
    Concepto = Controles.Consulta("Concepto");
    // The order sets the value of Ve: 1 for no grouping and 2 for grouping by concept, the value
    // tested further down.
    Opciones(Agrupado, {QString::fromUtf8("Sin Agrupación"), QStringLiteral("Por Iguala")});
    // Agrupado is left out because it is a list of options with no file to look up.
    LeerAlSalir({Actividad, TipoCliente, Zona, Representante, Concepto, Cliente});

    QStringList columnas1{"{1}1{3}1{4}COD{5}Codigo{7}1{9}2{13}10{14}NOM", "{1}1{4}IGU{5}Iguala{7}1{9}1",
                          QString::fromUtf8("{1}1{4}TIT{5}Descripción{7}80{9}1")};
    QStringList columnas2{"{1}1{3}1{4}IGU{5}Iguala{9}2", QString::fromUtf8("{1}1{3}0{4}TIT{5}Descripción{7}100{9}1"),
                          "{1}1{4}COD{5}Cliente{7}1{9}2{13}10{14}NOM"};
    // Created first, so this is index 0, by customer; the next one is index 1, by concept. Listado
    // depends on that order.
    NuevoInforme(116, QStringLiteral("Conceptos de Igualas"), columnas1 + ColumnasDesdePrecio(), true);
    NuevoInforme(116, QStringLiteral("Conceptos de Igualas"), columnas2 + ColumnasDesdePrecio(), true);
}

void TF141::PrimeraActivacion() { Agrupado->SetVe(1); }

void TF141::Listado(int Funcion) {
    // A cleared grouping lists as "Sin Agrupación".
    const bool porIguala = Agrupado->Ve() == 2;
    TInforme& inf = Preparar(*Informes[porIguala ? 1 : 0]);
    // The customer's fields through its record, linked by the line's COD.
    CondicionNumero(inf.Filtrado, "ACT_10_COD", "=", Actividad->Valor().toInt());
    // The name reads as field TIP of the record in file 10 whose key is the line's COD; the other
    // customer filters follow the same pattern.
    CondicionNumero(inf.Filtrado, "TIP_10_COD", "=", TipoCliente->Valor().toInt());
    CondicionNumero(inf.Filtrado, "ZON_10_COD", "=", Zona->Valor().toInt());
    CondicionNumero(inf.Filtrado, "REP_10_COD", "=", Representante->Valor().toInt());
    // The concept code is text, so it takes the string condition, trimmed so that stray spaces do
    // not spoil the match.
    CondicionCadena(inf.Filtrado, "IGU", Concepto->Valor().toString().trimmed());
    // Needs no link to file 10, since the line itself carries the customer's code.
    CondicionNumero(inf.Filtrado, "COD", "=", Cliente->Valor().toInt());
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListaLineaClientesIgualas(s, v); };
    // The order starts with the field the chosen layout groups on; otherwise the same group could
    // appear several times.
    inf.Listar(Funcion, porIguala ? QStringLiteral("IGU,COD") : QStringLiteral("COD,LIN"));
}

// Changes only cells whose Tag is 1. Ve 2 gives "Iguala: " and any other value, a cleared 0
// included, gives "Cliente: ", the same split as in Listado.
void TF141::ListaLineaClientesIgualas(report::TCelda& Sender, QString& Valor) {
    if (Sender.Tag != 1) return;
    Valor = Prefijo(Agrupado->Ve() == 2 ? QStringLiteral("Iguala: ") : QStringLiteral("Cliente: ")) + Valor;
}

}  // namespace vkt
