#pragma once
// Steps of the till journeys: the till and its settings in "Parámetros", a
// seller, articles with their bar codes, and a ticket rung up by scanning
// (a code typed where the cursor stands, then Return, as a scanner does).
#include <QComboBox>

#include "journeys/Ventas.h"
#include "shell/TF00.h"

namespace vkt::recorrido::tpv {

class RecorridosTPV : public ventas::Recorridos {
protected:
    // In "Parámetros": the till in use ("Parametrización"), loyalty cards,
    // the workstation's till series, payment method and seller, the till
    // tariff and one unit by default ("TPV"), and the ticket printer
    // ("Periféricos", the printer Impresora of the machine).
    // With Vales, vouchers in use as well, valid for three months.
    bool PrepararTPV(const QString& Serie, const QString& Impresora, bool Vales = false) {
        return ParametrosTPV(Serie, Impresora, Vales, true);
    }
    // The same with no payment method nor seller by default: a new company
    // has none until the till, switched on, offers their windows
    // (DefectosTPV then names them).
    bool EncenderTPV(const QString& Serie, const QString& Impresora) {
        return ParametrosTPV(Serie, Impresora, false, false);
    }
    // The workstation's till payment method and seller typed on the page
    // "TPV" of "Parámetros", and saved.
    bool DefectosTPV(const QString& FormaPago, const QString& Vendedor) {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("TPV", f) || !r->EscribirEn("Forma Pago", FormaPago, true, f) ||
            !r->EscribirEn("Vendedor", Vendedor, true, f))
            return false;
        r->Captura("forma de pago y vendedor del tpv");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }

private:
    bool ParametrosTPV(const QString& Serie, const QString& Impresora, bool Vales, bool Defectos) {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("Parametrización", f) || !r->Pulsar(r->Campo("Utilización de TPV", f)) ||
            !r->PulsarPestana("TPV", f) || !r->Pulsar(r->Campo("Utilización tarjeta fidelización", f)) ||
            (Vales &&
             (!r->Pulsar(r->Campo("Utilización de Vales", f)) || !r->EscribirEn("Meses validez", "3", true, f))) ||
            !r->EscribirEn("Serie", Serie, true, f) ||
            (Defectos && (!r->EscribirEn("Forma Pago", "1", true, f) || !r->EscribirEn("Vendedor", "1", true, f))) ||
            !ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Tarifa TPV", f)), QStringLiteral("Tarifa 1")) ||
            !r->Pulsar(r->Campo("Unidades 1 por defecto", f)) || !r->PulsarPestana("Periféricos", f) ||
            !ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Facturas simplificadas / tiques", f)), Impresora))
            return false;
        r->Captura("parametros del tpv");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }

protected:
    // A company of its own made in "Empresas" (the program goes over to it)
    // with the VAT type 1 of 21 %; false (with the failure added) when a
    // step fails.
    bool CrearEmpresaConIVA(const QString& Codigo, const QString& Nombre) {
        QWidget* f = AbrirFormulario("Empresas", "Mantenimiento de empresas");
        if (!f || !r->IrA("Código", f, true) || !r->Escribir("Código", Codigo, true, f) ||
            !EscribirAlLlegar("N.I.F.", "B12345674", f) || !EscribirAlLlegar("Empresa", Nombre, f))
            return false;
        r->Tecla(Qt::Key_F1);
        if (!Recorrido::Esperar([&] { return r->Principal()->windowTitle().contains("[" + Codigo + "]"); }, 60000)) {
            ADD_FAILURE() << "the program did not go over to " << Codigo.toStdString() << ": "
                          << r->Principal()->windowTitle().toStdString() << "; "
                          << r->Imprevistos().join(" | ").toStdString();
            return false;
        }
        return Recorrido::Esperar([&] { return !Recorrido::VentanaModal(); }, 10000) &&
               GrabarTipoIVA("1", "GENERAL", "21");
    }
    // The series T of the tickets: invoices, with VAT.
    bool GrabarSerieTiques() {
        QWidget* f = AbrirFormulario("Series", "Introducción Series");
        if (!f || !TeclearCodigo(f, "T") || !r->Escribir("Nombre", "TIQUES", true, f) ||
            !ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Tipo de Serie", f)), "Facturas") ||
            !r->Pulsar(r->Campo("Aplicar I.V.A.", f)))
            return false;
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // A payment method of the till collected through the card terminal (a
    // payment of the kind "Otros cobros"), typed in "Formas de Pago" and saved.
    bool GrabarFormaPagoTarjeta(const QString& Codigo, const QString& Nombre) {
        QWidget* f = AbrirFormulario("Formas de Pago", "Forma de Pago");
        if (!f || !TeclearCodigo(f, Codigo) || !r->Escribir("Nombre", Nombre) || !r->Pulsar(r->Campo("TPV", f)) ||
            !ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Tipo de pago", f)), QStringLiteral("Otros cobros")) ||
            !ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Cobro directo", f)), QString::fromUtf8("Cobro con datáfono")))
            return false;
        r->Captura("forma de pago " + Codigo + " con datafono");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // A seller saved in "Vendedores" under the code the window proposes.
    bool GrabarVendedor(const QString& Nombre) {
        QWidget* f = AbrirFormulario("Vendedores", "Vendedores");
        if (!f || !r->Escribir("Nombre", Nombre)) return false;
        r->Tecla(Qt::Key_F1);
        r->Captura("vendedor " + Nombre);
        return r->Cerrar(f);
    }
    // An article (VAT type 1, tariff 1 at Precio) with its bar code typed.
    bool GrabarArticuloConBarras(const QString& Codigo, const QString& Nombre, const QString& Precio,
                                 const QString& Barras) {
        QWidget* f = AbrirFormulario("Artículos", "Artículos");
        if (!f || !TeclearCodigo(f, Codigo) || !r->Escribir("Nombre", Nombre) ||
            !r->EscribirEn("Código Barras", Barras, true, f) || !r->PulsarPestana("Datos Generales", f) ||
            !EscribirAlLlegar("Tipo I.V.A.", "1", f) || !EscribirAlLlegar("Tarifa 1", Precio, f))
            return false;
        r->Tecla(Qt::Key_F1);
        r->Captura("articulo " + Codigo + " con barras");
        return r->Cerrar(f);
    }
    // The stock of the till journeys' sales: the seller ANA and the screw 77
    // at 10 (12,10 with VAT) under bar code 8410000000016.
    bool GrabarVendedorYTornillo() {
        return GrabarVendedor("ANA") && GrabarArticuloConBarras("77", "TORNILLO DE PRUEBA", "10", "8410000000016");
    }
    // The till's window opened from the menu and its ticket number field;
    // both null (with the failure added) when either is missing.
    std::pair<QWidget*, QWidget*> AbrirTPV() {
        QWidget* f = AbrirFormulario("Ventas", "Introducción de ventas TPV");
        QWidget* numero = f ? r->Campo("Nº Ticket", f) : nullptr;
        if (!numero) {
            ADD_FAILURE() << "the till or its ticket number does not show: " << r->Imprevistos().join(" | ").toStdString();
            return {nullptr, nullptr};
        }
        return {f, numero};
    }
    // A code scanned where the cursor stands.
    void Escanear(const QString& Codigo) {
        r->Teclear(Codigo);
        r->Tecla(Qt::Key_Return);
    }
    // One unit given back on the ticket of f: -1 in "Unidades", then the
    // bar code scanned and confirmed; true once the line's Importe shows.
    bool DevolverUnidad(QWidget* f, const QString& Barras, const QString& Importe) {
        if (!r->EscribirEn("Unidades", "-1", false, f) || !r->IrA("Código Barras", f, true)) return false;
        Escanear(Barras);
        r->Tecla(Qt::Key_Return);
        return Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, Importe); }, 5000);
    }
};

// Till journeys whose ticket printer is the local CUPS queue (servidor_),
// which keeps each job's bytes.
class RecorridosTPVImpresora : public RecorridosTPV {
protected:
    void Preparar(Recorrido&) override { servidor_ = test::ServidorImpresionPruebas(); }
    test::ServidorImpresion servidor_;
};

}  // namespace vkt::recorrido::tpv
