#pragma once
// TF80 "Informe Ventas por Producto/Cliente" (see TF76.h).
#include "listings/TF76.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF80 : public TFormularioMargenes {
public:
    explicit TF80(QWidget* padre = nullptr);
    ~TF80() override;
    static const std::vector<CampoFormulario>& Campos();
    void ListaLinea(report::TCelda& Sender, QString& Valor);
    TEntradaConsulta* Cliente = nullptr;

protected:
    void Listado(int Funcion) override;
};

}  // namespace vkt
