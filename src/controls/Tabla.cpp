/*
 * Shows rows in a grid, either copied whole from a dataset or asked cell by cell from a row
 * source; setting one drops the other. For a dataset, each row's values and bookmark sit at the
 * same index of two parallel lists, which the inner model presents and changes. A refresh first
 * tries to apply just the rows a memory table reported as changed, and reads everything again when
 * that cannot be done. Cell text comes from a column's own format, else from the field's
 * dictionary type, else from the plain value. Clicks move the dataset before the caller's handler
 * runs.
 */
#include "controls/Tabla.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "app/Aplicacion.h"
#include "data/Comprobaciones.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Regional.h"
#include "platform/ui/Colores.h"

namespace vkt {

using db::EsValorNulo;

namespace {

// Dictionary types shown as numbers: decimal, long integer, amount, short
// number, year-month and month-day.
bool TipoNumerico(int tip) { return tip == 3 || tip == 13 || tip == 14 || tip == 15 || tip == 9 || tip == 10; }

}  // namespace

// ---- model: the rows read from the dataset ------------------------------------

class TTabla::Modelo : public QAbstractTableModel {
public:
    // The table is the model's parent, so Qt deletes the model with it.
    explicit Modelo(TTabla& t) : QAbstractTableModel(&t), tabla(t) {}
    // With a source, the count is the rows already announced to the view, not Filas(): Qt must
    // hear of new rows through beginInsertRows before rowCount includes them.
    int rowCount(const QModelIndex& p) const override {
        return p.isValid() ? 0 : tabla.fuente ? filasFuente : int(tabla.filas.size());
    }
    bool canFetchMore(const QModelIndex& p) const override { return !p.isValid() && tabla.fuente && tabla.fuente->HayMas(); }
    void fetchMore(const QModelIndex& p) override {
        if (!canFetchMore(p)) return;
        tabla.fuente->LeerMas();
        Anadidas();
    }
    // Announces the rows the source has gained since the last count. With 50 known and 80 now in
    // the source, rows 50 to 79 are inserted. An equal or smaller count does nothing here;
    // Reiniciar is what takes a lower one.
    void Anadidas() {
        const int n = tabla.fuente ? tabla.fuente->Filas() : 0;
        if (n <= filasFuente) return;
        beginInsertRows(QModelIndex(), filasFuente, n - 1);
        filasFuente = n;
        endInsertRows();
    }
    int columnCount(const QModelIndex& p) const override { return p.isValid() ? 0 : int(tabla.columnas.size()); }
    QVariant data(const QModelIndex& i, int rol) const override {
        if (!i.isValid()) return {};
        const TColumn& c = tabla.columnas[size_t(i.column())];
        // A column with a format of its own is drawn by the format (the
        // delegate); the others show their value by the field's type.
        if (!tabla.sacarColumnas) tabla.DescomponerColumnas();
        // The formats cover the first kFormatos columns, so the range is tested before numCol is
        // indexed.
        const bool formato = i.column() < kFormatos && tabla.numCol[size_t(i.column())];
        // A formatted column gives its raw value here; the delegate draws the formatted text over
        // an emptied cell.
        if (rol == Qt::DisplayRole)
            return formato ? db::ValorComoTexto(tabla.ValorCelda(i.row(), i.column())) : tabla.TextoCelda(i.row(), i.column());
        // Numbers go to the right only where the column is left-justified and has no format. A
        // centred or right-justified column keeps its own alignment whatever the field's type.
        if (rol == Qt::TextAlignmentRole) {
            Qt::Alignment a = c.Alignment == taRightJustify ? Qt::AlignRight
                              : c.Alignment == taCenter     ? Qt::AlignHCenter
                                                            : Qt::AlignLeft;
            if (!formato && c.Alignment == taLeftJustify && TipoNumerico(tabla.TipoCampoColumna(i.column())))
                a = Qt::AlignRight;
            return int(a | Qt::AlignVCenter);
        }
        // A negative colour means the column has none of its own, and the view's background shows.
        if (rol == Qt::BackgroundRole && c.Color >= 0) return ui::ColorDesdeBGR(c.Color);
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int rol) const override {
        if (o != Qt::Horizontal || s < 0 || s >= int(tabla.columnas.size())) return {};
        const TColumn& c = tabla.columnas[size_t(s)];
        if (rol == Qt::DisplayRole) return c.Titulo;
        // The title colour is the colour of the title cell, as the grid's
        // titles are drawn in the family; its text stays readable on it.
        if (c.ColorTitulo >= 0) {
            const QColor fondo = ui::ColorDesdeBGR(c.ColorTitulo);
            if (rol == Qt::BackgroundRole) return fondo;
            if (rol == Qt::ForegroundRole) return fondo.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
        }
        return {};
    }
    // For changes that cannot be told row by row. The source's count is taken inside the reset, so
    // the view asks for rows against the new figure.
    void Reiniciar() {
        beginResetModel();
        filasFuente = tabla.fuente ? tabla.fuente->Filas() : 0;
        endResetModel();
    }
    // One row of the dataset's out, in or changed in place.
    void Quitar(int fila) {
        // The values, the bookmark and its entry in idsMarcas must go together, or later searches
        // would give the wrong row. The bookmark is read by AnotarMarca before it is erased.
        beginRemoveRows(QModelIndex(), fila, fila);
        tabla.filas.erase(tabla.filas.begin() + fila);
        tabla.AnotarMarca(tabla.marcas[size_t(fila)], false);
        tabla.marcas.erase(tabla.marcas.begin() + fila);
        endRemoveRows();
    }
    // The place may equal the number of rows, which appends. Values and bookmark go in at the same
    // index to keep both lists parallel.
    void Poner(int fila, std::vector<QVariant> valores, const QVariant& marca) {
        beginInsertRows(QModelIndex(), fila, fila);
        tabla.filas.insert(tabla.filas.begin() + fila, std::move(valores));
        tabla.marcas.insert(tabla.marcas.begin() + fila, marca);
        tabla.AnotarMarca(marca, true);
        endInsertRows();
    }
    // The bookmark stays, since it is the same row at the same place. Without columns there is no
    // valid last index to report, so no signal is sent.
    void Cambiar(int fila, std::vector<QVariant> valores) {
        tabla.filas[size_t(fila)] = std::move(valores);
        const int columnas = columnCount(QModelIndex());
        if (columnas > 0) Q_EMIT dataChanged(index(fila, 0), index(fila, columnas - 1));
    }
    TTabla& tabla;
    int filasFuente = 0;  // the source's rows the view knows of
};

// Hands the painting of each cell to the table. The style option is filled from the model first,
// so DrawColumnCell receives the text, alignment and colours that data() gives.
class TTabla::Delegado : public QStyledItemDelegate {
public:
    explicit Delegado(TTabla& t) : QStyledItemDelegate(&t), tabla(t) {}
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QStyleOptionViewItem opcion(o);
        initStyleOption(&opcion, i);
        tabla.DrawColumnCell(p, opcion, i.row(), i.column());
    }
    TTabla& tabla;
};

// ---- the rows of a memory table changed since they were read -------------------

struct TTabla::Cambios : db::TObservadorFilas {
    // Beyond so many rows changed at once, reading them all again is as quick.
    static constexpr size_t kMaximo = 64;

    db::TTablaMemoria* Tabla = nullptr;  // the table observed
    std::shared_ptr<void> Aviso;
    QString Orden;       // its order when read
    quint64 Vista = 0;   // its view when read
    std::vector<quint64> Ids;  // the rows stored or removed since, each once
    bool Todo = false;         // every row went, or too many changed

    // Stored and removed rows are noted alike, by id alone; LeerCambios finds out which happened
    // by looking the row up in the table.
    void FilaGrabada(quint64 Id, const std::vector<QVariant>&) override { Anotar(Id); }
    void FilaBorrada(quint64 Id) override { Anotar(Id); }
    void FilasVaciadas(bool Redefinida) override {
        Todo = true;
        Ids.clear();
        // Created again or gone: it is observed afresh on the next reading.
        if (Redefinida) Tabla = nullptr;
    }
    void Anotar(quint64 Id) {
        if (Todo || std::find(Ids.begin(), Ids.end(), Id) != Ids.end()) return;
        Ids.push_back(Id);
        if (Ids.size() > kMaximo) {
            Todo = true;
            Ids.clear();
        }
    }
};

// Wires the grid as a read-only list of whole rows. The model goes in before anything that works
// on columns or rows, and both the model and the delegate belong to this widget.
TTabla::TTabla(QWidget* padre) : QTableView(padre), modelo(new Modelo(*this)) {
    setModel(modelo);
    setItemDelegate(new Delegado(*this));
    setFocusPolicy(Qt::ClickFocus);  // no tab stop
    QFont titulo(QStringLiteral("Tahoma"));
    titulo.setBold(true);
    horizontalHeader()->setFont(titulo);
    QFont letra = font();
    letra.setBold(true);
    setFont(letra);
    verticalHeader()->hide();
    // A column given a pixel's width stays that narrow, out of sight.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(17);
    verticalHeader()->setMinimumSectionSize(10);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette p = palette();
    p.setColor(QPalette::Base, ui::ColorDesdeBGR(Color));
    setPalette(p);
    SetLineas(10);
    // Mouse clicks take the same path as the space bar in keyPressEvent, so both move the dataset
    // and call the handler in the same order.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) { PulsarCelda(i); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { TitleClick(s); });
}

// Defined here, where Cambios is a complete type, as the pointer that owns it needs to delete it.
TTabla::~TTabla() = default;

// The height follows the 17-pixel rows set in the constructor: 10 lines give 17 * 10 + 32 = 202
// pixels. Changing the row height means changing this sum too. An unchanged count leaves the
// present size alone.
void TTabla::SetLineas(int Valor) {
    if (Valor == lineas) return;
    resize(width(), 17 * Valor + 32);
    lineas = Valor;
}

// Multiseleccion and Tactil are read at the moment of the call, so set them before it. Without
// Tactil the header keeps the font it had.
void TTabla::AplicarEstilo(int ColorFondo) {
    QPalette p = palette();
    p.setColor(QPalette::Base, ui::ColorDesdeBGR(ColorFondo));
    setPalette(p);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(Multiseleccion ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    if (Tactil) {
        setFont(QFont(QStringLiteral("Arial Narrow"), 15));
        horizontalHeader()->setFont(QFont(QStringLiteral("Tahoma"), 14));
    } else {
        setFont(QFont(QStringLiteral("Verdana"), 8));
    }
}

// The reference returned points into the column list, so it holds only until the list next
// changes. Index is the column's position at the time it is added.
TColumn& TTabla::AnadirColumna(const QString& FieldName, const QString& Titulo, int Width, TAlignment Alineacion) {
    TColumn c;
    c.Index = int(columnas.size());
    c.FieldName = FieldName;
    c.Titulo = Titulo;
    c.Width = Width;
    c.Alignment = Alineacion;
    columnas.push_back(c);
    // The rows held were read for the earlier set of columns, so the next Refrescar must read them
    // whole.
    releer = true;
    modelo->Reiniciar();
    setColumnWidth(c.Index, AnchoConTitulo(c.Width, c.Titulo));
    return columnas.back();
}

int TTabla::AnchoConTitulo(int Ancho, const QString& Titulo) const {
    // A column given a width is never narrower than its title: the widths
    // were set for a narrower letter than the screen's may be. The header
    // keeps a margin on each side of its text. A column of a pixel or two is
    // kept out of sight and stays so.
    if (Ancho <= 4 || Titulo.isEmpty()) return Ancho;
    // For a title 52 pixels wide, a width of 40 becomes 62, while a width of 100 stays as it is.
    return std::max(Ancho, horizontalHeader()->fontMetrics().horizontalAdvance(Titulo) + 10);
}

// The cached field types go as well, so columns added later look theirs up in the catalogue again.
void TTabla::BorrarColumnas() {
    columnas.clear();
    tiposFichero.clear();
    tiposColumna.clear();
    releer = true;
    modelo->Reiniciar();
}

// The row source is let go before refreshing, because wherever both could answer the source wins.
// Setting releer keeps LeerCambios from applying changes to rows of another dataset.
void TTabla::SetDataSet(db::TDataSet* DataSet) {
    dataSet = DataSet;
    fuente = nullptr;
    releer = true;
    Refrescar();
}

// With no dataset, LeerFilas empties the copied rows and stops observing the former table, and the
// model takes its count from the source.
void TTabla::SetFuente(TFuenteFilas* Fuente) {
    dataSet = nullptr;
    fuente = Fuente;
    releer = true;
    Refrescar();
}

// For the owner of the source to call when rows were appended outside the view's own fetching.
void TTabla::FilasAnadidas() { modelo->Anadidas(); }

// LeerCambios may give up after moving some rows; that does no harm, as LeerFilas then rebuilds
// everything. SeguirDataSet runs only after a whole reading, since LeerCambios selects the current
// row itself.
void TTabla::Refrescar() {
    const bool leidos = LeerCambios();
    if (!leidos) LeerFilas();
    for (const TColumn& c : columnas) setColumnWidth(c.Index, AnchoConTitulo(c.Width, c.Titulo));
    if (!leidos) SeguirDataSet();
}

// Copies every row of the dataset in its present order, then starts or renews the observation that
// lets the next refresh read only changes. A dataset that is absent or closed leaves the grid
// without copied rows.
void TTabla::LeerFilas() {
    filas.clear();
    marcas.clear();
    idsMarcas.clear();
    if (dataSet && dataSet->Active()) {
        // The reading walks the dataset's own cursor, so its place is kept here and restored after
        // the loop. Without a valid bookmark it ends on the first row.
        const db::TBookmark actual = dataSet->Bookmark();
        std::vector<int> indices;
        // The field positions are looked up once instead of for each row. A column whose field is
        // not in the dataset gets a negative position and holds null values.
        for (const TColumn& c : columnas) indices.push_back(dataSet->IndiceCampo(c.FieldName));
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
            std::vector<QVariant> fila;
            fila.reserve(indices.size());
            for (int i : indices) fila.push_back(i >= 0 ? dataSet->Valor(i) : QVariant());
            filas.push_back(std::move(fila));
            marcas.push_back(dataSet->Bookmark());
            AnotarMarca(marcas.back(), true);
        }
        if (actual.isValid())
            dataSet->GotoBookmark(actual);
        else
            dataSet->First();
    }
    modelo->Reiniciar();
    // A memory table tells which rows change from now on.
    auto* t = dynamic_cast<db::TTablaMemoria*>(dataSet);
    // Only an open memory table can report its changes. For any other dataset releer stays true
    // and each Refrescar reads it whole.
    releer = !t || !t->Active();
    if (releer) {
        if (cambios) {
            cambios->Aviso.reset();
            cambios->Tabla = nullptr;
        }
        return;
    }
    if (!cambios) cambios = std::make_unique<Cambios>();
    // The same table goes on with the observation it has. For another one, or one created again,
    // the old handle is released before a new one is taken.
    if (cambios->Tabla != t || !cambios->Aviso) {
        cambios->Aviso.reset();
        cambios->Aviso = t->Observar(cambios.get());
        cambios->Tabla = t;
    }
    // Order, view and an empty list are recorded once the reading is done: whatever was noted up
    // to here is already in the rows just copied.
    cambios->Orden = t->FirmaOrden();
    cambios->Vista = t->VersionVista();
    cambios->Ids.clear();
    cambios->Todo = false;
}

// Brings the grid up to date from the noted rows alone. False means the grid cannot be relied on
// and the caller must read it whole; true means rows and selection already match the table.
bool TTabla::LeerCambios() {
    auto* t = dynamic_cast<db::TTablaMemoria*>(dataSet);
    // Read whole: another dataset or columns, a table of other rows, shown
    // in another order or through another filter or range, or being edited
    // (the reading stores the edit first).
    if (releer || fuente || !t || !cambios || cambios->Tabla != t || cambios->Todo || !t->Active() ||
        t->Estado() != db::EstadoDataSet::Navegando || t->VersionVista() == 0 || t->VersionVista() != cambios->Vista ||
        t->FirmaOrden() != cambios->Orden)
        return false;
    // The list is taken and emptied at once, so the next refresh starts clean. If this one gives
    // up, the whole reading makes the ids unnecessary.
    std::vector<quint64> ids;
    ids.swap(cambios->Ids);
    // Each row changed: where the grid has it and where the table shows it now.
    struct Cambio {
        QVariant Marca;
        int Antes = -1, Despues = -1;
        std::vector<QVariant> Valores;
    };
    std::vector<Cambio> cs;
    if (!ids.empty()) {
        std::vector<int> indices;
        for (const TColumn& c : columnas) indices.push_back(t->IndiceCampo(c.FieldName));
        const db::TBookmark actual = t->Bookmark();
        for (const quint64 id : ids) {
            Cambio c;
            // A memory table's bookmark is its row id as an unsigned 64-bit value. The variant
            // must be of exactly that type, which AnotarMarca and FilaDeMarca test for.
            c.Marca = QVariant::fromValue<qulonglong>(id);
            // A row that was removed, or that the table no longer shows, is not found and keeps
            // Despues at -1: it is only taken out of the grid. RecNo counts from 1, the grid from
            // 0.
            if (t->GotoBookmark(c.Marca)) {
                c.Despues = t->RecNo() - 1;
                if (c.Despues >= 0) {
                    c.Valores.reserve(indices.size());
                    for (const int i : indices) c.Valores.push_back(i >= 0 ? t->Valor(i) : QVariant());
                }
            }
            // A row changed in place is where the table shows it now.
            c.Antes = FilaDeMarca(c.Marca, c.Despues);
            // A row in neither place, such as one added and removed between two refreshes, needs
            // nothing.
            if (c.Antes >= 0 || c.Despues >= 0) cs.push_back(std::move(c));
        }
        // Looking the rows up moved the table's cursor; it goes back before the selection is
        // worked out from it.
        if (actual.isValid())
            t->GotoBookmark(actual);
        else
            t->First();
    }
    // One row that kept its place is overwritten without removing it, so the view keeps its
    // selection and scroll position.
    if (cs.size() == 1 && cs[0].Antes >= 0 && cs[0].Antes == cs[0].Despues) {
        modelo->Cambiar(cs[0].Antes, std::move(cs[0].Valores));
    } else if (!cs.empty()) {
        // Every changed row out, then each one in at its place, the first
        // place first: the rows left keep their order among themselves.
        std::vector<int> fuera;
        for (const Cambio& c : cs)
            if (c.Antes >= 0) fuera.push_back(c.Antes);
        // Rows go out from the last to the first, so the positions still to be used stay right.
        // With rows 3 and 7 to remove, taking 3 first would leave the other at 6.
        std::sort(fuera.begin(), fuera.end(), std::greater<int>());
        for (const int f : fuera) modelo->Quitar(f);
        // Despues is the final position, which is correct for inserting only once all rows before
        // it are in. From A B C D, with B moved to the end and a new E first, removal leaves A C
        // D; E goes in at 0, then B at 4, giving E A C D B.
        std::sort(cs.begin(), cs.end(), [](const Cambio& a, const Cambio& b) { return a.Despues < b.Despues; });
        for (Cambio& c : cs) {
            if (c.Despues < 0) continue;
            // A place beyond the end shows that the grid and the table disagree about the other
            // rows, so the whole reading takes over.
            if (size_t(c.Despues) > filas.size()) return false;
            modelo->Poner(c.Despues, std::move(c.Valores), c.Marca);
        }
    }
    // A last check: a differing count means some change was not among those noted.
    if (int(filas.size()) != t->RecordCount()) return false;
    // The row the table stands on is the one selected, as after a reading.
    const db::TBookmark actual = t->Bookmark();
    // The table's record number is tried first, which normally avoids the search. When the table
    // stands on no row of the grid, the selection is cleared.
    const int fila = actual.isValid() ? FilaDeMarca(actual, t->RecNo() - 1) : -1;
    if (fila >= 0)
        selectRow(fila);
    else if (selectionModel())
        selectionModel()->clear();
    return true;
}

// Keeps the set of row ids in step with marcas; call it for each bookmark that enters or leaves
// the list. Bookmarks of another type are left out, and FilaDeMarca searches the list for them.
void TTabla::AnotarMarca(const QVariant& Marca, bool Dentro) {
    if (Marca.typeId() != QMetaType::ULongLong) return;
    if (Dentro)
        idsMarcas.insert(Marca.toULongLong());
    else
        idsMarcas.erase(Marca.toULongLong());
}

// Goes from cheap to costly: an id missing from the set is answered at once, then the likely row
// is tried, and only then is the whole list searched. Gives -1 when the bookmark is not in the
// grid.
int TTabla::FilaDeMarca(const QVariant& Marca, int Probable) const {
    if (Marca.typeId() == QMetaType::ULongLong && !idsMarcas.count(Marca.toULongLong())) return -1;
    if (Probable >= 0 && size_t(Probable) < marcas.size() && marcas[size_t(Probable)] == Marca) return Probable;
    for (size_t i = 0; i < marcas.size(); ++i)
        if (marcas[i] == Marca) return int(i);
    return -1;
}

// After a whole reading, selects the row the dataset stands on. If no bookmark matches, the
// selection is left as it is.
void TTabla::SeguirDataSet() {
    if (!dataSet || !dataSet->Active() || filas.empty()) return;
    const db::TBookmark actual = dataSet->Bookmark();
    for (size_t i = 0; i < marcas.size(); ++i) {
        if (marcas[i] == actual) {
            selectRow(int(i));
            return;
        }
    }
}

// For a source this is its present count, which can be ahead of the rows the view knows until
// Anadidas announces them.
int TTabla::NumeroFilas() const { return fuente ? fuente->Filas() : int(filas.size()); }

// Out-of-range positions give an invalid value instead of failing. The formats rely on this, as
// the column numbers written in them are not checked elsewhere.
QVariant TTabla::ValorCelda(int Fila, int Columna) const {
    if (Fila < 0 || Fila >= NumeroFilas() || Columna < 0 || size_t(Columna) >= columnas.size()) return {};
    if (fuente) return fuente->Valor(Fila, Columna);
    return filas[size_t(Fila)][size_t(Columna)];
}

// The dataset is moved before CellClick, so the OnEntrada handler finds it on the row pressed.
// With a row source there are no bookmarks and only the handler runs.
void TTabla::PulsarCelda(const QModelIndex& i) {
    if (dataSet && i.row() >= 0 && size_t(i.row()) < marcas.size()) dataSet->GotoBookmark(marcas[size_t(i.row())]);
    CellClick(i.column());
}

// The space bar needs keyboard focus, so the grid becomes a tab stop while this is on and takes
// focus only by click otherwise.
void TTabla::SetMarcarConEspacio(bool Valor) {
    marcarConEspacio = Valor;
    setFocusPolicy(Valor ? Qt::StrongFocus : Qt::ClickFocus);
}

void TTabla::keyPressEvent(QKeyEvent* e) {
    // Only a plain space counts; with Ctrl, Shift or Alt the key goes to the base class. The plain
    // one is consumed even when there is no current cell.
    if (marcarConEspacio && e->key() == Qt::Key_Space && !(e->modifiers() & ~Qt::KeypadModifier)) {
        if (currentIndex().isValid()) PulsarCelda(currentIndex());
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void TTabla::CellClick(int Columna) {
    if (OnEntrada && Columna >= 0 && size_t(Columna) < columnas.size()) OnEntrada(columnas[size_t(Columna)]);
}

void TTabla::TitleClick(int Columna) {
    if (OnTitulo && Columna >= 0 && size_t(Columna) < columnas.size()) OnTitulo(columnas[size_t(Columna)], DesactivarGrid);
    // Cleared after each title click, with or without a handler, so a value set beforehand lasts
    // for one click.
    DesactivarGrid = false;
}

// ---- formats ------------------------------------------------------------------

void TTabla::DescomponerColumnas() {
    // The text is taken apart once; while this flag stays true, a change in Columnas is not
    // noticed.
    sacarColumnas = true;
    numCol.fill(false);
    // Columnas is a list of pairs, column number and format. In "0,F,3,E6", column 0 gets type F
    // and column 3 gets type E with the number 6. The last pair has no comma after it, which is
    // why fin may be negative.
    QString s = Columnas;
    while (s.contains(QLatin1Char(','))) {
        const int i = ValorEntero(s.left(s.indexOf(QLatin1Char(','))));
        s = s.mid(s.indexOf(QLatin1Char(',')) + 1);
        // A C or R format holds no commas inside its brackets.
        const int fin = s.indexOf(QLatin1Char(','));
        QString formato = fin < 0 ? s : s.left(fin);
        s = fin < 0 ? QString() : s.mid(fin + 1);
        // A pair for a column beyond the formats, or with no format, is skipped and the rest still
        // read.
        if (i < 0 || i >= kFormatos || formato.isEmpty()) continue;
        const size_t k = size_t(i);
        numCol[k] = true;
        tipCol[k] = formato.at(0);
        QString resto = formato.mid(1);
        // Bare letters must leave zeros here, as values from an earlier parse could remain in the
        // arrays.
        posCol[k] = 0;
        itemsCol[k] = 0;
        if (resto.isEmpty()) continue;
        if (resto.startsWith(QLatin1Char('('))) {
            // A bracket holds a file number, a dash and the field to show: "C(12-NOMBRE)" gives
            // file 12 and field NOMBRE, without the closing bracket.
            const int guion = resto.indexOf(QLatin1Char('-'));
            ficCol[k] = ValorEntero(resto.mid(1, guion - 1));
            resto = resto.mid(guion + 1);
            // An R format has key parts before the slash, and one character is dropped before them
            // and before the field. "R(12-x3/yNOM)" gives file 12, the single key part 3 and field
            // NOM.
            if (tipCol[k] == QLatin1Char('R')) {
                resto = resto.mid(1);
                const int barra = resto.indexOf(QLatin1Char('/'));
                const QString items = resto.left(barra);
                resto = resto.mid(barra + 1);
                camCol[k].fill(0);
                valCol[k].fill(QString());
                const QStringList partes = items.split(QLatin1Char('-'));
                int n = 0;
                // A part starting with V is a fixed key value; any other is the number of the
                // column that supplies it. The arrays hold five parts.
                for (const QString& p : partes) {
                    if (n >= 5) break;
                    if (p.startsWith(QLatin1Char('V')))
                        valCol[k][size_t(n)] = p.mid(1);
                    else
                        camCol[k][size_t(n)] = ValorEntero(p);
                    ++n;
                }
                itemsCol[k] = int(partes.size());
                csaCol[k] = resto.mid(1, resto.size() - 2);
            } else {
                csaCol[k] = resto.left(resto.size() - 1);
            }
        } else {
            posCol[k] = ValorEntero(resto);
        }
    }
}

namespace {

// Null, a numeric zero and blank text all count as empty, so the date and hour formats leave the
// cell blank for them.
bool EsVacioNumero(const QVariant& v) {
    return EsValorNulo(v) || (db::EsValorNumerico(v) ? v.toDouble() == 0 : v.toString().trimmed().isEmpty());
}

// Called once one of the LeerRegistro functions has found the linked record; a null field becomes
// an empty text.
QString Leido(int fichero, const QString& campo) {
    QVariant v;
    LeerCampoFichero(fichero, campo, v);
    return EsValorNulo(v) ? QString() : v.toString();
}

}  // namespace

// The result says whether the column has a format, not whether there is text. True with an empty
// text means a blank cell, and TextoCelda must not fall back to the field's type.
bool TTabla::TextoFormato(int fila, int col, QString& texto, bool& derecha) {
    if (!sacarColumnas) DescomponerColumnas();
    if (col < 0 || col >= kFormatos || !numCol[size_t(col)]) return false;
    const size_t k = size_t(col);
    const QVariant v = ValorCelda(fila, col);
    const int n = posCol[k];
    texto.clear();
    derecha = false;
    const TAplicacion* app = ObtenerAplicacion();
    try {
        switch (tipCol[k].unicode()) {
        // Year and month in one number: 202403 gives 202403 % 100 = 3 and 202403 / 100 = 2024,
        // shown as "03/2024".
        case 'A':
            derecha = true;
            if (!EsVacioNumero(v)) {
                const int x = int(v.toDouble());
                texto = NumeroConCeros(x % 100, 2) + "/" + NumeroConCeros(x / 100, 4);
            }
            break;
        // Month and day in one number: 1231 is shown as "31/12".
        case 'P':
            derecha = true;
            if (!EsVacioNumero(v)) {
                const int x = int(v.toDouble());
                texto = NumeroConCeros(x % 100, 2) + "/" + NumeroConCeros(x / 100, 2);
            }
            break;
        case 'F':
            if (!EsVacioNumero(v)) texto = FechaTexto(v.toDouble());
            break;
        case 'H':
            if (!EsVacioNumero(v)) texto = MinutosHoraTexto(v.toDouble());
            break;
        case 'I':
            if (!EsValorNulo(v) && !v.toString().isEmpty()) texto = NormalizarIBAN(v.toString(), true);
            break;
        // The format's number is the least count of digits: 42 with E6 is shown as "000042". Zero
        // is blank under a bare E but "000000" under E6.
        case 'E': {
            derecha = true;
            if (EsValorNulo(v)) break;
            const qlonglong x = qlonglong(v.toDouble());
            if (x == 0 && n == 0) break;
            // A number longer than the digits asked for is shown whole.
            texto = QString::number(x);
            if (texto.size() < n) texto = QString(n - texto.size(), QLatin1Char('0')) + texto;
            break;
        }
        case 'M':
            derecha = true;
            // M1 leaves empty amounts blank; with a bare M, a null is shown as "0".
            if (n == 1 && EsVacioNumero(v)) break;
            texto = EsValorNulo(v) ? QStringLiteral("0") : ImporteTexto(true, v.toDouble());
            break;
        case 'N':
            derecha = true;
            // N1 blanks empty values as M1 does. Otherwise null and blank text become "0", and
            // text is converted to a number first. The decimal comma is fixed here, while
            // TextoTipo takes the regional separator.
            if (n == 1 && EsVacioNumero(v)) break;
            if (EsValorNulo(v) || (!db::EsValorNumerico(v) && v.toString().trimmed().isEmpty()))
                texto = QStringLiteral("0");
            else
                texto = FormatoGeneral(db::EsValorNumerico(v) ? v.toDouble() : ValorReal(v.toString()), 10,
                                       QLatin1Char(','));
            break;
        // The format's number picks the list and the cell's value the entry: O7 over a value of 3
        // shows Opciones[7][3]. The ranges are tested before indexing, and anything outside them
        // shows blank.
        case 'O': {
            bool numero = false;
            const int x = v.toInt(&numero);
            if (app && numero && x >= 1 && x <= 24 && n >= 1 && n <= 100) texto = app->Opciones[size_t(n)][size_t(x)];
            break;
        }
        // The cell's value is the key of the linked record. The lookup is skipped when the
        // application has PuestoRemoto set, and the cell stays blank.
        case 'C':
            if (app && !app->PuestoRemoto && TieneValor(v) && LeerRegistro1(ficCol[k], v)) texto = Leido(ficCol[k], csaCol[k]);
            break;
        // The linked record's key is made of the format's parts followed by the cell's own value
        // as the last part. One, two or three parts are looked up; with more, nothing is found and
        // the cell is blank.
        case 'R': {
            if (!TieneValor(v)) break;
            const int items = itemsCol[k];
            // Gives a key part as its fixed value or, when there is none and a column is named, as
            // that column's value in the same row.
            const auto clave = [&](int i) -> QVariant {
                if (!valCol[k][size_t(i)].isEmpty() || camCol[k][size_t(i)] == 0) return valCol[k][size_t(i)];
                return ValorCelda(fila, camCol[k][size_t(i)]);
            };
            bool hallado = false;
            if (items == 1)
                hallado = LeerRegistro2(ficCol[k], clave(0), v);
            else if (items == 2)
                hallado = LeerRegistro3(ficCol[k], ValorCelda(fila, camCol[k][0]), ValorCelda(fila, camCol[k][1]), v);
            else if (items == 3)
                hallado = LeerRegistro4(ficCol[k], ValorCelda(fila, camCol[k][0]), ValorCelda(fila, camCol[k][1]),
                                        ValorCelda(fila, camCol[k][2]), v);
            if (hallado) texto = Leido(ficCol[k], csaCol[k]);
            break;
        }
        // The text goes through the OnEscritura handler. The column is checked against the list
        // because a format can be given for a column that does not exist. Centred columns are
        // drawn to the right, like right-justified ones.
        case 'X':
            texto = EsValorNulo(v) ? QString() : v.toString();
            if (OnEscritura && size_t(col) < columnas.size()) OnEscritura(columnas[k], texto);
            derecha = size_t(col) < columnas.size() && columnas[k].Alignment != taLeftJustify;
            break;
        default: break;
        }
    } catch (const db::ErrorBD&) {
        // A linked record that cannot be read shows nothing.
        texto.clear();
    }
    return true;
}

// The cache key includes the file as well as the field, since FicheroDatos is asked on each call
// and may answer differently. A type of 0 means unknown.
int TTabla::TipoCampoColumna(int Columna) {
    if (Columna < 0 || size_t(Columna) >= columnas.size()) return 0;
    const QPair<int, QString> clave(FicheroDatos ? FicheroDatos() : 0, columnas[size_t(Columna)].FieldName);
    auto hallado = tiposColumna.constFind(clave);
    if (hallado == tiposColumna.constEnd()) hallado = tiposColumna.insert(clave, TipoCampoFichero(clave.first, clave.second));
    return hallado.value();
}

int TTabla::TipoCampoFichero(int Fichero, const QString& NombreCampo) {
    QString campo = NombreCampo.trimmed().toUpper();
    int fichero = Fichero;
    // A linked column names its file: FIELD_file_KEY...
    const QStringList partes = campo.split(QLatin1Char('_'));
    if (partes.size() >= 2) {
        bool ok = false;
        // "NOM_12_CLI" is field NOM of file 12. When the second part is not a positive number, as
        // in "TIPO_IVA", the whole name is kept as a field of the file given.
        const int f = partes[1].toInt(&ok);
        if (ok && f > 0) {
            fichero = f;
            campo = partes[0];
        }
    }
    if (fichero <= 0 || campo.isEmpty()) return 0;
    // The types of a file are loaded together the first time one is needed. An empty result is
    // kept as well, so the file is not searched for again until BorrarColumnas.
    auto it = tiposFichero.find(fichero);
    if (it == tiposFichero.end()) {
        std::map<QString, int> tipos;
        const TAplicacion* app = ObtenerAplicacion();
        // Files of the common application are in its own catalogue.
        db::TTablaMemoria* catalogo = !app                   ? nullptr
                                      : fichero < 1000       ? app->CDSCampos.get()
                                      : fichero / 1000 == 45 ? app->CDSCamposVKT.get()
                                                             : nullptr;
        if (catalogo && catalogo->Active() && catalogo->ExisteCampo(QStringLiteral("FIC")) &&
            catalogo->ExisteCampo(QStringLiteral("CAM")) && catalogo->ExisteCampo(QStringLiteral("TIP"))) {
            // The common catalogue numbers its files without the thousands: file 45012 is looked
            // up there as 12.
            const int numero = fichero < 1000 ? fichero : fichero % 1000;
            // The scan walks a clone with its filter off, so it sees every field while the
            // catalogue itself is not moved.
            std::unique_ptr<db::TTablaMemoria> c = catalogo->ClonarCursor();
            c->SetFiltrado(false);
            for (c->First(); !c->Eof(); c->Next())
                if (c->Entero(QStringLiteral("FIC")) == numero)
                    tipos[c->Texto(QStringLiteral("CAM")).trimmed().toUpper()] = c->Entero(QStringLiteral("TIP"));
        }
        it = tiposFichero.emplace(fichero, std::move(tipos)).first;
    }
    const auto t = it->second.find(campo);
    return t == it->second.end() ? 0 : t->second;
}

// False means the type does not decide the text and the caller shows the plain value; the caller
// then sets text and alignment itself.
bool TTabla::TextoTipo(int fila, int col, QString& texto, bool& derecha) {
    const int tip = TipoCampoColumna(col);
    if (tip == 0) return false;
    const QVariant v = ValorCelda(fila, col);
    bool ok = true;
    // Null and blank text both end as 0 and so count as empty below. Other text that is no number
    // is returned to the caller.
    const double x = EsValorNulo(v) ? 0 : v.toDouble(&ok);
    if (!ok && !v.toString().trimmed().isEmpty()) return false;  // not a number: shown as it is
    const bool vacio = EsValorNulo(v) || x == 0;
    const QChar marca = os::Regional().SeparadorDecimal;
    texto.clear();
    derecha = TipoNumerico(tip);
    switch (tip) {
    case 4:  // date yyyymmdd
        if (!vacio) texto = FechaTexto(x);
        return true;
    case 8:  // minutes
        // Zero is blank here too, so a time of midnight shows nothing.
        if (!vacio) texto = MinutosHoraTexto(x);
        return true;
    case 9:  // year-month yyyymm
        if (!vacio) texto = NumeroConCeros(int(x) % 100, 2) + "/" + NumeroConCeros(int(x) / 100, 4);
        return true;
    case 10:  // month-day mmdd
        if (!vacio) texto = NumeroConCeros(int(x) % 100, 2) + "/" + NumeroConCeros(int(x) / 100, 2);
        return true;
    case 14:  // amount
        if (!vacio) texto = ImporteTexto(true, x);
        return true;
    case 3:
    case 15:  // decimal, short number
        if (!vacio) texto = FormatoGeneral(x, 10, marca);
        return true;
    case 13:  // long integer
        // Unlike the other types, a zero is shown; only null is left blank.
        if (!EsValorNulo(v)) texto = FormatoGeneral(x, 15, marca);
        return true;
    default: return false;
    }
}

// The column's format is tried first, then the field's type, then the plain value. A number stays
// to the right even if its column is left-justified. Derecha may be null when the caller wants
// only the text.
QString TTabla::TextoCelda(int Fila, int Columna, bool* Derecha) {
    QString texto;
    bool derecha = false;
    if (!TextoFormato(Fila, Columna, texto, derecha)) {
        const bool alineadaDerecha =
            Columna >= 0 && size_t(Columna) < columnas.size() && columnas[size_t(Columna)].Alignment == taRightJustify;
        if (TextoTipo(Fila, Columna, texto, derecha)) {
            derecha = derecha || alineadaDerecha;
        } else {
            texto = db::ValorComoTexto(ValorCelda(Fila, Columna));
            derecha = alineadaDerecha;
        }
    } else if (HayRegistro && !HayRegistro()) {
        // Only formatted columns are blanked when HayRegistro says there is no record, matching
        // what DrawColumnCell paints.
        texto.clear();
    }
    if (Derecha) *Derecha = derecha;
    return texto;
}

// Columns without a format are left to the style. For the others the style paints the cell with
// its text removed, keeping background and selection, and the formatted text is drawn on top.
void TTabla::DrawColumnCell(QPainter* Painter, const QStyleOptionViewItem& Opcion, int Fila, int DataCol) {
    if (!sacarColumnas) DescomponerColumnas();
    const bool formato = DataCol >= 0 && DataCol < kFormatos && numCol[size_t(DataCol)];
    QStyle* estilo = Opcion.widget ? Opcion.widget->style() : QApplication::style();
    if (!formato) {
        estilo->drawControl(QStyle::CE_ItemViewItem, &Opcion, Painter, Opcion.widget);
        return;
    }
    QStyleOptionViewItem vacia(Opcion);
    vacia.text.clear();
    estilo->drawControl(QStyle::CE_ItemViewItem, &vacia, Painter, Opcion.widget);
    if (HayRegistro && !HayRegistro()) return;
    QString texto;
    bool derecha = false;
    // The text is worked out at each painting, so linked records are looked up again whenever such
    // a cell is redrawn.
    TextoFormato(Fila, DataCol, texto, derecha);
    if (texto.isEmpty()) return;
    const QRect r = Opcion.rect;
    // The view paints many cells with one painter, so the font and pen set here must be undone
    // before the next cell.
    Painter->save();
    Painter->setFont(Opcion.font);
    Painter->setPen(Opcion.palette.color(
        (Opcion.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    const QFontMetrics m(Opcion.font);
    const int x = derecha ? r.right() - m.horizontalAdvance(texto) - 3 : r.left() + 2;
    // drawText takes the baseline, not the top of the letters, hence the ascent added to the
    // two-pixel margin.
    Painter->drawText(x, r.top() + 2 + m.ascent(), texto);
    Painter->restore();
}

}  // namespace vkt
