#pragma once
// Steps of the cash journeys: the default till customer in "Parámetros", a
// cash opening, a withdrawal, a ticket rung up by scanning and closed, and
// the day's closing saved with its counted amount and its report printed to
// the local CUPS queue.
#include <QApplication>
#include <QFileInfo>

#include "journeys/TPV.h"

namespace vkt::recorrido::caja {

class RecorridosCaja : public tpv::RecorridosTPV {
protected:
    // The workstation's default till customer ("TPV" of "Parámetros").
    bool ClienteTPV(const QString& Cliente) {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("TPV", f) || !r->EscribirEn("Cliente", Cliente, true, f)) return false;
        r->Captura("cliente del tpv");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // Today's opening of the shop with Importe in the drawer.
    bool AbrirCaja(const QString& Importe) {
        QWidget* f = AbrirFormulario("Apertura de caja", "Apertura de Caja");
        if (!f || !r->EscribirEn("Importe", Importe, true, f)) return false;
        r->Captura("apertura tecleada");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // A withdrawal of Importe with its reason, taken by seller Vendedor.
    bool SacarDeCaja(const QString& Importe, const QString& Razon, const QString& Vendedor) {
        QWidget* f = AbrirFormulario("Salidas de caja", "Salidas de Caja.");
        if (!f || !r->EscribirEn("Importe", Importe, true, f) || !r->EscribirEn("Razón", Razon, true, f) ||
            !r->EscribirEn("Vendedor", Vendedor, true, f))
            return false;
        r->Captura("salida tecleada");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // One ticket of the bar codes scanned, closed with "Cerrar " and paid as
    // it stands in the end-of-sale window: true once the till shows the next
    // ticket number.
    bool Vender(QWidget* f, const QStringList& Barras) {
        QWidget* numero = r->Campo("Nº Ticket", f);
        if (!numero) return false;
        const QString antes = ventas::TextoDe(numero);
        for (const QString& b : Barras) Escanear(b);
        r->Captura("tique " + antes);
        bool finalVenta = false;
        r->CuandoAparezcaTitulo("Final de Venta", [&](QWidget& w) {
            finalVenta = true;
            r->PulsarBoton("Aceptar", &w);
        });
        if (!r->PulsarBoton("Cerrar ", f)) return false;
        return Recorrido::Esperar([&] { return finalVenta && ventas::TextoDe(numero) != antes; }, 8000);
    }
};

// Cash journeys whose workstation prints its documents and listings to the
// local CUPS queue, which keeps each job as a PDF.
class RecorridosCajaImpresa : public RecorridosCaja {
protected:
    void Preparar(Recorrido& R) override {
        servidor_ = test::ServidorImpresionPruebas();
        if (servidor_.Disponible())
            R.ConfigurarPuesto({"IGRAFICA=" + servidor_.Cola, "ILISTADOS=" + servidor_.Cola});
    }
    // In the closing window f, F1 with the counted amount typed: true once
    // "Cierre generado" is read.
    bool GenerarCierre(QWidget* f, const QString& Importe) {
        // After a print the window may have lost the keyboard: a Tab brings
        // it back, as a user's first key does.
        if (!QApplication::focusWidget()) r->Tecla(Qt::Key_Tab);
        if (!r->EscribirEn("Importe Cierre", Importe, true, f)) return false;
        const Espera generado = r->EsperarMensaje("Cierre generado");
        r->Tecla(Qt::Key_F1);
        const bool ok = Recorrido::Esperar([&] { return generado->Atendida; }, 20000);
        r->Captura("cierre generado");
        return ok;
    }
    // F6 to the listing printer: the text of the PDF the queue kept (empty
    // when none came).
    QString ImprimirAlaCola() {
        test::EscribirBytes(servidor_.Salida, {});
        r->Tecla(Qt::Key_F6);
        if (!test::EsperarColaVacia(servidor_.Cola)) return QString();
        if (!Recorrido::Esperar([&] { return QFileInfo(servidor_.Salida).size() > 0; }, 20000)) return QString();
        return test::TextoPdf(servidor_.Salida);
    }
    test::ServidorImpresion servidor_;
};

}  // namespace vkt::recorrido::caja
