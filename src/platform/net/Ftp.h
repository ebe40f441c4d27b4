#pragma once
// FTP client (libcurl): sign in, enter a folder, delete a file, upload or
// download a file with progress, disconnect. Transfers are binary. TLS is
// asked for (AUTH TLS, certificate verified) on the control and the data
// connections. An account with a password is never signed in without it: a
// server that does not offer TLS is refused ("El servidor FTP no admite
// conexión segura") unless the installation allows it (SinCifrar); an
// account without a password uses TLS whenever the server offers it.
//
// Remote folder and file names are checked: a name must be a plain file name
// (no "/", "\", "..", control characters) and a folder a path of such names,
// so that no transfer reaches outside its folder.
#include <QString>
#include <functional>
#include <memory>

namespace vkt::net {

struct ServidorFtp {
    QString Servidor;  // "host" or "host:port"
    QString Usuario, Clave;
    int SegundosConexion = 20;
    int SegundosInactividad = 60;  // a transfer that stalls this long fails
    // The installation lets a password travel in the clear to a server
    // without TLS.
    bool SinCifrar = false;
};

// The certificate authorities trusted for FTP over TLS besides the system's
// (a PEM file; empty: the system's only).
void EstablecerFicheroCAFtp(const QString& Fichero);
QString FicheroCAFtp();

// Progress of a transfer: bytes done and total; false stops the transfer.
using ProgresoFtp = std::function<bool(qint64 Hechos, qint64 Total)>;

// Whether a text can be a remote folder: names separated by "/" (leading,
// trailing and doubled "/" allowed), none of them "." or "..".
bool CarpetaRemotaValida(const QString& Carpeta);

class TClienteFtp {
public:
    explicit TClienteFtp(const ServidorFtp& Servidor);
    ~TClienteFtp();
    TClienteFtp(const TClienteFtp&) = delete;
    TClienteFtp& operator=(const TClienteFtp&) = delete;

    // Signs in; false (with Error set) when the server cannot be reached or
    // refuses the account.
    bool Conectar();
    bool Conectado() const { return conectado_; }
    // Enters the remote folder (relative to the account's home); false when
    // it does not exist, cannot be entered or is not a valid folder.
    bool CambiarCarpeta(const QString& Carpeta);
    // Deletes a file of the current folder; errors are ignored.
    void Borrar(const QString& Nombre);
    // Uploads a local file under Nombre into the current folder. False with
    // Error set on failure; Cancelado() tells a stop asked by the progress.
    bool Subir(const QString& FicheroLocal, const QString& Nombre, const ProgresoFtp& Progreso);
    bool Cancelado() const { return cancelado_; }
    // Downloads the file Nombre of the current folder into FicheroLocal
    // (replaced). False with Error set on failure: a refused name changes
    // nothing, a failed transfer leaves no FicheroLocal (no part of a file).
    bool Bajar(const QString& Nombre, const QString& FicheroLocal, const ProgresoFtp& Progreso);
    // Closes the connection; the running transfer, if any, fails.
    void Desconectar();

    QString Error;

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
    bool conectado_ = false;
    bool cancelado_ = false;
};

}  // namespace vkt::net
