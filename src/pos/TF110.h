#pragma once
// TF110, "Resumenes de Cierre" (option 110): the closing summaries the cash
// closings write (data file 415) with their collection lines (416) and
// income lines (417). The summary is read only; its lines are changed through
// their own bars, and a changed summary is marked for the accounting link to
// post again. A search over a shop and date, and steps to the previous and
// next summary across dates.
#include <map>
#include <memory>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}
class TBarra;
class TTabla;

class TF110 : public TFormulario {
public:
    explicit TF110(QWidget* padre = nullptr);
    ~TF110() override;
    static const std::vector<CampoFormulario>& Campos();

    void Barra1AntesdeLeer(bool& NoLeer);
    void Barra1PreguntasGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void Barra1Funcion(int Funcion);
    // Fills the search table with the summaries of the shop and date on
    // screen (either may be empty), numbered from 1.
    void BusquedaPulsaBoton();
    // Reads the summary of the search row chosen in Busqueda.
    void BusquedaExit();
    // Steps to the previous (Siguiente false) or next summary.
    void Paso(bool Siguiente);

    TBarra* Barra1 = nullptr;
    TBarra* Barra2 = nullptr;
    TBarra* Barra3 = nullptr;
    TTabla* Tabla0 = nullptr;
    TTabla* Tabla1 = nullptr;
    TTabla* Tabla2 = nullptr;
    CamposCreados Controles;
    db::TTablaMemoria* FicBusqueda = nullptr;
    int NFicBusqueda = 0;
    bool SiBusqueda = false;

    bool PrimerPaso = true;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void DatosCliente();
    void CerrarBusqueda();
    void Leer(int Tienda, int Fecha, int Codigo);
    // The stored lines of 416 and 417 of the summary on screen, by line
    // number, each as its values joined (MOD left out).
    std::map<int, QString> Lineas(int Fichero) const;
    std::map<int, QString> antes416_, antes417_;
};

}  // namespace vkt
