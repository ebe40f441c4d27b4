#pragma once
// The registrations the program makes before its start-up: the windows of
// every subsystem by option number, the hooks through which the lower
// libraries reach the higher ones and the ribbon of the main window. Shared
// by the program and the journey tests, so both start the same program.
namespace vkt {

void RegistrarPrograma();

}  // namespace vkt
