/*
 * Loads the supplier payments of file 38 into a work table, sorts them there, checks what the user
 * wants to do with one and writes it back. LineaPagoDeTabla takes a row out by its LIN number,
 * ComprobarPago judges the values on screen and EscribirPago stores the line in one unit of work.
 * A payment is identified throughout by year, series, invoice and code. ComprobarPago reads no
 * table, so the rule that depends on the stored row, the accounting document, is applied in
 * EscribirPago.
 */
#include "purchases/PagosProveedor.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "data/Consultas.h"
#include "data/Importes.h"
#include "data/TablasFichero.h"
#include "einvoice/FilasFichero.h"
#include "einvoice/Vencimientos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaBD.h"
#include "recordbar/OrdenMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "rules/ConsultasReglas.h"

namespace vkt {

namespace {

// The value of a set flag: COB, BOR, NUE and MOD hold it or are blank.
const QString kMarca = QStringLiteral("*");
// Key values are passed along with it in the order year, series, invoice, code.
const QStringList& kClave = ClaveVencimiento();

// Only for the progress texts: year 2024, series A, invoice 15, code 2 reads 2024.A.15.2.
QString Clave(int Ano, const QString& Serie, int Factura, int Codigo) {
    return QString::number(Ano) + QLatin1Char('.') + Serie + QLatin1Char('.') + QString::number(Factura) +
           QLatin1Char('.') + QString::number(Codigo);
}

}  // namespace

// An unknown Orden falls back to the due date. Every order ends in the four key fields, so
// payments of the same date keep a fixed sequence. The text serves the query and is also split at
// its commas by CambiarOrdenacionPagos, so it must stay a bare list of work table field names,
// without spaces or directions.
QString OrdenPagos(int Orden) {
    switch (Orden) {
    case 2: return QStringLiteral("FPAG,ANO,SER,FAC,COD");
    case 3: return QStringLiteral("ANO,SER,FAC,COD");
    default: return QStringLiteral("FVTO,ANO,SER,FAC,COD");
    }
}

// Returns true only when Progreso asked to stop, and the rows read until then stay in the table. A
// query that could not be opened gives false, like a complete read, with the table left empty.
bool LeerDatosPagos(db::TTablaMemoria& FicBarra, const CondicionesPagos& c,
                    const std::function<bool(const QString&)>& Progreso) {
    FicBarra.Vaciar();
    // Rows marked as deleted are never loaded; blank, space and null all count as unmarked.
    QStringList items{QStringLiteral("(BOR='' OR BOR=' ' OR BOR IS NULL)")};
    // 1 asks for the payments without the COB mark, 2 for those with it; any other value leaves
    // both in.
    if (c.Condicion == 1) items << QStringLiteral("(COB='' OR COB IS NULL)");
    else if (c.Condicion == 2) items << ItemTexto(QStringLiteral("COB"), kMarca);
    items << ItemNumero(QStringLiteral("ANO="), c.Ano);
    if (!c.Serie.isEmpty()) items << ItemTexto(QStringLiteral("SER"), c.Serie);
    items << ItemNumero(QStringLiteral("FVTO>="), c.FVtoIni) << ItemNumero(QStringLiteral("FVTO<="), c.FVtoFin)
          << ItemNumero(QStringLiteral("FPAG>="), c.FPagIni) << ItemNumero(QStringLiteral("FPAG<="), c.FPagFin)
          << ItemNumero(QStringLiteral("FAC="), c.Factura) << ItemNumero(QStringLiteral("PRO="), c.Proveedor);
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
        38, OrdenPagos(c.Orden),
        QStringLiteral("ANO,SER,FAC,COD,PRO,FVTO,TOT,FPAG,IMPCOB,IMPPEN,PAG,OBS,COB,REC,CTAPAG,BAN,SERCON,PERCON,DOCCON,"
                       "NOM_11_PRO,NUE"),
        UnirCondiciones(items));
    if (!q) return false;
    // Each column read, the work-table field it fills and how: a number, an
    // amount, or a text of at most that many characters.
    enum Clase { Numero, Cantidad, Texto };
    struct Columna {
        const char *origen, *destino;
        Clase clase;
        int largo;
    };
    // The first four entries must remain ANO, SER, FAC and COD, since the progress text picks them
    // by position. Each origin also has to be in the query's field list above. CTAPAG is the one
    // that changes to another field of the payment, CTACOB, and EscribirPago writes it back as
    // CTAPAG.
    static const Columna columnas[] = {
        {"ANO", "ANO", Numero, 0},        {"SER", "SER", Texto, 5},         {"FAC", "FAC", Numero, 0},
        {"COD", "COD", Numero, 0},        {"PRO", "PRO", Numero, 0},        {"FVTO", "FVTO", Numero, 0},
        {"TOT", "TOT", Cantidad, 0},      {"FPAG", "FPAG", Numero, 0},      {"IMPCOB", "IMPCOB", Cantidad, 0},
        {"IMPPEN", "IMPPEN", Cantidad, 0}, {"PAG", "PAG", Numero, 0},       {"OBS", "OBS", Texto, 200},
        {"COB", "COB", Texto, 1},         {"REC", "REC", Texto, 1},         {"CTAPAG", "CTACOB", Texto, 12},
        {"BAN", "BAN", Numero, 0},        {"SERCON", "SERCON", Texto, 5},   {"PERCON", "PERCON", Texto, 5},
        {"DOCCON", "DOCCON", Numero, 0},  {"NOM_11_PRO", "NOMPRO", Texto, 50}, {"NUE", "NUE", Texto, 1}};
    // Looked up once before the loop, in the same order as columnas, so index i means the same
    // column in both.
    std::vector<std::pair<int, int>> posiciones;  // in the query, in the work table
    for (const Columna& c : columnas)
        posiciones.push_back({q->IndiceCampo(QString::fromLatin1(c.origen)), FicBarra.IndiceCampo(QString::fromLatin1(c.destino))});
    const int iLin = FicBarra.IndiceCampo(QStringLiteral("LIN"));
    const int n = FicBarra.FieldCount();
    int lin = 0;
    bool cancelado = false;
    for (; !q->Eof() && !cancelado; q->Next()) {
        QVariantList fila;
        fila.resize(n);
        // Rows are numbered from 1 in the order read; LineaPagoDeTabla finds a row by this number.
        fila[iLin] = ++lin;
        for (size_t i = 0; i < posiciones.size(); ++i) {
            const QVariant x = q->Valor(posiciones[i].first);
            QVariant& y = fila[posiciones[i].second];
            switch (columnas[i].clase) {
            case Numero: y = EnteroDe(x); break;
            case Cantidad: y = RealDe(x); break;
            case Texto: y = TextoDe(x).left(columnas[i].largo); break;
            }
        }
        FicBarra.AnadirFila(fila);
        // Called after the row is added, so the payment at which the user stops is already in the
        // table.
        if (Progreso)
            cancelado = Progreso(QStringLiteral("Recibo: ") +
                                 Clave(fila[posiciones[0].second].toInt(), fila[posiciones[1].second].toString(),
                                       fila[posiciones[2].second].toInt(), fila[posiciones[3].second].toInt()));
    }
    return cancelado;
}

// Sorts the rows already in memory without querying the database again, so changes held only in
// the work table are not replaced by stored values.
void CambiarOrdenacionPagos(db::TTablaMemoria& FicBarra, int Orden, const std::function<void(const QString&)>& Progreso) {
    std::vector<int> campos;
    for (const QString& k : OrdenPagos(Orden).split(QLatin1Char(','))) campos.push_back(FicBarra.IndiceCampo(k));
    const int iAno = FicBarra.IndiceCampo(QStringLiteral("ANO")), iSer = FicBarra.IndiceCampo(QStringLiteral("SER")),
              iFac = FicBarra.IndiceCampo(QStringLiteral("FAC")), iCod = FicBarra.IndiceCampo(QStringLiteral("COD"));
    // The series is compared as text, every other field as a number.
    ReordenarTablaMemoria(
        FicBarra, campos,
        [iSer](int i, const QVariant& x, const QVariant& y) {
            // Series that differ only in case compare as equal, and the next fields of the order
            // decide.
            if (i == iSer) return x.toString().compare(y.toString(), Qt::CaseInsensitive);
            return x.toLongLong() < y.toLongLong() ? -1 : x.toLongLong() > y.toLongLong() ? 1 : 0;
        },
        [&](const QVariantList& v) {
            if (Progreso)
                Progreso(QStringLiteral("Recibo: ") +
                         Clave(v[iAno].toInt(), v[iSer].toString(), v[iFac].toInt(), v[iCod].toInt()));
        });
}

int LeerSiguientePago(int Ano, const QString& Serie, int Factura) {
    return SiguienteVencimiento(AbrirTablaFichero(38), Ano, Serie, Factura);
}

int CuentaPagoDefecto(int FormaPago) { return CuentaVencimientoDefecto("BANPAG", FormaPago); }

// Empty when the payment's row could not be read, which is different from 0: EscribirPago takes
// any number other than 0 as a payment already posted.
std::optional<int> DocumentoContablePago(int Ano, const QString& Serie, int Factura, int Codigo) {
    ValoresFila f;
    if (!LeerFila(AbrirTablaFichero(38), {"DOCCON"}, kClave, {Ano, Serie, Factura, Codigo}, f)) return std::nullopt;
    return EnteroDe(f.value("DOCCON"));
}

// When no row has the number Lin, Encontrada is false and the line returned holds only its
// defaults, so the caller must look at the flag before using it.
LineaPago LineaPagoDeTabla(db::TTablaMemoria& FicBarra, int Lin, bool& Encontrada) {
    LineaPago l;
    Encontrada = FicBarra.Locate({QStringLiteral("LIN")}, {Lin});
    if (!Encontrada) return l;
    const auto i = [&](const char* c) { return EnteroDe(FicBarra.Valor(QString::fromLatin1(c))); };
    const auto s = [&](const char* c) { return TextoDe(FicBarra.Valor(QString::fromLatin1(c))); };
    const auto r = [&](const char* c) { return RealDe(FicBarra.Valor(QString::fromLatin1(c))); };
    l.Ano = i("ANO"), l.Ser = s("SER"), l.Fac = i("FAC"), l.Cod = i("COD"), l.Pro = i("PRO"), l.Fvto = i("FVTO");
    l.Fpag = i("FPAG"), l.Pag = i("PAG"), l.Ban = i("BAN");
    l.Ctacob = s("CTACOB"), l.Obs = s("OBS"), l.Rec = s("REC"), l.Bor = s("BOR"), l.Nue = s("NUE");
    l.Tot = r("TOT"), l.Impcob = r("IMPCOB"), l.Imppen = r("IMPPEN");
    return l;
}

// An empty result means the operation may go on; otherwise it carries the message and the name of
// the control to focus, blank when there is none. Amounts are rounded before being compared, so a
// remainder below the currency's precision, such as 0.001 at two decimals, does not count as
// pending.
std::optional<FalloPago> ComprobarPago(const PantallaPago& p) {
    const auto fallo = [](const char* l1, const char* foco) {
        return FalloPago{QString::fromUtf8(l1), QString(), QString::fromLatin1(foco)};
    };
    using O = OperacionPago;
    switch (p.Operacion) {
    case O::Ninguna:
        // With no operation chosen, the only thing left to store is a deletion.
        if (p.Borrado) return std::nullopt;
        return fallo("Seleccione el tipo de pago", "");
    case O::Completo:
        if (RedondearImporte(p.Pendiente) != 0) return fallo("Hay cantidad pendiente", "TotalPagado");
        if (p.CuentaPago == 0) return fallo("No ha Indicado cuenta de pago", "CuentaPago");
        return std::nullopt;
    case O::Parcial: {
        // Something paid and something left: a paid amount of 0 or less, or
        // of the whole amount or more, is no partial payment.
        const double pagado = RedondearImporte(p.Pagado), importe = RedondearImporte(p.Importe);
        // For an amount of 100, paying 40 with 60 pending passes; paying 100 with nothing pending
        // is refused here and belongs to a complete payment.
        if (RedondearImporte(p.Pendiente) == 0 || pagado <= 0 || pagado >= importe)
            return fallo("No hay cantidad pendiente", "TotalPagado");
        if (p.CuentaPago == 0) return fallo("No ha indicado cuenta de pago", "CuentaPago");
        return std::nullopt;
    }
    case O::Nuevo:
        // Only zero is refused; a negative amount passes.
        if (RedondearImporte(p.Importe) == 0) return fallo("No hay importe del recibo", "ImporteRecibo");
        return std::nullopt;
    case O::Pendiente: return std::nullopt;
    }
    return std::nullopt;
}

namespace {

// EscribirPago gives its values by position in this list, so a field added or moved here must be
// added or moved there too.
const QStringList kCamposEscritos{"PRO", "FVTO", "FPAG", "IMPCOB", "TOT", "IMPPEN", "PAG", "OBS",
                                  "COB", "REC",  "MOD",  "CTAPAG", "BOR", "BAN",    "NUE"};

// The rest of a partial payment, numbered after every payment of its invoice;
// a number another workstation holds, uncommitted, is never tried twice.
void InsertarResto(const TablaFichero& t, const LineaPago& l, GrabacionPago& g) {
    ValoresFila o;
    const QStringList leidos{"PRO", "FVTO", "FPAG", "PAG", "OBS", "COB", "REC", "TIP"};
    // The rest takes over the stored row's data, not the edited line's. Only when that row cannot
    // be read are the line's values used, with no payment date.
    if (!LeerFila(t, leidos, kClave, {l.Ano, l.Ser, l.Fac, l.Cod}, o))
        o = ValoresFila{{"PRO", l.Pro}, {"FVTO", l.Fvto}, {"FPAG", 0}, {"PAG", l.Pag}, {"OBS", l.Obs}};
    // Nothing is paid yet on the new row: with g.Resto at 60, IMPCOB is 0 and both TOT and IMPPEN
    // are 60. The number it receives is kept in g for queueing after the commit.
    g.NumeroResto = InsertarRestoVencimiento(
        t, l.Ano, l.Ser, l.Fac,
        {"PRO", "FVTO", "FPAG", "IMPCOB", "TOT", "IMPPEN", "PAG", "OBS", "COB", "REC", "TIP", "MOD"},
        {EnteroDe(o.value("PRO")), EnteroDe(o.value("FVTO")), EnteroDe(o.value("FPAG")), 0.0, g.Resto, g.Resto,
         EnteroDe(o.value("PAG")), TextoDe(o.value("OBS")), TextoDe(o.value("COB")), TextoDe(o.value("REC")),
         EnteroDe(o.value("TIP")), kMarca},
        QStringLiteral("No se ha podido numerar el pago: "));
}

}  // namespace

// Writes the line l as operation g.Operacion requires, and leaves in g.NumeroResto the number of
// any new row for the rest. A line whose BOR is marked is written with that mark under the other
// operations, and LeerDatosPagos then leaves it out; only O::Pendiente removes the row itself.
void EscribirPago(const LineaPago& l, GrabacionPago& g, const std::function<void()>& Fallo) {
    using O = OperacionPago;
    const QVariantList clave{l.Ano, l.Ser, l.Fac, l.Cod};
    const TablaFichero t = AbrirTablaFichero(38);
    double imppen = l.Imppen, impcob = l.Impcob;
    int fpag = l.Fpag, ban = l.Ban;
    QString obs = l.Obs, ctapag = l.Ctacob;
    // The COB mark follows from the pending amount, not from the operation chosen.
    QString cob = RedondearImporte(imppen) == 0 ? kMarca : QString();
    const QString nue = g.Operacion == O::Nuevo ? kMarca : l.Nue;
    bool insertado = false, borrado = false;
    {
        db::UnidadTrabajo tr(*t.Conexion);
        ValoresFila guardado;
        const bool existe = LeerFila(t, {"DOCCON"}, kClave, clave, guardado);
        bool escribir = true;
        if (existe && g.Operacion == O::Pendiente) {
            // Read inside the unit of work, from the table and not from the loaded line, because
            // the payment may have been posted since the list was read. The throw comes before
            // anything is written.
            if (EnteroDe(guardado.value("DOCCON")) != 0)
                throw db::ErrorBD(QString::fromUtf8(
                    "El recibo está contabilizado, deberá borrarlo y volvelo a crear como pendiente"));
            if (l.Bor == kMarca) {
                BorrarVencimiento(t, clave);
                borrado = true;
                escribir = false;
            } else {
                // Back to unpaid: a payment of 100 with 40 paid returns to 100 pending and 0 paid,
                // and loses its payment date, bank, account, notes and COB mark.
                imppen = l.Tot, impcob = 0, fpag = 0, ban = 0;
                obs.clear(), cob.clear(), ctapag.clear();
            }
        }
        // The rest of a partial payment, with the line and not before.
        if (g.Operacion == O::Parcial && g.Resto > 0) InsertarResto(t, l, g);
        if (escribir)
            insertado = EscribirVencimiento(t, clave, kCamposEscritos,
                                            {l.Pro, l.Fvto, fpag, impcob, l.Tot, imppen, l.Pag, obs, cob, l.Rec,
                                             kMarca, ctapag, l.Bor, ban, nue});
        // Runs with everything written but not yet confirmed, so an exception thrown by it leaves
        // the block without reaching Confirmar.
        if (Fallo) Fallo();
        tr.Confirmar();
    }
    // Outside the block, so it is reached only once the changes are confirmed; an exception above
    // skips both the queueing and the refresh.
    EncolarVencimiento(t, clave, g.NumeroResto, insertado, borrado);
    t.Tabla->Refrescar();
}

}  // namespace vkt
