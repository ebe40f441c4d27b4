// TF16: what the lines of an invoice do beyond the shared sales rules (the
// lots button, an unknown article number refused, the article's data) and
// the totals block with its VAT groups.
#include "controls/Entrada.h"
#include "data/LecturaClave.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/ParametrosActual.h"
#include "sales/LineasVenta.h"
#include "sales/AyudasVenta.h"
#include "sales/TF16.h"
#include "sales/TF16Comun.h"

namespace vkt {

using namespace f16;

void TF16::Barra2Nuevo() {
    Barra2->Iconos[4]->setVisible(false);
    ProponerTipoIVALinea();
    CalcularTotales();
}

void TF16::Barra2DespuesdeLeer() { Barra2->Iconos[4]->setVisible(SILotes->Text().trimmed() == QLatin1String("*")); }

void TF16::Barra2Funcion(int Funcion) {
    if (Funcion == 3) InsertarLinea();
    else if (Funcion == 4) VerDetalleLotes();
}

void TF16::ProductoSalidaconCambio() {
    const int art = Producto->Valor().toInt();
    const bool codificado = art == 0 || LeerRegistro1(9, art);
    TDocumentoVenta::ProductoSalidaconCambio();
    if (codificado) return;
    // A number the articles file lacks is refused with its message.
    ui::Avisos().Aviso(QStringLiteral("Producto no codificado"), QString());
    Producto->SetValor(0);
    Producto->setFocus();
}

void TF16::CargarDatosArticulo() {
    // The invoice line keeps the extended description only with memos, and
    // shows no stock.
    DatosArticuloVenta a;
    if (!ArticuloLinea(a)) return;
    const RParametrosActual& p = ParametrosActual();
    Descripcion->SetValor(a.Descripcion);
    if (p.VentasConMemo) DescripcionExtensa->SetText(a.DescripcionExtensa);
    CodigoBarras->SetValor(a.CodigoBarras);
    TipoIVA->SetValor(a.TipoIVA);
    PorEcotasa->SetValor(a.PorEcotasa);
    FijoEcotasa->SetValor(a.FijoEcotasa);
    PrecioBruto->SetValor(a.PrecioBruto);
    if (a.Descuento != 0) DescuentoDetalle->SetValor(a.Descuento);
    CalcularLinea();
    if (!a.Manual) Cantidad->setFocus();
    else if (p.VentasConMemo) DescripcionExtensa->setFocus();
    else Descripcion->setFocus();
}

void TF16::CalcularTotales() {
    const RParametrosActual& p = ParametrosActual();
    DatosTotales datos;
    datos.DescuentoCliente = DescuentoCliente->Valor().toDouble();
    datos.Fecha = Fecha->Valor().toInt();
    datos.RegimenFiscal = RegimenFiscal;
    if (LeerRegistro1(15, Serie->Text().trimmed())) {
        datos.TipoFactura = EnteroLeido(15, "TIPFAC");
        datos.SerieConIVA = TextoLeido(15, "IVA") == QLatin1String("*");
    }
    datos.SiEcotasa = p.SiEcotasa;
    datos.TipoEcotasa = p.TipoEcotasa;
    datos.SiTransporte = p.SiTransporte;
    datos.TipoPortes = TipoPortes->Valor().toInt();
    datos.ImportePortes = ImportePortes->Valor().toDouble();
    datos.IVAPortes = IVAPortes->Valor().toInt();
    datos.TipoRetencion = TipoRetencion->Valor().toInt();
    datos.PorcentajeRetencion = PorcentajeRetencion->Valor().toDouble();
    datos.BaseRetencion = BaseRetencion->Valor().toDouble();
    if (db::TTablaMemoria* d = Barra1->FicheroDetalle[1].get())
        Totales = TotalesLineas.Calcular(*d, datos);
    else
        Totales = vkt::CalcularTotales({}, datos);
    if (!Totales.Correcto()) ui::Avisos().Aviso(Totales.Mensaje, QString());
    const QVariantMap campos = CamposTotales(Totales);
    for (auto i = campos.begin(); i != campos.end(); ++i)
        if (TEntrada* e = CampoCabecera(i.key())) {
            // The typed withholding base and the freight amount are the user's.
            // (a freight amount is cleared once the freight type carries none).
            if ((i.key() == "BASRET" && datos.TipoRetencion == 2) ||
                (i.key() == "IMPPOR" && datos.SiTransporte && datos.TipoPortes == 2))
                continue;
            e->SetValor(i.value());
        }
    // The second displays repeat the net amount, the withholding quota and
    // the freight amount.
    TotalBaseAnalitica->SetValor(ImporteNeto->Valor());
    totalretencion->SetValor(CuotaRetencion->Valor());
    TotalPortes->SetValor(ImportePortes->Valor());
}

}  // namespace vkt
