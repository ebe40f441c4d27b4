#pragma once
// TF43 "Introducción de Presupuestos a clientes": the customer quotations
// form. A master bar on the quotation headers (data file 40) keyed by year
// and number, a detail bar on the quotation lines (data file 41) and a second
// detail bar on the flat-fee lines (data file 118), on the pattern of the
// sales documents (DocumentoVenta), without carriage, representative or
// delivery data. Its own rules: the state of the quotation (pending,
// accepted, rejected) with its date and the reason of a rejection, the cost
// of each line and the cost total, the last quotation line of the article
// being entered, the order made from an accepted quotation, the save and
// delete rules (accepted quotations, locked months), and the bar's functions:
// print (plain or with the article photos), search, previous and next.
#include <functional>

#include "sales/DocumentoVenta.h"

class QFrame;

namespace vkt {

class TFormularioDocumentos_2015;

class TF43 : public TDocumentoVenta {
public:
    explicit TF43(QWidget* padre = nullptr);
    ~TF43() override;

    static const std::vector<CampoFormulario>& Campos();

    // ---- the quotation's own fields ----
    TEntrada *Estado = nullptr, *FechaAceptado = nullptr, *ModeloImpreso = nullptr, *DescripcionGeneral = nullptr,
             *ImpresionSinIva = nullptr, *FacturaProforma = nullptr, *NoImporteTotal = nullptr, *Pedido = nullptr,
             *TotalCoste = nullptr;
    TMemoria *Memoria1 = nullptr, *Memoria2 = nullptr;  // "Notas de interés", "Motivo de Rechazo"
    QFrame *GrupoRechazo = nullptr, *GrupoPedido = nullptr, *GrupoUltimasVentas = nullptr;
    TEntrada *AnoPedido = nullptr, *NPedido = nullptr;  // "Nº Pedido"
    // "Datos última venta"
    TEntrada *AnoUltimaVenta = nullptr, *PresupuestoUltimaVenta = nullptr, *FechaUltimaVenta = nullptr,
             *ClienteUltimaVenta = nullptr, *NombreUltimaVenta = nullptr, *PrecioBrutoUltimaVenta = nullptr,
             *PrecioNetoUltimaVenta = nullptr, *UnidadesUltimaVenta = nullptr, *DescuentoUltimaVenta = nullptr,
             *TotalUltimaVenta = nullptr;
    // the line's cost and heading mark
    TEntrada *PrecioCoste = nullptr, *ImporteCoste = nullptr, *Cabecera = nullptr;
    // the flat-fee lines ("Igualas de Servicios")
    TBarra* Barra3 = nullptr;
    TTabla* Tabla2 = nullptr;
    TEntrada *Iguala = nullptr, *DescripcionIguala = nullptr, *PrecioIguala = nullptr;
    TMemoria* DescripcionExtensaIguala = nullptr;
    TEntradaConsulta* BusquedaPresupuestos = nullptr;  // hidden list of the quotations (function 6)

    // ---- state ----
    bool Listado = false;      // plain print after the save under way
    bool ListadoFoto = false;  // photo print after the save under way
    bool SiExistePedido = false;

    // ---- handlers ----
    void FormActivate() override;
    void Barra1Nuevo() override;
    void InicializarPresupuesto();
    void Barra1DespuesdeLeer() override;
    void Barra1PreguntasGrabar(bool& NoGrabar) override;
    void Barra1AntesdeGrabar(bool& NoGrabar) override;
    void Barra1OtrosProcesos() override;
    void Barra1DespuesdeGrabar() override;
    void Barra1AntesdeBorrar(bool& NoBorrar) override;
    void Barra1DespuesdeBorrar() override;
    void Barra1Funcion(int Funcion) override;
    void BusquedaPresupuestosExit();
    void EstadoChange();
    void EstadoSalidaconCambio();
    void IgualaSalidaconCambio();
    void DescripcionExtensaIgualaExit();
    // The page asked for, the flat-fee page skipped when flat fees are off.
    void CambiarPagina(int Pagina);
    // The article of the line just set: its cost price and its last sale.
    void ArticuloCargado();
    // The line amounts with the cost amount.
    void CalcularLineaPresupuesto();
    void UltimaVenta();
    void OcultarUltimaVenta();

    // Prints or sends the stored quotation (Ano, Codigo); Foto for the print
    // with the article photos (F7).
    void SalidaPresupuesto(int Ano, int Codigo, bool Foto);

protected:
    void PrepararTotales(DatosTotales& Datos) override;
    void ClaveLinea(db::TTablaMemoria& Lineas) override;

private:
    void ImprimirPresupuestoPantalla(bool Foto);
    void IrAPresupuesto(bool Siguiente);
    // The question of a quotation accepted or rejected (its stored FECACE not
    // 0); false when the user answers No.
    bool ConfirmarAceptado(const QString& Segunda) const;
    // Work after the commit of a save started by F5 or F7.
    int anoGrabado_ = 0, codigoGrabado_ = 0;
};

// The quotations window open now (one at a time; ExisteF43 when not null).
// Another form shows a quotation with AbrirFormularioDocumento(43, {year,
// number}, 2, ...), which reads it through the bar's second key.
TF43* F43();
inline bool ExisteF43() { return F43() != nullptr; }

// Registers the quotations form with the form table (option 43).
void RegistrarPresupuestos();

}  // namespace vkt
