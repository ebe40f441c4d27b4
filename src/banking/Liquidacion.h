#pragma once
// Customer settlements: the customer's collected advances offset against its
// pending receipts. The candidates and the lines of a stored settlement in
// the work table of the settlements form, their totals, the checks of a
// save, the save (undo of the stored version, record of file 99, apply to
// the receipts, BLOCK of the invoices) and the delete, each one transaction,
// and the gathering of the settlements report.
#include <QString>
#include <functional>
#include <optional>

namespace vkt {
namespace db {
class TTablaMemoria;
}

// The work table of the settlements form (fields of data file 100).
inline constexpr const char* kEspecificacionLiquidacion =
    "I_LIN*,I_ANO,S5_SER,I_FAC,I_REC,R_TOT,R_IMP,I_PAG,I_CLI,I_FVTO,I_FFAC,S1_ANT,S1_INCLU";
// The rows of the settlements report.
inline constexpr const char* kEspecificacionInformeLiquidaciones =
    "I_LIN*,I_ANO,S5_SER,I_FAC,I_REC,I_FVTO,R_IMP,S1_ANT,I_PAG,R_TOT,I_CLI,I_FFAC,S15_LIQ,I_FECLIQ";

// Empties the work table and lists the customer's ungrouped receipts that are
// pending or collected advances and in no settlement, in key order, unticked.
void LeerCandidatosLiquidacion(db::TTablaMemoria& Tabla, int Cliente);
// Empties the work table and lists the receipts of settlement (Ano, Codigo),
// ticked; a reduced receipt shows its amount before (TOT) and after (IMP).
void LeerLineasLiquidacion(db::TTablaMemoria& Tabla, int Ano, int Codigo);

struct TotalesLiquidacion {
    double Pendiente = 0, Anticipos = 0, Saldo = 0;
};
// Over the ticked lines: the pending receipts, the advances and their difference.
TotalesLiquidacion CalcularTotales(db::TTablaMemoria& Tabla);

// Whether a receipt the settlement reduced has since been collected or grouped.
bool LiquidacionConRecibosCobrados(int Ano, int Codigo);

// A refused save or delete: the two lines of its message.
struct FalloLiquidacion {
    QString Linea1, Linea2;
};

// The checks of a save in their order, reading only (before any write).
std::optional<FalloLiquidacion> ComprobarLiquidacion(db::TTablaMemoria& Tabla, int Ano, int Codigo);

struct DatosLiquidacion {
    int Ano = 0;
    int Codigo = 0;  // 0: a new settlement, numbered by the save
    int Fecha = 0;
    int Cliente = 0;
    // A new settlement under the number proposed in Codigo: taken when it is
    // still free, else the next free one (never another's settlement).
    bool Nueva = false;
};

// One transaction: the stored version of the settlement is undone, its record
// of file 99 written (a new one numbered: Datos.Codigo gets the number), the
// ticked receipts re-read and applied, and BLOCK of every invoice touched
// refreshed. A receipt removed, collected or not coverable found on the way
// rolls all of it back and gives its message. Fallo, when set, runs inside
// the transaction before the commit. ErrorBD on a database failure (rolled back).
std::optional<FalloLiquidacion> GrabarLiquidacion(DatosLiquidacion& Datos, db::TTablaMemoria& Tabla,
                                                  const std::function<void()>& Fallo = nullptr);
// One transaction: the settlement is undone, its record deleted and the
// BLOCKs refreshed; refused while a reduced receipt has been collected or grouped.
std::optional<FalloLiquidacion> BorrarLiquidacion(int Ano, int Codigo);

// The selections of the settlements report (0: any).
struct SeleccionLiquidaciones {
    int FechaInicial = 0, FechaFinal = 0, Cliente = 0;
};
// Fills Tabla (kEspecificacionInformeLiquidaciones) with the receipts of the
// settlements the selections keep. False when cancelled through Progreso.
bool LeerLiquidaciones(db::TTablaMemoria& Tabla, const SeleccionLiquidaciones& s,
                       const std::function<bool(const QString&)>& Progreso = nullptr);

}  // namespace vkt
