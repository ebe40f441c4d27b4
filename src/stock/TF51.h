#pragma once
// TF51 "Introducción de Entradas de Almacén" (option 51): goods that enter a
// warehouse outside purchases. Headers in data file 55 (number, date,
// warehouse), lines in data file 56 (article, units, lot and expiry date,
// observations), the lines taking the header's date and warehouse on every
// save. With one warehouse the warehouse field is hidden and an entry carries
// the default warehouse. The exits window TF52 is built on this one.
#include "stock/MovimientoAlmacen.h"

namespace vkt {

class TF51 : public TMovimientoAlmacen {
public:
    explicit TF51(QWidget* padre = nullptr);
    ~TF51() override;

    static std::vector<CampoFormulario> Campos(ClaseMovimiento Clase);

    TEntradaConsulta* Almacen = nullptr;
    TEntrada *Unidades = nullptr, *Observaciones = nullptr;

    void ActivarLotes() override;
    virtual void LoteSalidaconCambio();
    void Barra1Nuevo();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    virtual void Barra1Funcion(int Funcion);

protected:
    TF51(QWidget* padre, ConfiguracionMovimiento Configuracion);
    // The entries' or the exits' files, grid and buttons.
    static ConfiguracionMovimiento Configurar(ClaseMovimiento Clase);
    void FormActivate() override;
    // The window's layout by the lots and warehouse parameters.
    void Preparar();
    // The defaults of a new movement.
    void ValoresIniciales();
};

}  // namespace vkt
