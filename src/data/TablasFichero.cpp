/*
 * Resolves a numbered company file to its open database table and gives the statement, row and
 * queue helpers that work on it. AbrirTablaFichero fills a TablaFichero with pointers into the
 * application's slots, which it does not own, so the struct is of use only while that slot stays
 * open. Statements then run on the table's own connection, and TextoDe, RealDe and EnteroDe turn
 * the nulls of the rows read into "", 0.0 and 0.
 */
#include "data/TablasFichero.h"

#include <algorithm>

#include "app/Aplicacion.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaBD.h"

namespace vkt {

QString TablaFichero::Col(const QString& campo) const { return Conexion->Dialecto().Identificador(campo); }

int TablaFichero::Ejecutar(const QString& sql, const QVariantList& v) const { return Conexion->Ejecutar(sql, v); }

std::vector<QVariantList> TablaFichero::Filas(const QString& sql, const QVariantList& v) const {
    return Conexion->LeerFilas(sql, v);
}

std::vector<QVariantList> TablaFichero::FilasPorClave(const QString& sql, const QVariantList& v, int Claves) const {
    std::vector<QVariantList> filas = Conexion->LeerFilas(sql, v);
    const auto comparar = [](const QVariant& a, const QVariant& b) {
        const bool na = db::EsValorNulo(a), nb = db::EsValorNulo(b);
        // A null against a value gives -1 or 1, with the null first; two nulls give 0, so the next
        // key column decides.
        if (na || nb) return int(nb) - int(na);
        bool ea = false, eb = false;
        const double x = a.toDouble(&ea), y = b.toDouble(&eb);
        // Texts are kept out of the numeric comparison even when they hold digits: "10" sorts
        // before "9" as text, while 9 sorts before 10 as a number.
        if (ea && eb && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
            return x < y ? -1 : x > y ? 1 : 0;
        return a.toString().compare(b.toString());
    };
    std::stable_sort(filas.begin(), filas.end(), [&](const QVariantList& a, const QVariantList& b) {
        for (int i = 0; i < Claves; ++i)
            if (const int c = comparar(a.value(i), b.value(i)); c != 0) return c < 0;
        return false;
    });
    return filas;
}

void TablaFichero::Encolar(int tipo, const QVariantList& claves) const {
    if (Numero >= 1000) return;
    TAplicacion* app = ObtenerAplicacion();
    if (!app || !app->HayColaWeb()) return;
    QStringList t;
    // The upload takes exactly six key texts: further keys are dropped and absent ones go as "".
    for (const QVariant& v : claves.mid(0, 6)) t << TextoDe(v);
    while (t.size() < 6) t << QString();
    app->SubirOperacionaWeb(tipo, Numero, t[0], t[1], t[2], t[3], t[4], t[5]);
}

TablaFichero AbrirTablaFichero(int Numero) {
    TAplicacion& app = AplicacionObligatoria();
    int slot = 0;
    const QString error = QStringLiteral("No se puede abrir el fichero %1").arg(Numero);
    if (app.EsParadox(Numero, 0) == MfSqlIte || app.AbrirFicheroAplicacion(Numero, slot)) throw db::ErrorBD(error);
    // The slot must be checked before it indexes the lists below.
    if (slot < 1 || slot > TAplicacion::MaxSlots || app.IndiceFic[slot] != Numero) throw db::ErrorBD(error);
    TablaFichero t;
    t.Numero = Numero;
    // Each storage kind keeps the table objects of its slots in a list of its own.
    switch (app.EsParadox(Numero, slot)) {
    case MfParadox: t.Tabla = app.Ficheros[slot].get(); break;
    case MfInterBase: t.Tabla = app.FicherosIB[slot].get(); break;
    case MfSQLServer: t.Tabla = app.FicherosSQL[slot].get(); break;
    default: break;
    }
    if (!t.Tabla) throw db::ErrorBD(error);
    t.Conexion = &t.Tabla->Conexion();
    t.Nombre = t.Conexion->Dialecto().Identificador(t.Tabla->Tabla());
    return t;
}

QString TextoDe(const QVariant& v) { return db::EsValorNulo(v) ? QString() : v.toString().trimmed(); }

double RealDe(const QVariant& v) { return db::EsValorNulo(v) ? 0.0 : v.toDouble(); }

int EnteroDe(const QVariant& v) { return db::EsValorNulo(v) ? 0 : int(v.toLongLong()); }

}  // namespace vkt
