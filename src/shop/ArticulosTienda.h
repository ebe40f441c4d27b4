#pragma once
// The shop's side of the articles form (masters/TiendaArticulos.h), filled
// into its hooks by RegistrarArticulosTienda.
#include <QString>

#include "masters/TiendaArticulos.h"
#include "shop/PrestashopClasses.h"

namespace vkt {

struct ArticuloTienda;

// The picture of an article: the data folder, the database prefix, "_ART_",
// the code and ".jpg"; empty without an application.
QString FotoArticuloTienda(int Codigo);
// The product's feature pairs from the article's lines of data file 133.
void CaracteristicasArticuloTienda(int Codigo, shop::TProductoPrestashop& Producto);
// The upload after the article's save: the shop id the article keeps.
int SubirArticuloTienda(const ArticuloTienda& Articulo);
// The product deleted in the shop (a 404 counts as already gone).
BorradoTienda BorrarArticuloTienda(int IdTienda);
void RegistrarArticulosTienda();

}  // namespace vkt
