/*
 * Gives the document forms their shared queries and updates: stepping to the neighbouring
 * document, warnings, links between documents, a customer's outstanding risk, month locks and the
 * served state of orders. Most functions build a condition text from the small helpers at the top,
 * joined by the 0xFF separator, and hand it to the data layer by file number. Queries are closed
 * before their function returns. After a delivery note changes, ActualizarPedidosAlbaran finds the
 * orders it touches and calls ActualizarServidoPedido for each, which recomputes lines and header
 * from the stored notes and doesn't add to earlier figures.
 */
#include "rules/AyudasDocumento.h"

#include <QVariant>
#include <memory>
#include <vector>

#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/OperacionesCondicion.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "rules/ParametrosEmpresa.h"

namespace vkt {

namespace {

const QString kSep = QString(QChar(0x00FF));

QString Igual(const char* campo, int valor) { return QString::fromLatin1(campo) + QLatin1Char('=') + QString::number(valor); }
// Text values go through TextoCondicion before they enter the condition; the integer overload
// needs no such step.
QString Igual(const char* campo, const QString& texto) {
    return QString::fromLatin1(campo) + QLatin1Char('=') + TextoCondicion(texto);
}
// An empty item keeps its place in the joined text, so values still line up with their fields.
QString Lista(std::initializer_list<QString> items) { return QStringList(items).join(kSep); }

// v enters the call holding the default, which is therefore the result whenever the call leaves it
// untouched.
QVariant Valor(const db::TDataSet& ds, const QString& campo, const QVariant& inicial) {
    QVariant v = inicial;
    ValorCampoDataSet(ds, campo, v);
    return v;
}

// The COD of the first row, or `siNada`.
int PrimerCodigo(int Fichero, const QString& Condiciones, bool Descendente, int siNada) {
    // Sorting by COD makes the first row the nearest code: among 3, 9 and 12 with the condition
    // COD<12, the descending order gives 9.
    auto ds = AbrirConsultaFichero(Fichero, QStringLiteral("COD"), QString(), Condiciones,
                                   Descendente ? ocDescendente : 0);
    int r = siNada;
    if (ds && !ds->Eof()) r = Valor(*ds, QStringLiteral("COD"), 0).toInt();
    CerrarConsulta(ds);
    return r;
}

QString Numero(double x) { return QString::number(x, 'g', 15); }

// The empty-or-null test of a yes/no field (which holds "*" or nothing) and
// of a text field. Written without an empty literal, which the layer's
// condition reader passes on as a null value.
QString Vacio(const char* campo) {
    // In SQL a comparison with NULL is not true, so <>'*' alone would lose the rows where the
    // field was never set. COB gives (COB IS NULL OR COB<>'*').
    const QString c = QString::fromLatin1(campo);
    return QLatin1Char('(') + c + QStringLiteral(" IS NULL OR ") + c + QStringLiteral("<>'*')");
}
QString TextoVacio(const char* campo) {
    // LIKE '_%' matches any text of one character or more, so its negation leaves the empty text;
    // NULL needs its own test.
    const QString c = QString::fromLatin1(campo);
    return QLatin1Char('(') + c + QStringLiteral(" IS NULL OR NOT ") + c + QStringLiteral(" LIKE '_%')");
}

// Adds TOT row by row without rounding; RiesgoCliente rounds the result. No rows, or no query,
// gives 0.
double Suma(int Fichero, const QString& Condiciones) {
    auto ds = AbrirConsultaFichero(Fichero, QString(), QStringLiteral("TOT"), Condiciones);
    double s = 0;
    if (ds)
        for (; !ds->Eof(); ds->Next()) s += Valor(*ds, QStringLiteral("TOT"), 0.0).toDouble();
    CerrarConsulta(ds);
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Navigation

int DocumentoAnterior(int Fichero, int Ano, const QString& Serie, int Codigo) {
    // Without an earlier document the answer is 1, whether or not a document 1 exists.
    return PrimerCodigo(Fichero, Lista({Igual("ANO", Ano), Igual("SER", Serie), QStringLiteral("COD<%1").arg(Codigo)}),
                        true, 1);
}
int DocumentoSiguiente(int Fichero, int Ano, const QString& Serie, int Codigo) {
    // Without a later document the answer is the current code, so the caller stays where it is.
    return PrimerCodigo(Fichero, Lista({Igual("ANO", Ano), Igual("SER", Serie), QStringLiteral("COD>%1").arg(Codigo)}),
                        false, Codigo);
}
int DocumentoAnteriorTienda(int Fichero, int Tienda, int Ano, const QString& Serie, int Codigo) {
    return PrimerCodigo(Fichero,
                        Lista({Igual("TIE", Tienda), Igual("ANO", Ano), Igual("SER", Serie),
                               QStringLiteral("COD<%1").arg(Codigo)}),
                        true, 1);
}
int DocumentoSiguienteTienda(int Fichero, int Tienda, int Ano, const QString& Serie, int Codigo) {
    return PrimerCodigo(Fichero,
                        Lista({Igual("TIE", Tienda), Igual("ANO", Ano), Igual("SER", Serie),
                               QStringLiteral("COD>%1").arg(Codigo)}),
                        false, Codigo);
}
int DocumentoAnteriorSinSerie(int Fichero, int Ano, int Codigo) {
    // Unlike the version with series, this one stays on the current code when nothing precedes it.
    return PrimerCodigo(Fichero, Lista({Igual("ANO", Ano), QStringLiteral("COD<%1").arg(Codigo)}), true, Codigo);
}
int DocumentoSiguienteSinSerie(int Fichero, int Ano, int Codigo) {
    return PrimerCodigo(Fichero, Lista({Igual("ANO", Ano), QStringLiteral("COD>%1").arg(Codigo)}), false, Codigo);
}

// Finds the neighbour with a single MIN or MAX and no ordered read. A null Serie means that the
// file is searched by year and code alone. From 9 among 3, 9 and 12, the next is MIN of the codes
// above, 12, and the previous MAX of those below, 3.
int DocumentoVecino(int Fichero, int Ano, const QString* Serie, int Codigo, bool Siguiente) {
    // The same fallbacks as the functions above: 1 for the previous document with series, the
    // current code otherwise.
    int otro = Serie && !Siguiente ? 1 : Codigo;
    const TablaFichero t = AbrirTablaFichero(Fichero);
    const QString sql = QStringLiteral("SELECT ") + (Siguiente ? "MIN(" : "MAX(") + t.Col("COD") + ") FROM " + t.Nombre +
                        " WHERE " + t.Col("ANO") + " = ? AND " + (Serie ? t.Col("SER") + " = ? AND " : QString()) +
                        t.Col("COD") + (Siguiente ? " > ?" : " < ?");
    // The values must follow the order of the question marks: year, series if there is one, code.
    const QVariantList valores = Serie ? QVariantList{Ano, *Serie, Codigo} : QVariantList{Ano, Codigo};
    // An aggregate without matching rows still returns one row, holding NULL, so the fallback
    // depends on this test and not on the number of rows.
    for (const QVariantList& f : t.Filas(sql, valores))
        if (!f.value(0).isNull() && EnteroDe(f.value(0)) != 0) otro = EnteroDe(f.value(0));
    return otro;
}

// ---------------------------------------------------------------------------
// Warnings

void AvisoFacturaConRecibosCobrados(int Operacion) {
    // Operacion 0 is a change and 1 a deletion; other values show nothing.
    const QString segunda = QStringLiteral("Deberá borrar los recibos");
    if (Operacion == 0)
        ui::Avisos().Aviso(QStringLiteral("La factura tiene recibos cobrados, no se podrá modificar."), segunda);
    else if (Operacion == 1)
        ui::Avisos().Aviso(QStringLiteral("La factura tiene recibos cobrados, no se podrá borrar."), segunda);
}

void AvisoAlbaranFacturado(int Operacion) {
    if (Operacion == 0)
        ui::Avisos().Aviso(QStringLiteral("El albarán está facturado, no se podrá modificar"), QString());
    else if (Operacion == 1)
        ui::Avisos().Aviso(QStringLiteral("El albarán está facturado, no se podrá borrar"), QString());
}

// ---------------------------------------------------------------------------
// Links

void MarcarPresupuestoPedido(int AnoPresupuesto, int Presupuesto, int Fecha) {
    // A quotation that can't be read is passed over silently, and nothing is written.
    if (!LeerRegistro2(40, AnoPresupuesto, Presupuesto)) return;
    ModificarRegistroComprobado(40, {QString::number(AnoPresupuesto), QString::number(Presupuesto)},
                                QStringLiteral("PED,FECACE"), {QStringLiteral("*"), QString::number(Fecha)});
}

void DesmarcarPresupuestoPedido(int AnoPresupuesto, int Presupuesto) {
    if (!LeerRegistro2(40, AnoPresupuesto, Presupuesto)) return;
    // Clears the order mark alone; the date stored in FECACE by MarcarPresupuestoPedido is not
    // touched.
    ModificarRegistroComprobado(40, {QString::number(AnoPresupuesto), QString::number(Presupuesto)},
                                QStringLiteral("PED"), {QString()});
}

void DesvincularRepartoAlbaran(int Ano, const QString& Serie, int Codigo) {
    // The note's year and code go to 0 and its series to empty, in the order of the three fields;
    // the rows themselves stay.
    ModificarRegistrosCondicion(107, QStringLiteral("AALB,SALB,CALB"), Lista({QStringLiteral("0"), QString(), QStringLiteral("0")}),
                                Lista({Igual("AALB", Ano), Igual("SALB", Serie), Igual("CALB", Codigo)}));
}

void BorrarIgualasAlbaran(int Ano, const QString& Serie, int Codigo) {
    BorrarRegistrosCondicion(117, Lista({Igual("AALB", Ano), Igual("SALB", Serie), Igual("CALB", Codigo)}));
}

bool ExisteIgualaAlbaranada(int Cliente, int Linea, int AnoMes) {
    QString c = Lista({Igual("CLI", Cliente), Igual("LIN", Linea)});
    // AnoMes 0 asks whether the line has been put on a delivery note in any month.
    if (AnoMes != 0) c += kSep + Igual("ANOMES", AnoMes);
    auto ds = AbrirConsultaFichero(117, QString(), QStringLiteral("CLI"), c);
    const bool hay = ds && !ds->Eof();
    CerrarConsulta(ds);
    return hay;
}

// ---------------------------------------------------------------------------
// Risk

QStringList CondicionesRiesgoAlbaranes(int Fecha) {
    // A delivery note counts while it is neither invoiced nor collected and has a total. With a
    // date, later notes are left out, but undated ones still count.
    QStringList c{QStringLiteral("(FAC=0 OR FAC IS NULL)"), Vacio("COB"), QStringLiteral("TOT<>0")};
    if (Fecha != 0) c << QStringLiteral("(FEC<=%1 OR FEC IS NULL)").arg(Fecha);
    return c;
}

QStringList CondicionesRiesgoRecibos(int Fecha) {
    // Merged, deleted and cancelled receipts never count, whether pending or
    // collected after the date.
    QStringList c{TextoVacio("TEXTO"), Vacio("BOR"), Vacio("ANUL")};
    // Without a date, pending receipts count. With one, the state on that day is rebuilt: for
    // 20240331 a receipt paid on 20240410 still counts, one paid on 20240320 doesn't, and a
    // pending one counts if its invoice is dated no later than 20240331.
    if (Fecha == 0)
        c << Vacio("COB");
    else
        c << QStringLiteral("((%1 AND FEC_19_ANO_SER_FAC<=%2) OR (COB='*' AND FPAG>%2))").arg(Vacio("COB")).arg(Fecha);
    return c;
}

double RiesgoCliente(int Cliente, int Fecha) {
    const QString cliente = Igual("CLI", Cliente);
    // Invoiced notes are excluded from this first sum, so an amount isn't counted both as a note
    // and through the receipts of its invoice.
    const double riesgo = RedondearImporte(Suma(17, (QStringList{cliente} + CondicionesRiesgoAlbaranes(Fecha)).join(kSep)));
    return RedondearImporte(riesgo + Suma(28, (QStringList{cliente} + CondicionesRiesgoRecibos(Fecha)).join(kSep)));
}

// ---------------------------------------------------------------------------
// Monthly locks

bool ComprobarMesBloqueado(int TipoDocumento, int Fecha, int Avisar) {
    // A document without a date belongs to no month and is reported as not locked.
    if (Fecha == 0) return false;
    int dia = 0, mes = 0, ano = 0;
    SepararFecha(Fecha, dia, mes, ano);
    // These fields hold lock masks here, whatever their names suggest: TipoDocumento 1 to 7 picks
    // one, and the character at position month - 1 is * when that month is locked. For type 2 and
    // March 2024, it is the third character of NCOM in the record of 2024.
    static const char* const kCampos[] = {"NOM", "NCOM", "DIR", "POB", "PRO", "TEL", "FAX"};
    QString mascara;
    if (TipoDocumento >= 1 && TipoDocumento <= 7 && LeerRegistro1(FicheroParametros, ano)) {
        QVariant v{QString()};
        LeerCampoFichero(FicheroParametros, QString::fromLatin1(kCampos[TipoDocumento - 1]), v);
        mascara = v.toString();
    }
    // A short mask, an unknown type or a year without a record all end as a mask of 12 places, so
    // the index below exists for each month.
    mascara = RellenarDerecha(mascara, 12);
    // The month's range must be tested before the mask is indexed.
    if (mes < 1 || mes > 12 || mascara[mes - 1] != QLatin1Char('*')) return false;
    // Avisar affects the message alone; the result is the same without it.
    if (Avisar == 1)
        ui::Avisos().Aviso(QStringLiteral("La modificación de datos del mes de ") + NombreMes(mes, 0) +
                               QStringLiteral(" esta bloqueada"),
                           QString());
    return true;
}

// ---------------------------------------------------------------------------
// Served state of orders

void ActualizarPedidosAlbaran(int Ano, const QString& Serie, int Codigo, int Excluir) {
    struct Pedido {
        int Ano, Codigo;
    };
    std::vector<Pedido> pedidos;
    // ocDistinto gives each order once, however many lines of the note refer to it. The list is
    // read whole and the query closed before the updates start.
    auto ds = AbrirConsultaFichero(18, QString(), QStringLiteral("ANOPED,PED"),
                                   Lista({Igual("ANO", Ano), Igual("SER", Serie), Igual("COD", Codigo)}), ocDistinto);
    if (ds)
        for (; !ds->Eof(); ds->Next())
            pedidos.push_back({Valor(*ds, QStringLiteral("ANOPED"), 0).toInt(), Valor(*ds, QStringLiteral("PED"), 0).toInt()});
    CerrarConsulta(ds);
    for (const Pedido& p : pedidos) {
        // With Excluir 1 the orders are recomputed as if this note did not exist; otherwise code 0
        // tells the function to leave none out.
        if (Excluir == 1)
            ActualizarServidoPedido(p.Ano, p.Codigo, Ano, Serie, Codigo);
        else
            ActualizarServidoPedido(p.Ano, p.Codigo, 0, QString(), 0);
    }
}

void ActualizarServidoPedido(int AnoPedido, int Pedido, int AnoAlbaran, const QString& SerieAlbaran,
                             int CodigoAlbaran) {
    struct Entrega {
        int Linea;
        double Cantidad;
    };
    struct LineaPedido {
        int Linea, Articulo;
        double Cantidad;
        QString Manual;
    };
    // Both sets are read whole before anything is written.
    std::vector<Entrega> entregas;
    QString c = Lista({Igual("ANOPED", AnoPedido), Igual("PED", Pedido), QStringLiteral("LINPED>0")});
    // The three parts are negated together, so other notes that share just the year, series or
    // number still count.
    if (CodigoAlbaran != 0)
        c += kSep + QStringLiteral("NOT (%1 AND %2 AND %3)")
                        .arg(Igual("ANO", AnoAlbaran), Igual("SER", SerieAlbaran), Igual("COD", CodigoAlbaran));
    // Ordered by LINPED, as the order lines below are by LIN; the single walk through both lists
    // depends on it.
    auto ds = AbrirConsultaFichero(18, QStringLiteral("LINPED"), QStringLiteral("ART,CAN"), c);
    if (ds)
        for (; !ds->Eof(); ds->Next())
            entregas.push_back({Valor(*ds, QStringLiteral("LINPED"), 0).toInt(), Valor(*ds, QStringLiteral("CAN"), 0.0).toDouble()});
    CerrarConsulta(ds);

    std::vector<LineaPedido> lineas;
    ds = AbrirConsultaFichero(43, QStringLiteral("LIN"), QStringLiteral("ART,CAN,ALBMAN_42_ANO_COD"),
                              Lista({Igual("ANO", AnoPedido), Igual("COD", Pedido)}));
    if (ds)
        for (; !ds->Eof(); ds->Next())
            lineas.push_back({Valor(*ds, QStringLiteral("LIN"), 0).toInt(), Valor(*ds, QStringLiteral("ART"), 0).toInt(),
                              Valor(*ds, QStringLiteral("CAN"), 0.0).toDouble(),
                              Valor(*ds, QStringLiteral("ALBMAN_42_ANO_COD"), QString()).toString()});
    CerrarConsulta(ds);
    // An order without lines is left as it is, header included.
    if (lineas.empty()) return;

    const bool manual = lineas.front().Manual.trimmed() == QLatin1String("*");
    bool todas = true, alguna = false;
    size_t e = 0;
    for (const LineaPedido& l : lineas) {
        double servida = 0;
        bool conEntregas = false;
        // e is not reset between lines: each delivery is passed once as both sorted lists advance.
        for (; e < entregas.size() && entregas[e].Linea <= l.Linea; ++e) {
            // Skips deliveries whose order line no longer exists, which would otherwise block the
            // walk.
            if (entregas[e].Linea < l.Linea) continue;
            conEntregas = true;
            // Rounding each partial sum keeps binary residue from making a fully served line look
            // short in the >= test.
            servida = Redondear(2, servida + entregas[e].Cantidad);
        }
        QString marca;
        if (l.Articulo != 0 && l.Cantidad != 0) {
            // For a quantity of 10, deliveries of 4 and 6 mark the line as served; 4 alone sets
            // alguna but clears todas; none just clears todas.
            if (servida != 0 && servida >= l.Cantidad) {
                marca = QStringLiteral("*");
                alguna = true;
            } else {
                todas = false;
                if (servida != 0) alguna = true;
            }
        } else if (conEntregas) {
            // A line without article or quantity has nothing to compare, so one delivery line
            // pointing to it is enough to mark it.
            marca = QStringLiteral("*");
            alguna = true;
        } else {
            todas = false;
        }
        // Written also when nothing was served, so the figures and mark of a note since removed
        // are overwritten.
        ModificarRegistroComprobado(43, QStringList{QString::number(AnoPedido), QString::number(Pedido), QString::number(l.Linea)},
                                    QStringLiteral("CANSER,ALB"), {Numero(servida), marca});
    }
    // State 3 is served or closed by hand, 2 partly served, 1 untouched. Of two lines, one served
    // and one not, the order gets 2. The manual mark gives state 3 without setting the header's
    // ALB, which depends on todas.
    const int estado = (manual || todas) ? 3 : (alguna ? 2 : 1);
    // The header's mark of an order served whole through delivery notes: the
    // order form asks before changing or deleting such an order.
    ModificarRegistroComprobado(42, {QString::number(AnoPedido), QString::number(Pedido)}, QStringLiteral("EST,ALB"),
                                {QString::number(estado), todas ? QStringLiteral("*") : QString()});
}

}  // namespace vkt
