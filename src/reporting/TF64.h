#pragma once
// TF64 "Listado de vencimientos de Pago" (option 64): the due dates of the
// supplier payments (data file 38) gathered into the workstation's temporary
// data file 402 (emptied at the start of every run) and listed, grouped by
// supplier or by payment account.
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
namespace report {
struct TCelda;
}

class TF64 : public TFormulario {
public:
    explicit TF64(QWidget* padre = nullptr);
    ~TF64() override;
    static const std::vector<CampoFormulario>& Campos();
    void Barra1Funcion(int Funcion);
    // Fills data file 402; false when cancelled (the rows so far stay there
    // until the next run empties it).
    bool LeerVencimientos();
    void InformeListaLinea(report::TCelda& Sender, QString& Valor);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *Estado = nullptr, *Agrupado = nullptr, *Ordenacion = nullptr;
    TEntrada *FechaFacturaInicial = nullptr, *FechaFacturaFinal = nullptr, *FechaInicial = nullptr,
             *FechaFinal = nullptr, *PagoInicial = nullptr, *PagoFinal = nullptr;
    TEntradaConsulta *Serie = nullptr, *Proveedor = nullptr, *Banco = nullptr;
    std::array<std::unique_ptr<TInforme>, 3> Informes;
    TInforme* InformeTratar = nullptr;
    bool NoSeguir = false;
    bool SiExcel = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = true;
};

}  // namespace vkt
