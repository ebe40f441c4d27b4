#pragma once
// Every program the application starts goes through here. The program keeps
// SIGTERM and SIGINT blocked in its threads (one thread of its own takes
// them), and a blocked signal stays blocked across exec: a child started as
// it is would outlive a SIGTERM. The children start with no signal blocked.
#include <QString>
#include <QStringList>

class QProcess;
class QUrl;

namespace vkt::os {

// Gives p a child with no signal blocked; call it before p.start().
void PrepararHijo(QProcess& p);
// Starts a program of its own (not waited for), with its arguments as a
// vector and, when Carpeta is not empty, in that folder. False when it
// could not start; Pid, when given, takes its process id.
bool IniciarSeparado(const QString& Programa, const QStringList& Argumentos, const QString& Carpeta = QString(),
                     qint64* Pid = nullptr);

// Opens a file or an address (http, https, mailto...) with the desktop's
// program for it: xdg-open with it as its one argument, started with no
// signal blocked. A session without a screen (the offscreen platform) has
// no desktop to show it on: false, and nothing is started. EsperaMs 0
// starts xdg-open on its own and does not wait; more waits that long for
// its verdict: false when no program took the file (one still running then
// has started the program itself: the file is open). False when xdg-open
// is missing or did not start.
bool AbrirEnEscritorio(const QUrl& Direccion, int EsperaMs = 0);
// AbrirEnEscritorio without asking for a screen: the xdg-open found first on
// PATH.
bool AbrirConXdgOpen(const QUrl& Direccion, int EsperaMs = 0);

}  // namespace vkt::os
