#pragma once
// The end-of-sale window the till opens modally when a sale is closed,
// attended while it is open: Accion acts on it (by default it validates the
// sale as it stands); a window the action leaves open is cancelled, so that
// a refused validation never leaves a test waiting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "pos/TF105A.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {

// The till settings of a workstation the till's tests share: the till in
// use with its ticket printer, series "T", cash method 1, warehouse 1,
// seller 1, and vouchers.
inline void ParametrosCajaPrueba(RParametrosActual& p) {
    p.SiUtilizacionTPV = true;
    p.NomImpresoraTicket = "TIQUES";
    p.SerieTpv = "T";
    p.FormaPagoTPV = 1;
    p.AlmacenDefecto = 1;
    p.VendedorDefecto = 1;
    p.SiVales = true;
}

class AtenderFinalVenta {
public:
    AtenderFinalVenta() {
        reloj_.setInterval(2);
        QObject::connect(&reloj_, &QTimer::timeout, [this] { Mirar(); });
        reloj_.start();
    }
    std::function<void(TF105A&)> Accion;
    int Veces = 0;        // windows attended
    bool Cancelada = false;  // the last one was left open by its action

private:
    void Mirar() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* a = dynamic_cast<TF105A*>(w);
            if (!a || !a->isVisible() || a == atendida_) continue;
            atendida_ = a;
            ++Veces;
            try {
                if (Accion)
                    Accion(*a);
                else
                    a->Validar();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the end-of-sale window failed: " << e.what();
            }
            Cancelada = false;
            if (atendida_ && atendida_->isVisible() && !a->Completada) {
                Cancelada = true;
                a->BotonCancelarClick();
            }
            return;
        }
    }
    QTimer reloj_;
    QPointer<TF105A> atendida_;
};

}  // namespace vkt::test
