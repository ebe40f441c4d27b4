#pragma once
// TF13, "Introducción Series" (option 13): the document series, data file
// 15, with the layout that follows the series type and the clearing on save
// of the fields that do not apply to it.
#include <memory>

#include "masters/PiezasMaestros.h"
#include "recordbar/Formularios.h"

class QTabWidget;
class QWidget;

namespace vkt {

class TBarra;
class TInforme;

struct ModulosSeries {
    bool Contabilidad = false;      // the companion accounting application
    bool Analitica = false;         // SiAnalitica
    bool CobrosPorAlbaranes = false;
    bool TPV = false;               // SiUtilizacionTPV
    bool ImpresoPorSerie = false;   // SIImpresoPorSerie
    bool CriterioCaja = false;      // SiCriteriodeCaja
    int ModeloImpreso = 0;
};

// What the series-type layout shows for a type.
struct DisposicionSerie {
    bool SerieFacturacion = false, TipoFacturas = false, Contabilidad = false, Analitica = false;
    bool SubcuentaIngresos = false;
    bool TipoFacturasACero = false;  // the invoice type is reset to 0
};

class TF13 : public TFormulario {
public:
    explicit TF13(QWidget* padre = nullptr);
    explicit TF13(const ModulosSeries& Modulos, QWidget* padre = nullptr);
    ~TF13() override;

    static const std::vector<CampoFormulario>& Campos();
    static DisposicionSerie Disposicion(int Tipo, const ModulosSeries& m);
    // The fields a save of type Tipo clears (and with TIPFAC the flag MOD340).
    struct Limpieza {
        bool SerieFacturacion, TipoFacturas, TipoRetencion, PorcentajeRetencion, Modelo340;
    };
    static Limpieza LimpiezaGrabacion(int Tipo, int TipoFactura);

    void TipoSerieSalidaconCambio();
    void TipoFacturasSalidaconCambio();
    void SerieFacturacionSalidaconCambio();

    TBarra* Barra1 = nullptr;
    QWidget* PanelRetencion = nullptr;
    QTabWidget* Panel = nullptr;
    QWidget* Lado = nullptr;  // the panels beside the grid
    CamposCreados Controles;
    ModulosSeries Modulos;
    std::unique_ptr<TInforme> Informe1;  // the listing "Series"

private:
    void Barra1AntesdeGrabar();
};

}  // namespace vkt
