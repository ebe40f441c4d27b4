#pragma once
// TF125A "Nuevo cliente": the small modal window of TF125 where a customer
// that was not on the day is chosen (active ones offered; an inactive one
// asked for). Function 1 accepts it, Escape closes without a choice.
#include <QDialog>
#include <vector>

#include "recordbar/CamposFormulario.h"

namespace vkt {

class TBarra;
class TEntradaConsulta;

class TF125A : public QDialog {
public:
    explicit TF125A(QWidget* padre = nullptr);
    ~TF125A() override;

    static const std::vector<CampoFormulario>& Campos();
    void Barra1Funcion(int Funcion);
    void ClienteSalidaconCambio();

    TBarra* Barra1 = nullptr;
    TEntradaConsulta* Cliente = nullptr;
    CamposCreados Controles;
    int ClienteElegido = 0;  // 0 until function 1 accepts one
};

}  // namespace vkt
