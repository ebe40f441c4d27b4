#pragma once
// TMemoria: the multi-line text field of the forms, bound to a record bar by
// number and to a memo field by code. Its lines are MaxLongitud characters
// wide; the last 11 of a line can hold an amount, so a memo can serve as a
// list of described amounts (Calculo sums them, DevolverEuros turns pesetas
// into euros, F11 clears the amount column of a line, F8 justifies its text).
// A memo whose MemoRelacionado names another memo on the same form keeps that
// memo's lines and caret in step with its own.
#include <QDialog>
#include <QStringList>
#include <QTextEdit>
#include <QVariant>
#include <functional>

#include "controls/CampoEnlazado.h"
#include "controls/EnlaceBarra.h"
#include "controls/Paneles.h"
#include "platform/ui/ControlPintable.h"

class QComboBox;
class QCheckBox;
class QPushButton;

namespace vkt {

class TMemoria;

// The dialog "Propiedades del Texto Seleccionado".
class TForm_MemoriaPropiedades : public QDialog {
public:
    explicit TForm_MemoriaPropiedades(TMemoria& Memoria);
    QComboBox* TipoLetra = nullptr;  // Courier, Arial, Verdana, Times new Roman
    QComboBox* Color = nullptr;      // Negro, Rojo, Azul
    QCheckBox *Negrita = nullptr, *Cursiva = nullptr, *Subrayado = nullptr;
    QPushButton* BitBtn1 = nullptr;
    // Takes the choices into the memo's F fields (the OK button).
    void ComprobarEstado();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    TMemoria& memoria_;
    bool PrimerPaso = true;
};

class TMemoria : public QTextEdit, public ui::ControlPintable, public ControlEnlazado {
public:
    using TiposdeAcceso = vkt::TiposdeAcceso;
    static constexpr TiposdeAcceso meMaestro = Maestro, meDetalle = Detalle;

    explicit TMemoria(QWidget* padre = nullptr);
    ~TMemoria() override;

    QString MemoRelacionado;
    int MaxLineas = 10;
    int MaxLongitud = 60;


    // The text-properties choices applied by ModificarStilos.
    int FColorFuente = 0;  // 0 black, 255 red, 16711680 blue (Windows BGR)
    bool FNegrita = false, FSubrayado = false, FCursiva = false;
    QString FFuente = QStringLiteral("Courier New");

    // The lines of the memo and their replacement.
    QStringList Lines() const;
    void SetLines(const QStringList& Lineas);
    QString Text() const { return toPlainText(); }
    void SetText(const QString& Texto) { setPlainText(Texto); }
    QVariant Valor() const { return toPlainText(); }
    void SetValor(const QVariant& Valor);

    void SetFocus();
    void Pintar() override;
    // The sum of the amount columns ("-" subtracts).
    double Calculo() const;
    // Every non-zero amount column from pesetas into euros.
    void DevolverEuros();
    void SituarCursor();
    void InsertarLinea();
    void BorrarLinea();
    // Opens the text-properties dialog modally; True when closed with OK.
    bool CrearPanel();
    // Applies the F fields to the selected text.
    void ModificarStilos();
    // F12 in the memo: the dialog, then the styles when it was accepted.
    void PropiedadesTexto();
    // The key-down handling; Key is the Windows key code. True when the key
    // was taken (no further editing).
    bool SetOnTeclado(int Key, Qt::KeyboardModifiers Shift);
    void JustificarLineaMemoria();
    void RecortarLinea();
    // The justification of one line to Ancho characters.
    static QString Justificar(const QString& Linea, int Ancho);
    TMemoria* Relacionado() const;
    int LineaCursor() const { return textCursor().blockNumber(); }
    void PonerCursorFinLinea(int Linea);

    // Called with the dialog before it is shown (tests drive it).
    static std::function<void(TForm_MemoriaPropiedades& Dialogo)> AlMostrarPropiedades;

    int ColorCampoNormal = 15069695, ColorCampoActivo = 16777215;

    // ---- bound control ----
    TTipoEntrada ClaseControl() const override { return TeMemo; }
    QWidget* Control() const override { return const_cast<TMemoria*>(this); }
    QVariant ValorControl() const override { return toPlainText(); }
    QString TextoControl() const override { return toPlainText(); }
    void PonerValorControl(const QVariant& Valor) override { SetValor(Valor); }
    void MostrarLeido(const QVariant& Valor) override;
    void FocoControl() override { SetFocus(); }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void DoEnter() override;
    void DoExit() override;
    bool EnVisita() const override { return enCampo; }

private:
    void PonerLinea(int Indice, const QString& Texto);
    bool enCampo = false;
};

}  // namespace vkt
