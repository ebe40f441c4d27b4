/*
 * Carries out the work that goes with saving or deleting a sales delivery note: its lot rows, its
 * collection, and the served state of the orders its lines point to. Saving runs lots, then
 * orders, then the collection, and reads the orders back from the stored lines, so the note's
 * lines must be written beforehand. Deleting removes the lots and updates the same orders, then
 * handles the delivery-round and contract links if those options are on. Rows are inserted with
 * bound values and their keys queued for upload, all within the unit of work of the caller's save.
 */
#include "sales/ProcesosAlbaranVenta.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <map>
#include <memory>

#include "data/Consultas.h"
#include "data/OperacionesCondicion.h"
#include "data/SiguienteCodigo.h"
#include "data/TablasFichero.h"
#include "einvoice/DocumentoNumeros.h"
#include "einvoice/FilasFichero.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Dialogos.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// Goes between the conditions of a multi-field key when they are packed into one string for
// BorrarRegistrosCondicion.
const QString kSep = QString(QChar(0x00FF));

// The first row of `campos` of the record of `t` whose COD is `codigo`;
// empty when there is none.
QVariantList LeerPorCodigo(int fichero, const QStringList& campos, int codigo) {
    // The values come back in the order of `campos`, which callers rely on because they read them
    // by position.
    const TablaFichero t = AbrirTablaFichero(fichero);
    QStringList cols;
    for (const QString& c : campos) cols << t.Col(c);
    const auto filas = t.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                   .arg(cols.join(QStringLiteral(", ")), t.Nombre, t.Col(QStringLiteral("COD"))),
                               {codigo});
    // On an empty list, value(i) yields an invalid QVariant rather than failing, so callers can
    // read a missing record without checking first.
    return filas.empty() ? QVariantList{} : filas.front();
}

// INSERT of one row with bound values; the first `claves` values are its key,
// queued for the web upload as the data layer's inserts are: the queue row
// waits for the commit of the save's unit of work.
void InsertarFilaEncolada(const TablaFichero& t, const QStringList& campos, const QVariantList& valores, int claves) {
    // The key fields must come first in `campos`, because the queue entry is cut from the front of
    // `valores`.
    vkt::InsertarFila(t, campos, valores);
    t.Encolar(1, valores.mid(0, claves));
}

// The key conditions of a note's rows in a file keyed by ANO, SER, COD.
QString CondicionesAlbaran(int Ano, const QString& Serie, int Codigo) {
    // For year 2024 and code 7 the parts are ANO=2024, the SER condition and COD=7; the series
    // goes through TextoCondicion because it is text, while the numbers are written as they are.
    return QStringList{QStringLiteral("ANO=%1").arg(Ano), QStringLiteral("SER=") + TextoCondicion(Serie),
                       QStringLiteral("COD=%1").arg(Codigo)}
        .join(kSep);
}

// Appends the orders not yet in `destino`, keeping the existing order and dropping repeats within
// `nuevos` too. With (2024, 5) present, adding (2024, 5) and (2024, 9) leaves two entries, so no
// order is recalculated twice.
void AnadirPedidos(std::vector<PedidoAlbaran>& destino, const std::vector<PedidoAlbaran>& nuevos) {
    for (const PedidoAlbaran& p : nuevos)
        if (std::find(destino.begin(), destino.end(), p) == destino.end()) destino.push_back(p);
}

// A cursor of its own over every row of an in-memory table.
std::unique_ptr<db::TTablaMemoria> CursorCompleto(const db::TTablaMemoria& t) {
    auto c = t.ClonarCursor();
    // Without clearing the filter and the range, rows hidden by the current view of the table
    // would be left out of the save.
    c->SetFiltrado(false);
    c->CancelRange();
    return c;
}

// The position of a field the rows are read by, found once for every row.
int IndiceExigido(const db::TTablaMemoria& t, const QString& campo) {
    const int i = t.IndiceCampo(campo);
    // Stops with an exception instead of letting a negative position reach Valor inside the loops.
    if (i < 0) throw db::ErrorBD(QStringLiteral("El campo %1 no existe").arg(campo));
    return i;
}

}  // namespace

// Lists the distinct orders that the stored lines of a note refer to, sorted by year and number.
// Lines with PED 0 have no order and are skipped: three lines with orders 15, 15 and 0 of the same
// year give one entry. It reads the database, not the form, so unsaved line changes are not seen.
std::vector<PedidoAlbaran> PedidosAlbaran(int Ano, const QString& Serie, int Codigo) {
    const TablaFichero t = AbrirTablaFichero(18);
    const QString anoPed = t.Col(QStringLiteral("ANOPED")), ped = t.Col(QStringLiteral("PED"));
    std::vector<PedidoAlbaran> r;
    for (const QVariantList& f :
         t.Filas(QStringLiteral("SELECT DISTINCT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ? AND %6 = ? AND %2 <> 0 "
                                "ORDER BY %1, %2")
                     .arg(anoPed, ped, t.Nombre, t.Col(QStringLiteral("ANO")), t.Col(QStringLiteral("SER")),
                          t.Col(QStringLiteral("COD"))),
                 {Ano, Serie, Codigo}))
        r.push_back({EnteroDe(f.value(0)), EnteroDe(f.value(1))});
    return r;
}

// Replaces all lot rows of the note with those held in memory. Date, warehouse and customer are
// repeated from the note's header, and the article comes from the line with the same LIN.
void GrabarLotesAlbaran(const DatosAlbaranVenta& Albaran, const db::TTablaMemoria& Lotes,
                        const db::TTablaMemoria& Lineas) {
    AbrirMensaje(QStringLiteral("Grabando Lotes..."), false);
    // Closed however the writing ends: a failure rolls the save back.
    struct Cierre {
        ~Cierre() { CerrarMensaje(); }
    } cierre;
    // Deleting first lets a second save of the same note work: lots taken off the form disappear
    // and the kept ones do not clash with their earlier rows.
    BorrarRegistrosCondicion(113, CondicionesAlbaran(Albaran.Ano, Albaran.Serie, Albaran.Codigo));
    const TablaFichero t = AbrirTablaFichero(113);
    const QStringList campos{"ANO", "SER", "COD", "LIN", "LOTE", "FEC", "ALM", "ART", "CLI", "CAN", "FCAD", "FENT"};
    // One statement for every lot row, its text built once.
    QStringList columnas, marcas;
    for (const QString& c : campos) {
        columnas << t.Col(c);
        marcas << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(t.Nombre, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    auto lotes = CursorCompleto(Lotes);
    // Rows are written by line and then by lot, whatever order the form shows.
    lotes->SetCamposIndice(QStringLiteral("LIN;LOTE"));
    // The article of every line the bar holds, read once.
    std::map<int, int> articulos;
    {
        auto lineas = CursorCompleto(Lineas);
        const int lin = IndiceExigido(*lineas, QStringLiteral("LIN"));
        const int art = IndiceExigido(*lineas, QStringLiteral("ART"));
        // emplace keeps the first article if a LIN appears twice.
        for (lineas->First(); !lineas->Eof(); lineas->Next())
            articulos.emplace(EnteroDe(lineas->Valor(lin)), EnteroDe(lineas->Valor(art)));
    }
    const int cLin = IndiceExigido(*lotes, QStringLiteral("LIN"));
    const int cLote = IndiceExigido(*lotes, QStringLiteral("LOTE"));
    const int cCan = IndiceExigido(*lotes, QStringLiteral("CAN"));
    const int cFcad = IndiceExigido(*lotes, QStringLiteral("FCAD"));
    const int cFent = IndiceExigido(*lotes, QStringLiteral("FENT"));
    for (lotes->First(); !lotes->Eof(); lotes->Next()) {
        const int lin = EnteroDe(lotes->Valor(cLin));
        const auto articulo = articulos.find(lin);
        if (articulo == articulos.end()) continue;  // the line was removed
        // The values must stay in the order of `campos`, since the statement binds them by
        // position.
        const QVariantList valores{Albaran.Ano, Albaran.Serie, Albaran.Codigo, lin, TextoDe(lotes->Valor(cLote)),
                                   Albaran.Fecha, Albaran.Almacen, articulo->second, Albaran.Cliente,
                                   RealDe(lotes->Valor(cCan)), EnteroDe(lotes->Valor(cFcad)),
                                   EnteroDe(lotes->Valor(cFent))};
        t.Ejecutar(sql, valores);
        // The first five values, ANO, SER, COD, LIN and LOTE, identify the lot row in the queue.
        t.Encolar(1, valores.mid(0, 5));
    }
    t.Tabla->Refrescar();
}

// Inserts one fully collected row for the note and returns its number within that note. An amount
// of 50 gives IMPCOB 50, TOT 50 and IMPPEN 0. The note's date goes into FVTO and the collection's
// own date into FPAG.
int GrabarCobroAlbaran(const DatosAlbaranVenta& Albaran, const CobroAlbaranPendiente& Cobro) {
    // Missing reference data leaves its values empty and never stops the save.
    const QVariantList cliente = LeerPorCodigo(10, {QStringLiteral("CCC")}, Albaran.Cliente);
    const QVariantList pago = LeerPorCodigo(6, {QStringLiteral("TIP"), QStringLiteral("GIRO")}, Albaran.FormaPago);
    const QVariantList cuenta = LeerPorCodigo(7, {QStringLiteral("CTACON")}, Cobro.Cuenta);

    QVariant siguiente;
    SiguienteCodigoLista(103, {QString::number(Albaran.Ano), Albaran.Serie, QString::number(Albaran.Codigo)}, siguiente);
    // An empty or zero result becomes 1, so numbering within a note starts at 1.
    const int numero = std::max(1, siguiente.toInt());

    const TablaFichero t = AbrirTablaFichero(103);
    const QString marca = QStringLiteral("*");
    // The note's code is stored in FAC, while COD holds the collection's number; the four leading
    // fields form the key that is queued.
    InsertarFilaEncolada(t,
                 {"ANO", "SER", "FAC", "COD", "CLI", "CCC", "FVTO", "FPAG", "CTACOB", "IMPCOB", "TOT", "IMPPEN", "COB",
                  "PAG", "OBS", "REM", "REC", "TIP", "MOD", "BOR", "NUE", "MODIMP", "ANT", "BAN"},
                 {Albaran.Ano, Albaran.Serie, Albaran.Codigo, numero, Albaran.Cliente, TextoDe(cliente.value(0)),
                  Albaran.Fecha, Cobro.Fecha, TextoDe(cuenta.value(0)), Cobro.Importe, Cobro.Importe, 0.0, marca,
                  Albaran.FormaPago, QString(), 0, TextoDe(pago.value(1)), EnteroDe(pago.value(0)), marca, QString(),
                  QString(), marca, QString(), Cobro.Cuenta},
                 4);
    t.Tabla->Refrescar();
    return numero;
}

// Records the collection entered by the user or, when its amount is 0, one derived from the
// payment method. The derived one needs COB set to "*", a nonzero BAN and no collected receipts
// already on the note; otherwise it returns false and nothing is written. `Cobro` is filled in for
// the derived case, so the caller sees the amount, date and account used.
bool GrabarCobrosAlbaran(const DatosAlbaranVenta& Albaran, CobroAlbaranPendiente& Cobro) {
    if (Cobro.Importe == 0) {
        const QVariantList pago = LeerPorCodigo(6, {QStringLiteral("COB"), QStringLiteral("BAN")}, Albaran.FormaPago);
        // The isEmpty test covers a payment method that does not exist; the receipts check comes
        // last, so it is not run when the method already rules the collection out.
        if (pago.isEmpty() || TextoDe(pago.value(0)) != QLatin1String("*") || EnteroDe(pago.value(1)) == 0 ||
            FacturaConRecibosCobrados(103, Albaran.Ano, Albaran.Serie, Albaran.Codigo))
            return false;
        Cobro.Importe = Albaran.Total;
        Cobro.Fecha = Albaran.Fecha;
        Cobro.Cuenta = EnteroDe(pago.value(1));
    }
    GrabarCobroAlbaran(Albaran, Cobro);
    // Has to follow the insert, so that the total takes in the new row.
    TotalCobradoDocumento(Albaran.Ano, Albaran.Serie, Albaran.Codigo);
    return true;
}

// `PedidosAnteriores` must be gathered before the lines are rewritten, because afterwards the
// stored lines no longer name an order the note has dropped. If the note moved from order 5 to
// order 9, both are updated. A null `Lotes` leaves the stored lot rows untouched.
void ProcesosGrabarAlbaran(const DatosAlbaranVenta& Albaran, const db::TTablaMemoria* Lotes,
                           const db::TTablaMemoria& Lineas, const std::vector<PedidoAlbaran>& PedidosAnteriores,
                           CobroAlbaranPendiente& Cobro) {
    const RParametrosActual& p = ParametrosActual();
    if (p.SiTrazabilidad && Lotes) GrabarLotesAlbaran(Albaran, *Lotes, Lineas);
    // The orders it stopped serving and those it serves now, with the lines
    // just written.
    std::vector<PedidoAlbaran> pedidos = PedidosAnteriores;
    AnadirPedidos(pedidos, PedidosAlbaran(Albaran.Ano, Albaran.Serie, Albaran.Codigo));
    for (const PedidoAlbaran& o : pedidos) ActualizarServidoPedido(o.Ano, o.Codigo, 0, QString(), 0);
    if (p.SiCobrosPorAlbaranes) GrabarCobrosAlbaran(Albaran, Cobro);
}

// Merges the orders passed in with those still found in the stored lines, so an order is covered
// if either source names it.
void ProcesosBorrarAlbaran(int Ano, const QString& Serie, int Codigo, const std::vector<PedidoAlbaran>& Pedidos) {
    const RParametrosActual& p = ParametrosActual();
    // Runs whatever the traceability option says, unlike the save, so lots stored while it was on
    // do not outlive their note.
    BorrarRegistrosCondicion(113, CondicionesAlbaran(Ano, Serie, Codigo));
    std::vector<PedidoAlbaran> pedidos = Pedidos;
    AnadirPedidos(pedidos, PedidosAlbaran(Ano, Serie, Codigo));
    // Passes the note's own key, where the save passes zeros and an empty series.
    for (const PedidoAlbaran& o : pedidos) ActualizarServidoPedido(o.Ano, o.Codigo, Ano, Serie, Codigo);
    if (p.SiPanaderias) DesvincularRepartoAlbaran(Ano, Serie, Codigo);
    if (p.SiIgualas) BorrarIgualasAlbaran(Ano, Serie, Codigo);
}

}  // namespace vkt
