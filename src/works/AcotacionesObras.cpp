/*
 * Builds reusable filter rows for listings on works: a date range, a work, and a chapter with its
 * subchapter. Callers pass the height of each lookup row, and the rows are returned by value, so
 * they can be joined into a form's own table.
 */
#include "works/AcotacionesObras.h"

#include "reporting/FormularioListado.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// A lookup on Fichero that bounds by whatever code is typed.
ConsultaCampo ConsultaLibre(int Fichero, const char* Mostrado, const char* Columnas) {
    return ConsultaCampo{Fichero, Mostrado, Columnas, false, true};
}

}  // namespace

// Both dates sit at the fixed height 22, so other rows need a larger Y.
std::vector<CampoFormulario> FilasPeriodoObra() {
    return {C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 90),
            C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(250, 22, 90, 20)};
}

CampoFormulario FilaAcotacion(const char* Nombre, const char* Titulo, int Longitud, int Ancho, int Y, int Fichero,
                              const char* Mostrado, const char* Columnas) {
    return C{Nombre, "", 0, kPaginaAcotacion, TeEdit, Entero, Longitud, Titulo, 0, false,
             ConsultaLibre(Fichero, Mostrado, Columnas)}
        .EnPunto(10, Y, Ancho, 90)
        .ConSalida(280);
}

CampoFormulario FilaObra(int Y) {
    return FilaAcotacion("Obra", "Obra", 8, 70, Y, 64, "NOM", "COD(80),NOM(300),NOM_10_CLI(250/Cliente)");
}

std::vector<CampoFormulario> FilasCapituloObra(int Y) {
    // The subchapter lookup refers to the chapter field by its name, so the two strings must
    // match. It sits 26 lower: with Y at 74 it lands at 100.
    return {FilaAcotacion("Capitulo", "Capítulo", 5, 60, Y, 62, "DES", "COD(80),DES(300)"),
            C{"SubCapitulo", "", 0, kPaginaAcotacion, TeEdit, Entero, 5, "Subcapítulo", 0, false,
              ConsultaCampo{63, "DES", "COD(80),DES(300)", false, true, "Capitulo", "CAP,COD"}}
                .EnPunto(10, Y + 26, 60, 90)
                .ConSalida(280)};
}

}  // namespace vkt
