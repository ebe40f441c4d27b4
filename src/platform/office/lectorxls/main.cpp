// vktxls: reads an .xls workbook with the binary format's library and writes
// its sheet names or one sheet's cells to standard output (CanalXls.h). The
// program runs it for every .xls it opens, so whatever a malformed file does
// to the library stays in this process.
#include <freexl.h>

#include <cstdio>
#include <cstdlib>

#include "platform/office/CanalXls.h"
#include "platform/os/LimitesHijo.h"

namespace c = vkt::office::canalxls;

namespace {

// Closing in the destructor covers every return of main, including the error returns after the
// open; the null test covers a return while no handle has been set.
struct Libro {
    const void* h = nullptr;
    ~Libro() {
        if (h) freexl_close(h);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) return c::kUso;
    // A workbook of the format never needs more than 2 GB.
    vkt::os::LimitarHijo(2);
    // Zero means that no sheet was asked for, and the names are listed. An explicit "0" is refused
    // below, so the two cases cannot be confused.
    long hoja = 0;
    if (argc == 3) {
        char* fin = nullptr;
        hoja = std::strtol(argv[2], &fin, 10);
        // The whole argument must be a number: "3x" leaves fin at the "x", and "" gives 0, below
        // the range. The upper bound lets hoja - 1 fit the unsigned short passed to the library.
        if (!fin || *fin || hoja < 1 || hoja > 65535) return c::kUso;
    }
    Libro l;
    if (freexl_open(argv[1], &l.h) != FREEXL_OK) return c::kNoEsLibro;
    unsigned int hojas = 0;
    if (freexl_get_info(l.h, FREEXL_BIFF_SHEET_COUNT, &hojas) != FREEXL_OK) return c::kNoEsLibro;
    std::FILE* s = stdout;
    std::fwrite(c::kCabecera, 1, sizeof c::kCabecera - 1, s);
    if (hoja == 0) {
        // The second bound keeps i within the unsigned short it is cast to.
        for (unsigned int i = 0; i < hojas && i < 65535; ++i) {
            const char* nombre = nullptr;
            if (freexl_get_worksheet_name(l.h, static_cast<unsigned short>(i), &nombre) != FREEXL_OK)
                return c::kNoEsLibro;
            std::fputc('H', s);
            c::Texto(s, nombre);
        }
    } else {
        // Sheets count from 1 here and from 0 in the library, so 3 selects index 2.
        if (static_cast<unsigned long>(hoja) > hojas ||
            freexl_select_active_worksheet(l.h, static_cast<unsigned short>(hoja - 1)) != FREEXL_OK)
            return c::kHojaIlegible;
        unsigned int filas = 0;
        unsigned short columnas = 0;
        if (freexl_worksheet_dimensions(l.h, &filas, &columnas) != FREEXL_OK) return c::kHojaIlegible;
        for (unsigned int f = 0; f < filas; ++f)
            for (unsigned short col = 0; col < columnas; ++col) {
                FreeXL_CellValue v;
                // A cell that cannot be read is left out and the rest of the sheet is still
                // written.
                if (freexl_get_cell_value(l.h, f, col, &v) != FREEXL_OK) continue;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    std::fputc('I', s);
                    c::Entero(s, f + 1);
                    c::Entero(s, col + 1u);
                    // The cast keeps the bits of a negative value: -1 goes out as 4294967295.
                    c::Entero(s, static_cast<uint32_t>(v.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    std::fputc('D', s);
                    c::Entero(s, f + 1);
                    c::Entero(s, col + 1u);
                    c::Doble(s, v.value.double_value);
                    break;
                // The library hands dates and times over as text, so they share the text record.
                // Empty text writes no record.
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (!v.value.text_value || !*v.value.text_value) break;
                    std::fputc('T', s);
                    c::Entero(s, f + 1);
                    c::Entero(s, col + 1u);
                    c::Texto(s, v.value.text_value);
                    break;
                default: break;
                }
            }
    }
    // The closing mark follows the last record, so output cut short by an early return lacks it.
    std::fputc('F', s);
    // Flushing first brings out errors of bytes still buffered; ferror also catches those of
    // earlier writes.
    return std::fflush(s) == 0 && !std::ferror(s) ? 0 : c::kNoEsLibro;
}
