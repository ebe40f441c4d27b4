#pragma once
// The SEPA CORE mandate of a customer, filled from the files: the customer
// (file 10) as debtor, the company (file 16, record 1) as creditor with the
// suffix of the bank account the debits are credited to (file 7). Its
// reference is the customer code in 12 digits, the one the SEPA remittance
// files carry for that customer. The mandate form and the mandates report
// print what it gives.
#include "reporting/MandatoSEPA.h"

namespace vkt {

// The mandate of customer Cliente credited to account Cuenta, printed on
// letterhead model ModeloImpreso (0: the default one).
RMandatoImpresionSEPACORE LlenarMandato(int Cliente, int Cuenta, int ModeloImpreso);

}  // namespace vkt
