#pragma once
// TF10A, "Generar Mandato SEPA CORE": from the customers form, the company
// bank account the debits will be credited to (its suffix makes the creditor
// identifier) and, with print models by series, the letterhead model; then the
// customer is saved, the mandate filled and handed to the mandate print
// (1 printer, 2 PDF, 3 e-mail). The mandate reference is the customer code in
// 12 digits, the one the SEPA remittance files carry for that customer.
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "reporting/MandatoSEPA.h"

namespace vkt {

class TBarra;
class ClienteEnPantalla;

class TF10A : public TFormulario {
public:
    // Clientes: the open window of the customer the mandate is made for.
    explicit TF10A(ClienteEnPantalla* Clientes, QWidget* padre = nullptr);

    static const std::vector<CampoFormulario>& Campos();
    // Functions 1 to 3 of the bar; the form closes after any that got past
    // its checks.
    void Barra1Funcion(int Funcion);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    ClienteEnPantalla* Clientes = nullptr;
    bool PrimerPaso = true;
};

// Registers form 10001, the one the customers form opens by number.
void RegistrarMandatoSEPA();

}  // namespace vkt
