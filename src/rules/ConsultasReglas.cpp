/*
 * Builds condition lists and opens the result sets for them, counting every attempt and turning a
 * failed opening into an exception.
 */
#include "rules/ConsultasReglas.h"

#include <atomic>

#include "data/Consultas.h"

namespace vkt {

namespace {
std::atomic<long long> consultas{0};
}

std::unique_ptr<db::TDataSet> AbrirConsultaReglas(int NumeroFichero, const QString& Orden, const QString& Campos,
                                                  const QStringList& Condiciones, int Opciones) {
    ++consultas;
    auto r = AbrirConsultaFichero(NumeroFichero, Orden, Campos, UnirCondiciones(Condiciones), Opciones);
    // Callers can use the result without testing it, as LeerDatosCliente does, so a null must not
    // get through.
    if (!r) throw db::ErrorBD(QStringLiteral("No se puede consultar el fichero %1").arg(NumeroFichero));
    return r;
}

long long ConsultasReglasAbiertas() { return consultas.load(); }

QString ItemNumero(const QString& Prefijo, long long Valor) {
    return Valor == 0 ? QString() : Prefijo + QString::number(Valor);
}

QString ItemTexto(const QString& Campo, const QString& Texto) {
    return Campo + QLatin1Char('=') + TextoCondicion(Texto);
}

QString UnirCondiciones(const QStringList& Items) {
    QStringList r;
    // ItemNumero gives an empty item for 0; left in, it would put two separators together or one
    // at an end.
    for (const QString& i : Items)
        if (!i.isEmpty()) r << i;
    return r.join(QChar(0xFF));
}

}  // namespace vkt
