/*
 * Builds the listing windows of the till's cash movements on one shared base, which holds the run
 * itself while the derived forms supply field tables, printed layouts and, for withdrawals, the
 * grouping. A run goes through Listado: it picks a layout through Diseno, adds the shop and date
 * conditions, lets Completar add its own, and then lists in the order from Orden. The multi-shop
 * parameter is read both when a window is built and when it lists, and it decides whether the
 * Tienda field exists at all.
 */
#include "pos/InformesCaja.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

const QStringList kAperturas{
    "{1}1{4}TIE{5}Punto Venta{7}2000{9}2{13}101{14}DES",
    "{1}1{4}FEC{5}Fecha{7}10{8}99{9}4",
    "{1}1{4}IMP{5}Importe{7}200{8}99{9}14{25}*",
    "{1}1{4}CIE{5}Fecha Cierre{7}400{8}99{9}4",
};
const QStringList kCierres{
    "{1}1{4}TIE{5}Punto Venta{7}2000{9}2{13}101{14}DES",
    "{1}1{4}FEC{5}Fecha{7}1{8}99{9}4",
    "{1}1{4}OBS{5}Observaciones{7}100{9}1",
    "{1}1{4}IMP{5}Importe Cierre{7}600{8}99{9}14",
    "{1}1{4}FECAPE{5}Fecha Apertura{7}750{8}99{9}4",
};
const QStringList kSalidas{
    "{1}1{4}TIE{5}Punto Venta{7}2000{9}2{13}101{14}DES",
    "{1}1{4}COD{5}Codigo{7}1{9}2",
    "{1}1{4}FEC{5}Fecha{7}100{8}99{9}4",
    "{1}1{4}HOR{5}Hora{7}200{8}99{9}8",
    "{1}1{4}VEN{5}Vendedor{7}300{8}99{9}2{13}409{14}NOM",
    "{1}1{4}RAZ{5}Razon{7}550{9}1",
    "{1}1{4}IMP{5}Importe{7}830{8}99{9}14{25}*",
    "{1}1{4}CIE{5}Fecha Cierre{7}940{8}99{9}4",
};
// Holds the same fields as kSalidas with the seller moved to the front. It must stay second in the
// list that TF120 hands to the base, because Diseno answers 1 for it.
const QStringList kSalidasPorVendedor{
    "{1}1{3}1{4}VEN{5}Vendedor{7}1{9}2{13}409{14}NOM",
    "{1}1{4}TIE{5}Punto Venta{7}2000{9}2{13}101{14}DES",
    "{1}1{4}COD{5}Codigo{7}20{9}2",
    "{1}1{4}FEC{5}Fecha{7}120{8}99{9}4",
    "{1}1{4}HOR{5}Hora{7}220{8}99{9}8",
    "{1}1{4}RAZ{5}Razon{7}320{9}1",
    "{1}1{4}IMP{5}Importe{7}820{8}99{9}14{16}*{25}*",
    "{1}1{4}CIE{5}Fecha Cierre{7}940{8}99{9}4",
};

C Tienda(int pagina, int y) {
    return C{"Tienda", "", 0, pagina, TeEdit, Entero, 4, "Punto de Venta", 0, false, {101, "DES", "COD(80),DES(300)"}}
        .EnPunto(10, y, 50, 100)
        .ConSalida(300);
}

std::vector<CampoFormulario> Fechas() {
    return {
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(10, 22, 90, 100),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(250, 22, 90, 20),
    };
}

// The shop row stands 26 pixels below the dates (22 and 48), so the constructors make the group 82
// high instead of 56 when it is present.
std::vector<CampoFormulario> TablaUnica(bool multitienda) {
    std::vector<CampoFormulario> v = Fechas();
    if (multitienda) v.push_back(Tienda(kPaginaAcotacion, 48));
    return v;
}

// The dates, the grouping and the individual selection go to three different pages, so each group
// counts its own vertical positions from 22.
std::vector<CampoFormulario> TablaSalidas(bool multitienda) {
    std::vector<CampoFormulario> v = Fechas();
    v.push_back(C{"Agrupacion", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Agrupación"}.EnPunto(10, 22, 140, 80));
    if (multitienda) v.push_back(Tienda(kPaginaSeleccion, 22));
    // Without several shops the seller takes the shop's place.
    v.push_back(C{"Vendedor", "", 0, kPaginaSeleccion, TeEdit, Entero, 4, "Vendedor", 0, false, {409, "NOM", "COD,NOM"}}
                    .EnPunto(10, multitienda ? 48 : 22, 50, 100)
                    .ConSalida(300));
    return v;
}

const TInformeCaja::Miembro kTF119{119, 410, "Informe de Aperturas de Caja", "Informe de Aperturas de Caja", "FEC"};
const TInformeCaja::Miembro kTF120{120, 411, "Informe de Salidas de Caja", "Salidas de Caja ", "TIE,COD,VEN"};
const TInformeCaja::Miembro kTF121{121, 412, "Informe de Cierres de Caja", "Informe de Cierres de Caja ", "FEC"};

// Built on first use and then shared by the three forms.
const BotonesBarra& Botones() {
    static const BotonesBarra b = BotonesListado("Visualización de Albaranes", "Listado de Albaranes");
    return b;
}

}  // namespace

// Campos must come from the same multi-shop setting that is tested here, since Tienda is looked up
// only in that case. With one shop it stays null, and the other methods test it before use. One
// listing component is made per layout, in the order of Disenos, and Diseno later picks among them
// by that position.
TInformeCaja::TInformeCaja(QWidget* padre, const Miembro& M, const std::vector<CampoFormulario>& Campos,
                           const std::vector<GrupoListado>& Grupos, const std::vector<QStringList>& Disenos)
    : TFormularioListado(padre, M.Numero, QString::fromUtf8(M.Ventana), 520, Campos, Grupos, Botones()), m_(M) {
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    if (ParametrosActual().SiMultiTienda) Tienda = Controles.Consulta("Tienda");
    for (const QStringList& d : Disenos) NuevoInforme(M.Fichero, QString::fromUtf8(M.Titulo), d);
}

TInformeCaja::~TInformeCaja() = default;

// With both dates the line reads "Del ... Al ...", with only the first "Del ...", with only the
// last "Hasta ...", and with neither it is empty. A date of 0 counts as not given.
QString TInformeCaja::LineaPeriodo(int Desde, int Hasta) {
    QString r;
    if (Desde != 0) r = QStringLiteral("Del ") + FechaTexto(Desde);
    if (Hasta != 0) r = r.isEmpty() ? QStringLiteral("Hasta ") + FechaTexto(Hasta) : r + QStringLiteral(" Al ") + FechaTexto(Hasta);
    return r;
}

// The default shop is only a starting value in the field, which the user can change before
// listing; 0 leaves the field as it is.
void TInformeCaja::PrimeraActivacion() {
    if (Tienda && ParametrosActual().TiendaDefecto != 0) Tienda->SetValor(ParametrosActual().TiendaDefecto);
    FechaInicial->setFocus();
}

// The heading line and the conditions must be in place before Listar, which is why Completar runs
// ahead of it. The shop header is set last, because it can still change the order.
void TInformeCaja::Listado(int Funcion) {
    TInforme& inf = Preparar(*Informes[size_t(Diseno())], QString::fromUtf8(m_.Titulo));
    QString orden = Orden();
    if (Tienda) CondicionNumero(inf.Filtrado, "TIE", "=", Tienda->Valor().toInt());
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    CondicionNumero(inf.Filtrado, "FEC", ">=", desde);
    CondicionNumero(inf.Filtrado, "FEC", "<=", hasta);
    inf.Linea1 = LineaPeriodo(desde, hasta);
    Completar(inf);
    if (ParametrosActual().SiMultiTienda) {
        // The shop heads its group; its rows come together.
        const int nivel = NivelTienda();
        // Rows of one shop must be adjacent for its heading to appear once, so at level 1 the
        // order has to start with TIE: "FEC" becomes "TIE,FEC", while "TIE,COD,VEN" is left alone.
        // At level 2 the order "VEN,TIE,COD" already places the shop inside the seller.
        inf.AsignarCabecera(nivel, QString(), QStringLiteral("TIE"));
        if (nivel == 1 && !orden.startsWith(QLatin1String("TIE,"))) orden.prepend(QStringLiteral("TIE,"));
    }
    inf.Listar(Funcion, orden);
}

// ---- openings and closings ----

const std::vector<CampoFormulario>& TF119::Campos(bool MultiTienda) {
    // Both variants are built once and kept, so the reference handed out stays valid while the
    // program runs.
    static const std::vector<CampoFormulario> uno = TablaUnica(false), varios = TablaUnica(true);
    return MultiTienda ? varios : uno;
}

TF119::TF119(QWidget* padre)
    : TInformeCaja(padre, kTF119, Campos(ParametrosActual().SiMultiTienda),
                   {{"Acotacion", "Acotación", kPaginaAcotacion, ParametrosActual().SiMultiTienda ? 82 : 56}}, {kAperturas}) {}

TF121::TF121(QWidget* padre)
    : TInformeCaja(padre, kTF121, TF119::Campos(ParametrosActual().SiMultiTienda),
                   {{"Acotacion", "Acotación", kPaginaAcotacion, ParametrosActual().SiMultiTienda ? 82 : 56}}, {kCierres}) {}

// ---- withdrawals ----

const std::vector<CampoFormulario>& TF120::Campos(bool MultiTienda) {
    static const std::vector<CampoFormulario> uno = TablaSalidas(false), varios = TablaSalidas(true);
    return MultiTienda ? varios : uno;
}

TF120::TF120(QWidget* padre)
    : TInformeCaja(padre, kTF120, Campos(ParametrosActual().SiMultiTienda),
                   {{"Acotacion", "Acotación", kPaginaAcotacion, 56},
                    {"Opciones", "Opciones", kPaginaOpciones, 56},
                    {"SeleccionIndividual", "Seleccion Individual", kPaginaSeleccion,
                     ParametrosActual().SiMultiTienda ? 82 : 56}},
                   {kSalidas, kSalidasPorVendedor}) {
    Agrupacion = Controles["Agrupacion"];
    Vendedor = Controles.Consulta("Vendedor");
    // The choices count from 1: 1 is no grouping and 2 is by seller. Diseno, Orden, NivelTienda
    // and InformeListaLinea all test for 2, so a new choice placed before it would break them
    // together.
    Opciones(Agrupacion, {QString::fromUtf8("Sin Agrupación"), "Por Vendedor"});
}

// The grouping gets its value first, and the base then fills in the shop and moves the focus to
// the first date.
void TF120::PrimeraActivacion() {
    Agrupacion->SetVe(1);
    TInformeCaja::PrimeraActivacion();
}

// Layout, order and shop level must change together: by seller they are 1, "VEN,TIE,COD" and 2;
// otherwise 0, "TIE,COD,VEN" and 1.
int TF120::Diseno() const { return Agrupacion->Ve() == 2 ? 1 : 0; }
QString TF120::Orden() const { return Agrupacion->Ve() == 2 ? QStringLiteral("VEN,TIE,COD") : QStringLiteral("TIE,COD,VEN"); }
int TF120::NivelTienda() const { return Agrupacion->Ve() == 2 ? 2 : 1; }

void TF120::Completar(TInforme& Inf) {
    Inf.OnListaLinea = [this](report::TCelda& s, QString& v) { InformeListaLinea(s, v); };
    // The seller's condition applies even when the record is not found; only the heading line
    // depends on the read, because campo::Txt takes the name from the record just loaded.
    if (const int ven = Vendedor->Valor().toInt(); ven != 0) {
        CondicionNumero(Inf.Filtrado, "VEN", "=", ven);
        if (LeerRegistro1(409, ven)) Inf.Linea3 = QStringLiteral("Vendedor: ") + campo::Txt(409, "NOM").trimmed();
    }
}

void TF120::InformeListaLinea(report::TCelda& Sender, QString& Value) {
    if (Sender.Tag == 1 && Agrupacion->Ve() == 2 && !SiExcel) Value = QStringLiteral("Vendedor: ") + Value;
}

}  // namespace vkt
