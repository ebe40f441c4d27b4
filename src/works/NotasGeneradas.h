#pragma once
// Sales delivery notes written by a run (the monthly contract run, the route
// run): a header, its lines and the run's own record of each line (a log row,
// a delivery mark), all in one transaction per note. The number is reserved
// by inserting the header key: a number another workstation took meanwhile
// moves the note to the next free one. The totals are those of the sales
// documents (CalcularTotales with the VAT rates of the note's date), the VAT
// groups ordered by rate, highest first; TOTBAS is written with them.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace vkt {

struct ClaveNota {
    int Ano = 0;
    QString Serie;
    int Codigo = 0;
};

// One line of a generated note.
struct LineaNotaGenerada {
    // Fields of data file 18 besides the key, FEC and CLI, which come from
    // the note (ART, DES, CAN, PRE, IMPBRU, IMPDTO, TOT, IVA, ALM, DESEXT...).
    // IMPBRU, IMPDTO, ECOTAS and IVA make the totals.
    QVariantMap Campos;
    // The run's record of the line, inside the note's transaction and before
    // the line is written, with the note's key and its line number. False
    // leaves the line out (another workstation has delivered it meanwhile);
    // an exception undoes the whole note.
    std::function<bool(const ClaveNota& Nota, int Linea)> Paso;
};

// One note as the run builds it: the lines of one customer, in order.
struct NotaGenerada {
    int Ano = 0;
    QString Serie;
    int Numero = 0;  // wanted number; 0 or taken: the highest of the year and series plus 1
    int Fecha = 0;   // yyyymmdd, the note's and its lines'
    int Cliente = 0;
    // Header fields of data file 17 besides the key, FEC, CLI and the totals
    // (NOM, NIF, DIR..., PAG, REP, COMREP, PORDTO, ALM).
    QVariantMap Cabecera;
    double DescuentoCliente = 0;  // percentage on the gross amount
    int RegimenFiscal = 0;        // REGFIS of the customer
    bool SerieConIVA = true;      // IVA of the series
    // Without VAT (series or REGFIS 3): each VAT group keeps its base, its
    // rates and amounts 0 (contract notes); otherwise one base in the first
    // group (route notes).
    bool BasesPorGrupoSinIVA = false;
    std::vector<LineaNotaGenerada> Lineas;
};

// Writes the note. A line whose VAT type would be a fifth group closes the
// note and opens another one for the same customer with the lines left, on
// the next free number; each note is its own transaction. A note whose lines
// were all left out by their step is not written (its number stays free).
// The notes written are appended to Escritas as each one is committed.
// ErrorBD from the engine or from a step undoes the note being written (the
// ones already in Escritas stay) and reaches the caller.
void EscribirNotaGenerada(const NotaGenerada& Nota, std::vector<ClaveNota>& Escritas);

// The number a new note of year and series would get: the highest plus 1, or
// 1 when there is none.
int SiguienteNumeroNota(int Ano, const QString& Serie);

}  // namespace vkt
