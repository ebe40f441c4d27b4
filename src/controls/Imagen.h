#pragma once
// The attachment control of the maintenance forms: a panel that shows the
// picture or document attached to the record on screen and lets the user
// replace it (choose a file, scan, empty), enlarge or print the picture.
//
// Attachments are files named by NombreAdjunto (prefix of the company
// database, "_", the control's Field, "_", the record's key values joined by
// "_") plus an upper-case extension: ".JPG" for every picture (bitmaps are
// stored converted), ".PDF", ".DOC", ".DOCX", ".XLS", ".XLSX". Stored ones live
// in the attachment folder (RutaImagenes); line attachments are work copies in
// the temporary folder while their master record is on screen. In the remote
// edition (VersionRemota) the attachments are kept in blob storage, one
// container per company database.
//
// The record bar drives it: Inicializar when it clears, LeerImagen after a
// read, GrabarImagen after a save (only when Modificado), BorrarImagen after a
// delete, and GrabarImagenDetalle for a line. Key texts never leave their
// folder: characters a file name cannot hold ("/", "\", ":", control
// characters, and "%" itself) are written as "%" and two hex digits.
#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QLabel;
class QMenu;
class QPagedPaintDevice;

namespace vkt {

enum TTipo { Imagenes, Office, PDF, Todos };

// The key text of a record: the text of k1, then "_" and the text of each
// following key that is not Null (an empty text still adds "_"). Unsafe
// characters are escaped as described above.
QString TextoClaveAdjunto(const QVariantList& Claves);
// Prefijo + "_" + Field + "_" + the key text.
QString NombreAdjunto(const QString& Prefijo, const QString& Field, const QVariantList& Claves);

// Reads the blob-storage account from the installation settings ("INSTALL":
// AZURECUENTA, AZURECLAVE scrambled, AZUREENDPOINT optional) unless one is set
// already; false when there is none.
bool PrepararAlmacenamientoAdjuntos();

class TImagen : public QFrame {
public:
    explicit TImagen(QWidget* padre = nullptr);
    ~TImagen() override;

    // ---- published ----
    int Barra = 1;
    QString Field;
    TTipo TipoArchivo() const { return tipoArchivo_; }
    void SetTipoArchivo(TTipo Value);
    // The filter of the open dialog for the current kind, in the dialog's form.
    QString FiltroDialogo() const;

    // ---- public state ----
    bool Modificado = false;
    bool FicheroBMP = false;
    bool ImgDetalle = false;
    QString tRuta, tFichero, tExtension;
    bool Vacia() const { return vacia_; }
    QImage Imagen() const { return imagen_; }  // the picture shown (null when none)
    QMenu* Menu() const { return menu_; }
    QStringList OpcionesMenu() const;  // captions of the pop-up menu in order
    bool ClicAbreDocumento() const { return clicAbreDocumento_; }

    // A line control tells its detail bar of a change (the bar stores the line).
    std::function<void(TImagen*)> AlCambiarDetalle;

    // ---- operations of the record bar ----
    void Inicializar();
    void LeerImagen(bool Maestro, const QVariant& Primera, const QVariant& Segunda = {}, const QVariant& Tercera = {},
                    const QVariant& Cuarta = {}, const QVariant& Quinta = {}, const QVariant& Sexta = {});
    void GrabarImagen(const QVariant& Primera, const QVariant& Segunda = {}, const QVariant& Tercera = {},
                      const QVariant& Cuarta = {}, const QVariant& Quinta = {}, const QVariant& Sexta = {});
    void GrabarImagenDetalle(const QString& Primera, const QString& Segunda = {}, const QString& Tercera = {},
                             const QString& Cuarta = {}, const QString& Quinta = {}, const QString& Sexta = {});
    void BorrarImagen(const QVariant& Primera, const QVariant& Segunda = {}, const QVariant& Tercera = {},
                      const QVariant& Cuarta = {}, const QVariant& Quinta = {}, const QVariant& Sexta = {});
    void MostrarDocumento();

    // ---- user actions ----
    void ElegirArchivo();                       // runs the open dialog
    void ElegirArchivo(const QString& Archivo);  // what follows the dialog's choice
    void EscanearImagen();
    void ImagenEscaneada(const QImage& Acquired);
    void AmpliarImagen();
    void ImprimirImagen();  // on the printer the user chooses
    // "Imprimir imagen" onto any page device (a printer, a PDF file): one page.
    bool ImprimirImagen(QPagedPaintDevice& Destino);
    void VaciarImagen();
    void VaciarDocumento();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    enum class Clase { Imagen, Documento };
    void NuevoMenu(Clase clase);
    void MostrarImagen(const QImage& img);
    void LimpiarImagen();
    void DibujarIcono(const QString& Recurso);
    void AvisarDetalle();
    bool EscribirTemporal();  // IMGTEMP.JPG of the temporary folder
    QString CarpetaReal(const QString& carpetaPrograma) const;
    QString FicheroReal(const QString& carpetaPrograma, const QString& nombre) const;

    QLabel* imagenVista_;
    QMenu* menu_ = nullptr;
    QImage imagen_;
    QString icono_;
    QString claveDetalle_;
    QString documentoElegido_;  // a chosen document not yet stored
    bool vacia_ = true;
    bool leido_ = false;        // LeerImagen ran since the last clearing
    bool clicAbreDocumento_ = false;
    TTipo tipoArchivo_ = Imagenes;
};

// The enlarged view of "IMGTEMP.JPG" of the temporary folder.
class TVentanaImagen : public QDialog {
public:
    explicit TVentanaImagen(QWidget* padre = nullptr);
    QLabel* Imagen;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class TFormularioImagen {
public:
    // False at once when the file is missing; otherwise shows it modally and
    // answers whether the window closed with OK (it has no control that does).
    bool Execute();
};

}  // namespace vkt
