#pragma once
// Two small routines of the listing subsystem that the data layer needs too:
// filtering the characters of a typed code and the length of a month.

#include <QString>

namespace vkt {

// Keeps only the characters of one class:
//   2  letters a-z are turned into capitals, then 0-9 and A-Z are kept;
//   3  0-9 are kept;
//   any other class keeps the text as it is (only the length rule applies).
// When Longitud is not 0 a longer result is cut to its first Longitud
// characters and a shorter one is padded to Longitud: with "0" in front for
// classes 3 and 5, not at all for class 11, with blanks behind otherwise.
void FiltrarCaracteres(const QString& Texto, int Clase, int Longitud, QString& Resultado);
QString FiltrarCaracteres(const QString& Texto, int Clase, int Longitud);

// Days of month Mes (1 to 12) of year Ano; February has 29 in the leap years
// of the Gregorian calendar and 28 otherwise, also for year 0. A month outside
// 1 to 12 gives 0.
int DiasMes(int Mes, int Ano);

}  // namespace vkt
