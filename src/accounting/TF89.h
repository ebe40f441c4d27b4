#pragma once
// TF89 "Contabilización de Facturas Recibidas" (option 89): posts the
// purchase invoices and supplier payments of one accounting period into the
// accounting application's journal. F1 runs, F3 simulates; both end with the
// results listing. New documents get an entry, changed ones are posted again
// under their number, deleted ones lose their entry and are purged.
#include <QStringList>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}
class TBarra;
class TInforme;
class TEntradaConsulta;

class TF89 : public TFormulario {
public:
    static constexpr int NumeroFormulario = 89;
    static const std::vector<CampoFormulario>& Campos();

    explicit TF89(QWidget* Propietario = nullptr);
    ~TF89() override;

    void Barra1Funcion(int Funcion);
    void PeriodoSalidaconCambio();
    // The handler of each of the four date fields.
    void FechaSalidaconCambio(TEntrada* Campo);

    void CargarSeries();
    void AnotarResultado(int TipoDocumento, int TipoOperacion, const QString& Documento, int Fecha,
                         const QString& Asiento, const QString& Texto);
    void ContabilizarFacturasRecibidas();
    void ContabilizarFacturaRecibida(int Ano, const QString& Serie, int Numero);
    void PurgarFacturaBorrada(int Ano, const QString& Serie, int Numero);
    void ContabilizarPagos();
    void ContabilizarPago(int Ano, const QString& Serie, int Factura, int Numero);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntradaConsulta* Periodo = nullptr;
    TEntrada* FacturasRecibidas = nullptr;
    TEntrada* Pagos = nullptr;
    TEntrada *FecIniFacturas = nullptr, *FecFinFacturas = nullptr;
    TEntrada *FecIniPagos = nullptr, *FecFinPagos = nullptr;
    std::unique_ptr<TInforme> Informe1;

    QString BDCon;
    int Ini = 0, Fin = 0;
    bool SiResultados = false;
    bool Simulacion = false;
    bool DesgloseAsientoRetencion = false;
    QStringList TSeries;
    std::unique_ptr<db::TTablaMemoria> FicResultado;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool FormActivate();
    void Rango(TEntrada* Desde, TEntrada* Hasta, int& Inicio, int& Final) const;
    bool PrimerPaso = false;
    int UltimaLinea = 0;
};

// The listing text of a results cell: FACTURAS, PAGOS for the document kind
// (tag 1), BORRADO, MODIFICADO ... for the operation (tag 2).
void ListaLineaResultadosRecibidas(int Tag, QString& Valor);

}  // namespace vkt
