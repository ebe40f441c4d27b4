#include "platform/device/Escaner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <algorithm>
#include <cstring>

#include "platform/device/CanalEscaner.h"
#include "platform/os/ProgramaHijo.h"
#include "platform/os/Procesos.h"

namespace vkt::device {

namespace c = canalescaner;

namespace {

// One scan at a time: two would fight over the same device.
QMutex& Cerrojo() {
    static QMutex m;
    return m;
}

QString& Programa() {
    static QString p;
    return p;
}
constexpr int kSegundosPorDefecto = 60;
constexpr int kMaximoPorDefecto = 300;
int& Segundos() {
    static int s = kSegundosPorDefecto;
    return s;
}
int& Maximo() {
    static int s = kMaximoPorDefecto;
    return s;
}
// The overall limit in force: the tests' switch, else the one set.
int MaximoEnUso() {
    bool ok = false;
    const int prueba = qEnvironmentVariableIntValue(c::kLimitePrueba, &ok);
    return ok && prueba > 0 ? prueba : Maximo();
}

// The scanning program: the one set, else vktescaner beside the running
// program, else where the build put it.
QString ProgramaEnUso() {
#ifdef VKT_PROGRAMA_ESCANER
    return os::ProgramaHijo(Programa(), QStringLiteral("vktescaner"), QStringLiteral(VKT_PROGRAMA_ESCANER));
#else
    return os::ProgramaHijo(Programa(), QStringLiteral("vktescaner"), QString());
#endif
}

enum class Salida { Completa, SinPrograma, Callada, FueraDeTiempo, Rota, Cancelada };

uint32_t EnteroEn(const QByteArray& s, qint64 i) {
    const auto* b = reinterpret_cast<const unsigned char*>(s.constData() + i);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// The length of the record that starts at i: 0 while it has not all come,
// -1 for what is no record.
qint64 LargoRegistro(const QByteArray& s, qint64 i) {
    const qint64 hay = s.size() - i;
    if (hay < 1) return 0;
    qint64 n = 1;
    auto textos = [&](int cuantos) {
        for (int k = 0; k < cuantos; ++k) {
            if (hay < n + 4) return false;
            n += 4 + qint64(EnteroEn(s, i + n));
        }
        return true;
    };
    switch (s[i]) {
        case 'F':
            return 1;
        case 'P':
            n = 5;
            break;
        case 'D':
            if (!textos(4)) return 0;
            break;
        case 'E':
            n = 5;
            if (!textos(1)) return 0;
            break;
        case 'I': {
            if (hay < 13) return 0;
            const uint32_t formato = EnteroEn(s, i + 1), ancho = EnteroEn(s, i + 5), alto = EnteroEn(s, i + 9);
            if ((formato != c::kGris && formato != c::kColor) || ancho > c::kLadoMaximo || alto > c::kLadoMaximo)
                return -1;
            n = 13 + qint64(ancho) * alto * (formato == c::kGris ? 1 : 4);
            break;
        }
        default:
            return -1;
    }
    return hay >= n ? n : 0;
}

// Runs the scanning program with Argumentos (an argument vector: no shell)
// and gathers what it writes. It counts as hung when it sends no bytes of
// the picture for the silence limit (a progress record that tells no new
// bytes is none), and is ended at the overall limit, at the caller's cancel
// and when it writes more than a page holds or what it never writes. A
// complete output (its end mark) is taken even when the program then lingers
// while the driver closes the device. The progress records are not kept: a
// driver may answer empty reads for as long as it runs.
Salida Ejecutar(const QStringList& Argumentos, const EsperaEscaneo& AlEsperar, QByteArray& salida) {
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    // A child that hangs in its driver must still end on SIGTERM.
    os::PrepararHijo(p);
    p.start(ProgramaEnUso(), Argumentos, QIODevice::ReadOnly);
    if (!p.waitForStarted(10000)) return Salida::SinPrograma;
    const qint64 silencio = qint64(Segundos()) * 1000;
    const QDeadlineTimer plazo(qint64(MaximoEnUso()) * 1000);
    const qint64 maximo = qint64(sizeof c::kCabecera) + 64 + c::kBytesMaximos;
    QElapsedTimer ultimo;
    ultimo.start();
    bool completa = false;
    qint64 leido = 0;  // the records seen whole
    bool hayProgreso = false;
    uint32_t progreso = 0;  // the bytes the last progress record told
    const qint64 cabecera = qint64(sizeof c::kCabecera - 1);
    auto terminar = [&p] {
        p.kill();
        p.waitForFinished(5000);
    };
    while (p.state() != QProcess::NotRunning) {
        const bool yaCompleta = completa;
        if (completa) {
            // The page is out: a short wait for the device to close.
            if (ultimo.hasExpired(5000)) {
                terminar();
                break;
            }
        } else if (ultimo.hasExpired(silencio)) {
            terminar();
            return Salida::Callada;
        } else if (plazo.hasExpired()) {
            terminar();
            return Salida::FueraDeTiempo;
        }
        p.waitForReadyRead(100);
        const QByteArray trozo = p.readAllStandardOutput();
        bool avanza = false;
        if (!trozo.isEmpty()) {
            salida += trozo;
            if (salida.size() > maximo) {
                terminar();
                return Salida::Rota;
            }
            avanza = leido == 0;  // the header
        }
        if (leido == 0 && salida.size() >= cabecera) {
            if (!salida.startsWith(QByteArray(c::kCabecera, cabecera))) {
                terminar();
                return Salida::Rota;
            }
            leido = cabecera;
        }
        // The records come whole or in parts; the progress records among
        // them are read and dropped, the others kept in place.
        qint64 r = leido;
        while (leido > 0 && !completa) {
            const qint64 n = LargoRegistro(salida, r);
            if (n < 0) {
                terminar();
                return Salida::Rota;
            }
            if (n == 0) break;
            if (salida[r] == 'P') {
                const uint32_t bytes = EnteroEn(salida, r + 1);
                if (!hayProgreso || bytes != progreso) avanza = true;
                hayProgreso = true;
                progreso = bytes;
                r += n;
                continue;
            }
            avanza = true;
            completa = salida[r] == 'F';
            if (r != leido) std::memmove(salida.data() + leido, salida.constData() + r, size_t(n));
            leido += n;
            r += n;
        }
        if (r != leido) salida.remove(leido, r - leido);
        // The bytes of a record still coming (a page, a listing) are bytes
        // of the answer too.
        if (!trozo.isEmpty() && leido > 0 && leido < salida.size() && salida[leido] != 'P') avanza = true;
        // Once the page is out the clock counts the wait for the device.
        if (avanza && !yaCompleta) ultimo.restart();
        if (AlEsperar && AlEsperar()) {
            terminar();
            // A page already out is kept.
            if (!completa) return Salida::Cancelada;
            break;
        }
    }
    if (!completa) salida += p.readAllStandardOutput();
    if (salida.size() > maximo) return Salida::Rota;
    // Without its end mark the output is incomplete, whatever the exit; the
    // records themselves are read again in full by the caller.
    if (!completa && (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !salida.endsWith('F')))
        return Salida::Rota;
    return Salida::Completa;
}

// Reads the records of a complete output; false when it is not one.
class Lector {
public:
    explicit Lector(const QByteArray& s) : s_(s) {}
    bool Cabecera() {
        const qsizetype n = qsizetype(sizeof c::kCabecera - 1);
        if (!s_.startsWith(QByteArray(c::kCabecera, n))) return false;
        i_ = n;
        return true;
    }
    bool Quedan(qint64 n) const { return n >= 0 && qint64(s_.size()) - i_ >= n; }
    bool Etiqueta(char& t) {
        if (!Quedan(1)) return false;
        t = s_[i_++];
        return true;
    }
    bool Entero(uint32_t& v) {
        if (!Quedan(4)) return false;
        const auto* b = reinterpret_cast<const unsigned char*>(s_.constData() + i_);
        v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        i_ += 4;
        return true;
    }
    bool Texto(QString& t) {
        uint32_t n = 0;
        if (!Entero(n) || n > 65536 || !Quedan(n)) return false;
        t = QString::fromUtf8(s_.constData() + i_, qsizetype(n));
        i_ += n;
        return true;
    }
    const char* Bytes(qint64 n) {
        if (!Quedan(n)) return nullptr;
        const char* p = s_.constData() + i_;
        i_ += n;
        return p;
    }
    bool AlFinal() const { return i_ == s_.size(); }

private:
    const QByteArray& s_;
    qsizetype i_ = 0;
};

ResultadoEscaneo Terminado(EstadoEscaneo Estado, const char* Por) {
    ResultadoEscaneo r;
    r.Estado = Estado;
    r.Error = QString::fromUtf8(Por);
    return r;
}

ResultadoEscaneo NoResponde() { return Terminado(EstadoEscaneo::NoResponde, kSinRespuesta); }

}  // namespace

void EstablecerProgramaEscaner(const QString& Programa_, int Segundos_, int Maximo_) {
    QMutexLocker l(&Cerrojo());
    Programa() = Programa_;
    Segundos() = Segundos_ > 0 ? Segundos_ : kSegundosPorDefecto;
    Maximo() = Maximo_ > 0 ? Maximo_ : kMaximoPorDefecto;
}

int SegundosSinRespuestaEscaner() { return Segundos(); }
int SegundosMaximosEscaneo() { return MaximoEnUso(); }

std::optional<std::vector<DispositivoEscaner>> ListarEscaneres() {
    QMutexLocker l(&Cerrojo());
    QByteArray salida;
    if (Ejecutar({QStringLiteral("--listar")}, {}, salida) != Salida::Completa) return std::nullopt;
    return LeerSalidaListaEscaneres(salida);
}

std::optional<std::vector<DispositivoEscaner>> LeerSalidaListaEscaneres(const QByteArray& salida) {
    Lector r(salida);
    if (!r.Cabecera()) return std::nullopt;
    std::vector<DispositivoEscaner> lista;
    for (;;) {
        char t = 0;
        if (!r.Etiqueta(t)) return std::nullopt;
        if (t == 'F') break;
        if (t == 'E') return std::nullopt;
        if (t != 'D' || lista.size() >= 1000) return std::nullopt;
        DispositivoEscaner d;
        if (!r.Texto(d.Nombre) || !r.Texto(d.Fabricante) || !r.Texto(d.Modelo) || !r.Texto(d.Tipo)) return std::nullopt;
        lista.push_back(std::move(d));
    }
    if (!r.AlFinal()) return std::nullopt;
    return lista;
}

ResultadoEscaneo EscanearPagina(const QString& dispositivo, const OpcionesEscaneo& opciones,
                                const EsperaEscaneo& AlEsperar) {
    QMutexLocker l(&Cerrojo());
    QStringList argumentos{QStringLiteral("--escanear"), dispositivo};
    for (const auto& [nombre, valor] : opciones) argumentos << QString::fromLatin1(nombre) << valor;
    QByteArray salida;
    switch (Ejecutar(argumentos, AlEsperar, salida)) {
        case Salida::Completa:
            break;
        case Salida::SinPrograma: {
            ResultadoEscaneo r;
            r.Estado = EstadoEscaneo::SinSistema;
            r.Error = QStringLiteral("No se encuentra el programa de escaneo %1").arg(ProgramaEnUso());
            return r;
        }
        case Salida::Callada:
            return NoResponde();
        case Salida::FueraDeTiempo:
            return Terminado(EstadoEscaneo::NoResponde, kFueraDeTiempo);
        case Salida::Rota:
            return Terminado(EstadoEscaneo::NoResponde, kTerminado);
        case Salida::Cancelada:
            return Terminado(EstadoEscaneo::Cancelado, kCancelado);
    }
    return LeerSalidaEscaneo(salida);
}

ResultadoEscaneo LeerSalidaEscaneo(const QByteArray& salida) {
    Lector lector(salida);
    if (!lector.Cabecera()) return NoResponde();
    ResultadoEscaneo r;
    bool resultado = false;
    for (;;) {
        char t = 0;
        if (!lector.Etiqueta(t)) return NoResponde();
        if (t == 'F') break;
        if (resultado) return NoResponde();  // nothing after the page or the failure
        if (t == 'P') {
            uint32_t n = 0;
            if (!lector.Entero(n)) return NoResponde();
        } else if (t == 'E') {
            uint32_t codigo = 0;
            if (!lector.Entero(codigo) || !lector.Texto(r.Error)) return NoResponde();
            r.Estado = codigo == c::kSinSistema      ? EstadoEscaneo::SinSistema
                       : codigo == c::kSinDispositivo ? EstadoEscaneo::SinDispositivo
                                                      : EstadoEscaneo::Error;
            resultado = true;
        } else if (t == 'I') {
            uint32_t formato = 0, ancho = 0, alto = 0;
            if (!lector.Entero(formato) || !lector.Entero(ancho) || !lector.Entero(alto)) return NoResponde();
            if ((formato != c::kGris && formato != c::kColor) || ancho == 0 || alto == 0 || ancho > c::kLadoMaximo ||
                alto > c::kLadoMaximo)
                return NoResponde();
            const int porPixel = formato == c::kGris ? 1 : 4;
            const qint64 fila = qint64(ancho) * porPixel;
            if (fila * alto > c::kBytesMaximos) return NoResponde();
            const char* datos = lector.Bytes(fila * alto);
            if (!datos) return NoResponde();
            QImage img(int(ancho), int(alto), formato == c::kGris ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
            if (img.isNull()) return NoResponde();
            for (uint32_t y = 0; y < alto; ++y) std::memcpy(img.scanLine(int(y)), datos + fila * y, size_t(fila));
            r.Imagen = std::move(img);
            r.Estado = EstadoEscaneo::Hecho;
            resultado = true;
        } else {
            return NoResponde();
        }
    }
    if (!resultado || !lector.AlFinal()) return NoResponde();
    return r;
}

}  // namespace vkt::device
