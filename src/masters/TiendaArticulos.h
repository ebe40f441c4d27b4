#pragma once
// What the articles form asks of the online shop, through hooks that the
// shop library fills at start-up (RegistrarTienda): the masters library never
// links the shop's client. An unfilled hook means the program has no shop:
// nothing is sent and nothing is vetoed.
#include <QString>
#include <functional>

namespace vkt {

// The article as the form sends it to the shop.
struct ArticuloTienda {
    int Codigo = 0;
    int IdTienda = 0;       // IDART: 0 while never published
    int TipoIVA = 0;
    int Categoria = 0;      // local category (data file 130)
    double Precio = 0;      // the shop tariff without VAT
    int Existencias = 0;    // the published stock
    QString Nombre;
    QString Descripcion;    // DESEXT without its trailing empty lines
};

// What came of deleting a product in the shop: deleted now, already gone
// there (the shop answered 404), or refused.
enum class BorradoTienda { Borrado, NoExiste, Fallido };

struct GanchosTiendaArticulos {
    // Deletes the product IdTienda in the shop.
    std::function<BorradoTienda(int IdTienda)> Borrar;
    // Publishes the article after its save was committed: creates or updates
    // the product with its features (data file 133), writes its shop id into
    // the article's IDART and uploads its picture, showing its own messages;
    // the shop id the article keeps (0 when it has none).
    std::function<int(const ArticuloTienda& Articulo)> Subir;
};

GanchosTiendaArticulos& TiendaArticulos();

}  // namespace vkt
