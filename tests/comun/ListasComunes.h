#pragma once
// The shared reference lists a test's company reads from the common users
// database.
#include <QString>

#include "app/Aplicacion.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"

namespace vkt::test {

// The common users database in use, its provinces list (919) holding the
// one province Codigo named Nombre; no other list.
inline void UnaProvinciaComun(TAplicacion& a, int Codigo, const QString& Nombre) {
    a.HayVKTComun = true;
    a.Servicios.CrearFichero900 = [Codigo, Nombre](int n) -> std::unique_ptr<db::TTablaMemoria> {
        if (n != 919) return nullptr;
        auto t = CrearTablaMemoria(QString(), "I_TIP*,I_COD*,S50_NOM,I_PRO");
        t->Open();
        t->AnadirFila({1, Codigo, Nombre, Codigo});
        return t;
    };
}

}  // namespace vkt::test
