#pragma once
// What the journeys of the purchases share: the supplier typed in its form,
// and the purchase windows opened from the "Compras" tab of the ribbon.
#include <QComboBox>
#include <QTabWidget>

#include "journeys/Ventas.h"

namespace vkt::recorrido::compras {

class RecorridosCompras : public ventas::Recorridos {
protected:
    // Opens the window of option Opcion of the "Compras" tab.
    QWidget* AbrirCompras(const QString& Opcion, const QString& Titulo) {
        if (!r->PulsarOpcion(QStringLiteral("Compras"), Opcion)) {
            ADD_FAILURE() << "the Compras tab has no option " << Opcion.toStdString();
            return nullptr;
        }
        QWidget* f = r->EsperarFormulario(Titulo);
        if (!f) ADD_FAILURE() << "no window " << Titulo.toStdString();
        if (f) r->Captura(Titulo + " abierto");
        return f;
    }
    // Supplier Codigo named Nombre, with VAT type 1 and the payment method 1,
    // saved with F1 from the suppliers form.
    bool GrabarProveedor(const QString& Codigo, const QString& Nombre) {
        QWidget* f = AbrirFormulario(QStringLiteral("Proveedores"), QStringLiteral("Proveedores"));
        if (!f || !r->EscribirEn(QStringLiteral("Codigo"), Codigo) || !r->Escribir(QStringLiteral("Nombre"), Nombre) ||
            !r->PulsarPestana(QStringLiteral("Datos Generales"), f) ||
            !r->EscribirEn(QStringLiteral("Forma Pago"), QStringLiteral("1")) ||
            !r->EscribirEn(QStringLiteral("Tipo I.V.A."), QStringLiteral("1")))
            return false;
        r->Tecla(Qt::Key_F1);
        r->Captura("proveedor " + Codigo + " grabado");
        return r->Cerrar(f);
    }
};

}  // namespace vkt::recorrido::compras
