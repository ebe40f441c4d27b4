// TF54: the VAT groups, withholding and total of the invoice, its expense
// lines, its due dates with the spread of the total, its delivery notes and
// its analytic lines.
#include <QVariant>
#include <stdexcept>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "purchases/TF54.h"
#include "purchases/TF54Comun.h"
#include "recordbar/Barra.h"
#include "rules/ServiciosReglas.h"

namespace vkt {

using namespace f54;

namespace {

// Detail numbers of the master bar.
constexpr int kGastos = 1, kVencimientosDet = 2, kAlbaranesDet = 3, kAnaliticaDet = 4;

}  // namespace

// Collects the figures the calculations need from the screen: per VAT group the base, both rates
// and both quotas, plus the withholding quota. The sums and the total are not read, because
// Calculos works them out again from these.
ImportesFacturaCompra TF54::ImportesPantalla() const {
    ImportesFacturaCompra i;
    for (size_t g = 0; g < GruposIVACompra; ++g) {
        i.Base[g] = Base[g]->Valor().toDouble();
        i.PorcentajeIVA[g] = PorcentajeIVA[g]->Valor().toDouble();
        i.CuotaIVA[g] = CuotaIVA[g]->Valor().toDouble();
        i.PorcentajeRecargo[g] = PorcentajeRecargo[g]->Valor().toDouble();
        i.CuotaRecargo[g] = CuotaRecargo[g]->Valor().toDouble();
    }
    i.CuotaRetencion = CuotaRetencion->Valor().toDouble();
    return i;
}

// Runs one recalculation: the screen is read into a struct, CalcularImportesCompra works on it
// with Tag and the series type, and the quotas, sums and total go back to the fields. The bases,
// rates and withholding quota are only read here, so a caller that changes the withholding must
// set its field first.
void TF54::Calculos(int Tag) {
    ImportesFacturaCompra i = ImportesPantalla();
    CalcularImportesCompra(i, Tag, TipoSerie);
    for (size_t g = 0; g < GruposIVACompra; ++g) {
        CuotaIVA[g]->SetValor(i.CuotaIVA[g]);
        CuotaRecargo[g]->SetValor(i.CuotaRecargo[g]);
    }
    TotalIVA->SetValor(i.TotalIVA);
    TotalRecargo->SetValor(i.TotalRecargo);
    for (const char* n : {"SumaBases", "SumaBases2", "SumaBases3"}) Controles[QString::fromLatin1(n)]->SetValor(i.SumaBases);
    TotalFactura->SetValor(i.Total);
    // Has to come after the sums are shown, since AsignarImporteGasto takes its amount from the
    // SumaBases field and not from the struct.
    AsignarImporteGasto();
}

bool TF54::ComprobarIVAFecha() const { return ComprobarIVAFechaCompra(ImportesPantalla(), Fecha->Valor().toInt()); }

// Clears base, rate and quota together, so that the Calculos call both callers make afterwards
// finds no withholding left to take off the total.
void TF54::RetencionSinTipo() {
    ui::Avisos().Aviso(QString::fromUtf8("Debe indicar el tipo de retención"), QString());
    BaseRetencion->SetValor(0.0);
    PorcentajeRetencion->SetValor(0.0);
    CuotaRetencion->SetValor(0.0);
    TipoRetencion->setFocus();
}

// Derives the quota from base and rate, then recalculates the invoice. When the type is missing,
// RetencionSinTipo has already set both to zero by the time they are read here. The quota must be
// stored before Calculos, which reads it back from its field.
void TF54::SalidaRetencion() {
    if (TipoRetencion->Valor().toInt() == 0) RetencionSinTipo();
    CuotaRetencion->SetValor(CuotaRetencionCompra(BaseRetencion->Valor().toDouble(), PorcentajeRetencion->Valor().toDouble()));
    Calculos(0);
}

// Unlike SalidaRetencion, this keeps the quota as typed and does not derive it again from base and
// rate, so a quota adjusted by hand reaches the total.
void TF54::CuotaRetencionSalidaconCambio() {
    if (TipoRetencion->Valor().toInt() == 0) RetencionSinTipo();
    Calculos(0);
}

// Type 3 is the withholding with an account of its own; the e-invoice import gives it to any rate
// other than 15 and 1. For the other types, or without accounting, the account field stays hidden.
void TF54::MostrarCuentaRetencion() {
    CuentaRetencion->setVisible(ConContabilidad() && TipoRetencion->Valor().toInt() == 3);
}

void TF54::TipoRetencionSalidaconCambio() {
    MostrarCuentaRetencion();
    if (CuentaRetencion->isVisible()) CuentaRetencion->setFocus();
}

void TF54::CuentaRetencionSalidaconCambio() {
    const ServiciosReglasDef& s = ServiciosReglas();
    // Both services are optional function hooks; without either of them, or with zero account
    // digits configured, the account is left as typed.
    if (!s.DigitosContables || !s.CompletarCuenta) return;
    try {
        if (s.DigitosContables() == 0) return;
        const QString completa = s.CompletarCuenta(CuentaRetencion->Text().trimmed());
        if (!completa.isEmpty()) CuentaRetencion->SetValor(completa);
    } catch (const std::exception&) {
        // The account stays as typed.
    }
}

// Keeps a lone expense line equal to the sum of the bases: with bases of 100 and 50 its amount
// becomes 150. With no lines there is nothing to update, and with two or more the split between
// concepts is left alone.
void TF54::AsignarImporteGasto() {
    db::TTablaMemoria* d = Barra1->FicheroDetalle[kGastos].get();
    if (!d || !d->Active()) return;
    // The filter is removed before counting, so that the test for a single line looks at the whole
    // detail.
    d->SetFiltrado(false);
    if (d->RecordCount() != 1) return;
    d->First();
    d->Edit();
    d->SetValor(QStringLiteral("IMP"), SumaBases->Valor().toDouble());
    d->Post();
    // The line on screen shows it too when it is that line.
    if (ConceptoGasto->Valor().toInt() == EnteroDe(d->Valor(QStringLiteral("CON"))))
        ImporteGasto->SetValor(SumaBases->Valor().toDouble());
}

// Proposes what is still unassigned for the concept on screen: with bases of 1000 and other
// concepts holding 300 and 250, it offers 450. Lines with the same concept are skipped, so going
// back to a stored line does not subtract its own amount. The result is negative when the others
// already exceed the bases.
void TF54::ConceptoGastoSalidaconCambio() {
    double otras = 0;
    if (db::TTablaMemoria* d = Barra1->FicheroDetalle[kGastos].get(); d && d->Active()) {
        // Walking a cloned cursor leaves the detail's own position and filter as they were.
        auto c = d->ClonarCursor();
        c->SetFiltrado(false);
        for (c->First(); !c->Eof(); c->Next())
            if (EnteroDe(c->Valor(QStringLiteral("CON"))) != ConceptoGasto->Valor().toInt())
                otras += RealDe(c->Valor(QStringLiteral("IMP")));
    }
    ImporteGasto->SetValor(RedondearImporte(SumaBases->Valor().toDouble() - otras));
}

// ---- due dates ----

void TF54::DiasSalidaconCambio() {
    const int dias = Dias->Valor().toInt();
    if (dias == 0) return;
    int fvto = 0;
    try {
        // The date goes into a local first, so a database error leaves the due date field
        // unchanged.
        fvto = VencimientoCompra(dias, Fecha->Valor().toInt(), Proveedor->Valor().toInt());
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido calcular el vencimiento"), e.Mensaje());
        return;
    }
    FechaVto->SetValor(fvto);
    FechaVtoSalidaconCambio();
}

void TF54::FechaVtoSalidaconCambio() {
    db::TTablaMemoria* d = Barra1->FicheroDetalle[kVencimientosDet].get();
    if (!d || !d->Active() || FechaVto->Valor().toInt() == 0) return;
    // The due date on screen is stored as its row (added when missing, with
    // its days, date and bank), then the total is spread over every row.
    Barra3->SalidaCampoDetalle(FechaVto, false);
    // Must follow the storing of the row: the spread divides the total by the number of rows, and
    // the new due date has to be counted.
    RepartirImporteVencimientos();
}

// Rewrites the amount of each due date from the invoice total, which also replaces amounts typed
// by hand.
void TF54::RepartirImporteVencimientos() {
    db::TTablaMemoria* d = Barra1->FicheroDetalle[kVencimientosDet].get();
    if (!d || !d->Active()) return;
    d->SetFiltrado(false);
    // The vkt:: qualifier is needed because the method has the same name as the free function and
    // would hide it. The function returns the parts; the loop below pairs part k with row k.
    const std::vector<double> partes = vkt::RepartirImporteVencimientos(TotalFactura->Valor().toDouble(), d->RecordCount());
    size_t k = 0;
    for (d->First(); !d->Eof() && k < partes.size(); d->Next(), ++k) {
        d->Edit();
        d->SetValor(QStringLiteral("TOT"), partes[k]);
        d->Post();
    }
    Tabla2->Refrescar();
    Barra3->NuevoDetalle(false);
}

// Copies supplier, payment method and its type from the header to the stored due dates of this
// invoice, found by year, series and number. The bound values must keep the order of the markers:
// the three new values, then the three key values. A database error passes to the caller.
void TF54::ActualizarVencimientos() {
    const TablaFichero v = AbrirTablaFichero(44);
    v.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ? WHERE %5 = ? AND %6 = ? AND %7 = ?")
                   .arg(v.Nombre, v.Col("PRO"), v.Col("PAG"), v.Col("TIP"), v.Col("ANO"), v.Col("SER"), v.Col("FAC")),
               {Proveedor->Valor().toInt(), FormaPago->Valor().toInt(), TipoFPAux, Ano->Valor().toInt(),
                Serie->Text().trimmed(), Codigo->Valor().toInt()});
}

// ---- delivery notes ----

void TF54::CodAlbaranDetalle3SalidaconCambio() {
    // Checks a typed delivery note in steps: year, series, repeated on this invoice, existence,
    // supplier, and already invoiced. A refusal sets the code back to 0, which this method treats
    // as nothing entered. Only a note that gets through fills in date and total.
    const int ano = AnoAlbaran->Valor().toInt(), cod = CodAlbaran->Valor().toInt();
    const QString ser = SerieAlbaran->Text().trimmed();
    if (cod == 0) return;
    if (ano == 0) {
        ui::Avisos().Aviso(QStringLiteral("No ha indicado el año del albaran"), QString());
        CodAlbaran->SetValor(0);
        AnoAlbaran->setFocus();
        return;
    }
    if (ser.isEmpty()) {
        ui::Avisos().Aviso(QString::fromUtf8("No ha indicado la serie del albarán"), QString());
        SerieAlbaran->SetValor(QString());
        CodAlbaran->SetValor(0);
        SerieAlbaran->setFocus();
        return;
    }
    // The line being edited is excluded by its LIN, so that checking a stored line again does not
    // report it as a duplicate of itself.
    if (db::TTablaMemoria* d = Barra1->FicheroDetalle[kAlbaranesDet].get(); d && d->Active()) {
        auto c = d->ClonarCursor();
        c->SetFiltrado(false);
        for (c->First(); !c->Eof(); c->Next())
            if (EnteroDe(c->Valor(QStringLiteral("ANOALB"))) == ano && TextoDe(c->Valor(QStringLiteral("SERALB"))) == ser &&
                EnteroDe(c->Valor(QStringLiteral("CODALB"))) == cod &&
                EnteroDe(c->Valor(QStringLiteral("LIN"))) != LineaAlbaran->Valor().toInt()) {
                // Already on this invoice: its line is shown instead.
                LineaAlbaran->SetValor(EnteroDe(c->Valor(QStringLiteral("LIN"))));
                Barra4->SalidaCampoClave(4, LineaAlbaran);
                return;
            }
    }
    // This read also supplies the EnteroLeido, TextoLeido and RealLeido calls below, which take
    // their fields from the record last read of file 25. Another read of that file in between
    // would change what they return.
    if (!LeerRegistro(25, {ano, ser, cod})) {
        ui::Avisos().Aviso(QString::fromUtf8("No existe el albarán"), QString());
        CodAlbaran->SetValor(0);
        CodAlbaran->setFocus();
        return;
    }
    if (EnteroLeido(25, QStringLiteral("PRO")) != Proveedor->Valor().toInt()) {
        ui::Avisos().Aviso(QString::fromUtf8("El albarán no pertenece al proveedor de la factura"), QString());
        CodAlbaran->SetValor(0);
        CodAlbaran->setFocus();
        return;
    }
    const int codfac = EnteroLeido(25, QStringLiteral("CODFAC"));
    // A note linked to this very invoice is still free for it.
    const bool propia = codfac == Codigo->Valor().toInt() && EnteroLeido(25, QStringLiteral("ANOFAC")) == Ano->Valor().toInt() &&
                        TextoLeido(25, QStringLiteral("SERFAC")) == Serie->Text().trimmed();
    // A CODFAC of 0 means not yet invoiced. If the note carries 2024/A/17, it is accepted while
    // invoice 2024/A/17 is on screen and refused on 2024/A/18.
    if (codfac == 0 || propia) {
        FechaAlbaran->SetValor(EnteroLeido(25, QStringLiteral("FEC")));
        TotalAlbaran->SetValor(RealLeido(25, QStringLiteral("IMPNET")));
        return;
    }
    ui::Avisos().Aviso(QString::fromUtf8("El albarán está facturado."),
                       QString::fromUtf8("Factura Nº: ") + QString::number(EnteroLeido(25, QStringLiteral("ANOFAC"))) + u'/' +
                           TextoLeido(25, QStringLiteral("SERFAC")) + u'/' + QString::number(codfac));
    CodAlbaran->SetValor(0);
    CodAlbaran->setFocus();
}

void TF54::CargarAyudaAlbaranes() {
    // Emptied before the query, so a failed read does not leave the notes of an earlier supplier
    // or year on offer.
    FicAyudaAlb->Vaciar();
    try {
        const TablaFichero a = AbrirTablaFichero(25);
        // Both 0 and NULL count as not invoiced; NULL needs its own test because in SQL a
        // comparison with it is not true. Notes already linked to the invoice on screen are
        // therefore not listed, although typing one is accepted.
        QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %1 = ? AND %8 = ? AND (%9 = 0 OR %9 IS NULL)")
                          .arg(a.Col("ANO"), a.Col("SER"), a.Col("COD"), a.Col("SALB"), a.Col("FEC"), a.Col("TOT"), a.Nombre,
                               a.Col("PRO"), a.Col("CODFAC"));
        QVariantList v{AnoAlbaran->Valor().toInt(), Proveedor->Valor().toInt()};
        // The series is an optional restriction: left empty, the notes of every series of that
        // year are listed. Its value is appended last, matching the position of its marker.
        if (const QString ser = SerieAlbaran->Text().trimmed(); !ser.isEmpty()) {
            sql += QStringLiteral(" AND %1 = ?").arg(a.Col("SER"));
            v << ser;
        }
        sql += QStringLiteral(" ORDER BY %1, %2, %3").arg(a.Col("ANO"), a.Col("SER"), a.Col("COD"));
        int lin = 0;
        for (const QVariantList& f : a.Filas(sql, v)) {
            FicAyudaAlb->Append();
            // Numbers the rows from 1, leaving 0 to mean no choice; AyudaAlbaranesSalidaconCambio
            // finds the chosen note by this number.
            FicAyudaAlb->SetValor(QStringLiteral("LIN"), ++lin);
            FicAyudaAlb->SetValor(QStringLiteral("ANO"), EnteroDe(f[0]));
            FicAyudaAlb->SetValor(QStringLiteral("SER"), TextoDe(f[1]));
            FicAyudaAlb->SetValor(QStringLiteral("COD"), EnteroDe(f[2]));
            FicAyudaAlb->SetValor(QStringLiteral("SUALB"), TextoDe(f[3]).left(15));
            FicAyudaAlb->SetValor(QStringLiteral("FEC"), EnteroDe(f[4]));
            FicAyudaAlb->SetValor(QStringLiteral("TOT"), RealDe(f[5]));
            FicAyudaAlb->Post();
        }
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QString::fromUtf8("No se han podido leer los albaranes del proveedor"), e.Mensaje());
    }
}

void TF54::AyudaAlbaranesSalidaconCambio() {
    const int lin = AyudaAlbaranes->Valor().toInt();
    if (lin == 0 || !FicAyudaAlb->Locate({QStringLiteral("LIN")}, {lin})) return;
    // Year, series and code are all set before the check, which reads the three from the screen
    // and treats a picked note like a typed one.
    AnoAlbaran->SetValor(EnteroDe(FicAyudaAlb->Valor(QStringLiteral("ANO"))));
    SerieAlbaran->SetValor(TextoDe(FicAyudaAlb->Valor(QStringLiteral("SER"))));
    CodAlbaran->SetValor(EnteroDe(FicAyudaAlb->Valor(QStringLiteral("COD"))));
    CodAlbaranDetalle3SalidaconCambio();
    FechaAlbaran->setFocus();
}

void TF54::TotalizarAlbaranes() { TotalAlbaranes->SetValor(Barra1->Calculo(kAlbaranesDet, TotalAlbaran)); }

// ---- analytic lines ----

bool TF54::ImporteConceptoGasto(int& Concepto, double& Importe) const {
    // Finds the single expense line that an analytic line can refer to. A Concepto of 0 accepts
    // any line, otherwise only that concept counts. With concepts 5 (100) and 8 (50), asking for 0
    // fails because two match, while asking for 8 returns 50.
    db::TTablaMemoria* d = Barra1->FicheroDetalle[kGastos].get();
    if (!d || !d->Active()) return false;
    auto c = d->ClonarCursor();
    c->SetFiltrado(false);
    int n = 0, concepto = 0;
    double importe = 0;
    for (c->First(); !c->Eof(); c->Next()) {
        if (Concepto != 0 && EnteroDe(c->Valor(QStringLiteral("CON"))) != Concepto) continue;
        ++n;
        concepto = EnteroDe(c->Valor(QStringLiteral("CON")));
        importe = RealDe(c->Valor(QStringLiteral("IMP")));
    }
    if (n != 1) return false;
    // The outputs are assigned only on success, so on failure callers keep their values. Concepto
    // is also the filter of the loop, which is why the match is held in a local until here.
    Concepto = concepto;
    Importe = importe;
    return true;
}

// Proposes the expense amount less what Calculo gives for the analytic detail: 500 against 200
// offers 300. When the concept is still 0 and there is just one expense line, its concept is
// filled in too.
void TF54::GrupoSalidaconCambio() {
    int concepto = ConceptoExplotacion->Valor().toInt();
    double importe = 0;
    if (!ImporteConceptoGasto(concepto, importe)) return;
    ConceptoExplotacion->SetValor(concepto);
    ImporteAnalitica->SetValor(RedondearImporte(importe - Barra1->Calculo(kAnaliticaDet, ImporteAnalitica)));
}

// Here the whole amount of the expense line is proposed, without subtracting the analytic lines as
// GrupoSalidaconCambio does.
void TF54::ConceptoExplotacionSalidaconCambio() {
    int concepto = ConceptoExplotacion->Valor().toInt();
    double importe = 0;
    if (!ImporteConceptoGasto(concepto, importe)) return;
    ConceptoExplotacion->SetValor(concepto);
    ImporteAnalitica->SetValor(importe);
}

void TF54::TablaRepartoSalidaconCambio() {
    // A distribution table is accepted only while both group and subgroup are empty; with either
    // of them present the table is cleared.
    if (Grupo->Text().trimmed().isEmpty() && Subgrupo->Valor().toInt() == 0) return;
    ui::Avisos().Aviso(QStringLiteral("No se puede indicar una tabla de reparto"), QString());
    TablaReparto->SetValor(QString());
    TablaReparto->setFocus();
}

// Shows the same Calculo figure that GrupoSalidaconCambio subtracts from the expense amount.
void TF54::CalcularTotalAnalitica() { TotalAnalitica->SetValor(Barra1->Calculo(kAnaliticaDet, ImporteAnalitica)); }

}  // namespace vkt
