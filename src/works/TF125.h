#pragma once
// TF125 "Modificación Reparto de dia" (option 125): the deliverer's real
// figures of one day, route and deliverer. The customers of the day are
// loaded into one list; a customer's articles with what was delivered and
// collected into another; each line saved or deleted goes straight into
// data file 107, never one already on a delivery note. A customer that was
// not on the day comes in through TF125A; F9 prints the customer's route note.
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "works/RepartoDia.h"

class QWidget;

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TTabla;
namespace db {
class TTablaMemoria;
}

class TF125 : public TFormulario {
public:
    explicit TF125(QWidget* padre = nullptr);
    ~TF125() override;

    static const std::vector<CampoFormulario>& Campos();

    // 1 save the line, 2 delete it, 3 new line, 5 new customer, 7 clear the
    // screen, 8 load the day, 9 print the route note.
    void Barra1Funcion(int Funcion);
    DiaReparto Dia() const;
    // The customer chosen in TF125A: selected when listed, else added.
    void NuevoClienteElegido(int Cliente);
    // Chooses a customer of the list and loads its articles.
    void ElegirCliente(int Cliente);
    // Puts the article line of the list on the entry fields.
    void ElegirArticulo(int Articulo);
    // Opens TF125A and answers the customer chosen (0 none); tests replace it.
    std::function<int()> PedirCliente;

    TBarra* Barra1 = nullptr;
    TTabla *TablaClientes = nullptr, *TablaArticulos = nullptr;
    QWidget* PanelDetalle = nullptr;
    CamposCreados Controles;
    TEntradaConsulta *RutaBusqueda = nullptr, *RepartidorBusqueda = nullptr, *Articulo = nullptr;
    TEntrada *FechaBusqueda = nullptr, *Cliente = nullptr, *NombreCliente = nullptr, *Entregado = nullptr,
             *Recogido = nullptr, *DescripcionArticulo = nullptr, *Albaran = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicBarraCli_125, FicBarra_125;
    int NuevoCliente = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Grabar();
    void Borrar();
    void NuevaLinea();
    void NuevoClienteF5();
    void Inicializar();
    void Cargar();
    void ImprimirNota();
    void CargarClientesReparto();
    void CargarArticulosCliente();
    void BusquedaCambiada();
    void ArticuloSalidaconCambio();
    void VaciarLineas();
    void Refrescar(TTabla* t, db::TTablaMemoria* d);
    bool PrimerPaso = true;
};

}  // namespace vkt
