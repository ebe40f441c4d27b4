#pragma once
// The supplier payments (data file 38) as the payments screen works them: the
// list loaded into its work table in one query, its re-ordering in memory,
// the checks of a save and the write of the one line saved, with the rest of
// a partial payment, in one transaction.
//
// Every search value and every typed value reaches the engine as a bound
// parameter.
#include <QString>
#include <functional>
#include <optional>

namespace vkt {
namespace db {
class TTablaMemoria;
}

inline constexpr const char* kEspecificacionPagos55 =
    "I_LIN*,I_ANO,S5_SER,I_FAC,I_COD,I_FVTO,I_FPAG,R_IMPCOB,R_TOT,I_FEC,R_IMPPEN,S200_OBS"
    ",I_PAG,S1_COB,S1_REC,I_TIP,S12_CTACOB,I_PRO,S25_CLAVE,S1_BOR,S1_MOD"
    ",S1_NUE,S1_PAR,S25_TEXTO,S50_NOMPRO,S40_TEXBAN,I_BAN,S5_PERCON,S5_SERCON,I_DOCCON";

// The search of the list (0 or empty: any).
struct CondicionesPagos {
    int Ano = 0;
    QString Serie;
    int Factura = 0, Proveedor = 0;
    int FVtoIni = 0, FVtoFin = 0, FPagIni = 0, FPagFin = 0;
    int Condicion = 1;  // 1 pending, 2 paid, any other all
    int Orden = 1;      // 1 (or 0) due date, 2 payment date, 3 invoice
};

// The fields of the order of the list ("FVTO,ANO,SER,FAC,COD" ...).
QString OrdenPagos(int Orden);

// Empties the work table (open, kEspecificacionPagos55) and fills it with the
// payments that match, not deleted, LIN 1 to n in the list order, the
// supplier's name joined in. Progreso gets "Recibo: a.s.f.c" per row and
// answers true when the user cancelled: the rows read so far stay. Returns
// whether the load was cancelled. ErrorBD when the file cannot be read.
bool LeerDatosPagos(db::TTablaMemoria& FicBarra, const CondicionesPagos& c,
                    const std::function<bool(const QString&)>& Progreso = nullptr);
// Re-sorts the rows already in the work table by Orden (equal keys keep
// their place) and renumbers LIN 1, 2, ...; never reads data file 38.
void CambiarOrdenacionPagos(db::TTablaMemoria& FicBarra, int Orden,
                            const std::function<void(const QString&)>& Progreso = nullptr);

// The highest COD of the invoice's payments plus one; 1 when it has none.
int LeerSiguientePago(int Ano, const QString& Serie, int Factura);
// BANPAG of the company parameters, or BAN of the payment method when set.
int CuentaPagoDefecto(int FormaPago);
// DOCCON of the stored payment; nothing when it is not stored.
std::optional<int> DocumentoContablePago(int Ano, const QString& Serie, int Factura, int Codigo);

enum class OperacionPago { Ninguna, Completo, Parcial, Nuevo, Pendiente };

// One line of the work table as the save writes it.
struct LineaPago {
    int Ano = 0;
    QString Ser;
    int Fac = 0, Cod = 0, Pro = 0, Fvto = 0, Fpag = 0, Pag = 0, Ban = 0;
    QString Ctacob, Obs, Rec, Bor, Nue;
    double Tot = 0, Impcob = 0, Imppen = 0;
};
LineaPago LineaPagoDeTabla(db::TTablaMemoria& FicBarra, int Lin, bool& Encontrada);

// The screen values the checks of a save read.
struct PantallaPago {
    OperacionPago Operacion = OperacionPago::Ninguna;
    bool Borrado = false;  // the line is being deleted
    double Importe = 0, Pagado = 0, Pendiente = 0;
    int CuentaPago = 0;
};
// A refused save: the message lines and the control to focus.
struct FalloPago {
    QString Linea1, Linea2;
    QString Foco;
};
// The checks of a save in their order; nothing when the save may go on. A
// partial payment must leave something paid and something pending.
std::optional<FalloPago> ComprobarPago(const PantallaPago& p);

// What the save writes besides the line.
struct GrabacionPago {
    OperacionPago Operacion = OperacionPago::Ninguna;
    // Partial payment: the rest, a new pending payment of the invoice (> 0).
    double Resto = 0;
    // Out: the number the rest got (0 none).
    int NumeroResto = 0;
};

// Writes the line to data file 38: a paid line is marked COB "*", every line
// MOD "*", a new one NUE "*"; "Recibo Pendiente" puts a stored payment back
// to pending, or removes it when the line is deleted. The rest of a partial
// payment is inserted with the next free number of its invoice, keeping the
// stored payment's supplier, dates, method, notes and marks. One transaction,
// all or nothing; ErrorBD on failure. Fallo, when set, runs inside the
// transaction after every write (for the tests of the rollback).
void EscribirPago(const LineaPago& l, GrabacionPago& g, const std::function<void()>& Fallo = nullptr);

}  // namespace vkt
