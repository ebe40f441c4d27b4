#pragma once
// TF157 "Listado de Compras de Clientes Fidelizados" (option 157): what the
// club members bought at the till, the ticket lines of tickets with a card
// summed per card and per product, per family or per family and subfamily,
// with the holder's name.
#include <array>
#include <memory>

#include "pos/MovimientosPuntos.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TInforme;
namespace db {
class TTablaMemoria;
}

inline constexpr const char* kDefinicionComprasClub = "I_LIN*,S13_CCLUB,S60_NOM,I_ART,S60_DES,I_SUB,S40_NOMSUB,R_CAN,R_IMP";

struct SeleccionComprasClub {
    int FechaInicial = 0, FechaFinal = 0, Tienda = 0;
    QString Serie, Tarjeta;
    int Producto = 0, Familia = 0, Subfamilia = 0;
    int Agrupado = 1;  // 1 by product, 2 by family, 3 by family and subfamily
};

// The groups of the selection into FicTemp (open, of the definition above),
// one row each in the order they are met; quantities summed to 3 decimals
// and amounts to the currency after every line. True when Progreso stopped it.
bool CargarComprasClub(db::TTablaMemoria& FicTemp, const SeleccionComprasClub& s, const ProgresoPuntos& Progreso);

class TF157 : public TFormulario {
public:
    explicit TF157(QWidget* padre = nullptr);
    ~TF157() override;
    static const std::vector<CampoFormulario>& Campos();
    SeleccionComprasClub Seleccion() const;
    void Barra1Funcion(int Funcion);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    std::array<std::unique_ptr<TInforme>, 3> Informes;
    TInforme* InformeTratar = nullptr;
    bool NoSeguir = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = true;
};

}  // namespace vkt
