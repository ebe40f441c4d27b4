/*
 * Lays out one sheet through libxlsxwriter from top to bottom: title, company lines and logo, the
 * bordered block of dates, then the table. The library takes rows and columns from 0, so row 13 in
 * a call is row 14 on the sheet. Cells and formats belong to the workbook and reach the disk when
 * it is closed, so everything must be set before workbook_close, the call that reports a failed
 * write.
 */
#include "platform/office/HojaTarifa.h"

#include <QFileInfo>
#include <xlsxwriter.h>

#include "platform/db/DataSet.h"

namespace vkt::office {

void EscribirHojaTarifa(const QString& Fichero, const DatosHojaTarifa& D) {
    lxw_workbook* libro = workbook_new(Fichero.toUtf8().constData());
    if (!libro) throw db::ErrorBD(QStringLiteral("No se puede crear el fichero %1").arg(Fichero));
    lxw_worksheet* hoja = workbook_add_worksheet(libro, "Tarifa personalizada");
    // Each call makes a new format owned by the workbook, so a caller may go on changing the one
    // it gets (red for the title, underline for the headings) without touching other cells.
    const auto formato = [&](int tamano, bool negrita) {
        lxw_format* f = workbook_add_format(libro);
        format_set_font_size(f, tamano);
        if (negrita) format_set_bold(f);
        return f;
    };
    lxw_format* titulo = formato(20, true);
    format_set_font_color(titulo, LXW_COLOR_RED);
    format_set_align(titulo, LXW_ALIGN_CENTER);
    worksheet_merge_range(hoja, 0, 0, 0, 8, D.Titulo.toUtf8().constData(), titulo);
    // At most five lines: k = 0 goes to row 2 and k = 4 to row 6, the last row of the logo's
    // block. Further lines are dropped and do not run on towards the dates.
    for (int k = 0; k < D.Empresa.size() && k < 5; ++k)
        worksheet_merge_range(hoja, lxw_row_t(2 + k), 2, lxw_row_t(2 + k), 8, D.Empresa[k].toUtf8().constData(),
                              formato(k == 0 ? 18 : 16, false));
    worksheet_merge_range(hoja, 2, 0, 6, 1, "", nullptr);
    if (!D.Logo.isEmpty() && QFileInfo(D.Logo).isFile()) worksheet_insert_image(hoja, 2, 0, D.Logo.toUtf8().constData());
    // The block of the dates with its border.
    for (int f = 8; f <= 11; ++f)
        for (int c = 0; c <= 8; ++c) {
            // A cell takes a single format and the edges differ by position, so each cell gets its
            // own: (8, 0) has a top and a left line, (9, 4) has none.
            lxw_format* b = workbook_add_format(libro);
            format_set_font_size(b, 10);
            format_set_bold(b);
            if (f == 8) format_set_top(b, LXW_BORDER_THIN);
            if (f == 11) format_set_bottom(b, LXW_BORDER_THIN);
            if (c == 0) format_set_left(b, LXW_BORDER_THIN);
            if (c == 8) format_set_right(b, LXW_BORDER_THIN);
            for (auto* borde : {&format_set_top_color, &format_set_bottom_color, &format_set_left_color,
                                &format_set_right_color})
                (*borde)(b, LXW_COLOR_RED);
            QString valor;
            if (c == 1 && f == 9) valor = D.LineaFecha;
            if (c == 1 && f == 10) valor = D.LineaValidez;
            // A blank cell still carries its format; skipping it would leave gaps in the border.
            if (valor.isEmpty())
                worksheet_write_blank(hoja, lxw_row_t(f), lxw_col_t(c), b);
            else
                worksheet_write_string(hoja, lxw_row_t(f), lxw_col_t(c), valor.toUtf8().constData(), b);
        }
    lxw_format* cabecera = formato(10, true);
    format_set_underline(cabecera, LXW_UNDERLINE_SINGLE);
    lxw_format* texto = formato(10, false);
    lxw_format* numero = formato(10, false);
    // The third section of this format shows a zero price as an empty cell.
    format_set_num_format(numero, kFormatoPrecioHoja);
    for (size_t c = 0; c < D.Columnas.size(); ++c) {
        worksheet_set_column(hoja, lxw_col_t(c), lxw_col_t(c), D.Columnas[c].Ancho, nullptr);
        worksheet_write_string(hoja, 13, lxw_col_t(c), D.Columnas[c].Titulo.toUtf8().constData(), cabecera);
    }
    // A row shorter than the columns leaves its last cells unwritten, and values past the last
    // column are ignored.
    for (size_t f = 0; f < D.Filas.size(); ++f)
        for (size_t c = 0; c < D.Columnas.size() && c < size_t(D.Filas[f].size()); ++c) {
            const QVariant& v = D.Filas[f][qsizetype(c)];
            const lxw_row_t fila = lxw_row_t(15 + f);
            switch (D.Columnas[c].Clase) {
            // A value that does not convert becomes 0 here and is shown as 0, while in a Numero
            // column the format hides it.
            case DatosHojaTarifa::Columna::Entero: worksheet_write_number(hoja, fila, lxw_col_t(c), v.toLongLong(), texto); break;
            case DatosHojaTarifa::Columna::Numero: worksheet_write_number(hoja, fila, lxw_col_t(c), v.toDouble(), numero); break;
            case DatosHojaTarifa::Columna::Texto:
                worksheet_write_string(hoja, fila, lxw_col_t(c), v.toString().toUtf8().constData(), texto);
                break;
            }
        }
    // Closing also frees the workbook, whatever it returns, so libro and its formats must not be
    // used after this.
    if (workbook_close(libro) != LXW_NO_ERROR)
        throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1").arg(Fichero));
}

}  // namespace vkt::office
