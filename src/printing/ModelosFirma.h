#pragma once
// The firm-specific built-in models printed on the line-table work table.
#include <QString>

#include "platform/report/Salida.h"
#include "printing/EstadoImpresion.h"

namespace vkt {

// Model 14 for delivery notes: one row a line (the memo's rows with extended
// descriptions, figures on the first), 27 rows a page with 9 gap rows, the
// letterhead left off on the printer. Salida as for model 5.
void ImprimirAlbaranModelo14(int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje);
// Model 14 for invoices, always valued, on "Modelo14Ret" with withholding;
// the series observations end on the last row of their page.
void ImprimirFacturaModelo14(int Ano, const QString& Serie, int Codigo, report::Salida Salida, const QString& Mail,
                             const QString& Asunto, const QString& Mensaje);

// The fixed texts of the firm letterhead of model 19 (below "Fábrica:"): the
// installation settings PEDIDO19_FAB1 to PEDIDO19_FAB3, shared with the
// order layouts; empty by default.
struct TTextosFirma {
    QString Fab1, Fab2, Fab3;
};
TTextosFirma TextosFirma();

// The output step of the firm models on the pages Paginas (comma list;
// empty: "Pagina1"): invoices to a PDF file write it into folder Mail as
// Asunto, the other outputs as the line-table layouts give them.
void SalidaFirma(const QString& Informe, const QString& Paginas, bool Factura, int Ano, const QString& Serie,
                 int Codigo, report::Salida Salida, const QString& Mail, const QString& Asunto, const QString& Mensaje);

// Whether firm model Modelo (14 to 19) gives output Salida (1 screen, 2
// printer, 3 PDF, 4 e-mail, 9 the document form's screen; invoices also 12,
// a PDF in a folder); when it does not, says so once and returns false.
// Other models: true.
bool AdmiteSalidaFirma(int Modelo, report::Salida Salida, bool Factura);

// Model 19 for delivery notes: wrapped description rows, the bar code on the
// first and the figures on the last, 25 rows a page with 8 gap rows, the
// firm letterhead only under both letterhead switches.
void ImprimirAlbaranModelo19(int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje);
// Model 19 for invoices, always valued: the account after the payment name,
// the due dates and the withholding in the footer.
void ImprimirFacturaModelo19(int Ano, const QString& Serie, int Codigo, report::Salida Salida, const QString& Mail,
                             const QString& Asunto, const QString& Mensaje);

// Model 15: to the printer it prints the plain-text form in condensed print on the
// workstation's plain-text printer (22-line header, 33 detail lines, 11-line
// footer); the other outputs fill the report "Modelo15" on the work table, 33
// rows a page with 6 gap rows. The note's lines are those the header loading
// leaves in data file 75.
void ImprimirAlbaranModelo15(int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje);
void ImprimirFacturaModelo15(int Ano, const QString& Serie, int Codigo, report::Salida Salida, const QString& Mail,
                             const QString& Asunto, const QString& Mensaje);

// Model 16: one designed sheet per page of the model file, 20 rows a sheet
// ("AlbaranModelo16") or 49 ("FacturaModelo16"), filled in turn; the run
// gets the list of the sheets used. A document that needs more sheets than
// the model file holds is refused with a message before anything prints.
// The firm's logos are the installation settings ALBARAN16_LOGO and
// FACTURA16_LOGO (file names of the data folder), none by default.
void ImprimirAlbaranModelo16(int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje);
void ImprimirFacturaModelo16(int Ano, const QString& Serie, int Codigo, report::Salida Salida, const QString& Mail,
                             const QString& Asunto, const QString& Mensaje);
// Purchase delivery notes (data files 25 and 26, the supplier of 11): the
// print dispatcher, whose only model is 16 (another prints nothing), the
// layout, always on the screen and without logo, and the loading into the
// delivery-note print state.
void ImprimirAlbaranCompra(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias, bool Valorado);
void ImprimirAlbaranCompraModelo16(int Ano, const QString& Serie, int Codigo, bool Valorado);
void LeerDatosAlbaranCompra(int Ano, const QString& Serie, int Codigo);

// Model 17: one row per description line (quantity, text, price, amount),
// 38 rows a page; the delivery text and the works head the lines, and the
// totals rows end on row 38 of the page they fit on.
void ImprimirAlbaranModelo17(int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje);
void ImprimirFacturaModelo17(int Ano, const QString& Serie, int Codigo, report::Salida Salida, const QString& Mail,
                             const QString& Asunto, const QString& Mensaje);
// The totals rows model 17 will write for a document in state e (VAT rows of
// every group, withholding, total, and the payment row).
int ContarFilasPieModelo17(const TEstadoImpresionComun& e, bool Factura, bool Valorado, bool HayIva,
                           bool SiRetencion);

}  // namespace vkt
