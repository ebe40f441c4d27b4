#include "recordbar/DisposicionMaestro.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/Tabla.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"

namespace vkt {

DisposicionMaestro DisponerMaestro(QWidget* Forma, int Fichero, const BotonesBarra& Botones, int AltoPanel) {
    auto* capa = new QVBoxLayout(Forma);
    capa->setContentsMargins(0, 0, 0, 0);
    DisposicionMaestro d{new TBarra(Forma, 1), new TTabla(Forma), new QTabWidget(Forma)};
    d.Barra->setFixedHeight(39);
    d.Panel->addTab(new QWidget, QString());
    d.Panel->tabBar()->hide();
    d.Panel->setFixedHeight(AltoPanel);
    capa->addWidget(d.Barra);
    capa->addWidget(d.Tabla, 1);
    capa->addWidget(d.Panel);
    d.Barra->Aplicacion = ObtenerAplicacion();
    d.Barra->Fichero = Fichero;
    d.Barra->SetTipoBarra(TbMaestro);
    d.Barra->Botones = LineasBotones(Botones);
    d.Barra->SetConstruir(true);
    d.Barra->Ultimo = true;
    return d;
}

}  // namespace vkt
