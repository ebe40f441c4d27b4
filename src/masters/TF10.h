#pragma once
// TF10, "Clientes" (option 10): the customers of the company, data file 10,
// with its delivery addresses (22) and special conditions (14) as detail
// bars, a notebook of pages that follow the module switches, the notice
// flags, the risk figures and the duplicate tax-id question.
#include <QTabWidget>

#include "masters/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TTabla;

// The module switches that shape the form (read from the parameters).
struct ModulosClientes {
    bool Facturae = false, Panaderias = false, Igualas = false, Historico = false;
    bool Riesgos = false, Representantes = false, TPV = false;
};

class TF10 : public TFormulario {
public:
    explicit TF10(QWidget* padre = nullptr);
    explicit TF10(const ModulosClientes& Modulos, QWidget* padre = nullptr);

    // The field table of the form.
    static const std::vector<CampoFormulario>& Campos();

    // Page logic: selects page Pagina, or the page the skip rules give when
    // it is hidden, and remembers it in PaginaAnt.
    void Barra1Cuaderno(QObject* Sender, int Pagina);
    // The page that asking for Pagina lands on, after page Anterior.
    static int PaginaSaltada(int Pagina, int Anterior, const ModulosClientes& m, bool Face);
    // Available risk: Riesgo minus Utilizado rounded, 0 when used exceeds it.
    static double RiesgoDisponible(double Riesgo, double Utilizado);
    // The notice flags as five ticks, and back ("*" ticked, "-" not).
    static std::array<bool, 5> RepartirAvisos(const QString& Avi);
    static QString ComponerAvisos(const std::array<bool, 5>& Marcas);
    // Active (1), inactive (2) or all (3) customers in the list.
    void FiltrarActivos(int Tipo);
    int FiltroActual() const { return filtro; }

    TBarra* Barra1 = nullptr;
    TBarra* Barra2 = nullptr;  // special conditions, data file 14
    TBarra* Barra3 = nullptr;  // delivery addresses, data file 22
    QTabWidget* Cuaderno = nullptr;
    CamposCreados Controles;
    ModulosClientes Modulos;
    int PaginaAnt = 0;
    bool Listado = false;
    double RiesgoUtilizado = 0;

private:
    void Construir();
    void Barra1DespuesdeLeer();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1Nuevo();
    void NIFSalidaconCambio();
    void NombreSalidaconCambio();
    void ImporteRiesgoSalidaconCambio();
    void FechasRiesgoSalidaconCambio(bool Inicio);
    void CalcularRiesgo();
    void AplicarFacturae();
    int filtro = 1;
    bool PrimerPaso = false;

protected:
    // First activation: the list starts with the active records.
    void showEvent(QShowEvent* e) override;
};

}  // namespace vkt
