#pragma once
// A forward-only reader of one statement's rows, for a long walk read once
// (a search over a whole file): each row replaces the last one and nothing
// is kept. On the SQLite files it steps the engine's own statement and hands
// out the values of the current row straight from it; on the other engines
// it reads through the driver, forward only. Values are bound, never
// written into the statement; engine errors reach the caller as ErrorBD with
// the engine's message.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace vkt::db {

class TConexion;

class TLectorFilas {
public:
    // Runs the statement on the connection (ErrorBD when the engine rejects
    // it); the reader is before its first row. The connection must outlive
    // the reader.
    TLectorFilas(TConexion& Conexion, const QString& Sql, const QVariantList& Parametros = {});
    ~TLectorFilas();
    TLectorFilas(const TLectorFilas&) = delete;
    TLectorFilas& operator=(const TLectorFilas&) = delete;

    // Moves to the next row; false past the last one (the statement is then
    // released). ErrorBD when the engine fails while reading.
    bool Siguiente();
    int Columnas() const;

    // The values of the current row, by position (0-based). A null reads as
    // 0 and as an empty text.
    bool EsNulo(int Columna) const;
    qint64 Entero(int Columna) const;
    QString Texto(int Columna) const;
    // As the driver would give it: integers as qlonglong, reals as double,
    // texts as QString, blobs as QByteArray, null as an invalid QVariant.
    QVariant Valor(int Columna) const;

    struct Motor;

private:
    std::unique_ptr<Motor> m_;
};

}  // namespace vkt::db
