#pragma once
// TF82, "Retención de Albaranes" (option 82): the sales delivery notes not yet
// invoiced, loaded by customer, dates, work, series and state into the
// workstation's list (data file 94), marked or released one by one or all at
// once, and the marks written into the notes' RETE, which keeps a retained
// note out of invoicing.
#include <QString>
#include <QStringList>
#include <vector>

#include "banking/Agrupacion.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QPushButton;

namespace vkt {

class TBarra;
class TTabla;
namespace db {
class TTablaMemoria;
}

// The filters of a load; Estado 1 all, 2 retained, 3 not retained.
struct FiltroRetencion {
    QString Serie;
    int FechaInicial = 0, FechaFinal = 0, Cliente = 0, Obra = 0, Estado = 1;
};

// Fills Lista (emptied first) with the matching notes in key order; Avance
// gets each note's text and stops the load when it answers true.
void CargarAlbaranesRetencion(db::TTablaMemoria& Lista, const FiltroRetencion& Filtro,
                              const std::function<bool(const QString&)>& Avance = {});
// Writes each row's mark into its note, in one transaction: a note missing is
// skipped; a note invoiced meanwhile is not retained and is named in the
// result ("2026.A.7"). Releasing is written whatever the note's state.
QStringList GuardarRetencion(db::TTablaMemoria& Lista, const std::function<void(const QString&)>& Avance = {});
// Switches the mark of row Lin; the marks of every row.
void CambiarRetencion(db::TTablaMemoria& Lista, int Lin);
void InvertirRetencion(db::TTablaMemoria& Lista);

class TF82 : public TFormulario {
public:
    explicit TF82(QWidget* padre = nullptr);
    ~TF82() override;
    static const std::vector<CampoFormulario>& Campos();
    static constexpr const char* kEspecificacion = "I_LIN*,I_ANO,S5_SER,I_COD,I_FEC,I_CLI,R_TOT,I_OBR,S1_INCLU";

    void Barra1Funcion(int Funcion);
    void Barra1DespuesdeLeer();
    void BitBtn1Click();
    void CargarAlbaranes();
    void Guardar();
    void Inicializar();
    void ObraFiltroSalidaconCambio();

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    QPushButton* BotonGrafico1 = nullptr;
    CamposCreados Controles;
    db::TTablaMemoria* FicTemporal = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TEntrada* E(const char* n) const { return Controles[QString::fromLatin1(n)]; }
    bool PrimerPaso = true;
    TablaTrabajo trabajo_{QStringLiteral("Retencion94"), kEspecificacion};
};

}  // namespace vkt
