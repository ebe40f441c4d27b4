#pragma once
// The delivery-note print unit: its print state and the loading of a
// delivery-note header into it (with the line count of the paging layouts and
// the grouped line file of models 15 and 129).
#include <QString>

#include "printing/EstadoImpresion.h"

namespace vkt::ProcesosAlbaran {

struct TEstadoAlbaran : TEstadoImpresionComun {
    int AnoPedido = 0, NumeroPedido = 0;  // ANOPED and PED of the last line counted
    QString CCCCliente;                   // customer record CCC as stored
    QString TextoCopia;                   // caption of the copy being printed (set by the dispatcher)
    int CodProveedor = 0;                 // supplier of a purchase delivery note (its loading only)
};

// The unit's print state (one for the life of the process).
TEstadoAlbaran& Estado();

// Resets the print state as the invoice unit does; TextoCopia is kept.
void LimpiarDatosCabecera();
// Empties the print row.
void LimpiarDatosLinea();
// Loads delivery note (Ano, Serie, Codigo) into the print state. When the
// model being printed (Modelo; 0: the program's print model) is 15 or 129 it
// asks whether to group the products and fills temporary data file 75 either
// way.
void LeerDatosAlbaran(int Ano, const QString& Serie, int Codigo, int Modelo = 0);

}  // namespace vkt::ProcesosAlbaran
