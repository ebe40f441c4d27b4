#pragma once
// TF104 "Introducción de Facturas Comerciales" (option 104): invoices kept
// apart from the sales invoices, with no VAT (their total is their net
// amount). A master bar on the headers (data file 404) keyed by year, series
// and number, a detail bar on the lines (data file 405), the customer's data
// copied into the invoice, the line entry by article with the customer's
// prices and discounts, the totals strip; the search of commercial invoices
// (F6), the lines of a sales invoice loaded into a new one (F8), the previous
// and next invoice of the series (F9, F11) and the print (F5), which saves
// the invoice first and prints it once the save is committed.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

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
class TFormularioDocumentos_2015;
class TMemoria;
class TTabla;

class TF104 : public TFormulario {
public:
    explicit TF104(QWidget* padre = nullptr);
    ~TF104() override;

    static const std::vector<CampoFormulario>& Campos();

    TBarra* Barra1 = nullptr;  // headers, 404
    TBarra* Barra2 = nullptr;  // lines, 405
    TTabla* Tabla1 = nullptr;
    QTabWidget* Cuaderno = nullptr;
    std::vector<QPushButton*> Pestanas;
    QFrame* TableroTotales = nullptr;
    CamposCreados Controles;

    // ---- header ----
    TEntrada *Ano = nullptr, *Serie = nullptr, *Codigo = nullptr, *Fecha = nullptr, *Cliente = nullptr,
             *DescuentoCliente = nullptr, *FormaPago = nullptr;
    TEntrada *NIFCliente = nullptr, *NombreCliente = nullptr, *DireccionCliente = nullptr, *PostalCliente = nullptr,
             *PoblacionCliente = nullptr, *ProvinciaCliente = nullptr, *Telefono = nullptr, *Fax = nullptr;
    TMemoria *DireccionExtensa = nullptr, *Observaciones = nullptr;
    QPushButton* BotonDireccion = nullptr;
    TEntrada *Banco = nullptr, *IBAN = nullptr, *Swift = nullptr;
    TEntrada *AnoFactura = nullptr, *SerieFactura = nullptr, *CodigoFactura = nullptr;
    TEntrada *ImporteBruto = nullptr, *DescuentoLineas = nullptr, *DescuentoCte = nullptr, *ImporteNeto = nullptr,
             *Totalfactura = nullptr;

    // ---- line ----
    TEntrada *AnoDetalle = nullptr, *SerieDetalle = nullptr, *CodigoDetalle = nullptr, *Linea = nullptr;
    TEntrada *ProductoAux = nullptr, *Producto = nullptr, *Descripcion = nullptr, *Cantidad = nullptr,
             *PrecioBruto = nullptr, *DescuentoDetalle = nullptr, *PrecioNeto = nullptr, *TotalDetalle = nullptr,
             *FechaDetalle = nullptr, *ClienteDetalle = nullptr, *BrutoDetalle = nullptr,
             *ImporteDescuentoDetalle = nullptr;
    TMemoria* DescripcionExtensa = nullptr;
    QPushButton* BotonBusquedaAvanzadaArticulos = nullptr;

    // ---- hidden choice lists ----
    TEntradaConsulta *SeleccionArticulo = nullptr, *BusquedaFacturas = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicSeleccionArt, FicBusqueda;

    // ---- state ----
    bool Listado = false;       // a save started by the print key prints
    bool CopiarFactura = false;  // the search serves to load a sales invoice
    bool SiBusqueda = false;     // an invoice search table is open
    QString Mail, Asunto;        // offered to the output dialog
    // Shows the output dialog of a print; a test puts its own answer here.
    std::function<void(TFormularioDocumentos_2015&)> DialogoSalida;
    // Shows the address dialog on the text given; false when it was left
    // with Esc (the address is then kept as it was). A test puts its own.
    std::function<bool(QString& Texto)> DialogoDireccion;

    // ---- handlers ----
    void FormActivate();
    void Barra1Nuevo();
    void Barra1Funcion(int Funcion);
    void Barra1Cuaderno(int Pagina);
    void SerieSalidaconCambio();
    void FechaSalidaconCambio();
    void ClienteSalidaconCambio();
    void ProductoAuxSalidaconCambio();
    void ProductoSalidaconCambio();
    void CantidadSalidaconCambio();
    void BancoSalidaconCambio();
    void BotonDireccionClick();
    void BotonBusquedaAvanzadaArticulosClick();

    // ---- procedures ----
    void FechaNuevaFactura();
    void BancoDefecto();
    void CargarArticulo();
    void CalcularLinea();
    void RecalcularDescuento();
    void CalcularTotales();

    // ---- search, load, print, browse (TF104Busqueda.cpp) ----
    void BuscarFacturas();
    void BusquedaFacturasPulsaBoton();
    void BusquedaFacturasExit();
    // The lines of sales invoice (Ano, Serie, Codigo) into the new invoice,
    // with its customer data when none is chosen.
    void ImportarFactura(int Ano, const QString& Serie, int Codigo);
    // F5: the stored invoice is printed at once in a locked month; otherwise
    // it is saved and printed once the save is committed.
    void ImprimirFacturaPantalla();
    // Prints or sends the stored invoice (Ano, Serie, Codigo).
    void ImprimirFacturaActual(int Ano, const QString& Serie, int Codigo);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Construir();
    void PrepararPestanas();
    void AntesdeGrabarLinea(bool& NoGrabar);
    void LimpiarArticulo();
    bool PrimerPaso = true;
    bool articuloPorLeer_ = false;
    bool cambiandoPagina_ = false;
};

// Registers TF104 as option 104.
void RegistrarFacturasComerciales();

}  // namespace vkt
