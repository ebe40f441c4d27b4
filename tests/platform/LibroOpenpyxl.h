/*
 * Hands a workbook file to a Python script in a child process, parses the JSON it prints and
 * answers lookups by sheet name and cell reference. The constructor does all the reading; the
 * lookups only walk the JSON kept in Datos, each one building on Hoja. A sheet, cell or column
 * that is not there gives an empty object, empty text or zero, not an error.
 */
#pragma once
// A workbook as another program reads it: openpyxl (Debian's python, where
// python3-openpyxl installs) dumps every sheet's cells with their look.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vkt::test {

// A missing interpreter makes the wait fail and a missing module makes the import exit with an
// error, so both give false.
inline bool HayOpenpyxl() {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

struct LibroOpenpyxl {
    QStringList Hojas;
    QString Activa;
    QJsonObject Datos;  // sheet -> {"celdas": {ref: {...}}, "anchos": {letters: width}}

    // A script that fails or passes 60 seconds is recorded as a non-fatal test failure. The
    // members then stay empty and the test goes on with the default answers.
    explicit LibroOpenpyxl(const QString& fichero) {
        // Cells without a value are left out unless bold. Colours not stored as RGB text come out
        // as null, and "anchos" has only columns with a width of their own.
        static const char* programa = R"(
import json, sys, openpyxl
def rgb(c):
    return c.rgb if c is not None and isinstance(c.rgb, str) else None
wb = openpyxl.load_workbook(sys.argv[1])
r = {"hojas": wb.sheetnames, "activa": wb.active.title, "datos": {}}
for ws in wb.worksheets:
    celdas = {}
    for fila in ws.iter_rows():
        for c in fila:
            f = c.font
            if c.value is None and not f.b:
                continue
            celdas[c.coordinate] = {
                "valor": type(c.value).__name__ + ":" + ("" if c.value is None else str(c.value)),
                "formato": c.number_format, "tipo": c.data_type, "negrita": bool(f.b), "cursiva": bool(f.i),
                "subrayado": bool(f.u), "tamano": f.sz, "color": rgb(f.color),
                "fondo": rgb(c.fill.fgColor) if c.fill.fill_type == "solid" else None,
                "horizontal": c.alignment.horizontal, "vertical": c.alignment.vertical}
    anchos = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
    r["datos"][ws.title] = {"celdas": celdas, "anchos": anchos, "filas": ws.max_row,
                            "seleccion": ws.sheet_view.selection[0].activeCell}
print(json.dumps(r))
)";
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(programa), fichero});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            ADD_FAILURE() << "openpyxl: " << p.readAllStandardError().toStdString();
            return;
        }
        const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        for (const auto& h : o[QStringLiteral("hojas")].toArray()) Hojas << h.toString();
        Activa = o[QStringLiteral("activa")].toString();
        Datos = o[QStringLiteral("datos")].toObject();
    }
    QJsonObject Hoja(const QString& hoja) const { return Datos[hoja].toObject(); }
    QJsonObject Propiedades(const QString& hoja, const QString& ref) const {
        return Hoja(hoja)[QStringLiteral("celdas")].toObject()[ref].toObject();
    }
    // "type:value" as python sees it ("float:1234.5", "datetime:2015-03-10
    // 00:00:00", "str:=SUM(A1:A2)"); "NoneType:" for an empty cell.
    std::string Celda(const QString& hoja, const QString& ref) const {
        const QJsonObject c = Propiedades(hoja, ref);
        // A bold cell without a value is in the JSON and already reads "NoneType:", so both kinds
        // of empty cell give the same text.
        return c.isEmpty() ? "NoneType:" : c[QStringLiteral("valor")].toString().toStdString();
    }
    std::string Formato(const QString& hoja, const QString& ref) const {
        return Propiedades(hoja, ref)[QStringLiteral("formato")].toString().toStdString();
    }
    // Zero when the column has no custom width.
    double Ancho(const QString& hoja, const QString& letras) const {
        return Hoja(hoja)[QStringLiteral("anchos")].toObject()[letras].toDouble();
    }
    int Filas(const QString& hoja) const { return Hoja(hoja)[QStringLiteral("filas")].toInt(); }
};

}  // namespace vkt::test
