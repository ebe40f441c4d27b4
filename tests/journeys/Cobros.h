#pragma once
// What the journeys of the receipts share: the bank account and the customer
// a shop types first, and the grids of the receipt forms read and clicked.
#include <QAbstractItemView>
#include <QTest>

#include "journeys/Ventas.h"

namespace vkt::recorrido::cobros {

class RecorridosCobros : public ventas::Recorridos {
protected:
    // Bank account 1 "BANCO DE PRUEBA" and customer 1 "FERRETERIA DEL PEZ"
    // saved; false (with the failure added) when a step fails.
    bool GrabarCuentaYCliente() {
        QWidget* f = AbrirFormulario("Cuentas Bancarias", "Cuentas Bancarias");
        if (!f || !r->EscribirEn("Código", "1") || !r->EscribirEn("Nombre", "BANCO DE PRUEBA")) return false;
        r->Tecla(Qt::Key_F1);
        if (!r->Cerrar(f)) return false;
        f = TeclearCliente("1", "FERRETERIA DEL PEZ");
        if (!f) return false;
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // The rows grid Tabla of form f shows; -1 when it has none.
    static int Filas(QWidget* f, const char* Tabla) {
        auto* g = f->findChild<QAbstractItemView*>(QString::fromLatin1(Tabla));
        return g && g->model() ? g->model()->rowCount() : -1;
    }
    // Clicks row Fila of grid Tabla of form f.
    static bool PulsarFila(QWidget* f, const char* Tabla, int Fila) {
        auto* g = f->findChild<QAbstractItemView*>(QString::fromLatin1(Tabla));
        if (!g || !g->model() || g->model()->rowCount() <= Fila) return false;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(Fila, 2)).center());
        return true;
    }
    // Customer 1 typed, F5 lists its receipts in grid Tabla1, and the first
    // Ticadas rows are clicked; false when the list does not show Lineas rows.
    bool ListarYMarcar(QWidget* f, int Lineas, int Ticadas) {
        if (!r->EscribirEn("Cliente", "1")) return false;
        r->Tecla(Qt::Key_F5);
        if (!Recorrido::Esperar([&] { return Filas(f, "Tabla1") == Lineas; }, 5000)) {
            ADD_FAILURE() << "the list shows " << Filas(f, "Tabla1") << " rows";
            return false;
        }
        for (int i = 0; i < Ticadas; ++i)
            if (!PulsarFila(f, "Tabla1", i)) return false;
        return true;
    }
};

}  // namespace vkt::recorrido::cobros
