/*
 * Fills in and outputs the print models: callers send numbered orders to ImprimirModeloRave, which
 * turns each into calls on the current engine or into work on the PDF files of a temporary
 * subfolder. The canvas engine changes the elements of a project held in memory and composes the
 * document when it is printed or written, while the recording engine notes the operations and
 * answers from lists given to it. Engine and project path live in one shared state, and a table of
 * registered connections supplies the data rows. A model has to be opened before pages are
 * selected, and a page selected before its elements are filled in; output closes the model.
 */
#include "reporting/EjecutorModelos.h"
#include "reporting/PDFProteccion.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/Aplicacion.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/report/Bandas.h"
#include "platform/ui/Avisos.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/Informe.h"
#include "reporting/VisorPDF.h"

namespace vkt {

using report::TElemento;
using report::TipoElemento;

TMotorModelos::~TMotorModelos() = default;
// An engine that cannot colour texts inherits this answer, the same one given for a missing
// element.
bool TMotorModelos::ColorTexto(const QString&, const QColor&) { return false; }

// ---------------------------------------------------------------------------
// Data connections

namespace {

// Kept inside a function so that the list exists whenever a registration arrives, even during
// static initialisation. It is a vector because its order matters: DataSetConexion goes through it
// from the front.
std::vector<std::pair<QString, std::function<db::TDataSet*()>>>& Conexiones() {
    static std::vector<std::pair<QString, std::function<db::TDataSet*()>>> c;
    return c;
}

// A data text's value: numbers as its format says, with the layouts' rule
// that a 0 leaves its column empty; anything else as the listings write it
// (the work tables of the print processes hold texts already formatted).
QString TextoDatoModelo(const QVariant& v, const QString& formato) {
    if (db::EsValorNumerico(v)) {
        const bool importe = formato.compare(QLatin1String("importe"), Qt::CaseInsensitive) == 0;
        const bool numero = formato.compare(QLatin1String("numero"), Qt::CaseInsensitive) == 0;
        const double x = v.toDouble();
        // Only the two known formats blank a zero; a numeric 0 with any other format falls through
        // to the general text below.
        if ((importe || numero) && x == 0) return QString();
        if (importe) return ImporteTexto(true, x);
        if (numero) return FormatearImporte(x);
    }
    return report::TextoValorInforme(v);
}

}  // namespace

// The earlier entry of the same name, whatever its case, goes first, so names stay unique. An
// empty function therefore just removes the connection, and a replaced one moves to the end of the
// order.
void RegistrarConexionDatos(const QString& Nombre, std::function<db::TDataSet*()> DataSet) {
    auto& c = Conexiones();
    c.erase(std::remove_if(c.begin(), c.end(),
                           [&](const auto& x) { return x.first.compare(Nombre, Qt::CaseInsensitive) == 0; }),
            c.end());
    if (DataSet) c.emplace_back(Nombre, std::move(DataSet));
}

// An empty name accepts the first connection whose source gives a dataset; sources that answer
// null are passed over. With a name, null means either that it is not registered or that it has no
// dataset now.
db::TDataSet* DataSetConexion(const QString& Nombre) {
    for (const auto& [nombre, fuente] : Conexiones()) {
        if (!Nombre.isEmpty() && nombre.compare(Nombre, Qt::CaseInsensitive) != 0) continue;
        if (db::TDataSet* ds = fuente()) return ds;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Canvas backend

void TMotorModelosLienzo::AbrirProyecto(const QString& Fichero, const QString& Impresora) {
    // Closed before reading: if the project cannot be read and an exception leaves here, the
    // engine stays closed. The page pointer is cleared because it points into the project about to
    // be replaced.
    abierto_ = false;
    pagina_ = nullptr;
    proyecto_ = report::LeerProyectoModelos(Fichero);
    for (auto& i : proyecto_.Informes) i.Impresora = Impresora;
    abierto_ = true;
}

// The common gate of the operations on a whole report: with no model open, or with an unknown
// report name, it throws instead of answering false as the element operations do.
report::TInformeModelo& TMotorModelosLienzo::Informe(const QString& nombre) {
    if (!abierto_) throw db::ErrorBD(QStringLiteral("No hay ningún modelo abierto"));
    report::TInformeModelo* i = proyecto_.Informe(nombre);
    if (!i) throw db::ErrorBD(QStringLiteral("El modelo no tiene el informe %1").arg(nombre));
    return *i;
}

// A failed selection leaves the previous page current, so later assignments would still go to that
// page.
bool TMotorModelosLienzo::SeleccionarPagina(const QString& Informe_, const QString& Pagina) {
    if (!abierto_) return false;
    report::TInformeModelo* i = proyecto_.Informe(Informe_);
    report::TPagina* p = i ? i->Pagina(Pagina) : nullptr;
    if (!p) return false;
    pagina_ = p;
    return true;
}

// The first element of the page with exactly this name and type. Names are case-sensitive and may
// repeat across types, so the type is part of the search; with no page selected the answer is
// null.
TElemento* TMotorModelosLienzo::Elemento(const QString& nombre, TipoElemento tipo) {
    if (!pagina_) return nullptr;
    for (TElemento& e : pagina_->Elementos)
        if (e.Nombre == nombre && e.Tipo == tipo) return &e;
    return nullptr;
}

// A text element wins over a barcode of the same name, and only the first match is changed.
bool TMotorModelosLienzo::AsignarTexto(const QString& n, const QString& t) {
    // A barcode's text is the data it encodes.
    TElemento* e = Elemento(n, TipoElemento::Texto);
    if (!e) e = Elemento(n, TipoElemento::CodigoBarras);
    if (!e) return false;
    e->Texto = t;
    return true;
}

bool TMotorModelosLienzo::AsignarMemo(const QString& n, const QString& t) {
    TElemento* e = Elemento(n, TipoElemento::Memo);
    if (!e) return false;
    e->Texto = t;
    return true;
}

// Only text elements are touched, barcodes and memos are not. An empty prefix matches every text
// of the page.
void TMotorModelosLienzo::AsignarTextosPrefijo(const QString& Prefijo, const QString& Texto) {
    if (!pagina_) return;
    for (TElemento& e : pagina_->Elementos)
        if (e.Tipo == TipoElemento::Texto && e.Nombre.startsWith(Prefijo, Qt::CaseSensitive)) e.Texto = Texto;
}

ResultadoGrafico TMotorModelosLienzo::CargarGrafico(const QString& n, const QString& Fichero, bool Jpeg) {
    TElemento* e = nullptr;
    // The search does not stop at the first match, so among several images with this name and kind
    // the last one takes the graphic. The Jpeg mark must agree as well.
    if (pagina_)
        for (TElemento& x : pagina_->Elementos)
            if (x.Nombre == n && x.Tipo == TipoElemento::Imagen && x.Jpeg == Jpeg) e = &x;
    if (!e) return ResultadoGrafico::SinElemento;
    if (!QFileInfo::exists(Fichero)) {
        // A missing file shrinks the element to nothing, so its frame takes no room. The designed
        // position and size are overwritten, and come back only when the project is read again.
        e->X = e->Y = e->Ancho = e->Alto = 0;
        return ResultadoGrafico::Colapsado;
    }
    QImage img(Fichero);
    if (!img.isNull()) e->Imagen = img;  // errors while loading are ignored
    return ResultadoGrafico::Cargado;
}

// Unlike CargarGrafico, this takes all the images of the name, whatever their Jpeg mark.
void TMotorModelosLienzo::ColapsarGraficos(const QString& n) {
    if (!pagina_) return;
    for (TElemento& e : pagina_->Elementos)
        if (e.Nombre == n && e.Tipo == TipoElemento::Imagen) e.X = e.Y = e.Ancho = e.Alto = 0;
}

// The first kind found decides, in this order: box, horizontal line, vertical line, section,
// barcode. Boxes and lines are hidden through a thickness of 0 and shown again with 0.25, whatever
// the design had; sections and barcodes have their own visible mark.
bool TMotorModelosLienzo::VisibleGrafico(const QString& n, bool Visible) {
    if (TElemento* e = Elemento(n, TipoElemento::Caja)) {
        e->Grosor = Visible ? 0.25 : 0;
        return true;
    }
    if (!pagina_) return false;
    // A height of exactly 0 makes a line horizontal. Two passes are needed so that a horizontal
    // line is preferred even when a vertical one of the same name comes earlier in the page.
    for (bool horizontal : {true, false})
        for (TElemento& e : pagina_->Elementos)
            if (e.Nombre == n && e.Tipo == TipoElemento::Linea && ((e.Alto == 0) == horizontal)) {
                e.Grosor = Visible ? 0.25 : 0;
                return true;
            }
    if (TElemento* e = Elemento(n, TipoElemento::Seccion)) {
        e->Visible = Visible;
        return true;
    }
    if (TElemento* e = Elemento(n, TipoElemento::CodigoBarras)) {
        e->Visible = Visible;
        return true;
    }
    return false;
}

bool TMotorModelosLienzo::ColorTexto(const QString& n, const QColor& c) {
    TElemento* e = Elemento(n, TipoElemento::Texto);
    if (!e) return false;
    e->Color = c;
    return true;
}

bool TMotorModelosLienzo::OcultarBanda(const QString& n) {
    TElemento* e = Elemento(n, TipoElemento::Seccion);
    if (!e) return false;
    e->Visible = false;
    return true;
}

void TMotorModelosLienzo::Duplex(const QString& i) { Informe(i).Duplex = true; }
void TMotorModelosLienzo::ImpresoraInforme(const QString& i, const QString& p) { Informe(i).Impresora = p; }
void TMotorModelosLienzo::Copias(const QString& i, int c) { Informe(i).Copias = c; }
// Acts on the selected page and not on a report, and without a page it does nothing, whereas its
// neighbours throw when no model is open.
void TMotorModelosLienzo::BandejaPagina(int b) {
    if (pagina_) pagina_->Bandeja = b;
}
void TMotorModelosLienzo::ListaPaginas(const QString& i, const QStringList& p) { Informe(i).ListaPaginas = p; }

// Composes the report from its current elements. The two functions passed in let it fetch rows by
// connection name and turn each value into text.
report::TDocumento TMotorModelosLienzo::Documento(const QString& i) {
    const report::TInformeModelo& inf = Informe(i);
    report::TDocumento d = inf.Documento(DataSetConexion, TextoDatoModelo);
    // An empty document would leave as a blank file that looks printed.
    if (d.Paginas.empty())
        throw db::ErrorBD(QStringLiteral("El informe %1 no tiene las páginas pedidas (%2)")
                              .arg(inf.Nombre, inf.ListaPaginas.join(QLatin1Char(','))));
    return d;
}

void TMotorModelosLienzo::EjecutarImpresora(const QString& i) {
    // Report and document are taken while the model is open, since Informe throws once abierto_ is
    // false. If composing fails the model stays open; a failure while printing finds it already
    // closed.
    const report::TInformeModelo inf = Informe(i);
    const report::TDocumento d = Documento(i);
    abierto_ = false;
    pagina_ = nullptr;
    const QString impresora = ImpresoraDocumento(inf.Impresora);
    QPrinter p(QPrinter::HighResolution);
    p.setPrinterName(impresora);
    // A copy count of 0 or less prints one copy.
    p.setCopyCount(std::max(1, inf.Copias));
    if (inf.Duplex) p.setDuplex(QPrinter::DuplexLongSide);
    report::Imprimir(d, p);
}

// The page pointer and the open mark are cleared only after the file is written; PdfVisor relies
// on this when it tries one name after another.
void TMotorModelosLienzo::EjecutarPDF(const QString& i, const QString& Fichero) {
    // A failed run keeps the model open, so the next file name can be tried.
    report::EscribirPDF(Documento(i), Fichero);
    abierto_ = false;
    pagina_ = nullptr;
}

// ---------------------------------------------------------------------------
// Recording backend

bool TMotorModelosGrabacion::Hay(const QString& tipo, const QString& nombre) const {
    return Elementos.contains(tipo + QLatin1Char(':') + nombre);
}

void TMotorModelosGrabacion::AbrirProyecto(const QString& Fichero, const QString& Impresora) {
    Operaciones << QStringLiteral("AbrirProyecto %1 %2").arg(Fichero, Impresora);
    abierto_ = true;
}

// The operation is noted before the answer is worked out, so the record also holds the attempts
// that fail. The report name is noted but not checked.
bool TMotorModelosGrabacion::SeleccionarPagina(const QString& Informe, const QString& Pagina) {
    Operaciones << QStringLiteral("SeleccionarPagina %1.%2").arg(Informe, Pagina);
    return abierto_ && Paginas.contains(Pagina);
}

bool TMotorModelosGrabacion::AsignarTexto(const QString& n, const QString& t) {
    Operaciones << QStringLiteral("AsignarTexto %1=%2").arg(n, t);
    return Hay(QStringLiteral("texto"), n) || Hay(QStringLiteral("codigobarras"), n);
}

bool TMotorModelosGrabacion::AsignarMemo(const QString& n, const QString& t) {
    Operaciones << QStringLiteral("AsignarMemo %1=%2").arg(n, t);
    return Hay(QStringLiteral("memo"), n);
}

void TMotorModelosGrabacion::AsignarTextosPrefijo(const QString& p, const QString& t) {
    Operaciones << QStringLiteral("AsignarTextosPrefijo %1*=%2").arg(p, t);
}

// Jpeg and other images are listed under different types, which mirrors the canvas engine's check
// of the Jpeg mark. A listed element whose file is missing answers Colapsado.
ResultadoGrafico TMotorModelosGrabacion::CargarGrafico(const QString& n, const QString& f, bool Jpeg) {
    Operaciones << QStringLiteral("CargarGrafico %1 %2 %3").arg(Jpeg ? QStringLiteral("jpeg") : QStringLiteral("imagen"), n, f);
    if (!Hay(Jpeg ? QStringLiteral("jpeg") : QStringLiteral("imagen"), n)) return ResultadoGrafico::SinElemento;
    return QFileInfo::exists(f) ? ResultadoGrafico::Cargado : ResultadoGrafico::Colapsado;
}

void TMotorModelosGrabacion::ColapsarGraficos(const QString& n) { Operaciones << QStringLiteral("ColapsarGraficos %1").arg(n); }

bool TMotorModelosGrabacion::VisibleGrafico(const QString& n, bool v) {
    Operaciones << QStringLiteral("VisibleGrafico %1 %2").arg(n, v ? QStringLiteral("1") : QStringLiteral("0"));
    // The same kinds and order as in the canvas engine, with horizontal and vertical lines as
    // separate types. The answer is true as soon as one is listed.
    for (const char* t : {"caja", "lineah", "lineav", "seccion", "codigobarras"})
        if (Hay(QString::fromLatin1(t), n)) return true;
    return false;
}

bool TMotorModelosGrabacion::ColorTexto(const QString& n, const QColor& c) {
    Operaciones << QStringLiteral("ColorTexto %1 %2").arg(n, c.name());
    return Hay(QStringLiteral("texto"), n);
}

bool TMotorModelosGrabacion::OcultarBanda(const QString& n) {
    Operaciones << QStringLiteral("OcultarBanda %1").arg(n);
    // Looks for the type "banda", while VisibleGrafico looks for "seccion": a band that should
    // answer to both has to be listed twice.
    return Hay(QStringLiteral("banda"), n);
}

void TMotorModelosGrabacion::Duplex(const QString& i) { Operaciones << QStringLiteral("Duplex %1").arg(i); }
void TMotorModelosGrabacion::ImpresoraInforme(const QString& i, const QString& p) {
    Operaciones << QStringLiteral("Impresora %1 %2").arg(i, p);
}
void TMotorModelosGrabacion::Copias(const QString& i, int c) { Operaciones << QStringLiteral("Copias %1 %2").arg(i).arg(c); }
void TMotorModelosGrabacion::BandejaPagina(int b) { Operaciones << QStringLiteral("Bandeja %1").arg(b); }
void TMotorModelosGrabacion::ListaPaginas(const QString& i, const QStringList& p) {
    Operaciones << QStringLiteral("ListaPaginas %1 %2").arg(i, p.join(QLatin1Char(',')));
}

void TMotorModelosGrabacion::EjecutarImpresora(const QString& i) {
    Operaciones << QStringLiteral("EjecutarImpresora %1").arg(i);
    abierto_ = false;
}

void TMotorModelosGrabacion::EjecutarPDF(const QString& i, const QString& f) {
    // Only the file name is noted, so the record does not depend on the folder in use.
    Operaciones << QStringLiteral("EjecutarPDF %1 %2").arg(i, QFileInfo(f).fileName());
    // FallaPDF, when set, decides which files fail. The exception is of the type the canvas
    // engine's callers catch, and it leaves the model open in the same way.
    if (FallaPDF && FallaPDF(f)) throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1").arg(f));
    report::TDocumento d;
    // A real one-page PDF is written, because the steps that follow (joining, protecting, sending)
    // work with the file on disk.
    d.Paginas.emplace_back();
    report::EscribirPDF(d, f);
    abierto_ = false;
}

// ---------------------------------------------------------------------------
// The runner

namespace {

// What lasts between calls of ImprimirModeloRave: the orders for one document arrive one by one
// and must all reach the same engine.
struct EstadoModelos {
    std::unique_ptr<TMotorModelos> Motor;
    QString Proyecto;
};

EstadoModelos& Estado() {
    static EstadoModelos e;
    return e;
}

void Aviso(const QString& l1, const QString& l2 = QString()) { ui::Avisos().Aviso(l1, l2); }

TAplicacion& App() { return AplicacionObligatoria(); }

// Creates the folder if needed. The path is cleaned first so that it ends in exactly one slash,
// and callers can append a name directly.
QString Temporales() {
    const QString r = os::RutaReal(App().RutaTemporalesC);
    QDir().mkpath(r);
    return QDir::cleanPath(r) + QLatin1Char('/');
}

// Without a replacement service this keeps handling events while it waits, so the windows stay
// alive; it also means that other code of the program can run before it returns.
void Esperar(int segundos) {
    if (ServiciosModelosImpresion().Esperar) {
        ServiciosModelosImpresion().Esperar(segundos);
        return;
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < segundos * 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

void PonerPaginas(const QString& informe, const QStringList& paginas) {
    QStringList l;
    for (const QString& p : paginas) {
        // Pages after the fiftieth are left out without a message.
        if (l.size() >= 50) break;
        l << p.trimmed();
    }
    MotorModelos().ListaPaginas(informe, l);
}

// The subfolder of the temporary folder named by a print process; empty
// when the name would leave it.
QString Subcarpeta(const QString& nombre) {
    if (!os::EsNombreSeguro(nombre)) {
        Aviso(QStringLiteral("Nombre de carpeta no válido"), nombre);
        return QString();
    }
    return Temporales() + nombre + QLatin1Char('/');
}

// Sorted by name, and this is the order in which the PDFs are later joined. Subfolders are not
// listed, so Vaciar leaves them in place.
QStringList FicherosDe(const QString& carpeta, const QString& filtro = QStringLiteral("*")) {
    QStringList r;
    const QDir d(carpeta);
    for (const QFileInfo& f : d.entryInfoList(QStringList{filtro}, QDir::Files, QDir::Name)) r << f.absoluteFilePath();
    return r;
}

QStringList PdfsDe(const QString& carpeta) {
    QStringList r;
    // The ending is compared without regard to case, so "a.pdf" and "B.PDF" both count, also where
    // the file system tells them apart.
    for (const QString& f : FicherosDe(carpeta))
        if (f.endsWith(QLatin1String(".PDF"), Qt::CaseInsensitive)) r << f;
    return r;
}

void Vaciar(const QString& carpeta) {
    for (const QString& f : FicherosDe(carpeta)) QFile::remove(f);  // a file that cannot be deleted stays
}

// The result is inverted: true means the mail was not sent. ImprimirModeloRave hands it on
// unchanged.
bool Enviar(const QString& destino, const QString& asunto, const QString& texto, const QString& adjunto,
            const QStringList& adjuntos) {
    TAplicacion& app = App();
    if (app.EnvioOutlook && ServiciosModelosImpresion().EnviarEMailOutlook) {
        // This service takes the list of files, while the other senders take the single text in
        // adjunto. Callers empty the subfolder as soon as this returns, so the wait keeps the
        // files there a little longer; false here says only that the request was handed over.
        ServiciosModelosImpresion().EnviarEMailOutlook(destino, asunto, texto, adjuntos, app.OutlookAutoenvio);
        Esperar(5);
        return false;
    }
    // True: not sent (the sender said why).
    const auto& enviar = ServiciosListados().EnviarEMail;
    return enviar ? enviar(destino, asunto, texto, adjunto) : EnviarEMail(destino, asunto, texto, adjunto);
}


// The list comes by value, so dropping the destination from it does not change the caller's. True
// means that the joined file is there; a replacement service gives no result, so the existence of
// the file stands in for one.
bool Unir(QStringList ficheros, const QString& destino) {
    // A joined file left in the folder by an earlier run is no part of it.
    ficheros.removeAll(QFileInfo(destino).absoluteFilePath());
    const auto& servicio = ServiciosModelosImpresion().UnirPDF;
    if (!servicio) return UnirPDF(ficheros, destino);
    servicio(ficheros, destino);
    return QFileInfo::exists(destino);
}

void AbrirModelo(const QString& Nombre, const QString& Valor) {
    TMotorModelos& m = MotorModelos();
    // Only the part after the first comma names the report: "Ventas,Factura" opens Factura.
    const QString informe = Nombre.contains(QLatin1Char(',')) ? Nombre.section(QLatin1Char(','), 1).trimmed() : Nombre;
    // An empty value reads the project afresh, dropping all that was filled in before, and starts
    // on Pagina1. A value such as "Pagina2" only changes the page of the model already open, so
    // the empty call has to come first.
    if (Valor.isEmpty()) m.AbrirProyecto(ProyectoModelos(), App().IGrafica);
    const QString pagina = Valor.isEmpty() ? QStringLiteral("Pagina1") : Valor;
    if (!m.SeleccionarPagina(informe, pagina)) Aviso(QStringLiteral("Error al cargar la página"));
}

void CargarGrafico(const QString& Nombre, const QString& Valor, bool Avisar) {
    TMotorModelos& m = MotorModelos();
    if (Valor.isEmpty()) {
        m.ColapsarGraficos(Nombre);
        return;
    }
    const bool jpeg = Valor.right(3).toUpper() == QLatin1String("JPG");
    const ResultadoGrafico r = m.CargarGrafico(Nombre, os::RutaReal(Valor), jpeg);
    // Only a missing element is reported; a missing file collapses the graphic quietly.
    if (r == ResultadoGrafico::SinElemento && Avisar)
        Aviso(QStringLiteral("Error al cargar el gráfico '%1'").arg(Nombre), Valor);
}

void PdfVisor(int Tipo, const QString& Nombre, const ValoresImpresion& v) {
    TMotorModelos& m = MotorModelos();
    // An entirely empty value keeps the page list the report already has. A value with text but no
    // pages, such as ";;Asunto", sets Pagina1.
    if (!v.Vacio) PonerPaginas(Nombre, v.Paginas.isEmpty() ? QStringList{QStringLiteral("Pagina1")} : v.Paginas);
    QString documento = v.Documento.trimmed();
    // The document name becomes a file name of the temporary folder: one that
    // would leave it is not taken.
    if (!documento.isEmpty() && !os::EsNombreSeguro(documento)) documento.clear();
    QString base = Temporales() + (documento.isEmpty() ? QStringLiteral("TPDF") : documento);
    QString fichero;
    bool escrito = false;
    // The letters add up: TPDF.PDF, then TPDFA.PDF, TPDFAA.PDF and so on, up to nine of them. A
    // later attempt can work because a failed EjecutarPDF leaves the model open.
    for (int intento = 0; intento < 10 && !escrito; ++intento) {
        if (intento > 0) base += QLatin1Char('A');
        fichero = base + QStringLiteral(".PDF");
        try {
            m.EjecutarPDF(Nombre, fichero);
            escrito = true;
        } catch (const db::ErrorBD&) {
            // The engine could not write it (a file still held by a viewer):
            // the next name; after the last one the failure is shown below.
        }
    }
    if (!escrito) {
        Aviso(QStringLiteral("No se ha podido generar el documento PDF"), fichero);
        return;
    }
    AbrirVisorModelo(Tipo, fichero, v);
}

// Unlike PdfVisor, this tries a single name and does not catch the engine's exception, which
// reaches the caller of ImprimirModeloRave. Without pages in the value, the report keeps its own
// list.
void PdfCarpeta(const QString& Nombre, const ValoresImpresion& v) {
    TMotorModelos& m = MotorModelos();
    if (!v.Paginas.isEmpty()) PonerPaginas(Nombre, v.Paginas);
    if (!os::EsNombreSeguro(v.Documento)) {
        Aviso(QStringLiteral("Nombre de documento no válido"), v.Documento);
        return;
    }
    const QString fichero = QDir(v.Carpeta).filePath(v.Documento + QStringLiteral(".PDF"));
    m.EjecutarPDF(Nombre, fichero);
    if (v.Clave.isEmpty()) return;
    // The file stays as written whatever the answer: nothing is sent here.
    ProtegerPDFModelo(fichero, v.Clave);
}

}  // namespace

bool EncriptarPDF(const QString& Fichero, const QString& Password) { return pdf::EncriptarPDF(Fichero, Password); }

// Everything that protects a print file passes through here, so a replacement service, when set,
// takes effect for single files and for joined ones alike.
bool ProtegerPDFModelo(const QString& Fichero, const QString& Clave) {
    const auto& servicio = ServiciosModelosImpresion().EncriptarPDF;
    return servicio ? servicio(Fichero, Clave) : EncriptarPDF(Fichero, Clave);
}

// Splits the value of an order into its parts by position, and the positions depend on Tipo. For
// type 4, "P1,P2;;Aviso;Ventana;Doc" gives pages P1 and P2, no mail, subject Aviso, title Ventana
// and document Doc.
ValoresImpresion LeerValoresImpresion(int Tipo, const QString& Valor, bool Disenado) {
    ValoresImpresion v;
    v.Vacio = Valor.isEmpty();
    const QStringList l = Valor.split(QLatin1Char(';'));
    // A position past the end reads as empty, so trailing parts may be left out.
    const auto item = [&l](int i) { return i < l.size() ? l[i] : QString(); };
    const auto marcado = [&item](int i) { return item(i) == QLatin1String("*"); };
    const auto paginas = [](const QString& lista) {
        QStringList r;
        for (const QString& p : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!p.trimmed().isEmpty()) r << p.trimmed();
        return r;
    };
    switch (Tipo) {
    // The whole value is the page list here, so a semicolon does not separate anything.
    case 3: v.Paginas = paginas(Valor); break;
    case 4: case 5: case 9:
        v.Paginas = paginas(item(0));
        v.Correo = item(1), v.Asunto = item(2), v.Titulo = item(3), v.Documento = item(4);
        // The "*" marks are read only when Disenado is set; otherwise both stay at their defaults,
        // even if the value carries them.
        if (Disenado) v.Conservar = marcado(5), v.Preparado = marcado(6);
        break;
    case 12: case 32:
        v.Paginas = paginas(item(0));
        v.Carpeta = os::RutaReal(AnadirBarraFinal(item(1)));
        v.Documento = item(2), v.Clave = item(3);
        if (Disenado) v.Conservar = marcado(4), v.Preparado = marcado(5);
        break;
    case 14: case 15:
        // Both types share one layout, with the message in the fourth place; the third is the
        // password and is read for type 15 only.
        v.Correo = item(0), v.Asunto = item(1), v.Mensaje = item(3);
        if (Tipo == 15) v.Clave = item(2);
        break;
    case 33: v.Paginas = paginas(item(0)), v.Conservar = marcado(1); break;
    default: break;
    }
    return v;
}

void AbrirVisorModelo(int Tipo, const QString& Fichero, const ValoresImpresion& v) {
    TDatosVisorPDF d;
    InicializarDatosVisorPDF(d);
    d.FicheroPDF = Fichero;
    // Type 4 opens preview 3, type 5 preview 1, and the rest preview 9.
    d.TipoPreview = Tipo == 4 ? 3 : Tipo == 5 ? 1 : 9;
    d.DirMail = v.Correo;
    d.Asunto = v.Asunto;
    d.TitVentana = v.Titulo;
    d.NombreDocumentoGrabar = v.Documento;
    VisualizarPDF(d);
}

bool UnirPDF(const QStringList& Ficheros, const QString& Destino) { return pdf::UnirListaPDF(Ficheros, Destino); }

// Each service is optional: where its function is empty, the code above uses its own
// implementation. The object is shared, so a service set here holds until it is changed.
ServiciosModelos& ServiciosModelosImpresion() {
    static ServiciosModelos s;
    return s;
}

// The previous engine is destroyed here, and references obtained from MotorModelos die with it.
// Passing null makes the next use create a canvas engine.
void EstablecerMotorModelos(std::unique_ptr<TMotorModelos> Motor) { Estado().Motor = std::move(Motor); }

// Created on first use, so an engine set earlier is respected and no canvas engine is built for
// nothing.
TMotorModelos& MotorModelos() {
    if (!Estado().Motor) Estado().Motor = std::make_unique<TMotorModelosLienzo>();
    return *Estado().Motor;
}

void EstablecerProyectoModelos(const QString& Fichero) { Estado().Proyecto = Fichero; }
QString ProyectoModelos() { return Estado().Proyecto; }

// The last argument is accepted for the callers that pass it and has no effect.
bool ImprimirModeloRave(int Tipo, const QString& Nombre, const QString& Valor, bool) {
    return ImprimirModeloRave(Tipo, Nombre, Valor);
}

// Runs one order; the meaning of Nombre and Valor changes with Tipo. True comes back only from the
// mailing orders 14 and 15, when the mail did not go out, so for the others false says nothing
// about success. Orders 1, 2 and 11 report a missing element, while 16, 22 and 21 do the same work
// quietly.
bool ImprimirModeloRave(int Tipo, const QString& Nombre, const QString& Valor) {
    TMotorModelos& m = MotorModelos();
    switch (Tipo) {
    case 0: AbrirModelo(Nombre, Valor); break;
    case 1:
        if (!m.AsignarTexto(Nombre, Valor)) Aviso(QStringLiteral("Error en la etiqueta '%1'").arg(Nombre));
        break;
    case 2: CargarGrafico(Nombre, Valor, true); break;
    case 3: {
        const ValoresImpresion v = LeerValoresImpresion(Tipo, Valor, false);
        if (!v.Paginas.isEmpty()) PonerPaginas(Nombre, v.Paginas);
        m.EjecutarImpresora(Nombre);
        break;
    }
    case 4: case 5: case 9: PdfVisor(Tipo, Nombre, LeerValoresImpresion(Tipo, Valor, false)); break;
    case 7: m.AsignarTextosPrefijo(Nombre, Valor); break;
    case 8: {
        // "a" or "a,b": a "0" hides, anything else shows; b "1" keeps a
        // missing graphic quiet.
        const QStringList partes = Valor.split(QLatin1Char(','));
        const bool visible = partes.value(0).trimmed() != QLatin1String("0");
        // A missing second part reads as empty and so keeps the warning: "0" hides and warns if
        // the graphic is absent, "0,1" hides without a word.
        const bool avisar = partes.value(1).trimmed() != QLatin1String("1");
        if (!m.VisibleGrafico(Nombre, visible) && avisar) Aviso(QStringLiteral("Error en el gráfico '%1'").arg(Nombre));
        break;
    }
    case 10: m.Duplex(Nombre); break;
    case 11:
        if (!m.AsignarMemo(Nombre, Valor)) Aviso(QStringLiteral("Error en el memo '%1'").arg(Nombre));
        break;
    case 12: PdfCarpeta(Nombre, LeerValoresImpresion(Tipo, Valor, false)); break;
    // Leaves the subfolder existing and empty, so that what a later 14, 15 or 24 finds there
    // belongs to the present run.
    case 13: {
        const QString c = Subcarpeta(Nombre);
        if (c.isEmpty()) break;
        QDir().mkpath(c);
        Vaciar(c);
        break;
    }
    case 14: {
        const QString c = Subcarpeta(Nombre);
        if (c.isEmpty()) break;
        const ValoresImpresion v = LeerValoresImpresion(Tipo, Valor, false);
        // The result is kept in a variable because the files must still exist while they are sent;
        // only then is the subfolder emptied. The star before the folder path is for the senders
        // that take a single attachment text.
        const bool falla = Enviar(v.Correo, v.Asunto, v.Mensaje, QStringLiteral("*") + QDir::cleanPath(c), FicherosDe(c));
        Vaciar(c);
        return falla;
    }
    case 15: {
        const QString c = Subcarpeta(Nombre);
        if (c.isEmpty()) break;
        const ValoresImpresion v = LeerValoresImpresion(Tipo, Valor, false);
        const QString asunto = v.Asunto, clave = v.Clave;
        // The subject also names the joined file: "Factura 12" becomes Factura_12.PDF. A subject
        // that cannot serve as a file name gives Documento.PDF, while the mail keeps the subject
        // as it was.
        QString nombre = asunto;
        nombre.replace(QLatin1Char(' '), QLatin1Char('_'));
        if (!os::EsNombreSeguro(nombre)) nombre = QStringLiteral("Documento");
        const QString unido = c + nombre + QStringLiteral(".PDF");
        // Nothing joined or protection refused: nothing is sent and the
        // subfolder keeps its files (the reason was shown).
        if (!Unir(PdfsDe(c), unido)) return true;
        if (!clave.isEmpty() && !ProtegerPDFModelo(unido, clave)) break;
        const bool falla = Enviar(v.Correo, asunto, v.Mensaje, unido, QStringList{unido});
        Vaciar(c);
        return falla;
    }
    case 16: m.AsignarTexto(Nombre, Valor); break;
    case 17:
        // An empty value keeps the printer given when the project was opened.
        if (!Valor.isEmpty()) m.ImpresoraInforme(Nombre, Valor);
        break;
    // The tray number travels in Nombre, and Valor is not used.
    case 18: m.BandejaPagina(ValorEntero(Nombre)); break;
    // Waits a second before deleting, and unlike order 13 does not create the subfolder.
    case 19: {
        const QString c = Subcarpeta(Nombre);
        if (c.isEmpty()) break;
        Esperar(1);
        Vaciar(c);
        break;
    }
    case 20: {
        const int n = ValorEntero(Valor);
        // A count of 0, which the order may carry, leaves the number of copies as it was.
        if (n != 0) m.Copias(Nombre, n);
        break;
    }
    case 21: m.AsignarMemo(Nombre, Valor); break;
    case 22: CargarGrafico(Nombre, Valor, false); break;
    case 23: m.OcultarBanda(Nombre); break;
    case 24: {
        const QString c = Subcarpeta(Nombre);
        if (c.isEmpty()) break;
        // Without a value the joined file takes the name of the subfolder: "Lote" gives
        // Lote/Lote.PDF. Unir leaves that file out of its sources, so repeating the order does not
        // join the result into itself. The source files stay in place.
        QString destino = Valor.isEmpty() ? Nombre : Valor;
        if (!os::EsNombreSeguro(destino)) break;
        Unir(PdfsDe(c), c + destino + QStringLiteral(".PDF"));
        break;
    }
    // An unknown order is ignored and answers false.
    default: break;
    }
    return false;
}

}  // namespace vkt
