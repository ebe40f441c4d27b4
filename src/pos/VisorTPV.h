#pragma once
// The customer pole display of the till: two lines of 20 characters on a
// serial port. The messages are plain text, four blocks of 20 characters
// (two blank ones that clear the display, then line 1 and line 2); the
// end-of-sale total goes as a six-byte frame and one text of 20.
//
// The port is the workstation's display port number (COM n); workstation
// setting 24, when it names a device path, replaces it, and setting 25 holds
// the line settings ("9600,8,N,1" by default).
#include <QByteArray>
#include <QString>

#include "platform/device/PuertoSerie.h"

namespace vkt {

// A greeting text centred in 20 characters: cut to 20, then (20 - length) / 2
// blanks in front (halves to the even number), padded or cut to 20.
QString CentrarVisor(const QString& Texto);
// The greeting of a new ticket.
QString MensajeSaludoVisor(const QString& Linea1, const QString& Linea2);
// A line rung up: its description and its total in euros.
QString MensajeLineaVisor(const QString& Descripcion, double Total);
// The total of the ticket from the till's total caption ("12,34 €").
QString MensajeTotalVisor(const QString& TextoTotal);
// The end-of-sale total frame: 04 01 43 31 58 17 and "TOTAL" with the
// caption right-aligned in 15 characters, in 20 characters.
QByteArray TramaTotalFinalVenta(const QString& TextoTotal);
// The bytes a text goes out as (the euro sign as 0x80).
QByteArray BytesVisor(const QString& Texto);

// Workstation settings of the display.
constexpr int kPuestoDispositivoVisor = 24;
constexpr int kPuestoAjustesVisor = 25;

class TVisorTPV {
public:
    // The port from the loaded parameters and the workstation settings.
    void Configurar();
    bool Conectado() const { return puerto_.Conectado(); }
    bool Conectar();
    void Desconectar() { puerto_.Desconectar(); }
    // Nothing is sent while the port is closed.
    bool Enviar(const QByteArray& Datos) { return puerto_.Enviar(Datos); }
    bool Enviar(const QString& Texto) { return puerto_.Enviar(BytesVisor(Texto)); }
    device::TPuertoSerie& Puerto() { return puerto_; }

private:
    device::TPuertoSerie puerto_;
};

}  // namespace vkt
