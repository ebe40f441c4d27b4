// TF15: the save and delete rules of a delivery note. Every refusal and
// question comes before the bar opens its transaction; the writes of the
// lots, the served orders and the collection are made inside it.
#include <optional>

#include "app/Aplicacion.h"
#include "controls/EntradaConsulta.h"
#include "controls/Entrada.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "einvoice/DocumentoNumeros.h"
#include "platform/db/TablaMemoria.h"
#include "platform/security/ClaveSegura.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"
#include "sales/AyudasVenta.h"
#include "sales/TF15.h"
#include "sales/TF16Comun.h"

namespace vkt {

using f16::EnteroLeido;
using f16::RealLeido;
using f16::TextoLeido;

namespace {
// Kind of document of the monthly locks: sales delivery notes.
constexpr int kBloqueoAlbaranes = 6;
// Kind of the password that allows a save over the customer's risk.
}  // namespace

bool TF15::AlbaranGuardado() const {
    return LeerRegistro3(17, Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt());
}

bool TF15::RechazoFacturadoCobrado(bool Borrar) const {
    if (!AlbaranGuardado()) return false;
    if (TextoLeido(17, "BLOCK") == QLatin1String("*")) {
        AvisoAlbaranFacturado(Borrar ? 1 : 0);
        return true;
    }
    if (!ParametrosActual().SiCobrosPorAlbaranes) return false;
    const bool cobrado = TextoLeido(17, "COB") == QLatin1String("*");
    if (!cobrado && !FacturaConRecibosCobrados(103, Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt()))
        return false;
    // The save asked by the invoicing goes through a collected note.
    if (!Borrar && CrearFactura) return false;
    // A partly collected note whose only change is the next collection
    // entered for it is saved to record that collection.
    if (!Borrar && !cobrado && ImporteCobroActual != 0 && !Barra1->HayModificacion && !Barra2->HayModificacion)
        return false;
    const QString accion = Borrar ? QStringLiteral("borrar.") : QStringLiteral("modificar.");
    const QString antes = Borrar ? QStringLiteral("Deberá borra antes ") : QStringLiteral("Deberá borrar antes ");
    if (cobrado)
        ui::Avisos().Aviso(QStringLiteral("El albarán esta cobrado, no se puede ") + accion, antes + QStringLiteral("el cobro"));
    else
        ui::Avisos().Aviso(QStringLiteral("El albarán esta parcialmente cobrado, no se puede ") + accion,
                           antes + QStringLiteral("los cobros"));
    return true;
}

bool TF15::RiesgoSuperado() {
    return !RiesgoPermiteGrabar(Cliente->Valor().toInt(), Fecha->Valor().toInt(), Totales.TotalFactura, [this] {
        return !Barra1->Insertar && AlbaranGuardado() ? RealLeido(17, "TOT") : 0.0;
    });
}

void TF15::Barra1PreguntasGrabar(bool& NoGrabar) {
    auto veto = [&] { NoGrabar = true; };
    if (LineaIncompleta) {
        // The line on screen could not be stored: the note is not saved without it.
        LineaIncompleta = false;
        return veto();
    }
    if (!ComprobarTiposIVALineas()) return veto();
    if (RechazoFacturadoCobrado(false)) return veto();
    if (ComprobarMesBloqueado(kBloqueoAlbaranes, Fecha->Valor().toInt(), 1)) return veto();
    CalcularTotales();
    // Four VAT types at most: a fifth would be taxed at another type's rate.
    if (!Totales.Correcto()) {
        ui::Avisos().Aviso(Totales.Mensaje, QString());
        return veto();
    }
    if (RiesgoSuperado()) return veto();
    // The lots of every line with lots add up to its units.
    if (ParametrosActual().SiTrazabilidad) {
        // The lots of the line on screen join the work table first.
        if (LinAnterior != 0) GuardarLotesLinea(LinAnterior);
        std::vector<LotesAlbaran::LineaConLotes> conLotes;
        if (db::TTablaMemoria* l = LineasMemoria()) {
            const db::TBookmark marca = l->Bookmark();
            for (l->First(); !l->Eof(); l->Next())
                if (TextoDe(l->Valor("SILOTE")).trimmed() == QLatin1String("*"))
                    conLotes.push_back({EnteroDe(l->Valor("LIN")), RealDe(l->Valor("CAN")), TextoDe(l->Valor("DES"))});
            if (!db::EsValorNulo(marca)) l->GotoBookmark(marca);
        }
        if (!LotesAlbaran::ComprobarCantidadLotes(conLotes, *FicTempGeneral)) return veto();
    }
    // The orders the stored lines served, before the save changes them.
    pedidosAnteriores_ = PedidosAlbaran(Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt());
}

void TF15::Barra1AntesdeGrabar(bool&) {
    // The checks are behind: the header's data into the lines.
    CopiarCabeceraEnLineas();
}

void TF15::Barra1OtrosProcesos() {
    // Inside the save's transaction.
    const DatosAlbaranVenta albaran{Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt(),
                                    Fecha->Valor().toInt(), Cliente->Valor().toInt(), Almacen->Valor().toInt(),
                                    FormaPago->Valor().toInt(), TotalDocumento->Valor().toDouble()};
    CobroAlbaranPendiente cobro{FechaCobroActual, CuentacobroActual, ImporteCobroActual};
    if (db::TTablaMemoria* l = LineasMemoria()) ProcesosGrabarAlbaran(albaran, ParametrosActual().SiTrazabilidad ? FicTempGeneral.get() : nullptr, *l,
                              pedidosAnteriores_, cobro);
}

void TF15::Barra1DespuesdeGrabar() {
    ImportePortes->setVisible(false);
    IVAPortes->setVisible(false);
    LimpiarCobroPendiente();
    // The bar shows the next note: the order of the one saved is not its own.
    if (Barra1->Insertar) {
        PedidoCab->VaciarControl();
        static_cast<TEntradaConsulta*>(PedidoCab)->AsignarCampoSalida(QString());
    }
}

void TF15::Barra1AntesdeBorrar(bool& NoBorrar) {
    if (RechazoFacturadoCobrado(true)) {
        NoBorrar = true;
        return;
    }
    if (AlbaranGuardado() && ComprobarMesBloqueado(kBloqueoAlbaranes, EnteroLeido(17, "FEC"), 1)) {
        NoBorrar = true;
        return;
    }
    pedidosAnteriores_ = PedidosAlbaran(Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt());
}

void TF15::Barra1Borrar() {
    // Inside the delete's transaction.
    ProcesosBorrarAlbaran(Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt(), pedidosAnteriores_);
}

void TF15::Barra1DespuesdeBorrar() {
    // A new note of the same year and series.
    Barra1->SalidaCampoClave(2, Serie);
    Barra1Nuevo();
    LimpiarCobroPendiente();
}

}  // namespace vkt
