#pragma once
// TF63 "Listado de vencimientos de Cobro" (option 63): the due dates of the
// customer receipts (and, with collections per delivery note, the collected
// receipts of delivery notes and the unpaid notes) gathered into a work
// table under the progress window and listed grouped by customer, payment
// type or bank, to the five outputs of the bar.
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "reporting/ListadoVencimientos.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}

class TF63 : public TListadoVencimientos {
public:
    explicit TF63(QWidget* padre = nullptr);
    ~TF63() override;
    static const char* const kEspecificacion;
    static const std::vector<CampoFormulario>& Campos();

    // The listing for output kind Funcion (1 to 5); other codes do nothing.
    void Barra1Funcion(int Funcion) override;
    // Fills FicListado from the three sources; false when cancelled.
    bool LeerVencimientos();
    void InformeListaLinea(report::TCelda& Sender, QString& Valor);

    TEntrada *FechaAlbaranInicial = nullptr, *FechaAlbaranFinal = nullptr, *CobroInicial = nullptr,
             *CobroFinal = nullptr;
    TEntradaConsulta *Cliente = nullptr, *TipoFormaPago = nullptr;
    // Informe1 to Informe8 (index 0 to 7).
    std::array<std::unique_ptr<TInforme>, 8> Informes;
    std::unique_ptr<db::TTablaMemoria> FicListado;
};

}  // namespace vkt
