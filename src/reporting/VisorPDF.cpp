/*
 * Shows a PDF in the internal viewer or in the user's reader, and supplies the viewer's save,
 * print and mail actions. VisualizarPDF decides between the two; for the internal one it creates
 * the window, lets PrepararVisorPDF set caption, buttons and callbacks, loads the file and runs
 * the window. Hooks in ServiciosVisor and ServiciosListados take the place of the default steps
 * when they are set.
 */
#include "reporting/VisorPDF.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

#include "app/Aplicacion.h"
#include "platform/os/Ficheros.h"
#include "platform/report/VentanaVisorPDF.h"
#include "platform/ui/Avisos.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/Informe.h"
#include "platform/os/Procesos.h"

namespace vkt {

// A single shared instance. Its hooks start empty, which selects the default behaviour, and a hook
// assigned here stays for later calls.
ServiciosVisorPDF& ServiciosVisor() {
    static ServiciosVisorPDF s;
    return s;
}

void InicializarDatosVisorPDF(TDatosVisorPDF& Datos) { Datos = TDatosVisorPDF(); }

namespace {

void AbrirEnLector(const QString& fichero) {
    if (ServiciosVisor().AbrirExterno)
        ServiciosVisor().AbrirExterno(fichero);
    else
        os::AbrirEnEscritorio(QUrl::fromLocalFile(fichero));
}

// Prints by drawing each page as an image. Without a loadable document, a printer name or a
// started print job, it warns and stops; cancelling the dialog ends it silently.
void ImprimirPDF(const QString& fichero) {
    QPdfDocument pdf;
    if (pdf.load(fichero) != QPdfDocument::Error::None) {
        ui::Avisos().Aviso(QStringLiteral("Error al cargar el documento"), fichero);
        return;
    }
    const ServiciosInforme& svc = ServiciosListados();
    const QStringList instaladas =
        svc.ImpresorasInstaladas ? svc.ImpresorasInstaladas() : QPrinterInfo::availablePrinterNames();
    const TAplicacion* app = ObtenerAplicacion();
    const QString nombre =
        ImpresoraListado(app ? app->IGrafica : QString(), instaladas, QPrinterInfo::defaultPrinterName());
    if (nombre.isEmpty()) {
        ui::Avisos().Aviso(QString::fromUtf8(kSinImpresora), QString());
        return;
    }
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPrinterName(nombre);
    // Page sizes come in points, 72 to the inch. An upright A4 page is 842 points high, 842 * 25.4
    // / 72 = 297 mm, so it prints portrait; a sideways one, 595 points or 210 mm, prints
    // landscape. Only the first page decides for the whole job.
    const QSizeF primera = pdf.pagePointSize(0);
    // Portrait when the first page is taller than 220 mm.
    impresora.setPageOrientation(primera.height() * 25.4 / 72.0 > 220 ? QPageLayout::Portrait
                                                                       : QPageLayout::Landscape);
    impresora.setFromTo(1, pdf.pageCount());
    QPrintDialog dialogo(&impresora);
    if (dialogo.exec() != QDialog::Accepted) return;
    QPainter p;
    if (!p.begin(&impresora)) {
        ui::Avisos().Aviso(QStringLiteral("No se puede imprimir en %1").arg(nombre), QString());
        return;
    }
    // The printer reports 0 for both limits when no range is chosen, which becomes page 1 to the
    // last page. The loop also stops at the last page if the range typed goes beyond it.
    const int desde = std::max(1, impresora.fromPage()), hasta = impresora.toPage() > 0 ? impresora.toPage() : pdf.pageCount();
    for (int i = desde; i <= hasta && i <= pdf.pageCount(); ++i) {
        // The painter starts on a fresh page, so a new one is asked for only between pages.
        if (i > desde) impresora.newPage();
        const QRect r = impresora.pageLayout().paintRectPixels(impresora.resolution());
        // The document counts pages from 0 and the dialog from 1. The image is made in the
        // printer's pixels for the printable area.
        const QImage img = pdf.render(i - 1, r.size());
        p.drawImage(QRect(QPoint(0, 0), r.size()), img);
    }
    p.end();
}

}  // namespace

// Sets everything the window needs before it is loaded. The callbacks stay in the window, so they
// hold copies of the texts of d and not references to it.
void PrepararVisorPDF(report::TVentanaVisorPDF& v, const TDatosVisorPDF& d) {
    v.setWindowTitle(!d.TitVentana.isEmpty() ? d.TitVentana
                     : d.TipoPreview == 1    ? QStringLiteral("Visualización de Documento")
                                             : QStringLiteral("Visualización de Documento PDF"));
    switch (d.TipoPreview) {
    case 0:
        v.Grabar = d.Grabar;
        v.Impresora = d.Impresora;
        v.Mail = d.Mail;
        v.Acrobat = d.Acrobat;
        break;
    case 1: v.Grabar = v.Mail = v.Acrobat = false; v.Impresora = true; break;
    case 9: v.Grabar = v.Impresora = v.Mail = v.Acrobat = false; break;
    default: v.Grabar = v.Impresora = v.Mail = v.Acrobat = true; break;
    }
    v.AlError = [](const QString& t) { ui::Avisos().Aviso(t, QString()); };
    const QString propuesto = d.NombreDocumentoGrabar;
    v.AlGrabar = [&v, propuesto](const QString& fichero) {
        QString destino = QFileDialog::getSaveFileName(&v, QString(), propuesto, QStringLiteral("Documento PDF (*.PDF)"));
        if (destino.isEmpty()) return;
        // A name without extension gets one: "Factura" becomes "Factura.PDF", while a name with
        // any suffix is kept as typed.
        if (QFileInfo(destino).suffix().isEmpty()) destino += QStringLiteral(".PDF");
        // Choosing the file being shown would copy it onto itself, so nothing is done.
        if (QFileInfo(destino).absoluteFilePath() == QFileInfo(fichero).absoluteFilePath()) return;
        // Copied aside and renamed over an older document of that name, which
        // stays whole when the copy fails.
        QString error;
        if (os::CopiarFichero(fichero, destino, &error))
            ui::Avisos().Aviso(QStringLiteral("Documento PDF guardado correctamente"), QString());
        else
            ui::Avisos().Aviso(QStringLiteral("No se ha podido guardar el documento PDF"), destino + QStringLiteral(": ") + error);
    };
    v.AlImprimir = [](const QString& fichero) { ImprimirPDF(fichero); };
    const QString dir = d.DirMail, asunto = d.Asunto;
    v.AlEnviar = [dir, asunto](const QString& fichero) {
        ServiciosInforme& s = ServiciosListados();
        const TAplicacion* app = ObtenerAplicacion();
        // The address of the request comes first, then the workstation's default one, and with
        // neither it starts empty.
        QString destino = !dir.isEmpty() ? dir : app ? app->EMailEnvioDefecto : QString();
        QString a = asunto, mensaje;
        // The dialog may change address, subject and text, and false cancels the sending. Without
        // a dialog the mail goes out with an empty text.
        if (s.DialogoCorreo && !s.DialogoCorreo(destino, a, mensaje)) return;
        if (s.EnviarEMail)
            s.EnviarEMail(destino, a, mensaje, fichero);
        else
            EnviarEMail(destino, a, mensaje, fichero);
    };
    v.AlAbrirExterno = [](const QString& fichero) { AbrirEnLector(fichero); };
}

void VisualizarPDF(const TDatosVisorPDF& Datos) {
    const TAplicacion* app = ObtenerAplicacion();
    const bool lector = app && app->PDFReader;
    // VisorExterno wins over the kind of preview, while the workstation's setting gives way to
    // kind 9.
    if ((lector && Datos.TipoPreview != 9) || Datos.VisorExterno) {
        AbrirEnLector(Datos.FicheroPDF);
        return;
    }
    // Tested only on the way to the internal viewer; a missing file gives a warning and no window.
    if (!QFileInfo::exists(Datos.FicheroPDF)) {
        ui::Avisos().Aviso(QStringLiteral("Error al cargar el documento"), Datos.FicheroPDF);
        return;
    }
    report::TVentanaVisorPDF v;
    PrepararVisorPDF(v, Datos);
    // The window is prepared first, so its error callback is in place during the load.
    if (!v.Cargar(Datos.FicheroPDF)) return;
    if (ServiciosVisor().Ejecutar) {
        // The window is a local object, so the hook must be done with it when it returns.
        ServiciosVisor().Ejecutar(v);
    } else {
        v.setWindowState(Qt::WindowMaximized);
        v.exec();
    }
}

}  // namespace vkt
