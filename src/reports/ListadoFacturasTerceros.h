#pragma once
// What the listings of issued or received invoices (the VAT book and the
// withholdings listing) share: the range of dates, series and customers or
// suppliers on their range group, the range that follows the kind of
// invoices chosen, and the conditions the range puts on the invoices read.
#include <QStringList>
#include <vector>

#include "reporting/FormularioListado.h"

namespace vkt {

class TListadoFacturasTerceros : public TFormularioListado {
public:
    TListadoFacturasTerceros(QWidget* padre, int Numero, const QString& Titulo, int Ancho,
                             const std::vector<CampoFormulario>& Campos, const std::vector<GrupoListado>& Grupos,
                             const BotonesBarra& Botones);

    // The range rows: the dates, the series and the customers' range with
    // the suppliers' in its place.
    static std::vector<CampoFormulario> FilasAcotacion();

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr;
    TEntradaConsulta *SerieBuscar = nullptr, *ClienteIni = nullptr, *ClienteFin = nullptr, *ProveedorIni = nullptr,
                     *ProveedorFin = nullptr;

protected:
    // The suppliers' range for received invoices, the customers' otherwise.
    void MostrarTerceros(bool Recibidas);
    // The invoices neither deleted nor of a duplicate series, of the series
    // and dates typed.
    QStringList CondicionesFacturas() const;
    // The customers' range (CLI) or, for received invoices, the suppliers'
    // (PRO).
    void CondicionTerceros(QStringList& Condiciones, bool Recibidas) const;
};

}  // namespace vkt
