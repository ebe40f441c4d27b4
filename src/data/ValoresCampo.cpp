#include "data/ValoresCampo.h"

#include "data/Textos.h"

#include "platform/ui/TextoMemo.h"

#include <cmath>
#include <limits>

namespace vkt {

double Redondear12(double x) {
    if (!std::isfinite(x) || x == 0) return x;
    return QString::number(x, 'g', 12).toDouble();
}

QString RecortarTexto(const QString& Texto) {
    qsizetype a = 0, b = Texto.size();
    while (a < b && Texto[a].unicode() <= 0x20) ++a;
    while (b > a && Texto[b - 1].unicode() <= 0x20) --b;
    return (a == 0 && b == Texto.size()) ? Texto : Texto.mid(a, b - a);
}

bool ValorLeidoDeCampo(const QVariant& Almacenado, const db::DefCampo& Campo, bool Recortar, QVariant& Valor) {
    const bool nulo = !Almacenado.isValid() || Almacenado.isNull();
    db::TipoDato tipo = Campo.Tipo;
    if (tipo == db::TipoDato::Desconocido && !nulo) {
        // A computed column the engine gave no type: by the value it holds.
        switch (Almacenado.typeId()) {
        case QMetaType::QString: tipo = db::TipoDato::Texto; break;
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
            tipo = db::TipoDato::EnteroLargo;
            break;
        case QMetaType::Double: case QMetaType::Float: tipo = db::TipoDato::Real; break;
        default: return false;
        }
    }
    switch (tipo) {
    case db::TipoDato::Texto: {
        const QString t = nulo ? QString() : Almacenado.toString();
        Valor = Recortar ? RecortarTexto(t) : t;
        return true;
    }
    case db::TipoDato::Entero:
    case db::TipoDato::EnteroLargo: {
        const qint64 n = nulo ? 0 : Almacenado.toLongLong();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            Valor = int(n);
        else
            Valor = qlonglong(n);
        return true;
    }
    case db::TipoDato::Real:
    case db::TipoDato::Decimal:
        Valor = nulo ? 0.0 : Redondear12(Almacenado.toDouble());
        return true;
    default:
        return false;
    }
}

void LeerCampoDataSet(const db::TDataSet& DataSet, const QString& Campo, QVariant& Valor) {
    const int i = DataSet.IndiceCampo(Campo);
    if (i < 0) throw db::ErrorBD(QStringLiteral("No existe el campo %1").arg(Campo));
    ValorLeidoDeCampo(DataSet.Valor(i), DataSet.Campo(i), false, Valor);
}

void LeerCampoMemoDataSet(const db::TDataSet& DataSet, const QString& Campo, QString& Texto) {
    const int i = DataSet.IndiceCampo(Campo);
    if (i < 0) throw db::ErrorBD(QStringLiteral("No existe el campo %1").arg(Campo));
    const QVariant v = DataSet.Valor(i);
    Texto = ui::TextoPlanoMemo(v.isNull() ? QString() : v.toString());
}

void GuardarPosicionDataSet(const db::TDataSet& DataSet, db::TBookmark& Marca) { Marca = DataSet.Bookmark(); }

void RestaurarPosicionDataSet(db::TDataSet& DataSet, const db::TBookmark& Marca) {
    if (!DataSet.GotoBookmark(Marca)) throw db::ErrorBD(QStringLiteral("La fila guardada ya no existe"));
}

std::optional<QVariant> ValorDeTexto(const QString& Texto, db::TipoDato Tipo, int Tamano, const QString& Campo,
                                     bool AdmitirMemo) {
    switch (Tipo) {
    case db::TipoDato::Memo:
        if (!AdmitirMemo) return std::nullopt;
        return QVariant(Texto);
    case db::TipoDato::Texto:
        return QVariant(Tamano > 0 && Texto.size() > Tamano ? Texto.left(Tamano) : Texto);
    case db::TipoDato::Entero:
        return QVariant(ValorEntero(Texto));
    case db::TipoDato::EnteroLargo:
        return QVariant(ValorEnteroLargo(Texto));
    case db::TipoDato::Real:
    case db::TipoDato::Decimal: {
        double d = 0;
        if (!LeerReal(Texto, d))
            throw db::ErrorBD(QStringLiteral("'%1' no es un número válido para el campo %2").arg(Texto, Campo));
        return QVariant(d);
    }
    default:
        return std::nullopt;
    }
}

}  // namespace vkt
