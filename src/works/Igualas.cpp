/*
 * Bills recurring contract lines through delivery notes and updates their prices.
 * IgualasPendientes selects the lines due in a month and absent from data file 117;
 * GenerarAlbaranesIgualas walks them in that order, gathers consecutive rows into one open note
 * and passes it to EscribirNotaGenerada, with a step on each line that logs the month in file 117.
 * That log row keeps a second run from billing the month again. The price update is separate: a
 * loader fills a work table, IncrementarPrecios changes it there, and ActualizarPreciosIgualas
 * writes it to file 115 or 116.
 */
#include "works/Igualas.h"

#include <cmath>

#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/SiguienteCodigo.h"
#include "data/TablasFichero.h"
#include "einvoice/FacturaAlbaran.h"
#include "einvoice/FilasFichero.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"
#include "works/NotasGeneradas.h"

namespace vkt {

namespace {
// The length of a concept code (COD of data file 115).
constexpr int kLongitudConcepto = 6;
}  // namespace

bool IgualaVence(const FechasIguala& Linea, int Ano, int Mes) {
    if (Mes < 1 || Mes > 12 || !Linea.Meses[size_t(Mes - 1)]) return false;
    // A line starting 20240115 is not due in January, as 20240101 is earlier, but is from February
    // on; one ending 20240315 is still due in March. IgualasPendientes applies the same rule in
    // SQL, so the two must change together.
    const int primero = Ano * 10000 + Mes * 100 + 1;
    return Linea.FechaInicio <= primero && (Linea.FechaFin == 0 || Linea.FechaFin >= primero);
}

int DiaFacturacionIguala(int TipoDia, int DiaFactura, int Ano, int Mes) {
    const int dias = DiasMes(Mes, Ano);
    if (TipoDia == 2) return dias;
    // Day 31 becomes 29 in February 2024 and 30 in April. A negative day gives 1.
    if (TipoDia == 3 && DiaFactura != 0) return DiaFactura > dias ? dias : std::max(1, DiaFactura);
    return 1;
}

int FechaFacturacionIguala(int TipoDia, int DiaFactura, int Ano, int Mes) {
    return Ano * 10000 + Mes * 100 + DiaFacturacionIguala(TipoDia, DiaFactura, Ano, Mes);
}

bool IgualaPendiente(int Cliente, int Linea, int Ano, int Mes) {
    // The month is keyed as 202402 for February 2024, the form LineaDe stores in ANOMES. With any
    // other form no log row would match and delivered lines would look pending.
    return !ExisteIgualaAlbaranada(Cliente, Linea, Ano * 100 + Mes);
}

const char* const kEspecificacionPrecios = "I_LIN*,I_CLI,S6_IGU,S70_TIT,I_LINCLI,R_PREANT,R_POR,R_PRE,R_CAN";

namespace {

int SiguienteFila(db::TTablaMemoria& t) {
    QVariant v;
    SiguienteCodigoDataSet(t, QString(), v);
    return std::max(1, v.toInt());
}

// Compares trimmed text, so a number matches a field that holds it as text. campos and valores run
// in parallel and need the same length. The scan moves the table's cursor and starts from the
// first row on each call, so long loads slow down with the square of their rows.
bool TieneFila(db::TTablaMemoria& t, const QStringList& campos, const QVariantList& valores) {
    for (t.First(); !t.Eof(); t.Next()) {
        bool igual = true;
        for (int i = 0; i < campos.size() && igual; ++i)
            igual = t.Valor(campos[i]).toString().trimmed() == valores[i].toString().trimmed();
        if (igual) return true;
    }
    return false;
}

// PREANT and PRE start equal and POR at 0, so a table written without a call to IncrementarPrecios
// puts back the loaded price, rounded.
void AnadirFila(db::TTablaMemoria& t, int lin, int cli, const QString& igu, const QString& tit, int lincli, double pre,
                double can) {
    t.Append();
    t.SetValor(QStringLiteral("LIN"), lin);
    t.SetValor(QStringLiteral("CLI"), cli);
    t.SetValor(QStringLiteral("IGU"), igu);
    t.SetValor(QStringLiteral("TIT"), tit);
    t.SetValor(QStringLiteral("LINCLI"), lincli);
    t.SetValor(QStringLiteral("PREANT"), pre);
    t.SetValor(QStringLiteral("POR"), 0.0);
    t.SetValor(QStringLiteral("PRE"), pre);
    t.SetValor(QStringLiteral("CAN"), can);
    t.Post();
}

}  // namespace

bool CargarTarifaGeneral(db::TTablaMemoria& Tabla, const QString& Concepto, const AvanceIgualas& Avance) {
    const TablaFichero con = AbrirTablaFichero(115);
    QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4")
                      .arg(con.Col(QStringLiteral("COD")), con.Col(QStringLiteral("TIT")), con.Col(QStringLiteral("PRE")),
                           con.Nombre);
    QVariantList v;
    if (!Concepto.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(con.Col(QStringLiteral("COD")));
        v << Concepto.trimmed();
    }
    sql += QStringLiteral(" ORDER BY %1").arg(con.Col(QStringLiteral("COD")));
    int lin = SiguienteFila(Tabla);
    for (const QVariantList& f : con.Filas(sql, v)) {
        const QString cod = TextoDe(f.value(0)), tit = TextoDe(f.value(1));
        if (Avance && !Avance(QStringLiteral("Servicio: ") + tit)) return false;
        // Here the concept code alone identifies a row. CLI and LINCLI are stored as 0, so these
        // rows suit type 1 of ActualizarPreciosIgualas and not type 2, which finds its line by
        // those two fields.
        if (TieneFila(Tabla, {"IGU"}, {cod})) continue;
        AnadirFila(Tabla, lin++, 0, cod, tit, 0, RealDe(f.value(2)), 0);
    }
    return true;
}

bool CargarTarifasClientes(db::TTablaMemoria& Tabla, const QString& Concepto, int Cliente, const AvanceIgualas& Avance) {
    const TablaFichero lin = AbrirTablaFichero(116);
    auto c = [&](const char* n) { return lin.Col(QString::fromLatin1(n)); };
    QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7")
                      .arg(c("COD"), c("LIN"), c("IGU"), c("TIT"), c("PRE"), c("CAN"), lin.Nombre);
    // Each condition is added together with its value: binding goes by position, so v has to
    // follow the order of the question marks.
    QStringList donde;
    QVariantList v;
    if (!Concepto.trimmed().isEmpty()) {
        donde << c("IGU") + QStringLiteral(" = ?");
        v << Concepto.trimmed();
    }
    if (Cliente != 0) {
        donde << c("COD") + QStringLiteral(" = ?");
        v << Cliente;
    }
    if (!donde.isEmpty()) sql += QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY %1, %2, %3").arg(c("COD"), c("IGU"), c("LIN"));
    int fila = SiguienteFila(Tabla);
    for (const QVariantList& f : lin.Filas(sql, v)) {
        const int cli = EnteroDe(f.value(0)), l = EnteroDe(f.value(1));
        const QString tit = TextoDe(f.value(3));
        if (Avance && !Avance(QStringLiteral("Servicio: ") + tit)) return false;
        // Customer and line number together are the key. The concept would not do, since one
        // customer can have it on several lines.
        if (TieneFila(Tabla, {"CLI", "LINCLI"}, {cli, l})) continue;
        AnadirFila(Tabla, fila++, cli, TextoDe(f.value(2)), tit, l, RealDe(f.value(4)), RealDe(f.value(5)));
    }
    return true;
}

void IncrementarPrecios(db::TTablaMemoria& Tabla, double Porcentaje) {
    for (Tabla.First(); !Tabla.Eof(); Tabla.Next()) {
        Tabla.Edit();
        Tabla.SetValor(QStringLiteral("POR"), Porcentaje);
        // Starts from PREANT, so a second call replaces the first rise instead of adding to it: 50
        // with 10 gives 55, then with 20 gives 60, not 66. A negative percentage lowers the price.
        Tabla.SetValor(QStringLiteral("PRE"),
                       RedondearImporte(Tabla.Valor(QStringLiteral("PREANT")).toDouble() * (1 + Porcentaje / 100)));
        Tabla.Post();
    }
}

void ActualizarPreciosIgualas(db::TTablaMemoria& Tabla, int Tipo, const std::function<void(const QString&)>& Progreso) {
    const TablaFichero con = AbrirTablaFichero(115);
    const TablaFichero lin = AbrirTablaFichero(116);
    db::UnidadTrabajo tr(*con.Conexion);
    tr.Unir(lin.Conexion);
    for (Tabla.First(); !Tabla.Eof(); Tabla.Next()) {
        const QString igu = Tabla.Valor(QStringLiteral("IGU")).toString().trimmed();
        // Rounded here too, because a price that did not pass through IncrementarPrecios is still
        // as the loader read it.
        const double pre = RedondearImporte(Tabla.Valor(QStringLiteral("PRE")).toDouble());
        if (Progreso) Progreso(QStringLiteral("Iguala: ") + Tabla.Valor(QStringLiteral("TIT")).toString().trimmed());
        if (Tipo == 1) {
            if (!igu.isEmpty()) ActualizarFila(con, {"PRE"}, {pre}, {"COD"}, {igu});
            continue;
        }
        const int cli = Tabla.Valor(QStringLiteral("CLI")).toInt(), l = Tabla.Valor(QStringLiteral("LINCLI")).toInt();
        ValoresFila f;
        // The CAN of the work table is not used, as the line may have changed since the load. A
        // quantity of 4 and a new price of 12.5 store a TOT of 50.
        if (!LeerFila(lin, {"CAN"}, {"COD", "LIN"}, {cli, l}, f)) continue;
        const double can = RealDe(f.value(QStringLiteral("CAN")));
        ActualizarFila(lin, {"PRE", "TOT"}, {pre, RedondearImporte(can * pre)}, {"COD", "LIN"}, {cli, l});
    }
    tr.Confirmar();
}

// nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
int ComisionEntera(double Comision) { return int(std::nearbyint(Comision)); }

std::vector<FilaIguala> IgualasPendientes(const SeleccionIgualas& s) {
    std::vector<FilaIguala> r;
    // A concept longer than its code can name none.
    if (s.Mes < 1 || s.Mes > 12 || s.Concepto.trimmed().size() > kLongitudConcepto) return r;
    const TablaFichero lin = AbrirTablaFichero(116);
    const TablaFichero cli = AbrirTablaFichero(10);
    const TablaFichero con = AbrirTablaFichero(115);
    const TablaFichero log = AbrirTablaFichero(117);
    auto L = [&](const char* c) { return QStringLiteral("L.") + lin.Col(QString::fromLatin1(c)); };
    auto C = [&](const char* c) { return QStringLiteral("C.") + cli.Col(QString::fromLatin1(c)); };
    const int primero = s.Ano * 10000 + s.Mes * 100 + 1;
    const int anoMes = s.Ano * 100 + s.Mes;
    // The reading loop below takes these columns by position, so a column added here needs its
    // f.value(i++) at the same place there. PAG comes twice: first the line's, and at the end the
    // customer's.
    QStringList campos;
    for (const char* c : {"COD", "LIN", "IGU", "TIT", "DES", "PRE", "CAN", "TOT", "TIPDIA", "DIAFAC", "PAG"}) campos << L(c);
    campos << QStringLiteral("S.") + con.Col(QStringLiteral("IVA"));
    for (const char* c : {"NOM", "NIF", "DIR", "DIR2", "POS", "POB", "PRO", "TEL", "FAX", "REGFIS", "COMISI", "REP",
                          "DTO", "ALBIGU", "PAG"})
        campos << C(c);
    // The left joins keep a line whose customer or concept record is missing; the fields of that
    // record then come back null.
    QString sql = QStringLiteral("SELECT %1 FROM %2 L LEFT JOIN %3 C ON %4 = %5 LEFT JOIN %6 S ON %7 = %8 WHERE ")
                      .arg(campos.join(QStringLiteral(", ")), lin.Nombre, cli.Nombre, C("COD"), L("COD"), con.Nombre,
                           QStringLiteral("S.") + con.Col(QStringLiteral("COD")), L("IGU"));
    // The rule of IgualaVence in SQL: a null start date counts as already begun, and a null or 0
    // end date as open. s.Mes becomes part of a column name, MES1 to MES12, which is why it was
    // checked first.
    QStringList donde{QStringLiteral("COALESCE(%1, 0) <= ?").arg(L("FECINI")),
                      QStringLiteral("(%1 >= ? OR COALESCE(%1, 0) = 0)").arg(L("FECFIN")),
                      L(QStringLiteral("MES%1").arg(s.Mes).toLatin1().constData()) + QStringLiteral(" = ?")};
    QVariantList v{primero, primero, QStringLiteral("*")};
    if (s.Cliente != 0) {
        donde << L("COD") + QStringLiteral(" = ?");
        v << s.Cliente;
    }
    if (!s.Concepto.trimmed().isEmpty()) {
        donde << L("IGU") + QStringLiteral(" = ?");
        v << s.Concepto.trimmed();
    }
    // Pending: no log record of the line for the month.
    donde << QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 G WHERE G.%2 = %3 AND G.%4 = %5 AND G.%6 = ?)")
                 .arg(log.Nombre, log.Col(QStringLiteral("CLI")), L("COD"), log.Col(QStringLiteral("LIN")), L("LIN"),
                      log.Col(QStringLiteral("ANOMES")));
    v << anoMes;
    sql += donde.join(QStringLiteral(" AND "));
    // GenerarAlbaranesIgualas compares a row with the open note alone, so rows that belong
    // together must be adjacent; in another order one customer's lines would scatter over more
    // notes. COALESCE sorts a null with the zeros.
    sql += QStringLiteral(" ORDER BY %1, COALESCE(%2, 0), COALESCE(%3, 0), COALESCE(%4, 0), %5")
               .arg(L("COD"), L("TIPDIA"), L("DIAFAC"), L("PAG"), L("LIN"));
    for (const QVariantList& f : lin.Filas(sql, v)) {
        FilaIguala x;
        int i = 0;
        x.Cliente = EnteroDe(f.value(i++));
        x.Linea = EnteroDe(f.value(i++));
        x.Concepto = TextoDe(f.value(i++));
        x.Titulo = TextoDe(f.value(i++));
        x.Descripcion = f.value(i++).toString();
        x.Precio = RealDe(f.value(i++));
        x.Cantidad = RealDe(f.value(i++));
        x.Total = RealDe(f.value(i++));
        x.TipoDia = EnteroDe(f.value(i++));
        x.DiaFactura = EnteroDe(f.value(i++));
        x.Pago = EnteroDe(f.value(i++));
        x.TipoIVA = EnteroDe(f.value(i++));
        x.Nombre = TextoDe(f.value(i++));
        x.NIF = TextoDe(f.value(i++));
        x.Direccion = TextoDe(f.value(i++));
        x.Direccion2 = TextoDe(f.value(i++));
        x.Postal = f.value(i++);
        x.Poblacion = TextoDe(f.value(i++));
        x.Provincia = TextoDe(f.value(i++));
        x.Telefono = TextoDe(f.value(i++));
        x.Fax = TextoDe(f.value(i++));
        x.RegimenFiscal = EnteroDe(f.value(i++));
        x.Comision = RealDe(f.value(i++));
        x.Representante = EnteroDe(f.value(i++));
        x.Descuento = RealDe(f.value(i++));
        x.NotaPorIguala = TextoDe(f.value(i++)) == QLatin1String("*");
        x.PagoCliente = EnteroDe(f.value(i++));
        x.Fecha = FechaFacturacionIguala(x.TipoDia, x.DiaFactura, s.Ano, s.Mes);
        r.push_back(std::move(x));
    }
    return r;
}

namespace {

// VAT unless the series exists with an empty IVA.
bool SerieConIVA(const QString& Serie) {
    const TablaFichero t = AbrirTablaFichero(15);
    ValoresFila f;
    if (!LeerFila(t, {"IVA"}, {"COD"}, {Serie}, f)) return true;
    // Any value other than "*" makes it a series without VAT.
    return TextoDe(f.value(QStringLiteral("IVA"))) == QLatin1String("*");
}

// Fills the header from the first line of the note. The caller sets the number, and later reads
// Cliente and Fecha back to decide whether the next line still belongs here.
NotaGenerada AbrirNota(const ProcesoIgualas& p, const FilaIguala& f, bool conIVA, int almacen) {
    NotaGenerada n;
    n.Ano = p.Ano;
    n.Serie = p.Serie;
    n.Fecha = f.Fecha;
    n.Cliente = f.Cliente;
    n.DescuentoCliente = f.Descuento;
    n.RegimenFiscal = f.RegimenFiscal;
    n.SerieConIVA = conIVA;
    n.BasesPorGrupoSinIVA = true;
    n.Cabecera = {{"PORDTO", RedondearImporte(f.Descuento)},
                  {"PAG", f.Pago != 0 ? f.Pago : f.PagoCliente},
                  {"NOM", f.Nombre},
                  {"DIR", f.Direccion},
                  {"DIR2", f.Direccion2},
                  {"POS", f.Postal},
                  {"POB", f.Poblacion},
                  {"PRO", f.Provincia},
                  {"NIF", f.NIF},
                  {"TEL", f.Telefono},
                  {"FAX", f.Fax},
                  {"REP", f.Representante},
                  {"COMREP", ComisionEntera(f.Comision)},
                  {"ALM", almacen}};
    return n;
}

LineaNotaGenerada LineaDe(const FilaIguala& f, int anoMes, int almacen) {
    LineaNotaGenerada l;
    // TOT and IMPBRU take the total stored on the contract line, which is not worked out again
    // from quantity and price. The line's discount is 0, as the customer's percentage goes on the
    // header.
    l.Campos = {{"ART", 0},          {"IMPDTO", 0},    {"CAN", f.Cantidad}, {"PRENET", f.Precio},
                {"PREBRU", f.Precio}, {"PORDTO", 0},   {"TOT", f.Total},    {"PORECO", 0},
                {"FIJECO", 0},       {"ECOTAS", 0},    {"DES", f.Titulo},   {"IVA", f.TipoIVA},
                {"CODBAR", QString()}, {"IMPBRU", f.Total}, {"NUMCLA", QString()}, {"SILOTE", QString()},
                {"OBR", 0},          {"ALM", almacen}, {"DESEXT", f.Descripcion}};
    // Copies, so that the step owns its values: it runs later, once the key of the note is known.
    const int cliente = f.Cliente, linea = f.Linea, fecha = f.Fecha;
    // The month of the line logged with the note that carries it; a log row
    // another workstation wrote first means the line is on its note.
    l.Paso = [cliente, linea, fecha, anoMes](const ClaveNota& k, int) {
        const TablaFichero t = AbrirTablaFichero(117);
        try {
            InsertarFila(t, {"CLI", "LIN", "ANOMES", "AALB", "SALB", "CALB", "FEC"},
                         {cliente, linea, anoMes, k.Ano, k.Serie, k.Codigo, fecha});
        } catch (const db::ErrorBD& e) {
            ValoresFila x;
            // The second test looks for the row itself, in case EsClaveRepetida does not recognise
            // the error. In both cases the month is already logged and false leaves the line out;
            // any other error goes on to the caller.
            if (EsClaveRepetida(e) || LeerFila(t, {"CLI"}, {"CLI", "LIN", "ANOMES"}, {cliente, linea, anoMes}, x))
                return false;
            throw;
        }
        t.Encolar(1, {cliente, linea, anoMes});
        return true;
    };
    return l;
}

}  // namespace

// r is added to and not cleared, so a result used for two runs holds the notes of both.
void GenerarAlbaranesIgualas(const ProcesoIgualas& p, ResultadoIgualas& r) {
    const bool conIVA = SerieConIVA(p.Serie);
    const int almacen = ParametrosActual().AlmacenDefecto;
    const int anoMes = p.Seleccion.Ano * 100 + p.Seleccion.Mes;
    const std::vector<FilaIguala> filas = IgualasPendientes(p.Seleccion);
    int numero = p.Numero;
    bool abierta = false;
    bool porIguala = false;
    NotaGenerada nota;
    int tipoDia = 0, pago = 0;
    std::vector<ClaveNota> escritas;
    // Writes the open note, if there is one. How many keys the writer adds is not assumed, so the
    // new ones are counted from antes on; when it adds none, the result and numero stay as they
    // were.
    auto cerrar = [&] {
        if (!abierta) return;
        abierta = false;
        const size_t antes = escritas.size();
        EscribirNotaGenerada(nota, escritas);
        for (size_t k = antes; k < escritas.size(); ++k) {
            ++r.Notas;
            r.UltimoNumero = escritas[k].Codigo;
            numero = escritas[k].Codigo;
        }
    };
    for (const FilaIguala& f : filas) {
        if (p.Progreso)
            p.Progreso(QString::number(f.Cliente) + QStringLiteral(".") + f.Nombre + QStringLiteral(" Servicio: ") +
                       f.Titulo);
        // The billing option splits notes even when the dates agree: type 1 and type 3 with day 1
        // both bill on the first, yet go on two notes. Pago is compared as the line holds it,
        // before the customer's method stands in for a 0.
        if (abierta && (f.Cliente != nota.Cliente || f.TipoDia != tipoDia || f.Fecha != nota.Fecha || f.Pago != pago ||
                        porIguala))
            cerrar();
        if (!abierta) {
            nota = AbrirNota(p, f, conIVA, almacen);
            nota.Numero = numero;
            tipoDia = f.TipoDia;
            pago = f.Pago;
            porIguala = f.NotaPorIguala;
            abierta = true;
        }
        nota.Lineas.push_back(LineaDe(f, anoMes, almacen));
    }
    // Inside the loop a note is closed by the row that follows it, so the last one is still open
    // here. Without rows nothing is written.
    cerrar();
}

}  // namespace vkt
