#pragma once
// The plain-text print file: documents for character printers composed line
// by line and column by column in the file "TEMP.TXT" of the workstation
// (DiscoLocal + RutaRaiz), then sent unchanged to a printer as one raw job.
//
// One print file for the whole program: open it, for each line place the
// texts and write the line, then print. The file holds one byte per
// character, in the PC character set (code page 437) that such printers use,
// with CR LF line ends: "ñ" is the byte 0xA4, "º" 0xA7, "à" 0x85 and "ç"
// 0x87; á, é and the accented capitals go out as plain letters, and so does
// a letter the character set lacks ("À" is "A", "Ș" is "S"); the euro sign
// is "E" and any other character it lacks "?". Positions are counted from 1.
// A printer's control string (the drawer's opening, the paper cut) holds
// codes, not letters: CodigoImpresora gives the character that goes out as
// its byte whatever letter that byte stands for elsewhere.
//
// File errors (the file cannot be created, is not open, the disk is full)
// are raised as vkt::db::ErrorBD; the line being written then stays in the
// buffer.

#include <QString>

namespace vkt {

// The character that the print file writes as the byte Codigo (0 to 255)
// unchanged; a code below 0x80 is its own character.
QChar CodigoImpresora(int Codigo);

// Creates (or empties) the print file and opens it; empties the line buffer.
void AbrirImpresionTexto();

// Blanks up to Columna characters when the buffer is shorter, then Texto:
// the text begins at position Columna + 1, or right after what the buffer
// already holds when that reaches further.
void PonerTextoColumna(int Columna, const QString& Texto);

// As PonerTextoColumna, with Texto first given blanks in front up to Ancho
// characters, so that it ends at position Columna + Ancho (a longer text is
// not cut).
void PonerTextoColumnaAlineado(int Columna, const QString& Texto, int Ancho);

// Writes the buffer converted to the printer's characters and a line end,
// and empties it (an empty buffer writes an empty line).
void EscribirLineaTexto();

// As EscribirLineaTexto without the line end; the file is flushed to disk.
void EscribirTextoSinSalto();

// Makes printer Indice (from 0) of the system's printer list the program's
// printer, closes the print file and sends its bytes to that printer as one
// raw job. True when the spooler accepted the job; false when there is no
// such printer or the spooler refused it. The file must be open.
bool SeleccionarImpresora(int Indice);

// The print file's path on this machine (of the application object in use).
QString RutaImpresionTexto();

// A print run of its own. The document is composed with the same column and
// line services, but into a temporary file of the print file's folder that
// no other program uses; EnviarTrabajoTexto sends that file whole as one raw
// job and then moves it onto the print file, which so holds the last
// document printed. Two programs of one installation printing at once each
// send their own document.
void AbrirTrabajoTexto();

struct ResultadoTrabajoTexto {
    bool Enviado = false;  // the spooler took the job
    QString Error;         // why not, otherwise
};
// Closes the run's file and, when every line reached the disk, sends it to
// printer Indice (from 0) of the system's list, or to the spooler's default
// destination when Indice is not in the list, then moves it onto the print
// file. A file that could not be written whole is removed and not sent.
ResultadoTrabajoTexto EnviarTrabajoTexto(int Indice);
// Closes and removes the run's file without sending it (after an error).
void DescartarTrabajoTexto();

}  // namespace vkt
