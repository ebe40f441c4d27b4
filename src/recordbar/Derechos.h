#pragma once
// The save and delete rights of the user in use on one data file, read from
// data file 45013 of the common users database: one record per user (USU),
// application code (PRO) and data file (FIC); a flag GRA or BOR holding "*"
// takes that right away, no record leaves both rights.
//
// The reading fails closed: when the rights file cannot be read (no table,
// broken database, refused statement) both rights are denied, so that a
// failure never turns into permission.
#include <QString>

namespace vkt {

class TAplicacion;

struct DerechosFichero {
    bool Grabar = true;
    bool Borrar = true;
    // The rights file could not be read (both rights are then denied).
    bool ErrorLectura = false;
};

// The rights of user NumeroUsuario of application Aplicacion on file Fichero.
// User 0, no common users database (HayVKTComun off) or no file (Fichero 0):
// both rights, nothing read.
DerechosFichero LeerDerechosFichero(const TAplicacion& App, int NumeroUsuario, const QString& Aplicacion,
                                    int Fichero);
// The same for the user and application in use.
DerechosFichero LeerDerechosFichero(const TAplicacion& App, int Fichero);

enum class OperacionDerecho { Grabar, Borrar };
// The check every road that saves or deletes runs just before it writes (the
// key, the button and the call from code alike): reads the rights again and
// tells whether the operation may go on.
bool DerechoPermitido(const TAplicacion& App, int Fichero, OperacionDerecho Operacion);

// The message a refused operation shows (first and second line).
QString AvisoSinDerecho(OperacionDerecho Operacion);
QString AvisoSinDerechoDetalle();

}  // namespace vkt
