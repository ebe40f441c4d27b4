#pragma once
// The client of the e-invoice signer VKTFIR: it starts the program with an
// argument vector (no shell), waits for its result file while the event loop
// runs, and reads the answer back into the request record.
//
// The signer lies under the program root: DiscoPrograma + RutaRaiz +
// "\VKTFIR\VKTFIR.EXE" (without the extension on this system). The
// password of a certificate file reaches it on its standard input (the item
// in its place is "-"), never on the command line. The wait and the margin
// after the result appears are settings of CONFIG.VKT, ESPERAFIRMADOR and
// MARGENFIRMADOR, in milliseconds (30000 and 1000 when not set).
#include <QString>

#include "einvoice/ProcesosFacturaE.h"

namespace vkt {

// Signs (or validates) Datos.FicheroXML; the outcome in the answer fields.
void FirmarFacturae(TDatosFirmaFacturaE& Datos);

// The holder's name of a certificate subject: the rest of its first "CN="
// item, without a leading "NOMBRE ".
void ExtraerNombreCertificado(const QString& Sujeto, QString& Nombre);

// Date (yyyymmdd) and time (minutes) of a date-time text of the signer
// ("Www Mmm dd hh:mm:ss GMT+hh:mm yyyy").
void FechaHoraFirmante(const QString& Texto, int& Fecha, int& Hora);

// The path of the signer program on this machine; empty when it is missing.
QString ProgramaFirmador();

}  // namespace vkt
