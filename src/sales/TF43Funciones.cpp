// TF43: the functions of the quotation's bar: print the quotation, plain or
// with the article photos, the quotation search, previous and next
// quotation, and the article list key.
#include <QApplication>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "sales/AyudasVenta.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF16Comun.h"
#include "sales/TF43.h"

namespace vkt {

using f16::EnteroLeido;
using f16::TextoLeido;

namespace {

// Model of the photo print.
constexpr int kModeloFoto = 112;

}  // namespace

void TF43::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    // 3, the new quotation, is the bar's own (it asks before losing changes).
    case 5: ImprimirPresupuestoPantalla(false); break;
    case 6:
        if ((Barra1->HayModificacion || Barra2->HayModificacion || Barra3->HayModificacion) &&
            !ui::Avisos().Confirmar(QStringLiteral("El registro se ha modificado pero no se ha realizado la grabación"),
                                    QStringLiteral("Desea Continuar"), false))
            return;
        BusquedaPresupuestos->SetValor(0);
        BusquedaPresupuestos->ClickenBoton();
        BusquedaPresupuestosExit();
        break;
    case 7: ImprimirPresupuestoPantalla(true); break;
    case 9: IrAPresupuesto(false); break;
    case 11: IrAPresupuesto(true); break;
    case 12:
        AbrirConsultaDesde(ProductoAux, static_cast<TEntradaConsulta*>(Producto));
        break;
    default: break;
    }
}

void TF43::ImprimirPresupuestoPantalla(bool Foto) {
    const ModeloDocumento m = ModeloDocumentoEnUso(tdPresupuesto, ModeloImpreso->Valor().toInt());
    if (!m.Falta.isEmpty()) {
        ui::Avisos().Aviso(m.Falta, QString());
        return;
    }
    // An accepted or rejected quotation prints as stored; any other is saved
    // first, so that what is printed is what is stored. The print follows the
    // commit of a save that went through.
    if (!Barra1->Insertar && FechaAceptado->Valor().toInt() != 0) {
        SalidaPresupuesto(Ano->Valor().toInt(), Codigo->Valor().toInt(), Foto);
        return;
    }
    (Foto ? ListadoFoto : Listado) = true;
    Barra1->Grabacion();
    Listado = ListadoFoto = false;
}

void TF43::SalidaPresupuesto(int AnoPresupuesto, int CodigoPresupuesto, bool Foto) {
    Mail.clear();
    Asunto = QStringLiteral("Presupuesto - ") + QString::number(AnoPresupuesto) + u'/' + QString::number(CodigoPresupuesto);
    int cliente = 0, modeloSerie = 0, sinIVA = 0;
    if (LeerRegistro2(40, AnoPresupuesto, CodigoPresupuesto)) {
        cliente = EnteroLeido(40, "CLI");
        modeloSerie = EnteroLeido(40, "MODIMP");
        sinIVA = TextoLeido(40, "SINIVA") == QLatin1String("*") ? 1 : 0;
    }
    const ModeloDocumento m = ModeloDocumentoEnUso(tdPresupuesto, modeloSerie);
    if (!m.Falta.isEmpty()) {
        ui::Avisos().Aviso(m.Falta, QString());
        return;
    }
    int copias = m.Copias;
    if (cliente != 0 && LeerRegistro1(10, cliente)) {
        Mail = TextoLeido(10, "MAIL");
        if (const int c = EnteroLeido(10, "COPPRE"); c != 0) copias = c;
    }
    const auto imprimir = [&](bool ConFotos, report::Salida salida, const QString& mail, const QString& asunto,
                              const QString& mensaje) {
        if (salida == report::Salida::Ninguna) return;
        const auto proceso = ConFotos ? ImprimirPresupuestoFoto : ImprimirPresupuesto;
        if (!proceso(AnoPresupuesto, CodigoPresupuesto, m.Modelo, copias, sinIVA, salida, mail, asunto, mensaje))
            ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el presupuesto"),
                               QStringLiteral("El modelo de impreso %1 no está disponible para presupuestos").arg(m.Modelo));
    };
    if (m.Directo) {
        // To the printer; the photo print only where its model is in use,
        // whether the quotation was saved first or not.
        imprimir(Foto && m.Modelo == kModeloFoto, report::Salida::Impresora, QString(), QString(), QString());
        return;
    }
    TFormularioDocumentos_2015 d;
    const report::Salida salida = ElegirSalida(d, copias);
    imprimir(Foto, salida, d.Mail, d.Asunto, d.Mensaje);
}

void TF43::BusquedaPresupuestosExit() {
    const int elegido = BusquedaPresupuestos->Valor().toInt();
    if (elegido == 0) return;
    Codigo->SetValor(elegido);
    Barra1->SalidaCampoClave(2, Codigo);
}

void TF43::IrAPresupuesto(bool Siguiente) {
    // With none there the same quotation is read again.
    if (LeerDocumentoVecino(Siguiente, Barra1->HayModificacion || Barra2->HayModificacion || Barra3->HayModificacion))
        InicializarPresupuesto();
}

}  // namespace vkt
