#pragma once
// Every program the application starts goes through here. The program keeps
// SIGTERM and SIGINT blocked in its threads (one thread of its own takes
// them), and a blocked signal stays blocked across exec: a child started as
// it is would outlive a SIGTERM. The children start with no signal blocked.
#include <QString>
#include <QStringList>

class QProcess;

namespace vkt::os {

// Gives p a child with no signal blocked; call it before p.start().
void PrepararHijo(QProcess& p);
// Starts a program of its own (not waited for), with its arguments as a
// vector and, when Carpeta is not empty, in that folder. False when it
// could not start; Pid, when given, takes its process id.
bool IniciarSeparado(const QString& Programa, const QStringList& Argumentos, const QString& Carpeta = QString(),
                     qint64* Pid = nullptr);

}  // namespace vkt::os
