#include <QApplication>
#include <gtest/gtest.h>

#include "comun/Capturas.h"
#include "comun/GuardaTransacciones.h"
#include "platform/ui/AplicacionProtegida.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The program's own application object: an error a handler lets out is
    // shown, as in the program, instead of ending the test run.
    vkt::ui::AplicacionProtegida app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    vkt::test::CapturasDeEsteProceso(QString::fromLocal8Bit(argv[0]));
    vkt::test::InstalarGuardaTransacciones();
    return RUN_ALL_TESTS();
}
