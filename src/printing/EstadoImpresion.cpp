#include "printing/EstadoImpresion.h"

#include "app/Aplicacion.h"
#include "data/FuncionesComunes.h"

namespace vkt {

void LimpiarCabeceraComun(TEstadoImpresionComun& e) {
    // The report, the page and the print-data records outlive the reset: a
    // layout opens its report before it loads the header, and the designed
    // layouts fill the records themselves.
    TEstadoImpresionComun limpio;
    limpio.InformeActual = e.InformeActual;
    limpio.PaginaActual = e.PaginaActual;
    limpio.DatosEmpresa = std::move(e.DatosEmpresa);
    limpio.DatosCliente = std::move(e.DatosCliente);
    limpio.DatosDocumento = std::move(e.DatosDocumento);
    limpio.DatosPie = std::move(e.DatosPie);
    e = std::move(limpio);
}

void LimpiarLineaComun(TEstadoImpresionComun& e) {
    e.ArticuloLinea = 0;
    e.TextoLinea.clear();
    e.TextoTrabajo1.clear();
    e.TextoTrabajo2.clear();
    e.CantidadLinea = 0;
    e.PrecioLinea = 0;
    e.DescuentoLinea = 0;
    e.ImporteLinea = 0;
    e.CantidadLote = 0;
}

QString NombreFicheroCorreo(int Ano, const QString& Serie, int Codigo) {
    QString serie;
    for (const QChar c : Serie) serie += (c.isLetterOrNumber() || c == u'-' || c == u'_') ? c : QChar(u'_');
    return AplicacionObligatoria().BDatos + QLatin1Char('_') + QString::number(Ano) + QLatin1Char('_') + serie +
           QLatin1Char('_') + FiltrarCaracteres(QString::number(Codigo), 3, 8);
}

}  // namespace vkt
