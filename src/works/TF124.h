#pragma once
// TF124 "Generar Reparto de dia" (option 124): the day's deliveries of one
// route and deliverer generated from the standing weekly schedule, deleted
// again while none is on a delivery note, and the route notes printed. The
// grid lists the routes and deliverers already generated for the date.
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "works/RepartoDia.h"

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TTabla;
namespace db {
class TTablaMemoria;
}

class TF124 : public TFormulario {
public:
    explicit TF124(QWidget* padre = nullptr);
    ~TF124() override;

    static const std::vector<CampoFormulario>& Campos();

    // Function keys: 1 generate, 2 delete, 3 new, 5 print the route notes.
    void Barra1Funcion(int Funcion);
    // The grid of the day in Fecha, from data file 107.
    void CargarRepartosFecha();
    DiaReparto Dia() const;

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    TEntradaConsulta *Ruta = nullptr, *Repartidor = nullptr;
    TEntrada *Fecha = nullptr, *ImprimirNotas = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicTemp_124;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Generar();
    void Borrar();
    void Nuevo();
    void Imprimir();
    void LeerFilaGrid();
    bool PrimerPaso = true;
};

}  // namespace vkt
