#pragma once
// TF130 "Listado de Representantes": the representatives of a code range
// and, with commission by conditions, their condition lines, optionally of
// one article, family, subfamily or brand.
#include "reporting/FormularioListado.h"

namespace vkt {

class TF130 : public TFormularioListado {
public:
    explicit TF130(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    void TipoListadoSalidaconCambio();
    void FamiliaSalidaconCambio();
    void RepFinalExit();

    TEntrada* TipoListado = nullptr;
    TEntradaConsulta *RepInicial = nullptr, *RepFinal = nullptr, *Producto = nullptr, *Familia = nullptr,
                     *Subfamilia = nullptr, *Marca = nullptr;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
