/*
 * Holds one installed print routine for each kind of sales document in function-local statics and
 * forwards each print call to it with the arguments unchanged. The Establecer functions fill a
 * slot and replace what it held; the Imprimir functions look in the slot at the moment of the
 * call, so a routine has to be installed before the first print. With an empty slot the result is
 * false: invoices and delivery notes also show a notice, the other documents stay silent.
 */
#include "sales/ServiciosImpresionVentas.h"

#include "platform/ui/Avisos.h"

namespace vkt {

namespace {
// The static is built on the first call, so installing a routine never depends on the order in
// which other statics are initialised. It is returned by reference because the setter assigns into
// the same object the print call reads.
FuncionImprimirFactura& Dispatcher() {
    static FuncionImprimirFactura f;
    return f;
}
}  // namespace

void EstablecerImprimirFactura(FuncionImprimirFactura f) { Dispatcher() = std::move(f); }

bool ImprimirFactura(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias, report::Salida Salida,
                     const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    if (!Dispatcher()) {
        ui::Avisos().Aviso(QStringLiteral("La impresión de facturas no está disponible"), QString());
        return false;
    }
    return Dispatcher()(Ano, Serie, Codigo, Modelo, Copias, Salida, Mail, Asunto, Mensaje);
}

namespace {
FuncionImprimirPedido& DispatcherPedidos() {
    static FuncionImprimirPedido f;
    return f;
}
}  // namespace

void EstablecerImprimirPedido(FuncionImprimirPedido f) { DispatcherPedidos() = std::move(f); }

bool ImprimirPedido(int Ano, int Codigo, int Modelo, int Copias, bool Valorado, report::Salida Salida, const QString& Mail,
                    const QString& Asunto, const QString& Mensaje) {
    // Calling an empty std::function throws std::bad_function_call, so the slot is tested first.
    if (!DispatcherPedidos()) return false;
    return DispatcherPedidos()(Ano, Codigo, Modelo, Copias, Valorado, Salida, Mail, Asunto, Mensaje);
}

namespace {
// Both slots have the same type, so only Foto keeps them apart: true gives the photo routine,
// false the plain one.
FuncionImprimirPresupuesto& DispatcherPresupuestos(bool Foto) {
    static FuncionImprimirPresupuesto plano, foto;
    return Foto ? foto : plano;
}
}  // namespace

void EstablecerImprimirPresupuesto(FuncionImprimirPresupuesto f) { DispatcherPresupuestos(false) = std::move(f); }
void EstablecerImprimirPresupuestoFoto(FuncionImprimirPresupuesto f) { DispatcherPresupuestos(true) = std::move(f); }

bool ImprimirPresupuesto(int Ano, int Codigo, int Modelo, int Copias, int SinIVA, report::Salida Salida, const QString& Mail,
                         const QString& Asunto, const QString& Mensaje) {
    const FuncionImprimirPresupuesto& f = DispatcherPresupuestos(false);
    // The && stops at an empty slot and yields false; otherwise the result is the routine's own.
    return f && f(Ano, Codigo, Modelo, Copias, SinIVA, Salida, Mail, Asunto, Mensaje);
}

bool ImprimirPresupuestoFoto(int Ano, int Codigo, int Modelo, int Copias, int SinIVA, report::Salida Salida, const QString& Mail,
                             const QString& Asunto, const QString& Mensaje) {
    const FuncionImprimirPresupuesto& f = DispatcherPresupuestos(true);
    return f && f(Ano, Codigo, Modelo, Copias, SinIVA, Salida, Mail, Asunto, Mensaje);
}

namespace {
FuncionImprimirAlbaran& DispatcherAlbaranes() {
    static FuncionImprimirAlbaran f;
    return f;
}
FuncionImprimirTicketAlbaran& DispatcherTicketsAlbaran() {
    static FuncionImprimirTicketAlbaran f;
    return f;
}
}  // namespace

void EstablecerImprimirAlbaran(FuncionImprimirAlbaran f) { DispatcherAlbaranes() = std::move(f); }

bool ImprimirAlbaran(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias, bool Valorado, report::Salida Salida,
                     const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    if (!DispatcherAlbaranes()) {
        ui::Avisos().Aviso(QStringLiteral("La impresión de albaranes no está disponible"), QString());
        return false;
    }
    return DispatcherAlbaranes()(Ano, Serie, Codigo, Modelo, Copias, Valorado, Salida, Mail, Asunto, Mensaje);
}

void EstablecerImprimirFacturaSimplificadaAlbaran(FuncionImprimirTicketAlbaran f) {
    DispatcherTicketsAlbaran() = std::move(f);
}

bool ImprimirFacturaSimplificadaAlbaran(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias) {
    const FuncionImprimirTicketAlbaran& f = DispatcherTicketsAlbaran();
    return f && f(Ano, Serie, Codigo, Modelo, Copias);
}

}  // namespace vkt
