#pragma once
// Protection and joining of the PDF files that leave the system by mail, on
// the PDF library of the installation (component "PDFTK", which the component
// check answers): no outside program, no password on a command line.
// Paths are paths of this machine.
#include <QString>
#include <QStringList>

namespace vkt::pdf {

// Replaces the PDF Fichero by a copy protected with the user password
// Password. True when the document may go on: protected, or, with the PDF
// library missing, the user accepted to send it unprotected. False when it
// must not be sent: the user refused, or the protection failed (shown); the
// original stays as it was until its protected copy exists and is encrypted.
bool EncriptarPDF(const QString& Fichero, const QString& Password);

// Joins the PDF files matching the pattern Origen (a folder and a file mask
// such as "*.PDF", letter case ignored), in name order, into the new file
// Destino (which is left out of the match). True only when Destino was
// written; false when nothing matches, the PDF library is missing (quietly),
// or the joining failed (shown).
bool UnirPDF(const QString& Origen, const QString& Destino);

// The same for a list of files, in its order: a Destino left from an earlier
// run is deleted first, so that it exists afterwards only when written now.
bool UnirListaPDF(const QStringList& Ficheros, const QString& Destino);

}  // namespace vkt::pdf
