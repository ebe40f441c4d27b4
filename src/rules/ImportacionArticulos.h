#pragma once
// The import of articles from a workbook: the rows of a sheet read into the
// work table (each datum from its own column, texts cut and then trimmed),
// matched to the articles by reference, barcode or description through one
// sorted list of the articles, and the marked rows written into the
// articles, their supplier's cost price and one tariff, each row in a unit
// of work of its own.
#include <QString>
#include <functional>
#include <vector>

#include "platform/db/DataSet.h"

namespace vkt {
namespace db {
class TDataSet;
class TTablaMemoria;
}  // namespace db
namespace office {
class TLibroLectura;
}

// The specification of the work table of the import.
inline constexpr const char* kEspecificacionImportacion =
    "I_LIN*,S1_IMPORT,S1_EXISTE,I_COD,S50_NOM,S14_BAR,S20_REF,R_PVP,R_COS,R_PORECO,R_FIJECO,S20_UNIMED,S200_OBS,"
    "M_DESEXT,I_DECBRU,I_DECPVP";

// The sheet column (from 1) of each datum; 0 none.
struct ColumnasImportacion {
    int Referencia = 0, Descripcion = 0, Barras = 0, Extensa = 0, Unidad = 0, Observaciones = 0, Coste = 0,
        Venta = 0, PorEco = 0, FijoEco = 0;
};

// The field articles are matched by: 1 reference, 2 barcode, 3 description.
enum CampoChequeo { ChNinguno = 0, ChReferencia = 1, ChBarras = 2, ChDescripcion = 3 };

// The articles sorted in memory by one field with the comparison the sheet
// values are matched with (exact for references and barcodes, upper-cased
// for descriptions); the sheet is walked forward from the last match and
// restarted only when its value goes down.
class EmparejadorArticulos {
public:
    explicit EmparejadorArticulos(CampoChequeo Campo);
    // The article of the value; false when none has it (or it is empty).
    bool Buscar(const QString& Valor, int& Codigo, int& DecBru, int& DecPvp);
    size_t Articulos() const { return articulos_.size(); }

    struct Articulo {
        QString Clave;
        int Codigo, DecBru, DecPvp;
    };
    // The key a value is compared by.
    QString Clave(const QString& Valor) const;

private:
    CampoChequeo campo_;
    std::vector<Articulo> articulos_;
    size_t pos_ = 0;
};

// Reads rows Primera to Ultima of the active sheet into Tabla (emptied
// first), LIN numbered from 1; with Campo, each row matched. Cancelado is
// asked before each row (with its number); the rows read stay. The number of
// rows read.
int LeerFilasImportacion(const office::TLibroLectura& Libro, int Primera, int Ultima, const ColumnasImportacion& Columnas,
                         CampoChequeo Campo, db::TTablaMemoria& Tabla,
                         const std::function<bool(int Fila)>& Cancelado = nullptr);

// The two prices of a tariff from the sheet's price: gross prices (Tipo 1)
// or retail prices (Tipo 2), VAT percentage PorIVA, the eco-tax (percentage
// or fixed amount) when it enters the prices; rounded to the decimals given.
void PreciosTarifaImportada(int TipoTarifa, double Precio, double PorIVA, bool ConEcotasa, double PorEco,
                            double ImpEco, int DecBru, int DecPvp, double& Pre, double& Pvp);

// The VAT and surcharge percentages of a VAT type today from the VAT query
// (data file 4 ordered by COD with the period fields); 0 when none is valid.
void IVAVigenteTipo(db::TDataSet& ConsultaIvas, int TipoIVA, int Hoy, double& PorIVA, double& PorRecargo);

// The six retail prices of article Codigo again from its gross prices, its
// VAT type's rate today and its eco-tax.
void RecalcularPVPArticulo(int Codigo, db::TDataSet& ConsultaIvas, int Hoy);

// What the import writes besides the sheet's columns.
struct DatosImportacion {
    int Tipo = 1;  // 1 add or update articles, 2 only the tariff
    ColumnasImportacion Columnas;
    int NumeroTarifa = 0, TipoTarifa = 0;
    int Marca = 0, Familia = 0, Subfamilia = 0, Proveedor = 0, TipoIVA = 0;
    int Hoy = 0;
};

// A row the engine refused: Linea1 names the row, the product code and the
// field (where the engine says it), Motor is the engine's own text.
struct ErrorImportacion : db::ErrorBD {
    ErrorImportacion(const QString& Linea1, const QString& Motor);
    QString Linea1, Motor;
};

// What an import did: the rows stored, and the rows the engine refused in
// the order met, each with its words (ErrorImportacion's lines).
struct ResultadoImportacion {
    struct Rechazo {
        int Linea = 0;
        QString Linea1, Motor;
    };
    int Grabadas = 0;
    std::vector<Rechazo> Rechazadas;
    // Stopped at the last row refused: another workstation kept the shared
    // database past the wait, and every row after it would wait as long.
    bool Detenida = false;
};

// Imports the marked rows of Tabla in order of LIN, each row in a unit of
// work of its own: a row the engine refuses leaves nothing of itself, stays
// in the table and the import goes on with the next one; a row whose article
// another workstation is changing is tried again a moment later. A row done
// leaves the table at once (a row that would create an article without a
// description creates nothing and stays). Progreso gets each row's line.
ResultadoImportacion ImportarProductos(db::TTablaMemoria& Tabla, const DatosImportacion& Datos,
                                       const std::function<void(const QString&)>& Progreso = nullptr);

}  // namespace vkt
