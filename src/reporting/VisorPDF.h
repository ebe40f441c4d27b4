#pragma once
// Showing a PDF file to the user: in the internal viewer with the buttons the
// caller chooses, or in the user's PDF reader when the workstation says so.

#include <QString>
#include <functional>

namespace vkt {

namespace report {
class TVentanaVisorPDF;
}

struct TDatosVisorPDF {
    QString FicheroPDF;
    // Button set: 0 by the switches below; 1 print, zoom and pages; 9 zoom and
    // pages only; any other value save, print, mail and external reader.
    int TipoPreview = 0;
    bool Grabar = false;
    bool Impresora = true;
    bool Excel = false;  // carried; the spreadsheet button is never shown
    bool Mail = false;
    bool Acrobat = false;
    QString DirMail;
    QString Asunto;
    QString TitVentana;
    QString NombreDocumentoGrabar;
    bool VisorExterno = false;
};

void InicializarDatosVisorPDF(TDatosVisorPDF& Datos);

// Shows the file: in the user's reader when (PDFReader is set and the kind is
// not 9) or VisorExterno; otherwise, when the file exists, in the internal
// viewer (modal). A missing file with the internal viewer does nothing.
void VisualizarPDF(const TDatosVisorPDF& Datos);

// Hooks of the viewer (tests replace them): opening a file in the user's
// reader, and running the prepared viewer window (default: modal exec).
struct ServiciosVisorPDF {
    std::function<void(const QString& Fichero)> AbrirExterno;
    std::function<void(report::TVentanaVisorPDF& Ventana)> Ejecutar;
};
ServiciosVisorPDF& ServiciosVisor();

// Prepares the viewer window for the request (caption, buttons, actions)
// without loading or showing it.
void PrepararVisorPDF(report::TVentanaVisorPDF& Ventana, const TDatosVisorPDF& Datos);

}  // namespace vkt
