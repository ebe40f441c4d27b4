#pragma once
// The signed Facturae of an issued sales invoice: its records filled from
// the invoice (file 19), its lines (20), receipts (28), the customer (10)
// with its administrative centres (135) and the company's data, written with
// GenerarFicheroFacturae, signed by VKTFIR, and recorded on the invoice
// (FICEDI, FECEDI, MODFE, NOMFIR, FECVAL, SIFACE).
#include <QString>

#include "einvoice/ProcesosFacturaE.h"

namespace vkt {

// The base name of the files of an invoice: FBDatos + "_E_" + year + "_" +
// series + "_" + number.
QString NombreFacturae(int Ano, const QString& Serie, int Codigo);
// The folder of the issued files of a year: RutaFacturaeEmitidas + year (a
// Windows path, no separator added).
QString CarpetaFacturaeEmitidas(int Ano);

// Empties Errores and does the whole job; an empty list means the signed
// file exists and the invoice records it, or that Facturae is off or no
// certificate is configured. The new file is written and signed aside: until
// it is signed, the files the invoice had and its e-invoice fields stay as
// they were, whatever fails.
void GenerarFacturaeEmitida(int Ano, const QString& Serie, int Codigo, TErrores& Errores, bool Copia);

// 0 when the records were filled, 1 when the invoice does not exist.
int CargarDatosFacturaeEmitida(int Ano, const QString& Serie, int Codigo, TCabeceraXMLFacturaE& Cabecera,
                               TParteXMLFacturaE& Vendedor, TParteXMLFacturaE& Comprador,
                               TFacturasXMLFacturaE& Facturas);

}  // namespace vkt
