#pragma once
// What the inventory journeys share: the windows of the "Almacén" tab and an
// article typed and saved in its window (the stock the articles window shows
// for it is ventas::Recorridos::ExistenciasArticulo).
#include "journeys/Ventas.h"

namespace vkt::recorrido::inventario {

class RecorridosInventario : public ventas::Recorridos {
protected:
    QWidget* AbrirAlmacen(const QString& Opcion, const QString& Titulo) {
        if (!r->PulsarOpcion("Almacén", Opcion)) {
            if (r->SigueVivo()) ADD_FAILURE() << "the tab Almacén has no option " << Opcion.toStdString();
            return nullptr;
        }
        QWidget* f = r->EsperarFormulario(Titulo);
        if (!f) ADD_FAILURE() << "no window " << Titulo.toStdString();
        if (f) r->Captura(Titulo + " abierto");
        return f;
    }
    // An article typed in "Artículos" with its VAT type, and saved.
    bool GrabarArticulo(const QString& Codigo, const QString& Nombre) {
        QWidget* f = AbrirFormulario("Artículos", "Artículos");
        if (!f || !r->EscribirEn("Código", Codigo) || !r->EscribirEn("Nombre", Nombre)) return false;
        if (!r->PulsarPestana("Datos Generales", f) || !r->EscribirEn("Tipo I.V.A.", "2")) return false;
        r->Captura("artículo " + Codigo + " tecleado");
        auto codigoBarras = r->EsperarMensaje("genere automáticamente", "No");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
};

}  // namespace vkt::recorrido::inventario
