#include "banking/TF10A.h"

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "data/TablasFichero.h"
#include "masters/ClienteEnPantalla.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/FilasVentana.h"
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
    if (!porSerie) {
        Controles["ModeloImpreso"]->hide();
        panel->setFocusPolicy(Qt::TabFocus);
    }
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
}

RMandatoImpresionSEPACORE TF10A::LlenarMandato(int Cliente, int Cuenta, int ModeloImpreso) {
    RMandatoImpresionSEPACORE m;
    ValoresFila c, e, b;
    LeerFila(AbrirTablaFichero(10), {"NOM", "DIR", "POS", "POB", "PRO", "SWIFT", "CCC", "MAIL"}, {"COD"}, {Cliente}, c);
    LeerFila(AbrirTablaFichero(16), {"NIF", "NOM", "DIR", "POS", "POB", "PRO", "PAIS"}, {"COD"}, {1}, e);
    LeerFila(AbrirTablaFichero(7), {"SUF"}, {"COD"}, {Cuenta}, b);
    m.ReferenciaMandato = QString::number(Cliente).rightJustified(12, u'0');
    m.NifAcreedor = TextoDe(e.value("NIF"));
    m.SufijoAcreedor = QString::number(EnteroDe(b.value("SUF"))).rightJustified(3, u'0');
    m.NombreAcreedor = TextoDe(e.value("NOM"));
    m.DireccionAcreedor = TextoDe(e.value("DIR"));
    m.PostalAcreedor = EnteroDe(e.value("POS"));
    m.PoblacionAcreedor = TextoDe(e.value("POB"));
    m.ProvinciaAcreedor = TextoDe(e.value("PRO"));
    m.PaisAcreedor = TextoDe(e.value("PAIS"));
    m.Cliente = Cliente;
    m.NombreDeudor = TextoDe(c.value("NOM"));
    m.DireccionDeudor = TextoDe(c.value("DIR"));
    m.PostalDeudor = EnteroDe(c.value("POS"));
    m.PoblacionDeudor = TextoDe(c.value("POB"));
    m.ProvinciaDeudor = TextoDe(c.value("PRO"));
    m.BIC = TextoDe(c.value("SWIFT"));
    m.IBAN = TextoDe(c.value("CCC"));
    m.ModeloImpreso = ModeloImpreso;
    m.Email = TextoDe(c.value("MAIL"));
    return m;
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
        if (EnteroDe(b.value("SUF")) == 0 &&
            !ui::Avisos().Confirmar(QStringLiteral("La cuenta de Cargo Indicada no tiene Sufijo o es 000"),
                                    QString::fromUtf8("¿Desea Continuar?"), true))
            return;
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
        return new TF10A(dynamic_cast<ClienteEnPantalla*>(propietario), propietario);
    });
}

}  // namespace vkt
