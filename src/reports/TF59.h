#pragma once
// TF59, "Representantes" (option 59): the sales representatives (data file
// 21) and, when the company works with commission by conditions, the
// commission conditions of each one (data file 108, detail bar) in a panel
// under them. With commission per document the window is narrow and shows
// only code, name and percentage.
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QGroupBox;

namespace vkt {

class TBarra;
class TTabla;

class TF59 : public TFormulario {
public:
    explicit TF59(QWidget* padre = nullptr);
    ~TF59() override;

    static const std::vector<CampoFormulario>& Campos();

    // Before the article search: only active articles are offered.
    void ProductoPulsaBoton();
    // An inactive article is kept only when the user says so.
    void ProductoSalidaconCambio();

    TBarra* Barra1 = nullptr;
    TBarra* Barra2 = nullptr;
    TTabla* Tabla1 = nullptr;
    TTabla* Tabla2 = nullptr;
    QGroupBox* TableroCondiciones = nullptr;
    CamposCreados Controles;

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace vkt
