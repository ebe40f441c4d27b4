// TF16: the customer of an invoice (and whether it receives e-invoices) and
// the withholding data of the header.
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "data/LecturaClave.h"
#include "data/Poblaciones.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"
#include "sales/AyudasVenta.h"
#include "sales/FormularioAvisos.h"
#include "sales/TF16.h"
#include "sales/TF16Comun.h"

namespace vkt {

using namespace f16;

void TF16::ClienteSalidaconCambio() {
    NDireccion->SetValor(0);
    // Whether the customer receives e-invoices is read before the shared
    // rules, whose notice window can read other records.
    ClienteConFacturae = ClienteAdministracion = false;
    if (const int cli = Cliente->Valor().toInt();
        ParametrosActual().SiFacturae && LeerRegistro1(10, cli) && TextoLeido(10, "FACE") == QLatin1String("*")) {
        ClienteConFacturae = true;
        ClienteAdministracion = TextoLeido(10, "ADMPUB") == QLatin1String("*");
    }
    TDocumentoVenta::ClienteSalidaconCambio();
    // A customer refused (unknown, or inactive and not taken) leaves none.
    if (Cliente->Valor().toInt() == 0) ClienteConFacturae = ClienteAdministracion = false;
    MostrarPanelesFacturae();
}


void TF16::PasoRetencion() {
    const bool retiene = TipoRetencion->Valor().toInt() != 0;
    for (TEntrada* e : {TipoRetencion, PorcentajeRetencion, BaseRetencion})
        for (QWidget* w : {static_cast<QWidget*>(e->Edicion), static_cast<QWidget*>(e->ComboBox)}) {
            if (!w) continue;
            const int politica = retiene ? (w->focusPolicy() | Qt::TabFocus) : (w->focusPolicy() & ~Qt::TabFocus);
            w->setFocusPolicy(Qt::FocusPolicy(politica));
        }
}

void TF16::TipoRetencionSalidaconCambio() {
    const int tipo = TipoRetencion->Valor().toInt();
    PasoRetencion();
    CuentaRetencion->setVisible(ConContabilidad() && tipo == 2);
    switch (tipo) {
    case 0:
        BaseRetencion->setEnabled(false);
        for (TEntrada* e : {BaseRetencion, CuotaRetencion, PorcentajeRetencion}) e->SetValor(0.0);
        CalcularTotales();
        break;
    case 2:
        // The base is the user's.
        BaseRetencion->setEnabled(true);
        CalcularTotales();
        CuentaRetencion->setFocus();
        break;
    default:
        BaseRetencion->setEnabled(false);
        CalcularTotales();
        PorcentajeRetencion->setFocus();
        break;
    }
}

void TF16::RetencionSinTipo(const QString& Mensaje) {
    ui::Avisos().Aviso(Mensaje, QString());
    for (TEntrada* e : {BaseRetencion, PorcentajeRetencion, CuotaRetencion}) e->SetValor(0.0);
    TipoRetencion->setFocus();
}

void TF16::PorcentajeRetencionSalidaconCambio() {
    if (TipoRetencion->Valor().toInt() == 0) RetencionSinTipo(QStringLiteral("Deberá indicar el tipo de retención"));
    CalcularTotales();
}

void TF16::BaseRetencionSalidaconCambio() {
    if (TipoRetencion->Valor().toInt() == 0) RetencionSinTipo(QStringLiteral("Debe indicar el tipo de retención"));
    CalcularTotales();
}

void TF16::CuentaRetencionSalidaconCambio() {
    const QString cuenta = CuentaRetencion->Text().trimmed();
    // An account that cannot be completed stays as typed.
    const QString completa = CuentaCompleta(cuenta);
    if (completa != cuenta) CuentaRetencion->SetValor(completa);
}

}  // namespace vkt
