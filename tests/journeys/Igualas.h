// Steps shared by the service-contract journeys: contracts switched on in
// "Parámetros", a service concept typed in its window and a customer's
// contract line for one month on its page "Igualas de servicios".
#pragma once
#include <QCheckBox>

#include "journeys/Ventas.h"

namespace vkt::recorrido::igualas {

class RecorridosIgualas : public ventas::Recorridos {
protected:
    // "Utilización de igualas de servicios" ticked and saved.
    bool PrepararIgualas() {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("Parametrización", f)) return false;
        auto* marca = qobject_cast<QCheckBox*>(r->Campo("Utilización de igualas de servicios", f));
        if (!marca || (!marca->isChecked() && !r->Pulsar(marca))) return false;
        r->Captura("igualas en parametros");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // A service concept typed and saved (VAT type 1); true once the window
    // shows its title stored.
    bool GrabarConcepto(const QString& Codigo, const QString& Titulo, const QString& Precio) {
        QWidget* f = AbrirFormulario("Igualas de servicios", "Igualas de Servicios");
        if (!f || !r->IrA("Codigo", f, true) || !r->Escribir("Codigo", Codigo, true, f) ||
            !r->Escribir("Titulo", Titulo, true, f) || !EscribirAlLlegar("Precio", Precio, f) ||
            !EscribirAlLlegar("Tipo I.V.A.", "1", f))
            return false;
        r->Captura("concepto de iguala");
        r->Tecla(Qt::Key_F1);
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, Titulo); }, 5000)) {
            ADD_FAILURE() << "the concept " << Codigo.toStdString() << " is not shown saved";
            return false;
        }
        return r->Cerrar(f);
    }
    // The customer Codigo (Nombre) typed with a contract line of Concepto
    // billed in the month Mes ("Enero" …), saved. Importe, when given, is the
    // price the line must show once the concept is read.
    bool GrabarClienteConIguala(const QString& Codigo, const QString& Nombre, const QString& Concepto,
                                const QString& Mes, const QString& Importe = {}) {
        QWidget* f = TeclearCliente(Codigo, Nombre);
        if (!f || !r->PulsarPestana("Igualas de servicios", f) || !EscribirAlLlegar("Concepto", Concepto, f))
            return false;
        if (!Importe.isEmpty() && !Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, Importe); }, 3000)) {
            ADD_FAILURE() << "the contract line does not show " << Importe.toStdString() << ": "
                          << Recorrido::TextosVisibles(f).join(" | ").toStdString();
            return false;
        }
        if (!r->Pulsar(r->Campo(Mes, f))) return false;
        r->Captura("linea de iguala");
        r->Tecla(Qt::Key_F1);
        if (!r->Imprevistos().isEmpty()) {
            ADD_FAILURE() << r->Imprevistos().join(" | ").toStdString();
            return false;
        }
        return r->Cerrar(f);
    }
};

}  // namespace vkt::recorrido::igualas
