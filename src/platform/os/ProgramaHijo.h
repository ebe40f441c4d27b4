#pragma once
// Where the program finds a child program of its own (the scanner's, the
// .xls reader): the one a caller set (a test's stand-in), else the one
// beside the running program, else the one where the build put it.
#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

namespace vkt::os {

inline QString ProgramaHijo(const QString& Elegido, const QString& Nombre, const QString& Construido) {
    if (!Elegido.isEmpty()) return Elegido;
    const QString junto = QCoreApplication::applicationDirPath() + QLatin1Char('/') + Nombre;
    if (QFileInfo(junto).isExecutable() || Construido.isEmpty()) return junto;
    return Construido;
}

}  // namespace vkt::os
