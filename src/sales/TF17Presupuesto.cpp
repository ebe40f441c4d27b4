// TF17: a quotation taken into the order on screen. The quotation's customer
// data and all its lines are copied into the order; the quotation becomes
// accepted at once, and is marked as ordered only when the order is saved
// (see TF17Grabacion.cpp).
#include <QDate>

#include "controls/Entrada.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "sales/TF16Comun.h"
#include "sales/TF17.h"

namespace vkt {

using f16::EnteroLeido;
using f16::Hoy;
using f16::TextoLeido;

// All the checks come before CargarPresupuesto, which empties the order's lines and writes to the
// quotation.
void TF17::PresupuestoSalidaconCambio() {
    const int ano = AnoPresupuesto->Valor().toInt(), pre = Presupuesto->Valor().toInt();
    if (ano == 0 || pre == 0) return;
    // A refusal zeroes only the number and keeps the year. Barra1OtrosProcesos needs both, so a
    // refused quotation is not marked by a later save. The empty message is for a question
    // answered with no, which needs no further notice.
    const auto rehusar = [this](const QString& mensaje) {
        if (!mensaje.isEmpty()) ui::Avisos().Aviso(mensaje, QString());
        Presupuesto->SetValor(0);
        Presupuesto->setFocus();
    };
    if (!LeerRegistro2(40, ano, pre)) return rehusar(QStringLiteral("Presupuesto inexistente"));
    if (TextoLeido(40, "PED") == QLatin1String("*"))
        return rehusar(QStringLiteral("El presupuesto indicado ya esta realizado el pedido"));
    const int estado = EnteroLeido(40, "EST"), cliente = EnteroLeido(40, "CLI");
    const QString segunda = QStringLiteral("¿Confirma Continuar?, se pasará a estado aceptado");
    if (estado < 2 && !ui::Avisos().Confirmar(QStringLiteral("El Presupuesto indicado No esta Aceptado"), segunda, false))
        return rehusar(QString());
    if (estado == 3 && !ui::Avisos().Confirmar(QStringLiteral("El Presupuesto indicado Esta Rechazado"), segunda, false))
        return rehusar(QString());
    // An order with no customer yet accepts any quotation.
    if (Cliente->Valor().toInt() != 0 && Cliente->Valor().toInt() != cliente)
        return rehusar(QStringLiteral("El cliente del presupuesto no es el mismo que el cliente indicado"));
    CargarPresupuesto();
}

// Does not repeat the checks on the ordered mark or the customer; a caller must have made them.
void TF17::CargarPresupuesto() {
    const int ano = AnoPresupuesto->Valor().toInt(), pre = Presupuesto->Valor().toInt();
    if (!LeerRegistro2(40, ano, pre)) return;
    const int estado = EnteroLeido(40, "EST"), fechaPresupuesto = EnteroLeido(40, "FEC");

    db::TTablaMemoria* d = Barra1->FicheroDetalle[1].get();
    if (!d) return;
    if (!d->Active()) d->Open();
    // The order's lines on screen give way to the quotation's, without a question.
    Barra2->NuevoDetalle(false);
    d->Vaciar();
    CargarCabeceraDocumento(tdPresupuesto, ano, pre);

    std::vector<QVariantList> lineas;
    // These names must exist both in file 41 and in the order's line table. Their position links
    // each selected column to its value in the copy loop below.
    static const char* const copiados[] = {"ART",    "DES", "CAN",    "PREBRU", "PRENET", "TOT",    "PORECO", "FIJECO",
                                           "ECOTAS", "PORDTO", "IMPDTO", "IMPBRU", "IVA",   "CODBAR", "NUMCLA", "DESEXT"};
    {
        const TablaFichero t = AbrirTablaFichero(41);
        QStringList columnas;
        for (const char* c : copiados) columnas << t.Col(QString::fromLatin1(c));
        lineas = t.Filas("SELECT " + columnas.join(", ") + " FROM " + t.Nombre + " WHERE " + t.Col("ANO") +
                             " = ? AND " + t.Col("COD") + " = ? ORDER BY " + t.Col("LIN"),
                         {ano, pre});
    }
    // Read after CargarCabeceraDocumento, so that the lines carry the customer the order has once
    // the quotation's header is loaded.
    const QVariant fec = Fecha->Valor(), cli = Cliente->Valor(), anoPedido = Ano->Valor(), pedido = Codigo->Valor();
    int lin = 0;
    const auto nueva = [&] {
        d->Append();
        d->SetValor("ANO", anoPedido);
        d->SetValor("COD", pedido);
        d->SetValor("LIN", ++lin);
        d->SetValor("FEC", fec);
        d->SetValor("CLI", cli);
        d->SetValor("ANOPRE", ano);
        d->SetValor("PRESU", pre);
    };
    if (!lineas.empty()) {
        // The date is a whole number: 20240315 splits into 2024, 3 and 15 and is shown as
        // 15/03/2024. A zero date is not valid and leaves the title without one.
        const QDate f = QDate(fechaPresupuesto / 10000, fechaPresupuesto / 100 % 100, fechaPresupuesto % 100);
        const QString titulo = QStringLiteral("Presupuesto Nº ") + QString::number(ano) + u'/' + QString::number(pre) +
                               QStringLiteral(" Fecha: ") + (f.isValid() ? f.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        nueva();
        d->SetValor("DES", titulo);
        d->SetValor("DESEXT", titulo);
        d->Post();
    }
    for (const QVariantList& l : lineas) {
        nueva();
        for (size_t i = 0; i < std::size(copiados); ++i) d->SetValor(QString::fromLatin1(copiados[i]), l.value(int(i)));
        d->Post();
    }
    // Accepted at once, before the order is saved.
    if (estado < 2 || estado == 3) {
        // A quotation already in state 2 is not touched and keeps its acceptance date. This update
        // does not wait for the order's save, so giving up the order leaves the quotation
        // accepted.
        const TablaFichero t = AbrirTablaFichero(40);
        t.Ejecutar("UPDATE " + t.Nombre + " SET " + t.Col("EST") + " = 2, " + t.Col("FECACE") + " = ? WHERE " +
                       t.Col("ANO") + " = ? AND " + t.Col("COD") + " = ?",
                   {Hoy(), ano, pre});
    }
    // Set by hand so that the bar asks before this order, filled in by code, is lost.
    Barra1->HayModificacion = true;
    // Comes after the last Post, so that the totals take in all the copied lines.
    CalcularTotales();
    Barra2->NuevoDetalle(false);
    if (Tabla1) Tabla1->Refrescar();
}

}  // namespace vkt
