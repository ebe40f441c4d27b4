#pragma once
// TF170 "Listado de Facturación": the issued or received invoices of a
// period totalled per customer, per supplier or per tax id, split into the
// four calendar quarters, optionally only the parties whose total (as an
// absolute value) exceeds an amount. Deleted invoices and the series kept
// apart from the books (DOB) are left out; with the grouping by tax id the
// parties without one stay apart, each under its own number.
#include <QString>

#include "reporting/FormularioListado.h"

namespace vkt {

// The amounts of one group of invoices by calendar quarter.
class TGrupoFactura {
public:
    TGrupoFactura(int nCodigo, const QString& sNombre, const QString& sNIF) { AsignarDatos(nCodigo, sNombre, sNIF); }
    void AsignarDatos(int nCodigo, const QString& sNombre, const QString& sNIF);
    void Reiniciar();
    // Adds rImporte to the quarter of the month of nFecha (yyyymmdd); a date
    // whose month is not 1 to 12 adds nothing.
    void Add(int nFecha, double rImporte);
    double SumaTrimestres() const { return FT1 + FT2 + FT3 + FT4; }
    // Name, sum, the four quarters, then the code and the tax id when asked:
    // a value list (items joined by U+00FF), numbers in full precision.
    QString AsString(bool bConCodigo, bool bConNIF) const;

    int FCodigo = -1;
    QString FNIF, FNombre;
    double FT1 = 0, FT2 = 0, FT3 = 0, FT4 = 0;
};

class TF170 : public TFormularioListado {
public:
    explicit TF170(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    void ComponerTitulo();
    void TipoFacturasSalidaconCambio();
    void SerieChange();
    // True (stop) when a date or the direction is missing, after saying so.
    bool ComprobarDatos();

    TEntrada *GrupoFacturas = nullptr, *CIF = nullptr, *Importe = nullptr, *FechaListado = nullptr,
             *TituloListado = nullptr, *ConIVA = nullptr, *AgruparNIF = nullptr, *FechaInicial = nullptr,
             *Fechafinal = nullptr, *TipoFacturas = nullptr, *Ordenacion = nullptr;
    TEntradaConsulta *Cliente = nullptr, *Proveedor = nullptr, *Serie = nullptr;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    // The invoice type chosen, as its code in option table 4 (0: every type).
    int TipoFacturaElegido() const;
};

}  // namespace vkt
