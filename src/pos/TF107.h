#pragma once
// TF107, "Apertura de Caja" (option 107): the cash a shop's till starts the
// day with, data file 410 keyed by shop and date. An opening a cash closing
// has counted (CIE set) is shown but neither changed nor deleted until that
// closing is deleted.
#include <QVariant>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TTabla;

class TF107 : public TFormulario {
public:
    explicit TF107(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    void FormActivate();
    void TiendaSalidaconCambio();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1AntesdeBorrar(bool& NoBorrar);

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    bool PrimerPaso = true;

protected:
    void showEvent(QShowEvent* e) override;
};

// The refusal for a cash record (opening or withdrawal) that a closing has
// counted: "Incluida en el cierre de caja del " + dd/mm/yyyy; empty while
// the record is open (CIE 0). Shown by TF107 and TF108.
QString AvisoIncluidaEnCierre(int Cierre);
// The CIE of the stored record (Tienda, Codigo) of data file 410 or 411; 0
// when it is open or does not exist.
int CierreGuardado(int Fichero, const QVariant& Tienda, const QVariant& Codigo);

}  // namespace vkt
