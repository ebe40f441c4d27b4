#pragma once
// Tells the recording backend the named components of every report of a
// built-in model file, as "texto:EtiFecha", "memo:MemoPie", "jpeg:Logo",
// "banda:BandaPie" ..., so that a label a layout writes and its model lacks
// is reported as on the real page.
#include <QString>

#include "platform/report/Modelo.h"
#include "reporting/EjecutorModelos.h"

namespace vkt::test {

inline void ConocerElementosModelo(TMotorModelosGrabacion& Motor, const QString& Fichero) {
    const report::TProyectoModelos p = report::LeerProyectoModelos(Fichero);
    for (const report::TInformeModelo& i : p.Informes)
        for (const report::TPagina& pagina : i.Paginas)
            for (const report::TElemento& e : pagina.Elementos) {
                if (e.Nombre.isEmpty()) continue;
                const char* tipo = e.Tipo == report::TipoElemento::Texto     ? "texto:"
                                   : e.Tipo == report::TipoElemento::Memo    ? "memo:"
                                   : e.Tipo == report::TipoElemento::Seccion ? "banda:"
                                   : e.Tipo == report::TipoElemento::Caja    ? "caja:"
                                   : e.Tipo == report::TipoElemento::Imagen  ? (e.Jpeg ? "jpeg:" : "imagen:")
                                   : e.Alto == 0                             ? "lineah:"
                                                                             : "lineav:";
                Motor.Elementos << QString::fromLatin1(tipo) + e.Nombre;
            }
}

}  // namespace vkt::test
