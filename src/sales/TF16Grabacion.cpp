// TF16: the save and delete rules of an invoice. The checks and every
// question run before the bar begins writing, and the answers are kept for
// the writes; the receipts are written by the after-save processes, inside
// the bar's transaction, so the invoice, its lines and its receipts are
// stored together or not at all. The print waits for the commit.
#include "controls/Entrada.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "einvoice/BorradoFacturas.h"
#include "einvoice/DocumentoNumeros.h"
#include "einvoice/RecibosFactura.h"
#include "platform/db/TablaMemoria.h"
#include "platform/security/ClaveSegura.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"
#include "sales/AyudasVenta.h"
#include "sales/TF16.h"
#include "sales/TF16Comun.h"

namespace vkt {

using namespace f16;

void TF16::Barra1PreguntasGrabar(bool& NoGrabar) {
    recalcularRecibos_ = true;
    if (LineaIncompleta) {
        // The line on screen could not be stored: the invoice is not saved
        // without it.
        LineaIncompleta = false;
        NoGrabar = true;
        return;
    }
    if (Borrada->Text().trimmed() == QLatin1String("*")) return;
    // Every line owes the VAT of a type that exists.
    if (!ComprobarTiposIVALineas()) {
        NoGrabar = true;
        return;
    }
    const RParametrosActual& p = ParametrosActual();
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt(), fecha = Fecha->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    auto veto = [&] { NoGrabar = true; };
    if (ComprobarMesBloqueado(7, fecha, 1)) return veto();
    if (p.SiFacturae && FechaFirma->Valor().toInt() != 0 && !ConservaFacturae() &&
        !ui::Avisos().Confirmar(QStringLiteral("la factura electrónica ya esta generada"),
                                QStringLiteral("¿Confirmar continuar?"), false))
        return veto();
    CalcularTotales();
    if (!Totales.Correcto()) return veto();  // a fifth VAT type: its message was shown
    if (!ComprobarIVAFecha(Totales, fecha) &&
        !ui::Avisos().Confirmar(
            QStringLiteral("Confirme que el tipo de I.V.A. aplicado es válido en la fecha de la factura"), QString(),
            true))
        return veto();
    if (FacturaConRecibosAgrupados(28, ano, ser, cod)) {
        ui::Avisos().Aviso(QStringLiteral("La factura tiene recibos agrupados, no se podrá modificar."),
                           QStringLiteral("Deberá borrar los recibos"));
        return veto();
    }
    if (FacturaConRecibosCobrados(28, ano, ser, cod)) {
        AvisoFacturaConRecibosCobrados(0);
        return veto();
    }
    if (FacturaConRecibosLiquidados(28, ano, ser, cod)) {
        ui::Avisos().Aviso(QStringLiteral("La factura tiene recibos liquidados, no se podrá modificar."),
                           QStringLiteral("Deberá borrar los recibos"));
        return veto();
    }
    // The analytic lines should share out the net amount of the invoice.
    TotalExplotacion->SetValor(SumaAnalitica());
    if (ConAnalitica() &&
        RedondearImporte(TotalBaseAnalitica->Valor().toDouble()) !=
            RedondearImporte(TotalExplotacion->Valor().toDouble()) &&
        !ui::Avisos().Confirmar(QStringLiteral("La suma de Total de Analítica no coincide con la base de la factura"),
                                QStringLiteral("¿Continuar Grabando?"), true))
        return veto();
    // What a stored invoice already adds to the risk: its receipts.
    const auto guardado = [&] {
        double existente = 0;
        if (Barra1->Insertar) return existente;
        const TablaFichero t = AbrirTablaFichero(28);
        for (const QVariantList& f : t.Filas("SELECT SUM(" + t.Col("TOT") + ") FROM " + t.Nombre + " WHERE " +
                                                 t.Col("ANO") + " = ? AND " + t.Col("SER") + " = ? AND " + t.Col("FAC") +
                                                 " = ?",
                                             {ano, ser, cod}))
            existente = RealDe(f.value(0));
        return existente;
    };
    if (!RiesgoPermiteGrabar(Cliente->Valor().toInt(), fecha, Totales.TotalFactura, guardado)) return veto();
    // Receipts changed by hand are kept when the user says so; asked here,
    // before the writes, and applied by the after-save processes.
    if (FacturaConRecibosModificados(28, ano, ser, cod) &&
        !ui::Avisos().Confirmar(QStringLiteral("La Factura tiene Recibos modificados manualmente"),
                                QStringLiteral("¿Desea recalcularlos?"), true))
        recalcularRecibos_ = false;
}

void TF16::Barra1AntesdeGrabar(bool&) {
    // The checks and questions are behind: the last changes of the header.
    if (Borrada->Text().trimmed() == QLatin1String("*")) return;
    const RParametrosActual& p = ParametrosActual();
    const QString ser = Serie->Text().trimmed();
    if (Barra1->NoLeer) {
        PeriodoCon->SetValor(EjercicioBorrada.toInt());
        SerieCon->SetValor(SerieBorrada);
        DocumentoCon->SetValor(DocumentoBorrada);
        Borrada->SetValor(QString());
        Modificada->SetValor(QStringLiteral("*"));
    }
    SiCriterioCaja->SetValor(QString());
    if (!ConservaFacturae()) ModificadaFacturae->SetValor(QStringLiteral("*"));
    if (p.SiCriteriodeCaja) {
        SiCriterioCaja->SetValor(QStringLiteral("*"));
        if (LeerRegistro1(15, ser) && TextoLeido(15, "NOCAJ") == QLatin1String("*")) SiCriterioCaja->SetValor(QString());
    }
    CopiarCabeceraEnLineas();
}

void TF16::Barra1OtrosProcesos() {
    AnoAux = Ano->Valor().toInt();
    SerAux = Serie->Text().trimmed();
    CodAux = Codigo->Valor().toInt();
    if (Borrada->Text().trimmed() == QLatin1String("*")) {
        // The deleted mark of a posted invoice: its receipts and delivery
        // notes are released with the same transaction.
        DesvincularAlbaranesFacturas(AnoAux, SerAux, CodAux, CodAux);
        BorrarRecibosFacturas(AnoAux, SerAux, CodAux, CodAux);
        return;
    }
    if (recalcularRecibos_) RegenerarRecibos();
    // A saved change outdates a generated e-invoice: its files go (once the
    // save is committed) and its fields are cleared; when its folder cannot
    // be reached the invoice keeps the mark of a change after signing.
    if (FechaFirma->Valor().toInt() != 0 && !ConservaFacturae()) {
        ComprobarAccesoFacturae();
        const TablaFichero t = AbrirTablaFichero(19);
        const QString donde = " WHERE " + t.Col("ANO") + " = ? AND " + t.Col("SER") + " = ? AND " + t.Col("COD") + " = ?";
        if (AccesoRutaFacturae) {
            t.Ejecutar("UPDATE " + t.Nombre + " SET " + t.Col("FICEDI") + " = '', " + t.Col("FECEDI") + " = 0, " +
                           t.Col("MODFE") + " = ''" + donde,
                       {AnoAux, SerAux, CodAux});
            BorrarFacturaeTrasConfirmar(AnoAux, SerAux, CodAux);
        } else {
            t.Ejecutar("UPDATE " + t.Nombre + " SET " + t.Col("MODFE") + " = '*'" + donde, {AnoAux, SerAux, CodAux});
        }
    }
    // The print of a save started by F5 waits for the commit: only a stored
    // invoice is printed.
    if (Listado) {
        const int ano = AnoAux, cod = CodAux;
        const QString ser = SerAux;
        TrasConfirmar(QStringLiteral("La factura se ha grabado, pero no se ha podido imprimir"),
                      [this, ano, ser, cod] { ImprimirFacturaActual(ano, ser, cod); });
    }
}

void TF16::BorrarFacturaeTrasConfirmar(int Ano, const QString& Serie, int Codigo) {
    TrasConfirmar(QStringLiteral("La factura se ha grabado, pero no se han podido borrar los ficheros de la factura "
                                 "electrónica"),
                  [Ano, Serie, Codigo] { BorrarFicherosFacturae(1, Ano, Serie, Codigo); });
}

bool TF16::ConservaFacturae() const { return Listado && impresionSinCambios_; }

void TF16::RegenerarRecibos() {
    BorrarRecibosFacturas(AnoAux, SerAux, CodAux, CodAux);
    double cobrado = 0;
    bool parcial = false;
    if (ParametrosActual().SiCobrosPorAlbaranes) {
        const TablaFichero t = AbrirTablaFichero(17);
        // The invoice's notes by its index, added up in the order of their keys.
        for (const QVariantList& f :
             t.FilasPorClave("SELECT " + t.Col("ANO") + ", " + t.Col("SER") + ", " + t.Col("COD") + ", " + t.Col("COB") +
                                 ", " + t.Col("TOT") + ", " + t.Col("IMPCOB") + " FROM " + t.Nombre + " WHERE " +
                                 t.Col("ANOFAC") + " = ? AND " + t.Col("SERFAC") + " = ? AND " + t.Col("FAC") + " = ?",
                             {AnoAux, SerAux, CodAux}, 3)) {
            if (TextoDe(f.value(3)) == QLatin1String("*")) cobrado += RealDe(f.value(4));
            else {
                cobrado += RealDe(f.value(5));
                parcial = true;
            }
        }
        cobrado = RedondearImporte(cobrado);
    }
    GenerarRecibosFactura(AnoAux, SerAux, CodAux, cobrado, parcial);
}

void TF16::Barra1DespuesdeGrabar() {
    // The e-invoice files and the print follow the commit as steps of the
    // save's unit of work (Barra1OtrosProcesos, Barra1Borrar).
    ImportePortes->setVisible(false);
    IVAPortes->setVisible(false);
}

void TF16::Barra1AntesdeBorrar(bool& NoBorrar) {
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt(), fecha = Fecha->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    if (FacturaConRecibosAgrupados(28, ano, ser, cod)) {
        ui::Avisos().Aviso(QStringLiteral("La factura tiene recibos agrupados, no se podrá borrar."),
                           QStringLiteral("Deberá borrar los recibos"));
        NoBorrar = true;
        return;
    }
    if (FacturaConRecibosCobrados(28, ano, ser, cod)) {
        AvisoFacturaConRecibosCobrados(1);
        NoBorrar = true;
        return;
    }
    if (FacturaConRecibosLiquidados(28, ano, ser, cod)) {
        ui::Avisos().Aviso(QStringLiteral("La factura tiene recibos liquidados, no se podrá borrar."),
                           QStringLiteral("Deberá borrar los recibos"));
        NoBorrar = true;
        return;
    }
    if (ComprobarMesBloqueado(7, fecha, 1)) {
        NoBorrar = true;
        return;
    }
    ComprobarAccesoFacturae();
    if (ParametrosActual().SiFacturae && FechaFirma->Valor().toInt() != 0) {
        const QString segunda = AccesoRutaFacturae
                                    ? QString()
                                    : QStringLiteral("(No se puede acceder a la carpeta de los fichero XML, deberá "
                                                     "borralos manualmente \"") +
                                          FicheroFacturae->Text().trimmed() + QStringLiteral("\")");
        if (!ui::Avisos().Confirmar(QStringLiteral("la factura electrónica ya esta generada, ¿Confirma continuar?"),
                                    segunda, false)) {
            NoBorrar = true;
            return;
        }
    }
    if (DocumentoCon->Valor().toInt() != 0) {
        // Posted to accounting: the invoice stays as a deleted mark.
        NoBorrar = true;
        Borrada->SetValor(QStringLiteral("*"));
        Modificada->SetValor(QString());
        if (Barra1->Grabacion() && AccesoRutaFacturae) BorrarFicherosFacturae(1, ano, ser, cod);
    }
}

void TF16::Barra1Borrar() {
    // Inside the bar's delete transaction; the e-invoice files go once the
    // delete is committed.
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    DesvincularAlbaranesFacturas(ano, ser, cod, cod);
    BorrarRecibosFacturas(ano, ser, cod, cod);
    if (AccesoRutaFacturae) BorrarFacturaeTrasConfirmar(ano, ser, cod);
}

}  // namespace vkt
