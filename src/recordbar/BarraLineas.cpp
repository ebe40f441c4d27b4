#include "recordbar/BarraLineas.h"

#include "controls/Tabla.h"
#include "recordbar/Barra.h"

namespace vkt {

TBarra* CrearBarraLineas(QWidget* Pagina, TBarra* Cabecera, int Fichero, const std::vector<ColumnaLineas>& Columnas,
                         TTabla*& Tabla) {
    auto* lineas = new TBarra(Pagina, 2);
    lineas->Aplicacion = Cabecera->Aplicacion;
    lineas->Fichero = Fichero;
    lineas->SetTipoBarra(Detalle1);
    lineas->Ultimo = true;
    Cabecera->BarraRelacionada[1] = lineas;
    lineas->BarraRelacionada[1] = Cabecera;
    Tabla = new TTabla(Pagina);
    Tabla->setObjectName(QStringLiteral("Tabla1"));
    for (const ColumnaLineas& c : Columnas)
        Tabla->AnadirColumna(QString::fromLatin1(c.Campo), QString::fromUtf8(c.Titulo), c.Ancho);
    lineas->SetGrid(Tabla);
    return lineas;
}

}  // namespace vkt
