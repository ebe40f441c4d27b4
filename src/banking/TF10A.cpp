/*
 * Asks for a credit account and, when models go by series, a print model, then produces the SEPA
 * mandate of the customer open in the calling window. Each bar function picks an output and runs
 * Barra1Funcion, which checks the inputs before it touches the customer. It then saves the
 * customer, fills and prints the mandate by code, and has the window read the customer again. A
 * failed check leaves the form open for correction; otherwise it closes.
 */
#include "banking/TF10A.h"

#include "app/Aplicacion.h"
#include "banking/MandatoCliente.h"
#include "controls/Entrada.h"
#include "data/TablasFichero.h"
#include "masters/ClienteEnPantalla.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
// After the record bar: its name CondicionClave is a type there.
#include "einvoice/FilasFichero.h"

namespace vkt {

namespace {

const BotonesBarra kBotonesMandato{0, 0, 0, 0,
                                   {{1, "Listado", "Imprimir mandato"},
                                    {2, "BAR23", "Generar mandato en formato PDF"},
                                    {3, "BAR25", "Enviar mandato por E-Mail"}}};

}  // namespace

const std::vector<CampoFormulario>& TF10A::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        C{"Cuenta", "", 0, -1, TeEdit, Entero, 4, "Cuenta de Abono", 0, false, {7, "NOM", "COD,NOM,SUF,IBAN"}}
            .EnPunto(8, 8, 0, 110)
            .ConSalida(220),
        C{"ModeloImpreso", "", 0, -1, TeEdit, Entero, 4, "Modelo impreso", 0, false, {124, "DES", "COD,DES"}}
            .EnPunto(8, 33, 0, 110)
            .ConSalida(220),
    };
    return t;
}

TF10A::TF10A(ClienteEnPantalla* Clientes_, QWidget* padre) : TFormulario(padre), Clientes(Clientes_) {
    setObjectName(QStringLiteral("F10A"));
    setWindowTitle(QStringLiteral("Generar Mandato SEPA CORE"));
    // The model field takes part only when print models go by series. Without them the window is
    // 25 pixels lower and Barra1Funcion does not ask for a model.
    const bool porSerie = ParametrosActual().SIImpresoPorSerie;
    setFixedSize(460, porSerie ? 150 : 125);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->Botones = LineasBotones(kBotonesMandato);
    Barra1->SetConstruir(true);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setFixedHeight(80);
    ApilarFilas(this, {{0, {Barra1}}, {1, {panel}}});
    Controles = CrearCampos(panel, nullptr, Campos());
    Controles.Exigir({"Cuenta", "ModeloImpreso"});
    // The field is hidden and not left out of Campos, because Barra1Funcion reads its value in
    // both cases.
    if (!porSerie) {
        Controles["ModeloImpreso"]->hide();
        panel->setFocusPolicy(Qt::TabFocus);
    }
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
}

void TF10A::Barra1Funcion(int Funcion) {
    if (Funcion < 1 || Funcion > 3 || !Clientes) return;
    // The bar's three functions are the mandate's outputs: printer, PDF, e-mail.
    const report::Salida salida = report::SalidaMandato(Funcion);
    const auto aviso = [](const QString& t) { ui::Avisos().Aviso(t, QString()); };
    const int modelo = Controles["ModeloImpreso"]->Ve();
    if (ParametrosActual().SIImpresoPorSerie && modelo == 0) {
        aviso(QString::fromUtf8("Deberá Indicar el modelo de impreso"));
        return;
    }
    // Checked before the customer is saved, so a mail without an address changes nothing.
    if (salida == report::Salida::Correo && Clientes->CorreoCliente().isEmpty()) {
        aviso(QStringLiteral("El cliente no tiene indicado direccion de E-mail"));
        return;
    }
    const int cuenta = Controles["Cuenta"]->Ve();
    try {
        ValoresFila b;
        if (!LeerFila(AbrirTablaFichero(7), {"SUF"}, {"COD"}, {cuenta}, b)) {
            aviso(QString::fromUtf8("Deberá Indicar la Cuenta de Cargo"));
            return;
        }
        // A suffix that reads as 0, such as "000", is a question and not a refusal; a "no" leaves
        // the form open with nothing saved.
        if (EnteroDe(b.value("SUF")) == 0 &&
            !ui::Avisos().Confirmar(QStringLiteral("La cuenta de Cargo Indicada no tiene Sufijo o es 000"),
                                    QString::fromUtf8("¿Desea Continuar?"), true))
            return;
        // The code is noted before the save and used for both the mandate and the re-read, so all
        // three steps concern the same customer. A save that returns false prints nothing.
        const int cliente = Clientes->ClienteActual();
        if (Clientes->GrabarCliente()) {
            ImprimirMandatoSEPA(salida, LlenarMandato(cliente, cuenta, modelo));
            Clientes->LeerCliente(cliente);
        }
    } catch (const db::ErrorBD& e) {
        aviso(e.Mensaje());
    }
    close();
}

void RegistrarMandatoSEPA() {
    RegistrarFormulario(kFormularioMandatoSEPA, [](QWidget* propietario) -> QWidget* {
        // An owner that is not a customer window gives a null Clientes, and Barra1Funcion then
        // does nothing.
        return new TF10A(dynamic_cast<ClienteEnPantalla*>(propietario), propietario);
    });
}

}  // namespace vkt
