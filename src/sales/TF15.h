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
#include "sales/LotesAlbaran.h"
#include "sales/ProcesosAlbaranVenta.h"

class QFrame;
class QLabel;
class QPushButton;

namespace vkt {

class TFormularioDocumentos_2015;
class TF15A;
class TF15C;

class TF15 : public TDocumentoVenta {
public:
    explicit TF15(QWidget* padre = nullptr);
    ~TF15() override;

    static const std::vector<CampoFormulario>& Campos();

    // ---- the note's own fields ----
    TEntrada *Almacen = nullptr, *Entregado = nullptr, *Remitido = nullptr, *Matricula = nullptr,
             *Bloqueado = nullptr, *AnoPedidoCab = nullptr, *PedidoCab = nullptr, *AnoFactura = nullptr,
             *SerieFactura = nullptr, *CodigoFactura = nullptr, *TotalCobrado = nullptr;
    // the line's own fields
    TEntrada *SerieDetalle = nullptr, *MatriculaDetalle = nullptr, *ObraDetalle = nullptr, *AlmacenDetalle = nullptr,
             *SiLotes = nullptr;
    QLabel *EtiRetenido = nullptr, *EtiCobrado = nullptr, *Etiimpresa = nullptr;
    // "Datos última venta": the article's latest earlier note of the customer
    QFrame* GrupoUltimasVentas = nullptr;
    TEntrada *AnoUltVta = nullptr, *SerieUltVta = nullptr, *CodigoUltVta = nullptr, *FechaUltVta = nullptr,
             *UnidadesUltVta = nullptr, *PrecioBrutoUltVta = nullptr, *DescuentoUltVta = nullptr,
             *PrecioNetoUltVta = nullptr, *totalUltVta = nullptr;

    // The lot panel under the lines: the lots of the line being entered
    // (Barra3 on the workstation's temporary file 419, keyed by the note and
    // the lot; the line is LinAnterior).
    TBarra* Barra3 = nullptr;
    TTabla* Tabla2 = nullptr;
    QFrame *TableroLotes = nullptr, *TableroEntradaLote = nullptr;
    TEntrada *AnoDetLotes = nullptr, *SerieDetLote = nullptr, *CodigoDetLote = nullptr, *Lote = nullptr,
             *CantidadLote = nullptr, *FechaCaducidad = nullptr, *FechaEntrada = nullptr;
    QPushButton* BotonAyudaLotes = nullptr;
    // The lot help list (hidden lookup on "FicAyudaLotes_P15", made per use).
    TEntradaConsulta* AyudaLotes = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicAyudaLotes;
    bool SIAyudaLote = false;
    // The earliest expiry date the automatic assignment takes (today plus
    // the company's DIACAD days).
    int FechaMinimaCaducidad = 0;
    // The collections page: the note's collections of data file 103.
    TTabla* Tabla3 = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicCobros;

    // ---- state ----
    bool ComprobarStock = false, ComprobarStockMIN = false;
    bool SiExisteFactura = false;  // an invoiced note is shown: no lines are inserted
    bool CrearFactura = false;     // the save asked by the invoicing goes through a collected note
    int LinAnterior = 0;
    // The lots of every line of the note on screen ("FicTemp_P15"); saved
    // with the note when lots are in use.
    std::unique_ptr<db::TTablaMemoria> FicTempGeneral;
    int FechaCobroActual = 0, CuentacobroActual = 0;
    double ImporteCobroActual = 0;

    // ---- handlers ----
    void FormActivate() override;
    void Barra1Nuevo() override;
    void InicializarAlbaran();
    void Barra1DespuesdeLeer() override;
    void Barra1PreguntasGrabar(bool& NoGrabar) override;
    void Barra1AntesdeGrabar(bool& NoGrabar) override;
    void Barra1OtrosProcesos() override;
    void Barra1DespuesdeGrabar() override;
    void Barra1AntesdeBorrar(bool& NoBorrar) override;
    void Barra1Borrar() override;
    void Barra1DespuesdeBorrar() override;
    void DescripcionExtensaAlbaranExit();
    // The bar's functions: 9 and 11 the previous and next note, 12 the list
    // of the field in use (article or lot).
    void Barra1Funcion(int Funcion) override;
    // The article of the line just set: the line's lot flag and its last sale.
    void ArticuloCargado();
    void UltimaVenta();
    void OcultarUltimaVenta();
    // The stock warning of Articulo for Cantidad units in the note's warehouse
    // (the loading of an order); false when the user does not go on.
    bool ComprobarExistenciasCantidad(int Articulo, const QString& Kit, double Cantidad);
    // A line inserted before the current one: the lines from it up move one
    // number up, and their lots with them.
    void InsertarLineaAlbaran();
    // ---- orders and search (TF15Pedidos.cpp) ----
    TEntrada *AnoPedidoDetalle = nullptr, *PedidoDetalle = nullptr, *LineaPedidoDetalle = nullptr,
             *CantidadPedida = nullptr;
    // The orders the lookup offers: not fully served, of the note's customer.
    void PedidoCabPulsaBoton();
    void PedidoCabSalidaconCambio();
    // The order's header and its pending lines into the note.
    void CargarPedido(int AnoPedido, int Pedido);
    // The warning when a line linked to an order goes beyond what was ordered.
    void ComprobarCantidadServida();
    // The notes of the year and series on screen ("FicBusqueda_P15").
    TEntradaConsulta* BusquedaAlbaranes = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicBusqueda;
    bool SiBusqueda = false;
    void BusquedaAlbaranesPulsaBoton();
    void BusquedaAlbaranesExit();
    // Function 6.
    void BuscarAlbaran();

    // ---- output, invoicing and collection (TF15Salida.cpp) ----
    // Function 5: the note printed (saved first when it may change).
    void ImprimirAlbaranFuncion();
    // Function 7: the note printed as a ticket (print models 131 and 132).
    void ImprimirTicketFuncion();
    // Function 8: the invoice of the note (TF15A).
    void FacturarAlbaran();
    // Function 13: a collection of the note (TF15C).
    void CobrarAlbaran();
    // After a save's commit: the print or ticket the save was started for.
    void SalidaTrasGrabar();
    // The print asked for by the save under way (functions 5 and 7).
    bool Listado = false, ListadoTicket = false;
    double ImporteEntregadoActual = 0, ImporteCambioActual = 0;
    // The note printed now: the print settings, the customer's copies,
    // valued flag and address, straight to the printer or through the
    // output-choice dialog; IMPRE "*" once it went to the printer.
    void ImprimirAlbaranActual(int Ano, const QString& Serie, int Codigo);
    // The ticket of the note (the parameters' model and ticket copies), then IMPRE "*".
    void ImprimirTicketActual(int Ano, const QString& Serie, int Codigo);
    // The note saved through the master bar; the key it was written with is
    // kept in AnoGrabado, SerieGrabada and CodigoGrabado (the form shows the
    // next note once the save is over). False when the save did not go through.
    bool GrabarAlbaranSalida();
    int AnoGrabado = 0, CodigoGrabado = 0;
    QString SerieGrabada;
    // The modal dialogs of this form, shown through these when a test gives them.
    std::function<void(TF15A&)> DialogoFacturacion;
    std::function<void(TF15C&)> DialogoCobro;

    // ---- lots ----
    // The lot panel enabled for a line whose article has lots.
    void HabilitarLotes();
    // The lot bar's rows become the work-table rows of line n (not 0).
    void GuardarLotesLinea(int n);
    // The work-table rows of the line just read into the lot bar.
    void CargarLotesLineaLeida();
    void LoteSalidaconCambio();
    // The last field of a lot row left.
    void CompletarLote();
    void BotonAyudaLotesClick();
    // The lot step after the line's quantity changed.
    void PasoLotesCantidad();
    LotesAlbaran::Linea LineaLotes() const;
    LotesAlbaran::LotesLinea LotesBarra() const;
    void PonerLotesBarra(const LotesAlbaran::LotesLinea& Lotes);
    // The note's collections into the collections page.
    void CargarCobros();

    // The state labels of the stored note.
    void MostrarEstadoAlbaran();
    // The note's key, warehouse and date as the lot rules take them.
    LotesAlbaran::Albaran NotaLotes() const;
    // The header's date, customer, vehicle, work and warehouse into every line.
    void CopiarCabeceraEnLineas();
    // The delivery address of the customer when it has one, else its fiscal one.
    void CopiarDatosCliente() override;

protected:
    void ComprobarExistencias() override;
    void PrepararTotales(DatosTotales& Datos) override;
    void ClaveLinea(db::TTablaMemoria& Lineas) override;

private:
    void ConstruirLotes();
    void ConstruirCobros();
    // The stock of the article at the note's date in the note's warehouse
    // (the first one listed when it is not among them) and in all of them.
    void ExistenciasAlbaran(int Articulo, bool Kit, double& Almacen, double& Total) const;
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
