/*
 * Keeps the print state of a quotation for the whole process, clears it, loads it from data file
 * 40 and builds the mailed document's name.
 */
#include "printing/PresupuestoDatos.h"

#include <utility>

#include "app/Aplicacion.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "printing/CabeceraImpresion.h"
#include "rules/ParametrosActual.h"

namespace vkt {

TDatosImpresionPresupuesto& DatosPresupuesto() {
    static TDatosImpresionPresupuesto d;
    return d;
}

void LimpiarDatosPresupuesto() {
    TDatosImpresionPresupuesto& d = DatosPresupuesto();
    TDatosImpresionPresupuesto limpio;
    // The shared part is copied first so that LimpiarCabeceraImpresa decides what survives; the
    // proforma flag is not copied and returns to false.
    static_cast<TCabeceraImpresa&>(limpio) = d;
    LimpiarCabeceraImpresa(limpio);
    d = std::move(limpio);
}

void LimpiarLineaPresupuesto() { LimpiarLineaActual(DatosPresupuesto()); }

void LeerDatosPresupuesto(int Ano, int Codigo) {
    TDatosImpresionPresupuesto& d = DatosPresupuesto();
    // The quotation's record stays the last read of its file.
    if (LeerCabeceraImpresa(40, Ano, Codigo, d))
        d.ProformaPresupuesto = cabecera::Texto(40, "PROFOR") == QLatin1String("*");
}

// With prefix X, quotation 123 of 2024 gives "X_2024-00000123".
QString NombreCorreoPresupuesto(int Ano, int Codigo) {
    return AplicacionObligatoria().BDatos + QLatin1Char('_') + QString::number(Ano) + QLatin1Char('-') +
           FiltrarCaracteres(QString::number(Codigo), 3, 8);
}

}  // namespace vkt
