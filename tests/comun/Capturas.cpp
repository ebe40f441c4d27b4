#include "comun/Capturas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vkt::test {

void CapturasDeEsteProceso(const QString& Programa) {
    const QString raiz = qEnvironmentVariable("VKT_CAPTURAS");
    if (raiz.isEmpty() || GTEST_FLAG_GET(list_tests)) return;
    QString caso = QString::fromStdString(GTEST_FLAG_GET(filter));
    if (caso.isEmpty() || caso.contains(u'*') || caso.contains(u'?') || caso.contains(u':') || caso.contains(u'-'))
        caso = QFileInfo(Programa).fileName();
    // A parameterised case ("Motores/Suite.Caso/0") names no folders.
    caso.replace(u'/', u'_');
    // Under an X server of its own, as CTest names the case: "xvfb.", or
    // "xvfb1024." for a screen that xvfb.sh was given (1024x768x24).
    if (qgetenv("QT_QPA_PLATFORM").startsWith("xcb")) {
        const QString ancho = qEnvironmentVariable("VKT_XVFB_PANTALLA").section(u'x', 0, 0);
        caso = QStringLiteral("xvfb") + ancho + QStringLiteral(".") + caso;
    }
    const QString carpeta = QDir(raiz).filePath(caso);
    QDir().mkpath(carpeta);
    qputenv("VKT_CAPTURAS", QFile::encodeName(carpeta));
}

}  // namespace vkt::test
