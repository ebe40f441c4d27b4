#include "data/NumeroLibre.h"

#include <algorithm>
#include <climits>

#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/UnidadTrabajo.h"

namespace vkt {

namespace {

// Numbers held one after another that are tried one by one before a block
// is looked past at once: a workstation's save holds one number, so a few
// saving together hold a few.
constexpr int kRetenidosSeguidos = 8;
// Refusals of one record before its error is given (each moves it on).
constexpr int kMaximoRechazos = 10000;
constexpr qint64 kMayorSalto = qint64(1) << 24;

}  // namespace

int PrimerNumeroLibre(db::TConexion& Conexion, int Retenido, const std::function<void(int)>& Insertar) {
    db::UnidadTrabajo propia;  // rolled back when it began a transaction: the tries leave nothing
    if (!Conexion.EnTransaccion()) propia.Unir(&Conexion);
    const QString punto = QStringLiteral("VKT_NUMERO_LIBRE");
    QString rechazo;
    const auto tomado = [&](qint64 n) {
        Conexion.PuntoRetorno(punto);
        bool si = true;
        try {
            // What the try queued for after the commit goes with it.
            db::UnidadTrabajo prueba;
            Insertar(int(n));
            prueba.Deshacer();
        } catch (const db::ErrorBD& e) {
            Conexion.VolverAPuntoRetorno(punto);
            Conexion.LiberarPuntoRetorno(punto);
            if (!db::EsClaveOcupada(e)) throw;
            rechazo = e.Mensaje();
            si = false;
        }
        if (si) {
            Conexion.VolverAPuntoRetorno(punto);
            Conexion.LiberarPuntoRetorno(punto);
        }
        return si;
    };
    qint64 bajo = Retenido, alto = 0;
    for (qint64 salto = 1;; salto *= 2) {
        const qint64 n = qint64(Retenido) + salto;
        if (salto > kMayorSalto || n > INT_MAX) throw db::ErrorBD(rechazo);
        if (tomado(n)) {
            alto = n;
            break;
        }
        bajo = n;
    }
    while (alto - bajo > 1) {
        const qint64 medio = bajo + (alto - bajo) / 2;
        if (tomado(medio))
            alto = medio;
        else
            bajo = medio;
    }
    return int(alto);
}

int InsertarConNumeroLibre(db::TConexion* Conexion, int Numero, const std::function<int()>& Siguiente,
                           const std::function<void(int)>& Insertar) {
    int numero = std::max(Numero, 1);
    int seguidos = 0;
    for (int rechazos = 1;; ++rechazos) {
        try {
            Insertar(numero);
            return numero;
        } catch (const db::ErrorBD& e) {
            if (!db::EsClaveOcupada(e) || rechazos >= kMaximoRechazos) throw;
            const int siguiente = Siguiente();
            if (siguiente > numero) {
                // Stored by another workstation: the next free one above the stored rows.
                numero = siguiente;
                seguidos = 0;
            } else if (++seguidos < kRetenidosSeguidos || !Conexion) {
                // Held by another workstation's save: the next number.
                if (!Conexion && seguidos >= kRetenidosSeguidos) throw;
                ++numero;
            } else {
                numero = PrimerNumeroLibre(*Conexion, numero, Insertar);
                seguidos = 0;
            }
        }
    }
}

}  // namespace vkt
