#pragma once
// Steps of the loyalty-club journeys: the till and loyalty cards in
// "Parámetros" with the card printer, a cardholder saved in its window, and
// points given to a card by hand.
#include <QComboBox>

#include "journeys/TPV.h"

namespace vkt::recorrido::club {

class RecorridosClub : public tpv::RecorridosTPV {
protected:
    // In "Parámetros": the till and the loyalty cards in use, and the card
    // printer ("Periféricos").
    bool PrepararClub(const QString& Impresora) {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("Parametrización", f) || !r->Pulsar(r->Campo("Utilización de TPV", f)) ||
            !r->PulsarPestana("TPV", f) || !r->Pulsar(r->Campo("Tarjetas de fidelización", f)) ||
            !r->PulsarPestana("Periféricos", f) ||
            !ElegirEnLista(f->findChild<QComboBox*>("ComboImpresorasTarjetasFidelizacion"), Impresora))
            return false;
        r->Captura("parametros del club");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // A cardholder typed in "Clientes fidelizados": code, name and card;
    // the window stays open on it, unsaved.
    QWidget* TeclearSocio(const QString& Codigo, const QString& Nombre, const QString& Tarjeta) {
        QWidget* f = AbrirFormulario("Clientes fidelizados", "Introducción de Clientes fidelizados");
        if (!f || !TeclearCodigo(f, Codigo) || !r->Escribir("Nombre", Nombre) ||
            !r->EscribirEn("Código Tarjeta", Tarjeta, true, f))
            return nullptr;
        return f;
    }
    // Points for a purchase amount given to a card in "Puntos manuales"; the
// line saved shows Puntos.
    bool DarPuntos(const QString& Tarjeta, const QString& Motivo, const QString& Importe, const QString& Puntos) {
        QWidget* f = AbrirFormulario("Puntos manuales", "Asignación Manual de Puntos");
        if (!f) return false;
        if (!r->FocoEn("Nº Tarjeta", f)) r->Tecla(Qt::Key_F3);  // a new line: the cursor goes to the card
        if (!r->Escribir("Nº Tarjeta", Tarjeta, true, f) || !r->Escribir("Descripción", Motivo, true, f) ||
            !r->EscribirEn("Importe", Importe, true, f))
            return false;
        r->Tecla(Qt::Key_F1);
        r->Captura("puntos de " + Tarjeta);
        // The saved line shows in the card's grid with its points.
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, Motivo) && Recorrido::MuestraTexto(f, Puntos); }, 5000)) {
            ADD_FAILURE() << "no saved line: " << Recorrido::TextosVisibles(f).join(" | ").toStdString();
            return false;
        }
        return r->Cerrar(f);
    }
};

}  // namespace vkt::recorrido::club
