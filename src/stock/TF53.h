#pragma once
// TF53 "Listado de Entradas / Salidas de Almacén" (option 53): the lines of
// the warehouse entries (data file 56) or exits (data file 58), by movement,
// by product or by warehouse, to screen, printer, PDF, spreadsheet or e-mail.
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

class TF53 : public TFormulario {
public:
    explicit TF53(QWidget* padre = nullptr);
    ~TF53() override;
    static const std::vector<CampoFormulario>& Campos();
    void Barra1Funcion(int Funcion);
    void InformeChequeoCabecera(int NumeroCabecera, bool& SiImprime);
    void InformeListaLinea(report::TCelda& Sender, QString& Value);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *Tipo = nullptr, *Clasificacion = nullptr, *FechaInicial = nullptr, *FechaFinal = nullptr;
    TEntradaConsulta *Producto = nullptr, *Almacen = nullptr;
    // Entries and exits by movement (1, 2), by product (3, 4), by warehouse (5, 6).
    std::array<std::unique_ptr<TInforme>, 6> Informes;
    TInforme* InformeTratar = nullptr;
    int ClaseTratar = 1;  // classification of the current run
    bool SiExcel = false;
    QString Descripcion;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = false;
};

}  // namespace vkt
