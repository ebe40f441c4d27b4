#pragma once
// Small rules the sales and purchase document forms share: previous and next
// document, the two standard warnings, the quotation taken into an order, the
// release of route lines and service-fee deliveries of a deleted delivery
// note, the risk of a customer, the monthly locks and the served state of
// customer orders. Series travel into the queries as bound values.
#include <QString>
#include <QStringList>

#include "data/Consultas.h"  // TextoCondicion, for the conditions callers compose

namespace vkt {

// ---- previous and next document of a file keyed by year, series and number ----
// (the previous routines answer 1, or the document itself without series,
// when there is none; the next routines answer the document itself)
int DocumentoAnterior(int Fichero, int Ano, const QString& Serie, int Codigo);
int DocumentoSiguiente(int Fichero, int Ano, const QString& Serie, int Codigo);
int DocumentoAnteriorTienda(int Fichero, int Tienda, int Ano, const QString& Serie, int Codigo);
int DocumentoSiguienteTienda(int Fichero, int Tienda, int Ano, const QString& Serie, int Codigo);
int DocumentoAnteriorSinSerie(int Fichero, int Ano, int Codigo);
int DocumentoSiguienteSinSerie(int Fichero, int Ano, int Codigo);
// The number of the document before or after Codigo in year Ano (and in
// Serie, unless it is null) of header file Fichero, read with bound values:
// with none before, 1 in a series and Codigo itself without one; with none
// after, Codigo.
int DocumentoVecino(int Fichero, int Ano, const QString* Serie, int Codigo, bool Siguiente);

// ---- warnings (Operacion 0 change, 1 delete; anything else shows nothing) ----
void AvisoFacturaConRecibosCobrados(int Operacion);
void AvisoAlbaranFacturado(int Operacion);

// ---- links ----
// Marks the quotation (data file 40) as taken into an order on Fecha, or
// clears the mark; a quotation that does not exist is left alone.
void MarcarPresupuestoPedido(int AnoPresupuesto, int Presupuesto, int Fecha);
void DesmarcarPresupuestoPedido(int AnoPresupuesto, int Presupuesto);
// The route lines (data file 107) delivered by the note become free again.
void DesvincularRepartoAlbaran(int Ano, const QString& Serie, int Codigo);
// The service-fee deliveries (data file 117) made by the note are deleted.
void BorrarIgualasAlbaran(int Ano, const QString& Serie, int Codigo);
// Whether a service-fee line of the customer was delivered (in AnoMes, or in
// any month when AnoMes is 0).
bool ExisteIgualaAlbaranada(int Cliente, int Linea, int AnoMes);

// ---- risk, locks, served state ----
// Pending delivery notes and open receipts of the customer (at Fecha; 0: no
// date limit), rounded as amounts.
double RiesgoCliente(int Cliente, int Fecha);
// The conditions (items of a value list, without the customer's) of the
// delivery notes (data file 17) and receipts (data file 28) that make up a
// customer's used risk at Fecha (0: no date limit): notes not invoiced nor
// collected; receipts neither merged, deleted nor cancelled, pending, or
// with a date, of an invoice of that date or before and pending, or
// collected after it.
QStringList CondicionesRiesgoAlbaranes(int Fecha);
QStringList CondicionesRiesgoRecibos(int Fecha);
// Whether the month of Fecha is locked for the document kind (1 purchase
// orders, 2 purchase delivery notes, 3 purchase invoices, 4 quotations, 5
// customer orders, 6 sales delivery notes, 7 sales invoices); with Avisar 1 a
// locked month is told to the user.
bool ComprobarMesBloqueado(int TipoDocumento, int Fecha, int Avisar);
// Recomputes the orders served by the lines of a delivery note, without that
// note (Excluir 1) or with it.
void ActualizarPedidosAlbaran(int Ano, const QString& Serie, int Codigo, int Excluir);
// Recomputes the served quantities and marks of the lines of a customer order
// and its state (1 pending, 2 partly served, 3 served) from the delivery
// lines that serve it, leaving out the note given (CodigoAlbaran 0: none).
void ActualizarServidoPedido(int AnoPedido, int Pedido, int AnoAlbaran, const QString& SerieAlbaran,
                             int CodigoAlbaran);

}  // namespace vkt
