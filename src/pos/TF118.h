#pragma once
// TF118 "Listado de Ventas Ticket - Desglose de Cobros": the till tickets
// (data file 407) with one row for each way each was paid, the voucher taken
// first and then the filled payment slots, gathered into the work table
// "FicTemp_118"; a ticket paid neither way (a return refunded with a
// voucher) has one row with the voucher it issued. A ticket's number, date,
// time, customer and total stand on its first row only, and its change on
// its first payment row only, so that the end totals "Total Venta",
// "Imp. Cobrado" and "Cambio" count each once.
#include "reporting/FormularioListado.h"

namespace vkt {

class TF118 : public TFormularioListado {
public:
    explicit TF118(QWidget* padre = nullptr);
    ~TF118() override;
    static const std::vector<CampoFormulario>& Campos(bool MultiTienda);
    static const char* const kEspecificacion;

    // The payment breakdown of the selected tickets into Tabla; false when
    // the progress window was cancelled.
    bool CalcularDatos(db::TTablaMemoria& Tabla);

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr;
    TEntradaConsulta *Serie = nullptr, *Cliente = nullptr, *Vendedor = nullptr, *Tienda = nullptr;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
