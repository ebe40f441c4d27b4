#pragma once
// VAT and equivalence-surcharge percentages by VAT type and date. Each VAT
// type of data file 4 carries up to three dated periods (FINIk, FFINk, IVAk,
// RECk, IDTIEk); the one in force at a date D is found by one rule:
//   - periods are looked at in the order 1, 2, 3;
//   - a period whose start, end and value are all 0 is empty and skipped
//     (one with both dates 0 and a value is in force at every date);
//   - a period is in force when FINI <= D and (FFIN = 0 or FFIN >= D), both
//     ends inclusive;
//   - every period in force overwrites an earlier one, so the highest one in
//     force wins; none in force leaves 0.
#include <QString>
#include <vector>

namespace vkt {

// One dated period of a VAT type.
struct PeriodoIVA {
    int Inicio = 0;
    int Fin = 0;
    double Valor = 0;  // the value that tells an empty period (IVA or IDTIE)
};

// The number (1 to 3) of the period in force at Fecha; 0 when none is.
int PeriodoVigente(const PeriodoIVA (&Periodos)[3], int Fecha);

// The VAT and surcharge percentages of a VAT type at a date (0 and 0 for a
// type that does not exist or without a period in force). One keyed read of
// data file 4 and nothing else.
void IVAFecha(int TipoIVA, int Fecha, double& PorIVA, double& PorRecargo);

// The online shop's tax identifier of a VAT type at a date (IDTIE tells the
// empty periods here).
void IdTiendaIVAFecha(int TipoIVA, int Fecha, int& IdTienda);

// Whether every VAT group (1 to 4, with a base and a rate) of the document
// header Fichero/Ano/Serie/Codigo has a rate that some VAT type has in force
// at the header's date; a surcharge of 0 passes on the VAT rate alone. A
// header that does not exist passes. Percentages are compared at the four
// decimals they are stored with.
bool ComprobarIVADocumento(int Fichero, int Ano, const QString& Serie, int Codigo);

// The VAT types' periods with their surcharges, in code order: a run that
// checks many documents reads them once and checks each document on them.
struct TipoIVAPeriodos {
    PeriodoIVA Periodos[3];  // Valor is the VAT rate
    double Recargo[3] = {0, 0, 0};
};
std::vector<TipoIVAPeriodos> LeerTiposIVA();
bool ComprobarIVADocumento(int Fichero, int Ano, const QString& Serie, int Codigo,
                           const std::vector<TipoIVAPeriodos>& Tipos);

// Copies the period in force today (periods with VAT 0 skipped) into the
// display fields IGRID, RGRID, FIGRID and FFGRID of every VAT type; a type
// without one keeps what it showed.
void ActualizarIVAVigente();
// The same for a given day (yyyymmdd).
void ActualizarIVAVigente(int Hoy);

// Reads of data file 4 made by IVAFecha and IdTiendaIVAFecha since the
// program started (for the checks of the tests).
long LecturasTiposIVA();

}  // namespace vkt
