#pragma once
// The article a code typed on a line names: a reference, one of the four
// other references, the barcode or the article's code, and the choice among
// several matches in the article list the line forms share.
#include <QString>
#include <memory>
#include <vector>

class QWidget;

namespace vkt {

class TEntradaConsulta;
namespace db {
class TTablaMemoria;
}

// The articles (data file 9) whose REF, REF1 to REF4 or BAR is the typed text,
// or, when the text is a whole number other than 0, whose COD is that number;
// in code order. The text is only ever a bound value; an empty text gives none.
// With a supplier (purchase lines), also the articles whose references of that
// supplier (REF1 to REF4 of data file 27) are the text; SinKits leaves kits out.
std::vector<int> BuscarArticulosTexto(const QString& Texto, int Proveedor = 0, bool SinKits = false);

// The article the typed text names: one match is taken, several are offered
// in Lista over the work table Tabla (made on first use under the name
// NombreTabla, with the work-table specification Especificacion when given:
// a SILOTE field there takes the article's lot mark). 0 when none matches
// (NoCodificado set) or when the list was closed without a choice. Elegido is
// set when it came from the list.
int ArticuloDelTexto(const QString& Texto, TEntradaConsulta& Lista, std::unique_ptr<db::TTablaMemoria>& Tabla,
                     const QString& NombreTabla, bool& NoCodificado, bool& Elegido, int Proveedor = 0,
                     bool SinKits = false, const QString& Especificacion = QString());

// The hidden list of the article candidates of a line form, child of Padre,
// with the list columns Columnas when given.
TEntradaConsulta* CrearSeleccionArticulo(QWidget* Padre, const QString& Columnas = QString());

}  // namespace vkt
