#include "data/NumeroLibre.h"

#include <algorithm>

#include "platform/db/DataSet.h"

namespace vkt {

int InsertarConNumeroLibre(int Intentos, const std::function<int()>& Siguiente,
                           const std::function<void(int Numero)>& Insertar, const QString& Fallo) {
    int numero = 0;
    QString ultimo;
    for (int intento = 0; intento < Intentos; ++intento) {
        numero = std::max(numero + 1, Siguiente());
        try {
            Insertar(numero);
            return numero;
        } catch (const db::ErrorBD& e) {
            ultimo = e.Mensaje();
        }
    }
    throw db::ErrorBD(Fallo + ultimo);
}

}  // namespace vkt
