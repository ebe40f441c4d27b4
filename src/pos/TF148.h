#pragma once
// TF148, "Introducción de Clientes fidelizados" (option 148): the members of
// the loyalty club (data file 120) with their special points conditions
// (data file 121, detail bar). A card number belongs to one member only.
#include <functional>
#include <memory>

#include "recordbar/CamposFormulario.h"
#include "pos/ImpresionClub.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TTabla;
class TInforme;

class TF148 : public TFormulario {
public:
    explicit TF148(QWidget* padre = nullptr);
    ~TF148() override;

    static const std::vector<CampoFormulario>& Campos();

    void NombreSalidaconCambio();
    void CodigoPostalSalidaconCambio();
    void DNISalidaconCambio();
    void BarrasSalidaconCambio();
    void ProductoSalidaconCambio();
    void FamiliaSalidaconCambio();
    void SubfamiliaSalidaconCambio();
    void AsignarValorCampoOculto();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    // Inside the save, before its writes: waits its turn behind another
    // workstation's member save and refuses a card another member holds.
    void Barra1AntesdeEscribir();
    void Barra1OtrosProcesos();
    void Barra1Funcion(unsigned char Funcion);

    SocioClub SocioEnPantalla() const;
    // Reads member Codigo as if its code had been typed.
    void LeerSocio(int Codigo);

    TBarra* Barra1 = nullptr;
    TBarra* Barra2 = nullptr;
    TTabla* Tabla1 = nullptr;
    TTabla* Tabla2 = nullptr;
    QTabWidget* Cuaderno = nullptr;
    CamposCreados Controles;
    std::unique_ptr<TInforme> Informe1;  // "Tarjetas Cliente"

    bool SIImprimir = false;
    int Tipoimpresion = 0;  // 0 nothing, 1 letter and card, 2 letter, 3 card
    // The print choice asked before the save (TF148A by default) and the
    // printing of the documents after the commit; a test may replace them.
    std::function<int()> PreguntarImpresion;
    std::function<void(int Tipo)> Imprimir;

private:
    void GuardarLinea();
};

}  // namespace vkt
