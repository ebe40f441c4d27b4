#pragma once
// The automatic inventory: for every non-kit article of a selection, the
// stock the movement files give at a date, per warehouse and (lot-tracked
// articles) per lot, valued at the cost price, the average purchase price or
// not valued, written as one new inventory (data files 47, 48, 114) with one
// introduction per warehouse. The whole inventory is one transaction: a
// cancel or a failure leaves none of it. Its number (the highest plus 1) is
// taken inside that transaction; a number another workstation took meanwhile
// is a key clash, and the inventory is written again under the next number.
#include <QString>
#include <functional>
#include <memory>

namespace vkt {

namespace db {
class TDataSet;
}

// The highest inventory number of data file 47 plus 1 (1 when it is empty).
int SiguienteInventario();

// Prices of the articles of a run, with three cursors that move only
// forward: articles must come in ascending code.
class TPreciosInventario {
public:
    struct Filtros {
        int Fecha = 0;  // 0: today
        int Marca = 0, Familia = 0, Subfamilia = 0;
        int NumMesesPMedio = 12;
    };
    TPreciosInventario();
    ~TPreciosInventario();
    void AbrirConsultasPrecio(const Filtros& F);
    void CerrarConsultasPrecio();
    int FechaMinimaValoracion = 0;  // start of the average-price window
    // The cost price (last net purchase price up to the date; the latest
    // valued inventory's when there is none) and the average price (weighted
    // over the window, from the latest valued inventory in it; the cost price
    // when it comes to 0).
    void CalcularPrecios(int Articulo, int Fecha, double& PrecioCoste, double& PrecioMedio);

private:
    std::unique_ptr<db::TDataSet> inv1_, inv2_, compras_;
};

struct SeleccionInventario {
    int Fecha = 0;
    int Valoracion = 1;  // 1 cost, 2 average, 3 (or 0) not valued
    int Almacen = 0;     // 0 every warehouse
    int Marca = 0, Familia = 0, Subfamilia = 0;
};

struct ResultadoGeneracion {
    int Inventario = 0;  // the number written; 0 when nothing was
    bool Cancelado = false;
    int Lineas = 0;
};

// Writes the inventory of the selection. Progreso gets the progress line of
// every row read and answers whether to go on. ErrorBD (nothing written)
// when a write fails; a key clash with another workstation's inventory is
// retried under the next number.
ResultadoGeneracion GenerarInventario(const SeleccionInventario& S,
                                      const std::function<bool(const QString& Linea)>& Progreso = nullptr);

}  // namespace vkt
