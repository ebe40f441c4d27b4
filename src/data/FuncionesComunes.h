#pragma once
// Small class-less routines that the forms and processes of every subsystem
// call: dates as yyyymmdd integers, the character filter of the bank files and
// file names, the height of a form on the current screen, splitting a text into
// fields and telling a natural person's tax id from a company's.

#include <QString>
#include <QStringList>

namespace vkt {

// The character filter: keeps the characters of class Clase (0 to 15; any
// other class keeps nothing). Classes 0, 1, 2, 4, 5, 6, 7 and 14 turn ASCII
// letters into capitals first; 6 and 7 trim the result and reduce every run of
// blanks to one; 15 replaces the Spanish accented vowels and eñe by their plain
// letters. When Longitud is not 0 a longer result is cut to its first Longitud
// characters and a shorter one is padded to Longitud: with "0" in front for
// classes 3 and 5, not at all for class 11, with blanks behind otherwise.
void FiltrarCaracteres(const QString& Texto, int Clase, int Longitud, QString& Resultado);
QString FiltrarCaracteres(const QString& Texto, int Clase, int Longitud);

// Days of month Mes (1 to 12) of year Ano; February has 29 in the leap years
// of the Gregorian calendar and 28 otherwise, also for year 0. A month outside
// 1 to 12 gives 0.
int DiasMes(int Mes, int Ano);

// Day, month and year of a yyyymmdd date; all 0 for the date 0.
void DescomponerFecha(int Fecha, int& Dia, int& Mes, int& Ano);

// Day of the week of a yyyymmdd date, 1 Monday to 7 Sunday. Counted from
// 1 January 1985; for a date before 1985 only its day and the months before it
// in its own year are counted.
int DiaSemana(int Fecha);

// Height in pixels of a form of layout type Tipo (0 to 15; any other gives 0)
// on a screen AlturaPantalla pixels high, with the ribbon (MenuoRibbon) or the
// menu layout of the main window.
int AlturaVentana(int Tipo, int Flag, int AlturaPantalla, bool MenuoRibbon);
// The same for the screen and layout of the application object (0 when there
// is none).
int AlturaVentana(int Tipo, int Flag);

// The fields of Texto separated by Separador (one character). With a quote
// character Comillas, separators inside quotes belong to the field and the
// quotes are dropped. Empty fields between separators are kept; a trailing
// separator adds no empty field.
void SepararCamposTexto(const QString& Texto, const QString& Separador, const QString& Comillas, QStringList& Lista);
QStringList SepararCamposTexto(const QString& Texto, const QString& Separador, const QString& Comillas = QString());

// True for the tax id of a natural person: it begins with a digit or with one
// of K, L, M, X, Y, Z (upper case).
bool EsPersonaFisica(const QString& NIF);

// True when the 2015 interface applies: for this program from version 15000
// on; any other application code, or no application object, gives true.
bool EsVersion2015();

}  // namespace vkt
