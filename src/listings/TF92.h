#pragma once
// TF92 "Informe de Productos por Proveedor": the article-supplier records
// (data file 27) with the article's barcode, reference and retail price, its
// stock over every warehouse and that stock valued at the row's cost price,
// by article or grouped by supplier.
#include <vector>

#include "reporting/FormularioListado.h"
#include "rules/CalculoExistencias.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF92 : public TFormularioListado {
public:
    explicit TF92(QWidget* padre = nullptr);
    ~TF92() override;
    static const std::vector<CampoFormulario>& Campos();

    void InformeTratarChequeoLinea(bool& SiImprime);
    void InformeTratarListaLinea(report::TCelda& Sender, QString& Valor);
    void InformeTratarListaTotales(report::TCelda& Sender, QString& Valor);

    TEntradaConsulta *Familia = nullptr, *Subfamilia = nullptr, *Proveedor = nullptr;
    TEntrada *Agrupado = nullptr, *Incluir = nullptr;

    QString Barras, Referencia;
    double Pvp = 0, Precoste = 0, Val = 0, TotalVal = 0, TotalVal1 = 0, ExiTotales = 0;
    int Producto = 0, ProductoAnt = 0;
    std::vector<TExistenciasListado> DatosExistencias;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    TCalculoExistencias calculo_;
};

}  // namespace vkt
