#pragma once
#include <QStringList>
#include <memory>

class QWidget;

namespace vkt {

class TF00;

// Starts the application: the message dialogs, the main form and its
// application object, then the event loop. Returns the exit code. With the
// one argument "--clave-sysdba" no window opens: the password of the database
// server's administrator is read from the standard input (not shown when
// typed at a terminal) and kept sealed in the installation settings
// (GuardarClaveServidor); 0 when it was written, 1 with the reason on the
// standard error otherwise.
int EjecutarPrograma(int argc, char** argv);

// What the program does between its QApplication and its event loop: the
// application's names, the message dialogs, the default installation on a
// machine without one, the main form with its services and its start-up,
// the completion of a new installation, or on an existing one the proposals
// of a workstation that opens the company for the first time. Parametros are the command-line
// arguments after the program's name. The main form when the program goes
// on; nullptr when it ended during the start-up (its messages shown).
std::unique_ptr<TF00> ArrancarPrograma(const QStringList& Parametros);

// The program's own settings of the user interface, whatever the
// environment says: the Spanish locale for numbers, dates and Qt's own
// dialogs, and the program's icon in every title bar. A step of ArrancarPrograma.
void PrepararInterfaz();

// SIGTERM and SIGINT close the main window from the event loop as its close
// box does (each window asked, the company database let go), so the
// program ends as a user ends it. The handler only writes to a pipe.
void CerrarAlRecibirSenal(QWidget* Principal);
// The signals' pipe, before any other thread starts (EjecutarPrograma's
// first step): SIGTERM and SIGINT are blocked in every thread but one of
// our own, which writes them to the pipe.
void PrepararSenales();

}  // namespace vkt
