#include "stock/LotesCaducados.h"

#include "data/Consultas.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "rules/CalculoExistencias.h"
#include "rules/ParametrosActual.h"

namespace vkt {

std::vector<LineaCaducada> LotesCaducados(int Codigo, int Fecha, int Almacen, int Hoy,
                                          const std::function<void(const QString&)>& Progreso) {
    std::vector<LineaCaducada> r;
    FiltrosExistencias f;
    f.Fecha = Fecha;
    f.Almacen = Almacen;
    f.ConTPV = ParametrosActual().SiUtilizacionTPV;
    f.SalidaExcluida = Codigo;
    TCalculoExistencias calculo;
    calculo.AbrirLotes(f);
    auto lotes = CrearTablaMemoria(QStringLiteral("FicLotes_52"), QStringLiteral("I_ALM*,S20_LOTE*,I_FCAD,R_EXI,I_FENT"));
    lotes->CrearTabla();
    lotes->Open();
    std::vector<TExistenciasListado> almacen{TExistenciasListado{Almacen}};
    auto art = AbrirConsultaFichero(9, QStringLiteral("COD"), QStringLiteral("COD,NOM"), QStringLiteral("SILOTE='*'"));
    for (; art && !art->Eof(); art->Next()) {
        const int cod = art->Entero(QStringLiteral("COD"));
        if (Progreso) Progreso(QStringLiteral("Producto: ") + art->Texto(QStringLiteral("NOM")));
        calculo.CalcularLotes(cod, almacen, *lotes);
        // The table comes in lot order within the warehouse.
        for (lotes->First(); !lotes->Eof(); lotes->Next()) {
            const int fcad = lotes->Entero(QStringLiteral("FCAD"));
            const double exi = lotes->Real(QStringLiteral("EXI"));
            if (fcad <= 0 || fcad >= Hoy || exi <= 0) continue;
            r.push_back({int(r.size()) + 1, cod, exi, fcad, lotes->Texto(QStringLiteral("LOTE"))});
        }
    }
    CerrarConsulta(art);
    return r;
}

}  // namespace vkt
