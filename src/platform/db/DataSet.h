#pragma once
// The dataset interface every data consumer of the program works with: a cursor
// over rows of named, typed fields, with navigation, editing, search and
// bookmarks. The in-memory table, query results and table objects on a
// database connection all implement it.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>
#include <vector>

namespace vkt::db {

// An error of a data engine or of the dataset layer (missing field, duplicate
// key, statement rejected...). Engine errors reach the caller as this type.
class ErrorBD : public std::runtime_error {
public:
    explicit ErrorBD(const QString& mensaje);
    QString Mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

enum class TipoDato {
    Desconocido,
    Entero,       // 32-bit signed
    EnteroLargo,  // 64-bit signed
    Real,         // double
    Decimal,      // fixed-point column (size = precision, Escala = scale), read as double
    Texto,        // text of at most Tamano characters
    Memo,         // text of any length
    Blob          // bytes
};

struct DefCampo {
    QString Nombre;
    TipoDato Tipo = TipoDato::Desconocido;
    int Tamano = 0;   // characters of a text field, precision of a decimal
    int Escala = 0;   // decimals of a decimal field
    bool Requerido = false;
};

enum class EstadoDataSet { Inactivo, Navegando, Insertando, Editando };

// Options of Locate (flags).
enum OpcionLocate : int {
    loNinguna = 0,
    loSinMayusculas = 1,  // compare texts case-insensitively
    loParcial = 2         // a text matches when it begins with the searched value
};

// An opaque position in a dataset; an invalid QVariant is "no bookmark".
using TBookmark = QVariant;

class TDataSet {
public:
    virtual ~TDataSet();

    // Lifetime.
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool Active() const = 0;

    // Structure. Field positions are 0-based; names compare case-insensitively.
    virtual int FieldCount() const = 0;
    virtual const DefCampo& Campo(int indice) const = 0;
    int IndiceCampo(const QString& nombre) const;  // -1 when the field does not exist
    bool ExisteCampo(const QString& nombre) const { return IndiceCampo(nombre) >= 0; }
    QStringList NombresCampos() const;

    // Navigation. Eof is true after Next past the last row, or when empty.
    virtual void First() = 0;
    virtual void Last() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    virtual bool Eof() const = 0;
    virtual bool Bof() const = 0;
    virtual int RecordCount() = 0;
    bool IsEmpty() { return RecordCount() == 0; }

    // Values of the current row. A null value is an invalid QVariant.
    virtual QVariant Valor(int indice) const = 0;
    QVariant Valor(const QString& campo) const;  // ErrorBD when the field does not exist
    QString Texto(const QString& campo) const;   // "" for null
    int Entero(const QString& campo) const;      // 0 for null or non-numeric
    qint64 EnteroLargo(const QString& campo) const;
    double Real(const QString& campo) const;     // 0 for null or non-numeric
    bool EsNulo(const QString& campo) const;

    // Editing: Append or Edit, SetValor, then Post (or Cancel).
    virtual void Append() = 0;
    virtual void Edit() = 0;
    virtual void SetValor(int indice, const QVariant& valor) = 0;
    void SetValor(const QString& campo, const QVariant& valor);
    virtual void Post() = 0;
    virtual void Cancel() = 0;
    virtual void Delete() = 0;
    virtual EstadoDataSet Estado() const = 0;

    // Moves to the first row (in the current order) whose fields equal the
    // values; stays where it was and answers false when none does.
    virtual bool Locate(const QStringList& campos, const QVariantList& valores, int opciones = loNinguna);

    // Bookmarks.
    virtual TBookmark Bookmark() const = 0;
    virtual bool GotoBookmark(const TBookmark& marca) = 0;

protected:
    // Index of a field or ErrorBD naming it.
    int IndiceCampoObligatorio(const QString& nombre) const;

private:
    // The fields found by name so far, as the callers spell them (a name
    // held by one field only); checked against the field on every use and
    // dropped when the number of fields changes.
    mutable QHash<QString, int> posiciones_;
    mutable int camposPosiciones_ = -1;
};

// Value kinds shared by the dataset classes.
bool EsValorNulo(const QVariant& v);      // invalid or null
bool EsValorEntero(const QVariant& v);    // an integer type (bool included)
bool EsValorNumerico(const QVariant& v);  // an integer or floating-point type
// A value as text: "" for null, reals with 15 significant digits.
QString ValorComoTexto(const QVariant& v);

// Comparison used by Locate and by indexes: numbers as numbers, texts as
// texts; null sorts first. Returns <0, 0, >0.
int CompararValores(const QVariant& a, const QVariant& b, bool sinMayusculas = false);

// Converts a value to the storage form of a field type: integers and reals
// from texts or numbers, texts cut to the field's size when it has one; a
// null stays null. ErrorBD when the value cannot be converted.
QVariant ConvertirValor(const QVariant& valor, const DefCampo& campo);

}  // namespace vkt::db
