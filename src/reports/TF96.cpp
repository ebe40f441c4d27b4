/*
 * Collects the lines of the VAT book in memory, writes them to the temporary file 401 and lists
 * them from a typed copy of it. Listado drives the run: it clears Lineas and HayRecargo, calls the
 * invoice pass, the grouping pass or both, and stops if one was cancelled. The passes push lines
 * through LineasGrupos, which also feeds TIvas, and the last pass closes the book with
 * EscribirResumen. HayRecargo is settled by the passes, so the layout is picked after them. For
 * type 4 the invoice pass must run first, because it is the one that empties TIvas.
 */
#include "reports/TF96.h"

#include <algorithm>
#include <cmath>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/Importes.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "reporting/Informe.h"
#include "reporting/TablasTrabajo.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;
const QChar kSep(0x00FF);

QString Ln(const char* s) { return QString::fromUtf8(s); }
// Fifteen significant digits drop the binary noise of a sum: 0.1 + 0.2 is written as 0.3, with a
// decimal point whatever the locale.
QString Cifra(double x) { return QString::number(x, 'g', 15); }
QString Limpio(const QVariant& v) { return v.toString().trimmed().remove(kSep); }
// Splits a date held as the number yyyymmdd: 20240307 gives 7, 3 and 2024, shown as 07/03/2024.
// Zero would come out as 00/00/0, so Listado tests for it before calling.
QString FechaCorta(int f) { return QStringLiteral("%1/%2/%3").arg(f % 100, 2, 10, QLatin1Char('0')).arg(f / 100 % 100, 2, 10, QLatin1Char('0')).arg(f / 10000); }

const char* const kTitulo = "Libro de I.V.A.";
const char* const kProgreso = "Procesando Libro de Iva...";
const char* const kResumen = "RESUMEN PERIODO......";
const char* const kTotales = "TOTALES";
const char* const kOtras = "Otras operaciones";
// Each entry is a type mark followed by the field name that kCamposCopia repeats bare. Listado
// fills the copy by the bare names, so a field added to one list must be added to the other.
const char* const kCopia =
    "I_LIN*,S70_FAC,S2_TIP,I_FEC,I_CLI,S40_NOM,S30_CIF,S20_SFAC,R_BAS,R_POR,R_CUO,R_PORREC,R_CUOREC,R_TOT";
const char* const kCamposCopia = "LIN,FAC,TIP,FEC,CLI,NOM,CIF,SFAC,BAS,POR,CUO,PORREC,CUOREC,TOT";
// arg(n) replaces the five %1 at once: n = 2 gives BIVA2,PIVA2,CIVA2,PREC2,CREC2. LineasGrupos
// reads the pieces by position (base, rate, quota, surcharge rate, surcharge quota), so their
// order matters.
const char* const kGrupos = "BIVA%1,PIVA%1,CIVA%1,PREC%1,CREC%1";

// The operation type of a series' invoice type: 0 and 1 interior, 2 to 6
// their own type, any other the type apart.
int TipoOperacion(int TipFac) {
    // A series without a stored type reads as 0 through toInt and so counts as interior; a
    // negative type or 8 goes to type 7.
    if (TipFac == 0 || TipFac == 1) return 1;
    if (TipFac >= 2 && TipFac <= 6) return TipFac;
    return TF96::kOtrasOperaciones;
}

// Tipo indexes the tables directly and must lie between 0 and 7. A grouping takes the codes of the
// received table for types 1 to 3, so its type 2 shows AB and not IB, and has no code beyond them.
QString CodigoOperacion(int Tipo, bool Recibidas, bool Agrupacion) {
    static const char* const kEmitidas[] = {"", "IN", "IB", "IE", "BI", "IS", "IP", ""};
    static const char* const kRecibidas[] = {"", "IN", "AB", "IE", "BI", "AS", "IP", ""};
    if (Agrupacion) return Tipo <= 3 ? QString::fromLatin1(kRecibidas[Tipo]) : QString();
    return QString::fromLatin1((Recibidas ? kRecibidas : kEmitidas)[Tipo]);
}

QString EtiquetaResumen(int Tipo, bool Agrupaciones, bool Recibidas) {
    static const char* const kFacturas[] = {"", "IN.- Op. Interiores", "IB.- Int. bienes", "IE.- Exportación",
                                            "BI.- Interiores (B.I.)", "IS.- Int. servicios", "IP.- Inv.Suj.Pasivo", kOtras};
    static const char* const kAgrupaciones[] = {"", "Op. Interiores", "En/Ad. Intracomun.", "Export./Import."};
    // The type apart is tested first because it has the same label in the three kinds of book.
    // Type 3 then depends on the book: Export./Import. for groupings, Importación for received
    // invoices, Exportación for issued ones.
    if (Tipo == TF96::kOtrasOperaciones) return Ln(kOtras);
    if (Agrupaciones && Tipo <= 3) return Ln(kAgrupaciones[Tipo]);
    if (Tipo == 3 && Recibidas) return Ln("IE.- Importación");
    return Ln(kFacturas[Tipo]);
}

// Rates are doubles read from the database, so two that differ by less than 1e-9 count as the same
// rate.
bool Igual(double a, double b) { return std::abs(a - b) < 1e-9; }

}  // namespace

// Adds one VAT group to the slot of its type and rate, creating the slot when the rate is first
// met. Example: 100 at 21 with quota 21, then 50 at 21 with quota 10.50, leave one slot with base
// 150, quota 31.50 and total 181.50.
void TF96::TIvasLibro::Acumular(int Tipo, double Base, double Por, double Cuota, double PorRec, double CuotaRec) {
    // Keeps the index inside the array: a type out of range is added to the type apart, and list 0
    // stays empty.
    if (Tipo < 1 || Tipo > kOtrasOperaciones) Tipo = kOtrasOperaciones;
    std::vector<SlotIva>& huecos = Tipos[size_t(Tipo)];
    auto s = std::find_if(huecos.begin(), huecos.end(), [Por](const SlotIva& x) { return Igual(x.Por, Por); });
    if (s == huecos.end()) {
        huecos.push_back(SlotIva{});
        // push_back may move the elements, so the iterator found before it can't be reused.
        s = huecos.end() - 1;
        s->Por = Por;
    }
    // Rounding after each addition stops binary residue from piling up; EscribirResumen compares
    // these sums with exactly 0.
    s->Base = RedondearImporte(s->Base + Base);
    s->Cuota = RedondearImporte(s->Cuota + Cuota);
    s->CuotaRec = RedondearImporte(s->CuotaRec + CuotaRec);
    s->Total = RedondearImporte(s->Total + Base + Cuota + CuotaRec);
    // The last surcharge rate other than zero stays: a group with the same VAT rate but no
    // surcharge joins the slot without wiping it.
    if (PorRec != 0) s->PorRec = PorRec;
}

const std::vector<CampoFormulario>& TF96::Campos() {
    // Built at the first call and kept, so the returned reference stays valid for the life of the
    // program.
    static const std::vector<CampoFormulario> t = [] {
        std::vector<CampoFormulario> filas{
        C{"TipoFacturas", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo de Facturas"}.EnPunto(10, 22, 190, 110),
        C{"Ordenacion", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Ordenación"}.EnPunto(10, 48, 120, 110),
        };
        for (CampoFormulario& c : FilasAcotacion()) filas.push_back(c);
        return filas;
    }();
    return t;
}

TF96::TF96(QWidget* padre)
    : TListadoFacturasTerceros(padre, 96, QStringLiteral("Libro I.V.A."), 520, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 78}, {"Acotacion", "Acotación", kPaginaAcotacion, 104}},
                         BotonesListado("Visualización de Albaranes", "Listado de Albaranes")) {
    TipoFacturas = Controles["TipoFacturas"];
    Ordenacion = Controles["Ordenacion"];
    Opciones(TipoFacturas, {"Emitidas", "Recibidas"});
    Opciones(Ordenacion, {"Fecha", Ln("Nº Factura")});
    // The order of the three layouts fixes the indexes Listado uses: 0 with surcharge, 1
    // groupings, 2 without surcharge. Columns 0 to 6 are the same fields in 0 and 2, which lets
    // Listado change them by number in either.
    const QString titulo = Ln(kTitulo);
    // Informe1: with surcharge, landscape.
    NuevoInforme(kTemporal, titulo,
                 {Ln("{1}1{4}FAC{5}Documento{7}1{9}1"), Ln("{1}1{4}TIP{5}Tipo{7}110{9}1"),
                  Ln("{1}1{4}FEC{5}Fecha{7}150{9}4"), Ln("{1}1{4}CLI{5}Cliente{7}225{9}2"),
                  Ln("{1}1{4}NOM{5}Nombre{7}300{9}1"), Ln("{1}1{4}CIF{5}C.I.F.{7}750{9}1"),
                  Ln("{1}1{4}SFAC{5}Nº Factura{7}860{8}20{9}1"), Ln("{1}1{4}BAS{5}Base Imponible{7}1030{8}99{9}14"),
                  Ln("{1}1{4}POR{5}%{7}1140{8}99{9}15"), Ln("{1}1{4}CUO{5}Cuota I.V.A.{7}1180{8}99{9}14"),
                  Ln("{1}1{4}PORREC{5}%{7}1290{8}99{9}15"), Ln("{1}1{4}CUOREC{5}Cuota Rec.{7}1330{8}99{9}14"),
                  Ln("{1}1{4}TOT{5}Total{7}1440{8}99{9}14"), Ln("{1}1{4}LIN{5}Linea{7}2000{9}2")},
                 true, 7);
    // Informe2: the ticket groupings, landscape.
    NuevoInforme(kTemporal, titulo,
                 {Ln("{1}1{4}TIP{5}Tipo{7}1{9}1"), Ln("{1}1{4}FAC{5}Factura{7}35{9}1"),
                  Ln("{1}1{4}FEC{5}Fecha{7}245{9}4"), Ln("{1}1{4}CLI{5}Cliente{7}320{9}2"),
                  Ln("{1}1{4}NOM{5}Nombre{7}375{9}1"), Ln("{1}1{4}CIF{5}C.I.F.{7}740{9}1"),
                  Ln("{1}1{4}BAS{5}Base Imponible{7}890{8}99{9}14"), Ln("{1}1{4}POR{5}% I.V.A.{7}1000{8}99{9}3"),
                  Ln("{1}1{4}CUO{5}Cuota I.V.A.{7}1110{8}99{9}14"), Ln("{1}1{4}PORREC{5}% Recargo{7}1220{8}99{9}3"),
                  Ln("{1}1{4}CUOREC{5}Cuota Recargo{7}1330{8}99{9}14"), Ln("{1}1{4}TOT{5}Total{7}1440{8}99{9}14"),
                  Ln("{1}1{4}LIN{5}Linea{7}2000{9}2")},
                 true, 7);
    // Informe3: without surcharge, portrait.
    NuevoInforme(kTemporal, titulo,
                 {Ln("{1}1{4}FAC{5}Documento{7}1{9}1"), Ln("{1}1{4}TIP{5}Tipo{7}110{9}1"),
                  Ln("{1}1{4}FEC{5}Fecha{7}150{9}4"), Ln("{1}1{4}CLI{5}Cliente{7}225{9}2"),
                  Ln("{1}1{4}NOM{5}Nombre{7}290{9}1"), Ln("{1}1{4}CIF{5}C.I.F.{7}510{9}1"),
                  Ln("{1}1{4}SFAC{5}Nº Factura{7}620{8}20{9}1"), Ln("{1}1{4}BAS{5}Base Imponible{7}740{8}99{9}14"),
                  Ln("{1}1{4}POR{5}%{7}830{8}99{9}15"), Ln("{1}1{4}CUO{5}Cuota I.V.A.{7}870{8}99{9}14"),
                  Ln("{1}1{4}TOT{5}Total{7}960{8}99{9}14"), Ln("{1}1{4}LIN{5}Linea{7}2000{9}2")},
                 false, 6);
    for (auto& i : Informes) i->NoLineasTotal = true;
    TipoFacturas->OnSalidaconCambio = [this](QObject*) { TipoFacturasSalidaconCambio(); };
}

TF96::~TF96() = default;

void TF96::PrimeraActivacion() {
    // Types 3 and 4 are offered only when the till is in use; otherwise the two choices set in the
    // constructor stand.
    if (ParametrosActual().SiUtilizacionTPV)
        Opciones(TipoFacturas, {"Emitidas", "Recibidas", "Agrupaciones de Ticket", "Emitidas y Agrupaciones"});
    Ordenacion->SetVe(1);
    TipoFacturas->SetVe(1);
    // Called directly so that the customer or supplier fields match the starting type, whether or
    // not SetVe runs the exit handler.
    TipoFacturasSalidaconCambio();
}

void TF96::TipoFacturasSalidaconCambio() {
    // An empty choice becomes type 1. Listado relies on this by calling the method before it reads
    // the type.
    if (TipoFacturas->Ve() == 0) TipoFacturas->SetVe(1);
    MostrarTerceros(TipoFacturas->Ve() == 2);
}

// Turns the groups of one row into lines and adds them to the summary. Example: base 100 at 21 in
// group 1 and base 50 at 10 in group 3 give two lines, the first with the document's data and a
// total of 121, the second with amounts alone and a total of 55.
void TF96::LineasGrupos(const db::TDataSet& q, LineaLibro Primera, int Tipo, bool CuentaRecargo) {
    bool primera = true;
    for (int n = 1; n <= 4; ++n) {
        const QStringList g = QString::fromLatin1(kGrupos).arg(n).split(u',');
        const double base = q.Valor(g[0]).toDouble();
        // A group counts as present when its base isn't zero; gaps between groups are allowed,
        // hence continue and not break.
        if (base == 0) continue;
        const double por = q.Valor(g[1]).toDouble(), cuota = q.Valor(g[2]).toDouble(), porRec = q.Valor(g[3]).toDouble(),
                     cuotaRec = q.Valor(g[4]).toDouble();
        // One surcharge anywhere in the run is enough for the wide layout. Groupings pass false,
        // as they have a layout of their own.
        if (CuentaRecargo && (porRec != 0 || cuotaRec != 0)) HayRecargo = true;
        LineaLibro l = primera ? Primera : LineaLibro{};
        l.Importes = true;
        l.BAS = base, l.POR = por, l.CUO = cuota, l.PORREC = porRec, l.CUOREC = cuotaRec;
        l.TOT = RedondearImporte(base + cuota + cuotaRec);
        Lineas.push_back(l);
        primera = false;
        TIvas.Acumular(Tipo, base, por, cuota, porRec, cuotaRec);
    }
    // A document without any VAT group still stands in the book.
    if (primera) Lineas.push_back(Primera);
}

bool TF96::CalcularLibroFacturas() {
    // Emptied here also for type 4, whose grouping pass then adds to these sums.
    TIvas.Vaciar();
    const int tipo = TipoFacturas->Ve();
    const bool recibidas = tipo == 2;
    QStringList c = CondicionesFacturas();
    CondicionTerceros(c, recibidas);
    QString campos = recibidas ? QStringLiteral("FEC,PRO,NOM_11_PRO,NIF_11_PRO,TOT") : QStringLiteral("FEC,CLI,NOM,NIF,TOT");
    for (int n = 1; n <= 4; ++n) campos += u',' + QString::fromLatin1(kGrupos).arg(n);
    campos += QStringLiteral(",TIPFAC_15_SER");
    if (recibidas) campos += QStringLiteral(",SFAC");
    // ANO, SER and COD are read in the loop but named only in the order string, so both orders
    // must keep them.
    const QString orden = Ordenacion->Ve() == 1 ? QStringLiteral("FEC,ANO,SER,COD") : QStringLiteral("ANO,SER,COD");
    AbrirCalculo(Ln(kProgreso));
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(recibidas ? 35 : 19, orden, campos, UnirCondiciones(c), 0);
    for (; q && !q->Eof(); q->Next()) {
        const QString documento = q->Valor(QStringLiteral("ANO")).toString() + u'.' + Limpio(q->Valor(QStringLiteral("SER"))) +
                                  u'.' + q->Valor(QStringLiteral("COD")).toString();
        // Cancelling leaves the loop but not the method: the query and the calculation are still
        // closed below, and NoSeguir then decides the result.
        if (!Avanzar(QStringLiteral("Factura: ") + documento)) break;
        const int tipoOp = TipoOperacion(q->Valor(QStringLiteral("TIPFAC_15_SER")).toInt());
        LineaLibro l;
        l.Documento = true;
        l.FEC = q->Valor(QStringLiteral("FEC")).toInt();
        l.CLI = q->Valor(recibidas ? QStringLiteral("PRO") : QStringLiteral("CLI")).toInt();
        // A received invoice shows its supplier as the supplier's record names it now.
        l.NOM = Limpio(q->Valor(recibidas ? QStringLiteral("NOM_11_PRO") : QStringLiteral("NOM")));
        l.CIF = Limpio(q->Valor(recibidas ? QStringLiteral("NIF_11_PRO") : QStringLiteral("NIF")));
        l.FAC = documento;
        l.TIP = CodigoOperacion(tipoOp, recibidas, false);
        if (recibidas) l.SFAC = Limpio(q->Valor(QStringLiteral("SFAC")));
        LineasGrupos(*q, l, tipoOp, true);
    }
    CerrarConsulta(q);
    CerrarCalculo();
    if (NoSeguir) return false;
    // An empty book gets no summary. For type 4 the summary is left to the grouping pass, so that
    // it appears once and after both sets of lines.
    if (!Lineas.empty() && tipo != 4) EscribirResumen(false, recibidas);
    return true;
}

bool TF96::CalcularLibroAgrupaciones() {
    const int tipo = TipoFacturas->Ve();
    // With the issued invoices before them, the summary covers both.
    if (tipo != 4) TIvas.Vaciar();
    QString campos = QStringLiteral("TICFIN,CLI,FIS,NIF,TOT");
    for (int n = 1; n <= 4; ++n) campos += u',' + QString::fromLatin1(kGrupos).arg(n);
    campos += QStringLiteral(",NFAC,TIPFAC_15_SER");
    // TICINI and FEC reach the loop through the order string; campos doesn't name them.
    const QString orden = Ordenacion->Ve() == 1 ? QStringLiteral("FEC,TICINI,TIE,COD") : QStringLiteral("TICINI,TIE,FEC,COD");
    AbrirCalculo(Ln(kProgreso));
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(415, orden, campos, UnirCondiciones(CondicionesFacturas()), 0);
    for (; q && !q->Eof(); q->Next()) {
        // A grouping without an invoice number is named by its ticket range: first ticket 120 and
        // last 185 give 120-185.
        QString documento = Limpio(q->Valor(QStringLiteral("NFAC")));
        if (documento.isEmpty())
            documento = Limpio(q->Valor(QStringLiteral("TICINI"))) + u'-' + Limpio(q->Valor(QStringLiteral("TICFIN")));
        if (!Avanzar(QStringLiteral("Factura: ") + documento)) break;
        const int tipfac = q->Valor(QStringLiteral("TIPFAC_15_SER")).toInt();
        // A grouping is interior, intra-community or export; any other series type stands apart.
        const int tipoOp = tipfac >= 0 && tipfac <= 3 ? TipoOperacion(tipfac) : kOtrasOperaciones;
        LineaLibro l;
        l.Documento = true;
        l.FEC = q->Valor(QStringLiteral("FEC")).toInt();
        l.CLI = q->Valor(QStringLiteral("CLI")).toInt();
        l.NOM = Limpio(q->Valor(QStringLiteral("FIS")));
        l.CIF = Limpio(q->Valor(QStringLiteral("NIF")));
        l.FAC = documento;
        l.TIP = CodigoOperacion(tipoOp, false, true);
        LineasGrupos(*q, l, tipoOp, false);
    }
    CerrarConsulta(q);
    CerrarCalculo();
    if (NoSeguir) return false;
    // Lineas may hold only invoices here when the type is 4; the summary is written for them too,
    // with the labels of groupings for types 1 to 3.
    if (!Lineas.empty()) EscribirResumen(true, false);
    return true;
}

// Builds the closing block: an empty line, one line per type and rate, another empty line and the
// totals. The slots are sorted in place within TIvas, so 0, 10 and 21 come out as 21, 10, 0.
void TF96::EscribirResumen(bool Agrupaciones, bool Recibidas) {
    Lineas.push_back(LineaLibro{});
    double base = 0, cuota = 0, recargo = 0, total = 0;
    bool primera = true;
    for (int t = 1; t <= kOtrasOperaciones; ++t) {
        std::vector<SlotIva>& huecos = TIvas.Tipos[size_t(t)];
        // The highest rate first; the exempt ones last.
        std::stable_sort(huecos.begin(), huecos.end(), [](const SlotIva& a, const SlotIva& b) {
            if ((a.Por == 0) != (b.Por == 0)) return b.Por == 0;
            return a.Por > b.Por;
        });
        for (const SlotIva& s : huecos) {
            // A slot whose amounts cancel out, such as 100 and 21 against a refund of -100 and
            // -21, gets no line.
            if (s.Base == 0 && s.Cuota == 0 && s.CuotaRec == 0) continue;
            LineaLibro l;
            l.Importes = true;
            // The heading goes on the first summary line alone. The type's label uses the CIF
            // column, since these lines carry no document.
            l.NOM = primera ? Ln(kResumen) : QString();
            l.CIF = EtiquetaResumen(t, Agrupaciones, Recibidas);
            l.BAS = s.Base, l.POR = s.Por, l.CUO = s.Cuota, l.PORREC = s.PorRec, l.CUOREC = s.CuotaRec, l.TOT = s.Total;
            Lineas.push_back(l);
            primera = false;
            base = RedondearImporte(base + s.Base);
            cuota = RedondearImporte(cuota + s.Cuota);
            recargo = RedondearImporte(recargo + s.CuotaRec);
            // Added from the parts and rounded, so the grand total agrees with the three sums
            // beside it.
            total = RedondearImporte(total + s.Base + s.Cuota + s.CuotaRec);
        }
    }
    Lineas.push_back(LineaLibro{});
    LineaLibro t;
    t.Importes = true;
    t.Totales = true;
    t.CIF = Ln(kTotales);
    t.BAS = base, t.CUO = cuota, t.CUOREC = recargo, t.TOT = total;
    Lineas.push_back(t);
}

// Writes Lineas in order with LIN = index + 1, the key by which the listing is later sorted.
void TF96::EscribirTemporal() {
    EnTransaccionTemporales([this] {
        for (size_t i = 0; i < Lineas.size(); ++i) {
            const LineaLibro& l = Lineas[i];
            const QStringList lin = {QString::number(i + 1)};
            if (l.Documento) {
                // The values follow the key by position: FAC, TIP, FEC, CLI, NOM, CIF, SFAC.
                InsertarRegistroComprobado(kTemporal, {lin[0], l.FAC, l.TIP, QString::number(l.FEC),
                                                       QString::number(l.CLI), l.NOM, l.CIF, l.SFAC});
            } else {
                // Further groups, blank lines and the summary are inserted with the key alone, so
                // date and customer aren't written as zeros.
                InsertarRegistroComprobado(kTemporal, lin);
                if (!l.NOM.isEmpty() || !l.CIF.isEmpty())
                    ModificarRegistroComprobado(kTemporal, lin, QStringLiteral("NOM,CIF"), {l.NOM, l.CIF});
            }
            // The totals line has Importes set as well, so Totales must be tested first; its rate
            // columns are left unwritten.
            if (l.Totales)
                ModificarRegistroComprobado(kTemporal, lin, QStringLiteral("BAS,CUO,CUOREC,TOT"),
                                            {Cifra(l.BAS), Cifra(l.CUO), Cifra(l.CUOREC), Cifra(l.TOT)});
            else if (l.Importes)
                ModificarRegistroComprobado(kTemporal, lin, QStringLiteral("BAS,POR,CUO,PORREC,CUOREC,TOT"),
                                            {Cifra(l.BAS), Cifra(l.POR), Cifra(l.CUO), Cifra(l.PORREC),
                                             Cifra(l.CUOREC), Cifra(l.TOT)});
        }
    });
}

// Nothing is written to file 401 until the passes have ended without being cancelled.
void TF96::Listado(int Funcion) {
    TipoFacturasSalidaconCambio();
    const int tipo = TipoFacturas->Ve();
    Lineas.clear();
    HayRecargo = false;
    AbrirTemporal(kTemporal);
    bool hecho = true;
    if (tipo == 1 || tipo == 2 || tipo == 4) hecho = CalcularLibroFacturas();
    if (hecho && (tipo == 3 || tipo == 4)) hecho = CalcularLibroAgrupaciones();
    if (!hecho || NoSeguir) return;
    const bool recargo = HayRecargo;
    TInforme& inf = Preparar(*Informes[tipo >= 3 ? 1 : (recargo ? 0 : 2)], Ln(kTitulo));
    EscribirTemporal();
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    // Linea1 is emptied because the final date is appended with +=. A range from 20240101 to
    // 20240331 gives "De 01/01/2024 A 31/03/2024"; a zero date drops its half.
    inf.Linea1.clear();
    if (desde != 0) inf.Linea1 = QStringLiteral("De ") + FechaCorta(desde) + u' ';
    if (hasta != 0) inf.Linea1 += QStringLiteral("A ") + FechaCorta(hasta);
    switch (tipo) {
    case 1:
        inf.Linea2 = QStringLiteral("Facturas Emitidas");
        inf.AsignarTitulo(0, Ln("Nº Factura"));
        inf.AsignarTitulo(3, QStringLiteral("Cliente"));
        // Column 5 is CIF and column 6 SFAC. Issued invoices have no SFAC, so that column goes to
        // 2000, where LIN already stands.
        if (!recargo) inf.PonerMarca(5, 7, QStringLiteral("580"));
        inf.PonerMarca(6, 7, QStringLiteral("2000"));
        break;
    case 2:
        inf.Linea2 = QStringLiteral("Facturas Recibidas");
        if (recargo) {
            inf.AsignarTitulo(3, QStringLiteral("Proveedor"));
            inf.PonerMarca(5, 7, QStringLiteral("700"));
        } else {
            inf.AsignarTitulo(3, QStringLiteral("Prov."));
        }
        break;
    case 3: inf.Linea2 = QStringLiteral("Agrupaciones de Ticket"); break;
    default: inf.Linea2 = QStringLiteral("Facturas Emitidas y Agrupaciones"); break;
    }
    // The listing reads file 401 through a copy of its own, typed as the
    // file is: a copy typed by the rows read would take an amount column
    // whose first value is whole for a column of integers, and cut the cents.
    db::TTablaMemoria& copia = TablaTrabajo(QStringLiteral("FicLibroIva_96"), QString::fromLatin1(kCopia));
    const QStringList campos = QString::fromLatin1(kCamposCopia).split(u',');
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(kTemporal, QStringLiteral("LIN"), QStringLiteral("*"), QString(), 0);
    for (; q && !q->Eof(); q->Next()) {
        copia.Append();
        for (const QString& c : campos) {
            const QVariant v = q->Valor(c);
            // A field left unwritten in file 401 stays unset in the copy instead of receiving a
            // value.
            if (!v.isNull()) copia.SetValor(c, v);
        }
        copia.Post();
    }
    CerrarConsulta(q);
    // The report keeps a pointer to the copy, so the copy must remain in place while Listar runs.
    inf.FicheroDataSet = &copia;
    inf.Listar(Funcion, QStringLiteral("LIN"));
}

}  // namespace vkt
