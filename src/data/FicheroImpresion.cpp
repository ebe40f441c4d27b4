#include "data/FicheroImpresion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <memory>

#include "app/Aplicacion.h"
#include "platform/db/DataSet.h"
#include "platform/os/Impresora.h"
#include "platform/os/Rutas.h"

namespace vkt {

namespace {

// The conversion table of the print file: á and é, the capitals and the
// letters the printers lack become plain letters; í ó ú ñ Ñ ª º ¿ « » the
// bytes of code page 437, the character set of text printers.
const QString kOrigen = QString::fromUtf8("áéíóúñÁÉÍÓÚÑªºÜü¿¡«»");
const char kDestino[] = "ae\xA1\xA2\xA3\xA4" "AEIOU\xA5\xA6\xA7Uu\xA8!\xAE\xAF";

// Code page 437 from byte 0x80 on: the character each byte prints.
constexpr char16_t kCp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF,
    0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2,
    0x25A0, 0x00A0};

// Letters with no decomposition, the typographic marks and the euro sign,
// as what a text printer has of them.
constexpr struct {
    char16_t Caracter;
    char Byte;
} kSustitutos[] = {
    {0x00D8, 'O'}, {0x00F8, 'o'}, {0x0141, 'L'}, {0x0142, 'l'}, {0x0110, 'D'}, {0x0111, 'd'}, {0x0126, 'H'},
    {0x0127, 'h'}, {0x0131, 'i'}, {0x2018, '\''}, {0x2019, '\''}, {0x201A, '\''}, {0x2032, '\''}, {0x201C, '"'},
    {0x201D, '"'}, {0x201E, '"'}, {0x2033, '"'}, {0x2010, '-'}, {0x2011, '-'}, {0x2012, '-'}, {0x2013, '-'},
    {0x2014, '-'}, {0x2212, '-'}, {0x20AC, 'E'},
};

// The byte of code page 437 that prints c; -1 when it has none. The bytes
// below 0x80 are ASCII there, control characters included (the printers'
// control strings).
int ByteCp437(char16_t c) {
    if (c < 0x80) return c;
    for (int i = 0; i < 128; ++i)
        if (kCp437[i] == c) return 0x80 + i;
    return -1;
}

// The byte a character of the print file becomes: the table's, else its own
// in code page 437, else the letter it is made on (À is A, Ș is S), else "?".
// A control character of the upper range (U+0080 to U+009F) goes out as the
// byte of its number, as the control strings write it.
// The upper codes of the control strings, in a private range of their own.
constexpr char16_t kCodigos = 0xF700;

char ByteImpresora(QChar c) {
    const char16_t u = c.unicode();
    if (u >= kCodigos + 0x80 && u <= kCodigos + 0xFF) return char(u - kCodigos);
    if (const qsizetype i = kOrigen.indexOf(c); i >= 0) return kDestino[i];
    if (u >= 0x80 && u <= 0x9F) return char(u);
    if (const int b = ByteCp437(u); b >= 0) return char(b);
    for (const auto& s : kSustitutos)
        if (s.Caracter == u) return s.Byte;
    const QString base = QString(c).normalized(QString::NormalizationForm_KD);
    if (!base.isEmpty() && base[0] != c)
        if (const int b = ByteCp437(base[0].unicode()); b >= 0) return char(b);
    return '?';
}

struct EstadoImpresion {
    std::unique_ptr<QFile> fichero;  // open from AbrirImpresionTexto to SeleccionarImpresora
    QString ruta;
    QString linea;
    QString destino;     // the print file a run of its own ends on (empty otherwise)
    bool fallo = false;  // a write of the run was refused
};

EstadoImpresion& Estado() {
    static EstadoImpresion estado;
    return estado;
}

QByteArray Convertir(const QString& linea) {
    // One byte per character, a surrogate pair being one character.
    QByteArray bytes;
    bytes.reserve(linea.size());
    for (qsizetype i = 0; i < linea.size(); ++i) {
        const QChar c = linea[i];
        if (c.isHighSurrogate() && i + 1 < linea.size() && linea[i + 1].isLowSurrogate()) {
            const char32_t u = QChar::surrogateToUcs4(c, linea[i + 1]);
            ++i;
            const QString base = QString::fromUcs4(&u, 1).normalized(QString::NormalizationForm_KD);
            const int b = base.isEmpty() || base[0].isSurrogate() ? -1 : ByteCp437(base[0].unicode());
            bytes += b >= 0 ? char(b) : '?';
            continue;
        }
        bytes += ByteImpresora(c);
    }
    return bytes;
}

QFile& FicheroAbierto() {
    EstadoImpresion& e = Estado();
    if (!e.fichero || !e.fichero->isOpen())
        throw db::ErrorBD(QStringLiteral("El fichero de impresión %1 no está abierto")
                              .arg(e.ruta.isEmpty() ? QStringLiteral("TEMP.TXT") : e.ruta));
    return *e.fichero;
}

void Escribir(bool saltoLinea) {
    EstadoImpresion& e = Estado();
    QFile& f = FicheroAbierto();
    QByteArray bytes = Convertir(e.linea);
    if (saltoLinea) bytes += "\r\n";
    // A run of its own finds a refused write when it closes its file, before
    // anything is sent; the shared print file reaches the disk line by line.
    const bool propio = !e.destino.isEmpty();
    if (f.write(bytes) != bytes.size() || (!propio && !f.flush())) {
        e.fallo = true;
        throw db::ErrorBD(QStringLiteral("Error al escribir en el fichero de impresión %1: %2").arg(e.ruta, f.errorString()));
    }
    e.linea.clear();
}

}  // namespace

QChar CodigoImpresora(int Codigo) {
    const char16_t n = char16_t(Codigo & 0xFF);
    return QChar(n < 0x80 ? n : char16_t(kCodigos + n));
}

QString RutaImpresionTexto() {
    const TAplicacion* app = ObtenerAplicacion();
    if (!app) throw db::ErrorBD(QStringLiteral("No hay aplicación para el fichero de impresión"));
    return os::RutaReal(app->DiscoLocal + app->RutaRaiz + QStringLiteral("\\TEMP.TXT"));
}

void AbrirImpresionTexto() {
    EstadoImpresion& e = Estado();
    DescartarTrabajoTexto();
    e.linea.clear();
    e.ruta = RutaImpresionTexto();
    auto f = std::make_unique<QFile>(e.ruta);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw db::ErrorBD(QStringLiteral("No se puede crear el fichero de impresión %1: %2").arg(e.ruta, f->errorString()));
    e.fichero = std::move(f);
}

void PonerTextoColumna(int Columna, const QString& Texto) {
    QString& linea = Estado().linea;
    if (linea.size() < Columna) linea += QString(Columna - linea.size(), QLatin1Char(' '));
    linea += Texto;
}

void PonerTextoColumnaAlineado(int Columna, const QString& Texto, int Ancho) {
    const QString alineado =
        Texto.size() < Ancho ? QString(Ancho - Texto.size(), QLatin1Char(' ')) + Texto : Texto;
    PonerTextoColumna(Columna, alineado);
}

void EscribirLineaTexto() { Escribir(true); }

void EscribirTextoSinSalto() { Escribir(false); }

void AbrirTrabajoTexto() {
    EstadoImpresion& e = Estado();
    DescartarTrabajoTexto();
    e.linea.clear();
    const QString destino = RutaImpresionTexto();
    auto f = std::make_unique<QTemporaryFile>(destino + QStringLiteral(".XXXXXX"));
    f->setAutoRemove(false);
    if (!f->open())
        throw db::ErrorBD(
            QStringLiteral("No se puede crear el fichero de impresión %1: %2").arg(destino, f->errorString()));
    e.ruta = f->fileName();
    e.destino = destino;
    e.fallo = false;
    e.fichero = std::move(f);
}

void DescartarTrabajoTexto() {
    EstadoImpresion& e = Estado();
    if (e.fichero) e.fichero->close();
    e.fichero.reset();
    if (!e.destino.isEmpty()) QFile::remove(e.ruta);
    e.destino.clear();
    e.fallo = false;
}

ResultadoTrabajoTexto EnviarTrabajoTexto(int Indice) {
    EstadoImpresion& e = Estado();
    ResultadoTrabajoTexto r;
    if (e.destino.isEmpty() || !e.fichero || !e.fichero->isOpen()) {
        r.Error = QStringLiteral("El fichero de impresión no está abierto");
        return r;
    }
    const bool escrito = !e.fallo && e.fichero->flush();
    e.fichero->close();
    const bool cerrado = e.fichero->error() == QFileDevice::NoError;
    if (!escrito || !cerrado) {
        r.Error = QStringLiteral("Error al escribir en el fichero de impresión %1: %2")
                      .arg(e.destino, e.fichero->errorString());
        DescartarTrabajoTexto();
        return r;
    }
    e.fichero.reset();
    const QString propio = e.ruta, destino = e.destino;
    e.destino.clear();
    e.ruta = destino;

    const QStringList impresoras = os::ListaImpresoras();
    os::ResultadoImpresion envio;
    if (Indice >= 0 && Indice < impresoras.size()) {
        os::EstablecerImpresoraActual(impresoras[Indice]);
        envio = os::ImprimirFicheroBruto(impresoras[Indice], propio, destino);
    } else {
        envio = os::ImprimirFicheroBrutoPredeterminada(propio, destino);
    }
    r.Enviado = envio.Aceptado;
    r.Error = envio.Error;
    // The spooler has its own copy once lp returns; the file becomes the
    // print file in one step, so a reader never sees half of it.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(propio.toStdString()),
                            std::filesystem::path(destino.toStdString()), error);
    if (error) {
        QFile::remove(propio);
        if (r.Error.isEmpty() && !r.Enviado) r.Error = QString::fromStdString(error.message());
    }
    return r;
}

bool SeleccionarImpresora(int Indice) {
    EstadoImpresion& e = Estado();
    QFile& f = FicheroAbierto();
    const bool escrito = f.flush();
    f.close();
    e.fichero.reset();
    if (!escrito) throw db::ErrorBD(QStringLiteral("Error al escribir en el fichero de impresión %1").arg(e.ruta));

    const QStringList impresoras = os::ListaImpresoras();
    if (Indice < 0 || Indice >= impresoras.size()) return false;
    os::EstablecerImpresoraActual(impresoras[Indice]);
    return os::ImprimirFicheroBruto(impresoras[Indice], e.ruta, e.ruta).Aceptado;
}

}  // namespace vkt
