#pragma once
// The average and the last purchase price of an article at a date, worked
// out from the valued inventories (inventory lines whose header carries the
// price mark) and the purchase delivery-note lines with a net price, for all
// warehouses together: one engine, three policies. The rows of each source
// are read in one result set sorted by article and walked forward with the
// caller's articles; an article lower than the last one asked puts the
// sources back on their first row, and the same article asked again (at
// another date) reuses the rows already read, so callers may come in any
// order and ascending callers read each source once.
#include <memory>
#include <vector>

namespace vkt {

namespace db {
class TDataSet;
}

enum class PoliticaPrecio {
    // The product listing (PrecioMedioFecha): purchases counted from the last
    // valued inventory (from the beginning without one) whatever the window;
    // last price rounded by the currency.
    Listado,
    // The sales report (PrecioMedioVentas): purchases counted from the window
    // start, or from the valued inventory that opens the average; last price
    // from every purchase up to the date, unrounded.
    Ventas,
    // The sales by product and customer report: as Ventas, the last price
    // from the purchases counted.
    VentasCliente,
    // The commercial report (CosteArticulo): as VentasCliente, the window
    // ending today and no upper date.
    Comercial,
};

// The selection of a run: each 0 is no condition.
struct FiltrosPrecio {
    int Articulo = 0, Marca = 0, Familia = 0, Subfamilia = 0;
    int Incluir = 0;  // 1 active articles, 2 inactive, else all
    int Fecha = 0;    // the product listing's date (0: today)
};

struct FilaInventarioPrecio {
    int FEC = 0;
    double UNI = 0, PRE = 0;
};
struct FilaCompraPrecio {
    int FEC = 0;
    double CAN = 0, PRENET = 0;
};

// The rule on the rows of one article (inventory lines by date, number,
// entry and line; purchase lines by date, year, series, number and line):
// Hasta the last date counted (0 none), Inicio the window start.
void CalcularPreciosArticulo(PoliticaPrecio Politica, const std::vector<FilaInventarioPrecio>& Inventario,
                             const std::vector<FilaCompraPrecio>& Compras, int Hasta, int Inicio, double& PMedio,
                             double& PCoste);

class TPrecioMedio {
public:
    explicit TPrecioMedio(PoliticaPrecio Politica);
    ~TPrecioMedio();
    TPrecioMedio(const TPrecioMedio&) = delete;
    TPrecioMedio& operator=(const TPrecioMedio&) = delete;

    void Abrir(const FiltrosPrecio& F);
    // Both sources back on their first row.
    void Reiniciar();
    void Cerrar();

    // Both prices of Articulo at Fecha (yyyymmdd; 0 today) by the policy.
    void Precios(int Articulo, int Fecha, double& PMedio, double& PCoste);
    // The names of the three members.
    void PrecioMedioFecha(int Articulo, int Fecha, double& PMedio, double& PCoste) {
        Precios(Articulo, Fecha, PMedio, PCoste);
    }
    void PrecioMedioVentas(int Articulo, int Fecha, double& PCoste, double& PMedio) {
        Precios(Articulo, Fecha, PMedio, PCoste);
    }
    void CosteArticulo(int Articulo, double& UltimoPrecio, double& PrecioMedio) {
        Precios(Articulo, 0, PrecioMedio, UltimoPrecio);
    }
    long long ConsultasAbiertas() const { return consultas_; }

private:
    void Cargar(int Articulo);
    PoliticaPrecio politica_;
    FiltrosPrecio filtros_;
    std::unique_ptr<db::TDataSet> inventario_, compras_;
    std::vector<FilaInventarioPrecio> filasInv_;
    std::vector<FilaCompraPrecio> filasCompras_;
    int cargado_ = -1, posicion_ = 0;
    long long consultas_ = 0;
};

}  // namespace vkt
