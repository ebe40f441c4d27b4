#pragma once
// Pieces the sales document forms share, the invoice form among them: the
// row of one VAT group of a totals block, the article a typed text names
// (with the choice among several), the customer's data copied into a
// document, the header data copied into the lines, the output dialog of a
// document print, the check of the line being stored, and the steps that
// follow a committed save.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "masters/SeleccionArticulo.h"
#include "platform/report/Salida.h"
#include "recordbar/CamposFormulario.h"
#include "rules/DatosImpresion.h"

namespace vkt {

namespace db {
class TDataSet;
class TTablaMemoria;
}

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TMemoria;
class TFormularioDocumentos_2015;

// The five boxes of VAT group Grupo (0 to 3) of a totals block on page
// Pagina, at line Fila from X (base, VAT %, VAT, surcharge %, surcharge),
// bound to BIVA, PIVA, CIVA, PREC and CREC of the header; in the frame
// Marco when given.
std::vector<CampoFormulario> FilaGrupoIVA(int Grupo, int Pagina, int Fila, int X, const char* Marco = nullptr);
// Where the five boxes of a VAT group stand from its X, and their widths:
// each amount box shows a whole 9.999.999.999,99, each rate box 21,00.
inline constexpr int kXGrupoIVA[5] = {0, 110, 152, 262, 304};
inline constexpr int kAnchoGrupoIVA[5] = {108, 40, 108, 40, 108};
// The width of a totals box: a whole 99.999.999.999,99.
inline constexpr int kAnchoTotal = 116;

// The shorthand the sales document forms write their field tables with: the
// header panel and the totals as pages, the marks of a row, and the x of the
// right-hand column of a page "Otros Datos".
namespace filas_venta {
using C = CampoFormulario;
inline constexpr int kCabecera = -1, kTotales = -2;
inline constexpr unsigned kOculto = McOculto, kDesactivado = McDesactivado, kSoloMostrar = McSoloMostrar,
                          kArriba = McTituloArriba, kMayusculas = McMayusculas;
inline constexpr int kDerecha = 480;
}  // namespace filas_venta

// The rows every sales document's header starts with, and where each form
// puts them: line Fila from X, the box Ancho wide and its caption AnchoTitulo
// (a lookup's name Salida wide).
struct SitioCabecera {
    int Fila = 0, X = 0, Ancho = 0, AnchoTitulo = -1, Salida = 0;
};
struct CabeceraVenta {
    const char* TituloCodigo = "";  // the caption of the document's number
    bool ConSerie = false;          // keyed by year, series and number
    SitioCabecera Codigo, Fecha;
    const char* TituloFormaPago = "Forma de Pago";
    SitioCabecera FormaPago;
    const char* TituloDescuento = "% Dto.";
    int LongitudDescuento = 0;
    SitioCabecera Descuento;
    // The work of the document, in the header; Fila < 0: the form places its own.
    SitioCabecera Obra{-1};
};
// On the header panel (page Pagina) of bar 1: the year, the series (with
// ConSerie), the number and the date, the keys of the document; the
// customer, looked up among all; the payment method, the customer's
// discount and the work.
std::vector<CampoFormulario> FilasCabeceraVenta(int Pagina, const CabeceraVenta& P);
// The customer's data as the document prints it ("Datos Cliente", lines 0 to
// 9 from the left of page Pagina) and the hidden extended fiscal address.
std::vector<CampoFormulario> FilasDatosCliente(int Pagina);
// Where the line entry's boxes stand (x and width in pixels), from the
// description on; Coste, when not 0, the x of a cost box after the gross
// price.
struct PosicionesLinea {
    int AnchoDescripcion = 227, IVA = 507, Cantidad = 579, AnchoCantidad = 70, PrecioBruto = 653, AnchoPrecio = 80,
        Descuento = 737, PrecioNeto = 786, AnchoNeto = 80, Total = 870, AnchoTotal = 85, Coste = 0;
};
// The line entry of a sales document on page Pagina (line bar 2), in its
// typing order: the article as typed and its code, the description (or the
// extended one), VAT type, units, gross price, the cost (with Coste),
// discount, net price and amount; then the hidden amounts, bar code, kit
// flag and eco-tax the line keeps.
std::vector<CampoFormulario> FilasLineaVenta(int Pagina, const PosicionesLinea& P = {});
// The field table of an order, quotation or delivery note, its parts in
// their order: the shared header rows (Cabecera, on the header panel) and
// the form's own (Propias: its further header rows and the keys of the
// line); on the page of the lines (Detalle) the shared line entry at Linea's
// places, then the form's own line rows (MasLinea); on page Otros the
// customer's data and the VAT breakdown, then the form's further rows
// (Resto); last the totals strip, the document's total Total captioned
// Titulo (with ConPortes the carriage, with ConCoste the cost).
struct TablaDocumentoVenta {
    CabeceraVenta Cabecera;
    std::vector<CampoFormulario> Propias;
    int Detalle = 0;
    PosicionesLinea Linea{};
    std::vector<CampoFormulario> MasLinea;
    int Otros = 1;
    std::vector<CampoFormulario> Resto;
    const char* Total = "";
    const char* Titulo = "";
    bool ConPortes = true, ConCoste = false;
};
std::vector<CampoFormulario> FilasDocumentoVenta(const TablaDocumentoVenta& T);
// The customer's credit risk before a sales document of Total on Fecha is
// saved (with SiRiesgos, a limit above 0 and Fecha within its period):
// Guardado gives what the stored copy of the document already adds to the
// risk. Over the limit the user types the password of kind 7 when one is
// set (checked against its salted hash), else answers the question. True
// when the save may go on. Asks: run it before the save's transaction.
bool RiesgoPermiteGrabar(int Cliente, int Fecha, double Total, const std::function<double()>& Guardado);
// "Desglose de I.V.A." on page Pagina at X: its title, the column headings
// and the four VAT groups, in the frame "GrupoIVA".
std::vector<CampoFormulario> FilasDesgloseIVA(int Pagina, int X);

// The print model a customer order or a quotation prints on: the print-model
// record ModeloDocumento of the document with the parameter
// SIImpresoPorSerie, else the parameters (Clase tdPedido or tdPresupuesto). Falta holds the message of a model
// not configured; Directo, that the model prints without the output dialog.
struct ModeloDocumento {
    int Modelo = 0, Copias = 0;
    bool Valorado = false;  // orders: printed with their amounts
    bool Directo = false;
    QString Falta;
};
ModeloDocumento ModeloDocumentoEnUso(ClaseDocumento Clase, int ModeloDocumento);

// The totals strip of a sales document on page Pagina, captions above, boxes
// Ancho wide and Paso apart: gross amount, line and customer discounts, the
// carriage (ConPortes, a second display of IMPPOR), eco-tax, net amount,
// taxable base, VAT, surcharge, the cost (ConCoste, TOTCOS) and the
// document's total TOT as control Total captioned Titulo.
std::vector<CampoFormulario> FilasTotales(int Pagina, const char* Total, const char* Titulo, bool ConPortes,
                                          bool ConCoste, int Ancho, int Paso);
// One display-only box of the last-sale panel of the lines page Pagina,
// caption above, bound to no bar.
CampoFormulario CasillaUltimaVenta(int Pagina, const char* Nombre, TEntradaTipo Tipo, const char* Titulo, int X,
                                   int Ancho);

// The fields of a document that take the customer's data.
struct ControlesCliente {
    TEntrada *Direccion, *Direccion2, *Postal, *Poblacion, *Provincia, *NIF, *Nombre, *Telefono, *Fax;
    TEntrada *Descuento, *FormaPago;
    TMemoria* DireccionExtensa;
};
// The customer record last read (data file 10) into the document: address,
// tax id, name, phones, discount, payment method and extended fiscal address.
// Returns the customer's tax regime REGFIS.
int CopiarDatosCliente(const ControlesCliente& Controles);
// The delivery address Centro of the customer (data file 22) into the
// document, its name in place of the customer's; the tax id stays. False when
// the address does not exist (nothing changes).
bool CopiarDireccionEntrega(const ControlesCliente& Controles, int Cliente, int Centro);

// Every line of the document held in memory takes the header's date and
// customer, and the further header values a form gives (field, value); a
// line left empty (no description, article or units) goes.
void CopiarCabeceraLineas(db::TTablaMemoria& Lineas, const QVariant& Fecha, const QVariant& Cliente,
                          const std::vector<std::pair<QString, QVariant>>& Otros = {});

// What the line on screen holds when the bar is about to store it.
enum class EstadoLinea { Vacia, SinDescripcion, Completa };
EstadoLinea ComprobarLineaTecleada(TEntrada* ProductoAux, TEntrada* Producto, TEntrada* Descripcion,
                                   TEntrada* Cantidad, TEntrada* PrecioBruto);

// The output dialog of a document print, shown through Dialogo when a test
// gives one: the output kind chosen (none, or the screen as the document's
// own preview), and Copias 1 for any output but the printer.
report::Salida ElegirSalidaDocumento(TFormularioDocumentos_2015& Dialogo,
                                     const std::function<void(TFormularioDocumentos_2015&)>& Prueba, int& Copias);

// A step after a committed save: a failure is shown with Aviso and the form
// goes on.
void PasoTrasGrabar(const QString& Aviso, const std::function<void()>& Hacer);

// Work that follows the commit of the save or delete under way (a print, a
// mail, the removal of files): registered with its unit of work, it runs once
// the outermost commit is made and never after a rollback; with no unit open
// it runs at once. A failure is shown with Aviso and the form goes on.
void TrasConfirmar(const QString& Aviso, std::function<void()> Hacer);

// Appends to Lineas, as lines of document Ano/Serie/Codigo, the lines of
// sales invoice AnoOrigen/SerieOrigen/CodigoOrigen in their order, with the
// fields of Campos that Lineas has (each line keeps its number in the
// invoice); the progress message names each line's description.
void CopiarLineasFacturaVenta(db::TDataSet& Lineas, const QStringList& Campos, int AnoOrigen,
                              const QString& SerieOrigen, int CodigoOrigen, int Ano, const QString& Serie, int Codigo);

// The article of a sales line from the code typed in its article box Aux:
// the article it names (several matching: the one chosen in the list
// Seleccion of the candidates, work table Tabla named NombreTabla) goes into
// Producto, the box showing its number when chosen from the list, and true
// is returned. Otherwise the line's article is cleared and the focus stays
// in the box; a code no article has (or a failed read) is refused with
// "Producto no codificado", clearing the line's description and memo with
// BorraDescripcion; a choice not made clears the code quietly. An empty box
// changes nothing (false).
bool ArticuloTecleado(TEntrada* Aux, TEntrada* Producto, TEntrada* Descripcion, TMemoria* DescripcionExtensa,
                      TEntradaConsulta& Seleccion, std::unique_ptr<db::TTablaMemoria>& Tabla,
                      const QString& NombreTabla, bool BorraDescripcion);
// The article number in Producto of a sales line: true when the article
// exists (its number goes into the article box Aux); else the box is cleared.
bool ArticuloDelNumero(TEntrada* Aux, TEntrada* Producto);
// The advanced article search: the article chosen goes into Producto (true),
// nothing when none is chosen.
bool ArticuloBuscado(TEntrada* Producto);

// The exit of the invoice search list of an invoice form: the invoice of
// row Elegido of the search's rows Busqueda is imported into the invoice on
// screen (Importar, with its year, series and number) when the search serves
// a copy (Copiar), else its keys go into Ano, Serie and Codigo and the
// header bar Barra1 reads it. Nothing for no row.
void FacturaBuscadaElegida(db::TTablaMemoria& Busqueda, int Elegido, bool Copiar,
                           const std::function<void(int Ano, const QString& Serie, int Codigo)>& Importar,
                           TBarra* Barra1, TEntrada* Ano, TEntrada* Serie, TEntrada* Codigo);

}  // namespace vkt
