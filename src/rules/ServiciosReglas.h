#pragma once
// What the general rules ask of higher subsystems, through hooks those
// subsystems fill when they start (unset hooks do nothing).
#include <QString>
#include <functional>

namespace vkt {

struct ServiciosReglasDef {
    // Progress message of a long process: opened with its text, its second
    // line updated, closed.
    std::function<void(const QString& Texto)> AbrirMensaje;
    std::function<void(const QString& Linea)> ActualizarMensaje;
    std::function<void()> CerrarMensaje;
    // Print models: the project file the next documents print with, and the
    // designed report of the main window loaded from a file (true when loaded).
    std::function<void(const QString& Fichero)> EstablecerProyectoModelos;
    std::function<bool(const QString& Fichero)> CargarInformeDisenado;
    // An operation on the page being printed (16 a text label, 21 a memo,
    // 22 an image from a file, silent when the layout has no such picture: a
    // name that is no file hides it); the report layer fills it with its
    // print-model runner.
    std::function<void(int Operacion, const QString& Nombre, const QString& Valor)> OperacionModelo;
    // Accounting: the digits of the accounts and an account completed from
    // its short form (the accounting link fills them).
    std::function<int()> DigitosContables;
    std::function<QString(const QString& Cuenta)> CompletarCuenta;
};

ServiciosReglasDef& ServiciosReglas();

}  // namespace vkt
