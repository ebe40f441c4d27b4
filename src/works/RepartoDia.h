#pragma once
// The daily deliveries of one route and one deliverer (data file 107): the
// day generated from the customers' standing weekly schedule (data file 106),
// the day deleted while none of its records is on a delivery note, and the
// route notes printed for the customers whose notes are not daily. Every
// value reaches the engine bound; each write is one transaction.
#include <QString>
#include <functional>
#include <vector>

namespace vkt {

struct DiaReparto {
    int Fecha = 0;  // yyyymmdd
    int Ruta = 0;
    int Repartidor = 0;
    bool Completo() const { return Fecha != 0 && Ruta != 0 && Repartidor != 0; }
};

// The field of data file 106 that holds the quantities of the weekday of
// Fecha: "LUN" on Mondays ... "DOM" on Sundays.
QString CampoDiaSemana(int Fecha);

// Whether some record of data file 107 has the day's date, route and deliverer.
bool ExisteRepartoDia(const DiaReparto& Dia);
// Whether some record of the day is on a delivery note (CALB > 0).
bool RepartoDiaAlbaranado(const DiaReparto& Dia);

// Inserts one record per schedule row of the customers served by the route
// and deliverer (on the customer record) whose weekday quantity is above 0,
// ENT being that quantity; inactive customers included. Progress lines show
// each customer's name. The number of records inserted.
int GenerarRepartoDia(const DiaReparto& Dia);
// Deletes every record of the day in one transaction, unless one of them is
// on a delivery note (checked inside it): then nothing is deleted and the
// answer is false.
bool BorrarRepartoDia(const DiaReparto& Dia);

// One record of the day (customer and article) written from the editing
// form, in one transaction: inserted when absent, then ENT and REC set. A
// record on a delivery note is left as it is: false, with its reference in
// Albaran ("2015.A.17").
bool GrabarEntrega(const DiaReparto& Dia, int Cliente, int Articulo, double Entregado, double Recogido,
                   QString& Albaran);
// Deletes the record unless it is on a delivery note (false, Albaran as
// above); a record that is not there is no error.
bool BorrarEntrega(const DiaReparto& Dia, int Cliente, int Articulo, QString& Albaran);

// The customers of the day that get a route note (ALBPAN above 1), by code.
std::vector<int> ClientesNotasEntrega(const DiaReparto& Dia);
// Copies of a customer's delivery notes and route notes: its COPALB, or the
// program parameter CopiasAlb when that is 0.
int CopiasAlbaranCliente(int Cliente);
// "2015.A.17": year, series and number of a delivery note.
QString ReferenciaAlbaran(int Ano, const QString& Serie, int Numero);

// Prints the route note of one customer for the day on the printer, on the
// parameters' print model. The route forms call it through this hook, which
// prints with ImprimirNotaEntrega by default.
using FuncionNotaEntrega = std::function<void(const DiaReparto& Dia, int Cliente, int Modelo, int Copias)>;
FuncionNotaEntrega& ImprimirNotaEntregaReparto();
// The route notes of the day, one per customer of ClientesNotasEntrega.
void ImprimirNotasEntregaDia(const DiaReparto& Dia);
// The route note of one customer, whatever its ALBPAN.
void ImprimirNotaEntregaCliente(const DiaReparto& Dia, int Cliente);

}  // namespace vkt
