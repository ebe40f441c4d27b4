#pragma once
// The pattern of the purchase document forms (orders, delivery notes): a
// master bar on the document headers and a detail bar on its lines, the
// header panel, the line entry row over the lines grid and the totals strip.
// What both share: the supplier (active ones offered, an inactive one asked
// for), the date within the year, the article of a line (typed codes with the
// supplier's references, the lookup without kits, the advanced search), the
// line amounts, the totals and VAT groups, and the previous and next
// document. Each form gives its field table, its bars' buttons and its rules.
#include <QString>
#include <memory>
#include <vector>

#include "purchases/ArticuloCompra.h"
#include "purchases/ImportesCompra.h"
#include "recordbar/BarraLineas.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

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
class TMemoria;
class TTabla;

struct ConfiguracionCompra {
    int FicheroCabecera = 0;
    int FicheroLineas = 0;
    ClaseCompra Clase = ClaseCompra::Pedido;
    const char* SeleccionArticulos = "";  // name of the work table of the article candidates
    int LargoDescripcion = 50;           // DES of the lines file
    using Columna = ColumnaLineas;
    std::vector<Columna> Columnas;
    BotonesBarra Botones1, Botones2;
};

// The line entry row both forms share on page Pagina (article code, article,
// description or its memo, VAT type, quantity, prices, discount, amount and
// the hidden amounts), the quantity captioned TituloCantidad.
// AnchoDescripcion wide; XCantidad, when not 0, the left of the quantity.
std::vector<CampoFormulario> FilasLineaCompra(int Pagina, int LargoDescripcion, int AnchoDescripcion = 220,
                                              int XCantidad = 0);
// The totals strip on panel Pagina: gross amount, discount, net amount, VAT
// and the total (control Total captioned Titulo), and the hidden VAT groups.
std::vector<CampoFormulario> FilasTotalesCompra(int Pagina, const char* Total, const char* Titulo);
// The header bar's buttons both forms share: save, delete (Borrar the bar's
// button number, 0 when the form deletes by itself), new, print, the orders'
// search, previous and next, with the form's hints.
BotonesBarra BotonesCabeceraCompra(int Borrar, const char* Imprimir, const char* Anterior, const char* Siguiente);
// The lines' bar buttons: delete and new.
BotonesBarra BotonesLineasCompra();

class TDocumentoCompra : public TFormulario {
public:
    TDocumentoCompra(QWidget* padre, ConfiguracionCompra Configuracion);
    ~TDocumentoCompra() override;

    const ConfiguracionCompra Configuracion;

    TBarra* Barra1 = nullptr;  // the header
    TBarra* Barra2 = nullptr;  // the lines
    TTabla* Tabla1 = nullptr;  // grid of the lines
    QTabWidget* Cuaderno = nullptr;
    QWidget* PanelPrincipal = nullptr;
    QFrame* TableroTotales = nullptr;
    // The page of the lines as laid out; a panel under its grid (the lots)
    // is put there by PonerBajoLineas, the grid leaving it room while shown.
    CapaLineas DisposicionLineas;
    void PonerBajoLineas(QWidget* Panel) { DisposicionLineas.PonerBajo(Panel); }
    CamposCreados Controles;

    // ---- header ----
    TEntrada *Ano = nullptr, *Codigo = nullptr, *Fecha = nullptr, *Proveedor = nullptr;
    TEntrada *ImporteBruto = nullptr, *ImporteDescuento = nullptr, *ImporteNeto = nullptr, *TotalIVA = nullptr,
             *Total = nullptr;
    TEntrada *BaseImponible[MaxGruposIVA]{}, *PorIVA[MaxGruposIVA]{}, *CuotaIVA[MaxGruposIVA]{};

    // ---- line ----
    TEntrada *Linea = nullptr, *ProductoAux = nullptr, *Producto = nullptr, *Descripcion = nullptr,
             *Cantidad = nullptr, *PrecioBruto = nullptr, *Descuento1 = nullptr, *PrecioNeto = nullptr,
             *TotalDetalle = nullptr, *IVA = nullptr, *ImporteBrutoDetalle = nullptr, *ImporteDtoDetalle = nullptr;
    TMemoria* DescripcionExtensa = nullptr;
    QPushButton* BotonBusquedaAvanzadaArticulos = nullptr;
    TEntradaConsulta* SeleccionArticulo = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicSeleccionArt;

    TotalesCompra Totales;  // as last computed

    // ---- shared handlers ----
    void ProveedorSalidaconCambio();
    void FechaSalidaconCambio();
    void ProductoAuxSalidaconCambio();
    void ProductoSalidaconCambio();
    void BotonBusquedaAvanzadaArticulosClick();
    void DescripcionExtensaExit();
    void CalcularLinea();
    void CalcularTotales();

    // The rows of the lines held by the detail bar (null before the first read).
    db::TTablaMemoria* LineasMemoria() const;
    // The lines as the totals read them, in their order.
    std::vector<LineaCompra> LineasTotales() const;
    // The previous or next document of the year (and series) on screen.
    // False when the user keeps unsaved changes or nothing was read.
    bool LeerDocumentoVecino(bool Siguiente);
    // The supplier's own number Referencia typed in header field Campo: when
    // the first document by key (of the supplier on screen, if any) already
    // holds it, its key values (the header's fields Claves) are shown in
    // Pregunta's place holders and, if the user wants to, that document is
    // read into the key controls ClavesPantalla.
    void IrAReferenciaRepetida(const char* Campo, const QString& Referencia, const QStringList& Claves,
                               const QString& Aviso, const QString& Pregunta, const QList<TEntrada*>& ClavesPantalla);
    // Whether the record on screen has unsaved changes.
    bool Modificado() const;
    // Before leaving the record on screen for a search: false when it has
    // unsaved changes and the user does not want to go on.
    bool SeguirSinGrabar() const;
    // Function 12 from the article's code: the article lookup.
    void ConsultarArticuloLinea();
    // The first line of a memo, as a description.
    static QString PrimeraLinea(const QString& Texto, int Longitud);

protected:
    void Construir(const std::vector<CampoFormulario>& Campos);
    // The series of the document (null for orders).
    virtual TEntrada* Serie() const { return nullptr; }
    // A delivery note's series without VAT.
    virtual bool SerieConIVA() const { return true; }
    // The article just loaded into the line (its data already on screen).
    virtual void ArticuloCargado(const ArticuloCompra&) {}
    virtual void FormActivate() {}
    void showEvent(QShowEvent* e) override;
    // The line the bar is about to store: an empty line is no line.
    void AntesdeGrabarLinea(bool& NoGrabar);
    bool PrimerPaso = true;
    bool articuloPorLeer_ = false;

private:
    void CargarArticulo(int Articulo);
};

}  // namespace vkt
