#pragma once
// TF105, "Ventas" (option 105): the till screen. A cashier rings up a ticket
// line by line (codes scanned or typed, a loyalty card attaching itself to
// the ticket), moves between the stored tickets of a shop, year and series,
// and closes the sale. Tickets are data file 407, their lines 408; they are
// numbered per shop, year and series.
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "pos/CalculosTPV.h"
#include "pos/VisorTPV.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

namespace vkt {

namespace db {
class TTablaMemoria;
}
class TBarra;
class TTabla;
class TEntrada;
class TEntradaConsulta;

// What the till hands to the end-of-sale window and takes back from it.
struct TDatosCerrarVenta {
    int DocumentoAEmitir = 1;
    QString CodigoClubcliente;
    int ClienteClub = 0;
    double DescuentosTarjeta = 0, PuntosDisponibles = 0, PuntosCanjeados = 0, ImporteDtoPuntos = 0;
    int Cliente = 0;
    QString NombreFiscalCliente, NombreCliente, NifCliente;
    int PostalCliente = 0;
    QString DireccionCliente, PoblacionCliente, ProvinciaCliente;
    double DescuentoTotal = 0;
    double Importe1 = 0, Importe2 = 0, Importe3 = 0;
    int FormaPago1 = 0, FormaPago2 = 0, FormaPago3 = 0;
    int TiendaValePago = 0, AnoValePago = 0;
    QString SerieValePago;
    int ValePago = 0;
    double ImporteValePago = 0;
    int TiendaVale = 0, AnoVale = 0;
    QString SerieVale;
    int Vale = 0;
    double ImporteVale = 0;
};

class TF105 : public TFormulario {
public:
    explicit TF105(QWidget* padre = nullptr);
    ~TF105() override;

    static const std::vector<CampoFormulario>& Campos();

    // Window
    bool FormActivate();  // false: a setting is missing and the window closes
    void NuevaVenta(bool SerieDefecto);
    void InicializarPantalla();
    void VentaAnterior();
    void VentaSiguiente();
    void PulsarCajon();
    void Timer1Timer();
    void Barra1Funcion(int Funcion);
    void BotonPulsado(int Tag);
    void BotonArticulosClick();
    void ArticuloConsultaSalidaconCambio();
    void ComprobarCierreVenta();
    void CerrarVenta();
    void RestaurarDatosVenta();
    // Deletes the stored ticket on screen (its issued voucher with it, its
    // payment voucher released), unless it may no longer change.
    void BorrarVenta();

    // Pole display
    void ConectarVisor();
    void DesconectarVisor();
    void InicializarVisor();
    void VisualizarLineaVisor();
    void VisualizarTotalVisor();
    // Sends to the display while it is connected.
    void EnviarVisor(const QByteArray& Datos);
    TVisorTPV PuertoCom;

    // The points the ticket on screen earns with card Tarjeta and the two
    // discounts.
    int PuntosVenta(const QString& Tarjeta, double DescuentoTotal, double DescuentoTarjeta) const;

    // The drawer-opening and paper-cut strings, each as a job of its own to
    // the ticket printer (nothing when the string is not configured).
    void AbrirCajon();
    void CortarPapel();

    // Header fields
    void VendedorSalidaconCambio();
    bool VendedorExit();
    void PagoSalidaconCambio();
    // Whether the till can take this payment method (data file 6): offered
    // to the till and with its kind of payment; otherwise the message that
    // names the method and where to complete it. Defecto: the workstation's.
    bool FormaPagoTPVValida(int FormaPago, bool Defecto);
    void CodigoClubClienteSalidaconCambio();

    // Lines
    void BarrasExit();
    void CargarArticulo();
    void CalcularLinea();
    void UnidadesExit();
    void UnidadesSalidaconCambio();
    void DescuentoExit();
    void ImporteExit();
    bool LineaRechazada();
    void ActivarLotes();
    void BotonAyudaLotesClick();
    // The lot help's table: the lots of the line's article with their stock
    // in the ticket's warehouse at its date.
    void AyudaLotesPulsaBoton();
    // The lot chosen in the help, with its expiry date.
    void AyudaLotesSalidaconCambio(const QString& Lote);

    // Totals
    void CalcularTotal();
    void VisualizarTotal();

    TBarra* Barra1 = nullptr;
    TBarra* Barra2 = nullptr;
    TTabla* Tabla1 = nullptr;
    QWidget* PanelPrincipal = nullptr;
    QTabWidget* Cuaderno = nullptr;
    QWidget* TableroBotones = nullptr;
    CamposCreados Controles;
    QTimer* Timer1 = nullptr;
    TEntrada *Tienda, *Ano, *Serie, *Numero, *Fecha, *Hora, *Vendedor, *Pago, *Almacen;
    TEntrada *Barras, *Nombre, *Unidades, *Descuento, *Importe, *ImporteTotal, *Lote, *FecCaducidad;
    TEntrada *LineaDetalle, *Producto, *CodigoBarras, *TipoIVA, *SiLotes, *FechaDetalle;
    TEntrada* CodigoClubCliente = nullptr;
    TEntradaConsulta* ArticuloConsulta = nullptr;
    QLabel *Total1, *TitClub, *TitCodigoClub;

    // Form state
    bool PrimerPaso = false;
    int VendedorDefecto = 0, PagoDefecto = 0;
    QString SerieDefecto;
    int IvaDefecto = 0, Tarifa = 0;
    bool UnidadesUno = false, DescripcionFamilia = false, AperturaCajon = false, VendedorPrimero = false;
    bool NoModificarVentasGeneral = false, NoModificarVentas = false, DescuentosVisibles = false;
    std::array<int, 12> Funciones{};
    bool Visor = false;
    bool Ventautilizandohueco = false;
    bool NoSalidaLinea = false;
    bool EscapeVentana = false;
    bool CalculoPuntoPorLinea = false;
    QString BArrasAnt;
    double DescuentoAnt = 0, ImporteAnt = 0;
    // The price on the line came from the tariff of its article and was not
    // typed since: another code replaces it.
    bool PrecioDeTarifa = false;
    TDatosCerrarVenta DatosCerrarVenta;
    bool SIAyudaLote = false;
    db::TTablaMemoria* FicAyudaLotes = nullptr;
    int NFicAyudaLotes = 0;
    TEntradaConsulta* AyudaLotes = nullptr;
    TotalesTPV Totales;

protected:
    void showEvent(QShowEvent* e) override;

private:
    friend class TF105A;
    friend class TF105B;
    struct Impl;
    std::unique_ptr<Impl> d_;
    TEntrada* H(const char* Campo) const;  // a hidden header field by its field code
    void Barra1AntesdeLeer(bool& NoLeer);
    void Barra1DespuesdeLeer();
    void Barra2DespuesdeLeer();
    void Barra2Nuevo();
    void Barra2AntesdeGrabar(bool& NoGrabar);
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void Barra1DespuesdeGrabar();
    void Barra1Borrar();
    void PrepararSiguienteVenta();
    // The club card cleared and a new ticket in the default series, or in
    // the series on screen; with neither, SinSerie. The total shows 0.
    void NuevoTique(const std::function<void()>& SinSerie);
    // Whether the stored ticket may change: not when the till forbids it or
    // a cash closing counted it (told).
    bool VentaModificable();
    bool PedirVendedor(int Vendedor);
    bool ContrasenaTPVCorrecta();
    // The line, the ticket's total and the pole display computed again.
    void RecalcularLinea();
    // A price or discount changed by hand asks the till's password; refused,
    // Campo gets Anterior back.
    void ProtegerCambio(TEntrada* Campo, double Anterior);
    void SiguienteVendedor();
    void SiguientePago();
    void LineaAnterior();
    void LineaSiguiente();
    // Reads the ticket's first line numbered from Desde to Hasta by steps
    // of Paso (1 forward, -1 back); false when there is none.
    bool LeerLineaEntre(int Desde, int Hasta, int Paso);
    void BorrarLinea();
    bool RellenarArticulo(bool Cargar);
    bool ArticuloActivo();
    std::vector<LineaTPV> LineasTique(std::vector<int>* Numeros = nullptr) const;
    // Whether the VAT type of the line on screen fits the ticket's four
    // groups with the other lines (the line itself counted once).
    bool CabeIVALinea() const;
    void DocumentoPago(int FormaPago);
    void ColocarCabecera();
    void MostrarNombresCabecera();
    void CabeceraTienda();
};

}  // namespace vkt
