#pragma once
// TF60 "Informe de Ventas por Representante": customer orders, delivery
// notes or invoices of a period grouped by representative, every document
// ("Detallado"), one total row per representative ("Totalizado") or the
// document lines by representative and document ("Detallado por artículo").
#include "reporting/FormularioListado.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}
namespace report {
struct TCelda;
}

class TF60 : public TFormularioListado {
public:
    explicit TF60(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    static const char* const kEspecificacionTotales;
    static const char* const kEspecificacionArticulos;

    void AjustarSeleccion();
    void ListarLinea(report::TCelda& Sender, QString& Valor);
    // The fills of the work tables; false when cancelled.
    bool Totalizar(db::TTablaMemoria& Tabla);
    bool Articulos(db::TTablaMemoria& Tabla);

    TEntrada *Tipo = nullptr, *TipoListado = nullptr, *Estado = nullptr, *Ordenado = nullptr, *FechaInicial = nullptr,
             *FechaFinal = nullptr;
    TEntradaConsulta *Serie = nullptr, *Cliente = nullptr, *Representante = nullptr, *Producto = nullptr;
    int Tipotemp = 1;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    int TipoElegido() const;
    int ListadoElegido() const;
    // The state condition of the kind on the header's flag field Campo.
    QString CondicionEstado(const QString& Campo) const;
};

}  // namespace vkt
