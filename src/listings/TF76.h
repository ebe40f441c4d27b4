#pragma once
// The sales margin reports: TF76 "Informe de Ventas" (one row per article in
// temporary file 92: units, cost, net sales, margin, average price, share of
// the period's sales and the average margin of its family) and TF80
// "Informe Ventas por Producto/Cliente" (one row per article and customer).
// Both value each sales line at its article's manual costs or at the
// purchase prices at the line's date.
#include <vector>

#include "reporting/FormularioListado.h"
#include "rules/PrecioMedio.h"

namespace vkt {

namespace db {
class TDataSet;
}

// What both forms share: the selection, the unit cost of a line and its net.
class TFormularioMargenes : public TFormularioListado {
public:
    TFormularioMargenes(QWidget* padre, int Numero, const QString& Titulo, const std::vector<CampoFormulario>& Campos,
                        const BotonesBarra& Botones, PoliticaPrecio Politica);

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *Agrupacion = nullptr, *CalcularSobre = nullptr,
             *Valoracion = nullptr, *CalculoMargen = nullptr;
    TEntradaConsulta *Serie = nullptr, *Familia = nullptr, *Producto = nullptr;

    // The unit cost of the current line of Lineas (dated Fecha) by the
    // valuation chosen.
    double CosteUnitario(const db::TDataSet& Lineas, int Articulo, int Fecha);
    // The line total less the header's general discount, by the currency.
    static double Neto(double Total, double PorDto);
    bool SobreFacturas() const { return CalcularSobre->Ve() == 2; }
    QString CampoCabecera(const char* Campo) const;
    static std::vector<CampoFormulario> CamposComunes(bool Cliente, const char* Margen);

protected:
    void PrimeraActivacion() override;
    // The price sources narrowed by the chosen product or family.
    void AbrirPrecios();
    TPrecioMedio precios_;
};

class TF76 : public TFormularioMargenes {
public:
    explicit TF76(QWidget* padre = nullptr);
    ~TF76() override;
    static const std::vector<CampoFormulario>& Campos();
    TEntrada* Ordenacion = nullptr;
    // Fills temporary file 92; false when cancelled.
    bool LlenarTemporal();

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
