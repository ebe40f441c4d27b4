#pragma once
// TF88 "Contabilización de Facturas emitidas y cobros" (option 88): posts the
// issued documents of one accounting period into the accounting application's
// journal. F1 runs, F3 simulates; both end with the results listing, one line
// per document handled. New invoices get an entry, changed ones are posted
// again under their number, deleted ones lose their entry and are purged.
#include <memory>
#include <vector>

#include "accounting/FormularioContabilizacion.h"

namespace vkt {

class TF88 : public TFormularioContabilizacion {
public:
    static constexpr int NumeroFormulario = 88;
    static const std::vector<CampoFormulario>& Campos();

    explicit TF88(QWidget* Propietario = nullptr);
    ~TF88() override;

    void Barra1Funcion(int Funcion);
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

    TEntrada* FacturasEmitidas = nullptr;
    TEntrada* Remesas = nullptr;
    TEntrada* Cobros = nullptr;
    TEntrada* Cierres = nullptr;
    TEntrada *FecIniFacturas = nullptr, *FecFinFacturas = nullptr;
    TEntrada *FecIniRemesas = nullptr, *FecFinRemesas = nullptr;
    TEntrada *FecIniCobros = nullptr, *FecFinCobros = nullptr;
    TEntrada *FecIniCierres = nullptr, *FecFinCierres = nullptr;

protected:
    std::vector<TEntrada*> Fechas() const override;
    void MarcarSeleccion() override;
    std::vector<int> FicherosMarcados() const override;

private:
    // The label of a till summary in the results.
    QString EtiquetaCierre(int Tienda, int Fecha, int Codigo) const;
    // What the invoice pass reads once for all its invoices (null outside
    // it, when each invoice reads its own).
    struct DatosEmitidas;
    std::unique_ptr<DatosEmitidas> datos_;
};

// The first line of a listing cell: FACTURAS, REMESAS ... for the document
// kind column (tag 1), BORRADO, MODIFICADO ... for the operation (tag 2).
void ListaLineaResultados(int Tag, QString& Valor);

}  // namespace vkt
