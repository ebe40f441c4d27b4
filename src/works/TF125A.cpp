/*
 * Asks for one customer code in a modal dialog and hands it back through ClienteElegido. Leaving
 * the field with a changed code checks whether that customer is inactive and lets the user drop
 * it. Accepting copies the code and closes the dialog, and the caller reads the result once exec()
 * returns.
 */
#include "works/TF125A.h"

#include "recordbar/Barra.h"

#include "controls/EntradaConsulta.h"
#include "data/TablasFichero.h"
#include "einvoice/FilasFichero.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "app/Aplicacion.h"

namespace vkt {

namespace {
using C = CampoFormulario;
const BotonesBarra kBotones{0, 0, 0, 0, {{1, "Proceso", "Generar Factura"}}};
}  // namespace

const std::vector<CampoFormulario>& TF125A::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Cliente", "", 0, -1, TeEdit, Entero, 8, "Cliente", 0, true, {10, "NOM", "COD,NOM,NOMCOM,NIF", true}}
            .EnPunto(10, 52, 70, 60)
            .ConSalida(250),
    };
    return t;
}

TF125A::TF125A(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("F125A"));
    setWindowTitle(QStringLiteral("Nuevo cliente"));
    setFixedSize(440, 100);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    ApilarFilas(this, {{0, {Barra1}}});
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->Fichero = 10;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotones);
    Barra1->SetConstruir(true);
    Controles = CrearCampos(this, nullptr, Campos());
    Cliente = Controles.Consulta("Cliente");
    Cliente->OnSalidaconCambio = [this](QObject*) { ClienteSalidaconCambio(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
}

TF125A::~TF125A() = default;

// Asks for confirmation when NOACT is "*"; a refusal clears the code and returns to the field. A
// code of 0 or without a record passes with no question.
void TF125A::ClienteSalidaconCambio() {
    const int c = Cliente->Valor().toInt();
    if (c == 0) return;
    // This runs from a field event, outside the bar handler of the calling window, so database
    // errors are caught here. The typed code then stays in the field.
    try {
        ValoresFila f;
        if (!LeerFila(AbrirTablaFichero(10), {"NOACT"}, {"COD"}, {c}, f)) return;
        if (TextoDe(f.value("NOACT")) != QLatin1String("*")) return;
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
        return;
    }
    if (Confirmar(QStringLiteral("El cliente seleccionado no se encuentra activo"),
                  QString::fromUtf8("¿Desea seleccionarlo de todos modos?"), false))
        return;
    Cliente->SetValor(0);
    Cliente->Foco();
}

void TF125A::Barra1Funcion(int Funcion) {
    // 27 is the Escape key code. ClienteElegido is not written on this path and stays 0, which the
    // caller takes as no choice.
    if (Funcion == 27) {
        reject();
        return;
    }
    if (Funcion != 1) return;
    if (Cliente->Valor().toInt() == 0) {
        MostrarAviso(QStringLiteral("Debera indicar el cliente"), QString());
        Cliente->Foco();
        return;
    }
    ClienteElegido = Cliente->Valor().toInt();
    accept();
}

}  // namespace vkt
