#pragma once
// TF112, "Listado de Tarifas de productos" (option 112): the sale prices of
// the articles in their six tariffs, several side by side or one with net
// price, VAT rate and retail price, read from data file 9 through one of
// twelve prepared listings (six groupings for each kind).
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "platform/report/Salida.h"

namespace vkt {

class TBarra;
class TEntrada;
class TInforme;
namespace db {
class TDataSet;
}

// The column design of listing n (1 to 12).
QStringList CabeceraTarifas(int n);
// Columns before the first price column of grouping Agrupado (1 to 6).
int ColumnasAntesPrecios(int Agrupado);
// The rate of VAT type Tipo on day Fecha (yyyymmdd) from the types in Tipos
// (data file 4 ordered by COD, read from its first row): the last period of
// the type whose start is not after the day and whose end is 0 or not before
// it; 0 when none.
double TipoIVAFecha(db::TDataSet& Tipos, int Tipo, int Fecha);

class TF112 : public TFormulario {
public:
    explicit TF112(QWidget* padre = nullptr);
    ~TF112() override;
    static const std::vector<CampoFormulario>& Campos();

    void FormActivate();
    void IncluirSalidaconCambio();
    bool Barra1ComprobarListado();
    void Barra1Funcion(int Funcion);
    bool Listar(report::Salida Salida);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *Marca = nullptr, *Familia = nullptr, *Subfamilia = nullptr, *Ordenacion = nullptr, *Agrupado = nullptr,
             *Incluir = nullptr, *TipoImportes = nullptr, *NTarifa = nullptr, *TipoImportes2 = nullptr;
    TEntrada* Tar[6] = {};
    std::array<std::unique_ptr<TInforme>, 13> Informe;  // 1 to 12
    bool SiExcel = false;
    int Num = 0;
    QString TexPorIvaAux;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = true;
};

}  // namespace vkt
