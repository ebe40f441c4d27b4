/*
 * Holds the table that ties menu options to the switches that keep them; each row's function
 * answers whether to remove its options, from the switches and the accounting flag alone.
 */
#include "shell/OpcionesQuitadas.h"

namespace vkt {

// Built on the first call and shared afterwards, so callers may keep the reference.
const std::vector<OpcionesQuitadas>& TablaOpcionesQuitadas() {
    using P = InterruptoresPrograma;
    // An option may stand in several rows, and one row that applies is enough to remove it. Option
    // 111 goes without SiUtilizacionTPV, and also with it when SiMultiTienda is off; 132 goes
    // without the accounting application, and also with it when SiAnalitica is off. Option 360
    // needs both SiPanaderias and SiIgualas off. The lambdas capture nothing, which lets them
    // convert to the plain function pointer Quitar.
    static const std::vector<OpcionesQuitadas> t = {
        {{169, 79, 99, 117}, nullptr, [](const P&, bool) { return true; }},
        {{370, 59, 130, 60, 61}, "Utilización de representantes en ventas",
         [](const P& p, bool) { return !p.SIRepresentantes; }},
        {{84, 415, 90, 160, 86}, "Control de existencias con desglose de almacén",
         [](const P& p, bool) { return !p.SiMultialmacen; }},
        {{313, 106, 111, 418, 361, 386}, "Utilización de TPV", [](const P& p, bool) { return !p.SiUtilizacionTPV; }},
        {{111}, "Utilización de TPV y Varios Puntos de venta",
         [](const P& p, bool) { return p.SiUtilizacionTPV && !p.SiMultiTienda; }},
        {{361}, "Utilización de TPV y Utilización tarjeta fidelización",
         [](const P& p, bool) { return p.SiUtilizacionTPV && !p.SiUtilizacionTarjetaFidelizacion; }},
        {{113, 114}, "Utilización de TPV y Utilización de Vales",
         [](const P& p, bool) { return p.SiUtilizacionTPV && !p.SiVales; }},
        {{362}, "Conexión con tienda Online", [](const P& p, bool) { return !p.SiTiendaOnline; }},
        {{122, 123, 314, 128}, "Utilización de gestión de reparto panadería",
         [](const P& p, bool) { return !p.SiPanaderias; }},
        {{104}, "Utilización de facturas comerciales", [](const P& p, bool) { return !p.SiFacturasComerciales; }},
        {{133}, "Costes transporte y emisión etiquetas de bultos", [](const P& p, bool) { return !p.SiTransporte; }},
        {{135}, "Utilización de trazabilidad", [](const P& p, bool) { return !p.SiTrazabilidad; }},
        {{326, 139, 140, 141, 142}, "Utilización de igualas de servicios", [](const P& p, bool) { return !p.SiIgualas; }},
        {{360}, "Utilización de gestión de reparto panadería o Utilización de igualas de servicios",
         [](const P& p, bool) { return !p.SiPanaderias && !p.SiIgualas; }},
        {{131}, "Control de riesgos", [](const P& p, bool) { return !p.SiRiesgos; }},
        {{312, 132}, "the accounting application's database found", [](const P&, bool c) { return !c; }},
        {{132}, "Utilizar Analitica", [](const P& p, bool c) { return c && !p.SiAnalitica; }},
        {{158}, "Formato de impreso por serie", [](const P& p, bool) { return !p.SIImpresoPorSerie; }},
    };
    return t;
}

}  // namespace vkt
