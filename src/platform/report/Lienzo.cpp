#include "platform/report/Lienzo.h"

#include <zint.h>

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QStringList>
#include <QTextOption>
#include <memory>
#include <vector>

#include "platform/db/DataSet.h"

namespace vkt::report {

namespace {

// Everything is drawn in hundredths of a millimetre.
constexpr double kUnidadesPorMm = 100.0;

QFont CrearFuenteQt(const TFuente& f) {
    QFont q(f.Familia);
    // Points to hundredths of a millimetre: 1 pt = 25.4 / 72 mm.
    q.setPixelSize(std::max(1, int(f.Tamano * 25.4 / 72.0 * kUnidadesPorMm + 0.5)));
    q.setBold(f.Negrita);
    q.setItalic(f.Cursiva);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(false);
    return q;
}

// A font of the document with its metrics, made once (the GUI thread is the
// only one that lays out and draws). Fonts are told apart by their fields, no
// text key is built: a listing asks for the font of every cell it places and
// draws, nearly always the one it asked for last.
struct FuenteHecha {
    TFuente Fuente;
    QFont Qt;
    QFontMetricsF Metricas;
};

bool MismaFuente(const TFuente& a, const TFuente& b) {
    return a.Tamano == b.Tamano && a.Negrita == b.Negrita && a.Cursiva == b.Cursiva && a.Familia == b.Familia;
}

const QImage& SuperficieMetricas() {
    static QImage superficie = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(int(1200 / 0.0254));
        i.setDotsPerMeterY(int(1200 / 0.0254));
        return i;
    }();
    return superficie;
}

const FuenteHecha& Fuente(const TFuente& f) {
    static std::vector<std::unique_ptr<FuenteHecha>> hechas;
    static const FuenteHecha* ultima = nullptr;
    if (ultima && MismaFuente(ultima->Fuente, f)) return *ultima;
    for (const auto& h : hechas)
        if (MismaFuente(h->Fuente, f)) return *(ultima = h.get());
    const QFont q = CrearFuenteQt(f);
    hechas.push_back(std::make_unique<FuenteHecha>(FuenteHecha{f, q, QFontMetricsF(q, &SuperficieMetricas())}));
    return *(ultima = hechas.back().get());
}

const QFont& FuenteQt(const TFuente& f) { return Fuente(f).Qt; }

Qt::Alignment AlineacionQt(Alineacion a) {
    switch (a) {
    case Alineacion::Centro: return Qt::AlignHCenter;
    case Alineacion::Derecha: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

const QFontMetricsF& Metricas(const TFuente& f) { return Fuente(f).Metricas; }

QRectF Caja(const TElemento& e) {
    return QRectF(e.X * kUnidadesPorMm, e.Y * kUnidadesPorMm, e.Ancho * kUnidadesPorMm, e.Alto * kUnidadesPorMm);
}

void DibujarElemento(QPainter& p, const TElemento& e) {
    if (!e.Visible) return;
    const QRectF r = Caja(e);
    switch (e.Tipo) {
    case TipoElemento::Texto:
    case TipoElemento::Memo: {
        if (e.Fondo.isValid()) p.fillRect(r, e.Fondo);
        if (e.Texto.isEmpty()) break;
        const FuenteHecha& fuente = Fuente(e.Fuente);
        if (p.font() != fuente.Qt) p.setFont(fuente.Qt);
        p.setPen(e.Color);
        const bool ajusta = e.AjusteLinea || e.Tipo == TipoElemento::Memo;
        if (!ajusta && !e.Texto.contains(QLatin1Char('\n'))) {
            // One line: placed by its metrics, clipped only when it overflows.
            const QFontMetricsF& m = fuente.Metricas;
            const double ancho = e.FuenteMedida == &fuente && e.TextoMedido == e.Texto
                                     ? e.AvanceMedido
                                     : m.horizontalAdvance(e.Texto);
            double x = r.left();
            if (e.Alin == Alineacion::Derecha) x = r.left() + r.width() - ancho;
            if (e.Alin == Alineacion::Centro) x = r.left() + (r.width() - ancho) / 2;
            const bool recorta = r.width() > 0 && r.height() > 0 && (ancho > r.width() || m.height() > r.height());
            if (recorta) {
                p.save();
                p.setClipRect(r);
            }
            p.drawText(QPointF(x, r.top() + m.ascent()), e.Texto);
            if (recorta) p.restore();
            break;
        }
        QTextOption o(AlineacionQt(e.Alin) | Qt::AlignTop);
        o.setWrapMode(QTextOption::WordWrap);
        p.save();
        if (r.width() > 0 && r.height() > 0) p.setClipRect(r);
        p.drawText(r, e.Texto, o);
        p.restore();
        break;
    }
    case TipoElemento::Linea: {
        if (e.Grosor <= 0) break;
        QPen pen(e.Color, e.Grosor * kUnidadesPorMm);
        p.setPen(pen);
        p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left() + r.width(), r.top() + r.height()));
        break;
    }
    case TipoElemento::Caja: {
        if (e.Fondo.isValid()) p.fillRect(r, e.Fondo);
        if (e.Grosor <= 0) break;
        p.setPen(QPen(e.Color, e.Grosor * kUnidadesPorMm));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        break;
    }
    case TipoElemento::Imagen:
        if (!e.Imagen.isNull() && r.width() > 0 && r.height() > 0) {
            // The picture keeps its proportions, centred in its box.
            QSizeF t = QSizeF(e.Imagen.size()).scaled(r.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(r.center() - QPointF(t.width() / 2, t.height() / 2), t), e.Imagen);
        }
        break;
    case TipoElemento::Seccion: break;
    case TipoElemento::CodigoBarras: {
        if (r.width() <= 0 || r.height() <= 0 || e.Texto.isEmpty()) break;
        const QImage img = ImagenCodigoBarras(e.Simbologia, e.Texto);
        if (!img.isNull()) p.drawImage(r, img);
        break;
    }
    }
}

}  // namespace

TElemento* TPagina::Buscar(const QString& nombre) {
    for (TElemento& e : Elementos)
        if (e.Nombre == nombre) return &e;
    return nullptr;
}

const TElemento* TPagina::Buscar(const QString& nombre) const {
    for (const TElemento& e : Elementos)
        if (e.Nombre == nombre) return &e;
    return nullptr;
}

void DibujarPagina(QPainter& pintor, const TPagina& pagina, double pxPorMm) {
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing, true);
    pintor.setRenderHint(QPainter::TextAntialiasing, true);
    pintor.scale(pxPorMm / kUnidadesPorMm, pxPorMm / kUnidadesPorMm);
    QStringList ocultas;
    for (const TElemento& e : pagina.Elementos)
        if (e.Tipo == TipoElemento::Seccion && !e.Visible) ocultas << e.Nombre;
    for (const TElemento& e : pagina.Elementos)
        if (e.Seccion.isEmpty() || !ocultas.contains(e.Seccion)) DibujarElemento(pintor, e);
    pintor.restore();
}

QImage ImagenPagina(const TPagina& pagina, double ppp) {
    const double k = ppp / 25.4;
    QImage img(std::max(1, int(pagina.Ancho * k + 0.5)), std::max(1, int(pagina.Alto * k + 0.5)),
               QImage::Format_RGB32);
    img.setDotsPerMeterX(int(ppp / 0.0254));
    img.setDotsPerMeterY(int(ppp / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    DibujarPagina(p, pagina, k);
    return img;
}

struct TEscritorPDF::Datos {
    QString Ruta;
    QSaveFile Fichero;
    std::unique_ptr<QPdfWriter> Pdf;
    QPainter Pintor;
    double K = 0;
    int Paginas = 0;
    explicit Datos(const QString& ruta) : Ruta(ruta), Fichero(ruta) {}
};

namespace {
QPageLayout DisposicionPDF(const TPagina& pg) {
    return QPageLayout(QPageSize(QSizeF(pg.Ancho, pg.Alto), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}
}  // namespace

TEscritorPDF::TEscritorPDF(const QString& ruta, const QString& titulo) : d_(std::make_unique<Datos>(ruta)) {
    if (!d_->Fichero.open(QIODevice::WriteOnly))
        throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1: %2").arg(ruta, d_->Fichero.errorString()));
    d_->Pdf = std::make_unique<QPdfWriter>(&d_->Fichero);
    d_->Pdf->setResolution(600);
    d_->Pdf->setTitle(titulo);
    d_->Pdf->setCreator(QStringLiteral("VKTGES"));
    d_->K = d_->Pdf->resolution() / 25.4;
}

TEscritorPDF::~TEscritorPDF() {
    if (!d_->Pdf) return;
    if (d_->Pintor.isActive()) d_->Pintor.end();
    d_->Pdf.reset();
    d_->Fichero.cancelWriting();
}

void TEscritorPDF::Pagina(const TPagina& pagina) {
    if (!d_->Pdf) throw db::ErrorBD(QStringLiteral("El fichero %1 ya está terminado").arg(d_->Ruta));
    if (d_->Paginas == 0) {
        d_->Pdf->setPageLayout(DisposicionPDF(pagina));
        if (!d_->Pintor.begin(d_->Pdf.get()))
            throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1").arg(d_->Ruta));
    } else {
        d_->Pdf->setPageLayout(DisposicionPDF(pagina));
        d_->Pdf->newPage();
    }
    ++d_->Paginas;
    DibujarPagina(d_->Pintor, pagina, d_->K);
}

void TEscritorPDF::Terminar() {
    if (!d_->Pdf) return;
    if (d_->Paginas == 0) {
        if (!d_->Pintor.begin(d_->Pdf.get()))
            throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1").arg(d_->Ruta));
        DibujarPagina(d_->Pintor, TPagina(), d_->K);
    }
    d_->Pintor.end();
    d_->Pdf.reset();
    if (!d_->Fichero.commit())
        throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1: %2").arg(d_->Ruta, d_->Fichero.errorString()));
}

void EscribirPDF(const TDocumento& documento, const QString& ruta) {
    TEscritorPDF pdf(ruta, documento.Titulo);
    for (const TPagina& p : documento.Paginas) pdf.Pagina(p);
    pdf.Terminar();
}

void Imprimir(const TDocumento& documento, QPrinter& impresora) {
    QPainter p;
    if (documento.Paginas.empty()) return;
    impresora.setFullPage(true);
    // Each page on paper of its own size (a ticket's height, a label sheet).
    const auto disposicion = [&impresora](const TPagina& pg) {
        const bool h = pg.Horizontal();
        const QSizeF papel = h ? QSizeF(pg.Alto, pg.Ancho) : QSizeF(pg.Ancho, pg.Alto);
        impresora.setPageLayout(QPageLayout(QPageSize(papel, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                                            h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                            QPageLayout::Millimeter));
    };
    disposicion(documento.Paginas.front());
    if (!p.begin(&impresora)) throw db::ErrorBD(QStringLiteral("No se puede imprimir en %1").arg(impresora.printerName()));
    const double k = impresora.resolution() / 25.4;
    for (size_t i = 0; i < documento.Paginas.size(); ++i) {
        if (i > 0) disposicion(documento.Paginas[i]);
        if (i > 0 && !impresora.newPage()) {
            p.end();
            throw db::ErrorBD(QStringLiteral("La impresora ha rechazado la página %1").arg(i + 1));
        }
        DibujarPagina(p, documento.Paginas[i], k);
    }
    p.end();
}

double AnchoTexto(const TFuente& fuente, const QString& texto) {
    return Metricas(fuente).horizontalAdvance(texto) / kUnidadesPorMm;
}

double MedirTexto(TElemento& e) {
    const FuenteHecha& f = Fuente(e.Fuente);
    e.AvanceMedido = f.Metricas.horizontalAdvance(e.Texto);
    e.TextoMedido = e.Texto;
    e.FuenteMedida = &f;
    return e.AvanceMedido / kUnidadesPorMm;
}

double AltoTexto(const TFuente& fuente, double ancho, const QString& texto) {
    if (texto.isEmpty()) return 0;
    const QRectF caja(0, 0, std::max(ancho, 0.01) * kUnidadesPorMm, 1e7);
    return Metricas(fuente).boundingRect(caja, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texto).height() /
           kUnidadesPorMm;
}

QImage ImagenCodigoBarras(int simbologia, const QString& datos, QString* error) {
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    if (!s) return {};
    s->symbology = simbologia;
    s->input_mode = UNICODE_MODE;
    const QByteArray utf8 = datos.toUtf8();
    const int r = ZBarcode_Encode_and_Buffer(s.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
                                             int(utf8.size()), 0);
    if (r >= ZINT_ERROR || !s->bitmap) {
        if (error) *error = QString::fromUtf8(s->errtxt);
        return {};
    }
    QImage img(s->bitmap_width, s->bitmap_height, QImage::Format_RGB32);
    for (int y = 0; y < s->bitmap_height; ++y)
        for (int x = 0; x < s->bitmap_width; ++x) {
            const unsigned char* c = s->bitmap + 3 * (y * s->bitmap_width + x);
            img.setPixel(x, y, qRgb(c[0], c[1], c[2]));
        }
    return img;
}

}  // namespace vkt::report
