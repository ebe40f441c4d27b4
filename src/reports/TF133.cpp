/*
 * Describes the maintenance window of transport agencies as a data table and adds the behaviour a
 * table cannot express. DefinicionAgencias returns the description, which carries PrepararAgencias
 * as a callback for the form; that callback sets the grid columns and connects the postal code,
 * the town and the mail button. The button builds its URL with DireccionCorreoAgencia and passes
 * it to AbrirCorreoAgencia, or to the desktop if that hook is empty.
 */
#include "reports/TF133.h"

#include <QPushButton>
#include <QTabWidget>

#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "data/Poblaciones.h"
#include "platform/db/DataSet.h"
#include "platform/os/Procesos.h"
#include "platform/ui/Avisos.h"
#include "reporting/Informe.h"

namespace vkt {

// Empty unless someone assigns it. It is consulted at the moment of the click, so a replacement
// also takes effect in windows already open.
std::function<void(const QUrl&)> AbrirCorreoAgencia;

QUrl DireccionCorreoAgencia(const QString& Correo) {
    // The address is the URL's path, never text of a command.
    QUrl url;
    // setPath encodes what would otherwise end the path: a "?" typed in the address becomes %3F
    // and cannot open a query part with further mail fields.
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(Correo.trimmed());
    return url;
}

namespace {

constexpr int kFila = 23;

void PrepararAgencias(TFormularioTabla& f) {
    TTabla* t = f.Tabla1;
    // Cleared first so that only these four columns remain. Their widths add up to 727, which fits
    // the window width of 760 set below.
    t->Columns().clear();
    t->AnadirColumna(QStringLiteral("COD"), QString::fromUtf8("Código"), 62);
    t->AnadirColumna(QStringLiteral("NOM"), QStringLiteral("Nombre"), 305);
    t->AnadirColumna(QStringLiteral("TEL"), QString::fromUtf8("Teléfonos"), 198);
    t->AnadirColumna(QStringLiteral("EMAIL"), QStringLiteral("E-Mail"), 162);
    f.Informe1->Horizontal = true;
    f.Controles["Postal"]->Ceros = true;
    // A changed postal code overwrites town and province with what PoblacionProvincia gives for
    // it, including text typed earlier.
    f.Controles["Postal"]->OnSalidaconCambio = [&f](QObject*) {
        const auto [poblacion, provincia] = PoblacionProvincia(f.Controles["Postal"]->Ve());
        f.Controles["Poblacion"]->SetText(poblacion);
        f.Controles["Provincia"]->SetText(provincia);
    };
    f.Controles["Poblacion"]->OnSalidaconCambio = [&f](QObject*) {
        try {
            GrabarMunicipio(f.Controles["Postal"]->Ve(), 0, f.Controles["Poblacion"]->Text().trimmed());
        } catch (const db::ErrorBD& e) {
            // Remembering the town is a convenience: the agency keeps it anyway.
            ui::Avisos().Aviso(QStringLiteral("No se ha podido guardar la población"), e.Mensaje());
        }
    };
    // The address is read from the control when pressed, so one not yet saved can be used.
    QObject::connect(f.Controles.Boton("EnlaceMail"), &QPushButton::clicked, &f, [&f] {
        const QUrl url = DireccionCorreoAgencia(f.Controles["Email"]->Text());
        if (AbrirCorreoAgencia) AbrirCorreoAgencia(url);
        else os::AbrirEnEscritorio(url);
    });
    f.resize(760, f.height());
    // A height of 0 or less from AlturaVentana is ignored and the form keeps the one it had.
    if (const int h = AlturaVentana(1, 0); h > 0) f.resize(f.width(), h);
}

}  // namespace

const DefTablaPequena& DefinicionAgencias() {
    // Built once by the lambda and kept for the life of the program, so the returned reference
    // stays valid.
    static const DefTablaPequena t = [] {
        using C = CampoFormulario;
        DefTablaPequena d{
            133,
            "Introducción de agencias de transporte",
            111,
            {C{"Codigo", "COD", 1, 0, TeEdit, Entero, 6, "Código", 1, true},
             C{"Nombre", "NOM", 1, 0, TeEdit, Texto, 40, "Nombre", 0, true},
             C{"Direccion", "DIR", 1, 0, TeEdit, Texto, 50, "Dirección"},
             C{"Postal", "POS", 1, 0, TeEdit, Entero, 5, "C.Postal"},
             C{"Poblacion", "POB", 1, 0, TeEdit, Texto, 40, "Población"},
             C{"Provincia", "PRO", 1, 0, TeEdit, Texto, 40, "Provincia"},
             C{"Telefonos", "TEL", 1, 0, TeEdit, Texto, 40, "Telefonos"},
             C{"Fax", "FAX", 1, 0, TeEdit, Texto, 15, "Fax"},
             C{"Email", "EMAIL", 1, 0, TeEdit, Texto, 100, "Correo electronico"},
             C{"EnlaceMail", "", 0, 0, TeBoton, Texto, 0, "@"}.JuntoA("Email", 320, 0, 28),
             C{"Observaciones", "OBS", 1, -2, TeMemo, Texto, 0, ""}.EnPunto(8, 18, 330).ConAlto(8)},
            "Agencias de transporte",
            {"{1}1{4}COD{5}Código{7}1{9}2", "{1}1{4}NOM{5}Nombre{7}75{9}1", "{1}1{4}DIR{5}Dirección{7}550{9}1",
             "{1}1{4}POB{5}Población{7}850{9}1", "{1}1{4}POS{5}C.Postal{7}1100{8}5{9}2",
             "{1}1{4}PRO{5}Provincia{7}1200{9}1", "{1}1{4}TEL{5}Teléfonos{7}1400{9}1"},
            PrepararAgencias,
            // The remarks beside the column of the fields.
            {{"GrupoObservaciones", "Observaciones", QRect(380, 8, 350, 8 * kFila + 30)}}};
        return d;
    }();
    return t;
}

}  // namespace vkt
