#pragma once
// Raw printing through the print spooler (CUPS): the list of print queues and
// a file sent unchanged to one of them as a single job. The spooler's command
// line programs are started with argument vectors, never through a shell;
// they talk to the server named by CUPS_SERVER when it is set.

#include <QString>
#include <QStringList>

namespace vkt::os {

// Names of the print queues the spooler knows, in its order ("lpstat -e");
// empty when there are none or the spooler cannot be reached.
QStringList ListaImpresoras();

// The printer the program prints on; empty until one is chosen.
void EstablecerImpresoraActual(const QString& Nombre);
QString ImpresoraActual();

// Whether a text can be the name of a print queue: not empty, at most 127
// characters, no blanks, control characters, "/", "\", "#" or "@".
bool EsNombreColaValido(const QString& Cola);

struct ResultadoImpresion {
    bool Aceptado = false;  // the spooler took the job
    QString Trabajo;        // its id ("COLA-12") when it did
    QString Error;          // why not, otherwise
};

// Sends the bytes of Fichero to the queue Cola as one raw job (no filter
// touches them) titled Titulo ("lp -d Cola -o raw -t Titulo -- Fichero").
ResultadoImpresion ImprimirFicheroBruto(const QString& Cola, const QString& Fichero, const QString& Titulo = {});

// The same to the spooler's default destination (the LPDEST or PRINTER of
// the environment, else the user's or the server's default queue).
ResultadoImpresion ImprimirFicheroBrutoPredeterminada(const QString& Fichero, const QString& Titulo = {});

}  // namespace vkt::os
