#pragma once
// TF04, "Tipos de IVA" (option 4): the VAT types, data file 4, each with up
// to three rate periods; a save checks the shape of the periods and keeps a
// copy of the period valid today for the grid.
#include <array>
#include <memory>

#include "masters/PiezasMaestros.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TInforme;
class TTabla;
namespace db {
class TTablaMemoria;
}

struct PeriodoIVA {
    int Inicio = 0, Fin = 0;  // yyyymmdd; 0 none / open-ended
    double IVA = 0, Recargo = 0;
    bool Tasado() const { return IVA != 0; }
};
using PeriodosIVA = std::array<PeriodoIVA, 3>;

class TF04 : public TFormulario {
public:
    explicit TF04(QWidget* padre = nullptr);
    ~TF04() override;

    static const std::vector<CampoFormulario>& Campos();
    // Whether the three periods may be saved.
    static bool PeriodosCorrectos(const PeriodosIVA& p);
    // The period valid on Hoy (the last that matches), 0..2; -1 none.
    static int PeriodoVigente(const PeriodosIVA& p, int Hoy);

    PeriodosIVA Periodos() const;
    // Day used for the copy of today's period (the workstation date by default).
    int Hoy = 0;

    // The work table of the list of types: one row per rated period of each
    // type (the first also carrying its code and name), a type without rated
    // periods one row with code and name; by code, or by name when the grid
    // is sorted by its name column.
    std::unique_ptr<db::TTablaMemoria> FilasListado();
    // The list of types to the output chosen (21 screen, 22 printer, 23 PDF,
    // 24 e-mail, 25 spreadsheet).
    void ListadoTipos(int Salida = 21);

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    std::unique_ptr<TInforme> Informe1;

private:
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void FechaSalidaconCambio(int n, bool Inicio);
};

}  // namespace vkt
