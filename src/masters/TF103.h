#pragma once
// TF103, "Cambio de tipo de IVA en productos" (option 103): replaces one VAT
// type by another on every article that has it and recomputes its six
// tariffs or retail prices for the new type's rate today; the changed
// articles can be listed afterwards.
#include <QString>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QLabel;

namespace vkt {

class TBarra;
class TEntrada;
class TInforme;
struct BotonesBarra;
namespace db {
class TTablaMemoria;
}

// The record bar of a price process on the articles: only the function
// button "Proceso" (F1).
TBarra* CrearBarraProcesoIVA(QWidget* Forma, int Ancho);
// The check "Mantener P.V.P." of the price processes takes its hint; the
// listing of the changed articles with the columns given.
void PrepararProcesoIVA(TEntrada* MantenerPVP, std::unique_ptr<TInforme>& Informe, const QStringList& Cabecera);

class TF103 : public TFormulario {
public:
    explicit TF103(QWidget* padre = nullptr);
    ~TF103() override;

    static const std::vector<CampoFormulario>& Campos();

    void Barra1Funcion(int Funcion);
    // The process of function 1; false when it stopped before changing anything.
    bool Proceso();

    TBarra* Barra1 = nullptr;
    QLabel* Explicacion = nullptr;
    CamposCreados Controles;
    std::unique_ptr<TInforme> Informe1;
    // The day whose rate applies (yyyymmdd); 0 today.
    int Hoy = 0;
    // The output of the listing of the changes (1 the preview).
    int SalidaListado = 1;

private:
    void Listar(const std::vector<std::pair<int, QString>>& Filas, int Actual, int Nuevo);
};

}  // namespace vkt
