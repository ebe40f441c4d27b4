#pragma once
// TF86 "Listado de  Traspaso entre Almacenes" (option 86): the lines of the
// transfers between warehouses (data file 34), by transfer or by product with
// the names of both warehouses on every line.
#include <array>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TInforme;
namespace report {
struct TCelda;
}

class TF86 : public TFormulario {
public:
    explicit TF86(QWidget* padre = nullptr);
    ~TF86() override;
    static const std::vector<CampoFormulario>& Campos();
    void Barra1Funcion(int Funcion);
    void InformeChequeoCabecera1(int NumeroCabecera, bool& SiImprime);
    void InformeChequeoLinea(bool& SiImprime);
    void InformeListaLinea(report::TCelda& Sender, QString& Value);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *Clasificacion = nullptr, *FechaInicial = nullptr, *FechaFinal = nullptr;
    TEntradaConsulta *AlmacenOrigen = nullptr, *AlmacenDestino = nullptr, *Producto = nullptr;
    std::unique_ptr<TInforme> Informe1, Informe2;  // by transfer, by product
    TInforme* InformeTratar = nullptr;
    bool SiExcel = false;
    QString Descripcion, Origen, Destino;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = false;
};

}  // namespace vkt
