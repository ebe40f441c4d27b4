#pragma once
// TF129, "Etiquetas Postales" (option 129): address labels of customers or
// suppliers on sheets of 2 columns by 8 rows. The labels are laid out in the
// sheet table "EtiquetaClientes", one row per printed row of two, which the
// report "EtiquetasPostales" of the labels model prints through the data
// connection "Conexion7".
#include <QString>
#include <vector>

#include "platform/report/Salida.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TEntrada;
namespace db {
class TTablaMemoria;
}

inline constexpr const char* kEspecificacionHoja129 = "I_LIN*,M_ETI1,M_ETI2";

class TF129 : public TFormulario {
public:
    explicit TF129(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    void FormActivate();
    void TipoSalidaconCambio();
    void TipoDireccionSalidaconCambio();
    void NumEtiquetaSalidaconCambio();
    void Barra1Funcion(int Funcion);
    // Lays out the labels of the records in the range and shows (1) or
    // prints (2) them; nothing when no record is in the range.
    bool ListadoEtiquetas(report::Salida Salida);
    // The sheet rows of the records in the range; the number of rows stored.
    int LlenarHoja(db::TTablaMemoria& Hoja);
    // The text of one label from the record in hand.
    QString TextoEtiqueta(const class db::TDataSet& Registro) const;

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *Tipo = nullptr, *ClienteInicial = nullptr, *ClienteFinal = nullptr, *ProveedorInicial = nullptr,
             *ProveedorFinal = nullptr, *NumEtiqueta = nullptr, *TipoDireccion = nullptr;
    TEntrada *NombreFiscal = nullptr, *NombreComercial = nullptr, *Direccion = nullptr, *Postal = nullptr,
             *Poblacion = nullptr, *Provincia = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = true;
};

}  // namespace vkt
