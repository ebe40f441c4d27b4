#pragma once
// TF147 "Informe de conceptos de gastos en factura": the expense-concept
// lines of purchase invoices, grouped by invoice (the invoice in the group
// header, its concepts below) or by concept (the concept above, the invoices
// that carry it below), with totals; computed into a work table. Deleted
// invoices are left out.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}
namespace report {
struct TCelda;
}

class TF147 : public TFormularioListado {
public:
    explicit TF147(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    static const char* const kEspecificacion;

    // The fill of the work table; false when cancelled.
    bool CalcularConceptos(db::TTablaMemoria& Tabla);
    void InformeTratarListaLinea(report::TCelda& Sender, QString& Valor);

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *Agrupacion = nullptr;
    TEntradaConsulta *Proveedor = nullptr, *ConceptoGasto = nullptr, *Serie = nullptr;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    bool porConcepto_ = false;
};

}  // namespace vkt
