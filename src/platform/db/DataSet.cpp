/*
 * Gives datasets access by field name, search and value conversion on top of the virtual members
 * that subclasses supply. Named reads go through IndiceCampoObligatorio to a position and then to
 * the Valor that takes an index, so an unknown name throws ErrorBD while a null reads as zero or
 * empty text. Locate walks the rows with First and Next and relies on CompararValores for
 * equality. The free functions define what counts as null or numeric, and ConvertirValor fits a
 * value to a field's type.
 */
#include "platform/db/DataSet.h"

#include <QDateTime>
#include <cmath>

namespace vkt::db {

// The message is held twice: as UTF-8 bytes for what() and as the QString itself.
ErrorBD::ErrorBD(const QString& mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}

TDataSet::~TDataSet() = default;

// Finds a position ignoring case, or -1, remembering names already found in posiciones_. Names
// that are not found are not remembered, so each such call scans all the fields.
int TDataSet::IndiceCampo(const QString& nombre) const {
    const int n = FieldCount();
    // A different number of fields means another structure, so the remembered positions are
    // dropped.
    if (n != camposPosiciones_) {
        posiciones_.clear();
        camposPosiciones_ = n;
    }
    if (const auto it = posiciones_.constFind(nombre); it != posiciones_.cend()) {
        // The fields may have changed while their number stayed the same, so a remembered position
        // counts only if the field there still has that name; otherwise it is forgotten and
        // searched again.
        if (*it < n && Campo(*it).Nombre.compare(nombre, Qt::CaseInsensitive) == 0) return *it;
        posiciones_.erase(it);
    }
    int encontrado = -1;
    for (int i = 0; i < n; ++i) {
        if (Campo(i).Nombre.compare(nombre, Qt::CaseInsensitive) != 0) continue;
        if (encontrado >= 0) return encontrado;  // a name held twice is looked up every time
        encontrado = i;
    }
    if (encontrado >= 0) posiciones_.insert(nombre, encontrado);
    return encontrado;
}

int TDataSet::IndiceCampoObligatorio(const QString& nombre) const {
    const int i = IndiceCampo(nombre);
    if (i < 0) throw ErrorBD(QStringLiteral("El campo %1 no existe").arg(nombre));
    return i;
}

QStringList TDataSet::NombresCampos() const {
    QStringList l;
    for (int i = 0; i < FieldCount(); ++i) l << Campo(i).Nombre;
    return l;
}

QVariant TDataSet::Valor(const QString& campo) const { return Valor(IndiceCampoObligatorio(campo)); }

QString TDataSet::Texto(const QString& campo) const { return ValorComoTexto(Valor(campo)); }

// Null and text that is not an integer both give 0, so EsNulo is needed to tell a null from a real
// zero.
int TDataSet::Entero(const QString& campo) const {
    const QVariant v = Valor(campo);
    if (!v.isValid() || v.isNull()) return 0;
    // The cast drops the decimals, 2.7 giving 2, where QVariant::toInt would round to 3.
    if (v.typeId() == QMetaType::Double) return static_cast<int>(v.toDouble());
    bool ok = false;
    const int r = v.toInt(&ok);
    return ok ? r : 0;
}

qint64 TDataSet::EnteroLargo(const QString& campo) const {
    const QVariant v = Valor(campo);
    if (!v.isValid() || v.isNull()) return 0;
    if (v.typeId() == QMetaType::Double) return static_cast<qint64>(v.toDouble());
    bool ok = false;
    const qint64 r = v.toLongLong(&ok);
    return ok ? r : 0;
}

double TDataSet::Real(const QString& campo) const {
    const QVariant v = Valor(campo);
    if (!v.isValid() || v.isNull()) return 0.0;
    bool ok = false;
    const double r = v.toDouble(&ok);
    return ok ? r : 0.0;
}

bool TDataSet::EsNulo(const QString& campo) const {
    const QVariant v = Valor(campo);
    return !v.isValid() || v.isNull();
}

void TDataSet::SetValor(const QString& campo, const QVariant& valor) { SetValor(IndiceCampoObligatorio(campo), valor); }

// Moves to the first row whose fields all match and answers true. The search starts from the first
// row, not the current one, so repeating it finds the same row. Empty lists match the first row
// there is.
bool TDataSet::Locate(const QStringList& campos, const QVariantList& valores, int opciones) {
    if (campos.size() != valores.size()) throw ErrorBD(QStringLiteral("Locate: campos y valores no se corresponden"));
    std::vector<int> indices;
    for (const QString& c : campos) indices.push_back(IndiceCampoObligatorio(c));
    // Taken before First moves the cursor, so a failed search can return to the row it started
    // from.
    const TBookmark inicio = Bookmark();
    const bool sinMay = (opciones & loSinMayusculas) != 0;
    const bool parcial = (opciones & loParcial) != 0;
    for (First(); !Eof(); Next()) {
        bool igual = true;
        for (size_t k = 0; k < indices.size() && igual; ++k) {
            const QVariant v = Valor(indices[k]);
            const QVariant& buscado = valores[int(k)];
            // Prefix matching applies only to text being sought: "EMP" finds "EMP018", while a
            // number is still compared whole. An empty text is a prefix of everything and matches
            // any value, null included.
            if (parcial && buscado.typeId() == QMetaType::QString) {
                igual = v.toString().startsWith(buscado.toString(), sinMay ? Qt::CaseInsensitive : Qt::CaseSensitive);
            } else {
                igual = CompararValores(v, buscado, sinMay) == 0;
            }
        }
        if (igual) return true;
    }
    // With no current row at the start there is nothing to return to, and the cursor stays where
    // the walk ended.
    if (inicio.isValid()) GotoBookmark(inicio);
    return false;
}

bool EsValorNulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Bool counts as an integer, so true compares equal to 1.
bool EsValorEntero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool EsValorNumerico(const QVariant& v) {
    return EsValorEntero(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

QString ValorComoTexto(const QVariant& v) {
    if (EsValorNulo(v)) return QString();
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3".
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Two nulls are equal and a null sorts before any value. One numeric side is enough to compare as
// numbers: 10 against the text "9" gives 1. Two texts compare as text, so "10" sorts before "9".
int CompararValores(const QVariant& a, const QVariant& b, bool sinMayusculas) {
    const bool na = EsValorNulo(a), nb = EsValorNulo(b);
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    if (EsValorNumerico(a) || EsValorNumerico(b)) {
        bool oka = true, okb = true;
        const bool enteros = a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double &&
                             a.typeId() != QMetaType::Float && b.typeId() != QMetaType::Float;
        // Integers are compared as qint64 because a double cannot tell neighbours apart above
        // 2^53. A text such as "2.5" fails this conversion and falls to the double comparison, so
        // 3 against "2.5" gives 1.
        if (enteros) {
            const qint64 x = a.toLongLong(&oka), y = b.toLongLong(&okb);
            if (oka && okb) return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble(&oka), y = b.toDouble(&okb);
        if (oka && okb) return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Reached without numbers, or when one side is no number, as with 5 against "abc".
    return QString::compare(a.toString(), b.toString(), sinMayusculas ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

// Fits a value to the field's type. Blank text becomes null for numeric fields, and text that is
// not a number throws ErrorBD naming the field, unlike NormalizarValor, which lets it through.
QVariant ConvertirValor(const QVariant& valor, const DefCampo& campo) {
    if (EsValorNulo(valor)) return QVariant();
    bool ok = true;
    switch (campo.Tipo) {
    case TipoDato::Entero: {
        // Decimals are cut towards zero: -3.9 becomes -3.
        if (valor.typeId() == QMetaType::Double) return QVariant(static_cast<int>(std::trunc(valor.toDouble())));
        if (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty()) return QVariant();
        // Text beyond the int range, such as "3000000000", fails here too and throws.
        const int r = valor.toInt(&ok);
        if (!ok) throw ErrorBD(QStringLiteral("'%1' no es un valor entero válido para el campo %2").arg(valor.toString(), campo.Nombre));
        return QVariant(r);
    }
    case TipoDato::EnteroLargo: {
        if (valor.typeId() == QMetaType::Double) return QVariant(static_cast<qint64>(std::trunc(valor.toDouble())));
        if (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty()) return QVariant();
        const qint64 r = valor.toLongLong(&ok);
        if (!ok) throw ErrorBD(QStringLiteral("'%1' no es un valor entero válido para el campo %2").arg(valor.toString(), campo.Nombre));
        return QVariant(r);
    }
    case TipoDato::Real:
    case TipoDato::Decimal: {
        if (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty()) return QVariant();
        const double r = valor.toDouble(&ok);
        if (!ok) throw ErrorBD(QStringLiteral("'%1' no es un valor numérico válido para el campo %2").arg(valor.toString(), campo.Nombre));
        return QVariant(r);
    }
    case TipoDato::Texto: {
        QString t = valor.typeId() == QMetaType::Double ? QString::number(valor.toDouble(), 'g', 15) : valor.toString();
        // Longer text is cut without an error: "ABCDE" in a field of size 3 becomes "ABC". A size
        // of 0 sets no limit, and memos are not cut.
        if (campo.Tamano > 0 && t.size() > campo.Tamano) t.truncate(campo.Tamano);
        return QVariant(t);
    }
    case TipoDato::Memo:
        return QVariant(valor.toString());
    case TipoDato::Blob:
        return QVariant(valor.toByteArray());
    case TipoDato::Desconocido:
        break;
    }
    return valor;
}

}  // namespace vkt::db
