/*
 * Drives a write-only serial port through QSerialPort, with the device and the line settings taken
 * from public fields. Conectar reads those fields when it opens the port, so they must be set
 * before it. Enviar works only between Conectar and Desconectar, and failures come back as false.
 */
#include "platform/device/PuertoSerie.h"

#include <QSerialPort>
#include <QStringList>

namespace vkt::device {

QString DispositivoPuerto(int Numero, const QString& Dispositivo) {
    if (!Dispositivo.trimmed().isEmpty()) return Dispositivo.trimmed();
    if (Numero <= 0) return QString();
    return QStringLiteral("/dev/ttyS%1").arg(Numero - 1);
}

AjustesPuerto LeerAjustesPuerto(const QString& Texto) {
    AjustesPuerto a;
    // Empty parts are kept so that each item stays at its position: "19200,,E" sets the speed and
    // even parity and leaves 8 data bits. An item that does not parse or is out of range also
    // keeps its default.
    const QStringList p = Texto.split(QLatin1Char(','), Qt::KeepEmptyParts);
    bool ok = false;
    if (p.size() > 0)
        if (const int v = p[0].trimmed().toInt(&ok); ok && v > 0) a.Baudios = v;
    if (p.size() > 1)
        if (const int v = p[1].trimmed().toInt(&ok); ok && v >= 5 && v <= 8) a.BitsDatos = v;
    if (p.size() > 2) {
        const QString t = p[2].trimmed().toUpper();
        if (t == QLatin1String("E") || t == QLatin1String("O") || t == QLatin1String("N")) a.Paridad = t[0].toLatin1();
    }
    if (p.size() > 3)
        if (const int v = p[3].trimmed().toInt(&ok); ok && (v == 1 || v == 2)) a.BitsParada = v;
    return a;
}

TPuertoSerie::TPuertoSerie() = default;
TPuertoSerie::~TPuertoSerie() { Desconectar(); }

bool TPuertoSerie::Conectado() const { return puerto_ && puerto_->isOpen(); }

bool TPuertoSerie::Conectar() {
    // An open port is left as it is, so changed settings need Desconectar first.
    if (Conectado()) return true;
    const QString d = DispositivoPuerto(Puerto, Dispositivo);
    if (d.isEmpty()) return false;
    auto p = std::make_unique<QSerialPort>();
    p->setPortName(d);
    if (!p->open(QIODevice::WriteOnly)) return false;
    p->setBaudRate(Ajustes.Baudios);
    p->setDataBits(static_cast<QSerialPort::DataBits>(Ajustes.BitsDatos));
    p->setParity(Ajustes.Paridad == 'E'   ? QSerialPort::EvenParity
                 : Ajustes.Paridad == 'O' ? QSerialPort::OddParity
                                          : QSerialPort::NoParity);
    p->setStopBits(Ajustes.BitsParada == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    p->setFlowControl(QSerialPort::NoFlowControl);
    // Stored only once open, so a failed attempt leaves puerto_ empty.
    puerto_ = std::move(p);
    return true;
}

void TPuertoSerie::Desconectar() {
    if (puerto_) puerto_->close();
    puerto_.reset();
}

bool TPuertoSerie::Enviar(const QByteArray& Datos) {
    if (!Conectado()) return false;
    qint64 escrito = 0;
    while (escrito < Datos.size()) {
        const qint64 n = puerto_->write(Datos.constData() + escrito, Datos.size() - escrito);
        if (n < 0) return false;
        escrito += n;
    }
    // write() only queues the bytes. Each wait lasts up to 2 seconds, and bytes still queued after
    // a failed wait make the result false.
    while (puerto_->bytesToWrite() > 0)
        if (!puerto_->waitForBytesWritten(2000)) break;
    return puerto_->bytesToWrite() == 0;
}

}  // namespace vkt::device
