#pragma once
// Checks of the identifiers that Spanish business data carries (tax id, bank
// account code, IBAN, e-mail address) and amounts written in Spanish words.
// No state. Texts come back in a parameter passed by reference.

#include <QString>

namespace vkt {

// True when the tax id is wrong, with the reason in Mensaje; false when it is
// right or not checked (Mensaje empty). Only letters and digits count (lower
// case as upper case). A person's number typed short is completed: a short
// number ending in its letter gets "0" in front up to 9 characters, a number
// of up to 8 digits without letter becomes 8 digits and its letter. Texts
// beginning with two letters, or with a letter other than A-H, J, U and V,
// are not checked. A legal entity's seven characters must be digits; kinds
// C, D, F, G, J, U and V may end in the control digit or in its letter of
// "JABCDEFGHI". A letter or digit outside A-Z and 0-9 (Ñ, Ç, accented
// letters) makes the id wrong; blanks, dots and dashes are ignored.
bool ComprobarNIF(QString& NIF, QString& Mensaje);

// True when the 20-digit account code may be kept: empty, or its two control
// digits are right, or (with Preguntar) the user chose to keep a wrong one.
// A code that is not 20 digits is refused with a message.
bool ComprobarCCC(const QString& CCC, bool Preguntar);
bool ValidarCCC(const QString& CCC);

// The two IBAN check digits (2 to 98) of a Spanish account of 20 digits;
// 0 for a text that is not 20 digits.
int DigitosControlIBAN(const QString& CCC);

// The IBAN of a stored account field: a Spanish IBAN with only its letters
// and digits (24 characters), a foreign IBAN as stored, or "ES", the check
// digits and the 20 digits of a CCC. With Agrupar, in groups of four
// characters separated by one blank. Empty for an empty field.
void NormalizarIBAN(const QString& Cuenta, bool Agrupar, QString& IBAN);
QString NormalizarIBAN(const QString& Cuenta, bool Agrupar);

// The 20-digit CCC of a stored account field (a CCC or a Spanish IBAN);
// empty for a foreign IBAN. With Puntos as "bbbb.oooo.dd.nnnnnnnnnn".
void ExtraerCCC(const QString& Cuenta, bool Puntos, QString& CCC);
QString ExtraerCCC(const QString& Cuenta, bool Puntos);

// True when every character is "-", ".", "_", 0-9, A-Z or a-z (an empty text
// too).
bool ComprobarCaracteresEmail(const QString& Texto);

// True when the text has the form local part, "@", domain: no "..", a domain
// of at least 4 characters with a "." that is not its first, last or
// second-to-last character, and only the characters above in both parts.
bool ComprobarEmail(const QString& Texto);

// The amount (rounded by RedondearImporte) in Spanish words; "uno" is "un"
// before "mil" and "millones" ("veintiún mil"), the millions are masculine
// in both forms, and decimals below 10 say their zero ("coma cero cinco"). Opcion2 not 0: masculine
// numbers and " con " before the cents (the form the program uses); 0:
// feminine numbers and " coma ". Opcion1 1: all in capitals; otherwise the
// first letter only. Amounts of a billion (10^12) or more are refused with
// vkt::db::ErrorBD.
void ImporteEnLetra(int Opcion1, int Opcion2, QString& Texto, double x);
QString ImporteEnLetra(int Opcion1, int Opcion2, double x);

// Each letter "A" to "Z" replaced by its number 10 to 35 in decimal; every
// other character kept.
void LetrasANumeros(const QString& Texto, QString& Resultado);
QString LetrasANumeros(const QString& Texto);

// The SEPA creditor identifier of a company: "ES", two check digits, the
// business-code suffix and the tax id kept to its digits and capital letters.
// The check digits are ISO 7064 MOD 97-10 over that tax id (letters as 10 to
// 35) followed by "142800"; the suffix takes no part in them. B00000000 with
// suffix 000 gives ES81000B00000000.
void IdentificadorAcreedorSEPA(const QString& NIF, const QString& Sufijo, QString& Identificador);
QString IdentificadorAcreedorSEPA(const QString& NIF, const QString& Sufijo);

}  // namespace vkt
