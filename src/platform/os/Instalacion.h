#pragma once
// Where the installation lies on this machine. The program speaks of its
// files as Windows paths on drives ("C:\VKT\VKTGES\VKTGES.EXE"); each drive
// is a folder of this machine. The drives come from the environment variable
// VKT_DISCOS ("C:=/srv/vkt/C;Z:=/mnt/red"), otherwise from the file
// "discos.conf" of the user's configuration folder (one "C:=/path" per line),
// otherwise the drive C: is the folder "C" of the user's data folder.
#include <QString>

namespace vkt::os {

// Gives every drive of the installation its root folder (see above).
void CargarDiscos();

// The full Windows path of the running program: VKT_PROGRAMA, otherwise
// "C:\VKT\VKTGES\VKTGES.EXE".
QString RutaEjecutable();

// The program runs in a remote-desktop session.
bool EsEscritorioRemoto();

// Screen size in pixels (the primary screen; 0 when there is none).
int AnchuraPantalla();
int AlturaPantalla();

}  // namespace vkt::os
