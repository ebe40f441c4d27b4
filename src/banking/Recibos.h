#pragma once
// The customer receipts as the receipts form works them: the list loaded into
// its work table (receipts of invoices, receipts of delivery notes and the
// delivery notes still to collect), its re-ordering in memory, and the save
// and delete of one line, each one transaction over every file it touches.
//
// Every search value and every typed value reaches the engine as a bound
// parameter.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vkt {
namespace db {
class TTablaMemoria;
}

inline constexpr const char* kEspecificacionRecibos31 =
    "I_LIN*,I_ANO,S5_SER,I_FAC,I_COD,I_FVTO,I_FPAG,R_IMPCOB,R_TOT,I_FEC,R_IMPPEN,S200_OBS,I_PAG,I_REM,S1_COB,S1_REC,"
    "I_TIP,S12_CTACOB,I_CLI,S34_CCC,S25_CLAVE,S1_BOR,S1_MOD,S1_ANT,S1_NUE,S1_PAR,I_REP,S25_TEXTO,S50_NOMCLI,S20_DOC,"
    "S40_TEXBAN,R_COSDEV,S1_DEV,R_TORIG,I_BAN,S5_PERCON,S5_SERCON,I_DOCCON,I_CDEV,S1_TIPALB";

// The search conditions of the list (0 or empty: any).
struct CondicionesRecibos {
    int Ano = 0;
    QString Serie;
    int Factura = 0, Albaran = 0, Cliente = 0;
    int Condicion = 1;  // 1 pending, 2 collected, 3 advances, 4 returned, 5 all
    int Orden = 1;      // 1 due date, 2 collection date, 3 invoice
    int FVtoIni = 0, FVtoFin = 0, FCobIni = 0, FCobFin = 0;
};

// Fills the work table (open, kEspecificacionRecibos31), emptied first, with
// the receipts that match: invoice receipts (file 28), with collections by
// delivery note also the collected delivery-note receipts (103) and the
// delivery notes still to collect (17). Progreso gets one line per row and
// answers true when the user cancelled: the walk stops there and no later
// pass runs. Returns whether the load was cancelled.
bool LeerDatosRecibos(db::TTablaMemoria& FicBarra, const CondicionesRecibos& c, bool CobrosPorAlbaranes,
                      const std::function<bool(const QString&)>& Progreso = nullptr);
// Re-sorts the rows already in the work table by Orden and renumbers LIN
// 1, 2, ...; never reads the data files.
void CambiarOrdenacion(db::TTablaMemoria& FicBarra, int Orden,
                       const std::function<void(const QString&)>& Progreso = nullptr);

// The highest COD of the invoice in file 28 plus one; 1 when it has none.
int LeerSiguienteRecibo(int Ano, const QString& Serie, int Factura);
// Whether some receipt of file 28 is grouped under this one.
bool VisualizarBotonAgrupado(int Ano, const QString& Serie, int Factura, int Codigo);
// BANCOB of the company parameters, or BAN of the payment method when set.
int BancoCobroDefecto(int FormaPago);
// The type TIP of payment method Pag in file 6; 0 when it is not found.
int TipoFormaPago(int Pag);

// The stored receipt of file 28 the form consults.
struct ReciboGuardado {
    int Rem = 0, CodLiq = 0, AnoLiq = 0, DocCon = 0;
    double ImpLiq = 0;
};
std::optional<ReciboGuardado> LeerReciboGuardado(int Ano, const QString& Serie, int Factura, int Codigo);

enum class OperacionRecibo { Ninguna, Completo, Parcial, Cambio, Nuevo, Anticipo, Pendiente, Devuelto };

// One line of the work table as the save writes it.
struct LineaRecibo {
    int Ano = 0;
    QString Ser;
    int Fac = 0, Cod = 0, Cli = 0, Fvto = 0, Fpag = 0, Pag = 0, Rem = 0, Ban = 0, Cdev = 0;
    QString Ccc, Ctacob, Obs, Cob, Rec, Bor, Dev, Ant, Tipalb;
    double Tot = 0, Impcob = 0, Imppen = 0, Cosdev = 0, Torig = 0;
    bool Albaran() const { return Tipalb == QLatin1String("*"); }
};
LineaRecibo LineaDeTabla(db::TTablaMemoria& FicBarra, int Lin, bool& Encontrada);

// What the save decides before it writes, and what it did.
struct GrabacionRecibo {
    OperacionRecibo Operacion = OperacionRecibo::Ninguna;
    // Partial collection of an invoice receipt: the remainder to create (> 0).
    double Resto = 0;
    // Set by PrepararGrabacion: the receipt goes back to pending.
    bool VueltaPendiente = false;
    // The user asked for the return letter.
    bool ImprimirCarta = false;
    // Out: the number the remainder got (0 none).
    int NumeroResto = 0;
};

// The questions and notices of a save, asked before anything is written:
// the posted-receipt notice of "Pendiente" and the return-letter question.
void PrepararGrabacion(const LineaRecibo& l, GrabacionRecibo& g);
// Writes the line to file 28 or 103 with its remainder, the ungrouping of a
// deleted group receipt, the invoice's BLOCK and the delivery note's
// collected amount: one transaction, all or nothing. ErrorBD on failure.
// Fallo, when set, runs inside the transaction after the receipt write (for
// the tests of the rollback).
void EscribirRecibo(const LineaRecibo& l, GrabacionRecibo& g, const std::function<void()>& Fallo = nullptr);
// Empties MODIMP of the receipt after a print that succeeded.
void DesmarcarImpresion(const LineaRecibo& l);

// The credit-risk check of a new receipt: true when the save may go on. With
// a risk password configured the typed text is asked through Contrasena and
// checked against the stored protected value.
bool RiesgoReciboPermite(int Cliente, double Importe,
                         const std::function<std::optional<QString>()>& Contrasena);

// The screen values the checks before a save read.
struct PantallaRecibo {
    OperacionRecibo Operacion = OperacionRecibo::Ninguna;
    bool Cobrado = false;  // the line's COB is "*"
    bool Albaran = false;  // a delivery-note line
    int Cliente = 0, FechaVto = 0, FechaCobro = 0, CuentaCobro = 0;
    double ImporteRecibo = 0, TotalPendiente = 0, TotalCobrado = 0;
};
// A refused save: the message lines and the control to focus.
struct FalloRecibo {
    QString Linea1, Linea2;
    QString Foco;
};
// The checks of the save in their order; nothing when the save may go on.
// Riesgo answers whether a new receipt may pass the credit-risk check (only
// asked with the risk control on).
std::optional<FalloRecibo> ComprobarRecibo(const PantallaRecibo& p, const std::function<bool()>& Riesgo);

}  // namespace vkt
