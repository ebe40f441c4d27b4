#pragma once
// The master-data forms in the table of forms, by option number.
namespace vkt {

void RegistrarMaestros();

}  // namespace vkt
