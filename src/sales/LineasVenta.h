#pragma once
// The lines of the sales documents (quotations, customer orders, delivery
// notes and invoices): the article a typed text names, what a line takes from
// its article (description, VAT type, eco-tax, price and discount from the
// customer's tariff and the special conditions of the customer and its works),
// the discount proposed after a change of units, the line amounts and the
// renumbering of the lines when one is inserted. These read the company's
// files but show nothing: the forms ask their questions and fill their fields.
#include <QString>
#include <optional>
#include <vector>
#include "masters/SeleccionArticulo.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}

// The amounts of one line. Prices and amounts are rounded to 3 decimals, the
// eco-tax to 4 and the total to the currency.
struct ImportesLinea {
    double PrecioNeto = 0;        // PRENET
    double ImporteBruto = 0;      // IMPBRU
    double Neto = 0;              // net amount of the line (not stored)
    double ImporteDescuento = 0;  // IMPDTO
    double Total = 0;             // TOT
    double Ecotasa = 0;           // ECOTAS (only with SiEcotasa; else 0)
};

// PRENET, IMPBRU, net, IMPDTO and TOT of a line of gross price PrecioBruto,
// Cantidad units and PorDescuento percent discount; with SiEcotasa the eco-tax
// is PorEcotasa percent of IMPBRU, or Cantidad times FijoEcotasa when
// PorEcotasa is 0.
ImportesLinea CalcularImportesLinea(double PrecioBruto, double Cantidad, double PorDescuento, double PorEcotasa,
                                    double FijoEcotasa, bool SiEcotasa);


// What a sales line takes from its article.
struct DatosArticuloVenta {
    bool Existe = false;
    bool Inactivo = false;        // NOACT "*": the form asks before taking it
    bool Manual = false;          // ARTMAN "*": no stock shown, the description gets the focus
    bool Kit = false;             // KIT "*"
    QString Descripcion;          // DES
    QString DescripcionExtensa;   // DESEXT of the line (with VentasConMemo)
    QString CodigoBarras;         // BAR
    int TipoIVA = 0;              // the article's IVA, or TipoIVADefecto when it has none
    double PorEcotasa = 0;        // PORECO
    double FijoEcotasa = 0;       // IMPECO
    double PrecioBruto = 0;       // special price, else the price of the customer's tariff 1..6, else 0
    double Descuento = 0;         // special discount, else volume (units not 0), else DTOVTA; 0 leaves the line's
};

// The article's data for a line of customer Cliente (its tariff TAR counts
// when it is 1 to 6), works Obra (0 none), document date Fecha and Cantidad
// units: the works' special conditions first, the customer's when the works
// give neither price nor discount. The description follows VentasConMemo and
// SoloDesExtensa of the parameters.
DatosArticuloVenta DatosArticuloLinea(int Articulo, int Cliente, int Obra, int Fecha, double Cantidad);

// The discount proposed after the units of a line change: the works'
// conditions, else the customer's, else the volume discount (units not 0),
// else the article's DTOVTA; 0 when none gives one.
double DescuentoLineaVenta(int Cliente, int Obra, int Fecha, int Articulo, double Cantidad);

// Makes room for a line inserted at number Linea in the lines held in memory
// (field LIN): every line numbered Linea or above moves one number up, from
// the highest down. Returns whether any line moved. The data set is left
// browsing.
bool RenumerarLineasInsercion(db::TTablaMemoria& Lineas, int Linea);

// A line whose VAT type the VAT types file (data file 4) lacks.
struct LineaSinTipoIVA {
    int Linea = 0;    // LIN
    int TipoIVA = 0;  // IVA (0 when the line has none)
};
// The lowest-numbered line held in memory (fields LIN and IVA) with an
// amount (IMPBRU, IMPDTO, TOT or ECOTAS not 0) whose VAT type does not
// exist; none when every such line's type does. The data set is left
// browsing.
std::optional<LineaSinTipoIVA> LineaConTipoIVAInexistente(db::TTablaMemoria& Lineas);
// The message that refuses the save of such a line.
QString MensajeTipoIVAInexistente(const LineaSinTipoIVA& L);

}  // namespace vkt
