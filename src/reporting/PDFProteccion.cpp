/*
 * Protects and joins PDF files in process, but only once the component check has answered for the
 * library. UnirPDF merely turns a file mask into a sorted list; UnirListaPDF does the joining,
 * with its checks and notices. Failures end as a notice and a false result.
 */
#include "reporting/PDFProteccion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/Descargas.h"
#include "platform/pdf/ProteccionPDF.h"
#include "platform/ui/Avisos.h"
#include "reporting/Informe.h"

namespace vkt::pdf {

bool EncriptarPDF(const QString& Fichero, const QString& Password) {
    // 1
    if (!ComprobarDescarga(QStringLiteral("PDFTK")))
        return ui::Avisos().Confirmar(QStringLiteral("Error en la encriptación del documento adjunto"),
                                      QStringLiteral("Confirme si desea enviar el documento sin encriptar"), false);
    // 2-5: in process, the original kept until its protected copy is sound.
    QString motivo;
    if (ProtegerPDF(Fichero, Password, &motivo)) return true;
    ui::Avisos().Aviso(QStringLiteral("Error en la encriptación del documento adjunto"), motivo);
    return false;
}

bool UnirListaPDF(const QStringList& Ficheros, const QString& Destino) {
    if (Ficheros.isEmpty()) return false;
    // This flag is shared with the rest of the program, so it is raised only around the check and
    // lowered before the early return.
    DescargaSilenciosa() = true;
    const bool instalado = ComprobarFicherosDescarga(QStringLiteral("PDFTK"), false);
    DescargaSilenciosa() = false;
    if (!instalado) return false;
    const QString fallo = QStringLiteral("No se han podido unir los documentos PDF");
    // The old file goes before anything is read, so Ficheros must not contain Destino; UnirPDF
    // filters it out for this reason.
    if (QFileInfo::exists(Destino) && !QFile::remove(Destino)) {
        ui::Avisos().Aviso(fallo, QStringLiteral("No se puede borrar el fichero ") + Destino);
        return false;
    }
    const ServiciosInforme& s = ServiciosListados();
    const bool mensaje = MensajeGenerandoPDF() && s.AbrirMensaje;
    if (mensaje) s.AbrirMensaje(QStringLiteral("Generando documento PDF"));
    QString motivo;
    const bool unido = UnirFicherosPDF(Ficheros, Destino, &motivo);
    if (mensaje && s.CerrarMensaje) s.CerrarMensaje();
    if (!unido) ui::Avisos().Aviso(fallo, motivo);
    return unido && QFileInfo::exists(Destino);
}

bool UnirPDF(const QString& Origen, const QString& Destino) {
    const QFileInfo patron(Origen);
    const QDir carpeta = patron.dir();
    const QString destino = QFileInfo(Destino).absoluteFilePath();
    QStringList ficheros;
    for (const QString& n : carpeta.entryList({patron.fileName()}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const QString f = carpeta.absoluteFilePath(n);
        // Both sides are absolute, so a Destino given as a relative path is still recognised. If
        // nothing else matches, the empty list returns before an earlier Destino is deleted.
        if (f != destino) ficheros << f;
    }
    return UnirListaPDF(ficheros, Destino);
}

}  // namespace vkt::pdf
