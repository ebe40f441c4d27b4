#include "data/Escritura.h"

#include <QHash>
#include <optional>

#include "app/Aplicacion.h"
#include "data/AlmacenTemporal.h"
#include "data/LecturaClave.h"
#include "data/NumeroLibre.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaBD.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/os/Regional.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/TextoMemo.h"

namespace vkt {

namespace {

const QChar kSeparador(0x00FF);
constexpr int kMaxValores = 10;
constexpr int kMaxCampos = 200;
constexpr int kMaxClaves = 7;

TAplicacion& Aplicacion() { return AplicacionObligatoria(); }

using Valor = std::optional<QVariant>;

qlonglong EnteroLargo(const QString& texto) { return ValorEnteroLargo(texto); }

// An item of a value list as the value of a field; no value for fields of
// other types. ErrorBD for a real that is not a number.
Valor Convertir(const QString& item, db::TipoDato tipo, int tamano, const QString& campo) {
    switch (tipo) {
    case db::TipoDato::Texto:
        return QVariant(tamano > 0 && item.size() > tamano ? item.left(tamano) : item);
    case db::TipoDato::Entero:
        return QVariant(ValorEntero(item));
    case db::TipoDato::EnteroLargo:
        return QVariant(EnteroLargo(item));
    case db::TipoDato::Real:
    case db::TipoDato::Decimal: {
        double d = 0;
        if (!LeerReal(item, d))
            throw db::ErrorBD(QStringLiteral("'%1' no es un número válido para el campo %2").arg(item, campo));
        return QVariant(d);
    }
    default:
        return std::nullopt;
    }
}

// A key value of a value list as the parameter compared with its column.
QVariant ConvertirClave(const QString& item, const db::DefColumna& c) {
    if (c.TipoDato == db::TipoDato::Texto || c.TipoDato == db::TipoDato::Memo) return item;
    const Valor v = Convertir(item, c.TipoDato, 0, c.Nombre);
    if (!v) throw db::ErrorBD(QStringLiteral("El campo %1 no puede ser campo clave").arg(c.Nombre));
    return *v;
}

// The table object of a database file (desktop, InterBase or SQL Server kind).
db::TTablaBD* TablaDe(TAplicacion& app, int slot, int motor) {
    if (slot < 1 || slot > TAplicacion::MaxSlots) return nullptr;
    // Each storage kind keeps the table objects of its slots in a list of its own.
    switch (motor) {
    case MfParadox: return app.Ficheros[slot].get();
    case MfInterBase: return app.FicherosIB[slot].get();
    case MfSQLServer: return app.FicherosSQL[slot].get();
    default: return nullptr;
    }
}

db::TTablaMemoria* TablaMemoria(TAplicacion& app, int numero) {
    return numero >= 900 && numero <= 940 ? app.Fichero900[numero - 900].get() : nullptr;
}

// The storage kinds whose files are tables of a database.
bool EsMotorBaseDatos(int motor) { return motor == MfInterBase || motor == MfParadox || motor == MfSQLServer; }

// Only files of the company database are uploaded: in-memory reference files
// and temporary files never leave the workstation.
void Encolar(TAplicacion& app, int tipo, int numero, int motor, const QStringList& textos) {
    if (numero >= 1000 || !EsMotorBaseDatos(motor)) return;
    QStringList t = textos.mid(0, 6);
    while (t.size() < 6) t << QString();
    app.SubirOperacionaWeb(tipo, numero, t[0], t[1], t[2], t[3], t[4], t[5]);
}

std::vector<db::DefColumna> ColumnasDe(const db::TDataSet& ds) {
    std::vector<db::DefColumna> r;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const db::DefCampo& c = ds.Campo(i);
        db::DefColumna d;
        d.Nombre = c.Nombre;
        d.TipoDato = c.Tipo;
        d.Tamano = c.Tamano;
        d.Escala = c.Escala;
        r.push_back(d);
    }
    return r;
}

// The key values of a "ÿ" list (one per separator plus one). Empty values
// beyond the key fields (a trailing separator) are dropped; others are an error.
QVariantList ClavesDeLista(QStringList items, const std::vector<db::DefColumna>& columnas, int camposClave) {
    while (items.size() > camposClave && items.last().isEmpty()) items.removeLast();
    if (items.size() > camposClave || items.size() > kMaxClaves)
        throw db::ErrorBD(QStringLiteral("Se han dado %1 valores de clave y el fichero tiene %2 campos clave")
                              .arg(items.size()).arg(camposClave));
    QVariantList r;
    for (int i = 0; i < items.size(); ++i) r << ConvertirClave(items[i], columnas[size_t(i)]);
    return r;
}

QStringList NombresCampos(const QString& campos) {
    QStringList r;
    for (const QString& c : campos.split(QLatin1Char(','))) {
        const QString t = c.trimmed();
        if (!t.isEmpty()) r << t;
    }
    if (r.size() > kMaxCampos) throw db::ErrorBD(QStringLiteral("Se han dado más de %1 campos").arg(kMaxCampos));
    return r;
}

int IndiceColumna(const std::vector<db::DefColumna>& columnas, const QString& nombre) {
    for (size_t i = 0; i < columnas.size(); ++i)
        if (columnas[i].Nombre.compare(nombre, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

int ExigirColumna(const std::vector<db::DefColumna>& columnas, const QString& nombre, int numero) {
    const int i = IndiceColumna(columnas, nombre);
    if (i < 0) throw db::ErrorBD(QStringLiteral("El fichero %1 no tiene el campo %2").arg(numero).arg(nombre));
    return i;
}

// "c1 = ? AND c2 = ?" over the first columns.
QString CondicionClave(const db::TDialecto& d, const std::vector<db::DefColumna>& columnas, int n) {
    QStringList partes;
    for (int i = 0; i < n; ++i) partes << d.Identificador(columnas[size_t(i)].Nombre) + QStringLiteral(" = ?");
    return partes.join(QStringLiteral(" AND "));
}

// "INSERT INTO t (c1, c3) VALUES (?, ?)" for the columns whose bit is set
// (the first ten), made once per table and set of columns; the columns'
// names are compared, so a table whose structure changed gets a new text.
const QString& SentenciaInsertar(const db::TTablaBD& t, const std::vector<db::DefColumna>& columnas,
                                 unsigned presentes) {
    struct Hecha {
        QStringList Nombres;
        QString Sql;
    };
    static QHash<QString, Hecha> hechas;
    const QString clave = t.Conexion().NombreConexion() + QLatin1Char('|') + t.Tabla() + QLatin1Char('|') +
                          QString::number(presentes);
    const auto iguales = [&](const QStringList& nombres) {
        int k = 0;
        for (size_t i = 0; i < columnas.size() && i < 32; ++i) {
            if (!(presentes & (1u << i))) continue;
            if (k >= nombres.size() || nombres[k++] != columnas[i].Nombre) return false;
        }
        return k == nombres.size();
    };
    auto it = hechas.find(clave);
    if (it != hechas.end() && iguales(it->Nombres)) return it->Sql;
    const db::TDialecto& d = t.Conexion().Dialecto();
    Hecha h;
    QStringList citados, marcas;
    for (size_t i = 0; i < columnas.size() && i < 32; ++i) {
        if (!(presentes & (1u << i))) continue;
        h.Nombres << columnas[i].Nombre;
        citados << d.Identificador(columnas[i].Nombre);
        marcas << QStringLiteral("?");
    }
    h.Sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(d.Identificador(t.Tabla()), citados.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    if (hechas.size() > 512) hechas.clear();
    return hechas.insert(clave, std::move(h))->Sql;
}

int CamposClave(TAplicacion& app, int slot) {
    return int(app.Claves[slot].split(QLatin1Char(';'), Qt::SkipEmptyParts).size());
}

}  // namespace

// ---------------------------------------------------------------------------
// Insert

namespace {

// The insert of the items; with Exigir every failure is an ErrorBD (the
// engine's own for the engine's refusals), without it a false answer. With
// Nuevo a record already there is not looked for: the engine refuses its key.
bool InsertarElementos(int NumeroFichero, const QStringList& items, bool Exigir, bool Nuevo = false) {
    TAplicacion& app = Aplicacion();
    const auto fallo = [&]() {
        if (Exigir) throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(NumeroFichero));
        return false;
    };
    int slot = 0;
    if (app.AbrirFicheroAplicacion(NumeroFichero, slot)) return fallo();
    // The storage kinds differ here: the work store and the in-memory files
    // have writers of their own, a database inserts by statement or by row.
    const int motor = app.EsParadox(NumeroFichero, slot);
    // The work store is the workstation's own: no other workstation takes its keys.
    if (motor == MfSqlIte) {
        if (!Exigir) return InsertarRegistroSqlIte(NumeroFichero, items.join(kSeparador));
        InsertarRegistroSqlIteComprobado(NumeroFichero, items);
        return true;
    }

    db::TDataSet* ds = motor == MfMemoria ? static_cast<db::TDataSet*>(TablaMemoria(app, NumeroFichero))
                                          : TablaDe(app, slot, motor);
    if (!ds || slot < 1 || app.IndiceFic[slot] != NumeroFichero) return fallo();
    const std::vector<db::DefColumna> columnas = ColumnasDe(*ds);

    if (items.size() > kMaxValores)
        throw db::ErrorBD(QStringLiteral("Un registro se inserta con %1 valores como mucho").arg(kMaxValores));
    std::vector<Valor> valores(kMaxValores);
    for (int i = 0; i < items.size() && i < int(columnas.size()); ++i)
        valores[size_t(i)] = Convertir(items[i], columnas[size_t(i)].TipoDato, columnas[size_t(i)].Tamano,
                                       columnas[size_t(i)].Nombre);

    try {
        // The existence check compares the key fields (the leading present
        // values, at most as many as the file has key fields).
        const int camposClave = std::max(1, CamposClave(app, slot));
        int k = 1;
        while (k < kMaxClaves && k < camposClave && valores[size_t(k)]) ++k;
        QVariantList clave;
        for (int i = 0; i < k; ++i) clave << (valores[size_t(i)] ? *valores[size_t(i)] : QVariant());
        // A new record leaves the check to the engine's key: a row another
        // workstation committed or holds is its conflict, never a record to
        // update. In-memory tables have no key of their own.
        if (Nuevo && motor == MfMemoria && LeerRegistro(NumeroFichero, clave))
            throw db::ErrorBD(QStringLiteral("El registro ya existe en el fichero %1").arg(NumeroFichero));
        if (!Nuevo && LeerRegistro(NumeroFichero, clave)) return true;

        // The storage kinds differ here: a database takes one insert statement,
        // the others a new row.
        if (motor == MfInterBase || motor == MfSQLServer) {
            db::TTablaBD* t = TablaDe(app, slot, motor);
            QVariantList parametros;
            unsigned presentes = 0;
            for (size_t i = 0; i < valores.size() && i < columnas.size(); ++i) {
                if (!valores[i]) continue;
                presentes |= 1u << i;
                parametros << *valores[i];
            }
            // The same text for the same file and fields, so the connection
            // runs the statement it keeps prepared.
            t->Conexion().Ejecutar(SentenciaInsertar(*t, columnas, presentes), parametros);
        } else {
            try {
                ds->Append();
                for (size_t i = 0; i < valores.size() && i < columnas.size(); ++i)
                    if (valores[i]) ds->SetValor(int(i), *valores[i]);
                ds->Post();
            } catch (...) {
                ds->Cancel();
                throw;
            }
        }
    } catch (const std::exception&) {
        if (Exigir) throw;
        return false;
    }
    QStringList textos;
    for (int i = 0; i < 6; ++i) textos << (i < items.size() && valores[size_t(i)] ? items[i] : QString());
    Encolar(app, 1, NumeroFichero, motor, textos);
    return true;
}

}  // namespace

bool InsertarRegistro(int NumeroFichero, const QString& Valores) {
    return InsertarElementos(NumeroFichero, DividirElementos(Valores, QString(kSeparador)), false);
}

void InsertarRegistroComprobado(int NumeroFichero, const QStringList& Valores) {
    InsertarElementos(NumeroFichero, Valores, true);
}

void InsertarRegistroNuevo(int NumeroFichero, const QStringList& Valores) {
    InsertarElementos(NumeroFichero, Valores, true, true);
}

int InsertarRegistroNumerado(int NumeroFichero, const QStringList& Clave, const std::function<int()>& Siguiente,
                             const QStringList& Resto) {
    // The connection where other workstations may hold numbers of the file:
    // a block of them is looked past at once.
    TAplicacion& app = Aplicacion();
    int slot = 0;
    db::TConexion* conexion = nullptr;
    if (!app.AbrirFicheroAplicacion(NumeroFichero, slot))
        if (db::TTablaBD* t = TablaDe(app, slot, app.EsParadox(NumeroFichero, slot))) conexion = &t->Conexion();
    return InsertarConNumeroLibre(conexion, Siguiente(), Siguiente, [&](int numero) {
        InsertarRegistroNuevo(NumeroFichero, QStringList(Clave) << QString::number(numero) << Resto);
    });
}

// ---------------------------------------------------------------------------
// Delete

void BorrarRegistro(int NumeroFichero, const QVariantList& Claves) {
    TAplicacion& app = Aplicacion();
    if (Claves.isEmpty() || Claves.size() > 6)
        throw db::ErrorBD(QStringLiteral("Un registro se borra con 1 a 6 valores de clave"));
    if (!LeerRegistro(NumeroFichero, Claves)) return;
    int slot = 0;
    app.AbrirFicheroAplicacion(NumeroFichero, slot);
    // The storage kinds differ here: a database deletes by statement, desktop
    // tables from the row the read left current.
    const int motor = app.EsParadox(NumeroFichero, slot);
    switch (motor) {
    case MfInterBase:
    case MfSQLServer: {
        db::TTablaBD* t = TablaDe(app, slot, motor);
        if (!t) return;
        const db::TDialecto& d = t->Conexion().Dialecto();
        QVariantList parametros;
        for (int i = 0; i < Claves.size(); ++i) parametros << ValorClave(Claves[i], t->Columnas()[size_t(i)]);
        t->Conexion().Ejecutar(QStringLiteral("DELETE FROM ") + d.Identificador(t->Tabla()) + QStringLiteral(" WHERE ") +
                                   CondicionClave(d, t->Columnas(), int(Claves.size())),
                               parametros);
        break;
    }
    case MfParadox: {
        db::TTablaBD* t = TablaDe(app, slot, motor);
        if (!t) return;
        t->Delete();  // the read left the table on the record
        break;
    }
    case MfSqlIte: {
        QVariantList siete = Claves;
        while (siete.size() < kMaxClaves) siete << QVariant();
        BorrarRegistroSqlIte(NumeroFichero, siete);
        return;
    }
    default:
        return;  // in-memory files are not changed
    }
    QStringList textos;
    for (const QVariant& c : Claves) textos << c.toString();
    Encolar(app, 2, NumeroFichero, motor, textos);
}

void BorrarRegistro1(int n, const QVariant& c1) { BorrarRegistro(n, {c1}); }
void BorrarRegistro2(int n, const QVariant& c1, const QVariant& c2) { BorrarRegistro(n, {c1, c2}); }
void BorrarRegistro3(int n, const QVariant& c1, const QVariant& c2, const QVariant& c3) {
    BorrarRegistro(n, {c1, c2, c3});
}
void BorrarRegistro4(int n, const QVariant& c1, const QVariant& c2, const QVariant& c3, const QVariant& c4) {
    BorrarRegistro(n, {c1, c2, c3, c4});
}
void BorrarRegistro5(int n, const QVariant& c1, const QVariant& c2, const QVariant& c3, const QVariant& c4,
                     const QVariant& c5) {
    BorrarRegistro(n, {c1, c2, c3, c4, c5});
}
void BorrarRegistro6(int n, const QVariant& c1, const QVariant& c2, const QVariant& c3, const QVariant& c4,
                     const QVariant& c5, const QVariant& c6) {
    BorrarRegistro(n, {c1, c2, c3, c4, c5, c6});
}

// ---------------------------------------------------------------------------
// Update

namespace {

// The update of the fields Nombres of the record with the key values Clave to
// Valores (item i for field i). With Exigir a record that is not there is an
// ErrorBD; without it nothing changes and the answer is true.
bool ModificarElementos(int NumeroFichero, const QStringList& Clave, const QStringList& nombres,
                        const QStringList& Valores, bool Exigir) {
    TAplicacion& app = Aplicacion();
    int slot = 0;
    if (app.AbrirFicheroAplicacion(NumeroFichero, slot))
        throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(NumeroFichero));
    const auto falta = [&]() {
        if (Exigir)
            throw db::ErrorBD(QStringLiteral("No existe el registro %1 del fichero %2")
                                  .arg(Clave.join(QStringLiteral(", ")))
                                  .arg(NumeroFichero));
        return true;
    };
    // The storage kinds differ here: the work store has its own update, a
    // database updates by statement, desktop tables field by field.
    const int motor = app.EsParadox(NumeroFichero, slot);
    if (motor == MfSqlIte) {
        if (!Exigir)
            return ModificarRegistroSqlIte(NumeroFichero, Clave.join(kSeparador), nombres.join(QLatin1Char(',')),
                                           Valores.join(kSeparador));
        ModificarRegistroSqlIteComprobado(NumeroFichero, Clave, nombres, Valores);
        return true;
    }

    db::TDataSet* ds = motor == MfMemoria ? static_cast<db::TDataSet*>(TablaMemoria(app, NumeroFichero))
                                          : TablaDe(app, slot, motor);
    if (!ds || slot < 1 || app.IndiceFic[slot] != NumeroFichero)
        throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(NumeroFichero));
    const std::vector<db::DefColumna> columnas = ColumnasDe(*ds);
    const QVariantList clave = ClavesDeLista(Clave, columnas, CamposClave(app, slot));

    if (nombres.size() > kMaxCampos) throw db::ErrorBD(QStringLiteral("Se han dado más de %1 campos").arg(kMaxCampos));
    std::vector<std::pair<int, QVariant>> cambios;
    for (int i = 0; i < nombres.size(); ++i) {
        const int k = ExigirColumna(columnas, nombres[i], NumeroFichero);
        const QString item = i < Valores.size() ? Valores[i] : QString();
        const db::DefColumna& c = columnas[size_t(k)];
        if (const Valor v = Convertir(item, c.TipoDato, c.Tamano, c.Nombre)) cambios.emplace_back(k, *v);
    }

    if (cambios.empty()) return true;

    if (motor == MfInterBase || motor == MfSQLServer) {
        // One statement: an UPDATE by the key of a record that is not there
        // changes nothing, as the read before it would have found.
        db::TTablaBD* t = TablaDe(app, slot, motor);
        const db::TDialecto& d = t->Conexion().Dialecto();
        QStringList asignaciones;
        QVariantList parametros;
        for (const auto& [k, v] : cambios) {
            asignaciones << d.Identificador(columnas[size_t(k)].Nombre) + QStringLiteral(" = ?");
            parametros << v;
        }
        for (int i = 0; i < clave.size(); ++i) parametros << clave[i];
        const int filas =
            t->Conexion().Ejecutar(QStringLiteral("UPDATE ") + d.Identificador(t->Tabla()) + QStringLiteral(" SET ") +
                                       asignaciones.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                                       CondicionClave(d, columnas, int(clave.size())),
                                   parametros);
        if (filas == 0) return falta();
        return true;
    }
    // Desktop and in-memory tables: the read leaves the table on the record;
    // all the fields are posted together.
    if (!LeerRegistro(NumeroFichero, clave)) return falta();
    try {
        ds->Edit();
        for (const auto& [k, v] : cambios) ds->SetValor(k, v);
        ds->Post();
    } catch (...) {
        ds->Cancel();
        throw;
    }
    return true;
}

}  // namespace

bool ModificarRegistro(int NumeroFichero, const QString& Clave, const QString& Campos, const QString& Valores) {
    const QStringList nombres = NombresCampos(Campos);
    // With one field the whole text is its value.
    const QStringList valores = nombres.size() == 1 ? QStringList{Valores} : Valores.split(kSeparador);
    return ModificarElementos(NumeroFichero, Clave.split(kSeparador), nombres, valores, false);
}

void ModificarRegistroComprobado(int NumeroFichero, const QStringList& Clave, const QString& Campos,
                                 const QStringList& Valores) {
    const QStringList nombres = NombresCampos(Campos);
    if (Valores.size() != nombres.size())
        throw db::ErrorBD(QStringLiteral("Se han dado %1 valores para %2 campos del fichero %3")
                              .arg(Valores.size()).arg(nombres.size()).arg(NumeroFichero));
    ModificarElementos(NumeroFichero, Clave, nombres, Valores, true);
}

void ModificarCampoMemo(int NumeroFichero, const QString& Clave, const QString& Campo, const QString& Texto) {
    ModificarCampoMemoLista(NumeroFichero, Clave.split(kSeparador), Campo, Texto);
}

void ModificarCampoMemoLista(int NumeroFichero, const QStringList& Clave, const QString& Campo, const QString& Texto) {
    TAplicacion& app = Aplicacion();
    int slot = 0;
    if (app.AbrirFicheroAplicacion(NumeroFichero, slot))
        throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(NumeroFichero));
    // The storage kinds differ here: each kind writes a memo its own way.
    const int motor = app.EsParadox(NumeroFichero, slot);
    // A temporary file of the workstation's store keeps its memo too, so
    // that a work file built for a print carries the texts it was given.
    if (motor == MfSqlIte) {
        ModificarMemoSqlIteComprobado(NumeroFichero, Clave, Campo, ui::TextoPlanoMemo(Texto));
        return;
    }
    if (!EsMotorBaseDatos(motor)) return;  // in-memory files keep no memos
    db::TTablaBD* t = TablaDe(app, slot, motor);
    if (!t || app.IndiceFic[slot] != NumeroFichero)
        throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(NumeroFichero));
    const std::vector<db::DefColumna>& columnas = t->Columnas();
    const QVariantList clave = ClavesDeLista(Clave, columnas, CamposClave(app, slot));
    const int k = ExigirColumna(columnas, Campo, NumeroFichero);
    if (!LeerRegistro(NumeroFichero, clave)) return;

    // The storage kinds differ here: a desktop table of another application is
    // edited in place, the others take a statement.
    if (motor == MfParadox && NumeroFichero >= 1001 && NumeroFichero <= 98999) {
        // A desktop table of another application takes the text as given.
        try {
            t->Edit();
            t->SetValor(k, Texto);
            t->Post();
        } catch (...) {
            t->Cancel();
            throw;
        }
        return;
    }
    const db::TDialecto& d = t->Conexion().Dialecto();
    QVariantList parametros{ui::TextoPlanoMemo(Texto)};
    parametros << clave;
    t->Conexion().Ejecutar(QStringLiteral("UPDATE ") + d.Identificador(t->Tabla()) + QStringLiteral(" SET ") +
                               d.Identificador(columnas[size_t(k)].Nombre) + QStringLiteral(" = ? WHERE ") +
                               CondicionClave(d, columnas, int(clave.size())),
                           parametros);
    t->Refrescar();
}

// ---------------------------------------------------------------------------
// In-memory tables held by the caller

namespace {

// Moves to the row whose leading fields of the current index equal the
// values; each value is converted by the type of its index field.
bool LocalizarEnIndice(db::TTablaMemoria& ds, const QStringList& valores) {
    const QStringList indice = ds.CamposIndiceActivo().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (indice.isEmpty()) throw db::ErrorBD(QStringLiteral("La tabla no tiene índice"));
    QVariantList v;
    for (int i = 0; i < valores.size() && i < indice.size(); ++i) {
        const int k = ds.IndiceCampo(indice[i]);
        const db::DefCampo& c = ds.Campo(k);
        const Valor x = Convertir(valores[i], c.Tipo, 0, c.Nombre);
        v << (x ? *x : QVariant(valores[i]));
    }
    if (v.isEmpty()) return false;
    return ds.FindKey(v);
}

}  // namespace

bool InsertarSiNoExiste(db::TTablaMemoria& DataSet, const QString& Valores) {
    const QStringList items = DividirElementos(Valores, QString(kSeparador));
    // The values are in field order: the index fields take theirs by position.
    const QStringList indice = DataSet.CamposIndiceActivo().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList clave;
    for (const QString& campo : indice) {
        const int k = DataSet.IndiceCampo(campo);
        if (k < 0 || k >= items.size()) break;
        clave << items[k];
    }
    try {
        if (!clave.isEmpty() && LocalizarEnIndice(DataSet, clave)) return true;
        DataSet.Append();
        for (int i = 0; i < items.size() && i < DataSet.FieldCount(); ++i) {
            const db::DefCampo& c = DataSet.Campo(i);
            if (const Valor v = Convertir(items[i], c.Tipo, c.Tamano, c.Nombre)) DataSet.SetValor(i, *v);
        }
        DataSet.Post();
        return true;
    } catch (const std::exception&) {
        if (DataSet.Estado() == db::EstadoDataSet::Insertando) DataSet.Cancel();
        return false;
    }
}

void BorrarRegistroDataSet(db::TTablaMemoria& DataSet, const QString& Valores) {
    if (LocalizarEnIndice(DataSet, DividirElementos(Valores, QString(kSeparador)))) DataSet.Delete();
}

bool ModificarCamposDataSet(db::TTablaMemoria& DataSet, const QString& Clave, const QString& Campos,
                            const QString& Valores) {
    if (!LocalizarEnIndice(DataSet, Clave.split(kSeparador))) return true;
    const QStringList nombres = NombresCampos(Campos);
    QString actual;
    try {
        DataSet.Edit();
        for (int i = 0; i < nombres.size(); ++i) {
            actual = nombres[i];
            const int k = DataSet.IndiceCampo(actual);
            if (k < 0) throw db::ErrorBD(QStringLiteral("No existe el campo %1").arg(actual));
            const db::DefCampo& c = DataSet.Campo(k);
            if (const Valor v = Convertir(ExtraerElemento(Valores, QString(kSeparador), i), c.Tipo, c.Tamano, c.Nombre))
                DataSet.SetValor(k, *v);
        }
        DataSet.Post();
        return true;
    } catch (const std::exception&) {
        if (DataSet.Estado() == db::EstadoDataSet::Editando) DataSet.Cancel();
        ui::Avisos().Aviso(QStringLiteral("Error al Grabar el Campo"), actual);
        return false;
    }
}

void ModificarCampoMemoDataSet(db::TTablaMemoria& DataSet, const QString& Clave, const QString& Campo,
                               const QString& Texto) {
    if (!LocalizarEnIndice(DataSet, Clave.split(kSeparador))) return;
    DataSet.Edit();
    try {
        DataSet.SetValor(Campo, Texto);
        DataSet.Post();
    } catch (...) {
        DataSet.Cancel();
        throw;
    }
}

}  // namespace vkt
