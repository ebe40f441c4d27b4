#pragma once
// TF18 "Introducción de Pedidos de Proveedores": the purchase orders form. A
// master bar on the order headers (data file 23) keyed by year and number and
// a detail bar on the order lines (data file 24). Its own rules: the defaults
// of a new order, the month lock of purchase orders on save and delete, the
// supplier's order reference already used, the warning of a delivered order,
// the lines taking the header's date and supplier, and the bar's functions:
// print (by the program's version setting), search, previous and next.
#include <functional>

#include "purchases/DocumentoCompra.h"

namespace vkt {

class TFormularioDocumentos_2015;
class TInforme;

class TF18 : public TDocumentoCompra {
public:
    explicit TF18(QWidget* padre = nullptr);
    ~TF18() override;

    static const std::vector<CampoFormulario>& Campos();

    TEntrada *SuPedido = nullptr, *SuOferta = nullptr, *ModeloImpreso = nullptr, *Albaranado = nullptr,
             *FechaDetalle = nullptr, *ProveedorDetalle = nullptr;
    TEntradaConsulta* BusquedaPedidos = nullptr;  // hidden list of the orders (function 6)
    std::unique_ptr<TInforme> Informe1;           // the listing of the lines (older versions)

    bool Listado = false;  // print after the save under way
    QString Mail, Asunto;

    void FormActivate() override;
    // The defaults of a new document; a read one keeps what it stored. A new
    // document takes them even when another workstation has meanwhile stored
    // the number this form offered.
    void ValoresIniciales(bool Nuevo = false);
    void Barra1Nuevo();
    void Barra1DespuesdeLeer();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void Barra1AntesdeBorrar(bool& NoBorrar);
    void Barra1Funcion(int Funcion);
    void SuPedidoSalidaconCambio();
    void BusquedaPedidosExit();

    // Prints the stored order by the version setting (the output of F5).
    void ImprimirPedido(int Ano, int Codigo);

    // The output dialog; a test puts its own answer here.
    std::function<void(TFormularioDocumentos_2015&)> DialogoSalida;

private:
    void Imprimir5();
    bool avisadaVersion_ = false;
};

}  // namespace vkt
