#pragma once
// What the journeys share of the files a shop fills in first, each typed
// and saved in its own window: the company's data in "Parámetros", its bank
// accounts, its payment terms and its customers.
#include <QLabel>
#include <QToolButton>

#include "journeys/Ventas.h"

namespace vkt::recorrido::maestros {

// The lines of a text (a PDF's, a file's) with their runs of blanks made one
// blank, empty lines left out: what a reader sees on each line.
inline QStringList LineasDe(const QString& Texto) {
    QStringList r;
    for (const QString& l : Texto.split(u'\n'))
        if (const QString s = l.simplified(); !s.isEmpty()) r << s;
    return r;
}

// A customer as its form takes it; empty fields are left as the form has them.
struct Cliente {
    QString Codigo;  // empty: the code the form proposes
    QString Nombre;
    QString NIF;
    QString FormaPago;
    QString IBAN;
    QString SWIFT;
};

class RecorridosMaestros : public ventas::Recorridos {
protected:
    // The "..." inside a path field of a form: the folder button of its box.
    static QToolButton* BotonCarpeta(QWidget* f, const QString& Campo) {
        return f->findChild<QToolButton*>(Campo + "Carpeta");
    }
    // The folder chooser: makes the folder Nombre inside the disk's root and
    // accepts it; Ubicacion takes what its label said of the disk.
    Espera ElegirCarpetaNueva(const QString& Nombre, QString& Ubicacion) {
        return r->CuandoAparezca(
            "the folder chooser", [](QWidget& w) { return w.windowTitle().startsWith("Selección de carpeta"); },
            [this, Nombre, &Ubicacion](QWidget& v) {
                if (auto* l = v.findChild<QLabel*>("Ubicacion")) Ubicacion = l->text();
                r->Captura("selector de carpeta");
                auto nombre = r->CuandoAparezcaTitulo("Nueva carpeta", [this, Nombre](QWidget&) {
                    r->Teclear(Nombre);
                    r->Tecla(Qt::Key_Return);
                });
                r->PulsarBoton("Nueva carpeta", &v);
                Recorrido::Esperar([&] { return nombre->Atendida && Recorrido::VentanaModal() == &v; }, 3000);
                r->Captura("carpeta creada");
                r->PulsarBoton("Aceptar", &v);
            });
    }
    // The company's tax id typed in "Parámetros" and, when Carpeta is given,
    // the norm 19 folder made as C:\Carpeta\ from the field's "..."; saved
    // with F1. False (with the failure added) when a step fails.
    bool GrabarEmpresa(const QString& NIF, const QString& Carpeta = {}) {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->Escribir("N.I.F.", NIF)) return false;
        if (!Carpeta.isEmpty()) {
            if (!r->PulsarPestana("Facturación", f)) return false;
            QString ubicacion;
            auto selector = ElegirCarpetaNueva(Carpeta, ubicacion);
            if (!r->Pulsar(BotonCarpeta(f, "RutaNorma19"))) return false;
            if (!Recorrido::Esperar([&] { return selector->Atendida && !Recorrido::VentanaModal(); }, 8000)) {
                ADD_FAILURE() << "the folder was not chosen; " << r->Imprevistos().join(" | ").toStdString();
                return false;
            }
            const QString ruta = "C:\\" + Carpeta + "\\";
            if (ventas::TextoDe(r->Campo("Ruta disco cuaderno 19", f)) != ruta) {
                ADD_FAILURE() << "the norm 19 folder shows " << ventas::TextoDe(r->Campo("Ruta disco cuaderno 19", f)).toStdString();
                return false;
            }
        }
        r->Captura("datos de la empresa");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // A bank account typed in "Cuentas Bancarias" and saved, by keys: the
    // code (when not the one proposed) and the suffix beside it, then name,
    // IBAN and BIC where Enter takes the cursor, as on the screen.
    bool GrabarCuentaBancaria(const QString& Codigo, const QString& Nombre, const QString& IBAN = {},
                              const QString& BIC = {}, const QString& Sufijo = {}) {
        QWidget* f = AbrirFormulario("Cuentas Bancarias", "Cuentas Bancarias");
        if (!f || !TeclearCodigo(f, Codigo)) return false;
        // The suffix stands beside the code: Shift+Tab back from the name.
        if (!Sufijo.isEmpty() && (!r->IrA("Sufijo", f, true) || !r->Escribir("Sufijo", Sufijo, true, f))) return false;
        if (!r->Escribir("Nombre", Nombre)) return false;
        if (!IBAN.isEmpty() && !EscribirAlLlegar("IBAN", IBAN, f)) return false;
        if (!BIC.isEmpty() && !EscribirAlLlegar("BIC / SWIFT", BIC, f)) return false;
        for (const auto& [titulo, valor] : {std::pair{"Nombre", Nombre}, {"IBAN", IBAN}, {"BIC / SWIFT", BIC}, {"Sufijo", Sufijo}})
            if (!valor.isEmpty()) EXPECT_EQ(ventas::TextoDe(r->Campo(titulo, f)), valor) << titulo;
        r->Captura("cuenta " + Codigo + " tecleada");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // A payment term typed in "Formas de Pago" by keys, with the due days of
    // its instalments, and saved.
    bool GrabarFormaPago(const QString& Codigo, const QString& Nombre, const QStringList& Dias) {
        QWidget* f = AbrirFormulario("Formas de Pago", "Forma de Pago");
        if (!f || !TeclearCodigo(f, Codigo) || !r->Escribir("Nombre", Nombre)) return false;
        QWidget* panel = f->findChild<QWidget*>("PanelDias");
        if (!panel) {
            ADD_FAILURE() << "no panel of due days";
            return false;
        }
        for (int i = 0; i < Dias.size(); ++i)
            if (!EscribirAlLlegar(QString::number(i + 1), Dias[i], panel)) return false;
        r->Captura("forma de pago " + Codigo + " tecleada");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // A customer typed in "Clientes" by keys and saved: code (or the one
    // proposed) and name, the tax id where Enter takes the cursor, then
    // payment, IBAN and BIC on "Otros Datos". Its code; empty (with the failure added)
    // when a step fails.
    QString GrabarCliente(const Cliente& c) {
        QWidget* f = TeclearCliente(c.Codigo, c.Nombre);
        if (!f) return {};
        const QString codigo = ventas::TextoDe(r->Campo("Código", f));
        if (codigo.isEmpty()) {
            ADD_FAILURE() << "the customer has no code";
            return {};
        }
        if (!c.NIF.isEmpty() && !r->Escribir("N.I.F.", c.NIF)) return {};
        if (!c.FormaPago.isEmpty() || !c.IBAN.isEmpty() || !c.SWIFT.isEmpty()) {
            if (!r->PulsarPestana("Otros Datos", f)) return {};
            // The page puts the cursor in the payment; Enter goes on down.
            if (!c.FormaPago.isEmpty() && !EscribirAlLlegar("Forma Pago", c.FormaPago, f)) return {};
            if (!c.IBAN.isEmpty() && !EscribirAlLlegar("IBAN", c.IBAN, f)) return {};
            if (!c.SWIFT.isEmpty() && !EscribirAlLlegar("código BIC/SWIFT", c.SWIFT, f)) return {};
        }
        r->Captura("cliente " + codigo + " tecleado");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f) ? codigo : QString();
    }
};

}  // namespace vkt::recorrido::maestros
