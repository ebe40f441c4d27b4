#pragma once
// What the purchase journeys share: the purchase windows opened from the
// "Compras" tab, a supplier and a series typed and saved in their windows,
// and the masters steps (bank accounts, payment terms).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <array>
#include <vector>

#include "journeys/Maestros.h"

namespace vkt::recorrido::compras {

class RecorridosCompras : public maestros::RecorridosMaestros {
protected:
    // The rows of a window's grid.
    static int Filas(QWidget* f, const char* Tabla) {
        auto* g = f->findChild<QAbstractItemView*>(QString::fromLatin1(Tabla));
        return g && g->model() ? g->model()->rowCount() : -1;
    }
    // A window of the "Compras" tab (its options share their texts with the
    // sales ones).
    QWidget* AbrirCompras(const QString& Opcion, const QString& Titulo) {
        if (!r->PulsarOpcion("Compras", Opcion)) {
            if (r->SigueVivo()) ADD_FAILURE() << "the tab Compras has no option " << Opcion.toStdString();
            return nullptr;
        }
        QWidget* f = r->EsperarFormulario(Titulo);
        if (!f) ADD_FAILURE() << "no window " << Titulo.toStdString();
        if (f) r->Captura(Titulo + " abierto");
        return f;
    }
    // A series of delivery notes that applies VAT, saved in "Series".
    bool GrabarSerieAlbaranes(const QString& Codigo, const QString& Nombre) {
        QWidget* f = AbrirFormulario("Series", "Introducción Series");
        if (!f || !r->EscribirEn("Código", Codigo) || !r->EscribirEn("Nombre", Nombre)) return false;
        QWidget* tipo = r->Campo("Tipo de Serie", f);
        auto* lista = qobject_cast<QComboBox*>(tipo);
        if (!lista && tipo) lista = tipo->findChild<QComboBox*>();
        if (!ElegirEnLista(lista, "Albaranes")) return false;
        QWidget* iva = r->Campo("Aplicar I.V.A.", f);
        if (!iva) {
            ADD_FAILURE() << "no box \"Aplicar I.V.A.\"";
            return false;
        }
        if (auto* c = iva->findChild<QAbstractButton*>(); c ? !c->isChecked() : true) r->Pulsar(iva);
        r->Captura("serie " + Codigo + " tecleada");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // A purchase order of supplier 1 (whose name shows once typed) typed in
    // its window, a line per {article, its name, quantity, gross price}, its
    // Total shown, and saved with F1; the order's number, 0 (with the
    // failure added) when a step fails.
    int GrabarPedidoCompra(const QString& Proveedor, const std::vector<std::array<QString, 4>>& Lineas,
                           const QString& Total) {
        QWidget* f = AbrirCompras("Pedidos", "Introducción de Pedidos de Proveedores");
        if (!f) return 0;
        const int pedido = ventas::TextoDe(r->Campo("Nº Pedido", f)).toInt();
        if (pedido <= 0 || !r->EscribirEn("Proveedor", "1", true, f)) return 0;
        EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, Proveedor); }, 3000));
        for (const auto& [articulo, nombre, cantidad, precio] : Lineas) {
            if (!r->EscribirEn("Artículo", articulo, true, f)) return 0;
            EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, nombre); }, 3000));
            if (!r->EscribirEn("Cantidad", cantidad, true, f) || !r->EscribirEn("Precio bruto", precio, true, f)) return 0;
            for (int i = 0; i < 2; ++i) r->Tecla(Qt::Key_Return);
        }
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, Total); }, 5000)) {
            ADD_FAILURE() << "the order's total is not " << Total.toStdString() << ": "
                          << Recorrido::TextosVisibles(f).join(" | ").toStdString();
            return 0;
        }
        r->Captura("pedido tecleado");
        r->Tecla(Qt::Key_F1);
        if (!Recorrido::Esperar([&] { return ventas::TextoDe(r->Campo("Nº Pedido", f)).toInt() == pedido + 1; }, 5000)) {
            ADD_FAILURE() << "the order was not saved: " << r->Imprevistos().join(" | ").toStdString();
            return 0;
        }
        return r->Cerrar(f) ? pedido : 0;
    }
    // A supplier typed in "Proveedores" with the VAT type of its purchases,
    // and saved.
    bool GrabarProveedor(const QString& Codigo, const QString& Nombre, const QString& TipoIVA) {
        QWidget* f = AbrirFormulario("Proveedores", "Proveedores");
        if (!f || !r->EscribirEn("Codigo", Codigo) || !r->EscribirEn("Nombre", Nombre)) return false;
        if (!TipoIVA.isEmpty() &&
            (!r->PulsarPestana("Datos Generales", f) || !r->EscribirEn("Tipo I.V.A.", TipoIVA, true, f)))
            return false;
        r->Captura("proveedor " + Codigo + " tecleado");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
};

}  // namespace vkt::recorrido::compras
