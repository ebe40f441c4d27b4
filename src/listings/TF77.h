#pragma once
// TF77 "Informe de Movimientos de Producto": a stock card per article, every
// movement of the nine sources in date and type order with the running
// stock after it, from a start date (with the opening stock of each
// warehouse at the day before) or from the last inventory.
#include <vector>

#include "reporting/FormularioListado.h"
#include "rules/CalculoExistencias.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF77 : public TFormularioListado {
public:
    explicit TF77(QWidget* padre = nullptr);
    ~TF77() override;
    static const std::vector<CampoFormulario>& Campos();

    void AcotacionSalidaconCambio();
    // Fills the work table; false when cancelled.
    bool CargarMovimientos(db::TTablaMemoria& Tabla);
    void Informe1ListaLinea(report::TCelda& Sender, QString& Valor);
    void Informe1ChequeoCabecera(int NumeroCabecera, bool& SiImprime);

    TEntrada *Acotacion = nullptr, *Incluir = nullptr, *Agrupado = nullptr, *FechaInicial = nullptr,
             *FechaFinal = nullptr;
    TEntradaConsulta *Producto = nullptr, *Marca = nullptr, *Familia = nullptr, *Subfamilia = nullptr,
                     *Almacen = nullptr;

    struct TAlmacen {
        int Alm = 0;
        double Exi = 0;
    };
    std::vector<TAlmacen> DatosAlmacenes;
    double Existencias = 0;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    void Reiniciar();
    int articuloActual_ = -1;
};

}  // namespace vkt
