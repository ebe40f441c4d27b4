/*
 * Builds the project of built-in models in memory and writes it to a file. One helper makes the
 * two picture reports, each a single A4 page holding one picture, while the blank report is put
 * together by hand. Nothing is kept between calls, so each write builds the project afresh from
 * the values here.
 */
#include "reporting/ModelosPrograma.h"

namespace vkt {

namespace {

report::TInformeModelo Imagen(const QString& informe, const QString& elemento, bool jpeg, bool horizontal) {
    report::TInformeModelo r;
    r.Nombre = informe;
    report::TPagina p;
    p.Nombre = QStringLiteral("Pagina1");
    p.Ancho = horizontal ? 297 : 210;
    p.Alto = horizontal ? 210 : 297;
    report::TElemento e;
    e.Tipo = report::TipoElemento::Imagen;
    e.Jpeg = jpeg;
    e.Nombre = elemento;
    e.X = 10;
    e.Y = 10;
    // A margin of 10 stays free on each side: the picture measures 190 by 277 on the upright page
    // and 277 by 190 on the horizontal one.
    e.Ancho = p.Ancho - 20;
    e.Alto = p.Alto - 20;
    p.Elementos.push_back(e);
    r.Paginas.push_back(p);
    return r;
}

}  // namespace

report::TProyectoModelos ModelosDelPrograma() {
    report::TProyectoModelos p;
    p.Informes.push_back(Imagen(QStringLiteral("ImpresionGraficos"), QStringLiteral("Imagen"), true, false));
    p.Informes.push_back(Imagen(QStringLiteral("ImpresionPantalla"), QStringLiteral("Pantalla"), false, true));
    // The blank page on which the print-layout designer prints its trial page.
    report::TInformeModelo personalizado;
    personalizado.Nombre = QStringLiteral("Personalizado");
    report::TPagina pagina;
    pagina.Nombre = QStringLiteral("Pagina1");
    pagina.Ancho = 210;
    pagina.Alto = 297;
    personalizado.Paginas.push_back(pagina);
    p.Informes.push_back(personalizado);
    return p;
}

void EscribirModelosDelPrograma(const QString& Ruta) { report::EscribirProyectoModelos(ModelosDelPrograma(), Ruta); }

}  // namespace vkt
