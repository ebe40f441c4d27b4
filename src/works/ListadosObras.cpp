/*
 * Runs three related listings from one form class, with the number given at construction choosing
 * the title, selection fields, data file, layout, filter and sort order. The constructor creates
 * the report once, and each run of Listado prepares that same report, adds conditions read from
 * the selection fields and sends it out in the chosen order. While it prints, the report calls
 * back into the form to label the customer and work cells. The names in the field tables are the
 * keys used later to reach the controls, so both must change together.
 */
#include "works/ListadosObras.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"

namespace vkt {

namespace {

using C = CampoFormulario;

QString Ln(const char* s) { return QString::fromUtf8(s); }

// The condition columns from the line to the last date, shared by TF40 and TF41.
const char* const kCondiciones[] = {
    "{1}1{4}LIN{5}Linea{7}2000{9}2",           "{1}1{4}ART{5}Producto{7}1{8}99{9}2",
    "{1}1{4}ART{5}Producto{7}80{8}99{9}2{13}9{14}NOM", "{1}1{4}FAM{5}Familia{7}550{8}99{9}2",
    "{1}1{4}FAM{7}590{8}99{9}2{13}12{14}NOM",  "{1}1{4}SUB{5}Subfamilia{7}725{8}99{9}2",
    "{1}1{4}SUB{7}765{8}99{9}2{13}13{14}NOM{15}FAM", "{1}1{4}MAR{5}Marca{7}900{8}99{9}2",
    "{1}1{4}MAR{7}950{8}99{9}2{13}8{14}NOM",   "{1}1{4}PRE{5}Precio{7}1140{8}99{9}14",
    "{1}1{4}DTO{5}% Descuento{7}1240{8}99{9}3", "{1}1{4}INI{5}Fec.Inicial{7}1380{8}99{9}4",
    "{1}1{4}FIN{5}Fec.Final{7}1470{8}99{9}4"};

// The first entry is the customer in all three layouts, but file 14 keeps that code in COD while
// the other two files keep it in CLI. Text goes through Ln because headings such as Dirección hold
// UTF-8 accents.
QStringList Diseno(int Numero) {
    QStringList r{Ln(Numero == 40 ? "{1}1{3}1{4}COD{5}Cliente{7}1{9}2{13}10{14}NOM"
                                  : "{1}1{3}1{4}CLI{5}Cliente{7}1{9}2{13}10{14}NOM")};
    // The works listing has columns of its own and returns here, so the condition columns are
    // never added to it.
    if (Numero == 42) {
        for (const char* s : {"{1}1{4}COD{5}Codigo{7}20{9}2", "{1}1{4}NOM{5}Nombre{7}100{9}1",
                              "{1}1{4}DIR{5}Dirección{7}500{9}1", "{1}1{4}POB{5}Población{7}850{9}1",
                              "{1}1{4}POS{5}C.Postal{7}1100{8}5{9}2", "{1}1{4}PRO{5}Provincia{7}1200{9}1",
                              "{1}1{4}TEL{5}Telefono{7}1400{9}1"})
            r << Ln(s);
        return r;
    }
    if (Numero == 41) r << Ln("{1}1{4}COD{5}Obra{7}30{9}2{13}53{14}NOM{15}CLI{21}1");
    for (const char* s : kCondiciones) r << Ln(s);
    return r;
}

const char* Titulo(int Numero) {
    return Numero == 40 ? "Condiciones Especiales de Clientes"
           : Numero == 41 ? "Condiciones Especiales de Obra"
                          : "Listado de Obras de Clientes";
}

}  // namespace

// Both tables are static, so the returned reference stays valid after the call. Any number other
// than 41 gets the customer range.
const std::vector<CampoFormulario>& TListadoObras::Campos(int Numero) {
    static const std::vector<CampoFormulario> clientes = {
        C{"ClienteInicial", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Cliente Inicial", 0, false, {10}}
            .EnPunto(10, 22, 70, 100)
            .ConSalida(300),
        C{"ClienteFinal", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Cliente Final", 0, false, {10}}
            .EnPunto(10, 48, 70, 100)
            .ConSalida(300),
    };
    // A work is looked up by CLI,COD with the customer taken from the Cliente control, so a work
    // code has meaning only within that customer.
    static const std::vector<CampoFormulario> obras = {
        C{"Cliente", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Cliente", 0, false, {10}}.EnPunto(10, 22, 70, 100).ConSalida(300),
        C{"ObraInicial", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Obra Inicial", 0, false,
          {53, "NOM", nullptr, false, false, "Cliente", "CLI,COD"}}
            .EnPunto(10, 48, 70, 100)
            .ConSalida(300),
        C{"ObraFinal", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Obra Final", 0, false,
          {53, "NOM", nullptr, false, false, "Cliente", "CLI,COD"}}
            .EnPunto(10, 74, 70, 100)
            .ConSalida(300),
    };
    return Numero == 41 ? obras : clientes;
}

// The base class is built before Numero is set, so its arguments use the parameter n. The page
// height leaves 34 below the top of the last field: 48 + 34 = 82 with two fields, 74 + 34 = 108
// with three.
TListadoObras::TListadoObras(int n, QWidget* padre)
    : TFormularioListado(padre, n, QString::fromUtf8(Titulo(n)), 520, Campos(n),
                         {{"Acotaciones", "Acotaciones", kPaginaAcotacion, n == 41 ? 108 : 82}},
                         BotonesListado("Visualización de Albaranes", "Listado de Albaranes")),
      Numero(n) {
    const int fichero = n == 40 ? 14 : n == 41 ? 54 : 53;
    NuevoInforme(fichero, QString::fromUtf8(Titulo(n)), Diseno(n), true, 7);
    // Work codes chosen for the previous customer would not fit the new one, so both bounds go
    // back to 0.
    if (n == 41)
        Controles["Cliente"]->OnSalidaconCambio = [this](QObject*) {
            Controles["ObraInicial"]->SetValor(0);
            Controles["ObraFinal"]->SetValor(0);
        };
}

TListadoObras::~TListadoObras() = default;

void TListadoObras::Listado(int Funcion) {
    const char* titulo = Numero == 40   ? "Informe de Condiciones Especiale de Clientes"
                         : Numero == 41 ? "Informe de Condiciones Especiale de Obras"
                                        : "Informe de Obras de Clientes";
    TInforme& inf = Preparar(*Informes[0], QString::fromUtf8(titulo));
    QString orden;
    if (Numero == 41) {
        const int cliente = Controles["Cliente"]->Valor().toInt();
        CondicionNumero(inf.Filtrado, "CLI", "=", cliente);
        // The work bounds apply only when a customer is given, since the same range across several
        // customers would mix unrelated works.
        if (cliente != 0) {
            CondicionNumero(inf.Filtrado, "COD", ">=", Controles["ObraInicial"]->Valor().toInt());
            CondicionNumero(inf.Filtrado, "COD", "<=", Controles["ObraFinal"]->Valor().toInt());
        }
        orden = QStringLiteral("CLI,COD,LIN");
    } else {
        // The range falls on the field that holds the customer: bounds 5 and 9 become COD >= 5 and
        // COD <= 9 in form 40, but use CLI in form 42.
        const QString campo = Numero == 40 ? QStringLiteral("COD") : QStringLiteral("CLI");
        CondicionNumero(inf.Filtrado, campo, ">=", Controles["ClienteInicial"]->Valor().toInt());
        CondicionNumero(inf.Filtrado, campo, "<=", Controles["ClienteFinal"]->Valor().toInt());
        // The customer field leads the order, which keeps each customer's lines together under one
        // heading.
        orden = Numero == 40 ? QStringLiteral("COD,LIN") : QStringLiteral("CLI,COD");
    }
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { FormatearLineaInforme(s, v); };
    inf.Listar(Funcion, orden);
}

void TListadoObras::FormatearLineaInforme(report::TCelda& Sender, QString& Texto) {
    // Tag 2 is labelled only in form 41, where the second layout entry is the work. Other cells
    // keep their text unchanged.
    if (Sender.Tag == 1) Texto = Prefijo(QStringLiteral("Cliente: ")) + Texto;
    else if (Sender.Tag == 2 && Numero == 41) Texto = Prefijo(QStringLiteral("Obra: ")) + Texto;
}

}  // namespace vkt
