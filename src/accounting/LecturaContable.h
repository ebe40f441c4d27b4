#pragma once
// Small reading helpers of the posting runs: the rows of a data file as named
// values, key conditions over quoted columns, entry references and the test
// that an entry header exists. Every value is bound.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <initializer_list>
#include <vector>

#include "data/TablasFichero.h"

namespace vkt::contab {

// One row of a statement, as named values.
struct Fila {
    QStringList nombres;
    QVariantList valores;
    QVariant operator[](const char* n) const { return valores.value(nombres.indexOf(QLatin1String(n))); }
    QString T(const char* n) const { return TextoDe((*this)[n]); }
    int E(const char* n) const { return EnteroDe((*this)[n]); }
    double R(const char* n) const { return RealDe((*this)[n]); }
};

// The rows of data file Fichero: the fields Campos ("A,B,C") under the
// condition Donde (with "?" for each value of v, field names as they stand
// when the table quotes none), in the order Orden.
std::vector<Fila> Leer(int Fichero, const QString& Campos, const QString& Donde, const QVariantList& v,
                       const QString& Orden = QString());
// The first such row, or an empty one.
Fila LeerUna(int Fichero, const QString& Campos, const QString& Donde, const QVariantList& v);

// "COL = ? AND COL = ?" over the table's quoted columns.
QString Igual(const TablaFichero& t, std::initializer_list<const char*> campos);

// Period, series and number joined by ".".
QString Referencia(const QString& Periodo, const QString& Serie, int Documento);

// The entry a posted document is linked to (its PERCON, SERCON and DOCCON)
// into Periodo, Serie, Documento and its Referencia; false, leaving them as
// they are, for a document never posted.
bool EnlaceAsiento(const Fila& Enlazado, QString& Periodo, QString& Serie, int& Documento, QString& Referencia);

// An entry header (data file 8006) of that period, series and number exists.
bool ExisteAsiento(const QString& Periodo, const QString& Serie, int Documento);

// Sets the named fields of the rows of Fichero whose key fields hold Clave;
// ErrorBD when there is none (deleted meanwhile), so the caller's unit of
// work rolls back.
void Modificar(int Fichero, const QStringList& Campos, const QVariantList& Valores,
               std::initializer_list<const char*> CamposClave, const QVariantList& Clave);
// Deletes the rows of Fichero whose key fields hold Clave.
void Borrar(int Fichero, std::initializer_list<const char*> CamposClave, const QVariantList& Clave);

// Empty, blank or "0": no account.
inline bool SinCuenta(const QString& c) { return c.trimmed().isEmpty() || c.trimmed() == QLatin1String("0"); }

inline constexpr const char* kAsientoNoExiste = "El Asiento no existe en contabilidad";

}  // namespace vkt::contab
