#pragma once
// TF109, "Cierre de Caja" (option 109): the cash closing of one shop for one
// closing date, data file 412. The user counts the drawer note by note and
// coin by coin; saving computes the closing (stamps, report lines in 413)
// and groups the closed tickets into simplified invoices (415 to 417), all
// in the save's one transaction. Deleting, or saving an existing closing
// again, first undoes all of it. F5, F6 and F8 show, print or send to the
// ticket printer the closing report, or a simulation of it while the
// closing is not saved.
#include "pos/FormularioCierreCaja.h"

namespace vkt {

class TF109 : public TFormularioCierreCaja {
public:
    explicit TF109(QWidget* padre = nullptr);
    ~TF109() override;
    static const std::vector<CampoFormulario>& Campos();

    void GenerarCierre(bool Simulacion) override;
    void ListarSimulacion(int Funcion) override;
    void ImprimirCierreTicket(bool Simulacion) override;

protected:
    bool ComprobarAgrupacion() override;
    QString ContrasenaCierre() const override;
    double ImporteLimite() const override;
};

}  // namespace vkt
