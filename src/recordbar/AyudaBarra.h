#pragma once
// The help document of a form: fetched from the installation's download
// server into the local help folder and shown in the PDF viewer. The download
// (the program's transfer queue) and the viewer live in higher layers; they
// are reached through the hooks below, which the shell fills at start-up.
#include <QString>
#include <functional>

namespace vkt {

class TAplicacion;

struct ServiciosAyuda {
    // One download batch of one file: the remote folder, the remote file name
    // and the local destination (a real path). The result is the transfer
    // queue's: 0 done, 1 or 2 no connection with the server, 3 cancelled,
    // above 1000 the file failed. Unset: every download fails with 1.
    static std::function<int(const QString& CarpetaRemota, const QString& Fichero, const QString& Destino)> Descargar;
    // Shows a PDF file (real path) in the program's viewer.
    static std::function<void(const QString& Fichero)> VisualizarPDF;
};

// The tax-form document of a form of one of the family's applications
// ("MODELO111"); empty when the form uses the default document.
QString DocumentoAyuda(const QString& Aplicacion, const QString& Formulario);

struct FicheroAyuda {
    QString CarpetaRemota;  // "/AYUDAPROGRAMAS" or "/AYUDAPROGRAMAS/" + application
    QString Nombre;         // document + ".pdf", or prefix + form + ".PDF"
};
FicheroAyuda FicheroAyudaFormulario(const TAplicacion& App, const QString& Formulario);

// The local help folder as a Windows path: DiscoPrograma + RutaRaiz + "\" +
// application + "\AYUDA".
QString CarpetaAyuda(const TAplicacion& App);

// The help button of a form whose component name is Formulario: download,
// then show; a copy fetched earlier is shown when the download fails. The
// messages of the failures are shown here. True when the viewer was opened.
bool GenerarAyuda(const QString& Formulario);
bool GenerarAyuda(TAplicacion& App, const QString& Formulario);

}  // namespace vkt
