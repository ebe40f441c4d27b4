#pragma once
// TF75 "Informe Comercial": the articles with a cost price (the cost typed
// for this report, the manual costs or the purchase history), a commercial
// percentage (the article's or the company's) and the price they give.
#include <vector>

#include "reporting/FormularioListado.h"
#include "rules/PrecioMedio.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF75 : public TFormularioListado {
public:
    explicit TF75(QWidget* padre = nullptr);
    ~TF75() override;
    static const std::vector<CampoFormulario>& Campos();

    void ChequeoLinea(bool& SiImprime);
    void ListaLinea(report::TCelda& Sender, QString& Valor);

    TEntradaConsulta *Familia = nullptr, *Subfamilia = nullptr, *Marca = nullptr, *Producto = nullptr;
    TEntrada *Ordenacion = nullptr, *Incluir = nullptr, *tipoPrecio = nullptr;

    double Precio = 0, Porcentaje = 0, TotalImporte = 0, PorGeneral = 0;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    TPrecioMedio costes_{PoliticaPrecio::Comercial};
};

}  // namespace vkt
