#pragma once
// TF134, "Importación de productos" (option 134): the rows of a workbook's
// sheet read into a work table, each datum from the column the user chose,
// optionally matched to the articles; the rows the user marks are imported
// into the articles, their supplier's cost price and one tariff.
#include <QString>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "rules/ImportacionArticulos.h"

namespace vkt {

class TBarra;
class TTabla;
namespace db {
class TTablaMemoria;
}
namespace office {
class TLibroLectura;
}

class TF134 : public TFormulario {
public:
    explicit TF134(QWidget* padre = nullptr);
    ~TF134() override;

    static const std::vector<CampoFormulario>& Campos();
    // "--------", then "A" ... "CZ".
    static QStringList ListaColumnas();

    void Barra1Funcion(int Funcion);
    void InicializarPantalla();
    void TipoImportacionChange();
    // The sheets of the workbook named; false (with its message) when it
    // does not exist or cannot be read.
    bool NombreFIcheroSalidaconCambio();
    void BotonFicherosClick();
    // The checks and the reading of the sheet; false when a check stopped it.
    bool LeerFicheroExcel();
    // The checks and the import of the marked rows; false when one stopped it.
    bool Importar();
    void BtnInvertirClick();
    // Toggles the mark of row Lin.
    void MarcarFila(int Lin);

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    db::TTablaMemoria* FicBarra = nullptr;
    // Asked before each sheet row is read (the cancel button of the progress
    // message); true stops the reading.
    std::function<bool(int Fila)> Cancelado;
    int Hoy = 0;  // yyyymmdd; 0 today

private:
    ColumnasImportacion Columnas() const;
    int Columna(const char* Lista) const;
    std::unique_ptr<db::TTablaMemoria> propia_;
    int asignado_ = 0;
    bool primerPaso_ = false;
};

}  // namespace vkt
