#pragma once
// A read-only query result. Rows are fetched forward from the engine as
// navigation needs them and kept, so Prior, First and bookmarks work on what
// has been read; Last and RecordCount read everything. Values are those of the
// engine with text blobs as QString and NUMERIC columns as double; texts keep
// their trailing blanks.

#include "platform/db/DataSet.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

class QSqlQuery;

namespace vkt::db {

class TConexion;

class TConsulta : public TDataSet {
public:
    // Runs the query at once (ErrorBD when the engine rejects it).
    TConsulta(std::shared_ptr<TConexion> conexion, QString sql, QVariantList parametros = {});
    // A result whose rows have all been read already (with a statement the
    // connection keeps prepared), given with its fields; values are normalised
    // here. Open after Close runs the statement again.
    TConsulta(std::shared_ptr<TConexion> conexion, QString sql, QVariantList parametros, std::vector<DefCampo> campos,
              std::vector<QVariantList> filas);
    ~TConsulta() override;

    // Close releases the engine's cursor; Open runs the query again.
    void Open() override;
    void Close() override;
    bool Active() const override { return activa_; }

    int FieldCount() const override { return int(campos_.size()); }
    const DefCampo& Campo(int indice) const override;

    void First() override;
    void Last() override;
    void Next() override;
    void Prior() override;
    bool Eof() const override { return !activa_ || eof_; }
    bool Bof() const override { return !activa_ || bof_; }
    int RecordCount() override;

    using TDataSet::SetValor;
    using TDataSet::Valor;
    QVariant Valor(int indice) const override;

    // A query result cannot be changed: these throw ErrorBD ("consulta de sólo lectura").
    void Append() override;
    void Edit() override;
    void SetValor(int indice, const QVariant& valor) override;
    void Post() override;
    void Delete() override;
    void Cancel() override {}
    EstadoDataSet Estado() const override { return activa_ ? EstadoDataSet::Navegando : EstadoDataSet::Inactivo; }

    // A bookmark is the number of the row.
    TBookmark Bookmark() const override;
    bool GotoBookmark(const TBookmark& marca) override;

    QString Sql() const { return sql_; }
    TConexion& Conexion() const { return *conexion_; }
    // From here on a row passed by Next is not kept (for a long walk read
    // once, forward): Next reads the next row in place of the current one,
    // and First, Last, Prior, RecordCount and bookmarks are refused (ErrorBD).
    void SoloHaciaDelante();

    // Every row of the result, from the first, in field order, handed over:
    // the result is closed (Open runs the statement again).
    std::vector<std::vector<QVariant>> TomarFilas();

    int FilasLeidas() const { return int(filas_.size()); }  // rows fetched so far (kept)
    bool Completa() const { return agotada_; }               // every row has been fetched

private:
    void ExigirActiva() const;
    [[noreturn]] void SoloLectura() const;
    bool LeerFila();  // fetches one more row; false at the end
    void LeerTodo();
    void Liberar();

    std::shared_ptr<TConexion> conexion_;  // outlives query_
    QString sql_;
    QVariantList parametros_;
    std::unique_ptr<QSqlQuery> query_;
    std::vector<DefCampo> campos_;
    std::vector<std::vector<QVariant>> filas_;
    int actual_ = -1;
    bool activa_ = false, eof_ = true, bof_ = true, agotada_ = false;
    bool soloDelante_ = false;
    quint64 generacion_ = 0;  // of the connection's prepared statements, when query_ was prepared
    void ExigirVuelta() const;  // ErrorBD when the rows passed are not kept
};

// A value as the dataset layer hands it out for a field of the given type:
// null as an invalid QVariant, texts and memos as QString (bytes read as
// UTF-8), reals and decimals as double, integers as int when they fit (else
// qlonglong), large integers as qlonglong, blobs as QByteArray. Nothing is
// trimmed or cut.
QVariant NormalizarValor(const QVariant& valor, const DefCampo& campo);

}  // namespace vkt::db
