#pragma once
// User 7 of a common database whose rights table (data file 45013) takes away
// the save right on the given data files of this program.
#include <initializer_list>
#include <memory>

#include "comun/EmpresaPrueba.h"

namespace vkt::test {

inline const QString kAvisoSinGrabar =
    QStringLiteral("No tiene permiso para grabar en este fichero / Consulte con el administrador del sistema");

inline void QuitarDerechoDeGrabar(db::TConexion& comun, std::initializer_list<int> ficheros) {
    comun.Ejecutar("DELETE FROM COM013");
    for (int fichero : ficheros)
        comun.Ejecutar("INSERT INTO COM013 (USU, PRO, FIC, GRA, BOR) VALUES (?, ?, ?, ?, ?)", {7, "VKTGES", fichero, "*", ""});
}

inline std::shared_ptr<db::TConexion> SinDerechoDeGrabar(EmpresaPrueba& empresa, std::initializer_list<int> ficheros) {
    using T = db::TipoDato;
    empresa.App->HayVKTComun = true;
    empresa.App->NumeroUsuario = 7;
    auto comun = empresa.CrearOtraAplicacion(45, "COM");
    empresa.CrearTablaOtra(45, 13,
                           {Columna("USU", T::Entero, 0, 1), Columna("PRO", T::Texto, 6, 2), Columna("FIC", T::Entero, 0, 3),
                            Columna("GRA", T::Texto, 1), Columna("BOR", T::Texto, 1)});
    QuitarDerechoDeGrabar(*comun, ficheros);
    return comun;
}

}  // namespace vkt::test
