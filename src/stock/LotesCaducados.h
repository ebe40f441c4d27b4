#pragma once
// The write-off of expired lots: for every lot-tracked article, the stock of
// each lot in one warehouse at a date, in one forward pass over the stock
// sources merged with the ascending list of lot-tracked articles, and one
// exit line per lot that has expired (expiry date before today) and still
// has stock, for its whole stock.
#include <QString>
#include <functional>
#include <vector>

namespace vkt {

struct LineaCaducada {
    int Lin = 0;  // line number, running over the whole load
    int Art = 0;
    double Uni = 0;
    int FCAD = 0;
    QString Lote;
};

// The lines of the write-off for exit Codigo (whose own stored lines do not
// count) dated Fecha in warehouse Almacen, judged expired against Hoy.
// Progreso gets "Producto: " and the article's name before each article.
std::vector<LineaCaducada> LotesCaducados(int Codigo, int Fecha, int Almacen, int Hoy,
                                          const std::function<void(const QString&)>& Progreso = nullptr);

class TF52;

// Function 7 of the warehouse-exit window: its lines on screen give way to
// the write-off of the exit's warehouse at the exit's date. Nothing is
// stored until the exit is saved.
void CargarLotesCaducadosSalida(TF52& Salida);

// The observation the lines carry.
inline QString ObservacionCaducidad() { return QStringLiteral("Anulación por Caducidad"); }

}  // namespace vkt
