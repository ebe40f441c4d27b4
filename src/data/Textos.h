#pragma once
// Text and number routines used everywhere in the program: cutting, padding
// and splitting texts, value lists separated by a character (usually "ÿ"),
// numbers with leading zeros, the rounding of the whole system (halves away
// from zero) and the number formats of screens, listings and fixed-layout
// files. No state, no data files.
//
// Positions are counted from 1. Most routines leave their result in the last
// parameter, which they overwrite; most have a form returning the value too.
// The decimal mark and the thousands separator are those of os::Regional(),
// except where a routine is given its own.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

namespace vkt {

// ---- texts ----

// Texto cut to n characters, or followed by blanks up to n.
void RellenarDerecha(const QString& Texto, int n, QString& Resultado);
QString RellenarDerecha(const QString& Texto, int n);

// The first n characters (empty when n <= 0).
void CopiaIzquierda(const QString& Texto, int n, QString& Resultado);
QString CopiaIzquierda(const QString& Texto, int n);

// n characters from position Desde (1 = first); with n = 0 up to the end.
// A position before 1 counts as 1; past the end, or a negative n, gives "".
void CopiaDesde(const QString& Texto, int Desde, int n, QString& Resultado);
QString CopiaDesde(const QString& Texto, int Desde, int n);

// Texto becomes n blanks / n copies of Caracter (what it held is dropped).
void AnadirEspacios(int n, QString& Texto);
void AnadirCaracteres(QChar Caracter, int n, QString& Texto);

// Texto without "/", "." and "-".
void QuitarSeparadores(const QString& Texto, QString& Resultado);
QString QuitarSeparadores(const QString& Texto);

// Every Buscado replaced by Nuevo, left to right, inserted text not scanned
// again. An empty Buscado changes nothing.
void ReemplazarTexto(const QString& Texto, const QString& Buscado, const QString& Nuevo, QString& Resultado);
QString ReemplazarTexto(const QString& Texto, const QString& Buscado, const QString& Nuevo);

// Ruta with a final "\" (an empty Ruta stays empty).
void AnadirBarraFinal(const QString& Ruta, QString& Resultado);
QString AnadirBarraFinal(const QString& Ruta);

// Items of a separated list: the separators, plus one when the text after
// the last one is not empty or ContarVacio is set.
int ContarElementos(const QString& Texto, const QString& Separador, bool ContarVacio = false);

// Item i (from 0) of a separated list; "" when there is none.
void ExtraerElemento(const QString& Texto, const QString& Separador, int i, QString& Resultado);
QString ExtraerElemento(const QString& Texto, const QString& Separador, int i);

// The items of a separated list; an empty piece after the last separator is
// no item. With a quote character (Comillas not empty) the quotes are removed
// and separators between an opening and a closing quote do not split.
void DividirElementos(const QString& Texto, const QString& Separador, const QString& Comillas, QStringList& Lista);
QStringList DividirElementos(const QString& Texto, const QString& Separador, const QString& Comillas = QString());

// Texto broken at blanks into exactly n entries of at most Ancho characters
// (unused entries empty; a word longer than Ancho is cut; what does not fit
// in n lines is dropped).
void DividirTextoLineas(const QString& Texto, int Ancho, int n, QStringList& Lineas);

// Puts a table alias ("A.") before the field of each term of a condition
// joined by " AND " / " OR " and parentheses. Quoted values are not parsed.
void AnteponerPrefijoCondicion(const QString& Condicion, const QString& Prefijo, QString& Resultado);
QString AnteponerPrefijoCondicion(const QString& Condicion, const QString& Prefijo);

// False for a null value, an integer 0 and a text that is empty after
// removing blanks; true otherwise (a real 0.0 included).
bool TieneValor(const QVariant& Valor);

// The items joined as a Spanish list ("2, 5 y 7"); beyond Maximo items the
// rest is counted ("2, 5, 7 y 4 más").
QString EnumerarTextos(const QStringList& Elementos, int Maximo = 10);

// ---- numbers ----

// The integer left-padded with "0" to n characters, cut to its first n when
// longer; n <= 0 gives the plain number. A negative number keeps its "-" in
// front of the zeros.
void NumeroConCeros(int Valor, int n, QString& Texto);
QString NumeroConCeros(int Valor, int n);

// Integer of a decimal text with optional sign (leading blanks allowed);
// 0 when empty, not an integer or out of range.
// A real written with "." or with the workstation's decimal mark; false when
// the text is empty or no number.
bool LeerReal(const QString& Texto, double& Valor);
// A 64-bit integer of the text; 0 when empty or no integer.
qlonglong ValorEnteroLargo(const QString& Texto);
int ValorEntero(const QString& Texto);

// Real of a text written with the system's decimal mark (optional sign and
// exponent); 0 when empty or not a number.
double ValorReal(const QString& Texto);

// A decimal of a web-service answer, written with "."; 0 when absent (null)
// or not a number.
double ValorDecimalSOAP(const QVariant& Valor);

// x rounded to n decimals (none when n <= 0), halves away from zero, on the
// decimal value the user sees: the shortest text that reads back as x is
// rounded digit by digit, so 1.005, 0.285 and 2.345 (all just below the half
// in binary) give 1.01, 0.29 and 2.35. A result of zero has no sign.
double Redondear(int n, double x);

// The smallest whole number at or above x.
int RedondearArriba(double x);

// x rounded to two decimals, split into its integer part (with sign) and its
// decimal digits as an integer (12.5 -> 12 and 50; 12.05 -> 12 and 5;
// 1.995 -> 2 and 0). A value whose integer part a 64-bit integer cannot hold
// (1e19, infinite, not a number) is refused with db::ErrorBD "Importe fuera
// de rango"; so is it by the helpers built on it (ImporteFormatoFijo).
void SepararDecimales(qint64& Entero, int& Decimales, double x);

// The number format of the program:
//  Decimales: digits after the mark (99: as many as the value has, at most
//    five); extra digits are dropped, not rounded.
//  Separador: "" the system's mark, "0" none, otherwise that text.
//  Miles: thousands separators in the integer part.
//  Ceros: the integer digits zero-padded (or cut) to that many characters.
// A text whose digits are all zeros carries no "-" (-0.001 with 2: "0,00").
void FormatearNumero(int Decimales, const QString& Separador, bool Miles, QString& Texto, int Ceros, double x);
QString FormatearNumero(int Decimales, const QString& Separador, bool Miles, int Ceros, double x);

// FormatearNumero with as many decimals as the value has / with n decimals
// (cut, not rounded; from 15 significant digits, so large amounts keep their
// cents), the system's mark, thousands separators and no zero padding.
// A text whose digits are all zeros never carries the "-".
void FormatearImporte(QString& Texto, double x);
QString FormatearImporte(double x);
void FormatearImporteDecimales(int n, QString& Texto, double x);
QString FormatearImporteDecimales(int n, double x);

// Digits of fixed width for files of fixed layout, no decimal mark: the
// amount rounded to cents, its integer part zero-padded to n characters
// (n - 1 after the character Signo for a negative amount), then d decimal
// digits (1234.5, n 8, d 2: "0000123450").
void ImporteFormatoFijo(int n, int d, QChar Signo, QString& Texto, double x);
QString ImporteFormatoFijo(int n, int d, QChar Signo, double x);

// An amount in pesetas as euros (x / 166.386 rounded to n decimals), with the
// system's mark, thousands separators when Miles, and the decimals completed
// to two (n = 2) or three (n = 3) digits.
void EurosDePesetasTexto(int n, bool Miles, QString& Texto, double x);
QString EurosDePesetasTexto(int n, bool Miles, double x);

// x in the general number format: fixed notation with at most `digitos`
// significant digits (correctly rounded), no trailing zeros, the given
// decimal mark; a value whose integer digits exceed `digitos` is written
// whole, rounded to units, and one below 0.00001 in magnitude as "0" (no
// exponent form ever, which none of the callers could read back).
QString FormatoGeneral(double x, int digitos, QChar marca);

// Inserts the separator between each group of three digits from the right.
QString AgruparMiles(const QString& digitos, QChar separador);

}  // namespace vkt
