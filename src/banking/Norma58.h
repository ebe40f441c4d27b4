#pragma once
// The CSB norm 58 remittance file (advance of the collection of customer
// receipts): 162-character records, one presenter, one ordering party, one
// individual record per receipt with its optional records, and the two total
// records. One file is written at a time, from the presenter header to the
// general total, by one caller: the writer keeps the open file, the
// presenter's tax id and suffix and the running totals between the calls.
//
// The records are kept until the general total writes them aside and puts
// the file in place of the old one: a failed or refused record leaves no
// partial file and an older file of that name whole. A value that does not fit its field (a remittance number
// of more than five digits in the name, an amount above 99,999,999.99, a
// negative amount, a count of more than ten digits) refuses the record, so no
// record of another length is ever written.
#include <QString>
#include <array>

namespace vkt {

struct TDatosGenerales {
    QString BaseDatos;
    int FechaRemesa = 0;  // yyyymmdd
    int NumeroRemesa = 0;
};

struct TCabeceraPresentador {
    int Fecha = 0;
    QString Nif, Nombre, CCC, Poblacion, Postal;
};

struct TCabeceraOrdenante {
    int Fecha = 0;
    QString Nif, Nombre, CCC, CodigoINE;
};

struct TIndividualObligatorio {
    int Codigo = 0;
    QString Nombre, CCC, Serie;
    int Factura = 0, Recibo = 0;
    double Importe = 0;
    QString CodigoDev;
    int FechaVto = 0;
    std::array<QString, 16> Conceptos;
    QString Domicilio, Postal, Poblacion;
};

struct TRegistroDomicilio {
    QString Domicilio, Plaza;
    int CodigoPostal = 0;
    QString Localidad;
    int CodigoProv = 0, FechaOrigen = 0;
};

void InicializarNorma58(TDatosGenerales& Generales, TCabeceraPresentador& Presentador, TCabeceraOrdenante& Ordenante,
                        TRegistroDomicilio& Domicilio);
void InicializarIndividualNorma58(TIndividualObligatorio& Individual);
// Ruta (a folder ending with "/" or "\"; empty: the drive "A:") + BaseDatos +
// the number in 5 digits + "." + Extension (".TXT" when empty); an existing
// file of that name is replaced without asking once the file is complete.
bool CabeceraPresentadorNorma58(const TDatosGenerales& Generales, const TCabeceraPresentador& Presentador,
                                const QString& Ruta, int Sufijo, const QString& Extension, int Moneda);
bool CabeceraOrdenanteNorma58(const TCabeceraOrdenante& Ordenante, int Moneda);
bool IndividualNorma58(const TCabeceraOrdenante& Ordenante, const TCabeceraPresentador& Presentador,
                       const TIndividualObligatorio& Individual, int Moneda);
bool TotalOrdenanteNorma58(int Moneda);
// Writes the general total and puts the file in place.
bool TotalGeneralNorma58(int Moneda);

// The full name of the file of the last presenter header.
QString FicheroNorma58();
// Why the last operation that returned false failed.
QString MotivoNorma58();

}  // namespace vkt
