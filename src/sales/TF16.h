#pragma once
// TF16 "Introducción de Facturas": the sales-invoice form. A master bar on
// the invoice headers (data file 19) keyed by year, series and number, a
// detail bar on the invoice lines (data file 20), the customer and header
// data, the totals block with its four VAT groups, and the save and delete
// rules of an invoice (receipt states, customer risk, locked months). The
// invoice, its lines and its receipts are written in one transaction.
#include <QString>
#include <map>

#include "recordbar/Formularios.h"
#include "sales/TotalesFactura.h"

namespace vkt {

class TBarra;
class TEntrada;
class TTabla;

class TF16 : public TFormulario {
public:
    explicit TF16(QWidget* padre = nullptr);
    ~TF16() override;

    TBarra* Barra1 = nullptr;  // invoice header, file 19
    TBarra* Barra2 = nullptr;  // invoice lines, file 20
    TTabla* Tabla1 = nullptr;  // grid of the lines

    // ---- header (Barra1) ----
    TEntrada *Ano = nullptr, *Serie = nullptr, *Codigo = nullptr, *Fecha = nullptr, *Cliente = nullptr;
    TEntrada *FormaPago = nullptr, *DescuentoCliente = nullptr, *Clave340 = nullptr;
    TEntrada *NIFCliente = nullptr, *NombreCliente = nullptr, *DireccionCliente = nullptr,
             *PostalCliente = nullptr, *PoblacionCliente = nullptr, *ProvinciaCliente = nullptr,
             *Telefono = nullptr, *Fax = nullptr;
    TEntrada *Borrada = nullptr, *Modificada = nullptr, *Bloqueada = nullptr, *SiCriterioCaja = nullptr;
    TEntrada *SerieCon = nullptr, *DocumentoCon = nullptr, *PeriodoCon = nullptr;
    TEntrada *TipoRetencion = nullptr, *PorcentajeRetencion = nullptr, *BaseRetencion = nullptr,
             *CuotaRetencion = nullptr;
    TEntrada *TipoPortes = nullptr, *ImportePortes = nullptr, *IVAPortes = nullptr;
    // totals block
    TEntrada *ImporteBruto = nullptr, *DescuentoLineas = nullptr, *DescuentoCte = nullptr, *ImporteNeto = nullptr,
             *TotalEcotasa = nullptr, *BaseImponibletotal = nullptr, *TotalIVA = nullptr,
             *TotalRecargo = nullptr, *Totalfactura = nullptr;
    TEntrada *Base[MaxGruposIVA]{}, *PorcentajeIVA[MaxGruposIVA]{}, *CuotaIVA[MaxGruposIVA]{},
             *PorcentajeRecargo[MaxGruposIVA]{}, *CuotaRecargo[MaxGruposIVA]{};

    // ---- line (Barra2) ----
    TEntrada *AnoDetalle = nullptr, *SerieDetalle = nullptr, *CodigoDetalle = nullptr, *Linea = nullptr;
    TEntrada *ProductoAux = nullptr, *Producto = nullptr, *Descripcion = nullptr, *Cantidad = nullptr,
             *PrecioBruto = nullptr, *DescuentoDetalle = nullptr, *PrecioNeto = nullptr, *TotalDetalle = nullptr,
             *BrutoDetalle = nullptr, *ImporteDescuentoDetalle = nullptr, *TipoIVA = nullptr,
             *CodigoBarras = nullptr, *PorEcotasa = nullptr, *FijoEcotasa = nullptr, *Ecotasa = nullptr,
             *FechaDetalle = nullptr, *ClienteDetalle = nullptr;

    // ---- state ----
    bool PrimerPaso = true;
    bool Listado = false;
    int RegimenFiscal = 0;
    QString EjercicioBorrada, SerieBorrada;
    int DocumentoBorrada = 0;
    int FechaAnt = 0;
    int AnoAux = 0, CodAux = 0;
    QString SerAux;
    TotalesFactura Totales;  // as last computed and shown
    bool LineaIncompleta = false;  // the line on screen lacks its description

    // ---- handlers ----
    void FormActivate();
    void Barra1Nuevo();
    void Barra1AntesdeLeer(bool& NoLeer);
    void Barra1DespuesdeLeer();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void Barra1DespuesdeGrabar();
    void Barra1AntesdeBorrar(bool& NoBorrar);
    void Barra1Borrar();
    void AnoSalidaconCambio();
    void SerieSalidaconCambio();
    void FechaSalidaconCambio();
    void ClienteSalidaconCambio();
    void ProductoAuxSalidaconCambio();
    void CantidadSalidaconCambio();
    void AntesdeGrabarLinea(bool& NoGrabar);

    // ---- procedures ----
    void FechaFacturaNueva();
    void LeerArticuloLinea();
    void PropuestaDescuentoLinea();
    void CalcularLinea();
    void CalcularTotales();
    void AsignarCabeceraLineas();

    // The field of the header or of the line bound to a field code.
    TEntrada* CampoCabecera(const QString& Codigo) const;
    TEntrada* CampoLinea(const QString& Codigo) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::map<QString, TEntrada*> cabecera_, lineas_;
    TEntrada* Campo(int barra, const char* nombre, const char* campo, int tipo, int clave = 0);
    void Construir();
};

// Registers the sales forms with the form table (TF16 as option 16).
void RegistrarVentas();

}  // namespace vkt
