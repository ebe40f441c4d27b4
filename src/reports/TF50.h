#pragma once
// TF50 "Informe de Resultados": per article and for a period, the
// purchases, the sales, the general expenses of the period and the value
// of the stock at the end date, with the result ("Beneficio") and its
// percentage of the sales; totalled (one row per article) or detailed
// (every line under its article, then its stock and result). The rows are
// computed into the workstation's temporary file 86 and listed from it.
// Every listed article carries the whole period's expenses; the grand
// totals count them once.
#include "platform/report/Bandas.h"
#include "reporting/FormularioListado.h"

namespace vkt {

class TF50 : public TFormularioListado {
public:
    static constexpr int kTemporal = 86;
    explicit TF50(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    // File 86 filled for the selection.
    void CalcularTotalizado();
    void CalcularDetallado();
    // The stock of an article at Fecha from its last inventory: the
    // inventory's units plus the warehouse entries and purchases, less the
    // warehouse exits and sales, dated from the inventory day to Fecha.
    double ExistenciasAFecha(int Articulo, int Fecha, int FechaInventario, double ExistenciaInventario);

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *Tipo = nullptr;
    TEntradaConsulta* ProductoUnico = nullptr;
    // Sums of the sales and results of the rows of a totalled run, and the
    // period's expenses (counted once).
    double TVENTAS = 0, TBENEFICIO = 0, TGASTOS = 0;
    int Articulos = 0;  // rows of the last totalled run

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    void InformeTratarListaLinea(report::TCelda& Sender, QString& Valor);
    void InformeTratarListaTotales(report::TCelda& Sender, QString& Valor);
};

}  // namespace vkt
