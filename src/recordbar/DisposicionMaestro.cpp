/*
 * Builds the common body of a small master form and, on top of it, the variant with one line per
 * field. The first function stacks bar, grid and panel in the form's layout and configures the
 * bar; the second calls it, then adds the grid's columns, creates the field controls inside the
 * panel and ties both to the bar. The form is the parent of the widgets and the layout, so Qt
 * frees them with it.
 */
#include "recordbar/DisposicionMaestro.h"
#include "recordbar/MaestroLineas.h"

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
    // The stretch of 1 gives the grid whatever height the fixed bar and panel leave.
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

MaestroLineas DisponerMaestroLineas(QWidget* Forma, int Fichero, const BotonesBarra& Botones,
                                    const std::vector<CampoFormulario>& Campos,
                                    std::initializer_list<ColumnaMaestro> Columnas, const QString& ColumnasTabla) {
    // The panel grows with the fields: three rows of Campos give 30 + 23 * 3 = 99 pixels.
    MaestroLineas m{DisponerMaestro(Forma, Fichero, Botones, 30 + 23 * int(Campos.size())), {}};
    m.Tabla->setObjectName(QStringLiteral("Tabla1"));
    for (const ColumnaMaestro& c : Columnas)
        m.Tabla->AnadirColumna(QString::fromLatin1(c.Campo), QString::fromUtf8(c.Titulo), c.Ancho);
    m.Tabla->Columnas = ColumnasTabla;
    m.Barra->SetGrid(m.Tabla);
    m.Controles = CrearCampos(nullptr, m.Panel, Campos);
    // The controls are looked up by name, so this comes after CrearCampos, and Campos needs rows
    // named Entrada1 and Entrada2.
    m.Barra->SetCampoClave(1, m.Controles["Entrada1"]);
    m.Barra->CampoFoco = m.Controles["Entrada2"];
    return m;
}

}  // namespace vkt
