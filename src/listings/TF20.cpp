/*
 * Lists purchase orders, delivery notes or invoices straight from their data files, through one of
 * five layouts. The constructor creates the layouts in a fixed order and Listado computes the
 * index from the kind and the VAT setting, so the two must change together. A change of kind also
 * refreshes the series and state entries. While delivery notes or invoices are listed, ListarLinea
 * replaces the text of the number cells with the whole document number.
 */
#include "listings/TF20.h"

#include <algorithm>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// Orders have no series: year and number are columns of their own and no cell needs ListarLinea.
const QStringList kPedidos{"{1}1{4}ANO{5}Año{7}1{9}2",
                           "{1}1{4}COD{5}Código{7}50{9}2",
                           "{1}1{4}FEC{5}Fecha{7}150{9}4",
                           "{1}1{4}SPED{5}S/Pedido{7}260{9}1",
                           "{1}1{4}PRO{5}Proveedor{7}450{9}2",
                           "{1}1{4}PRO{5}Nombre{7}550{9}1{13}11{14}NOM{32}*",
                           "{1}1{4}IMPNET{5}Total Pedido{7}940{9}14{25}*"};
const QStringList kPedidosIVA{"{1}1{4}ANO{5}Año{7}1{9}2",
                              "{1}1{4}COD{5}Código{7}50{9}2",
                              "{1}1{4}FEC{5}Fecha{7}150{9}4",
                              "{1}1{4}SPED{5}S/Pedido{7}250{9}1",
                              "{1}1{4}PRO{5}Proveedor{7}410{9}2",
                              "{1}1{4}PRO{5}Nombre{7}480{9}1{13}11{14}NOM{32}*",
                              "{1}1{4}IMPNET{5}Imp.Neto{7}750{8}99{9}14{25}*",
                              "{1}1{4}TOTIVA{5}I.V.A.{7}850{8}99{9}14{25}*",
                              "{1}1{4}TOT{5}Total Pedido{7}950{8}99{9}14{25}*"};
// ANO, COD, ANOFAC and CODFAC stand at position 2000, far beyond the other columns, which end at
// 940; the SER and SERFAC cells show the joined numbers instead. ListarLinea finds those cells by
// tags 2 and 9, their places in this list, so a line inserted before them breaks the match.
const QStringList kAlbaranes{"{1}1{4}ANO{5}Año{7}2000{9}2",
                             "{1}1{4}SER{5}Código{7}1{9}1",
                             "{1}1{4}COD{5}Código{7}2000{9}2",
                             "{1}1{4}FEC{5}Fecha{7}120{9}4",
                             "{1}1{4}SALB{5}S/Albarán{7}220{9}1",
                             "{1}1{4}PRO{5}Proveedor{7}410{9}2",
                             "{1}1{4}PRO{5}Nombre{7}490{9}1{13}11{14}NOM{32}*",
                             "{1}1{4}ANOFAC{5}Año Factura{7}2000{9}2",
                             "{1}1{4}SERFAC{5}Factura{7}830{9}1",
                             "{1}1{4}CODFAC{5}Código Factura{7}2000{9}2",
                             "{1}1{4}IMPNET{5}Total Albarán{7}940{9}14{25}*"};
const QStringList kAlbaranesIVA{"{1}1{4}ANO{5}Año{7}2000{9}2",
                                "{1}1{4}SER{5}Código{7}1{9}1",
                                "{1}1{4}COD{5}Código{7}2000{9}2",
                                "{1}1{4}FEC{5}Fecha{7}100{9}4",
                                "{1}1{4}SALB{5}S/Albarán{7}180{9}1",
                                "{1}1{4}PRO{5}Proveedor{7}330{9}2",
                                "{1}1{4}PRO{5}Nombre{7}400{9}1{13}11{14}NOM{32}*",
                                "{1}1{4}ANOFAC{5}Año Factura{7}2000{9}2",
                                "{1}1{4}SERFAC{5}Factura{7}660{9}1",
                                "{1}1{4}CODFAC{5}Código Factura{7}2000{9}2",
                                "{1}1{4}IMPNET{5}Imp.Neto{7}750{8}99{9}14{25}*",
                                "{1}1{4}TOTIVA{5}I.V.A.{7}850{8}99{9}14{25}*",
                                "{1}1{4}TOT{5}Total Albarán{7}950{8}99{9}14{25}*"};
// SER is second here too, but the ninth line is TOTIVA, which is why ListarLinea checks the kind
// before it touches tag 9.
const QStringList kFacturas{"{1}1{4}ANO{5}Año{7}2000{9}2",
                            "{1}1{4}SER{5}Código{7}1{9}1",
                            "{1}1{4}COD{5}Código{7}2000{9}2",
                            "{1}1{4}FEC{5}Fecha{7}140{9}4",
                            "{1}1{4}SFAC{5}S/Factura{7}220{9}1",
                            "{1}1{4}PRO{5}Proveedor{7}370{9}2",
                            "{1}1{4}PRO{5}Nombre{7}440{9}1{13}11{14}NOM{32}*",
                            "{1}1{4}BASIVA{5}Imp.Neto{7}750{8}99{9}14{25}*",
                            "{1}1{4}TOTIVA{5}I.V.A.{7}850{8}99{9}14{25}*",
                            "{1}1{4}TOT{5}Total{7}950{8}99{9}14{25}*"};

const char* const kTitulos[] = {"Relación General de Pedidos de Compra", "Relación General de Albaranes de Compra",
                                "Relación General de Facturas de Compra"};

// The place of a text, counted from 1, is the choice that CondicionEstado tests, so the order here
// and the numbers there belong together. Invoices get an empty list, which hides the entry.
QStringList OpcionesEstado(int Tipo) {
    if (Tipo == 1) return {"Todos", "Servidos", "No Servidos"};
    if (Tipo == 2) return {"Todos", "Facturados", "No Facturados"};
    return {};
}

// The state condition of a kind and choice. A delivery note is invoiced
// when its invoice number is not 0; an empty one counts as 0.
QString CondicionEstado(int Tipo, int Estado) {
    if (Tipo == 1 && Estado == 2) return QStringLiteral("ALB='*'");
    if (Tipo == 1 && Estado == 3) return QStringLiteral("(ALB='' OR ALB IS NULL)");
    if (Tipo == 2 && Estado == 2) return QStringLiteral("(CODFAC<>0 AND CODFAC IS NOT NULL)");
    if (Tipo == 2 && Estado == 3) return QStringLiteral("(CODFAC=0 OR CODFAC IS NULL)");
    return QString();
}

}  // namespace

const std::vector<CampoFormulario>& TF20::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Tipo", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo de Listado"}.EnPunto(10, 22, 170, 100),
        C{"Estado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Estado"}.EnPunto(10, 48, 170, 100),
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 100),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(250, 22, 90, 20),
        C{"Serie", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15}}
            .EnPunto(10, 48, 50, 100)
            .ConSalida(250)
            .Con(McMayusculas),
    };
    return t;
}

TF20::TF20(QWidget* padre)
    : TFormularioListado(padre, 20, QStringLiteral("Informe de Compras"), 520, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 78},
                          {"Acotacion", "Acotación", kPaginaAcotacion, 82}}) {
    Tipo = Controles["Tipo"];
    Estado = Controles["Estado"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Serie = Controles.Consulta("Serie");
    Serie->setToolTip(QStringLiteral("Serie Albaran"));
    Opciones(Tipo, {"Pedidos", "Albaranes", "Facturas"});
    Opciones(Estado, OpcionesEstado(1));
    // The order of these calls gives the index that Listado computes: 0 and 1 without VAT, 2 and 3
    // with it, and 4 for invoices, which have a single layout.
    NuevoInforme(23, QString::fromUtf8(kTitulos[0]), kPedidos, false, 8);
    NuevoInforme(25, QString::fromUtf8(kTitulos[1]), kAlbaranes, false, 8);
    NuevoInforme(23, QString::fromUtf8(kTitulos[0]), kPedidosIVA, false, 7);
    NuevoInforme(25, QString::fromUtf8(kTitulos[1]), kAlbaranesIVA, false, 7);
    NuevoInforme(35, QString::fromUtf8(kTitulos[2]), kFacturas, false, 7);
    Tipo->OnSalidaconCambio = [this](QObject*) { TipoSalidaconCambio(); };
}

void TF20::PrimeraActivacion() {
    Estado->SetVe(1);
    Tipo->SetVe(1);
    TipoSalidaconCambio();
}

// Choice 2 means served for orders but invoiced for delivery notes, so a choice kept across kinds
// would change its meaning; it goes back to 1 whenever a new list of states is offered.
void TF20::TipoSalidaconCambio() {
    const int tipo = std::clamp(Tipo->Ve(), 1, 3);
    Serie->setVisible(tipo >= 2);
    // The entry has just been hidden, so it must not keep a value the user can no longer see.
    if (tipo == 1) Serie->SetValor(QVariant());
    const QStringList estados = OpcionesEstado(tipo);
    Estado->setVisible(!estados.isEmpty());
    if (!estados.isEmpty()) {
        Opciones(Estado, estados);
        Estado->SetVe(1);
    }
}

void TF20::Listado(int Funcion) {
    const int tipo = std::clamp(Tipo->Ve(), 1, 3);
    const bool conIVA = ParametrosActual().ComprasConIVA;
    // Delivery notes with VAT give (2 - 1) + 2 = 3 and orders without it give 0; invoices take 4
    // whatever the setting.
    const int indice = tipo == 3 ? 4 : (tipo - 1) + (conIVA ? 2 : 0);
    TInforme& inf = Preparar(*Informes[size_t(indice)], QString::fromUtf8(kTitulos[tipo - 1]));
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    inf.Linea1 = LineaFechas(desde, hasta);
    CondicionNumero(inf.Filtrado, "FEC", ">=", desde);
    CondicionNumero(inf.Filtrado, "FEC", "<=", hasta);
    if (tipo >= 2) {
        inf.Linea2 = LineaSeleccion(QStringLiteral("Serie: "), 15, Serie->Valor());
        CondicionCadena(inf.Filtrado, "SER", Serie->Valor().toString());
    }
    const QStringList estados = OpcionesEstado(tipo);
    const int estado = Estado->Ve();
    // For invoices the list is empty, so this fails for whatever value the hidden state entry
    // still holds, and neither heading nor condition is added.
    if (estado >= 1 && estado <= estados.size()) {
        inf.Linea3 = estados[estado - 1];
        const QString c = CondicionEstado(tipo, estado);
        if (!c.isEmpty()) inf.Filtrado << c;
    }
    // The order layouts (0 and 2) never get this handler, because their tag 2 is COD and must stay
    // as read.
    if (tipo >= 2) inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListarLinea(s, v); };
    inf.Listar(Funcion, tipo == 1 ? QStringLiteral("ANO,COD") : QStringLiteral("ANO,SER,COD"));
}

void TF20::ListarLinea(report::TCelda& Sender, QString& Valor) {
    if (Sender.Tag == 2) {
        if (const QString d = DocumentoFila("ANO", "SER", "COD"); !d.isEmpty()) Valor = d;
    } else if (Sender.Tag == 9 && Tipo->Ve() == 2) {
        // Unlike the document's own number above, an empty result is assigned too, so the cell is
        // left blank instead of keeping the bare SERFAC text.
        Valor = DocumentoFila("ANOFAC", "SERFAC", "CODFAC");
    }
}

}  // namespace vkt
