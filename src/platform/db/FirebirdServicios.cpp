// Creation, copy and restore of Firebird databases through the client
// library and the engine's services manager.
#include "platform/db/Firebird.h"
#include "platform/db/FirebirdCliente.h"

#include <QFile>
#include <QSaveFile>

#include <string>
#include <vector>

namespace vkt::db {

using firebird::BloqueConexion;
using firebird::HayError;
using firebird::TBloqueParametros;
using firebird::TextoEstado;

// Extends the block of an ordinary connection with the settings fixed at creation: character set,
// page size and dialect. A successful create also leaves the new database attached, so the handle
// has to be detached before returning. On failure there is no attachment to release and the
// engine's messages go into the ErrorBD.
void CrearBaseFirebird(const QString& base, const QString& usuario, const QString& clave) {
    ComprobarBaseFirebird(base);
    TBloqueParametros dpb = BloqueConexion(usuario, clave);
    dpb.Texto(isc_dpb_set_db_charset, QByteArrayLiteral("UTF8"));
    dpb.Entero(isc_dpb_page_size, 8192);
    dpb.Entero(isc_dpb_sql_dialect, SQL_DIALECT_V6);
    // Held in a local so that the pointer stays valid during the call. The size passed is in
    // bytes: an accented letter in the path counts as two.
    const QByteArray ruta = base.toUtf8();
    ISC_STATUS_ARRAY st;
    isc_db_handle bd = 0;
    isc_create_database(st, short(ruta.size()), ruta.constData(), &bd, dpb.Longitud(), dpb.Datos(), 0);
    if (HayError(st))
        throw ErrorBD(QStringLiteral("No se ha podido crear la base de datos %1: %2").arg(base, TextoEstado(st)));
    isc_detach_database(st, &bd);
}

namespace {

// Parameter blocks of the services manager: one-byte lengths when attaching,
// two-byte lengths and four-byte numbers when starting a task.
class TBloqueServicio {
public:
    explicit TBloqueServicio(char inicio) { datos_.push_back(inicio); }
    // Used for the attachment block, where the length is one byte, hence the 255 limit.
    void Corto(char item, const QByteArray& valor) {
        if (valor.size() > 255) throw ErrorBD(QStringLiteral("Parámetro de servicio demasiado largo"));
        datos_.push_back(item);
        datos_.push_back(char(valor.size()));
        datos_.append(valor.constData(), size_t(valor.size()));
    }
    // Used for the block that starts a task. The length takes two bytes, low one first: 300 bytes
    // (0x012C) are announced as 2C 01.
    void Largo(char item, const QByteArray& valor) {
        if (valor.size() > 65535) throw ErrorBD(QStringLiteral("Parámetro de servicio demasiado largo"));
        datos_.push_back(item);
        datos_.push_back(char(valor.size() & 0xFF));
        datos_.push_back(char((valor.size() >> 8) & 0xFF));
        datos_.append(valor.constData(), size_t(valor.size()));
    }
    // Unlike the number in TBloqueParametros, this one has no length byte: the item is followed
    // directly by its four bytes, low one first.
    void Entero(char item, quint32 valor) {
        datos_.push_back(item);
        for (int i = 0; i < 4; ++i) datos_.push_back(char((valor >> (8 * i)) & 0xFF));
    }
    void Marca(char item) { datos_.push_back(item); }
    const char* Datos() const { return datos_.data(); }
    unsigned short Longitud() const { return (unsigned short)datos_.size(); }

private:
    std::string datos_;
};

// The services manager that serves a database name, and the name of the
// database as that manager knows it: "host/port:path" is served by
// "host/port:service_mgr"; an embedded path by the local "service_mgr".
void PartesServicio(const QString& base, QByteArray& servicio, QByteArray& ruta) {
    ComprobarBaseFirebird(base);
    int corte = -1;
    if (base.contains(QLatin1String("://"))) {
        corte = base.indexOf(QLatin1Char('/'), base.indexOf(QLatin1String("://")) + 3);
    } else if (EsBaseServidorFirebird(base)) {
        corte = base.indexOf(QLatin1Char(':'));
    }
    // Rejects a server name with no separator (-1) or with nothing before it (0, as in ":path").
    if (EsBaseServidorFirebird(base) && corte <= 0)
        throw ErrorBD(QStringLiteral("Nombre de base de datos no válido: %1").arg(base));
    servicio = (corte < 0 ? QString() : base.left(corte + 1)).toUtf8() + QByteArrayLiteral("service_mgr");
    ruta = (corte < 0 ? base : base.mid(corte + 1)).toUtf8();
}

// An attachment to a services manager, let go when it goes out of scope.
class TServicio {
public:
    // If attaching fails the constructor throws and the destructor does not run; svc_ holds no
    // attachment then, so nothing is left to release.
    TServicio(const QByteArray& nombre, const QString& usuario, const QString& clave) {
        TBloqueServicio spb(isc_spb_version);
        spb.Marca(isc_spb_current_version);
        if (!usuario.isEmpty()) spb.Corto(isc_spb_user_name, usuario.toUtf8());
        if (!clave.isEmpty()) spb.Corto(isc_spb_password, clave.toUtf8());
        ISC_STATUS_ARRAY st;
        isc_service_attach(st, (unsigned short)nombre.size(), nombre.constData(), &svc_, spb.Longitud(), spb.Datos());
        if (HayError(st))
            throw ErrorBD(QStringLiteral("No se puede conectar con el servidor de la base de datos: %1").arg(TextoEstado(st)));
    }
    ~TServicio() {
        ISC_STATUS_ARRAY st;
        if (svc_) isc_service_detach(st, &svc_);
    }
    // Two copies would detach the same handle twice.
    TServicio(const TServicio&) = delete;
    TServicio& operator=(const TServicio&) = delete;

    // Only starts the task. Its output, and for a restore its input, then travel through Consultar
    // on this same attachment.
    void Iniciar(const TBloqueServicio& spb, const QString& accion) {
        ISC_STATUS_ARRAY st;
        isc_service_start(st, &svc_, nullptr, spb.Longitud(), spb.Datos());
        if (HayError(st)) throw ErrorBD(QStringLiteral("%1: %2").arg(accion, TextoEstado(st)));
    }
    // One exchange with the running task: `enviar` (may be empty) goes to it,
    // the answer to the items `pedir` lands in `respuesta`.
    void Consultar(const std::string& enviar, const std::string& pedir, std::vector<char>& respuesta,
                   const QString& accion) {
        ISC_STATUS_ARRAY st;
        // The engine is told respuesta.size(), so the caller must size the vector beforehand. Both
        // lengths are cast to 16 bits: neither the vector nor `enviar` may exceed 65535 bytes.
        isc_service_query(st, &svc_, nullptr, (unsigned short)enviar.size(), enviar.empty() ? nullptr : enviar.data(),
                          (unsigned short)pedir.size(), pedir.data(), (unsigned short)respuesta.size(), respuesta.data());
        if (HayError(st)) throw ErrorBD(QStringLiteral("%1: %2").arg(accion, TextoEstado(st)));
    }

private:
    isc_svc_handle svc_ = 0;
};

// isc_vax_integer extends the sign of the top byte, so a length of 60000 (0xEA60) would come back
// as -5536; the mask restores 60000.
unsigned LeerCorto(const char* p) { return unsigned(isc_vax_integer(p, 2)) & 0xFFFF; }

// Whether the task still runs: an empty answer before its end must not cut
// the copy short.
bool Activo(TServicio& svc, const QString& accion) {
    std::vector<char> respuesta(64);
    svc.Consultar({}, std::string(1, char(isc_info_svc_running)), respuesta, accion);
    // The answer is the item byte followed by a four-byte number, nonzero while the task runs.
    return respuesta[0] == isc_info_svc_running && isc_vax_integer(respuesta.data() + 1, 4) != 0;
}

}  // namespace

// Runs the engine's backup with its output sent to the client, and pulls it block by block into a
// QSaveFile. Every error leaves by exception before commit, so the temporary file is discarded and
// an earlier `fichero` stays as it was.
void CopiarBaseFirebird(const QString& base, const QString& usuario, const QString& clave, const QString& fichero) {
    const QString accion = QStringLiteral("No se ha podido copiar la base de datos %1").arg(base);
    QByteArray servicio, ruta;
    PartesServicio(base, servicio, ruta);
    // Opened before attaching, so an unwritable destination is reported before the engine starts
    // any work.
    QSaveFile salida(fichero);
    if (!salida.open(QIODevice::WriteOnly))
        throw ErrorBD(QStringLiteral("No se puede escribir el fichero %1").arg(fichero));
    TServicio svc(servicio, usuario, clave);
    TBloqueServicio spb(isc_action_svc_backup);
    spb.Largo(isc_spb_dbname, ruta);
    // The backup travels through the connection, so a server elsewhere needs
    // no shared folder with this workstation.
    spb.Largo(isc_spb_bkp_file, QByteArrayLiteral("stdout"));
    svc.Iniciar(spb, accion);
    std::vector<char> respuesta(60000);
    const std::string pedir(1, char(isc_info_svc_to_eof));
    for (;;) {
        svc.Consultar({}, pedir, respuesta, accion);
        const char* p = respuesta.data();
        if (*p != isc_info_svc_to_eof) throw ErrorBD(accion + QStringLiteral(": respuesta no válida del servidor"));
        const unsigned n = LeerCorto(p + 1);
        // An answer is the item (1 byte), the length (2), the data and a closing byte. With 60000
        // bytes of buffer n can be at most 59996, which puts the closing byte at index 59999, the
        // last one.
        if (n > respuesta.size() - 4) throw ErrorBD(accion + QStringLiteral(": respuesta no válida del servidor"));
        if (n > 0 && salida.write(p + 3, n) != qint64(n))
            throw ErrorBD(QStringLiteral("No se puede escribir el fichero %1").arg(fichero));
        const char despues = p[3 + n];
        // The closing byte tells whether the answer was cut for lack of room. Activo costs another
        // exchange, so it is asked only after an empty answer that was not truncated.
        if (n == 0 && despues != isc_info_truncated && !Activo(svc, accion)) break;
    }
    if (salida.size() == 0) throw ErrorBD(accion + QStringLiteral(": copia vacía"));
    if (!salida.commit()) throw ErrorBD(QStringLiteral("No se puede escribir el fichero %1").arg(fichero));
}

// The mirror of the copy, but driven by the engine: each answer says how many bytes of the backup
// it wants next, and the following query carries them. Message lines arrive in the same answers
// and are gathered until the end, where one line is enough to make the restore fail.
void RestaurarBaseFirebird(const QString& fichero, const QString& base, const QString& usuario, const QString& clave) {
    const QString accion = QStringLiteral("No se ha podido recuperar la base de datos %1").arg(base);
    QByteArray servicio, ruta;
    PartesServicio(base, servicio, ruta);
    QFile entrada(fichero);
    if (!entrada.open(QIODevice::ReadOnly) || entrada.size() == 0)
        throw ErrorBD(QStringLiteral("No se puede leer el fichero %1").arg(fichero));
    TServicio svc(servicio, usuario, clave);
    TBloqueServicio spb(isc_action_svc_restore);
    spb.Largo(isc_spb_bkp_file, QByteArrayLiteral("stdin"));
    spb.Largo(isc_spb_dbname, ruta);
    // Without this option the engine refuses to restore over an existing database.
    spb.Entero(isc_spb_options, isc_spb_res_replace);
    svc.Iniciar(spb, accion);
    std::vector<char> respuesta(8192);
    const std::string pedir{char(isc_info_svc_stdin), char(isc_info_svc_line)};
    QStringList lineas;
    // Bytes requested by the previous answer. It starts at 0, so the first query sends nothing and
    // only asks what the task wants.
    unsigned pide = 0;
    for (;;) {
        std::string enviar;
        if (pide > 0) {
            // The cap keeps the 3-byte header plus the data within the 16-bit length of Consultar:
            // 60003 at most. If the engine asks for 100000 it receives 60000 and states its need
            // again in the next answer.
            const QByteArray trozo = entrada.read(qMin<qint64>(pide, 60000));
            // An empty read at the end of the file is normal and goes out as a zero-length block,
            // which tells the engine that the input is over. Anywhere else it is a read error.
            if (trozo.isEmpty() && !entrada.atEnd())
                throw ErrorBD(QStringLiteral("No se puede leer el fichero %1").arg(fichero));
            enviar.push_back(char(isc_info_svc_line));
            enviar.push_back(char(trozo.size() & 0xFF));
            enviar.push_back(char((trozo.size() >> 8) & 0xFF));
            enviar.append(trozo.constData(), size_t(trozo.size()));
        }
        svc.Consultar(enviar, pedir, respuesta, accion);
        // Cleared before parsing, so that an old request is not served twice when the new answer
        // has none.
        pide = 0;
        unsigned linea = 0;
        for (const char* p = respuesta.data(); p < respuesta.data() + respuesta.size();) {
            const char item = *p++;
            if (item == isc_info_svc_stdin) {
                // The request is the item followed by a four-byte count, without a length of its
                // own, unlike a message line, which has a two-byte length.
                pide = unsigned(isc_vax_integer(p, 4));
                p += 4;
            } else if (item == isc_info_svc_line) {
                linea = LeerCorto(p);
                if (linea > 0) lineas << QString::fromUtf8(p + 2, int(linea));
                p += 2 + linea;
            } else {
                break;  // end, truncated or not ready
            }
        }
        if (pide == 0 && linea == 0) break;
    }
    // Without verbose output every line the task writes is a complaint.
    if (!lineas.isEmpty()) throw ErrorBD(accion + QStringLiteral(": ") + lineas.join(QStringLiteral(" - ")));
}

}  // namespace vkt::db
