#pragma once
// The pieces every cash-closing form of the till shares, written once with
// their limits and texts as arguments:
// - the stamps of a closing: what one closing (shop, closing date) counted
//   carries the closing date in its CIE; the undo opens exactly that again,
//   the collections (data files 28 and 103, which carry no shop) by the keys
//   the closing record keeps (field COBROS of data file 412);
// - the report lines of a closing, into data file 413 or a simulation table;
// - the grouping of the stamped tickets into simplified invoices (data files
//   415, 416 and 417) and its undo, which keeps posted groupings marked so
//   that the next grouping reuses their numbers and accounting links;
// - the closing report sent to the ticket printer as several raw jobs (head,
//   blocks of lines, rest, feed, cut), paced by timers.
// Every write runs inside the caller's transaction (the save or delete of the
// closing record) and raises db::ErrorBD when it fails, so the caller's
// rollback leaves the previous closing as it was.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace vkt {

namespace db {
class TTablaMemoria;
}

// ---- stamps ----

// The records one run of a closing counted, gathered while they are read and
// stamped together afterwards, so a record saved meanwhile by another
// workstation is left pending, never stamped unread.
class SellosCierre {
public:
    SellosCierre(int Tienda, int FechaCierre);

    void Apertura(int FechaApertura);                                // data file 410
    void Salida(int Codigo);                                         // data file 411
    void Tique(int Ano, const QString& Serie, int Codigo);           // data file 407
    // A collection: Fichero 28 (customer receipts) or 103 (delivery-note
    // collections), key year, series, document and number.
    void Cobro(int Fichero, int Ano, const QString& Serie, int Documento, int Codigo);

    // Writes CIE := closing date on every record named, and the keys of the
    // collections into the closing record (which must exist). ErrorBD when a
    // write fails.
    void Sellar() const;

    int Tienda() const { return tienda_; }
    int FechaCierre() const { return fecha_; }
    int NumeroTiques() const { return int(tiques_.size()); }

private:
    struct Clave {
        int Fichero = 0;
        QStringList Valores;  // key values, in key order
    };
    int tienda_ = 0;
    int fecha_ = 0;
    std::vector<Clave> aperturas_, salidas_, tiques_, cobros_;
};

// Opens again what the closing (Tienda, FechaCierre) stamped: the tickets,
// withdrawals and openings of the shop carrying that date, then the
// collections whose keys the closing record keeps (and clears that list),
// and deletes the closing's report lines (413). TextoProgreso is the
// progress window's text ("Borrando Cierre"). ErrorBD when a write fails.
void DeshacerSellosCierre(int Tienda, int FechaCierre, const QString& TextoProgreso);

// ---- report lines ----

// The report lines of one run, numbered from 1 in writing order: into data
// file 413 under (Tienda, FechaCierre), or, with a simulation table (fields
// LIN, TEXTO, IMP, IMP2, NUM), into that table; either is emptied first.
class LineasCierre {
public:
    LineasCierre(int Tienda, int FechaCierre, db::TTablaMemoria* Simulacion);

    void Vacia();                                                    // a blank line
    void Titulo(const QString& Texto);                               // TEXTO only
    void Importe(const QString& Texto, double Importe);              // TEXTO, IMP
    void ImporteNumero(const QString& Texto, double Importe, int Numero);  // TEXTO, IMP, NUM
    int Numero() const { return linea_; }

private:
    void Escribir(const QString& Campos, const QString& Valores);
    int tienda_ = 0;
    int fecha_ = 0;
    db::TTablaMemoria* simulacion_ = nullptr;
    int linea_ = 0;
};

// ---- grouping of tickets into simplified invoices ----

struct ParametrosAgrupacion {
    int Tienda = 0;
    int FechaCierre = 0;
    double Limite = 99999999;  // LimiteAgrupacion
    int ClienteDefecto = 0;    // the default till customer
    int BancoDef = 0;          // BancoPorDefecto
    bool MultiTienda = false;  // ticket references carry the shop
    QString TextoProgreso = QStringLiteral("Realizando agrupaciones de ticket...");
    QString TextoTique = QString::fromUtf8("Agrupando ticket nº ");
    QString TextoDescripcion = QStringLiteral("Venta Tiques ");
};

// The grouping limit: ImporteMaximo when above 0; else 0.01 with the
// accounting application (one grouping per ticket); else 99999999.
double LimiteAgrupacion(double ImporteMaximo, bool ConContabilidad);
// The bank of a payment method that names none: BANCOB of record 1 of data
// file 16 (the company's default collection account), 0 when unset.
int BancoPorDefecto();
// The opening a closing of the shop proposes: today's when there is one
// (closed or not), else the shop's latest opening while it is still open;
// another shop's is never proposed. 0 when there is none.
int AperturaPendienteCierre(int Tienda, int Hoy);
// "TIE/ANO.SER/COD" with several shops, else "ANO.SER/COD".
QString ReferenciaTique(bool MultiTienda, int Tienda, int Ano, const QString& Serie, int Codigo);

// Groups the tickets stamped with the closing into simplified invoices, per
// year and series in that order: consecutive tickets without customer while
// the total stays within the limit and the VAT rates fit four groups; a
// customer ticket alone. Every payment method of a grouping gets its
// collection line. Posted groupings left by BorrarAgrupacionesCierre give
// their numbers and accounting links to the new ones. ErrorBD when a write
// fails. Returns the number of groupings written.
int AgruparTiquesCierre(const ParametrosAgrupacion& Parametros);
// Undoes the groupings of the closing: posted ones (DOCCON not 0) and their
// posted collection lines are marked BOR "*", the rest deleted, and every
// income line deleted.
void BorrarAgrupacionesCierre(int Tienda, int FechaCierre);
// The number of a new grouping: the first one marked deleted, else the
// highest + 1, else 1.
int SiguienteAgrupacion(int Tienda, int FechaCierre);
// One collection line of grouping Numero; nothing for a payment method that
// does not exist. Reuses a line marked deleted and its accounting link.
void GrabarCobroAgrupacion(const ParametrosAgrupacion& Parametros, int Numero, int Cliente, double Importe,
                           int FormaPago);

// What payment slot Importe of a ticket of total Total counts in a closing,
// Resto being what the ticket's vouchers and slots before it left to pay:
// the rest when the slot covers it (the excess was change), and in a sale
// never below 0 (a voucher worth more than the ticket leaves no negative cash).
double ImporteFormaPagoTique(double Importe, double Total, double Resto);

// ---- the closing computations ----

// What a closing run reads and writes: the closing (Tienda, Fecha), the
// bounds of the records it counts (dates from Desde to Hasta, each 0 for
// none), the breakdowns its report lists and, for a simulation, the amount
// and opening date as typed (a saved closing takes them from data file 412).
struct DatosCierre {
    int Tienda = 0, Fecha = 0;
    int Desde = 0, Hasta = 0;
    bool Simulacion = false;
    double ImporteTecleado = 0;
    int AperturaTecleada = 0;
    bool FormasPago = false, Familias = false, Vendedores = false, Salidas = false, Devoluciones = false,
         Vales = false;
};

// One row of a list of a closing.
struct EntradaCierre {
    QString Codigo;
    QString Nombre;
    double Importe = 0;
    int Numero = 0;
};

// The till's closing (the "Cierre de Caja" of the till): counts the shop's
// open withdrawals, tickets and, with the program's setting, collections
// within the bounds, stamps them unless simulated and writes the report
// lines into data file 413 or the simulation table. ErrorBD when a write fails.
void CalcularCierreCaja(const DatosCierre& Datos, db::TTablaMemoria* Simulacion);

// The working totals of the shop's closing.
struct TotalesCierreTienda {
    double Apertura = 0, Cierre = 0;
    double Salidas = 0, ImporteCaja = 0, Entradas = 0, ImporteCajaEntradas = 0;
    double ImporteTotalVentas = 0, ImporteTotaldevoluciones = 0;
    int NumeroTotalVentas = 0, NumeroTotalDevoluciones = 0;
    double ImpValesEntregados = 0, ImpValesRecogidos = 0;
    double OtrasFamilias = 0, OtrosVendedores = 0;
    std::vector<EntradaCierre> GrupoSalidas, GrupoFp, GrupoFamilia, GrupoVendedor, ValesEnt, ValesRec, Devoluciones;
};

// The shop's closing with its own report layout (the day Desde only, when
// given): the same counting and stamping, its totals returned for the
// printouts. ErrorBD when a write fails.
TotalesCierreTienda CalcularCierreTienda(const DatosCierre& Datos, db::TTablaMemoria* Simulacion);

// ---- the report on the ticket printer ----

// A report sent as raw jobs to the ticket printer through the plain-text
// print file: the head job, then the lines in blocks of LineasBloque, the
// rest, the feed of LineasAvance empty lines and, with a cut string, the cut.
// The writers compose into the open print file with its column services and
// end their lines themselves.
struct TicketEnBloques {
    std::function<void()> Cabecera;         // the head lines
    int NumeroLineas = 0;
    std::function<void(int Linea)> Linea;   // report line Linea, from 0
    int LineasBloque = 10;
    int PausaCabecera = 1000;               // ms after the head job
    int PausaBloque = 2000;                 // ms after each full block
    int PausaFinal = 1000;                  // ms after the last lines, before the feed
    int LineasAvance = 9;
    QString Corte;                          // paper-cut string; empty: no cut job
    int Impresora = -1;                     // index in the system's printer list
    // Told after each job the printer took (0 the head, then the blocks,
    // the feed and the cut), while the print file still holds that job.
    std::function<void(int Trabajo)> Enviado;
};
// Starts the jobs; the pauses run on timers, the window keeps working. A job
// the printer refuses (or a print-file error) stops the run; Terminado gets
// false and the reason, after the message "No se ha podido imprimir" was
// shown. Terminado(true, {}) once every job was taken.
void ImprimirTicketEnBloques(const TicketEnBloques& Ticket,
                             std::function<void(bool Hecho, const QString& Error)> Terminado = {});

}  // namespace vkt
