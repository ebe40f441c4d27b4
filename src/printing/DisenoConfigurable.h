#pragma once
// The configurable designed layout of sales delivery notes and invoices: the
// print models of 100 and above (and the designed variants of 114, 119, 124,
// 129, 131 and 132) whose report was designed freely in the model's layout
// file. The program places nothing on the page itself; it gives the model
//  - the work table of printed rows "FicTemporal_Impresion" on the data
//    connection Conexion6, which the model's data band prints row by row,
//  - the texts of the header and footer labels and memos, by name,
//  - the visibility of the footer bands and of graphics named by prefix,
//  - the output (screen, printer, PDF, e-mail).
// Rows per page, empty rows at a page change, the width of the description
// column and the background picture are the model's own: its layout code.
//
// In our layout files the layout code is the project's "codigo", and a data
// text is a text element whose text is the work-table field it prints
// between brackets ("[LOTE]").
#include <QString>

#include "platform/report/Salida.h"

namespace vkt {

namespace db {
class TDataSet;
}

// The pieces of a layout code.
struct PartesCodigo {
    bool Fijo = false;                 // free layout: one row per line, description as a memo
    bool FondoSalvoImpresora = false;  // background on every output but the printer
    bool FondoSiempre = false;         // background on every output
    int LineasDetalle = 0;             // printed rows per page
    int LineasSalto = 0;               // empty rows at each page change
    int CaracteresDescripcion = 0;     // width of the description column
};

// A code below 2 is a free layout (code 1 with the background except on
// paper); otherwise millions are rows per page, ten-thousands the empty rows
// at a page change, tens the description width; units digit 1 sets the
// background except on the printer, 2 always.
void DescomponerCodigo(int Codigo, PartesCodigo& Partes);

// Name and column declaration of the work table of printed rows (every value a
// formatted text, key LIN).
extern const char* const kNombreTablaImpresion;
extern const char* const kEspecificacionTablaImpresion;

// The data connection the designed models print their rows from: it holds the
// work table of the run while the output runs, nothing otherwise.
struct TConexionDatos {
    db::TDataSet* DataSet = nullptr;
};
TConexionDatos& Conexion6();

// Prints delivery note (Ano, Serie, Codigo) on designed model Modelo.
// Valorado false prints no price, discount, VAT or amount. Salida: the
// screen, the printer, PDF, e-mail to Mail with Asunto and Mensaje, or the
// document's own preview; other outputs print nothing.
void ImprimirAlbaranDisenado(int Ano, const QString& Serie, int Codigo, bool Valorado, int Modelo, report::Salida Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje);
// Prints invoice (Ano, Serie, Codigo) on designed model Modelo, always valued.
// Salida as for delivery notes, and 12: a PDF file written into folder Mail
// under the name Asunto. EsCopia: a further copy (the model's "CabFacCopia"
// text shows only on those).
void ImprimirFacturaDisenado(int Ano, const QString& Serie, int Codigo, int Modelo, report::Salida Salida, const QString& Mail,
                             const QString& Asunto, const QString& Mensaje, bool EsCopia);
// Delivery-note model 129: the delivery note printed from the line file the
// header loading prepares (data file 75, lines merged by article on request).
void ImprimirAlbaranAgrupado(int Ano, const QString& Serie, int Codigo, bool Valorado, int Modelo, report::Salida Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje);

}  // namespace vkt
