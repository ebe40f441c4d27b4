#pragma once
// What the warehouse movement windows share (entries TF51, exits TF52,
// transfers TF85): a master bar on the movement headers and a detail bar on
// its lines, the header panel, the line entry row over the lines grid, the
// previous and next movement, the header's date and warehouses copied to the
// stored lines in the save's transaction, and the article of a line: typed
// by code, reference or barcode (a bound value, kits never found), chosen
// among several answers in the selection list, or from the article lookup
// (active ordinary articles); an inactive article is asked for, and the
// three windows differ where the table of ClaseMovimiento says.
#include <QString>
#include <memory>
#include <vector>

#include "recordbar/BarraLineas.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QTabWidget;

namespace vkt {

namespace db {
class TTablaMemoria;
}

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TTabla;

// Where the three windows differ:
// | point                                | entries | exits    | transfers        |
// | typed article already on a line      | that line | that line | a new line     |
// | lookup article already on a line     | new line | new line | that line, lots off |
// | kit chosen in the lookup             | "kit"   | "KIT"    | no test          |
enum class ClaseMovimiento { Entrada, Salida, Traspaso };

struct ConfiguracionMovimiento {
    ClaseMovimiento Clase = ClaseMovimiento::Entrada;
    int FicheroCabecera = 0;
    int FicheroLineas = 0;
    const char* SeleccionArticulos = "";  // name of the selection list's work table
    std::vector<ColumnaLineas> Columnas;  // the lines grid
    BotonesBarra Botones1;
    // The header fields copied to every stored line after each save.
    std::vector<const char*> CamposCopiados;
};

// The text of a number as the stock messages write it.
QString TextoExistencias(double x);

// The lines' grid columns of the lot and its expiry date, as the parameters
// keep them; false when no lots are kept.
bool AnadirColumnasLote(std::vector<ColumnaLineas>& Columnas);

class TMovimientoAlmacen : public TFormulario {
public:
    TMovimientoAlmacen(QWidget* padre, ConfiguracionMovimiento Configuracion);
    ~TMovimientoAlmacen() override;

    const ConfiguracionMovimiento Configuracion;

    TBarra* Barra1 = nullptr;  // the header
    TBarra* Barra2 = nullptr;  // the lines
    TTabla* Tabla1 = nullptr;
    QTabWidget* Cuaderno = nullptr;
    QWidget* PanelPrincipal = nullptr;
    CamposCreados Controles;

    TEntrada *Codigo = nullptr, *Fecha = nullptr;
    TEntrada *CodigoDetalle = nullptr, *Linea = nullptr, *ProductoAux = nullptr, *Lote = nullptr,
             *FechaCaducidad = nullptr, *SILotes = nullptr;
    TEntradaConsulta* Producto = nullptr;
    // The quantity of the line: Unidades on entries and exits, Cantidad on transfers.
    TEntrada* CantidadLinea = nullptr;
    TEntradaConsulta* SeleccionArticulo = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicSeleccionArt;

    // ---- the article of the line ----
    void ProductoAuxSalidaconCambio();
    void ProductoSalidaconCambio();
    void ProductoPulsaBoton();
    // The lot fields as the line's article asks.
    virtual void ActivarLotes() = 0;

    // ---- shared rules ----
    // Codes 9 and 11: the previous or next movement, asking first when the
    // one on screen has unsaved changes. False when nothing was read.
    bool MovimientoVecino(bool Siguiente);
    // Units of the lines on screen for the article (and lot, when given),
    // the line being edited left out.
    double UnidadesEnPantalla(int Articulo, const QString* Lote = nullptr) const;
    // Units of this movement's stored lines for the article (and lot), with
    // the further equal conditions Campos/Valores.
    double UnidadesGrabadas(int Articulo, const QString* Lote = nullptr, const QStringList& Campos = {},
                            const QVariantList& Valores = {}) const;
    // The rows of the lines held by the detail bar (null before the first read).
    db::TTablaMemoria* LineasMemoria() const;
    bool Modificado() const;
    static int Hoy();
    // The window's width: Ancho, or what its visible fields need when wider.
    int AnchoVentana(int Ancho) const;

protected:
    void Construir(const std::vector<CampoFormulario>& Campos, TEntrada* FocoCabecera);
    virtual void FormActivate() {}
    void showEvent(QShowEvent* e) override;
    // After the header and lines are written: the copies on the lines.
    void CopiarCabeceraALineas();
    bool PrimerPaso = false;

private:
    void LimpiarArticulo();
    // The inactive question, for an inactive article only; true to go on.
    bool AceptarArticulo(int Articulo) const;
    // Goes to the line already holding the article; true when there is one.
    bool IrALineaArticulo(int Articulo);
    void ArticuloAceptado(int Articulo);
    void AntesdeGrabarLinea(bool& NoGrabar);
};

}  // namespace vkt
