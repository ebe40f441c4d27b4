#pragma once
// What a purchase line (orders and delivery notes) takes from its article:
// the description by the memo parameters, the VAT type, the supplier's price
// and discount or the last purchase price, the lot flag and where the cursor
// goes next. The forms ask the questions (an inactive article) and fill
// their fields from the result.
#include <QString>

namespace vkt {

struct ArticuloCompra {
    bool Existe = false;
    bool Kit = false;       // KIT not empty: kits are never bought
    bool Inactivo = false;  // NOACT "*"
    bool Lotes = false;     // SILOTE "*"
    bool Manual = false;    // ARTMAN "*": the description is typed on the line
    QString Descripcion;    // for the text description
    QString Memo;           // for the extended description (with ComprasConMemo)
    bool ConIVA = false;    // the line's VAT type is set (ComprasConIVA)
    int TipoIVA = 0;
    double PrecioBruto = 0;
    bool ConDescuento = false;  // the supplier price record gives the discount
    double Descuento = 0;
};

// The article's data for a line of supplier Proveedor at date Fecha, by the
// current parameters (ComprasConMemo, SoloDesExtensa, ComprasConIVA,
// TipoIVADefecto and the supplier-VAT switch). Existe false when the article
// is not in data file 9.
ArticuloCompra DatosArticuloCompra(int Articulo, int Proveedor, int Fecha);

// The condition of the article lookup of purchase lines: no kits, active only.
QString FiltroArticulosCompra();

}  // namespace vkt
