#pragma once
// TF25 "Informe de Ventas por Producto": the lines of one kind of sales
// document by article, line by line or one total row per article, grouped
// by family, family and subfamily, brand, customer or customer and work;
// computed into an in-memory work table and listed from it.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}
namespace report {
struct TCelda;
}

class TF25 : public TFormularioListado {
public:
    explicit TF25(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    static const char* const kEspecificacion;

    void TipoListadoSalidaconCambio();
    void TipoSalidaconCambio();
    void ListarLinea(report::TCelda& Sender, QString& Valor);
    // The work table from the lines of the selection, line by line
    // (Totalizado false) or one row per article; false when cancelled.
    bool Llenar(db::TTablaMemoria& Tabla, bool Totalizado);
    // The conditions of the selection on the line file of the kind.
    QStringList Condiciones() const;

    TEntrada *TipoListado = nullptr, *Tipo = nullptr, *Agrupado = nullptr, *Estado = nullptr, *Ordenado = nullptr,
             *FechaInicial = nullptr, *FechaFinal = nullptr;
    TEntradaConsulta *Serie = nullptr, *Cliente = nullptr, *Obra = nullptr, *Representante = nullptr,
                     *Producto = nullptr, *Marca = nullptr, *Familia = nullptr, *Subfamilia = nullptr;
    int TipoTemp = 1;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
