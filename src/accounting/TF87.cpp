/*
 * Creates accounting sub-accounts out of customer and supplier records. Showing the form runs
 * FormActivate, which fixes the chart and may have the form closed again. F1 then checks the
 * user's right, empties Omitidas and runs the ticked transfers, both through Traspasar. A refused
 * account is added to Omitidas and the loop goes on, while a database error anywhere else ends the
 * run.
 */
#include "accounting/TF87.h"

#include <QGroupBox>
#include <QTimer>

#include "accounting/CuentasContables.h"
#include "accounting/FormularioContabilizacion.h"
#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "data/Consultas.h"
#include "recordbar/BarraFunciones.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Derechos.h"
#include "recordbar/Dialogos.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {
const BotonesBarra kBotones87{0, 0, 0, 0, {{1, "Proceso", "Comenzar Traspaso"}}};

// A field that leaves v unset reads as empty text, since an invalid QVariant converts to an empty
// string.
QString TextoCampo(const db::TDataSet& d, const char* campo) {
    QVariant v;
    ValorCampoDataSet(d, QString::fromLatin1(campo), v);
    return v.toString().trimmed();
}
}  // namespace

const std::vector<CampoFormulario>& TF87::Campos() {
    using C = CampoFormulario;
    static const std::vector<C> t{
        // Inside the group "Datos a Traspasar", by their own points.
        C{"Clientes", "", 0, -2, TeCheck, Texto, 1, "Traspasar Cuentas de Clientes"}.EnPunto(16, 22, 20, 200),
        C{"Proveedores", "", 0, -2, TeCheck, Texto, 1, "Traspasar Cuentas de Proveedores"}.EnPunto(16, 47, 20, 200),
        C{"PlanContable", "", 0, -1, TeOpciones, Entero, 0, "Plan Contable"}.Con(McOculto),
    };
    return t;
}

TF87::TF87(QWidget* Propietario) : TFormulario(Propietario) {
    setObjectName(QStringLiteral("F87"));
    setWindowTitle(QStringLiteral("Traspaso de Clientes y Proveedores"));
    setFixedSize(330, 130);
    Barra1 = CrearBarraFunciones(this, 330, 3, kBotones87);
    auto* datos = new QGroupBox(QStringLiteral("Datos a Traspasar"), this);
    datos->setObjectName(QStringLiteral("Datos"));
    datos->setFixedSize(318, 80);
    ApilarFilas(this, {{0, {Barra1}}, {5, {datos}, 6}});
    Controles = CrearCampos(this, nullptr, Campos(), {datos});
    Clientes = Controles["Clientes"];
    Proveedores = Controles["Proveedores"];
    PlanContable = Controles["PlanContable"];
    PlanContable->SetItems({QStringLiteral("Plan de Cuentas 1990"), QStringLiteral("Plan de Cuentas 2008")});
    Barra1->CampoFoco = Clientes;
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
}

void TF87::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // PrimerPaso turns true once FormActivate gets past its NuevoEnlace test; from then on,
    // showing the form again skips the start checks.
    if (PrimerPaso) return;
    // The close waits for the event loop, so the form is not closed inside its own show event.
    // With the form as context, the timer is dropped if the form is destroyed first.
    if (!FormActivate()) QTimer::singleShot(0, this, [this] { close(); });
}

bool TF87::FormActivate() {
    // Value 2 is the second item, the 2008 chart. The control is hidden, so this line makes the
    // choice, and F1 later finds Ve() != 1.
    PlanContable->SetValor(2);
    if (ParametrosActual().NuevoEnlace) {
        ui::Avisos().Aviso(QString::fromUtf8("Se han cambiado los datos de parámentros."),
                           QString::fromUtf8("Debera antes Cerrar y volver a abrir la aplicación"));
        return false;
    }
    PrimerPaso = true;
    return ContabilidadDisponible("Deberá indicar en parametros de contabilidad el Nº de digitos");
}

void TF87::Barra1Funcion(int Funcion) {
    if (Funcion != 1) return;
    // The chart's sub-account files it writes: the user's save right first.
    const bool plan2008 = PlanContable->Ve() != 1;
    // Set just before ConDerecho because the files to check depend on the chart: with value 2 they
    // are 8411, 8412, 8413 and 8415. The flag is captured by value, so the function stays usable
    // after this method returns.
    Barra1->FicherosDerechos = [plan2008] {
        return plan2008 ? std::vector<int>{8411, 8412, 8413, 8415} : std::vector<int>{8001, 8002, 8003, 8005};
    };
    if (!Barra1->ConDerecho(OperacionDerecho::Grabar)) return;
    // Emptied only once the right is granted, so a refused F1 leaves the previous run's list in
    // place.
    Omitidas.clear();
    try {
        // A ticked box reads as "*". Customers go first, and a database error that escapes their
        // transfer also keeps the suppliers from running.
        if (Clientes->Text() == QLatin1String("*")) TraspasarClientes();
        if (Proveedores->Text() == QLatin1String("*")) TraspasarProveedores();
    } catch (const db::ErrorBD& e) {
        // The exception skipped the CerrarMensaje at the end of Traspasar, so the progress message
        // is closed here before the warning is shown.
        CerrarMensaje();
        ui::Avisos().Aviso(e.Mensaje(), QString());
        return;
    }
    if (!Omitidas.isEmpty())
        ui::Avisos().Aviso(QStringLiteral("No se han traspasado estas cuentas"), Omitidas.join(QLatin1Char('\n')));
}

void TF87::TraspasarClientes() {
    Traspasar(10, 430, ctCliente, QStringLiteral("Creando Cuentas de Clientes"), QStringLiteral("Cliente"));
}

void TF87::TraspasarProveedores() {
    Traspasar(11, 400, ctProveedor, QStringLiteral("Creando Cuentas de Proveedores"), QStringLiteral("Proveedor"));
}

// Walks the file in COD order and writes one sub-account per accepted record. The digit count is
// read before the message opens and holds for the whole run.
void TF87::Traspasar(int Fichero, int Cuenta, TiposdeCuentas Tipo, const QString& Mensaje, const QString& Nombre) {
    const int digitos = DigitosContables();
    const bool plan2008 = PlanContable->Ve() != 1;
    AbrirMensaje(Mensaje, false);
    auto d = AbrirConsultaFichero(Fichero, QStringLiteral("COD"), QStringLiteral("COD,NOM,CTA,NIF,DIR,POS,POB,PRO,TEL,NOMCOM"),
                                  QString());
    for (; d && !d->Eof(); d->Next()) {
        const QString codigo = TextoCampo(*d, "COD");
        ActualizarMensaje(codigo + QLatin1Char(' ') + TextoCampo(*d, "NOM"));
        // A fresh record for each party, so nothing from the previous one carries over.
        RegistroCuenta r;
        InicializarRegistroCuenta(r);
        const QString cta = TextoCampo(*d, "CTA");
        // An empty account or "0" means the party has none of its own, and one is formed from the
        // group and the code: customer 12 with Cuenta 430 is checked as "43012".
        const bool propia = !cta.isEmpty() && cta != QLatin1String("0");
        // A rest longer than the digits would land on another party's
        // sub-account: that one is skipped and named.
        const QString corta = propia ? cta : QString::number(Cuenta) + codigo;
        try {
            if (propia) {
                r.NCuenta = CuentaComprobada(cta, digitos);
            } else {
                // Checked here so that it is named and skipped like any other.
                CuentaComprobada(corta, digitos);
                // The checked text is not kept; group and number are handed over separately, 430
                // and 12 in that example, whereas a party's own account travels in NCuenta.
                r.Cuenta = Cuenta;
                r.Numero = codigo.toInt();
            }
        } catch (const db::ErrorBD& e) {
            // Caught inside the loop so that one bad account does not stop the rest; continue
            // still runs d->Next().
            Omitidas << Nombre + QLatin1Char(' ') + codigo + QStringLiteral(": ") + e.Mensaje();
            continue;
        }
        r.Nombre = TextoCampo(*d, "NOM");
        r.Nif = TextoCampo(*d, "NIF");
        r.Comercial = TextoCampo(*d, "NOMCOM");
        r.Direccion = TextoCampo(*d, "DIR");
        // Stored as a number: "08001" becomes 8001, and text that is not a number becomes 0.
        r.Postal = TextoCampo(*d, "POS").toInt();
        r.Poblacion = TextoCampo(*d, "POB");
        r.Provincia = TextoCampo(*d, "PRO");
        r.Telefono = TextoCampo(*d, "TEL");
        r.Tipo = Tipo;
        r.NoRegrabar = false;
        // Outside the inner try: a database error thrown here is not listed as an omission but
        // goes up to Barra1Funcion and ends the run.
        CrearSubcuenta(false, plan2008, r);
    }
    CerrarConsulta(d);
    CerrarMensaje();
}

}  // namespace vkt
