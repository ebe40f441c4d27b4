// The libFuzzer entry of one target, chosen when it is built (VKT_OBJETIVO).
#include <QCoreApplication>

#include "Objetivos.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Tamano) {
    return vkt::fuzz::VKT_OBJETIVO(Datos, Tamano);
}
