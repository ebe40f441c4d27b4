#pragma once
// TF87 "Traspaso de Clientes y Proveedores" (option 87): creates or rewrites
// in the accounting application's chart of 2008 one sub-account for every
// customer (data file 10) and every supplier (11). The bar on data file 3
// has only F1 "Comenzar Traspaso"; the check boxes choose what is
// transferred. A customer or supplier whose account would not fit the
// sub-account digits is skipped, and named at the end.
#include <QStringList>
#include <vector>

#include "accounting/RegistrosContables.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;

class TF87 : public TFormulario {
public:
    static constexpr int NumeroFormulario = 87;
    static const std::vector<CampoFormulario>& Campos();

    explicit TF87(QWidget* Propietario = nullptr);

    void Barra1Funcion(int Funcion);
    // The transfers; each gives the codes it skipped.
    void TraspasarClientes();
    void TraspasarProveedores();

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada* Clientes = nullptr;
    TEntrada* Proveedores = nullptr;
    TEntrada* PlanContable = nullptr;
    // The accounts refused by the last run ("Cliente 12: La cuenta ... excede").
    QStringList Omitidas;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool FormActivate();
    void Traspasar(int Fichero, int Cuenta, TiposdeCuentas Tipo, const QString& Mensaje, const QString& Nombre);
    bool PrimerPaso = false;
};

}  // namespace vkt
