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
    // printer ("Periféricos") when one is named.
    bool PrepararClub(const QString& Impresora) {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("Parametrización", f) || !r->Pulsar(r->Campo("Utilización de TPV", f)) ||
            !r->PulsarPestana("TPV", f) || !r->Pulsar(r->Campo("Utilización tarjeta fidelización", f)))
            return false;
        if (!Impresora.isEmpty() &&
            (!r->PulsarPestana("Periféricos", f) ||
             !ElegirEnLista(f->findChild<QComboBox*>("ComboImpresorasTarjetasFidelizacion"), Impresora)))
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
    // A loyalty listing's PDF (F3) in the window opened from the menu entry
    // Opcion, titled Titulo, with a card number typed first when one is
    // given; the text of the PDF shown, empty (with the failure added) when
    // none was written. The window is closed.
    QString ListadoClubAPdf(const QString& Opcion, const QString& Titulo, const QString& Tarjeta) {
        QWidget* f = AbrirFormulario(Opcion, Titulo);
        if (!f) return QString();
        if (!Tarjeta.isEmpty() && !r->EscribirEn(QString::fromUtf8("Nº Tarjeta Cliente"), Tarjeta, true, f)) return QString();
        r->Captura(Titulo);
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        QString texto;
        auto visor = r->CuandoAparezcaTitulo(QString::fromUtf8("Visualización de Documento PDF"), [&](QWidget& v) {
            const QStringList pdfs = ventas::FicherosNuevos(r->Casa(), {".pdf"}, antes);
            if (!pdfs.isEmpty()) texto = test::TextoPdf(pdfs.front());
            r->Cerrar(&v);
        });
        r->Tecla(Qt::Key_F3);
        Recorrido::Esperar([&] { return !texto.isEmpty() || !ventas::FicherosNuevos(r->Casa(), {".pdf"}, antes).isEmpty(); },
                           20000);
        r->Retirar(visor);
        if (texto.isEmpty()) {
            const QStringList pdfs = ventas::FicherosNuevos(r->Casa(), {".pdf"}, antes);
            if (pdfs.isEmpty()) {
                ADD_FAILURE() << "no PDF was written; " << r->Imprevistos().join(" | ").toStdString();
                return QString();
            }
            texto = test::TextoPdf(pdfs.front());
        }
        r->Cerrar(f);
        return texto;
    }
};

}  // namespace vkt::recorrido::club
