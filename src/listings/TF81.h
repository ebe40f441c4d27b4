#pragma once
// TF81 "Informe de Productos en Albaranes": the sales delivery-note lines
// whose description (or, with extended descriptions kept in memos, whose
// memo) holds a text, within a date range, a family and a customer.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF81 : public TFormularioListado {
public:
    explicit TF81(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    void ChequeoLinea(bool& SiImprime);
    void ListarLinea(report::TCelda& Sender, QString& Valor);

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *Descripcion = nullptr;
    TEntradaConsulta *Familia = nullptr, *Cliente = nullptr;
    QString Albaran;

protected:
    void Listado(int Funcion) override;

private:
    QString texto_;  // the text searched for in this run
    bool memo_ = false;
};

}  // namespace vkt
