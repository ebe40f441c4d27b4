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
    TDatosImpresionPresupuesto& d = DatosPresupuesto();
    TDocumentoFilas v;
    CopiarComunes(v, d);
    v.Fichero = 41;
    v.Ano = d.AnoPresupuesto;
    v.Codigo = d.CodigoPresupuesto;
    v.SinIva = SinIva;
    v.Presupuesto = true;
    v.TxtNumero = v.TxtNumero2 = QStringLiteral("Nº PRESUP.:");
    v.TxtNumero11 = QStringLiteral("PRESUPUESTO Nº");
    v.Fecha = d.FechaPresupuesto;
    v.NombreEmpresa = d.NombreEmpresaPresupuesto;
    v.DireccionEmpresa = d.DireccionEmpresaPresupuesto;
    v.ProvinciaEmpresa = d.ProvinciaEmpresaPresupuesto;
    v.TelefonoEmpresa = d.TelefonoEmpresaPresupuesto;
    v.FaxEmpresa = d.FaxEmpresaPresupuesto;
    v.MailEmpresa = d.MailEmpresaPresupuesto;
    v.NifEmpresa = d.NifEmpresaPresupuesto;
    v.RegistroEmpresa = d.RegistroEmpresaPresupuesto;
    v.Obra = d.ObraPresupuesto;
    v.NombreObra = d.NombreObraPresupuesto;
    v.LineasDocumento = d.LineasDocumentoPresupuesto;
    v.PorDescuento = d.PorDescuentoPresupuesto;
    v.DtoCliente = d.DtoClientePresupuesto;
    v.ImporteNeto = d.ImporteNetoPresupuesto;
    v.Total = d.TotalPresupuesto;
    v.Iva = d.TablaIvaPresupuesto.data();
    v.NumIvas = d.NumIvasPresupuesto;
    v.FormaPago = d.FormaPagoPresupuesto;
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
        ImprimirModelo8Documento(informe, v, [&](const QString& Paginas) {
            SalidaPresupuesto(informe, Paginas, Salida, Ano, Codigo, Mail, Asunto, Mensaje);
        });
    });
}

}  // namespace vkt
