#pragma once
// What the bound controls (entry, lookup, memo, path, IBAN and picture fields)
// need of the record bar they belong to. The record bar implements it; a field
// finds its bar on its owner form by name ("Barra" + its bar number), and the
// form's first bar as "Barra1".
#include <QObject>
#include <QString>
#include <QWidget>

namespace vkt {

class EnlaceBarra {
public:
    virtual ~EnlaceBarra() = default;
    // The bar is filling its controls from a record.
    virtual bool EstaLeyendo() const = 0;
    virtual void SetEstaLeyendo(bool valor) = 0;
    // The record on screen was modified by the user.
    virtual void SetHayModificacion(bool valor) = 0;
    // Program writes of values do not fire the fields' events.
    virtual bool DesactivarEventos() const = 0;
    // The bound control that last received the focus.
    virtual void SetComponenteFoco(QWidget* control) = 0;
    // Shift went down: the next exit is a move backwards.
    virtual bool CampoAtras() const = 0;
    virtual void SetCampoAtras(bool valor) = 0;
    // Frees the bar's listing output bar when it is open.
    virtual void CerrarBarraListados() = 0;
};

// The bar of the form that owns `control` named "Barra" + numero; nullptr
// when there is none (numero 0, no owner form, or no such bar).
EnlaceBarra* BarraDelControl(const QWidget* control, int numero);

}  // namespace vkt
