#include "works/LecturaAlSalir.h"

#include "controls/EntradaConsulta.h"
#include "platform/db/DataSet.h"
#include "recordbar/Dialogos.h"

namespace vkt {

void LeerAlSalir(std::initializer_list<TEntradaConsulta*> Campos) {
    for (TEntradaConsulta* c : Campos)
        c->OnExit = [c](QObject*) {
            try {
                c->LeerFichero();
            } catch (const db::ErrorBD& e) {
                MostrarAviso(e.Mensaje(), QString());
            }
        };
}

}  // namespace vkt
