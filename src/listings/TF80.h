#pragma once
// TF80 "Informe Ventas por Producto/Cliente" (see TF76.h).
#include "listings/TF76.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF80 : public TFormularioMargenes {
public:
    explicit TF80(QWidget* padre = nullptr);
    ~TF80() override;
    static const std::vector<CampoFormulario>& Campos();
    void ListaLinea(report::TCelda& Sender, QString& Valor);
    // Fills the work table (of kEspecificacion) from the sales lines of the
    // selection; false when cancelled.
    bool Llenar(db::TTablaMemoria& Tabla);
    static constexpr const char* kEspecificacion =
        "I_ART*,I_CLI*,R_UNIVTA,R_PREVTA,R_IMPVTA,R_IMPCOS,R_PRECOS,R_IMPMAR,R_PORBEN,I_FAM,I_SUB";
    TEntradaConsulta* Cliente = nullptr;

protected:
    void Listado(int Funcion) override;
};

}  // namespace vkt
