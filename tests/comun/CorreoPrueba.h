#pragma once
// The loopback mail server of scripts/peers/smtp.sh, as the tests reach it.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUuid>

#include "comun/Entorno.h"

#include "app/Aplicacion.h"
#include "platform/net/Correo.h"
#include "platform/security/SecretoProtegido.h"

namespace vkt::test {

// True when the mail server runs (its port is known to the tests).
inline bool HayServidorCorreo() { return !qEnvironmentVariable("VKT_SMTP_PUERTO").isEmpty(); }

// Points the application's mail settings at that server: signed in over TLS,
// its test authority trusted, the password kept protected as the workstation
// settings store it, and Origen as the sender.
inline void UsarServidorCorreo(TAplicacion& app, const QString& Origen) {
    net::EstablecerFicheroCACorreo(qEnvironmentVariable("VKT_SMTP_CA"));
    app.ServidorSMTP = qEnvironmentVariable("VKT_SMTP_SERVIDOR");
    app.PuertoSMTP = qEnvironmentVariableIntValue("VKT_SMTP_PUERTO");
    app.UsuarioSMTP = qEnvironmentVariable("VKT_SMTP_USUARIO");
    // A test without an installation seals with a key of its own.
    if (!security::HayClaveInstalacion()) security::EstablecerClaveInstalacion(QUuid::createUuid().toRfc4122().repeated(2));
    app.PasswordSMTP = security::ProtegerSecreto(qEnvironmentVariable("VKT_SMTP_CLAVE"));
    app.AutentificadaSMTP = true;
    app.SeguroSSLSMTP = true;
    app.OrigenSMTP = Origen;
}

// The messages the loopback mail server keeps (one ".eml" file each, headed by
// the envelope sender), as one test sees them: only those sent from its own
// sender, since other tests may send at the same time.
struct BuzonPrueba {
    QString Carpeta = qEnvironmentVariable("VKT_SMTP_BUZON");
    QString Origen;
    // A sender of this test alone: Prefijo, a unique number, "@vkt.example".
    explicit BuzonPrueba(const QString& Prefijo = QStringLiteral("prueba"))
        : Origen(Prefijo + QUuid::createUuid().toString(QUuid::Id128).left(16) +
                 QStringLiteral("@vkt.example")) {}
    bool Disponible() const { return HayServidorCorreo() && !Carpeta.isEmpty(); }
    // The files of this test's messages, in arrival order.
    QStringList Mensajes() const {
        QStringList r;
        const QByteArray marca = "X-Envelope-From: " + Origen.toUtf8() + "\r\n";
        for (const QString& f : QDir(Carpeta).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name))
            if (LeerBytes(QDir(Carpeta).filePath(f)).startsWith(marca)) r << f;
        return r;
    }
    // Every message of this test, as it arrived.
    QList<QByteArray> Todos() const { return Nuevos(0, 0, 0); }
    // The messages that arrived after Antes were counted, waiting up to 10 s
    // for Esperados of them and then Calma ms more, so nothing else comes.
    QList<QByteArray> Nuevos(int Antes, int Esperados, int Calma = 100) const {
        QElapsedTimer t;
        t.start();
        while (Mensajes().size() < Antes + Esperados && t.elapsed() < 10000) QThread::msleep(50);
        if (Calma > 0) QThread::msleep(static_cast<unsigned long>(Calma));
        QList<QByteArray> r;
        const QStringList m = Mensajes();
        for (int i = Antes; i < m.size(); ++i) r << LeerBytes(QDir(Carpeta).filePath(m[i]));
        return r;
    }
    // The first message, waiting up to 10 s for it; empty when none came.
    QByteArray Primero() const {
        const QList<QByteArray> m = Nuevos(0, 1, 0);
        return m.isEmpty() ? QByteArray() : m.first();
    }
};

}  // namespace vkt::test
