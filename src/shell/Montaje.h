#pragma once
// Fills, once at start-up, the hooks through which the lower libraries reach
// the higher ones: the start-up steps that need the business rules, the mail
// senders and dialogs of the listing engine, the help document's download and
// viewer, the record-lookup window, the print-model operations of the rules.
namespace vkt {

class TAplicacion;

void MontarServiciosPrograma();
// The hooks that need the application object (the hosted-edition services).
void MontarServiciosAplicacion(TAplicacion& Aplicacion);

}  // namespace vkt
