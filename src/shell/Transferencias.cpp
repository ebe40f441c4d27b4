/*
 * Runs one batch of file transfers held in a single static state: files go up over one FTP
 * connection or come down by one HTTP request each. Starting a batch resets that state and opens
 * the progress window, adding files fills the queue, and executing it picks the upload or download
 * loop by mode and then destroys the progress component. The loops write percentages and text into
 * that component, whose refresh also pumps the event queue, and this is how a press of the cancel
 * button reaches them. Everything runs in the caller's thread.
 */
#include "shell/Transferencias.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/Aplicacion.h"
#include "app/Descargas.h"
#include "data/Textos.h"
#include "platform/net/Ftp.h"
#include "platform/net/Http.h"
#include "platform/os/Rutas.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/Dialogos.h"

namespace vkt {

namespace {

// State of the batch.
struct Lote {
    std::vector<RFicheroFTP> cola;
    // Runs parallel to cola: entry i belongs to file i, so both must grow and be cleared together.
    std::vector<bool> nombreSeguro;  // the remote name (and a built local name) stay in their folder
    int modo = 0;
    QString carpeta;
    // Whole KB in an upload; a download sets only totalKb, in units of 100 per file.
    double totalKb = 0, hechoKb = 0, actualKb = 0, tamanoActualKb = 0;
    int ficheroActual = 0;
    std::unique_ptr<TFormularioFTP> formulario;
};

Lote& lote() {
    static Lote l;
    return l;
}

// The file name part of a path written with "\" or "/".
QString nombreDe(const QString& ruta) {
    // lastIndexOf gives -1 when a separator is missing, so a bare name comes back whole. For
    // "C:\a\b.txt" p is 4 and the result "b.txt".
    const int p = std::max(ruta.lastIndexOf(u'\\'), ruta.lastIndexOf(u'/'));
    return ruta.mid(p + 1);
}

bool tieneCarpeta(const QString& ruta) { return ruta.contains(u'\\') || ruta.contains(u'/'); }

// The fraction is cut, not rounded up: 199 of 200 is 99.5 and shows 99. A zero total occurs when
// every file is under 1 KB.
int porcentaje(double parte, double total) {
    if (total == 0) return 0;
    return static_cast<int>(std::trunc(Redondear(2, parte * 100.0 / total)));
}

// A path of the program (Windows form) or of this machine; empty when it
// names a disk the installation does not know.
QString rutaLocal(const QString& ruta) {
    if (ruta.startsWith(u'/')) return ruta;
    try {
        return os::RutaReal(ruta);
    } catch (const std::exception&) {
        // Callers rely on the empty path: an upload then finds no such file, and a download tests
        // for it before touching the disk.
        return QString();
    }
}

void lineaFichero(int i) {
    Lote& l = lote();
    const int n = static_cast<int>(l.cola.size());
    l.formulario->Mensaje = (n > 1 && !l.formulario->NoProcesoTotal)
                                ? QStringLiteral("Fichero %1 de %2").arg(i + 1).arg(n)
                                : QString();
}

// The component exists only while a batch is open, hence the null test first.
bool cancelado() { return lote().formulario && lote().formulario->ProcesoCancelado; }

int subir(TAplicacion& app) {
    Lote& l = lote();
    TFormularioFTP& f = *l.formulario;
    net::ServidorFtp s;
    s.Servidor = app.IpFtp;
    s.Usuario = app.UserFTP;
    s.Clave = app.PassFTP;
    s.SinCifrar = FtpSinCifrar(app);
    net::TClienteFtp cliente(s);
    f.Mensaje = QStringLiteral("Conectando....");
    f.Porcentaje1 = f.Porcentaje2 = 0;
    f.Actualizar();
    int resultado = 0;
    if (!cliente.Conectar()) {
        resultado = 1;
    } else if (!cliente.CambiarCarpeta(l.carpeta)) {
        resultado = 2;
    } else {
        // Sizes are summed before the first transfer, so that the batch bar has its final total
        // from the start. A missing file adds nothing here and gets its error code in the loop
        // below.
        for (auto& e : l.cola) {
            const QFileInfo fi(rutaLocal(e.FicheroOrigen));
            if (fi.isFile()) {
                // Integer division drops the remainder: 1536 bytes count as 1 KB and 1023 bytes as
                // 0.
                e.TamanoKb = static_cast<double>(fi.size() / 1024);
                l.totalKb += e.TamanoKb;
            }
        }
        const int n = static_cast<int>(l.cola.size());
        for (int i = 0; i < n && !cancelado(); ++i) {
            RFicheroFTP& e = l.cola[static_cast<size_t>(i)];
            lineaFichero(i);
            const QString local = rutaLocal(e.FicheroOrigen);
            // The KB of the previous file join the finished ones here, so actualKb must be zero
            // again before any continue, or they would count twice. With files of 100 and 300 KB,
            // the second starts with the batch bar at 25.
            l.hechoKb = Redondear(2, l.hechoKb + l.actualKb);
            f.Porcentaje2 = porcentaje(l.hechoKb, l.totalKb);
            f.Porcentaje1 = 0;
            f.Actualizar();
            if (!QFileInfo(local).isFile()) {
                resultado = 1001 + i;
                l.actualKb = 0;
                continue;
            }
            // Also covers a destination that ended in a separator, which was reduced to an empty
            // name when queued.
            if (e.FicheroDestino.trimmed().isEmpty()) e.FicheroDestino = nombreDe(e.FicheroOrigen);
            l.actualKb = 0;
            l.tamanoActualKb = e.TamanoKb;
            if (!os::EsNombreSeguro(e.FicheroDestino)) {
                resultado = 2001 + i;
                continue;
            }
            // The result is not looked at: a file that is not on the server yet is no failure.
            cliente.Borrar(e.FicheroDestino);
            // Actualizar handles pending clicks, so a cancel pressed during the file is already
            // visible in the value returned here.
            const bool ok = cliente.Subir(local, e.FicheroDestino, [&](qint64 hechos, qint64) {
                l.actualKb = static_cast<double>(hechos / 1024);
                f.Porcentaje2 = porcentaje(l.hechoKb + l.actualKb, l.totalKb);
                f.Porcentaje1 = porcentaje(l.actualKb, l.tamanoActualKb);
                f.Actualizar();
                return !f.ProcesoCancelado;
            });
            if (!ok) resultado = 2001 + i;
        }
    }
    // Comes after the loop because a file interrupted by the cancel has just left its own 2001 + i
    // code.
    if (cancelado()) resultado = 3;
    if (cliente.Conectado()) cliente.Desconectar();
    return resultado;
}

int descargar(TAplicacion& app) {
    Lote& l = lote();
    TFormularioFTP& f = *l.formulario;
    l.tamanoActualKb = 0;
    f.Mensaje = QStringLiteral("Conectando....");
    f.Porcentaje1 = f.Porcentaje2 = 0;
    f.Actualizar();
    const int n = static_cast<int>(l.cola.size());
    // No sizes are known beforehand, so each file weighs 100. After the second of four, the batch
    // bar shows (100 + 100) / 400, that is 50, or 25 if that second file failed.
    l.totalKb = n * 100.0;
    int resultado = 0;
    // Checked once for the batch: with a bad folder each file fails in turn, so three files end in
    // 2003.
    const bool carpetaValida = net::CarpetaRemotaValida(l.carpeta);
    for (int i = 0; i < n && !cancelado(); ++i) {
        const RFicheroFTP& e = l.cola[static_cast<size_t>(i)];
        lineaFichero(i);
        f.Actualizar();
        l.ficheroActual = i + 1;
        if (!carpetaValida || !l.nombreSeguro[static_cast<size_t>(i)]) {
            resultado = 2001 + i;
            continue;
        }
        const QString local = rutaLocal(e.FicheroDestino);
        if (local.isEmpty()) {
            resultado = 2001 + i;
            continue;
        }
        // The local file is made anew and empty; a failed download leaves it so.
        QFile::remove(local);
        {
            // The inner block closes this handle before the request writes its answer to the same
            // path.
            QFile vacio(local);
            if (!vacio.open(QIODevice::WriteOnly)) {
                resultado = 2001 + i;
                continue;
            }
        }
        net::PeticionHttp p;
        p.Url = DireccionDescargaFTP(app.IPDescargas, l.carpeta, e.FicheroOrigen);
        p.FicheroRespuesta = local;
        const net::RespuestaHttp r = net::EnviarPeticion(p);
        if (!r.Correcta()) resultado = 2001 + i;
        f.Porcentaje1 = r.Correcta() ? 100 : 0;
        f.Porcentaje2 = porcentaje(f.Porcentaje1 + 100.0 * (l.ficheroActual - 1), l.totalKb);
        f.Actualizar();
    }
    // A cancel handled in the last refresh gives 3 even though every file has been tried.
    if (cancelado()) resultado = 3;
    return resultado;
}

}  // namespace

// ---------------------------------------------------------------------------
// Progress component and window

TFormularioFTP::TFormularioFTP() = default;

// The window's button keeps a reference to this object, so the window must not outlive it.
TFormularioFTP::~TFormularioFTP() { Cerrar(); }

// TipoProceso and BotonCancelar must be set before this call, since the window's constructor reads
// them. With SinVentana the window is still built but stays hidden, so the refresh code needs no
// separate path.
void TFormularioFTP::Execute() {
    Cerrar();
    ventana_ = new TVentanaFTP(*this);
    ProcesoCancelado = false;
    if (!SinVentana) ventana_->show();
}

void TFormularioFTP::Actualizar() {
    if (ventana_) {
        if (NoProcesoTotal) {
            ventana_->BarraProgreso2->hide();
            // The button's row rises into the second bar's place.
            if (BotonCancelar) {
                ventana_->setFixedHeight(198);
            } else {
                ventana_->setFixedHeight(150);
                ventana_->Boton->hide();
            }
        }
        ventana_->EtiquetaProceso->setText(Mensaje);
        ventana_->BarraProgreso1->setValue(std::clamp(Porcentaje1, 0, 100));
        ventana_->BarraProgreso2->setValue(std::clamp(Porcentaje2, 0, 100));
    }
    // Repaints the bars and delivers the cancel click while a loop holds the thread; it runs
    // without a window too. A handler run from here must not start another batch, as that would
    // destroy the component the loop is using.
    QCoreApplication::processEvents();
}

// Can be called repeatedly: the pointer is cleared, and later calls find nothing to close.
void TFormularioFTP::Cerrar() {
    if (ventana_) {
        ventana_->close();
        delete ventana_;
        ventana_ = nullptr;
    }
}

TVentanaFTP::TVentanaFTP(TFormularioFTP& datos) : QDialog(nullptr, Qt::Dialog) {
    setWindowTitle(QStringLiteral("Proceso en curso ...."));
    setFixedSize(379, 179);
    ImagenSubiendo = new QLabel(this);
    ImagenDescargando = new QLabel(this);
    EtiquetaProceso = new QLabel(this);
    EtiquetaProceso->setFixedHeight(16);
    BarraProgreso1 = new QProgressBar(this);
    BarraProgreso2 = new QProgressBar(this);
    for (QProgressBar* b : {BarraProgreso1, BarraProgreso2}) {
        b->setRange(0, 100);
        b->setValue(0);
        b->setFixedHeight(18);
    }
    Boton = new BotonImagen(this);
    Boton->PonerImagen(QStringLiteral("CANCELAR"));
    // As wide as its caption asks, at least the 80 pixels of its picture.
    const int anchoBoton = std::max(80, Boton->sizeHint().width());
    Boton->setFixedSize(anchoBoton, 30);
    // The picture of the transfer, the step, both bars and the cancel button
    // in the middle under them.
    ApilarFilas(this, {{0, {ImagenSubiendo, ImagenDescargando}},
                       {8, {EtiquetaProceso}, 12, 12},
                       {4, {BarraProgreso1}, 12, 12},
                       {6, {BarraProgreso2}, 12, 12},
                       {8, {Boton}, (379 - anchoBoton) / 2}});
    if (datos.TipoProceso == 1) {
        ImagenDescargando->hide();
        ImagenSubiendo->setFixedHeight(62);
        setWindowTitle(QStringLiteral("Subiendo ..."));
    } else {
        ImagenSubiendo->hide();
        ImagenDescargando->setFixedHeight(62);
        setWindowTitle(QStringLiteral("Descargando ..."));
    }
    if (datos.BotonCancelar) {
        Boton->AlPulsar = [&datos] { datos.CancelacionPulsada(); };
    } else {
        Boton->hide();
        setFixedHeight(160);
    }
    EtiquetaProceso->clear();
}

void TVentanaFTP::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The raise waits until the activation change has been dealt with; having this window as
    // context drops the call if the window is deleted first.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        QTimer::singleShot(0, this, [this] { raise(); });
}

// ---------------------------------------------------------------------------
// The batch

void IniciarTransferenciaFTP(void*, unsigned char Modo, const QString& Carpeta, bool NoProcesoTotal,
                             bool SinVentana, bool BotonCancelar) {
    Lote& l = lote();
    // Replacing the component destroys one left by an unfinished batch, and its window with it.
    l.formulario = std::make_unique<TFormularioFTP>();
    l.formulario->TipoProceso = Modo == 0 ? 1 : Modo == 1 ? 2 : 0;
    l.formulario->NoProcesoTotal = NoProcesoTotal;
    l.formulario->SinVentana = SinVentana;
    l.formulario->BotonCancelar = BotonCancelar;
    l.modo = Modo;
    l.carpeta = Carpeta;
    l.cola.clear();
    l.nombreSeguro.clear();
    l.totalKb = l.hechoKb = l.actualKb = l.tamanoActualKb = 0;
    l.ficheroActual = 0;
    // Last, once the component carries its options and the counters are zero.
    l.formulario->Execute();
}

void AnadirFicheroFTP(void*, const QString& Origen, const QString& Destino) {
    Lote& l = lote();
    RFicheroFTP e;
    bool seguro = true;
    if (l.modo == 0) {
        e.FicheroOrigen = Origen;
        // Only the remote side is cut to a name: "C:\docs\a.pdf" with no destination is sent as
        // "a.pdf".
        e.FicheroDestino = nombreDe(Destino.isEmpty() ? Origen : Destino);
    } else if (l.modo == 1) {
        e.FicheroOrigen = nombreDe(Origen);
        seguro = os::EsNombreSeguro(e.FicheroOrigen);
        const QString temporales = ObtenerAplicacion() ? ObtenerAplicacion()->RutaTemporales : QString();
        // A destination with a folder is taken as the caller gives it, and only the remote name is
        // checked. A bare or empty one is placed in the temporary folder, so its name is checked
        // as well.
        if (tieneCarpeta(Destino)) {
            e.FicheroDestino = Destino;
        } else {
            const QString nombre = Destino.isEmpty() ? e.FicheroOrigen : Destino;
            seguro = seguro && os::EsNombreSeguro(nombre);
            e.FicheroDestino = temporales + QStringLiteral("\\") + nombre;
        }
    } else {
        return;
    }
    l.cola.push_back(e);
    l.nombreSeguro.push_back(seguro);
}

int EjecutarTransferenciaFTP(void*) {
    Lote& l = lote();
    // Without a started batch, or on a second call after one has ended, there is nothing to do and
    // the result is 0.
    if (!l.formulario) return 0;
    // A lone file needs no second bar and no "Fichero 1 de 1" line.
    if (l.cola.size() == 1) l.formulario->NoProcesoTotal = true;
    int resultado = 0;
    TAplicacion* app = ObtenerAplicacion();
    if (!app) {
        // Without the application object an upload reports no connection, and a download reports
        // its last file as failed: three queued files give 2003, an empty queue 0.
        resultado = l.modo == 0 ? 1 : (l.cola.empty() ? 0 : 2000 + static_cast<int>(l.cola.size()));
    } else if (l.modo == 0) {
        resultado = subir(*app);
    } else if (l.modo == 1) {
        resultado = descargar(*app);
    }
    l.formulario->Cerrar();
    // Only the component goes; the queue stays readable until the next batch starts.
    l.formulario.reset();
    return resultado;
}

// A reference to the live queue, not a copy: starting another batch empties it under the caller.
const std::vector<RFicheroFTP>& ColaTransferenciaFTP() { return lote().cola; }

TFormularioFTP* FormularioFTPActual() { return lote().formulario.get(); }

QString DireccionDescargaFTP(const QString& IPDescargas, const QString& Carpeta, const QString& Fichero) {
    return IPDescargas + QStringLiteral("/") + Carpeta + QStringLiteral("/") + QStringLiteral("/") + Fichero;
}

}  // namespace vkt
