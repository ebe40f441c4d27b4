#pragma once
// TF161 "Impresión de mandatos SEPA" (option 161): the SEPA CORE mandate of
// every customer of a range, with the company as creditor and the chosen
// bank account's suffix in its identifier, printed, written as one PDF file
// per customer into a folder, or mailed to each customer that has an
// address.
#include <vector>

#include "reporting/FormularioListado.h"
#include "reporting/MandatoSEPA.h"

namespace vkt {

class TF161 : public TFormularioListado {
public:
    explicit TF161(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    // The mandate of customer Cliente as this run fills it.
    RMandatoImpresionSEPACORE Mandato(int Cliente) const;

    TEntradaConsulta *Cuenta = nullptr, *ModeloImpreso = nullptr, *ClienteInicial = nullptr, *ClienteFinal = nullptr;
    TEntrada* Ruta1 = nullptr;

protected:
    // 1 print, 2 PDF files, 3 e-mail.
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    bool Comprobar(int Funcion);
};

}  // namespace vkt
