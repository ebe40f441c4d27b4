#pragma once
// The company parameters (data file 16) and the workstation parameter keys.
//
// Data file 16 is keyed by COD. Record 1 holds the company parameters, records
// 2 and 3 reuse columns of the same table under other meanings (the column
// lists below), records whose COD is a year hold the monthly lock masks of
// that year, and the codes 12011 and 12012 mark the one-shot data conversions
// of the start-up (POS takes the date the conversion ended).
//
// Workstation parameter keys live in the settings store "CONFIG": the key is
// the application code, "_", the open company database code, "_" and the
// number (1 to 23), so one workstation keeps one set per company database.
#include <QString>
#include <QStringList>

namespace vkt {

inline constexpr int FicheroParametros = 16;
inline constexpr int RegistroParametros = 1;
inline constexpr int RegistroParametros2 = 2;
inline constexpr int RegistroParametros3 = 3;
inline constexpr int MarcadorConversionLineasTique = 12011;
inline constexpr int MarcadorConversionClaveOperacion = 12012;

// The columns that the parameters form writes to records 2 and 3, in order.
inline const QString ColumnasRegistro2 = QStringLiteral(
    "TELTIC,COPFAC,CLACIE,ALBVAL,AVIEXI,SITPV,AUTENV,FUN1,RUTPED,RUTFAC,SERCOB,SERREM,DEXTV,POR,TARTPV,SIANA,"
    "NCANL,COR3,FUN3,DIR,POB,PAIS,FUN5,SIECO,HTTINT");
inline const QString ColumnasRegistro3 = QStringLiteral("DIR,NOT1,NOT2,NOT3,TEL,POB");

// Whether a column of a record of data file 16 holds a secret kept protected
// (CLACIE of records 1 and 2, CONTPV, PASSAS and PASTPV of record 1, RUTFAC
// of record 2).
bool EsColumnaSecreta(int Registro, const QString& Campo);

// A field of a record of data file 16 as text, the protection of a secret
// column removed (a value stored in the clear by an older copy is returned as
// it is). Empty when the record does not exist.
QString LeerCampoParametros(int Registro, const QString& Campo);

// The value list of a save of record 2 or 3: one item per column of its list,
// in order, the secret columns protected, joined by "ÿ" (always 24 or 6 items,
// the empty ones included; an empty number is written as 0). Valores holds
// the plain values in column order; missing ones are empty.
QString ValoresRegistroParametros(int Registro, const QStringList& Valores);

// Writes fields of a record of data file 16 (comma-separated list, plain
// values in a "ÿ" list), protecting the secret columns; creates the record
// with only its key first when it does not exist. ErrorBD, before anything
// is written, when a protected value is longer than its column (a table not
// yet widened by the structure check).
void GrabarCamposParametros(int Registro, const QString& Campos, const QString& Valores);

// ---- conversion markers ----

// The date (yyyymmdd) stored in the marker record of a conversion: 0 when the
// marker does not exist or holds no date (the conversion did not end).
int FechaMarcadorConversion(int Marcador);
// Whether the marker record exists at all (with or without a date).
bool ExisteMarcadorConversion(int Marcador);
// Creates the marker record when missing and stores the date (0 clears it).
void EstablecerMarcadorConversion(int Marcador, int Fecha);

// ---- workstation parameter keys ----

// "VKTGES_EMP_7": the key of workstation parameter n for the open database.
QString ClaveParametroPuesto(int n);
// The value of workstation parameter n (empty when missing).
QString LeerParametroPuesto(int n);
// Replaces workstation parameter n (its lines removed, the value written).
void EscribirParametroPuesto(int n, const QString& Valor);

// Sets the key of the protected secrets: the installation key of the
// program's root folder (made now when the installation has none), and the
// phrase older copies sealed with (key "CLAVESECRETOS" of "INSTALL"). ErrorBD
// when the key file cannot be read or written.
void CargarClaveSecretos();

}  // namespace vkt
