/*
 * Builds the byte block that tells the Firebird engine how to attach, and turns the engine's
 * status vector into a yes/no answer and a readable message. BloqueConexion fills a
 * TBloqueParametros with the settings common to connections, and a caller can append more items
 * before passing its data and length to the engine. After an engine call, HayError decides whether
 * it failed and TextoEstado supplies the text for the ErrorBD.
 */
#pragma once
// What the Firebird driver and the Firebird services share inside platform/db:
// status checks, engine messages and the attachment parameter block.

#include "platform/db/DataSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ibase.h>

#include <string>

namespace vkt::db::firebird {

// Success still has 1 in the first place but a zero code in the second, even when warnings follow,
// so both are tested.
inline bool HayError(const ISC_STATUS* estado) { return estado[0] == 1 && estado[1] != 0; }

inline QString TextoEstado(const ISC_STATUS* estado) {
    QStringList partes;
    char buffer[1024];
    // fb_interpret moves p to the next message and returns 0 after the last one.
    const ISC_STATUS* p = estado;
    while (fb_interpret(buffer, sizeof buffer, &p) > 0) partes << QString::fromUtf8(buffer);
    return partes.join(QStringLiteral(" - "));
}

// Parameter blocks (database attachment and creation).
class TBloqueParametros {
public:
    TBloqueParametros() { datos_.push_back(char(isc_dpb_version1)); }
    void Texto(char item, const QByteArray& valor) {
        // The length travels in a single byte, and it counts UTF-8 bytes, not characters.
        if (valor.size() > 255) throw ErrorBD(QStringLiteral("Parámetro de conexión demasiado largo"));
        datos_.push_back(item);
        datos_.push_back(char(valor.size()));
        datos_.append(valor.constData(), size_t(valor.size()));
    }
    void Entero(char item, qint32 valor) {
        datos_.push_back(item);
        datos_.push_back(char(4));
        // Low byte first: 8192 (0x2000) is stored as 00 20 00 00, after its length byte 4.
        for (int i = 0; i < 4; ++i) datos_.push_back(char((valor >> (8 * i)) & 0xFF));
    }
    void Marca(char item) {
        datos_.push_back(item);
        datos_.push_back(char(0));
    }
    const char* Datos() const { return datos_.data(); }
    short Longitud() const { return short(datos_.size()); }

private:
    std::string datos_;
};

inline TBloqueParametros BloqueConexion(const QString& usuario, const QString& clave) {
    TBloqueParametros dpb;
    if (!usuario.isEmpty()) dpb.Texto(isc_dpb_user_name, usuario.toUtf8());
    if (!clave.isEmpty()) dpb.Texto(isc_dpb_password, clave.toUtf8());
    dpb.Texto(isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    // Tells the engine that the database name passed beside this block is UTF-8.
    dpb.Marca(isc_dpb_utf8_filename);
    return dpb;
}

}  // namespace vkt::db::firebird
