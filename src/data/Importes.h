#pragma once
// Amounts in the currency of the application: rounding to its precision and
// the text of an amount for screens and prints. The currency is the
// application object's Moneda; before that object exists amounts are euros.

#include <QString>

namespace vkt {

// Pesetas: whole units; euros: cents; halves away from zero. For euros the
// hundredths within 0.0001 below a half round up too, so amounts whose binary
// form lies just below a half cent (1.005, 2.675) reach the next cent.
double RedondearImporte(double Importe);

// The amount with the workstation's separators (os::Regional()): every
// digit of the amount (15 significant digits at most) and at most five
// decimals, cut; never "-0"; euros show at least two decimals (and more when the
// amount has them: 12.345 -> "12,345"); thousands separators when ConMiles.
// The amount is not rounded here.
void ImporteTexto(bool ConMiles, QString& Texto, double Importe);
QString ImporteTexto(bool ConMiles, double Importe);

}  // namespace vkt
