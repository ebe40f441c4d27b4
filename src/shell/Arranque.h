#pragma once
#include <QStringList>
#include <memory>

namespace vkt {

class TF00;

// Starts the application: the message dialogs, the main form and its
// application object, then the event loop. Returns the exit code.
int EjecutarPrograma(int argc, char** argv);

// What the program does between its QApplication and its event loop: the
// application's names, the message dialogs, the default installation on a
// machine without one, the main form with its services and its start-up,
// the completion of a new installation. Parametros are the command-line
// arguments after the program's name. The main form when the program goes
// on; nullptr when it ended during the start-up (its messages shown).
std::unique_ptr<TF00> ArrancarPrograma(const QStringList& Parametros);

}  // namespace vkt
