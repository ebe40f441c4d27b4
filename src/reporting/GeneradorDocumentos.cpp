/*
 * Writes, merges and prints the rich-text letters of user listings. TFormularioCartas gathers the
 * merge fields a listing offers and opens TVentanaCartas, which loads the letter's RTF file, lets
 * the user edit it and saves it back to the same path. On output, ImprimirDocumentosCombinados
 * loads the template again for each record, has CombinarDocumento replace the "[...]" marks and
 * paints the pages into one print job. Editor and printing share the page margins and the mark
 * pattern, so a change to either must suit both. File and printer failures travel as db::ErrorBD:
 * the window shows its own, while the printing functions leave them to their caller.
 */
#include "reporting/GeneradorDocumentos.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Iconos.h"
#include "platform/ui/Rtf.h"

namespace vkt {

namespace {

void Avisar(const QString& a, const QString& b = QString()) { ui::Avisos().Aviso(a, b); }

// Built with backslashes from the application's drive, root and name. Callers pass the result
// through os::RutaReal before they touch the disk.
QString CarpetaDatos(const TAplicacion& a) {
    return a.DiscoDatos + a.RutaRaiz + QStringLiteral("\\") + a.Aplicacion + QStringLiteral("\\DATOS\\");
}

// Twips on the screen (96 dots per inch) and in millimetres.
qreal TwipsPantalla(int t) { return t * 96.0 / 1440.0; }
// There are 1440 twips to the inch, so the 880 twips of the side margins give 880 * 25.4 / 1440 =
// 15.5 mm, and the 440 above and below give 7.8 mm.
qreal TwipsMm(int t) { return t * 25.4 / 1440.0; }

// Three digits, an underscore and letters or digits between brackets: "[009_NOM]" is a merge
// field, while "[nota]" stays as ordinary text. The group captures the name without its brackets.
const QRegularExpression& PatronCampo() {
    static const QRegularExpression r(QStringLiteral("\\[([0-9]{3}_[A-Za-z0-9]+)\\]"));
    return r;
}

// An empty name leaves the document blank and is no error; a file that cannot be opened throws.
// Latin-1 turns each byte into one character of the same value, so the RTF reader receives the
// file's bytes unchanged.
void LeerPlantilla(const QString& fichero, QTextDocument& d) {
    if (fichero.isEmpty()) return;
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        throw db::ErrorBD(QStringLiteral("No se puede leer el documento %1: %2").arg(fichero, f.errorString()));
    ui::DocumentoDeRtf(QString::fromLatin1(f.readAll()), d);
}

}  // namespace

// The first path that is not blank wins: RutaTemporalesC, then RutaTemporales, then the system's
// temporary folder.
QString CarpetaTemporalListados(const TAplicacion& a) {
    QString c = os::RutaReal(a.RutaTemporalesC.trimmed().isEmpty() ? a.RutaTemporales : a.RutaTemporalesC);
    if (c.trimmed().isEmpty()) c = QDir::tempPath();
    QDir().mkpath(c);
    return QDir::cleanPath(c);
}

// The code is used as the whole file name, so for a listing's letter the caller has already put
// "DOC" in front of it.
QString FicheroCarta(const TAplicacion& a, const QString& codigo) {
    return os::RutaReal(CarpetaDatos(a) + codigo + QStringLiteral(".RTF"));
}

// The first candidate is built by FicheroCarta, so it is the very path the editor saves to when
// its letter code is "DOC" plus the listing code. Existence is tested at the time of the call, so
// a letter saved a moment ago takes precedence at once.
QString FicheroDocumentoInforme(const TAplicacion& a, const QString& codigo) {
    const QString datos = FicheroCarta(a, QStringLiteral("DOC") + codigo);
    if (QFileInfo::exists(datos)) return datos;
    const QString utiles = os::RutaReal(a.DiscoPrograma + a.RutaRaiz + QStringLiteral("\\VKTUTIL\\FICHEROS\\DOC") +
                                        codigo + QStringLiteral(".RTF"));
    return QFileInfo::exists(utiles) ? utiles : QString();
}

// The search resumes after the text just inserted, so a value that itself looks like "[009_NOM]"
// is left as it is and the loop ends. The search runs within paragraphs, so a mark split over two
// of them is not found.
void CombinarDocumento(QTextDocument& d, const std::function<QString(const QString&)>& texto) {
    QTextCursor c(&d);
    for (;;) {
        c = d.find(PatronCampo(), c);
        if (c.isNull()) break;
        const QString campo = PatronCampo().match(c.selectedText()).captured(1);
        // The replacement keeps the font and style of the mark. Clearing the foreground takes off
        // the red that InsertarCampo gave it.
        QTextCharFormat f = c.charFormat();
        f.clearForeground();
        c.insertText(texto(campo), f);
    }
}

void ImprimirDocumentosCombinados(TAplicacion& a, const QString& plantilla,
                                  const std::vector<std::function<QString(const QString&)>>& registros) {
    // With no records the printer is not touched, so no empty job is sent.
    if (registros.empty()) return;
    QPrinter p(QPrinter::HighResolution);
    if (!a.IGrafica.isEmpty()) p.setPrinterName(a.IGrafica);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageMargins(QMarginsF(TwipsMm(kMargenHorizontalTwips), TwipsMm(kMargenVerticalTwips),
                               TwipsMm(kMargenHorizontalTwips), TwipsMm(kMargenVerticalTwips)),
                     QPageLayout::Millimeter);
    // Checked before painting starts, so that a missing printer gets its own message instead of
    // the general one below.
    if (!p.isValid()) throw db::ErrorBD(QStringLiteral("No hay ninguna impresora instalada"));
    QPainter pintor;
    if (!pintor.begin(&p)) throw db::ErrorBD(QStringLiteral("No se puede imprimir en la impresora %1").arg(p.printerName()));
    // The printable area in printer dots, already without the page margins. It serves as the page
    // size of the documents, which is why their own margin is set to 0 further down.
    const QRectF area = p.pageLayout().paintRectPixels(p.resolution());
    bool primera = true;
    for (const auto& texto : registros) {
        QTextDocument d;
        // The template is read again for each record because merging replaces the marks in the
        // document itself; a merged copy has none left for the next record.
        LeerPlantilla(plantilla, d);
        CombinarDocumento(d, texto);
        // Text must be measured at the printer's resolution before the pages are counted. With
        // screen measures the letters would come out tiny on a high-resolution printer and the
        // page breaks would fall elsewhere.
        d.documentLayout()->setPaintDevice(&p);
        d.setPageSize(area.size());
        d.setDocumentMargin(0);
        const int paginas = std::max(1, d.pageCount());
        for (int k = 0; k < paginas; ++k) {
            // The page break comes before each page except the first of the whole job, so records
            // start on a new page and no blank sheet follows the last one.
            if (!primera) p.newPage();
            primera = false;
            pintor.save();
            // The document is one tall strip. For k = 2 and a page height of 1000 the strip moves
            // up by 2000 and the part from 2000 to 3000 is drawn; save and restore keep the shifts
            // from adding up.
            pintor.translate(0, -k * area.height());
            d.drawContents(&pintor, QRectF(0, k * area.height(), area.width(), area.height()));
            pintor.restore();
        }
    }
    pintor.end();
}

// ---------------------------------------------------------------------------

TVentanaCartas::TVentanaCartas(TAplicacion& a, const QString& codigo, const QString& nombre, QWidget* padre)
    : QDialog(padre), a_(a) {
    setObjectName(QStringLiteral("VentanaCartas"));
    setWindowTitle(QStringLiteral("Generador de documentos"));
    setWindowTitle(QStringLiteral("Generación de documentos. [") + codigo + QStringLiteral("] ") + nombre);
    setModal(true);
    auto* capa = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout();
    BotonGrabar = new QPushButton(QStringLiteral("Grabar Registro"), this);
    BotonGrabar->setObjectName(QStringLiteral("BotonGrabar"));
    PanelBarraImagen = new QPushButton(QStringLiteral("Insertar Imagen"), this);
    PanelBarraImagen->setObjectName(QStringLiteral("PanelBarraImagen"));
    PanelBarraDatos = new QPushButton(QStringLiteral("Insertar Dato"), this);
    PanelBarraDatos->setObjectName(QStringLiteral("PanelBarraDatos"));
    for (QPushButton* b : {BotonGrabar, PanelBarraImagen, PanelBarraDatos}) {
        b->setAutoDefault(false);  // Return belongs to the text
        barra->addWidget(b);
    }
    barra->addStretch();
    // Closes the window as Escape does (unsaved changes are asked about).
    BotonCerrar = new QPushButton(QIcon(ui::Dibujo(QStringLiteral("VENTANAS"), 16)), QStringLiteral("Cerrar"), this);
    BotonCerrar->setObjectName(QStringLiteral("BotonCerrar"));
    BotonCerrar->setAutoDefault(false);
    barra->addWidget(BotonCerrar);
    capa->addLayout(barra);
    Procesador = new QTextEdit(this);
    Procesador->setObjectName(QStringLiteral("Procesador"));
    Procesador->setAcceptRichText(true);
    // The page: A4 with its margins, as printed.
    QTextDocument* d = Procesador->document();
    Procesador->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // 11906 twips are 793 pixels at 96 dots per inch, so lines break at the width of the A4 page
    // whatever the size of the window. The minimum width below adds 30 pixels around it.
    Procesador->setLineWrapColumnOrWidth(int(TwipsPantalla(kAnchoPaginaTwips)));
    Procesador->setMinimumSize(int(TwipsPantalla(kAnchoPaginaTwips)) + 30, 600);
    Procesador->setContextMenuPolicy(Qt::CustomContextMenu);
    capa->addWidget(Procesador);

    QObject::connect(BotonGrabar, &QPushButton::clicked, this, [this] { Grabar(); });
    QObject::connect(BotonCerrar, &QPushButton::clicked, this, [this] { reject(); });
    QObject::connect(PanelBarraImagen, &QPushButton::clicked, this, [this] { PanelBarraImagenBotonPulsado(); });
    QObject::connect(PanelBarraDatos, &QPushButton::clicked, this, [this] { PanelBarraDatosBotonPulsado(); });
    // A menu appears when the text cursor is on a picture; otherwise nothing opens, since the
    // custom policy also replaces the editor's own menu.
    QObject::connect(Procesador, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (!Procesador->textCursor().charFormat().isImageFormat()) return;
        QMenu m(this);
        m.addAction(QStringLiteral("Como carácter"), this, [this] { ColocarImagen(1); });
        m.addAction(QStringLiteral("auto wrap (derecha e izquierda)"), this, [this] { ColocarImagen(2); });
        m.exec(Procesador->mapToGlobal(p));
    });

    NombreFichero = FicheroCarta(a_, codigo);
    // A letter without a file is a new one and starts blank. The file is then created by Grabar.
    if (QFileInfo::exists(NombreFichero)) {
        try {
            LeerPlantilla(NombreFichero, *d);
        } catch (const db::ErrorBD& e) {
            Avisar(e.Mensaje());
        }
    }
    // The margins belong to the root frame and are set once the letter is loaded, starting from
    // the frame format the load has left.
    QTextFrameFormat pagina = d->rootFrame()->frameFormat();
    pagina.setMargin(0);
    pagina.setTopMargin(TwipsPantalla(kMargenVerticalTwips));
    pagina.setBottomMargin(TwipsPantalla(kMargenVerticalTwips));
    pagina.setLeftMargin(TwipsPantalla(kMargenHorizontalTwips));
    pagina.setRightMargin(TwipsPantalla(kMargenHorizontalTwips));
    d->rootFrame()->setFrameFormat(pagina);
    // Connected after the load and the margins, so that opening a letter does not count as a
    // change. From here on each change of the contents makes done() ask before closing.
    QObject::connect(d, &QTextDocument::contentsChanged, this, [this] { HayModificacion = true; });
    // Opened empty here. TFormularioCartas::Execute adds the rows after construction, and the
    // "Insertar Dato" menu reads them each time it is opened.
    FicheroFields = CrearTablaMemoria(QString(), QStringLiteral("S15_CAM*,S50_NOM"));
    FicheroFields->Open();
    HayModificacion = false;
}

TVentanaCartas::~TVentanaCartas() = default;

// A failure is shown and not passed on. HayModificacion then stays true, so closing the window
// still asks about the unsaved text.
void TVentanaCartas::Grabar() {
    try {
        QDir().mkpath(QFileInfo(NombreFichero).absolutePath());
        QSaveFile f(NombreFichero);
        // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
        // leaves the previous letter whole. The conditions stop at the first failure, and commit
        // is not reached after a bad write.
        if (!f.open(QIODevice::WriteOnly) || f.write(ui::RtfDeDocumento(*Procesador->document())) < 0 || !f.commit())
            throw db::ErrorBD(QStringLiteral("No se puede grabar el documento %1: %2").arg(NombreFichero, f.errorString()));
        HayModificacion = false;
    } catch (const db::ErrorBD& e) {
        Avisar(e.Mensaje());
    }
}

void TVentanaCartas::InsertarCampo(const QString& campo) {
    QTextCursor c = Procesador->textCursor();
    const QTextCharFormat antes = c.charFormat();
    QTextCharFormat rojo = antes;
    rojo.setForeground(QColor(Qt::red));
    c.insertText(QStringLiteral("[") + campo + QStringLiteral("]"), rojo);
    // The format from before the mark is put back in the cursor and in the editor; without this,
    // what the user types next would also be red.
    c.setCharFormat(antes);
    Procesador->setTextCursor(c);
    Procesador->setCurrentCharFormat(antes);
    HayModificacion = true;
}

QString TVentanaCartas::InsertarImagen(const QString& fichero) {
    QString insertado = fichero;
    QImage imagen;
    // The picture is read before anything is changed, so a refused file leaves the letter and the
    // counter as they were.
    if (!imagen.load(fichero)) {
        Avisar(QStringLiteral("No se puede leer la imagen"), fichero);
        return QString();
    }
    if (QFileInfo(fichero).suffix().toUpper() == QLatin1String("JPG")) {
        // The picture is painted on a white 32-bit bitmap of the same size, which becomes both the
        // file saved and the image shown.
        QImage mapa(imagen.size(), QImage::Format_RGB32);
        mapa.fill(Qt::white);
        QPainter p(&mapa);
        p.drawImage(0, 0, imagen);
        // The painter must let go of the bitmap before it is saved and assigned below.
        p.end();
        // The counter gives the converted pictures of one window different files: with BDatos
        // "DATOS" the first is DATOS1.BMP and the second DATOS2.BMP. Execute starts it at 0.
        ++NImagenesJpg;
        const QString carpeta = CarpetaTemporalListados(a_);
        insertado = QDir(carpeta).filePath(a_.BDatos + QString::number(NImagenesJpg) + QStringLiteral(".BMP"));
        if (!mapa.save(insertado, "BMP")) {
            Avisar(QStringLiteral("No se puede grabar la imagen"), insertado);
            return QString();
        }
        imagen = mapa;
    }
    Procesador->setFocus();
    // The resource is registered under the same URL that names the image format below. The two
    // must match, or the editor would not find the picture it has just been given.
    Procesador->document()->addResource(QTextDocument::ImageResource, QUrl::fromLocalFile(insertado), imagen);
    QTextImageFormat f;
    f.setName(QUrl::fromLocalFile(insertado).toString());
    Procesador->textCursor().insertImage(f);
    HayModificacion = true;
    Procesador->viewport()->update();
    return insertado;
}

void TVentanaCartas::PanelBarraDatosBotonPulsado() {
    QMenu m(this);
    m.setObjectName(QStringLiteral("Campos"));
    // The menu is built afresh from the table. The field name is copied into the action because
    // the table has moved on to other rows by the time the user chooses.
    for (FicheroFields->First(); !FicheroFields->Eof(); FicheroFields->Next()) {
        const QString cam = FicheroFields->Texto(QStringLiteral("CAM"));
        m.addAction(cam + QStringLiteral("  ") + FicheroFields->Texto(QStringLiteral("NOM")), this,
                    [this, cam] { InsertarCampo(cam); });
    }
    if (m.isEmpty()) return;
    m.exec(PanelBarraDatos->mapToGlobal(QPoint(0, PanelBarraDatos->height())));
}

void TVentanaCartas::PanelBarraImagenBotonPulsado() {
    const QString f = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                   QStringLiteral("Archivos de imagen (*.jpg *.bmp)"));
    if (!f.isEmpty()) InsertarImagen(f);
}

// Does nothing unless the cursor is on a picture.
void TVentanaCartas::ColocarImagen(int tag) {
    QTextCursor c = Procesador->textCursor();
    if (!c.charFormat().isImageFormat()) return;
    // The format carries the picture's resource name, so it is copied before the selection is
    // removed and then used to insert the same picture in the frame.
    QTextImageFormat f = c.charFormat().toImageFormat();
    if (tag == 2) {
        // Flowing with the text: the picture in a frame of its own beside it.
        QTextFrameFormat marco;
        marco.setPosition(QTextFrameFormat::FloatLeft);
        c.removeSelectedText();
        QTextFrame* fr = c.insertFrame(marco);
        fr->firstCursorPosition().insertImage(f);
    }
    HayModificacion = true;
}

// The button, Escape and the window's own close control all end here through reject(), so this one
// question covers them. Returning without calling the base class keeps the window open.
void TVentanaCartas::done(int r) {
    if (HayModificacion &&
        !ui::Avisos().Confirmar(QStringLiteral("Se han realizado modificaciones en el documento que no han sido grabadas"),
                                QStringLiteral("Confirme que desea salir sin grabar"), false))
        return;
    QDialog::done(r);
}

void TVentanaCartas::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TVentanaCartas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Procesador->setFocus();
}

// Campos and Descripciones are filled in step, so the same index in both is one field. Both are
// emptied first, and a listing that is not found leaves them empty. A column counts when the
// catalogue of the listing's data file has its field marked "*" in CAR.
void TFormularioCartas::CamposDelInforme(db::TTablaMemoria& t, const QString& apl, const QString& codigo) {
    Campos.clear();
    Descripciones.clear();
    if (!t.FindKey({apl, codigo})) return;
    const auto cat = a_.CrearTemporalCampos(a_.Aplicacion, t.Entero(QStringLiteral("FIC")));
    for (int i = 1; i <= 10; ++i) {
        const QString cam = t.Texto(QStringLiteral("CAM%1").arg(i)).trimmed();
        if (cam.isEmpty()) continue;
        for (cat->First(); !cat->Eof(); cat->Next()) {
            if (cat->Texto(QStringLiteral("CAM")) != cam || cat->Texto(QStringLiteral("CAR")) != QLatin1String("*"))
                continue;
            // The prefix makes the name fit the mark pattern: field NOM is offered as "009_NOM".
            // TextoCombinacion takes those four characters off again to find the column.
            Campos << QStringLiteral("009_") + cam;
            // The lookup's description, else the field's name.
            const QString bus = cat->Texto(QStringLiteral("BUS")).trimmed();
            Descripciones << (bus.isEmpty() ? cat->Texto(QStringLiteral("NOM")).trimmed() : bus);
            break;
        }
    }
}

// The window must exist before its field table can be filled, and the table must be filled before
// exec() hands control to the user. The Cerrar button and Escape both reject, so the result is
// false then even if the letter was saved.
bool TFormularioCartas::Execute() {
    TVentanaCartas v(a_, CodigoCarta, NombreCarta, padre_);
    for (int k = 0; k < Campos.size(); ++k) {
        v.FicheroFields->Append();
        v.FicheroFields->SetValor(QStringLiteral("CAM"), Campos[k]);
        v.FicheroFields->SetValor(QStringLiteral("NOM"), Descripciones.value(k));
        v.FicheroFields->Post();
    }
    v.NImagenesJpg = 0;
    // Runs with the window complete but not yet on the screen.
    if (AlMostrar) AlMostrar(v);
    return v.exec() == QDialog::Accepted;
}

}  // namespace vkt
