#pragma once
// TF34 "Introducción de Inventarios" (option 34): the introductions of the
// inventories (data file 47) with their article lines (48) and, with lot
// traceability, the lots of each line (114). A master bar on the
// introductions keyed by inventory and introduction number, a detail bar on
// the lines and a third bar on the lots of the line being entered (the rows
// of data file 420 in memory) while the lots of the other lines wait in the
// work table "FicTemp_P34". Every introduction of an inventory takes the
// date of its first one; changing that date carries it to the others in the
// save's transaction. The line entry proposes the price by the valuation
// and, as units, the stock at the inventory's date; function 8 opens the
// automatic generation.
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QFrame;
class QLabel;
class QTabWidget;

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TTabla;
namespace db {
class TTablaMemoria;
}

class TF34 : public TFormulario {
public:
    explicit TF34(QWidget* padre = nullptr);
    ~TF34() override;
    static const std::vector<CampoFormulario>& Campos();

    static constexpr int NumeroFormulario = 34;
    static constexpr int FormularioGeneracion = 234;  // the automatic generation (TF34A) from the menu

    // ---- records ----
    static int SiguienteInventario();
    bool ComprobarFechaInventario();
    void ReorganizarFechaInventario();
    void CargarLotesIntroduccion();

    // ---- handlers ----
    void FormActivate();
    void PrepararNuevoInventario(bool PrimeraVez);
    void Barra1Funcion(int Funcion);
    void Barra1Nuevo();
    void Barra1DespuesdeLeer();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void Barra1Borrar();
    void CodigoSalidaconCambio();
    void NIntroduccionSalidaconCambio();
    void FechaSalidaconCambio();
    void ValoracionSalidaconCambio();
    void BusquedaInventariosPulsaBoton();
    void BusquedaInventariosSalidaconCambio();
    // Reads introduction (Inventario, Introduccion); the automatic
    // generation hands its inventory over through it.
    void MostrarIntroduccion(int Inventario, int Introduccion);

    // ---- lines ----
    void ProductoAuxSalidaconCambio();
    void ProductoSalidaconCambio();
    void ArticuloElegido(bool Tecleado);
    double PrecioPropuesto(int Articulo) const;
    void GuardarLotesLinea(int Lin);
    void ActivarLotes();
    bool ComprobarLotes();

    TBarra *Barra1 = nullptr, *Barra2 = nullptr, *Barra3 = nullptr;
    TTabla *Tabla1 = nullptr, *Tabla2 = nullptr;
    QTabWidget* Cuaderno = nullptr;
    QFrame* TableroLotes = nullptr;
    CamposCreados Controles;
    TEntrada *Codigo = nullptr, *NIntroduccion = nullptr, *Fecha = nullptr, *Valoracion = nullptr, *Almacen = nullptr,
             *CambiodePrecio = nullptr;
    TEntrada *Linea = nullptr, *ProductoAux = nullptr, *Producto = nullptr, *Cantidad = nullptr, *Precio = nullptr,
             *SiLotes = nullptr;
    TEntrada *Lote = nullptr, *CantidadLote = nullptr, *FechaCaducidad = nullptr, *FechaEntrada = nullptr;
    TEntradaConsulta *BusquedaInventarios = nullptr, *SeleccionArticulo = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicBusqueda, FicSeleccionArt, FicTempGeneral, FicLotesAux;

    bool PrimerPaso = true;
    bool ModificarFechaInv = false;
    int LinAnterior = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ConstruirLotes(QWidget* Pagina);
    void PonerLotesBarra(const std::vector<std::tuple<QString, double, int, int>>& Lotes);
    std::vector<std::tuple<QString, double, int, int>> LotesBarra() const;
    int FechaPrimeraIntroduccion(bool SoloAnteriores) const;
};

// Registers the inventory window and its generation by option number.
void RegistrarInventarios();

}  // namespace vkt
