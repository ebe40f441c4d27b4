/*
 * Brings a local table of shop objects into line with the shop, and decides whether and how the
 * shop forms connect to it. SincronizarTabla works in two passes: it first checks the local
 * records against the shop, then goes through the ids the shop listed. Both passes reach the shop
 * through the callbacks of TablaSincronizada, so one routine serves tables with a single key field
 * and tables with a compound key. Records are never erased here, as BOR set to "*" marks them
 * deleted and an empty BOR shows them again.
 */
#include "shop/SincronizarTienda.h"

#include <QStringList>
#include <utility>
#include <vector>

#include "app/Aplicacion.h"
#include "data/Configuracion.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "platform/db/DataSet.h"
#include "platform/db/UnidadTrabajo.h"
#include "recordbar/Dialogos.h"
#include "rules/ParametrosActual.h"

namespace vkt {

bool TiendaActivaFormularios() {
    const RParametrosActual& p = ParametrosActual();
    return p.PlataformaTiendaOnline == 1 && p.SubidaAutomaticaTiendaOnline;
}

bool ConexionTiendaPermitida() {
    if (!ParametrosActual().HTTPTiendaOnline) return true;
    // The key is the request's user and its ws_key: in clear over HTTP.
    const TAplicacion* app = ObtenerAplicacion();
    // Only a value that is exactly "*" once trimmed lets plain HTTP through. Without an
    // application object the setting can't be read, and the connection is refused like any other.
    if (app && LeerValorConfiguracion(app->DiscoPrograma, app->RutaRaiz, QStringLiteral("INSTALL"),
                                      QStringLiteral("TIENDASINCIFRAR"))
                       .trimmed() == QLatin1String("*"))
        return true;
    MostrarAviso(QString::fromUtf8("La conexión con la tienda online no está cifrada (HTTP)"),
                 QString::fromUtf8("Desmarque «Conexión sin cifrar» en Parámetros"));
    return false;
}

// A missing address or key gives nullptr with no message, whereas a refusal by
// ConexionTiendaPermitida has already shown its own. Callers must test the result before using it.
std::unique_ptr<shop::TPrestashop> ConexionTiendaParametros(int Idioma) {
    const RParametrosActual& p = ParametrosActual();
    if (p.URLTiendaOnline.trimmed().isEmpty() || p.ApikeyTiendaOnline.isEmpty()) return nullptr;
    if (!ConexionTiendaPermitida()) return nullptr;
    return std::make_unique<shop::TPrestashop>(p.URLTiendaOnline.trimmed(), p.ApikeyTiendaOnline, false,
                                               !p.HTTPTiendaOnline, Idioma);
}

namespace {

// What the first pass needs of a local record, copied out of the query so that marking starts
// after the reading has ended. Clave holds the trimmed key values joined by U+00FF, in the order
// of Claves.
struct RegistroLocal {
    QString Clave;
    QString Nombre;
    int Id = 0;
};

// Splits the joined key back into its values, so "7ÿ12" addresses the record with key values 7 and
// 12.
void Marcar(const TablaSincronizada& t, const QString& Clave, const QString& Marca) {
    ModificarRegistroComprobado(t.Fichero, Clave.split(QChar(0xFF)), QStringLiteral("BOR"), {Marca});
}

}  // namespace

bool SincronizarTabla(const shop::ArrayOfInteger& Ids, const TablaSincronizada& t) {
    if (shop::EsMarcaFallo(Ids)) return false;
    bool error = false;
    const QStringList claves = t.Claves.split(QLatin1Char(','));
    try {
        std::vector<RegistroLocal> locales;
        if (auto q = AbrirConsultaFichero(t.Fichero, t.Claves, t.Claves + QStringLiteral(",NOM,") + t.CampoId,
                                          t.Condicion)) {
            for (; !q->Eof(); q->Next()) {
                QStringList clave;
                for (const QString& c : claves) clave << q->Valor(c).toString().trimmed();
                locales.push_back({clave.join(QChar(0xFF)), q->Valor(QStringLiteral("NOM")).toString().trimmed(),
                                   q->Valor(t.CampoId).toInt()});
            }
        }
        for (const RegistroLocal& r : locales) {
            ActualizarMensaje(t.TextoActualizar + r.Nombre);
            // With no shop id there is nothing to ask for, so the record is marked without a
            // request.
            if (r.Id == 0) {
                Marcar(t, r.Clave, QStringLiteral("*"));
                continue;
            }
            const TablaSincronizada::Lectura l = t.Leer(r.Id);
            // An object the shop still has leaves the local record untouched; its name is not
            // refreshed from the shop.
            if (l.Error <= 0) continue;
            // Only the shop's "not found" says the object is gone; any other
            // failure leaves the local table as it is.
            if (l.EstadoHttp == 404) {
                Marcar(t, r.Clave, QStringLiteral("*"));
            } else {
                error = true;
                // Ends this pass only. The listed ids are still processed below, and the function
                // returns false at the end.
                break;
            }
        }
        for (int id : t.Anadir ? Ids : shop::ArrayOfInteger{}) {
            if (LeerRegistroTexto(t.Fichero, t.CampoId, QString::number(id))) {
                // An object the shop lists again is shown again.
                QVariant bor{QString()};
                LeerCampoFichero(t.Fichero, QStringLiteral("BOR"), bor);
                if (bor.toString() == QStringLiteral("*")) {
                    QStringList clave;
                    for (const QString& c : claves) {
                        QVariant v{0};
                        // Read before Marcar writes, from the record that LeerRegistroTexto has
                        // just found by its shop id.
                        LeerCampoFichero(t.Fichero, c, v);
                        clave << v.toString().trimmed();
                    }
                    Marcar(t, clave.join(QChar(0xFF)), QString());
                }
                continue;
            }
            const TablaSincronizada::Lectura l = t.Leer(id);
            if (l.Error > 0) {
                error = true;
                break;
            }
            // An object of another table's kind is skipped without counting as an error.
            if (!l.Admitido) continue;
            if (!t.TextoCrear.isEmpty()) ActualizarMensaje(t.TextoCrear + l.Nombre);
            // The new record's number: one another workstation took meanwhile
            // is its record, never written over; the record and its values
            // (as a list: a name holding "ÿ" is stored whole) go together.
            QStringList clave = t.NuevaClave().split(QChar(0xFF));
            // Splitting an empty string gives a list with one empty element, so last() is valid
            // even when NuevaClave failed.
            if (clave.last().isEmpty()) {
                error = true;
                break;
            }
            // Takes the number off the list and leaves the fixed part of the key: "7ÿ12" proposes
            // 12 and leaves {7}, while "12" leaves an empty list.
            const int propuesto = clave.takeLast().toInt();
            bool primero = true;
            db::UnidadTrabajo registro;
            registro.Unir(AbrirTablaFichero(t.Fichero).Conexion);
            const int numero = InsertarRegistroNumerado(t.Fichero, clave, [&] {
                // The first call offers the number already worked out; each later call asks
                // NuevaClave again for a fresh one.
                if (std::exchange(primero, false)) return propuesto;
                return t.NuevaClave().split(QChar(0xFF)).last().toInt();
            });
            ModificarRegistroComprobado(t.Fichero, QStringList(clave) << QString::number(numero),
                                        QStringLiteral("NOM,") + t.CampoId + QStringLiteral(",BOR"),
                                        {l.Nombre.left(40), QString::number(id), QString()});
            // Reached only when both the insertion and the values went through. Each new record
            // has its own unit, so those confirmed before a later failure stay.
            registro.Confirmar();
        }
    } catch (const db::ErrorBD&) {
        error = true;
    }
    return !error;
}

}  // namespace vkt
