#pragma once
// The posting of one issued or received invoice as a complete journal entry:
// header (also the invoice's VAT-book record), lines, income and expense
// register, due dates, analytic and justification distributions and the
// counterparty's sub-account, all in one transaction on the accounting
// connection.
#include <QString>
#include <map>
#include <set>
#include <vector>

#include "accounting/RegistrosContables.h"

namespace vkt {

// 0 posted (or checked, with Simulacion); 1 no date; 2 no period; 3 the
// period or month is closed, or the entry to replace lies in one; 4 no series;
// 5 the entry cannot be right (a VAT or surcharge group without its
// sub-account, debit and credit that differ). Every refusal writes nothing
// and leaves its reason in TextoIncidencias. On return Periodo, Documento,
// TotalDebe and TotalHaber hold the values used. Errors of the data access
// layer roll the entry back and reach the caller.
int ContabilizarFactura(bool FicherosPropios, RegistroFactura& Factura);

// What a posting run reads for every invoice and that does not change while
// it runs, read once and passed in: the withholding accounts of records 1 and
// 18 of the accounting parameters (8012), the description rules per series
// (8067) and the posting concepts' names (8019).
struct DatosContabilizacion {
    bool HayParametros1 = false, HayParametros18 = false;
    QString RetEmi, RetRec, RalEmi, RalRec;  // record 1
    QString SopIV1, SopIV2, SopIV3;          // record 18
    struct Regla {
        int ConCP = 0, ConGI = 0;
        QString NConCP, NConGI;
    };
    std::map<QString, Regla> Reglas;        // by series (and "TE", "TR")
    std::map<QString, QString> Conceptos;   // NOM by concept code
    // The accounting periods in code order: code, first and last day (their
    // closing marks are read at each posting).
    struct Periodo {
        QString Codigo;
        int Inicio = 0, Fin = 0;
    };
    std::vector<Periodo> Periodos;
    // The counterparties' sub-accounts this run has written and committed,
    // with the data written: the same data again are not rewritten.
    mutable std::set<QString> SubcuentasEscritas;
};
// Errors of the data access layer reach the caller.
DatosContabilizacion LeerDatosContabilizacion(bool FicherosPropios);
// The same posting with the run's data read once (null: read here).
int ContabilizarFactura(bool FicherosPropios, RegistroFactura& Factura, const DatosContabilizacion* Datos);

// The operation class of a VAT group kind (TIPFAC, and the class CuentaIVA
// takes).
int ClaseOperacion(GruposdeFacturas Grupo);

}  // namespace vkt
