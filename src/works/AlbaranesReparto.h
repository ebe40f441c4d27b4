#pragma once
// The route run: the daily deliveries not yet on a delivery note (data file
// 107) become sales delivery notes, one per customer of the chosen kind
// (ALBPAN), one line per article with the delivered less the collected
// quantity over the period, priced by the customer's tariff and special
// conditions. Each note, its lines and the marks of the records it takes are
// one transaction (NotasGeneradas); a record is marked only while no other
// note holds it, so two runs bill every record once.
#include <QString>
#include <QStringList>
#include <vector>

namespace vkt {

struct SeleccionAlbaranesReparto {
    int FechaInicial = 0, FechaFinal = 0;  // delivery days; 0 open
    int Tipo = 0;                          // ALBPAN kind, 1 to 4
    int Cliente = 0;                       // 0 every customer
    int Ano = 0;
    QString Serie;
    int AlbaranInicial = 0;  // number wanted for the first note
    int FechaAlbaran = 0;    // date of the notes
};

struct ResultadoAlbaranesReparto {
    std::vector<int> AlbImprimir;  // numbers of the notes written, in order
    int NAlb = 0;
    QStringList Avisos;  // customers whose note could not be written, and why
};

// The price field of the customer's tariff: "PRE1" for 0 and anything
// outside 1 to 6, else "PRE" + the tariff.
QString CampoPrecioTarifa(int Tarifa);

ResultadoAlbaranesReparto GenerarAlbaranesReparto(const SeleccionAlbaranesReparto& Seleccion);

// Prints the note on the printer: copies CopiasAlb or the customer's COPALB,
// valued by AlbaranValorado, inverted when the customer's ALBVAL is "*".
// Nothing for a note that does not exist.
void ImprimirAlbaranReparto(int Ano, const QString& Serie, int Numero);

}  // namespace vkt
