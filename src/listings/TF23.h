#pragma once
// TF23 "Informe General de Ventas": the headers of one kind of sales
// document (quotations, customer orders, delivery notes, invoices and, with
// commercial invoices on, those) over a date range, one row per document
// with its totals, filtered by state, series and representative and ordered
// by code, date or amount.
#include <QHash>
#include <QPair>

#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF23 : public TFormularioListado {
public:
    explicit TF23(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    // On a change of Tipo or Ordenado: the fields of the kind and its states.
    void TipoSalidaconCambio();
    void ListarLinea(report::TCelda& Sender, QString& Valor);

    TEntrada *Tipo = nullptr, *Estado = nullptr, *Ordenado = nullptr, *FechaInicial = nullptr, *FechaFinal = nullptr;
    TEntradaConsulta *Serie = nullptr, *Representante = nullptr;
    int TipoTemp = 1;
    // The customer order made from each quotation: (year, number) of the
    // quotation to (year, number) of the order, read once per quotation run.
    QHash<QPair<int, int>, QPair<int, int>> PedidosPresupuestos;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
