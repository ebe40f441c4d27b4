#pragma once
// What the journeys of the receipts share: the bank account and the customer
// a shop types first, the invoices whose receipts they collect, the
// remittances of those receipts, and the grids of the receipt forms read and
// clicked.
#include <QAbstractItemView>
#include <QTest>

#include "journeys/Maestros.h"

namespace vkt::recorrido::cobros {

class RecorridosCobros : public maestros::RecorridosMaestros {
protected:
    // Bank account 1 "BANCO DE PRUEBA" and customer 1 "FERRETERIA DEL PEZ"
    // saved; false (with the failure added) when a step fails.
    bool GrabarCuentaYCliente() {
        return GrabarCuentaBancaria("1", "BANCO DE PRUEBA") && GrabarCliente({"1", "FERRETERIA DEL PEZ", {}, {}, {}, {}}) == "1";
    }
    // In the remittances form f, open on a new one: the account Cuenta
    // typed, F5 finds the pending receipts (Nombres are shown) and F1 saves
    // them. The remittance's number; empty (with the failure added) when a
    // step fails.
    QString GrabarRemesa(QWidget* f, const QString& Cuenta, const QStringList& Nombres) {
        QWidget* numero = r->Campo("Remesa", f);
        if (!numero) {
            ADD_FAILURE() << "no remittance number";
            return {};
        }
        const QString n = ventas::TextoDe(numero);
        if (!EscribirAlLlegar("Cuenta de Abono", Cuenta, f)) return {};
        r->Tecla(Qt::Key_F5);
        const auto todos = [&] {
            return std::all_of(Nombres.begin(), Nombres.end(), [&](const QString& t) { return Recorrido::MuestraTexto(f, t); });
        };
        if (!Recorrido::Esperar(todos, 5000)) {
            ADD_FAILURE() << "the pending receipts are not listed; " << r->Imprevistos().join(" | ").toStdString();
            return {};
        }
        r->Captura("recibos pendientes");
        r->Tecla(Qt::Key_F1);
        if (!Recorrido::Esperar([&] { return ventas::TextoDe(numero) != n; }, 5000)) {
            ADD_FAILURE() << "the remittance was not saved; " << r->Imprevistos().join(" | ").toStdString();
            return {};
        }
        return n;
    }
    // The saved remittance N read again in form f (Nombres shown), and F8
    // writes its file, answered by the message that holds Mensaje; Antes,
    // when given, works on the remittance read before F8.
    bool GenerarFicheroRemesa(QWidget* f, const QString& N, const QStringList& Nombres, const QString& Mensaje,
                              const std::function<bool()>& Antes = {}) {
        // Back up to its number (Shift+Tab), which Return reads.
        if (!r->IrA("Remesa", f, true) || !r->Escribir("Remesa", N, true, f)) return false;
        const auto todos = [&] {
            return std::all_of(Nombres.begin(), Nombres.end(), [&](const QString& t) { return Recorrido::MuestraTexto(f, t); });
        };
        if (!Recorrido::Esperar(todos, 5000)) {
            ADD_FAILURE() << "the remittance " << N.toStdString() << " was not read again";
            return false;
        }
        if (Antes && !Antes()) return false;
        auto aviso = r->EsperarMensaje(Mensaje);
        r->Tecla(Qt::Key_F8);
        if (!Recorrido::Esperar([&] { return aviso->Atendida && !Recorrido::VentanaModal(); }, 10000)) {
            ADD_FAILURE() << "no message \"" << Mensaje.toStdString() << "\"; " << r->Imprevistos().join(" | ").toStdString();
            return false;
        }
        return true;
    }
    // The rows grid Tabla of form f shows; -1 when it has none.
    static int Filas(QWidget* f, const char* Tabla) {
        auto* g = f->findChild<QAbstractItemView*>(QString::fromLatin1(Tabla));
        return g && g->model() ? g->model()->rowCount() : -1;
    }
    // Customer 1 typed where Return takes the cursor, F5 lists its receipts
    // in grid Tabla1, Return goes on into the grid and Space ticks its first
    // Ticadas rows, Down from one to the next; false (with the failure
    // added) when the list does not show Lineas rows or a step fails.
    bool ListarYMarcar(QWidget* f, int Lineas, int Ticadas) {
        if (!EscribirAlLlegar("Cliente", "1", f)) return false;
        r->Tecla(Qt::Key_F5);
        if (!Recorrido::Esperar([&] { return Filas(f, "Tabla1") == Lineas; }, 5000)) {
            ADD_FAILURE() << "the list shows " << Filas(f, "Tabla1") << " rows";
            return false;
        }
        auto* tabla = f->findChild<QAbstractItemView*>(QStringLiteral("Tabla1"));
        QStringList pasados;
        for (int i = 0; i < 30 && QApplication::focusWidget() != tabla; ++i) {
            pasados << Recorrido::TituloFoco();
            r->Tecla(Qt::Key_Return);
        }
        if (QApplication::focusWidget() != tabla) {
            ADD_FAILURE() << "Return never reaches the receipts' grid; it went " << pasados.join(" > ").toStdString();
            return false;
        }
        r->Tecla(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < Ticadas; ++i) {
            if (i > 0) r->Tecla(Qt::Key_Down);
            r->Tecla(Qt::Key_Space);
        }
        return true;
    }
};

}  // namespace vkt::recorrido::cobros
