#pragma once
// TF116 "Listado de Venta de Ticket detallado": the lines of the till
// tickets (data file 408) grouped by ticket, by customer or by product, with
// quantities and line amounts subtotalled per group and totalled at the end.
// Grouped by ticket, a group is one whole ticket key (shop, year, series and
// number): two tickets of one number in two series never share a heading.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF116 : public TFormularioListado {
public:
    explicit TF116(QWidget* padre = nullptr);
    ~TF116() override;
    static const std::vector<CampoFormulario>& Campos(bool MultiTienda);

    void FamiliaSalidaconCambio();
    void InformeChequeoCabecera1(int NumeroCabecera, bool& SiImprime);
    void InformeChequeoLinea(bool& SiImprime);
    void InformeListaLinea(report::TCelda& Sender, QString& Value);

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *Agrupado = nullptr, *Ordenado = nullptr;
    TEntradaConsulta *Tienda = nullptr, *Serie = nullptr, *Producto = nullptr, *Cliente = nullptr, *Familia = nullptr,
                     *Subfamilia = nullptr, *Marca = nullptr;
    QString Documento, NomCli;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    void CalcularDocumento();
    void CalcularNombre();
};

}  // namespace vkt
