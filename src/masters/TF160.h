#pragma once
// TF160, "Listado de Stock mínimo por Almacén" (option 160): for each article
// with a minimum stock, every warehouse of the range where a minimum is set,
// with that minimum, the stock at the chosen date and the difference; by
// default only the warehouses below their minimum.
#include <QString>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "platform/report/Salida.h"

namespace vkt {

class TBarra;
class TEntrada;
class TInforme;
namespace db {
class TTablaMemoria;
}

inline constexpr const char* kEspecificacion160 =
    "I_ART*,I_ALM*,S40_NOM,R_SMINP,R_SMIN,R_EXI,R_DIF,I_MAR,I_FAM,I_SUBFAM";

class TF160 : public TFormulario {
public:
    explicit TF160(QWidget* padre = nullptr);
    ~TF160() override;
    static const std::vector<CampoFormulario>& Campos();

    void FormActivate();
    void Barra1Funcion(int Funcion);
    // Fills the work table; false when the user cancelled.
    bool GenerarListadoStockMinimo(db::TTablaMemoria& Tabla);
    bool Listar(report::Salida Salida);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *Familia = nullptr, *Marca = nullptr, *Producto = nullptr, *Subfamilia = nullptr,
             *AlmacenInicial = nullptr, *AlmacenFinal = nullptr, *Agrupado = nullptr, *Fecha = nullptr,
             *NoExistenciasCero = nullptr, *Incluir = nullptr;
    std::unique_ptr<TInforme> Informe1;
    bool SiExcel = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = true;
};

}  // namespace vkt
