#include "data/LecturaCampos.h"

#include "data/ValoresCampo.h"

#include <optional>

#include "app/Aplicacion.h"
#include "data/AlmacenTemporal.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/os/Regional.h"

namespace vkt {

namespace {

const QString kSeparador = QString(QChar(0x00FF));
constexpr int kMaxCampos = 10;

TAplicacion& Aplicacion() { return AplicacionObligatoria(); }

// A value text as the value of a field of the given type; nothing for a
// field of another type.
std::optional<QVariant> Convertir(const QString& texto, const db::DefCampo& c) {
    return ValorDeTexto(texto, c.Tipo, 0, c.Nombre, true);
}

const db::DefCampo& CampoDe(const db::TDataSet& ds, const QString& nombre) {
    const int i = ds.IndiceCampo(nombre);
    if (i < 0) throw db::ErrorBD(QStringLiteral("No existe el campo %1").arg(nombre));
    return ds.Campo(i);
}

// The names of a list: cut at the commas first, then what is left at the
// semicolons (a semicolon before a comma stays inside a name).
QStringList NombresLista(const QString& indice) {
    QStringList r;
    QString resto = indice;
    qsizetype p;
    while ((p = resto.indexOf(QLatin1Char(','))) >= 0) {
        r << resto.left(p);
        resto = resto.mid(p + 1);
    }
    while ((p = resto.indexOf(QLatin1Char(';'))) >= 0) {
        r << resto.left(p);
        resto = resto.mid(p + 1);
    }
    r << resto;
    for (QString& n : r) n = n.trimmed();
    if (r.size() > kMaxCampos)
        throw db::ErrorBD(QStringLiteral("Una búsqueda lleva como mucho %1 campos").arg(kMaxCampos));
    return r;
}

// The value of each name: with one name the whole text; with several the
// items of the list (a missing item is the empty text).
QStringList ValoresLista(const QString& valores, int n) {
    if (n == 1) return {valores};
    QStringList r;
    QString resto = valores;
    for (int i = 0; i < n; ++i) {
        if (i == n - 1) resto += kSeparador;
        const qsizetype p = resto.indexOf(kSeparador);
        if (p < 0) {
            r << QString();
            resto.clear();
            continue;
        }
        r << resto.left(p);
        resto = resto.mid(p + 1);
    }
    return r;
}

struct Busqueda {
    QStringList Nombres;  // the fields that give a condition
    QVariantList Valores;
};

Busqueda Preparar(const db::TDataSet& tabla, const QString& indice, const QString& valores) {
    const QStringList nombres = NombresLista(indice);
    const QStringList textos = ValoresLista(valores, int(nombres.size()));
    Busqueda b;
    for (int i = 0; i < nombres.size(); ++i) {
        const db::DefCampo& c = CampoDe(tabla, nombres[i]);
        if (const std::optional<QVariant> v = Convertir(textos[i], c)) {
            b.Nombres << c.Nombre;
            b.Valores << *v;
        }
    }
    return b;
}

// The read query of the record: every column, the named fields equal to
// their values. Replaces `destino`; true when it holds a row.
bool LeerConsulta(std::unique_ptr<db::TConsulta>& destino, db::TTablaBD& tabla, const Busqueda& b) {
    destino.reset();
    db::TConexion& con = tabla.Conexion();
    const db::TDialecto& d = con.Dialecto();
    QString sql = QStringLiteral("SELECT * FROM ") + d.Identificador(tabla.Tabla());
    QStringList condiciones;
    for (const QString& n : b.Nombres) condiciones << d.Identificador(n) + QStringLiteral(" = ?");
    if (!condiciones.isEmpty()) sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    std::vector<db::DefCampo> campos;
    for (const db::DefColumna& c : tabla.Columnas()) campos.push_back(c.Campo());
    std::vector<QVariantList> filas = con.LeerFilas(d.Limitar(sql, 1), b.Valores);
    const bool hay = !filas.empty();
    destino = std::make_unique<db::TConsulta>(con.shared_from_this(), sql, b.Valores, std::move(campos),
                                              std::move(filas));
    return hay;
}

bool Localizar(db::TDataSet& tabla, const Busqueda& b) {
    if (b.Nombres.isEmpty()) return false;
    return tabla.Locate(b.Nombres, b.Valores);
}

bool LeerTablaServidor(db::TTablaBD& tabla, int numero, bool sqlServer, const QString& indice, const QString& valores) {
    TAplicacion& app = Aplicacion();
    int slot = 0;
    if (app.AbrirFicheroAplicacion(numero, slot) || slot < 1 || app.IndiceFic[slot] != numero) return false;
    if (!tabla.Active()) tabla.Open();
    const Busqueda b = Preparar(tabla, indice, valores);
    return LeerConsulta(sqlServer ? app.QueryLeerSQL[slot] : app.QueryLeerIB[slot], tabla, b);
}

}  // namespace

bool LeerRegistroTexto(int NumeroFichero, const QString& Indice, const QString& Valores) {
    TAplicacion& app = Aplicacion();
    int slot = 0;
    if (app.AbrirFicheroAplicacion(NumeroFichero, slot)) return false;
    if (NumeroFichero >= 900 && NumeroFichero <= 950) {
        db::TTablaMemoria* t =
            NumeroFichero <= 940 ? app.Fichero900[NumeroFichero - 900].get() : nullptr;
        if (!t || slot < 1 || app.IndiceFic[slot] != NumeroFichero) return false;
        const QStringList nombres = Indice.split(QLatin1Char(';'));
        if (nombres.size() > kMaxCampos)
            throw db::ErrorBD(QStringLiteral("Una búsqueda lleva como mucho %1 campos").arg(kMaxCampos));
        Busqueda b;
        for (int i = 0; i < nombres.size(); ++i) {
            const db::DefCampo& c = CampoDe(*t, nombres[i].trimmed());
            const QString texto = nombres.size() == 1 ? Valores : ExtraerElemento(Valores, kSeparador, i);
            if (const std::optional<QVariant> v = Convertir(texto, c)) {
                b.Nombres << c.Nombre;
                b.Valores << *v;
            }
        }
        return Localizar(*t, b);
    }
    // The storage kinds differ here: the work store reads its own record, the
    // other kinds read from the table object of their slot.
    const int motor = app.EsParadox(NumeroFichero, slot);
    if (motor == MfSqlIte) return LeerRegistroTextoSqlIte(NumeroFichero, Indice, Valores);
    if (slot < 1 || app.IndiceFic[slot] != NumeroFichero) return false;
    switch (motor) {
    case MfParadox: {
        db::TTablaBD* t = app.Ficheros[slot].get();
        return t && Localizar(*t, Preparar(*t, Indice, Valores));
    }
    case MfInterBase: {
        db::TTablaBD* t = app.FicherosIB[slot].get();
        return t && LeerConsulta(app.QueryLeerIB[slot], *t, Preparar(*t, Indice, Valores));
    }
    case MfSQLServer: {
        db::TTablaBD* t = app.FicherosSQL[slot].get();
        return t && LeerConsulta(app.QueryLeerSQL[slot], *t, Preparar(*t, Indice, Valores));
    }
    default:
        return false;
    }
}

bool LeerRegistroTextoTablaBDE(db::TTablaBD& Tabla, const QString& Indice, const QString& Valores) {
    if (!Tabla.Active()) Tabla.Open();
    return Localizar(Tabla, Preparar(Tabla, Indice, Valores));
}

bool LeerRegistroTextoTablaIB(db::TTablaBD& Tabla, int NumeroFichero, const QString& Indice, const QString& Valores) {
    return LeerTablaServidor(Tabla, NumeroFichero, false, Indice, Valores);
}

bool LeerRegistroTextoTablaSQLServer(db::TTablaBD& Tabla, int NumeroFichero, const QString& Indice,
                                     const QString& Valores) {
    return LeerTablaServidor(Tabla, NumeroFichero, true, Indice, Valores);
}

bool LocalizarValores(db::TTablaMemoria& DataSet, const QString& Valores) {
    const int n = ContarElementos(Valores, kSeparador);
    if (n < 1 || n > kMaxCampos) return false;
    // Each value is converted by the index field it is compared with.
    const QStringList indice = DataSet.CamposIndiceActivo().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (n > indice.size()) return false;
    QVariantList valores;
    for (int i = 0; i < n; ++i) {
        const db::DefCampo& c = CampoDe(DataSet, indice[i]);
        const QString texto = ExtraerElemento(Valores, kSeparador, i);
        const std::optional<QVariant> v = Convertir(texto, c);
        valores << (v ? *v : QVariant(texto));
    }
    return DataSet.FindKey(valores);
}

bool AsignarCamposTexto(db::TDataSet& DataSet, const QString& Campos, const QString& Valores) {
    const int n = ContarElementos(Campos, QStringLiteral(","));
    if (n < 1 || n > kMaxCampos) return false;
    QStringList nombres;
    QVariantList valores;
    for (int i = 0; i < n; ++i) {
        const QString nombre = ExtraerElemento(Campos, QStringLiteral(","), i).trimmed();
        const db::DefCampo& c = CampoDe(DataSet, nombre);
        const QString texto = ExtraerElemento(Valores, kSeparador, i);
        const std::optional<QVariant> v = Convertir(texto, c);
        nombres << c.Nombre;
        valores << (v ? *v : QVariant(texto));
    }
    return DataSet.Locate(nombres, valores);
}

}  // namespace vkt
