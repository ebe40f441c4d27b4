#pragma once
// The steps the two header loadings share: reading fields of the record last
// read, the customer's accounting account, the VAT groups of a header, the
// letterhead, and the conditions of a document key.
#include <QString>
#include <QVariant>

#include "printing/EstadoImpresion.h"

namespace vkt::cabecera {

// Fields of the record last read of data file Fichero.
QString Texto(int Fichero, const char* Campo);
int Entero(int Fichero, const char* Campo);
double Real(int Fichero, const char* Campo);

// The conditions "ANO=..ÿSER=..ÿ<campo>=.." of a document key; the series is
// a value of its own, never part of the statement.
QString CondicionesClave(int Ano, const QString& Serie, int Codigo, const char* CampoCodigo = "COD");

// The accounting account of customer CodCliente when the accounting
// application is present: its CTA, else "430" and the code padded with zeros
// to the account digits less three (never cut). Empty otherwise.
QString CuentaContableCliente(int CodCliente);

// Header group fields (BIVAn, PIVAn, CIVAn, PRECn, CRECn) of the record last
// read of Fichero into the packed slots; returns NumIvas. Sets HayIva when a
// kept group has a rate.
int LeerGruposIva(int Fichero, TTablaDesglose& Tabla, bool* HayIva = nullptr);

// Key, date, totals, representative, works, payment name and the header
// texts common to both units, from the header last read of Fichero.
void LeerCabeceraComun(int Fichero, TEstadoImpresionComun& e);

// The letterhead: record 1 of data file 16, or the print model's record of
// data file 124 with print models by series.
void LeerMembrete(TEstadoImpresionComun& e);

// Letterhead switch of models 5, 19 and 100 or more.
bool ModeloConMembreteSerie(int Modelo);

}  // namespace vkt::cabecera
