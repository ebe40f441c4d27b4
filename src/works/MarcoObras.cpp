/*
 * Builds the shared pieces of the works' master forms: the outer frame, and detail bars paired
 * with their grids.
 */
#include "works/MarcoObras.h"

#include <QTabWidget>

#include "app/Aplicacion.h"
#include "controls/Tabla.h"
#include "masters/PiezasMaestros.h"

namespace vkt {

namespace {

// The detail grids' width beside their bars.
constexpr int kAnchoBarra = 38, kAnchoTabla = 598;

}  // namespace

MarcoObra CrearMarcoObra(QWidget* Ventana, int Fichero, const BotonesBarra& Botones,
                         std::initializer_list<const char*> Paginas) {
    // The span only points into the caller's list, which lives until the call ends, so it must not
    // be kept.
    const MarcoMaestro m =
        CrearMarcoCuaderno(Ventana, Fichero, Botones, std::span<const char* const>(Paginas.begin(), Paginas.size()));
    return {m.Barra, m.Cabecera, m.Cuaderno};
}

// Bar and grid are created with Pagina as parent, and the returned struct only carries pointers to
// them.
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
    // Ties the detail to its master bar, in slot 1.
    d.Barra->BarraRelacionada[1] = Maestro;
    d.Tabla = new TTabla(Pagina);
    d.Tabla->setFixedSize(kAnchoTabla, AltoTabla);
    // Titles are read as UTF-8 because they may carry accents, field names as Latin-1.
    for (const ColumnaLineas& c : Columnas)
        d.Tabla->AnadirColumna(QString::fromLatin1(c.Campo), QString::fromUtf8(c.Titulo), c.Ancho);
    d.Tabla->Columnas = QString::fromLatin1(Formato);
    d.Barra->SetGrid(d.Tabla);
    return d;
}

}  // namespace vkt
