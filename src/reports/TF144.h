#pragma once
// TF144 "Importación de datos de VKTCON": copies the third parties of the
// accounting application (its subaccounts of customers, 430..., and of
// suppliers, 400...) into customer (data file 10) or supplier (11) records,
// in one transaction. A subaccount already held by a record (its CTA) is
// skipped, so a second run adds nothing; a number already taken, or none,
// gives the next free one. The accounting database is named by a bare name
// inside the data folder.
#include "reporting/FormularioListado.h"

namespace vkt {

class TF144 : public TFormularioListado {
public:
    explicit TF144(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    void BDatosSalidaconCambio();
    void ImportarClientes();
    void ImportarProveedores();

    TEntrada *BDatos = nullptr, *FicheroAImportar = nullptr, *BorrarDatosGestion = nullptr;

protected:
    // Function 1, the only button: the checks, the question and the import.
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    void Importar(bool Clientes);
};

}  // namespace vkt
