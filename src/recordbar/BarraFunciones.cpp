/*
 * Creates a record bar on the given form, setting its file, type and buttons before SetConstruir
 * is called.
 */
#include "recordbar/BarraFunciones.h"

#include "app/Aplicacion.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"

namespace vkt {

TBarra* CrearBarraFunciones(QWidget* Forma, int Ancho, int Fichero, const BotonesBarra& Botones) {
    auto* b = new TBarra(Forma, 1);
    b->resize(Ancho, 39);
    b->setFixedHeight(39);
    b->Aplicacion = ObtenerAplicacion();
    // Zero leaves the file number the bar was constructed with.
    if (Fichero) b->Fichero = Fichero;
    b->SetTipoBarra(TbMaestro);
    b->Botones = LineasBotones(Botones);
    b->SetConstruir(true);
    b->Ultimo = true;
    return b;
}

}  // namespace vkt
