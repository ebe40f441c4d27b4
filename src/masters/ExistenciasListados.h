#pragma once
// The stock of the product listings, computed from the movements with no
// stored stock figure: per warehouse, the last inventory count is the
// baseline and the movement lines dated on or after it are added or
// subtracted. Each source is read once over a run, ordered by article, and
// advances with the listing's loop over the articles in ascending code.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace vkt {

namespace db {
class TDataSet;
}

// One warehouse of a run.
struct TExistenciasListado {
    int Alm = 0;
    int FecInv = 0;     // date of the inventory taken, 0 none
    double ExiInv = 0;  // its units
    double Exi = 0;     // the stock
};

// The filters of a run: each 0 (or empty) is no filter.
struct FiltrosExistencias {
    int Articulo = 0, Marca = 0, Familia = 0, Subfamilia = 0;
    int Almacen = 0;                      // one warehouse
    int AlmacenInicial = 0, AlmacenFinal = 0;  // or a range
    int Fecha = 0;                        // upper date bound, yyyymmdd
    int Incluir = 0;                      // 1 active articles, 2 inactive, else all
    bool ConTPV = false;                  // till tickets count
    int DecimalesInventario = 2;          // rounding of the inventory lines
    int DecimalesTraspasos = 2;           // rounding of the transfers
};

// The conditions of a movement file read through its line's article
// (linked fields "_9_ART"), with its warehouse field named CampoAlmacen.
QStringList CondicionesMovimientos(const FiltrosExistencias& F, const QString& CampoAlmacen);

class TCalculoExistencias {
public:
    TCalculoExistencias();
    ~TCalculoExistencias();
    // Opens the inventory and movement passes of the filters.
    void Abrir(const FiltrosExistencias& F);
    void Cerrar();
    // The stock of Articulo in each warehouse of Almacenes (ascending codes;
    // each element's dates and quantities are reset first). Articles must
    // come in ascending code.
    void Calcular(int Articulo, std::vector<TExistenciasListado>& Almacenes);

    struct Pasada;

private:
    std::vector<std::unique_ptr<Pasada>> pasadas_;
    std::unique_ptr<Pasada> inventario_;
    FiltrosExistencias filtros_;
};

// The warehouses of data file 45 in ascending code: Almacen alone when given,
// else those of the range (every one when both bounds are 0).
std::vector<TExistenciasListado> AlmacenesListado(int Almacen, int Desde, int Hasta);

}  // namespace vkt
