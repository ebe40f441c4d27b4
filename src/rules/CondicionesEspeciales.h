#pragma once
// Negotiated prices and discounts of a document line: the special conditions
// of a customer (data file 14) and of a customer's work (data file 54), by
// article, family, subfamily and brand, and the volume discounts of an
// article (data file 46). They only read; 0 in every output means that
// nothing was found.
//
// A condition row applies at a date D when INI <= D and (FIN = 0 or FIN >= D).
// Rows are looked for in six passes, from the most specific to the least:
//   1 article; 2 family, subfamily and brand; 3 family and subfamily;
//   4 family and brand; 5 family; 6 brand.
// The price routines give the first price found (with discount 0) and, while
// no price is found, the discount of the last discount-only row met; the
// discount routines give the discount of the first row found.
#include <QString>

namespace vkt {

void PrecioCondicionesCliente(int Cliente, int Fecha, int Articulo, int Familia, int Subfamilia, int Marca,
                              double& Precio, double& Descuento);
void PrecioCondicionesObra(int Cliente, int Obra, int Fecha, int Articulo, int Familia, int Subfamilia, int Marca,
                           double& Precio, double& Descuento);
// These two read the article's family, subfamily and brand themselves (0 when
// the article does not exist).
double DescuentoCondicionesCliente(int Cliente, int Fecha, int Articulo);
double DescuentoCondicionesObra(int Cliente, int Obra, int Fecha, int Articulo);

// The discount of the article for a quantity: the range INI <= Cantidad < FIN
// (FIN 0: no upper bound) with the highest line wins; 0 for a quantity of 0 or
// less, without reading anything.
double DescuentoVolumenArticulo(int Articulo, double Cantidad);

// Result sets opened by the routines of this unit since the program started
// (for the checks of the tests).
long ConsultasCondiciones();

}  // namespace vkt
