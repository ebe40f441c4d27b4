#pragma once
// The payment methods form "Forma de Pago" (option 6, data file 6) and the
// bank accounts form "Cuentas Bancarias" (option 7, data file 7): single-bar
// forms described by their field tables, with the till and Facturae layout of
// the payment methods and the bank-account listing text.
#include "masters/FormularioTabla.h"

class QGroupBox;

namespace vkt {

// The two forms, in option order (6, 7).
const std::vector<DefTablaPequena>& FormulariosPago();

// The switches that shape the payment methods form.
struct ModulosPago {
    bool TPV = false;           // SiUtilizacionTPV
    bool Facturae = false;      // SiFacturae
    bool Contabilidad = false;  // the companion accounting application
};
ModulosPago ModulosPagoActuales();

// The payment-methods layout for Modulos: the Facturae payment means, the
// till panel hidden, below the due days or beside them, and the collection
// account moved when the till panel takes its place.
void DisponerFormasPago(TFormularioTabla& Forma, const ModulosPago& Modulos);
// The bank-accounts layout with or without the accounting application.
void DisponerCuentasBancarias(TFormularioTabla& Forma, bool Contabilidad);
// The named group boxes of the payment-methods panel.
QGroupBox* PanelDiasVencimiento(const TFormularioTabla& Forma);
QGroupBox* PanelTPV(const TFormularioTabla& Forma);

// The text of column Columna of the bank-account listing for an account
// stored as Cuenta: column 3 the IBAN in groups of four ("ES" and its check
// digits added to a 20-digit Spanish account code), column 4 the name of the
// account's bank (empty for a foreign IBAN); other columns keep Texto.
void ComponerIBAN(int Columna, const QString& Cuenta, QString& Texto);

}  // namespace vkt
