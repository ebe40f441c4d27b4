#pragma once
// TF11, "Proveedores" (option 11): the suppliers, data file 11. No detail
// lists; pages 0 "Relación", 1 "Datos Generales", 2 "Observaciones" and 3
// "Historico" (only with the supplier history on).
#include <QTabWidget>
#include <array>
#include <functional>
#include <memory>

#include "masters/PiezasMaestros.h"
#include "recordbar/Formularios.h"

class QLabel;
class QPushButton;

namespace vkt {

class TBarra;
class TInforme;
class TTabla;
namespace db {
class TTablaMemoria;
}

struct ModulosProveedores {
    bool Historico = false;  // supplier history
    bool IvaProveedor = false;  // company parameter IVAPRO "*": VAT type shown
    // The history tabs: orders, delivery notes, invoices, payments
    // (VPedidosPro, VAlbaranesPro, VFActurasPro, VRecibosPro).
    std::array<bool, 4> Historicos{true, true, true, true};
};

class TF11 : public TFormulario {
public:
    explicit TF11(QWidget* padre = nullptr);
    explicit TF11(const ModulosProveedores& Modulos, QWidget* padre = nullptr);
    ~TF11() override;

    // Numbers of the purchase forms the history opens.
    static constexpr int FormularioPedidosCompra = 18, FormularioAlbaranesCompra = 19, FormularioFacturasCompra = 54,
                         FormularioPagos = 55;
    // A payment line of the history is shown on the payments form through the
    // registry's MostrarRegistro with the keys (supplier, year, series,
    // invoice, payment); the purchases subsystem registers its viewer.
    // The form's number: its record card is printed through the form
    // registry's ImprimirFicha (the document printing registers it).
    static constexpr int NumeroFormulario = 11;

    static const std::vector<CampoFormulario>& Campos();
    // Pages 0 to 2 as asked; 3 only with the history, else 2.
    static int PaginaSaltada(int Pagina, const ModulosProveedores& m);
    void Barra1Cuaderno(QObject* Sender, int Pagina);
    void FiltrarActivos(int Tipo);

    // ---- history page ----
    // Loads the list of history tab Tab (0 orders, 1 delivery notes, 2
    // invoices, 3 payments) for the supplier on screen and the year
    // AnoHistorico, unless it holds it already.
    void CargarHistorico(int Tab);
    void AtrasHistorialClick();
    void AdelanteHistorialClick();
    // Opens the document of row Lin of history tab Tab in its own form.
    void AbrirDocumentoHistorico(int Tab, int Lin);
    db::TTablaMemoria* TablaHistorico(int Tab) const { return Historial.Tablas[size_t(Tab)]; }

    TBarra* Barra1 = nullptr;
    // The history lists: hidden bars Barra2 to Barra5 and their grids.
    PaginaHistorico Historial;
    QTabWidget* Cuaderno = nullptr;
    QTabWidget* CuadernoHistorico = nullptr;
    QLabel* EtiquetaHistorial = nullptr;
    QPushButton *AtrasHistorial = nullptr, *AdelanteHistorial = nullptr;
    // "Existen Observaciones para el Proveedor": opens page 2.
    QPushButton* GraficoObservaciones = nullptr;
    QPushButton* EnlaceMail = nullptr;  // "Enviar Correo al Proveedor"
    FiltroActivosPagina FiltroLista;    // the active / inactive / all strip
    int AnoHistorico = 0;
    std::array<int, 4> AnoHistoricoCargado{};
    CamposCreados Controles;
    ModulosProveedores Modulos;
    int PaginaAnt = 0;
    bool Listado = false;
    // The supplier listing of the bar; its address column prints both
    // address lines as one text.
    std::unique_ptr<TInforme> Informe2;
    QString DirTemp;

private:
    void NifSalidaconCambio();
    void CodigoPostalSalidaconCambio();
    void PoblacionSalidaconCambio();
    void EnlaceMailClick();
    void ComponerLineaDireccion(bool& Imprimir);
    void SustituirLineaDireccion(int Columna, QString& Texto);
    void ConstruirHistorico();
    void MarcarHistoricoNoCargado(bool Vaciar);
    void MostrarAnoHistorico();
    void Barra1DespuesdeLeer();
    void Barra1Nuevo();
    int filtro = 1;
    bool PrimerPaso = false;

protected:
    // First activation: the list starts with the active records.
    void showEvent(QShowEvent* e) override;
};

}  // namespace vkt
