#pragma once
// TF89 "Contabilización de Facturas Recibidas" (option 89): posts the
// purchase invoices and supplier payments of one accounting period into the
// accounting application's journal. F1 runs, F3 simulates; both end with the
// results listing. New documents get an entry, changed ones are posted again
// under their number, deleted ones lose their entry and are purged.
#include <vector>

#include "accounting/FormularioContabilizacion.h"

namespace vkt {

class TF89 : public TFormularioContabilizacion {
public:
    static constexpr int NumeroFormulario = 89;
    static const std::vector<CampoFormulario>& Campos();

    explicit TF89(QWidget* Propietario = nullptr);
    ~TF89() override;

    void Barra1Funcion(int Funcion);
    void ContabilizarFacturasRecibidas();
    void ContabilizarFacturaRecibida(int Ano, const QString& Serie, int Numero);
    void PurgarFacturaBorrada(int Ano, const QString& Serie, int Numero);
    void ContabilizarPagos();
    void ContabilizarPago(int Ano, const QString& Serie, int Factura, int Numero);

    TEntrada* FacturasRecibidas = nullptr;
    TEntrada* Pagos = nullptr;
    TEntrada *FecIniFacturas = nullptr, *FecFinFacturas = nullptr;
    TEntrada *FecIniPagos = nullptr, *FecFinPagos = nullptr;

protected:
    std::vector<TEntrada*> Fechas() const override;
    void MarcarSeleccion() override;
    std::vector<int> FicherosMarcados() const override;
};

// The listing text of a results cell: FACTURAS, PAGOS for the document kind
// (tag 1), BORRADO, MODIFICADO ... for the operation (tag 2).
void ListaLineaResultadosRecibidas(int Tag, QString& Valor);

}  // namespace vkt
