#pragma once
// TF61 "Listado de comisiones por representante": the sales and commission
// of each representative over the delivery notes or invoices of a period,
// optionally only the collected ones, computed into the workstation's
// temporary data file 74 and listed from it. With commission per document
// each document earns its own percentage; with commission by conditions
// each line earns the percentage its article's conditions give.
#include <memory>

#include "listings/CondicionesComision.h"
#include "reporting/FormularioListado.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}
namespace report {
struct TCelda;
}

class TF61 : public TFormularioListado {
public:
    explicit TF61(QWidget* padre = nullptr);
    ~TF61() override;
    static const std::vector<CampoFormulario>& Campos();
    static constexpr int kTemporal = 74;

    // Whether the invoice counts as collected: none of its live receipts
    // (not cancelled, deleted or a grouping text) has an amount pending; an
    // invoice without receipts counts. Answers are kept for the run.
    bool FacturaCobrada(int Ano, const QString& Serie, int Factura);

    // The computations into data file 74; false when cancelled.
    bool CalcularComisionTotal();
    bool CalcularComisionDetalle();
    bool CalcularComisionCondiciones();
    bool CalcularComisionArticulos(bool PorDocumento);

    void ListarLinea(report::TCelda& Sender, QString& Valor);

    TEntrada *Tipo = nullptr, *Calculado = nullptr, *Estado = nullptr, *FechaInicial = nullptr, *FechaFinal = nullptr;
    TEntradaConsulta *Serie = nullptr, *Representante = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicFacCobradas;
    CondicionesComision Condiciones;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    // Whether a source row counts under the chosen state.
    bool Cuenta(const db::TDataSet& Fila);
    bool CalcularDocumentos(bool Detalle);
    QStringList CondicionesDocumentos() const;
    QStringList CondicionesLineas() const;
};

}  // namespace vkt
