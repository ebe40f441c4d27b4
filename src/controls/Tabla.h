#pragma once
// TTabla: the grid of the maintenance forms. It shows the rows of a dataset
// (a record bar's grid query or a detail data set) in the columns the form
// gives, with a fixed look, per-column display formats (`Columnas`), the
// order state the bar sorts by and a height set in lines.
//
// `Columnas` is a comma-separated list of pairs: a 0-based column index and
// its format. A, F, H, I, P, X alone; E, M, N with an optional number (E3,
// M1, N1); O with an option list (O9); C(file-field) shows a field of the
// record of another data file whose key is the cell value; R(file-/items/-field)
// reads that file with leading keys (column indices, or "V" + a constant)
// and the cell value as the last key. Formats apply to columns 0 to 20.
//
// A column without a format of its own shows its value as the field shows it,
// by the data dictionary type of the field (the catalogue's TIP for the
// field of the grid's data file, or of the file a linked column "NOM_5_TIP"
// names): dates "27/12/2026", amounts "1.234,56", decimals "12,5", times
// "01:30h", year-months "03/2015", month-days "25/12"; numbers are aligned
// right and a zero date, time or amount is blank.
#include <QHash>
#include <QPair>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVariant>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "controls/Paneles.h"

namespace vkt {

namespace db {
class TDataSet;
}

// A column of the grid: the field it shows and its look.
struct TColumn {
    int Index = 0;
    QString FieldName;
    QString Titulo;
    int Width = 64;
    TAlignment Alignment = taLeftJustify;
    int Color = -1;        // background, Windows BGR; -1 the grid's colour
    int ColorTitulo = -1;  // title font colour; -1 default
};

// Rows a grid shows without holding them all: the grid asks for the rows it
// draws, and for more when the view reaches the last one it knows of.
class TFuenteFilas {
public:
    virtual ~TFuenteFilas() = default;
    virtual int Filas() const = 0;    // rows known of so far
    virtual bool HayMas() const = 0;  // more rows may follow them
    virtual void LeerMas() = 0;       // learns of the next rows
    // The value of the field of grid column Columna in row Fila.
    virtual QVariant Valor(int Fila, int Columna) = 0;
};

class TTabla : public QTableView {
public:
    explicit TTabla(QWidget* padre = nullptr);
    ~TTabla() override;

    int ColumnaOrdenacion = 0;
    QString Columnas;
    bool Descendente = false;
    bool Tactil = false;
    bool Multiseleccion = false;
    QString Orden;  // stored with the form; nothing reads it
    int Color = 14805187;

    int Lineas() const { return lineas; }
    void SetLineas(int Valor);

    // Lets the form set the text of an X-format cell.
    std::function<void(TColumn& Column, QString& ValorColumna)> OnEscritura;
    std::function<void(TColumn& Column)> OnEntrada;
    std::function<void(TColumn& Column, bool NoActivarGrid)> OnTitulo;
    bool DesactivarGrid = false;
    // Whether the owning bar shows a record (set by the bar that takes the
    // grid); without it every row is drawn.
    std::function<bool()> HayRegistro;
    // The data file whose fields the columns show (the bar that takes the
    // grid sets it); none: the columns have no dictionary type.
    std::function<int()> FicheroDatos;
    // The dictionary type (TIP) of a column's field; 0 when unknown.
    int TipoCampoColumna(int Columna);

    // ---- columns ----
    std::vector<TColumn>& Columns() { return columnas; }
    const std::vector<TColumn>& Columns() const { return columnas; }
    // The width a column given Ancho takes on screen: never narrower than
    // its title (a column of a pixel or two stays out of sight).
    int AnchoConTitulo(int Ancho, const QString& Titulo) const;
    TColumn& AnadirColumna(const QString& FieldName, const QString& Titulo, int Width = 64,
                           TAlignment Alineacion = taLeftJustify);
    void BorrarColumnas();

    // ---- data ----
    // The dataset shown (not owned); Refrescar reads its rows again. On a
    // memory table it takes only the rows stored or removed since the last
    // reading, while the table's order and filters stay as they were.
    db::TDataSet* DataSet() const { return dataSet; }
    void SetDataSet(db::TDataSet* DataSet);
    void Refrescar();
    // The rows of a source instead of a dataset (not owned; nullptr none).
    TFuenteFilas* Fuente() const { return fuente; }
    void SetFuente(TFuenteFilas* Fuente);
    // The source learnt of more rows: the grid shows them.
    void FilasAnadidas();
    // Selects the row the dataset stands on.
    void SeguirDataSet();
    int NumeroFilas() const;
    // The value of a column's field in a row (Null when the dataset lacks it).
    QVariant ValorCelda(int Fila, int Columna) const;
    // The text a cell shows: the format's text for a formatted column, the
    // value as text otherwise; Derecha tells its alignment.
    QString TextoCelda(int Fila, int Columna, bool* Derecha = nullptr);

    // The drawing of one cell: the standard drawing, then the column's format.
    void DrawColumnCell(QPainter* Painter, const QStyleOptionViewItem& Opcion, int Fila, int DataCol);
    void CellClick(int Columna);
    void TitleClick(int Columna);
    // A grid whose rows the user ticks by a click: it also takes the focus
    // by Tab and Enter, and Space acts as a click on its current row.
    void SetMarcarConEspacio(bool Valor);

    // The look a record bar gives its grids: background, whole-row
    // selection (several rows with Multiseleccion), plain fonts (larger
    // ones for a touch grid).
    void AplicarEstilo(int ColorFondo);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool marcarConEspacio = false;
    void PulsarCelda(const QModelIndex& i);
    class Modelo;
    class Delegado;
    struct Cambios;
    void LeerFilas();
    bool LeerCambios();
    void DescomponerColumnas();
    bool TextoFormato(int fila, int col, QString& texto, bool& derecha);
    bool TextoTipo(int fila, int col, QString& texto, bool& derecha);

    std::vector<TColumn> columnas;
    db::TDataSet* dataSet = nullptr;
    TFuenteFilas* fuente = nullptr;
    std::vector<std::vector<QVariant>> filas;  // values by column
    std::vector<QVariant> marcas;              // bookmark of each row
    // The row identities among the bookmarks (those of a memory table): a
    // row the grid lacks is told without looking through every row.
    std::unordered_set<quint64> idsMarcas;
    void AnotarMarca(const QVariant& Marca, bool Dentro);
    int FilaDeMarca(const QVariant& Marca, int Probable) const;
    // The rows changed in the memory table read since its last reading, and
    // how it showed them then (its order, its view).
    std::unique_ptr<Cambios> cambios;
    bool releer = true;
    Modelo* modelo;
    int lineas = 0;

    static constexpr int kFormatos = 21;
    bool sacarColumnas = false;
    std::array<bool, kFormatos> numCol{};
    std::array<QChar, kFormatos> tipCol{};
    std::array<int, kFormatos> posCol{};
    std::array<int, kFormatos> ficCol{};
    std::array<QString, kFormatos> csaCol;
    std::array<std::array<int, 5>, kFormatos> camCol{};
    std::array<std::array<QString, 5>, kFormatos> valCol;
    std::array<int, kFormatos> itemsCol{};

    // Dictionary types of the fields by file, read once per file, and the
    // type of each column's field by file and column name, worked out once:
    // the cells ask for it on every paint.
    std::map<int, std::map<QString, int>> tiposFichero;
    QHash<QPair<int, QString>, int> tiposColumna;
    int TipoCampoFichero(int Fichero, const QString& NombreCampo);
};

}  // namespace vkt
