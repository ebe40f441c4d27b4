/*
 * Ties the XML fields of the shop's resources to the members of the record types, through two sets
 * of tables joined by the member's name. The Mapa functions give, for each resource, which XML
 * element goes with which member and as what kind of value; ObtenerListaCampos picks one of them
 * by resource path. The DescriptoresCampos specializations give, for each record type, its members
 * as a name plus a pointer to member. A member name in a map is a plain string the compiler cannot
 * check, so it must match a descriptor's name exactly. Maps are built anew at each call,
 * descriptor lists once and then shared.
 */
#include "shop/PrestashopClasses.h"

namespace vkt::shop {

namespace {

using C = Correlativo;

// Only the id and the name travel. IdInterno and Position have descriptors below but no entry
// here, so they take no part in the XML exchange that this map describes.
ListaCampos MapaCaracteristicas() {
    return {{"id", "Id", CampoEntero}, {"name", "Name", CampoIdioma}};
}

// Id is the id of the value itself and IdFeature that of the feature it belongs to. The pairs that
// AnadirCaracteristicaProducto stores in a product use the same two members differently.
ListaCampos MapaValoresCaracteristica() {
    return {{"id", "Id", CampoEntero}, {"id_feature", "IdFeature", CampoEntero}, {"value", "Descripcion", CampoIdioma}};
}

// The second column must repeat the member's spelling, IdShoop included: changing it here alone
// would leave the entry without a descriptor to match. link_rewrite has a kind of its own,
// CampoEnlace, unlike the other texts that the shop keeps per language.
ListaCampos MapaCategorias() {
    return {{"id", "Id", CampoEntero},
            {"id_parent", "IdParent", CampoEntero},
            {"level_depth", "LevelDepth", CampoEntero},
            {"active", "Active", CampoLogico},
            {"id_shop_default", "IdShoop", CampoEntero},
            {"is_root_category", "IsRoot", CampoLogico},
            {"position", "Position", CampoEntero},
            {"name", "Name", CampoIdioma},
            {"description", "Description", CampoIdioma},
            {"meta_title", "MetaTitle", CampoIdioma},
            {"meta_description", "MetaDescription", CampoIdioma},
            {"meta_keywords", "MetaKeyWords", CampoIdioma},
            {"link_rewrite", "Link", CampoEnlace}};
}

// Member names do not always mirror the shop's: StockMinimo carries out_of_stock and Cantidad
// carries quantity. Go by the first column to know what a value is in the shop. The shop keeps
// stock per product and combination, hence id_product_attribute next to id_product.
ListaCampos MapaExistencias() {
    return {{"id", "Id", CampoEntero},
            {"id_product", "IdProduct", CampoEntero},
            {"id_shop", "IdShop", CampoEntero},
            {"quantity", "Cantidad", CampoEntero},
            {"out_of_stock", "StockMinimo", CampoEntero},
            {"id_product_attribute", "ProductAttribute", CampoEntero},
            {"depends_on_stock", "StockDepends", CampoEntero}};
}

// Descuento cannot be interpreted without TipoReduccion, which tells in the shop whether the
// reduction is an amount or a percentage, so the two entries belong together.
ListaCampos MapaPreciosEspeciales() {
    return {{"id", "Id", CampoEntero},
            {"id_product", "IdProduct", CampoEntero},
            {"id_shop", "IdShop", CampoEntero},
            {"price", "Precio", CampoReal},
            {"from_quantity", "CantidadDesde", CampoEntero},
            {"reduction_type", "TipoReduccion", CampoTexto},
            {"reduction", "Descuento", CampoReal}};
}

// Existencias is left out on purpose of the exchange: the quantity belongs to the separate
// stock_availables record, and IdStock, taken from the dotted path through nested elements in the
// last entry, is what links the product to it. ProductFeatures and Categories are lists and have
// no entry either, so a flat element-to-member pair does not cover them.
ListaCampos MapaProductos() {
    return {{"id", "Id", CampoEntero},
            {"id_manufacturer", "IdInterno", CampoEntero},
            {"id_tax_rules_group", "IdTipoIva", CampoEntero},
            {"location", "Location", CampoEntero},
            {"id_shop_default", "IdShoop", CampoEntero},
            {"width", "Width", CampoReal},
            {"height", "Height", CampoReal},
            {"depth", "Depth", CampoReal},
            {"weight", "Weight", CampoReal},
            {"price", "PrecioConIva", CampoReal},
            {"wholesale_price", "PrecioMayorista", CampoReal},
            {"active", "Activo", CampoLogico},
            {"available_for_order", "Disponible", CampoLogico},
            {"show_price", "MostrarPrecio", CampoLogico},
            {"condition", "Condicion", CampoTexto},
            {"description", "Descripcion", CampoIdioma},
            {"name", "Name", CampoIdioma},
            {"meta_title", "MetaTitle", CampoIdioma},
            {"meta_description", "MetaDescription", CampoIdioma},
            {"meta_keywords", "MetaKeyWords", CampoIdioma},
            {"link_rewrite", "Link", CampoEnlace},
            {"id_category_default", "CategoriaPrincipal", CampoEntero},
            {"associations.stock_availables.stock_available.id", "IdStock", CampoEntero}};
}

// The eight entries match the eight data members in the client's descriptor list; only the outcome
// members Error, TextoError and EstadoHttp stay outside the map.
ListaCampos MapaClientes() {
    return {{"id", "Id", CampoEntero},          {"lastname", "Apellidos", CampoTexto},
            {"firstname", "Nombre", CampoTexto}, {"email", "Email", CampoTexto},
            {"id_gender", "Genero", CampoEntero}, {"birthday", "Cumpleanos", CampoFecha},
            {"company", "Empresa", CampoTexto},  {"id_shop", "IdShop", CampoEntero}};
}

// id_country and id_state are ids in the shop but go into text members. For Provincia this
// matters: it holds the state id as read through this map and a province name after
// RClienteDirecciones::Get, and an integer member could not hold both.
ListaCampos MapaDirecciones() {
    return {{"id", "Id", CampoEntero},
            {"id_country", "Pais", CampoTexto},
            {"id_state", "Provincia", CampoTexto},
            {"company", "Empresa", CampoTexto},
            {"lastname", "Apellidos", CampoTexto},
            {"firstname", "Nombre", CampoTexto},
            {"vat_number", "DniFiscal", CampoTexto},
            {"address1", "Direccion1", CampoTexto},
            {"address2", "Direccion2", CampoTexto},
            {"postcode", "CodigoPostal", CampoEntero},
            {"city", "Poblacion", CampoTexto},
            {"other", "Otros", CampoTexto},
            {"phone", "Telefono", CampoTexto},
            {"phone_mobile", "Movil", CampoTexto},
            {"dni", "Dni", CampoTexto}};
}

// date_add appears twice, once as a date for Fecha and once as a time for Hora. Element names are
// therefore not unique keys in a map: a search by element that stopped at the first match would
// find Fecha and miss Hora. Member names are unique.
ListaCampos MapaPedidos() {
    return {{"id", "Id", CampoEntero},
            {"id_customer", "Cliente", CampoEntero},
            {"id_address_delivery", "DireccionEntrega", CampoEntero},
            {"id_address_invoice", "DireccionFacturacion", CampoEntero},
            {"current_state", "EstadoPedido", CampoEntero},
            {"id_shop", "IdShop", CampoEntero},
            {"payment", "FormaPago", CampoTexto},
            {"gift", "FormatoRegalo", CampoLogico},
            {"total_paid_tax_incl", "Total", CampoReal},
            {"total_paid_tax_excl", "BaseTotal", CampoReal},
            {"total_products", "BaseProductos", CampoReal},
            {"total_products_wt", "PesoProductos", CampoReal},
            {"total_shipping", "Portes", CampoReal},
            {"reference", "Referencia", CampoTexto},
            {"date_add", "Fecha", CampoFecha},
            {"date_add", "Hora", CampoHora}};
}

// TipoIva comes from a dotted path, the id of a tax nested under associations, while the other
// entries name direct children of the order line.
ListaCampos MapaLineasPedido() {
    return {{"id", "Id", CampoEntero},
            {"product_id", "Producto", CampoEntero},
            {"product_attribute_id", "Atributo", CampoEntero},
            {"product_name", "Nombre", CampoTexto},
            {"product_quantity", "Cantidad", CampoEntero},
            {"product_price", "Precio", CampoReal},
            {"reduction_percent", "PorDescuento", CampoReal},
            {"product_quantity_discount", "ImpDescuento", CampoReal},
            {"total_price_tax_incl", "TotalConIva", CampoReal},
            {"total_price_tax_excl", "BaseTotal", CampoReal},
            {"associations.taxes.tax.id", "TipoIva", CampoEntero},
            {"unit_price_tax_excl", "PrecioNeto", CampoReal}};
}

// A history entry pairs an order with a state, so Estado here is the state recorded by that entry,
// whereas EstadoPedido in the order's own map is the order's current state.
ListaCampos MapaHistoriasPedido() {
    return {{"id", "Id", CampoEntero},
            {"id_order", "IdPedido", CampoEntero},
            {"id_order_state", "Estado", CampoEntero},
            {"id_employee", "Empleado", CampoEntero}};
}

}  // namespace

// Gives the field map of a resource, named by the same plural path that the resource classes pass
// to TRecursoPrestashop ("order_details", not "order_detail"). The list is returned by value and
// belongs to the caller, who may change it without affecting later calls.
ListaCampos ObtenerListaCampos(const QString& Recurso) {
    struct Entrada {
        const char* recurso;
        // A function pointer rather than a finished list, so that a lookup builds only the map it
        // returns and not the other ten.
        ListaCampos (*mapa)();
    };
    // A new resource needs a line here besides its Mapa function and its descriptor list; without
    // it the lookup below ends in the empty list.
    static const Entrada mapas[] = {
        {"product_features", MapaCaracteristicas}, {"product_feature_values", MapaValoresCaracteristica},
        {"categories", MapaCategorias},            {"stock_availables", MapaExistencias},
        {"specific_prices", MapaPreciosEspeciales}, {"products", MapaProductos},
        {"customers", MapaClientes},               {"addresses", MapaDirecciones},
        {"orders", MapaPedidos},                   {"order_details", MapaLineasPedido},
        {"order_histories", MapaHistoriasPedido},
    };
    // The comparison is exact and case-sensitive: "products" finds MapaProductos, while "Products"
    // or "product" finds nothing.
    for (const Entrada& e : mapas)
        if (Recurso == QLatin1String(e.recurso)) return e.mapa();
    // An unknown resource is not reported as an error; an empty list is the only sign of it.
    return {};
}

// Appends a feature and its chosen value to the product in memory; nothing is sent until the
// product is saved. Duplicates are not looked for, so calling it twice with the same ids leaves
// two pairs.
void AnadirCaracteristicaProducto(TProductoPrestashop& Producto, int IdCaracteristica, int IdValor) {
    TProductoFeatureValuePrestashop v;
    // Inside a product, Id holds the feature and IdFeature the chosen value. Feature 4 with value
    // 17 is stored as Id 4, IdFeature 17, while the shop's own record of that value, read through
    // MapaValoresCaracteristica, has Id 17 and IdFeature 4. Code that reads ProductFeatures must
    // follow this order.
    v.Id = IdCaracteristica;
    v.IdFeature = IdValor;
    Producto.ProductFeatures.append(v);
}

// Adds to the in-memory list only: CategoriaPrincipal is not changed, and a category already
// present is added again.
void AnadirCategoriaProducto(TProductoPrestashop& Producto, int IdCategoria) {
    Producto.Categories.append(IdCategoria);
}

// ---- descriptors ----

#define VKT_CAMPO(T, f) DescriptorCampo<T>{#f, &T::f}
// VKT_CAMPO takes both the name and the pointer from one token, so the two cannot drift apart:
// VKT_CAMPO(T, Name) yields "Name" and &T::Name. This variant keeps the name but puts
// std::monostate in place of the pointer, for list members; code that visits the descriptors must
// handle that case before using a pointer.
#define VKT_OTRO(T, f) DescriptorCampo<T>{#f, std::monostate{}}

// The specialization names no template argument: the compiler deduces it from the return type.
// Callers have to write it, as in DescriptoresCampos<TProductFeaturePrestashop>(), because there
// is no parameter to deduce it from.
template <>
const std::vector<DescriptorCampo<TProductFeaturePrestashop>>& DescriptoresCampos() {
    using T = TProductFeaturePrestashop;
    // Being a static local, the list is built on the first call, with initialization that is safe
    // across threads, and can then be returned by reference without dangling. The lists below work
    // the same way.
    static const std::vector<DescriptorCampo<T>> d = {VKT_CAMPO(T, Id),   VKT_CAMPO(T, IdInterno),
                                                      VKT_CAMPO(T, Position), VKT_CAMPO(T, Name),
                                                      VKT_CAMPO(T, Error), VKT_CAMPO(T, TextoError), VKT_CAMPO(T, EstadoHttp)};
    return d;
}

// Serves both uses of this type, the shop's value records and the pairs held in a product, since
// the descriptors say where a member is and not what its number means.
template <>
const std::vector<DescriptorCampo<TProductoFeatureValuePrestashop>>& DescriptoresCampos() {
    using T = TProductoFeatureValuePrestashop;
    // Error, TextoError and EstadoHttp close this list and recur in the others, yet no map
    // mentions them: they describe the outcome of a request and are reachable by name without
    // being part of the XML.
    static const std::vector<DescriptorCampo<T>> d = {VKT_CAMPO(T, Id), VKT_CAMPO(T, IdFeature),
                                                      VKT_CAMPO(T, Descripcion), VKT_CAMPO(T, Error),
                                                      VKT_CAMPO(T, TextoError), VKT_CAMPO(T, EstadoHttp)};
    return d;
}

// Holds the thirteen members named in MapaCategorias plus the three outcome members. A field added
// to that map needs its descriptor here too.
template <>
const std::vector<DescriptorCampo<TCategoriaPrestashop>>& DescriptoresCampos() {
    using T = TCategoriaPrestashop;
    static const std::vector<DescriptorCampo<T>> d = {
        VKT_CAMPO(T, Id),          VKT_CAMPO(T, IdParent),        VKT_CAMPO(T, LevelDepth),
        VKT_CAMPO(T, Active),      VKT_CAMPO(T, IdShoop),         VKT_CAMPO(T, IsRoot),
        VKT_CAMPO(T, Position),    VKT_CAMPO(T, Name),            VKT_CAMPO(T, Description),
        VKT_CAMPO(T, MetaTitle),   VKT_CAMPO(T, MetaDescription), VKT_CAMPO(T, MetaKeyWords),
        VKT_CAMPO(T, Link),        VKT_CAMPO(T, Error),           VKT_CAMPO(T, TextoError), VKT_CAMPO(T, EstadoHttp)};
    return d;
}

// Includes each member that MapaExistencias names; dropping one here would still compile and leave
// the map's string pointing at nothing.
template <>
const std::vector<DescriptorCampo<TProductStockPrestashop>>& DescriptoresCampos() {
    using T = TProductStockPrestashop;
    static const std::vector<DescriptorCampo<T>> d = {
        VKT_CAMPO(T, Id),          VKT_CAMPO(T, IdProduct),        VKT_CAMPO(T, IdShop),
        VKT_CAMPO(T, Cantidad),    VKT_CAMPO(T, StockMinimo),      VKT_CAMPO(T, ProductAttribute),
        VKT_CAMPO(T, StockDepends), VKT_CAMPO(T, Error),           VKT_CAMPO(T, TextoError), VKT_CAMPO(T, EstadoHttp)};
    return d;
}

template <>
const std::vector<DescriptorCampo<TProductSpecialPricePrestashop>>& DescriptoresCampos() {
    using T = TProductSpecialPricePrestashop;
    // The order differs from MapaPreciosEspeciales, where Precio comes before CantidadDesde and
    // TipoReduccion, so the two tables can be joined by name but not by position.
    static const std::vector<DescriptorCampo<T>> d = {
        VKT_CAMPO(T, Id),       VKT_CAMPO(T, IdProduct), VKT_CAMPO(T, IdShop),
        VKT_CAMPO(T, TipoReduccion), VKT_CAMPO(T, CantidadDesde), VKT_CAMPO(T, Precio),
        VKT_CAMPO(T, Descuento), VKT_CAMPO(T, Error),    VKT_CAMPO(T, TextoError), VKT_CAMPO(T, EstadoHttp)};
    return d;
}

// The list is wider than MapaProductos: Existencias and PosicionEnCategoria can be reached by name
// although no XML element of the product is mapped to them.
template <>
const std::vector<DescriptorCampo<TProductoPrestashop>>& DescriptoresCampos() {
    using T = TProductoPrestashop;
    // ProductFeatures and Categories use VKT_OTRO, so they are listed by name but offer no pointer
    // to read or assign through.
    static const std::vector<DescriptorCampo<T>> d = {
        VKT_CAMPO(T, Id),           VKT_CAMPO(T, IdInterno),       VKT_CAMPO(T, IdTipoIva),
        VKT_CAMPO(T, Location),     VKT_CAMPO(T, IdShoop),         VKT_CAMPO(T, CategoriaPrincipal),
        VKT_CAMPO(T, Width),        VKT_CAMPO(T, Height),          VKT_CAMPO(T, Depth),
        VKT_CAMPO(T, Weight),       VKT_CAMPO(T, PrecioConIva),    VKT_CAMPO(T, PrecioMayorista),
        VKT_CAMPO(T, Existencias),  VKT_CAMPO(T, Activo),          VKT_CAMPO(T, Disponible),
        VKT_CAMPO(T, MostrarPrecio), VKT_CAMPO(T, Condicion),      VKT_CAMPO(T, Descripcion),
        VKT_CAMPO(T, Name),         VKT_CAMPO(T, MetaTitle),       VKT_CAMPO(T, MetaDescription),
        VKT_CAMPO(T, MetaKeyWords), VKT_CAMPO(T, Link),            VKT_CAMPO(T, Error),
        VKT_CAMPO(T, TextoError), VKT_CAMPO(T, EstadoHttp),   VKT_CAMPO(T, IdStock),         VKT_CAMPO(T, PosicionEnCategoria),
        VKT_OTRO(T, ProductFeatures), VKT_OTRO(T, Categories)};
    return d;
}

// Names such as Id, Nombre and IdShop recur in other records; they do not clash, because each
// record type has its own list.
template <>
const std::vector<DescriptorCampo<TClientePrestashop>>& DescriptoresCampos() {
    using T = TClientePrestashop;
    static const std::vector<DescriptorCampo<T>> d = {
        VKT_CAMPO(T, Id),     VKT_CAMPO(T, Apellidos),  VKT_CAMPO(T, Nombre), VKT_CAMPO(T, Email),
        VKT_CAMPO(T, Genero), VKT_CAMPO(T, Cumpleanos), VKT_CAMPO(T, Empresa), VKT_CAMPO(T, IdShop),
        VKT_CAMPO(T, Error),  VKT_CAMPO(T, TextoError), VKT_CAMPO(T, EstadoHttp)};
    return d;
}

// Pais and Provincia are described like any other member, so a province name can be assigned over
// the state id by member name.
template <>
const std::vector<DescriptorCampo<TClienteDireccionPrestashop>>& DescriptoresCampos() {
    using T = TClienteDireccionPrestashop;
    static const std::vector<DescriptorCampo<T>> d = {
        VKT_CAMPO(T, Id),         VKT_CAMPO(T, Pais),         VKT_CAMPO(T, Provincia),
        VKT_CAMPO(T, Empresa),    VKT_CAMPO(T, Apellidos),    VKT_CAMPO(T, Nombre),
        VKT_CAMPO(T, DniFiscal),  VKT_CAMPO(T, Direccion1),   VKT_CAMPO(T, Direccion2),
        VKT_CAMPO(T, CodigoPostal), VKT_CAMPO(T, Poblacion),  VKT_CAMPO(T, Otros),
        VKT_CAMPO(T, Telefono),   VKT_CAMPO(T, Movil),        VKT_CAMPO(T, Dni),
        VKT_CAMPO(T, Error),      VKT_CAMPO(T, TextoError), VKT_CAMPO(T, EstadoHttp)};
    return d;
}

// Fecha and Hora are two separate members here, although MapaPedidos fills both from the single
// element date_add.
template <>
const std::vector<DescriptorCampo<TPedidoPrestashop>>& DescriptoresCampos() {
    using T = TPedidoPrestashop;
    static const std::vector<DescriptorCampo<T>> d = {
        VKT_CAMPO(T, Id),           VKT_CAMPO(T, Cliente),       VKT_CAMPO(T, DireccionEntrega),
        VKT_CAMPO(T, DireccionFacturacion), VKT_CAMPO(T, EstadoPedido), VKT_CAMPO(T, IdShop),
        VKT_CAMPO(T, FormaPago),    VKT_CAMPO(T, FormatoRegalo), VKT_CAMPO(T, Total),
        VKT_CAMPO(T, BaseTotal),    VKT_CAMPO(T, BaseProductos), VKT_CAMPO(T, PesoProductos),
        VKT_CAMPO(T, Portes),       VKT_CAMPO(T, Referencia),    VKT_CAMPO(T, Fecha),
        VKT_CAMPO(T, Hora),         VKT_CAMPO(T, Error),         VKT_CAMPO(T, TextoError), VKT_CAMPO(T, EstadoHttp)};
    return d;
}

// Precio and PrecioNeto are distinct members, mapped from product_price and unit_price_tax_excl;
// take care not to swap them when editing either table.
template <>
const std::vector<DescriptorCampo<TPedidoLineaPrestashop>>& DescriptoresCampos() {
    using T = TPedidoLineaPrestashop;
    static const std::vector<DescriptorCampo<T>> d = {
        VKT_CAMPO(T, Id),           VKT_CAMPO(T, Producto),     VKT_CAMPO(T, Atributo),
        VKT_CAMPO(T, Nombre),       VKT_CAMPO(T, Cantidad),     VKT_CAMPO(T, Precio),
        VKT_CAMPO(T, PrecioNeto),   VKT_CAMPO(T, PorDescuento), VKT_CAMPO(T, ImpDescuento),
        VKT_CAMPO(T, TotalConIva),  VKT_CAMPO(T, BaseTotal),    VKT_CAMPO(T, TipoIva),
        VKT_CAMPO(T, Error),        VKT_CAMPO(T, TextoError), VKT_CAMPO(T, EstadoHttp)};
    return d;
}

// Covers the four members of MapaHistoriasPedido and the three outcome members.
template <>
const std::vector<DescriptorCampo<TPedidoHistoriaPrestashop>>& DescriptoresCampos() {
    using T = TPedidoHistoriaPrestashop;
    static const std::vector<DescriptorCampo<T>> d = {VKT_CAMPO(T, Id),      VKT_CAMPO(T, IdPedido),
                                                      VKT_CAMPO(T, Estado),  VKT_CAMPO(T, Empleado),
                                                      VKT_CAMPO(T, Error),   VKT_CAMPO(T, TextoError), VKT_CAMPO(T, EstadoHttp)};
    return d;
}

#undef VKT_CAMPO
#undef VKT_OTRO

}  // namespace vkt::shop
