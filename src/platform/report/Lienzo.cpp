#include "platform/report/Lienzo.h"

#include <zint.h>

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryFile>
#include <QTextOption>
#include <QtEndian>
#include <array>
#include <cstring>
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
//
// A font whose layout tables substitute no glyph and only kern (kerning is
// off in our fonts) draws a Latin-1 text as the glyph of each character, one
// after the other: such a text is measured by adding the advances of its
// characters, each taken once from the shaper, and its glyphs can be drawn
// without shaping it again.
struct FuenteHecha {
    TFuente Fuente;
    QFont Qt;
    QFontMetricsF Metricas;
    QRawFont Cruda;
    // By Latin-1 character: its glyph (0: not drawn on its own) and advance.
    std::array<quint32, 256> Glifo{};
    std::array<double, 256> Avance{};
};

// The font's layout tables change no glyph and move none but by kerning.
bool SoloGlifosSeguidos(const QRawFont& f) {
    for (const char* aat : {"morx", "mort", "kerx"})
        if (!f.fontTable(aat).isEmpty()) return false;
    // The features of a GSUB or GPOS table: none, or only kerning where
    // kerning is allowed.
    const auto rasgos = [&f](const char* tabla, bool kerningVale) {
        const QByteArray b = f.fontTable(tabla);
        if (b.isEmpty()) return true;
        const auto u16 = [&b](qsizetype o) {
            return o >= 0 && o + 2 <= b.size() ? int(qFromBigEndian<quint16>(b.constData() + o)) : -1;
        };
        const int lista = u16(6);
        const int n = lista > 0 ? u16(lista) : -1;
        if (n < 0 || lista + 2 + 6 * qsizetype(n) > b.size()) return false;
        for (int i = 0; i < n; ++i)
            if (!kerningVale || std::memcmp(b.constData() + lista + 2 + 6 * i, "kern", 4) != 0) return false;
        return true;
    };
    return rasgos("GSUB", false) && rasgos("GPOS", true);
}

// The Latin-1 characters of the font drawn as their own glyph: printable,
// not the soft hyphen, in the font itself, its advance alone the shaper's.
void PrepararGlifos(FuenteHecha& h) {
    h.Cruda = QRawFont::fromFont(h.Qt);
    if (!h.Cruda.isValid() || !SoloGlifosSeguidos(h.Cruda)) return;
    QString juego;
    for (char16_t c = 0x20; c <= 0xFF; ++c)
        if (c < 0x7F || (c >= 0xA0 && c != 0xAD)) juego += QChar(c);
    const QList<quint32> glifos = h.Cruda.glyphIndexesForString(juego);
    if (glifos.size() != juego.size()) return;
    const QList<QPointF> avances = h.Cruda.advancesForGlyphIndexes(glifos);
    QString validos;
    double suma = 0;
    for (qsizetype i = 0; i < juego.size(); ++i) {
        const double a = h.Metricas.horizontalAdvance(juego.mid(i, 1));
        if (glifos[i] == 0 || i >= avances.size() || avances[i].x() != a) continue;
        const char16_t c = juego[i].unicode();
        h.Glifo[c] = glifos[i];
        h.Avance[c] = a;
        validos += juego[i];
        suma += a;
    }
    // Side by side they add up to what the shaper gives the whole run.
    if (h.Metricas.horizontalAdvance(validos) != suma) h.Glifo.fill(0);
}

// The advance of a text made only of characters drawn as their own glyph;
// -1 when it holds any other.
double AvanceSeguido(const FuenteHecha& h, const QString& t) {
    double a = 0;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u > 0xFF || h.Glifo[u] == 0) return -1;
        a += h.Avance[u];
    }
    return a;
}

double Avance(const FuenteHecha& h, const QString& t) {
    const double a = AvanceSeguido(h, t);
    return a >= 0 ? a : h.Metricas.horizontalAdvance(t);
}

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
    hechas.push_back(
        std::make_unique<FuenteHecha>(FuenteHecha{f, q, QFontMetricsF(q, &SuperficieMetricas()), {}, {}, {}}));
    PrepararGlifos(*hechas.back());
    return *(ultima = hechas.back().get());
}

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

// A one-line text element placed by its metrics: where its baseline starts
// and whether it overflows its box (and is clipped to it).
struct Renglon {
    QPointF Origen;
    bool Recorta = false;
};

Renglon ColocarRenglon(const TElemento& e, const FuenteHecha& fuente, const QRectF& r) {
    const QFontMetricsF& m = fuente.Metricas;
    const double ancho =
        e.FuenteMedida == &fuente && e.TextoMedido == e.Texto ? e.AvanceMedido : Avance(fuente, e.Texto);
    double x = r.left();
    if (e.Alin == Alineacion::Derecha) x = r.left() + r.width() - ancho;
    if (e.Alin == Alineacion::Centro) x = r.left() + (r.width() - ancho) / 2;
    return {QPointF(x, r.top() + m.ascent()),
            r.width() > 0 && r.height() > 0 && (ancho > r.width() || m.height() > r.height())};
}

bool EsUnaLinea(const TElemento& e) {
    return e.Tipo == TipoElemento::Texto && !e.AjusteLinea && !e.Texto.contains(QLatin1Char('\n'));
}

// The glyphs of consecutive one-line texts in one font and colour, drawn in
// one go: a PDF then holds one text object for them, not one per text. The
// glyphs stand where drawing each text would put them: at its origin on the
// 1/64 grid text positions are kept in, each after the advance of the one
// before.
class Tanda {
public:
    // Takes the element when it is such a text; false leaves it to be drawn
    // on its own (after Vaciar).
    bool Tomar(QPainter& p, const TElemento& e) {
        if (!e.Visible || e.Fondo.isValid() || e.Texto.isEmpty() || !EsUnaLinea(e)) return false;
        const FuenteHecha& fuente = Fuente(e.Fuente);
        if (AvanceSeguido(fuente, e.Texto) < 0) return false;
        const Renglon l = ColocarRenglon(e, fuente, Caja(e));
        if (l.Recorta) return false;
        if (fuente_ != &fuente || color_ != e.Color) {
            Vaciar(p);
            fuente_ = &fuente;
            color_ = e.Color;
        }
        double x = std::trunc(l.Origen.x() * 64) / 64;
        const double y = std::trunc(l.Origen.y() * 64) / 64;
        for (const QChar c : e.Texto) {
            glifos_.push_back(fuente.Glifo[c.unicode()]);
            posiciones_.push_back(QPointF(x, y));
            x += fuente.Avance[c.unicode()];
        }
        return true;
    }
    void Vaciar(QPainter& p) {
        if (glifos_.isEmpty()) return;
        {
            QGlyphRun g;
            g.setRawFont(fuente_->Cruda);
            g.setGlyphIndexes(glifos_);
            g.setPositions(posiciones_);
            p.setPen(color_);
            p.drawGlyphRun(QPointF(0, 0), g);
        }  // let go of the lists before they are emptied, so they keep their room
        glifos_.clear();
        posiciones_.clear();
    }

private:
    const FuenteHecha* fuente_ = nullptr;
    QColor color_;
    QList<quint32> glifos_;
    QList<QPointF> posiciones_;
};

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
        if (EsUnaLinea(e)) {
            // One line: placed by its metrics, clipped only when it overflows.
            const Renglon l = ColocarRenglon(e, fuente, r);
            if (l.Recorta) {
                p.save();
                p.setClipRect(r);
            }
            p.drawText(l.Origen, e.Texto);
            if (l.Recorta) p.restore();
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

namespace {

// Draws the page; given a Tanda, each run of plain texts goes as one run of
// glyphs.
void DibujarPaginaEn(QPainter& pintor, const TPagina& pagina, double pxPorMm, Tanda* tanda) {
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing, true);
    pintor.setRenderHint(QPainter::TextAntialiasing, true);
    pintor.scale(pxPorMm / kUnidadesPorMm, pxPorMm / kUnidadesPorMm);
    QStringList ocultas;
    for (const TElemento& e : pagina.Elementos)
        if (e.Tipo == TipoElemento::Seccion && !e.Visible) ocultas << e.Nombre;
    for (const TElemento& e : pagina.Elementos) {
        if (!e.Seccion.isEmpty() && ocultas.contains(e.Seccion)) continue;
        if (tanda && tanda->Tomar(pintor, e)) continue;
        if (tanda) tanda->Vaciar(pintor);
        DibujarElemento(pintor, e);
    }
    if (tanda) tanda->Vaciar(pintor);
    pintor.restore();
}

}  // namespace

void DibujarPagina(QPainter& pintor, const TPagina& pagina, double pxPorMm) {
    DibujarPaginaEn(pintor, pagina, pxPorMm, nullptr);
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
    Tanda tanda;
    DibujarPaginaEn(d_->Pintor, pagina, d_->K, &tanda);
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

// ---- pages kept out of memory ----------------------------------------------------

namespace {

// The layout of a page as the store writes it: every element's drawn
// properties (the measure kept for drawing is taken again when drawn).
QDataStream& operator<<(QDataStream& s, const TElemento& e) {
    s << qint32(e.Tipo) << e.Nombre << e.Seccion << e.X << e.Y << e.Ancho << e.Alto << e.Texto << e.Fuente.Familia
      << e.Fuente.Tamano << e.Fuente.Negrita << e.Fuente.Cursiva << qint32(e.Alin) << e.AjusteLinea << e.Grosor
      << e.Color << e.Fondo << e.Visible << e.Jpeg << qint32(e.Simbologia) << e.Datos << e.Hasta << e.Conexion
      << e.AlFinal << e.Formato << !e.Imagen.isNull();
    if (!e.Imagen.isNull()) s << e.Imagen;
    return s;
}

QDataStream& operator>>(QDataStream& s, TElemento& e) {
    qint32 tipo = 0, alin = 0, simbologia = 0;
    bool imagen = false;
    s >> tipo >> e.Nombre >> e.Seccion >> e.X >> e.Y >> e.Ancho >> e.Alto >> e.Texto >> e.Fuente.Familia >>
        e.Fuente.Tamano >> e.Fuente.Negrita >> e.Fuente.Cursiva >> alin >> e.AjusteLinea >> e.Grosor >> e.Color >>
        e.Fondo >> e.Visible >> e.Jpeg >> simbologia >> e.Datos >> e.Hasta >> e.Conexion >> e.AlFinal >> e.Formato >>
        imagen;
    if (imagen) s >> e.Imagen;
    e.Tipo = TipoElemento(tipo);
    e.Alin = Alineacion(alin);
    e.Simbologia = simbologia;
    return s;
}

}  // namespace

struct TPaginasGuardadas::Datos {
    QTemporaryFile Fichero;
    QDataStream Flujo;
};

TPaginasGuardadas::TPaginasGuardadas() : d_(std::make_unique<Datos>()) {
    d_->Fichero.setFileTemplate(QDir::tempPath() + QStringLiteral("/vkt_paginas_XXXXXX"));
    if (!d_->Fichero.open())
        throw db::ErrorBD(QStringLiteral("No se puede crear el fichero de las páginas: %1").arg(d_->Fichero.errorString()));
    d_->Flujo.setDevice(&d_->Fichero);
    d_->Flujo.setVersion(QDataStream::Qt_6_0);
}

TPaginasGuardadas::~TPaginasGuardadas() = default;

void TPaginasGuardadas::Anadir(const TPagina& pagina) {
    const qint64 posicion = d_->Fichero.size();
    if (!d_->Fichero.seek(posicion)) throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero de las páginas"));
    d_->Flujo << pagina.Nombre << pagina.Ancho << pagina.Alto << qint32(pagina.Bandeja) << quint64(pagina.Elementos.size());
    for (const TElemento& e : pagina.Elementos) d_->Flujo << e;
    if (d_->Flujo.status() != QDataStream::Ok || !d_->Fichero.flush())
        throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero de las páginas: %1").arg(d_->Fichero.errorString()));
    posiciones_.push_back(posicion);
}

TPagina TPaginasGuardadas::Leer(int n) const {
    TPagina p;
    if (n < 0 || n >= Numero()) return p;
    QDataStream& s = d_->Flujo;
    if (!d_->Fichero.seek(posiciones_[size_t(n)]))
        throw db::ErrorBD(QStringLiteral("No se puede leer el fichero de las páginas"));
    qint32 bandeja = 0;
    quint64 elementos = 0;
    s >> p.Nombre >> p.Ancho >> p.Alto >> bandeja >> elementos;
    p.Bandeja = bandeja;
    p.Elementos.resize(size_t(elementos));
    for (TElemento& e : p.Elementos) s >> e;
    if (s.status() != QDataStream::Ok) {
        s.resetStatus();
        throw db::ErrorBD(QStringLiteral("No se puede leer el fichero de las páginas"));
    }
    return p;
}

TPagina TDocumento::Pagina(int n) const {
    if (n >= 0 && size_t(n) < Paginas.size()) return Paginas[size_t(n)];
    return Guardadas ? Guardadas->Leer(n - int(Paginas.size())) : TPagina();
}

void EscribirPDF(const TDocumento& documento, const QString& ruta) {
    TEscritorPDF pdf(ruta, documento.Titulo);
    for (const TPagina& p : documento.Paginas) pdf.Pagina(p);
    if (documento.Guardadas)
        for (int i = 0; i < documento.Guardadas->Numero(); ++i) pdf.Pagina(documento.Guardadas->Leer(i));
    pdf.Terminar();
}

void Imprimir(const TDocumento& documento, QPrinter& impresora) {
    QPainter p;
    const int paginas = documento.NumeroPaginas();
    if (paginas == 0) return;
    impresora.setFullPage(true);
    // Each page on paper of its own size (a ticket's height, a label sheet).
    const auto disposicion = [&impresora](const TPagina& pg) {
        const bool h = pg.Horizontal();
        const QSizeF papel = h ? QSizeF(pg.Alto, pg.Ancho) : QSizeF(pg.Ancho, pg.Alto);
        impresora.setPageLayout(QPageLayout(QPageSize(papel, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                                            h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                            QPageLayout::Millimeter));
    };
    TPagina pagina = documento.Pagina(0);
    disposicion(pagina);
    if (!p.begin(&impresora)) throw db::ErrorBD(QStringLiteral("No se puede imprimir en %1").arg(impresora.printerName()));
    const double k = impresora.resolution() / 25.4;
    for (int i = 0; i < paginas; ++i) {
        if (i > 0) {
            pagina = documento.Pagina(i);
            disposicion(pagina);
        }
        if (i > 0 && !impresora.newPage()) {
            p.end();
            throw db::ErrorBD(QStringLiteral("La impresora ha rechazado la página %1").arg(i + 1));
        }
        DibujarPagina(p, pagina, k);
    }
    p.end();
}

double AnchoTexto(const TFuente& fuente, const QString& texto) {
    return Avance(Fuente(fuente), texto) / kUnidadesPorMm;
}

double MedirTexto(TElemento& e) {
    const FuenteHecha& f = Fuente(e.Fuente);
    e.AvanceMedido = Avance(f, e.Texto);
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
