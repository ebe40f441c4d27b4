/*
 * Prints a listing of ticket lines in one of three layouts, with one report created for each.
 * Listado turns the fields into a sort order, conditions and heading lines and starts the report
 * that matches the choice in Agrupado. While it prints, the report calls back for a heading or a
 * line, where Documento and NomCli are worked out from its current row, and for a cell, where
 * InformeListaLinea puts them in. Those two strings are state shared by the callbacks, so a check
 * callback has to come before the cells that use its result.
 */
#include "pos/TF116.h"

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

// By ticket: the heading's key is the whole ticket key, in its order.
const QStringList kPorTicket{
    "{1}1{3}1{4}TIE{5}Punto de Venta{7}2000{8}99{9}1",
    "{1}1{3}2{4}ANO{5}Año{7}2000{9}2",
    "{1}1{3}3{4}SER{5}Ticket{7}1{9}1",
    "{1}1{3}4{4}COD{5}Código{7}2000{9}2",
    "{1}1{3}0{4}FEC{5}Fecha{7}210{8}99{9}4",
    "{1}1{3}0{4}CLI{5}Cliente{7}350{8}99{9}2",
    "{1}1{3}0{4}CLI{5}Nombre{7}450{9}1",
    "{1}1{4}ART{5}Articulo{7}1{8}99{9}2",
    "{1}1{4}DES{5}Descripción{7}70{9}1",
    "{1}1{4}ART{5}Código Barras{7}470{8}99{9}2{13}9{14}BAR{32}*",
    "{1}1{4}CAN{5}Cantidad{7}650{8}99{9}3{16}*{25}*",
    "{1}1{4}PVP{5}P.V.P.{7}750{8}99{9}14",
    "{1}1{4}PORDTO{5}% Dto.{7}850{8}99{9}3",
    "{1}1{4}NETLIN{5}Importe{7}950{8}99{9}14{16}*{25}*",
};
// The place of an entry counts, because InformeListaLinea picks cells by Tag: the customer's name
// is the second entry and is handled as 202, and the composed ticket number goes into the fifth,
// SER, as 205. An entry inserted before them shifts those case numbers.
const QStringList kPorCliente{
    "{1}1{3}1{4}CLI{5}Cliente{7}1{9}2",
    "{1}1{3}0{4}CLI{7}150{9}1",
    "{1}1{4}TIE{5}Punto de Venta{7}2000{8}99{9}1",
    "{1}1{4}ANO{5}Año{7}2000{9}2",
    "{1}1{4}SER{5}Ticket{7}1{9}1",
    "{1}1{4}COD{5}Código{7}2000{9}2",
    "{1}1{4}FEC{5}Fecha{7}210{8}99{9}4",
    "{1}1{4}ART{5}Articulo{7}300{8}99{9}2",
    "{1}1{4}DES{5}Descripción{7}400{9}1",
    "{1}1{4}CAN{5}Cantidad{7}650{8}99{9}3{16}*{25}*",
    "{1}1{4}PVP{5}P.V.P.{7}750{8}99{9}14",
    "{1}1{4}PORDTO{5}% Dto.{7}850{8}99{9}3",
    "{1}1{4}NETLIN{5}Importe{7}950{8}99{9}14{16}*{25}*",
};
// CLI comes twice: the eighth entry keeps the code, and the ninth, handled as 309, has its value
// replaced by the name read from the ticket. ART and SER are reached as 301 and 305.
const QStringList kPorProducto{
    "{1}1{3}1{4}ART{5}Articulo{7}1{9}2",
    "{1}1{3}0{4}DES{5}Descripción{7}150{9}1",
    "{1}1{4}TIE{5}Punto de Venta{7}2000{8}99{9}1",
    "{1}1{4}ANO{5}Año{7}2000{9}2",
    "{1}1{4}SER{5}Ticket{7}1{9}1",
    "{1}1{4}COD{5}Código{7}2000{9}2",
    "{1}1{4}FEC{5}Fecha{7}210{8}99{9}4",
    "{1}1{4}CLI{5}Cliente{7}300{8}99{9}2",
    "{1}1{4}CLI{5}Nombre{7}380{9}1",
    "{1}1{4}CAN{5}Cantidad{7}650{8}99{9}3{16}*{25}*",
    "{1}1{4}PVP{5}P.V.P.{7}750{8}99{9}14",
    "{1}1{4}PORDTO{5}% Dto.{7}850{8}99{9}3",
    "{1}1{4}NETLIN{5}Importe{7}950{8}99{9}14{16}*{25}*",
};

std::vector<CampoFormulario> Tabla(bool multitienda) {
    // Without several shops every row under the dates moves up one place.
    const int y0 = multitienda ? 74 : 48;
    // Marca, row 5, falls at 74 + 130 = 204 with several shops and at 48 + 130 = 178 without. The
    // page heights in the constructor, 237 and 211, differ by the same 26. The shop's own field
    // stays at 48, where the series goes without several shops, so it has to be hidden then.
    const auto y = [y0](int fila) { return y0 + 26 * fila; };
    return {
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(10, 22, 90, 100),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(250, 22, 90, 20),
        C{"Tienda", "", 0, kPaginaAcotacion, TeEdit, Entero, 4, "Punto de Venta", 0, false, {101, "DES", "COD(80),DES(300)"}}
            .EnPunto(10, 48, 50, 100)
            .ConSalida(300),
        C{"Serie", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15, "NOM", "COD(80),NOM(300)"}}
            .EnPunto(10, y(0), 50, 100)
            .ConSalida(300)
            .Con(McMayusculas),
        C{"Producto", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Producto", 0, false, {9, "NOM", "COD(100),NOM(350)"}}
            .EnPunto(10, y(1), 80, 100)
            .ConSalida(300),
        C{"Cliente", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Cliente", 0, false,
          {10, "NOM", "COD,NOM(280),NOMCOM(280),NIF(100)"}}
            .EnPunto(10, y(2), 80, 100)
            .ConSalida(300),
        C{"Familia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Familia", 0, false, {12}}
            .EnPunto(10, y(3), 50, 100)
            .ConSalida(300),
        C{"Subfamilia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", "SUB(45),NOM(400)", false, false, "Familia", "FAM,SUB"}}
            .EnPunto(10, y(4), 50, 100)
            .ConSalida(300),
        C{"Marca", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Marca", 0, false, {8}}
            .EnPunto(10, y(5), 50, 100)
            .ConSalida(300),
        C{"Agrupado", "", 0, kPaginaSeleccion, TeOpciones, Entero, 0, "Agrupado"}.EnPunto(10, 22, 140, 80),
        C{"Ordenado", "", 0, kPaginaSeleccion, TeOpciones, Entero, 0, "Ordenación"}.EnPunto(280, 22, 120, 80),
    };
}

}  // namespace

const std::vector<CampoFormulario>& TF116::Campos(bool MultiTienda) {
    // Both tables are built once, at the first call, and live until the program ends, so the
    // returned reference stays valid.
    static const std::vector<CampoFormulario> uno = Tabla(false), varios = Tabla(true);
    return MultiTienda ? varios : uno;
}

TF116::TF116(QWidget* padre)
    : TFormularioListado(padre, 116, QStringLiteral("Listado de Venta de Ticket detallado"), 560,
                         Campos(ParametrosActual().SiMultiTienda),
                         {{"Acotacion", "Acotación", kPaginaAcotacion, ParametrosActual().SiMultiTienda ? 237 : 211},
                          {"Opciones", "Opciones", kPaginaSeleccion, 56}},
                         BotonesListado("Visualización de Albaranes", "Listado de Albaranes")) {
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Tienda = Controles.Consulta("Tienda");
    Serie = Controles.Consulta("Serie");
    Producto = Controles.Consulta("Producto");
    Cliente = Controles.Consulta("Cliente");
    Familia = Controles.Consulta("Familia");
    Subfamilia = Controles.Consulta("Subfamilia");
    Marca = Controles.Consulta("Marca");
    Agrupado = Controles["Agrupado"];
    Ordenado = Controles["Ordenado"];
    // The order of these choices must match that of the reports created below and the hundreds
    // digit in InformeListaLinea. The first choice uses kPorTicket, which has a heading for the
    // ticket.
    Opciones(Agrupado, {QString::fromUtf8("Sin Agrupación"), "Por Cliente", "Por Producto"});
    Opciones(Ordenado, {"Por Codigo ", "Por Fecha"});
    if (!ParametrosActual().SiMultiTienda) Tienda->hide();
    Familia->OnSalidaconCambio = [this](QObject*) { FamiliaSalidaconCambio(); };
    for (const QStringList* d : {&kPorTicket, &kPorCliente, &kPorProducto})
        NuevoInforme(408, QStringLiteral("Listado de Ventas de Ticket"), *d);
}

TF116::~TF116() = default;

void TF116::PrimeraActivacion() {
    Ordenado->SetVe(1);
    Agrupado->SetVe(1);
    TF114::ElegirTiendaSerie(Tienda, Serie);
}

// A subfamily code belongs to its family, as file 13 is read by both. Without this reset the code
// chosen under the old family would go on filtering under the new one.
void TF116::FamiliaSalidaconCambio() { Subfamilia->SetValor(0); }

void TF116::Listado(int Funcion) {
    // Kept within 1 to 3 because it indexes Informes below: a 0 would become -1, which as size_t
    // is a huge index.
    const int agrupado = std::clamp(Agrupado->Ve(), 1, 3);
    // The base order is the ticket key plus the line. The grouping field is prepended last so that
    // it leads: by product and by date gives ART,FEC,TIE,ANO,SER,COD,LIN. Otherwise the rows of
    // one group would lie apart and its heading and subtotal would be split.
    QString orden = QStringLiteral("TIE,ANO,SER,COD,LIN");
    if (Ordenado->Ve() == 2) orden.prepend(QStringLiteral("FEC,"));
    if (agrupado == 2) orden.prepend(QStringLiteral("CLI,"));
    if (agrupado == 3) orden.prepend(QStringLiteral("ART,"));
    TInforme& inf = Preparar(*Informes[size_t(agrupado - 1)], QStringLiteral("Informe de Venta de Ticket Detallado"));
    inf.OnChequeoLinea = [this](bool& si) { InformeChequeoLinea(si); };
    inf.OnChequeoCabecera1 = [this](int n, bool& si) { InformeChequeoCabecera1(n, si); };
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { InformeListaLinea(s, v); };
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    CondicionNumero(inf.Filtrado, "FEC", ">=", desde);
    CondicionNumero(inf.Filtrado, "FEC", "<=", hasta);
    inf.Linea1 = LineaFechas(desde, hasta);
    if (ParametrosActual().SiMultiTienda) CondicionNumero(inf.Filtrado, "TIE", "=", Tienda->Valor().toInt());
    CondicionCadena(inf.Filtrado, "SER", Serie->Valor().toString().trimmed());
    CondicionNumero(inf.Filtrado, "ART", "=", Producto->Valor().toInt());
    CondicionNumero(inf.Filtrado, "CLI", "=", Cliente->Valor().toInt());
    const int fam = Familia->Valor().toInt(), sub = Subfamilia->Valor().toInt(), mar = Marca->Valor().toInt();
    if (fam != 0) {
        // FAM_9_ART takes FAM from file 9, the products, through the line's ART; subfamily and
        // brand are reached the same way.
        CondicionNumero(inf.Filtrado, "FAM_9_ART", "=", fam);
        inf.Linea2 = QStringLiteral("Familia: ") + QString::number(fam) + u' ';
        if (LeerRegistro1(12, fam)) inf.Linea2 += campo::Txt(12, "NOM").trimmed();
    }
    if (sub != 0) {
        CondicionNumero(inf.Filtrado, "SUBFAM_9_ART", "=", sub);
        inf.Linea3 = QStringLiteral("Subfamilia: ") + QString::number(sub) + u' ';
        if (LeerRegistro2(13, fam, sub)) inf.Linea3 += campo::Txt(13, "NOM").trimmed();
    }
    if (mar != 0) {
        CondicionNumero(inf.Filtrado, "MAR_9_ART", "=", mar);
        inf.Linea4 = QStringLiteral("Marca: ") + QString::number(mar) + u' ';
        if (LeerRegistro1(8, mar)) inf.Linea4 += campo::Txt(8, "NOM").trimmed();
    }
    inf.Listar(Funcion, orden);
}

// Composes the number from the ticket key of the report's current row. With COD 0 Documento stays
// as it was, which is empty because both callers clear it first.
void TF116::CalcularDocumento() {
    const TInforme& i = *InformeTratar;
    const int cod = i.CampoInforme("COD").toInt();
    if (cod != 0)
        Documento = TF114::NumeroTicket(i.CampoInforme("TIE").toInt(), i.CampoInforme("ANO").toInt(),
                                        i.CampoInforme("SER").toString(), cod);
}

// The name is FIS in the ticket's own record in file 407, found by the row's four key fields, and
// not a read of the customers' file. Customer 0 or a ticket not found leaves NomCli empty, and
// InformeListaLinea then keeps the value the cell already had.
void TF116::CalcularNombre() {
    const TInforme& i = *InformeTratar;
    if (i.CampoInforme("CLI").toInt() == 0) return;
    if (LeerRegistro4(407, i.CampoInforme("TIE"), i.CampoInforme("ANO"), i.CampoInforme("SER"), i.CampoInforme("COD")))
        NomCli = campo::Txt(407, "FIS").trimmed();
}

// In Excel nothing is done here and SiImprime keeps its value, since InformeChequeoLinea fills
// both strings for the rows. By product the heading needs neither ticket number nor name.
void TF116::InformeChequeoCabecera1(int, bool& SiImprime) {
    if (SiExcel) return;
    SiImprime = true;
    Documento.clear();
    NomCli.clear();
    const int agrupado = Agrupado->Ve();
    if (agrupado == 1) CalcularDocumento();
    if (agrupado == 1 || agrupado == 2) CalcularNombre();
}

// Clears both strings first so that nothing is carried over from the row before. By ticket they
// belong to the heading and stay empty here, except in Excel, where the lines carry them; by
// customer the line needs just the ticket number.
void TF116::InformeChequeoLinea(bool& SiImprime) {
    SiImprime = true;
    Documento.clear();
    NomCli.clear();
    const int agrupado = Agrupado->Ve();
    if (SiExcel || agrupado == 2 || agrupado == 3) CalcularDocumento();
    if (SiExcel || agrupado == 3) CalcularNombre();
}

void TF116::InformeListaLinea(report::TCelda& Sender, QString& Value) {
    const int agrupado = Agrupado->Ve();
    // In Excel an apostrophe goes before the number, the spreadsheet mark for text, so that it
    // isn't converted to a number or a date.
    const auto documento = [this] { return SiExcel ? QStringLiteral("'") + Documento : Documento; };
    // Choice and cell in one number: choice 2 with Tag 5 gives 205. The two can't be confused
    // while Tag stays under 100.
    switch (agrupado * 100 + Sender.Tag) {
    case 103: Value = SiExcel ? documento() : QStringLiteral("Ticket: ") + Documento; break;
    case 105: Value = Prefijo(QStringLiteral("Fecha: ")) + Value; break;
    case 106: Value = Prefijo(QStringLiteral("Cliente: ")) + Value; break;
    case 107:
    case 202:
    case 309:
        if (!NomCli.isEmpty()) Value = NomCli;
        break;
    case 201: Value = Prefijo(QStringLiteral("Cliente: ")) + Value; break;
    case 205:
    case 305: Value = documento(); break;
    case 301: Value = Prefijo(QStringLiteral("Articulo: ")) + Value; break;
    default: break;
    }
}

}  // namespace vkt
