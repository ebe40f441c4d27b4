#pragma once
// The plain text of a stored memo, as the memo control shows it: a plain memo
// is its own text; a memo stored as rich text ("{\rtf...") gives the text of
// its paragraphs without formatting codes. The data access layer reads and
// normalises memo fields through here.

#include <QString>

namespace vkt::ui {

// Whether a stored memo is rich text (it begins with "{\rtf", blanks before
// it allowed).
bool EsTextoRtf(const QString& Texto);

// The plain text of a rich-text document: groups, control words and symbols,
// paragraphs (\par, \line as line breaks "\n", \tab as a tab), \'hh bytes in
// Windows-1252, \uN characters with their \ucN fallbacks skipped. Destinations
// that hold no text of the document (font and colour tables, style sheets,
// document information, pictures, "\*" groups...) are skipped. The final
// paragraph mark adds no line break. Malformed input never fails: what can be
// read is returned.
QString TextoDeRtf(const QString& Rtf);

// The text of a stored memo as the memo control shows it: TextoDeRtf for rich
// text, the text unchanged otherwise.
QString TextoPlanoMemo(const QString& Almacenado);

}  // namespace vkt::ui
