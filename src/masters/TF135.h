#pragma once
// TF135, "Listado de Trazabilidad de Lotes" (option 135): every movement of
// the lots of one article (optionally one lot) gathered from the lot files of
// inventories, warehouse entries and exits, purchase and sales delivery notes
// and till tickets into the work file 421, and listed by article and lot in
// date order with the running balance of each lot.
#include <QPushButton>
#include <QString>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "platform/report/Salida.h"

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TInforme;
namespace db {
class TTablaMemoria;
}

// The fields of work file 421 (one record per lot movement) and the running
// balance EXI of the lot after it.
inline constexpr const char* kEspecificacion421 =
    "I_LIN*,I_FEC,I_COD,S60_DES,S80_TXT,R_ENT,R_SAL,I_ART,S20_LOT,I_FCAD,R_EXI";

// Gathers the lot movements of Articulo (and Lote when not empty) into
// Tabla (kEspecificacion421), in the order of the sources, and gives each
// its balance: per lot in article, lot, date, kind and line order, an
// inventory count sets it, the movements in add or subtract, rounded to 4
// decimals. False when the user cancelled.
bool CargarMovimientosLotes(int Articulo, const QString& Lote, db::TTablaMemoria& Tabla, bool ConTPV);

class TF135 : public TFormulario {
public:
    explicit TF135(QWidget* padre = nullptr);
    ~TF135() override;
    static const std::vector<CampoFormulario>& Campos();

    void ProductoSalidaconCambio();
    // The lots of the article in a list; the one chosen goes into Lote.
    void AyudaLotesPulsaBoton();
    bool Barra1ComprobarListado();
    void Barra1Funcion(int Funcion);
    // Runs the listing to output 1 to 5; false when nothing was listed.
    bool Listar(report::Salida Salida);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *Producto = nullptr, *Lote = nullptr;
    QPushButton* BotonAyudaLotes = nullptr;
    TEntradaConsulta* AyudaLotes = nullptr;  // the hidden lookup of the lots list
    std::unique_ptr<TInforme> Informe3;
    bool SiExcel = false;
};

}  // namespace vkt
