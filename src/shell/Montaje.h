#pragma once
// Fills, once at start-up, the hooks through which the lower libraries reach
// the higher ones: the start-up steps that need the business rules, the mail
// senders and dialogs of the listing engine, the progress message, the PDF
// protection and joining of the print models, the help document's download
// and viewer, the record-lookup window, the print-model operations and the
// photo flag of the layout files for the rules, the browser and the PDF
// viewer of the application object.
namespace vkt {

class TAplicacion;

void MontarServiciosPrograma();
// The hooks that need the application object (the hosted-edition services).
void MontarServiciosAplicacion(TAplicacion& Aplicacion);

}  // namespace vkt
