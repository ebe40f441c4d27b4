#include "works/MarcoObras.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "controls/Tabla.h"

namespace vkt {

namespace {

// The detail grids' width beside their bars.
constexpr int kAnchoBarra = 38, kAnchoTabla = 598;

}  // namespace

MarcoObra CrearMarcoObra(QWidget* Ventana, int Fichero, const BotonesBarra& Botones,
                         std::initializer_list<const char*> Paginas) {
    MarcoObra m;
    auto* capa = new QVBoxLayout(Ventana);
    capa->setContentsMargins(0, 0, 0, 0);
    m.Barra = new TBarra(Ventana, 1);
    m.Barra->setFixedHeight(39);
    m.Cabecera = new QWidget(Ventana);
    m.Cabecera->setFixedHeight(60);
    m.Cuaderno = new QTabWidget(Ventana);
    for (const char* p : Paginas) m.Cuaderno->addTab(new QWidget, QString::fromUtf8(p));
    capa->addWidget(m.Barra);
    capa->addWidget(m.Cabecera);
    capa->addWidget(m.Cuaderno, 1);

    m.Barra->Aplicacion = ObtenerAplicacion();
    m.Barra->Fichero = Fichero;
    m.Barra->SetTipoBarra(TbMaestro);
    m.Barra->Botones = LineasBotones(Botones);
    m.Barra->SetConstruir(true);
    m.Barra->SetCuaderno(m.Cuaderno);
    return m;
}

DetalleAlLado CrearDetalleAlLado(QWidget* Pagina, TBarra* Maestro, int Numero, int Fichero, TiposdeBarra Tipo,
                                 const BotonesBarra& Botones, int AltoBarra, int AltoTabla,
                                 const std::vector<ColumnaLineas>& Columnas, const char* Formato) {
    DetalleAlLado d;
    d.Barra = new TBarra(Pagina, Numero);
    d.Barra->Aplicacion = ObtenerAplicacion();
    d.Barra->Fichero = Fichero;
    d.Barra->SetTipoBarra(Tipo);
    d.Barra->setProperty("Vertical", true);
    d.Barra->Botones = LineasBotones(Botones);
    d.Barra->SetConstruir(true);
    d.Barra->setFixedSize(kAnchoBarra, AltoBarra);
    d.Barra->BarraRelacionada[1] = Maestro;
    d.Tabla = new TTabla(Pagina);
    d.Tabla->setFixedSize(kAnchoTabla, AltoTabla);
    for (const ColumnaLineas& c : Columnas)
        d.Tabla->AnadirColumna(QString::fromLatin1(c.Campo), QString::fromUtf8(c.Titulo), c.Ancho);
    d.Tabla->Columnas = QString::fromLatin1(Formato);
    d.Barra->SetGrid(d.Tabla);
    return d;
}

}  // namespace vkt
