#pragma once
// What the bank-file writers share: a fixed-layout record built field by
// field, where a value longer than its field marks the record as not
// fitting (the writers then refuse the whole file), and the write of a
// finished file aside and into place.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vkt {

class RegistroFijo {
public:
    // Appends a value that must fill exactly Ancho characters; a shorter one
    // is padded on the right with blanks, a longer one spoils the record.
    RegistroFijo& Campo(const QString& Valor, int Ancho);
    // The whole number zero-padded on the left to Ancho digits, never cut.
    RegistroFijo& Numero(qint64 Valor, int Ancho);
    // An amount as whole units in Enteros digits and its Decimales cent
    // digits; a negative amount or one that does not fit spoils the record.
    RegistroFijo& Cantidad(double Importe, int Enteros, int Decimales);
    RegistroFijo& Blancos(int Ancho) { return Campo(QString(), Ancho); }
    // The record padded with blanks to Largo; false (and nothing) when a
    // field did not fit or the fields run past Largo.
    bool Terminar(int Largo, QString& Linea) const;
    bool Cabe() const { return cabe_; }
    int Largo() const { return int(texto_.size()); }

private:
    QString texto_;
    bool cabe_ = true;
};

// The lines in Windows-1252 bytes, each ended by CR LF.
QByteArray LineasCp1252(const QStringList& Lineas);

// The text converted letter by letter to the letters banks read: an accented
// or diaeresis letter becomes its base letter ("Güell" -> "Guell", "ñ" ->
// "n"), "ß" becomes "ss", "ª" and "º" "a" and "o", a ligature its letters;
// every other character outside ASCII that has no Latin form is dropped, and
// so are the control characters (line breaks, tabs).
QString LetrasLatinas(const QString& Texto);

// The text converted by LetrasLatinas, then with the letters a to z in upper
// case ("Demostración" -> "DEMOSTRACION").
QString MayusculasAscii(const QString& Texto);

// An account as an IBAN is written in a file: without blanks, in capitals.
QString IBANLimpio(const QString& IBAN);
// An IBAN as IBANLimpio gives it: two letters of country, two check digits
// that make the whole number 1 modulo 97, then letters and digits up to 34
// characters in all (24 for a Spanish one, all digits).
bool IBANValido(const QString& IBAN);
// A BIC as ISO 9362 writes it: four letters of bank, two of country, two
// characters of place, optionally three of branch (8 or 11 in all).
bool BICValido(const QString& BIC);
// A date yyyymmdd that exists (years 1900 to 9999).
bool FechaValida(int Fecha);
// A 20-digit account code whose two control digits are right.
bool CCCValido(const QString& CCC);

}  // namespace vkt
