// The data-dictionary catalogues and the descriptions of temporary-store files.
#include "app/Aplicacion.h"
#include "platform/db/TablaMemoria.h"

namespace vkt {

std::unique_ptr<db::TTablaMemoria> TAplicacion::CrearTemporalFicheros(const QString&, bool) { return nullptr; }
std::unique_ptr<db::TTablaMemoria> TAplicacion::CrearTemporalCampos(const QString&, int) { return nullptr; }
std::unique_ptr<db::TTablaMemoria> TAplicacion::CrearTemporalMenus(const QString&, bool) { return nullptr; }
std::unique_ptr<TFichero> TAplicacion::CargarDefinicionFichero(int, int, int) { return nullptr; }
std::unique_ptr<TFichero> TAplicacion::CargarDefinicionFicheroSqlIteTemporal(int) { return nullptr; }
std::unique_ptr<TFichero> TAplicacion::CargarDefinicionFicheroSqlIteTemporalDeEsquema(int) { return nullptr; }

TFichero* TAplicacion::CogerFicheroTratar(int NumeroFichero, int& FicheroDefinicionAsignado, bool) {
    for (size_t i = 0; i < DefinicionFichero.size(); ++i) {
        if (DefinicionFichero[i] && DefinicionFichero[i]->Numero == NumeroFichero) {
            FicheroDefinicionAsignado = int(i) + 1;
            return DefinicionFichero[i].get();
        }
    }
    return nullptr;
}

}  // namespace vkt
