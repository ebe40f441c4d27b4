#pragma once
// Dates, times and month names, due dates of payment terms, and two routines
// that wait while the windows stay alive (moving a file between folders, a
// pause of some seconds).
//
// A date is year * 10000 + month * 100 + day (0: no date); a month of a year
// is year * 100 + month, a day of a year month * 100 + day; times of day and
// durations are minutes. Texts come back in the last parameter, which is
// overwritten; every routine also has a form returning the text.

#include <QString>

namespace vkt {

// Splits a date; returns the day. 0 gives zeros.
int SepararFecha(int Fecha, int& Dia, int& Mes, int& Ano);
void DescomponerMesDia(int Valor, int& Dia, int& Mes);
void DescomponerAnoMes(int Valor, int& Mes, int& Ano);

// A date whose day went one past its month (or down to 0) after a day was
// added or taken, brought back into the calendar: day 32 of December is
// 1 January of the next year, day 0 of March the last day of February. A valid
// date, 0 and a date whose month is not 1 to 12 come back unchanged.
int AjustarFecha(int Fecha);

// Due date of a payment term: Dias days from Fecha (Fecha itself being the
// first of them), then moved to the first of the payment days Dia1, Dia2,
// Dia3 (in this order, 0 = none) that is at or after that day and exists in
// that month, looking into the following months when none does. 0 when Fecha
// or Dias is 0. A payment day outside 0 to 31, a negative Dias or a Fecha that
// is not a date are refused with vkt::db::ErrorBD.
int CalcularVencimiento(int Dias, int Fecha, int Dia1, int Dia2, int Dia3);

// "dd/mm/yyyy"; empty for 0.
void FechaTexto(QString& Texto, double Fecha);
QString FechaTexto(double Fecha);

// "5 de Marzo de 2015"; empty for 0.
void FechaTextoLargo(int Fecha, QString& Texto);
QString FechaTextoLargo(int Fecha);

// "hh:mmh" (hours with at least two digits, a "-" in front of a negative
// value, fractions of a minute dropped); empty for 0.
void MinutosHoraTexto(QString& Texto, double Minutos);
QString MinutosHoraTexto(double Minutos);

// The Spanish name of the month, capitalised ("Marzo"); in capitals when
// Opcion is 1; empty for a month outside 1 to 12.
void NombreMes(int Mes, int Opcion, QString& Texto);
QString NombreMes(int Mes, int Opcion);

// The name of the month in lower case in a language: 0 or 1 Spanish,
// 2 Catalan, 3 Galician, 4 Basque, 5 Spanish three-letter abbreviation; in
// capitals (letters a to z only) when Opcion is 1. Empty for a month outside
// 1 to 12 or a language outside 0 to 5.
void NombreMesIdioma(int Mes, int Opcion, int Idioma, QString& Texto);
QString NombreMesIdioma(int Mes, int Opcion, int Idioma);

// Copies the file NombreOrigen of CarpetaOrigen to CarpetaDestino under
// NombreDestino, or, when both folders are the same text and Copiar is not
// set, renames it there. The folders are paths of the program (Windows paths
// or paths of this machine); the names must be plain file names (refused
// with vkt::db::ErrorBD otherwise). The copy replaces the destination whole
// or not at all. Result: 0 done, 1 no source folder, 2 no destination folder,
// 3 no source file, 4 the copy or the change of name failed.
int TrasladarFichero(const QString& CarpetaOrigen, const QString& NombreOrigen, const QString& CarpetaDestino,
                     bool Copiar, const QString& NombreDestino);

// Waits n seconds while the pending events of the program are processed
// (at least once; n <= 0 returns after that).
void EsperarSegundos(int n);

}  // namespace vkt
