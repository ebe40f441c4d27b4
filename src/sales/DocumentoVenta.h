#pragma once
// The pattern of the sales document forms (customer orders, quotations,
// delivery notes, invoices): a master bar on the document headers and a
// detail bar on its lines, the header panel, a notebook with image tabs, the
// line entry panel over the lines grid, and the totals (a strip at the bottom
// or a block beside the notebook). The rules the documents share live here:
// the year and series, the customer and its data, delivery address, works,
// representative, date and carriage; the header of an order or quotation
// taken in; the article of a line, its price, discount and amounts; the stock
// label; inserting a line; the totals and VAT groups; the header data copied
// into the lines; the output dialog of a print. Each form gives its field
// table, its bars' buttons, what sets it apart (ConfiguracionDocumento) and
// its own rules.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "recordbar/BarraLineas.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "rules/DatosImpresion.h"
#include "sales/LineasVenta.h"
#include "sales/TotalesFactura.h"

class QFrame;
class QLabel;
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
struct RParametrosActual;

// What tells one sales document form from another.
struct ConfiguracionDocumento {
    int FicheroCabecera = 0;      // data file of the headers
    int FicheroLineas = 0;        // data file of the lines
    int PosicionAviso = 0;        // position of the customer's notice flags AVI
    const char* SeleccionArticulos = "";  // name of the work table of the article candidates
    std::vector<const char*> Paginas;     // the notebook's pages
    // The lines grid: field, caption, width.
    using Columna = ColumnaLineas;
    std::vector<Columna> Columnas;
    BotonesBarra Botones1, Botones2;
    // The notebook's width when the totals stand beside it as a block; 0:
    // the notebook takes the window's width and the totals a strip below.
    int AnchoCuaderno = 0;
    // The window's width, and its height at the least (else the height the
    // screen in use gives a document form).
    int Ancho = 1004, AltoMinimo = 600;
    // The page of the lines: the grid's top under the line entry (with
    // descriptions as memos the entry is higher), its width, and the height
    // of the lines bar at its left.
    int ArribaLineas = 80, ArribaLineasMemo = 108, AnchoLineas = 940, AltoBarraLineas = 110;
    // The "..." button of the advanced article search beside the article code.
    bool BusquedaAvanzada = true;
    // An article code the file lacks clears the line's description with it
    // (else what the line holds stays as typed).
    bool NoCodificadoBorraDescripcion = true;
    // An Enter typed in an empty customer code keeps the focus there.
    bool ClienteConIntro = false;
    // "Yes" is the answer proposed when the user is asked whether to go on
    // with a doubtful choice (an inactive customer or article, a series of
    // another type).
    bool ContinuarPropuesto = false;
    // Documents kept by series: the type of series of data file 15 they take,
    // the warning for a series of another type, and the parameter holding the
    // series a new document proposes.
    int TipoSerie = 0;
    const char* AvisoOtraSerie = "";
    QString RParametrosActual::*SeriePropuesta = nullptr;
};

// The lines grid every sales document shows: article, description
// (AnchoDescripcion wide), units, gross price, discount, net price, the cost
// (ConCoste) and the amount.
std::vector<ConfiguracionDocumento::Columna> ColumnasLineasDocumento(int AnchoDescripcion, bool ConCoste);
// The header bar's buttons: save, delete and new a document (1 to 3), then
// the form's own.
BotonesBarra BotonesCabeceraDocumento(std::vector<BotonBarra> Propios);
// The lines bar's buttons: delete, new and insert a line (its hint
// PistaInsertar).
BotonesBarra BotonesLineasDocumento(const char* PistaInsertar);

// The set-up every sales document starts from: its header and lines files,
// the position of the customer's notice, the work table of the article
// candidates, the pages, the lines grid (ColumnasLineasDocumento), the
// header bar's own buttons after save, delete and new, and the lines bar's
// with the hint of inserting a line.
ConfiguracionDocumento ConfiguracionVenta(int FicheroCabecera, int FicheroLineas, int PosicionAviso,
                                          const char* SeleccionArticulos, std::vector<const char*> Paginas,
                                          int AnchoDescripcion, bool ConCoste, std::vector<BotonBarra> Botones1,
                                          const char* PistaInsertar);

class TDocumentoVenta : public TFormulario {
public:
    TDocumentoVenta(QWidget* padre, ConfiguracionDocumento Configuracion);
    ~TDocumentoVenta() override;

    const ConfiguracionDocumento Configuracion;

    TBarra* Barra1 = nullptr;  // the header
    TBarra* Barra2 = nullptr;  // the lines
    TTabla* Tabla1 = nullptr;  // grid of the lines
    // The page of the lines as laid out.
    CapaLineas DisposicionLineas;
    QTabWidget* Cuaderno = nullptr;
    std::vector<QPushButton*> Pestanas;  // the image tabs of the pages
    QWidget* PanelPrincipal = nullptr;   // the header panel
    QFrame* TableroTotales = nullptr;    // the totals strip
    QWidget* PanelLinea = nullptr;       // the line entry panel
    QLabel* EtiExistencias = nullptr;    // the stock of the line's article
    CamposCreados Controles;

    // ---- header ----
    // The series is null on a document kept without one.
    TEntrada *Ano = nullptr, *Serie = nullptr, *Codigo = nullptr, *Fecha = nullptr, *Cliente = nullptr,
             *FormaPago = nullptr, *DescuentoCliente = nullptr, *Obra = nullptr, *NDireccion = nullptr;
    TEntrada *NIFCliente = nullptr, *NombreCliente = nullptr, *DireccionCliente = nullptr,
             *DireccionCliente2 = nullptr, *PostalCliente = nullptr, *PoblacionCliente = nullptr,
             *ProvinciaCliente = nullptr, *Telefono = nullptr, *Fax = nullptr;
    TMemoria* DireccionExtensa = nullptr;
    // The delivery address number, the representative and the carriage are
    // null on a document that has none (quotations); the shared rules skip them.
    TEntrada *Representante = nullptr, *Comision = nullptr;
    TEntrada *TipoPortes = nullptr, *ImportePortes = nullptr, *IVAPortes = nullptr, *TotalPortes = nullptr;
    QFrame *GrupoRepresentante = nullptr, *GrupoPortes = nullptr;
    // totals strip and VAT groups
    TEntrada *ImporteBruto = nullptr, *DescuentoLineas = nullptr, *DescuentoCte = nullptr, *ImporteNeto = nullptr,
             *TotalEcotasa = nullptr, *BaseImponibletotal = nullptr, *TotalIVA = nullptr, *TotalRecargo = nullptr,
             *TotalDocumento = nullptr;
    TEntrada *Base[MaxGruposIVA]{}, *PorcentajeIVA[MaxGruposIVA]{}, *CuotaIVA[MaxGruposIVA]{},
             *PorcentajeRecargo[MaxGruposIVA]{}, *CuotaRecargo[MaxGruposIVA]{};

    // ---- line ----
    TEntrada *Linea = nullptr, *ProductoAux = nullptr, *Producto = nullptr, *Descripcion = nullptr,
             *TipoIVA = nullptr, *Cantidad = nullptr, *PrecioBruto = nullptr, *DescuentoDetalle = nullptr,
             *PrecioNeto = nullptr, *TotalDetalle = nullptr, *BrutoDetalle = nullptr,
             *ImporteDescuentoDetalle = nullptr, *CodigoBarras = nullptr, *ProductoKit = nullptr,
             *PorEcotasa = nullptr, *FijoEcotasa = nullptr, *Ecotasa = nullptr, *FechaDetalle = nullptr,
             *ClienteDetalle = nullptr;
    TMemoria* DescripcionExtensa = nullptr;
    QPushButton* BotonBusquedaAvanzadaArticulos = nullptr;
    TEntradaConsulta* SeleccionArticulo = nullptr;  // the hidden list of the article candidates
    std::unique_ptr<db::TTablaMemoria> FicSeleccionArt;

    // ---- state ----
    int RegimenFiscal = 0;  // the customer's REGFIS, 0 without a customer
    int FechaAnt = 0;       // the last document date typed in this window
    int PaginaAnt = 0;
    TotalesFactura Totales;  // as last computed
    TTotalesLineas TotalesLineas;  // kept as the lines change

    // ---- shared handlers ----
    // The header bar's events, each form's own rules; Construir hands them
    // to the bar. A new document: the form's own defaults.
    virtual void Barra1Nuevo() {}
    virtual void Barra1DespuesdeLeer() {}
    virtual void Barra1PreguntasGrabar(bool& /*NoGrabar*/) {}
    virtual void Barra1AntesdeGrabar(bool& /*NoGrabar*/) {}
    virtual void Barra1OtrosProcesos() {}
    virtual void Barra1DespuesdeGrabar() {}
    virtual void Barra1AntesdeBorrar(bool& /*NoBorrar*/) {}
    virtual void Barra1Borrar() {}
    // After a delete the window shows a new document.
    virtual void Barra1DespuesdeBorrar() { Barra1Nuevo(); }
    virtual void Barra1Funcion(int /*Funcion*/) {}
    // A year typed on a document kept by series takes the series proposed,
    // if any, and starts a new document; a series of another type is taken
    // only when the user goes on.
    void AnoSalidaconCambio();
    virtual void SerieSalidaconCambio();
    virtual void ClienteSalidaconCambio();
    void NDireccionSalidaconCambio();
    void PostalClienteSalidaconCambio();
    void PoblacionClienteSalidaconCambio();
    void ObraSalidaconCambio();
    void ObraPulsaBoton();
    void RepresentanteSalidaconCambio();
    void FechaSalidaconCambio();
    void TipoPortesSalidaconCambio();
    virtual void Barra1Cuaderno(int Pagina);
    virtual void ProductoAuxSalidaconCambio();
    void ProductoAuxExit();
    void ClienteExit();
    virtual void ProductoSalidaconCambio();
    void BotonBusquedaAvanzadaArticulosClick();
    void CantidadSalidaconCambio();
    void DescripcionExtensaExit();
    virtual void Barra2Nuevo();
    virtual void Barra2DespuesdeLeer();
    virtual void Barra2Borrar();
    void InsertarLinea();

    // ---- shared procedures ----
    virtual void CargarDatosArticulo();
    void CalcularLinea();
    void RecalcularDescuento();
    virtual void CalcularTotales();
    void MostrarExistencias();
    void CopiarCabeceraEnLineas();
    // A new line proposes the default VAT type of the parameters, as an
    // article without a VAT type of its own does; its article, when one is
    // typed, gives its own.
    void ProponerTipoIVALinea();
    // Every line carries a VAT type of the VAT types file, unless the
    // document's series applies no VAT; otherwise the first line without one
    // is told, with its type, and the answer is false.
    bool ComprobarTiposIVALineas();
    // The customer's own address and tax data into the document (the
    // customer record last read); a form may take another address.
    virtual void CopiarDatosCliente();

    // The header of a stored order or quotation (Clase, Ano, Codigo) into
    // the document on screen: the customer with its tax data and address,
    // the discount, the payment method, the work and the extended address;
    // an order also gives its representative and, with transport in use,
    // its carriage. The fiscal regime is the customer's. False when the
    // document is not stored.
    bool CargarCabeceraDocumento(ClaseDocumento Clase, int Ano, int Codigo);

    // The rows of the lines held by the detail bar (null before the first read).
    db::TTablaMemoria* LineasMemoria() const;
    // The field of the header or of the line bound to a field code; null
    // when the form has none.
    TEntrada* CampoCabecera(const QString& Codigo) const;
    TEntrada* CampoLinea(const QString& Codigo) const;

    // The previous or next document of the year on screen (by number), read
    // through the second key; with none the same one is read again. False
    // when the user keeps unsaved changes (Modificado) or there is nothing to
    // read.
    bool LeerDocumentoVecino(bool Siguiente, bool Modificado);

    // The address and subject proposed for the e-mail of the document printed.
    QString Mail, Asunto;
    // Shows the output dialog of a document print; a test puts its own answer
    // here.
    std::function<void(TFormularioDocumentos_2015&)> DialogoSalida;

    // Inserting lines is refused while set (a served document).
    bool NoInsertarLineas = false;

protected:
    // The output dialog D of the document's print, offering Mail and Asunto
    // (no copies asked): the output kind chosen, as ElegirSalidaDocumento.
    report::Salida ElegirSalida(TFormularioDocumentos_2015& D, int& Copias);
    // Builds the form from its table; the form then adds its own links.
    void Construir(const std::vector<CampoFormulario>& Campos);
    // The boxes of the totals strip the modules leave shown close up towards
    // the right, in their order and as far apart as the table set them.
    void CerrarTotales();
    // The top of the lines grid on its page: under the line entry, which is
    // higher with descriptions as memos.
    int ArribaRejilla() const;
    // A panel the form keeps under the grid of the lines (its lots): the grid
    // leaves it room while it is shown.
    void PonerBajoLineas(QWidget* Panel);
    // The last-sale panel G stands between the line entry and the grid,
    // hidden until a line shows its article's last sale; with Reservar (the
    // form shows last sales) the grid starts under its room.
    void ColocarUltimasVentas(QWidget* G, bool Reservar);
    // The hidden list of the documents of the year on screen (the search key):
    // the header file by year and number, with the columns given.
    TEntradaConsulta* CrearBusqueda(const char* Nombre, const char* Titulo, const QString& Columnas);
    // The data of the line's article for the customer, work, date and units
    // on screen into D; false when there is none, or when it is inactive and
    // the user does not take it (the line's article is cleared then).
    bool ArticuloLinea(DatosArticuloVenta& D);
    // The stock warnings of a line whose units changed (the form's own
    // rule); nothing by default.
    virtual void ComprobarExistencias() {}
    // The header values of the totals: the form may change them.
    virtual void PrepararTotales(DatosTotales&) {}
    // The document's key values into a new line of the detail (ANO, COD ...).
    virtual void ClaveLinea(db::TTablaMemoria& Lineas) = 0;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;
    virtual void FormActivate() {}
    bool PrimerPaso = true;
    // The tabs shown for the pages in use, the current one pressed.
    void PrepararPestanas();
    // An article code or number was typed and is left: it is read after the
    // store the exit starts, which waits for it.
    bool articuloPorLeer_ = false;
    // The line the bar is about to store: an empty line is no line; an
    // article code still to be read holds the line back.
    void AntesdeGrabarLinea(bool& NoGrabar);
    bool LineaIncompleta = false;

private:
    // Enter in a line's VAT type that stands after the line's last field
    // goes on to the next line, as Enter in the last field does.
    bool IntroEnTipoIVA();
    bool cambiandoPagina_ = false;
    bool salidaConIntro_ = false;
    std::map<QString, TEntrada*> cabecera_, lineas_;
};

}  // namespace vkt
