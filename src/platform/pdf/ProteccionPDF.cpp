/*
 * Encrypts, inspects and joins PDF files with libqpdf, working on bytes held in memory. A file is
 * read whole by Leer, parsed by Abrir, written to a buffer by Escribir and put on disk by
 * Reemplazar, which is reached only after the steps before it have succeeded. The library reports
 * failure by throwing; the public functions catch that and turn it into false or -1, with a text
 * in Motivo where they take one. libqpdf reads from the source bytes on demand, so those buffers
 * must stay alive and unchanged while their document is in use.
 */
#include "platform/pdf/ProteccionPDF.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <exception>
#include <memory>
#include <vector>

namespace vkt::pdf {

namespace {

void Anotar(QString* motivo, const QString& texto) {
    if (motivo) *motivo = texto;
}

// The bytes of a file; false when it cannot be read.
bool Leer(const QString& fichero, QByteArray& datos) {
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) return false;
    datos = f.readAll();
    // readAll returns what it got even when reading breaks off, so the error state decides whether
    // the bytes are complete.
    return f.error() == QFileDevice::NoError;
}

// Opens a PDF held in memory; the bytes must outlive the document.
void Abrir(QPDF& pdf, const QString& nombre, const QByteArray& datos, const QByteArray& clave = QByteArray()) {
    // An empty clave is passed as a null pointer, which opens the document without a password.
    pdf.setSuppressWarnings(true);
    const QByteArray descripcion = QFile::encodeName(nombre);
    pdf.processMemoryFile(descripcion.constData(), datos.constData(), size_t(datos.size()),
                          clave.isEmpty() ? nullptr : clave.constData());
}

// The output must be set to memory before write, and the buffer exists only after it. The bytes
// are copied out, so the result does not depend on the writer.
QByteArray Escribir(QPDFWriter& w) {
    w.setOutputMemory();
    w.write();
    std::shared_ptr<Buffer> b = w.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(b->getBuffer()), qsizetype(b->getSize()));
}

// Puts datos in the place of fichero at once, or leaves it as it was.
bool Reemplazar(const QString& fichero, const QByteArray& datos) {
    // QSaveFile writes to a temporary file and renames it on commit; a short write cancels it, and
    // the old file stays.
    QSaveFile f(fichero);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(datos) != datos.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// Caps the library's message at 300 characters for the text shown in Motivo.
QString Detalle(const std::exception& e) { return QString::fromUtf8(e.what()).left(300); }

}  // namespace

QString VersionBibliotecaPDF() { return QString::fromStdString(QPDF::QPDFVersion()); }

bool ProtegerPDF(const QString& Fichero, const QString& Clave, QString* Motivo) {
    // A PDF with an empty user password opens without asking for one, so that is refused before
    // reading anything.
    if (Clave.isEmpty()) {
        Anotar(Motivo, QStringLiteral("No se ha indicado la contraseña"));
        return false;
    }
    QByteArray original;
    if (!QFileInfo(Fichero).isFile() || !Leer(Fichero, original)) {
        Anotar(Motivo, QStringLiteral("No se puede leer el fichero ") + Fichero);
        return false;
    }
    const QByteArray clave = Clave.toUtf8();
    QByteArray protegido;
    try {
        QPDF pdf;
        // Opened without a password: a file that already needs one throws here and is left as it
        // is.
        Abrir(pdf, Fichero, original);
        QPDFWriter w(pdf);
        // The two passwords are the same text, the permissions are all granted with full printing,
        // and the last argument encrypts the metadata too.
        w.setR6EncryptionParameters(clave.constData(), clave.constData(), true, true, true, true, true, true,
                                    qpdf_r3p_full, true);
        protegido = Escribir(w);
        // What takes the place of the document must open with the password
        // and be encrypted.
        QPDF prueba;
        Abrir(prueba, Fichero, protegido, clave);
        if (!prueba.isEncrypted()) throw std::runtime_error("la copia no ha quedado protegida");
    } catch (const std::exception& e) {
        Anotar(Motivo, QStringLiteral("El fichero %1 no se puede proteger: %2").arg(Fichero, Detalle(e)));
        return false;
    }
    // Reached only once the copy has been reopened and found encrypted; until here the file on
    // disk has only been read.
    if (!Reemplazar(Fichero, protegido)) {
        Anotar(Motivo, QStringLiteral("No se puede escribir el fichero ") + Fichero);
        return false;
    }
    return true;
}

bool PDFCifrado(const QString& Fichero) {
    QByteArray datos;
    if (!Leer(Fichero, datos)) return false;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // Without recovery a damaged file is not rebuilt: it throws and counts as not encrypted.
        pdf.setAttemptRecovery(false);
        // Opening without the password fails for a protected file; the
        // encryption dictionary tells it as well when it opens.
        const QByteArray descripcion = QFile::encodeName(Fichero);
        pdf.processMemoryFile(descripcion.constData(), datos.constData(), size_t(datos.size()), nullptr);
        return pdf.isEncrypted();
    } catch (const QPDFExc& e) {
        // A password error proves encryption; other library errors mean the file could not be read
        // as a PDF.
        return e.getErrorCode() == qpdf_e_password;
    } catch (const std::exception&) {
        return false;
    }
}

int PaginasPDF(const QString& Fichero, const QString& Clave) {
    QByteArray datos;
    if (!Leer(Fichero, datos)) return -1;
    try {
        QPDF pdf;
        // A wrong or missing password ends in -1, the same as a damaged file.
        Abrir(pdf, Fichero, datos, Clave.toUtf8());
        return int(QPDFPageDocumentHelper(pdf).getAllPages().size());
    } catch (const std::exception&) {
        return -1;
    }
}

bool UnirFicherosPDF(const QStringList& Ficheros, const QString& Destino, QString* Motivo) {
    if (Ficheros.isEmpty()) {
        Anotar(Motivo, QStringLiteral("No hay documentos que unir"));
        return false;
    }
    QByteArray unido;
    {
        // The pages are copied when the joined file is written: every source
        // stays open (with its bytes) until then.
        std::vector<QByteArray> datos(size_t(Ficheros.size()));
        // Declared after datos so that it is destroyed first: the documents go before the bytes
        // they read from.
        std::vector<std::unique_ptr<QPDF>> fuentes;
        QString actual;
        try {
            QPDF salida;
            salida.setSuppressWarnings(true);
            salida.emptyPDF();
            QPDFPageDocumentHelper paginas(salida);
            for (qsizetype i = 0; i < Ficheros.size(); ++i) {
                // Names the file in hand, so that the catch below can tell which one failed.
                actual = Ficheros[i];
                if (!Leer(actual, datos[size_t(i)])) throw std::runtime_error("no se puede leer");
                auto fuente = std::make_unique<QPDF>();
                // Sources are opened without a password, so one that needs it fails the whole
                // join. A file listed twice is opened twice and its pages appear twice.
                Abrir(*fuente, actual, datos[size_t(i)]);
                for (QPDFPageObjectHelper& p : QPDFPageDocumentHelper(*fuente).getAllPages()) paginas.addPage(p, false);
                fuentes.push_back(std::move(fuente));
            }
            // All the sources are in; an empty name makes a later failure be reported as one of
            // the joined document.
            actual.clear();
            QPDFWriter w(salida);
            unido = Escribir(w);
        } catch (const std::exception& e) {
            Anotar(Motivo, actual.isEmpty() ? QStringLiteral("No se puede generar el documento unido: ") + Detalle(e)
                                            : QStringLiteral("El fichero %1 no es un PDF válido: %2").arg(actual, Detalle(e)));
            return false;
        }
    }
    // The sources were read into memory, so Destino may also be one of Ficheros.
    if (!Reemplazar(Destino, unido)) {
        Anotar(Motivo, QStringLiteral("No se puede escribir el fichero ") + Destino);
        return false;
    }
    return true;
}

}  // namespace vkt::pdf
