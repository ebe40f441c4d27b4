#pragma once
// What the loyalty club's listing windows share: their bar of five output
// buttons, the card-number lookup on the cardholders, a listing component
// in the club's design and a run that lists a work table and reports a
// fault in the message dialog.
#include <QString>
#include <QStringList>
#include <memory>

#include "recordbar/BotonesBarra.h"
#include "recordbar/CamposFormulario.h"

namespace vkt {

class TInforme;
namespace db {
class TTablaMemoria;
}

// Screen, printer, PDF file, spreadsheet file and e-mail: function codes 1 to 5.
extern const BotonesBarra kBotonesListadoClub;

// The card-number lookup "Nº Tarjeta Cliente" of group Grupo: the cardholders'
// BAR, showing NOMCOM; a number without cardholder is accepted.
CampoFormulario CampoTarjetaClub(int Grupo, int X, int Y);

// A listing component with the design Cabecera, "Arial" 7, portrait.
std::unique_ptr<TInforme> InformeClub(const QStringList& Cabecera, const QString& Nombre);

// Lists Tabla (nullptr: the component's data file) to output Funcion in the
// order Orden; the e-mail's subject is the title. A data or output fault is
// shown in the message dialog. The component lets go of the table after.
void ListarClub(TInforme& Informe, int Funcion, const QString& Orden, db::TTablaMemoria* Tabla);

// The card number typed, without blanks.
QString TarjetaTecleada(const CamposCreados& Controles);

}  // namespace vkt
