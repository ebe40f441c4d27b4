#pragma once
// TF15 "Introducción de Albaranes de Venta": the sales delivery notes form.
// A master bar on the note headers (data file 17) keyed by year, series and
// number, a detail bar on the note lines (data file 18), on the pattern of
// the sales documents (DocumentoVenta). Its own rules: the default series
// and warehouse of the workstation, the delivery address taken first from
// the customer, the warehouse, work and vehicle of the header copied into
// the lines, the series that applies no VAT, the state of a stored note
// (invoiced, collected, held, printed) and the save and delete rules
// (invoiced and collected notes, locked months, the customer's credit risk).
#include "sales/DocumentoVenta.h"
#include "sales/ProcesosAlbaranVenta.h"

class QLabel;

namespace vkt {

class TF15 : public TDocumentoVenta {
public:
    explicit TF15(QWidget* padre = nullptr);
    ~TF15() override;

    static const std::vector<CampoFormulario>& Campos();

    // ---- the note's own fields ----
    TEntrada *Serie = nullptr, *Almacen = nullptr, *Entregado = nullptr, *Remitido = nullptr, *Matricula = nullptr,
             *Bloqueado = nullptr, *AnoPedidoCab = nullptr, *PedidoCab = nullptr, *AnoFactura = nullptr,
             *SerieFactura = nullptr, *CodigoFactura = nullptr, *TotalCobrado = nullptr;
    // the line's own fields
    TEntrada *SerieDetalle = nullptr, *MatriculaDetalle = nullptr, *ObraDetalle = nullptr, *AlmacenDetalle = nullptr,
             *SiLotes = nullptr;
    QLabel *EtiRetenido = nullptr, *EtiCobrado = nullptr, *Etiimpresa = nullptr;

    // ---- state ----
    bool ComprobarStock = false, ComprobarStockMIN = false;
    bool SiExisteFactura = false;  // an invoiced note is shown: no lines are inserted
    bool CrearFactura = false;     // the save asked by the invoicing goes through a collected note
    int LinAnterior = 0;
    int FechaCobroActual = 0, CuentacobroActual = 0;
    double ImporteCobroActual = 0;

    // ---- handlers ----
    void FormActivate() override;
    void Barra1Nuevo();
    void InicializarAlbaran();
    void AnoSalidaconCambio();
    void SerieSalidaconCambio();
    void Barra1DespuesdeLeer();
    void Barra1PreguntasGrabar(bool& NoGrabar);
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void Barra1DespuesdeGrabar();
    void Barra1AntesdeBorrar(bool& NoBorrar);
    void Barra1Borrar();
    void Barra1DespuesdeBorrar();
    void DescripcionExtensaAlbaranExit();
    // The state labels of the stored note.
    void MostrarEstadoAlbaran();
    // The header's date, customer, vehicle, work and warehouse into every line.
    void CopiarCabeceraEnLineas();
    // The delivery address of the customer when it has one, else its fiscal one.
    void CopiarDatosCliente() override;

protected:
    void PrepararTotales(DatosTotales& Datos) override;
    void ClaveLinea(db::TTablaMemoria& Lineas) override;

private:
    void LimpiarCobroPendiente();
    // The stored note under the key on screen (data file 17 read); false for
    // a note not stored yet.
    bool AlbaranGuardado() const;
    // The refusals of an invoiced or collected note; Borrar for a delete.
    bool RechazoFacturadoCobrado(bool Borrar) const;
    bool RiesgoSuperado();
    // The orders the stored lines served, taken before the save or delete.
    std::vector<PedidoAlbaran> pedidosAnteriores_;
};

// The delivery notes window open now (one at a time; ExisteF15 when not null).
TF15* F15();
inline bool ExisteF15() { return F15() != nullptr; }

// Registers the delivery notes form with the form table (option 15).
void RegistrarAlbaranes();

}  // namespace vkt
