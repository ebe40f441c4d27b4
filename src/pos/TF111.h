#pragma once
// TF111, "Tiendas" (option 111): the shops of the till, data file 101, and
// for each the series of customer receipts whose collections its cash
// closing counts (data file 134), in a panel shown only when closings
// include collections.
#include <memory>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QGroupBox;

namespace vkt {

class TBarra;
class TTabla;
class TInforme;

class TF111 : public TFormulario {
public:
    // IncluirCobros: the series panel is shown (IncluirCobroEnCierre).
    explicit TF111(QWidget* padre = nullptr);
    TF111(bool IncluirCobros, QWidget* padre);
    ~TF111() override;

    static const std::vector<CampoFormulario>& Campos();

    // Adds the series typed to the shop's rows when they lack it, then
    // starts a new row.
    void SerieExit();

    TBarra* Barra1 = nullptr;
    TBarra* Barra2 = nullptr;
    TTabla* Tabla1 = nullptr;
    TTabla* Tabla2 = nullptr;
    QGroupBox* TableroSeries = nullptr;
    CamposCreados Controles;
    std::unique_ptr<TInforme> Informe1;  // "Listado de Tiendas"

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace vkt
