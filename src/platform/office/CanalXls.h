#pragma once
// What the .xls reader program (vktxls) writes on its standard output for
// the program that runs it: the binary format's library reads the file in
// that separate process, so a file that makes the library crash or hang
// costs that process only.
//
//   vktxls FICHERO      the names of the worksheets, in workbook order
//   vktxls FICHERO N    the cells of worksheet N (from 1) that hold something
//
// The output is the header kCabecera and then records, each one tag byte and
// its fields, integers as 4 bytes little-endian, a number as the 8 bytes of
// its IEEE double little-endian, a text as its length and UTF-8 bytes:
//   'H' text                       a worksheet's name
//   'I' row column integer         an integer cell (row and column from 1)
//   'D' row column double          a number cell
//   'T' row column text            a text, date or time cell
//   'F'                            the end: output without it is incomplete
// Exit status 0 with complete output; kNoEsLibro when the file is no
// workbook of the format, kHojaIlegible when the sheet cannot be read.
// Plain C++: the reader program is built without Qt.
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace vkt::office::canalxls {

inline constexpr char kCabecera[] = "VKTXLS1\n";
inline constexpr int kNoEsLibro = 1, kHojaIlegible = 2, kUso = 3;

inline void Entero(std::FILE* f, uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

inline void Texto(std::FILE* f, const char* t) {
    const size_t n = t ? std::strlen(t) : 0;
    Entero(f, static_cast<uint32_t>(n));
    if (n) std::fwrite(t, 1, n, f);
}

inline void Doble(std::FILE* f, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Entero(f, static_cast<uint32_t>(bits));
    Entero(f, static_cast<uint32_t>(bits >> 32));
}

}  // namespace vkt::office::canalxls
