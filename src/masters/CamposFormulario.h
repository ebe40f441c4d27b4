#pragma once
// The field tables of the maintenance forms: each entry field of a form is
// one row (name, bound field, bar, page, type, length, caption, key number,
// mandatory) and shared code builds, lays out and binds the fields from it.
// The same rows give the columns of the data file the bar writes.
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "controls/Entrada.h"
#include "platform/db/Dialecto.h"

class QWidget;
class QTabWidget;

namespace vkt {

class TMemoria;

enum ClaseCampo { CcEdit, CcOpcion, CcCheck, CcFecha, CcMemo };

struct CampoFormulario {
    const char* Nombre;    // object name of the control
    const char* Campo;     // field code of the bar's data file
    int Barra;             // bar number
    int Pagina;            // notebook page; -1 the header panel
    ClaseCampo Clase;
    TEntradaTipo Tipo;
    int Longitud;          // characters accepted (0: by type)
    const char* Titulo;
    int Clave = 0;         // key number on its bar; 0 none
    bool Obligatorio = false;
};

// The controls built for a form from its table, by object name.
struct CamposCreados {
    QHash<QString, TEntrada*> Entradas;
    QHash<QString, TMemoria*> Memorias;
    TEntrada* operator[](const QString& n) const { return Entradas.value(n); }
};

// Builds every row of Tabla on its page (Cabecera for -1, else page n of
// Cuaderno), in columns of fields from top to bottom.
CamposCreados CrearCampos(QWidget* Cabecera, QTabWidget* Cuaderno, const std::vector<CampoFormulario>& Tabla);

// The columns of the data file of bar Barra as the table describes them.
std::vector<db::DefColumna> ColumnasFichero(const std::vector<CampoFormulario>& Tabla, int Barra);

// The grid filter of a master form by its "NOACT" mark: 1 the active
// records, 2 the inactive ones, 3 all of them (an empty filter).
QString FiltroActivos(int Tipo);

// The code of the record of data file Fichero (keyed by "COD") holding the
// tax id Nif when it is not the record Actual; nothing when there is none or
// the text is no tax id the file can hold.
std::optional<int> OtroConMismoNIF(int Fichero, const QString& Nif, int Actual);

}  // namespace vkt
