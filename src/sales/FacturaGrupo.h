#pragma once
// One invoice of an invoicing run: a group of delivery notes of one customer
// (one work, payment method and general discount) summed into one sales
// invoice, with its lines, VAT groups, withholding, receipts and analytic
// split, the notes marked invoiced. Both invoicing runs (the general one and
// the one of chosen notes per customer) write their invoices through it.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "rules/IVAFecha.h"

namespace vkt {

// One VAT group of an invoice being built.
struct TIVA {
    double BASE = 0, PORIVA = 0, CUOIVA = 0, PORREC = 0, CUOREC = 0;
};

struct ClaveAlbaran {
    int Ano = 0;
    QString Serie;
    int Codigo = 0;
};

// What the run decides for every invoice it writes.
struct DatosFacturaGrupo {
    int Ano = 0;
    QString Serie;
    int Numero = 0;           // the invoice number
    int FechaFactura = 0;     // yyyymmdd
    int ObraFacturar = 0;     // work of the invoice, 0 for none
    bool ConIVA = true;       // the series applies VAT
    QString CriterioCaja;     // "*" for cash-basis VAT
    int TipoRetGen = 0;       // withholding of the series
    double PorRetGen = 0;
    // The program's cursors on the invoices and notes follow each invoice
    // written; a run of many invoices brings them up to date once, at its end.
    bool RefrescarTablas = true;
    // The VAT types, read once by a run of many invoices; null reads them
    // for the invoice.
    const std::vector<TipoIVAPeriodos>* TiposIVA = nullptr;
};
// The VAT switch, withholding and cash-basis mark of an invoice series: VAT
// applies unless the series record has an empty IVA; cash basis when the
// parameters ask for it and the series does not opt out.
DatosFacturaGrupo DatosSerieFacturacion(int Ano, const QString& Serie, int Numero, int FechaFactura, int ObraFacturar);

// The run's lists: invoices to print, invoices whose VAT rates must be
// checked for their date, invoices to make e-invoices of.
struct ListasFacturacion {
    std::vector<int> FacImprimir, FacComprobarIVA, FacEGenerar;
};

// Adds a VAT slot of a note (base, rate, surcharge) to the groups: onto the
// group of the same rate, else into the next free group. An empty slot (rate
// and base 0) takes no group. False when four groups with other rates are in
// use already (a fifth rate).
bool SumarGrupoIVA(std::vector<TIVA>& Grupos, double Base, double PorIVA, double PorRec);
// The groups by rate, highest first (rate 0 last).
void OrdenarGruposIVA(std::vector<TIVA>& Grupos);
// "El documento no admite más de cuatro tipos de I.V.A. distintos: el 7% no se puede aplicar".
QString MensajeQuintoPorcentajeIVA(double PorIVA);

// Writes invoice Datos.Ano/Serie/Numero from the notes (ordered by year,
// series and number), in one transaction: the header key first (a removed
// invoice on the key is replaced and hands over its accounting link; a live
// one refuses the group with "La factura ya existe"), each note claimed
// before its amounts and lines are taken (a note another workstation has
// invoiced is left out, with its message), the summed header, the receipts
// and, with analytic accounting, the analytic split. A fifth VAT rate or a
// database error refuses the whole group: nothing is written and the message
// shows after the rollback. Returns whether the invoice was written; the
// lists are filled for a written one. The general discount is the first
// note's. With Rechazo given, the reason of a refused group goes there
// instead of to the user (the caller tells or retries).
struct RechazoGrupo {
    bool FacturaExiste = false;  // a live invoice holds the number
    QString Mensaje;
};
bool EscribirFacturaGrupo(const DatosFacturaGrupo& Datos, const std::vector<ClaveAlbaran>& Albaranes,
                          ListasFacturacion& Listas, RechazoGrupo* Rechazo = nullptr);

}  // namespace vkt
