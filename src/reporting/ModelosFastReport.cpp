/*
 * Fills, renders and outputs designed reports. The runner at the end takes a numbered operation
 * with a name and a value, keeps the current page, page table and chosen printer in one shared
 * state, and passes the work to the installed engine. The canvas engine edits a model in memory
 * and renders it into prepared pages, which printing and the exports read; the recording engine
 * logs its calls instead. A run loads a template, selects a page, fills its objects, then prepares
 * and outputs. Once appended pages are released the report is empty, so a template must be loaded
 * again.
 */
#include "reporting/ModelosFastReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "app/Aplicacion.h"
#include "data/FechasHoras.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/office/HojaCalculo.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Rtf.h"
#include "platform/ui/TextoMemo.h"
#include "reporting/Informe.h"
#include "reporting/VisorPDF.h"
#include "platform/os/Procesos.h"

namespace vkt {

using report::TElemento;
using report::TipoElemento;

TMotorFastReport::~TMotorFastReport() = default;

namespace {

// The one report's name: Unico gives it to the report it creates, and Preparar renders the report
// by that name. A loaded template's own report name is not taken over.
const QString kInformeUnico = QStringLiteral("ReportPrincipal");

bool EsMemo(const TElemento& e) { return e.Tipo == TipoElemento::Texto || e.Tipo == TipoElemento::Memo; }

// ---------------------------------------------------------------------------
// Reading order of a rendered page, for the exports

// The texts and memos a page prints (visible, with text, outside hidden
// sections), in rows of one height, each row left to right.
std::vector<std::vector<const TElemento*>> FilasDePagina(const report::TPagina& p) {
    // Hidden section names are collected in a pass of their own because an object may stand before
    // its section in the list. An object of no section is never dropped by this.
    QSet<QString> ocultas;
    for (const TElemento& e : p.Elementos)
        if (e.Tipo == TipoElemento::Seccion && !e.Visible) ocultas << e.Nombre;
    std::vector<const TElemento*> textos;
    for (const TElemento& e : p.Elementos)
        if (EsMemo(e) && e.Visible && !e.Texto.isEmpty() && (e.Seccion.isEmpty() || !ocultas.contains(e.Seccion)))
            textos.push_back(&e);
    // Sorted from the top down so that one pass can cut the rows; the stable sort keeps the page's
    // own order for objects at the same place.
    std::stable_sort(textos.begin(), textos.end(), [](const TElemento* a, const TElemento* b) {
        return a->Y != b->Y ? a->Y < b->Y : a->X < b->X;
    });
    // Objects whose tops are less than a millimetre apart share a row.
    constexpr double kMismaFila = 1.0;
    std::vector<std::vector<const TElemento*>> filas;
    double arriba = 0;
    for (const TElemento* e : textos) {
        // The distance is measured from the row's first object, not from the previous one, so a
        // row cannot creep down the page: tops 10.0, 10.6 and 11.1 give the row 10.0 and 10.6, and
        // 11.1 starts another.
        if (filas.empty() || e->Y - arriba >= kMismaFila) {
            filas.emplace_back();
            arriba = e->Y;
        }
        filas.back().push_back(e);
    }
    // A row was gathered by top first, so a text slightly lower but further left still has to be
    // moved to the front here.
    for (auto& f : filas)
        std::stable_sort(f.begin(), f.end(), [](const TElemento* a, const TElemento* b) { return a->X < b->X; });
    // The rows point into the page's own elements: they hold only while the page exists and its
    // element list does not change.
    return filas;
}

}  // namespace

// Each row becomes one paragraph with a tab between its texts, so the horizontal distances of the
// layout are not kept, only the order.
void EscribirRtf(const report::TDocumento& Documento, const QString& Fichero) {
    ui::TEscritorRtf w;
    bool primera = true;
    for (const report::TPagina& p : Documento.Paginas) {
        // The break goes before every page but the first, so the file neither starts nor ends with
        // one.
        if (!primera) w.SaltoPagina();
        primera = false;
        for (const auto& fila : FilasDePagina(p)) {
            bool antes = false;
            for (const TElemento* e : fila) {
                if (antes) w.Tabulador();
                antes = true;
                ui::TFormatoRtf f;
                f.Negrita = e->Fuente.Negrita;
                f.Cursiva = e->Fuente.Cursiva;
                f.Tamano = e->Fuente.Tamano;
                w.Texto(e->Texto, f);
            }
            w.FinParrafo();
        }
    }
    // QSaveFile writes beside the target and replaces it only in commit, so a failed write leaves
    // a previous file as it was. The size comparison turns a short write into an error too.
    QSaveFile f(Fichero);
    const QByteArray d = w.Documento();
    if (!f.open(QIODevice::WriteOnly) || f.write(d) != d.size() || !f.commit())
        throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1: %2").arg(Fichero, f.errorString()));
}

// All pages share one set of columns, worked out before any cell is written, so that a text at the
// same left edge lands in the same column on every page.
void EscribirXlsx(const report::TDocumento& Documento, const QString& Fichero) {
    // The columns: the left edges of every page, closer than a millimetre
    // taken as one.
    std::vector<double> bordes;
    for (const report::TPagina& p : Documento.Paginas)
        for (const auto& fila : FilasDePagina(p))
            for (const TElemento* e : fila) bordes.push_back(e->X);
    std::sort(bordes.begin(), bordes.end());
    std::vector<double> columnas;
    // Compared with the last column kept: edges 10.0, 10.4 and 25.0 give the columns 10.0 and
    // 25.0.
    for (double x : bordes)
        if (columnas.empty() || x - columnas.back() >= 1.0) columnas.push_back(x);
    // Finds the last column that starts at or before x. With columns 10.0 and 25.0, x = 10.4 finds
    // 25.0 as the first one beyond it, index 1, and so returns 0. The small margin absorbs
    // rounding.
    const auto columna = [&](double x) {
        const auto it = std::upper_bound(columnas.begin(), columnas.end(), x + 1e-9);
        return int(it - columnas.begin()) - 1;
    };
    office::THojaCalculo hoja(Documento.Titulo.isEmpty() ? QStringLiteral("Hoja1") : Documento.Titulo);
    // The row number runs on through the pages, so the pages follow one another on a single sheet.
    int r = 0;
    for (const report::TPagina& p : Documento.Paginas)
        for (const auto& fila : FilasDePagina(p)) {
            for (const TElemento* e : fila) hoja.Escribir(r, std::max(0, columna(e->X)), e->Texto, e->Fuente.Negrita);
            ++r;
        }
    hoja.Guardar(Fichero);
}

// ---------------------------------------------------------------------------
// Canvas backend

TMotorFastReportLienzo::TMotorFastReportLienzo() { Limpiar(); }

// The page part ignores case and the element part does not: "Pagina1" and "Memo1" give
// "pagina1/Memo1". Reading and copying must both build their keys here, or the marks are not found
// again.
QString TMotorFastReportLienzo::Clave(const QString& pagina, const QString& elemento) {
    return pagina.toLower() + QLatin1Char('/') + elemento;
}

// Reads from the template file the marks kept apart from the page elements: check box, rich text
// and tag. A file that cannot be opened, or one with no report, gives an empty table and no error.
TMotorFastReportLienzo::Extras TMotorFastReportLienzo::LeerExtras(const QString& Fichero) {
    Extras r;
    QFile f(Fichero);
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QJsonDocument j = QJsonDocument::fromJson(f.readAll());
    const QJsonArray informes = j[QLatin1String("informes")].toArray();
    if (informes.isEmpty()) return r;
    // Only the first report counts, as in CargarPlantilla, which takes its pages from the first
    // one too.
    for (const QJsonValue& vp : informes.first()[QLatin1String("paginas")].toArray()) {
        const QString pagina = vp[QLatin1String("nombre")].toString(QStringLiteral("Pagina1"));
        for (const QJsonValue& ve : vp[QLatin1String("elementos")].toArray()) {
            TExtra x;
            x.Casilla = ve[QLatin1String("casilla")].toBool();
            x.Rtf = ve[QLatin1String("rtf")].toBool();
            x.Etiqueta = ve[QLatin1String("etiqueta")].toString();
            // Elements without marks are not stored; ExtraDe returns a default TExtra for them,
            // which means the same.
            if (x.Casilla || x.Rtf || !x.Etiqueta.isEmpty()) r.insert(Clave(pagina, ve[QLatin1String("nombre")].toString()), x);
        }
    }
    return r;
}

// Creates the report when the project has none, so callers can use the reference without a check.
// It must not be kept across Limpiar, which replaces the whole project.
report::TInformeModelo& TMotorFastReportLienzo::Unico() {
    if (proyecto_.Informes.empty()) {
        proyecto_.Informes.emplace_back();
        proyecto_.Informes.back().Nombre = kInformeUnico;
    }
    return proyecto_.Informes.front();
}

TMotorFastReportLienzo::TExtra TMotorFastReportLienzo::ExtraDe(const QString& elemento) const {
    return pagina_ ? extras_.value(Clave(pagina_->Nombre, elemento)) : TExtra();
}

// Searches the current page only, with the exact name, and returns the first match of an admitted
// kind; an object of that name but another kind is passed over. No page selected gives null, which
// callers report as not found.
TElemento* TMotorFastReportLienzo::Buscar(const QString& nombre, const std::function<bool(const TElemento&)>& admite) {
    if (!pagina_) return nullptr;
    for (TElemento& e : pagina_->Elementos)
        if (e.Nombre == nombre && admite(e)) return &e;
    return nullptr;
}

void TMotorFastReportLienzo::AbrirProyecto(const QString& Fichero, const QString& Impresora) {
    CargarPlantilla(Fichero);
    // Set after the load, because CargarPlantilla starts by clearing the report and its settings
    // with it.
    Unico().Impresora = Impresora;
}

// Empties the model but leaves preparado_ alone: pages already prepared can still be printed or
// exported after the report that made them is gone.
void TMotorFastReportLienzo::Limpiar() {
    proyecto_ = report::TProyectoModelos();
    Unico();
    // The page pointer led into the project just replaced, so it is dropped; a page must be
    // selected again before anything can be filled.
    pagina_ = nullptr;
    abierto_ = true;
    extras_.clear();
    datos_.clear();
}

void TMotorFastReportLienzo::CargarPlantilla(const QString& Fichero) {
    // Cleared before reading, so a read that throws leaves an empty report and not the previous
    // template.
    Limpiar();
    report::TProyectoModelos p = report::LeerProyectoModelos(Fichero);
    if (!p.Informes.empty()) {
        // Pages and copies are taken, while the report keeps its fixed name and has no printer
        // until one is set.
        proyecto_.Informes.front().Paginas = std::move(p.Informes.front().Paginas);
        proyecto_.Informes.front().Copias = p.Informes.front().Copias;
    }
    proyecto_.Codigo = p.Codigo;
    extras_ = LeerExtras(Fichero);
}

// An unknown page returns false and leaves the earlier selection in force. The report name is
// ignored because there is only one report.
bool TMotorFastReportLienzo::SeleccionarPagina(const QString&, const QString& Pagina) {
    report::TPagina* p = Unico().Pagina(Pagina);
    if (!p) return false;
    pagina_ = p;
    return true;
}

bool TMotorFastReportLienzo::AsignarMemo(const QString& n, const QString& t) {
    TElemento* e = Buscar(n, EsMemo);
    if (!e) return false;
    e->Texto = t;
    return true;
}

bool TMotorFastReportLienzo::AsignarTexto(const QString& n, const QString& t) {
    // A barcode object's text is the data it encodes, as in the print models.
    TElemento* e = Buscar(n, [](const TElemento& x) { return EsMemo(x) || x.Tipo == TipoElemento::CodigoBarras; });
    if (!e) return false;
    e->Texto = t;
    return true;
}

// Sets every memo whose name starts with the prefix; an empty prefix matches all memos of the
// page. No match is not an error.
void TMotorFastReportLienzo::AsignarTextosPrefijo(const QString& Prefijo, const QString& Texto) {
    if (!pagina_) return;
    for (TElemento& e : pagina_->Elementos)
        if (EsMemo(e) && e.Nombre.startsWith(Prefijo, Qt::CaseSensitive)) e.Texto = Texto;
}

ResultadoGrafico TMotorFastReportLienzo::CargarGrafico(const QString& n, const QString& Fichero, bool) {
    // Pictures of designed reports take any image file.
    TElemento* e = Buscar(n, [](const TElemento& x) { return x.Tipo == TipoElemento::Imagen; });
    if (!e) return ResultadoGrafico::SinElemento;
    QImage img;
    if (!QFileInfo::exists(Fichero) || !img.load(Fichero)) {
        // A missing or unreadable file shrinks the picture to nothing and returns Colapsado,
        // distinct from SinElemento, so that the runner can warn only about a picture object the
        // model lacks.
        e->X = e->Y = e->Ancho = e->Alto = 0;
        return ResultadoGrafico::Colapsado;
    }
    e->Imagen = img;
    return ResultadoGrafico::Cargado;
}

bool TMotorFastReportLienzo::VisibleGrafico(const QString& n, bool Visible) {
    // A shape, else a line.
    for (TipoElemento t : {TipoElemento::Caja, TipoElemento::Linea})
        if (TElemento* e = Buscar(n, [t](const TElemento& x) { return x.Tipo == t; })) {
            e->Visible = Visible;
            return true;
        }
    return false;
}

void TMotorFastReportLienzo::Duplex(const QString&) { Unico().Duplex = true; }
void TMotorFastReportLienzo::ImpresoraInforme(const QString&, const QString& p) { Unico().Impresora = p; }
void TMotorFastReportLienzo::Copias(const QString&, int c) { Unico().Copias = c; }
void TMotorFastReportLienzo::ListaPaginas(const QString&, const QStringList& p) { Unico().ListaPaginas = p; }

// Copies a page under a new name and prefixes its objects, so that several copies of one design
// can be filled apart. With Plantilla empty the source is the loaded report, otherwise the first
// report of that file. False means the source page was not found, and nothing has changed.
bool TMotorFastReportLienzo::CopiarPagina(const QString& Plantilla, const QString& Origen, const QString& Nueva,
                                          const QString& Prefijo) {
    report::TPagina copia;
    Extras extras;
    if (!Plantilla.isEmpty()) {
        report::TProyectoModelos p = report::LeerProyectoModelos(Plantilla);
        const report::TPagina* o = p.Informes.empty() ? nullptr : p.Informes.front().Pagina(Origen);
        if (!o) return false;
        copia = *o;
        extras = LeerExtras(Plantilla);
    } else {
        const report::TPagina* o = Unico().Pagina(Origen);
        if (!o) return false;
        copia = *o;
        // A copy of the table is used, because the loop below inserts into extras_ while looking
        // up the source page's marks.
        extras = extras_;
    }
    // The source's name is kept before it is overwritten, since the marks are looked up under the
    // old page and object names.
    const QString origen = copia.Nombre;
    copia.Nombre = Nueva;
    for (TElemento& e : copia.Elementos) {
        const TExtra x = extras.value(Clave(origen, e.Nombre));
        if (!e.Nombre.isEmpty()) e.Nombre = Prefijo + e.Nombre;
        // Objects inside a band stay inside the copied band.
        if (!e.Seccion.isEmpty()) e.Seccion = Prefijo + e.Seccion;
        // The marks follow the object to its new name: with Nueva "Pagina2" and prefix "P2_",
        // those of "Memo1" are stored under "pagina2/P2_Memo1".
        if (x.Casilla || x.Rtf || !x.Etiqueta.isEmpty()) extras_.insert(Clave(Nueva, e.Nombre), x);
    }
    // The current page is kept by name: adding a page may move the others.
    const QString actual = pagina_ ? pagina_->Nombre : QString();
    Unico().Paginas.push_back(std::move(copia));
    pagina_ = actual.isEmpty() ? nullptr : Unico().Pagina(actual);
    return true;
}

// Erasing moves the later pages down, so the current page is found again by name afterwards.
// Removing the current page itself leaves none selected, and an unknown page changes nothing.
void TMotorFastReportLienzo::QuitarPagina(const QString& Pagina) {
    auto& paginas = Unico().Paginas;
    const QString actual = pagina_ ? pagina_->Nombre : QString();
    const report::TPagina* quitar = Unico().Pagina(Pagina);
    if (!quitar) return;
    // The pointer minus the start of the vector gives the page's index, for instance 1 for the
    // second page.
    paginas.erase(paginas.begin() + (quitar - paginas.data()));
    pagina_ = actual.isEmpty() ? nullptr : Unico().Pagina(actual);
}

// A name with no registered data set throws before the list is touched; activating the same set
// twice, in any case, keeps one entry.
void TMotorFastReportLienzo::ActivarDatos(const QString& Nombre) {
    if (!DataSetConexion(Nombre)) throw db::ErrorBD(QStringLiteral("No existe el conjunto de datos %1").arg(Nombre));
    if (!datos_.contains(Nombre, Qt::CaseInsensitive)) datos_ << Nombre;
}

// Only a memo that the template marks as rich text is accepted. The text is reduced to plain text,
// so its formatting does not reach the page.
bool TMotorFastReportLienzo::AsignarTextoRico(const QString& n, const QString& t) {
    TElemento* e = Buscar(n, [this](const TElemento& x) { return EsMemo(x) && ExtraDe(x.Nombre).Rtf; });
    if (!e) return false;
    e->Texto = ui::TextoPlanoMemo(t);
    return true;
}

// Both conditions are prefixes: the tag "A" also matches "A1", and an empty tag matches every
// object whose name fits, tagged or not.
void TMotorFastReportLienzo::VisibleEtiqueta(const QString& PrefijoNombre, const QString& Etiqueta, bool Visible) {
    if (!pagina_) return;
    for (TElemento& e : pagina_->Elementos)
        if (e.Nombre.startsWith(PrefijoNombre) && ExtraDe(e.Nombre).Etiqueta.startsWith(Etiqueta)) e.Visible = Visible;
}

// A box is a text object: marked it holds "X", unmarked nothing. An unmarked box therefore gives
// no cell or text in the RTF and XLSX exports, which skip empty texts.
void TMotorFastReportLienzo::MarcarCasillas(const QString& Prefijo, bool Marcada) {
    if (!pagina_) return;
    for (TElemento& e : pagina_->Elementos)
        if (e.Nombre.startsWith(Prefijo) && ExtraDe(e.Nombre).Casilla)
            e.Texto = Marcada ? QStringLiteral("X") : QString();
}

// The report is rendered before the old pages are cleared, so a rendering that throws leaves the
// previous result whole. Without clearing, the new pages go after the earlier ones, which joins
// several reports into one output.
void TMotorFastReportLienzo::Preparar(bool Limpiar_) {
    report::TDocumento d = Documento(Unico().Nombre);
    if (Limpiar_) preparado_.Paginas.clear();
    for (auto& p : d.Paginas) preparado_.Paginas.push_back(std::move(p));
}

// Prints what Preparar left and throws when that is nothing. The pages come from the prepared
// result, but copies and duplex are read from the report as it stands now.
void TMotorFastReportLienzo::ImprimirPreparado(const QString& Impresora) {
    if (preparado_.Paginas.empty()) throw db::ErrorBD(QStringLiteral("El informe no tiene páginas preparadas"));
    const report::TInformeModelo& inf = Unico();
    const QString nombre = ImpresoraDocumento(Impresora);
    QPrinter p(QPrinter::HighResolution);
    p.setPrinterName(nombre);
    // A count of zero or less prints one copy.
    p.setCopyCount(std::max(1, inf.Copias));
    if (inf.Duplex) p.setDuplex(QPrinter::DuplexLongSide);
    report::Imprimir(preparado_, p);
}

// Like printing, it needs a Preparar before it; exporting does not use up the prepared pages, so
// they can be put out again.
void TMotorFastReportLienzo::Exportar(FormatoExportacion Formato, const QString& Fichero) {
    if (preparado_.Paginas.empty()) throw db::ErrorBD(QStringLiteral("El informe no tiene páginas preparadas"));
    switch (Formato) {
    case FormatoExportacion::PDF: report::EscribirPDF(preparado_, Fichero); break;
    case FormatoExportacion::RTF: EscribirRtf(preparado_, Fichero); break;
    case FormatoExportacion::XLSX: EscribirXlsx(preparado_, Fichero); break;
    }
}

// ---------------------------------------------------------------------------
// Recording backend

namespace {
QString Marca(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
const char* NombreFormato(FormatoExportacion f) {
    return f == FormatoExportacion::PDF ? "PDF" : f == FormatoExportacion::RTF ? "RTF" : "XLSX";
}
}  // namespace

// The designed report is there from the start: the template is loaded
// before the runner's first operation.
TMotorFastReportGrabacion::TMotorFastReportGrabacion() { abierto_ = true; }

void TMotorFastReportGrabacion::Limpiar() { Operaciones << QStringLiteral("Limpiar"); }

void TMotorFastReportGrabacion::CargarPlantilla(const QString& Fichero) {
    Operaciones << QStringLiteral("CargarPlantilla %1").arg(Fichero);
}

// Answers from lists filled beforehand: Paginas for the loaded report and Plantillas, keyed by
// file name without folder, for others. A copied page joins Paginas, so it can in turn be copied
// or removed.
bool TMotorFastReportGrabacion::CopiarPagina(const QString& Plantilla, const QString& Origen, const QString& Nueva,
                                             const QString& Prefijo) {
    Operaciones << QStringLiteral("CopiarPagina %1:%2 %3 %4")
                       .arg(Plantilla.isEmpty() ? QStringLiteral("-") : QFileInfo(Plantilla).fileName(), Origen, Nueva,
                            Prefijo);
    const bool hay = Plantilla.isEmpty() ? Paginas.contains(Origen)
                                         : Plantillas.value(QFileInfo(Plantilla).fileName()).contains(Origen);
    if (hay) Paginas << Nueva;
    return hay;
}

void TMotorFastReportGrabacion::QuitarPagina(const QString& Pagina) {
    Operaciones << QStringLiteral("QuitarPagina %1").arg(Pagina);
    Paginas.removeAll(Pagina);
}

// The call is logged before it can throw, so failed attempts appear in the log as well.
void TMotorFastReportGrabacion::ActivarDatos(const QString& Nombre) {
    Operaciones << QStringLiteral("ActivarDatos %1").arg(Nombre);
    if (!Datos.contains(Nombre)) throw db::ErrorBD(QStringLiteral("No existe el conjunto de datos %1").arg(Nombre));
}

bool TMotorFastReportGrabacion::AsignarTextoRico(const QString& n, const QString& t) {
    Operaciones << QStringLiteral("AsignarTextoRico %1=%2").arg(n, t);
    return Hay(QStringLiteral("rico"), n);
}

void TMotorFastReportGrabacion::VisibleEtiqueta(const QString& p, const QString& e, bool v) {
    Operaciones << QStringLiteral("VisibleEtiqueta %1* %2* %3").arg(p, e, Marca(v));
}

void TMotorFastReportGrabacion::MarcarCasillas(const QString& p, bool m) {
    Operaciones << QStringLiteral("MarcarCasillas %1* %2").arg(p, Marca(m));
}

void TMotorFastReportGrabacion::Preparar(bool Limpiar_) {
    Operaciones << QStringLiteral("Preparar %1").arg(Limpiar_ ? QStringLiteral("limpiando") : QStringLiteral("añadiendo"));
    if (FallaPreparar && FallaPreparar()) throw db::ErrorBD(QStringLiteral("No se puede preparar el informe"));
}

void TMotorFastReportGrabacion::ImprimirPreparado(const QString& Impresora) {
    Operaciones << QStringLiteral("ImprimirPreparado %1").arg(Impresora);
}

// Writes a real file with one short text, because the steps after an export, such as protecting or
// opening it, expect a file on disk. FallaPDF can make the export fail in any of the formats, not
// just PDF.
void TMotorFastReportGrabacion::Exportar(FormatoExportacion Formato, const QString& Fichero) {
    Operaciones << QStringLiteral("Exportar %1 %2").arg(QLatin1String(NombreFormato(Formato)), QFileInfo(Fichero).fileName());
    if (FallaPDF && FallaPDF(Fichero)) throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1").arg(Fichero));
    report::TDocumento d;
    d.Paginas.emplace_back();
    TElemento e;
    e.Texto = QStringLiteral("Grabación");
    d.Paginas.back().Elementos.push_back(e);
    switch (Formato) {
    case FormatoExportacion::PDF: report::EscribirPDF(d, Fichero); break;
    case FormatoExportacion::RTF: EscribirRtf(d, Fichero); break;
    case FormatoExportacion::XLSX: EscribirXlsx(d, Fichero); break;
    }
}

// ---------------------------------------------------------------------------
// The runner

namespace {

// The state shared by all operations. Motor owns the engine and Extension is the same object seen
// through its wider interface, so the two must be set and cleared together.
struct EstadoFastReport {
    std::unique_ptr<TMotorModelos> Motor;
    TMotorFastReport* Extension = nullptr;
    QString Pagina;  // the current page
    std::vector<TPaginaFastReport> Paginas;
    QString Impresora;  // chosen with operation 17 since the template was loaded
};

EstadoFastReport& Estado() {
    static EstadoFastReport e;
    return e;
}

TMotorModelos& M() { return MotorFastReport(); }
TMotorFastReport& X() {
    // Called for its effect: it creates the default engine when none is installed, so that
    // Extension is not null on the next line.
    MotorFastReport();
    return *Estado().Extension;
}

TAplicacion& App() { return AplicacionObligatoria(); }

void Aviso(const QString& l1, const QString& l2 = QString()) { ui::Avisos().Aviso(l1, l2); }

// Looks the page up without regard to case; null when it is not registered. The pointer leads into
// the table, and adding a page may invalidate it.
const TPaginaFastReport* Entrada(const QString& pagina) {
    for (const TPaginaFastReport& p : Estado().Paginas)
        if (p.Pagina.compare(pagina, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

// The name prefix of the current page: an appended page's objects carry it.
QString Prefijo() {
    // With "Pagina2" current and its prefix "P2_", the caller's "Memo1" is looked for as
    // "P2_Memo1". A page of the template itself gives no prefix.
    const TPaginaFastReport* p = Entrada(Estado().Pagina);
    return p && p->Anadida ? p->Prefijo : QString();
}

// The number follows the last entry's, so the first page gets 1 and the next 2. The reference
// returned is good until the table changes again.
TPaginaFastReport& Registrar(const QString& pagina) {
    auto& t = Estado().Paginas;
    TPaginaFastReport p;
    p.Pagina = pagina;
    p.Numero = t.empty() ? 1 : t.back().Numero + 1;
    t.push_back(p);
    return t.back();
}

// The pages printed: every page but the named ones (at most 50) is left
// out; an empty list leaves the choice as it was.
void EleccionPaginas(const QStringList& lista) {
    if (lista.isEmpty()) return;
    M().ListaPaginas(QString(), lista.mid(0, 50));
}

// Empties the page table, and the report too if pages were appended. Pages already prepared are
// not part of this, since the canvas engine keeps them apart from the report.
void LiberarPaginas() {
    // The search starts at the second entry; the minimum keeps that start inside the table when it
    // is empty.
    auto& t = Estado().Paginas;
    const bool anadidas = std::any_of(t.begin() + std::min<std::ptrdiff_t>(1, std::ptrdiff_t(t.size())), t.end(),
                                      [](const TPaginaFastReport& p) { return p.Anadida; });
    if (anadidas) {
        for (const TPaginaFastReport& p : t) {
            try {
                X().QuitarPagina(p.Pagina);
            } catch (const db::ErrorBD&) {
                // A page already gone from the report has nothing to take
                // out; the report is cleared below all the same.
            }
        }
        // This takes away the template's own pages as well, so the current page is forgotten: the
        // next fill needs a template and a page again.
        X().Limpiar();
        Estado().Pagina.clear();
    }
    t.clear();
}

// Releases the appended pages however the output ends.
struct Liberar {
    ~Liberar() {
        try {
            LiberarPaginas();
        } catch (...) {
            // Nothing may leave a destructor; the page table is emptied by
            // the next output or page choice.
        }
    }
};

// Creates the folder if needed and returns it with a final slash, so callers can append the file
// name directly.
QString Temporales() {
    const QString r = os::RutaReal(App().RutaTemporalesC);
    QDir().mkpath(r);
    return QDir::cleanPath(r) + QLatin1Char('/');
}

// Operation 0. A name starting with "MODELO" loads a template, and a non-empty Valor selects that
// page and keeps the page table. An empty Valor starts afresh on "Pagina1" with the workstation's
// graphic printer.
void AbrirModelo(const QString& Nombre, const QString& Valor) {
    try {
        // "MODELO1,Factura" gives the folder "MODELO1" and the file "Factura.fr3". Splitting an
        // empty name still yields one empty item, so first() is valid.
        const QStringList items = Nombre.split(QLatin1Char(','));
        if (items.first().startsWith(QLatin1String("MODELO"))) {
            const QString carpeta = items.first(), nombre = items.value(1);
            // Both become part of a path: only plain names are taken.
            if (!os::EsNombreSeguro(carpeta) || !os::EsNombreSeguro(nombre))
                throw db::ErrorBD(QStringLiteral("Nombre de modelo no válido"));
            const TAplicacion& a = App();
            X().CargarPlantilla(os::RutaReal(a.DiscoPrograma + a.RutaRaiz + QStringLiteral("\\VKTPDF\\MODELOS\\") +
                                             carpeta + QLatin1Char('\\') + nombre + QStringLiteral(".fr3")));
            // The printer chosen with operation 17 belongs to the template in use; a new one drops
            // it, and operation 3 goes back to IGrafica.
            Estado().Impresora.clear();
        }
        if (Nombre.isEmpty() && Valor.isEmpty()) {
            X().Limpiar();
            Estado().Impresora.clear();
        }
        if (Valor.isEmpty()) M().ImpresoraInforme(QString(), App().IGrafica);
        const QString pagina = Valor.isEmpty() ? QStringLiteral("Pagina1") : Valor;
        if (Valor.isEmpty()) Estado().Paginas.clear();
        // Thrown so that a missing page ends in the same message as a failed load; the page
        // remembered before stays current.
        if (!M().SeleccionarPagina(QString(), pagina)) throw db::ErrorBD(QStringLiteral("Falta la página"));
        Estado().Pagina = pagina;
        if (!Entrada(pagina)) Registrar(pagina);
    } catch (const db::ErrorBD&) {
        Aviso(QStringLiteral("Error al cargar la página"));
    }
}

// An empty value collapses the picture and does not warn. Avisar separates operation 2, which
// reports a picture object the model lacks, from operation 22, which stays silent; an unreadable
// file gives no message in either.
void CargarGrafico(const QString& Nombre, const QString& Valor, bool Avisar) {
    const QString n = Prefijo() + Nombre;
    if (Valor.isEmpty()) {
        try {
            M().ColapsarGraficos(n);
        } catch (const db::ErrorBD&) {
            // A model without that picture has nothing to collapse.
        }
        return;
    }
    if (M().CargarGrafico(n, os::RutaReal(Valor), false) == ResultadoGrafico::SinElemento && Avisar)
        Aviso(QStringLiteral("Error al cargar el gráfico '%1'").arg(Nombre), Valor);
}

// Prepares unless the values say the report is ready; clears the previous
// result unless they say to keep it.
void PrepararSegun(const ValoresImpresion& v) {
    if (!v.Preparado) X().Preparar(!v.Conservar);
}

// Operations 4, 5 and 9: exports to a temporary PDF and opens the viewer on it, trying up to ten
// names. Only the last failure is shown, and only if no attempt succeeded.
void PdfVisor(int Tipo, const ValoresImpresion& v) {
    // Declared first so that it is destroyed last: the pages are released after the export and
    // after the call that opens the viewer.
    Liberar liberar;
    EleccionPaginas(v.Paginas);
    const QString base = Temporales() + QStringLiteral("TPDF");
    QString fichero, fallo;
    bool escrito = false;
    for (int intento = 0; intento < 10 && !escrito; ++intento) {
        // Each attempt adds one more A: TPDF.PDF, TPDFA.PDF, TPDFAA.PDF, up to nine of them.
        fichero = base + QString(intento, QLatin1Char('A')) + QStringLiteral(".PDF");
        // A file still held by a viewer takes the next name.
        if (QFileInfo::exists(fichero) && !QFile::remove(fichero)) {
            fallo = QStringLiteral("No se puede borrar el fichero ") + fichero;
            continue;
        }
        try {
            PrepararSegun(v);
            X().Exportar(FormatoExportacion::PDF, fichero);
            escrito = true;
        } catch (const db::ErrorBD& e) {
            fallo = e.Mensaje();
        }
    }
    if (!escrito) {
        // No viewer on a file that does not exist.
        Aviso(QStringLiteral("No se ha podido generar el documento PDF"), fallo);
        return;
    }
    AbrirVisorModelo(Tipo, fichero, v);
}


// Operations 12 (Preparar) and 32: one PDF file in a folder.
void PdfCarpeta(const ValoresImpresion& v, bool Preparar) {
    // The caller decides about releasing appended pages: operation 12 does so, operation 32 does
    // not.
    EleccionPaginas(v.Paginas);
    const QString& carpeta = v.Carpeta;
    const QString& nombre = v.Documento;
    const QString fallo = QStringLiteral("No se ha podido generar el documento PDF");
    // The name becomes part of a path, so anything but a plain name is refused before the folder
    // is created.
    if (!os::EsNombreSeguro(nombre)) {
        Aviso(QStringLiteral("Nombre de documento no válido"), nombre);
        return;
    }
    QDir().mkpath(carpeta);
    // The caller relies on this exact name, so unlike the viewer's PDF there is no second name to
    // try when the target is held.
    const QString fichero = QDir(carpeta).filePath(nombre + QStringLiteral(".PDF"));
    // A target that cannot be replaced: nothing is written, and the user
    // hears of it.
    if (QFileInfo::exists(fichero) && !QFile::remove(fichero)) {
        Aviso(fallo, QStringLiteral("No se puede borrar el fichero ") + fichero);
        return;
    }
    try {
        if (Preparar) PrepararSegun(v);
        X().Exportar(FormatoExportacion::PDF, fichero);
    } catch (const db::ErrorBD& e) {
        Aviso(fallo, e.Mensaje());
        return;
    }
    const QString& clave = v.Clave;
    // Without a password the file is finished here, and the pause below is spared.
    if (clave.isEmpty()) return;
    // The file is written whole before the export returns; the pause lets a
    // viewer or indexer that noticed it let go.
    ServiciosModelos& s = ServiciosModelosImpresion();
    if (s.Esperar) s.Esperar(1);
    else EsperarSegundos(1);
    ProtegerPDFModelo(fichero, clave);
}

// An installed service takes the place of the desktop call, and its answer is returned as it is.
bool AbrirEnEscritorio(const QString& fichero) {
    const ServiciosInforme& svc = ServiciosListados();
    if (svc.AbrirFichero) return svc.AbrirFichero(fichero);
    return os::AbrirEnEscritorio(QUrl::fromLocalFile(fichero));
}

// Operations 25 and 26: the rich-text or spreadsheet export, opened with the
// user's program.
void ExportarYAbrir(FormatoExportacion formato) {
    const TAplicacion& a = App();
    const QString carpeta =
        os::RutaReal(a.DiscoLocal + a.RutaRaiz + QLatin1Char('\\') + a.Aplicacion + QStringLiteral("\\TEMP"));
    QDir().mkpath(carpeta);
    const bool rtf = formato == FormatoExportacion::RTF;
    const QString base = QDir(carpeta).filePath(rtf ? QStringLiteral("TRTF") : QStringLiteral("TEXCEL"));
    const QString extension = rtf ? QStringLiteral(".RTF") : QStringLiteral(".XLSX");
    QString fichero, fallo;
    bool escrito = false;
    for (int intento = 0; intento < 10 && !escrito; ++intento) {
        // The names grow as in the viewer's PDF: TRTF.RTF, then TRTFA.RTF. No old file is deleted
        // first; a name that cannot be written fails in the export and the next one is tried.
        fichero = base + QString(intento, QLatin1Char('A')) + extension;
        try {
            // Prepared inside the loop and always cleared, so a repeated attempt does not double
            // the pages.
            X().Preparar(true);
            X().Exportar(formato, fichero);
            escrito = true;
        } catch (const db::ErrorBD& e) {
            fallo = e.Mensaje();
        }
    }
    if (!escrito) {
        Aviso(QStringLiteral("No se ha podido exportar el informe"), fallo);
        return;
    }
    AbrirEnEscritorio(fichero);
}

// Finds the template that operation 27 names: an existing file is taken as given, otherwise Valor
// must be a plain name in the report folder. An empty result means none was found.
QString PlantillaPagina(const QString& Valor) {
    const QString propio = os::RutaReal(Valor);
    if (QFileInfo(propio).isFile()) return propio;
    // A bare name of the program's report folder.
    if (!os::EsNombreSeguro(Valor)) return QString();
    const TAplicacion& a = App();
    const QString base = a.DiscoPrograma + a.RutaRaiz + QLatin1Char('\\') + a.Aplicacion + QStringLiteral("\\REPORTS\\") +
                         a.Aplicacion;
    // For application APP and the value "Carta", APP_Carta.fr3 is tried before APPCarta.fr3.
    for (const QString& f : {base + QLatin1Char('_') + Valor + QStringLiteral(".fr3"), base + Valor + QStringLiteral(".fr3")})
        if (os::ExisteRuta(f)) return os::RutaReal(f);
    return QString();
}

// With Valor, appends page Nombre of that template; without it, appends another copy of the
// registered page Nombre. Returns true only when the page was added.
bool AnadirPagina(const QString& Nombre, const QString& Valor) {
    QString plantilla, origen;
    if (!Valor.isEmpty()) {
        plantilla = PlantillaPagina(Valor);
        if (plantilla.isEmpty()) return false;
    } else {
        const TPaginaFastReport* o = Entrada(Nombre);
        if (!o) return false;
        // The table's spelling is used from here on, because Entrada matched the name without
        // regard to case.
        origen = o->Pagina;
    }
    const auto& t = Estado().Paginas;
    // Worked out as Registrar does, with no change to the table in between, so name and number
    // agree: after a last entry with number 1 come "Pagina2" and "P2_".
    const int n = t.empty() ? 1 : t.back().Numero + 1;
    const QString nueva = QStringLiteral("Pagina%1").arg(n), prefijo = QStringLiteral("P%1_").arg(n);
    try {
        if (!X().CopiarPagina(plantilla, plantilla.isEmpty() ? origen : Nombre, nueva, prefijo)) return false;
    } catch (const db::ErrorBD& e) {
        Aviso(QStringLiteral("Error al cargar la página"), e.Mensaje());
        return false;
    }
    // Registered only once the copy exists, so a failed one leaves no entry behind. Anadida must
    // be set for Prefijo and LiberarPaginas to treat the page as appended.
    TPaginaFastReport& p = Registrar(nueva);
    p.Origen = origen;
    p.Anadida = true;
    p.Prefijo = prefijo;
    // The calls that follow fill the appended page.
    if (M().SeleccionarPagina(QString(), nueva)) Estado().Pagina = nueva;
    return true;
}

QString LeerTextoRico(const QString& fichero) {
    QFile f(os::RutaReal(fichero));
    if (!f.open(QIODevice::ReadOnly))
        throw db::ErrorBD(QStringLiteral("No se puede leer el fichero %1: %2").arg(fichero, f.errorString()));
    // The test needs only the start of the file, and Latin-1 turns each byte into one character,
    // so cutting at 64 bytes cannot split a character.
    const QByteArray b = f.readAll();
    // Rich text is 7-bit (its own escapes); a plain text file is UTF-8.
    return ui::EsTextoRtf(QString::fromLatin1(b.left(64))) ? QString::fromLatin1(b) : QString::fromUtf8(b);
}

}  // namespace

// Takes ownership of the engine. One that does not implement TMotorFastReport, or a null pointer,
// is not kept, and the next use creates the canvas engine instead.
void EstablecerMotorFastReport(std::unique_ptr<TMotorModelos> Motor) {
    EstadoFastReport& e = Estado();
    // Read before the move on the next line, after which Motor would hold nothing.
    e.Extension = dynamic_cast<TMotorFastReport*>(Motor.get());
    e.Motor = e.Extension ? std::move(Motor) : nullptr;
    if (!e.Motor) e.Extension = nullptr;
    // Pages and printer belonged to the previous engine's report and mean nothing to the new one.
    e.Pagina.clear();
    e.Paginas.clear();
    e.Impresora.clear();
}

// Creates the canvas engine on first use. The reference is valid until another engine is
// installed.
TMotorModelos& MotorFastReport() {
    EstadoFastReport& e = Estado();
    if (!e.Motor) {
        auto m = std::make_unique<TMotorFastReportLienzo>();
        e.Extension = m.get();
        e.Motor = std::move(m);
    }
    return *e.Motor;
}

// Loads a template by path and hands the message back instead of showing it. No page is current
// afterwards, so operation 0 with a page name has to come before any filling.
bool CargarPlantillaFastReport(const QString& Fichero, QString* Error) {
    try {
        X().CargarPlantilla(Fichero);
        Estado().Pagina.clear();
        Estado().Paginas.clear();
        Estado().Impresora.clear();
        return true;
    } catch (const db::ErrorBD& e) {
        if (Error) *Error = e.Mensaje();
        return false;
    }
}

// This is the live table, not a copy: an output that releases the pages empties it.
const std::vector<TPaginaFastReport>& PaginasFastReport() { return Estado().Paginas; }

// Lets errors pass to the caller instead of showing a message; the appended pages are released in
// that case too. With YaPreparado the pages prepared earlier are exported and Limpiar has no
// effect.
void ExportarPDFFastReport(const QString& Paginas, const QString& Fichero, bool Limpiar, bool YaPreparado) {
    Liberar liberar;
    EleccionPaginas(LeerValoresImpresion(3, Paginas, true).Paginas);
    if (!YaPreparado) X().Preparar(Limpiar);
    X().Exportar(FormatoExportacion::PDF, Fichero);
}

// Runs one numbered operation. The result means something only for those that return it directly,
// such as 16, 21 and 27; the others give false whether they succeed or not, and unknown numbers do
// nothing.
bool ImprimirModeloFastReport(int Tipo, const QString& Nombre, const QString& Valor) {
    TMotorModelos& m = M();
    // The values of an output, read here once.
    const auto valores = [&] { return LeerValoresImpresion(Tipo, Valor, true); };
    switch (Tipo) {
    case 0: AbrirModelo(Nombre, Valor); break;
    case 1:
    case 11:
        if (!m.AsignarMemo(Prefijo() + Nombre, Valor)) Aviso(QStringLiteral("Error en la etiqueta '%1'").arg(Nombre));
        break;
    case 2: CargarGrafico(Nombre, Valor, true); break;
    case 3: {
        // The break out of the handler below also releases the pages, so a failed preparation
        // leaves nothing appended.
        Liberar liberar;
        EleccionPaginas(valores().Paginas);
        try {
            X().Preparar(true);
        } catch (const db::ErrorBD& e) {
            Aviso(QStringLiteral("No se ha podido preparar el informe"), e.Mensaje());
            break;
        }
        // The printer chosen since the template was loaded (the club's card
        // printer), else the workstation's graphic printer.
        X().ImprimirPreparado(Estado().Impresora.isEmpty() ? App().IGrafica : Estado().Impresora);
        break;
    }
    case 4: case 5: case 9: PdfVisor(Tipo, valores()); break;
    case 7: m.AsignarTextosPrefijo(Prefijo() + Nombre, Valor); break;
    case 8:
        try {
            // Only "0" hides the shape; any other value, even an empty one, shows it.
            m.VisibleGrafico(Prefijo() + Nombre, Valor != QLatin1String("0"));
        } catch (const db::ErrorBD&) {
            // A shape the model lacks is left out without a message.
        }
        break;
    case 10: m.Duplex(QString()); break;
    case 12: {
        Liberar liberar;
        PdfCarpeta(valores(), true);
        break;
    }
    case 13: case 14: case 15: case 19: return ImprimirModeloRave(Tipo, Nombre, Valor);
    // The same assignment as operations 1 and 11, but a missing memo is told by the result and not
    // by a message.
    case 16: case 21: return m.AsignarMemo(Prefijo() + Nombre, Valor);
    case 17:
        if (!Valor.isEmpty()) {
            m.ImpresoraInforme(QString(), Valor);
            // Kept here as well as in the report because operation 3 prints to this name.
            Estado().Impresora = Valor;
        }
        break;
    case 18: case 23: Aviso(QStringLiteral("Pendiente modificar funcion FastReport")); break;
    case 20: {
        const int n = ValorEntero(Valor);
        // Zero leaves the count set by the template or by an earlier call.
        if (n != 0) m.Copias(QString(), n);
        break;
    }
    case 22: CargarGrafico(Nombre, Valor, false); break;
    case 24:
        try {
            X().ActivarDatos(Nombre);
        } catch (const db::ErrorBD&) {
            // A data set that is not registered leaves the report with the
            // ones it has: the model prints without it.
        }
        break;
    case 25: ExportarYAbrir(FormatoExportacion::RTF); break;
    case 26: ExportarYAbrir(FormatoExportacion::XLSX); break;
    case 27: return AnadirPagina(Nombre, Valor);
    case 28:
        try {
            // The file is read before the memo is touched, so an unreadable one gives the message
            // and keeps the old text.
            X().AsignarTextoRico(Prefijo() + Nombre, LeerTextoRico(Valor));
        } catch (const db::ErrorBD& e) {
            Aviso(QStringLiteral("No se puede cargar el texto '%1'").arg(Nombre), e.Mensaje());
        }
        break;
    case 29:
        try {
            X().AsignarTextoRico(Prefijo() + Nombre, Valor);
        } catch (const db::ErrorBD&) {
            // Optional text: a model that cannot take it prints without it.
        }
        break;
    case 30:
        // Any value but "0" or "1" is ignored. The page's prefix limits the change to objects of
        // the current page's set, and Nombre is the start of the tag.
        if (Valor == QLatin1String("0") || Valor == QLatin1String("1"))
            X().VisibleEtiqueta(Prefijo(), Nombre, Valor == QLatin1String("1"));
        break;
    // "*" marks the boxes and everything else clears them.
    case 31: X().MarcarCasillas(Prefijo() + Nombre, Valor == QLatin1String("*")); break;
    // Exports what is already prepared, for example by operation 33, and does not render the
    // report again.
    case 32: PdfCarpeta(valores(), false); break;
    case 33: {
        Liberar liberar;
        const ValoresImpresion v = valores();
        EleccionPaginas(v.Paginas);
        try {
            // Prepares without any output. With Conservar the pages are added to those already
            // there, so several templates can be prepared in turn and then put out as one
            // document.
            X().Preparar(!v.Conservar);
        } catch (const db::ErrorBD& e) {
            Aviso(QStringLiteral("No se ha podido preparar el informe"), e.Mensaje());
        }
        break;
    }
    default: break;
    }
    return false;
}

}  // namespace vkt
