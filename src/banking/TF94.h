#pragma once
// TF94, "Acceso a Recibos" of the grouping (option 94): a customer's pending
// receipts listed for ticking, and the ticked ones replaced by one group
// receipt of their total, with its own year, series, number, IBAN, payment
// method and due date. Code 7 opens the groupings report.
#include <memory>
#include <vector>

#include "banking/Agrupacion.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QPushButton;

namespace vkt {

class TBarra;
class TTabla;
namespace db {
class TTablaMemoria;
}

class TF94 : public TFormulario {
public:
    explicit TF94(QWidget* padre = nullptr);
    ~TF94() override;
    static const std::vector<CampoFormulario>& Campos();
    static constexpr int FormularioInforme = 98;

    void Barra1Funcion(int Funcion);
    // The tick of the grid's current line flips (a click on a line).
    void Barra1DespuesdeLeer();
    void BitBtn1Click();
    void ClienteSalidaconCambio();
    void SerieSalidaconCambio();
    void ReciboSalidaconCambio();
    void LeerRecibos();
    void LimpiarDatos();
    // Flips the tick of line Lin and recomputes Importe.
    void MarcarLinea(int Lin);

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    QPushButton* BotonGrafico1 = nullptr;
    CamposCreados Controles;
    db::TTablaMemoria* FicTemporal = nullptr;
    int NumFicTemporal = 0;
    int ClienteAnt = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Agrupar();
    TEntrada* E(const char* n) const { return Controles[QString::fromLatin1(n)]; }
    bool PrimerPaso = true;
    TablaTrabajo trabajo_{QString(), kEspecificacionAgrupacion};
};

}  // namespace vkt
