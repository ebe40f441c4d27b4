#pragma once
// The new line of a detail bar as the bar and its form prepared it (the
// keys and the form's own defaults), to tell a line the user typed from one
// left as it came: the master save stores or refuses only the first kind.
#include <QString>

namespace vkt {

class TBarra;

// Remembers what the bound fields of the bar's line hold now.
void RecordarLineaPreparada(TBarra& Barra);
// Whether a bound field other than a key differs from what it held when the
// line was prepared; a line never prepared is judged by what it shows.
bool LineaTecleada(const TBarra& Barra);
// "Página ..., línea ..." of the bar's line on screen, for a message.
QString SitioLinea(const TBarra& Barra);

}  // namespace vkt
