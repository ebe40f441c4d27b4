#pragma once
// TF55, "Acceso a Pagos" (option 55): the supplier payments found by a
// search, one grid line each, and one operation at a time on the line read:
// full or partial payment, back to pending, a new payment by hand, and the
// delete. The list lives in the work table "FicBarra_55"; a save writes the
// line back to data file 38 (PagosProveedor) and reloads the list.
#include <QString>
#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "masters/PiezasMaestros.h"
#include "purchases/PagosProveedor.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QGroupBox;
class QRadioButton;

namespace vkt {

class TBarra;
class TTabla;

class TF55 : public TFormulario {
public:
    static const std::vector<CampoFormulario>& Campos();

    explicit TF55(QWidget* padre = nullptr);
    ~TF55() override;

    // The record bar's events.
    void Barra1Funcion(int Funcion);
    void Barra1DespuesdeLeer();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void VisualizarRecibos();
    // Fills the work table from data file 38 with the search (the progress
    // window's cancel stops it, the rows read so far stay).
    void LeerDatosRecibos();
    void CambiarOrdenacion();
    void BuscarRecibo();
    void ControlarCheks();
    // The four operations unchecked and the payment's group disabled.
    void InicializarChecks();
    // Besides, the payment data disabled and only a new payment offered.
    void ReiniciarOperaciones();
    int UltimaLinea() const;
    // Selects operation Op (its button) and runs its set-up.
    void Elegir(OperacionPago Op);
    OperacionPago Elegida() const;
    // Shows payment (Ano, Serie, Factura, Recibo) of supplier Proveedor among
    // all the payments of its invoice; the supplier form calls it.
    void Visualizar(int Proveedor, int Ano, const QString& Serie, int Factura, int Recibo);
    void BorrarRecibo();
    // Writes the line on screen (its work-table row) to data file 38, with
    // the rest of a partial payment; inside the save.
    void GrabarTodosRecibos();

    CamposCreados Controles;
    TBarra* Barra1 = nullptr;
    TTabla* TablaRecibos = nullptr;
    // The work table (slot NFicBarra of the in-memory files).
    db::TTablaMemoria* FicBarra = nullptr;
    int NFicBarra = 0;
    CondicionesPagos BusquedaPagos;  // the search state
    bool Busqueda = false;           // position on the payment below after the next load
    int AnoLocalizar = 0, FacturaLocalizar = 0, ReciboLocalizar = 0;
    QString SerieLocalizar;
    int FechaPagoTemporal = 0;  // the last payment date typed
    QGroupBox *GrupoRecibo = nullptr, *GrupoPago = nullptr, *GrupoSeleccion = nullptr;
    // Completo, Parcial, Nuevo, Pendiente.
    std::array<QRadioButton*, 4> Operaciones{};

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void CondicionesDeBusqueda();
    void PonerBusqueda();
    // Only Ops enabled; the others disabled.
    void Habilitar(std::initializer_list<OperacionPago> Ops);
    void Deshabilitar(std::initializer_list<OperacionPago> Ops);
    void MostrarFactura(bool Visible);
    void PonerCuentaPago(int Cuenta);
    void SerieSalida();
    TEntrada* E(const char* n) const { return Controles[QString::fromLatin1(n)]; }
    bool PrimerPaso = true;
    TablaTrabajo trabajo_{QStringLiteral("FicBarra_55"), kEspecificacionPagos55};
    GrabacionPago grabacion_;
};

// Registers option 55 and fills the supplier form's hook that shows a payment.
void RegistrarPagos();

}  // namespace vkt
