/*
 * Prints quotations through the page-by-page layouts of the orders: the quotation is read into its
 * print state, copied into a TDocumentoFilas view and handed to the shared layout functions. Both
 * entry points run inside ProtegerPresupuesto and stop when EmpezarPresupuesto returns no report
 * name.
 */
#include "printing/PresupuestoModelos.h"

#include "printing/ImpresionPedido.h"
#include "printing/ImpresionPresupuesto.h"
#include "printing/PresupuestoDatos.h"
#include "platform/report/Salida.h"

namespace vkt {

using namespace pedido;

namespace {

// The quotation read into its print state, as the page-by-page layouts see
// it. A quotation always prints its prices and amounts.
TDocumentoFilas VistaPresupuesto(bool SinIva) {
    TDocumentoFilas v;
    // The common fields come first, so the quotation's own settings below have the last word. The
    // view must be built after EmpezarPresupuesto, once the state holds this quotation.
    CopiarComunes(v, DatosPresupuesto());
    v.Fichero = 41;
    v.SinIva = SinIva;
    v.Presupuesto = true;
    v.TxtNumero = v.TxtNumero2 = QStringLiteral("Nº PRESUP.:");
    v.TxtNumero11 = QStringLiteral("PRESUPUESTO Nº");
    return v;
}

}  // namespace

void ImprimirPresupuestoFilas(int Modelo, int Ano, int Codigo, bool SinIva) {
    ProtegerPresupuesto([&] {
        const QString informe = EmpezarPresupuesto(Modelo, Ano, Codigo);
        if (informe.isEmpty()) return;
        TDocumentoFilas v = VistaPresupuesto(SinIva);
        ImprimirFilasDocumento(Modelo, informe, v);
    });
}

void ImprimirPresupuestoModelo8(int Ano, int Codigo, bool SinIva, report::Salida Salida, const QString& Mail,
                                const QString& Asunto, const QString& Mensaje) {
    if (Salida == report::Salida::PDF) return;
    ProtegerPresupuesto([&] {
        const QString informe = EmpezarPresupuesto(8, Ano, Codigo);
        if (informe.isEmpty()) return;
        TDocumentoFilas v = VistaPresupuesto(SinIva);
        // The layout calls back with the pages it has filled, and the output takes place there.
        ImprimirModelo8Documento(informe, v, [&](const QString& Paginas) {
            SalidaPresupuesto(informe, Paginas, Salida, Ano, Codigo, Mail, Asunto, Mensaje);
        });
    });
}

}  // namespace vkt
