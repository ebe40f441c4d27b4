#include "recordbar/BarraLineas.h"

#include <QGridLayout>
#include <QTabBar>
#include <QTabWidget>

#include "app/Aplicacion.h"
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

MarcoDocumento CrearMarcoDocumento(QWidget* Ventana, int FicheroCabecera, int FicheroLineas,
                                   const std::vector<ColumnaLineas>& Columnas, QWidget* Pie) {
    MarcoDocumento m{};
    m.Capa = new QGridLayout(Ventana);
    m.Capa->setContentsMargins(0, 0, 0, 0);
    m.Capa->setSpacing(0);
    m.Cabecera = new TBarra(Ventana, 1);
    m.Cabecera->setFixedHeight(39);
    m.PanelPrincipal = new QWidget(Ventana);
    m.PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
    m.Cuaderno = new QTabWidget(Ventana);
    m.Cuaderno->setObjectName(QStringLiteral("Cuaderno"));
    m.Cuaderno->tabBar()->hide();
    m.Capa->addWidget(m.Cabecera, 0, 0);
    m.Capa->addWidget(m.PanelPrincipal, 1, 0);
    m.Capa->addWidget(m.Cuaderno, 2, 0);
    if (Pie) m.Capa->addWidget(Pie, 3, 0);
    m.Capa->setRowStretch(2, 1);

    m.Cabecera->Aplicacion = ObtenerAplicacion();
    m.Cabecera->Fichero = FicheroCabecera;
    m.Cabecera->SetTipoBarra(TbMaestro);
    m.Cabecera->Ultimo = true;
    m.Detalle = new QWidget(m.Cuaderno);
    m.Detalle->setObjectName(QStringLiteral("Pagina0"));
    m.Cuaderno->addTab(m.Detalle, QStringLiteral("Detalle"));
    m.Cabecera->SetCuaderno(m.Cuaderno);
    m.Cabecera->Pagina = m.Detalle;
    m.Lineas = CrearBarraLineas(m.Detalle, m.Cabecera, FicheroLineas, Columnas, m.Tabla);
    return m;
}

}  // namespace vkt
