#pragma once
// What the scanning program (vktescaner) writes on its standard output for
// the program that runs it. The scanner library and its drivers run in that
// separate process, so a driver that hangs or crashes costs that process only.
//
//   vktescaner --listar                          the scanners seen
//   vktescaner --escanear DISPOSITIVO [NOMBRE VALOR]...
//                                                one page from DISPOSITIVO
//                                                (empty: the first listed),
//                                                the options set in order
//
// The output is the header kCabecera and then records, each one tag byte and
// its fields, integers as 4 bytes little-endian, a text as its length and
// UTF-8 bytes:
//   'D' text text text text        a scanner: name, maker, model, kind
//   'P' integer                    a block read: bytes of the pass so far
//                                  (only for reads that gave bytes)
//   'I' format width height bytes  the page: format kGris (one byte a pixel)
//                                  or kColor (four, 0xffRRGGBB as a 32-bit
//                                  integer of the machine), rows without gaps
//   'E' integer text               no page: one of the codes below and why
//   'F'                            the end: output without it is incomplete
// Exit status 0 with complete output.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace vkt::device::canalescaner {

inline constexpr char kCabecera[] = "VKTESC1\n";
inline constexpr int kUso = 3;
inline constexpr uint32_t kGris = 1, kColor = 2;
// The codes of 'E'.
inline constexpr uint32_t kSinSistema = 1, kSinDispositivo = 2, kError = 3;
// The largest page the program takes: one side of it and all of its bytes.
inline constexpr uint32_t kLadoMaximo = 100000;
inline constexpr qint64 kBytesMaximos = qint64(1) << 30;

inline void Entero(QByteArray& s, uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    s.append(b, 4);
}

inline void Texto(QByteArray& s, const QString& t) {
    const QByteArray u = t.toUtf8();
    Entero(s, uint32_t(u.size()));
    s.append(u);
}

// The switch of the stand-in drivers of the tests: the scanning program
// reads the first block of a page and then hangs ("cuelga"), crashes
// ("revienta"), writes what no scan writes ("basura") or gets empty reads
// for ever ("vacio").
inline constexpr char kFalloPrueba[] = "VKT_ESCANER_FALLO";
// And the overall limit of a scan in seconds, for the tests that run the
// program as it is (the journeys): the program reads it at each scan.
inline constexpr char kLimitePrueba[] = "VKT_ESCANER_LIMITE";

}  // namespace vkt::device::canalescaner
