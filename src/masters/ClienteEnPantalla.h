#pragma once
// What a window showing one customer offers the windows it opens for that
// customer by form number (the SEPA CORE mandate): the customer on screen,
// its e-mail address, the save of what is typed and its read again. The
// customers form is one; the opened window reaches it through this alone.
#include <QString>

namespace vkt {

// The form number of "Generar Mandato SEPA CORE", opened by the customers form.
inline constexpr int kFormularioMandatoSEPA = 10001;

class ClienteEnPantalla {
public:
    virtual ~ClienteEnPantalla() = default;
    virtual int ClienteActual() const = 0;
    virtual QString CorreoCliente() const = 0;
    // Saves the customer on screen; false when the save did not go through.
    virtual bool GrabarCliente() = 0;
    // Shows customer Codigo, read again.
    virtual void LeerCliente(int Codigo) = 0;
};

}  // namespace vkt
