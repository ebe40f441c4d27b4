#include "works/AcotacionesObras.h"

#include "reporting/FormularioListado.h"

namespace vkt {

namespace {

using C = CampoFormulario;

}  // namespace

ConsultaCampo ConsultaLibre(int Fichero, const char* Mostrado, const char* Columnas) {
    return ConsultaCampo{Fichero, Mostrado, Columnas, false, true};
}

std::vector<CampoFormulario> FilasPeriodoObra() {
    return {C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 90),
            C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(250, 22, 90, 20)};
}

CampoFormulario FilaObra(int Y) {
    return C{"Obra", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Obra", 0, false,
             ConsultaLibre(64, "NOM", "COD(80),NOM(300),NOM_10_CLI(250/Cliente)")}
        .EnPunto(10, Y, 70, 90)
        .ConSalida(280);
}

std::vector<CampoFormulario> FilasCapituloObra(int Y) {
    return {C{"Capitulo", "", 0, kPaginaAcotacion, TeEdit, Entero, 5, "Capítulo", 0, false,
              ConsultaLibre(62, "DES", "COD(80),DES(300)")}
                .EnPunto(10, Y, 60, 90)
                .ConSalida(280),
            C{"SubCapitulo", "", 0, kPaginaAcotacion, TeEdit, Entero, 5, "Subcapítulo", 0, false,
              ConsultaCampo{63, "DES", "COD(80),DES(300)", false, true, "Capitulo", "CAP,COD"}}
                .EnPunto(10, Y + 26, 60, 90)
                .ConSalida(280)};
}

}  // namespace vkt
