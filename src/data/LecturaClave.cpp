#include "data/LecturaClave.h"

#include <climits>
#include <cmath>

#include "app/Aplicacion.h"
#include "data/AlmacenTemporal.h"
#include "data/ValoresCampo.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Regional.h"
#include "platform/ui/TextoMemo.h"

namespace vkt {

namespace {

constexpr int kMaxClaves = 7;

TAplicacion& Aplicacion() { return AplicacionObligatoria(); }

bool EsNulo(const QVariant& v) { return db::EsValorNulo(v); }

bool EsNumerico(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// A real written with "." or with the workstation's decimal mark.
bool LeerRealTexto(const QString& texto, double& valor) {
    QString t = texto.trimmed();
    bool ok = false;
    valor = t.toDouble(&ok);
    if (ok) return true;
    t.replace(os::Regional().SeparadorDecimal, QLatin1Char('.'));
    valor = t.toDouble(&ok);
    return ok;
}

db::TTablaBD* Tabla(const std::unique_ptr<db::TTablaBD>& t) { return t ? t.get() : nullptr; }

db::TTablaMemoria* TablaMemoria(TAplicacion& app, int numero) {
    return numero >= 900 && numero <= 940 ? app.Fichero900[numero - 900].get() : nullptr;
}

// The cursor of a desktop or in-memory table moved to the first row whose key
// fields equal the values.
bool Localizar(db::TDataSet& tabla, const QString& claves, const QVariantList& valores) {
    const QStringList campos = claves.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (valores.size() > campos.size())
        throw db::ErrorBD(QStringLiteral("Se han dado %1 valores de clave y el fichero tiene %2 campos clave")
                              .arg(valores.size()).arg(campos.size()));
    QStringList nombres;
    QVariantList v;
    for (int i = 0; i < valores.size(); ++i) {
        const int k = tabla.IndiceCampo(campos[i]);
        if (k < 0) throw db::ErrorBD(QStringLiteral("No existe el campo %1").arg(campos[i]));
        db::DefColumna c;
        c.Nombre = campos[i];
        c.TipoDato = tabla.Campo(k).Tipo;
        nombres << campos[i];
        v << ValorClave(valores[i], c);
    }
    return tabla.Locate(nombres, v);
}

void ExigirNumeroClaves(const QVariantList& claves) {
    if (claves.isEmpty() || claves.size() > kMaxClaves)
        throw db::ErrorBD(QStringLiteral("Una lectura por clave lleva de 1 a %1 valores").arg(kMaxClaves));
}

}  // namespace

QVariant ValorClave(const QVariant& Valor, const db::DefColumna& Columna) {
    if (EsNulo(Valor)) return QVariant();
    switch (Columna.TipoDato) {
    case db::TipoDato::Texto:
    case db::TipoDato::Memo:
        if (Valor.typeId() == QMetaType::Double) return QString::number(Valor.toDouble(), 'g', 15);
        return Valor.toString();
    case db::TipoDato::Entero:
    case db::TipoDato::EnteroLargo: {
        if (Valor.typeId() == QMetaType::Double || Valor.typeId() == QMetaType::Float)
            return qlonglong(std::trunc(Valor.toDouble()));
        if (EsNumerico(Valor)) return qlonglong(Valor.toLongLong());
        bool ok = false;
        const qlonglong n = Valor.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw db::ErrorBD(QStringLiteral("'%1' no es un valor entero para el campo %2").arg(Valor.toString(), Columna.Nombre));
        return n;
    }
    case db::TipoDato::Real:
    case db::TipoDato::Decimal: {
        if (EsNumerico(Valor)) return Valor.toDouble();
        double d = 0;
        if (!LeerRealTexto(Valor.toString(), d))
            throw db::ErrorBD(QStringLiteral("'%1' no es un número para el campo %2").arg(Valor.toString(), Columna.Nombre));
        return d;
    }
    default:
        throw db::ErrorBD(QStringLiteral("El campo %1 no puede ser campo clave").arg(Columna.Nombre));
    }
}

bool LeerConsultaClave(std::unique_ptr<db::TConsulta>& Destino, db::TConexion& Conexion, const QString& Tabla,
                       const std::vector<db::DefColumna>& Columnas, const QVariantList& Valores) {
    ExigirNumeroClaves(Valores);
    if (Valores.size() > int(Columnas.size()))
        throw db::ErrorBD(QStringLiteral("La tabla %1 no tiene %2 columnas").arg(Tabla).arg(Valores.size()));
    // The previous record last read goes first, whatever happens next.
    Destino.reset();
    const db::TDialecto& d = Conexion.Dialecto();
    QString sql = QStringLiteral("SELECT * FROM ") + d.Identificador(Tabla) + QStringLiteral(" WHERE ");
    QVariantList parametros;
    for (int i = 0; i < Valores.size(); ++i) {
        if (i > 0) sql += QStringLiteral(" AND ");
        sql += d.Identificador(Columnas[size_t(i)].Nombre) + QStringLiteral(" = ?");
        parametros << ValorClave(Valores[i], Columnas[size_t(i)]);
    }
    std::vector<db::DefCampo> campos;
    campos.reserve(Columnas.size());
    for (const db::DefColumna& c : Columnas) campos.push_back(c.Campo());
    // Read whole with the statement the connection keeps prepared, so that no
    // cursor (nor, on a server, transaction) stays open between reads.
    std::vector<QVariantList> filas = Conexion.LeerFilas(sql, parametros);
    const bool hay = !filas.empty();
    Destino = std::make_unique<db::TConsulta>(Conexion.shared_from_this(), sql, parametros, std::move(campos),
                                              std::move(filas));
    return hay;
}

bool LeerRegistro(int NumeroFichero, const QVariantList& Claves) {
    ExigirNumeroClaves(Claves);
    TAplicacion& app = Aplicacion();
    int slot = 0;
    if (app.AbrirFicheroAplicacion(NumeroFichero, slot)) return false;
    if (NumeroFichero >= 900 && NumeroFichero <= 950) {
        db::TTablaMemoria* t = TablaMemoria(app, NumeroFichero);
        if (!t || slot < 1 || app.IndiceFic[slot] != NumeroFichero) return false;
        return Localizar(*t, app.Claves[slot], Claves);
    }
    // The storage kinds differ here: desktop tables are located, the
    // databases read by query, the work store by its own read.
    switch (app.EsParadox(NumeroFichero, slot)) {
    case MfParadox: {
        db::TTablaBD* t = slot >= 1 ? Tabla(app.Ficheros[slot]) : nullptr;
        if (!t) return false;
        return Localizar(*t, app.Claves[slot], Claves);
    }
    case MfInterBase: {
        db::TTablaBD* t = slot >= 1 ? Tabla(app.FicherosIB[slot]) : nullptr;
        if (!t) return false;
        return LeerConsultaClave(app.QueryLeerIB[slot], t->Conexion(), t->Tabla(), t->Columnas(), Claves);
    }
    case MfSQLServer: {
        db::TTablaBD* t = slot >= 1 ? Tabla(app.FicherosSQL[slot]) : nullptr;
        if (!t) return false;
        return LeerConsultaClave(app.QueryLeerSQL[slot], t->Conexion(), t->Tabla(), t->Columnas(), Claves);
    }
    case MfSqlIte: {
        QVariantList siete = Claves;
        while (siete.size() < kMaxClaves) siete << QVariant();
        return LeerRegistroSqlIte(NumeroFichero, siete);
    }
    default:
        return false;
    }
}

bool LeerRegistro1(int n, const QVariant& c1) { return LeerRegistro(n, {c1}); }
bool LeerRegistro2(int n, const QVariant& c1, const QVariant& c2) { return LeerRegistro(n, {c1, c2}); }
bool LeerRegistro3(int n, const QVariant& c1, const QVariant& c2, const QVariant& c3) {
    return LeerRegistro(n, {c1, c2, c3});
}
bool LeerRegistro4(int n, const QVariant& c1, const QVariant& c2, const QVariant& c3, const QVariant& c4) {
    return LeerRegistro(n, {c1, c2, c3, c4});
}
bool LeerRegistro5(int n, const QVariant& c1, const QVariant& c2, const QVariant& c3, const QVariant& c4,
                   const QVariant& c5) {
    return LeerRegistro(n, {c1, c2, c3, c4, c5});
}
bool LeerRegistro6(int n, const QVariant& c1, const QVariant& c2, const QVariant& c3, const QVariant& c4,
                   const QVariant& c5, const QVariant& c6) {
    return LeerRegistro(n, {c1, c2, c3, c4, c5, c6});
}
bool LeerRegistro7(int n, const QVariant& c1, const QVariant& c2, const QVariant& c3, const QVariant& c4,
                   const QVariant& c5, const QVariant& c6, const QVariant& c7) {
    return LeerRegistro(n, {c1, c2, c3, c4, c5, c6, c7});
}

// ---------------------------------------------------------------------------
// Fields of the record last read

namespace {

// The dataset holding the record last read of a file, and whether its texts
// are trimmed; nullptr when there is none (yet).
db::TDataSet* RegistroLeido(TAplicacion& app, int numero, int slot, int motor, bool& recortar) {
    recortar = false;
    if (slot < 1 || slot > TAplicacion::MaxSlots || app.IndiceFic[slot] != numero) return nullptr;
    // The storage kinds differ here: each kind holds the record last read in
    // its own dataset, and only the databases trim its texts.
    switch (motor) {
    case MfMemoria: return TablaMemoria(app, numero);
    case MfParadox: return Tabla(app.Ficheros[slot]);
    case MfInterBase: recortar = true; return app.QueryLeerIB[slot].get();
    case MfSQLServer: recortar = true; return app.QueryLeerSQL[slot].get();
    default: return nullptr;
    }
}

}  // namespace

void LeerCampoFichero(int NumeroFichero, const QString& Campo, QVariant& Valor) {
    TAplicacion& app = Aplicacion();
    int slot = 0;
    if (app.AbrirFicheroAplicacion(NumeroFichero, slot)) return;
    // The storage kinds differ here: the work store reads its fields itself.
    const int motor = app.EsParadox(NumeroFichero, slot);
    if (motor == MfSqlIte) {
        LeerCampoFicheroSqlIte(NumeroFichero, Campo, Valor);
        return;
    }
    bool recortar = false;
    db::TDataSet* ds = RegistroLeido(app, NumeroFichero, slot, motor, recortar);
    if (!ds) return;
    const int i = ds->IndiceCampo(Campo);
    if (i < 0) throw db::ErrorBD(QStringLiteral("El fichero %1 no tiene el campo %2").arg(NumeroFichero).arg(Campo));
    ValorLeidoDeCampo(ds->Valor(i), ds->Campo(i), recortar, Valor);
}

void LeerCampoMemo(int NumeroFichero, const QString& Campo, QString& Texto) {
    TAplicacion& app = Aplicacion();
    int slot = 0;
    if (app.AbrirFicheroAplicacion(NumeroFichero, slot)) return;
    // The storage kinds differ here: each kind keeps a memo its own way.
    const int motor = app.EsParadox(NumeroFichero, slot);
    bool recortar = false;
    switch (motor) {
    case MfInterBase:
    case MfSQLServer: {
        try {
            db::TDataSet* ds = RegistroLeido(app, NumeroFichero, slot, motor, recortar);
            const QVariant v = ds ? ds->Valor(Campo) : QVariant();
            Texto = v.isNull() ? QString() : v.toString();
        } catch (const std::exception&) {
            Texto.clear();
        }
        return;
    }
    case MfParadox: {
        db::TDataSet* ds = RegistroLeido(app, NumeroFichero, slot, motor, recortar);
        if (!ds) return;
        const QVariant v = ds->Valor(Campo);
        Texto = ui::TextoPlanoMemo(v.isNull() ? QString() : v.toString());
        return;
    }
    default:
        return;  // in-memory and temporary files keep no memos here
    }
}

}  // namespace vkt
