/*
 * Writes, lists and unpacks ZIP archives through libzip, keeping what stood on disk before until
 * the new content is complete. CrearArchivo checks its input, builds the archive under a name from
 * os::NombreAparte and swaps it in with os::ReemplazarFichero. The readers open through
 * AbrirLectura and hold the handle in Zip, whose deleter discards it on every way out.
 * ExtraerArchivo works in stages whose order matters: check the entries, check the target paths,
 * unpack into a work folder, then move into place with an undo list. CrearArchivo, EntradasArchivo
 * and ArchivoProtegido throw db::ErrorBD, while ExtraerArchivo reports archive problems as a
 * result code and a message.
 */
#include "platform/archive/Archivo.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/os/Ficheros.h"

namespace vkt::archive {

namespace {

// Copies libzip's text, which belongs to the handle, so it must be called before the handle is
// closed or discarded.
QString TextoError(zip_t* z) { return QString::fromLocal8Bit(zip_error_strerror(zip_get_error(z))); }

// For a failed zip_open, which leaves a bare code and no handle to ask. The text lives in the
// temporary error object, so it is copied before zip_error_fini releases it.
QString TextoError(int codigo) {
    zip_error_t e;
    zip_error_init_with_code(&e, codigo);
    const QString t = QString::fromLocal8Bit(zip_error_strerror(&e));
    zip_error_fini(&e);
    return t;
}

// Returns an open handle that the caller owns, not null: a failure throws. ZIP_CHECKCONS adds
// consistency checks, so an archive whose directory contradicts its contents is refused at
// opening.
zip_t* AbrirLectura(const QString& archivo) {
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    if (!z) throw db::ErrorBD(QStringLiteral("No se puede abrir el archivo %1: %2").arg(archivo, TextoError(codigo)));
    return z;
}

// Discarding closes without writing pending changes, so an exception in CrearArchivo drops the
// half-built archive. Writing needs an explicit zip_close.
struct CerrarZip {
    void operator()(zip_t* z) const {
        if (z) zip_discard(z);
    }
};
using Zip = std::unique_ptr<zip_t, CerrarZip>;

// Drops the result of zip_fclose, which suits the error paths; the normal path in ExtraerArchivo
// releases the entry and checks that result itself.
struct CerrarEntrada {
    void operator()(zip_file_t* f) const {
        if (f) zip_fclose(f);
    }
};

}  // namespace

// The second argument, 1, asks about encrypting rather than decrypting.
bool AesDisponible() { return zip_encryption_method_supported(ZIP_EM_AES_256, 1) != 0; }

// Works on the text of the name alone and touches no disk. "docs/a.txt" and "docs/" pass;
// "docs/../a.txt" is refused because one of its parts is exactly "..", while "a..b" passes.
bool EsEntradaSegura(const QString& entrada) {
    if (entrada.isEmpty() || entrada.contains(QLatin1Char('\\')) || entrada.startsWith(QLatin1Char('/')) ||
        entrada.contains(QLatin1Char(':')))
        return false;
    for (const QChar c : entrada)
        if (c.unicode() < 0x20) return false;
    // Empty parts are dropped, so the trailing slash of a folder entry does no harm.
    const QStringList partes = entrada.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (partes.isEmpty()) return false;
    for (const QString& p : partes)
        if (p == QLatin1String("..") || p == QLatin1String(".")) return false;
    return true;
}

void CrearArchivo(const QString& archivo, const QString& carpetaBase, const QStringList& ficheros,
                  const QString& clave) {
    // Refuses rather than writing an unencrypted archive for a caller who gave a password.
    if (!clave.isEmpty() && !AesDisponible())
        throw db::ErrorBD(QStringLiteral("Esta instalación no puede cifrar archivos con AES-256"));
    const QDir base(carpetaBase);
    // The whole list is checked before the archive is begun. EsEntradaSegura accepts subfolders,
    // so the slash is refused separately to keep the archive flat.
    for (const QString& f : ficheros) {
        if (!EsEntradaSegura(f) || f.contains(QLatin1Char('/')))
            throw db::ErrorBD(QStringLiteral("Nombre de fichero no válido para el archivo: %1").arg(f));
        const QFileInfo info(base.filePath(f));
        if (!info.isFile() || !info.isReadable())
            throw db::ErrorBD(QStringLiteral("No se puede leer el fichero %1").arg(info.filePath()));
    }
    if (QFileInfo(archivo).isDir()) throw db::ErrorBD(QStringLiteral("%1 es una carpeta").arg(archivo));
    // The archive is written aside in the same folder and renamed over the
    // old one at the end: until then an older archive of that name is whole.
    const QString aparte = os::NombreAparte(archivo);
    // ZIP_EXCL makes the opening fail if the aside name is already taken, instead of changing that
    // file.
    int codigo = 0;
    Zip z(zip_open(QFile::encodeName(aparte).constData(), ZIP_CREATE | ZIP_EXCL, &codigo));
    if (!z)
        throw db::ErrorBD(QStringLiteral("No se puede crear el archivo %1: %2").arg(archivo, TextoError(codigo)));
    // The same UTF-8 encoding is used in ExtraerArchivo; both must agree or a password with
    // accents would not open its own archive.
    const QByteArray claveBytes = clave.toUtf8();
    for (const QString& f : ficheros) {
        // Offset 0 and length -1 mean the whole file. The source only describes it: the contents
        // are read during zip_close, so the file must still be there then.
        zip_source_t* fuente = zip_source_file_create(QFile::encodeName(base.filePath(f)).constData(), 0, -1, nullptr);
        if (!fuente) throw db::ErrorBD(QStringLiteral("No se puede leer el fichero %1").arg(base.filePath(f)));
        // With ZIP_FL_OVERWRITE a name listed twice replaces its earlier entry instead of failing.
        // On success the archive owns the source; on failure it stays ours and is freed below.
        const zip_int64_t indice = zip_file_add(z.get(), f.toUtf8().constData(), fuente, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (indice < 0) {
            zip_source_free(fuente);
            throw db::ErrorBD(QStringLiteral("No se puede añadir %1 al archivo: %2").arg(f, TextoError(z.get())));
        }
        zip_file_set_mtime(z.get(), static_cast<zip_uint64_t>(indice),
                           QFileInfo(base.filePath(f)).lastModified().toSecsSinceEpoch(), 0);
        if (!clave.isEmpty() &&
            zip_file_set_encryption(z.get(), static_cast<zip_uint64_t>(indice), ZIP_EM_AES_256, claveBytes.constData()) < 0)
            throw db::ErrorBD(QStringLiteral("No se puede cifrar %1: %2").arg(f, TextoError(z.get())));
    }
    if (ficheros.isEmpty()) {
        // libzip writes no file for an empty archive: write the empty archive itself.
        z.reset();
        QFile vacio(aparte);
        // Four bytes are given and the other 18 are zero, so a write of fewer than 22 bytes counts
        // as a failure.
        static const char fin[22] = {'P', 'K', 5, 6};
        if (!vacio.open(QIODevice::WriteOnly) || vacio.write(fin, sizeof fin) != sizeof fin) {
            vacio.remove();
            throw db::ErrorBD(QStringLiteral("No se puede crear el archivo %1").arg(archivo));
        }
        vacio.close();
    } else if (zip_close(z.get()) < 0) {
        // A failed zip_close leaves the handle open: its text is read here and Zip discards it
        // later. After a successful one the handle is gone, hence the release in the last branch.
        const QString error = TextoError(z.get());
        QFile::remove(aparte);
        throw db::ErrorBD(QStringLiteral("No se puede escribir el archivo %1: %2").arg(archivo, error));
    } else {
        (void)z.release();  // closed
    }
    QString error;
    if (!os::ReemplazarFichero(aparte, archivo, &error)) {
        QFile::remove(aparte);
        throw db::ErrorBD(QStringLiteral("No se puede escribir el archivo %1: %2").arg(archivo, error));
    }
}

// A missing name becomes an empty string, so position i in the list stays entry i of the archive.
// Names are not checked here; ExtraerArchivo may still refuse one of them.
QStringList EntradasArchivo(const QString& archivo) {
    Zip z(AbrirLectura(archivo));
    QStringList nombres;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nombre = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        nombres << QString::fromUtf8(nombre ? nombre : "");
    }
    return nombres;
}

// Stops at the first encrypted entry and needs no password, since the method is read from the
// archive's directory. An archive without entries gives false.
bool ArchivoProtegido(const QString& archivo) {
    Zip z(AbrirLectura(archivo));
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        // The method field has a meaning only when its bit in st.valid is set.
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
            st.encryption_method != ZIP_EM_NONE)
            return true;
    }
    return false;
}

ResultadoExtraccion ExtraerArchivo(const QString& archivo, const QString& destino, const QString& clave,
                                   QString* mensaje) {
    // Fills the optional message and hands the result back, so each failure is a single return.
    auto fallo = [&](ResultadoExtraccion r, const QString& texto) {
        if (mensaje) *mensaje = texto;
        return r;
    };
    Zip z;
    try {
        z.reset(AbrirLectura(archivo));
    } catch (const db::ErrorBD& e) {
        return fallo(ResultadoExtraccion::Error, e.what());
    }
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    struct Entrada {
        QString nombre;
        bool carpeta;
        bool cifrada;
    };
    // Kept in archive order with one element per entry: the index here is also the libzip index
    // used to open the entry later.
    std::vector<Entrada> entradas;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) != 0)
            return fallo(ResultadoExtraccion::Error, TextoError(z.get()));
        const QString nombre = QString::fromUtf8(st.name);
        if (!EsEntradaSegura(nombre))
            return fallo(ResultadoExtraccion::Error, QStringLiteral("Entrada no válida en el archivo: %1").arg(nombre));
        const bool cifrada = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        // A missing password is reported before the target folder is created.
        if (cifrada && clave.isEmpty())
            return fallo(ResultadoExtraccion::ClaveIncorrecta, QStringLiteral("El archivo está protegido con contraseña"));
        entradas.push_back({nombre, nombre.endsWith(QLatin1Char('/')), cifrada});
    }
    if (!QDir().mkpath(destino))
        return fallo(ResultadoExtraccion::Error, QStringLiteral("No se puede crear la carpeta %1").arg(destino));
    // Where each entry goes must hold no link (never followed: it could lead
    // out of the target), no file where a folder is needed and no folder
    // where a file goes.
    for (const Entrada& e : entradas) {
        // For "a/b.txt" this looks at destino/a, which must be a folder if it exists, and then at
        // destino/a/b.txt, which must not be one.
        const QStringList partes = e.nombre.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString ruta = destino;
        for (int k = 0; k < partes.size(); ++k) {
            ruta = QDir(ruta).filePath(partes[k]);
            const QFileInfo info(ruta);
            // Asked before exists(), which follows the link and answers false for a broken one.
            if (info.isSymLink())
                return fallo(ResultadoExtraccion::Error,
                             QStringLiteral("%1 es un enlace simbólico: no se extrae sobre él").arg(ruta));
            const bool carpeta = k + 1 < partes.size() || e.carpeta;
            if (info.exists() && info.isDir() != carpeta)
                return fallo(ResultadoExtraccion::Error,
                             carpeta ? QStringLiteral("%1 no es una carpeta").arg(ruta)
                                     : QStringLiteral("%1 es una carpeta").arg(ruta));
        }
    }
    // Everything is read into a work folder inside the target first.
    QTemporaryDir trabajo(QDir(destino).filePath(QStringLiteral(".extraccion-XXXXXX")));
    // Lying inside the target, the work folder is on the same volume, as renames and hard links
    // need. Its destructor deletes it with all it holds on every return below.
    if (!trabajo.isValid())
        return fallo(ResultadoExtraccion::Error, QStringLiteral("No se puede escribir en %1").arg(destino));
    const QByteArray claveBytes = clave.toUtf8();
    for (std::size_t i = 0; i < entradas.size(); ++i) {
        const Entrada& e = entradas[i];
        const QString ruta = QDir(trabajo.path()).filePath(e.nombre);
        if (e.carpeta) {
            QDir().mkpath(ruta);
            continue;
        }
        // An archive may hold "a/b.txt" without an entry for "a/", so the parent folder is made
        // here too.
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        std::unique_ptr<zip_file_t, CerrarEntrada> f(zip_fopen_index_encrypted(
            z.get(), i, 0, e.cifrada ? claveBytes.constData() : nullptr));
        // Shared by opening and reading, so a password error gives ClaveIncorrecta at either
        // point.
        auto errorLectura = [&](int codigo, const QString& texto) {
            if (codigo == ZIP_ER_WRONGPASSWD || codigo == ZIP_ER_NOPASSWD)
                return fallo(ResultadoExtraccion::ClaveIncorrecta, QStringLiteral("Contraseña incorrecta"));
            return fallo(ResultadoExtraccion::Error, texto);
        };
        if (!f)
            return errorLectura(zip_error_code_zip(zip_get_error(z.get())),
                                QStringLiteral("No se puede leer %1 del archivo: %2").arg(e.nombre, TextoError(z.get())));
        QFile salida(ruta);
        if (!salida.open(QIODevice::WriteOnly))
            return fallo(ResultadoExtraccion::Error, QStringLiteral("No se puede escribir %1").arg(ruta));
        char bloque[65536];
        for (;;) {
            const zip_int64_t leidos = zip_fread(f.get(), bloque, sizeof bloque);
            if (leidos < 0) {
                const int codigo = zip_error_code_zip(zip_file_get_error(f.get()));
                return errorLectura(codigo, QStringLiteral("Datos dañados en %1: %2")
                                                .arg(e.nombre, QString::fromLocal8Bit(zip_file_strerror(f.get()))));
            }
            // Reading on until 0 matters: libzip compares the checksum at the end of the data, and
            // a mismatch arrives as a negative read.
            if (leidos == 0) break;
            if (salida.write(bloque, leidos) != leidos)
                return fallo(ResultadoExtraccion::Error, QStringLiteral("No se puede escribir %1").arg(ruta));
        }
        // Released first so that CerrarEntrada does not close it a second time.
        if (zip_fclose(f.release()) != 0)
            return fallo(ResultadoExtraccion::Error, QStringLiteral("Datos dañados en %1").arg(e.nombre));
        // Pushes out buffered bytes so that a full disk shows up now, while the old files are
        // still in place.
        if (!salida.flush())
            return fallo(ResultadoExtraccion::Error, QStringLiteral("No se puede escribir %1").arg(ruta));
    }
    // All read and verified: put the files in place, each renamed over the
    // file it replaces (never a moment without one). The file replaced is
    // kept as a second name (or a copy) of its bytes until every entry is in
    // place, and put back if one fails.
    const QString anteriores = QDir(trabajo.path()).filePath(QStringLiteral(".anteriores"));
    // One file already moved into the target, with what deshacer needs to reverse it.
    struct Hecho {
        QString final, guardado;  // guardado empty: there was no file before
    };
    std::vector<Hecho> hechos;
    QStringList carpetasNuevas;
    // Climbs to the nearest existing folder, then creates downwards, noting each new one. With
    // only destino present, destino/a/b gives the list destino/a, destino/a/b; mkpath would not
    // tell which ones were new.
    auto crearCarpeta = [&](const QString& ruta) {
        QStringList faltan;
        for (QString r = QDir::cleanPath(ruta); !QFileInfo::exists(r); r = QFileInfo(r).absolutePath()) faltan.prepend(r);
        for (const QString& r : faltan) {
            if (!QDir().mkdir(r)) return false;
            carpetasNuevas << r;
        }
        return true;
    };
    // Undoing puts every old file back the same way; a file that cannot be
    // put back is named in the message, with the place where its bytes stay.
    auto deshacer = [&](const QString& motivo) {
        QStringList perdidos;
        for (auto h = hechos.rbegin(); h != hechos.rend(); ++h) {
            if (h->guardado.isEmpty()) {
                QFile::remove(h->final);
            } else if (!os::ReemplazarFichero(h->guardado, h->final)) {
                // The work folder vanishes on return, so a saved file that could not go back is
                // moved out of it under a free name in the target.
                const QString rescate = os::NombreAparte(h->final);
                if (QFile::rename(h->guardado, rescate)) perdidos << rescate;
                else perdidos << h->final;
            }
        }
        // Newest first, so inner folders go before outer ones. rmdir removes only empty folders,
        // so one that holds anything else stays.
        for (auto c = carpetasNuevas.crbegin(); c != carpetasNuevas.crend(); ++c) QDir().rmdir(*c);
        if (perdidos.isEmpty()) return fallo(ResultadoExtraccion::Error, motivo);
        return fallo(ResultadoExtraccion::Error,
                     motivo + QStringLiteral(". No se han podido reponer: ") + perdidos.join(QStringLiteral(", ")));
    };
    if (!QDir().mkpath(anteriores))
        return fallo(ResultadoExtraccion::Error, QStringLiteral("No se puede escribir en %1").arg(destino));
    for (std::size_t i = 0; i < entradas.size(); ++i) {
        const Entrada& e = entradas[i];
        const QString final = QDir(destino).filePath(e.nombre);
        if (!crearCarpeta(e.carpeta ? final : QFileInfo(final).absolutePath()))
            return deshacer(QStringLiteral("No se puede crear la carpeta de %1").arg(final));
        if (e.carpeta) continue;
        Hecho h{final, QString()};
        if (QFileInfo(final).exists()) {
            // Named by entry index, so "a/x" and "b/x" do not collide in the one folder.
            h.guardado = QDir(anteriores).filePath(QString::number(i));
            // The error_code form does not throw. Where the file system has no hard links, a copy
            // is made instead.
            std::error_code codigo;
            std::filesystem::create_hard_link(std::filesystem::path(QFile::encodeName(final).toStdString()),
                                              std::filesystem::path(QFile::encodeName(h.guardado).toStdString()),
                                              codigo);
            if (codigo && !QFile::copy(final, h.guardado))
                return deshacer(QStringLiteral("No se puede sustituir %1").arg(final));
        }
        QString error;
        if (!os::ReemplazarFichero(QDir(trabajo.path()).filePath(e.nombre), final, &error))
            return deshacer(QStringLiteral("No se puede escribir %1: %2").arg(final, error));
        // Noted only after the replacement succeeded, so deshacer leaves alone the file of the
        // entry that failed.
        hechos.push_back(h);
    }
    return ResultadoExtraccion::Correcto;
}

}  // namespace vkt::archive
