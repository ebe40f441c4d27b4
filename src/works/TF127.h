#pragma once
// TF127 "Generación de Albaranes de Reparto" (option 127): the route run on a
// form. The user gives the period, the kind of customers (daily, weekly,
// fortnightly, monthly), perhaps one customer, and the year, series, first
// number and date of the notes; the notes are printed after the run when
// asked. The button and group keep their captions "Generar Facturas" and
// "Datos Factura A Generar".
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;

class TF127 : public TFormulario {
public:
    explicit TF127(QWidget* padre = nullptr);
    ~TF127() override;

    static const std::vector<CampoFormulario>& Campos();

    // Function 1: the checks, the run, the prints, the next free number.
    void Barra1Funcion(int Funcion);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *AlbaranesReparto = nullptr, *Ano = nullptr,
             *AlbaranInicial = nullptr, *FechaAlbaran = nullptr, *ImprimirAlbaran = nullptr;
    TEntradaConsulta *Cliente = nullptr, *Serie = nullptr;
    int NAlb = 0;
    std::vector<int> AlbImprimir;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void SerieSalidaconCambio();
    void AlbaranInicialSalidaconCambio();
    void FechaAlbaranSalidaconCambio();
    bool AlbaranExiste(int Numero) const;
    void ProponerNumero();
    bool PrimerPaso = true;
};

}  // namespace vkt
