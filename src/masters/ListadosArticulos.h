#pragma once
// What the article listings share (tariffs, lot traceability, minimum stock,
// product listing): the master bar of the five outputs, the brand, family
// and subfamily filters, the subtitle lines that name a record, and the run
// of a listing to one output.
#include <QString>
#include <QVariantList>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "platform/report/Salida.h"

class QWidget;

namespace vkt {

class TBarra;
class TInforme;
namespace db {
class TTablaMemoria;
}

// A master bar on no data file at the top of Formulario, Ancho pixels wide,
// whose functions 1 to 5 are the screen, printer, PDF, spreadsheet and
// e-mail outputs (hints as given, the first two by Pantalla and Impresora).
TBarra* CrearBarraListado(QWidget* Formulario, int Ancho, const char* Pantalla = "Visualizacion Pantalla",
                          const char* Impresora = "Listado por Impresora");

// The rows "Marca", "Familia" and "Subfamilia" (the subfamily within the
// family) of bar 1, one under the other from the top of page Pagina.
std::vector<CampoFormulario> CamposMarcaFamilia(int Pagina);

// Texto + the last key + a blank + the record's NOM; when the record is not
// found, empty or (ConCodigo) the text with the code alone.
QString LineaCodigoNombre(const char* Texto, int Fichero, const QVariantList& Claves, bool ConCodigo);

// Runs Informe to output Salida ordered by Orden, over Tabla when
// given; the e-mail takes the title as its subject. A failure is shown; true
// when the listing ran.
bool ListarInforme(TInforme& Informe, report::Salida Salida, const QString& Orden, db::TTablaMemoria* Tabla);

}  // namespace vkt
