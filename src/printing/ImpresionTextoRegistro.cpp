// The plain-text layouts in the routine tables of the print units.
#include "platform/ui/Avisos.h"
#include "printing/ImpresionTexto.h"
#include "platform/report/Salida.h"

namespace vkt {

namespace {

bool SoloImpresora(int Modelo) { return Modelo == 1 || Modelo == 18; }

// Models 1 and 18 have no other output than the printer: asked for screen,
// PDF or e-mail they say so, once, and print on paper. A printer form takes
// the document only when its VAT groups fit.
bool Comprobar(int Tipo, const ArgumentosImpresion& a) {
    // These models return before the VAT group check, so AdmiteGruposIva is not asked about them.
    if (SoloImpresora(a.Modelo)) {
        // Ninguna is let through without a notice, just like Impresora; the other outputs get the
        // notice and still return true.
        if (a.Salida != report::Salida::Impresora && a.Salida != report::Salida::Ninguna)
            ui::Avisos().Aviso(
                QStringLiteral("El modelo de impreso %1 sólo se imprime en la impresora").arg(a.Modelo),
                QStringLiteral("El documento se envía a la impresora."));
        return true;
    }
    // Tipo is 3 for delivery notes and 4 for invoices, as the Antes hooks below pass it. Model 131
    // counts only with 3, because the invoice table has no printer routine for it.
    const bool formulario = a.Salida == report::Salida::Impresora &&
                            (a.Modelo == 114 || a.Modelo == 119 || a.Modelo == 124 || (Tipo == 3 && a.Modelo == 131));
    return !formulario || AdmiteGruposIva(Tipo, a);
}

}  // namespace

// Fills the tables in place, so it has to run before a document is printed through them. Running
// it again just assigns the same routines.
void RegistrarImpresionTexto() {
    TRutinasImpresion& albaran = RutinasAlbaran();
    albaran.Modelo[1] = [](const ArgumentosImpresion& a) {
        ImprimirAlbaranModelo1(a.Ano, a.Serie, a.Codigo, a.Valorado);
    };
    albaran.Modelo[18] = [](const ArgumentosImpresion& a) {
        ImprimirAlbaranModelo18(a.Ano, a.Serie, a.Codigo, a.Valorado);
    };
    // A model without a case prints nothing and raises no error, so a new printer form needs a
    // case here and, if its VAT groups are limited, an entry in Comprobar.
    albaran.Impresora = [](const ArgumentosImpresion& a) {
        switch (a.Modelo) {
        case 114: ImprimirAlbaranImpresora114(a.Ano, a.Serie, a.Codigo, a.Valorado); break;
        case 119: ImprimirAlbaranImpresora119(a.Ano, a.Serie, a.Codigo, a.Valorado); break;
        case 124: ImprimirAlbaranImpresora124(a.Ano, a.Serie, a.Codigo, a.Valorado); break;
        case 131: ImprimirAlbaranImpresora131(a.Ano, a.Serie, a.Codigo, a.Valorado); break;
        }
    };
    albaran.Antes = [](const ArgumentosImpresion& a) { return Comprobar(3, a); };

    TRutinasImpresion& factura = RutinasFactura();
    factura.Modelo[1] = [](const ArgumentosImpresion& a) { ImprimirFacturaModelo1(a.Ano, a.Serie, a.Codigo); };
    factura.Modelo[18] = [](const ArgumentosImpresion& a) { ImprimirFacturaModelo18(a.Ano, a.Serie, a.Codigo); };
    factura.Impresora = [](const ArgumentosImpresion& a) {
        switch (a.Modelo) {
        case 114: ImprimirFacturaImpresora114(a.Ano, a.Serie, a.Codigo); break;
        case 119: ImprimirFacturaImpresora119(a.Ano, a.Serie, a.Codigo); break;
        case 124: ImprimirFacturaImpresora124(a.Ano, a.Serie, a.Codigo); break;
        }
    };
    factura.Antes = [](const ArgumentosImpresion& a) { return Comprobar(4, a); };

    TRutinasImpresion& presupuesto = RutinasPresupuesto();
    presupuesto.Impresora = [](const ArgumentosImpresion& a) {
        // Only the value 1 of SinIVA sets the flag; any other value is passed as false.
        if (a.Modelo == 114) ImprimirPresupuestoTexto(a.Ano, a.Codigo, a.SinIVA == 1);
    };
    // Quotes do not go through Comprobar. Only model 114 sent to the printer is checked, with type
    // 1; the same model sent to PDF returns true at once.
    presupuesto.Antes = [](const ArgumentosImpresion& a) {
        return !(a.Modelo == 114 && a.Salida == report::Salida::Impresora) ||
               AdmiteGruposIva(1, a);
    };
}

}  // namespace vkt
