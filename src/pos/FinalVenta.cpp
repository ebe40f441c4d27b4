/*
 * Does the arithmetic that closes a sale and keeps the voucher rows of file 406 in step with the
 * tickets that issue or spend them. ValidarFinalVenta checks the payments and leaves the change to
 * CalcularCambioVenta once they cover the sale. Voucher writes go through EscribirVale; where the
 * stored state matters, it is read first with LeerEstadoVale, tested inside the SQL, or both. A
 * broken rule comes back as a two-line notice or is thrown as RechazoGrabacion. CVUTI, the ticket
 * that spent a voucher, tells whether it is still free.
 */
#include "pos/FinalVenta.h"

#include <cmath>

#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/SiguienteCodigo.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "platform/db/TablaBD.h"
#include "pos/CalculosTPV.h"
#include "recordbar/RechazoGrabacion.h"

namespace vkt {

// Return without vouchers: a total of -20 with no cash typed gives 0 - (-20) = 20 to hand back.
// With vouchers in use the same return leaves Cambio at 0 and clears Calculado, so callers must
// look at that flag before showing a change.
ResultadoCambio CalcularCambioVenta(const EntradaCambio& e) {
    ResultadoCambio r;
    const double efectivo = e.Importes[0] + e.Importes[1] + e.Importes[2];
    r.Entregado = efectivo;
    if (e.Total < 0) {
        if (e.SiVales) {
            r.Calculado = false;
            return r;
        }
        r.Cambio = RedondearImporte(efectivo - e.Total);
        return r;
    }
    if (!e.SiVales) {
        r.Cambio = RedondearImporte(efectivo - e.Total);
        return r;
    }
    // From here the total is not negative and vouchers are in use. Total 30, voucher 20 and cash
    // 15 deliver 35 and give 5 back.
    r.Entregado = efectivo + e.ImporteValePago;
    if (e.ImporteValePago > e.Total) {
        // The voucher alone covers the sale: its excess is the new voucher,
        // and the cash typed as well goes back to the customer.
        r.GenerarVale = true;
        // Total 30, voucher 50 and cash 10 make a new voucher of 20 and a change of 10. A voucher
        // equal to the total does not come this way: the plain formula below already returns the
        // cash and no voucher of 0 is issued.
        r.ImporteVale = RedondearImporte(e.ImporteValePago - e.Total);
        r.Cambio = RedondearImporte(efectivo);
        return r;
    }
    r.Cambio = RedondearImporte(r.Entregado - e.Total);
    return r;
}

QString MensajeValidacion(ErrorValidacion e) {
    switch (e) {
    case ErrorValidacion::FaltaCliente: return QString::fromUtf8("Deberá de indicar un cliente obligatoriamente");
    case ErrorValidacion::FormasPago: return QStringLiteral("Formas de Pago e importes incorrectos");
    case ErrorValidacion::ImporteMenor: return QStringLiteral("El Importe cobrado es menor que el importe de la venta");
    case ErrorValidacion::Ninguno: break;
    }
    return QString();
}

// The checks run in a fixed order and the first failure returns, with ImportePagado and Cambio
// still 0. Pagos starts as a copy of the typed lines, so the caller gets them back unless the
// ticket's own method is filled in.
ResultadoValidacion ValidarFinalVenta(const EntradaValidacion& e) {
    ResultadoValidacion r;
    r.Pagos = e.Pagos;
    if (e.Documento == 2 && e.Cliente == 0) {
        r.Error = ErrorValidacion::FaltaCliente;
        return r;
    }
    for (int i = 0; i < 3; ++i) {
        const PagoVenta& p = e.Pagos[size_t(i)];
        // A line is either wholly empty or has both method and amount; a half-filled one is
        // refused and its number kept, counted from 1, to point at the field.
        if ((p.Forma == 0 && p.Importe != 0) || (p.Forma != 0 && p.Importe == 0)) {
            r.Error = ErrorValidacion::FormasPago;
            r.CampoError = i + 1;
            return r;
        }
    }
    double suma = 0;
    // Rounding after each addition keeps binary residue out of the comparison with the total: 0.1
    // + 0.2 would otherwise land slightly above 0.3.
    for (const PagoVenta& p : e.Pagos) suma = RedondearImporte(suma + p.Importe);
    if (e.SiVales) suma = RedondearImporte(suma + e.ImporteValePago);
    if (e.Total < 0) {
        // A return: refunded in cash by the ticket's method, or (with
        // vouchers in use) as a voucher of its whole amount.
        r.ImportePagado = e.Total;
        if (!e.SiVales && suma == 0) {
            r.Pagos[0] = {e.PagoTicket, e.Total};
            r.Cambio = 0;
        } else if (!e.SiVales) {
            r.Cambio = RedondearImporte(suma - e.Total);
        }
        return r;
    }
    // With nothing typed and no voucher, the whole sale is taken as paid by the ticket's own
    // method, exact and without change. This must come before the check for too little, which a
    // sum of 0 would fail.
    if (suma == 0) {
        r.Pagos[0] = {e.PagoTicket, e.Total};
        r.ImportePagado = e.Total;
        r.Cambio = 0;
        return r;
    }
    if (suma < RedondearImporte(e.Total)) {
        r.Error = ErrorValidacion::ImporteMenor;
        return r;
    }
    // The paid amount is the total, not what was handed over; the surplus shows up only in Cambio.
    r.ImportePagado = e.Total;
    EntradaCambio c;
    c.Total = e.Total;
    for (int i = 0; i < 3; ++i) c.Importes[size_t(i)] = e.Pagos[size_t(i)].Importe;
    c.SiVales = e.SiVales;
    c.ImporteValePago = e.ImporteValePago;
    r.Cambio = CalcularCambioVenta(c).Cambio;
    return r;
}

// Total 50 with other lines of 20 and 5 and a voucher of 10 leaves 15. The result turns negative
// when the rest already exceeds the total.
double ImporteRestante(double Total, double Otro1, double Otro2, bool SiVales, double ImporteValePago) {
    double s = RedondearImporte(Otro1 + Otro2);
    if (SiVales) s = RedondearImporte(s + ImporteValePago);
    return RedondearImporte(Total - s);
}

EstadoVale LeerEstadoVale(int Tienda, int Ano, const QString& Serie, int Codigo) {
    EstadoVale v;
    // Code 0 is no voucher and is not looked up. It and a failed read both return the default
    // state, with Existe false and CVUTI 0. The campo calls below take their values from the
    // record this read loads, so they must follow it.
    if (Codigo == 0 || !LeerRegistro4(406, Tienda, Ano, Serie.trimmed(), Codigo)) return v;
    v.Existe = true;
    v.IMP = campo::Rea(406, "IMP");
    v.FVAL = campo::Ent(406, "FVAL");
    v.Anulado = campo::Marca(406, "ANU");
    v.FANU = campo::Ent(406, "FANU");
    v.MOT = campo::Txt(406, "MOT").trimmed();
    v.AVUTI = campo::Ent(406, "AVUTI");
    v.SVUTI = campo::Txt(406, "SVUTI").trimmed();
    v.CVUTI = campo::Ent(406, "CVUTI");
    v.TVUTI = campo::Ent(406, "TVUTI");
    v.CVEN = campo::Ent(406, "CVEN");
    return v;
}

namespace {

EstadoVale Leer(const ClaveVale& c) { return LeerEstadoVale(c.Tienda, c.Ano, c.Serie, c.Codigo); }

// A statement on the voucher file ("**" its table), with the key of Vale
// bound after Valores and before Despues (a guard after the key's
// condition): the rows it changed. The engine's error, a conflict
// with another workstation's open save among them, reaches the caller as it is.
int EscribirVale(const QString& Sentencia, const ClaveVale& Vale, QVariantList Valores = {},
                 const QVariantList& Despues = {}) {
    const TablaFichero t = AbrirTablaFichero(406);
    QString sql = Sentencia;
    sql.replace(QLatin1String("**"), t.Nombre);
    // The bound values must follow the order of the question marks: those of SET, then shop, year,
    // series and code as kDondeVale lists them, then those of the guard. Valores is taken by value
    // because the key is appended to it.
    Valores << Vale.Tienda << Vale.Ano << Vale.Serie.trimmed() << Vale.Codigo << Despues;
    const int filas = t.Ejecutar(sql, Valores);
    // A desktop table shows the change only once its row is read again.
    t.Tabla->Refrescar();
    return filas;
}

const QString kDondeVale = QStringLiteral(" WHERE TIE=? AND ANO=? AND SER=? AND COD=?");

}  // namespace

AvisoVale AvisoBorrarValeUsado() {
    return {QStringLiteral("No se Puede borrar la venta, tiene un vale de Devolucion"), QStringLiteral("Que ha sido utilizado")};
}

namespace {

// An issued voucher that goes: never one a sale has spent.
void QuitarValeEmitido(const ClaveVale& Vale, bool ConservarAnulado) {
    const EstadoVale v = Leer(Vale);
    // Tested before Existe without harm, as a voucher that was not found has CVUTI 0 and falls
    // through to the quiet return below.
    if (v.CVUTI != 0) {
        const AvisoVale a = AvisoBorrarValeUsado();
        throw RechazoGrabacion(a.Linea1, a.Linea2);
    }
    if (!v.Existe) return;
    // Emptying the row sets CVEN to 0, which unties it from its ticket, while ANU, FANU and MOT
    // stay as the record of the cancellation.
    if (ConservarAnulado && v.Anulado)
        EscribirVale(QStringLiteral("UPDATE ** SET FEC=0, HOR=0, IMP=0, CVEN=0") + kDondeVale, Vale);
    else
        EscribirVale(QStringLiteral("DELETE FROM **") + kDondeVale, Vale);
}

}  // namespace

void RetirarValeEmitido(const ClaveVale& Vale) { QuitarValeEmitido(Vale, true); }
void BorrarValeEmitido(const ClaveVale& Vale) { QuitarValeEmitido(Vale, false); }

// Clears the six fields GastarVale writes; CVUTI at 0 is what makes the voucher free again for the
// other functions. The row is chosen by the voucher's key alone, so the caller must know that its
// ticket is the one that spent it.
void LiberarValePago(const ClaveVale& Vale) {
    EscribirVale(QStringLiteral("UPDATE ** SET TVUTI=0, AVUTI=0, FVUTI=0, HVUTI=0, SVUTI=?, CVUTI=0") + kDondeVale, Vale,
                 {QString()});
}

// Makes sure a row exists under a usable number, then fills it with one UPDATE that serves new and
// existing rows alike. A ticket saved again finds its own code in CVEN and keeps its number.
int EmitirVale(const ClaveVale& Vale, const ClaveVale& Venta, int Fecha, int Hora, double Importe, int Validez) {
    ClaveVale c = Vale;
    const QString insertar = QStringLiteral("INSERT INTO ** (CVEN, FEC, HOR, IMP, FVAL, TVUTI, AVUTI, FVUTI, HVUTI, "
                                            "SVUTI, CVUTI, ANU, TIE, ANO, SER, COD) VALUES (0, 0, 0, 0, 0, 0, 0, 0, 0, "
                                            "?, 0, ?, ?, ?, ?, ?)");
    const EstadoVale v = Leer(c);
    if (v.Existe && v.CVEN != 0 && v.CVEN != Venta.Codigo) {
        // The number went to another ticket meanwhile: the next free one.
        QVariant n;
        SiguienteCodigoLista(406, {QString::number(c.Tienda), QString::number(c.Ano), c.Serie.trimmed()}, n);
        // A lookup that leaves n empty converts to 0, so numbering then starts at 1.
        c.Codigo = std::max(1, n.toInt());
        EscribirVale(insertar, c, {QString(), QString()});
    } else if (!v.Existe) {
        EscribirVale(insertar, c, {QString(), QString()});
    }
    EscribirVale(QStringLiteral("UPDATE ** SET FEC=?, HOR=?, IMP=?, CVEN=?, FVAL=?") + kDondeVale, c,
                 {Fecha, Hora, Importe, Venta.Codigo, Validez});
    // May differ from Vale.Codigo, so the caller has to keep this number and not the one it passed
    // in.
    return c.Codigo;
}

// Reads, checks, writes under a condition and reads again. The first check gives a precise
// refusal, the condition in the UPDATE covers a change made between check and write, and the last
// read tells who holds the voucher.
void GastarVale(const ClaveVale& Vale, const ClaveVale& Venta, int Fecha, int Hora) {
    // All four parts of the key are compared, since the same ticket code can occur in another
    // shop, year or series.
    const auto propio = [&](const EstadoVale& e) {
        return e.CVUTI == Venta.Codigo && e.AVUTI == Venta.Ano && e.SVUTI == Venta.Serie.trimmed() &&
               e.TVUTI == Venta.Tienda;
    };
    EstadoVale v = Leer(Vale);
    if (!v.Existe) throw RechazoGrabacion(QStringLiteral("error al grabar la venta"), QStringLiteral("El vale de pago no se encuentra"));
    // Only the local copy is freed, so saving the ticket again passes the check for use but still
    // meets those for cancellation and expiry.
    if (propio(v)) v.CVUTI = 0;  // this ticket's own, saved again
    if (const AvisoVale a = ComprobarValePago(v, Fecha); !a.Valido()) throw RechazoGrabacion(a.Linea1, a.Linea2);
    // The mark is written only over a voucher still free (or this ticket's):
    // a till that marked it meanwhile wins, and its ticket is named.
    EscribirVale(QStringLiteral("UPDATE ** SET FVUTI=?, HVUTI=?, TVUTI=?, AVUTI=?, SVUTI=?, CVUTI=?") + kDondeVale +
                     QStringLiteral(" AND (CVUTI=0 OR CVUTI IS NULL OR (TVUTI=? AND AVUTI=? AND SVUTI=? AND CVUTI=?))"),
                 Vale, {Fecha, Hora, Venta.Tienda, Venta.Ano, Venta.Serie.trimmed(), Venta.Codigo},
                 {Venta.Tienda, Venta.Ano, Venta.Serie.trimmed(), Venta.Codigo});
    // The outcome is judged by the stored mark, not by the row count. If the voucher is not this
    // ticket's, the notice is built from the fresh state and names the ticket that took it; the
    // fixed text serves when that state gives no reason.
    const EstadoVale despues = Leer(Vale);
    if (propio(despues)) return;
    const AvisoVale a = ComprobarValePago(despues, Fecha);
    throw RechazoGrabacion(a.Valido() ? QStringLiteral("el Vale ya esta utilizado") : a.Linea1, a.Linea2);
}

// The conditions sit in the UPDATE itself, so no other workstation can slip in between a check and
// the write. NULL is tested apart because in SQL a comparison with NULL is not true, and a row
// with ANU at NULL would otherwise never match.
bool AnularValeLibre(const ClaveVale& Vale, int Fecha, int Hora, const QString& Motivo) {
    return EscribirVale(QStringLiteral("UPDATE ** SET FANU=?, HANU=?, MOT=?, ANU=?") + kDondeVale +
                            QStringLiteral(" AND (CVUTI=0 OR CVUTI IS NULL) AND (ANU IS NULL OR ANU<>?)"),
                        Vale, {Fecha, Hora, Motivo.trimmed(), QStringLiteral("*")}, {QStringLiteral("*")}) > 0;
}

// The reverse of AnularValeLibre: here ANU must hold the asterisk, so a second call on the same
// voucher changes no row and returns false.
bool BorrarAnulacionVale(const ClaveVale& Vale) {
    return EscribirVale(QStringLiteral("UPDATE ** SET FANU=0, HANU=0, MOT=?, ANU=?") + kDondeVale +
                            QStringLiteral(" AND ANU=? AND (CVUTI=0 OR CVUTI IS NULL)"),
                        Vale, {QString(), QString()}, {QStringLiteral("*")}) > 0;
}

QString FechaBarras(int f) {
    if (f <= 0) return QString();
    // 20240305 splits into 5, 3 and 2024 and gives 05/03/2024.
    return QStringLiteral("%1/%2/%3")
        .arg(f % 100, 2, 10, QLatin1Char('0'))
        .arg(f / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(f / 10000, 4, 10, QLatin1Char('0'));
}

// An empty notice means the method passes. A method that is not on file is reported only with
// Defecto; otherwise it passes unremarked. The later checks read the record loaded by
// LeerRegistro1.
AvisoFormaPagoTPV ComprobarFormaPagoTPV(int FormaPago, bool Defecto) {
    if (!LeerRegistro1(6, FormaPago)) {
        if (!Defecto) return {};
        return {QString::fromUtf8("La forma de pago %1 indicada para el TPV no existe").arg(FormaPago),
                QString::fromUtf8("Indique otra en Parámetros, pestaña TPV, o créela en Formas de Pago")};
    }
    const QString nombre = QString::number(FormaPago) + QLatin1Char(' ') + campo::Txt(6, "NOM").trimmed();
    if (campo::Txt(6, "TPV").trimmed().isEmpty())
        return {QStringLiteral("Forma de Pago no Asignada a TPV"),
                QString::fromUtf8("Marque TPV en la forma de pago %1, en Formas de Pago").arg(nombre)};
    if (campo::Ent(6, "CAJ") <= 0)
        return {QString::fromUtf8("La forma de pago %1 no tiene indicado el Tipo de pago").arg(nombre),
                QString::fromUtf8("Indíquelo en Formas de Pago, recuadro TPV (Efectivo u Otros cobros)")};
    return {};
}

// The order decides which reason is shown when several apply: missing, used, cancelled, expired.
// The expiry day itself still pays, as only a later date is refused.
AvisoVale ComprobarValePago(const EstadoVale& v, int Fecha) {
    if (!v.Existe) return {QStringLiteral("el Vale Indicado no Existe"), QStringLiteral("Deberá indicar los datos del Vale")};
    if (v.CVUTI != 0)
        return {QStringLiteral("el Vale ya esta utilizado"),
                QString::fromUtf8("Venta Nº: ") + QString::number(v.AVUTI) + QLatin1Char('.') + v.SVUTI +
                    QLatin1Char('.') + QString::number(v.CVUTI)};
    if (v.Anulado) return {QStringLiteral("el Vale ha sido anulado - Fecha: ") + FechaBarras(v.FANU), v.MOT};
    // A voucher issued without validity (FVAL 0) never expires.
    if (v.FVAL != 0 && Fecha > v.FVAL)
        return {QStringLiteral("el Vale esta CADUCADO - Fecha Caducidad: ") + FechaBarras(v.FVAL), QString()};
    return {};
}

// Besides giving the default, this keeps CalcularCanjePuntos from dividing by zero.
double EurosPorPuntoEfectivo(double e) { return e == 0 ? 0.01 : e; }
double PuntosPorEuroEfectivo(double p) { return p == 0 ? 1 : p; }

CanjePuntos CalcularCanjePuntos(double D, double EurosPorPunto, double T) {
    const double e = EurosPorPuntoEfectivo(EurosPorPunto);
    CanjePuntos c;
    c.Valor = RedondearImporte(D * e);
    c.Disponibles = D;
    // A total of 0 or less redeems nothing: only the value of the points and the untouched balance
    // are returned.
    if (T <= 0) return c;
    // The points needed for the whole ticket, read on the decimal value
    // (12.34 / 0.01 is 1234, not 1234.0000000001).
    const double n = RedondearArriba(Redondear(6, T / e));
    // At 0.01 a ticket of 12.34 needs 1234 points. With 2000 the discount is 12.34 and 766 remain;
    // with 500 all are spent for 5.00.
    if (n < D) {
        c.Canjeados = n;
        c.Descuento = T;
        c.Disponibles = Redondear(2, D - n);
    } else {
        c.Canjeados = D;
        c.Descuento = c.Valor;
        c.Disponibles = 0;
    }
    return c;
}

int PuntosTicket(double Total, double PuntosPorEuro) {
    // Rounding before the cut saves points lost to binary fractions: 0.29 x 100 comes out just
    // below 29 and would be cut to 28.
    return int(std::trunc(Redondear(6, Total * PuntosPorEuroEfectivo(PuntosPorEuro))));
}

int CalcularPuntosVenta(const QString& Tarjeta, bool PorLinea, int Fecha, const std::vector<LineaPuntos>& Lineas,
                        double DescuentoTotal, double DescuentoTarjeta, double Total, double PuntosPorEuro) {
    if (Tarjeta.trimmed().isEmpty()) return 0;
    const double ppe = PuntosPorEuroEfectivo(PuntosPorEuro);
    if (!PorLinea) return PuntosTicket(Total, ppe);
    double puntos = 0;
    for (const LineaPuntos& l : Lineas) {
        int fam = 0, sub = 0;
        // An article that is not on file keeps family and subfamily 0 and still goes through the
        // card's rules.
        if (LeerRegistro1(9, l.Articulo)) fam = campo::Ent(9, "FAM"), sub = campo::Ent(9, "SUBFAM");
        double imp = l.Neto;
        // The discounts apply one after the other, not added together: 100 less 10% is 90, and
        // less 5% is 85.50, not 85.
        if (DescuentoTotal != 0) imp = RedondearImporte(imp * (1 - DescuentoTotal / 100));
        if (DescuentoTarjeta != 0) imp = RedondearImporte(imp * (1 - DescuentoTarjeta / 100));
        puntos += CalcularPuntosConseguidos(Tarjeta.trimmed(), Fecha, l.Articulo, fam, sub, l.Unidades, imp, ppe);
    }
    // Fractions of points add up across the lines and are cut once at the end, so two lines of 0.6
    // earn 1 point and not 0.
    return int(std::trunc(puntos));
}

QString NormalizarImporteTerminal(const QString& Importe) {
    QString t = Importe.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    QString r = QString::number(ok ? v : 0.0, 'f', 2);
    QString limpio;
    for (QChar c : r)
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-')) limpio += c;
    return limpio.trimmed();
}

}  // namespace vkt
