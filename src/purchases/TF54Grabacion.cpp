// TF54: the save, print and delete of a purchase invoice and its deleted
// records. Every check and question runs before the bar begins writing; the
// unlinking of the delivery notes, the removal of the old payments, the
// header with its lines, the new links and the new payments are then written
// in the bar's one transaction, so a veto or a failure leaves notes and
// payments as they were. The print hook and the removal of received e-invoice
// files wait for the commit.
#include <QFrame>
#include <QPushButton>

#include "controls/Entrada.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "einvoice/BorradoFacturas.h"
#include "einvoice/DocumentoNumeros.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "printing/ImpresionTexto.h"
#include "purchases/TF54.h"
#include "purchases/TF54Comun.h"
#include "purchases/TF54Facturae.h"
#include "recordbar/Barra.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"
#include "sales/AyudasVenta.h"

namespace vkt {

using namespace f54;

namespace {

const char* const kRecibosPagados = "La factura tiene recibos total o parcialmente pagados.";
const char* const kBorrarRecibos = "Deberá borrarlos para ponder modificar la factura";

void AvisoRecibosPagados() {
    ui::Avisos().Aviso(QString::fromUtf8(kRecibosPagados), QString::fromUtf8(kBorrarRecibos));
}

// The print entry has no layout for purchase invoices: the user is told so
// once the hook has run.
void ImprimirConAviso(int Ano, const QString& Serie, int Codigo) {
    const RParametrosActual& p = ParametrosActual();
    ImprimirFacturaCompra(Ano, Serie, Codigo, p.CopiasFac, p.ModeloImpreso);
    ui::Avisos().Aviso(QStringLiteral("El modelo de impreso 12 no imprime facturas de compra"), QString());
}

}  // namespace

void TF54::Barra1AntesdeLeer(bool&) {
    Barra1->NoLeer = false;
    const QVariantList clave{Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt()};
    if (clave[2].toInt() == 0 || !LeerRegistro(35, clave)) return;
    if (TextoLeido(35, QStringLiteral("BOR")) != QLatin1String("*")) return;
    // A deleted invoice is not shown: its number is a new invoice that will
    // take over its journal entry.
    EjercicioBorrada = TextoLeido(35, QStringLiteral("PERCON"));
    SerieBorrada = TextoLeido(35, QStringLiteral("SERCON"));
    DocumentoBorrada = EnteroLeido(35, QStringLiteral("DOCCON"));
    Barra1->NoLeer = true;
}

void TF54::Barra1PreguntasGrabar(bool& NoGrabar) {
    if (FacturaBorrada) return;
    const auto veto = [&] { NoGrabar = true; };
    const auto confirmar = [](const char* a, const char* b) {
        return ui::Avisos().Confirmar(QString::fromUtf8(a), QString::fromUtf8(b), false);
    };
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt(), fecha = Fecha->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    Calculos(0);
    if (!ComprobarIVAFecha() && !confirmar("Confirme que el tipo de I.V.A. aplicado es válido en la fecha de la factura", ""))
        return veto();
    const double bases = RedondearImporte(SumaBases->Valor().toDouble());
    db::TTablaMemoria* albaranes = Barra1->FicheroDetalle[3].get();
    if (albaranes && albaranes->Active() && albaranes->RecordCount() > 0 &&
        bases != RedondearImporte(TotalAlbaranes->Valor().toDouble()) &&
        !confirmar("La suma de albaranes no coincide con la Base imponible de la factura", "¿Continuar Grabando?"))
        return veto();
    if (ConAnalitica()) {
        CalcularTotalAnalitica();
        if (bases != RedondearImporte(TotalAnalitica->Valor().toDouble()) &&
            !confirmar("La suma de Total de Analitica no coincide con la base de la factura", "¿Continuar Grabando?"))
            return veto();
    }
    if (FacturaConRecibosCobrados(38, ano, ser, cod)) {
        AvisoRecibosPagados();
        return veto();
    }
    bool conIVA = false;
    for (int g = 0; g < GruposIVACompra; ++g)
        conIVA = conIVA || CuotaIVA[g]->Valor().toDouble() != 0 || CuotaRecargo[g]->Valor().toDouble() != 0;
    if (!SerieconIVA && conIVA &&
        !confirmar("La serie no tiene indicado aplicar IVA", "pero la factura si tiene IVA, ¿Desea continuar?"))
        return veto();
    if (ComprobarMesBloqueado(3, fecha, 1)) return veto();
}

void TF54::Barra1AntesdeGrabar(bool&) {
    if (!Barra1->NoLeer) return;
    // The number of a deleted invoice: the new one carries its journal entry.
    PeriodoCon->SetValor(EjercicioBorrada.toInt());
    SerieCon->SetValor(SerieBorrada);
    DocumentoCon->SetValor(DocumentoBorrada);
    Borrada->SetValor(QString());
}

void TF54::Barra1OtrosProcesos() {
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    // Inside the save's transaction, from the unlinking to the new payments.
    DesvincularAlbaranesCompra(ano, ser, cod, cod);
    BlanquearPagosFacturasCompra(ano, ser, cod, cod);
    if (Borrada->Text().trimmed() == QLatin1String("*")) {
        BorrarDatosFacturaBorrada();
        return;
    }
    ActualizarVencimientos();
    VincularAlbaranesCompra(ano, ser, cod, cod);
    GenerarPagosFacturasCompra(ano, ser, cod, cod);
    if (Listado)
        TrasConfirmar(QStringLiteral("La factura se ha grabado, pero no se ha podido imprimir"),
                      [ano, ser, cod] { ImprimirConAviso(ano, ser, cod); });
}

void TF54::BorrarDatosFacturaBorrada() {
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    for (int fichero : {37, 109}) {
        const TablaFichero t = AbrirTablaFichero(fichero);
        t.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
                       .arg(t.Nombre, t.Col("ANO"), t.Col("SER"), t.Col("COD")),
                   {ano, ser, cod});
    }
    const TablaFichero p = AbrirTablaFichero(38);
    const QString donde = QStringLiteral("%1 = ? AND %2 = ? AND %3 = ?").arg(p.Col("ANO"), p.Col("SER"), p.Col("FAC"));
    p.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 AND COALESCE(%4, 0) <> 0").arg(p.Nombre, p.Col("BOR"), donde, p.Col("DOCCON")),
               {QStringLiteral("*"), ano, ser, cod});
    p.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 AND COALESCE(%3, 0) = 0").arg(p.Nombre, donde, p.Col("DOCCON")),
               {ano, ser, cod});
}

void TF54::Barra1DespuesdeGrabar() {
    CuentaRetencion->hide();
    BotonVisualizarFacturae->hide();
}

void TF54::Barra1AntesdeBorrar(bool& NoBorrar) {
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt(), fecha = Fecha->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    if (FacturaConRecibosCobrados(38, ano, ser, cod)) {
        AvisoRecibosPagados();
        NoBorrar = true;
        return;
    }
    if (ComprobarMesBloqueado(3, fecha, 1)) {
        NoBorrar = true;
        return;
    }
    if (DocumentoCon->Valor().toInt() == 0) return;
    // Posted to the accounting: kept as a deleted record, saved in one
    // transaction with the unlinking and the payments (Barra1OtrosProcesos).
    NoBorrar = true;
    Borrada->SetValor(QStringLiteral("*"));
    FacturaBorrada = true;
    if (!Barra1->GrabacionBorrado()) Borrada->SetValor(QString());
    FacturaBorrada = false;
}

void TF54::Barra1Borrar() {
    // Inside the delete's transaction; the received e-invoice files go once
    // it is committed.
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    DesvincularAlbaranesCompra(ano, ser, cod, cod);
    BlanquearPagosFacturasCompra(ano, ser, cod, cod);
    // Its own PDF, and the XML copy once no other invoice of the same file
    // names it.
    if (!PanelFacturae->isHidden())
        TrasConfirmar(QString::fromUtf8("La factura se ha borrado, pero no se han podido borrar los ficheros de la factura electrónica"),
                      [ano, ser, cod, ficfae = FicheroFacturae->Text().trimmed()] {
                          BorrarFicherosFacturaCompra(ano, ser, cod, ficfae);
                      });
}

void TF54::Barra1DespuesdeBorrar() {
    Barra1Nuevo();
    CuentaRetencion->hide();
}

void TF54::Imprimir() {
    const RParametrosActual& p = ParametrosActual();
    if (p.ModeloImpreso != 12) return;
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt(), fecha = Fecha->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    if (FacturaConRecibosCobrados(38, ano, ser, cod) || ComprobarMesBloqueado(3, fecha, 1)) {
        ImprimirConAviso(ano, ser, cod);
        return;
    }
    Listado = true;
    Barra1->Grabacion();
    Listado = false;
}

}  // namespace vkt
