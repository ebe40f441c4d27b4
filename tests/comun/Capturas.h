#pragma once
// Screenshots of this test process in a folder of their own: when
// VKT_CAPTURAS names a folder, it becomes its subfolder named after the case
// this process runs as CTest names it ("Suite.Caso", "xvfb.Suite.Caso" on an
// X server), or after the program when it runs more than one case, so that a
// journey and its twin on an X server never write or clear each other's
// pictures. Called by the test programs' main after reading the arguments.
#include <QString>

namespace vkt::test {

void CapturasDeEsteProceso(const QString& Programa);

}  // namespace vkt::test
