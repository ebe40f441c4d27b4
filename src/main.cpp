#include "shell/Arranque.h"
#include "shell/FabricaFormularios.h"

int main(int argc, char** argv) {
    // The windows of every subsystem, by option number.
    vkt::RegistrarFormulariosShell();
    return vkt::EjecutarPrograma(argc, argv);
}
