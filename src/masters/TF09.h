#pragma once
// TF09, "Artículos" (option 9): the article master, data file 9, with its
// supplier prices (27), kit components (102) and volume discounts (46) as
// detail bars, the stock per warehouse and per lot computed at each read into
// two work tables, the per-warehouse minimum stock (125), the price rules
// that keep the tariffs without and with VAT consistent, and the barcode
// rules (check digit, duplicates, in-store codes for one or all articles).
#include <QHash>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "masters/PiezasMaestros.h"
#include "recordbar/Formularios.h"

class QLabel;
class QPushButton;

namespace vkt {

class TBarra;
class TTabla;
namespace db {
class TTablaMemoria;
}

class TF09 : public TFormulario {
public:
    explicit TF09(QWidget* padre = nullptr);
    ~TF09() override;

    // The form's number: its record card is printed through the form
    // registry's ImprimirFicha (the document printing registers it).
    static constexpr int NumeroFormulario = 9;
    // The advanced search: the code of the article picked, 0 for none (the
    // article search window unless replaced).
    static std::function<int()> BusquedaAvanzada;

    static const std::vector<CampoFormulario>& Campos();
    // Today as yyyymmdd.
    static int FechaDeHoy();

    // ---- list and pages ----
    void FiltrarArticulos(int Tipo);
    void RefrescarFiltro();
    int FiltroActual() const { return filtro; }
    void Barra1Cuaderno(QObject* Sender, int Pagina);
    // The page that asking for Pagina lands on after page Anterior, for an
    // article with lots (Lotes) and kit (Kit) marks; Tienda: the shop page
    // is available.
    static int PaginaSaltada(int Pagina, int Anterior, bool Lotes, bool Kit, bool Tienda);

    // ---- prices, costs and eco-tax ----
    // The eco-tax added to a price p when it is part of the retail price.
    double Ecotasa(double p) const;
    int DecimalesBruto() const;
    int DecimalesPVP() const;
    // The retail price of tariff value p (Intermedio: decimals of the value
    // with VAT before the final rounding).
    double PVPDeBruto(double p, int Intermedio = 4) const;
    void Precio1SalidaconCambio(int Tarifa);
    void PVP1SalidaconCambio(int Tarifa);
    void CalcularPVP();
    void CargarPorcentajesIVA();
    void TipoIVASalidaconCambio();
    void NDecimalesBrutoSalidaconCambio();
    void PorEcotasaExit();
    void FijoEcotasaExit();
    void SiCosteManualChange();
    void PrecioBrutoCompraSalidaconCambio();

    // ---- barcodes ----
    // The in-store barcode of an article code: "99", the code in ten digits
    // and the EAN check digit.
    static QString CodigoBarrasGenerado(int Codigo);
    void CodigoBarrasExit();
    void CodigoBarrasSalidaconCambio();
    void RefProveedorSalidaconCambio();
    void BotonCBClick();
    void BotonTODOSCBClick();
    // Shows the second line of the mass generation's progress; true once
    // the user cancelled. The progress window by default.
    std::function<bool(const QString& Linea)> ActualizarProgreso;

    // ---- stock, kit and supplier tabs ----
    void StockMinimoDetalleSalidaconCambio();
    // Shows the warehouse row Fila of the table in the line fields.
    void SeleccionarAlmacen(int Fila);
    void SumarStockMinimo();
    void ArticuloKitSalidaconCambio();
    void ProveedorSalidaconCambio();
    void ProveedorExit();

    // ---- online shop ----
    // The shop steps of the first activation: the access check (its warning
    // once) and the published stock read-only when it follows the real one.
    void ActivarTiendaOnline();
    // The "Tienda Online" page follows PROINT, the module and the access data.
    void SiTiendaOnlineChange();
    // The published stock from the real one and the parameters' percentage.
    void CalcularExistenciasTiendaOnline();
    // The upload, removal and checks run: platform 1, automatic upload and
    // the access data configured.
    bool SubidaTiendaOnline() const;
    // Whether the shop page is shown for the article on screen.
    bool PaginaTiendaVisible() const;
    bool NoConfiguradoTiendaOnline = false;

    TBarra* Barra1 = nullptr;
    TBarra* Barra2 = nullptr;  // supplier prices, data file 27
    TBarra* Barra4 = nullptr;  // kit components, data file 102
    TBarra* Barra6 = nullptr;  // volume discounts, data file 46
    TBarra* Barra7 = nullptr;  // online-shop features, data file 133
    TTabla* Tabla3 = nullptr;  // stock per warehouse
    TTabla* Tabla5 = nullptr;  // stock per lot
    QTabWidget* Cuaderno = nullptr;
    QWidget* Foto = nullptr;  // the article's photo on "Otros Datos"
    QLabel* GraficoObservaciones = nullptr;
    QPushButton *BotonBarras = nullptr, *botonCBTodos = nullptr;
    CamposCreados Controles;
    db::TTablaMemoria* FicDetalleAlm = nullptr;
    db::TTablaMemoria* FicDetalleLotes = nullptr;
    // The stock of each kit component (summed over the warehouses) at the last read.
    QHash<int, double> ExistenciasComponentes;
    double PorcentajeIVA = 0, PorcentajeRecargo = 0;
    int PaginaAnterior = 0;
    bool Listado = false;

private:
    void Construir();
    void ConstruirDetalles();
    void EnlazarReglas();
    void Barra1DespuesdeLeer();
    void Barra1Nuevo();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void Barra1Borrar();
    void Barra1AntesdeBorrar(bool& NoBorrar);
    void TiendaAntesdeGrabar(bool& NoGrabar);
    void TiendaOtrosProcesos();
    void Barra1Funcion(int Funcion);
    void AplicarIndicadores();
    void VaciarTablasStock();
    void GrabarStockMinimo();
    void AbrirOtroArticulo(const QString& Campo, TEntrada* Entrada, const QString& Mensaje1, const QString& Mensaje2);
    TEntrada* C(const char* n) const { return Controles[n]; }
    int filtro = 1;
    bool PrimerPaso = false;
    std::unique_ptr<db::TTablaMemoria> tablaAlm, tablaLotes;

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace vkt
