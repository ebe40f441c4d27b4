#pragma once
// What the loyalty club's listing windows share: their bar of five output
// buttons, the window of the bar over its groups of fields, the card-number
// lookup on the cardholders, a listing component in the club's design and a
// run that lists a work table and reports a fault in the message dialog.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "recordbar/BotonesBarra.h"
#include "recordbar/CamposFormulario.h"

namespace vkt {

class TBarra;
class TFormulario;
class TInforme;
namespace db {
class TTablaMemoria;
}

// Screen, printer, PDF file, spreadsheet file and e-mail: function codes 1 to 5.
extern const BotonesBarra kBotonesListadoClub;

// A group of fields of a club listing window: its caption and its height.
struct GrupoClub {
    const char* Titulo;
    int Alto;
};

// The groups of the listings by date and card.
extern const std::vector<GrupoClub> kGruposFechasTarjetaClub;

// Ventana as a club listing window Ancho pixels wide: the bar Barra with
// Botones across its top, running Funcion, and under it Grupos one under
// another as wide as the window, the window sized to them. The rows of
// Campos stand in the groups by their page (-2 the first group, -3 the
// second ...) at their own points; a card-number row takes digits only.
// The controls built.
CamposCreados CrearVentanaClub(TFormulario* Ventana, TBarra*& Barra, int Ancho, const BotonesBarra& Botones,
                               std::function<void(int)> Funcion, const std::vector<CampoFormulario>& Campos,
                               const std::vector<GrupoClub>& Grupos = kGruposFechasTarjetaClub);

// The card-number lookup "Nº Tarjeta Cliente" of group Grupo: the cardholders'
// BAR, showing NOMCOM; a number without cardholder is accepted.
CampoFormulario CampoTarjetaClub(int Grupo, int X, int Y);

// The date range "Fecha" to TituloFinal (its caption AnchoTitulo pixels
// wide) of the first group, FechaInicial and FechaFinal.
std::vector<CampoFormulario> FilasFechasClub(const char* TituloFinal, int AnchoTitulo);
// The date range "Fecha" to "A" and the card number of the second group.
std::vector<CampoFormulario> FilasFechasTarjetaClub();
// The hints of the date range.
void AyudasFechasClub(const CamposCreados& Controles);

// A listing component with the design Cabecera, "Arial" 7, portrait.
std::unique_ptr<TInforme> InformeClub(const QStringList& Cabecera, const QString& Nombre);

// Lists Tabla (nullptr: the component's data file) to output Funcion in the
// order Orden; the e-mail's subject is the title. A data or output fault is
// shown in the message dialog. The component lets go of the table after.
void ListarClub(TInforme& Informe, int Funcion, const QString& Orden, db::TTablaMemoria* Tabla);

// One run of a club listing over a work table named Nombre of Definicion:
// Cargar fills it under the progress window with Mensaje (true: stopped),
// Preparar readies the listing component and answers it, and unless the run
// stopped it is listed to output Funcion in the order Orden (ListarClub).
// A data fault closes the progress window and is shown in the message
// dialog; nothing is listed then. NoSeguir ends true when the run stopped.
void ListarTrabajoClub(int Funcion, const QString& Nombre, const char* Definicion, const QString& Mensaje,
                       const std::function<bool(db::TTablaMemoria&)>& Cargar,
                       const std::function<TInforme&()>& Preparar, const QString& Orden, bool& NoSeguir);

// The card number typed, without blanks.
QString TarjetaTecleada(const CamposCreados& Controles);

}  // namespace vkt
