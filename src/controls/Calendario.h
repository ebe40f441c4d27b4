#pragma once
// The small modal calendar of the date fields: the user clicks a day of the
// month, or "today", or cancels. TFormularioCalendario is the wrapper the
// callers use; Execute creates, shows and frees the window TVentanaCalendario.
#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QObject>
#include <QString>

#include "controls/Paneles.h"

namespace vkt {

class TVentanaCalendario : public QDialog {
public:
    explicit TVentanaCalendario(QWidget* padre = nullptr);

    TTablero* Tablero = nullptr;
    QCalendarWidget* Calendario = nullptr;
    // Picture buttons and their highlighted forms, laid over them.
    QLabel* BotonHoy = nullptr;
    QLabel* BotonCancelar = nullptr;
    QLabel* BotonHoyActivo = nullptr;
    QLabel* BotonCancelarActivo = nullptr;

    // The chosen date as ddmmyyyy (set when the window closes with OK).
    QString Fecha;

    // The size the window opens with: the navigator's width less 60 and its
    // height plus 40, the navigator spanning it from the left edge.
    void Ajustar();

    void PulsarHoy();
    void PulsarCancelar();
    void EntrarHoy();
    void EntrarCancelar();
    void SalirHoy();
    void SalirCancelar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate();
};

class TFormularioCalendario : public QObject {
public:
    explicit TFormularioCalendario(QObject* padre = nullptr) : QObject(padre) {}

    // In: the date to show as ddmmyyyy (empty: today). Out: the chosen date.
    QString Fecha;
    // Screen position of the window.
    int Left = 0, Top = 0;
    // Month (1 to 12) of the date shown when the window opened.
    int MesActual = 0;

    // True when a day or today was chosen; Fecha then holds it.
    bool Execute();

    // The date of a ddmmyyyy text; an invalid date when the text is none.
    static QDate LeerFecha(const QString& ddmmyyyy);
    static QString EscribirFecha(const QDate& fecha);

private:
    bool SiCambiadoDia = false;
};

}  // namespace vkt
