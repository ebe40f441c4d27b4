#pragma once
// Test support shared by every test program.
#include <QByteArray>
#include <QList>
#include <csignal>
#include <QLockFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace vkt::test {

// A fresh temporary folder that lives as long as the object.
class CarpetaTemporal {
public:
    CarpetaTemporal();
    QString Ruta() const { return dir_->path(); }
    QString Fichero(const QString& nombre) const { return dir_->filePath(nombre); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// The loopback Firebird server that scripts/test.sh starts: host and port as
// "127.0.0.1/3051", with its SYSDBA account. Empty when not started; tests that
// need it then skip with a message naming the script.
struct ServidorFirebird {
    QString Servidor;  // "host/port"
    QString Usuario;
    QString Clave;
    QString Carpeta;   // a folder the server may create databases in
    bool Disponible() const { return !Servidor.isEmpty(); }
};
ServidorFirebird ServidorFirebirdPruebas();

// The local print server of scripts/peers/cups.sh: the raw queue this test
// process prints to (one of the server's, held by this process alone while it
// runs) and the file its device writes; empty when not started.
struct ServidorImpresion {
    QString Cola;
    QString Salida;
    bool Disponible() const { return !Cola.isEmpty() && !Salida.isEmpty(); }
};
ServidorImpresion ServidorImpresionPruebas();
// A second queue of the same server for this process, other than the one of
// ServidorImpresionPruebas() and held by this process alone until it ends
// (a document that must reach one printer and not another); empty when the
// server has a single queue or none is free. It is held already: it needs no
// ReservarCola.
ServidorImpresion OtraColaImpresionPruebas();
// Waits (up to a minute) until the queue has no job left to print.
bool EsperarColaVacia(const QString& cola);
// The queue held by this test alone while the lock lives (a queue has one
// device file, rewritten by each job); nullptr when it cannot be taken. The
// process's own queue of ServidorImpresionPruebas() is already held.
std::unique_ptr<QLockFile> ReservarCola(const QString& cola);

// The bytes of each job held in the queue (stopped with cupsdisable), in the
// order they came.
QList<QByteArray> TrabajosEnCola(const ServidorImpresion& servidor);
// The queue stopped (and emptied) while the object lives: each job sent to
// it stays there, in order, to be read; emptied and started again when the
// object goes.
class TrabajosRetenidos {
public:
    explicit TrabajosRetenidos(const ServidorImpresion& s);
    ~TrabajosRetenidos();
    TrabajosRetenidos(const TrabajosRetenidos&) = delete;
    TrabajosRetenidos& operator=(const TrabajosRetenidos&) = delete;
    QList<QByteArray> Trabajos() const { return TrabajosEnCola(s_); }
    void Vaciar() const;

private:
    ServidorImpresion s_;
};

// Bytes of a file, for byte-exact comparisons.
QByteArray LeerBytes(const QString& ruta);
// The text of a PDF file as pdftotext reads it, in its layout; empty when it
// cannot be read.
QString TextoPdf(const QString& ruta);
void EscribirBytes(const QString& ruta, const QByteArray& datos);

// The signals blocked in process Pid as /proc shows them, one bit each
// (bit s - 1 for signal s); 0 when the process is gone.
quint64 SenalesBloqueadas(qint64 Pid);
// The running children of this process whose program is Nombre.
QList<qint64> ProgramasHijos(const QString& Nombre);
// SIGTERM and SIGINT blocked in this thread for the life of the object, as
// the program's start blocks them (its own thread takes them).
class SenalesComoElPrograma {
public:
    SenalesComoElPrograma();
    ~SenalesComoElPrograma();
    SenalesComoElPrograma(const SenalesComoElPrograma&) = delete;
    SenalesComoElPrograma& operator=(const SenalesComoElPrograma&) = delete;

private:
    sigset_t antes_{};
};

}  // namespace vkt::test

#define VKT_REQUIERE_SERVIDOR_FIREBIRD(s)                                                          \
    do {                                                                                           \
        if (!(s).Disponible()) GTEST_SKIP() << "Firebird server not started (run scripts/test.sh)"; \
    } while (0)
