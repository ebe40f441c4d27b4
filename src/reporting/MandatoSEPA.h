#pragma once
// The SEPA CORE direct-debit mandate as the forms that fill it see it. The
// mandate layout is drawn by the printing library, which sits above the
// banking and master forms, so it fills this hook at start-up; until then a
// mandate print is reported as not available.
#include <QString>
#include <functional>

#include "platform/report/Salida.h"

namespace vkt {

// The data of one mandate.
struct RMandatoImpresionSEPACORE {
    QString ReferenciaMandato;
    QString NifAcreedor;
    QString SufijoAcreedor;  // business code: the suffix of the creditor identifier
    QString NombreAcreedor;
    QString DireccionAcreedor;
    int PostalAcreedor = 0;  // 0 = none
    QString PoblacionAcreedor;
    QString ProvinciaAcreedor;
    QString PaisAcreedor;  // empty = Spain
    int Cliente = 0;
    QString NombreDeudor;
    QString DireccionDeudor;
    int PostalDeudor = 0;
    QString PoblacionDeudor;
    QString ProvinciaDeudor;
    QString PaisDeudor;
    QString BIC;
    QString IBAN;  // as stored: an IBAN or a Spanish account number
    int ModeloImpreso = 0;  // print model whose logo is used when models go by series
    QString Email;  // the e-mail output's recipient
    QString Ruta;   // the PDF file output's folder
};

// Salida: the printer, a PDF on the screen, e-mail to Mandato.Email, or a PDF
// file in Mandato.Ruta; any other output fills the layout and puts out
// nothing.
// Returns the failure flag: true when the layout could not be loaded or the
// e-mail was not sent.
using FuncionImprimirMandatoSEPA = std::function<bool(report::Salida Salida, const RMandatoImpresionSEPACORE& Mandato)>;

void EstablecerImprimirMandatoSEPA(FuncionImprimirMandatoSEPA f);

// Prints one mandate. With no print service installed it says that the print
// is not available and returns true.
bool ImprimirMandatoSEPA(report::Salida Salida, const RMandatoImpresionSEPACORE& Mandato);

}  // namespace vkt
