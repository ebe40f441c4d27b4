#pragma once
// TF17 "Introducción de Pedidos de clientes": the customer orders form. A
// master bar on the order headers (data file 42) keyed by year and number, a
// detail bar on the order lines (data file 43), on the pattern of the sales
// documents (DocumentoVenta). Its own rules: the defaults of a new order,
// the save and delete rules (served orders, locked months, the
// credit-insurance limit, the quotation taken into the order, the served
// state), the stock warnings of a line, and the bar's functions: print or
// send the order, search, the start of the EDI import, the needs report,
// previous and next order, and the served mark set by hand.
#include <functional>

#include "sales/DocumentoVenta.h"

class QFrame;

namespace vkt {

class TFormularioDocumentos_2015;

class TF17 : public TDocumentoVenta {
public:
    explicit TF17(QWidget* padre = nullptr);
    ~TF17() override;

    static const std::vector<CampoFormulario>& Campos();

    // ---- the order's own fields ----
    TEntrada *Estado = nullptr, *ModeloImpreso = nullptr, *Albaranado = nullptr, *ServidoManual = nullptr,
             *AnoPresupuesto = nullptr, *Presupuesto = nullptr, *SuPedido = nullptr, *FechaImportacionEDI = nullptr,
             *FicheroEDIImportado = nullptr;
    // page "Datos de entrega": the expected delivery and its remarks
    TEntrada *FecEntregaPrevista = nullptr, *HoraEntregaPrevista = nullptr;
    TMemoria* Memoria1 = nullptr;  // "Observaciones"
    QFrame* GrupoEDI = nullptr;  // "Datos EDI"
    TEntradaConsulta* BusquedaPedidos = nullptr;  // hidden list of the orders (function 6)

    // ---- state ----
    bool Listado = false;       // print after the save under way
    bool LisNecesidad = false;  // needs report after the save under way
    QString NomFicheroEDI, RutaFicheroEDI, RutaFicheroEDiImportado;
    int EmpresaServiciosEdi = 0;
    bool ComprobarStock = false, ComprobarStockMIN = false;
    bool SiExisteAlbaran = false;  // a (partly) served order: no lines are inserted

    // ---- handlers ----
    void FormActivate() override;
    void Barra1Nuevo() override;
    void InicializarPedido();
    void Barra1DespuesdeLeer() override;
    void Barra1PreguntasGrabar(bool& NoGrabar) override;
    void Barra1AntesdeGrabar(bool& NoGrabar) override;
    void Barra1OtrosProcesos() override;
    void Barra1DespuesdeGrabar() override;
    void Barra1AntesdeBorrar(bool& NoBorrar) override;
    void Barra1Borrar() override;
    void Barra1Funcion(int Funcion) override;
    void BusquedaPedidosExit();
    void PresupuestoPulsaBoton();
    // A quotation given in the group "Presupuesto": its checks, then its load.
    void PresupuestoSalidaconCambio();
    void CargarPresupuesto();

    // Prints or sends the stored order (Ano, Codigo) (the output of F5).
    void SalidaPedido(int Ano, int Codigo);
    // The needs report of the stored order through the output dialog.
    void SalidaNecesidades(int Ano, int Codigo);

    // The file dialog of the EDI import; a test gives the file name here.
    std::function<QString(const QString& Carpeta)> DialogoFicheroEDI;

protected:
    void ComprobarExistencias() override;
    void ClaveLinea(db::TTablaMemoria& Lineas) override;

private:
    void ImprimirPedidoPantalla();
    void NecesidadesPantalla();
    // Saves the order first when it may still change; true when the order is
    // to be output at once without saving.
    bool SalidaSinGrabar() const;
    void IrAPedido(bool Siguiente);
    void CargarEDI();
    void ServidoManual13();
    void AjustarBotonServido();
    // The quotation stored in the order before this save or delete: it is
    // unmarked inside the transaction.
    int anoPresupuestoGuardado_ = 0, presupuestoGuardado_ = 0;
    // Work after the commit of a save started by F5 or F8.
    int anoGrabado_ = 0, codigoGrabado_ = 0;
};

// The orders window open now (one at a time; ExisteF17 when not null).
// Another form shows an order with AbrirFormularioDocumento(17, {year,
// number}, 2, ...), which reads it through the bar's second key.
TF17* F17();
inline bool ExisteF17() { return F17() != nullptr; }

// Registers the orders form with the form table (option 17).
void RegistrarPedidos();

}  // namespace vkt
