/*
 * Lists the till's sales straight from data file 407, ungrouped, by customer or by salesperson,
 * with no work table between. The constructor creates one report per grouping. Listado() puts
 * conditions, heading lines and sort order on the one chosen, and InformeListaLinea() is called
 * back for its cells to write the ticket number and the group titles. That callback knows cells by
 * their number, so it depends on the column order of the three layouts.
 */
#include "pos/TF115.h"

#include <algorithm>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/LecturaClave.h"
#include "platform/report/Bandas.h"
#include "pos/TF114.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// SER is the third column, and InformeListaLinea() replaces the text of cell 3 with the whole
// ticket number. A column added or moved before it means changing the number tested there.
const QStringList kSinAgrupar{
    "{1}1{4}TIE{5}Tiensa{7}2000{9}2",
    "{1}1{4}ANO{5}Año{7}2000{8}99{9}2",
    "{1}1{4}SER{5}Ticket{7}1{9}1",
    "{1}1{4}COD{5}Código{7}2000{9}2",
    "{1}1{4}FEC{5}Fecha{7}180{9}4",
    "{1}1{4}HOR{5}Hora{7}280{8}99{9}8",
    "{1}1{4}CLI{5}Cliente{7}350{8}99{9}2{32}*",
    "{1}1{4}FIS{7}420{9}1",
    "{1}1{4}TOT{5}Total Venta{7}670{8}99{9}14{16}*{25}*",
    "{1}1{4}VEN{5}Vendedor{7}810{8}99{9}2{13}409{14}NOM",
    "{1}1{4}DOCEMI{5}Documento Emitido{7}950{8}11{9}6",
};
// The customer opens the group as cell 1, and two columns now precede the shop, so the ticket
// number falls in cell 5.
const QStringList kPorCliente{
    "{1}1{3}1{4}CLI{5}Cliente{7}1{8}99{9}2",
    "{1}1{3}0{4}FIS{7}180{9}1",
    "{1}1{4}TIE{5}Tiensa{7}2000{9}2",
    "{1}1{4}ANO{5}Año{7}2000{8}99{9}2",
    "{1}1{4}SER{5}Ticket{7}1{9}1",
    "{1}1{4}COD{5}Código{7}2000{9}2",
    "{1}1{4}FEC{5}Fecha{7}180{9}4",
    "{1}1{4}HOR{5}Hora{7}280{8}99{9}8",
    "{1}1{4}TOT{5}Total Venta{7}600{8}99{9}14{16}*{25}*",
    "{1}1{4}VEN{5}Vendedor{7}710{8}99{9}2{13}409{14}NOM{32}*",
    "{1}1{4}DOCEMI{5}Documento Emitido{7}870{8}11{9}6",
};
// The salesperson alone opens the group, so the ticket number falls in cell 4.
const QStringList kPorVendedor{
    "{1}1{3}1{4}VEN{5}Vendedor{7}1{9}2{13}409{14}NOM",
    "{1}1{4}TIE{5}Tiensa{7}2000{9}2",
    "{1}1{4}ANO{5}Año{7}2000{8}99{9}2",
    "{1}1{4}SER{5}Ticket{7}1{9}1",
    "{1}1{4}COD{5}Código{7}2000{9}2",
    "{1}1{4}FEC{5}Fecha{7}180{9}4",
    "{1}1{4}HOR{5}Hora{7}280{8}99{9}8",
    "{1}1{4}CLI{5}Cliente{7}350{8}99{9}2{32}*",
    "{1}1{4}FIS{7}420{9}1",
    "{1}1{4}TOT{5}Total Venta{7}670{8}99{9}14{16}*{25}*",
    "{1}1{4}DOCEMI{5}Documento Emitido{7}850{8}11{9}6",
};

std::vector<CampoFormulario> Tabla(bool multitienda) {
    // With several shops the rows are shop 48, series 74, customer 100 and salesperson 126. With
    // one, the last three move up to 48, 74 and 100, and the shop, which the constructor hides, is
    // put at 126. The group box is 26 taller in the first case, 211 against 185.
    const int d = multitienda ? 26 : 0;  // the rows under the shop move down
    return {
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(10, 22, 90, 100),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(250, 22, 90, 20),
        C{"Tienda", "", 0, kPaginaAcotacion, TeEdit, Entero, 4, "Punto de Venta", 0, false, {101, "DES", "COD(80),DES(300)"}}
            .EnPunto(10, multitienda ? 48 : 126, 50, 100)
            .ConSalida(300),
        C{"Serie", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15, "NOM", "COD(80),NOM(270)"}}
            .EnPunto(10, 48 + d, 50, 100)
            .ConSalida(300)
            .Con(McMayusculas),
        C{"Cliente", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Cliente", 0, false,
          {10, "NOM", "COD,NOM(280),NOMCOM(280),NIF(100)"}}
            .EnPunto(10, 74 + d, 80, 100)
            .ConSalida(300),
        C{"Vendedor", "", 0, kPaginaAcotacion, TeEdit, Entero, 4, "Vendedor", 0, false, {409, "NOM", "COD(80),NOM(250)"}}
            .EnPunto(10, 100 + d, 50, 100)
            .ConSalida(300),
        C{"Agrupado", "", 0, kPaginaSeleccion, TeOpciones, Entero, 0, "Agrupado"}.EnPunto(10, 22, 140, 80),
        C{"Ordenado", "", 0, kPaginaSeleccion, TeOpciones, Entero, 0, "Ordenación"}.EnPunto(280, 22, 120, 80),
    };
}

}  // namespace

// Both tables are built on the first call and kept, so either reference stays valid and the
// argument merely picks one.
const std::vector<CampoFormulario>& TF115::Campos(bool MultiTienda) {
    static const std::vector<CampoFormulario> uno = Tabla(false), varios = Tabla(true);
    return MultiTienda ? varios : uno;
}

TF115::TF115(QWidget* padre)
    : TFormularioListado(padre, 115, QStringLiteral("Listado General de Ventas Ticket"), 560,
                         Campos(ParametrosActual().SiMultiTienda),
                         {{"Acotacion", "Acotación", kPaginaAcotacion, ParametrosActual().SiMultiTienda ? 211 : 185},
                          {"Opciones", "Opciones", kPaginaSeleccion, 56}},
                         BotonesListado("Visualización de Albaranes", "Listado de Albaranes")) {
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Tienda = Controles.Consulta("Tienda");
    Serie = Controles.Consulta("Serie");
    Cliente = Controles.Consulta("Cliente");
    Vendedor = Controles.Consulta("Vendedor");
    Agrupado = Controles["Agrupado"];
    Ordenado = Controles["Ordenado"];
    // Ve() gives the position from 1, and Listado() and InformeListaLinea() compare it with 2 for
    // customer and 3 for salesperson.
    Opciones(Agrupado, {QString::fromUtf8("Sin Agrupación"), "Por Cliente", "Por Vendedor"});
    Opciones(Ordenado, {QString::fromUtf8("Por Código"), "Por Fecha"});
    if (!ParametrosActual().SiMultiTienda) Tienda->hide();
    // Created in the order of the Agrupado options, so that the position chosen less 1 is the
    // report's index.
    for (const QStringList* d : {&kSinAgrupar, &kPorCliente, &kPorVendedor}) NuevoInforme(407, "Ticket", *d);
}

TF115::~TF115() = default;

void TF115::PrimeraActivacion() {
    TF114::ElegirTiendaSerie(Tienda, Serie);
}

void TF115::Listado(int Funcion) {
    const int agrupado = Agrupado->Ve();
    // The clamp keeps the index within the three reports: a position of 0 would give the ungrouped
    // one, not an index of -1.
    TInforme& inf = Preparar(*Informes[size_t(std::clamp(agrupado, 1, 3) - 1)],
                             QStringLiteral("Informe General de Venta de Ticket"));
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { InformeListaLinea(s, v); };
    QString orden;
    if (agrupado == 2) orden = QStringLiteral("CLI,");
    if (agrupado == 3) {
        inf.AsignarCabecera(1, QString(), QStringLiteral("VEN"));
        orden = QStringLiteral("VEN,");
    }
    CondicionNumero(inf.Filtrado, "TIE", "=", Tienda->Valor().toInt());
    const QString serie = Serie->Valor().toString().trimmed();
    CondicionCadena(inf.Filtrado, "SER", serie);
    if (!serie.isEmpty()) {
        inf.Linea1 = QStringLiteral("Serie ") + serie + u' ';
        // The name is added only when file 15 has the series; otherwise the heading keeps the bare
        // code.
        if (LeerRegistro1(15, serie)) inf.Linea1 += campo::Txt(15, "NOM").trimmed();
    }
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    CondicionNumero(inf.Filtrado, "FEC", ">=", desde);
    CondicionNumero(inf.Filtrado, "FEC", "<=", hasta);
    inf.Linea2 = LineaFechas(desde, hasta);
    CondicionNumero(inf.Filtrado, "CLI", "=", Cliente->Valor().toInt());
    // With 0 there is neither condition nor heading. A code missing from file 409 still filters
    // but leaves the heading without a name.
    if (const int ven = Vendedor->Valor().toInt(); ven != 0) {
        CondicionNumero(inf.Filtrado, "VEN", "=", ven);
        if (LeerRegistro1(409, ven)) inf.Linea3 = QStringLiteral("Vendedor: ") + campo::Txt(409, "NOM").trimmed();
    }
    // The grouping column, when there is one, leads, so that the rows of a group come together. By
    // customer and date gives "CLI,FEC,TIE,ANO,SER,COD", where the ticket's key settles equal
    // dates.
    orden += Ordenado->Ve() == 2 ? QStringLiteral("FEC,TIE,ANO,SER,COD") : QStringLiteral("TIE,ANO,SER,COD");
    // Comes last because the filter, the headings and the callback have to be in place before the
    // rows are listed.
    if (!NoSeguir) inf.Listar(Funcion, orden);
}

// Changes the text of a cell through Value; cells that match no test keep theirs.
void TF115::InformeListaLinea(report::TCelda& Sender, QString& Value) {
    const int agrupado = Agrupado->Ve();
    // Cell 1 is the group's column in both grouped layouts. It gets its caption on paper and
    // screen, while a spreadsheet receives the bare value.
    if (Sender.Tag == 1 && !SiExcel && agrupado == 2) Value = QStringLiteral("Cliente: ") + Value;
    if (Sender.Tag == 1 && !SiExcel && agrupado == 3) Value = QStringLiteral("Vendedor: ") + Value;
    // The cell holding SER: 3 ungrouped, 4 by salesperson, 5 by customer. Its text gives way to
    // the full number, put together from four fields of the row.
    if ((Sender.Tag == 3 && agrupado == 1) || (Sender.Tag == 4 && agrupado == 3) || (Sender.Tag == 5 && agrupado == 2)) {
        const TInforme& i = *InformeTratar;
        Value = TF114::NumeroTicket(i.CampoInforme("TIE").toInt(), i.CampoInforme("ANO").toInt(),
                                    i.CampoInforme("SER").toString(), i.CampoInforme("COD").toInt());
        // A leading apostrophe makes Excel take the cell as text, so that a number such as
        // 2024.A/15 is not interpreted as something else.
        if (SiExcel) Value.prepend(u'\'');
    }
}

}  // namespace vkt
