#pragma once
// The customer receipts (data file 28) of one sales invoice, written from its
// payment method: how many, their due dates, their amounts and, for a payment
// method collected at once, the collection itself.
#include <QString>
#include <vector>

namespace vkt {

// The day counts of a payment method's FP1..FP10: the non-zero values in
// order, with 1 in place of FP1 when FP1 is 0 and FP2 is not; [1] when none.
std::vector<int> DiasVencimientoFormaPago(const std::vector<int>& FP);

// The pending amount split into n receipts: each the rounded n-th part, the
// first one taking the rounding remainder.
std::vector<double> RepartirImporteRecibos(double Pendiente, int n);

// A due date that falls in month Mes1 moves to the same day of the next
// month, then again when it falls in Mes2 (0: none). A day the new month does
// not have becomes the last day of that month, so the date is always real.
int SaltarMesesSinVencimiento(int Fecha, int Mes1, int Mes2);

// Writes receipts 1 to n of invoice (Ano, Serie, Codigo) for TOT less
// ImporteCobrado: nothing for a missing invoice or payment method, a pending
// amount of 0 or, with collections on delivery notes and Forzar off, a
// pending amount below 0.05. A receipt of the same number is replaced
// (handing its accounting link over when the receipts are collected at
// once). Every receipt and the BLOCK mark of the invoice are written in one
// transaction (or inside the caller's open one): all or none.
void GenerarRecibosFactura(int Ano, const QString& Serie, int Codigo, double ImporteCobrado, bool Forzar);

}  // namespace vkt
