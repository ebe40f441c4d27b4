/*
 * Lets the user pick customers by activity, type, zone and representative, and prints them from a
 * single report design. Listado turns the form into a group header, a sort order and filter
 * conditions, then hands control to the report. For each row ChequeoLinea joins the two address
 * fields into DirTemp, and ListarLinea puts that text in the address cell and captions the group
 * cells. The option order, the field table in Listado and the column tags in ListarLinea have to
 * agree.
 */
#include "listings/TF38.h"

#include <QGroupBox>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {
using C = CampoFormulario;
}

const std::vector<CampoFormulario>& TF38::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Ordenacion", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Ordenacion"}.EnPunto(10, 22, 140, 90),
        C{"Agrupado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Agrupado"}.EnPunto(270, 22, 160, 70),
        C{"Actividad", "", 0, kPaginaSeleccion, TeEdit, Entero, 5, "Actividad", 0, false, {2}}
            .EnPunto(10, 22, 60, 90)
            .ConSalida(300),
        C{"TipoCliente", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Tipo Cliente", 0, false, {3}}
            .EnPunto(10, 48, 50, 90)
            .ConSalida(300),
        C{"Zona", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Zona", 0, false, {1}}.EnPunto(10, 74, 50, 90).ConSalida(300),
        C{"Representante", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Representante", 0, false, {21}}
            .EnPunto(10, 100, 50, 90)
            .ConSalida(300),
    };
    return t;
}

TF38::TF38(QWidget* padre)
    : TFormularioListado(padre, 38, QStringLiteral("Listado de Clientes"), 520, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 56},
                          {"Seleccion", "Selección Individual", kPaginaSeleccion, 134}}) {
    // The lookups use the names given in Campos, so both must change together.
    Ordenacion = Controles["Ordenacion"];
    Agrupado = Controles["Agrupado"];
    Actividad = Controles.Consulta("Actividad");
    TipoCliente = Controles.Consulta("TipoCliente");
    Zona = Controles.Consulta("Zona");
    Representante = Controles.Consulta("Representante");
    TipoCliente->setToolTip(QStringLiteral("Tipo de cliente"));
    Opciones(Ordenacion, {"Por Codigo", QString::fromUtf8("Alfabéticamente")});
    QStringList grupos{QString::fromUtf8("Sin Agrupación"), "Por Actividad", "Por Tipo Cte.", "Por Zona"};
    // Added last, so the other groupings keep their numbers when there are no representatives.
    if (ParametrosActual().SIRepresentantes) grupos << QStringLiteral("Por Representante");
    Opciones(Agrupado, grupos);
    // ListarLinea finds these columns by position, counted from 1: the group columns are 1, 2, 3
    // and 5, and DIR is 9. DIR2 prints through column 9, joined to DIR by ChequeoLinea.
    NuevoInforme(10, QStringLiteral("Clientes"),
                 {"{1}1{4}ACT{5}Actividad{7}2000{9}2{13}2{14}NOM", "{1}1{4}TIP{5}Tipo Cte{7}2000{9}2{13}3{14}NOM",
                  "{1}1{4}ZON{5}Zona{7}2000{9}2{13}1{14}NOM", "{1}1{4}CTA{5}C.Contable{7}2000{9}1",
                  "{1}1{4}REP{5}Representante{7}2000{9}2{13}21{14}NOM", "{1}1{4}COD{5}Codigo{7}1{9}2",
                  "{1}1{4}NOM{5}Nombre{7}75{9}1", "{1}1{4}NIF{5}N.I.F.{7}400{9}1",
                  "{1}1{4}DIR{5}Dirección{7}550{9}1", "{1}1{4}POB{5}Población{7}1150{9}1",
                  "{1}1{4}POS{5}C.Postal{7}1350{8}5{9}2", "{1}1{4}TEL{5}Telefonos{7}1450{9}1",
                  "{1}1{4}DIR2{5}Direccion 2{7}2000{9}1"},
                 true, 7);
}

void TF38::PrimeraActivacion() {
    Ordenacion->SetVe(1);
    // The field is emptied as well as hidden, because Listado reads its value for the filter
    // whether it can be seen or not.
    if (!ParametrosActual().SIRepresentantes) {
        Representante->hide();
        Representante->SetValor(QVariant());
    }
    Agrupado->SetVe(1);
}

void TF38::Listado(int Funcion) {
    TInforme& inf = Preparar(*Informes[0]);
    // Indexed by the option number less one: "Por Zona" is option 4 and gives campos[3], ZON. The
    // empty first entry stands for no grouping.
    static const char* const campos[] = {"", "ACT", "TIP", "ZON", "REP"};
    const int g = Agrupado->Ve();
    QString prefijo;
    if (g >= 2 && g <= 5) {
        inf.AsignarCabecera(1, QString(), QString::fromLatin1(campos[g - 1]));
        // The group field must lead the sort so that its customers come together. By zone in name
        // order the result is "ZON,NOM,COD".
        prefijo = QString::fromLatin1(campos[g - 1]) + u',';
    }
    CondicionNumero(inf.Filtrado, "ACT", "=", Actividad->Valor().toInt());
    CondicionNumero(inf.Filtrado, "TIP", "=", TipoCliente->Valor().toInt());
    CondicionNumero(inf.Filtrado, "ZON", "=", Zona->Valor().toInt());
    CondicionNumero(inf.Filtrado, "REP", "=", Representante->Valor().toInt());
    inf.OnChequeoLinea = [this](bool& s) { ChequeoLinea(s); };
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListarLinea(s, v); };
    inf.Listar(Funcion, prefijo + (Ordenacion->Ve() == 2 ? QStringLiteral("NOM,COD") : QStringLiteral("COD")));
}

// Every customer prints; the check is used only to prepare the address while the row is current.
void TF38::ChequeoLinea(bool& SiImprime) {
    SiImprime = true;
    TInforme& inf = *InformeTratar;
    DirTemp = inf.CampoInforme(QStringLiteral("DIR")).toString() + u' ' + inf.CampoInforme(QStringLiteral("DIR2")).toString();
}

// Column 4, the account, gets no caption because no grouping uses it. Column 9 drops its own text
// for the joined address of the row.
void TF38::ListarLinea(report::TCelda& Sender, QString& Valor) {
    switch (Sender.Tag) {
    case 1: Valor = Prefijo(QStringLiteral("Actividad: ")) + Valor; break;
    case 2: Valor = Prefijo(QStringLiteral("Tipo: ")) + Valor; break;
    case 3: Valor = Prefijo(QStringLiteral("Zona: ")) + Valor; break;
    case 5: Valor = Prefijo(QStringLiteral("Representante: ")) + Valor; break;
    case 9: Valor = DirTemp; break;
    default: break;
    }
}

}  // namespace vkt
