// TF17: the functions of the order's bar: print or send the order, the order
// search, the start of the EDI import, the needs report, previous and next
// order, the article list key and the served mark set by hand.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/AyudasDocumento.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "sales/AyudasVenta.h"
#include "sales/NecesidadesPedido.h"
#include "sales/PedidoEDI.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF16Comun.h"
#include "sales/TF17.h"

namespace vkt {

using f16::EnteroLeido;
using f16::TextoLeido;

namespace {
// Must stay equal to the constant of the same name in TF17Grabacion.cpp. Otherwise SalidaSinGrabar
// would test a different month lock from the one that makes Barra1PreguntasGrabar refuse the save.
constexpr int kBloqueoPedidos = 5;

}  // namespace

void TF17::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    // 3, the new order, is the bar's own (it asks before losing changes).
    case 5: ImprimirPedidoPantalla(); break;
    case 6:
        if (Barra1->HayModificacion || Barra2->HayModificacion)
            if (!ui::Avisos().Confirmar(QStringLiteral("El registro se ha modificado pero no se ha realizado la grabación"),
                                        QStringLiteral("¿Desea Continuar?"), false))
                return;
        // The zero lets BusquedaPedidosExit tell a cancelled search from a chosen order; without
        // it the number picked in an earlier search would be loaded again.
        BusquedaPedidos->SetValor(0);
        BusquedaPedidos->ClickenBoton();
        BusquedaPedidosExit();
        break;
    case 7: CargarEDI(); break;
    case 8: NecesidadesPantalla(); break;
    case 9: IrAPedido(false); break;
    case 11: IrAPedido(true); break;
    case 12:
        // The cast is not checked at run time: it holds only as long as Producto is created as a
        // TEntradaConsulta.
        AbrirConsultaDesde(ProductoAux, static_cast<TEntradaConsulta*>(Producto));
        break;
    case 13: ServidoManual13(); break;
    default: break;
    }
}

// Saves nothing itself: it tells F5 and F8 which path to take. On true, changes on screen are
// neither stored nor output. A new order, or one that cannot be read back, gives false and so goes
// through the save. The lock is tested on the date on screen, not on the stored one.
bool TF17::SalidaSinGrabar() const {
    // A fully served order, or one in a locked month, is output as stored.
    if (Barra1->Insertar) return false;
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    if (!LeerRegistro2(42, ano, cod)) return false;
    return TextoLeido(42, "ALB") == QLatin1String("*") ||
           ComprobarMesBloqueado(kBloqueoPedidos, Fecha->Valor().toInt(), 0);
}

void TF17::ImprimirPedidoPantalla() {
    // Checked with the model on screen before anything is saved, so a missing model does not leave
    // a stored order without its print. SalidaPedido looks the model up again from the stored
    // order.
    const ModeloDocumento m = ModeloDocumentoEnUso(tdPedido, ModeloImpreso->Valor().toInt());
    if (!m.Falta.isEmpty()) {
        ui::Avisos().Aviso(m.Falta, QString());
        return;
    }
    if (SalidaSinGrabar()) {
        SalidaPedido(Ano->Valor().toInt(), Codigo->Valor().toInt());
        return;
    }
    // Saved first, so that what is printed is what is stored; the output
    // follows the commit of a save that went through.
    Listado = true;
    // Barra1OtrosProcesos reads Listado during this call and queues SalidaPedido for after the
    // commit; a vetoed save does not get that far. The flag must be cleared afterwards, or the
    // next ordinary save would print too.
    Barra1->Grabacion();
    Listado = false;
}

// Works from the stored record and its two keys, not from the screen, because it also runs after a
// commit. Mail is cleared first so that the address of a customer printed earlier cannot remain
// when this one is not found.
void TF17::SalidaPedido(int AnoPedido, int CodigoPedido) {
    Mail.clear();
    Asunto = QStringLiteral("Pedido - ") + QString::number(AnoPedido) + u'/' + QString::number(CodigoPedido);
    int cliente = 0, modeloOrden = 0;
    if (LeerRegistro2(42, AnoPedido, CodigoPedido)) {
        cliente = EnteroLeido(42, "CLI");
        modeloOrden = EnteroLeido(42, "MODIMP");
    }
    const ModeloDocumento m = ModeloDocumentoEnUso(tdPedido, modeloOrden);
    if (!m.Falta.isEmpty()) {
        ui::Avisos().Aviso(m.Falta, QString());
        return;
    }
    int copias = m.Copias;
    bool valorado = m.Valorado;
    if (cliente != 0 && LeerRegistro1(10, cliente)) {
        Mail = TextoLeido(10, "MAIL");
        // The customer's settings go over the model's. With 2 copies in the model, COPPED 3 gives
        // 3 and COPPED 0 keeps 2. PEDVAL does not switch the prices on, it inverts the model: "*"
        // makes a valued model print without prices and an unvalued one with them.
        if (const int c = EnteroLeido(10, "COPPED"); c != 0) copias = c;
        if (TextoLeido(10, "PEDVAL") == QLatin1String("*")) valorado = !valorado;
    }
    // Captures by reference, so it prints with the values that copias and valorado have when it is
    // called, after ElegirSalida has been given copias.
    const auto imprimir = [&](report::Salida salida, const QString& mail, const QString& asunto, const QString& mensaje) {
        if (salida == report::Salida::Ninguna) return;
        if (!ImprimirPedido(AnoPedido, CodigoPedido, m.Modelo, copias, valorado, salida, mail, asunto, mensaje))
            ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el pedido"),
                               QStringLiteral("El modelo de impreso %1 no está disponible para pedidos").arg(m.Modelo));
    };
    if (m.Directo) {
        imprimir(report::Salida::Impresora, QString(), QString(), QString());
        return;
    }
    TFormularioDocumentos_2015 d;
    const report::Salida salida = ElegirSalida(d, copias);
    imprimir(salida, d.Mail, d.Asunto, d.Mensaje);
}

void TF17::NecesidadesPantalla() {
    if (SalidaSinGrabar()) {
        SalidaNecesidades(Ano->Valor().toInt(), Codigo->Valor().toInt());
        return;
    }
    // Works as Listado does for F5: Barra1OtrosProcesos queues SalidaNecesidades while the flag is
    // up.
    LisNecesidad = true;
    Barra1->Grabacion();
    LisNecesidad = false;
}

void TF17::SalidaNecesidades(int AnoPedido, int CodigoPedido) {
    TFormularioDocumentos_2015 d;
    d.NoMail = true;
    d.NoCopias = true;
    if (DialogoSalida) DialogoSalida(d);
    else d.Execute();
    // Type 0 means that no output was chosen, so the report is not even built.
    if (d.TipoSalida == 0) return;
    if (!InformeNecesidades(AnoPedido, CodigoPedido, report::SalidaDocumento(d.TipoSalida)))
        ui::Avisos().Aviso(QStringLiteral("El pedido no está grabado"), QString());
}

void TF17::BusquedaPedidosExit() {
    const int elegido = BusquedaPedidos->Valor().toInt();
    if (elegido == 0) return;
    // The search gives only a number, while orders are keyed by year and number. The year must
    // therefore be filled in before SalidaCampoClave reads the order.
    if (Ano->Valor().toInt() == 0) Ano->SetValor(QDate::currentDate().year());
    Codigo->SetValor(elegido);
    Barra1->SalidaCampoClave(2, Codigo);
}

void TF17::IrAPedido(bool Siguiente) {
    if (LeerDocumentoVecino(Siguiente, Barra1->HayModificacion || Barra2->HayModificacion)) InicializarPedido();
}

void TF17::CargarEDI() {
    Cliente->setFocus();
    if ((Barra1->HayModificacion || Barra2->HayModificacion) &&
        !ui::Avisos().Confirmar(QStringLiteral("El registro se ha modificado y no ha realizar la grabación"),
                                QStringLiteral("¿Confirma continuar con el proceso de importación?"), false))
        return;
    // From here on the order that was on screen is gone, even if one of the checks below ends the
    // import. That is why the question about unsaved changes comes before it.
    Barra1->NuevoMaestro();
    NomFicheroEDI.clear();
    RutaFicheroEDI.clear();
    RutaFicheroEDiImportado.clear();
    // The zero also covers a parameter record that cannot be read: the import then stops at the
    // provider warning instead of going on with values from an earlier run.
    EmpresaServiciosEdi = 0;
    if (LeerRegistro1(16, 1)) {
        RutaFicheroEDI = TextoLeido(16, "RUTPED");
        RutaFicheroEDiImportado = TextoLeido(16, "RPIMP");
        EmpresaServiciosEdi = EnteroLeido(16, "PROEDI");
    }
    if (EmpresaServiciosEdi == 0) {
        ui::Avisos().Aviso(QStringLiteral("No se ha configurado el Proveedor de Servicios EDI"),
                           QStringLiteral("Revise los parametros"));
        return;
    }
    bool existe = false;
    try {
        existe = !RutaFicheroEDiImportado.isEmpty() && os::ExisteRuta(RutaFicheroEDiImportado);
    } catch (const std::exception&) {
        // A path that cannot be examined counts as missing, so the user gets the warning below
        // rather than an exception.
        existe = false;
    }
    if (!existe) {
        ui::Avisos().Aviso(QStringLiteral("la ruta para los pedidos importado no existe"),
                           QStringLiteral("Revise los parametros"));
        return;
    }
    QString carpeta;
    try {
        if (!RutaFicheroEDI.isEmpty()) carpeta = os::RutaReal(RutaFicheroEDI);
    } catch (const std::exception&) {
        // Unlike the folder for imported files, this one is optional: with an empty path the
        // dialog just opens in the working directory.
        carpeta.clear();
    }
    const QString elegido = DialogoFicheroEDI
                                ? DialogoFicheroEDI(carpeta)
                                : QFileDialog::getOpenFileName(this, QString(), carpeta,
                                                               QStringLiteral("Ficheros Planos EDI (*.PLA *.pla)"),
                                                               nullptr, QFileDialog::DontUseNativeDialog);
    if (elegido.isEmpty()) return;
    NomFicheroEDI = elegido;
    if (QFileInfo::exists(elegido)) CargarPedidoEDI(*this, elegido);
    // The form takes the keys back from the dialog and the progress window.
    if (QWidget* w = window()) w->activateWindow();
    Barra2->NuevoDetalle(true);
}

void TF17::ServidoManual13() {
    // Three cases. Without the mark and in a state other than 3, the order can become served (mark
    // "*", state 3). With the mark it can go back to pending (no mark, state 1). State 3 without
    // the mark was not set by hand, and the function does nothing. The change stays on screen
    // until the order is saved.
    const bool marcado = ServidoManual->Text().trimmed() == QLatin1String("*");
    if (!marcado && Estado->Valor().toInt() != 3) {
        if (ui::Avisos().Confirmar(QStringLiteral("Confirma Poner en estado Servido el Pedido"), QString(), true)) {
            ServidoManual->SetValor(QStringLiteral("*"));
            Estado->SetValor(3);
            Barra1->HayModificacion = true;
        }
    } else if (marcado) {
        if (ui::Avisos().Confirmar(QStringLiteral("Confirma Poner en estado Pendiente el Pedido"), QString(), false)) {
            ServidoManual->SetValor(QString());
            Estado->SetValor(1);
            Barra1->HayModificacion = true;
        }
    }
}

}  // namespace vkt
