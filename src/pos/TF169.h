#pragma once
// TF169, "Cierre de Caja" (option 169): the cash closing of one shop for one
// closing date, data file 412, with its own report layout. Saving stamps the
// opening, the pending withdrawals and tickets of the shop with the closing
// date, writes the report lines (413) and groups the stamped tickets into
// closing summaries (415 to 417), all in the save's one transaction; saving
// again or deleting first undoes all of it. Before the closing is saved, F5,
// F6 and F8 show, print or send to the ticket printer a simulation of it,
// which writes nothing but the work file 414.
#include <memory>
#include <vector>

#include "pos/FormularioCierreCaja.h"

namespace vkt {

class TF169 : public TFormularioCierreCaja {
public:
    explicit TF169(QWidget* padre = nullptr);
    ~TF169() override;
    static const std::vector<CampoFormulario>& Campos();

    // One row of a list of the closing, and the working totals of the last
    // generation or simulation.
    using Entrada = EntradaCierre;
    using Totales = TotalesCierreTienda;

    void GenerarCierre(bool Simulacion) override;
    // The same totals and lines over the pending records, written only into
    // FicSimulacion; empties the work file 414.
    void SimularCierre();
    void ListarSimulacion(int Funcion) override;
    void ImprimirCierreTicket(bool Simulacion) override;

    Totales T;
    std::unique_ptr<db::TTablaMemoria> FicListado;  // the rows of 414, as listed

protected:
    bool ComprobarAgrupacion() override;
    QString ContrasenaCierre() const override;
    double ImporteLimite() const override;

private:
    void Calcular(bool Simulacion);
    void ImprimirSimulacionTicket();
    void ImprimirTicketCierre();
    struct LineaTicket {
        int Columna = -1;  // -1: a line written with an empty buffer
        QString Texto;
        double Importe = 0;
        int Numero = 0;
        int ColumnaImporte = 25;
    };
    void EnviarTicket(std::shared_ptr<std::vector<LineaTicket>> Cabecera, std::shared_ptr<std::vector<LineaTicket>> Lineas,
                      int PausaBloque);
};

}  // namespace vkt
