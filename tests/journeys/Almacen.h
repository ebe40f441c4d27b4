#pragma once
// What the warehouse journeys share: the windows of the "Almacén" tab, a
// warehouse typed and saved in "Almacenes", and the stock of an article per
// warehouse as the articles form shows it on its page "Almacén".
#include <QAbstractItemModel>
#include <QAbstractItemView>

#include "journeys/Ventas.h"

namespace vkt::recorrido::almacen {

class RecorridosAlmacen : public ventas::Recorridos {
protected:
    // A window of the "Almacén" tab.
    QWidget* AbrirAlmacen(const QString& Opcion, const QString& Titulo) {
        if (!r->PulsarOpcion(QStringLiteral("Almacén"), Opcion)) {
            if (r->SigueVivo()) ADD_FAILURE() << "the tab Almacén has no option " << Opcion.toStdString();
            return nullptr;
        }
        QWidget* f = r->EsperarFormulario(Titulo);
        if (!f) ADD_FAILURE() << "no window " << Titulo.toStdString();
        if (f) r->Captura(Titulo + " abierto");
        return f;
    }
    // A warehouse typed in "Almacenes" and saved.
    bool GrabarAlmacen(const QString& Codigo, const QString& Nombre) {
        QWidget* f = AbrirAlmacen(QStringLiteral("Almacenes"), QStringLiteral("Almacenes"));
        if (!f || !r->EscribirEn(QStringLiteral("Código"), Codigo) || !r->EscribirEn(QStringLiteral("Nombre"), Nombre))
            return false;
        r->Captura("almacen " + Codigo + " tecleado");
        r->Tecla(Qt::Key_F1);
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f->findChild<QAbstractItemView*>("Tabla1"), Nombre); },
                                5000)) {
            ADD_FAILURE() << "the warehouse " << Nombre.toStdString() << " is not listed";
            return false;
        }
        return r->Cerrar(f);
    }
    // The number the movement window f proposes in its field Titulo.
    int Numero(QWidget* f, const QString& Titulo) { return ventas::TextoDe(r->Campo(Titulo, f)).toInt(); }
    // Saved with F1: the window moves on to the next number.
    bool GrabarMovimiento(QWidget* f, const QString& Titulo, int Numero) {
        r->Captura(Titulo + " " + QString::number(Numero) + " tecleado");
        r->Tecla(Qt::Key_F1);
        if (!Recorrido::Esperar([&] { return ventas::TextoDe(r->Campo(Titulo, f)).toInt() == Numero + 1; }, 5000)) {
            ADD_FAILURE() << "the movement was not saved; " << r->Imprevistos().join(" | ").toStdString() << " | "
                          << Recorrido::TextosVisibles(f).join(" | ").toStdString();
            return false;
        }
        return true;
    }
    // The stock per warehouse of an article on the articles form's page
    // "Almacén", as "warehouse=stock" in the grid's order; the form is opened
    // on the article and closed again.
    QStringList ExistenciasPorAlmacen(const QString& Codigo, const QString& Nombre) {
        QStringList r_;
        QWidget* f = AbrirFormulario(QStringLiteral("Artículos"), QStringLiteral("Artículos"));
        if (!f || !LeerPorCodigo(Codigo, Nombre) || !r->PulsarPestana(QStringLiteral("Almacén"), f)) return r_;
        QAbstractItemView* grid = nullptr;
        for (QAbstractItemView* v : f->findChildren<QAbstractItemView*>())
            if (v->isVisible() && v->model() && v->model()->columnCount() >= 3 &&
                v->model()->headerData(2, Qt::Horizontal).toString() == QStringLiteral("Existencias"))
                grid = v;
        if (!grid) {
            ADD_FAILURE() << "no stock per warehouse on the page Almacén";
            r->Cerrar(f);
            return r_;
        }
        Recorrido::Esperar([&] { return grid->model()->rowCount() > 0; }, 3000);
        for (int i = 0; i < grid->model()->rowCount(); ++i)
            r_ << grid->model()->index(i, 0).data().toString().trimmed() + "=" +
                      grid->model()->index(i, 2).data().toString().trimmed();
        r->Captura("existencias de " + Codigo);
        r->Cerrar(f);
        return r_;
    }
};

}  // namespace vkt::recorrido::almacen
