#pragma once
// TF151 "infome de Clientes Fidelizados" (option 151): the club's
// cardholders chosen by age, birthday, sex and their purchases at the till
// (none since a date, or a total in a period, of a family or subfamily),
// listed in one of four designs; function 8 writes the spreadsheet for
// text-message campaigns, with the first surname.
#include <array>
#include <memory>

#include "pos/TF150A.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TInforme;
namespace db {
class TTablaMemoria;
}

inline constexpr const char* kDefinicionClientesFidelizados =
    "I_COD*,S13_TAR,S70_NOM,S40_DIR,I_POS,S40_POB,S40_PRO,S20_TELFIJ,S20_TELMOV,S150_MAIL,I_NAC,R_IMP,S20_APE1";

// The listing kind: 1 no purchases since a date, 2 purchases in a period,
// 3 every cardholder, 4 (function 8) the text-message spreadsheet.
int TipoClientesFidelizados(const CriteriosClub& c, int Funcion);

// The cardholders of kind Tipo into FicTemp (open, of the definition above),
// one row each keyed by cardholder. Sexo of the criteria is that of the
// cardholders' file (0 any). True when Progreso stopped it.
bool CargarClientesFidelizados(db::TTablaMemoria& FicTemp, const CriteriosClub& c, int Tipo,
                               const ProgresoCarga& Progreso);

// The header lines of the criteria (at most four).
QStringList LineasClientesFidelizados(const CriteriosClub& c);

class TF151 : public TFormulario {
public:
    explicit TF151(QWidget* padre = nullptr);
    ~TF151() override;
    static const std::vector<CampoFormulario>& Campos();

    // The criteria typed; the sex option (1 all, 2 man, 3 woman) as the
    // cardholders' file holds it.
    CriteriosClub Criterios() const;
    void Barra1Funcion(int Funcion);
    // "Sin Compras desde" and the purchase criteria exclude each other.
    void ComprobarCompras(const char* Campo);
    void ComprobarUltimaCompra();

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    std::array<std::unique_ptr<TInforme>, 4> Informes;
    TInforme* InformeTratar = nullptr;
    bool NoSeguir = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = true;
};

}  // namespace vkt
