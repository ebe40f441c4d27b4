#pragma once
// The forms of the accounting link, in the form registry.
namespace vkt {
void RegistrarFormulariosContabilidad();
}
