#pragma once
// Where a printed document or a listing goes: the one output kind of every
// layer. The numbers the windows, the record bar and the print processes
// exchange are converted here, at the edge that reads or writes them, and
// nowhere else.

namespace vkt::report {

enum class Salida {
    Ninguna,    // nothing is produced
    Pantalla,   // the preview on the screen
    PantallaDocumento,  // a document's own preview, opened from its form
    Impresora,  // the printer
    PDF,        // a PDF file, shown
    Correo,     // a PDF mailed
    Word,       // a word-processor file
    Hoja,       // a spreadsheet file
    FicheroPDF  // a PDF written to a given path, not shown
};

// ---- the listing codes (the record bar's functions 21 to 26, the listing
// component's output kind): 1 or 21 (10 too) screen, 2 or 22 printer, 3 or 23
// PDF, 4, 6 or 25 spreadsheet, 5, 24 or 27 e-mail, 26 a PDF file.
constexpr Salida SalidaListado(int Codigo) {
    switch (Codigo) {
    case 1: case 10: case 21: return Salida::Pantalla;
    case 2: case 22: return Salida::Impresora;
    case 3: case 23: return Salida::PDF;
    case 4: case 6: case 25: return Salida::Hoja;
    case 5: case 24: case 27: return Salida::Correo;
    case 26: return Salida::FicheroPDF;
    default: return Salida::Ninguna;
    }
}
// The record bar's function code of an output (21 to 26); 0 when it has none.
constexpr int CodigoListado(Salida s) {
    switch (s) {
    case Salida::Pantalla: return 21;
    case Salida::Impresora: return 22;
    case Salida::PDF: return 23;
    case Salida::Correo: return 24;
    case Salida::Hoja: return 25;
    case Salida::FicheroPDF: return 26;
    default: return 0;
    }
}
// The short listing kind (1 screen, 2 printer, 3 PDF, 4 spreadsheet,
// 5 e-mail); 0 for an output a listing lacks (Word, a PDF path, none).
constexpr int TipoListado(Salida s) {
    switch (s) {
    case Salida::Pantalla: return 1;
    case Salida::Impresora: return 2;
    case Salida::PDF: return 3;
    case Salida::Hoja: return 4;
    case Salida::Correo: return 5;
    default: return 0;
    }
}

// ---- the output-choice dialog "Generación de documentos": 0 none,
// 1 screen, 2 printer, 3 PDF, 4 e-mail, 5 Word, 6 spreadsheet.
constexpr Salida SalidaDocumento(int Numero) {
    switch (Numero) {
    case 1: return Salida::Pantalla;
    case 2: return Salida::Impresora;
    case 3: return Salida::PDF;
    case 4: return Salida::Correo;
    case 5: return Salida::Word;
    case 6: return Salida::Hoja;
    default: return Salida::Ninguna;
    }
}

// ---- the print processes' output kinds: the dialog's numbers, 9 the
// document's own preview and 12 a PDF file written into a given folder.
constexpr Salida SalidaImpresion(int Numero) {
    switch (Numero) {
    case 9: return Salida::PantallaDocumento;
    case 12: return Salida::FicheroPDF;
    default: return SalidaDocumento(Numero);
    }
}
constexpr int NumeroImpresion(Salida s) {
    switch (s) {
    case Salida::Pantalla: return 1;
    case Salida::PantallaDocumento: return 9;
    case Salida::Impresora: return 2;
    case Salida::PDF: return 3;
    case Salida::Correo: return 4;
    case Salida::Word: return 5;
    case Salida::Hoja: return 6;
    case Salida::FicheroPDF: return 12;
    default: return 0;
    }
}
// The outputs a designed document takes: screen, printer, PDF, e-mail and its
// own preview, and a PDF file only when it writes one (ConFichero).
constexpr bool SalidaDocumentoDisenado(Salida s, bool ConFichero) {
    switch (s) {
    case Salida::Pantalla: case Salida::Impresora: case Salida::PDF: case Salida::Correo:
    case Salida::PantallaDocumento: return true;
    case Salida::FicheroPDF: return ConFichero;
    default: return false;
    }
}
// A document form hands the dialog's screen to its print process as the
// document's own preview.
constexpr Salida SalidaImpresionDesdeDialogo(int Numero) {
    const Salida s = SalidaDocumento(Numero);
    return s == Salida::Pantalla ? Salida::PantallaDocumento : s;
}

// ---- the output bar under the record bar's print button: its options
// 1 screen, 2 printer, 3 PDF, 4 spreadsheet, 5 e-mail.
constexpr Salida SalidaOpcionBarra(int Opcion) {
    switch (Opcion) {
    case 1: return Salida::Pantalla;
    case 2: return Salida::Impresora;
    case 3: return Salida::PDF;
    case 4: return Salida::Hoja;
    case 5: return Salida::Correo;
    default: return Salida::Ninguna;
    }
}

// ---- the mandate print: 1 printer, 2 PDF on the screen, 3 e-mail, 4 a PDF
// file.
constexpr Salida SalidaMandato(int Numero) {
    switch (Numero) {
    case 1: return Salida::Impresora;
    case 2: return Salida::PDF;
    case 3: return Salida::Correo;
    case 4: return Salida::FicheroPDF;
    default: return Salida::Ninguna;
    }
}

}  // namespace vkt::report
