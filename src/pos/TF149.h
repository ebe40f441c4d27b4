#pragma once
// TF149, "Impresión de Hojas de Toma de datos" (option 149): blank
// data-collection sheets, each with a new card number of its own.
#include <functional>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;

// Takes the next sheet number: the counter (POS of record 2 of data file 16,
// made when missing) goes up by one in a short transaction of its own, so
// two workstations never get the same number. ErrorBD on failure.
int TomarNumeroHoja();

// The clause of data protection printed on the sheets.
QString ClausulaTomaDatos(const QString& NombreComercial, const QString& Direccion, const QString& PosPobPro);

class TF149 : public TFormulario {
public:
    explicit TF149(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    void Barra1Funcion(int Funcion);
    // Prints NCopias sheets; Cancelado is asked before each one.
    // The sheets printed.
    int ImprimirHojas(int NCopias, const std::function<bool(int Hoja)>& Cancelado);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    // Prints the sheet with its card number on the loaded template; a test
    // may replace it.
    std::function<void(const QString& Tarjeta)> ImprimirHoja;
};

}  // namespace vkt
