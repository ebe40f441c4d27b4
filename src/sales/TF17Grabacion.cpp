// TF17: the save and delete rules of a customer order and the stock
// warnings of a line. Every question is asked before the bar opens its
// transaction; the quotation marks and the served state are written inside
// it, so a refused or failed save leaves them as they were. The print or the
// needs report asked for by F5 or F8 waits for the commit.
#include "controls/Entrada.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "data/TablasFichero.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"
#include "sales/AyudasVenta.h"
#include "sales/NecesidadesPedido.h"
#include "sales/TF16Comun.h"
#include "sales/TF17.h"

namespace vkt {

using f16::EnteroLeido;
using f16::RealLeido;
using f16::TextoLeido;

namespace {
// Kind of document of the monthly locks: customer orders.
constexpr int kBloqueoPedidos = 5;
}  // namespace

void TF17::Barra1PreguntasGrabar(bool& NoGrabar) {
    anoPresupuestoGuardado_ = presupuestoGuardado_ = 0;
    auto veto = [&] { NoGrabar = true; };
    if (LineaIncompleta) {
        // The line on screen could not be stored: the order is not saved without it.
        LineaIncompleta = false;
        return veto();
    }
    if (!ComprobarTiposIVALineas()) return veto();
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const bool guardado = !Barra1->Insertar && LeerRegistro2(42, ano, cod);
    if (guardado) {
        anoPresupuestoGuardado_ = EnteroLeido(42, "ANOPRE");
        presupuestoGuardado_ = EnteroLeido(42, "PRESU");
        if (TextoLeido(42, "ALB") == QLatin1String("*") &&
            !ui::Avisos().Confirmar(QStringLiteral("El Pedido esta Servido"), QStringLiteral("Desea Modificarlo"), false))
            return veto();
    }
    if (ComprobarMesBloqueado(kBloqueoPedidos, Fecha->Valor().toInt(), 1)) return veto();
    CalcularTotales();
    // Four VAT types at most: a fifth would be taxed at another type's rate.
    if (!Totales.Correcto()) {
        ui::Avisos().Aviso(Totales.Mensaje, QString());
        return veto();
    }
    const RParametrosActual& p = ParametrosActual();
    const int cli = Cliente->Valor().toInt();
    if (p.SiRiesgos && LeerRegistro1(10, cli) && RealLeido(10, "RIESGO") == 0 && LeerRegistro1(16, 1)) {
        const double limite = RealLeido(16, "CRECAU");
        if (limite > 0 && TotalDocumento->Valor().toDouble() > limite &&
            !ui::Avisos().Confirmar(QStringLiteral("Se ha superado el importe de riesgo indicado para Credito y Caución"),
                                    QStringLiteral(" ¿Continuar Grabando?"), false))
            return veto();
    }
    if (!guardado) anoPresupuestoGuardado_ = presupuestoGuardado_ = 0;
}

void TF17::Barra1AntesdeGrabar(bool&) {
    // The checks are behind: the last preparations of the header and lines.
    if (TipoPortes->Valor().toInt() != 2) {
        ImportePortes->SetValor(0.0);
        IVAPortes->SetValor(0);
    }
    CopiarCabeceraEnLineas();
}

void TF17::Barra1OtrosProcesos() {
    // Inside the save's transaction.
    anoGrabado_ = Ano->Valor().toInt();
    codigoGrabado_ = Codigo->Valor().toInt();
    ActualizarServidoPedido(anoGrabado_, codigoGrabado_, 0, QString(), 0);
    if (anoPresupuestoGuardado_ != 0 && presupuestoGuardado_ != 0)
        DesmarcarPresupuestoPedido(anoPresupuestoGuardado_, presupuestoGuardado_);
    const int anoPre = AnoPresupuesto->Valor().toInt(), pre = Presupuesto->Valor().toInt();
    if (anoPre != 0 && pre != 0) MarcarPresupuestoPedido(anoPre, pre, Fecha->Valor().toInt());
    // The prints asked for follow the commit: only a stored order is printed.
    const int ano = anoGrabado_, cod = codigoGrabado_;
    if (Listado)
        TrasConfirmar(QStringLiteral("El pedido se ha grabado, pero no se ha podido imprimir"),
                      [this, ano, cod] { SalidaPedido(ano, cod); });
    if (LisNecesidad)
        TrasConfirmar(QStringLiteral("El pedido se ha grabado, pero no se ha podido emitir el informe de necesidades"),
                      [this, ano, cod] { SalidaNecesidades(ano, cod); });
}

void TF17::Barra1DespuesdeGrabar() {
    ImportePortes->setVisible(false);
    IVAPortes->setVisible(false);
}

void TF17::Barra1AntesdeBorrar(bool& NoBorrar) {
    anoPresupuestoGuardado_ = presupuestoGuardado_ = 0;
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const bool guardado = LeerRegistro2(42, ano, cod);
    if (guardado) {
        anoPresupuestoGuardado_ = EnteroLeido(42, "ANOPRE");
        presupuestoGuardado_ = EnteroLeido(42, "PRESU");
        if (TextoLeido(42, "ALB") == QLatin1String("*") &&
            !ui::Avisos().Confirmar(QStringLiteral("El Pedido esta Servido"), QStringLiteral("Desea borrarlo"), false)) {
            NoBorrar = true;
            return;
        }
    }
    if (ComprobarMesBloqueado(kBloqueoPedidos, Fecha->Valor().toInt(), 1)) NoBorrar = true;
}

void TF17::Barra1Borrar() {
    // Inside the delete's transaction: the quotation is free again.
    if (anoPresupuestoGuardado_ != 0 && presupuestoGuardado_ != 0)
        DesmarcarPresupuestoPedido(anoPresupuestoGuardado_, presupuestoGuardado_);
}

void TF17::ComprobarExistencias() {
    if (!ComprobarStock && !ComprobarStockMIN) return;
    const int art = Producto->Valor().toInt();
    const double unidades = Cantidad->Valor().toDouble();
    if (art == 0 || unidades == 0) return;
    // The units of this article in the order on screen: the stored lines in
    // memory, with the line being typed in place of its stored copy.
    double enPantalla = 0;
    const int linea = Linea->Valor().toInt();
    if (db::TTablaMemoria* d = LineasMemoria())
        for (d->First(); !d->Eof(); d->Next())
            if (EnteroDe(d->Valor("ART")) == art && EnteroDe(d->Valor("LIN")) != linea)
                enPantalla = Redondear(4, enPantalla + RealDe(d->Valor("CAN")));
    enPantalla = Redondear(4, enPantalla + unidades);
    const double guardadas = UnidadesGuardadasPedido(Ano->Valor().toInt(), Codigo->Valor().toInt(), art);
    const AvisoExistencias a =
        ComprobarExistenciasLinea(art, Fecha->Valor().toInt(), ProductoKit->Text().trimmed() == QLatin1String("*"),
                                  enPantalla, guardadas, ComprobarStock, ComprobarStockMIN);
    bool cero = false;
    if (a.BajoExistencias &&
        !ui::Avisos().Confirmar(QStringLiteral("Unidades por debajo de las existencias del producto"),
                                QStringLiteral("¿Confirma continuar la venta?"), false))
        cero = true;
    if (a.BajoMinimo && !ui::Avisos().Confirmar(QStringLiteral("Unidades por debajo del stock mínimo del producto"),
                                                QStringLiteral("¿Confirma continuar la venta?"), false))
        cero = true;
    if (!cero) return;
    Cantidad->SetValor(0.0);
    CalcularLinea();
    Cantidad->setFocus();
}

}  // namespace vkt
