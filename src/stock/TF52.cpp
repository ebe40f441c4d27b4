/*
 * Turns the entries window into one for exits and checks what is typed against the stock. The lot
 * and the units each have an exit handler, and both correct the stock for this movement's stored
 * lines and for its other lines on screen. FormActivate loads the two flags that decide whether
 * the units are checked, so it has to run before a line is typed. A refused lot is cleared and
 * refused units go back to zero.
 */
#include "stock/TF52.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/Existencias.h"
#include "rules/ExistenciasLote.h"
#include "rules/ParametrosActual.h"
#include "stock/LotesCaducados.h"

namespace vkt {

TF52::TF52(QWidget* padre) : TF51(padre, Configurar(ClaseMovimiento::Salida)) {
    setObjectName(QStringLiteral("F52"));
    setWindowTitle(QStringLiteral("Introducción de Salidad de Almacén"));
    Unidades->OnSalidaconCambio = [this](QObject*) { UnidadesSalidaconCambio(); };
    CargarLotesCaducados = CargarLotesCaducadosSalida;
    // The height returned loses 28 pixels but stays at 480 or more: 600 gives 572, while 0 or less
    // gives 480.
    const int alto = AlturaVentana(ParametrosActual().SiTrazabilidad ? 8 : 7, 0);
    resize(AnchoVentana(ParametrosActual().SiTrazabilidad && !ParametrosActual().SiFechaCadLotes ? 712 : 1010),
           std::max(480, alto > 0 ? alto - 28 : 480));
}

TF52::~TF52() = default;

void TF52::FormActivate() {
    Fecha->SetValor(Hoy());
    // Both flags go off first, so a missing record leaves the units unchecked instead of keeping
    // the flags of an earlier activation.
    ComprobarStock = ComprobarStockMIN = false;
    if (LeerRegistro1(16, 1)) {
        ComprobarStock = campo::Marca(16, "AVIEXI");
        ComprobarStockMIN = campo::Marca(16, "AVISMI");
    }
    if (!ParametrosActual().SiMultialmacen) Almacen->SetValor(ParametrosActual().AlmacenDefecto);
    if (!ParametrosActual().SiTrazabilidad) Barra1->DesactivarIcono(7);
}

void TF52::Barra1Funcion(int Funcion) {
    const RParametrosActual& p = ParametrosActual();
    if (Funcion == 7) {
        if (!p.SiTrazabilidad) return;
        // The date and the warehouse must be present before the hook runs; with a single warehouse
        // FormActivate has already put in the default one.
        if (Fecha->Valor().toInt() == 0) {
            ui::Avisos().Aviso(QStringLiteral("Deberá indicar la fecha de la salida"), QString());
            Fecha->setFocus();
            return;
        }
        if (p.SiMultialmacen && Almacen->Valor().toInt() == 0) {
            ui::Avisos().Aviso(QStringLiteral("Deberá indicar el almacen de la salida"), QString());
            Almacen->setFocus();
            return;
        }
        if (!CargarLotesCaducados) return;
        CargarLotesCaducados(*this);
        Barra2->NuevoDetalle(true);
        // The size ends as it was; the two changes make the grid go through its resize handling
        // with the new lines in place.
        Tabla1->resize(Tabla1->width() - 1, Tabla1->height());
        Tabla1->resize(Tabla1->width() + 1, Tabla1->height());
        return;
    }
    TF51::Barra1Funcion(Funcion);
}

void TF52::ActivarLotes() {
    const RParametrosActual& p = ParametrosActual();
    if (!p.SiTrazabilidad) return;
    // The asterisk marks an article that takes lots. For others the lot is neither required nor
    // open, so a line without one can be stored.
    const bool lotes = SILotes->Text().trimmed() == QLatin1String("*");
    Lote->Obligatorio = lotes;
    Lote->setEnabled(lotes);
    if (p.SiFechaCadLotes) FechaCaducidad->setEnabled(lotes);
}

void TF52::LimpiarLote() {
    Lote->SetValor(QString());
    FechaCaducidad->SetValor(0);
    Lote->setFocus();
}

void TF52::LoteSalidaconCambio() {
    const QString lote = Lote->Text().trimmed();
    if (lote.isEmpty()) return;
    const int art = Producto->Valor().toInt();
    const int almacen = Almacen->Valor().toInt();
    if (art == 0) {
        ui::Avisos().Aviso(QStringLiteral("Deberá indicar un producto"), QString());
        LimpiarLote();
        return;
    }
    if (ParametrosActual().SiMultialmacen && almacen == 0) {
        ui::Avisos().Aviso(QStringLiteral("Debera indicar el Almacen"), QString());
        LimpiarLote();
        return;
    }
    TExistenciasLOTE lotes;
    if (!ExistenciasLote(art, Fecha->Valor().toInt(), almacen, lotes, lote) || lotes.empty()) {
        ui::Avisos().Aviso(QStringLiteral("El lote indicado no existe"), QString());
        LimpiarLote();
        return;
    }
    FechaCaducidad->SetValor(lotes.front().FCAD);
    // What the lot still holds for this line: its stock, with the lines of
    // this exit stored before from this warehouse (already counted in it)
    // given back, less what the exit's other lines on screen take of it.
    const double disponible =
        Redondear(4, lotes.front().Exi + UnidadesGrabadas(art, &lote, {QStringLiteral("ALM")}, {almacen}) -
                         UnidadesEnPantalla(art, &lote));
    // With a stock of 10, 4 units of the lot already stored by this exit and 6 on its other lines,
    // 10 + 4 - 6 leaves 8. Rounding to four decimals keeps the comparison with zero reliable for
    // fractional units.
    if (disponible == 0) {
        ui::Avisos().Aviso(QStringLiteral("No hay existencias disponibles"), QString());
        LimpiarLote();
        return;
    }
    const double unidades = Unidades->Valor().toDouble();
    if (unidades != 0 && unidades > disponible) {
        ui::Avisos().Aviso(QStringLiteral("No hay suficientes existencias disponibles."),
                           QStringLiteral("Existencias actuales: ") + TextoExistencias(disponible));
        LimpiarLote();
    }
}

void TF52::AnularUnidades() {
    Unidades->SetValor(0);
    // The detail handler is called by hand, when there is one, so that it sees the zero before the
    // cursor goes back to the units.
    if (Unidades->OnSalidaDetalle) Unidades->OnSalidaDetalle(Unidades, false);
    Unidades->setFocus();
}

void TF52::UnidadesSalidaconCambio() {
    const int art = Producto->Valor().toInt();
    const double unidades = Unidades->Valor().toDouble();
    if ((!ComprobarStock && !ComprobarStockMIN) || art == 0 || unidades == 0) return;
    const RParametrosActual& p = ParametrosActual();
    const int almacen = Almacen->Valor().toInt();
    if (p.SiMultialmacen && almacen == 0) {
        ui::Avisos().Aviso(QStringLiteral("No se puede chequear las existencias."),
                           QStringLiteral("Deberá indicar antes el almacén"));
        return;
    }
    TExistencias existencias;
    ExistenciasArticulo(art, Fecha->Valor().toInt(), almacen, existencias);
    const double exi = existencias.empty() ? 0 : existencias.front().Exi;
    if (exi < 0) return;
    // What this exit takes beyond its stored lines of this warehouse, which
    // the stock already counts: the lines on screen (this one with its typed
    // units) less the stored ones.
    const double pendiente =
        Redondear(4, Redondear(4, UnidadesEnPantalla(art) + unidades) -
                         UnidadesGrabadas(art, nullptr, {QStringLiteral("ALM")}, {almacen}));
    // Example: a stored line of 4 is raised to 10 with 5 left in stock. The stock has already lost
    // the 4, so pendiente is 0 + 10 - 4 = 6, and 5 < 6 asks for confirmation.
    if (ComprobarStock && exi < pendiente &&
        !ui::Avisos().Confirmar(QStringLiteral("Unidades por debajo de las existencias del producto"),
                                QStringLiteral("¿Confirma continuar la salida?"), false))
        AnularUnidades();
    if (ComprobarStockMIN) {
        // The minimum is kept per article and warehouse in file 125, or per article in file 9 with
        // one warehouse. Without a record it stays 0, so the question comes only when the exit
        // would leave a negative stock. With 20 in stock, 15 pending and a minimum of 10, the 5
        // left raise it.
        double minimo = 0;
        if (p.SiMultialmacen) {
            if (LeerRegistro2(125, art, almacen)) minimo = campo::Rea(125, "SMIN");
        } else if (LeerRegistro1(9, art)) {
            minimo = campo::Rea(9, "SMIN");
        }
        if (Redondear(4, exi - pendiente) < minimo &&
            !ui::Avisos().Confirmar(QStringLiteral("Unidades por debajo del stock mínimo del producto"),
                                    QStringLiteral("¿Confirma continuar la venta?"), false))
            AnularUnidades();
    }
}

}  // namespace vkt
