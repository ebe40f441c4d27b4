// The designed till documents. Only the choice of model is made here so
// far: the designed reports themselves are not printed yet, and a request
// for one is told in the message dialog instead of printing nothing
// silently.
#include "platform/ui/Avisos.h"
#include "printing/Tique.h"
#include "sales/ServiciosImpresionVentas.h"

namespace vkt {

namespace {
bool NoDisponible(int Modelo) {
    ui::Avisos().Aviso(QStringLiteral("El modelo de impreso %1 no se puede imprimir en tiques").arg(Modelo),
                       QStringLiteral("No se imprime nada"));
    return false;
}
}  // namespace

bool ImprimirModeloFacturaSimplificada(int, int, const QString&, int, bool, int Modelo, int) {
    return NoDisponible(Modelo);
}

bool ProcesosAlbaran::ImprimirFacturaSimplificadaAlbaran(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias) {
    if (Modelo != 131 && Modelo != 132) return false;
    bool impreso = false;
    for (int copia = 1; copia <= Copias; ++copia) {
        if (!ImprimirModeloFacturaSimplificadaAlbaran(Ano, Serie, Codigo, Modelo, copia)) break;
        impreso = true;
    }
    return impreso;
}

bool ProcesosAlbaran::ImprimirModeloFacturaSimplificadaAlbaran(int, const QString&, int, int Modelo, int) {
    return NoDisponible(Modelo);
}

bool ImprimirModeloFacturaTicket(int, int, const QString&, int, int Modelo, int, int, const QString&, const QString&,
                                 const QString&) {
    return NoDisponible(Modelo);
}

bool ImprimirFacturaTicketImpresora114(int, int, const QString&, int) { return NoDisponible(114); }

void RegistrarImpresionTiques() {
    EstablecerImprimirFacturaSimplificadaAlbaran(
        [](int Ano, const QString& Serie, int Codigo, int Modelo, int Copias) {
            return ProcesosAlbaran::ImprimirFacturaSimplificadaAlbaran(Ano, Serie, Codigo, Modelo, Copias);
        });
}

}  // namespace vkt
