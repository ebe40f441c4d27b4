#pragma once
// Scanners through SANE: the devices the system sees and one page scanned to
// a picture. Each call starts the scanner library and ends it again, so the
// configuration is read afresh (SANE_CONFIG_DIR and the files it names).
//
// A scan blocks the calling thread while it reads; AlEsperar (when given) is
// called between the blocks read so that a window can keep painting.
#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vkt::device {

struct DispositivoEscaner {
    QString Nombre;  // the name to scan from ("test:0", "genesys:libusb:001:004" ...)
    QString Fabricante;
    QString Modelo;
    QString Tipo;
};

// The scanners attached to this machine or announced on the network; nullopt
// when the scanner library itself cannot start.
std::optional<std::vector<DispositivoEscaner>> ListarEscaneres();

enum class EstadoEscaneo {
    Hecho,
    SinSistema,      // the scanner library cannot start
    SinDispositivo,  // no scanner, or it cannot be opened
    Error,           // the scan started but failed (Error says why)
};

struct ResultadoEscaneo {
    EstadoEscaneo Estado = EstadoEscaneo::Error;
    QImage Imagen;  // RGB32 (colour) or Grayscale8 (grey and line art)
    QString Error;
};

// Device options set by name before the scan, in this order: "mode" =
// "Color", "resolution" = "150", "source" = "Flatbed" ... Booleans take
// "1"/"0", numbers their decimal text. An option the device does not have,
// or that it does not accept now, stops the scan with an error.
using OpcionesEscaneo = std::vector<std::pair<QByteArray, QString>>;

// Scans one page from the device (empty: the first one listed).
ResultadoEscaneo EscanearPagina(const QString& dispositivo = {}, const OpcionesEscaneo& opciones = {},
                                const std::function<void()>& AlEsperar = {});

}  // namespace vkt::device
