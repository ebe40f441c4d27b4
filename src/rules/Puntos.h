#pragma once
// Loyalty points of a club card, and small shared helpers: months added to a
// date, the layout numbers of a designed print model, "." to ",".
#include <QString>

namespace vkt {

// Points available on card Tarjeta at Fecha (0: no limit, total at today) and
// time Hora (minutes; 0 the whole day), leaving out the ticket (Tienda, Ano,
// Serie, Codigo) being entered (Codigo 0: none). Never below 0.
double CalcularPuntosDisponibles(const QString& Tarjeta, int Fecha, int Tienda, int Ano, const QString& Serie,
                                 int Codigo, int Hora);

// The day the points earned on Fecha expire (0: never, or no date).
int FechaCaducidadPuntos(int Fecha);

// Fecha plus Meses months, the day lowered to the month's last when shorter;
// 0 for no date or no months; a negative count leaves the date.
int SumarMesesFecha(int Fecha, int Meses);

// Layout numbers of a designed print model.
struct RFormatoImpreso {
    bool Fijo = false;
    int LineasDetalle = 0;
    int LineasSalto = 0;
    int CaracteresDescripcion = 0;
};
void DescomponerCodigo(int Codigo, RFormatoImpreso& Formato);

void CambiarPuntoPorComa(const QString& Texto, QString& Resultado);

}  // namespace vkt
