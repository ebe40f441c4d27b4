// TF43: the save and delete rules of a quotation. Every question is asked
// before the bar opens its transaction; the print asked for by F5 or F7
// waits for the commit. After a save the form stays on the quotation.
#include "controls/Entrada.h"
#include "data/LecturaClave.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/AyudasDocumento.h"
#include "sales/AyudasVenta.h"
#include "sales/TF16Comun.h"
#include "sales/TF43.h"

namespace vkt {

using f16::EnteroLeido;
using f16::TextoLeido;

namespace {
// Kind of document of the monthly locks: quotations.
constexpr int kBloqueoPresupuestos = 4;
}  // namespace

bool TF43::ConfirmarAceptado(const QString& Segunda) const {
    // Accepted or rejected alike: the stored date tells.
    if (EnteroLeido(40, "FECACE") == 0) return true;
    const QString primera = TextoLeido(40, "PED") == QLatin1String("*")
                                ? QStringLiteral("El Presupuesto esta aceptado y realizado pedido")
                                : QStringLiteral("El Presupuesto esta Aceptado");
    return ui::Avisos().Confirmar(primera, Segunda, false);
}

void TF43::Barra1PreguntasGrabar(bool& NoGrabar) {
    auto veto = [&] { NoGrabar = true; };
    if (LineaIncompleta) {
        // The line on screen could not be stored: the quotation is not saved without it.
        LineaIncompleta = false;
        return veto();
    }
    if (!ComprobarTiposIVALineas()) return veto();
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const bool guardado = !Barra1->Insertar && LeerRegistro2(40, ano, cod);
    if (guardado) {
        const int fechaGuardada = EnteroLeido(40, "FEC");
        if (!ConfirmarAceptado(QStringLiteral("Desea modificarlo"))) return veto();
        if (ComprobarMesBloqueado(kBloqueoPresupuestos, fechaGuardada, 1)) return veto();
    }
    if (ComprobarMesBloqueado(kBloqueoPresupuestos, Fecha->Valor().toInt(), 1)) return veto();
    CalcularTotales();
    // Four VAT types at most: a fifth would be taxed at another type's rate.
    if (!Totales.Correcto()) {
        ui::Avisos().Aviso(Totales.Mensaje, QString());
        return veto();
    }
}

void TF43::Barra1AntesdeGrabar(bool&) {
    // The checks are behind: the header's date and customer into the lines.
    CopiarCabeceraEnLineas();
}

void TF43::Barra1OtrosProcesos() {
    // Inside the save's transaction: only what follows the commit is noted.
    anoGrabado_ = Ano->Valor().toInt();
    codigoGrabado_ = Codigo->Valor().toInt();
    // The print asked for follows the commit: only a stored quotation is
    // printed.
    if (Listado || ListadoFoto) {
        const int ano = anoGrabado_, cod = codigoGrabado_;
        const bool foto = ListadoFoto;
        TrasConfirmar(QStringLiteral("El presupuesto se ha grabado, pero no se ha podido imprimir"),
                      [this, ano, cod, foto] { SalidaPresupuesto(ano, cod, foto); });
    }
}

void TF43::Barra1DespuesdeGrabar() {
    // The form stays on the quotation just saved.
    Ano->SetValor(anoGrabado_);
    Codigo->SetValor(codigoGrabado_);
    Barra1->SalidaCampoClave(2, Codigo);
    GrupoPedido->setVisible(false);
}

void TF43::Barra1AntesdeBorrar(bool& NoBorrar) {
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    if (!LeerRegistro2(40, ano, cod)) return;
    const int fechaGuardada = EnteroLeido(40, "FEC");
    if (!ConfirmarAceptado(QStringLiteral("Desea Borrarlo")) ||
        ComprobarMesBloqueado(kBloqueoPresupuestos, fechaGuardada, 1))
        NoBorrar = true;
}

void TF43::Barra1DespuesdeBorrar() { GrupoPedido->setVisible(false); }

}  // namespace vkt
