#pragma once
// The shared message dialogs of every window.
#include <QString>

namespace vkt {

// Two-line information dialog, caption "Mensaje informativo".
void MostrarAviso(const QString& Mensaje1, const QString& Mensaje2);
// Yes/no question; EsBotonSI proposes Yes. True when the user answered Yes.
bool Confirmar(const QString& Mensaje1, const QString& Mensaje2, bool EsBotonSI);
// Closes the open progress message, if any.
void CerrarMensaje();

// Installs these dialogs as the message service that the lower layers use.
void RegistrarDialogos();

}  // namespace vkt
