/*
 * Holds one sheet in memory as sparse cells and writes one or several sheets to an .xlsx file
 * through libxlsxwriter. Writing and formatting calls reach their cell through Posicion, which
 * checks the limits and grows the sheet's extent. A cell keeps its value and an index into the
 * sheet's list of looks, so the two can be set in either order. Saving builds an Escritor for the
 * whole workbook, which turns each cell into a library call and shares formats between sheets. The
 * result goes to a temporary file that replaces the destination only once it is complete.
 */
#include "platform/office/HojaCalculo.h"

#include <xlsxwriter.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <algorithm>

#include "platform/db/DataSet.h"

namespace vkt::office {

// Works on code points, so a character outside the basic plane counts once towards the 31 and is
// not cut in half. Control characters also become "_". A blank result gives "Hoja1"; otherwise
// outer spaces are kept, since the trim only serves the test.
QString NombreHojaValido(const QString& Nombre) {
    // The file format admits up to 31 characters, none of []:*?/\, and no
    // apostrophe at either end.
    QList<uint> letras;
    for (uint c : Nombre.toUcs4()) {
        if (c < 0x20 || QStringLiteral("[]:*?/\\").contains(QChar(c))) c = '_';
        letras << c;
    }
    while (!letras.isEmpty() && letras.front() == '\'') letras.removeFirst();
    // The cut comes before the trailing apostrophes are removed because it can leave one at the
    // end: with an apostrophe as character 31 of 40, the name ends up with 30 characters.
    if (letras.size() > 31) letras = letras.mid(0, 31);
    while (!letras.isEmpty() && letras.back() == '\'') letras.removeLast();
    const QString r = QString::fromUcs4(reinterpret_cast<const char32_t*>(letras.constData()), letras.size());
    return r.trimmed().isEmpty() ? QStringLiteral("Hoja1") : r;
}

THojaCalculo::THojaCalculo(QString NombreHoja) : hoja_(NombreHojaValido(NombreHoja)) {}

// Creates the cell when it is absent, so lookups that must not add cells use find instead. The
// check comes first: a position outside the .xlsx limits throws with nothing changed. Positions
// count from 0 and the message from 1. The extent only grows here; Vaciar does not reduce it.
THojaCalculo::Celda& THojaCalculo::Posicion(int Fila, int Columna) {
    if (Fila < 0 || Columna < 0 || Fila >= 1048576 || Columna >= 16384)
        throw db::ErrorBD(QStringLiteral("Celda fuera de la hoja: fila %1, columna %2").arg(Fila + 1).arg(Columna + 1));
    filas_ = std::max(filas_, Fila + 1);
    columnas_ = std::max(columnas_, Columna + 1);
    return celdas_[{Fila, Columna}];
}

// The look set by Formatear survives a new value, but with Cabecera true the heading format is
// used in its place when saving.
void THojaCalculo::Escribir(int Fila, int Columna, const QVariant& Valor, bool Cabecera) {
    Celda& c = Posicion(Fila, Columna);
    c.Valor = Valor;
    c.Cabecera = Cabecera;
    c.Formula = false;
}

void THojaCalculo::EscribirFormula(int Fila, int Columna, const QString& Formula) {
    Celda& c = Posicion(Fila, Columna);
    c.Valor = Formula;
    c.Formula = true;
}

// The entry stays with its look and heading mark, so an emptied cell is still written as a
// formatted blank. A position without a cell is left alone, with no range check.
void THojaCalculo::Vaciar(int Fila, int Columna) {
    const auto i = celdas_.find({Fila, Columna});
    if (i == celdas_.end()) return;
    i->second.Valor = QVariant();
    i->second.Formula = false;
}

QVariant THojaCalculo::Valor(int Fila, int Columna) const {
    const auto i = celdas_.find({Fila, Columna});
    return i == celdas_.end() ? QVariant() : i->second.Valor;
}

bool THojaCalculo::EsFormula(int Fila, int Columna) const {
    const auto i = celdas_.find({Fila, Columna});
    return i != celdas_.end() && i->second.Formula;
}

// A negative index marks a cell that never had a look; it gives the default one, as an absent cell
// does.
TFormatoCelda THojaCalculo::Formato(int Fila, int Columna) const {
    const auto i = celdas_.find({Fila, Columna});
    return i == celdas_.end() || i->second.Formato < 0 ? TFormatoCelda() : formatos_[size_t(i->second.Formato)];
}

void THojaCalculo::Formatear(int Fila, int Columna, const TFormatoCelda& Formato) {
    Celda& c = Posicion(Fila, Columna);
    // Few distinct looks in a sheet: each is kept once.
    const auto i = std::find(formatos_.begin(), formatos_.end(), Formato);
    // The index is taken before the list grows. With three looks stored and no match, the search
    // ends at 3, which is exactly where push_back puts the new one.
    c.Formato = int(i - formatos_.begin());
    if (i == formatos_.end()) formatos_.push_back(Formato);
}

// A column out of range is ignored, not an error as in Posicion. Setting a width does not grow the
// sheet's extent.
void THojaCalculo::AnchoColumna(int Columna, double Ancho) {
    if (Columna < 0 || Columna >= 16384) return;
    anchos_[Columna] = Ancho;
}

// 0 means that no width was set, and saving then works one out from the contents.
double THojaCalculo::Ancho(int Columna) const {
    const auto i = anchos_.find(Columna);
    return i == anchos_.end() ? 0 : i->second;
}

void THojaCalculo::Seleccionar(int Fila, int Columna) { seleccion_ = {Fila, Columna}; }

// Letters have no zero digit, hence the n - 1 at each step. Column 25 gives "Z"; column 26 starts
// with n = 27, yields "A", goes on with n = 1 and yields "A" again: "AA".
QString LetraColumna(int Columna) {
    QString r;
    for (int n = Columna + 1; n > 0; n = (n - 1) / 26) r.prepend(QChar(u'A' + (n - 1) % 26));
    return r;
}

// Writes the sheets of one workbook; the formats of the file are made once
// per distinct look.
struct THojaCalculo::Escritor {
    lxw_workbook* Libro;
    lxw_format* Cabecera = nullptr;
    std::map<QString, lxw_format*> Formatos;  // by look and number format

    static lxw_color_t Color(int c) { return lxw_color_t(c & 0xFFFFFF); }

    // The library's formats belong to the workbook and are freed with it. The number format goes
    // last in the key because it is free text and could contain the separator.
    lxw_format* FormatoDe(const TFormatoCelda& f, const QString& numero) {
        const QString clave = QStringLiteral("%1%2%3|%4|%5|%6|%7|%8|")
                                  .arg(int(f.Negrita)).arg(int(f.Cursiva)).arg(int(f.Subrayado)).arg(f.Tamano)
                                  .arg(f.ColorLetra).arg(f.ColorFondo).arg(int(f.AlineacionH) * 10 + int(f.AlineacionV)) +
                              numero;
        auto& r = Formatos[clave];
        if (r) return r;
        r = workbook_add_format(Libro);
        if (f.Negrita) format_set_bold(r);
        if (f.Cursiva) format_set_italic(r);
        if (f.Subrayado) format_set_underline(r, LXW_UNDERLINE_SINGLE);
        if (f.Tamano > 0) format_set_font_size(r, f.Tamano);
        // Negative means no colour chosen; 0 is a real colour and must pass the test.
        if (f.ColorLetra >= 0) format_set_font_color(r, Color(f.ColorLetra));
        if (f.ColorFondo >= 0) {
            format_set_pattern(r, LXW_PATTERN_SOLID);
            format_set_bg_color(r, Color(f.ColorFondo));
        }
        switch (f.AlineacionH) {
        case TFormatoCelda::Horizontal::Izquierda: format_set_align(r, LXW_ALIGN_LEFT); break;
        case TFormatoCelda::Horizontal::Centro: format_set_align(r, LXW_ALIGN_CENTER); break;
        case TFormatoCelda::Horizontal::Derecha: format_set_align(r, LXW_ALIGN_RIGHT); break;
        default: break;
        }
        switch (f.AlineacionV) {
        case TFormatoCelda::Vertical::Arriba: format_set_align(r, LXW_ALIGN_VERTICAL_TOP); break;
        case TFormatoCelda::Vertical::Centro: format_set_align(r, LXW_ALIGN_VERTICAL_CENTER); break;
        case TFormatoCelda::Vertical::Abajo: format_set_align(r, LXW_ALIGN_VERTICAL_BOTTOM); break;
        default: break;
        }
        if (!numero.isEmpty()) format_set_num_format(r, numero.toUtf8().constData());
        return r;
    }

    void Hoja(const THojaCalculo& h, bool activa) {
        const QByteArray nombre = h.hoja_.toUtf8();
        lxw_worksheet* hoja = workbook_add_worksheet(Libro, nombre.constData());
        // The library refuses a name already used in the workbook, ignoring case, so two sheets
        // with the same name end here. GuardarLibro cleans up after the exception.
        if (!hoja) throw db::ErrorBD(QStringLiteral("Nombre de hoja no válido: %1").arg(h.hoja_));
        if (activa) worksheet_activate(hoja);
        // Widths are in characters, starting from 8. Posicion keeps columnas_ above each column it
        // hands out, which keeps the indexing below within bounds.
        std::vector<int> anchos(size_t(h.columnas_), 8);
        for (const auto& [pos, c] : h.celdas_) {
            const auto [f, col] = pos;
            const TFormatoCelda* aspecto = c.Formato >= 0 ? &h.formatos_[size_t(c.Formato)] : nullptr;
            const QVariant& v = c.Valor;
            const int tipo = v.typeId();
            const bool fecha = tipo == QMetaType::QDate || tipo == QMetaType::QDateTime;
            lxw_format* formato = nullptr;
            // The heading format wins over the cell's own look. A date without a number format
            // gets dd/mm/yyyy, as the file stores dates as plain numbers and would show them so.
            if (c.Cabecera)
                formato = Cabecera;
            else if (aspecto)
                formato = FormatoDe(*aspecto, aspecto->FormatoNumero.isEmpty() && fecha ? QStringLiteral("dd/mm/yyyy")
                                                                                      : aspecto->FormatoNumero);
            else if (fecha)
                formato = FormatoDe(TFormatoCelda(), QStringLiteral("dd/mm/yyyy"));
            QString texto;
            // Formulas and empty cells leave the loop early and do not count for the column width.
            if (c.Formula) {
                const QByteArray t = v.toString().toUtf8();
                worksheet_write_formula(hoja, lxw_row_t(f), lxw_col_t(col), t.constData(), formato);
                continue;
            }
            if (!v.isValid() || v.isNull()) {
                if (formato) worksheet_write_blank(hoja, lxw_row_t(f), lxw_col_t(col), formato);
                continue;
            }
            // Numbers are stored as doubles, so integers beyond 2^53 are rounded: 9007199254740993
            // becomes 9007199254740992. Types not listed here, booleans included, are written as
            // text.
            if (tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::Double ||
                tipo == QMetaType::UInt || tipo == QMetaType::ULongLong || tipo == QMetaType::Float) {
                worksheet_write_number(hoja, lxw_row_t(f), lxw_col_t(col), v.toDouble(), formato);
                texto = v.toString();
            } else if (fecha) {
                const QDateTime dt = tipo == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
                lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(),
                               dt.time().minute(), double(dt.time().second())};
                worksheet_write_datetime(hoja, lxw_row_t(f), lxw_col_t(col), &d, formato);
                // Only its ten characters matter: they stand for the date as shown and give a
                // width of 12.
                texto = QStringLiteral("00/00/0000");
            } else {
                texto = v.toString();
                const QByteArray t = texto.toUtf8();
                worksheet_write_string(hoja, lxw_row_t(f), lxw_col_t(col), t.constData(), formato);
            }
            // Two characters of margin, 80 at most: a text of 3 leaves the column at 8, one of 20
            // asks for 22, one of 200 gets 80.
            anchos[size_t(col)] = std::max(anchos[size_t(col)], std::min(int(texto.size()) + 2, 80));
        }
        for (int col = 0; col < h.columnas_; ++col)
            if (!h.anchos_.count(col))
                worksheet_set_column(hoja, lxw_col_t(col), lxw_col_t(col), anchos[size_t(col)], nullptr);
        // Widths set by the caller replace the computed ones and may lie beyond the last used
        // column.
        for (const auto& [col, ancho] : h.anchos_)
            worksheet_set_column(hoja, lxw_col_t(col), lxw_col_t(col), ancho, nullptr);
        // Protected without a password and with the library's default permissions.
        if (h.protegida_) worksheet_protect(hoja, nullptr, nullptr);
        if (h.seleccion_.first >= 0)
            worksheet_set_selection(hoja, lxw_row_t(h.seleccion_.first), lxw_col_t(h.seleccion_.second),
                                    lxw_row_t(h.seleccion_.first), lxw_col_t(h.seleccion_.second));
    }
};

void THojaCalculo::Guardar(const QString& Fichero) const { GuardarLibro({this}, 0, Fichero); }

// For "lista.xlsx" the new workbook is built in "lista.xlsx.tmp", and the previous file waits as
// "lista.xlsx.old" during the exchange. A failure throws ErrorBD after removing the temporary
// file.
void THojaCalculo::GuardarLibro(const std::vector<const THojaCalculo*>& Hojas, int Activa, const QString& Fichero) {
    const QString destino = QFileInfo(Fichero).absoluteFilePath();
    const QString aparte = destino + QStringLiteral(".tmp");
    QFile::remove(aparte);
    const QByteArray ruta = QFile::encodeName(aparte);
    lxw_workbook* libro = workbook_new(ruta.constData());
    if (!libro) throw db::ErrorBD(QStringLiteral("No se puede crear el fichero %1").arg(Fichero));
    Escritor e{libro, nullptr, {}};
    e.Cabecera = workbook_add_format(libro);
    format_set_font_name(e.Cabecera, "Times New Roman");
    format_set_font_size(e.Cabecera, 10);
    format_set_font_color(e.Cabecera, LXW_COLOR_BLUE);
    format_set_bold(e.Cabecera);
    format_set_underline(e.Cabecera, LXW_UNDERLINE_SINGLE);
    try {
        for (size_t i = 0; i < Hojas.size(); ++i) e.Hoja(*Hojas[i], int(i) == Activa);
    } catch (...) {
        // Closing frees the workbook but also writes its file, so the removal has to come after
        // it.
        workbook_close(libro);
        QFile::remove(aparte);
        throw;
    }
    const lxw_error error = workbook_close(libro);
    if (error != LXW_NO_ERROR) {
        QFile::remove(aparte);
        throw db::ErrorBD(
            QStringLiteral("No se puede grabar el fichero %1: %2").arg(Fichero, QString::fromUtf8(lxw_strerror(error))));
    }
    // QFile::rename does not overwrite, so an earlier ".old" must go before the current file can
    // take that name.
    QFile::remove(destino + QStringLiteral(".old"));
    const bool habia = QFileInfo::exists(destino);
    if (habia && !QFile::rename(destino, destino + QStringLiteral(".old"))) {
        QFile::remove(aparte);
        throw db::ErrorBD(QStringLiteral("No se puede sustituir el fichero %1").arg(Fichero));
    }
    if (!QFile::rename(aparte, destino)) {
        // Puts the previous file back under its name, so a failed exchange leaves the user's
        // document as it was.
        if (habia) QFile::rename(destino + QStringLiteral(".old"), destino);
        QFile::remove(aparte);
        throw db::ErrorBD(QStringLiteral("No se puede grabar el fichero %1").arg(Fichero));
    }
    if (habia) QFile::remove(destino + QStringLiteral(".old"));
}

}  // namespace vkt::office
