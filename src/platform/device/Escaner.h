#pragma once
// Scanners through SANE: the devices the system sees and one page scanned to
// a picture. Each call runs the scanning program vktescaner (CanalEscaner.h),
// installed beside the program: the scanner library and its drivers live in
// that process, which reads the configuration afresh (SANE_CONFIG_DIR and the
// files it names). A driver that hangs, crashes or answers nonsense ends
// there; the call answers NoResponde.
//
// A scan blocks the calling thread while it waits; AlEsperar (when given) is
// called for every block read and at least every tenth of a second, so that a
// window can keep painting and its user cancel: AlEsperar answers true to end
// the scan at once (Cancelado). Whatever the driver does, a scan ends within
// its overall limit: the driver counts as hung when it sends no bytes of the
// picture for the silence limit (empty reads are no progress), and a scan
// still running at the overall limit is ended too.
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
    NoResponde,      // the scanner's driver hung, crashed or answered nonsense
    Cancelado,       // the caller's AlEsperar asked to end it
};

struct ResultadoEscaneo {
    EstadoEscaneo Estado = EstadoEscaneo::Error;
    QImage Imagen;  // RGB32 (colour) or Grayscale8 (grey and line art)
    QString Error;  // why not: the scanner's words, or which limit ended it
};

// The texts of Error for a scan that was ended (NoResponde, Cancelado).
inline constexpr char kSinRespuesta[] = "El escáner no responde";
inline constexpr char kFueraDeTiempo[] = "El escáner no ha terminado la página en el tiempo máximo";
inline constexpr char kTerminado[] = "El programa de escaneo ha terminado sin la página";
inline constexpr char kCancelado[] = "Escaneo cancelado";

// Called while a scan waits; true ends it.
using EsperaEscaneo = std::function<bool()>;

// Device options set by name before the scan, in this order: "mode" =
// "Color", "resolution" = "150", "source" = "Flatbed" ... Booleans take
// "1"/"0", numbers their decimal text. An option the device does not have,
// or that it does not accept now, stops the scan with an error.
using OpcionesEscaneo = std::vector<std::pair<QByteArray, QString>>;

// Scans one page from the device (empty: the first one listed).
ResultadoEscaneo EscanearPagina(const QString& dispositivo = {}, const OpcionesEscaneo& opciones = {},
                                const EsperaEscaneo& AlEsperar = {});

// What the scanning program wrote, read back: a whole listing or page, or
// nullopt / NoResponde for anything else (the program's output is outside
// input: a driver may write anything before it is ended).
std::optional<std::vector<DispositivoEscaner>> LeerSalidaListaEscaneres(const QByteArray& Salida);
ResultadoEscaneo LeerSalidaEscaneo(const QByteArray& Salida);

// The scanning program, the longest silence of a scan, after which its
// driver counts as hung (a scanner warms its lamp up before the first block),
// and the longest a whole scan may take (well above the slowest page a real
// scanner gives). An empty Programa is vktescaner beside the program;
// Segundos 0 is 60 s, Maximo 0 is 300 s.
void EstablecerProgramaEscaner(const QString& Programa, int Segundos, int Maximo = 0);
int SegundosSinRespuestaEscaner();
int SegundosMaximosEscaneo();

}  // namespace vkt::device
