#pragma once
// Downloadable components of the family: auxiliary files fetched the first
// time a feature needs them. A component is one line of the download list,
// items separated by ",":
//   code, archive name (without ".zip"), target folder, N, N file names
// The target folder is a folder below the program root (levels separated by
// "\"), or "$PROGRAMA" for the application's own folder there. The list is
// the text file "\VKTUTIL\FICHEROS\FICN017.TXT" of the program root, or, in
// the hosted edition, the answer of the reference-data service.
//
// One road for every download: the archive Nombre.zip and its detached
// signature Nombre.zip.sig are fetched by FTP from the server folder
// "/descargas"; the archive is unpacked only when the signature verifies with
// the installation's public key, and only when every entry stays inside the
// target folder, which must lie inside the program root. Anything else writes
// nothing and is a failed download.
//
// The components that this system takes from its own installation (the PDF
// library "PDFTK", the TLS libraries "MAILSSL", the e-invoice signer
// "VKTFIR") download nothing: the check answers whether they are installed;
// the signer, missing (or forced), is first copied again from the program's
// own copy (FicherosPrograma.h).
//
// Settings (installation file INSTALL.VKT at the program disk and root):
//   FTPDESCARGAS          host[:port] of the download server (default: the
//                         application's FTP server)
//   USUARIOFTPDESCARGAS   its account (default: the application's FTP user)
//   PASSWORDFTPDESCARGAS  its password, protected with
//                         security::ProtegerSecreto (default: the
//                         application's FTP password)
//   CLAVEDESCARGAS        the file (PEM) of the public key that signs the
//                         archives: a path of the program or of this machine.
//                         Without it nothing is ever unpacked.
#include <QString>
#include <functional>

#include "platform/net/Ftp.h"

namespace vkt {

class TAplicacion;

// Unit switches shared with the PDF joining and the print-model runners:
// the component check shows no messages / joining shows its progress
// message. Both start false.
bool& DescargaSilenciosa();
bool& MensajeGenerandoPDF();

struct ConfiguracionDescargas {
    net::ServidorFtp Servidor;
    QString ClavePublica;  // path of this machine; empty when not set
};
ConfiguracionDescargas LeerConfiguracionDescargas(const TAplicacion& Aplicacion);
// Whether the installation lets an FTP password travel to a server without
// TLS: "FTPSINCIFRAR=*" in the installation settings (absent: never).
bool FtpSinCifrar(const TAplicacion& Aplicacion);

// What the downloads use of the layers above (the window framework installs
// the message; tests replace the installed check).
struct ServiciosDescargasDef {
    // Whether a component of the installation is present; unset: the check
    // of ComponenteSistemaInstalado.
    std::function<bool(const QString& Codigo)> ComponenteInstalado;
    // The progress message while an archive is unpacked.
    std::function<void(const QString& Texto)> AbrirMensaje;
    std::function<void()> CerrarMensaje;
};
ServiciosDescargasDef& ServiciosDescargas();

// Whether Codigo names a component of the installation (nothing to download).
bool EsComponenteSistema(const QString& Codigo);
// The installed check: the PDF library linked in, the TLS library loaded, the
// signer program at program root + "\VKTFIR\VKTFIR".
bool ComponenteSistemaInstalado(const QString& Codigo);

// The list line of Codigo (the first whose code equals it exactly); empty
// when the list has none or cannot be read.
QString LineaDescarga(TAplicacion& Aplicacion, const QString& Codigo);

// True when the component is present or was downloaded and unpacked; false
// when the list has no line for it, its line is not usable, or the download
// failed. Forzar downloads even when every file is present.
bool ComprobarFicherosDescarga(const QString& Codigo, bool Forzar);
bool ComprobarDescarga(const QString& Codigo);

// Downloads Nombre.zip with its signature, checks it, creates the folder
// levels of Subcarpetas (";"-separated, each below the previous one, from the
// program root) and unpacks the archive into Carpeta (a path of the
// program). True means failure; the downloaded files are deleted either way.
bool DescomprimirDescarga(const QString& Nombre, const QString& Carpeta, const QString& Subcarpetas);

}  // namespace vkt
