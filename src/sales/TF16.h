#pragma once
// TF16 "Introducción de Facturas": the sales-invoice form. A master bar on
// the invoice headers (data file 19) keyed by year, series and number, a
// detail bar on the invoice lines (data file 20), the customer and header
// data, the totals block with its four VAT groups, and the save and delete
// rules of an invoice (receipt states, customer risk, locked months), and its
// print and e-mail (F5). The invoice, its lines and its receipts are written
// in one transaction; what follows a save (the print, the removal of an
// outdated e-invoice's files) waits until that transaction is committed.
#include <QString>
#include <array>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>

#include "masters/PiezasMaestros.h"
#include "recordbar/Formularios.h"
#include "sales/TotalesFactura.h"

class QFrame;
class QPushButton;
class QTabWidget;

namespace vkt {

namespace db {
class TTablaMemoria;
}

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TFormularioDocumentos_2015;
class TMemoria;
class TTabla;

class TF16 : public TFormulario {
public:
    explicit TF16(QWidget* padre = nullptr);
    ~TF16() override;

    // Pages "Detalle Factura", "Otros Datos", "Analitica" and "Cobros", with
    // image tabs standing in for the notebook's own.
    QTabWidget* Cuaderno = nullptr;
    std::array<QPushButton*, 4> Pestanas{};
    TBarra* Barra1 = nullptr;  // invoice header, file 19
    TBarra* Barra2 = nullptr;  // invoice lines, file 20
    TTabla* Tabla1 = nullptr;  // grid of the lines
    TBarra* Barra4 = nullptr;  // analytic lines, file 110 (page "Analitica")
    TTabla* Tabla3 = nullptr;  // grid of the analytic lines

    // ---- header (Barra1) ----
    TEntrada *Ano = nullptr, *Serie = nullptr, *Codigo = nullptr, *Fecha = nullptr, *Cliente = nullptr;
    TEntrada *FormaPago = nullptr, *DescuentoCliente = nullptr, *Clave340 = nullptr;
    TEntrada *NIFCliente = nullptr, *NombreCliente = nullptr, *DireccionCliente = nullptr,
             *PostalCliente = nullptr, *PoblacionCliente = nullptr, *ProvinciaCliente = nullptr,
             *Telefono = nullptr, *Fax = nullptr;
    TEntrada *Borrada = nullptr, *Modificada = nullptr, *Bloqueada = nullptr, *SiCriterioCaja = nullptr;
    TEntrada *SerieCon = nullptr, *DocumentoCon = nullptr, *PeriodoCon = nullptr;
    TEntrada *TipoRetencion = nullptr, *PorcentajeRetencion = nullptr, *BaseRetencion = nullptr,
             *CuotaRetencion = nullptr;
    TEntrada *TipoPortes = nullptr, *ImportePortes = nullptr, *IVAPortes = nullptr;
    TEntrada *DireccionCliente2 = nullptr, *NDireccion = nullptr, *Obra = nullptr, *Certificacion = nullptr,
             *Entregado = nullptr, *Remitido = nullptr, *CobroMetalico = nullptr, *Representante = nullptr,
             *Comision = nullptr, *CuentaRetencion = nullptr, *AgenciaTransporte = nullptr, *Bultos = nullptr,
             *Cubicos = nullptr, *CodigoAlbaran = nullptr, *SerieFactura = nullptr, *AnoAlbaran = nullptr;
    TMemoria* DireccionExtensa = nullptr;  // extended fiscal address, kept hidden
    TMemoria* DescripcionExtensa = nullptr;  // the line's description as a memo (VentasConMemo)
    // groups shown or hidden by the modules in use
    QFrame *GrupoRepresentante = nullptr, *GrupoPortes = nullptr, *GrupoContable = nullptr;
    // The panels of the form: the header above the notebook and the totals
    // block beside it, seen on every page.
    QWidget *Cabecera = nullptr, *PanelTotales = nullptr;
    // Every control built from the field table, by object name.
    CamposCreados Controles;
    // The field table of the form: the header, the pages and the totals.
    static const std::vector<CampoFormulario>& Campos();
    // totals block
    TEntrada *ImporteBruto = nullptr, *DescuentoLineas = nullptr, *DescuentoCte = nullptr, *ImporteNeto = nullptr,
             *TotalEcotasa = nullptr, *BaseImponibletotal = nullptr, *TotalIVA = nullptr,
             *TotalRecargo = nullptr, *Totalfactura = nullptr;
    TEntrada *Base[MaxGruposIVA]{}, *PorcentajeIVA[MaxGruposIVA]{}, *CuotaIVA[MaxGruposIVA]{},
             *PorcentajeRecargo[MaxGruposIVA]{}, *CuotaRecargo[MaxGruposIVA]{};
    // Second displays of the net amount (on the analytic page), of the
    // withholding quota and of the freight amount: shown, never written.
    TEntrada *TotalBaseAnalitica = nullptr, *totalretencion = nullptr, *TotalPortes = nullptr;
    TEntrada* TotalExplotacion = nullptr;  // sum of the analytic lines
    // e-invoice data, shown and read but written only by the e-invoice
    // procedures (the bar never stores them)
    QFrame* TableroFacturae = nullptr;
    // "Generar Factura-e": shown for customers who receive e-invoices.
    QFrame* PanelBarraFacturae = nullptr;
    QPushButton* BotonGenerarFacturae = nullptr;
    TEntrada *FicheroFacturae = nullptr, *FechaFirma = nullptr, *NombreCertificado = nullptr,
             *FechaValidez = nullptr, *ModificadaFacturae = nullptr, *FechaFace = nullptr;

    // ---- line (Barra2) ----
    TEntrada *AnoDetalle = nullptr, *SerieDetalle = nullptr, *CodigoDetalle = nullptr, *Linea = nullptr;
    TEntrada *ProductoAux = nullptr, *Producto = nullptr, *Descripcion = nullptr, *Cantidad = nullptr,
             *PrecioBruto = nullptr, *DescuentoDetalle = nullptr, *PrecioNeto = nullptr, *TotalDetalle = nullptr,
             *BrutoDetalle = nullptr, *ImporteDescuentoDetalle = nullptr, *TipoIVA = nullptr,
             *CodigoBarras = nullptr, *PorEcotasa = nullptr, *FijoEcotasa = nullptr, *Ecotasa = nullptr,
             *FechaDetalle = nullptr, *ClienteDetalle = nullptr, *SILotes = nullptr;

    // ---- analytic line (Barra4) ----
    TEntrada *AnoDetalle2 = nullptr, *SerieDetalle2 = nullptr, *CodigoDetalle2 = nullptr, *LineaDetalle2 = nullptr;
    TEntradaConsulta *Grupo = nullptr, *Subgrupo = nullptr, *TablaReparto = nullptr, *CtaIngresos = nullptr;
    TEntrada* ImporteExplotacion = nullptr;

    // The hidden choice list of the articles a typed code matches, on the
    // work table "FicSeleccionArt_16".
    TEntradaConsulta* SeleccionArticulo = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicSeleccionArt;

    // ---- state ----
    bool PrimerPaso = true;
    bool Listado = false;
    int RegimenFiscal = 0;
    QString EjercicioBorrada, SerieBorrada;
    int DocumentoBorrada = 0;
    int FechaAnt = 0;
    int PaginaAnt = 0;  // page of the notebook shown last
    int AnoAux = 0, CodAux = 0;
    QString SerAux;
    bool ClienteConFacturae = false;     // the customer receives e-invoices and they are enabled
    bool ClienteAdministracion = false;  // the customer is a public administration
    bool AccesoRutaFacturae = false;     // the folder of issued e-invoices is set and exists
    QString Mail, Asunto;                // proposed for the e-mail of the invoice
    TotalesFactura Totales;  // as last computed and shown
    TTotalesLineas TotalesLineas;  // kept as the lines change
    bool LineaIncompleta = false;  // the line on screen lacks its description

    // ---- handlers ----
    void FormActivate();
    void Barra1Nuevo();
    void Barra1AntesdeLeer(bool& NoLeer);
    void Barra1DespuesdeLeer();
    // The save checks and questions, before any write; the answers are
    // kept for the writes.
    void Barra1PreguntasGrabar(bool& NoGrabar);
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void Barra1DespuesdeGrabar();
    void Barra1AntesdeBorrar(bool& NoBorrar);
    void Barra1Borrar();
    // The issued e-invoice files of the invoice go once the save or delete
    // under way is committed.
    void BorrarFacturaeTrasConfirmar(int Ano, const QString& Serie, int Codigo);
    void AnoSalidaconCambio();
    void SerieSalidaconCambio();
    void FechaSalidaconCambio();
    void ClienteSalidaconCambio();
    void NDireccionSalidaconCambio();
    void PostalClienteSalidaconCambio();
    void PoblacionClienteSalidaconCambio();
    void RepresentanteSalidaconCambio();
    void ObraSalidaconCambio();
    void ObraPulsaBoton();
    void ProductoSalidaconCambio();
    void TipoRetencionSalidaconCambio();
    void PorcentajeRetencionSalidaconCambio();
    void BaseRetencionSalidaconCambio();
    void CuentaRetencionSalidaconCambio();
    void TipoPortesSalidaconCambio();
    void ProductoAuxSalidaconCambio();
    void CantidadSalidaconCambio();
    void DescripcionExtensaExit();
    void AntesdeGrabarLinea(bool& NoGrabar);
    void Barra1Funcion(int Funcion);
    void Barra1Cuaderno(int Pagina);
    void Barra2Funcion(int Funcion);
    void Barra2Nuevo();
    void Barra2DespuesdeLeer();
    void FechaFaceSalidaconCambio();
    // With the Enter key down, an empty customer or article code keeps the
    // focus.
    void ClienteExit();
    void ProductoAuxExit();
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
    void LeerArticuloLinea();
    void PropuestaDescuentoLinea();
    void CalcularLinea();
    void CalcularTotales();
    void AsignarCabeceraLineas();
    // Prints or sends the stored invoice (Ano, Serie, Codigo).
    void ImprimirFacturaActual(int Ano, const QString& Serie, int Codigo);

    // Shows the output dialog of the invoice print; a test puts its own
    // answer here.
    std::function<void(TFormularioDocumentos_2015&)> DialogoSalida;
    // The generation command of the e-invoice panel.
    void PanelBarraFacturaeBotonPulsado();
    // Opens the public administration's invoice-submission page (default:
    // the desktop's browser); a test records it here.
    std::function<bool(const QUrl&)> AbrirPaginaFace;

    // The field of the header or of the line bound to a field code.
    TEntrada* CampoCabecera(const QString& Codigo) const;
    TEntrada* CampoLinea(const QString& Codigo) const;
    TEntrada* CampoAnalitica(const QString& Codigo) const;

    // Whether the analytic page is in use: the accounting database is present
    // and the parameters ask for analytic accounting.
    bool ConAnalitica() const;
    // Sum of the amounts of the analytic lines held by the analytic bar.
    double SumaAnalitica() const;

protected:
    void showEvent(QShowEvent* e) override;
    // Notes an Enter pressed in the customer or the article code, which
    // leaves the field through the bar's key handling.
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
    void PrepararPestanas();
    bool cambiandoPagina_ = false;
    // "Insertar Linea": the lines from the one on screen move one place up
    // and an empty line takes its number.
    void InsertarLinea();
    // The customer's own address and tax data into the invoice (the customer
    // record last read).
    void CopiarDatosCliente();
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
    // The field being left was left by the Enter key.
    bool salidaConIntro_ = false;
    // An article code or number was typed and is left: it is read after the
    // store the exit starts, which waits for it.
    bool articuloPorLeer_ = false;
    // Builds the analytic bar, its page and its fields.
    void ConstruirAnalitica();
    std::map<QString, TEntrada*> cabecera_, lineas_, analitica_;
    void Construir();
};

// Registers the sales forms with the form table (TF16 as option 16, the
// customer orders TF17 as option 17).
void RegistrarVentas();

}  // namespace vkt
