#pragma once
// The output chooser "Gestión de listados" and the output bar, the drop-down
// of output options that the record bar opens under its print button, with
// the mapping of an option to the listing output code and the bar's keys.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <array>
#include <functional>

#include "controls/Paneles.h"

namespace vkt {

// ---- the output chooser ----

class TVentanaListar : public QDialog {
public:
    explicit TVentanaListar(QWidget* padre = nullptr);
    std::array<QLabel*, 6> Imagenes{};  // 1..5, tag = index
    std::array<QLabel*, 6> Etiquetas{};
    int Tipo = 0;
    void BotonPulsado(int Tag);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

class TFormularioListar {
public:
    int Tipo = 0;          // out: 1 screen, 2 printer, 3 PDF, 4 Word, 5 spreadsheet; 0 none
    bool NoExcel = false;  // in: hide the spreadsheet option
    bool Execute(QWidget* padre = nullptr);
    static std::function<void(TVentanaListar& Ventana)> AlMostrar;
};

// ---- the output bar ----

class TBarraListados : public QFrame {
public:
    explicit TBarraListados(QWidget* Owner);
    ~TBarraListados() override;

    TNotifyEvent OnBotonListado;  // declared; never fired by the bar itself
    int ActivarListados = 0;
    bool BarraVertical = false;
    int BarraTop = 0, BarraLeft = 0;
    bool Pantalla = false, Impresora = false, PDF = false, Excel = false, EMail = false;
    std::array<QFrame*, 6> Paneles{};
    std::array<QToolButton*, 6> Iconos{};
    std::array<QLabel*, 6> Etiquetas{};
    int NumeroIconos = 0;
    int OpcionActiva = 0;
    int PrimeraOpcion = 0, UltimaOpcion = 0;
    // The click handler of every piece of every option (the record bar sets it).
    std::function<void(QObject* Sender)> OnClickOpcion;

    void ConstruirBarra();
    void ActivarIcono(int Numero);
    void DesactivarIcono(int Numero);
    void EntrarOpcion(QObject* Sender);
    void SalirOpcion(QObject* Sender);
    bool Ofrecida(int Numero) const;
    // The option number a piece carries (0 for anything else).
    static int OpcionDe(const QObject* Pieza);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// The listing output code of an option of the output bar: 1 screen 21,
// 2 printer 22, 3 PDF 23, 4 spreadsheet 25, 5 e-mail 24; 0 for none.
int CodigoSalidaListado(int Opcion);

// What a key does to an open output bar (Windows key codes).
enum class AccionTeclaListados {
    Elegir,        // Enter: choose the active option
    Cerrar,        // Escape: free the bar, nothing else
    Movido,        // Up or Down: the active option moved (or stayed at an end)
    CerrarYSeguir  // any other key: free the bar, then handle the key as usual
};
AccionTeclaListados TeclaBarraListados(TBarraListados& Barra, int Key);

}  // namespace vkt
