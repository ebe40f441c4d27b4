#pragma once
// TF138, "Emisión de Etiquetas de Productos" (option 138): barcode labels of
// articles on sheets of 4 columns by 17 rows. The list of articles with the
// number of labels of each lives in the work table "FicBarra_100"; printing
// lays the labels out in the sheet table "Etiquetas1_138", one row per
// printed row of four, which the report "EtiquetaArt1" of the labels model
// prints through the data connection "ConexionEtiArt".
#include <QString>
#include <memory>
#include <vector>

#include "platform/report/Salida.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TEntrada;
class TTabla;
namespace db {
class TTablaMemoria;
}

// One label: article code, name and barcode; all empty for a blank label.
struct EtiquetaProducto {
    QString Art, Nom, Bar;
};
// A line of the list: the label and how many of it.
struct LineaEtiquetas {
    EtiquetaProducto Etiqueta;
    int Cantidad = 0;
};

inline constexpr int kEtiquetasHoja138 = 68;
inline constexpr const char* kEspecificacionHoja138 =
    "I_LIN*,S8_ART1,S40_NOM1,S20_CBAR1,S8_ART2,S40_NOM2,S20_CBAR2,S8_ART3,S40_NOM3,S20_CBAR3,"
    "S8_ART4,S40_NOM4,S20_CBAR4,S20_EAN1,S20_EAN2,S20_EAN3,S20_EAN4,S20_COD1,S20_COD2,S20_COD3,S20_COD4";

// Whether a barcode prints as EAN-13: thirteen digits whose last one is the
// check digit of the other twelve. Any other code prints as Code 128.
bool EsCodigoEAN13(const QString& Codigo);

// Fills the sheet table (open, with kEspecificacionHoja138): NumEtiqueta - 1
// blank labels, then Cantidad labels of each line in order, four to a row,
// rows numbered from 1. The last row is stored whenever it holds a label,
// its free places blank. Each barcode goes to EANn or CODn by its kind, so
// the report draws it in its symbology. The number of rows stored.
int LlenarHojaEtiquetas(db::TTablaMemoria& Hoja, int NumEtiqueta, const std::vector<LineaEtiquetas>& Lineas);

// Loads the labels model (model 5) for the next output; the program's
// built-in copy is put in the program folder first when the folder has none.
bool CargarModeloEtiquetas();

class TF138 : public TFormulario {
public:
    explicit TF138(QWidget* padre = nullptr);
    ~TF138() override;

    static const std::vector<CampoFormulario>& Campos();

    void FormActivate();
    void ProductoSalidaconCambio();
    void UnidadesExit();
    void EtiporProductoSalidaconCambio();
    void NumEtiquetaSalidaconCambio();
    // F1: stores the line on screen (article and units) in the list.
    bool AnadirLinea();
    // F2: removes the line of the article on screen.
    void BorrarLinea();
    // F3: clears the line fields for a new article.
    void NuevaLinea();
    void SumarEtiquetas();
    // F6: every article with a barcode of the chosen family, subfamily and brand.
    void CargarProductos();
    void Barra1Funcion(int Funcion);
    // Lays the labels out and shows them on the screen or prints them.
    bool ImprimirEtiquetasProductos(report::Salida Salida);
    // The lines of the list, in article order.
    std::vector<LineaEtiquetas> Lineas() const;

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    TEntrada *Producto = nullptr, *Unidades = nullptr, *CodigoBarras = nullptr, *NomArticulo = nullptr;
    TEntrada *TipoEtiquetas = nullptr, *NumEtiqueta = nullptr, *EtiporProducto = nullptr,
             *totEtiimprimir = nullptr;
    TEntrada *Familia = nullptr, *Subfamilia = nullptr, *Marca = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicBarra;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = true;
};

// The open labels window (ExisteF138 when not null).
TF138* F138();
inline bool ExisteF138() { return F138() != nullptr; }

}  // namespace vkt
