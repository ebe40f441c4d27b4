#pragma once
// Document numbers and the state of the receipts of a document: the next
// number of a year and series, the questions the document forms ask before
// they change, delete or regenerate a document (collected, grouped, settled or
// hand-changed receipts), the ungrouping of a receipt group and the collected
// amount of a delivery note.
//
// Every value reaches the engine as a bound parameter. A receipt is live when
// its BOR is empty, a single blank or null.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vkt {
namespace db {
class TConexion;
}

// The highest COD of the year and series in data file Fichero (19 or 17) plus
// one; 1 when there is none. Removed documents keep their number and count.
int SiguienteNumeroDocumento(int Fichero, int Ano, const QString& Serie);

// Inserts a new document header with the next free number of the year and
// series: the key columns ANO, SER, COD and the fields Campos with Valores.
// Two workstations numbering at once cannot share a number: an insert that
// meets an existing key is retried with the next number. Returns the number
// the document got. ErrorBD when the insert keeps failing or fails for
// another reason (nothing is written then).
int InsertarDocumentoNumerado(int Fichero, int Ano, const QString& Serie, const QStringList& Campos,
                              const QVariantList& Valores);
// The same on a table of a connection (the workstation's own connection).
int InsertarDocumentoNumerado(db::TConexion& Conexion, const QString& Tabla, int Ano, const QString& Serie,
                              const QStringList& Campos, const QVariantList& Valores);

// Receipt files: 28 (customer receipts of invoices), 103 (receipts of delivery
// notes), 38 (supplier payments). 103 and 38 are asked only for collections.
bool FacturaConRecibosCobrados(int Fichero, int Ano, const QString& Serie, int Factura);    // live, IMPCOB <> 0
bool FacturaConRecibosAgrupados(int Fichero, int Ano, const QString& Serie, int Factura);   // TEXTO set, removed too
bool FacturaConRecibosLiquidados(int Fichero, int Ano, const QString& Serie, int Factura);  // live, CODLIQ > 0
bool FacturaConRecibosModificados(int Fichero, int Ano, const QString& Serie, int Factura); // live, MOD = "*"

// The 22-character key of a grouping receipt: year (4, zeros on the left),
// series (5, blanks on the right, cut), invoice (8) and receipt (5).
QString ClaveAgrupacionRecibo(int Ano, const QString& Serie, int Factura, int Recibo);

// Clears TEXTO of the receipts grouped under receipt (Ano, Serie, Factura,
// Recibo) of data file 28 and rewrites BLOCK of each invoice concerned: "*"
// while it still has a collected, grouped or settled receipt. One
// transaction; the grouping receipt itself is not touched.
void DesagruparRecibos(int Ano, const QString& Serie, int Factura, int Recibo);

// IMPCOB of the delivery note (data file 17) := the rounded sum of IMPCOB of
// its live ungrouped receipts (data file 103); COB := "*" when that sum is not
// 0 and equals the rounded TOT. Nothing happens for a missing delivery note.
void ActualizarCobradoAlbaran(int Ano, const QString& Serie, int Albaran);
// The same for the delivery notes form's save, which names it so; it runs
// inside the caller's transaction when one is open on the company connection.
void TotalCobradoDocumento(int Ano, const QString& Serie, int Codigo);

}  // namespace vkt
