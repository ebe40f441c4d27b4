#pragma once
// The loyalty club's own rules: the club card number, the points of an
// amount, the birthday of a member in a given year and the birthday window
// of a selection.
#include <QString>

namespace vkt {

// "9999", eight digits and the EAN-13 check digit of those twelve.
QString NumeroTarjetaClub(int Contador);

// The two lines of the message refusing a typed card number; an empty first
// line when the number is a valid club card.
struct AvisoTarjeta {
    QString Linea1, Linea2;
    bool Valida() const { return Linea1.isEmpty(); }
};
AvisoTarjeta ComprobarTarjetaClub(const QString& Tarjeta);

// The points an amount earns: its whole euros (cut towards zero) times the
// points per euro, one point per euro when the parameter is 0. The
// parameter itself is never changed.
int PuntosDeImporte(double Importe, double PuntosPorEuro);

// The birthday of a member born on Nacimiento (yyyymmdd) in year Ano, as
// yyyymmdd; 29 February is 28 February in a year that is not leap. 0 when
// there is no birth date.
int CumpleanosEnAno(int Nacimiento, int Ano);

// Whether a birth date passes the birthday window Inicio..Fin (month x 100
// + day each): both 0 every member passes; otherwise a member without birth
// date fails; a window whose start lies after its end crosses the year end
// and takes both ends; Fin 0 is open.
bool PasaVentanaCumpleanos(int Nacimiento, int Inicio, int Fin);

}  // namespace vkt
