#pragma once
// TCampoEdicion: what the captioned one-box fields of a record bar (the path
// and the bank-account fields) share: caption and edit box, the typed text,
// the characters allowed, the events, and the focus visit: its enter and
// exit steps and the filter on the edit box that drives them.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <bitset>
#include <functional>

#include "controls/CampoEnlazado.h"
#include "controls/EnlaceBarra.h"
#include "controls/Paneles.h"
#include "platform/ui/ControlPintable.h"

namespace vkt {

class TCampoEdicion : public QFrame, public ui::ControlPintable, public ControlEnlazado {
public:
    explicit TCampoEdicion(QWidget* padre = nullptr);
    ~TCampoEdicion() override;

    bool UltimoDetalle = false;
    int NumerodeClave = 0;

    TNotifyEvent OnChange, OnTexto, OnSalidaconCambio, OnCambio, OnSalida, OnAntesdeLeer;
    // Exit with a change, with the field's NumerodeClave.
    std::function<void(QObject* Sender, int Numero)> OnSalidaModificada;

    QLabel* Etiqueta = nullptr;
    QLineEdit* Edicion = nullptr;

    QString Caracteres() const { return caracteres; }
    // The characters the edit box accepts (Backspace always); empty: any.
    void SetCaracteres(const QString& Valor);
    QString Text() const { return fText; }
    virtual void SetValor(const QVariant& Valor) = 0;
    QVariant Valor() const { return fText; }
    // Focus in the edit box, the entering steps, the whole text selected.
    void Foco();
    bool Cambiado() const { return FCambiado; }

    int ColorLabelNormal = 8388608, ColorLabelActiva = 0;
    int ColorCampoNormal = 15069695, ColorCampoActivo = 16777215;

    // ---- bound control ----
    QWidget* Control() const override { return const_cast<TCampoEdicion*>(this); }
    QVariant ValorControl() const override { return fText; }
    QString TextoControl() const override { return fText; }
    void PonerValorControl(const QVariant& Valor) override { SetValor(Valor); }
    void MostrarLeido(const QVariant& Valor) override;
    void FocoControl() override { Foco(); }

protected:
    // The first steps of entering: the bar's open listing bar freed, the
    // control base's enter event, no change yet.
    void EmpezarEntrada();
    // The last step of entering: the form's first bar learns the field has
    // the focus.
    void AcabarEntrada();
    // The last steps of leaving: the line stored on a detail bar, the exit
    // events, and those of a change.
    void AcabarSalida();
    bool EnVisita() const override { return enCampo; }
    // Focus and keys of the edit box; a key outside Caracteres is dropped.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    static void ColorFondo(QWidget* w, int bgr);
    static void ColorLetra(QWidget* w, int bgr, bool tambienTexto = false);

    QString fText;
    bool FCambiado = false;
    bool enCampo = false;
    // Keys are checked against Caracteres in upper case.
    bool teclasMayusculas = false;
    QString caracteres;

private:
    std::bitset<256> permitidos;
};

}  // namespace vkt
