#pragma once
namespace vkt {
// Starts the application: the message dialogs, the main form and its
// application object, then the event loop. Returns the exit code.
int EjecutarPrograma(int argc, char** argv);
}  // namespace vkt
