#pragma once
// TF172, "Listado de Productos" (option 172): articles with their stock over
// the warehouses and the units sold to customers in up to five years, on
// delivery notes or invoices; gathered in the work table "FicTemporalP172"
// and listed as "Informe de Ventas Interanual por Artículos".
#include <QString>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "platform/report/Salida.h"

namespace vkt {

class TBarra;
class TEntrada;
class TInforme;
namespace db {
class TTablaMemoria;
}

inline constexpr const char* kEspecificacion172 =
    "I_COD*,S50_NOM,R_EXI,I_MAR,I_FAM,I_SUBFAM,S20_REF,S14_BAR,R_ANO1,R_ANO2,R_ANO3,R_ANO4,R_ANO5";

// The design of the listing's columns.
QStringList CabeceraListadoProductos();
// The double header over the year columns for NAnos years.
QString TextoDobleCabeceraAnos(int NAnos);

class TF172 : public TFormulario {
public:
    explicit TF172(QWidget* padre = nullptr);
    ~TF172() override;
    static const std::vector<CampoFormulario>& Campos();

    void FormActivate();
    void Barra1Funcion(int Funcion);
    // The non-zero years of Ano1 to Ano5 in entry order.
    std::vector<int> AnosListado() const;
    // Fills the work table; false when the user cancelled.
    bool GenerarDatosListado(db::TTablaMemoria& Tabla, const std::vector<int>& Anos);
    // Runs the listing to output 1 to 5; false when nothing was listed.
    bool Listar(report::Salida Salida);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *Marca = nullptr, *Familia = nullptr, *Subfamilia = nullptr, *Almacen = nullptr, *Agrupado = nullptr,
             *Ordenacion = nullptr, *NoExistenciasCero = nullptr, *SoloNegativas = nullptr, *Incluir = nullptr,
             *CalcularSobre = nullptr;
    TEntrada* Ano[5] = {};
    std::unique_ptr<TInforme> Informe1;
    bool SiExcel = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = true;
};

}  // namespace vkt
