// The rules of the customer's own fields while they are typed, and the
// buttons of the general pages (e-mail, SEPA mandate, personal tariff, FACe).
#include <QDialog>
#include <QPushButton>
#include <QUrl>

#include "controls/EntradaConsulta.h"
#include "controls/Iban.h"
#include "controls/Memoria.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "data/Poblaciones.h"
#include "masters/TF10.h"
#include "platform/db/DataSet.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ServiciosReglas.h"
#include "platform/os/Procesos.h"

namespace vkt {

namespace {

// The fields of each address group, by the Tag of its postal code.
struct GrupoDireccion {
    // Names of entries in Controles, not values. Pais is null for the groups that have no country
    // field, so it must not be used without checking the group.
    const char *Postal, *Poblacion, *Provincia, *Pais;
};
// The empty first element makes the index equal to the group number, 1 to 5. Code that loops over
// the groups starts at 1, because element 0 holds null names.
const GrupoDireccion kGrupos[] = {
    {},
    {"Postal", "Poblacion", "Provincia", "Pais"},
    {"PostalEnvio", "PoblacionEnvio", "ProvinciaEnvio", nullptr},
    {"PostalCobro", "PoblacionCobro", "ProvinciaCobro", nullptr},
    {"DireccionPostal", "DireccionPoblacion", "DireccionProvincia", nullptr},
    {"CentroPostal", "CentroPoblacion", "CentroProvincia", "CentroPais"},
};

// The address of the public-administration portal that lists the
// administrative centres.
const char* const kPaginaFace = "https://face.gob.es/es/directorio/administraciones";

// Shows a form of the table of forms modally; nothing when it is not registered.
void AbrirModal(QWidget* w) {
    if (!w) return;
    // The window deletes itself when it is closed, so nobody may keep or use w after this call.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* d = dynamic_cast<QDialog*>(w)) {
        d->exec();
        return;
    }
    // A widget that is not a dialog has no exec. Qt::Window turns it into a window of its own
    // instead of a child drawn inside its parent, and the modality has to be set before show to
    // take effect. Unlike the dialog branch, this one returns at once, while the window is still
    // open.
    w->setWindowFlag(Qt::Window);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
}

}  // namespace

// Connects the bar and the fields with the methods below. The handlers capture this, and through
// the map they reach the fields by name, so it has to run once the bar and Controles exist.
void TF10::EnlazarReglas() {
    Barra1->OnCuaderno = [this](QObject* s, unsigned char pagina) { Barra1Cuaderno(s, pagina); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnNuevo = [this](QObject*) { Barra1Nuevo(); };
    // After a save or a delete the current filter is applied again, so the list reflects the
    // change without losing the user's choice.
    Barra1->OnDespuesdeGrabar = [this](QObject*) { FiltrarActivos(filtro); };
    Barra1->OnDespuesdeBorrar = [this](QObject*) { FiltrarActivos(filtro); };
    Barra1->OnFuncion = [this](QObject*, unsigned char funcion) {
        if (funcion == 6) {
            // The card is printed once the save has been committed, so that
            // it shows what was written; a refused save prints nothing.
            const int codigo = Controles["Codigo"]->Ve();
            // Listado is raised just for the duration of the save, so that code run by it can tell
            // a save made for printing from an ordinary one. The code was read beforehand because
            // the printing and the rereading below must not depend on what the save leaves in the
            // field.
            Listado = true;
            const bool grabado = Barra1->Grabacion();
            Listado = false;
            if (!grabado) return;
            ImprimirFicha(NumeroFormulario, codigo);
            LeerCliente(codigo);
        } else if (funcion == 12) {
            // A search by name: the code lookup's list, then the customer chosen.
            QWidget* foco = focusWidget();
            // The focus is usually held by an inner widget of the entry, so the test asks whether
            // the entry contains it rather than comparing pointers. With the focus anywhere but in
            // the two names the key does nothing.
            const bool enNombre = foco && (Controles["Nombre"]->isAncestorOf(foco) ||
                                           Controles["NombreComercial"]->isAncestorOf(foco));
            if (!enNombre) return;
            // The customer chosen is read as a code typed in Codigo.
            if (auto* c = dynamic_cast<TEntradaConsulta*>(Controles["Codigo"])) c->ClickenBoton();
        }
    };
    Controles["NIF"]->OnSalidaconCambio = [this](QObject*) { NIFSalidaconCambio(); };
    Controles["CuentaBancaria"]->OnSalidaconCambio = [this](QObject*) { CuentaBancariaSalidaconCambio(); };
    Controles["Nombre"]->OnSalidaconCambio = [this](QObject*) { NombreSalidaconCambio(); };
    for (int g = 1; g <= 5; ++g) {
        // g is captured by value: each handler keeps its own group number after the loop has moved
        // on.
        Controles[kGrupos[g].Postal]->OnSalidaconCambio = [this, g](QObject*) { CPostalSalidaconCambio(g); };
        Controles[kGrupos[g].Poblacion]->OnSalidaconCambio = [this, g](QObject*) { PoblacionSalidaconCambio(g); };
    }
    Controles["TipoPersona"]->OnSalidaconCambio = [this](QObject*) { TipoPersonaSalidaconCambio(); };
    Controles["TipoResidencia"]->OnSalidaconCambio = [this](QObject*) { TipoResidenciaSalidaconCambio(); };
    // These two check boxes use OnChange, which reacts at once and not on leaving the field. It
    // can also fire while a record is being loaded, hence the EstaLeyendo test in both handlers.
    Controles["Facturae"]->OnChange = [this](QObject*) { FacturaeChange(); };
    Controles["Administracionpublica"]->OnChange = [this](QObject*) { AdministracionpublicaChange(); };
    Controles["Riesgo"]->OnSalidaconCambio = [this](QObject*) { ImporteRiesgoSalidaconCambio(); };
    Controles["InicioRiesgo"]->OnSalidaconCambio = [this](QObject*) { FechasRiesgoSalidaconCambio(true); };
    Controles["FinalRiesgo"]->OnSalidaconCambio = [this](QObject*) { FechasRiesgoSalidaconCambio(false); };
    for (const char* n : {"Fijo1", "Fijo2", "Fijo3"}) {
        TEntrada* e = Controles[n];
        e->OnSalidaconCambio = [this, e](QObject*) { FijoSalidaconCambio(e); };
    }
    for (const char* n : {"Representante", "Ruta", "Repartidor"})
        Controles[n]->OnSalidaconCambio = [this](QObject*) { RepresentanteSalidaconCambio(); };
    Controles["CuentaContable"]->OnSalidaconCambio = [this](QObject*) { CuentaContableSalidaconCambio(); };
}

void TF10::NombreSalidaconCambio() {
    // The trade name is copied from the name only while it is blank; one already typed is never
    // overwritten.
    if (Controles["NombreComercial"]->Text().trimmed().isEmpty())
        Controles["NombreComercial"]->SetText(Controles["Nombre"]->Text());
}

void TF10::NIFSalidaconCambio() {
    const QString nif = Controles["NIF"]->Text().trimmed();
    if (nif.isEmpty()) return;
    // The form's own code is passed along so that the customer being edited is not taken for its
    // own duplicate. The warning does not forbid anything: if the user declines, the number stays
    // and editing goes on. If the user accepts, the other customer replaces the one on screen.
    const std::optional<int> otro = OtroConMismoNIF(10, nif, Controles["Codigo"]->Ve());
    if (!otro) return;
    if (!Confirmar(QStringLiteral("Hay un cliente con el mismo N.I.F."), QString::fromUtf8("¿Desea acceder al cliente?"),
                   true))
        return;
    LeerCliente(*otro);
}

void TF10::CPostalSalidaconCambio(int Grupo) {
    const GrupoDireccion& g = kGrupos[Grupo];
    const int postal = Controles[g.Postal]->Ve();
    const auto [poblacion, provincia] = PoblacionProvincia(postal);
    // Town and province are replaced by whatever the lookup returns, even if something was typed
    // in them.
    Controles[g.Poblacion]->SetText(poblacion);
    Controles[g.Provincia]->SetText(provincia);
    // The main address gets "ES" only when its country is blank, so "FR" survives a change of
    // postal code; group 5 is always set to "ES". The group is tested first because g.Pais is null
    // in groups 2 to 4.
    if (Grupo == 1 && Controles[g.Pais]->Text().trimmed().isEmpty()) Controles[g.Pais]->SetText(QStringLiteral("ES"));
    if (Grupo == 5) Controles[g.Pais]->SetText(QStringLiteral("ES"));
}

void TF10::PoblacionSalidaconCambio(int Grupo) {
    const GrupoDireccion& g = kGrupos[Grupo];
    try {
        GrabarMunicipio(Controles[g.Postal]->Ve(), 0, Controles[g.Poblacion]->Text().trimmed());
    } catch (const db::ErrorBD& e) {
        // Remembering the town is a convenience: the customer keeps it anyway.
        MostrarAviso(QStringLiteral("No se ha podido guardar la población"), e.Mensaje());
    }
}

void TF10::TipoPersonaSalidaconCambio() {
    const int tipo = Controles["TipoPersona"]->Ve();
    // An unknown type leaves the name parts as they are. Of the known ones, 1 shows them, and 0
    // and 2 hide them; what was typed in them is not cleared.
    if (tipo != 0 && tipo != 1 && tipo != 2) return;
    for (const char* n : {"NombrePersona", "Apellido1", "Apellido2"}) Controles[n]->setVisible(tipo == 1);
}

void TF10::TipoResidenciaSalidaconCambio() {
    if (Controles["TipoResidencia"]->Ve() == 1) Controles["Pais"]->SetText(QStringLiteral("ES"));
}

void TF10::FacturaeChange() {
    if (Barra1->EstaLeyendo()) return;
    AplicarFacturae();
    // The page on screen is selected again once the settings that depend on the box have been
    // applied, going through the same method as a page change from the bar.
    Barra1Cuaderno(this, PaginaAnt);
}

void TF10::AdministracionpublicaChange() {
    if (Barra1->EstaLeyendo()) return;
    // The link is touched only while electronic invoicing is available and marked for this
    // customer; otherwise its visibility is left as it was.
    if (Modulos.Facturae && Controles["Facturae"]->Text() == "*")
        AccesoPaginaFace->setVisible(Controles["Administracionpublica"]->Text() == "*");
}

void TF10::AccesoPaginaFaceClick() {
    const QUrl pagina(QString::fromLatin1(kPaginaFace));
    // AbrirDireccion is a replaceable function shared with the suppliers form; when it is set, it
    // takes the place of the desktop's own way of opening an address.
    if (AbrirDireccion) AbrirDireccion(pagina);
    else os::AbrirEnEscritorio(pagina);
}

void TF10::ImporteRiesgoSalidaconCambio() {
    // Only the limit has changed, so the risk already used is taken from RiesgoUtilizado instead
    // of being worked out again.
    Controles["RiesgoDisponible"]->SetV(RiesgoDisponible(Controles["Riesgo"]->V(), RiesgoUtilizado));
}

void TF10::FechasRiesgoSalidaconCambio(bool Inicio) {
    TEntrada* ini = Controles["InicioRiesgo"];
    TEntrada* fin = Controles["FinalRiesgo"];
    // The order is judged only when both dates are filled, and equal dates are accepted. Inicio
    // says which field was just left, and that one is emptied: a start of 10 March typed against
    // an end of 1 March clears the start and keeps the end.
    if (!ini->Vf() || !fin->Vf() || ini->Vf() <= fin->Vf()) return;
    if (Inicio) {
        MostrarAviso(QString::fromUtf8("La fecha de concesión del riesgo no puede"),
                     QString::fromUtf8("se anterior a la finalización"));
        ini->SetVf(0);
        ini->Foco();
    } else {
        MostrarAviso(QString::fromUtf8("La fecha de finalización del riesgo no puede"),
                     QString::fromUtf8("se anterior a la Fecha de concesión"));
        fin->SetVf(0);
        fin->Foco();
    }
}

void TF10::FijoSalidaconCambio(TEntrada* Fijo) {
    const int dia = Fijo->Ve();
    // 0 is accepted and is also the value a wrong day is reset to. Typing 31 passes; 32 is warned
    // about, becomes 0 and the cursor returns to the field.
    if (dia >= 0 && dia <= 31) return;
    MostrarAviso(QStringLiteral("Vencimiento fijo incorrecto."), QStringLiteral("Deberá estar comprendido entre 0 y 31"));
    Fijo->SetVe(0);
    Fijo->Foco();
}

void TF10::RepresentanteSalidaconCambio() {
    const int rep = Controles["Representante"]->Ve();
    try {
        // LeerRegistro1 must come first: the commission is then taken from the record it has just
        // read. With no representative, or one that is not found, the commission already in the
        // form is kept.
        if (rep == 0 || !LeerRegistro1(21, rep)) return;
        QVariant comision;
        LeerCampoFichero(21, QStringLiteral("PORCOM"), comision);
        Controles["Comision"]->SetV(comision.toDouble());
    } catch (const db::ErrorBD& e) {
        // The commission stays as typed, and the user is told why.
        MostrarAviso(e.Mensaje(), QString());
    }
}

void TF10::CuentaContableSalidaconCambio() {
    const ServiciosReglasDef& s = ServiciosReglas();
    if (!s.DigitosContables || !s.CompletarCuenta) return;  // no accounting link
    TEntrada* cuenta = Controles["CuentaContable"];
    int digitos = 0;
    try {
        digitos = s.DigitosContables();
    } catch (const db::ErrorBD&) {
        MostrarAviso(QString::fromUtf8("No se ha indicado en contabilidad el nº de digitos contables,"),
                     QString::fromUtf8("la cuenta indicada no sera ajustada, deberá ajustarla manualmente"));
        return;
    }
    // Zero digits means there is no length to complete to, so the account is left as typed. The
    // number serves only for this test; the completing itself is done by the service.
    if (digitos == 0) return;
    try {
        cuenta->SetText(s.CompletarCuenta(cuenta->Text().trimmed()));
    } catch (const db::ErrorBD& e) {
        // The account stays as typed, and the user is told why.
        MostrarAviso(e.Mensaje(), QString());
    }
}

void TF10::EnlaceMailClick() { EnviarCorreoA(*Controles["email"], AbrirDireccion); }

void TF10::ImagenMandatoSEPAClick() { AbrirModal(CrearFormulario(FormularioMandatoSEPA, this)); }

int TF10::ClienteActual() const { return Controles["Codigo"]->Ve(); }
QString TF10::CorreoCliente() const { return Controles["email"]->Text().trimmed(); }
bool TF10::GrabarCliente() { return Barra1->Grabacion(); }

void TF10::ImagenAccesoTarifaPersonalizadaClick() {
    // A customer still being inserted has no saved record for a personal tariff to belong to, so
    // the user is asked to save first.
    if (Barra1->Insertar) {
        MostrarAviso(QStringLiteral("Debe grabar el registro antes de poder"),
                     QStringLiteral("acceder a la tarifa personal del cliente"));
        Controles["NTarifa"]->Foco();
        return;
    }
    // The code is kept before saving so that the same customer can be read back afterwards. The
    // tariff window opens on the saved customer, and a refused save stops here with the form as it
    // was.
    const int codigo = Controles["Codigo"]->Ve();
    if (!Barra1->Grabacion()) return;
    LeerCliente(codigo);
    if (CrearTarifaPersonal) AbrirModal(CrearTarifaPersonal(this));
}

// The customer's bank account is checked as an IBAN field checks it: a
// refused one (wrong length, wrong check digits not kept) is emptied and
// the cursor stays in it.
void TF10::CuentaBancariaSalidaconCambio() {
    TEntrada* e = Controles["CuentaBancaria"];
    if (Barra1->EstaLeyendo()) return;
    // The filtered, upper-case text is used only for the check. An accepted account stays in the
    // field exactly as typed, and a blank one is accepted without checking.
    const QString cuenta = FiltrarCaracteres(e->Text(), 2, 34).trimmed().toUpper();
    if (cuenta.isEmpty() || TIban::Revisar(cuenta, false).Aceptada) return;
    e->SetText(QString());
    e->Foco();
}

}  // namespace vkt
