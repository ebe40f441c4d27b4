#pragma once
// PDF protection and joining in process (libqpdf): no outside program, so no
// password ever reaches a command line or a process list.
//
// Both write their result whole or not at all: the output is built in memory,
// checked, and only then takes its place (an atomic replace), so a failure
// leaves every file as it was.
#include <QString>
#include <QStringList>

namespace vkt::pdf {

// The version of the PDF library in use; empty when none is linked.
QString VersionBibliotecaPDF();

// Replaces the PDF Fichero by a copy protected with the user password Clave
// (AES-256; the same text is the owner password). The copy takes the place of
// Fichero only when it opens with Clave and reads as encrypted. False, with
// the reason in Motivo (when given), when Fichero is missing or no PDF, the
// password is empty, or the copy cannot be written; Fichero is then untouched.
bool ProtegerPDF(const QString& Fichero, const QString& Clave, QString* Motivo = nullptr);

// Whether the file is an encrypted PDF (false when it is missing or no PDF).
bool PDFCifrado(const QString& Fichero);

// The pages of a PDF, opened with Clave when it is protected; -1 when it
// cannot be read.
int PaginasPDF(const QString& Fichero, const QString& Clave = QString());

// Joins the pages of Ficheros, in that order, into the new file Destino (an
// older Destino is replaced only once the joined file is complete). False,
// with the reason in Motivo, when the list is empty, a file cannot be read or
// Destino cannot be written; Destino is then as it was.
bool UnirFicherosPDF(const QStringList& Ficheros, const QString& Destino, QString* Motivo = nullptr);

}  // namespace vkt::pdf
