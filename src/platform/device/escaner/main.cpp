// vktescaner: lists the scanners or scans one page through the scanner
// library (SANE) and writes the result on its standard output (CanalEscaner.h).
// The program runs it for every scan, so whatever a driver does (hang at the
// end of a page, crash, send nonsense) stays in this process: the program
// ends it and tells the user, and every open window keeps what it holds.
#include <sane/sane.h>
#include <sane/saneopts.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include <pthread.h>

#include "platform/device/CanalEscaner.h"
#include "platform/os/LimitesHijo.h"

namespace c = vkt::device::canalescaner;

namespace {

// A scanner backend stops its reader thread by cancelling it, and the C
// library fetches the unwinder for a cancelled thread the first time one
// unwinds, loading it under the loader's lock; a thread killed there leaves
// the lock taken and the later unloading of the backends waits forever. One
// thread that ends by unwinding, once and before any backend runs, has the
// unwinder fetched in safety.
void PrepararCancelacion() {
    static std::once_flag hecho;
    std::call_once(hecho, [] {
        pthread_t t;
        if (pthread_create(&t, nullptr, [](void*) -> void* { pthread_exit(nullptr); }, nullptr) == 0)
            pthread_join(t, nullptr);
    });
}

// Starts the library for the life of the object.
class Sesion {
public:
    Sesion() {
        PrepararCancelacion();
        SANE_Int version = 0;
        ok_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    }
    ~Sesion() {
        if (ok_) sane_exit();
    }
    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

class Dispositivo {
public:
    explicit Dispositivo(SANE_Handle h) : h_(h) {}
    ~Dispositivo() {
        if (h_) {
            sane_cancel(h_);
            sane_close(h_);
        }
    }
    SANE_Handle h() const { return h_; }

private:
    SANE_Handle h_;
};

QString Texto(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

constexpr qsizetype MaximoBytesCara = 512LL * 1024 * 1024;

// Sets one named option; empty on success, else why not.
QString PonerOpcion(SANE_Handle h, const QByteArray& nombre, const QString& valor) {
    SANE_Int n = 0;
    if (sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &n, nullptr) != SANE_STATUS_GOOD) n = 0;
    for (SANE_Int i = 1; i < n; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
        if (!d || !d->name || nombre != d->name) continue;
        if (!SANE_OPTION_IS_ACTIVE(d->cap) || !SANE_OPTION_IS_SETTABLE(d->cap))
            return QStringLiteral("La opción %1 del escáner no se puede cambiar").arg(QString::fromLatin1(nombre));
        SANE_Status st = SANE_STATUS_INVAL;
        bool numero = true;
        switch (d->type) {
            case SANE_TYPE_BOOL: {
                SANE_Word w = (valor == QLatin1String("1") || valor.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                                  ? SANE_TRUE
                                  : SANE_FALSE;
                st = sane_control_option(h, i, SANE_ACTION_SET_VALUE, &w, nullptr);
                break;
            }
            case SANE_TYPE_INT: {
                SANE_Word w = valor.toInt(&numero);
                if (numero && d->size == static_cast<SANE_Int>(sizeof(SANE_Word)))
                    st = sane_control_option(h, i, SANE_ACTION_SET_VALUE, &w, nullptr);
                break;
            }
            case SANE_TYPE_FIXED: {
                const double v = valor.toDouble(&numero);
                SANE_Word w = SANE_FIX(v);
                if (numero && d->size == static_cast<SANE_Int>(sizeof(SANE_Word)))
                    st = sane_control_option(h, i, SANE_ACTION_SET_VALUE, &w, nullptr);
                break;
            }
            case SANE_TYPE_STRING: {
                QByteArray buf = valor.toUtf8();
                if (buf.size() < d->size) {
                    buf.resize(d->size, '\0');
                    st = sane_control_option(h, i, SANE_ACTION_SET_VALUE, buf.data(), nullptr);
                }
                break;
            }
            default:
                break;
        }
        if (st != SANE_STATUS_GOOD)
            return QStringLiteral("El escáner no admite %1 = %2").arg(QString::fromLatin1(nombre), valor);
        return {};
    }
    return QStringLiteral("El escáner no tiene la opción %1").arg(QString::fromLatin1(nombre));
}

struct Cara {
    SANE_Parameters p{};
    QByteArray datos;
};

// Sample x of a line of one channel (0..255).
inline int Muestra(const uchar* linea, int x, int depth, int canales, int canal) {
    const int i = x * canales + canal;
    switch (depth) {
        case 1:
            return (linea[i >> 3] >> (7 - (i & 7))) & 1 ? 255 : 0;
        case 16: {
            quint16 v;
            std::memcpy(&v, linea + 2 * i, 2);
            return v >> 8;
        }
        default:
            return linea[i];
    }
}

QString Componer(const std::vector<Cara>& caras, QImage& imagen) {
    const SANE_Parameters& p0 = caras.front().p;
    const int ancho = p0.pixels_per_line;
    const int bpl = p0.bytes_per_line;
    if (ancho <= 0 || bpl <= 0) return QStringLiteral("El escáner no ha dado un tamaño de imagen");
    int alto = -1;
    for (const Cara& c : caras) {
        if (c.p.pixels_per_line != ancho || c.p.bytes_per_line != bpl)
            return QStringLiteral("Las pasadas del escáner no coinciden");
        int lineas = static_cast<int>(c.datos.size() / bpl);
        if (c.p.lines >= 0) lineas = qMin(lineas, c.p.lines);
        alto = alto < 0 ? lineas : qMin(alto, lineas);
    }
    if (alto <= 0) return QStringLiteral("El escáner no ha enviado ninguna línea");
    const int depth = p0.depth;
    if (depth != 1 && depth != 8 && depth != 16)
        return QStringLiteral("Profundidad de color no admitida: %1").arg(depth);

    if (caras.size() == 1 && p0.format == SANE_FRAME_GRAY) {
        imagen = QImage(ancho, alto, QImage::Format_Grayscale8);
        const uchar* d = reinterpret_cast<const uchar*>(caras[0].datos.constData());
        for (int y = 0; y < alto; ++y) {
            uchar* destino = imagen.scanLine(y);
            const uchar* linea = d + static_cast<qsizetype>(y) * bpl;
            for (int x = 0; x < ancho; ++x) {
                const int v = Muestra(linea, x, depth, 1, 0);
                destino[x] = static_cast<uchar>(depth == 1 ? 255 - v : v);  // line art: 1 is black
            }
        }
        return {};
    }
    imagen = QImage(ancho, alto, QImage::Format_RGB32);
    if (caras.size() == 1 && p0.format == SANE_FRAME_RGB) {
        const uchar* d = reinterpret_cast<const uchar*>(caras[0].datos.constData());
        for (int y = 0; y < alto; ++y) {
            QRgb* destino = reinterpret_cast<QRgb*>(imagen.scanLine(y));
            const uchar* linea = d + static_cast<qsizetype>(y) * bpl;
            for (int x = 0; x < ancho; ++x)
                destino[x] = qRgb(Muestra(linea, x, depth, 3, 0), Muestra(linea, x, depth, 3, 1),
                                  Muestra(linea, x, depth, 3, 2));
        }
        return {};
    }
    // Three passes, one per colour.
    const uchar* canal[3] = {nullptr, nullptr, nullptr};
    for (const Cara& c : caras) {
        const int n = c.p.format == SANE_FRAME_RED ? 0 : c.p.format == SANE_FRAME_GREEN ? 1
                                                      : c.p.format == SANE_FRAME_BLUE  ? 2
                                                                                       : -1;
        if (n < 0) return QStringLiteral("Formato de imagen del escáner no admitido");
        canal[n] = reinterpret_cast<const uchar*>(c.datos.constData());
    }
    if (!canal[0] || !canal[1] || !canal[2]) return QStringLiteral("Falta una pasada de color del escáner");
    for (int y = 0; y < alto; ++y) {
        QRgb* destino = reinterpret_cast<QRgb*>(imagen.scanLine(y));
        const qsizetype o = static_cast<qsizetype>(y) * bpl;
        for (int x = 0; x < ancho; ++x)
            destino[x] = qRgb(Muestra(canal[0] + o, x, depth, 1, 0), Muestra(canal[1] + o, x, depth, 1, 0),
                              Muestra(canal[2] + o, x, depth, 1, 0));
    }
    return {};
}


// ---- output ----------------------------------------------------------------

// Each record goes out at once: the program reads the blocks as progress and
// takes a long silence for a driver that hangs.
void Enviar(const QByteArray& r) {
    if (!r.isEmpty()) std::fwrite(r.constData(), 1, size_t(r.size()), stdout);
    std::fflush(stdout);
}

void Fin() {
    Enviar(QByteArray(1, 'F'));
}

int Fallo(uint32_t codigo, const QString& por) {
    QByteArray r(1, 'E');
    c::Entero(r, codigo);
    c::Texto(r, por);
    Enviar(r);
    Fin();
    return 0;
}

enum class Prueba { Ninguna, Cuelga, Revienta, Basura, Vacio };

Prueba PruebaPedida() {
    const char* v = std::getenv(c::kFalloPrueba);
    if (!v) return Prueba::Ninguna;
    if (!std::strcmp(v, "cuelga")) return Prueba::Cuelga;
    if (!std::strcmp(v, "revienta")) return Prueba::Revienta;
    if (!std::strcmp(v, "basura")) return Prueba::Basura;
    if (!std::strcmp(v, "vacio")) return Prueba::Vacio;
    return Prueba::Ninguna;
}

// What a stand-in driver of the tests does after the first block of a page.
void FallarComoPrueba(Prueba p) {
    switch (p) {
        case Prueba::Cuelga:
            for (;;) pause();
        case Prueba::Revienta:
            std::raise(SIGSEGV);
            _exit(1);
        case Prueba::Basura:
            Enviar(QByteArray("I\xff\xff\xff\xff basura"));
            Fin();
            _exit(0);
        case Prueba::Vacio:  // the reads that follow (Escanear)
        case Prueba::Ninguna:
            break;
    }
}

// The stand-in of a driver whose reads succeed with nothing, for ever (each
// after a short wait, as a device that polls).
SANE_Status LecturaVacia() {
    usleep(200);
    return SANE_STATUS_GOOD;
}

int Listar() {
    Sesion sesion;
    if (!sesion.Ok()) return Fallo(c::kSinSistema, QStringLiteral("No se puede iniciar el sistema de escáneres"));
    const SANE_Device** lista = nullptr;
    if (sane_get_devices(&lista, SANE_FALSE) != SANE_STATUS_GOOD || !lista)
        return Fallo(c::kSinSistema, QStringLiteral("No se puede iniciar el sistema de escáneres"));
    QByteArray r;
    for (int i = 0; lista[i]; ++i) {
        r += 'D';
        c::Texto(r, Texto(lista[i]->name));
        c::Texto(r, Texto(lista[i]->vendor));
        c::Texto(r, Texto(lista[i]->model));
        c::Texto(r, Texto(lista[i]->type));
    }
    Enviar(r);
    Fin();
    return 0;
}

int Escanear(QByteArray nombre, const std::vector<std::pair<QByteArray, QString>>& opciones) {
    const Prueba prueba = PruebaPedida();
    Sesion sesion;
    if (!sesion.Ok()) return Fallo(c::kSinSistema, QStringLiteral("No se puede iniciar el sistema de escáneres"));
    if (nombre.isEmpty()) {
        const SANE_Device** lista = nullptr;
        if (sane_get_devices(&lista, SANE_FALSE) == SANE_STATUS_GOOD && lista && lista[0] && lista[0]->name)
            nombre = lista[0]->name;
    }
    SANE_Handle h = nullptr;
    if (nombre.isEmpty() || sane_open(nombre.constData(), &h) != SANE_STATUS_GOOD || !h)
        return Fallo(c::kSinDispositivo, nombre.isEmpty() ? QStringLiteral("No hay ningún escáner")
                                                          : QStringLiteral("No se puede abrir el escáner %1")
                                                                .arg(QString::fromUtf8(nombre)));
    Dispositivo disp(h);
    for (const auto& [opcion, valor] : opciones) {
        const QString fallo = PonerOpcion(h, opcion, valor);
        if (!fallo.isEmpty()) return Fallo(c::kError, fallo);
    }

    std::vector<Cara> caras;
    std::vector<SANE_Byte> bloque(64 * 1024);
    for (;;) {
        if (caras.size() >= 3) return Fallo(c::kError, QStringLiteral("El escáner envía más pasadas de las esperadas"));
        const SANE_Status inicio = sane_start(h);
        if (inicio != SANE_STATUS_GOOD)
            return Fallo(c::kError, QStringLiteral("El escáner no puede empezar: %1").arg(Texto(sane_strstatus(inicio))));
        Cara cara;
        if (sane_get_parameters(h, &cara.p) != SANE_STATUS_GOOD)
            return Fallo(c::kError, QStringLiteral("El escáner no da los datos de la imagen"));
        for (;;) {
            SANE_Int leidos = 0;
            const SANE_Status st = prueba == Prueba::Vacio && !cara.datos.isEmpty()
                                       ? LecturaVacia()
                                       : sane_read(h, bloque.data(), static_cast<SANE_Int>(bloque.size()), &leidos);
            if (st == SANE_STATUS_EOF) break;
            if (st != SANE_STATUS_GOOD)
                return Fallo(c::kError, QStringLiteral("Error al leer del escáner: %1").arg(Texto(sane_strstatus(st))));
            // An empty read is no progress: the program hears only of bytes.
            if (leidos <= 0) continue;
            if (cara.datos.size() + leidos > MaximoBytesCara)
                return Fallo(c::kError, QStringLiteral("La imagen del escáner es demasiado grande"));
            cara.datos.append(reinterpret_cast<const char*>(bloque.data()), leidos);
            QByteArray progreso(1, 'P');
            c::Entero(progreso, uint32_t(cara.datos.size()));
            Enviar(progreso);
            if (prueba != Prueba::Ninguna) FallarComoPrueba(prueba);
        }
        // Parameters of a hand scanner are final only once the frame is read.
        SANE_Parameters final{};
        if (sane_get_parameters(h, &final) == SANE_STATUS_GOOD && final.lines > 0) cara.p.lines = final.lines;
        const bool ultima = cara.p.last_frame;
        caras.push_back(std::move(cara));
        if (ultima) break;
    }
    QImage imagen;
    const QString fallo = Componer(caras, imagen);
    if (!fallo.isEmpty()) return Fallo(c::kError, fallo);
    if (uint32_t(imagen.width()) > c::kLadoMaximo || uint32_t(imagen.height()) > c::kLadoMaximo)
        return Fallo(c::kError, QStringLiteral("La imagen del escáner es demasiado grande"));
    const bool gris = imagen.format() == QImage::Format_Grayscale8;
    const int porPixel = gris ? 1 : 4;
    QByteArray r(1, 'I');
    c::Entero(r, gris ? c::kGris : c::kColor);
    c::Entero(r, uint32_t(imagen.width()));
    c::Entero(r, uint32_t(imagen.height()));
    r.reserve(r.size() + qsizetype(imagen.width()) * imagen.height() * porPixel + 1);
    for (int y = 0; y < imagen.height(); ++y)
        r.append(reinterpret_cast<const char*>(imagen.constScanLine(y)), qsizetype(imagen.width()) * porPixel);
    Enviar(r);
    // The page is out before the device is closed: a driver that hangs while
    // it closes has already delivered it.
    Fin();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // No more than the largest page and its passes need.
    vkt::os::LimitarHijo(8);
    if (argc == 2 && !std::strcmp(argv[1], "--listar")) {
        Enviar(QByteArray(c::kCabecera, sizeof c::kCabecera - 1));
        return Listar();
    }
    if (argc >= 3 && argc % 2 == 1 && !std::strcmp(argv[1], "--escanear")) {
        std::vector<std::pair<QByteArray, QString>> opciones;
        for (int i = 3; i + 1 < argc; i += 2) opciones.emplace_back(QByteArray(argv[i]), QString::fromUtf8(argv[i + 1]));
        Enviar(QByteArray(c::kCabecera, sizeof c::kCabecera - 1));
        return Escanear(QByteArray(argv[2]), opciones);
    }
    return c::kUso;
}
