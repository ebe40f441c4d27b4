#pragma once
// TF149, "Impresión de Hojas de Toma de datos" (option 149): blank
// data-collection sheets, each with a new card number of its own.
#include <functional>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;

// What a workstation is told when another kept the row it had to write
// through every attempt.
inline const QString kOtroPuestoGrabando = QString::fromUtf8("Otro puesto está grabando este registro. Inténtelo de nuevo.");
// Attempts at the sheet counter while another workstation holds it.
inline constexpr int kIntentosContador = 5;

// Takes the next sheet number: the counter (POS of record 2 of data file 16,
// made when missing) goes up by one in a short transaction of its own, so
// two workstations never get the same number, and on past the numbers whose
// card a member already holds. Another workstation holding
// the row (taking a number, saving a member) is waited for, a few growing
// pauses; then ErrorBD with kOtroPuestoGrabando. ErrorBD on other failures.
int TomarNumeroHoja();

// Inside the caller's transaction: holds the row of the sheet counter
// (made when missing) without changing it, so that member saves queue on
// it one after the other and the sheets wait for them. ErrorBD, the
// engine's conflict, while another workstation holds it.
void ReservarContadorTarjetas();

// The clause of data protection printed on the sheets.
QString ClausulaTomaDatos(const QString& NombreComercial, const QString& Direccion, const QString& PosPobPro);

// One sheet on the loaded "TomadeDatos" template: the card number in its
// texts and barcodes, the clause and the logo (none: the pictures hidden).
void ImprimirHojaTomaDatos(const QString& Tarjeta, const QString& Clausula, const QString& Logo);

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
    // Prints the sheet with its card number (ImprimirHojaTomaDatos on the
    // loaded template); a test may replace it.
    std::function<void(const QString& Tarjeta)> ImprimirHoja;
};

}  // namespace vkt
