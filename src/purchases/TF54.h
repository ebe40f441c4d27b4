#pragma once
// TF54 "Introducción de Facturas de Compra": the purchase invoices typed from
// the supplier's paper. A master bar on the invoice headers (data file 35)
// keyed by year, series and number, and four detail bars: the expense lines
// (36), the due dates (44), the delivery notes the invoice settles (37) and
// the analytic split (109). The header carries up to four VAT groups typed by
// the user, the withholding and the total. Saving links the delivery notes and
// rebuilds the supplier payments (38) from the due dates, all in the save's
// one transaction; an invoice already posted to the accounting is never
// deleted but kept as a deleted record whose number a new invoice can take.
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "purchases/CalculosFacturaCompra.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QFrame;
class QPushButton;
class QTabWidget;

namespace vkt {

namespace db {
class TTablaMemoria;
}

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TTabla;

class TF54 : public TFormulario {
public:
    explicit TF54(QWidget* padre = nullptr);
    ~TF54() override;

    static const std::vector<CampoFormulario>& Campos();

    // Pages "Datos Factura", "Vencimiento - Albaranes" and "Analítica",
    // chosen through the image tabs.
    QTabWidget* Cuaderno = nullptr;
    std::array<QPushButton*, 3> Pestanas{};
    TBarra* Barra1 = nullptr;  // invoice header, file 35
    TBarra* Barra2 = nullptr;  // expense lines, file 36
    TBarra* Barra3 = nullptr;  // due dates, file 44
    TBarra* Barra4 = nullptr;  // delivery notes, file 37
    TBarra* Barra5 = nullptr;  // analytic lines, file 109
    TTabla *Tabla1 = nullptr, *Tabla2 = nullptr, *Tabla3 = nullptr, *Tabla5 = nullptr;
    CamposCreados Controles;

    // header
    TEntrada *Ano = nullptr, *Serie = nullptr, *Codigo = nullptr, *Fecha = nullptr, *FechaExpedicion = nullptr,
             *Proveedor = nullptr, *SuFactura = nullptr, *FormaPago = nullptr, *Clave340 = nullptr;
    TEntrada *Borrada = nullptr, *Modificada = nullptr, *CriterioCaja = nullptr;
    TEntrada *PeriodoCon = nullptr, *SerieCon = nullptr, *DocumentoCon = nullptr;
    TEntrada *Base[GruposIVACompra]{}, *PorcentajeIVA[GruposIVACompra]{}, *CuotaIVA[GruposIVACompra]{},
             *PorcentajeRecargo[GruposIVACompra]{}, *CuotaRecargo[GruposIVACompra]{};
    TEntrada *SumaBases = nullptr, *TotalIVA = nullptr, *TotalRecargo = nullptr, *TotalFactura = nullptr;
    TEntrada *TipoRetencion = nullptr, *CuentaRetencion = nullptr, *BaseRetencion = nullptr,
             *PorcentajeRetencion = nullptr, *CuotaRetencion = nullptr;
    TEntrada *TotalAlbaranes = nullptr, *TotalAnalitica = nullptr, *FicheroFacturae = nullptr;
    QFrame *GrupoContable = nullptr, *PanelFacturae = nullptr, *TableroFacturae = nullptr;
    QPushButton *BotonImportarFacturae = nullptr, *BotonVisualizarFacturae = nullptr;
    // lines
    TEntrada *ConceptoGasto = nullptr, *ImporteGasto = nullptr;
    TEntrada *CodigoVencimiento = nullptr, *Banco = nullptr, *Dias = nullptr, *FechaVto = nullptr,
             *TotalRecibo = nullptr;
    TEntrada *LineaAlbaran = nullptr, *AnoAlbaran = nullptr, *SerieAlbaran = nullptr, *CodAlbaran = nullptr,
             *FechaAlbaran = nullptr, *TotalAlbaran = nullptr;
    TEntrada *Grupo = nullptr, *Subgrupo = nullptr, *TablaReparto = nullptr, *ConceptoExplotacion = nullptr,
             *ImporteAnalitica = nullptr;
    // The lists of the form on their work tables.
    TEntradaConsulta *AyudaAlbaranes = nullptr, *BusquedaFacturas = nullptr, *FacturasProveedor = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicAyudaAlb, FicBusqueda, FicFacturas;

    // ---- state ----
    bool PrimerPaso = true;
    bool FacturaBorrada = false;
    QString EjercicioBorrada, SerieBorrada;
    int DocumentoBorrada = 0;
    int TipoFPAux = 0;
    bool Listado = false;
    bool SiUtilizanIVAFijo = false;
    int TipoSerie = 0;
    bool SerieconIVA = false;

    // ---- entry ----
    void FormActivate();
    void Barra1Nuevo();
    void InicializarFechas(bool Nuevo = false);
    void Barra1DespuesdeLeer();
    void Barra1Cuaderno(int Pagina);
    void Barra1Funcion(int Funcion);
    void AnoSalidaconCambio();
    void SerieSalidaconCambio();
    void FechaSalidaconCambio();
    void ProveedorSalidaconCambio();
    void SuFacturaSalidaconCambio();
    void FormaPagoSalidaconCambio();
    void ComprobarSuFactura();
    void BusquedaFacturasPulsaBoton();
    void LeerFacturaElegida(db::TTablaMemoria& Tabla, int Lin);
    // amounts (TF54Calculos.cpp)
    void Calculos(int Tag);
    void SalidaRetencion();
    void CuotaRetencionSalidaconCambio();
    void TipoRetencionSalidaconCambio();
    void CuentaRetencionSalidaconCambio();
    void AsignarImporteGasto();
    void ConceptoGastoSalidaconCambio();
    bool ComprobarIVAFecha() const;
    ImportesFacturaCompra ImportesPantalla() const;
    // due dates and delivery notes
    void DiasSalidaconCambio();
    void FechaVtoSalidaconCambio();
    void RepartirImporteVencimientos();
    void ActualizarVencimientos();
    void CodAlbaranDetalle3SalidaconCambio();
    void CargarAyudaAlbaranes();
    void AyudaAlbaranesSalidaconCambio();
    void TotalizarAlbaranes();
    // analytic lines
    bool ImporteConceptoGasto(int& Concepto, double& Importe) const;
    void GrupoSalidaconCambio();
    void ConceptoExplotacionSalidaconCambio();
    void TablaRepartoSalidaconCambio();
    void CalcularTotalAnalitica();

    // ---- save, print, delete (TF54Grabacion.cpp) ----
    void Barra1AntesdeLeer(bool& NoLeer);
    void Barra1PreguntasGrabar(bool& NoGrabar);
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void Barra1DespuesdeGrabar();
    void Barra1AntesdeBorrar(bool& NoBorrar);
    void Barra1Borrar();
    void Barra1DespuesdeBorrar();
    void BorrarDatosFacturaBorrada();
    void Imprimir();

    // ---- received e-invoices (TF54Facturae.cpp) ----
    // Option 21 imports a supplier's Facturae file, 22 shows the PDF of the
    // invoice on screen.
    void PanelBarraFacturaeBotonPulsado(int Opcion);
    // The import of one received Facturae file into purchase invoices.
    void ImportarFacturae(const QString& Fichero);
    void VerFacturae();
    // The file dialog of option 21 (tests and journeys may replace it); an
    // empty answer imports nothing.
    std::function<QString()> DialogoFicheroFacturae;

    // Whether the accounting application is present, and with it the
    // analytic accounting.
    bool ConContabilidad() const;
    bool ConAnalitica() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Construir();
    void PrepararPestanas();
    void MostrarCuentaRetencion();
    void RetencionSinTipo();
    void SerieLeida();
    bool cambiandoPagina_ = false;
};

}  // namespace vkt
