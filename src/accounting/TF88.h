#pragma once
// TF88 "Contabilización de Facturas emitidas y cobros" (option 88): posts the
// issued documents of one accounting period into the accounting application's
// journal. F1 runs, F3 simulates; both end with the results listing, one line
// per document handled. New invoices get an entry, changed ones are posted
// again under their number, deleted ones lose their entry and are purged.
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

class TF88 : public TFormulario {
public:
    static constexpr int NumeroFormulario = 88;
    static const std::vector<CampoFormulario>& Campos();

    explicit TF88(QWidget* Propietario = nullptr);
    ~TF88() override;

    void Barra1Funcion(int Funcion);
    void PeriodoSalidaconCambio();
    // The handler of each of the eight date fields.
    void FechaSalidaconCambio(TEntrada* Campo);

    // The series of the accounting database, in code order.
    void CargarSeries();
    void AnotarResultado(int TipoDocumento, int TipoOperacion, const QString& Documento, int Fecha,
                         const QString& Asiento, const QString& Texto, double Importe);
    void ContabilizarFacturasEmitidas();
    void ContabilizarFacturaEmitida(int Ano, const QString& Serie, int Codigo);
    void PurgarFacturaBorrada(int Ano, const QString& Serie, int Codigo);
    void ContabilizarRemesas();
    void ContabilizarRemesa(int Codigo);
    // The remittance's lines and header; its receipts keep their remittance
    // number (the remittance's delete already freed those still in it).
    void PurgarRemesaBorrada(int Codigo);
    void ContabilizarCobros();
    void ContabilizarCobro(int Fichero, int Ano, const QString& Serie, int Factura, int Codigo);
    void ContabilizarCierres();
    void ContabilizarCierre(int Tienda, int Fecha, int Codigo);
    void PurgarCierreBorrado(int Tienda, int Fecha, int Codigo);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntradaConsulta* Periodo = nullptr;
    TEntrada* FacturasEmitidas = nullptr;
    TEntrada* Remesas = nullptr;
    TEntrada* Cobros = nullptr;
    TEntrada* Cierres = nullptr;
    TEntrada *FecIniFacturas = nullptr, *FecFinFacturas = nullptr;
    TEntrada *FecIniRemesas = nullptr, *FecFinRemesas = nullptr;
    TEntrada *FecIniCobros = nullptr, *FecFinCobros = nullptr;
    TEntrada *FecIniCierres = nullptr, *FecFinCierres = nullptr;
    std::unique_ptr<TInforme> Informe1;

    QString BDCon;
    int Ini = 0, Fin = 0;
    bool SiResultados = false;
    bool Simulacion = false;
    bool DesgloseAsientoRetencion = false;
    QStringList TSeries;
    // The results of the run being made (null outside a run).
    std::unique_ptr<db::TTablaMemoria> FicResultado;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool FormActivate();
    // The label of a till summary in the results.
    QString EtiquetaCierre(int Tienda, int Fecha, int Codigo) const;
    // From the first date field (or the period's first day) to the second
    // (or its last day).
    void Rango(TEntrada* Desde, TEntrada* Hasta, int& Inicio, int& Final) const;
    bool PrimerPaso = false;
    int UltimaLinea = 0;
};

// The first line of a listing cell: FACTURAS, REMESAS ... for the document
// kind column (tag 1), BORRADO, MODIFICADO ... for the operation (tag 2).
void ListaLineaResultados(int Tag, QString& Valor);

}  // namespace vkt
