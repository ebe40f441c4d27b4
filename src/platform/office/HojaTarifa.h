#pragma once
// The workbook of a customer's personal tariff: one sheet "Tarifa
// personalizada" with the title over A1:I1 (red, bold, 20), the company's
// lines in rows 3 to 7 over C:I beside the logo over A3:B7 (left out when the
// picture is missing), the dates in B10 and B11 inside a border over A9:I12,
// the column titles in row 14 and the lines from row 16.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace vkt::office {

struct DatosHojaTarifa {
    QString Titulo;
    QStringList Empresa;  // the company's lines, the first in size 18
    QString Logo;         // picture file; nothing when it does not exist
    QString LineaFecha, LineaValidez;
    struct Columna {
        QString Titulo;
        double Ancho = 10;  // characters
        enum Tipo { Texto, Entero, Numero } Clase = Texto;
    };
    std::vector<Columna> Columnas;
    std::vector<QVariantList> Filas;  // one value per column
};

// The number format of the price columns.
inline constexpr const char* kFormatoPrecioHoja = "##0.00;-##0.00;#";

// Writes the workbook; ErrorBD when it cannot be written.
void EscribirHojaTarifa(const QString& Fichero, const DatosHojaTarifa& Datos);

}  // namespace vkt::office
