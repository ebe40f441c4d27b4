/*
 * Registers the program before running it and returns the run's result.
 */
#include "Programa.h"
#include "shell/Arranque.h"

int main(int argc, char** argv) {
    vkt::RegistrarPrograma();
    return vkt::EjecutarPrograma(argc, argv);
}
