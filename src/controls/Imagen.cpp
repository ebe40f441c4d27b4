/*
 * Shows the picture or the document icon attached to a record and reads, stores and deletes the
 * file behind it. Its name is made of the database, the field and the record's keys; it lives in
 * the image folder, in the temporary folder or, for a remote version, in blob storage with a work
 * copy. LeerImagen finds what exists and shows it; a file choice, a scan or emptying changes the
 * control's state, and GrabarImagen makes it permanent. tExtension, vacia_, imagen_ and
 * documentoElegido_ together decide what is stored or removed. The enlarged view and printing work
 * from one temporary JPEG.
 */
#include "controls/Imagen.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "data/Configuracion.h"
#include "data/FechasHoras.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/device/Escaner.h"
#include "platform/net/Blob.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Activacion.h"
#include "platform/ui/Avisos.h"
#include "platform/os/Procesos.h"

namespace vkt {

namespace {

// Extensions are held in upper case with their dot and compared exactly, so a file's suffix must
// be brought to this form first, as ElegirArchivo does.
const QString kJPG = QStringLiteral(".JPG");
const QString kBMP = QStringLiteral(".BMP");
// Documents in the order a read looks for them.
const QStringList& ExtensionesDocumento() {
    static const QStringList l{".PDF", ".DOC", ".DOCX", ".XLSX", ".XLS"};
    return l;
}
bool EsImagen(const QString& e) { return e == kJPG || e == kBMP; }

// "5 minutos", "1 minuto", "90 segundos".
QString DuracionTexto(int Segundos) {
    // Only whole minutes are turned into minutes: 300 gives 5, while 90 leaves a remainder of 30
    // and stays in seconds.
    if (Segundos % 60 == 0)
        return Segundos == 60 ? QStringLiteral("1 minuto") : QStringLiteral("%1 minutos").arg(Segundos / 60);
    return Segundos == 1 ? QStringLiteral("1 segundo") : QStringLiteral("%1 segundos").arg(Segundos);
}
bool EsDocumento(const QString& e) { return ExtensionesDocumento().contains(e); }

// Anything that is not Excel or Word falls to Pdf; the callers pass only extensions from
// ExtensionesDocumento.
QString RecursoDe(const QString& e) {
    if (e == QLatin1String(".XLS") || e == QLatin1String(".XLSX")) return QStringLiteral("Excel");
    if (e == QLatin1String(".DOC") || e == QLatin1String(".DOCX")) return QStringLiteral("Word");
    return QStringLiteral("Pdf");
}

// Makes a text usable as part of a file name by writing path separators, the colon and control
// characters as % and two hexadecimal digits: A/1 becomes A%2F1. The % is replaced too, so a key
// that really contains %2F becomes %252F and is not confused with a slash.
QString Escapar(const QString& texto) {
    QString r;
    for (QChar c : texto) {
        const ushort u = c.unicode();
        if (c == u'/' || c == u'\\' || c == u':' || c == u'%' || u < 0x20 || u == 0x7F)
            r += u'%' + QString::number(u, 16).toUpper().rightJustified(2, u'0');
        else
            r += c;
    }
    return r;
}

// The real path of a file of a program folder; the name must stay inside it.
QString Ruta(const QString& carpeta, const QString& nombre) { return os::RutaReal(os::RutaDentroDe(carpeta, nombre)); }
bool Existe(const QString& carpeta, const QString& nombre) { return QFileInfo(Ruta(carpeta, nombre)).isFile(); }
// A missing file is no error, so callers can delete without looking first. A file that is there
// but cannot be removed throws.
void Borrar(const QString& carpeta, const QString& nombre) {
    const QString r = Ruta(carpeta, nombre);
    if (QFileInfo(r).isFile() && !QFile::remove(r))
        throw db::ErrorBD(QStringLiteral("No se puede borrar el fichero %1").arg(r));
}

// The picture as JPEG, written aside and put in place whole.
void GuardarJpeg(const QImage& img, const QString& real) {
    QDir().mkpath(QFileInfo(real).absolutePath());
    QSaveFile f(real);
    // The order matters: the old file is replaced only by commit. If opening, encoding or
    // committing fails, the QSaveFile drops its own copy and the earlier picture stays.
    if (!f.open(QIODevice::WriteOnly) || !img.save(&f, "JPG") || !f.commit())
        throw db::ErrorBD(QStringLiteral("No se puede guardar la imagen %1").arg(real));
}
void GuardarBytes(const QByteArray& datos, const QString& real) {
    QDir().mkpath(QFileInfo(real).absolutePath());
    QSaveFile f(real);
    // A short write counts as a failure, so a half-written document never replaces the earlier
    // one.
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit())
        throw db::ErrorBD(QStringLiteral("No se puede guardar el fichero %1").arg(real));
}

// Throws instead of returning a null image, so callers may show the result without testing it.
QImage CargarImagen(const QString& real) {
    QImage img;
    if (!img.load(real)) throw db::ErrorBD(QStringLiteral("No se puede cargar la imagen %1").arg(real));
    return img;
}

TAplicacion& App() { return AplicacionObligatoria(); }
QString CarpetaTemporal() { return App().RutaTemporales + QStringLiteral("\\"); }
// The container is named after the database of the open SQL connection, or BDatos without one.
// File names use BDatos in both cases.
QString Contenedor() {
    TAplicacion& a = App();
    return a.ConexionSQL ? a.ConexionSQL->Base() : a.BDatos;
}

// Our own document icons, of the sizes of the original resources.
QPixmap Icono(const QString& recurso) {
    // Any name other than Word or Excel gets the size, the red and the letters of the PDF icon.
    const QSize tam = recurso == QLatin1String("Word")    ? QSize(150, 139)
                      : recurso == QLatin1String("Excel") ? QSize(150, 143)
                                                           : QSize(150, 150);
    const QColor color = recurso == QLatin1String("Word")    ? QColor(43, 87, 154)
                         : recurso == QLatin1String("Excel") ? QColor(33, 115, 70)
                                                              : QColor(200, 30, 30);
    QPixmap px(tam);
    px.fill(Qt::white);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(20, 10, tam.width() - 40, tam.height() - 20), 10, 10);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(36);
    p.setFont(f);
    p.drawText(px.rect(), Qt::AlignCenter,
               recurso == QLatin1String("Word") ? QStringLiteral("W")
               : recurso == QLatin1String("Excel") ? QStringLiteral("X")
                                                   : QStringLiteral("PDF"));
    return px;
}

}  // namespace

// Joins up to six keys with underscores. The first is taken even when null, and value(0) copes
// with an empty list; later nulls are left out. Keys with the texts 12, null and A/3 give
// 12_A%2F3.
QString TextoClaveAdjunto(const QVariantList& Claves) {
    QString r = Escapar(db::ValorComoTexto(Claves.value(0)));
    for (int i = 1; i < Claves.size() && i < 6; ++i) {
        if (db::EsValorNulo(Claves[i])) continue;
        r += u'_' + Escapar(db::ValorComoTexto(Claves[i]));
    }
    return r;
}

// Gives the name without an extension, which callers add: prefix DB, field FOTO and key 12 make
// DB_FOTO_12. Reading, storing and deleting must all build it here with the same keys to meet the
// same file.
QString NombreAdjunto(const QString& Prefijo, const QString& Field, const QVariantList& Claves) {
    return Escapar(Prefijo) + u'_' + Escapar(Field) + u'_' + TextoClaveAdjunto(Claves);
}

// Sets the storage account up once; while one is set, later calls return at once without reading
// the configuration. Incomplete settings or an exception give false, and each caller decides what
// that means: a read goes on with local files, GrabarImagen throws, BorrarImagen does nothing.
bool PrepararAlmacenamientoAdjuntos() {
    if (net::CuentaBlobEstablecida()) return true;
    try {
        net::CuentaBlob c;
        c.Cuenta = LeerValorConfiguracionAplicacion(QStringLiteral("INSTALL"), QStringLiteral("AZURECUENTA"));
        c.Clave = LeerValorSecreto(
            LeerValorConfiguracionAplicacion(QStringLiteral("INSTALL"), QStringLiteral("AZURECLAVE")));
        c.Endpoint = LeerValorConfiguracionAplicacion(QStringLiteral("INSTALL"), QStringLiteral("AZUREENDPOINT"));
        if (!c.Valida()) return false;
        net::EstablecerCuentaBlob(c);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------------------

TImagen::TImagen(QWidget* padre) : QFrame(padre) {
    setFrameShape(QFrame::StyledPanel);
    imagenVista_ = new QLabel(this);
    imagenVista_->setObjectName(QStringLiteral("Imagen"));
    imagenVista_->setAlignment(Qt::AlignCenter);
    imagenVista_->setScaledContents(true);
    imagenVista_->setGeometry(rect());
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Looks menu_ up when the click comes, because NuevoMenu replaces the menu during the
        // control's life.
        if (menu_) menu_->popup(mapToGlobal(p));
    });
    NuevoMenu(Clase::Imagen);
}

TImagen::~TImagen() = default;

// Affects only the filter of the file dialog; ElegirArchivo with a path takes any known type.
void TImagen::SetTipoArchivo(TTipo Value) { tipoArchivo_ = Value; }

QString TImagen::FiltroDialogo() const {
    // Each entry: caption as shown, then the patterns (matched in any case).
    auto filtro = [](const QString& titulo, const QStringList& ext) {
        QStringList pat;
        for (const QString& e : ext) pat << QStringLiteral("*.") + e.toUpper() << QStringLiteral("*.") + e.toLower();
        return titulo + QStringLiteral(" (") + pat.join(u' ') + u')';
    };
    const QString imagenes = filtro(QStringLiteral("Archivos de imagen (*.jpg;*.bmp)"), {"jpg", "bmp"});
    const QString word = filtro(QStringLiteral("Archivos Word (*.doc;*.docx)"), {"doc", "docx"});
    const QString excel = filtro(QStringLiteral("Archivos Excel (*.xls;*.xlsx)"), {"xls", "xlsx"});
    const QString pdf = filtro(QStringLiteral("Archivos PDF (*.pdf)"), {"pdf"});
    switch (tipoArchivo_) {
        case Imagenes:
            return imagenes;
        case Office:
            return word + QStringLiteral(";;") + excel;
        case PDF:
            return pdf;
        case Todos:
            return filtro(QStringLiteral("Todos (*.*)"), {"bmp", "jpg", "pdf", "doc", "docx", "xls", "xlsx"}) +
                   QStringLiteral(";;") + filtro(QStringLiteral("Archivos de imagen (*.bmp;*.jpg)"), {"bmp", "jpg"}) +
                   QStringLiteral(";;") + pdf + QStringLiteral(";;") + word + QStringLiteral(";;") + excel;
    }
    return imagenes;
}

QStringList TImagen::OpcionesMenu() const {
    QStringList r;
    if (menu_)
        for (QAction* a : menu_->actions()) r << a->text();
    return r;
}

// Besides building the menu, this sets what a left click does: with a picture it opens the file
// dialog, with a document it opens the document.
void TImagen::NuevoMenu(Clase clase) {
    // Deleted later and not at once, because this can run from an action of that very menu, as
    // when a scan ends in ImagenEscaneada.
    if (menu_) menu_->deleteLater();
    menu_ = new QMenu(this);
    if (clase == Clase::Imagen) {
        menu_->addAction(QStringLiteral("Ampliar imagen"), this, [this] { AmpliarImagen(); });
        menu_->addAction(QStringLiteral("Escanear imagen"), this, [this] { EscanearImagen(); });
        menu_->addAction(QStringLiteral("Imprimir imagen"), this, [this] { ImprimirImagen(); });
        menu_->addAction(QStringLiteral("Inicializar imagen"), this, [this] { VaciarImagen(); });
        clicAbreDocumento_ = false;
    } else {
        menu_->addAction(QStringLiteral("Inicializar documento"), this, [this] { VaciarDocumento(); });
        clicAbreDocumento_ = true;
    }
}

// Changes only what is shown; vacia_, tExtension and Modificado are left to the callers.
void TImagen::MostrarImagen(const QImage& img) {
    imagen_ = img;
    // A name left here would make the next resizeEvent draw the old icon over the picture.
    icono_.clear();
    imagenVista_->setScaledContents(true);
    imagenVista_->setPixmap(QPixmap::fromImage(img));
    imagenVista_->setVisible(true);
}

void TImagen::LimpiarImagen() {
    imagen_ = QImage();
    icono_.clear();
    imagenVista_->clear();
}

// Shows the icon centred at its own size on a white canvas as large as the frame. The picture is
// dropped, since a document and an image are not held together.
void TImagen::DibujarIcono(const QString& Recurso) {
    imagen_ = QImage();
    // Recurso may be icono_ itself when resizeEvent calls, so icono_ must not be cleared before
    // this point.
    icono_ = Recurso;
    const QPixmap icono = Icono(Recurso);
    // At least 1 by 1, since a painter cannot work on an empty pixmap.
    QPixmap lienzo(size().expandedTo(QSize(1, 1)));
    lienzo.fill(Qt::white);
    QPainter p(&lienzo);
    // In a frame 300 wide, the Word icon of 150 starts at 150 - 75 = 75.
    p.drawPixmap(width() / 2 - icono.width() / 2, height() / 2 - icono.height() / 2, icono);
    p.end();
    imagenVista_->setScaledContents(false);
    imagenVista_->setPixmap(lienzo);
    imagenVista_->setVisible(true);
}

void TImagen::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    // The label is in no layout, so its size has to follow the frame by hand. A picture stretches
    // with it; an icon has to be drawn again to stay centred.
    imagenVista_->setGeometry(rect());
    if (!icono_.isEmpty()) DibujarIcono(icono_);
}

void TImagen::mouseReleaseEvent(QMouseEvent* e) {
    // Acts on the release and only inside the frame, so dragging out before letting go cancels the
    // click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        if (clicAbreDocumento_)
            MostrarDocumento();
        else
            ElegirArchivo();
        return;
    }
    QFrame::mouseReleaseEvent(e);
}

void TImagen::AvisarDetalle() {
    if (ImgDetalle && AlCambiarDetalle) AlCambiarDetalle(this);
}

// ---- the record bar's operations ------------------------------------------

void TImagen::Inicializar() {
    Modificado = false;
    FicheroBMP = false;
    vacia_ = true;
    leido_ = false;
    claveDetalle_.clear();
    documentoElegido_.clear();
    LimpiarImagen();
}

// Brings the work copies up to date when remote, then shows what the folder holds. Only a master
// record of a local version reads the image folder; detail lines and remote versions use the
// temporary one.
void TImagen::LeerImagen(bool Maestro, const QVariant& Primera, const QVariant& Segunda, const QVariant& Tercera,
                         const QVariant& Cuarta, const QVariant& Quinta, const QVariant& Sexta) {
    TAplicacion& a = App();
    const QVariantList claves{Primera, Segunda, Tercera, Cuarta, Quinta, Sexta};
    imagenVista_->setVisible(true);
    clicAbreDocumento_ = false;
    const QString N = NombreAdjunto(a.BDatos, Field, claves);
    tRuta = Maestro && !a.VersionRemota ? a.RutaImagenes : CarpetaTemporal();
    tFichero = N;
    // Kept for detail lines only; VaciarImagen and VaciarDocumento need it to find the line's work
    // copy.
    if (!Maestro) claveDetalle_ = TextoClaveAdjunto(claves);
    leido_ = true;
    documentoElegido_.clear();

    if (a.VersionRemota && PrepararAlmacenamientoAdjuntos()) {
        // One listing tells what the record has; the work copies follow it.
        const QString prefijo = N.toLower() + u'.';
        // If the listing fails, the work copies stay as they are and are shown below.
        if (const auto blobs = net::ListarArchivos(Contenedor(), prefijo)) {
            QByteArray datos;
            if (blobs->contains(prefijo + QStringLiteral("jpg")) &&
                net::DescargarArchivo(Contenedor(), prefijo + QStringLiteral("jpg"), datos)) {
                GuardarBytes(datos, Ruta(tRuta, N + kJPG));
            } else if (blobs->contains(prefijo + QStringLiteral("bmp")) &&
                       net::DescargarArchivo(Contenedor(), prefijo + QStringLiteral("bmp"), datos)) {
                QImage img;
                // A stored bitmap becomes a JPEG work copy, so the display below has one picture
                // format to look for.
                if (img.loadFromData(datos)) GuardarJpeg(img, Ruta(tRuta, N + kJPG));
            } else {
                Borrar(tRuta, N + kJPG);  // no stale picture of an earlier read
            }
            for (const QString& e : ExtensionesDocumento()) {
                const QString blob = prefijo + e.mid(1).toLower();
                if (blobs->contains(blob) && net::DescargarArchivo(Contenedor(), blob, datos))
                    GuardarBytes(datos, Ruta(tRuta, N + e));
                else if (!blobs->contains(blob))
                    Borrar(tRuta, N + e);
            }
        }
    }

    bool hallado = false;
    if (Existe(tRuta, N + kJPG)) {
        NuevoMenu(Clase::Imagen);
        MostrarImagen(CargarImagen(Ruta(tRuta, N + kJPG)));
        vacia_ = false;
        FicheroBMP = false;
        tExtension = kJPG;
        hallado = true;
    } else {
        LimpiarImagen();
        // vacia_ speaks of the picture alone: it stays true even if a document is found next.
        vacia_ = true;
    }
    // There is no break, so with several documents the last in the list is the one shown: between
    // .PDF and .XLS it is .XLS. A document also takes the place of a picture found above.
    for (const QString& e : ExtensionesDocumento()) {
        if (!Existe(tRuta, N + e)) continue;
        NuevoMenu(Clase::Documento);
        DibujarIcono(RecursoDe(e));
        tExtension = e;
        hallado = true;
    }
    if (!hallado) NuevoMenu(Clase::Imagen);
}

// Stores or removes according to tExtension and vacia_. While no type has been read or chosen,
// tExtension fits neither group and nothing is written. A failure throws before the fields at the
// end are updated.
void TImagen::GrabarImagen(const QVariant& Primera, const QVariant& Segunda, const QVariant& Tercera,
                           const QVariant& Cuarta, const QVariant& Quinta, const QVariant& Sexta) {
    TAplicacion& a = App();
    const QString N = NombreAdjunto(a.BDatos, Field, {Primera, Segunda, Tercera, Cuarta, Quinta, Sexta});
    const QString S = a.RutaImagenes;
    const QString W = CarpetaTemporal();

    if (a.VersionRemota) {
        if (!PrepararAlmacenamientoAdjuntos())
            throw db::ErrorBD(QStringLiteral("No está configurado el almacenamiento de imágenes"));
        const QString contenedor = Contenedor();
        // A scan or a chosen bitmap carries .BMP here, yet the file and the blob are written as
        // .JPG.
        if (EsImagen(tExtension)) {
            if (vacia_) {
                net::BorrarArchivos(contenedor, N + kJPG, true);
                Borrar(W, N + kJPG);
            } else {
                // The new picture goes up first; only then do the older blobs
                // of the record go, so a failed upload keeps the old one.
                GuardarJpeg(imagen_, Ruta(W, N + kJPG));
                if (!net::SubirArchivo(contenedor, Ruta(W, N + kJPG), N, true))
                    throw db::ErrorBD(QStringLiteral("No se ha podido guardar la imagen %1").arg(N + kJPG));
                const QString nuevo = N.toLower() + QStringLiteral(".jpg");
                if (const auto blobs = net::ListarArchivos(contenedor, N.toLower() + u'.'))
                    for (const QString& b : *blobs)
                        if (b != nuevo && !EsDocumento(u'.' + QFileInfo(b).suffix().toUpper()))
                            net::BorrarArchivos(contenedor, b, false);
            }
        } else if (EsDocumento(tExtension)) {
            if (!documentoElegido_.isEmpty()) {
                // Documents are shared through the storage too, not only kept
                // in this workstation's temporary folder.
                if (TrasladarFichero(QFileInfo(documentoElegido_).absolutePath(),
                                     QFileInfo(documentoElegido_).fileName(), W, true, N + tExtension) != 0)
                    throw db::ErrorBD(QStringLiteral("No se puede copiar el documento %1").arg(documentoElegido_));
                if (!net::SubirArchivo(contenedor, Ruta(W, N + tExtension), N, true))
                    throw db::ErrorBD(QStringLiteral("No se ha podido guardar el documento %1").arg(N + tExtension));
            } else if (vacia_) {
                net::BorrarArchivos(contenedor, N + tExtension, false);
                Borrar(W, N + tExtension);
            }
        }
    } else if (EsImagen(tExtension)) {
        if (vacia_)
            Borrar(S, N + kJPG);
        else
            GuardarJpeg(imagen_, Ruta(S, N + kJPG));  // a bitmap is stored as JPEG
    } else if (EsDocumento(tExtension)) {
        if (!documentoElegido_.isEmpty()) {
            // The user's file is copied, never moved.
            if (TrasladarFichero(QFileInfo(documentoElegido_).absolutePath(), QFileInfo(documentoElegido_).fileName(),
                                 S, true, N + tExtension) != 0)
                throw db::ErrorBD(QStringLiteral("No se puede copiar el documento %1").arg(documentoElegido_));
        } else if (vacia_) {
            Borrar(S, N + tExtension);  // emptying a document removes it
        }
    }
    // From here MostrarDocumento opens the stored copy and no longer the user's own file.
    documentoElegido_.clear();
    tRuta = a.VersionRemota ? W : S;
    tFichero = N;
}

// Writes a detail line's picture to the temporary folder only, where LeerImagen looks for it when
// called for a detail. Documents are not handled here; ElegirArchivo makes their copy.
void TImagen::GrabarImagenDetalle(const QString& Primera, const QString& Segunda, const QString& Tercera,
                                  const QString& Cuarta, const QString& Quinta, const QString& Sexta) {
    QVariantList claves{Primera};
    // Empty keys become null so that TextoClaveAdjunto leaves them out; otherwise the name would
    // gain extra underscores and not match the one a read builds from null keys.
    for (const QString& k : {Segunda, Tercera, Cuarta, Quinta, Sexta}) claves << (k.isEmpty() ? QVariant() : QVariant(k));
    TAplicacion& a = App();
    const QString nombre = NombreAdjunto(a.BDatos, Field, claves) + kJPG;
    if (vacia_)
        Borrar(CarpetaTemporal(), nombre);
    else if (!imagen_.isNull())
        GuardarJpeg(imagen_, Ruta(CarpetaTemporal(), nombre));
}

// Deletes the kind of file that tExtension names, so it depends on what was last read or chosen.
// In a remote version only the blobs are deleted, not the work copy.
void TImagen::BorrarImagen(const QVariant& Primera, const QVariant& Segunda, const QVariant& Tercera,
                           const QVariant& Cuarta, const QVariant& Quinta, const QVariant& Sexta) {
    TAplicacion& a = App();
    const QString N = NombreAdjunto(a.BDatos, Field, {Primera, Segunda, Tercera, Cuarta, Quinta, Sexta});
    if (a.VersionRemota) {
        if (PrepararAlmacenamientoAdjuntos()) {
            if (EsImagen(tExtension))
                net::BorrarArchivos(Contenedor(), N + kJPG, true);
            else if (EsDocumento(tExtension))
                net::BorrarArchivos(Contenedor(), N + tExtension, false);
        }
        return;
    }
    if (EsImagen(tExtension))
        Borrar(a.RutaImagenes, N + kJPG);
    else if (EsDocumento(tExtension))
        Borrar(a.RutaImagenes, N + tExtension);
}

// Looks first at a chosen file not yet stored, then at the folder of the last read or save, then
// at the temporary folder. If none has the file, nothing happens.
void TImagen::MostrarDocumento() {
    QString ruta;
    if (!documentoElegido_.isEmpty() && QFileInfo(documentoElegido_).isFile())
        ruta = documentoElegido_;
    else if (!tFichero.isEmpty() && !tRuta.isEmpty() && Existe(tRuta, tFichero + tExtension))
        ruta = Ruta(tRuta, tFichero + tExtension);
    else if (!tFichero.isEmpty() && Existe(CarpetaTemporal(), tFichero + tExtension))
        ruta = Ruta(CarpetaTemporal(), tFichero + tExtension);
    if (!ruta.isEmpty()) os::AbrirEnEscritorio(QUrl::fromLocalFile(ruta));
}

// ---- user actions -----------------------------------------------------------

void TImagen::ElegirArchivo() {
    // The dialog runs its own event loop, during which this control can be destroyed; the guarded
    // pointer tells, and nothing of the object may be used after that.
    const QPointer<TImagen> yo(this);
    const QString elegido = QFileDialog::getOpenFileName(this, QString(), QString(), FiltroDialogo(), nullptr,
                                                         QFileDialog::DontUseNativeDialog);
    if (!yo) return;
    // The keys go on in this window, as before the dialog.
    ui::RecuperarActivacion(this);
    if (!elegido.isEmpty()) ElegirArchivo(elegido);
}

// Takes a file into the control without storing it. The suffix decides its kind, foto.jpg giving
// .JPG; a type in neither list is ignored without a message.
void TImagen::ElegirArchivo(const QString& Archivo) {
    if (Archivo.isEmpty()) return;
    const QString E = u'.' + QFileInfo(Archivo).suffix().toUpper();
    if (EsImagen(E)) {
        // Loaded before anything is changed, so a damaged file throws and leaves the control as it
        // was.
        const QImage img = CargarImagen(Archivo);
        NuevoMenu(Clase::Imagen);
        MostrarImagen(img);
        tExtension = E;
        FicheroBMP = E == kBMP;
        Modificado = true;
        vacia_ = false;
        documentoElegido_.clear();
        AvisarDetalle();
    } else if (EsDocumento(E)) {
        if (!QFileInfo(Archivo).isFile())
            throw db::ErrorBD(QStringLiteral("No existe el fichero %1").arg(Archivo));
        NuevoMenu(Clase::Documento);
        tExtension = E;
        // The document is stored with the record (GrabarImagen), under the
        // record's own name; a line's work copy is made at once.
        documentoElegido_ = Archivo;
        Modificado = true;
        // There is no picture now; this also stops AmpliarImagen and ImprimirImagen from acting on
        // a document.
        vacia_ = true;
        // The copy needs tFichero, the name set by LeerImagen, so it is made only after a read.
        if (ImgDetalle && leido_ && !tFichero.isEmpty())
            TrasladarFichero(QFileInfo(Archivo).absolutePath(), QFileInfo(Archivo).fileName(), CarpetaTemporal(), true,
                             tFichero + E);
        DibujarIcono(RecursoDe(E));
    }
}

void TImagen::EscanearImagen() {
    // A progress window with its cancel button for as long as the scanner
    // takes (a page comes in seconds; a hung driver is ended at the scan's
    // limits); the program's other windows take no input meanwhile.
    ui::ServicioAvisos& avisos = ui::Avisos();
    avisos.AbrirEspera(QStringLiteral("Escaneando imagen..."));
    // Events are processed during the scan, so this control may be gone when it returns.
    const QPointer<TImagen> yo(this);
    // The function passed is called while the scanner works: it keeps the waiting window alive,
    // and returning true stops the scan.
    const auto r = device::EscanearPagina({}, {}, [&avisos] {
        const bool cancelado = avisos.ActualizarEspera(QStringLiteral("Pulse Cancelar para detener el escaneo"));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return cancelado;
    });
    // Closed before the result is looked at, so it goes away even if the control no longer exists
    // and is not open behind a warning.
    avisos.CerrarMensaje();
    if (!yo) return;
    // Only a finished scan changes the control; the other results just inform the user.
    switch (r.Estado) {
        case device::EstadoEscaneo::Hecho:
            ImagenEscaneada(r.Imagen);
            break;
        case device::EstadoEscaneo::SinSistema:
            ui::Avisos().Aviso(QStringLiteral("El Escaner no esta instalado"), QString());
            break;
        case device::EstadoEscaneo::SinDispositivo:
            ui::Avisos().Aviso(QStringLiteral("El escaner no esta encendido"), QString());
            break;
        case device::EstadoEscaneo::Error:
            ui::Avisos().Aviso(QStringLiteral("Error al escanear la imagen"), r.Error);
            break;
        case device::EstadoEscaneo::NoResponde:
            // The scanning program was ended; the control keeps what it showed.
            ui::Avisos().Aviso(QString::fromUtf8(device::kSinRespuesta),
                               r.Error == QString::fromUtf8(device::kFueraDeTiempo)
                                   ? QStringLiteral("No ha terminado la página en ") +
                                         DuracionTexto(device::SegundosMaximosEscaneo())
                                   : QStringLiteral("Compruebe que está encendido y conectado"));
            break;
        case device::EstadoEscaneo::Cancelado:
            ui::Avisos().Aviso(QString::fromUtf8(device::kCancelado), QString());
            break;
    }
}

// Takes over a scanned page as if it had been chosen from a file. A null image is ignored and the
// earlier content stays.
void TImagen::ImagenEscaneada(const QImage& Acquired) {
    if (Acquired.isNull()) return;
    NuevoMenu(Clase::Imagen);
    MostrarImagen(Acquired);
    Modificado = true;
    FicheroBMP = true;
    vacia_ = false;
    // The page exists only in memory; this extension just marks it as a picture, and GrabarImagen
    // writes it as JPEG.
    tExtension = kBMP;
    documentoElegido_.clear();
    AvisarDetalle();
}

// Writes the picture under one fixed name that the enlarged view and printing both read, so each
// call replaces the last one. False means there was no picture and the file was not touched.
bool TImagen::EscribirTemporal() {
    if (vacia_ || imagen_.isNull()) return false;
    GuardarJpeg(imagen_, Ruta(CarpetaTemporal(), QStringLiteral("IMGTEMP.JPG")));
    return true;
}

void TImagen::AmpliarImagen() {
    // Must come before Execute, which shows whatever that file holds and knows nothing of this
    // control.
    if (!EscribirTemporal()) return;
    TFormularioImagen().Execute();
}

void TImagen::ImprimirImagen() {
    // Checked before the dialog, so the user is not asked for a printer when there is nothing to
    // print.
    if (vacia_ || imagen_.isNull()) return;
    QPrinter impresora;
    QPrintDialog dialogo(&impresora, this);
    if (dialogo.exec() != QDialog::Accepted) return;
    ImprimirImagen(impresora);
}

// Draws on any paged device, so the same code serves a printer and a PDF writer. It prints the
// temporary JPEG and not the image in memory. False covers no picture, an unreadable file and a
// device that cannot be painted on.
bool TImagen::ImprimirImagen(QPagedPaintDevice& Destino) {
    if (!EscribirTemporal()) return false;
    const QString fichero = Ruta(CarpetaTemporal(), QStringLiteral("IMGTEMP.JPG"));
    QImage img;
    if (!img.load(fichero)) {
        ui::Avisos().Aviso(QStringLiteral("Error al cargar el gráfico 'Imagen'"), fichero);
        return false;
    }
    // One page: the picture as large as the printable area allows, keeping
    // its proportions, centred at the top.
    QPainter p;
    if (!p.begin(&Destino)) return false;
    const QRect area = p.viewport();
    // Small pictures are enlarged as well. On an area of 1000 by 1400, a picture of 600 by 1200
    // becomes 700 by 1400 and starts 150 from the left.
    QSize tam = img.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect destino(area.x() + (area.width() - tam.width()) / 2, area.y(), tam.width(), tam.height());
    p.drawImage(destino, img);
    return p.end();
}

// Empties the control; a stored picture goes only when GrabarImagen finds vacia_ set. tExtension
// is kept, because it tells that save what to remove.
void TImagen::VaciarImagen() {
    Modificado = true;
    vacia_ = true;
    LimpiarImagen();
    // A detail line's work copy is deleted at once. The name must be put together just as
    // NombreAdjunto does it, with the key text saved by LeerImagen.
    if (ImgDetalle && !claveDetalle_.isEmpty())
        Borrar(CarpetaTemporal(), Escapar(App().BDatos) + u'_' + Escapar(Field) + u'_' + claveDetalle_ + kJPG);
    // With these cleared, MostrarDocumento has no stored file left to open.
    tRuta.clear();
    tFichero.clear();
    documentoElegido_.clear();
    clicAbreDocumento_ = false;
}

// Works like VaciarImagen, for documents: tExtension stays, and with documentoElegido_ empty the
// next GrabarImagen removes the stored file.
void TImagen::VaciarDocumento() {
    Modificado = true;
    vacia_ = true;
    LimpiarImagen();
    documentoElegido_.clear();
    if (ImgDetalle && !claveDetalle_.isEmpty()) {
        const QString base = Escapar(App().BDatos) + u'_' + Escapar(Field) + u'_' + claveDetalle_;
        // Goes through the whole list, since the line may have work copies of more than one type.
        for (const QString& e : ExtensionesDocumento()) {
            if (!Existe(CarpetaTemporal(), base + e)) continue;
            Borrar(CarpetaTemporal(), base + e);
            clicAbreDocumento_ = false;
        }
    }
}

// ---- enlarged view ----------------------------------------------------------

TVentanaImagen::TVentanaImagen(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QStringLiteral(" "));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(798, height());
    auto* scroll = new QScrollArea(this);
    Imagen = new QLabel;
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setScaledContents(true);
    // Any picture is stretched to this size whatever its proportions. The window's 798 pixels
    // leave 33 beside it, and the rest of the height is reached by scrolling.
    Imagen->setFixedSize(765, 1131);
    // The scroll area becomes the owner of the label and deletes it with the window.
    scroll->setWidget(Imagen);
    scroll->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(scroll);
}

void TVentanaImagen::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Ends exec with Rejected, so Execute returns false.
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Shows the last picture written by EscribirTemporal and waits until the window is closed. False
// means that there was no file or that the window was not accepted.
bool TFormularioImagen::Execute() {
    TAplicacion& a = App();
    const QString fichero = Ruta(CarpetaTemporal(), QStringLiteral("IMGTEMP.JPG"));
    if (!QFileInfo(fichero).isFile()) return false;
    TVentanaImagen ventana;
    ventana.resize(798, a.Tamano1024 ? 680 : 532);
    ventana.Imagen->setPixmap(QPixmap(fichero));
    return ventana.exec() == QDialog::Accepted;
}

}  // namespace vkt
