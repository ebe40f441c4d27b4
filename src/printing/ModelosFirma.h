#pragma once
// The firm-specific built-in models printed on the line-table work table.
#include <QString>

namespace vkt {

// Model 14 for delivery notes: one row a line (the memo's rows with extended
// descriptions, figures on the first), 27 rows a page with 9 gap rows, the
// letterhead left off on the printer. Salida as for model 5.
void ImprimirAlbaranModelo14(int Ano, const QString& Serie, int Codigo, bool Valorado, int Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje);
// Model 14 for invoices, always valued, on "Modelo14Ret" with withholding;
// the series observations end on the last row of their page.
void ImprimirFacturaModelo14(int Ano, const QString& Serie, int Codigo, int Salida, const QString& Mail,
                             const QString& Asunto, const QString& Mensaje);

// The fixed texts of the firm letterhead of model 19 (below "Fábrica:"),
// installation settings; empty by default.
struct TTextosFirma {
    QString Fab1, Fab2, Fab3;
};
TTextosFirma& TextosFirma();

// Model 19 for delivery notes: wrapped description rows, the bar code on the
// first and the figures on the last, 25 rows a page with 8 gap rows, the
// firm letterhead only under both letterhead switches.
void ImprimirAlbaranModelo19(int Ano, const QString& Serie, int Codigo, bool Valorado, int Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje);
// Model 19 for invoices, always valued: the account after the payment name,
// the due dates and the withholding in the footer.
void ImprimirFacturaModelo19(int Ano, const QString& Serie, int Codigo, int Salida, const QString& Mail,
                             const QString& Asunto, const QString& Mensaje);

}  // namespace vkt
