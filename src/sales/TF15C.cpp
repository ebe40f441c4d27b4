#include "sales/TF15C.h"


#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "sales/TF15.h"
#include "sales/TF16Comun.h"

namespace vkt {

using f16::EnteroLeido;

namespace {

const BotonesBarra kBotonesCobro{0, 0, 0, 0, {{1, "Proceso", "Realizar cobro"}, {2, "BAR2", "Borrar cobro"}}};

}  // namespace

const std::vector<CampoFormulario>& TF15C::Campos() {
    using C = CampoFormulario;
    static const std::vector<C> t = {
        C{"FechaCobro", "", 0, -1, TeEdit, Fecha, 0, "Fecha Cobro"}.En(1, 20, 90, 90),
        C{"ImporteCobrado", "", 0, -1, TeEdit, Importe, 12, "Importe"}.En(2, 20, 0, 90),
        C{"CuentaCobro", "", 0, -1, TeEdit, Entero, 3, "Cuenta Cobro", 0, false, {7, "NOM", "COD(60),NOM(270)"}}
            .En(3, 20, 0, 90)
            .ConSalida(220),
        C{"Entregado", "", 0, -1, TeEdit, Importe, 12, "Entregado"}.En(4, 20, 0, 90),
        C{"Cambio", "", 0, -1, TeEdit, Importe, 12, "Cambio"}.En(5, 20, 0, 90).Con(McDesactivado),
    };
    return t;
}

TF15C::TF15C(TF15& Albaranes, QWidget* padre)
    : TDialogoAlbaran(Albaranes, "F15C", QStringLiteral("Introducción de Cobro del Albarán"), QSize(440, 240),
                      kBotonesCobro, QStringLiteral("Nuevo cobro"), padre) {
    Controles = CrearCampos(Panel, nullptr, Campos());
    FechaCobro = Controles["FechaCobro"];
    ImporteCobrado = Controles["ImporteCobrado"];
    CuentaCobro = Controles["CuentaCobro"];
    Entregado = Controles["Entregado"];
    Cambio = Controles["Cambio"];
    Entregado->OnSalidaconCambio = [this](QObject*) { EntregadoSalidaconCambio(); };
    ImporteCobrado->OnSalidaconCambio = [this](QObject*) { ImporteCobradoSalidaconCambio(); };
    if (TAplicacion* app = ObtenerAplicacion()) app->PintarCampos(this);
}

TF15C::~TF15C() = default;

double TF15C::Pendiente() const {
    return RedondearImporte(albaranes_.TotalDocumento->Valor().toDouble() - albaranes_.TotalCobrado->Valor().toDouble());
}

void TF15C::FormActivate() {
    const TF15& a = albaranes_;
    FechaCobro->SetValor(a.FechaCobroActual);
    CuentaCobro->SetValor(a.CuentacobroActual);
    ImporteCobrado->SetValor(a.ImporteCobroActual);
    Entregado->SetValor(a.ImporteEntregadoActual);
    Cambio->SetValor(a.ImporteCambioActual);
    if (FechaCobro->Valor().toInt() == 0) FechaCobro->SetValor(f16::Hoy());
    if (CuentaCobro->Valor().toInt() == 0) {
        const int pago = a.FormaPago->Valor().toInt();
        if (pago != 0 && LeerRegistro1(6, pago)) CuentaCobro->SetValor(EnteroLeido(6, "BAN"));
    }
    if (CuentaCobro->Valor().toInt() == 0 && LeerRegistro1(16, 1)) CuentaCobro->SetValor(EnteroLeido(16, "BANCOB"));
    if (CuentaCobro->Valor().toInt() != 0) Controles.Consulta("CuentaCobro")->LeerFichero();
    if (ImporteCobrado->Valor().toDouble() == 0) ImporteCobrado->SetValor(Pendiente());
    Entregado->Foco();
}

void TF15C::EntregadoSalidaconCambio() {
    const double entregado = Entregado->Valor().toDouble();
    Cambio->SetValor(entregado != 0 ? RedondearImporte(entregado - ImporteCobrado->Valor().toDouble()) : 0.0);
}

void TF15C::ImporteCobradoSalidaconCambio() {
    // A part of what is left may be collected now, never more than it, and
    // never nothing.
    const double importe = RedondearImporte(ImporteCobrado->Valor().toDouble());
    if (importe <= 0 || importe > Pendiente()) ImporteCobrado->SetValor(Pendiente());
    EntregadoSalidaconCambio();
}

void TF15C::Barra1Funcion(int Funcion) {
    TF15& a = albaranes_;
    if (Funcion == 1) {
        if (FechaCobro->Valor().toInt() == 0) {
            ui::Avisos().Aviso(QStringLiteral("Deberá indicar la Fecha del Cobro"), QString());
            FechaCobro->Foco();
            return;
        }
        if (CuentaCobro->Valor().toInt() == 0) {
            ui::Avisos().Aviso(QStringLiteral("Deberá indicar la cuenta de Cobro"), QString());
            CuentaCobro->Foco();
            return;
        }
        a.FechaCobroActual = FechaCobro->Valor().toInt();
        a.CuentacobroActual = CuentaCobro->Valor().toInt();
        a.ImporteCobroActual = ImporteCobrado->Valor().toDouble();
        a.ImporteEntregadoActual = Entregado->Valor().toDouble();
        a.ImporteCambioActual = Cambio->Valor().toDouble();
        close();
    } else if (Funcion == 2) {
        a.FechaCobroActual = a.CuentacobroActual = 0;
        a.ImporteCobroActual = a.ImporteEntregadoActual = a.ImporteCambioActual = 0;
        close();
    }
}

}  // namespace vkt
