#pragma once
// The grouping of a customer's pending receipts into one group receipt: the
// candidates in the work table of the grouping form, their ticks, the number
// of the group receipt, the grouping itself (one transaction), the members
// of a group receipt and the gathering of the groupings report.
//
// A member carries in TEXTO the 22-character key of its group receipt
// (ClaveAgrupacionRecibo). The key and the series always travel as bound
// values.
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "masters/PiezasMaestros.h"  // TablaTrabajo

namespace vkt {
namespace db {
class TTablaMemoria;
}

// FEC of the invoices of file 19, read once per invoice.
class FechasFactura {
public:
    int Fecha(int Ano, const QString& Serie, int Factura);

private:
    QHash<QString, int> fechas_;
};

// The work table of the grouping form (fields of data file 98).
inline constexpr const char* kEspecificacionAgrupacion =
    "I_LIN*,I_ANO,S5_SER,I_FAC,I_COD,R_TOT,I_CLI,I_FVTO,I_FFAC,I_PAG,S1_INCLU";
// The members of one group receipt, as the breakdown window lists them.
inline constexpr const char* kEspecificacionDesglose = "I_LIN*,I_ANO,S5_SER,I_FAC,I_COD,I_CLI,R_TOT,I_FVTO,I_PAG";
// The rows of the groupings report.
inline constexpr const char* kEspecificacionInformeAgrupaciones =
    "I_LIN*,I_FVTO,I_PAG,R_TOT,I_CLI,I_FFAC,I_ANODET,S5_SERDET,I_FACDET,I_RECDET,I_FECDET,R_IMPDET,I_PAGDET,S22_REC";

// The key's receipt number keeps five digits: a larger number would name
// another receipt.
inline constexpr int kMaximoReciboAgrupado = 99999;

struct ClaveRecibo {
    int Ano = 0;
    QString Serie;
    int Factura = 0, Recibo = 0;
    bool operator==(const ClaveRecibo&) const = default;
};

// Splits a 22-character group key: year (1-4), series (5-9, trimmed),
// invoice (10-17) and receipt (18-22).
ClaveRecibo DescomponerClave(const QString& Clave);
// The group receipt as the report names it: year "." series "." invoice "." receipt.
QString TextoRecibo(const ClaveRecibo& c);

// Empties the work table and fills it with the customer's pending receipts
// that belong to no group, in key order; an advance counts negated. No line
// is ticked.
void LeerRecibosAgrupables(db::TTablaMemoria& Tabla, int Cliente);
// Flips the tick of line Lin; false when there is no such line.
bool CambiarMarca(db::TTablaMemoria& Tabla, int Lin);
// The rounded sum of TOT over the ticked lines.
double TotalMarcado(db::TTablaMemoria& Tabla);
// Inverts every tick; the new ticked total, rounded at every step.
double InvertirMarcas(db::TTablaMemoria& Tabla);
// The receipts of the ticked lines, in line order.
std::vector<ClaveRecibo> RecibosMarcados(db::TTablaMemoria& Tabla);

// The highest receipt number of the year, series and invoice plus one (1 when none).
int SiguienteNumeroRecibo(int Ano, const QString& Serie, int Factura);
bool ExisteRecibo(const ClaveRecibo& Recibo);

// The group receipt to create.
struct NuevoReciboAgrupado {
    ClaveRecibo Clave;
    int Cliente = 0;
    QString Iban;
    int FormaPago = 0, FechaVto = 0;
    double Importe = 0;
};

enum class ResultadoAgrupacion {
    Hecha,          // committed
    ReciboExiste,   // the group receipt's key was taken: nothing written
    SinMarcar,      // some member could not be marked (grouped, collected or gone): nothing written
};

// One transaction: the group receipt is inserted first (a taken key rolls
// back with ReciboExiste and the next free number in ReciboLibre), then every
// member still pending and ungrouped gets the key in TEXTO and every invoice
// of the members BLOCK "*". Fallo, when set, runs inside the transaction
// after the members are marked (for the tests of the rollback). ErrorBD on
// a failure of the database (rolled back).
ResultadoAgrupacion AgruparRecibos(const NuevoReciboAgrupado& Recibo, const std::vector<ClaveRecibo>& Miembros,
                                   int& ReciboLibre, const std::function<void()>& Fallo = nullptr);

// Empties Tabla (kEspecificacionDesglose) and lists the members of the
// group receipt, deleted ones too, with their pending amount as TOT.
void LeerRecibosAgrupados(db::TTablaMemoria& Tabla, const ClaveRecibo& Agrupado);

// The selections of the groupings report (0 or empty: any).
struct SeleccionAgrupaciones {
    int FechaInicial = 0, FechaFinal = 0, Cliente = 0, FormaPago = 0;
    QString Serie;
};
// Fills Tabla (kEspecificacionInformeAgrupaciones) with every member of the
// groups the selections keep; a group is kept or left out as a whole by its
// group receipt's values (a due date of 0 passes the date bounds). Progreso
// gets one line per member and answers true to cancel. False when cancelled.
bool LeerAgrupaciones(db::TTablaMemoria& Tabla, const SeleccionAgrupaciones& s,
                      const std::function<bool(const QString&)>& Progreso = nullptr);

}  // namespace vkt
