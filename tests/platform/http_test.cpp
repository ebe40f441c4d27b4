#include "platform/net/Http.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <atomic>
#include <mutex>
#include <thread>

#include "comun/Entorno.h"

namespace vkt {
namespace {

// A small HTTP server on loopback, answering in a thread of its own (the
// request layer blocks the calling thread). It keeps the last request it
// read and answers by path:
//   /eco        200, the request body back
//   /datos      200, "contenido nuevo"
//   /no         404, "no existe"
//   /cortado    200 announcing 1000 bytes, sends 5 and closes
//   /lento      waits 3 s before answering
//   /redir      302 to /eco
class ServidorPrueba {
public:
    struct Recibida {
        QByteArray Metodo, Ruta, Cuerpo;
        QList<QPair<QByteArray, QByteArray>> Cabeceras;
        QByteArray Cabecera(const QByteArray& n) const {
            for (const auto& c : Cabeceras)
                if (c.first.compare(n, Qt::CaseInsensitive) == 0) return c.second;
            return {};
        }
        bool Tiene(const QByteArray& n) const {
            for (const auto& c : Cabeceras)
                if (c.first.compare(n, Qt::CaseInsensitive) == 0) return true;
            return false;
        }
    };

    ServidorPrueba() {
        escucha_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        dir.sin_port = 0;
        socklen_t largo = sizeof dir;
        if (escucha_ < 0 || bind(escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 ||
            listen(escucha_, 8) != 0 || getsockname(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo) != 0)
            ADD_FAILURE() << "no se puede abrir el servidor de pruebas";
        puerto_ = ntohs(dir.sin_port);
        hilo_ = std::thread([this] {
            while (!parar_) {
                pollfd p{escucha_, POLLIN, 0};
                if (poll(&p, 1, 50) <= 0) continue;
                const int s = accept(escucha_, nullptr, nullptr);
                if (s < 0) continue;
                Atender(s);
                close(s);
            }
        });
    }
    ~ServidorPrueba() {
        parar_ = true;
        hilo_.join();
        close(escucha_);
    }
    QString Url(const QString& ruta) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(puerto_).arg(ruta); }
    Recibida Ultima() {
        std::lock_guard<std::mutex> l(m_);
        return ultima_;
    }

private:
    // Reads what arrives within two seconds.
    static bool Leer(int s, QByteArray& datos) {
        pollfd p{s, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) return false;
        char buf[65536];
        const ssize_t n = recv(s, buf, sizeof buf, 0);
        if (n <= 0) return false;
        datos.append(buf, static_cast<int>(n));
        return true;
    }
    static void Escribir(int s, const QByteArray& datos) {
        qsizetype hecho = 0;
        while (hecho < datos.size()) {
            const ssize_t n = send(s, datos.constData() + hecho, static_cast<size_t>(datos.size() - hecho), MSG_NOSIGNAL);
            if (n <= 0) return;
            hecho += n;
        }
    }
    void Atender(int s) {
        QByteArray datos;
        int fin = -1;
        while ((fin = datos.indexOf("\r\n\r\n")) < 0 && Leer(s, datos)) {
        }
        if (fin < 0) return;
        Recibida r;
        const QList<QByteArray> lineas = datos.left(fin).split('\n');
        const QList<QByteArray> primera = lineas.value(0).trimmed().split(' ');
        r.Metodo = primera.value(0);
        r.Ruta = primera.value(1);
        qint64 longitud = 0;
        for (int i = 1; i < lineas.size(); ++i) {
            const QByteArray l = lineas[i].trimmed();
            const int dos = l.indexOf(':');
            if (dos <= 0) continue;
            r.Cabeceras.append({l.left(dos).trimmed(), l.mid(dos + 1).trimmed()});
            if (l.left(dos).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0)
                longitud = l.mid(dos + 1).trimmed().toLongLong();
        }
        r.Cuerpo = datos.mid(fin + 4);
        while (r.Cuerpo.size() < longitud && Leer(s, r.Cuerpo)) {
        }
        {
            std::lock_guard<std::mutex> l(m_);
            ultima_ = r;
        }
        auto responder = [&](const QByteArray& estado, const QByteArray& cuerpo, const QByteArray& extra = {}) {
            Escribir(s, "HTTP/1.1 " + estado + "\r\nContent-Length: " + QByteArray::number(cuerpo.size()) +
                    "\r\nConnection: close\r\n" + extra + "\r\n" + cuerpo);
        };
        if (r.Ruta == "/eco")
            responder("200 OK", r.Cuerpo, "X-Prueba: si\r\n");
        else if (r.Ruta == "/datos")
            responder("200 OK", "contenido nuevo");
        else if (r.Ruta == "/no")
            responder("404 Not Found", "no existe");
        else if (r.Ruta == "/cortado")
            Escribir(s, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nabcde");
        else if (r.Ruta == "/lento") {
            for (int i = 0; i < 30 && !parar_; ++i) QThread::msleep(100);
            responder("200 OK", "tarde");
        } else if (r.Ruta == "/redir")
            responder("302 Found", {}, "Location: /eco\r\n");
        else
            responder("500 Error", {});
        shutdown(s, SHUT_WR);
    }

    int escucha_ = -1;
    std::thread hilo_;
    std::atomic<bool> parar_{false};
    int puerto_ = 0;
    std::mutex m_;
    Recibida ultima_;
};

TEST(Http, ElCuerpoLlegaEnteroConSuLongitudYSinCabecerasAnadidas) {
    ServidorPrueba srv;
    test::CarpetaTemporal dir;
    const QByteArray grande(300000, 'x');
    test::EscribirBytes(dir.Fichero("cuerpo.bin"), grande);
    struct Caso {
        QByteArray metodo;
        QByteArray cuerpo;
        bool desdeFichero;
        QByteArray tipo;
    };
    const Caso casos[] = {
        {"PUT", "hola", false, {}},
        {"PUT", {}, false, {}},  // an empty PUT still says Content-Length: 0
        {"POST", "a=1", false, "text/plain"},
        {"PUT", grande, true, "application/octet-stream"},
        {"DELETE", {}, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo.toStdString() + " " + std::to_string(c.cuerpo.size()));
        net::PeticionHttp p;
        p.Metodo = c.metodo;
        p.Url = srv.Url("/eco");
        if (!c.tipo.isEmpty()) p.Cabeceras.append({QByteArray("Content-Type"), c.tipo});
        p.Cabeceras.append({QByteArray("x-ms-prueba"), QByteArray("1")});
        if (c.desdeFichero)
            p.FicheroCuerpo = dir.Fichero("cuerpo.bin");
        else
            p.Cuerpo = c.cuerpo;
        const net::RespuestaHttp r = net::EnviarPeticion(p);
        ASSERT_TRUE(r.Completada) << r.Error.toStdString();
        EXPECT_EQ(r.Estado, 200);
        EXPECT_EQ(r.Cabecera("x-prueba"), "si");
        EXPECT_EQ(r.Cuerpo, c.cuerpo);
        const auto rec = srv.Ultima();
        EXPECT_EQ(rec.Metodo, c.metodo);
        EXPECT_EQ(rec.Cuerpo, c.cuerpo);
        EXPECT_EQ(rec.Cabecera("x-ms-prueba"), "1");
        EXPECT_FALSE(rec.Tiene("Expect"));
        EXPECT_FALSE(rec.Tiene("Transfer-Encoding"));
        EXPECT_EQ(rec.Cabecera("Content-Type"), c.tipo);
        if (c.metodo != "DELETE") {
            EXPECT_EQ(rec.Cabecera("Content-Length"), QByteArray::number(c.cuerpo.size()));
        }
    }
}

TEST(Http, LaRespuestaAFicheroSoloSustituyeElAnteriorSiLlegaEntera) {
    ServidorPrueba srv;
    test::CarpetaTemporal dir;
    const QString destino = dir.Fichero("salida.txt");
    struct Caso {
        QString ruta;
        bool completa;
        int estado;
        QByteArray enFichero;  // what the file holds afterwards
    };
    const Caso casos[] = {
        {"/no", true, 404, "anterior"},
        {"/cortado", false, 200, "anterior"},
        {"/datos", true, 200, "contenido nuevo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ruta.toStdString());
        test::EscribirBytes(destino, "anterior");
        net::PeticionHttp p;
        p.Url = srv.Url(c.ruta);
        p.FicheroRespuesta = destino;
        const net::RespuestaHttp r = net::EnviarPeticion(p);
        EXPECT_EQ(r.Completada, c.completa) << r.Error.toStdString();
        EXPECT_EQ(r.Completada, r.Error.isEmpty());
        EXPECT_EQ(r.Estado, c.estado);
        EXPECT_EQ(test::LeerBytes(destino), c.enFichero);
        if (c.estado == 404) {
            EXPECT_EQ(r.Cuerpo, "no existe");
        }
        EXPECT_EQ(QDir(dir.Ruta()).entryList(QDir::Files | QDir::Hidden), QStringList{"salida.txt"});
    }
}

TEST(Http, TiempoMaximoYRedireccionesSoloSiSePiden) {
    ServidorPrueba srv;
    net::PeticionHttp redir;
    redir.Url = srv.Url("/redir");
    EXPECT_EQ(net::EnviarPeticion(redir).Estado, 302);
    redir.SeguirRedirecciones = true;
    EXPECT_EQ(net::EnviarPeticion(redir).Estado, 200);

    net::PeticionHttp lento;
    lento.Url = srv.Url("/lento");
    lento.SegundosTotal = 1;
    const net::RespuestaHttp r = net::EnviarPeticion(lento);
    EXPECT_FALSE(r.Completada);
    EXPECT_FALSE(r.Error.isEmpty());
}

// A request made over TLS never follows a redirect to plain HTTP: a TLS
// server on loopback (its own self-signed certificate for 127.0.0.1, trusted
// through FicheroCA) sends the client to the plain server, which must hear
// nothing.
TEST(Http, UnaRedireccionNuncaPasaDeHttpsAHttp) {
    ServidorPrueba plano;
    test::CarpetaTemporal dir;
    EVP_PKEY* clave = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* x = X509_new();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 86400);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(x), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(x, X509_get_subject_name(x));
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, x, x, nullptr, nullptr, 0);
    for (auto [nid, valor] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, {NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &v3, nid, valor);
        X509_add_ext(x, e, -1);
        X509_EXTENSION_free(e);
    }
    X509_set_pubkey(x, clave);
    X509_sign(x, clave, EVP_sha256());
    const QString ca = dir.Fichero("ca.pem");
    {
        FILE* f = fopen(QFile::encodeName(ca).constData(), "wb");
        ASSERT_NE(f, nullptr);
        PEM_write_X509(f, x);
        fclose(f);
    }
    SSL_CTX* contexto = SSL_CTX_new(TLS_server_method());
    ASSERT_EQ(SSL_CTX_use_certificate(contexto, x), 1);
    ASSERT_EQ(SSL_CTX_use_PrivateKey(contexto, clave), 1);

    const int escucha = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in d{};
    d.sin_family = AF_INET;
    d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof d;
    ASSERT_EQ(bind(escucha, reinterpret_cast<sockaddr*>(&d), sizeof d), 0);
    ASSERT_EQ(listen(escucha, 4), 0);
    getsockname(escucha, reinterpret_cast<sockaddr*>(&d), &largo);
    const QByteArray destino = plano.Url("/eco").toLatin1();
    std::thread hilo([&] {
        pollfd p{escucha, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) return;
        const int s = accept(escucha, nullptr, nullptr);
        if (s < 0) return;
        SSL* ssl = SSL_new(contexto);
        SSL_set_fd(ssl, s);
        if (SSL_accept(ssl) == 1) {
            QByteArray pedido;
            char buf[4096];
            while (!pedido.contains("\r\n\r\n")) {
                const int n = SSL_read(ssl, buf, sizeof buf);
                if (n <= 0) break;
                pedido.append(buf, n);
            }
            const QByteArray respuesta = "HTTP/1.1 302 Found\r\nLocation: " + destino +
                                         "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            SSL_write(ssl, respuesta.constData(), int(respuesta.size()));
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        close(s);
    });

    net::PeticionHttp peticion;
    peticion.Url = QStringLiteral("https://127.0.0.1:%1/").arg(ntohs(d.sin_port));
    peticion.FicheroCA = ca;
    peticion.SeguirRedirecciones = true;
    const net::RespuestaHttp r = net::EnviarPeticion(peticion);
    hilo.join();
    close(escucha);
    SSL_CTX_free(contexto);
    X509_free(x);
    EVP_PKEY_free(clave);
    // The TLS server answered (its redirect is the last answer), and it was not followed.
    EXPECT_EQ(r.Estado, 302) << r.Error.toStdString();
    EXPECT_FALSE(r.Correcta());
    EXPECT_TRUE(plano.Ultima().Ruta.isEmpty()) << "the plain server was asked " << plano.Ultima().Ruta.toStdString();
}

TEST(Http, RechazaLoQueNoEsHttpYNoMuestraSecretos) {
    ServidorPrueba srv;
    struct Caso {
        QString url;
        QList<QPair<QByteArray, QByteArray>> cabeceras;
    };
    const Caso casos[] = {
        {"file:///etc/passwd", {}},
        {"ftp://127.0.0.1/x", {}},
        {"no es una url", {}},
        {srv.Url("/eco"), {{"Authorization", "secreto\r\nX-Otra: 1"}}},
        {srv.Url("/eco"), {{"Mala Cabecera", "1"}}},
        // Nothing listens on port 1: the error names the place, not the secrets.
        {"http://usuario:secreto@127.0.0.1:1/x?sig=secreto", {{"Authorization", "SharedKey a:secreto"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.url.toStdString());
        net::PeticionHttp p;
        p.Url = c.url;
        p.Cabeceras = c.cabeceras;
        p.SegundosConexion = 2;
        const net::RespuestaHttp r = net::EnviarPeticion(p);
        EXPECT_FALSE(r.Completada);
        EXPECT_FALSE(r.Error.isEmpty());
        EXPECT_FALSE(r.Error.contains("secreto")) << r.Error.toStdString();
    }
    EXPECT_TRUE(srv.Ultima().Metodo.isEmpty());  // no refused request reached the server
}

}  // namespace
}  // namespace vkt
