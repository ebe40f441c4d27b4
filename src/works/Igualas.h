#pragma once
// Service contracts ("igualas"): the contract lines of the customers (data
// file 116) billed in the months they name through sales delivery notes, each
// month delivered logged in data file 117 so that it is billed once.
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <vector>

namespace vkt {

namespace db {
class TTablaMemoria;
}

// What the date rules read of a contract line.
struct FechasIguala {
    int FechaInicio = 0;  // FECINI, yyyymmdd
    int FechaFin = 0;     // FECFIN, 0 open-ended
    int TipoDia = 0;      // TIPDIA: 1 first day, 2 last day, 3 day DiaFactura; any other counts as 1
    int DiaFactura = 0;   // DIAFAC
    std::array<bool, 12> Meses{};  // MES1..MES12 "*"
};

// Whether the line is due in month Mes of year Ano: its month is flagged and
// the first day of the month is within its validity.
bool IgualaVence(const FechasIguala& Linea, int Ano, int Mes);
// The billing day in that month: 1, the month's last day (TIPDIA 2) or
// DIAFAC (TIPDIA 3; 0 counts as 1, a day beyond the month's last is the last).
int DiaFacturacionIguala(int TipoDia, int DiaFactura, int Ano, int Mes);
// The billing date, yyyymmdd.
int FechaFacturacionIguala(int TipoDia, int DiaFactura, int Ano, int Mes);
// Whether a due line has not been delivered for that month yet.
bool IgualaPendiente(int Cliente, int Linea, int Ano, int Mes);

// The selection of the contract run and of its pending listing.
struct SeleccionIgualas {
    int Ano = 0;       // of the contracts
    int Mes = 0;
    QString Concepto;  // empty: every concept
    int Cliente = 0;   // 0: every customer
};

// One due and pending contract line with what its note needs of the line,
// the concept and the customer.
struct FilaIguala {
    int Cliente = 0, Linea = 0;
    QString Concepto, Titulo, Descripcion;
    double Precio = 0, Cantidad = 0, Total = 0;
    int TipoIVA = 0;
    int TipoDia = 0, DiaFactura = 0, Pago = 0;
    int Fecha = 0;  // billing date
    // the customer's
    QString Nombre, NIF, Direccion, Direccion2, Poblacion, Provincia, Telefono, Fax;
    QVariant Postal;
    int RegimenFiscal = 0, Representante = 0, PagoCliente = 0;
    double Comision = 0, Descuento = 0;
    bool NotaPorIguala = false;  // ALBIGU "*"
};

// The lines due in the month and not delivered for it, ordered by customer,
// billing option, billing day, payment method and line. Concept and customer
// reach the statement as bound values.
std::vector<FilaIguala> IgualasPendientes(const SeleccionIgualas& Seleccion);

// The contract run of one month into delivery notes of year Ano and series
// Serie, the first of them numbered Numero when it is free.
struct ProcesoIgualas {
    SeleccionIgualas Seleccion;
    int Ano = 0;
    QString Serie;
    int Numero = 0;
    // Called before each row with its progress text.
    std::function<void(const QString&)> Progreso;
};
struct ResultadoIgualas {
    int Notas = 0;
    int UltimoNumero = 0;  // the last number used, 0 when none
};
// Every row becomes a line of a note of its customer: the consecutive rows
// of one customer that share billing option, day and payment method share a
// note, unless the customer asks for one note per line. Each note and the log
// of its lines is one transaction; a line another workstation delivered
// meanwhile is left out. ErrorBD reaches the caller, with the notes written
// before it kept (in Resultado).
void GenerarAlbaranesIgualas(const ProcesoIgualas& Proceso, ResultadoIgualas& Resultado);

// ---- the price update ----

// The work table of the price update: row, customer, concept, title,
// contract line, previous price, percentage, new price and quantity.
extern const char* const kEspecificacionPrecios;
// Progress of a load: the row's text; false once the user cancelled.
using AvanceIgualas = std::function<bool(const QString&)>;
// Appends the service concepts (only Concepto when given), ordered by code,
// that the table does not hold yet, each with its price as previous and new
// price. False when cancelled (the rows loaded so far stay).
bool CargarTarifaGeneral(db::TTablaMemoria& Tabla, const QString& Concepto, const AvanceIgualas& Avance);
// The same for the contract lines (by concept and customer when given),
// ordered by customer, concept and line.
bool CargarTarifasClientes(db::TTablaMemoria& Tabla, const QString& Concepto, int Cliente, const AvanceIgualas& Avance);
// Every row: POR the percentage and PRE the previous price raised by it,
// rounded by the currency.
void IncrementarPrecios(db::TTablaMemoria& Tabla, double Porcentaje);
// Writes the new prices: type 1 the concepts' PRE, type 2 the contract
// lines' PRE and TOT (from their quantity at this moment; a line deleted
// meanwhile is skipped). One transaction: all of them or none.
void ActualizarPreciosIgualas(db::TTablaMemoria& Tabla, int Tipo, const std::function<void(const QString&)>& Progreso = {});

// The commission a contract note carries: the nearest whole number, halves
// to even.
int ComisionEntera(double Comision);

}  // namespace vkt
