/*
 * Lays out a banded report: it walks a dataset and turns bands of cells into positioned elements
 * on pages. Generar compares group keys for each record, prints the footers and headers of the
 * groups that change, then the detail, and adds the record to the totals. Imprimir applies a
 * band's own conditions and resets its totals, while PonerBanda does the placing and breaks the
 * page when the band does not fit. These methods share y_, the height reached on the page in
 * millimetres, and the last page of doc_, so a page must be opened by NuevaPagina before any band
 * is placed. With an output function, a finished page is handed over and dropped instead of being
 * kept in the document.
 */
#include "platform/report/Bandas.h"

#include <cmath>

#include "platform/db/DataSet.h"
#include "platform/os/Regional.h"

namespace vkt::report {

// The pointer goes into Celdas and is valid only while that container is not resized; null when no
// cell has the name, and the first one when several do.
TCelda* TBanda::Buscar(const QString& nombre) {
    for (TCelda& c : Celdas)
        if (c.Nombre == nombre) return &c;
    return nullptr;
}

namespace {

// A real that is exactly some decimal of at most four places, below 1e11 (so
// at most 15 significant digits): the digits 'g' with 15 digits gives, written
// straight with the decimal separator. Empty for any other real (-0 included),
// which takes the general road. The decimal d/10^4 that rounds back to the
// real is the one 15-digit rounding finds, as the real lies within half an
// ulp of it and 15-digit steps are far wider.
QString TextoRealCorto(double d, QChar separador) {
    // The comparison is negated so that NaN, for which it is false, leaves here too.
    if (!(std::fabs(d) < 1e11) || d == 0) return d == 0 && !std::signbit(d) ? QStringLiteral("0") : QString();
    const long long n = std::llround(d * 10000.0);
    // Dividing back shows whether four places were enough: 0.05 gives n = 500 and returns exactly,
    // while 1/3 gives 3333 and 0.3333 is not the same real.
    if (double(n) / 10000.0 != d) return QString();
    unsigned long long a = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    char16_t buf[24];
    // The text is built from the end backwards. The longest one has a sign, 11 digits, the
    // separator and 4 decimals, 17 characters in all.
    int i = 24;
    int frac = int(a % 10000);
    a /= 10000;
    if (frac != 0) {
        // Counts the decimals left after dropping trailing zeros, so leading ones survive: for
        // 0.05 frac goes from 500 to 5 and cifras to 2, which writes "05".
        int cifras = 4;
        while (frac % 10 == 0) {
            frac /= 10;
            --cifras;
        }
        for (int k = 0; k < cifras; ++k) {
            buf[--i] = char16_t(u'0' + frac % 10);
            frac /= 10;
        }
        buf[--i] = separador.unicode();
    }
    // Runs at least once, so a value below 1 gets its "0" before the separator.
    do {
        buf[--i] = char16_t(u'0' + a % 10);
        a /= 10;
    } while (a != 0);
    if (n < 0) buf[--i] = u'-';
    return QString(reinterpret_cast<const QChar*>(buf + i), 24 - i);
}

}  // namespace

QString TextoValorInforme(const QVariant& v) {
    if (db::EsValorNulo(v)) return QString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (std::isnan(d) || std::isinf(d)) return QStringLiteral("0");
        const QChar separador = os::Regional().SeparadorDecimal;
        QString corto = TextoRealCorto(d, separador);
        // A null string, not merely an empty one, is the sign that the short form does not apply.
        if (!corto.isNull()) return corto;
        QString t = QString::number(d, 'g', 15);
        // Exponents are not printed: 0.00001 comes as "1e-05" and is written again as "0.000010",
        // then given the regional separator.
        if (t.contains(QLatin1Char('e'))) t = QString::number(d, 'f', 6);
        t.replace(QLatin1Char('.'), separador);
        return t;
    }
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return db::ValorComoTexto(v);
}

TDocumento TReportBandas::Generar(db::TDataSet* datos) { return Generar(datos, {}); }

TDocumento TReportBandas::Generar(db::TDataSet* datos, const std::function<void(const TPagina&)>& Salida) {
    // Clears salida_ on the way out, also when a callback or the dataset throws, so the function
    // is not kept beyond this call.
    struct Fin {
        TReportBandas* r;
        ~Fin() { r->salida_ = nullptr; }
    } fin{this};
    salida_ = Salida;
    // Column positions belong to one dataset, so those of an earlier run must go.
    indices_.clear();
    doc_ = TDocumento();
    doc_.Titulo = Titulo;
    // Set before the first page opens, because the bands at its top may hold data cells, which
    // read as empty without a dataset.
    datos_ = datos;
    pagina_ = 0;
    elementosPagina_ = 0;
    NuevaPagina();
    std::array<QString, 4> claves;
    bool primero = true;
    if (datos_) {
        // With LecturaUnica the reading starts where the dataset stands, without going back to the
        // first record.
        if (!LecturaUnica) datos_->First();
        for (; !datos_->Eof(); datos_->Next()) {
            // The outermost group whose key changed; 4 means none did. If levels 0 to 2 are active
            // and level 1 changes, corte is 1: the footers print from 3 down to 1, then the
            // headers of 1 and 2, and level 0 stays open.
            int corte = 4;
            for (int l = 0; l < 4; ++l) {
                if (!Grupos[size_t(l)].Activa) continue;
                if (primero || ClaveGrupo(Grupos[size_t(l)]) != claves[size_t(l)]) {
                    corte = l;
                    break;
                }
            }
            // The closing footers print before this record is added, so their totals cover only
            // the group that ends.
            if (!primero)
                for (int l = 3; l >= corte; --l) Imprimir(Pies[size_t(l)]);
            for (int l = corte; l < 4; ++l) {
                TBanda& g = Grupos[size_t(l)];
                if (!g.Activa) continue;
                claves[size_t(l)] = ClaveGrupo(g);
                Imprimir(g);
            }
            // A record refused by AntesDeImprimir is neither printed nor added to the totals,
            // though it has already taken part in the group breaks above.
            if (Detalle.Activa && (!Detalle.AntesDeImprimir || Detalle.AntesDeImprimir())) {
                PonerBanda(Detalle);
                paginaVacia_ = false;
                Acumular();
                if (Detalle.DespuesDeImprimir) Detalle.DespuesDeImprimir();
            }
            primero = false;
        }
    }
    // Still true when no record was read: there is no group to close, and only Resumen follows.
    if (!primero)
        for (int l = 3; l >= 0; --l) Imprimir(Pies[size_t(l)]);
    Imprimir(Resumen);
    CerrarPagina();
    datos_ = nullptr;
    return std::move(doc_);
}

QString TReportBandas::ClaveGrupo(const TBanda& b) const {
    if (b.Clave.size() == 1) return ValorCampo(b.Clave.front());
    QStringList partes;
    for (const QString& campo : b.Clave) partes << ValorCampo(campo);
    // The separator keeps the field limits: "A" with "BC" and "AB" with "C" would otherwise give
    // the same key. A group without fields has a constant key and opens just once.
    return partes.join(QChar(0x1F));
}

// Remembers the position of each field, also a negative one for a missing field, so the name is
// looked up once per run. Callers check datos_ first.
int TReportBandas::IndiceCampo(const QString& campo) const {
    auto it = indices_.constFind(campo);
    if (it == indices_.constEnd()) it = indices_.insert(campo, datos_->IndiceCampo(campo));
    return *it;
}

QString TReportBandas::ValorCampo(const QString& campo) const {
    if (!datos_ || campo.isEmpty()) return QString();
    const int i = IndiceCampo(campo);
    if (i < 0) return QString();
    // When set, TextoCampo replaces the usual conversion, but only for fields the dataset has.
    if (TextoCampo) return TextoCampo(*datos_, campo);
    return TextoValorInforme(datos_->Valor(i));
}

// Adds the current record to the footers of all active levels and to Resumen together. Each cell
// keeps its own total, so resetting an inner group leaves the outer ones alone. Values that are
// not numeric are skipped.
void TReportBandas::Acumular() {
    auto sumar = [this](TBanda& b) {
        if (!b.Activa) return;
        for (TCelda& c : b.Celdas)
            if (c.Clase == ClaseCelda::Suma && !c.SinExpresion && datos_ && IndiceCampo(c.Campo) >= 0) {
                const QVariant v = datos_->Valor(IndiceCampo(c.Campo));
                if (db::EsValorNumerico(v)) c.Acumulado += v.toDouble();
            }
    };
    for (TBanda& p : Pies) sumar(p);
    sumar(Resumen);
}

// The footer's height is kept free: with a page of 297 mm, a bottom margin of 10 and a footer of
// 7, a band may end at 280. The small tolerance lets in a band that fits exactly but for rounding.
bool TReportBandas::Cabe(double alto) const {
    const double pie = PiePagina.Activa ? PiePagina.Alto * kMmPorUnidad : 0;
    return y_ + alto * kMmPorUnidad <= AltoPagina - MargenInferior - pie + 1e-9;
}

void TReportBandas::NuevaPagina() {
    ++pagina_;
    TPagina p;
    p.Nombre = QStringLiteral("Pagina%1").arg(pagina_);
    p.Ancho = AnchoPagina;
    p.Alto = AltoPagina;
    // A page of a listing holds about as many elements as the one before.
    p.Elementos.reserve(elementosPagina_);
    // The page must be in the document before any band is placed, as PonerBanda writes to the last
    // one.
    doc_.Paginas.push_back(std::move(p));
    y_ = MargenSuperior;
    // Bands at the top of the page do not count as content; Imprimir uses this to avoid leaving a
    // page with nothing else on it.
    paginaVacia_ = true;
    if (AlIniciarPagina) AlIniciarPagina(pagina_);
    if (Titulo1.Activa && (pagina_ == 1 || TituloEnTodas)) PonerBanda(Titulo1);
    if (TituloPagina.Activa) PonerBanda(TituloPagina);
    if (Cabecera.Activa) PonerBanda(Cabecera);
}

void TReportBandas::CerrarPagina() {
    if (PiePagina.Activa) {
        // The footer goes to its fixed place at the bottom, however far the page was filled.
        y_ = AltoPagina - MargenInferior - PiePagina.Alto * kMmPorUnidad;
        PonerBanda(PiePagina);
    }
    if (AlTerminarPagina) AlTerminarPagina(pagina_);
    // Read before the page is handed over, since after pop_back it is gone.
    elementosPagina_ = std::max(elementosPagina_, doc_.Paginas.back().Elementos.size());
    if (salida_) {
        salida_(doc_.Paginas.back());
        doc_.Paginas.pop_back();
    }
}

void TReportBandas::Imprimir(TBanda& banda, bool) {
    if (!banda.Activa) return;
    const bool imprime = !banda.AntesDeImprimir || banda.AntesDeImprimir();
    if (imprime) {
        if (banda.NuevaPagina && !paginaVacia_) {
            CerrarPagina();
            NuevaPagina();
        }
        PonerBanda(banda);
        paginaVacia_ = false;
        if (banda.DespuesDeImprimir) banda.DespuesDeImprimir();
    }
    // Runs even when AntesDeImprimir refused the band, so a hidden footer does not carry its total
    // into the next group. It comes after DespuesDeImprimir, which can still read the total.
    for (TCelda& c : banda.Celdas)
        if (c.ReiniciarTrasImprimir) c.Acumulado = 0;
}

void TReportBandas::PonerBanda(TBanda& banda) {
    // These bands skip the fit test because NuevaPagina and CerrarPagina place them: a page break
    // from here would call those methods again from within themselves. Other bands are tested
    // once, and one taller than a page is placed all the same.
    const bool cabecera = &banda == &Titulo1 || &banda == &TituloPagina || &banda == &Cabecera;
    if (&banda != &PiePagina && !cabecera && !Cabe(banda.Alto)) {
        CerrarPagina();
        NuevaPagina();
    }
    // Taken only after a possible page break, which adds a page and may remove one, leaving an
    // earlier reference invalid.
    TPagina& pagina = doc_.Paginas.back();
    const double k = kMmPorUnidad;
    const double anchoUtil = AnchoPagina - MargenIzquierdo - MargenDerecho;
    // The box is added before the cells, so it precedes their elements in the page; a white
    // background needs none.
    if (banda.Fondo.isValid() && banda.Fondo != QColor(Qt::white)) {
        TElemento f;
        f.Tipo = TipoElemento::Caja;
        f.X = MargenIzquierdo;
        f.Y = y_;
        f.Ancho = anchoUtil;
        f.Alto = banda.Alto * k;
        f.Fondo = banda.Fondo;
        f.Grosor = 0;
        pagina.Elementos.push_back(std::move(f));
    }
    for (TCelda& c : banda.Celdas) {
        TElemento e;
        e.Nombre = c.Nombre;
        e.X = MargenIzquierdo + c.Izquierda * k;
        e.Y = y_ + c.Arriba * k;
        e.Fuente = c.FuentePropia ? c.Fuente : banda.Fuente;
        // Lines and images are finished here and do not reach AlImprimirCelda.
        switch (c.Clase) {
        case ClaseCelda::Linea:
            e.Tipo = TipoElemento::Linea;
            e.Ancho = c.Ancho * k;
            e.Alto = 0;
            e.Grosor = 0.2;
            if (c.Activa) pagina.Elementos.push_back(std::move(e));
            continue;
        case ClaseCelda::Imagen:
            e.Tipo = TipoElemento::Imagen;
            e.Ancho = c.Ancho * k;
            e.Alto = c.Alto * k;
            e.Imagen = c.Imagen;
            if (c.Activa) pagina.Elementos.push_back(std::move(e));
            continue;
        default: break;
        }
        QString valor;
        switch (c.Clase) {
        case ClaseCelda::Etiqueta: valor = c.Texto; break;
        case ClaseCelda::Dato: valor = ValorCampo(c.Campo); break;
        case ClaseCelda::Suma: valor = c.SinExpresion ? QString() : TextoValorInforme(c.Acumulado); break;
        default: break;
        }
        // The callback may change the text or switch the cell off, so the checks come after it.
        if (AlImprimirCelda) AlImprimirCelda(c, valor);
        if (!c.Activa || valor.isEmpty() || (!c.AutoAjuste && c.Ancho <= 0)) continue;
        e.Tipo = TipoElemento::Texto;
        e.Texto = valor;
        e.Alin = c.Alin;
        e.AjusteLinea = c.AjusteLinea && !c.AutoAjuste;
        // A cell without height takes what is left of the band: at 5 in a band of 20 it gets 15,
        // and never less than 1.
        const double alto = c.Alto > 0 ? c.Alto : std::max(banda.Alto - c.Arriba, 1.0);
        e.Alto = alto * k;
        if (c.AutoAjuste) {
            // Measured once the text and font are in the element. For right alignment Izquierda is
            // the right edge: at 100 mm with a measured 19.5, the width is 20 and the text starts
            // at 80.
            e.Ancho = MedirTexto(e) + 0.5;
            if (c.Alin == Alineacion::Derecha) e.X -= e.Ancho;
        } else {
            e.Ancho = c.Ancho * k;
        }
        // A text must fit the line it is printed on.
        e.Alto = std::max(e.Alto, e.Fuente.Tamano * 25.4 / 72.0 * 1.2);
        pagina.Elementos.push_back(std::move(e));
    }
    // Moves on by the band's full height, even if none of its cells printed.
    y_ += banda.Alto * k;
}

}  // namespace vkt::report
