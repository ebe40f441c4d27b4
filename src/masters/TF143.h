#pragma once
// TF143, "Actualizacion de Tarifas por cambio de tipo de IVA" (option 143):
// brings the six tariffs of every article in line with the VAT rates valid
// on the day it runs, keeping either the prices without VAT or the retail
// prices; the retail prices moved by rounding are listed.
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QLabel;

namespace vkt {

class TBarra;
class TInforme;
struct PVPMovido;

class TF143 : public TFormulario {
public:
    explicit TF143(QWidget* padre = nullptr);
    ~TF143() override;

    static const std::vector<CampoFormulario>& Campos();

    void Barra1Funcion(int Funcion);
    // The process of function 1; false when it stopped or failed.
    bool Proceso();

    TBarra* Barra1 = nullptr;
    QLabel *Explicacion = nullptr, *Nota = nullptr;
    CamposCreados Controles;
    std::unique_ptr<TInforme> Informe1;
    int Hoy = 0;            // the day whose rates apply (yyyymmdd); 0 today
    int SalidaListado = 1;  // the output of the listing (1 the preview)

private:
    void Listar(const std::vector<PVPMovido>& Filas);
};

}  // namespace vkt
