#pragma once
// The management and fiscal report forms in the table of forms, by option
// number; each part registers its own.
namespace vkt {

// Representatives, commissions and the sales-order reports.
void RegistrarRepresentantes();
// The VAT book and the other fiscal and accounting reports.
void RegistrarInformesFiscales();
// Commercial invoices, charts, mandates, observations and transport agencies.
void RegistrarInformesGestion();

}  // namespace vkt
