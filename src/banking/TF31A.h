#pragma once
// TF31A, "Desglose del recibo": the receipts a group receipt stands for,
// opened from the receipts form on its current receipt. It only shows.
#include <memory>

#include "banking/Agrupacion.h"
#include "recordbar/Formularios.h"

class QLabel;

namespace vkt {

class TTabla;

class TF31A : public TFormulario {
public:
    // The breakdown of the receipts form Propietario's current receipt
    // (its fields Ano, Serie, Factura and Recibo).
    explicit TF31A(QWidget* Propietario = nullptr);
    // The breakdown of group receipt Agrupado.
    TF31A(const ClaveRecibo& Agrupado, QWidget* Propietario);
    ~TF31A() override;

    void LeerRecibosAgrupados();

    QLabel* Label1 = nullptr;
    TTabla* Tabla1 = nullptr;
    db::TTablaMemoria* FicTemporal = nullptr;
    int NumFicTemporal = 0;
    ClaveRecibo Recibo;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Construir();
    bool PrimerPaso = false;
    TablaTrabajo trabajo_{QStringLiteral("FicTemporalP31A"), kEspecificacionDesglose};
};

}  // namespace vkt
