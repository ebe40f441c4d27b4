#pragma once
// The invoice print unit: its print state and the loading of an invoice
// header into it. The layouts of the unit reset the state and load their
// invoice before they write any label.
#include <QString>
#include <array>

#include "printing/EstadoImpresion.h"

namespace vkt::ProcesosFactura {

// Receipts kept of one invoice; further receipts are counted in NVtos but
// not kept (ImpVto and FechaVto hold slots 1 to NVtosMaximo).
constexpr int NVtosMaximo = 10;

struct TEstadoFactura : TEstadoImpresionComun {
    QString NombreComercialCliente;             // customer record NOMCOM
    QString IBANCliente, IBANClienteAgrupado;   // customer CCC as IBAN, plain and in blocks of four
    int TipoCobro = 0;                          // IMP of the payment method
    bool VerCCC = false;                        // VCCC of the payment method is "*"
    QString IBANBanco, IBANBancoAgrupado;       // bank account of a payment method of kind 2
    bool SerieTipo6 = false;                    // the series has TIPFAC 6
    bool CriterioCaja = false;                  // header CRICAJ is "*"
    bool HayIva = false;                        // some kept VAT group has a rate
    bool SiRetencion = false;
    double BaseRetencion = 0, PorRetencion = 0, CuotaRetencion = 0;
    int NVtos = 0;                              // receipts found
    std::array<double, NVtosMaximo + 1> ImpVto{};  // [1..NVtosMaximo]
    std::array<int, NVtosMaximo + 1> FechaVto{};   // [1..NVtosMaximo]
    QString Pedidos;                            // customer orders behind the invoice, joined by ","
};

// The unit's print state (one for the life of the process).
TEstadoFactura& Estado();

// Resets the print state: letterhead flag True, every text empty, every
// number, amount and flag 0, the VAT slots and due dates included. The report
// and page and the print-data records keep their contents.
void LimpiarDatosCabecera();
// Empties the print row (layouts call it before each row).
void LimpiarDatosLinea();
// Loads invoice (Ano, Serie, Codigo) into the print state. A missing invoice
// leaves the values of the reset (the receipts and letterhead are still read).
void LeerDatosFactura(int Ano, const QString& Serie, int Codigo);

}  // namespace vkt::ProcesosFactura
