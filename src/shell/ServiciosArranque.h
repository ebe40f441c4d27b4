#pragma once
// What the start-up of the main form needs from the business rules and the
// ribbon, which live in higher libraries: they fill these hooks at start-up
// (main.cpp) or in the tests. An empty hook is a step that does nothing, with
// the switches of an empty parameter record (all off).
#include <QString>
#include <functional>

namespace vkt {

class TAplicacion;

// The switches of the program parameters that decide which options the
// start-up removes, and the till window opened at once.
struct InterruptoresPrograma {
    bool SIRepresentantes = false;
    bool SiMultialmacen = false;
    bool SiUtilizacionTPV = false;
    bool SiMultiTienda = false;
    bool SiUtilizacionTarjetaFidelizacion = false;
    bool SiVales = false;
    bool SiTiendaOnline = false;
    bool SiPanaderias = false;
    bool SiFacturasComerciales = false;
    bool SiTransporte = false;
    bool SiTrazabilidad = false;
    bool SiIgualas = false;
    bool SiRiesgos = false;
    bool SiAnalitica = false;
    bool SIImpresoPorSerie = false;
    bool DirectoTPV = false;
};

struct ServiciosArranque {
    // Loads the program parameters of the open company and answers their
    // switches; an error it raises fails the start-up.
    std::function<InterruptoresPrograma(TAplicacion&)> CargarParametrosPrograma;
    // Refreshes the VAT and surcharge rates in force today.
    std::function<void(TAplicacion&)> ActualizarIVAVigente;
    // Whether the companion accounting application is installed.
    std::function<bool(TAplicacion&)> ContabilidadInstalada;
    // Builds the ribbon of the main window (ribbon mode) with the number of
    // company databases of the program.
    std::function<void(TAplicacion&, int NumeroBD)> ConstruirRibbon;
};

// The hooks of the process (one main form).
ServiciosArranque& ServiciosDeArranque();

}  // namespace vkt
