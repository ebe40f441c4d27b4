#include "shell/Arranque.h"

int main(int argc, char** argv) { return vkt::EjecutarPrograma(argc, argv); }
