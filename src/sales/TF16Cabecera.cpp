// TF16: the customer and the other header data of an invoice (delivery
// centre, towns, representative, work, withholding and freight).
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

void TF16::CopiarDatosCliente() {
    RegimenFiscal = vkt::CopiarDatosCliente({DireccionCliente, DireccionCliente2, PostalCliente, PoblacionCliente,
                                             ProvinciaCliente, NIFCliente, NombreCliente, Telefono, Fax,
                                             DescuentoCliente, FormaPago, DireccionExtensa});
}

void TF16::ClienteSalidaconCambio() {
    const int cli = Cliente->Valor().toInt();
    NDireccion->SetValor(0);
    ClienteConFacturae = ClienteAdministracion = false;
    if (!LeerRegistro1(10, cli)) {
        ui::Avisos().Aviso(QStringLiteral("Cliente no codificado"), QString());
        Cliente->SetValor(0);
        Cliente->setFocus();
        RegimenFiscal = 0;
        CalcularTotales();
        MostrarPanelesFacturae();
        return;
    }
    if (TextoLeido(10, "NOACT") == QLatin1String("*") &&
        !ui::Avisos().Confirmar(QStringLiteral("El cliente seleccionado no se encuentra activo"),
                                QStringLiteral("¿Desea seleccionarlo de todos modos?"), true)) {
        Cliente->SetValor(0);
        Cliente->setFocus();
        return;
    }
    // The values are taken before the notice window can read other records.
    const QString avi = TextoLeido(10, "AVI");
    QString txtavi;
    LeerCampoMemo(10, QStringLiteral("TXTAVI"), txtavi);
    CopiarDatosCliente();
    if (ParametrosActual().SIRepresentantes) {
        Representante->SetValor(EnteroLeido(10, "REP"));
        Comision->SetValor(RealLeido(10, "COMISI"));
    }
    if (ParametrosActual().SiFacturae && TextoLeido(10, "FACE") == QLatin1String("*")) {
        ClienteConFacturae = true;
        ClienteAdministracion = TextoLeido(10, "ADMPUB") == QLatin1String("*");
    }
    MostrarAvisoCliente(this, avi, daFacturas, txtavi);
    CalcularTotales();
    MostrarPanelesFacturae();
}


void TF16::NDireccionSalidaconCambio() {
    const int cli = Cliente->Valor().toInt(), centro = NDireccion->Valor().toInt();
    if (centro != 0) {
        // The delivery centre's address and name; the tax id stays.
        CopiarDireccionEntrega({DireccionCliente, DireccionCliente2, PostalCliente, PoblacionCliente, ProvinciaCliente,
                                NIFCliente, NombreCliente, Telefono, Fax, DescuentoCliente, FormaPago, DireccionExtensa},
                               cli, centro);
        return;
    }
    if (LeerRegistro1(10, cli)) {
        CopiarDatosCliente();
        CalcularTotales();  // the customer's discount is back
    }
}

void TF16::PostalClienteSalidaconCambio() {
    const int postal = PostalCliente->Valor().toInt();
    const auto [poblacion, provincia] = PoblacionProvincia(postal);
    PoblacionCliente->SetValor(poblacion);
    ProvinciaCliente->SetValor(provincia);
}

void TF16::PoblacionClienteSalidaconCambio() {
    try {
        GrabarMunicipio(PostalCliente->Valor().toInt(), 0, PoblacionCliente->Text().trimmed());
    } catch (const db::ErrorBD& e) {
        // The invoice keeps the town typed; only the shared list misses it.
        ui::Avisos().Aviso(QStringLiteral("No se ha podido grabar la población"), e.Mensaje());
    }
}

void TF16::RepresentanteSalidaconCambio() {
    const int rep = Representante->Valor().toInt();
    if (rep == 0) Comision->SetValor(0.0);
    else if (LeerRegistro1(21, rep)) Comision->SetValor(RealLeido(21, "PORCOM"));
}

void TF16::ObraSalidaconCambio() {
    const int obra = Obra->Valor().toInt(), cli = Cliente->Valor().toInt();
    if (obra == 0 || cli == 0 || !LeerRegistro1(64, obra)) return;
    if (EnteroLeido(64, "CLI") != cli) {
        ui::Avisos().Aviso(QStringLiteral("La obra indicada no pertenece al cliente"), QString());
        Obra->SetValor(0);
        Obra->setFocus();
    }
}

void TF16::ObraPulsaBoton() {
    // The customer's number is an integer of the screen: only ever a number.
    const int cli = Cliente->Valor().toInt();
    static_cast<TEntradaConsulta*>(Obra)->SQLGrid = cli != 0 ? QStringLiteral("CLI=") + QString::number(cli) : QString();
}

void TF16::TipoRetencionSalidaconCambio() {
    const int tipo = TipoRetencion->Valor().toInt();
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

void TF16::TipoPortesSalidaconCambio() {
    const RParametrosActual& p = ParametrosActual();
    const bool portes = p.SiTransporte && TipoPortes->Valor().toInt() == 2;
    ImportePortes->setVisible(portes);
    IVAPortes->setVisible(portes);
    if (portes) {
        if (IVAPortes->Valor().toInt() == 0) IVAPortes->SetValor(p.TipoIVADefecto);
        ImportePortes->setFocus();
    }
    CalcularTotales();
}

}  // namespace vkt
