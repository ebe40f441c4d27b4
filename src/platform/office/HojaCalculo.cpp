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

QString NombreHojaValido(const QString& Nombre) {
    // The file format admits up to 31 characters, none of []:*?/\, and no
    // apostrophe at either end.
    QList<uint> letras;
    for (uint c : Nombre.toUcs4()) {
        if (c < 0x20 || QStringLiteral("[]:*?/\\").contains(QChar(c))) c = '_';
        letras << c;
    }
    while (!letras.isEmpty() && letras.front() == '\'') letras.removeFirst();
    if (letras.size() > 31) letras = letras.mid(0, 31);
    while (!letras.isEmpty() && letras.back() == '\'') letras.removeLast();
    const QString r = QString::fromUcs4(reinterpret_cast<const char32_t*>(letras.constData()), letras.size());
    return r.trimmed().isEmpty() ? QStringLiteral("Hoja1") : r;
}

THojaCalculo::THojaCalculo(QString NombreHoja) : hoja_(NombreHojaValido(NombreHoja)) {}

void THojaCalculo::Escribir(int Fila, int Columna, const QVariant& Valor, bool Cabecera) {
    if (Fila < 0 || Columna < 0 || Fila >= 1048576 || Columna >= 16384)
        throw db::ErrorBD(QStringLiteral("Celda fuera de la hoja: fila %1, columna %2").arg(Fila + 1).arg(Columna + 1));
    celdas_[{Fila, Columna}] = {Valor, Cabecera};
    filas_ = std::max(filas_, Fila + 1);
    columnas_ = std::max(columnas_, Columna + 1);
}

void THojaCalculo::EscribirFormula(int Fila, int Columna, const QString& Formula) {
    Escribir(Fila, Columna, Formula);
    celdas_[{Fila, Columna}].Formula = true;
}

QString LetraColumna(int Columna) {
    QString r;
    for (int n = Columna + 1; n > 0; n = (n - 1) / 26) r.prepend(QChar(u'A' + (n - 1) % 26));
    return r;
}

void THojaCalculo::Guardar(const QString& Fichero) const {
    const QString destino = QFileInfo(Fichero).absoluteFilePath();
    const QString aparte = destino + QStringLiteral(".tmp");
    QFile::remove(aparte);
    const QByteArray ruta = QFile::encodeName(aparte);
    lxw_workbook* libro = workbook_new(ruta.constData());
    if (!libro) throw db::ErrorBD(QStringLiteral("No se puede crear el fichero %1").arg(Fichero));
    const QByteArray nombre = hoja_.toUtf8();
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nombre.constData());
    if (!hoja) {
        workbook_close(libro);
        QFile::remove(aparte);
        throw db::ErrorBD(QStringLiteral("Nombre de hoja no válido: %1").arg(hoja_));
    }
    lxw_format* cabecera = workbook_add_format(libro);
    format_set_font_name(cabecera, "Times New Roman");
    format_set_font_size(cabecera, 10);
    format_set_font_color(cabecera, LXW_COLOR_BLUE);
    format_set_bold(cabecera);
    format_set_underline(cabecera, LXW_UNDERLINE_SINGLE);
    lxw_format* fecha = workbook_add_format(libro);
    format_set_num_format(fecha, "dd/mm/yyyy");
    std::vector<int> anchos(size_t(columnas_), 8);
    for (const auto& [pos, c] : celdas_) {
        const auto [f, col] = pos;
        lxw_format* formato = c.Cabecera ? cabecera : nullptr;
        const QVariant& v = c.Valor;
        QString texto;
        const int tipo = v.typeId();
        if (c.Formula) {
            const QByteArray t = v.toString().toUtf8();
            worksheet_write_formula(hoja, lxw_row_t(f), lxw_col_t(col), t.constData(), formato);
            continue;
        }
        if (!v.isValid() || v.isNull()) {
            if (formato) worksheet_write_blank(hoja, lxw_row_t(f), lxw_col_t(col), formato);
            continue;
        }
        if (tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::Double ||
            tipo == QMetaType::UInt || tipo == QMetaType::ULongLong || tipo == QMetaType::Float) {
            worksheet_write_number(hoja, lxw_row_t(f), lxw_col_t(col), v.toDouble(), formato);
            texto = v.toString();
        } else if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime) {
            const QDateTime dt = tipo == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                           double(dt.time().second())};
            worksheet_write_datetime(hoja, lxw_row_t(f), lxw_col_t(col), &d, formato ? formato : fecha);
            texto = QStringLiteral("00/00/0000");
        } else {
            texto = v.toString();
            const QByteArray t = texto.toUtf8();
            worksheet_write_string(hoja, lxw_row_t(f), lxw_col_t(col), t.constData(), formato);
        }
        anchos[size_t(col)] = std::max(anchos[size_t(col)], std::min(int(texto.size()) + 2, 80));
    }
    for (int col = 0; col < columnas_; ++col)
        worksheet_set_column(hoja, lxw_col_t(col), lxw_col_t(col), anchos[size_t(col)], nullptr);
    const lxw_error e = workbook_close(libro);
    if (e != LXW_NO_ERROR) {
        QFile::remove(aparte);
        throw db::ErrorBD(QStringLiteral("No se puede grabar el fichero %1: %2").arg(Fichero, QString::fromUtf8(lxw_strerror(e))));
    }
    QFile::remove(destino + QStringLiteral(".old"));
    const bool habia = QFileInfo::exists(destino);
    if (habia && !QFile::rename(destino, destino + QStringLiteral(".old"))) {
        QFile::remove(aparte);
        throw db::ErrorBD(QStringLiteral("No se puede sustituir el fichero %1").arg(Fichero));
    }
    if (!QFile::rename(aparte, destino)) {
        if (habia) QFile::rename(destino + QStringLiteral(".old"), destino);
        QFile::remove(aparte);
        throw db::ErrorBD(QStringLiteral("No se puede grabar el fichero %1").arg(Fichero));
    }
    if (habia) QFile::remove(destino + QStringLiteral(".old"));
}

}  // namespace vkt::office
