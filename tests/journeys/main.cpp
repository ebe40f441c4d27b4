// The journeys' own main: the program warns on screens narrower than 1024
// points, as it would a user, so the offscreen platform gets the screen of a
// shop's usual monitor (1366 x 768). Under another platform (an X server such
// as Xvfb) its own screen is used.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "comun/GuardaTransacciones.h"
#include "platform/ui/AplicacionProtegida.h"

int main(int argc, char** argv) {
    QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (plataforma.isEmpty()) plataforma = "offscreen";
    QTemporaryDir carpeta;
    if (plataforma == "offscreen" && carpeta.isValid()) {
        const QString ruta = carpeta.filePath("pantalla.json");
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(R"({"screens": [{"name": "Pantalla", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            f.close();
            plataforma = "offscreen:configfile=" + QFile::encodeName(ruta);
        }
    }
    qputenv("QT_QPA_PLATFORM", plataforma);
    // The program's own application object, with its guard at the event dispatch.
    vkt::ui::AplicacionProtegida app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    vkt::test::InstalarGuardaTransacciones();
    return RUN_ALL_TESTS();
}
