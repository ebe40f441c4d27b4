#pragma once
// TF158, "Modelos de Impresos" (option 158): the print-model records of data
// file 124. Which pages and options the form shows follows the model chosen
// and the options its layout file declares (LeerCodigoModeloRave).
#include <QHash>
#include <QStringList>
#include <vector>

#include "controls/Entrada.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QGroupBox;
class QTabWidget;

namespace vkt {

class TBarra;
class TImagen;
class TMemoria;

class TF158 : public TFormulario {
public:
    explicit TF158(QWidget* padre = nullptr);

    static const std::vector<CampoFormulario>& Campos();
    // The pages: 0 "Datos Generales", 1 "Impresión", 2 "Otras configuraciones", 3 "Presupuestos".
    enum { HojaDatos = 0, HojaImpresion = 1, HojaFondos = 2, HojaCarta = 3 };
    bool PaginaVisible(int Pagina) const;

    void ModeloImpresionChange();
    void NumeroImpresoSalidaconCambio();
    void Barra1DespuesdeLeer();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void PrepararPestanas();

    TBarra* Barra1 = nullptr;
    QTabWidget* Cuaderno = nullptr;
    QGroupBox *GrupoLogo = nullptr, *GrupoFondosPreimpresos = nullptr;
    TImagen *ImagenLogo = nullptr, *ImagenFirmaPrespuesto = nullptr;
    std::vector<TImagen*> Fondos;  // MFONPRE, MFONPED, MFONALB, MFONFAC, MFONPEDC
    CamposCreados Controles;
    bool PrimeraPasada = true;
    bool SiPreimpreso = false, SiPresupuestoFoto = false, SiPresupuestoCarta = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MostrarOpcionesModelo(int n);
    void MostrarPagina(int Pagina, bool Visible);
};

// Option 158 in the table of forms by number.
void RegistrarFormularioModelosImpreso();

}  // namespace vkt
