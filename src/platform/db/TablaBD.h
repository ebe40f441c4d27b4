#pragma once
// A table of a database connection seen as a dataset, in primary-key order:
// the table object of the desktop, Firebird and SQL Server kinds. Nothing is
// loaded in advance: every move reads the one row it lands on with an ordered
// key query, so two objects on the same table are independent cursors over
// the same, current data, and rows written by others are seen at the next move.
//
// Changes are written at once: Post inserts the new row or updates the
// changed fields of the current one by its key (values bound), Delete removes
// it by its key. A failed Post (a duplicate key, a value the engine refuses)
// raises ErrorBD and leaves the row in edit so it can be corrected or
// cancelled; nothing is written.
//
// A table without a primary key is ordered and identified by all its columns
// except memos and blobs; rows identical in all of them are not told apart.

#include "platform/db/DataSet.h"
#include "platform/db/Dialecto.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

namespace vkt::db {

class TConexion;

class TTablaBD : public TDataSet {
public:
    TTablaBD(std::shared_ptr<TConexion> conexion, QString tabla);
    ~TTablaBD() override;

    // Open reads the structure and the primary key and moves to the first row
    // (ErrorBD when the table does not exist).
    void Open() override;
    void Close() override;
    bool Active() const override { return activa_; }

    int FieldCount() const override { return int(campos_.size()); }
    const DefCampo& Campo(int indice) const override;

    // Moving while a row is in edit posts it first.
    void First() override;
    void Last() override;
    void Next() override;
    void Prior() override;
    bool Eof() const override { return !activa_ || eof_; }
    bool Bof() const override { return !activa_ || bof_; }
    int RecordCount() override;  // rows in the range, counted by the engine

    using TDataSet::SetValor;
    using TDataSet::Valor;
    QVariant Valor(int indice) const override;

    void Append() override;
    void Edit() override;
    void SetValor(int indice, const QVariant& valor) override;
    void Post() override;
    void Cancel() override;
    void Delete() override;  // then on the next row, or the previous one at the end
    EstadoDataSet Estado() const override { return estado_; }

    bool Locate(const QStringList& campos, const QVariantList& valores, int opciones = loNinguna) override;

    // A bookmark is the list of key values of the row.
    TBookmark Bookmark() const override;
    bool GotoBookmark(const TBookmark& marca) override;

    // Key search; fewer values than key fields compare the leading ones (the
    // first row in key order whose leading fields match). ErrorBD with no
    // values, more values than key fields, or a value that does not suit its
    // field. A miss leaves the cursor where it was.
    bool FindKey(const QVariantList& valores);
    // The first row whose key is not less than the values; when every row is
    // less, the cursor goes to the last row with Eof set and the answer is false.
    bool FindNearest(const QVariantList& valores);
    // Limits the rows to the keys from `desde` to `hasta`, both included,
    // comparing the leading key fields each list gives (an empty list leaves
    // that end open); moves to the first row.
    void SetRange(const QVariantList& desde, const QVariantList& hasta);
    void CancelRange();  // stays on the current row
    bool RangoActivo() const { return rango_; }

    void Vaciar();     // deletes every row of the table
    void Refrescar();  // reads the current row again (or the nearest one when it is gone)

    QString Tabla() const { return tabla_; }
    QString Claves() const { return clavePrimaria_.join(QLatin1Char(';')); }  // "ANO;SER;COD"
    QStringList CamposClave() const { return clavePrimaria_; }
    const std::vector<DefColumna>& Columnas() const { return columnas_; }
    TConexion& Conexion() const { return *conexion_; }

private:
    struct TTrozo {  // a fragment of a condition with its parameters
        QString Sql;
        QVariantList Parametros;
    };

    void ExigirActiva() const;
    void AsegurarNavegacion();
    void SinFila();
    void Situar(std::vector<QVariant> fila);
    QVariantList ClaveDe(const std::vector<QVariant>& fila) const;
    QVariant ValorBusqueda(const QVariant& valor, int campo) const;
    QVariantList ValoresClave(const QVariantList& valores) const;

    // Conditions on the key, NULL sorting first as the engines do (the
    // single-condition form serves as the range filter).
    TTrozo Igualdad(const std::vector<int>& campos, const QVariantList& valores) const;
    TTrozo Comparacion(int n, bool mayor, bool incluido, const QVariantList& valores) const;
    TTrozo ComparacionDesde(int i, int n, bool mayor, bool incluido, const QVariantList& valores) const;
    TTrozo Rango() const;

    // Reads the first row of SELECT <columns> WHERE <condiciones> ORDER BY key.
    bool LeerFila(const std::vector<TTrozo>& condiciones, bool descendente, std::vector<QVariant>& fila);
    bool Mover(const std::vector<TTrozo>& condiciones, bool descendente);
    bool Buscar(int n, bool mayor, bool incluido, const QVariantList& valores);
    void SituarCerca(const QVariantList& clave);

    std::shared_ptr<TConexion> conexion_;
    QString tabla_;
    std::vector<DefColumna> columnas_;
    std::vector<DefCampo> campos_;
    QStringList clavePrimaria_;
    std::vector<int> clave_;        // columns that order and identify rows
    bool claveReal_ = false;        // clave_ is the primary key
    QString sqlSelect_, sqlAsc_, sqlDesc_, sqlTabla_;

    bool activa_ = false, eof_ = true, bof_ = true, hayFila_ = false;
    std::vector<QVariant> fila_;
    EstadoDataSet estado_ = EstadoDataSet::Inactivo;
    std::vector<QVariant> buffer_;
    std::vector<bool> modificado_;
    QVariantList claveOriginal_;

    bool rango_ = false;
    QVariantList desde_, hasta_;
};

}  // namespace vkt::db
