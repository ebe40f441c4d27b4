#pragma once
// The invoice of a works certification (data files 96 and 97): how much of
// the work done for a customer's works is charged at a date, the lines
// carrying the amounts to date, less the withholding and the certifications
// already issued for the same work. Printed on model 5 (line table on the
// reports "ModeloEstandar" and "FacturaEstandarRet"), model 17 (line table
// on "Modelo17", the totals written as rows) or model 18 (plain text for the
// workstation's form printer), from the print state of the invoice unit.
#include <QString>

#include "platform/report/Salida.h"

namespace vkt {

// What a certification adds to the invoice unit's print state; reset with
// it by each certification layout.
struct TEstadoCertificacion {
    bool CertificacionFacturada = false;  // NOFAC is not "*"
    int TipoRetencion = 0;                // APLRET: 1 before the base, 2 after it
    QString Referencia;                   // REF
};
TEstadoCertificacion& EstadoCertificacion();

// Prints certification (Obra, Codigo) on model Modelo, Copias complete runs.
// Salida: the screen, the printer, a PDF shown, e-mail to Mail with Asunto
// and Mensaje, the document's own preview, or a PDF file written into folder
// Mail under the name Asunto. Model 18 prints on the form printer whatever the
// output (it says so once for any other output). Other models, or Copias
// below 1, print nothing.
void ImprimirFacturaCertificacion(int Obra, int Codigo, int Modelo, int Copias, report::Salida Salida, const QString& Mail,
                                  const QString& Asunto, const QString& Mensaje);

// The layouts, one run each.
void ImprimirCertificacionModelo5(int Obra, int Codigo, report::Salida Salida, const QString& Mail, const QString& Asunto,
                                  const QString& Mensaje);
void ImprimirCertificacionModelo17(int Obra, int Codigo, report::Salida Salida, const QString& Mail, const QString& Asunto,
                                   const QString& Mensaje);
void ImprimirCertificacionModelo18(int Obra, int Codigo);

// Loads certification (Obra, Codigo), its customer's and bank's IBAN, its
// works, payment method, totals, withholding and VAT groups (every group with
// a base, packed) and the letterhead of record 1 of data file 16 into the
// print state just reset. A certification that is not found leaves the
// values of the reset; the letterhead is read in any case.
void CargarCabeceraCertificacion(int Obra, int Codigo);

// The mailed document's name: database prefix, "_", the work, "-" and the
// certification number padded with zeros to 8 digits.
QString NombreCorreoCertificacion(int Obra, int Codigo);

// The settings of model 17, keys of the installation's "INSTALLIMPRESOS"
// settings, empty by default: CERTIFICACION17_EMPRESA1 and
// CERTIFICACION17_EMPRESA2 (the two letterhead lines), CERTIFICACION17_CABECERA
// and CERTIFICACION17_MARCAAGUA (plain file names of pictures in the
// program's "\VKT\VKTGES\LOGOS" folder).

}  // namespace vkt
