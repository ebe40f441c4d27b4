#pragma once
// The records of the online shop's objects and the field map that ties each
// record field to the shop element that carries it.
//
// Every record is a plain value ending with the status pair Error and
// TextoError (0 and empty when all went well), beside which a refused request
// leaves its HTTP status in EstadoHttp; Id is the shop's id (0: not in
// the shop yet). Records are described field by field, in declared order, by
// DescriptoresCampos<T>() so that one conversion serves them all.
#include <QList>
#include <QString>
#include <QVariant>
#include <variant>
#include <vector>

namespace vkt::shop {

struct TProductFeaturePrestashop {
    int Id = 0;
    int IdInterno = 0;
    int Position = 0;
    QString Name;
    int Error = 0;
    QString TextoError;
    int EstadoHttp = 0;  // HTTP status of a refused request (0: none)
};

// Also the element of a product's ProductFeatures: there Id is the feature's
// id and IdFeature the feature value's id.
struct TProductoFeatureValuePrestashop {
    int Id = 0;
    int IdFeature = 0;
    QString Descripcion;
    int Error = 0;
    QString TextoError;
    int EstadoHttp = 0;  // HTTP status of a refused request (0: none)
};

struct TCategoriaPrestashop {
    int Id = 0;
    int IdParent = 0;
    int LevelDepth = 0;
    bool Active = false;
    int IdShoop = 0;
    bool IsRoot = false;
    int Position = 0;
    QString Name;
    QString Description;
    QString MetaTitle;
    QString MetaDescription;
    QString MetaKeyWords;
    QString Link;
    int Error = 0;
    QString TextoError;
    int EstadoHttp = 0;  // HTTP status of a refused request (0: none)
};

struct TProductStockPrestashop {
    int Id = 0;
    int IdProduct = 0;
    int IdShop = 0;
    int Cantidad = 0;
    int StockMinimo = 0;
    int ProductAttribute = 0;
    int StockDepends = 0;
    int Error = 0;
    QString TextoError;
    int EstadoHttp = 0;  // HTTP status of a refused request (0: none)
};

struct TProductSpecialPricePrestashop {
    int Id = 0;
    int IdProduct = 0;
    int IdShop = 0;
    QString TipoReduccion;
    int CantidadDesde = 0;
    double Precio = 0;
    double Descuento = 0;
    int Error = 0;
    QString TextoError;
    int EstadoHttp = 0;  // HTTP status of a refused request (0: none)
};

struct TProductoPrestashop {
    int Id = 0;
    int IdInterno = 0;  // the program's article code, in the shop's manufacturer element
    int IdTipoIva = 0;
    int Location = 0;
    int IdShoop = 0;
    int CategoriaPrincipal = 0;
    double Width = 0;
    double Height = 0;
    double Depth = 0;
    double Weight = 0;
    double PrecioConIva = 0;
    double PrecioMayorista = 0;
    int Existencias = 0;  // stock to publish in the product's stock record
    bool Activo = false;
    bool Disponible = false;
    bool MostrarPrecio = false;
    QString Condicion;
    QString Descripcion;
    QString Name;
    QString MetaTitle;
    QString MetaDescription;
    QString MetaKeyWords;
    QString Link;
    int Error = 0;
    QString TextoError;
    int EstadoHttp = 0;  // HTTP status of a refused request (0: none)
    int IdStock = 0;
    int PosicionEnCategoria = 0;
    QList<TProductoFeatureValuePrestashop> ProductFeatures;
    QList<int> Categories;
};

struct TClientePrestashop {
    int Id = 0;
    QString Apellidos;
    QString Nombre;
    QString Email;
    int Genero = 0;
    int Cumpleanos = 0;  // yyyymmdd
    QString Empresa;
    int IdShop = 0;
    int Error = 0;
    QString TextoError;
    int EstadoHttp = 0;  // HTTP status of a refused request (0: none)
};

struct TClienteDireccionPrestashop {
    int Id = 0;
    QString Pais;
    QString Provincia;
    QString Empresa;
    QString Apellidos;
    QString Nombre;
    QString DniFiscal;
    QString Direccion1;
    QString Direccion2;
    int CodigoPostal = 0;
    QString Poblacion;
    QString Otros;
    QString Telefono;
    QString Movil;
    QString Dni;
    int Error = 0;
    QString TextoError;
    int EstadoHttp = 0;  // HTTP status of a refused request (0: none)
};

struct TPedidoPrestashop {
    int Id = 0;
    int Cliente = 0;
    int DireccionEntrega = 0;
    int DireccionFacturacion = 0;
    int EstadoPedido = 0;
    int IdShop = 0;
    QString FormaPago;
    bool FormatoRegalo = false;
    double Total = 0;
    double BaseTotal = 0;
    double BaseProductos = 0;
    double PesoProductos = 0;  // the products total with tax
    double Portes = 0;
    QString Referencia;
    int Fecha = 0;  // yyyymmdd
    int Hora = 0;   // minutes since midnight
    int Error = 0;
    QString TextoError;
    int EstadoHttp = 0;  // HTTP status of a refused request (0: none)
};

struct TPedidoLineaPrestashop {
    int Id = 0;
    int Producto = 0;
    int Atributo = 0;
    QString Nombre;
    int Cantidad = 0;
    double Precio = 0;
    double PrecioNeto = 0;
    double PorDescuento = 0;
    double ImpDescuento = 0;
    double TotalConIva = 0;
    double BaseTotal = 0;
    int TipoIva = 0;
    int Error = 0;
    QString TextoError;
    int EstadoHttp = 0;  // HTTP status of a refused request (0: none)
};

struct TPedidoHistoriaPrestashop {
    int Id = 0;
    int IdPedido = 0;
    int Estado = 0;
    int Empleado = 0;
    int Error = 0;
    QString TextoError;
    int EstadoHttp = 0;  // HTTP status of a refused request (0: none)
};

// ---- field map ----

// How a field travels (TipoCampo).
enum : int {
    CampoEntero = 1,
    CampoReal = 2,
    CampoTexto = 3,
    CampoLogico = 4,
    CampoIdioma = 5,    // one text per shop language
    CampoEnlace = 6,    // the friendly URL, per language
    CampoFecha = 8,     // read only: yyyy-mm-dd as yyyymmdd
    CampoHora = 9,      // read only: the time part as minutes since midnight
};

struct Correlativo {
    QString NombrePrestashop;  // a dotted name is a path of nested elements
    QString NombreRecord;
    int TipoCampo = 0;
};
using ListaCampos = QList<Correlativo>;

// The field map of a resource ("products", "orders" ...), names compared with
// case; empty for any other name.
ListaCampos ObtenerListaCampos(const QString& Recurso);

void AnadirCaracteristicaProducto(TProductoPrestashop& Producto, int IdCaracteristica, int IdValor);
void AnadirCategoriaProducto(TProductoPrestashop& Producto, int IdCategoria);

// ---- field descriptors ----

// One field of a record type: its name and where it lives. The arrays of a
// product are described with no member (kind "other").
template <class T>
struct DescriptorCampo {
    const char* Nombre;
    std::variant<std::monostate, int T::*, double T::*, bool T::*, QString T::*> Miembro;
};

// Every field of T in declared order. Defined for the eleven records.
template <class T>
const std::vector<DescriptorCampo<T>>& DescriptoresCampos();
template <>
const std::vector<DescriptorCampo<TProductFeaturePrestashop>>& DescriptoresCampos<TProductFeaturePrestashop>();
template <>
const std::vector<DescriptorCampo<TProductoFeatureValuePrestashop>>& DescriptoresCampos<TProductoFeatureValuePrestashop>();
template <>
const std::vector<DescriptorCampo<TCategoriaPrestashop>>& DescriptoresCampos<TCategoriaPrestashop>();
template <>
const std::vector<DescriptorCampo<TProductStockPrestashop>>& DescriptoresCampos<TProductStockPrestashop>();
template <>
const std::vector<DescriptorCampo<TProductSpecialPricePrestashop>>& DescriptoresCampos<TProductSpecialPricePrestashop>();
template <>
const std::vector<DescriptorCampo<TProductoPrestashop>>& DescriptoresCampos<TProductoPrestashop>();
template <>
const std::vector<DescriptorCampo<TClientePrestashop>>& DescriptoresCampos<TClientePrestashop>();
template <>
const std::vector<DescriptorCampo<TClienteDireccionPrestashop>>& DescriptoresCampos<TClienteDireccionPrestashop>();
template <>
const std::vector<DescriptorCampo<TPedidoPrestashop>>& DescriptoresCampos<TPedidoPrestashop>();
template <>
const std::vector<DescriptorCampo<TPedidoLineaPrestashop>>& DescriptoresCampos<TPedidoLineaPrestashop>();
template <>
const std::vector<DescriptorCampo<TPedidoHistoriaPrestashop>>& DescriptoresCampos<TPedidoHistoriaPrestashop>();

}  // namespace vkt::shop
