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

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TInforme;
namespace db {
class TTablaMemoria;
}
namespace report {
struct TCelda;
}

class TF63 : public TFormulario {
public:
    explicit TF63(QWidget* padre = nullptr);
    ~TF63() override;
    static const char* const kEspecificacion;
    static const std::vector<CampoFormulario>& Campos();
    // The first rows of the due-date listings of collections and payments
    // (TF64 shares them): the state, grouping and order options and, in
    // the range box, the series and the invoice dates.
    static std::vector<CampoFormulario> FilasVencimientos();

    // The listing for output kind Funcion (1 to 5); other codes do nothing.
    void Barra1Funcion(int Funcion);
    // Fills FicListado from the three sources; false when cancelled.
    bool LeerVencimientos();
    void InformeListaLinea(report::TCelda& Sender, QString& Valor);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *Estado = nullptr, *Agrupado = nullptr, *Ordenacion = nullptr;
    TEntrada *FechaFacturaInicial = nullptr, *FechaFacturaFinal = nullptr, *FechaAlbaranInicial = nullptr,
             *FechaAlbaranFinal = nullptr, *FechaInicial = nullptr, *FechaFinal = nullptr, *CobroInicial = nullptr,
             *CobroFinal = nullptr;
    TEntradaConsulta *Serie = nullptr, *Cliente = nullptr, *TipoFormaPago = nullptr, *Banco = nullptr;
    // Informe1 to Informe8 (index 0 to 7).
    std::array<std::unique_ptr<TInforme>, 8> Informes;
    TInforme* InformeTratar = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicListado;
    bool NoSeguir = false;
    bool SiExcel = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = true;
};

// The header line of a single selection: the code, ".", and the NOM of its
// record in data file Fichero; empty for no selection.
QString LineaSeleccionLote(int Fichero, const QVariant& Codigo);

}  // namespace vkt
