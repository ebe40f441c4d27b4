#pragma once
// Bank remittances as the remittance form keeps them: the search of pending
// receipts into the form's work table (data file 73), the load of a saved
// remittance, its save and its delete.
//
// A save is one transaction on the company database: the old version of the
// remittance is released and deleted, the header inserted, and each included
// receipt claimed only while it is still pending and in no remittance, so no
// receipt is ever debited twice; a receipt taken meanwhile by another
// workstation, or a number another workstation has just written, rolls the
// whole save back. A delete is one transaction too. Every search value and
// every typed value reaches the engine as a bound parameter.
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace vkt {
namespace db {
class TTablaMemoria;
}

// The work table of the form, file 73: one line per receipt, INCLU "*" when
// the line is included.
inline constexpr const char* kEspecificacionRemesa73 =
    "I_LIN*,I_COD,I_ANO,S5_SER,I_FAC,I_REC,I_FECF,I_FVTO,I_CLI,S50_NOM,S34_CCC,R_TOT,S1_INCLU";

// The search conditions of pending receipts (0 or empty: any).
struct BusquedaRemesa {
    int Remesa = 0;
    int Ano = 0;
    QString Serie;
    int DesdeFVto = 0, HastaFVto = 0;
    int Tipo = 0;  // payment type of the receipt (TIP)
};

// The header of a remittance, file 29, as the form shows it.
struct CabeceraRemesa {
    int Codigo = 0, Fecha = 0, Cuenta = 0;
    QString CCC;
    int Norma = 0, TipoCargo = 1, Tipo = 0, FVto = 0;
    QString SerieBusqueda;
    QString PeriodoCon, SerieCon;
    int DocumentoCon = 0;
    QString SerieContabilizacion, BDatos;
    int NumeroID = 0;
    double Total = 0;
    int Recibos = 0;
    bool Borrada = false;  // BOR "*": deleted after it was posted
    // The stored header as the form read it (VersionRemesa); when set, a
    // save of a header changed or removed since by another workstation is
    // refused (ResultadoRemesa::Modificada).
    QVariantList Leida;
};

// "year.series.invoice.receipt", as the messages name a receipt.
QString TextoRecibo(int Ano, const QString& Serie, int Factura, int Recibo);

// The highest COD of file 29 plus 1; 1 when there is none.
int SiguienteNumeroRemesa();
std::optional<CabeceraRemesa> LeerCabeceraRemesa(int Remesa);
// The stored header of a remittance as a list of its values (empty: none),
// for the check of a later save.
QVariantList VersionRemesa(int Remesa);

// Fills the work table, emptied first, with the pending receipts that match
// (not collected, not removed, not grouped, not advances, their invoice not
// removed, of payment type Tipo when given), every line included. Progreso
// gets "Recibo: y.s.f.r" per receipt and answers true to stop (the lines read
// so far stay). Returns whether it stopped.
bool BuscarRecibosPendientes(db::TTablaMemoria& Lineas, const BusquedaRemesa& b,
                             const std::function<bool(const QString&)>& Progreso = nullptr);
// Empties the work table and copies the lines of remittance n into it;
// nothing when the header does not exist.
std::optional<CabeceraRemesa> CargarRemesa(int Remesa, db::TTablaMemoria& Lineas,
                                           const std::function<void(const QString&)>& Progreso = nullptr);

// The included lines: their number and their rounded sum.
struct Seleccion {
    int Recibos = 0;
    double Total = 0;
};
Seleccion ContarIncluidos(db::TTablaMemoria& Lineas);
// Flips the mark of every line, in line order.
void InvertirSeleccion(db::TTablaMemoria& Lineas);

enum class ResultadoRemesa { Grabada, NumeroOcupado, ReciboTomado, Modificada };
struct GrabacionRemesa {
    ResultadoRemesa Resultado = ResultadoRemesa::Grabada;
    QString Recibo;  // the receipt taken, "y.s.f.r"
};

// Writes remittance c.Codigo with the included lines of the work table, in
// one transaction (see the head of this file). Nueva: the number on screen
// was free when the form offered it, so a live remittance of that number now
// belongs to another workstation (NumeroOcupado). c.Total and c.Recibos are
// set from the lines written; the accounting references of a posted
// remittance being replaced are kept. ErrorBD for any other engine failure
// (everything rolled back). Fallo, when set, runs inside the transaction
// after the receipts are written (for the tests of the rollback).
GrabacionRemesa EscribirRemesa(CabeceraRemesa& c, db::TTablaMemoria& Lineas, bool Nueva,
                               const std::function<void()>& Fallo = nullptr);

// The delete command: a posted remittance (DOCCON not 0) keeps its header
// and lines with BOR "*", another one is deleted; its receipts are released
// either way. One transaction.
void EliminarRemesa(int Remesa);

// The saved lines of remittance n, ordered by Orden ("COD,LIN" or
// "CLI,ANO,SER,FAC,REC"), for the bank files.
struct LineaRemesa {
    int Linea = 0, Ano = 0;
    QString Serie;
    int Factura = 0, Recibo = 0, Cliente = 0;
    QString Nombre, CCC;
    double Total = 0;
    int FVto = 0, FechaFactura = 0;
};
std::vector<LineaRemesa> LineasRemesa(int Remesa, bool PorCliente = false);

}  // namespace vkt
