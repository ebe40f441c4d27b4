#pragma once
// TF95, "Liquidaciones de clientes" (option 95): a customer's collected
// advances offset against its pending receipts. The candidates are listed
// for ticking; the save records the settlement (file 99) and applies it to
// the receipts, the delete undoes it; previous and next settlement of the
// year; F7 opens the settlements report.
#include <memory>
#include <vector>

#include "banking/Agrupacion.h"
#include "banking/Liquidacion.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TTabla;
namespace db {
class TTablaMemoria;
}

class TF95 : public TFormulario {
public:
    explicit TF95(QWidget* padre = nullptr);
    ~TF95() override;
    static const std::vector<CampoFormulario>& Campos();
    static constexpr int FormularioInforme = 97;

    void Barra1Funcion(int Funcion);
    void Barra1DespuesdeLeer();
    void ClienteSalidaconCambio();
    // Flips the tick of line Lin and recomputes the totals.
    void MarcarLinea(int Lin);
    void CalcularTotales();
    void ListarCandidatos();
    // Saves the settlement on screen (checks, one transaction); true when committed.
    bool GrabarLiquidacion();
    bool BorrarLiquidacion();
    // Shows settlement (Ano, Codigo) with its lines: the receipts form's
    // "Ver Liquidación".
    void VerLiquidacion(int Ano, int Codigo);
    void Nueva();

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    db::TTablaMemoria* FicTemporal = nullptr;
    int NumFicTemporal = 0;
    int ClienteAnt = 0;
    // The ticks changed since the settlement was read or saved.
    bool LineasModificadas = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Vaciar();
    void IrA(int Funcion);
    TEntrada* E(const char* n) const { return Controles[QString::fromLatin1(n)]; }
    bool PrimerPaso = true;
    TablaTrabajo trabajo_{QString(), kEspecificacionLiquidacion};
};

}  // namespace vkt
