// The journeys' own main: the program warns on screens narrower than 1024
// points, as it would a user, so the offscreen platform gets the screen of a
// shop's usual monitor (1366 x 768), or the one VKT_PANTALLA names ("1280x800").
// Under another platform (an X server such as Xvfb) its own screen is used.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "comun/Capturas.h"
#include "comun/GuardaTransacciones.h"
#include "platform/ui/AplicacionProtegida.h"

int main(int argc, char** argv) {
    QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (plataforma.isEmpty()) plataforma = "offscreen";
    QTemporaryDir carpeta;
    if (plataforma == "offscreen" && carpeta.isValid()) {
        const QString ruta = carpeta.filePath("pantalla.json");
        int ancho = 1366, alto = 768;
        if (const QList<QByteArray> medida = qgetenv("VKT_PANTALLA").split('x'); medida.size() == 2) {
            bool a = false, b = false;
            const int w = medida[0].toInt(&a), h = medida[1].toInt(&b);
            if (a && b && w > 0 && h > 0) ancho = w, alto = h;
        }
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(QStringLiteral(R"({"screens": [{"name": "Pantalla", "x": 0, "y": 0, "width": %1, "height": %2,)"
                                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                        .arg(ancho)
                        .arg(alto)
                        .toUtf8());
            f.close();
            plataforma = "offscreen:configfile=" + QFile::encodeName(ruta);
        }
    }
    qputenv("QT_QPA_PLATFORM", plataforma);
    // The program's own application object, with its guard at the event dispatch.
    vkt::ui::AplicacionProtegida app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    vkt::test::CapturasDeEsteProceso(QString::fromLocal8Bit(argv[0]));
    vkt::test::InstalarGuardaTransacciones();
    return RUN_ALL_TESTS();
}
