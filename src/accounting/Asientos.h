#pragma once
// The journal-entry writer of the accounting link: the next entry number, the
// closed-period test, the header with its whole-entry analytic line, each line
// with its analytic and works distribution, and the removal of an entry that
// is to be posted again. Tables 6, 7, 20, 25, 78 ... of the accounting
// application, 8000 added unless FicherosPropios.
//
// The routines open no transaction: the caller joins the accounting
// connection (ConexionContabilidad) to one unit of work around the removal,
// the header and every line of an entry, so that an error leaves nothing of
// it. Values are bound; period and series texts stay values whatever they hold.
#include <QString>
#include <QStringList>
#include <functional>

#include "accounting/RegistrosContables.h"

namespace vkt {
namespace db {
class TConexion;
}

// The connection of the accounting tables (that of table 6 or 8006).
// ErrorBD when the accounting database cannot be reached.
db::TConexion& ConexionContabilidad(bool FicherosPropios);

// The highest entry number of the period and series plus 1 (1 when none).
// Nothing is reserved: the header's insert (contab::InsertarCabecera) takes
// the number only if it is free.
int SiguienteAsiento(bool FicherosPropios, const QString& Periodo, const QString& Serie);

// Run with the period, series and number SiguienteAsiento has just drawn,
// before anything is written at it; empty unless a test plays another
// workstation there.
std::function<void(const QString& Periodo, const QString& Serie, int Documento)>& AlSacarNumeroAsiento();

// True when the period is closed (CER "*") or the month of Fecha is marked
// "*", or "P" for an invoice entry. A period that does not exist is open.
bool PeriodoCerrado(bool FicherosPropios, const QString& Periodo, int Fecha, bool AsientoFactura);

// The code of the first period (in code order) whose first and last days hold
// the date; empty when none.
QString BuscarPeriodo(bool FicherosPropios, int Fecha);

// Removes the entry (lines, income and expense register, records by DOC,
// analytic, due dates, works and justification lines, header). True, and
// nothing deleted, when it exists in a closed period or month; with
// Simulacion nothing is deleted and the answer is false. Only for the entry a
// document's link names: a number just drawn is never cleared, it is used
// only while free.
bool BorrarAsiento(bool FicherosPropios, const QString& Periodo, const QString& Serie, int Documento,
                   bool Simulacion);

// Checks and writes the header: 0 written (or, with Simulacion, checked),
// 1 no date, 2 no period, 3 closed, 4 no series, with the reason in
// TextoIncidencias. Periodo and Documento (when 0) are written back. A
// number drawn here and taken meanwhile by another workstation moves on to
// the next free one; a given number keeps its header.
int GrabarAsiento(bool FicherosPropios, RegistroMaestro& Maestro);

// Writes one line, creates its account when asked, and its analytic and works
// lines, numbered on from the header's counters.
void GrabarLineaAsiento(bool FicherosPropios, RegistroMaestro& Maestro, const RegistroDetalle& Detalle);

// Writes the two lines of an entry that moves the header's amount between two
// accounts: line 1 to the debit of Debe against Haber, line 2 to the credit of
// Haber against Debe, both with the header's date, concept and double mark.
void GrabarLineasTraspaso(bool FicherosPropios, RegistroMaestro& Maestro, const QString& Debe, const QString& Haber);

// ---- shared with the invoice posting ----
namespace contab {
inline constexpr const char* kSinFecha = "No se ha indicado la fecha";
inline constexpr const char* kSinPeriodo = "El documento no se puede incluir en ningún periodo contable";
inline constexpr const char* kCerrado = "El periodo contable o el mes está cerrado";
inline constexpr const char* kSinSerie = "No se ha indicado la serie";
// An amount as the value text of the data access layer.
QString Real(double x);
QString Marca(bool b);  // "*" or empty
QString Doble(bool b);  // "*" or one blank
// Inserts the header key (period, series, number) into the entry-header
// table. With Nuevo the number is used only while free: one whose header or
// lines exist already, or that another workstation takes meanwhile, moves on
// to the next number. Otherwise an existing header is kept.
// Campos and Valores (one value per field, whole: a value may hold "ÿ") are
// the header's other fields, written in the same row (or, on a header kept,
// over it).
void InsertarCabecera(bool FicherosPropios, const QString& Periodo, const QString& Serie, int& Documento, bool Nuevo,
                      const QString& Campos = QString(), const QStringList& Valores = {});
// The write forms of the data access layer, checked, key values and field
// values as lists: ErrorBD naming the file and the key, with the engine's
// reason, when the engine did not write, so that the entry's unit of work
// rolls back. A record already there is kept by the insert.
void InsertarComprobado(int Fichero, const QStringList& Clave);
// Inserts one row of a table of the accounting application in one statement,
// as InsertarRegistroCampos does (key values by position, then the named
// fields, each converted as its column takes it), without the re-read a
// desktop table does after a change: the rows of an entry being written are
// not read back. A duplicate key is the engine's ErrorBD.
void InsertarFila(int Fichero, const QStringList& Clave, const QString& Campos, const QStringList& Valores);
void ModificarComprobado(int Fichero, const QStringList& Clave, const QString& Campos, const QStringList& Valores);
}  // namespace contab

}  // namespace vkt
