/*
 * Keeps one print function for the whole program in a local static, built on first use so that it
 * can be installed at any moment of start-up, and passes each mandate to it.
 */
#include "reporting/MandatoSEPA.h"

#include "platform/ui/Avisos.h"

namespace vkt {

namespace {
FuncionImprimirMandatoSEPA& Servicio() {
    static FuncionImprimirMandatoSEPA f;
    return f;
}
}  // namespace

void EstablecerImprimirMandatoSEPA(FuncionImprimirMandatoSEPA f) { Servicio() = std::move(f); }

bool ImprimirMandatoSEPA(report::Salida Salida, const RMandatoImpresionSEPACORE& Mandato) {
    if (!Servicio()) {
        ui::Avisos().Aviso(QStringLiteral("La impresión de mandatos SEPA no está disponible"), QString());
        return true;
    }
    return Servicio()(Salida, Mandato);
}

}  // namespace vkt
