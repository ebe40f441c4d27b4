#pragma once
// ControlEnlazado: what every bound control of a form (entry, lookup, path,
// bank-account and memo fields) offers its record bar. The bar walks its
// controls once through this interface, one class after another in the
// order each of its passes names (by TTipoEntrada), instead of once per class.
#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "controls/Paneles.h"

namespace vkt {

// The kind of a control of a form. An entry field (TEntrada) is one of the
// first four: typed, a list of options, a check box or a date with its
// calendar. A row of a field table is of any kind but the last three: a
// memo, a caption of its own (a column heading) bound to nothing, a push
// button with the caption as its text, bound to nothing (its handler is the
// form's), or one option of a group (a radio button: the options of one
// panel exclude each other), bound to nothing. The record bar tells its bound controls apart by kind, every
// entry field answering TeEdit, the others TeMemo, TeRuta (a path field),
// TeIban or TeConsulta (a lookup field).
enum TTipoEntrada {
    TeEdit, TeOpciones, TeCheck, TeFechaCalendar, TeMemo, TeEtiqueta, TeBoton, TeRadio, TeRuta, TeIban, TeConsulta
};

// Whether a bound control belongs to a master bar or to the lines of a
// detail bar.
enum TiposdeAcceso { Maestro, Detalle };

class ControlEnlazado {
public:
    virtual ~ControlEnlazado() = default;

    // ---- design properties shared by every bound control ----
    int Barra = 0;  // number of the record bar the control belongs to; 0 none
    QString Field;  // the field of the bar's file it shows
    TiposdeAcceso TipodeBarra = Maestro;
    bool Obligatorio = false;  // a save refuses it empty
    bool NoGrabar = false;     // shown but never written by the master save
    // The control base's enter and exit events, and the exit of a field of
    // a detail bar (Como True) or a program write (Como False).
    TNotifyEvent OnEnter, OnExit;
    std::function<void(QObject* Sender, bool Como)> OnSalidaDetalle;

    // ---- what the bar asks of it ----
    virtual TTipoEntrada ClaseControl() const = 0;
    virtual QWidget* Control() const = 0;
    // The value the bar stores and the text the user sees.
    virtual QVariant ValorControl() const = 0;
    virtual QString TextoControl() const = 0;
    // A write by the program: never taken for a change by the user.
    virtual void PonerValorControl(const QVariant& Valor) = 0;
    // Whether its value is a text (empty when Null) rather than a number (0).
    virtual bool ValorTexto() const { return true; }
    // Empties the control for a new record, as its kind says.
    virtual void VaciarControl() { PonerValorControl(QString()); }
    // Shows a value the bar read from its file; Null shows the empty value.
    virtual void MostrarLeido(const QVariant& Valor) = 0;
    // Whether the control has a column of the bar's file to write: a lookup
    // field only once it found its field there.
    virtual bool Escribible() const { return true; }
    // After the bar filled the form from a read (of this bar or another).
    virtual void TrasLectura() {}
    // Puts the focus in the control and runs its entering steps.
    virtual void FocoControl() = 0;
    // What is being typed in the control (a visit in progress) is stored
    // and its exit handlers run, as if it were left, while the cursor stays
    // where it is: a key or button of the form acts on the value typed, and
    // a handler that asks where the cursor is finds it here. A cursor still
    // in the control starts a new visit of it.
    void GuardarEnCurso() {
        if (!EnVisita()) return;
        QWidget* w = Control();
        QPointer<QWidget> vivo(w);
        SalirDeVisita();
        if (!vivo || EnVisita()) return;
        const QWidget* foco = QApplication::focusWidget();
        if (foco && (foco == w || w->isAncestorOf(foco))) EntrarDeVisita();
    }

protected:
    // Between the enter and the exit of a visit.
    virtual bool EnVisita() const = 0;
    // Ends the visit in progress: its exit runs; and starts one.
    virtual void SalirDeVisita() { DoExit(); }
    virtual void EntrarDeVisita() { DoEnter(); }
    // Focus enter and exit of a visit to the control.
    virtual void DoEnter() = 0;
    virtual void DoExit() = 0;
};

// The bound control a widget is; nullptr for any other widget.
inline ControlEnlazado* ComoEnlazado(QWidget* w) { return dynamic_cast<ControlEnlazado*>(w); }
inline const ControlEnlazado* ComoEnlazado(const QWidget* w) { return dynamic_cast<const ControlEnlazado*>(w); }

}  // namespace vkt
