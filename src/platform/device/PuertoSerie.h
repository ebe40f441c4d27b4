#pragma once
// The serial port of the customer pole display: a port chosen by number (COM
// n is /dev/ttyS(n-1)) or by a device path, 9600 baud, 8 data bits, no
// parity, one stop bit unless set otherwise, written to in blocks of bytes.
// A port that cannot be opened leaves the display off: nothing is sent and
// nothing fails.
#include <QByteArray>
#include <QString>
#include <memory>

class QSerialPort;

namespace vkt::device {

struct AjustesPuerto {
    int Baudios = 9600;
    int BitsDatos = 8;
    char Paridad = 'N';  // 'N', 'E', 'O'
    int BitsParada = 1;
};

// The device of port number n: Dispositivo when it is not empty, else
// "/dev/ttyS(n-1)"; empty for n 0 without a device.
QString DispositivoPuerto(int Numero, const QString& Dispositivo);

// The line settings written as "9600,8,N,1" (missing items keep their
// default).
AjustesPuerto LeerAjustesPuerto(const QString& Texto);

class TPuertoSerie {
public:
    TPuertoSerie();
    ~TPuertoSerie();
    TPuertoSerie(const TPuertoSerie&) = delete;
    TPuertoSerie& operator=(const TPuertoSerie&) = delete;

    int Puerto = 0;
    QString Dispositivo;  // a path that replaces the port number
    AjustesPuerto Ajustes;

    bool Conectado() const;
    // Opens the port for writing; false (and the port stays closed) when it
    // cannot be opened or no port is set.
    bool Conectar();
    void Desconectar();
    // Writes the bytes and waits until they have left; false when closed.
    bool Enviar(const QByteArray& Datos);

private:
    std::unique_ptr<QSerialPort> puerto_;
};

}  // namespace vkt::device
