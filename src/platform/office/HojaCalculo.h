#pragma once
// A small writer of spreadsheet files (.xlsx): one sheet, cells by row and
// column from 0, texts, numbers and dates, a bold blue underlined heading
// style, column widths fitted to their contents. The file is written aside and
// put in place when complete, so a failure never leaves half a file.
#include <QString>
#include <QVariant>
#include <map>
#include <vector>

namespace vkt::office {

class THojaCalculo {
public:
    explicit THojaCalculo(QString NombreHoja = QStringLiteral("Hoja1"));
    // Heading: "Times New Roman" 10, blue, bold, underlined.
    void Escribir(int Fila, int Columna, const QVariant& Valor, bool Cabecera = false);
    // A formula ("=SUM(B2:B9)"). Only this call writes formulas: a text
    // written by Escribir stays a text even when it begins with "=".
    void EscribirFormula(int Fila, int Columna, const QString& Formula);
    // Writes the file; ErrorBD when it cannot be written (the old file, if
    // any, is kept).
    void Guardar(const QString& Fichero) const;
    int Filas() const { return filas_; }
    int Columnas() const { return columnas_; }

private:
    struct Celda {
        QVariant Valor;
        bool Cabecera = false;
        bool Formula = false;
    };
    QString hoja_;
    std::map<std::pair<int, int>, Celda> celdas_;
    int filas_ = 0, columnas_ = 0;
};

// A sheet name the file format admits: the characters []:*?/\ and control
// characters become "_", apostrophes at either end go, at most 31 characters
// stay; "Hoja1" for a name left empty. The writer cleans its name so.
QString NombreHojaValido(const QString& Nombre);

// The column letters of column n from 0: A ... Z, AA ...
QString LetraColumna(int Columna);

}  // namespace vkt::office
