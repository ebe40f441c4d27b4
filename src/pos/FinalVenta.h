#pragma once
// The arithmetic of the end of a sale, apart from its window: the delivered
// amount and the change (with a voucher given as payment), the checks of the
// validation, the state of a voucher offered as payment, the redemption of
// loyalty points and the points a ticket earns. TF105A feeds them its fields
// and writes back the results; the till's save reuses the voucher check.
#include <QString>
#include <array>
#include <vector>

namespace vkt {

// ---------------------------------------------------------------------------
// Delivered amount and change

struct EntradaCambio {
    double Total = 0;                   // ticket total (negative: a return)
    std::array<double, 3> Importes{};   // the three payments
    bool SiVales = false;               // vouchers in use
    double ImporteValePago = 0;         // the voucher given as payment
};

struct ResultadoCambio {
    double Entregado = 0;   // payments plus the voucher
    double Cambio = 0;      // to give back (negative: still owed)
    bool Calculado = true;  // false: a return with vouchers, refunded as a voucher
    // A voucher worth more than the sale: the new voucher for its excess.
    bool GenerarVale = false;
    double ImporteVale = 0;
};

// The change on screen. A voucher worth more than the sale issues a new
// voucher for its excess only, and the cash typed as well is given back.
ResultadoCambio CalcularCambioVenta(const EntradaCambio& e);

// ---------------------------------------------------------------------------
// Validation

struct PagoVenta {
    int Forma = 0;
    double Importe = 0;
};

struct EntradaValidacion {
    int Documento = 1;   // document to issue (2: invoice)
    int Cliente = 0;
    std::array<PagoVenta, 3> Pagos{};
    double Total = 0;
    bool SiVales = false;
    double ImporteValePago = 0;
    int PagoTicket = 0;  // the ticket's own payment method
};

enum class ErrorValidacion { Ninguno, FaltaCliente, FormasPago, ImporteMenor };

struct ResultadoValidacion {
    ErrorValidacion Error = ErrorValidacion::Ninguno;
    int CampoError = 0;  // the payment line of a FormasPago error (1 to 3)
    std::array<PagoVenta, 3> Pagos{};
    double ImportePagado = 0;
    double Cambio = 0;
};

// The checks and results of validating the end of a sale.
ResultadoValidacion ValidarFinalVenta(const EntradaValidacion& e);
// The message of an error (first line; the second is empty).
QString MensajeValidacion(ErrorValidacion e);

// The remainder F12 puts in one payment line: the total less the other two
// lines and the voucher.
double ImporteRestante(double Total, double Otro1, double Otro2, bool SiVales, double ImporteValePago);

// ---------------------------------------------------------------------------
// A voucher offered as payment

struct EstadoVale {
    bool Existe = false;
    double IMP = 0;
    int FVAL = 0;  // 0: never expires
    bool Anulado = false;
    int FANU = 0;
    QString MOT;
    int AVUTI = 0, CVUTI = 0;
    QString SVUTI;
    int TVUTI = 0;  // the shop of the ticket that used it
    int CVEN = 0;   // the ticket that issued it
};

// Reads voucher (Tienda, Ano, Serie, Codigo) of data file 406 on the
// connection of that file.
EstadoVale LeerEstadoVale(int Tienda, int Ano, const QString& Serie, int Codigo);

// The two-line warning that refuses the voucher at date Fecha; both lines
// empty when it may pay.
struct AvisoVale {
    QString Linea1, Linea2;
    bool Valido() const { return Linea1.isEmpty(); }
};
AvisoVale ComprobarValePago(const EstadoVale& v, int Fecha);

// Whether the till can take payment method FormaPago (data file 6): offered
// to the till (TPV) and with its kind of payment (CAJ, which the cash
// closing counts); otherwise the warning that names the method and where to
// complete it. Defecto: the workstation's method, which may also be missing.
struct AvisoFormaPagoTPV {
    QString Linea1, Linea2;
    bool Valida() const { return Linea1.isEmpty(); }
};
AvisoFormaPagoTPV ComprobarFormaPagoTPV(int FormaPago, bool Defecto);

// ---------------------------------------------------------------------------
// The voucher ledger: the writes of data file 406

// A voucher, or the ticket that issues or spends one, by its key.
struct ClaveVale {
    int Tienda = 0, Ano = 0;
    QString Serie;
    int Codigo = 0;
};

// The writes of a till's save run on the file's connection inside the save's
// unit of work. An engine error (a row another till's open save holds among
// them) reaches the caller as the engine gave it, for the save to be written
// again; a rule a write guards is refused with RechazoGrabacion and its two
// lines.

// The refusal of deleting a ticket whose voucher a sale has spent.
AvisoVale AvisoBorrarValeUsado();
// The voucher the stored ticket issued and no longer issues: deleted, or
// emptied when it was cancelled (the cancellation keeps its row); refused
// when a sale has spent it.
void RetirarValeEmitido(const ClaveVale& Vale);
// The voucher of a ticket being deleted: deleted, refused when spent.
void BorrarValeEmitido(const ClaveVale& Vale);
// The voucher the stored ticket paid with and no longer does, free again.
void LiberarValePago(const ClaveVale& Vale);
// Voucher Vale issued by ticket Venta on Fecha/Hora for Importe, valid until
// Validez (0: never expires). When another ticket took its number meanwhile
// the next free number of its shop, year and series is issued: the number
// issued is the answer.
int EmitirVale(const ClaveVale& Vale, const ClaveVale& Venta, int Fecha, int Hora, double Importe, int Validez);
// Voucher Vale spent by ticket Venta on Fecha/Hora: read again, refused with
// the end of sale's own message when it can no longer pay, and
// marked only while it is free or this ticket's.
void GastarVale(const ClaveVale& Vale, const ClaveVale& Venta, int Fecha, int Hora);
// The cancellation window: voucher Vale cancelled on Fecha/Hora with Motivo
// while no sale has spent it and it is not cancelled, or its cancellation
// taken back while it is still cancelled. True when its row changed; false
// when another workstation spent or changed it since it was read.
bool AnularValeLibre(const ClaveVale& Vale, int Fecha, int Hora, const QString& Motivo);
bool BorrarAnulacionVale(const ClaveVale& Vale);

// "dd/mm/yyyy" of a yyyymmdd date.
QString FechaBarras(int Fecha);

// ---------------------------------------------------------------------------
// Loyalty points

// The money value of a point and the points per euro as used: 0 counts as
// 0.01 and as 1, without writing into the loaded parameters.
double EurosPorPuntoEfectivo(double EurosPorPunto);
double PuntosPorEuroEfectivo(double PuntosPorEuro);

struct CanjePuntos {
    double Valor = 0;        // money value of every available point
    double Canjeados = 0;    // points redeemed
    double Descuento = 0;    // discount they pay
    double Disponibles = 0;  // points left
};
// Redeeming Disponibles points worth EurosPorPunto each on a ticket of Total
// (above 0): the whole ticket when the points cover it, else every point.
CanjePuntos CalcularCanjePuntos(double Disponibles, double EurosPorPunto, double Total);

// The points a ticket earns without the card's line rules: the whole part of
// the total times the points per euro, toward zero.
int PuntosTicket(double Total, double PuntosPorEuro);

// The points a ticket earns: with the card's line rules (PorLinea) each
// line's net amount, less the ticket and card discounts, through the card's
// rules at date Fecha; else PuntosTicket. 0 with an empty card.
struct LineaPuntos {
    int Articulo = 0;
    double Unidades = 0, Neto = 0;
};
int CalcularPuntosVenta(const QString& Tarjeta, bool PorLinea, int Fecha, const std::vector<LineaPuntos>& Lineas,
                        double DescuentoTotal, double DescuentoTarjeta, double Total, double PuntosPorEuro);

// ---------------------------------------------------------------------------
// Card terminal

// What a card terminal answers for a charge or a refund.
struct RespuestaTerminal {
    bool Aceptada = false;
    QString Mensaje;
};
// The amount text handed to the terminal: the amount read as a number,
// written back with two decimals and only digits, sign and separator kept.
QString NormalizarImporteTerminal(const QString& Importe);

}  // namespace vkt
