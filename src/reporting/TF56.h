#pragma once
// TF56 "Informe de Pagos" (option 56): the due dates of the purchase
// invoices (data file 44) listed straight from the file, grouped by the
// paying bank or by supplier, with a subtotal per group.
#include <array>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TInforme;

class TF56 : public TFormulario {
public:
    explicit TF56(QWidget* padre = nullptr);
    ~TF56() override;
    static const std::vector<CampoFormulario>& Campos();
    void Barra1Funcion(int Funcion);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *Agrupado = nullptr, *FechaInicial = nullptr, *FechaFinal = nullptr;
    TEntradaConsulta *Banco = nullptr, *Proveedor = nullptr;
    std::unique_ptr<TInforme> Informe1, Informe2;  // by bank, by supplier

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = true;
};

}  // namespace vkt
