#pragma once
// The in-memory table: rows of typed fields held by the program, with ordered
// indexes, key search, ranges, filters, bookmarks and second cursors on the
// same rows. Work tables of forms, listings and processes and the reference
// files 900 to 950 are tables of this kind.
//
// Life of a table:
//   TTablaMemoria t("Meses");
//   t.AnadirCampo({"COD", TipoDato::Entero});  t.AnadirCampo({"NOM", TipoDato::Texto, 10});
//   t.AnadirIndice("", "COD", ixPrimario | ixUnico);
//   t.CrearTabla();            // empty and open (or Open(), the first time)
//   t.Append(); t.SetValor("COD", 1); t.SetValor("NOM", "Enero"); t.Post();
//   t.Close(); t.Open();       // the rows are kept until Vaciar or destruction
//
// Order: the active index (SetIndiceActivo / SetCamposIndice); without one
// the primary index of the definition, and without that the order in which
// the rows were added. Filtered rows and rows outside the range are invisible
// to navigation, RecordCount, RecNo, Locate, FindKey and bookmarks.
//
// Pending changes: navigating, searching or changing the order of a table
// that is being edited posts the change first; Close cancels it.

#include "platform/db/DataSet.h"
#include "platform/db/ExpresionFiltro.h"

#include <functional>
#include <memory>
#include <set>

namespace vkt::db {

// Options of an index (flags).
enum OpcionIndice : int {
    ixNinguna = 0,
    ixPrimario = 1,       // the default order of the table
    ixUnico = 2,          // two rows with equal keys cannot both be stored
    ixDescendente = 4,    // every field descending
    ixSinMayusculas = 8   // texts compare case-insensitively
};

// Internals shared by the table and its cursors.
namespace memoria {

struct Fila {
    quint64 Id = 0;                  // identity of the row, never reused by the table
    std::vector<QVariant> Valores;   // in field order
};

struct ClaveIndice {
    std::vector<int> Campos;         // field positions
    std::vector<bool> Descendente;   // per field
    bool SinMayusculas = false;
};

// A key to search for: the first N fields of an index compared with the
// values; Extremo -1 places it before the rows with those leading values,
// +1 after them.
struct Sonda {
    const QVariant* Valores = nullptr;
    int N = 0;
    int Extremo = -1;
};

// Orders rows by the key of an index, then by identity (insertion order).
struct Comparador {
    using is_transparent = void;
    const ClaveIndice* Clave = nullptr;
    bool operator()(const Fila* a, const Fila* b) const;
    bool operator()(const Fila* a, const Sonda& s) const;
    bool operator()(const Sonda& s, const Fila* a) const;
};

using Orden = std::set<Fila*, Comparador>;

}  // namespace memoria

// Told of every change to the rows of a table, whichever cursor makes it:
// a row stored (new or changed) with its values in field order, a row
// removed, every row removed (Redefinida when the table is created again or
// destroyed: its fields may be others, or none).
class TObservadorFilas {
public:
    virtual ~TObservadorFilas() = default;
    virtual void FilaGrabada(quint64 Id, const std::vector<QVariant>& Valores) = 0;
    virtual void FilaBorrada(quint64 Id) = 0;
    virtual void FilasVaciadas(bool Redefinida) = 0;
};

struct DefIndice {
    QString Nombre;              // unique among the table's indexes (case-insensitive); may be empty
    QString Campos;              // field names separated by ";" ("TIP;COD")
    int Opciones = ixNinguna;
    QString CamposDescendentes;  // without ixDescendente: the fields (";") sorted descending
};

class TTablaMemoria : public TDataSet {
public:
    // A named table: ErrorBD when another live table has the same non-empty
    // name (names compare case-insensitively). The name is freed on destruction.
    explicit TTablaMemoria(const QString& nombre = QString());
    ~TTablaMemoria() override;
    TTablaMemoria(const TTablaMemoria&) = delete;
    TTablaMemoria& operator=(const TTablaMemoria&) = delete;

    QString Nombre() const { return nombre_; }
    void SetNombre(const QString& nombre);

    // ---- Definition. Fields and indexes are declared on a closed table that
    // holds no rows and has no second cursor; ErrorBD otherwise.
    // ErrorBD for an empty or repeated name. A field of unknown type (a copied
    // query column the engine gave no type) keeps its values as they come.
    void AnadirCampo(const DefCampo& campo);
    void AnadirCampo(const QString& nombre, TipoDato tipo, int tamano = 0);
    // Drops every field and index definition.
    void LimpiarDefiniciones();
    // Takes the field definitions of any dataset (no index).
    void CopiarEstructura(const TDataSet& origen);

    // Adds an index. Before the table is created it is checked at creation;
    // on a created table (open or closed) it is built at once over the rows:
    // ErrorBD for an unknown field, a repeated name, or a unique index over
    // rows with repeated keys (the index is then not added).
    void AnadirIndice(const DefIndice& indice);
    void AnadirIndice(const QString& nombre, const QString& campos, int opciones = ixNinguna,
                      const QString& camposDescendentes = QString());
    void EliminarIndice(const QString& nombre);  // cursors on it return to the default order
    bool ExisteIndice(const QString& nombre) const;
    std::vector<DefIndice> Indices() const;

    // CreateDataSet: builds empty storage from the definitions and opens the
    // table. ErrorBD when the definitions are wrong (no fields, an index on an
    // unknown field) or when a second cursor shares the rows.
    void CrearTabla();
    bool Creada() const;

    // ---- Order.
    // Makes the named index the current order; "" is the default order.
    void SetIndiceActivo(const QString& nombre);
    QString IndiceActivo() const;
    // The order by a list of fields (";"-separated), ascending and
    // case-sensitive, using a matching index or a temporary one; "" is the
    // default order.
    void SetCamposIndice(const QString& campos);
    // The fields of the current order (";"-separated); "" for insertion order.
    QString CamposIndiceActivo() const;

    // ---- Key search on the current order; fewer values than index fields
    // compare the leading fields. ErrorBD without an index, with more values
    // than index fields, or with a value that does not suit its field.
    bool FindKey(const QVariantList& valores);      // exact; a miss leaves the cursor where it was
    // The first row whose key is not less than the values. When every row is
    // less, the cursor goes to the last row with Eof set and the answer is false.
    bool FindNearest(const QVariantList& valores);
    // Limits the rows to the keys from `desde` to `hasta` (both included,
    // leading fields compared), moves to the first row.
    void SetRange(const QVariantList& desde, const QVariantList& hasta);
    void CancelRange();
    bool RangoActivo() const { return rango_; }

    // ---- Filters. The expression is checked at once (ErrorBD when malformed
    // or naming an unknown field); it applies while Filtrado is set, together
    // with the predicate (which reads the candidate row through the dataset it
    // receives and must not move the cursor).
    void SetFiltro(const QString& expresion);
    QString Filtro() const { return filtro_.Texto(); }
    void SetFiltroFuncion(std::function<bool(const TDataSet&)> predicado);
    void SetFiltrado(bool filtrado);
    bool Filtrado() const { return filtrado_; }

    // ---- Rows.
    // EmptyDataSet: removes every row (seen by every cursor on the rows).
    void Vaciar();
    // 1-based position of the current row among the visible rows; 0 without one.
    int RecNo() const;
    // Appends a row with the values in field order (missing values null),
    // checked like Post; the cursor does not move.
    void AnadirFila(const QVariantList& valores);
    // Appends every row of another open dataset, fields matched by name
    // (fields it lacks stay null). All or nothing: when a row is refused, the
    // rows appended so far are removed again. The source keeps its position;
    // this table moves to its first row.
    void CopiarDatosDe(const TDataSet& origen);

    // A second cursor on the same rows (changes through either are seen by
    // both), with its own position, order, range and filter, starting with
    // those of this cursor. The table must be open. The clone has no name.
    std::unique_ptr<TTablaMemoria> ClonarCursor() const;

    // ---- Watching the rows. The observer is told while the returned token
    // lives (dropping it stops the notices; it may outlive the table).
    std::shared_ptr<void> Observar(TObservadorFilas* observador);
    // The identity of the current row (never reused by the table); 0 without one.
    quint64 IdFila() const;
    // The current order of this cursor as a text: equal texts, equal orders.
    QString FirmaOrden() const;
    // Whether row a (values in field order, identity ia) comes before row b
    // in the current order of this cursor.
    bool Precede(const std::vector<QVariant>& a, quint64 ia, const std::vector<QVariant>& b, quint64 ib) const;
    // Changes whenever the rows this cursor shows may change other than by
    // rows being stored or removed: opening, closing, creating the table,
    // a filter or a range set or dropped. 0 while a filter predicate
    // applies (it may read state of its own).
    quint64 VersionVista() const { return filtrado_ && predicado_ ? 0 : vista_; }

    // ---- TDataSet.
    using TDataSet::SetValor;
    using TDataSet::Valor;
    void Open() override;
    void Close() override;
    bool Active() const override { return activo_; }
    int FieldCount() const override;
    const DefCampo& Campo(int indice) const override;
    void First() override;
    void Last() override;
    void Next() override;
    void Prior() override;
    bool Eof() const override;
    bool Bof() const override;
    int RecordCount() override;
    QVariant Valor(int indice) const override;
    void Append() override;
    void Edit() override;
    void SetValor(int indice, const QVariant& valor) override;
    void Post() override;
    void Cancel() override;
    void Delete() override;
    EstadoDataSet Estado() const override { return estado_; }
    bool Locate(const QStringList& campos, const QVariantList& valores, int opciones = loNinguna) override;
    TBookmark Bookmark() const override;
    bool GotoBookmark(const TBookmark& marca) override;

    struct Indice;
    struct Datos;

private:
    using Fila = memoria::Fila;
    using Iterador = memoria::Orden::const_iterator;

    TTablaMemoria(std::shared_ptr<Datos> datos);

    void ComprobarActiva() const;
    void ComprobarDefinible() const;
    void ComprobarCampo(int indice) const;
    void Construir();            // (re)builds empty storage from the definitions
    void PrepararDatos();        // builds the storage when not yet created
    void AsegurarNavegacion();   // posts a pending change
    Indice& Orden() const { return *orden_; }
    Indice* IndicePorDefecto() const;
    Indice* BuscarIndice(const QString& nombre) const;
    void CambiarOrden(Indice* indice, bool porDefecto);
    void ActualizarOrdenPorDefecto();
    void EnlazarFiltro();
    bool HayFiltro() const;

    bool Visible(const Fila* f) const;
    bool AntesDeDesde(const Fila* f) const;
    bool TrasHasta(const Fila* f) const;
    Iterador Comienzo() const;
    bool PrimeraVisibleDesde(Iterador it, Iterador& resultado) const;
    bool UltimaVisibleHasta(Iterador it, Iterador& resultado) const;
    void Situar(Iterador it);
    void SituarCerca(const Fila* f);
    // The same with the row's place in the current order already known.
    void SituarCercaDe(Iterador it, const Fila* f);
    void SinFila();

    std::vector<QVariant> ValoresSonda(const QVariantList& valores, const Indice& indice) const;
    Fila* Insertar(std::vector<QVariant> valores);
    void ComprobarRequeridos(const std::vector<QVariant>& valores) const;
    void ComprobarUnicos(const std::vector<QVariant>& valores, const Fila* excepto) const;
    void BorrarFila(Fila* f);
    void AvisarBorrado(Fila* f);

    std::shared_ptr<Datos> d_;
    QString nombre_;
    bool activo_ = false;
    EstadoDataSet estado_ = EstadoDataSet::Inactivo;
    Indice* orden_ = nullptr;       // the current order (never null)
    bool ordenPorDefecto_ = true;   // it follows the default order of the table

    // Position.
    bool hayFila_ = false;
    Iterador pos_;
    bool eof_ = true;
    bool bof_ = true;

    // Pending change.
    std::vector<QVariant> buffer_;
    Fila* editada_ = nullptr;        // the row being edited
    bool editadaBorrada_ = false;    // it was deleted through another cursor

    // Range on the current order.
    bool rango_ = false;
    std::vector<QVariant> desde_, hasta_;

    // Filter.
    TExpresionFiltro filtro_;
    std::function<bool(const TDataSet&)> predicado_;
    bool filtrado_ = false;
    quint64 vista_ = 1;
    mutable const Fila* evaluando_ = nullptr;  // the row the predicate reads
};

}  // namespace vkt::db
