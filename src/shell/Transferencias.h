#pragma once
// The transfer queue of the program: a batch of files uploaded to the
// family's FTP server (mode 0) or downloaded from its download web server
// (mode 1), with a progress window. A batch is IniciarTransferenciaFTP, any
// number of AnadirFicheroFTP and one EjecutarTransferenciaFTP, whose result:
//   0        every file transferred
//   1        upload: no connection to the FTP server; nothing transferred
//   2        upload: the remote folder cannot be entered; nothing transferred
//   3        the cancel button was pressed (replaces any other code)
//   1001 + i upload: the local file at position i (from 0) does not exist
//   2001 + i file i failed (upload error; download: the local file cannot be
//            created, the server answered an error or the transfer failed)
// A later failing file replaces the code of an earlier one; single failures
// do not stop the batch. The state lives in this unit: not reentrant.
//
// Remote names must be plain file names and the remote folder a path of such
// names: a queued file whose remote name could leave the folder fails with
// its 2001 + i code without any transfer, and a download destination built
// from the temporary folder stays inside it. An HTTP error answer (404, 500)
// is a failed download, never a saved file.
#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QProgressBar;

namespace vkt {

class BotonImagen;

struct RFicheroFTP {
    QString FicheroOrigen;   // local file to upload, or remote name to download
    QString FicheroDestino;  // remote name, or local file to write
    double TamanoKb = 0;     // size in whole KB (uploads, filled when the batch runs)
};

class TVentanaFTP;

// The progress component of a batch.
class TFormularioFTP {
public:
    TFormularioFTP();
    ~TFormularioFTP();
    QString Mensaje;
    int Porcentaje1 = 0;  // current file
    int Porcentaje2 = 0;  // whole batch
    bool BotonCancelar = false;
    bool ProcesoCancelado = false;
    bool NoProcesoTotal = false;
    bool SinVentana = false;
    int TipoProceso = 0;  // 1 upload, 2 download

    void Execute();
    void Actualizar();
    void Cerrar();
    void CancelacionPulsada() { ProcesoCancelado = true; }
    TVentanaFTP* Ventana() const { return ventana_; }

private:
    TVentanaFTP* ventana_ = nullptr;
};

class TVentanaFTP : public QDialog {
public:
    explicit TVentanaFTP(TFormularioFTP& datos);
    QLabel *ImagenSubiendo, *ImagenDescargando, *EtiquetaProceso;
    QProgressBar *BarraProgreso1, *BarraProgreso2;
    BotonImagen* Boton;

protected:
    void changeEvent(QEvent* e) override;  // stays in front when it loses the focus
};

// Contexto is not used (the callers pass anything); kept for the callers' form.
void IniciarTransferenciaFTP(void* Contexto, unsigned char Modo, const QString& Carpeta, bool NoProcesoTotal,
                             bool SinVentana, bool BotonCancelar);
void AnadirFicheroFTP(void* Contexto, const QString& Origen, const QString& Destino);
int EjecutarTransferenciaFTP(void* Contexto);

// The queue of the batch, and its progress component while one runs.
const std::vector<RFicheroFTP>& ColaTransferenciaFTP();
TFormularioFTP* FormularioFTPActual();

// The address of a download: IPDescargas + "/" + folder + "/" + "/" + file
// (the doubled slashes are the server's form).
QString DireccionDescargaFTP(const QString& IPDescargas, const QString& Carpeta, const QString& Fichero);

}  // namespace vkt
