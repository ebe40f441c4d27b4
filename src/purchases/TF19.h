#pragma once
// TF19 "Introducción de Albaranes de compra": the purchase delivery notes
// form. A master bar on the note headers (data file 25) keyed by year, series
// and number, a detail bar on the note lines (data file 26) and, with lot
// traceability, a third bar on the lots of the line being entered (the
// workstation's rows of data file 418) while the lots of the other lines wait
// in the work table "FicTemp_P19". Its own rules: the defaults of a new note,
// the series and supplier checks, the supplier's delivery-note number already
// used, the order import and the limit of the quantities it allows, the save
// and delete rules (an invoiced note, the month lock of delivery notes, the
// lots adding up to each line), what a save and a delete write besides the
// note (ProcesosAlbaranCompra) in the same transaction, and the bar's
// functions: print, search, previous and next.
#include <functional>
#include <memory>
#include <vector>

#include "purchases/DocumentoCompra.h"
#include "purchases/ProcesosAlbaranCompra.h"
#include "sales/LotesAlbaran.h"

class QFrame;

namespace vkt {

class TF19 : public TDocumentoCompra {
public:
    explicit TF19(QWidget* padre = nullptr);
    ~TF19() override;

    static const std::vector<CampoFormulario>& Campos();

    TEntrada *SerieAlbaran = nullptr, *SuAlbaran = nullptr, *Pedido = nullptr, *AnoPedido = nullptr,
             *Almacen = nullptr, *Factura = nullptr, *SerieFactura = nullptr, *AnoFactura = nullptr;
    TEntrada *CantidadPedida = nullptr, *LineaPedido = nullptr, *Servida = nullptr, *SiLotes = nullptr,
             *FechaDetalle = nullptr, *ProveedorDetalle = nullptr, *AnoPedidoDetalle = nullptr,
             *CodigoPedidoDetalle = nullptr;
    // the lot row (bar 3)
    TBarra* Barra3 = nullptr;
    TTabla* Tabla2 = nullptr;
    QFrame *TableroLotes = nullptr, *TableroEntradaLote = nullptr;
    TEntrada *AnoDetLotes = nullptr, *SerieDetLote = nullptr, *CodigoDetLote = nullptr, *Lote = nullptr,
             *CantidadLote = nullptr, *FechaCaducidad = nullptr;
    TEntradaConsulta* BusquedaAlbaranes = nullptr;  // hidden list of the notes (function 6)
    // Hidden list of the customers' pending orders of the line's article.
    TEntradaConsulta* PedidoVtaPendientes = nullptr;

    // ---- state ----
    bool Listado = false;  // print after the save under way
    struct TServida {
        int Linea = 0;
        double Cantidad = 0;
    };
    std::vector<TServida> CantServida;  // served quantities of the linked order
    double CantidadAnterior = 0;         // quantity of the current line as read
    int LinAnterior = 0;                 // the line whose lots the lot bar holds
    std::unique_ptr<db::TTablaMemoria> FicTempGeneral, FicBusqueda, FicPedidosVtas;

    // ---- handlers ----
    void FormActivate() override;
    // The defaults of a new document; a read one keeps what it stored. A new
    // document takes them even when another workstation has meanwhile stored
    // the number this form offered.
    void ValoresIniciales(bool Nuevo = false);
    void Barra1Nuevo();
    void Barra1DespuesdeLeer();
    void Barra1PreguntasGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void Barra1Borrar();
    void Barra1Funcion(int Funcion);
    void AnoSalidaconCambio();
    void SerieSalidaconCambio();
    void SuAlbaranSalidaconCambio();
    void PedidoPulsaBoton();
    void PedidoSalidaconCambio();
    void ImportarPedido();
    void CargarServidoPedido();
    QString Tabla1Escritura(const QVariant& LineaPedido) const;
    bool ComprobarCantidadPedida();
    void BusquedaAlbaranesPulsaBoton();
    void BusquedaAlbaranesExit();
    // Deletes the note on screen (function 2): the question, the vetoes, then
    // the delete and all it changes in one transaction.
    bool BorrarAlbaran();

    // ---- lots ----
    void HabilitarLotes();
    void GrabarDetalle3AFicheroTemporalGeneral(int Lin);
    void CargarLotesLinea(int Lin);
    void LoteSalidaconCambio();
    void CompletarLote();

    // Shows, for the buyer's information, the customer-order lines of the
    // article not yet delivered whose order is still open (state below 3);
    // nothing when there are none or Articulo is 0.
    void MostrarPedidosVentaPendientes(int Articulo);

    // Prints the stored note (the output of F5).
    void ImprimirAlbaran(int Ano, const QString& Serie, int Codigo);

protected:
    TEntrada* Serie() const override { return SerieAlbaran; }
    bool SerieConIVA() const override;
    void ArticuloCargado(const ArticuloCompra& Articulo) override;

private:
    void ConstruirLotes();
    LotesAlbaran::Albaran NotaLotes() const;
    LotesAlbaran::LotesLinea LotesBarra() const;
    void PonerLotesBarra(const LotesAlbaran::LotesLinea& Lotes);
    bool Vetado(bool Avisar);
    AlbaranCompraAnterior anterior_;
};

}  // namespace vkt
