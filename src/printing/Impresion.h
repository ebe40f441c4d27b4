#pragma once
// The document print processes in the hooks of the lower libraries.
namespace vkt {

void RegistrarImpresion();

}  // namespace vkt
