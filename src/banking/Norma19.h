#pragma once
// The CSB norm 19 remittance file (direct debits): 162-character records, a
// presenter and an ordering-party header, two records per remittance line and
// the two total records. The remittance form reads the saved remittance into
// DatosNorma19 and hands it here.
//
// The file is built whole and put in place of the old one only when complete.
// A line below zero, or an amount or count that does not fit its field,
// refuses the file; a line of zero is written.
#include <QString>
#include <vector>

namespace vkt {

struct LineaNorma19 {
    int Ano = 0;
    QString Serie;
    int Factura = 0, Recibo = 0, Cliente = 0;
    QString NombreCliente;
    double Importe = 0;
    QString CCC;  // the 20 digits of the debtor's account, or empty
    int FechaFactura = 0;
};

struct DatosNorma19 {
    QString NombreFichero;  // a path of this machine
    QString Nif;            // the company's, as stored
    QString Nombre;         // the company's, as stored
    int Sufijo = 0;
    QString CCC;  // the 20 digits of the creditor's account, or empty
    int FechaCreacion = 0, FechaCargo = 0;  // yyyymmdd
    bool Euros = true;
    std::vector<LineaNorma19> Lineas;
};

// The text with every "/", "." and "-" removed.
QString QuitarSeparadoresNIF(const QString& Texto);

// Writes the file; false with the reason in Motivo when refused or failed.
bool EscribirNorma19(const DatosNorma19& Datos, QString& Motivo);

}  // namespace vkt
