#pragma once
// Cloud blob storage of attachments (AlmacenamientoAzure): the REST interface
// of the Blob service signed with the account's shared key (HMAC-SHA256), on
// the HTTP layer of Http.h.
//
// Every operation answers true only when the service confirmed it; no
// operation throws, shows a message or logs anything, and the account key
// never appears in any text this unit produces. Each call opens its own
// connection and keeps nothing but the account set with EstablecerCuentaBlob.
//
// Names: container and blob names are lower-cased before every request.
// A container name is further mapped to one the service accepts
// (NombreContenedorValido): a company database named "EMP_01" is kept in the
// container "emp-01" instead of failing every upload.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vkt::net {

struct CuentaBlob {
    QString Cuenta;           // the storage account name
    QString Clave;            // the account key, base64 (64 bytes decoded)
    // The service base URL including the account, e.g.
    // "http://127.0.0.1:10000/devstoreaccount1" (an emulator); empty gives
    // "https://<account>.blob.core.windows.net".
    QString Endpoint;
    int SegundosConexion = 15;
    int SegundosTotal = 120;
    bool Valida() const;
};

// The account every operation uses (one per process); none until set.
void EstablecerCuentaBlob(const CuentaBlob& cuenta);
void OlvidarCuentaBlob();
std::optional<CuentaBlob> CuentaBlobEstablecida();

// A container name the service accepts, made from any text: lower case,
// every character outside a-z and 0-9 becomes "-", runs of "-" fold into one,
// no "-" at either end, at most 63 characters, and names shorter than 3
// padded with "0". Empty when the text has no letter or digit at all.
QString NombreContenedorValido(const QString& nombre);

// Creates the container; Privado false gives public read access to it and
// its blobs. True when it was created or already existed.
bool CrearContenedor(const QString& Contenedor, bool Privado);

// Uploads the file as the block blob NombreBlob + the file's extension (lower
// case). Crear first makes sure the container exists (private). A ".BMP" file
// is converted to JPEG and uploaded as NombreBlob + ".jpg". An empty or
// missing file gives false and nothing is sent.
bool SubirArchivo(const QString& Contenedor, const QString& Archivo, const QString& NombreBlob, bool Crear);

// The whole blob; false (and Contenido empty) when it does not exist or could
// not be read.
bool DescargarArchivo(const QString& Contenedor, const QString& NombreBlob, QByteArray& Contenido);

// Deletes every blob whose name begins with the prefix: with PorPrefijo the
// blob name cut just after the dot of its extension ("emp01_art_7.jpg" ->
// "emp01_art_7.", which never selects "emp01_art_70.jpg"), otherwise the whole
// name. A name without a dot by prefix deletes nothing and gives false. Every
// page of the listing is followed. True when the list was obtained and every
// delete was accepted.
bool BorrarArchivos(const QString& Contenedor, const QString& NombreBlob, bool PorPrefijo);

// The names of the blobs beginning with Prefijo, in the order listed; nullopt
// when the list could not be obtained.
std::optional<QStringList> ListarArchivos(const QString& Contenedor, const QString& Prefijo);

// The content headers of an upload by the file's extension, "name=value"
// texts ("Content-Type=image/jpeg", "Content-Disposition=attachment;filename=
// \"x.docx\""). Quotes, backslashes and control characters of the file name
// are left out of the disposition.
QStringList CabecerasContenido(const QString& Archivo);

// The whole content of the file; empty when it does not exist or cannot be read.
void LeerBytesArchivo(const QString& Archivo, QByteArray& Bytes);

}  // namespace vkt::net
