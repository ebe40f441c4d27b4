#pragma once
// TF16 "Introducción de Facturas": the sales-invoice form, on the sales
// document pattern (sales/DocumentoVenta.h). A master bar on
// the invoice headers (data file 19) keyed by year, series and number, a
// detail bar on the invoice lines (data file 20), the customer and header
// data, the totals block with its four VAT groups, and the save and delete
// rules of an invoice (receipt states, customer risk, locked months), and its
// print and e-mail (F5). The invoice, its lines and its receipts are written
// in one transaction; what follows a save (the print, the removal of an
// outdated e-invoice's files) waits until that transaction is committed.
#include <QString>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>

#include "masters/PiezasMaestros.h"
#include "sales/DocumentoVenta.h"

class QFrame;
class QPushButton;

namespace vkt {

// On the sales document pattern: the pages "Detalle Factura", "Otros Datos",
// "Analitica" and "Cobros", the invoice headers (Barra1) and lines (Barra2),
// the totals block beside the notebook.
class TF16 : public TDocumentoVenta {
public:
    explicit TF16(QWidget* padre = nullptr);
    ~TF16() override;

    TBarra* Barra4 = nullptr;  // analytic lines, file 110 (page "Analitica")
    TTabla* Tabla3 = nullptr;  // grid of the analytic lines

    // ---- header (Barra1), beyond the shared one ----
    TEntrada* Clave340 = nullptr;
    TEntrada *Borrada = nullptr, *Modificada = nullptr, *Bloqueada = nullptr, *SiCriterioCaja = nullptr;
    TEntrada *SerieCon = nullptr, *DocumentoCon = nullptr, *PeriodoCon = nullptr;
    TEntrada *TipoRetencion = nullptr, *PorcentajeRetencion = nullptr, *BaseRetencion = nullptr,
             *CuotaRetencion = nullptr;
    TEntrada *Certificacion = nullptr, *Entregado = nullptr, *Remitido = nullptr, *CobroMetalico = nullptr,
             *CuentaRetencion = nullptr, *AgenciaTransporte = nullptr, *Bultos = nullptr,
             *Cubicos = nullptr, *CodigoAlbaran = nullptr, *SerieFactura = nullptr, *AnoAlbaran = nullptr;
    // shown only with the accounting application
    QFrame* GrupoContable = nullptr;
    // The field table of the form: the header, the pages and the totals.
    static const std::vector<CampoFormulario>& Campos();
    // The invoice's total (the document total of the totals block).
    TEntrada* Totalfactura = nullptr;
    // Second displays of the net amount (on the analytic page) and of the
    // withholding quota: shown, never written.
    TEntrada *TotalBaseAnalitica = nullptr, *totalretencion = nullptr;
    TEntrada* TotalExplotacion = nullptr;  // sum of the analytic lines
    // e-invoice data, shown and read but written only by the e-invoice
    // procedures (the bar never stores them)
    QFrame* TableroFacturae = nullptr;
    // "Generar Factura-e": shown for customers who receive e-invoices.
    QFrame* PanelBarraFacturae = nullptr;
    QPushButton* BotonGenerarFacturae = nullptr;
    TEntrada *FicheroFacturae = nullptr, *FechaFirma = nullptr, *NombreCertificado = nullptr,
             *FechaValidez = nullptr, *ModificadaFacturae = nullptr, *FechaFace = nullptr;

    // ---- line (Barra2), beyond the shared one ----
    TEntrada *AnoDetalle = nullptr, *SerieDetalle = nullptr, *CodigoDetalle = nullptr, *SILotes = nullptr;

    // ---- analytic line (Barra4) ----
    TEntrada *AnoDetalle2 = nullptr, *SerieDetalle2 = nullptr, *CodigoDetalle2 = nullptr, *LineaDetalle2 = nullptr;
    TEntradaConsulta *Grupo = nullptr, *Subgrupo = nullptr, *TablaReparto = nullptr, *CtaIngresos = nullptr;
    TEntrada* ImporteExplotacion = nullptr;

    // ---- state ----
    bool Listado = false;
    QString EjercicioBorrada, SerieBorrada;
    int DocumentoBorrada = 0;
    int AnoAux = 0, CodAux = 0;
    QString SerAux;
    bool ClienteConFacturae = false;     // the customer receives e-invoices and they are enabled
    bool ClienteAdministracion = false;  // the customer is a public administration
    bool AccesoRutaFacturae = false;     // the folder of issued e-invoices is set and exists

    // ---- handlers ----
    void FormActivate() override;
    void Barra1Nuevo() override;
    void Barra1AntesdeLeer(bool& NoLeer);
    void Barra1DespuesdeLeer() override;
    // The save checks and questions, before any write; the answers are
    // kept for the writes.
    void Barra1PreguntasGrabar(bool& NoGrabar) override;
    void Barra1AntesdeGrabar(bool& NoGrabar) override;
    void Barra1OtrosProcesos() override;
    void Barra1DespuesdeGrabar() override;
    void Barra1AntesdeBorrar(bool& NoBorrar) override;
    void Barra1Borrar() override;
    // After a delete, as after a save.
    void Barra1DespuesdeBorrar() override { Barra1DespuesdeGrabar(); }
    // The issued e-invoice files of the invoice go once the save or delete
    // under way is committed.
    void BorrarFacturaeTrasConfirmar(int Ano, const QString& Serie, int Codigo);
    void SerieSalidaconCambio() override;
    void ClienteSalidaconCambio() override;
    void ProductoSalidaconCambio() override;
    void TipoRetencionSalidaconCambio();
    // Enter passes the withholding fields only on an invoice that withholds
    // (its series proposes a type, or one was chosen); a click reaches them
    // always.
    void PasoRetencion();
    void PorcentajeRetencionSalidaconCambio();
    void BaseRetencionSalidaconCambio();
    void CuentaRetencionSalidaconCambio();
    void Barra1Funcion(int Funcion) override;
    void Barra1Cuaderno(int Pagina) override;
    void Barra2Funcion(int Funcion);
    void Barra2Nuevo() override;
    void Barra2DespuesdeLeer() override;
    void Barra2Borrar() override;
    void FechaFaceSalidaconCambio();
    // analytic lines
    void GrupoSalidaconCambio();
    void TablaRepartoSalidaconCambio();
    void CtaIngresosAntesdeLeer();
    void CtaIngresosSalidaconCambio();
    void ImporteExplotacionExit();
    void Barra4Nuevo();
    void Barra4Borrar();

    // ---- search, copy, receipts page and batches (TF16Busqueda.cpp) ----
    // F3, F6, F8, F9, F11 and F12; false for another function.
    bool FuncionBusqueda(int Funcion);
    void ConstruirBusqueda();
    void BuscarFacturas();
    void BusquedaFacturasPulsaBoton();
    void BusquedaFacturasExit();
    // The customer data (when none is on screen), the withholding (when
    // none) and the lines of invoice (Ano, Serie, Codigo) into the new one.
    void ImportarFactura(int Ano, const QString& Serie, int Codigo);
    void CargarCobros();
    void VerDetalleLotes();
    TEntradaConsulta *BusquedaFacturas = nullptr, *VerLotes = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicBusqueda, FicCobros, FicDetLotes;
    TTabla* Tabla2 = nullptr;  // the receipts page
    bool SiBusqueda = false, CopiarFactura = false;

    // ---- procedures ----
    void FechaFacturaNueva();
    void CargarDatosArticulo() override;
    void CalcularTotales() override;
    // Prints or sends the stored invoice (Ano, Serie, Codigo).
    void ImprimirFacturaActual(int Ano, const QString& Serie, int Codigo);

    // The generation command of the e-invoice panel.
    void PanelBarraFacturaeBotonPulsado();
    // Opens the public administration's invoice-submission page (default:
    // the desktop's browser); a test records it here.
    std::function<bool(const QUrl&)> AbrirPaginaFace;

    // The field of the analytic line bound to a field code.
    TEntrada* CampoAnalitica(const QString& Codigo) const;

    // Whether the analytic page is in use: the accounting database is present
    // and the parameters ask for analytic accounting.
    bool ConAnalitica() const;
    // Sum of the amounts of the analytic lines held by the analytic bar.
    double SumaAnalitica() const;

protected:
    void ClaveLinea(db::TTablaMemoria& Lineas) override;
    // The grid of the analytic lines takes the height its page is given.
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    // The print command F5.
    void ImprimirFacturaPantalla();
    // Whether the stored invoice may still change: no collected, grouped or
    // settled receipts and its month not locked.
    bool FacturaModificable(int Ano, const QString& Serie, int Codigo) const;
    // Sends the invoice by e-mail with its e-invoice files attached; false
    // when the user chose to send the PDF alone (the ordinary e-mail).
    bool EnviarFacturaConFacturae(int Ano, const QString& Serie, int Codigo, int Modelo, bool PorOutlook,
                                  bool AutoEnvio, int FechaFirmaGuardada, const QString& ModificadaGuardada,
                                  const TFormularioDocumentos_2015& Dialogo);
    void ComprobarAccesoFacturae();
    bool cambiandoPagina_ = false;
    // Whether the accounting application's database is present.
    bool ConContabilidad() const;
    // The withholding amounts cleared after a percentage or base typed
    // without a withholding type.
    void RetencionSinTipo(const QString& Mensaje);
    // The e-invoice stays as generated: a save started by F5 that changed
    // nothing.
    bool ConservaFacturae() const;
    void RegenerarRecibos();
    void MostrarPanelesFacturae();

    // Set by a save started by F5 that changed nothing: the after-save
    // processes then keep a generated e-invoice as it is.
    bool impresionSinCambios_ = false;
    // After-save work done once the save is committed: the print of a save
    // started by F5 and the removal of the outdated e-invoice files.
    // The answer to the question on receipts changed by hand.
    bool recalcularRecibos_ = true;
    // Builds the analytic bar, its page and its fields.
    void ConstruirAnalitica();
    std::map<QString, TEntrada*> analitica_;
    void Construir();
};

// Registers the sales forms with the form table (TF16 as option 16, the
// customer orders TF17 as option 17).
void RegistrarVentas();

}  // namespace vkt
