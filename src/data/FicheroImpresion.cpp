#include "data/FicheroImpresion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <memory>

#include "app/Aplicacion.h"
#include "platform/db/DataSet.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Impresora.h"
#include "platform/os/Rutas.h"

namespace vkt {

namespace {

// The characters the printers lack, and what each becomes: plain letters, or
// the characters whose Windows-1252 bytes are the code page 437 bytes of
// í ó ú ñ Ñ ª º ¿ « ».
const QString kOrigen = QString::fromUtf8("áéíóúñÁÉÍÓÚÑªºÜü¿¡«»");
const QString kDestino = QStringLiteral("ae\u00A1\u00A2\u00A3\u00A4AEIOU\u00A5\u00A6\u00A7Uu\u00A8!\u00AE\u00AF");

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
    QString t = linea;
    for (QChar& c : t) {
        const qsizetype i = kOrigen.indexOf(c);
        if (i >= 0) c = kDestino[i];
    }
    return os::CodificarCp1252(t);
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
