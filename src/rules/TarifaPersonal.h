#pragma once
// The personal tariff of a customer (data file 119): the price of an article
// for the customer at a date from its special conditions, its tariff and the
// article, the articles invoiced to it within the year before a date, and
// the store of its lines with the tariff's dates and columns in the customer
// record, all of it in one transaction.
#include <QString>
#include <QVariantList>
#include <set>
#include <vector>

namespace vkt {

struct RPrecioPersonal {
    double Cantidad = 1, PrecioBruto = 0, PVP = 0, Descuento = 0, PorIVA = 0, PorRecargo = 0;
};

// The price of Articulo for Cliente at Fecha (yyyymmdd): the conditions of
// work Obra, else of the customer; else tariff Tarifa of the article (only
// 1 to 6 names a tariff); the discount of the conditions, else the volume
// discount for one unit, else the article's; VAT at Fecha; the retail price
// with the eco-tax when it enters the prices, without the surcharge.
RPrecioPersonal CalcularPrecioPersonal(int Cliente, int Obra, int Articulo, int Fecha, int Tarifa);

// The day Dias days before Fecha (yyyymmdd), by the calendar.
int FechaMenosDias(int Fecha, int Dias);

// The articles on the sales invoice lines of Cliente dated from 365 days
// before Fecha up to Fecha.
std::set<int> ArticulosVendidosUltimoAno(int Cliente, int Fecha);

// One line of the tariff, with the fields of data file 119 after CLI and LIN.
struct LineaTarifaPersonal {
    int Articulo = 0;
    QString NumCla, Nombre;
    double PrecioBruto = 0, PVP = 0, Descuento = 0, PorIVA = 0;
    QString Barras, Referencia, Unidad;
    int Familia = 0, Subfamilia = 0, Marca = 0;
};
struct TarifaPersonal {
    int FechaCalculo = 0, FechaInicial = 0, FechaFinal = 0;
    QString Columnas;  // nine "*" or "-"; empty all shown
    std::vector<LineaTarifaPersonal> Lineas;
};

// Reads the tariff of the customer (its lines by LIN).
TarifaPersonal LeerTarifaPersonal(int Cliente);
// Writes the tariff's fields into the customer and replaces its lines by
// those given, numbered 1, 2, 3 ...; all or nothing (ErrorBD on failure).
void GrabarTarifaPersonal(int Cliente, const TarifaPersonal& Tarifa);
// Empties the tariff's fields of the customer and deletes its lines; all or nothing.
void BorrarTarifaPersonal(int Cliente);

}  // namespace vkt
