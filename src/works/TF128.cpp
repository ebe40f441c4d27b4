/*
 * Builds one report in the constructor and, on each request, narrows it by the two fields and
 * lists it by customer and then article. The base class provides the window, its buttons and the
 * report list, while Listado supplies the filter and the order.
 */
#include "works/TF128.h"

#include "controls/EntradaConsulta.h"
#include "reporting/Informe.h"

namespace vkt {

namespace {
using C = CampoFormulario;
}

const std::vector<CampoFormulario>& TF128::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Cliente", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Cliente", 0, false, {10, "NOM", "COD,NOM,NOMCOM,NIF"}}
            .EnPunto(10, 22, 70, 90)
            .ConSalida(250),
        C{"Articulo", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Artículo", 0, false, {9, "NOM", "COD,NOM"}}
            .EnPunto(10, 48, 70, 90)
            .ConSalida(250),
    };
    return t;
}

TF128::TF128(QWidget* padre)
    : TFormularioListado(padre, 128, QStringLiteral("Listado de Reparto del clientes"), 480, Campos(),
                         {{"Seleccion", "Selección Individual", kPaginaSeleccion, 82}},
                         BotonesListado("Listado por Pantalla", "Listado por Impresora")) {
    Cliente = Controles.Consulta("Cliente");
    Articulo = Controles.Consulta("Articulo");
    // This is the first report created, which Listado takes as Informes[0]; one added before it
    // would shift that index.
    NuevoInforme(106, QStringLiteral("Escandallo de Reparto de clientes"),
                 {"{1}1{3}1{4}CLI{5}Cliente{7}1{9}2{13}10{14}NOM", "{1}1{4}ART{5}Artículo{7}1{9}2{13}9{14}NOM",
                  "{1}1{4}LUN{5}Lunes{7}350{8}99{9}3", "{1}1{4}MAR{5}Martes{7}450{8}99{9}3",
                  "{1}1{4}MIE{5}Miércoles{7}550{8}99{9}3", "{1}1{4}JUE{5}Jueves{7}650{8}99{9}3",
                  "{1}1{4}VIE{5}Viernes{7}750{8}99{9}3", "{1}1{4}SAB{5}Sábado{7}850{8}99{9}3",
                  "{1}1{4}DOM{5}Domingo{7}950{8}99{9}3"});
}

void TF128::Listado(int Funcion) {
    TInforme& inf = Preparar(*Informes[0]);
    // A blank field reads as 0, which here stands for all customers, and likewise for all articles
    // in the next condition.
    CondicionNumero(inf.Filtrado, "CLI", "=", Cliente->Valor().toInt());
    CondicionNumero(inf.Filtrado, "ART", "=", Articulo->Valor().toInt());
    inf.Listar(Funcion, QStringLiteral("CLI,ART"));
}

}  // namespace vkt
