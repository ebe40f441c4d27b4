/*
 * Looks a record up by its key values on a table the caller supplies, in one of two ways. The
 * desktop search takes the key's field names from the application object and positions the table's
 * own cursor. The two server searches share one helper, which reads the record through the query
 * kept in the file's slot, one query array per engine. Both ways first turn the file number into a
 * slot, and the fixed-count forms at the end just gather their arguments into a list.
 */
#include "data/BusquedaClave.h"

#include "app/Aplicacion.h"
#include "data/LecturaClave.h"
#include "platform/db/Consulta.h"

namespace vkt {

namespace {

// The slot of the file, or 0 when it cannot be opened.
int SlotDe(int numero) {
    TAplicacion* app = ObtenerAplicacion();
    if (!app) throw db::ErrorBD(QStringLiteral("No hay aplicación"));
    int slot = 0;
    // A true result from AbrirFicheroAplicacion counts as failure. The slot is accepted from 1 up,
    // and only if IndiceFic still assigns it to this file, because the callers index the per-slot
    // arrays with it directly.
    if (app->AbrirFicheroAplicacion(numero, slot) || slot < 1 || app->IndiceFic[slot] != numero) return 0;
    return slot;
}

bool BuscarEnServidor(db::TTablaBD& tabla, int numero, const QVariantList& claves, bool interbase) {
    const int slot = SlotDe(numero);
    if (slot == 0) return false;
    // SlotDe has already thrown when there is no application object, so the pointer can be
    // dereferenced here.
    TAplicacion& app = *ObtenerAplicacion();
    if (!tabla.Active()) tabla.Open();
    // A reference to the slot's own pointer, not a local one, so the query LeerConsultaClave works
    // with stays in the application object after this call.
    std::unique_ptr<db::TConsulta>& destino = interbase ? app.QueryLeerIB[slot] : app.QueryLeerSQL[slot];
    return LeerConsultaClave(destino, tabla.Conexion(), tabla.Tabla(), tabla.Columnas(), claves);
}

}  // namespace

// Values are paired with the key fields by position, and fewer values than fields are allowed:
// with the key "A;B;C" and two values, the row is located on A and B alone. No values, or more
// values than key fields, raises an error instead of searching.
bool BuscarClaveTablaBDE(db::TTablaBD& Tabla, int NumeroFichero, const QVariantList& Claves) {
    const int slot = SlotDe(NumeroFichero);
    if (slot == 0) return false;
    if (!Tabla.Active()) Tabla.Open();
    const QStringList campos = ObtenerAplicacion()->Claves[slot].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (Claves.isEmpty() || Claves.size() > campos.size())
        throw db::ErrorBD(QStringLiteral("Se han dado %1 valores de clave y el fichero %2 tiene %3 campos clave")
                              .arg(Claves.size()).arg(NumeroFichero).arg(campos.size()));
    QStringList nombres;
    QVariantList valores;
    for (int i = 0; i < Claves.size(); ++i) {
        const int k = Tabla.IndiceCampo(campos[i]);
        if (k < 0) throw db::ErrorBD(QStringLiteral("No existe el campo %1").arg(campos[i]));
        nombres << campos[i];
        // IndiceCampo gives the column's position, so ValorClave receives the value together with
        // the description of the column it will be compared with.
        valores << ValorClave(Claves[i], Tabla.Columnas()[size_t(k)]);
    }
    return Tabla.Locate(nombres, valores);
}

bool BuscarClaveTablaIB(db::TTablaBD& Tabla, int NumeroFichero, const QVariantList& Claves) {
    return BuscarEnServidor(Tabla, NumeroFichero, Claves, true);
}

bool BuscarClaveTablaSQLServer(db::TTablaBD& Tabla, int NumeroFichero, const QVariantList& Claves) {
    return BuscarEnServidor(Tabla, NumeroFichero, Claves, false);
}

// Each use defines the six fixed-count forms of one search by pasting the digit to its name, so
// Nombre must be a list form defined above with the parameters table, number, list. The signatures
// have to match the header's declarations, or callers would not link.
#define VKT_FAMILIA(Nombre)                                                                                         \
    bool Nombre##1(db::TTablaBD& t, int n, const QVariant& c1) { return Nombre(t, n, {c1}); }                       \
    bool Nombre##2(db::TTablaBD& t, int n, const QVariant& c1, const QVariant& c2) { return Nombre(t, n, {c1, c2}); } \
    bool Nombre##3(db::TTablaBD& t, int n, const QVariant& c1, const QVariant& c2, const QVariant& c3) {            \
        return Nombre(t, n, {c1, c2, c3});                                                                          \
    }                                                                                                               \
    bool Nombre##4(db::TTablaBD& t, int n, const QVariant& c1, const QVariant& c2, const QVariant& c3,              \
                   const QVariant& c4) {                                                                            \
        return Nombre(t, n, {c1, c2, c3, c4});                                                                      \
    }                                                                                                               \
    bool Nombre##5(db::TTablaBD& t, int n, const QVariant& c1, const QVariant& c2, const QVariant& c3,              \
                   const QVariant& c4, const QVariant& c5) {                                                        \
        return Nombre(t, n, {c1, c2, c3, c4, c5});                                                                  \
    }                                                                                                               \
    bool Nombre##6(db::TTablaBD& t, int n, const QVariant& c1, const QVariant& c2, const QVariant& c3,              \
                   const QVariant& c4, const QVariant& c5, const QVariant& c6) {                                    \
        return Nombre(t, n, {c1, c2, c3, c4, c5, c6});                                                              \
    }

VKT_FAMILIA(BuscarClaveTablaBDE)
VKT_FAMILIA(BuscarClaveTablaIB)
VKT_FAMILIA(BuscarClaveTablaSQLServer)

#undef VKT_FAMILIA

}  // namespace vkt
