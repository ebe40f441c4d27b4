#pragma once
// TF146 "Listado de retenciones": the issued or received invoices of a
// period that carry a withholding, one row per invoice, grouped by
// withholding type with the withheld base, the withheld amount and the
// invoice total summed per type and over the listing.
#include <QString>
#include <vector>

#include "reports/ListadoFacturasTerceros.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}

class TF146 : public TListadoFacturasTerceros {
public:
    explicit TF146(QWidget* padre = nullptr);
    ~TF146() override;
    static const std::vector<CampoFormulario>& Campos();

    // The withholding types of an option table as a list offers them: the
    // codes 1 to 24 with a text, in code order, each with its code.
    struct Retencion {
        int Codigo;
        QString Texto;
    };
    static std::vector<Retencion> TiposRetencion(int TablaOpciones);

    bool CalcularRetenciones(db::TTablaMemoria& Tabla);
    void TipoFacturasSalidaconCambio();

    TEntrada *TipoFacturas = nullptr, *Ordenacion = nullptr, *TipoRetencionEmitidas = nullptr,
             *TipoRetencionRecibidas = nullptr;
    // The items of the two lists, in their order ("Todas" follows them).
    std::vector<Retencion> RetencionesEmitidas, RetencionesRecibidas;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    bool Recibidas() const { return TipoFacturas->Ve() == 2; }
    // The withholding code chosen, 0 for every type.
    int CodigoElegido() const;
    QString TextoElegido() const;
};

}  // namespace vkt
