#pragma once
// Customer-order printing: the built-in order layouts on their model files,
// the pieces they share (model files, header and totals blocks, the printed
// rows of the work table, the output step) and the table of layouts the
// order print dispatcher chooses from.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/report/Salida.h"
#include "printing/Despachadores.h"
#include "printing/PedidoDatos.h"

namespace vkt {

namespace db {
class TTablaMemoria;
class TDataSet;
}
namespace report {
struct TProyectoModelos;
}

// The layouts this library holds, by model number; the dispatcher's table
// starts with them.
TRutinasImpresion RutinasPedidoIniciales();

// The standard layout (models 5, 16, 119, 124).
void ImprimirPedidoEstandar(int Ano, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje);
// Work-table models 7, 14, 15, 17 and 19.
void ImprimirPedidoModelo7(int Ano, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                           const QString& Asunto, const QString& Mensaje);
void ImprimirPedidoModelo14(int Ano, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje);
void ImprimirPedidoModelo15(int Ano, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje);
void ImprimirPedidoModelo17(int Ano, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje);
void ImprimirPedidoModelo19(int Ano, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje);
// Row-label models 2, 6, 9, 10 and 11: page by page on the printer.
void ImprimirPedidoFilas(int Modelo, int Ano, int Codigo, bool Valorado);
// Multi-page model 8.
void ImprimirPedidoModelo8(int Ano, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                           const QString& Asunto, const QString& Mensaje);

// The designed-model lookup of an order: in the layout file of model Modelo
// the report "Pedido", else "Unico", gives Informe and its layout code the
// rows per page and description width. False, printing nothing, when the
// file has neither report, or when a layout that is not free lacks its rows
// or its width (each shown in a message).
struct RFormatoImpreso;
bool BuscarModeloDisenadoPedido(int Modelo, QString& Informe, RFormatoImpreso& Formato);
// The same lookup for any document: the report Nombre, else "Unico"; the
// layout file read goes to Proyecto when given.
bool BuscarModeloDisenado(int Modelo, const QString& Nombre, QString& Informe, RFormatoImpreso& Formato,
                          report::TProyectoModelos* Proyecto = nullptr);

namespace pedido {

// ---- report operations, through the print-model runner ----
void Op(int Operacion, const QString& Nombre, const QString& Valor = QString());
void Texto(const QString& Nombre, const QString& Valor);
void TextoSilencioso(const QString& Nombre, const QString& Valor);
void Mostrar(const QString& Nombre, bool Visible);
// Amounts with thousands and two decimals, percentages and quantities with
// their own decimals; empty for 0.
QString Importe(double x);
QString Numero(double x);
QString Tasa(double x);
QString Fecha(int yyyymmdd);

// The settings of the firm-specific headers (models 15, 17, 19): the value of
// Clave in the installation's "INSTALLIMPRESOS" settings file. Keys:
// PEDIDO15_FONDO (background picture), PEDIDO17_CABECERA and
// PEDIDO17_MARCAAGUA (header and watermark pictures), PEDIDO17_DIRECCION1 and
// PEDIDO17_DIRECCION2 (address lines), PEDIDO19_TITULOFAB and PEDIDO19_FAB1
// to PEDIDO19_FAB3 (factory lines). Pictures are plain file names of the data
// folder RutaDatos.
QString Ajuste(const QString& Clave);
// A picture file of the data folder RutaDatos: database prefix + Sufijo, or
// the plain file name Fichero; empty when the name could leave the folder.
QString RutaLogo(const QString& Sufijo);
QString RutaImagenDatos(const QString& Fichero);
void Logo(const QString& Imagen, const QString& Ruta);

// Loads the model file of model Modelo (written from the built-in copy when
// the program folder has none), selects report Informe and blanks its "Eti"
// texts. False, after the loading's message, when the file is missing.
bool AbrirModelo(int Modelo, const QString& Informe);
// The start of every layout: AbrirModelo with the report "Modelo" and the
// number ("ModeloEstandar" for 5), then the state cleared and read from order
// (Ano, Codigo). The report's name; empty when the model file is missing.
QString EmpezarPedido(int Modelo, int Ano, int Codigo);
// Selects the report (and page) again and blanks its "Eti" texts.
void SeleccionarInforme(const QString& Informe, const QString& Pagina = QString());

// The company letterhead switch, the standard header block and the customer
// postal line (five digits with leading zeros, a blank and the town; the
// town alone without a postal code).
bool SwitchCabecera();
QString PostalPoblacion(const QString& Postal, const QString& Poblacion, const QString& Separador = QStringLiteral(" "));
// Postal code cut or padded with blanks to five characters, a blank, the town.
QString PostalPoblacionCinco(const QString& Postal, const QString& Poblacion);
void EtiquetasCabeceraEstandar(bool Valorado);
// Column titles of valued documents; SoloSiDto adds the caption over the
// discount column of a document whose lines carry one.
void TitulosColumnas();
void TitulosColumnas(bool SoloSiDto);
void PonerTitulosTotales(const QString& BaseImponible = QStringLiteral("BASE IMPONIBLE"),
                         const QString& Importe = QStringLiteral("IMPORTE"));
// The totals values (discount, VAT rows, total, payment method).
void ValoresTotales();
// The same from a document's totals: the sum, the customer discount, the VAT
// rows (a single one on the middle line), the amount and the payment method.
struct TTotalesEstandar {
    double SumaNeta = 0, PorDescuento = 0, DtoCliente = 0, Importe = 0;
    const TFilaIvaPedido* Iva = nullptr;
    int NumIvas = 0;
    QString FormaPago;
};
void ValoresTotalesDocumento(const TTotalesEstandar& Totales);
void EtiquetasPieEstandar(bool Valorado);

// The work table of the work-table layouts.
extern const char* const kEspecificacionTablaPedido;

// Rows of the work table, counted from 1; an empty row is a spacer.
class TFilasPedido {
public:
    TFilasPedido();
    ~TFilasPedido();
    // Writes one row with the values given (field, text); empty texts are
    // left out.
    void Fila(std::initializer_list<std::pair<const char*, QString>> Valores);
    void Blanca();
    int Filas() const { return numero_; }
    db::TTablaMemoria& Tabla() { return *tabla_; }

private:
    std::unique_ptr<db::TTablaMemoria> tabla_;
    int numero_ = 0;
};

// A row of an order line on the standard columns: TEX1 Codigo, TEX6 Texto
// and, when Cifras, the current line's quantity and, valued, its price,
// discount and amount.
void FilaColumnas(TFilasPedido& Filas, const QString& Codigo, const QString& Texto, bool Cifras, bool Valorado);
// The same with the figures given: Cantidad the quantity, Importes the price,
// discount and amount.
void FilaCifras(TFilasPedido& Filas, const QString& Codigo, const QString& Texto, bool Cantidad, bool Importes,
                double CantidadLinea, double PrecioLinea, double DescuentoLinea, double ImporteLinea);

// The rows are laid out on pages of FilasPorPagina rows, the Salto spacer
// rows between two pages left out, in a copy of the report written for this
// run; the footer sections (names in Pies) print on the last page. Returns
// the pages.
int PaginarFilas(int Modelo, const QString& Informe, db::TTablaMemoria& Tabla, int FilasPorPagina, int Salto,
                 const QStringList& Pies);
// A copy of the model with report Informe holding Paginas copies of its first
// page ("Pagina1" ...), for the multi-page layout.
void CopiarPaginas(int Modelo, const QString& Informe, int Paginas);
// Puts the model back and removes the run copy, and frees the connection.
class TGuardaModelo {
public:
    TGuardaModelo();
    ~TGuardaModelo();

private:
    QString proyecto_;
};
QString ListaPaginas(int Paginas);

// The output step (the screen, the printer, PDF, e-mail, the document's own
// preview) on the pages Paginas (comma list; empty: "Pagina1").
void SalidaPedido(const QString& Informe, const QString& Paginas, report::Salida Salida, int Ano, int Codigo,
                  const QString& Mail, const QString& Asunto, const QString& Mensaje);
// The same for any document: the mailed document is Nombre, and the names the
// e-mail output used are written into Correo.
struct TCorreoDocumento {
    QString& Nombre;
    QString& Fichero;
    QString& Ruta;
};
void SalidaDocumento(const QString& Informe, const QString& Paginas, report::Salida Salida, const QString& Nombre,
                     TCorreoDocumento& Correo, const QString& Mail, const QString& Asunto, const QString& Mensaje);
// The mailed document's name: prefix, "_", year, "-" and the order's digits.
QString NombreCorreoPedido(int Ano, int Codigo);

// The end of a work-table layout: the rows are laid out on pages of
// FilasPorPagina rows (Salto spacer rows between pages left out), every page
// gets its header, the last its footer (Pies: its footer sections), and the
// output step runs.
void EjecutarTrabajo(int Modelo, const QString& Informe, TFilasPedido& Filas, int FilasPorPagina, int Salto,
                     const QStringList& Pies, const std::function<void()>& Cabecera, const std::function<void()>& Pie,
                     report::Salida Salida, const QString& Mail, const QString& Asunto, const QString& Mensaje);
// The same for any document: Cabecera gets the page and the pages, Salida the
// page list of the output step.
void EjecutarTrabajoDocumento(int Modelo, const QString& Informe, TFilasPedido& Filas, int FilasPorPagina, int Salto,
                              const QStringList& Pies, const std::function<void(int Hoja, int Hojas)>& Cabecera,
                              const std::function<void()>& Pie, const std::function<void(const QString&)>& Salida);
// The page rule of the work-table layouts that break after a row: when the
// rows written less the spacers already added fill a page and fewer than
// Total rows have been written, Salto spacer rows follow.
class TSaltoTrabajo {
public:
    TSaltoTrabajo(TFilasPedido& Filas, int FilasPorPagina, int Salto) : f_(Filas), n_(FilasPorPagina), salto_(Salto) {}
    void TrasFila(int Total);
    // Spacer rows to the end of the last page.
    void Completar();

private:
    TFilasPedido& f_;
    int n_, salto_, huecos_ = 0;
};

// The totals rows of model 15 (caption, amount): gross amount and article
// discount, sum, general discount and net amount, and per VAT row its base,
// VAT and surcharge, between rules.
struct TTotalesFilas {
    double ImporteBruto = 0, DtoArticulos = 0, SumaNeta = 0, PorDescuento = 0, DtoCliente = 0, ImporteNeto = 0;
    const TFilaIvaPedido* Iva = nullptr;
    int NumIvas = 0;
};
std::vector<std::pair<QString, QString>> TotalesModelo15(const TTotalesFilas& Totales);
// The totals rows of model 17 (caption, amount right-aligned to 10): per VAT
// row its base, VAT and surcharge under a double rule, then the total under
// TituloTotal.
std::vector<std::pair<QString, QString>> TotalesModelo17(const TFilaIvaPedido* Iva, int NumIvas, double Total,
                                                         const QString& TituloTotal);

// The rows of the standard layout from the lines of (Ano, Codigo) in
// Fichero: the work row Obra (TEX6, none when empty), then each line's
// description rows at 40 characters, the article code on the first and the
// figures on the last (Importes: price, discount and amount too); 27 item
// rows a page with 9 empty rows at a page change and the last page completed.
// Leer reads each line into the document's print state first.
void FilasEstandar(TFilasPedido& Filas, int Ano, int Codigo, int Fichero, const QString& Obra, bool Importes,
                   const std::function<void(const db::TDataSet&)>& Leer);
// The rows of models 14 and 19: the work row Obra in TEX2; model 14 one row
// a line (the memo's rows with VentasConMemo), figures on the first; model
// 19 the wrapped rows, the barcode on the first and the figures on the last;
// the page rule Salto after each row, on Total item rows.
void FilasModelo14y19(int Modelo, TFilasPedido& Filas, TSaltoTrabajo& Salto, int Total, int Ano, int Codigo,
                      int Fichero, const QString& Obra, bool Importes,
                      const std::function<void(const db::TDataSet&)>& Leer);

// ---- the page-by-page layouts of orders and quotations ----
// Models 2, 6, 8, 9, 10 and 11 write each document line into the labels of
// its row on the page ("EtiDescripcion3"); a full page is printed and filled
// again (model 8 fills numbered pages of one report instead). What they print
// of the document, taken from its print state, and the state's page counters
// and current line, which they move.
struct TDocumentoFilas {
    int Fichero = 43;  // the lines, keyed by year and number
    int Ano = 0, Codigo = 0;
    bool Valorado = true;
    bool SinIva = false;       // the net amount and the remarks instead of VAT
    bool Presupuesto = false;  // the quotation's own variants of models 2 and 6
    // The number's captions: the common header's, model 2's and model 11's.
    QString TxtNumero, TxtNumero2, TxtNumero11;
    int Fecha = 0;  // yyyymmdd
    int CodigoCliente = 0;
    QString NombreCliente, DireccionCliente, PostalCliente, PoblacionCliente, ProvinciaCliente, NifCliente,
        TelefonoCliente, CCCCliente;
    QString NombreEmpresa, DireccionEmpresa, PostalPoblacionEmpresa, ProvinciaEmpresa, TelefonoEmpresa, FaxEmpresa,
        MailEmpresa, NifEmpresa, RegistroEmpresa;
    int Representante = 0;
    bool HayDtoDetalle = false;
    int Obra = 0;
    QString NombreObra;
    int LineasDocumento = 0;
    double SumaNeta = 0, PorDescuento = 0, DtoCliente = 0, ImporteNeto = 0, Total = 0;
    const TFilaIvaPedido* Iva = nullptr;
    int NumIvas = 0;
    QString FormaPago;
    int* HojaActual = nullptr;
    int* TotalHojas = nullptr;
    int* LineasHoja = nullptr;
    TLineaActualImpresion* Linea = nullptr;
    // Year, "/" and number.
    QString Numero() const;
};
// What an order's and a quotation's print states hold alike: the key, the
// date, customer, letterhead, work, line count, totals, VAT groups and
// payment method, and the state's counters and current line.
void CopiarComunes(TDocumentoFilas& v, TCabeceraImpresa& d);
// The header labels of model Modelo on page HojaActual.
void CabeceraFilas(int Modelo, const TDocumentoFilas& Documento);
// Models 2, 6, 9, 10 and 11 of report Informe, page after page on the
// printer, the footer on the last.
void ImprimirFilasDocumento(int Modelo, const QString& Informe, TDocumentoFilas& Documento);
// Model 8: every page filled on a page of its own in a copy of the model,
// then Salida with the list of those pages.
void ImprimirModelo8Documento(const QString& Informe, TDocumentoFilas& Documento,
                              const std::function<void(const QString& Paginas)>& Salida);

// Runs a layout and shows a failure of the database or the model without
// ending the program.
void Protegido(const std::function<void()>& f);

// Walks the order lines (data file 43, or the lines file Fichero keyed by
// year and code) in line order with the fields given.
void RecorrerLineas(int Ano, int Codigo, const QString& Campos, const std::function<void(const db::TDataSet&)>& f,
                    int Fichero = 43);
QStringList Envolver(const QString& Texto, int Ancho);
// The fields of the order lines the layouts read.
extern const QString kCamposLinea;
// Reads the figures and short description of line l into the current line
// Linea (the order's by default); the line discount is the field Descuento.
void LeerLinea(const db::TDataSet& l, TLineaActualImpresion& Linea, const QString& Descuento = QStringLiteral("PORDTO"));
void LeerLinea(const db::TDataSet& l);
// Model 17's rows of document (Ano, Codigo) of print state d, its lines in
// data file Fichero: the work and its underline, then each line's
// description rows (its memo wrapped at 48 when sales use one) with the
// quantity on the first and, with Valorado, the price and amount on the
// last. Returns whether the last line printed an amount.
bool FilasModelo17(TFilasPedido& Filas, TCabeceraImpresa& d, int Ano, int Codigo, int Fichero, bool Valorado);
// The wrapped description rows (at Ancho) of every line of document (Ano,
// Codigo) in lines data file Fichero.
int RenglonesDocumento(int Fichero, int Ano, int Codigo, int Ancho);
// Model 7's rows of document (Ano, Codigo) of print state d, its lines in
// data file Fichero: each line's description wrapped at 40, the article on
// the first row and the figures (prices and amounts with Valorado) on the
// last, on pages of 22 rows with gaps of 6; the state's printed line count
// is the lines' description rows.
void FilasModelo7(TFilasPedido& Filas, TCabeceraImpresa& d, int Ano, int Codigo, int Fichero, bool Valorado);
// Model 15's rows of document (Ano, Codigo) of print state d, its lines in
// data file Fichero: each line's description rows with its reference (or
// article), unit and quantity and, with Valorado, price and amount on the
// first, then the Totales rows, on pages of 33 rows with gaps of 6; the
// state's printed line count is the lines' description rows.
void FilasModelo15(TFilasPedido& Filas, TCabeceraImpresa& d, int Ano, int Codigo, int Fichero, bool Valorado,
                   const std::vector<std::pair<QString, QString>>& Totales);
// The current line's article code; empty for 0.
QString Articulo(const TLineaActualImpresion& Linea);
QString Articulo();
// The description rows of line l at Ancho characters; a line without a
// description still gets one row for its figures.
QStringList RenglonesLinea(const db::TDataSet& l, int Ancho);
// The rows of a line on model 15: its whole description at 42 characters
// with the sales memo on, else up to two rows of its short description; one
// row at least.
QStringList RenglonesModelo15(const db::TDataSet& l);

}  // namespace pedido

}  // namespace vkt
