#pragma once
// The rows of a work table laid out on the pages of a report of a model
// file: the first page copied once a page, the data texts of its detail
// band ("[CAMPO]") written once a row.
#include <QString>
#include <QStringList>

namespace vkt {

namespace db {
class TTablaMemoria;
}
namespace report {
struct TProyectoModelos;
}

// Report Informe of Proyecto rebuilt as "Pagina1", "Pagina2" ... copies of
// its first page holding FilasPorPagina rows of Tabla each (the Salto rows
// of the page gap that follow a page's rows are left out); the sections
// whose names begin with one of Pies print on the last page only. A row's
// cells keep the detail band they stand in when EnBanda. Returns the pages;
// 0 (the model untouched) when the report or its first page is missing.
int RepartirPaginas(report::TProyectoModelos& Proyecto, const QString& Informe, db::TTablaMemoria& Tabla,
                    int FilasPorPagina, int Salto, const QStringList& Pies, bool EnBanda);

}  // namespace vkt
