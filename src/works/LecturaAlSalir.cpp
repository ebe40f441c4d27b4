#include "works/LecturaAlSalir.h"

#include "controls/EntradaConsulta.h"
#include "platform/db/DataSet.h"
#include "recordbar/Dialogos.h"

namespace vkt {

void LeerAlSalir(std::initializer_list<TEntradaConsulta*> Campos) {
    for (TEntradaConsulta* c : Campos)
        c->OnExit = [c](QObject*) {
            // Only what was typed is read: a proposed code is checked where it is used.
            if (!c->Cambiado()) return;
            try {
                c->LeerFichero();
            } catch (const db::ErrorBD& e) {
                MostrarAviso(e.Mensaje(), QString());
            }
        };
}

}  // namespace vkt
