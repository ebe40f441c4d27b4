/*
 * Appends ready-made rows to a form's field list, so that two closing windows can show the same
 * fields in the same places. Each function only adds to the end of the vector it gets, and the
 * caller decides which sets to take and in what order. Screen places are fixed here, except the
 * first row and the group of the report's boxes, which the caller gives.
 */
#include "pos/CamposCierre.h"

namespace vkt {

namespace {
// These three numbers stay below kBloqueFocoDetallesCierre, which is 3; a higher one would move
// its fields behind the report's boxes in the Tab order.
constexpr int kBloqueCabecera = 0, kBloqueBilletes = 1, kBloqueMonedas = 2;
constexpr int kBloqueDetalles = kBloqueFocoDetallesCierre;
}  // namespace

void FilasCabeceraCierre(std::vector<CampoFormulario>& v) {
    using C = CampoFormulario;
    // The form may have put rows of its own in the vector already; the loop at the end gives the
    // focus block only to those from this position on.
    const std::size_t desde = v.size();
    v.push_back(C{"Tienda", "TIE", 1, 0, TeEdit, Entero, 3, "Punto de Venta", 1, true, {101, "DES", "COD,DES"}}.En(0, 8, 40, 110));
    v.push_back(C{"Fecha", "FEC", 1, 0, TeFechaCalendar, vkt::Fecha, 0, "Fecha Cierre", 2, true}.En(1, 8, 90, 110));
    v.push_back(C{"FechaApertura", "FECAPE", 1, 0, TeFechaCalendar, vkt::Fecha, 0, "Fecha apertura"}.En(2, 8, 90, 110));
    v.push_back(C{"ImporteEuros", "IMP", 1, 0, TeEdit, vkt::Importe, 10, "Importe Cierre"}.En(3, 8, 90, 110));
    v.push_back(C{"Observaciones", "OBS", 1, 0, TeEdit, Texto, 40, "Observaciones"}.En(4, 8, 250, 110));
    for (std::size_t i = desde; i < v.size(); ++i) v[i] = v[i].EnBloqueFoco(kBloqueCabecera);
}

void FilasDetallesCierre(std::vector<CampoFormulario>& v, int Fila, const char* Grupo) {
    using C = CampoFormulario;
    static const char* kDetalles[6][2] = {{"FormasPago", "Formas de Pago"},        {"Familias", "Familias"},
                                          {"Vendedores", "Vendedores"},            {"EspecificarSalidas", "Salidas de Caja"},
                                          {"EspecificarDevoluciones", "Devoluciones"}, {"EspecificarVales", "Vales"}};
    for (int i = 0; i < 6; ++i)
        v.push_back(C{kDetalles[i][0], "", 0, 0, TeCheck, Texto, 1, kDetalles[i][1]}.En(Fila + i, 16, 20, 120).EnGrupo(Grupo).EnBloqueFoco(kBloqueDetalles));
    // Unlike the boxes above, it gets no place, group or focus block, because it is hidden.
    v.push_back(C{"EspecificarEntradas", "", 0, 0, TeCheck, Texto, 1, "Entradas en Caja"}.Con(McOculto));
}

void FilasRecuentoCierre(std::vector<CampoFormulario>& v) {
    using C = CampoFormulario;
    v.push_back(C{"EtiDesglose", "", 0, 0, TeEtiqueta, Texto, 0, " Desglose de Monedas y Billetes"}.En(0, 400, 280).EnGrupo("GrupoMonedas"));
    static const char* kE[9] = {"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9"};
    static const char* kTE[9] = {"500 €", "200 €", "100 €", "50 €", "20 €", "10 €", "5 €", "2 €", "1 €"};
    // Field E1 is the 500 € note on row 1 and E9 the 1 € coin on row 9; names and captions are
    // matched by position, so both tables must keep the same order.
    for (int i = 0; i < 9; ++i)
        v.push_back(C{kE[i], kE[i], 1, 0, TeEdit, Entero, 5, kTE[i]}.En(1 + i, 408, 50, 60).EnGrupo("GrupoMonedas").EnBloqueFoco(kBloqueBilletes));
    static const char* kC[6] = {"C1", "C2", "C3", "C4", "C5", "C6"};
    static const char* kTC[6] = {"50 Cents.", "20 Cents.", "10 Cents.", "5 Cents.", "2 Cents.", "1 Cents."};
    for (int i = 0; i < 6; ++i)
        v.push_back(C{kC[i], kC[i], 1, 0, TeEdit, Entero, 5, kTC[i]}.En(1 + i, 540, 50, 75).EnGrupo("GrupoMonedas").EnBloqueFoco(kBloqueMonedas));
}

}  // namespace vkt
