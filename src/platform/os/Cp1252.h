#pragma once
// The single-byte Windows-1252 code page of the files the family shares
// (settings files, catalogues, plain-text print files). Our own table, so the
// bytes are the same on every machine whatever codecs Qt was built with.
//
// Bytes 0x00-0x7F and 0xA0-0xFF are the characters of the same number (0xFF is
// "ÿ", the item separator of many files); 0x80-0x9F follow the code page, and
// its five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// control characters U+0081, U+008D, U+008F, U+0090, U+009D, both ways, so
// every byte string decodes and encodes back unchanged.

#include <QByteArray>
#include <QString>

namespace vkt::os {

QString DecodificarCp1252(const QByteArray& bytes);

// Characters the code page lacks become "?" (one per character, a surrogate
// pair included).
QByteArray CodificarCp1252(const QString& texto);

// Whether every character of the text has a byte in the code page.
bool EsCodificableCp1252(const QString& texto);

}  // namespace vkt::os
