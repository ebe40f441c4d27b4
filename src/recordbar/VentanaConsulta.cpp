/*
 * Shows a modal list of the records of a data file, or of a data set handed in, lets the user
 * reorder, search by typing and filter it, and hands back the key of the row picked. The window's
 * constructor builds the widgets and calls Cargar, which turns the field list into columns, picks
 * the source of the rows and sizes the window; later changes of order or filter end in Mostrar.
 * Rows take one of two roads, fixed in Cargar by paginas_: blocks read from the engine as needed,
 * or a copy in memory, base_, ordered through vista_. A filter leaves row positions of base_ on
 * the memory road and a table of its own, filtro_, on the paged one. The grid works on objects
 * this window owns, so the order in which they are attached, replaced and freed matters.
 */
#include "recordbar/VentanaConsulta.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <utility>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <limits>
#include <list>
#include <map>
#include <set>

#include "app/Aplicacion.h"
#include "controls/Paneles.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "platform/db/Consulta.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Busqueda.h"

namespace vkt {

// Called by Execute once the window is built and before its modal loop starts; when empty, that
// step is skipped.
std::function<void(TVentanaConsulta&)> TFormularioConsulta::AlMostrar;

namespace {

// Items of the field list past this number are ignored.
constexpr int kMaxColumnas = 20;
constexpr int kMaxBusquedas = 20;
// The most rows a filter keeps; one more qualifying row raises the warning that the list is
// incomplete.
constexpr int kLimiteFiltro = 250;
// Stands between two conditions passed on as one string; Unir and Cargar put it there.
const QChar kSeparador(0x00FF);

// The default width of a text column from its length in the catalogue. It is 0 for an unknown
// length or one of 300 or more, and a column of width 0 is hidden, so such a field needs a width
// in the field list.
int AnchoTexto(int lon) {
    if (lon >= 1 && lon <= 3) return 40;
    if (lon >= 4 && lon <= 10) return 100;
    if (lon >= 11 && lon <= 20) return 120;
    if (lon >= 21 && lon <= 30) return 200;
    if (lon >= 31 && lon <= 299) return 260;
    return 0;
}

// Gives the fields of a data set the type numbers that the catalogue uses, so that
// DefinirColumnasConsulta has one switch for both. Types that give 0 get no default width.
int TipoDeCopia(db::TipoDato t) {
    switch (t) {
    case db::TipoDato::Texto:
    case db::TipoDato::Memo: return 1;
    case db::TipoDato::Entero:
    case db::TipoDato::EnteroLargo: return 2;
    case db::TipoDato::Real:
    case db::TipoDato::Decimal: return 14;
    default: return 0;
    }
}

QString TextoValor(const QVariant& v) { return (v.isValid() && !v.isNull()) ? v.toString() : QString(); }

// A numeric zero counts as no key, like a null or an empty text. Cargar then adds no condition on
// the first key, and Execute hands back no code.
bool ClaveVacia(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    if (db::EsValorNumerico(v)) return v.toDouble() == 0;
    return v.toString().isEmpty();
}


// Whether a row of Datos (walked by the caller) holds every text in the
// values of the fields at Indices.
bool FilaConTextos(const db::TDataSet& Datos, const std::vector<int>& Indices, const QStringList& Textos) {
    // The values are put in capitals once per row, so the comparison ignores case. Each text may
    // be found in a different column: "ACERO" in one and "12" in another is a match. With no texts
    // every row qualifies; a field the data lacks (index -1) is passed over.
    QStringList valores;
    for (int i : Indices)
        if (i >= 0) valores << TextoValor(Datos.Valor(i)).toUpper();
    for (const QString& t : Textos) {
        const QString buscado = t.toUpper();
        bool esta = false;
        for (const QString& v : valores)
            if (v.contains(buscado)) {
                esta = true;
                break;
            }
        if (!esta) return false;
    }
    return true;
}

// An empty side drops out, so the result has no leading or trailing separator.
QString Unir(const QString& a, const QString& b) { return a.isEmpty() ? b : b.isEmpty() ? a : a + kSeparador + b; }

// A value as a literal of a condition.
QString Literal(const QVariant& v) {
    if (db::EsValorNumerico(v)) {
        // A whole number is written without decimals, 12.0 as "12"; any other gets 17 significant
        // digits, enough for a double to read back as the same number, which matters when
        // BuscarEnPaginas counts the values below it.
        const double d = v.toDouble();
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d, 'g', 17);
    }
    return TextoCondicion(v.toString());
}

// Column types whose values are numbers, and texts.
bool TipoNumero(int tipo) { return tipo == 2 || tipo == 3 || tipo == 6 || tipo == 13 || tipo == 14; }
// Types 0 and 4 are in neither group; one column of such a type makes FiltrarPaginas leave the
// whole test to FilaConTextos.
bool TipoTexto(int tipo) { return tipo == 1 || tipo == 5; }

}  // namespace

// The rows of a data file in one order, read from the engine a block at a
// time as the grid draws them; only the last blocks drawn are kept.
class TFilasConsulta : public TFuenteFilas {
public:
    // Also the unit of position: block b holds the rows from b * 100 to b * 100 + 99.
    static constexpr int kBloque = 100;
    static constexpr size_t kBloquesGuardados = 6;

    TFilasConsulta(int Fichero, QString Campos, QString Condicion, QString Orden, int Opciones,
                   QStringList Columnas)
        : fichero_(Fichero), campos_(std::move(Campos)), condicion_(std::move(Condicion)),
          orden_(std::move(Orden)), opciones_(Opciones), columnas_(std::move(Columnas)) {
        // The first block is read here with errors thrown, so a query the engine refuses shows up
        // before the grid is given this source.
        Bloque(0, true);
    }
    // The rows known so far, not the total; it grows as further blocks are read.
    int Filas() const override { return conocidas_; }
    bool HayMas() const override { return !fin_; }
    void LeerMas() override {
        // While more rows may follow, conocidas_ is a multiple of kBloque, so the division gives
        // the block after the last known row: 200 known rows ask for block 2.
        if (!fin_) Bloque(conocidas_ / kBloque, false);
    }
    QVariant Valor(int Fila, int Columna) override {
        if (Fila < 0 || Fila >= conocidas_ || Columna < 0 || Columna >= columnas_.size()) return {};
        // Row 250 is place 50 of block 2. A block that was dropped is read again, and may come
        // back with fewer rows than before, hence the check of f against its size.
        const std::vector<std::vector<QVariant>>& b = Bloque(Fila / kBloque, false);
        const size_t f = size_t(Fila % kBloque);
        return f < b.size() ? b[f][size_t(Columna)] : QVariant();
    }
    // Learns of the rows up to Fila (read from the engine); false when the
    // order has no such row.
    bool Asegurar(int Fila) {
        if (Fila < 0) return false;
        // Jumps straight to the block of Fila without reading those between: for row 730 it reads
        // block 7 and, if that is full, 800 rows become known. The skipped blocks are read when
        // their rows are asked for.
        if (Fila >= conocidas_) Bloque(Fila / kBloque, false);
        return Fila < conocidas_;
    }
    const QString& Orden() const { return orden_; }

private:
    // The block b, read when it is not kept; Lanzar: an engine error is
    // thrown, otherwise the block is empty (a grid being drawn cannot stop).
    const std::vector<std::vector<QVariant>>& Bloque(int b, bool Lanzar) {
        // The reference returned points into bloques_ and holds until a later call drops that
        // block, so callers use it at once.
        auto i = bloques_.find(b);
        if (i != bloques_.end()) {
            // A block used again goes to the front, which keeps the least recently used one at the
            // back for removal.
            usados_.remove(b);
            usados_.push_front(b);
            return i->second;
        }
        // Rows are gathered in a local, so an error thrown on leaves bloques_, usados_ and the
        // counters as they were.
        std::vector<std::vector<QVariant>> filas;
        try {
            std::unique_ptr<db::TDataSet> q =
                AbrirPaginaFichero(fichero_, orden_, campos_, condicion_, opciones_, b * kBloque, kBloque);
            std::vector<int> indices;
            // True when the data set has exactly the grid's columns in the same positions.
            // Otherwise, or when it is not a TConsulta, the loop below picks each value by its
            // index.
            bool mismas = q->FieldCount() == int(columnas_.size());
            for (const QString& c : columnas_) {
                indices.push_back(q->IndiceCampo(c));
                mismas = mismas && indices.back() == int(indices.size()) - 1;
            }
            // The fields read are the grid's, in its order: the rows are taken whole.
            auto* consulta = mismas ? dynamic_cast<db::TConsulta*>(q.get()) : nullptr;
            if (consulta) filas = consulta->TomarFilas();
            for (; !consulta && !q->Eof(); q->Next()) {
                std::vector<QVariant> fila;
                fila.reserve(indices.size());
                // A column without a field gets a null value, so the ones after it keep their
                // places.
                for (int k : indices) fila.push_back(k >= 0 ? q->Valor(k) : QVariant());
                filas.push_back(std::move(fila));
            }
        } catch (const db::ErrorBD&) {
            if (Lanzar) throw;
        }
        // A short block is the last one.
        const int n = int(filas.size());
        // Reading an earlier block again must not shrink the count, hence the maximum.
        if (n > 0) conocidas_ = std::max(conocidas_, b * kBloque + n);
        // The second test keeps an earlier block that comes back short from ending the list: 90
        // rows in block 0 when 300 are known leave fin_ as it was.
        if (n < kBloque && b * kBloque + n >= conocidas_) fin_ = true;
        // Room is made before the new block goes in, so the new one cannot be the one dropped.
        // usados_ and bloques_ hold the same block numbers at all times outside this step.
        while (bloques_.size() >= kBloquesGuardados) {
            bloques_.erase(usados_.back());
            usados_.pop_back();
        }
        usados_.push_front(b);
        return bloques_.emplace(b, std::move(filas)).first->second;
    }

    int fichero_;
    QString campos_, condicion_, orden_;
    int opciones_;
    QStringList columnas_;  // the grid's fields, by column
    // One past the highest row seen.
    int conocidas_ = 0;
    bool fin_ = false;
    std::map<int, std::vector<std::vector<QVariant>>> bloques_;
    std::list<int> usados_;  // the blocks kept, last used first
};

namespace {
}  // namespace

// Reads items of the form FIELD(width/caption), separated by commas. "NOMBRE(200/Alta/Baja)" gives
// the field NOMBRE, width 200 and caption "Alta/Baja", since what follows the first part is joined
// again; a comma inside a caption would split the item. The type comes from Copia when there is
// one, otherwise from the catalogue, and it decides the default width, the alignment and how
// typing searches the column.
DefinicionColumnasConsulta DefinirColumnasConsulta(const QString& Campos,
                                                   const std::vector<CampoCatalogoConsulta>& Catalogo,
                                                   const db::TDataSet* Copia) {
    DefinicionColumnasConsulta d;
    QStringList formatos;
    const QStringList items = Campos.split(',', Qt::SkipEmptyParts);
    for (int i = 0; i < items.size() && i < kMaxColumnas; ++i) {
        const QString item = items[i].trimmed();
        ColumnaConsulta c;
        c.Campo = item.section('(', 0, 0).trimmed();
        int pedido = 0;
        QString titulo;
        if (item.contains('(')) {
            QString dentro = item.section('(', 1);
            if (dentro.endsWith(')')) dentro.chop(1);
            const QStringList partes = dentro.split('/', Qt::SkipEmptyParts);
            // Empty parts are skipped, so "/Alta" counts as a single item: its width reads as 0
            // and its caption stays empty, to be filled from the catalogue if the field is there.
            if (partes.size() >= 2) {
                pedido = partes[0].trimmed().toInt();
                titulo = partes.mid(1).join('/');
            } else {
                // A single item: the whole part is the width ("1/" is 1).
                pedido = dentro.trimmed().toInt();  // "1/" is not a number: 0
            }
        }
        int lon = 0;
        if (Copia) {
            // A data set gives neither a length nor a caption, so lon stays 0 and a text column
            // taken from it is hidden unless the field list sets its width.
            const int k = Copia->IndiceCampo(c.Campo);
            if (k >= 0) c.Tipo = TipoDeCopia(Copia->Campo(k).Tipo);
        } else {
            for (const CampoCatalogoConsulta& f : Catalogo) {
                if (f.Cam.compare(c.Campo, Qt::CaseInsensitive) != 0) continue;
                c.Tipo = f.Tip;
                lon = f.Lon;
                // A caption in the field list wins over the catalogue's.
                if (titulo.isEmpty()) titulo = f.Eti;
                break;
            }
        }
        c.Titulo = titulo;
        int porDefecto = 0;
        // TipoBusqueda governs TeclearCaracter: 1 searches by text, 2 and 5 accept digits alone, 3
        // and 4 take no typing.
        switch (c.Tipo) {
        case 0: break;
        case 1: porDefecto = AnchoTexto(lon); c.TipoBusqueda = 1; break;
        case 2:
        case 6: porDefecto = 50; c.TipoBusqueda = 2; c.CentrarTitulo = true; break;
        case 3: porDefecto = 100; c.TipoBusqueda = 3; c.CentrarTitulo = true; break;
        case 4:
            porDefecto = 100; c.TipoBusqueda = 4; c.CentrarTitulo = true;
            // Formats are pairs of column index and letter in one comma list, such as "2,F,4,M".
            // The index i is also the place in d.Columnas, because each item read adds one column.
            formatos << QString::number(i) << QStringLiteral("F");
            break;
        case 5: porDefecto = 40; c.TipoBusqueda = 1; c.CentrarCeldas = true; break;
        case 13: porDefecto = 100; c.TipoBusqueda = 4; c.CentrarTitulo = true; break;
        case 14:
            porDefecto = 100; c.TipoBusqueda = 5; c.CentrarTitulo = true;
            formatos << QString::number(i) << QStringLiteral("M");
            break;
        default: break;
        }
        // A positive width is taken as asked, -1 hides the column, and 0 or none falls back to the
        // default of the type. Type 0 has no default, so without a width it is hidden.
        if (c.Tipo == 0) c.Ancho = pedido == -1 ? 0 : pedido;
        else if (pedido > 0) c.Ancho = pedido;
        else if (pedido < 0) c.Ancho = 0;
        else c.Ancho = porDefecto;
        // Counts the widths before captions are measured; Cargar adds what the captions widen.
        d.Anchura += c.Ancho;
        d.Columnas.push_back(c);
    }
    d.Formatos = formatos.join(',');
    d.Anchura += 40;
    return d;
}

// Gives an empty catalogue for file numbers from 1000 up, for the program named here, or when no
// catalogue is loaded. The columns then have type 0 and depend on the widths and captions of the
// field list.
std::vector<CampoCatalogoConsulta> LeerCatalogoConsulta(const TAplicacion& App, int Fichero) {
    std::vector<CampoCatalogoConsulta> filas;
    if (Fichero >= 1000 || App.Aplicacion == QLatin1String("VKTUTIL") || !App.CDSCampos) return filas;
    std::unique_ptr<db::TTablaMemoria> q = AbrirConsultaMemoria(*App.CDSCampos, QStringLiteral("FIC;CAM"), QString(),
                                                                QStringLiteral("FIC=") + QString::number(Fichero));
    for (q->First(); !q->Eof() && filas.size() < 300; q->Next())
        filas.push_back({q->Texto(QStringLiteral("CAM")).trimmed(), q->Entero(QStringLiteral("TIP")),
                         q->Entero(QStringLiteral("LON")), q->Texto(QStringLiteral("ETI")).trimmed()});
    return filas;
}

// A height other than 0 or 1000 is returned as given; 1000 asks for the full height, and 0 fits
// the rows on desktop storage. On a screen 768 high, 5 rows give 300, 24 rows give 19 * 24 + 75 =
// 531 without a scroll bar, and 25 rows give 532 with one.
int AlturaVentanaConsulta(int AlturaGrid, bool Escritorio, int Filas, int AlturaPantalla, bool& SinBarra) {
    SinBarra = false;
    if (AlturaGrid != 0 && AlturaGrid != 1000) return AlturaGrid;
    const bool ajustada = Escritorio && AlturaGrid == 0;
    if (ajustada && Filas <= 9) {
        SinBarra = true;
        return 300;
    }
    int limite = 24, completa = 532;
    if (AlturaPantalla > 1000) limite = 49, completa = 950;
    else if (AlturaPantalla > 800) limite = 34, completa = 694;
    if (ajustada && Filas <= limite) {
        SinBarra = true;
        return 19 * Filas + 75;
    }
    return completa;
}

// Returns positions counted from the first row, not keys. Mostrar walks base_ in the same order to
// turn them back into rows, so base_ must stay unchanged in between. The walk moves the cursor of
// Datos.
std::vector<int> FilasFiltradas(db::TDataSet& Datos, const QStringList& Campos, const QStringList& Textos,
                                int Limite, bool& Limitado) {
    std::vector<int> filas;
    Limitado = false;
    std::vector<int> indices;
    for (const QString& c : Campos) indices.push_back(Datos.IndiceCampo(c));
    int n = 0;
    for (Datos.First(); !Datos.Eof(); Datos.Next(), ++n) {
        if (!FilaConTextos(Datos, indices, Textos)) continue;
        // Tested after a row has qualified, so exactly Limite matches do not set Limitado; the
        // next one does.
        if (int(filas.size()) >= Limite) {
            Limitado = true;
            break;
        }
        filas.push_back(n);
    }
    return filas;
}

// ---- the window ----

TVentanaConsulta::TVentanaConsulta(DatosVentanaConsulta& Datos, QWidget* padre) : QDialog(padre), datos_(Datos) {
    setWindowTitle(QStringLiteral("Localización de registros"));
    resize(454, 473);
    TableroBusqueda = new TTablero(this);
    TableroBusqueda->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const auto imagen = [this](const char* nombre, int x, const QString& ayuda) {
        auto* l = new QLabel(TableroBusqueda);
        l->setGeometry(x, 2, 28, 28);
        l->setPixmap(QPixmap(QStringLiteral(":/imagenes/%1.png").arg(QLatin1String(nombre))));
        l->setScaledContents(true);
        l->setToolTip(ayuda);
        l->setCursor(Qt::PointingHandCursor);
        // A QLabel has no click signal, so its mouse releases are caught in eventFilter.
        l->installEventFilter(this);
        return l;
    };
    ImagenFiltrar = imagen("FILTRAR", 2, QStringLiteral("Filtrado de datos (F12)"));
    ImagenRestaurar = imagen("RESTAURAR", 30, QStringLiteral("Eliminar Filtrado de Datos"));
    ImagenInsertar = imagen("INSERTAR", 61, QStringLiteral("Insertar Nuevo Registro (Ins)"));
    TablaDatos = new TTabla(this);
    TablaDatos->AplicarEstilo(0xA5CD9C);
    QFont f = TablaDatos->font();
    f.setBold(true);
    TablaDatos->setFont(f);
    // Lets eventFilter see the keys before the grid uses them, for instance the left and right
    // arrows.
    TablaDatos->installEventFilter(this);
    TablaDatos->Descendente = Datos.Descendente;
    TablaDatos->Tactil = Datos.Tactil;
    // A single click already picks the row and closes the window.
    connect(TablaDatos, &QTableView::clicked, this, [this](const QModelIndex& i) { Elegir(i.row()); });
    Timer1.setInterval(2000);
    // Two seconds after the last key the typed text is forgotten, and the next key starts a new
    // search.
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [this] { CadenaCaracteres.clear(); });

    if (Datos.SinBusqueda) TableroBusqueda->hide();
    if (Datos.FichaAcceso == 0) ImagenInsertar->hide();
    ImagenRestaurar->hide();
    // Comes last because it fills the grid created above and uses its settings. A db::ErrorBD
    // leaves the constructor and is reported by Execute.
    Cargar();
}

TVentanaConsulta::~TVentanaConsulta() = default;

// The steps depend on each other: the keys and column definitions decide the fields to read, the
// fields decide the source, the grid needs its columns before it is filled, and the height needs
// the number of rows.
void TVentanaConsulta::Cargar() {
    const TAplicacion* app = datos_.Aplicacion ? datos_.Aplicacion : ObtenerAplicacion();
    // Key fields returned.
    claves_.clear();
    if (!datos_.CampoClavePrimera.isEmpty()) claves_ << datos_.CampoClavePrimera;
    if (!datos_.CampoClaveSegunda.isEmpty()) claves_ << datos_.CampoClaveSegunda;

    const std::vector<CampoCatalogoConsulta> catalogo =
        (!datos_.FicheroDataSet && app) ? LeerCatalogoConsulta(*app, datos_.Fichero)
                                        : std::vector<CampoCatalogoConsulta>{};
    Definicion = DefinirColumnasConsulta(datos_.Campos, catalogo, datos_.FicheroDataSet);
    QStringList campos;
    for (const ColumnaConsulta& c : Definicion.Columnas) campos << c.Campo;
    // Keys that are not listed are read all the same, since Elegir takes the key from the row.
    for (const QString& k : claves_)
        if (!campos.contains(k, Qt::CaseInsensitive)) campos << k;

    // The base condition, and the first key when the listed code is the second.
    QString condicion = datos_.Filtro;
    // Applies when the list is of second keys within a first one already entered, such as the
    // items of one group. A data set handed in is narrowed by Filtro alone.
    if (!datos_.CampoClaveSegunda.isEmpty() && !datos_.FicheroDataSet && !ClaveVacia(datos_.ValorPrimero)) {
        const QVariant& v = datos_.ValorPrimero;
        // Quotes inside a text are doubled so that the literal does not end early: L'H becomes
        // 'L''H'.
        const QString literal = db::EsValorNumerico(v) ? QString::number(v.toLongLong())
                                                   : QStringLiteral("'") + v.toString().replace("'", "''") + "'";
        const QString c = datos_.CampoClavePrimera + QStringLiteral("=") + literal;
        condicion = condicion.isEmpty() ? c : condicion + kSeparador + c;
    }
    const QString orden = Definicion.Columnas.empty() ? QString() : Definicion.Columnas.front().Campo;
    campos_ = campos;
    condicion_ = condicion;
    // Paging needs a named order to give each row a place, so a list without columns is read whole
    // into memory instead.
    paginas_ = !datos_.FicheroDataSet && !orden.isEmpty() && FicheroPaginable(datos_.Fichero);
    if (datos_.FicheroDataSet) {
        base_ = CopiarATablaMemoria(*datos_.FicheroDataSet, datos_.Filtro);
    } else if (!paginas_) {
        std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(datos_.Fichero, orden, campos.join(','), condicion);
        // Thrown as an engine error so that Execute reports it like the others.
        if (!q) throw db::ErrorBD(QStringLiteral("No se puede consultar el fichero %1").arg(datos_.Fichero));
        base_ = CopiarATablaMemoria(*q, QString());
    }

    TablaDatos->BorrarColumnas();
    // A shown column is at least as wide as its caption, which is never cut;
    // the window grows by what its columns grew.
    int ensanche = 0;
    for (const ColumnaConsulta& c : Definicion.Columnas) {
        const int ancho = c.Ancho > 0 ? TablaDatos->AnchoConTitulo(c.Ancho, c.Titulo) : c.Ancho;
        ensanche += ancho - c.Ancho;
        TColumn& col = TablaDatos->AnadirColumna(c.Campo, c.Titulo, ancho, c.CentrarCeldas ? taCenter : taLeftJustify);
        col.ColorTitulo = 0x800000;
    }
    // Keys not shown go after the defined columns, so index i of Definicion.Columnas is also
    // column i of the grid; the type-ahead and the ordering rely on that.
    for (const QString& k : claves_) {
        bool esta = false;
        for (const ColumnaConsulta& c : Definicion.Columnas) esta = esta || c.Campo.compare(k, Qt::CaseInsensitive) == 0;
        if (!esta) TablaDatos->AnadirColumna(k, QString(), 0);
    }
    // Formats given by the caller replace the derived ones entirely.
    TablaDatos->Columnas = datos_.Formatos.isEmpty() ? Definicion.Formatos : datos_.Formatos;
    for (int i = 0; i < int(Definicion.Columnas.size()); ++i)
        TablaDatos->setColumnHidden(i, Definicion.Columnas[size_t(i)].Ancho == 0);
    for (int i = int(Definicion.Columnas.size()); i < int(TablaDatos->Columns().size()); ++i)
        TablaDatos->setColumnHidden(i, true);
    // Fills the grid through Mostrar. It has to follow the adding of columns, whose field names
    // MostrarPaginas reads from the grid, and precede the call to NumeroFilas below.
    SituarColumnaOrden(datos_.Columna);

    // Width and height. The storage kinds differ here: a desktop table
    // knows its number of rows at once, so its window fits a short file;
    // a database's is always the full height.
    setFixedWidth(Definicion.Anchura + ensanche);
    const bool escritorio = app && app->MotorDatos() == MfParadox;
    bool sinBarra = false;
    const int altura = AlturaVentanaConsulta(0, escritorio, escritorio ? NumeroFilas() : 0,
                                             app ? app->AlturaPantalla : 0, sinBarra);
    SiBarra = !sinBarra;
    // With the height fitted to the rows there is no scroll bar, and the window is 22 narrower;
    // the fixed height of 300 keeps the full width.
    if (sinBarra && altura != 300) setFixedWidth(Definicion.Anchura + ensanche - 22);
    setFixedHeight(altura);
    const int arriba = datos_.SinBusqueda ? 0 : 32;
    TableroBusqueda->setGeometry(0, 0, width(), 32);
    TablaDatos->setGeometry(0, arriba, width(), height() - arriba);
}

// The order of a paged file: the column, then the first column and the keys,
// so that every row has one place.
void TVentanaConsulta::MostrarPaginas() {
    // ColumnaActual must be a valid index here; Mostrar checks it first.
    const QString campo = Definicion.Columnas[size_t(ColumnaActual)].Campo;
    QStringList orden{campo};
    // A field already present is not repeated: ordering by NOMBRE with CODIGO as both first column
    // and key gives "NOMBRE,CODIGO".
    for (const QString& c : QStringList{Definicion.Columnas.front().Campo} + claves_)
        if (!orden.contains(c, Qt::CaseInsensitive)) orden << c;
    QStringList columnas;
    for (const TColumn& c : TablaDatos->Columns()) columnas << c.FieldName;
    // The rows shown stay until the new order has its first screen.
    auto nueva = std::make_unique<TFilasConsulta>(datos_.Fichero, campos_.join(','), condicion_, orden.join(','),
                                                  datos_.Descendente ? ocDescendente : 0, columnas);
    TablaDatos->ColumnaOrdenacion = ColumnaActual;
    // The grid gets the new source before the move below frees the old one. If building the new
    // source threw, this point is not reached and the old list goes on working.
    TablaDatos->SetFuente(nueva.get());
    fuente_ = std::move(nueva);
    vista_.reset();
    if (NumeroFilas() > 0) TablaDatos->selectRow(0);
}

// Fills the grid again from the current order and filter. The paged road without a filter goes to
// MostrarPaginas; the rest is shown from a table in memory, which is filtro_ for a filtered paged
// file, base_ when there is no filter, or a copy of the qualifying rows of base_.
void TVentanaConsulta::Mostrar() {
    if (paginas_ && !filtrado_ && ColumnaActual < int(Definicion.Columnas.size())) {
        try {
            MostrarPaginas();
        } catch (const db::ErrorBD& e) {
            // On opening the caller tells; later the list stays empty.
            if (isVisible()) ui::Avisos().Aviso(QStringLiteral("No se puede consultar el fichero"), e.Mensaje());
            else throw;
        }
        return;
    }
    if (paginas_) TablaDatos->SetFuente(nullptr);
    db::TTablaMemoria* fuente = paginas_ ? filtro_.get() : base_.get();
    if (!fuente) return;
    std::unique_ptr<db::TTablaMemoria> filtrada;
    if (filtrado_ && !paginas_) {
        // Only the rows that qualify are copied.
        filtrada = std::make_unique<db::TTablaMemoria>();
        filtrada->CopiarEstructura(*base_);
        filtrada->CrearTabla();
        filtrada->Open();
        // n counts the rows just as FilasFiltradas did, so both give a row the same number.
        const std::set<int> quedan(filtradas_.begin(), filtradas_.end());
        int n = 0;
        for (base_->First(); !base_->Eof(); base_->Next(), ++n) {
            if (!quedan.count(n)) continue;
            QVariantList valores;
            for (int k = 0; k < base_->FieldCount(); ++k) valores << base_->Valor(k);
            filtrada->AnadirFila(valores);
        }
        fuente = filtrada.get();
    }
    const QString campo = ColumnaActual < int(Definicion.Columnas.size())
                              ? Definicion.Columnas[size_t(ColumnaActual)].Campo
                              : QString();
    // The grid lets go of the old view first, because the assignment below frees it.
    TablaDatos->SetDataSet(nullptr);
    vista_ = AbrirConsultaMemoria(*fuente, campo, QString(), QString(), datos_.Descendente ? ocDescendente : 0);
    TablaDatos->ColumnaOrdenacion = ColumnaActual;
    TablaDatos->SetDataSet(vista_.get());
    if (NumeroFilas() > 0) TablaDatos->selectRow(0);
}

int TVentanaConsulta::NumeroFilas() const { return TablaDatos->NumeroFilas(); }

// With no current cell it falls back to the first row; on an empty list it gives -1, which Elegir
// ignores.
int TVentanaConsulta::FilaActual() const {
    const QModelIndex i = TablaDatos->currentIndex();
    return i.isValid() ? i.row() : (NumeroFilas() > 0 ? 0 : -1);
}

// Columna counts from 1; 0 or a number out of range selects the first column. The list is shown
// again even when the column does not change.
void TVentanaConsulta::SituarColumnaOrden(int Columna) {
    const int n = int(Definicion.Columnas.size());
    ColumnaActual = (Columna > 0 && Columna <= n) ? Columna - 1 : 0;
    Mostrar();
}

void TVentanaConsulta::TeclearCaracter(QChar c) {
    if (ColumnaActual >= int(Definicion.Columnas.size()) || (!vista_ && !TablaDatos->Fuente())) return;
    const int tipo = Definicion.Columnas[size_t(ColumnaActual)].TipoBusqueda;
    const bool digito = c >= '0' && c <= '9';
    // Columns of these search types ignore typing, so the text gathered so far is left alone.
    if (tipo == 3 || tipo == 4) return;
    if ((tipo == 2 || tipo == 5) && !digito) return;
    Timer1.stop();
    CadenaCaracteres += c;
    const QString campo = Definicion.Columnas[size_t(ColumnaActual)].Campo;
    const int opciones = tipo == 5 ? db::loParcial : (db::loParcial | db::loSinMayusculas);
    // A number column is searched by its text.
    bool hallado = false;
    // Three ways to search: by the engine on a paged file, by walking the shown cells for number
    // columns, where "12" stops at the first of 12, 120 or 1250 in the order shown, and by Locate
    // for the rest.
    if (TablaDatos->Fuente()) {
        hallado = BuscarEnPaginas(campo, tipo);
    } else if (tipo == 2 || tipo == 5) {
        for (int f = 0; f < NumeroFilas(); ++f) {
            if (TextoValor(TablaDatos->ValorCelda(f, ColumnaActual)).startsWith(CadenaCaracteres)) {
                TablaDatos->selectRow(f);
                hallado = true;
                break;
            }
        }
    } else if (vista_->Locate({campo}, {CadenaCaracteres}, opciones)) {
        TablaDatos->SeguirDataSet();
        hallado = true;
    }
    Q_UNUSED(hallado);
    // The wait starts again with each accepted key, whether or not a row was found.
    Timer1.start();
}

// Texts add up: each new one narrows the list, because the search runs again over all the rows
// with all of Busquedas. An empty text changes nothing.
void TVentanaConsulta::Filtrar(const QString& Texto) {
    if (Texto.isEmpty()) return;
    // Remembers whether the text was added, so that a failure below removes that text and not an
    // earlier one.
    const bool anadida = Busquedas.size() < kMaxBusquedas;
    if (anadida) Busquedas << Texto.toUpper();
    QStringList campos;
    for (const ColumnaConsulta& c : Definicion.Columnas) campos << c.Campo;
    bool limitado = false;
    if (paginas_) {
        try {
            FiltrarPaginas(campos, limitado);
        } catch (const db::ErrorBD& e) {
            // Without this the failed text would take part in the next filter.
            if (anadida) Busquedas.removeLast();
            ui::Avisos().Aviso(QStringLiteral("No se puede filtrar"), e.Mensaje());
            return;
        }
    } else {
        filtradas_ = FilasFiltradas(*base_, campos, Busquedas, kLimiteFiltro, limitado);
    }
    if (limitado)
        ui::Avisos().Aviso(QStringLiteral("Filtro demasiado genérico"),
                           QStringLiteral("No se han incluido todos los registros"));
    // No row qualifies: the list shows no row (never the unfiltered list).
    filtrado_ = true;
    Mostrar();
    ImagenRestaurar->show();
}

// The type-ahead on a paged file: the engine finds the first row of the
// order whose value starts with the typed text (a number by its text, as
// the ranges of numbers whose text starts so), and counts the rows before
// it to learn its place.
bool TVentanaConsulta::BuscarEnPaginas(const QString& Campo, int Tipo) {
    const bool desc = datos_.Descendente;
    QString cond;
    if (Tipo == 2 || Tipo == 5) {
        // At most 15 digits are searched; with the bound on the powers of ten below, p * escala
        // stays under 10^15 and cannot overflow.
        if (CadenaCaracteres.size() > 15) return false;
        const qint64 p = CadenaCaracteres.toLongLong();
        const int digitos = CadenaCaracteres.size();
        QStringList rangos;
        qint64 escala = 1;
        // "0" starts only the numbers under one; "05" none.
        const int ultima = CadenaCaracteres.startsWith('0') ? (digitos == 1 ? 0 : -1) : 15 - digitos;
        // An integer column holds no number past its type's range, which
        // the engine would refuse to compare with.
        const qint64 maximo = Tipo == 2 ? qint64(std::numeric_limits<qint32>::max()) : qint64(1e15);
        // Each turn covers numbers one digit longer: "12" gives 12 up to 13, 120 up to 130, 1200
        // up to 1300 and so on.
        for (int k = 0; k <= ultima && p * escala <= maximo; ++k, escala *= 10) {
            const qint64 hasta = (p + 1) * escala;
            // When the upper end passes the limit, the range is left open: "21" in an integer
            // column ends with >=2100000000, since 2200000000 would not fit.
            rangos << (hasta > maximo ? QStringLiteral("%1>=%2").arg(Campo).arg(p * escala)
                                      : QStringLiteral("(%1>=%2 AND %1<%3)").arg(Campo).arg(p * escala).arg(hasta));
        }
        if (rangos.isEmpty()) return false;
        cond = QStringLiteral("(") + rangos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    } else {
        cond = QStringLiteral("UPPER(%1) LIKE %2").arg(Campo, TextoCondicion(CadenaCaracteres.toUpper() + '%'));
    }
    try {
        // Asks for one row in the very order the grid shows, so it is the first match as the user
        // sees the list.
        std::unique_ptr<db::TDataSet> q = AbrirPaginaFichero(datos_.Fichero, fuente_->Orden(), Campo,
                                                             Unir(condicion_, cond), desc ? ocDescendente : 0, 0, 1);
        if (q->Eof()) return false;
        const QVariant v = q->Valor(0);
        // A wildcard typed may have matched more than the text.
        if (!(Tipo == 2 || Tipo == 5) && !TextoValor(v).toUpper().startsWith(CadenaCaracteres.toUpper())) return false;
        // Before it: the smaller values (and the empty ones, first in an
        // ascending order), or the greater in a descending one.
        const QString antes = desc ? QStringLiteral("%1>%2").arg(Campo, Literal(v))
                                   : QStringLiteral("(%1<%2 OR %1 IS NULL)").arg(Campo, Literal(v));
        // Rows that share the found value need no telling apart: the match is the first of them,
        // so the number of rows before that value is its position from zero. With 40 rows before
        // it, it is row 40.
        std::unique_ptr<db::TDataSet> n = AbrirConsultaFichero(datos_.Fichero, QString(), QStringLiteral("COUNT(*) AS N"),
                                                               Unir(condicion_, antes));
        // Without a count the position is -1, which Asegurar refuses.
        const int fila = (n && !n->Eof()) ? n->Valor(0).toInt() : -1;
        if (!fuente_->Asegurar(fila)) return false;
        // The grid has to learn of the rows that Asegurar made known before one of them can be
        // selected.
        TablaDatos->FilasAnadidas();
        TablaDatos->selectRow(fila);
        TablaDatos->scrollTo(TablaDatos->model()->index(fila, ColumnaActual));
        return true;
    } catch (const db::ErrorBD&) {
        // An error counts as not found, so typing goes on without a message.
        return false;
    }
}

// The filter on a paged file: the rows of the first column's order read a
// block at a time, the engine keeping those that hold the texts in a text
// column when no number can hold them; at most the limit, plus one that
// tells that more qualified.
void TVentanaConsulta::FiltrarPaginas(const QStringList& Campos, bool& Limitado) {
    Limitado = false;
    // The engine may narrow the rows only if each column is a text or a number; a text could also
    // be found in a column of another type, which the condition does not look at.
    bool tipados = true;
    QStringList textos;
    for (const ColumnaConsulta& c : Definicion.Columnas) {
        tipados = tipados && (TipoTexto(c.Tipo) || TipoNumero(c.Tipo));
        if (TipoTexto(c.Tipo)) textos << c.Campo;
    }
    QString cond;
    // Matches texts made up wholly of characters that can occur in a number written as text,
    // exponent included. "12" may be in a number column, so it is left to the row test; "ACERO"
    // cannot, and goes to the engine.
    static const QRegularExpression numerico(QStringLiteral("^[0-9.,+\\-E ]*$"));
    if (tipados && !textos.isEmpty()) {
        for (const QString& b : Busquedas) {
            if (numerico.match(b).hasMatch()) continue;
            QStringList o;
            for (const QString& c : textos)
                o << QStringLiteral("UPPER(%1) LIKE %2").arg(c, TextoCondicion('%' + b.toUpper() + '%'));
            cond = Unir(cond, QStringLiteral("(") + o.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
        }
    }
    // The keys after the first column give rows with equal values a steady order, so consecutive
    // pages fit together.
    QStringList orden{Definicion.Columnas.front().Campo};
    for (const QString& k : claves_)
        if (!orden.contains(k, Qt::CaseInsensitive)) orden << k;
    std::unique_ptr<db::TTablaMemoria> filas;
    constexpr int kLeidas = 1000;
    for (int desde = 0;; desde += kLeidas) {
        std::unique_ptr<db::TDataSet> q = AbrirPaginaFichero(datos_.Fichero, orden.join(','), campos_.join(','),
                                                             Unir(condicion_, cond), 0, desde, kLeidas);
        // Built from the first page even if it has no rows, so a filter without matches still
        // leaves a table for Mostrar to show empty.
        if (!filas) {
            filas = std::make_unique<db::TTablaMemoria>();
            filas->CopiarEstructura(*q);
            filas->CrearTabla();
            filas->Open();
        }
        std::vector<int> indices;
        for (const QString& c : Campos) indices.push_back(q->IndiceCampo(c));
        int n = 0;
        for (; !q->Eof(); q->Next(), ++n) {
            // The engine's condition just reduces the rows read; this test decides, with all the
            // texts.
            if (!FilaConTextos(*q, indices, Busquedas)) continue;
            if (filas->RecordCount() >= kLimiteFiltro) {
                Limitado = true;
                break;
            }
            QVariantList valores;
            for (int k = 0; k < q->FieldCount(); ++k) valores << q->Valor(k);
            filas->AnadirFila(valores);
        }
        // n counts the rows read, not those that qualified: fewer than a full page means the file
        // is finished. A last page of exactly 1000 rows costs one more, empty, read.
        if (Limitado || n < kLeidas) break;
    }
    // Reached when all reading has succeeded, so an error above leaves the shown list in place.
    // The grid drops its source before the source is freed.
    TablaDatos->SetFuente(nullptr);
    fuente_.reset();
    filtro_ = std::move(filas);
}

void TVentanaConsulta::ImagenFiltrarClick() {
    TFormularioBusqueda2 b;
    b.Execute(this);
    Filtrar(b.Busqueda);
}

void TVentanaConsulta::ImagenRestaurarClick() {
    // Cleared before Mostrar, which chooses the rows by this flag. All the texts go at once; there
    // is no step back to the previous filter.
    filtrado_ = false;
    filtradas_.clear();
    // On the paged road Mostrar gives the grid a source without detaching its data set, so the
    // filtered view is detached here before it is freed.
    if (paginas_) TablaDatos->SetDataSet(nullptr);
    vista_.reset();
    filtro_.reset();
    Busquedas.clear();
    Mostrar();
    ImagenRestaurar->hide();
}

void TVentanaConsulta::ImagenInsertarClick() {
    // Hiding the icon does not stop the Insert key, which also ends up here.
    if (datos_.FichaAcceso == 0) return;
    // Set before closing, because Execute copies it to the caller even though the window ends as
    // rejected.
    AccederaFicha = true;
    reject();
}

void TVentanaConsulta::Elegir(int Fila) {
    if (Fila < 0 || Fila >= NumeroFilas()) return;
    FilaElegida = Fila;
    // The key column may be anywhere among the shown ones or hidden at the end, so it is looked up
    // by field name, ignoring case.
    const auto columnaDe = [this](const QString& campo) {
        const auto& cs = TablaDatos->Columns();
        for (size_t i = 0; i < cs.size(); ++i)
            if (cs[i].FieldName.compare(campo, Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    };
    // The second key, when there is one, is the code being looked up; the first is just its
    // context.
    const QString clave = datos_.CampoClaveSegunda.isEmpty() ? datos_.CampoClavePrimera : datos_.CampoClaveSegunda;
    const int k = columnaDe(clave);
    // A missing key column leaves an invalid value, which Execute treats as no code.
    ClaveElegida = k >= 0 ? TablaDatos->ValorCelda(Fila, k) : QVariant();
    if (!datos_.FicheroDataSet) {
        ValorColumna1 = TablaDatos->ValorCelda(Fila, 0);
        ValorColumna2 = Definicion.Columnas.size() > 1 ? TablaDatos->ValorCelda(Fila, 1) : QVariant();
    }
    accept();
}

// Returns true when the key was used, and eventFilter then keeps it from the grid. The numbers are
// those eventFilter assigns.
bool TVentanaConsulta::Tecla(int Codigo) {
    switch (Codigo) {
    case 13: Elegir(FilaActual()); return true;
    case 27: reject(); return true;
    case 123: ImagenFiltrarClick(); return true;
    case 37:
        if (ColumnaActual > 0) SituarColumnaOrden(ColumnaActual);  // previous column (1-based argument)
        return true;
    case 39:
        // The argument counts from 1: from index 1 it passes 3, which selects index 2.
        if (ColumnaActual < int(Definicion.Columnas.size()) - 1) SituarColumnaOrden(ColumnaActual + 2);
        return true;
    case 45: ImagenInsertarClick(); return true;
    default: break;
    }
    // Space, point, digits and the codes above them go to the type-ahead; other codes are left to
    // the grid.
    if (Codigo == 32 || Codigo == 46 || (Codigo >= 48 && Codigo <= 255)) {
        TeclearCaracter(QChar(Codigo));
        return true;
    }
    return false;
}

bool TVentanaConsulta::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == ImagenFiltrar) return ImagenFiltrarClick(), true;
        if (o == ImagenRestaurar) return ImagenRestaurarClick(), true;
        if (o == ImagenInsertar) return ImagenInsertarClick(), true;
    }
    if (o == TablaDatos && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        int codigo = 0;
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: codigo = 13; break;
        case Qt::Key_Escape: codigo = 27; break;
        case Qt::Key_F12: codigo = 123; break;
        case Qt::Key_Left: codigo = 37; break;
        case Qt::Key_Right: codigo = 39; break;
        case Qt::Key_Insert: codigo = 45; break;
        default:
            if (k->text().size() == 1) {
                // The letter's capital serves as its code; nothing is lost, since the text
                // searches ignore case.
                const QChar c = k->text()[0].toUpper();
                // The minus sign has code 45, which Tecla takes for Insert, so it is not passed on
                // as a character.
                if (c.unicode() >= 32 && c.unicode() <= 255 && c.unicode() != 127 && c != '-' && c != ',') codigo = c.unicode();
            }
        }
        // Keys without a code, such as the up and down arrows, go on to the grid and move its
        // selection as usual.
        if (codigo != 0 && Tecla(codigo)) return true;
    }
    return QDialog::eventFilter(o, e);
}

void TVentanaConsulta::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    TablaDatos->setVerticalScrollBarPolicy(SiBarra ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The grid needs the focus from the start, as the keys are caught on it and not on the window.
    TablaDatos->setFocus();
}

// ---- the wrapper ----

bool TFormularioConsulta::Execute(QWidget* padre) {
    std::unique_ptr<TVentanaConsulta> v;
    // The constructor already reads data, so building the window can fail; that is told here and
    // gives false.
    try {
        v = std::make_unique<TVentanaConsulta>(datos_, padre);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se puede abrir la consulta"), e.Mensaje());
        return false;
    }
    if (AlMostrar) AlMostrar(*v);
    const bool ok = v->exec() == QDialog::Accepted;
    // Copied whatever the outcome, because asking for a new record closes the window by rejection.
    datos_.AccesoaFicha = v->AccederaFicha;
    // A row picked without a key leaves the codes in datos_ as they were, though the result is
    // still true.
    if (ok && !ClaveVacia(v->ClaveElegida)) {
        datos_.CodigoLeido = v->ClaveElegida;
        datos_.Codigo1 = v->ValorColumna1;
        datos_.Codigo2 = v->ValorColumna2;
    }
    return ok;
}

void RegistrarVentanaConsulta() {
    // Sets the function through which a lookup field opens this window. The result travels back in
    // Datos, so the value returned by Execute is not used.
    TEntradaConsulta::VentanaConsulta = [](TEntradaConsulta& Campo, DatosVentanaConsulta& Datos) {
        TFormularioConsulta f(Datos);
        f.Execute(Campo.window());
    };
}

}  // namespace vkt
