#pragma once
// A local HTTP service on loopback that answers SOAP requests as the family's
// services would, for the tests of their clients. It runs on a thread of its
// own (the clients block the test's thread while they wait for the answer)
// and records every request it receives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QTimer>
#include <QWidget>
#include <QString>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/db/TablaMemoria.h"
#include "platform/xml/Soap.h"

namespace vkt::test {

struct PeticionRecibida {
    QByteArray Linea;   // "POST /path HTTP/1.1"
    QByteArray Accion;  // the SOAPAction header as sent
    QByteArray Tipo;    // Content-Type
    QByteArray Cuerpo;
    // The body element of the request envelope.
    xml::ElementoXml Elemento() const { return xml::LeerSobreSoap(Cuerpo); }
};

struct RespuestaSimulada {
    int Estado = 200;
    QByteArray Cuerpo;
};

// A SOAP 1.1 envelope around a body text.
inline QByteArray Sobre(const QString& cuerpo) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                      "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body>") +
           cuerpo.toUtf8() + QByteArray("</s:Body></s:Envelope>");
}

// The answer of an operation: <OpResponse><OpResult>contenido</OpResult></OpResponse>.
inline QByteArray RespuestaOperacion(const QString& op, const QString& contenido, const QString& ns = "http://tempuri.org/") {
    return Sobre(QStringLiteral("<%1Response xmlns=\"%3\"><%1Result>%2</%1Result></%1Response>").arg(op, contenido, ns));
}

inline QByteArray Fallo(const QString& texto) {
    return Sobre(QStringLiteral("<s:Fault><faultcode>s:Server</faultcode><faultstring>%1</faultstring></s:Fault>").arg(texto));
}

// While it lives, runs f on each modal window of type T that shows (once per
// window) and counts them; f must close the window. Keeps a test from hanging
// on a window it did not expect only when f closes it.
template <class T>
class AlAbrirse {
public:
    explicit AlAbrirse(std::function<void(T*)> f) : f_(std::move(f)) {
        QObject::connect(&t_, &QTimer::timeout, [this] {
            T* v = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!v || v == ultimo_) return;
            ultimo_ = v;
            ++vistas_;
            f_(v);
        });
        t_.start(10);
    }
    int Vistas() const { return vistas_; }

private:
    std::function<void(T*)> f_;
    QTimer t_;
    T* ultimo_ = nullptr;
    int vistas_ = 0;
};

class ServicioSimulado {
public:
    using Responder = std::function<RespuestaSimulada(const PeticionRecibida&)>;

    explicit ServicioSimulado(Responder r) : responder_(std::move(r)) {
        std::promise<quint16> puerto;
        auto futuro = puerto.get_future();
        hilo_ = std::thread([this, &puerto] { Atender(puerto); });
        puerto_ = futuro.get();
    }
    ~ServicioSimulado() {
        parar_ = true;
        hilo_.join();
    }
    QString Url(const QString& ruta = QStringLiteral("/")) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(puerto_).arg(ruta);
    }
    std::vector<PeticionRecibida> Peticiones() const {
        std::lock_guard<std::mutex> l(m_);
        return peticiones_;
    }

private:
    void Atender(std::promise<quint16>& puerto) {
        const int servidor = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        dir.sin_port = 0;
        ::bind(servidor, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
        ::listen(servidor, 8);
        socklen_t largo = sizeof dir;
        ::getsockname(servidor, reinterpret_cast<sockaddr*>(&dir), &largo);
        puerto.set_value(ntohs(dir.sin_port));
        while (!parar_) {
            pollfd p{servidor, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int s = ::accept(servidor, nullptr, nullptr);
            if (s < 0) continue;
            Conversar(s);
            ::close(s);
        }
        ::close(servidor);
    }
    static bool Leer(int s, QByteArray& datos) {
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) return false;
        char b[8192];
        const ssize_t n = ::recv(s, b, sizeof b, 0);
        if (n <= 0) return false;
        datos.append(b, qsizetype(n));
        return true;
    }
    void Conversar(int s) {
        QByteArray datos;
        int fin = -1;
        while ((fin = datos.indexOf("\r\n\r\n")) < 0)
            if (!Leer(s, datos)) return;
        PeticionRecibida p;
        const QList<QByteArray> lineas = datos.left(fin).split('\n');
        p.Linea = lineas.value(0).trimmed();
        qsizetype largo = 0;
        for (const QByteArray& l : lineas.mid(1)) {
            const int dp = l.indexOf(':');
            const QByteArray nombre = l.left(dp).trimmed().toLower(), valor = l.mid(dp + 1).trimmed();
            if (nombre == "content-length") largo = valor.toLongLong();
            else if (nombre == "soapaction") p.Accion = valor;
            else if (nombre == "content-type") p.Tipo = valor;
        }
        QByteArray resto = datos.mid(fin + 4);
        while (resto.size() < largo && Leer(s, resto)) {
        }
        p.Cuerpo = resto;
        {
            std::lock_guard<std::mutex> l(m_);
            peticiones_.push_back(p);
        }
        const RespuestaSimulada r = responder_(p);
        const QByteArray salida = "HTTP/1.1 " + QByteArray::number(r.Estado) +
                                  " X\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                                  QByteArray::number(r.Cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + r.Cuerpo;
        qsizetype enviado = 0;
        while (enviado < salida.size()) {
            const ssize_t n = ::send(s, salida.constData() + enviado, size_t(salida.size() - enviado), MSG_NOSIGNAL);
            if (n <= 0) break;
            enviado += n;
        }
        ::shutdown(s, SHUT_WR);
    }

    Responder responder_;
    std::thread hilo_;
    std::atomic<bool> parar_{false};
    quint16 puerto_ = 0;
    mutable std::mutex m_;
    std::vector<PeticionRecibida> peticiones_;
};

// A test over a loopback service of one interface of the family
// ("IServicioUtiles"): each operation answers the result given to Responder,
// or an empty one; an action of another interface gets a fault.
class PruebaServicio : public ::testing::Test {
protected:
    explicit PruebaServicio(const QString& interfaz) : prefijo_("http://tempuri.org/" + interfaz + "/") {}
    void Responder(const QString& op, const QString& resultado) { respuestas[op] = RespuestaOperacion(op, resultado); }
    // The body element of the last request received.
    xml::ElementoXml Ultima() const { return servicio.Peticiones().back().Elemento(); }
    // The rows of a table as texts of the given fields joined by "|".
    static QStringList Filas(db::TTablaMemoria& t, const QStringList& campos) {
        QStringList r;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList v;
            for (const QString& c : campos) v << t.Texto(c);
            r << v.join("|");
        }
        return r;
    }

private:
    const QString prefijo_;

protected:
    std::map<QString, QByteArray> respuestas;
    ServicioSimulado servicio{[this](const PeticionRecibida& p) {
        const QString accion = QString::fromUtf8(p.Accion).remove('"');
        const QString op = accion.mid(accion.lastIndexOf('/') + 1);
        if (!accion.startsWith(prefijo_)) return RespuestaSimulada{500, Fallo("Acción")};
        auto i = respuestas.find(op);
        return i == respuestas.end() ? RespuestaSimulada{200, RespuestaOperacion(op, "")} : RespuestaSimulada{200, i->second};
    }};
};

}  // namespace vkt::test
