/*
 * Edits the sellers and guards their passwords. Reading a record puts its stored password in
 * ContrasenaAnterior and a mask in the box; a change in the box is accepted through
 * ContrasenaSalidaconCambio, which sets ContrasenaNueva. Before a save, the current password is
 * asked for and the hash goes into the hidden field that the bar stores.
 * ComprobarContrasenaVendedor stands apart from the window and lets other windows check a seller's
 * password.
 */
#include "pos/TF106.h"

#include <QTabWidget>
#include <optional>

#include "app/Aplicacion.h"
#include "controls/Tabla.h"
#include "data/Escritura.h"
#include "masters/PiezasMaestros.h"
#include "platform/security/ClaveSegura.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/DisposicionMaestro.h"
#include "reporting/Informe.h"

namespace vkt {

namespace {

const BotonesBarra kBotonesVendedores{1, 2, 4, 3,
                                      {{1, "Diskette", "Grabar registro"},
                                       {2, "Borrado", "Borrar registro"},
                                       {3, "Nuevo", "Insertar nuevo registro"},
                                       {4, "Listado", "Selección de listados"}}};

// Kinds of the shared password prompt.
constexpr int kContrasenaAnterior = 2;
constexpr int kTrabajadorProtegido = 5;

// No value means that there is no application or no prompt installed, or that the prompt itself
// gave none. The callers treat each of these as a refusal, which is not the same as an empty
// password typed by the user.
std::optional<QString> Preguntar(int Tipo) {
    TAplicacion* app = ObtenerAplicacion();
    if (!app || !app->Servicios.FormularioContrasena) return std::nullopt;
    return app->Servicios.FormularioContrasena(Tipo);
}

}  // namespace

// ComprobarClave reports through enClaro that the stored text was not a hash. The upgrade comes
// after the check, so a wrong password never replaces the stored one.
bool ComprobarContrasenaVendedor(int Vendedor, const QString& Guardada, const QString& Tecleada) {
    bool enClaro = false;
    if (!security::ComprobarClave(Tecleada, Guardada, enClaro)) return false;
    // An empty stored password is left alone; hashing the typed text here would give a password to
    // a seller who has none.
    if (enClaro && !Guardada.isEmpty())
        ModificarRegistroComprobado(409, {QString::number(Vendedor)}, QStringLiteral("CONTRA"),
                                    {security::CifrarClave(Tecleada)});
    return true;
}

// The box takes 6 characters, but the hidden field needs room for the longest hash: a hash cut
// short would no longer match its password.
const std::vector<CampoFormulario>& TF106::Campos() {
    static const std::vector<CampoFormulario> t = {
        {"Entrada1", "COD", 1, 0, TeEdit, Entero, 3, "Código", 1, true},
        {"Entrada2", "NOM", 1, 0, TeEdit, Texto, 40, "Nombre", 0, true},
        // Typed by the user; the bar writes the hidden field the save fills.
        {"Contrasena", "", 1, 0, TeEdit, vkt::Contrasena, 6, "Contraseña"},
        CampoFormulario{"ContrasenaGuardada", "CONTRA", 1, 0, TeEdit, Texto, security::LongitudMaximaHash,
                        "Contraseña guardada"}
            .Con(McOculto),
    };
    return t;
}

// The mask has a fixed length, so it does not tell how long the password is. It is display text,
// and ContrasenaNueva, not the box, decides whether there is a new password to hash.
QString TF106::MascaraContrasena() { return QStringLiteral("******"); }

TF106::TF106(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Vendedores"));
    resize(500, 420);
    const DisposicionMaestro d = DisponerMaestro(this, 409, kBotonesVendedores, 110);
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Tabla1->AnadirColumna(QStringLiteral("COD"), QString::fromUtf8("Código"), 80);
    Tabla1->AnadirColumna(QStringLiteral("NOM"), QStringLiteral("Nombre"), 300);
    Barra1->SetGrid(Tabla1);
    Controles = CrearCampos(nullptr, d.Panel, Campos());
    Controles.Exigir({"Entrada1", "Entrada2", "Contrasena", "ContrasenaGuardada"});
    Barra1->SetCampoClave(1, Controles["Entrada1"]);
    Barra1->CampoFoco = Controles["Entrada2"];
    Controles["Entrada1"]->setToolTip(QStringLiteral("Codigo de zona"));

    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->Fichero = 409;
    Informe1->Titulo = Informe1->Nombre = QStringLiteral("Vendedores");
    Informe1->Cabecera = QStringList{QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"),
                                     QStringLiteral("{1}1{4}NOM{5}Nombre{7}150{9}1")};
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { ListarSalidaBarra(*Informe1, f, Tabla1, "COD"); };
    Barra1->OnNuevo = [this](QObject*) { Barra1Nuevo(); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    // Saving ends like a read: the hash just stored becomes the previous password and the mask
    // returns. Otherwise ContrasenaNueva would stay set and the next save would take the box as a
    // new password again.
    Barra1->OnDespuesdeGrabar = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& no) { Barra1AntesdeBorrar(no); };
    Controles["Contrasena"]->OnSalidaconCambio = [this](QObject*) { ContrasenaSalidaconCambio(); };
}

// Defined here because the header only declares TInforme, and unique_ptr needs the complete type
// to destroy it.
TF106::~TF106() = default;

// Drops the state of the seller shown before, so that a new record does not ask for another
// seller's password.
void TF106::Barra1Nuevo() {
    ContrasenaAnterior.clear();
    ContrasenaNueva = false;
    Controles["Contrasena"]->SetText(QString());
}

void TF106::Barra1DespuesdeLeer() {
    ContrasenaAnterior = Controles["ContrasenaGuardada"]->Text();
    ContrasenaNueva = false;
    Controles["Contrasena"]->SetText(ContrasenaAnterior.isEmpty() ? QString() : MascaraContrasena());
}

// A seller without a stored password gets one with no question. Otherwise the old one must be
// given first; a wrong answer or a cancelled prompt puts the mask back.
void TF106::ContrasenaSalidaconCambio() {
    if (ContrasenaAnterior.isEmpty()) {
        ContrasenaNueva = true;
        return;
    }
    const std::optional<QString> t = Preguntar(kContrasenaAnterior);
    if (t && security::ComprobarClave(*t, ContrasenaAnterior)) {
        ContrasenaNueva = true;
        return;
    }
    // The old password was not given: the seller keeps it.
    ContrasenaNueva = false;
    Controles["Contrasena"]->SetText(MascaraContrasena());
}

// With no stored password there is nothing to ask, so new sellers pass directly. Once a new
// password has been accepted, the prompt expects that one, compared as plain text with the box;
// until then the answer is checked against the stored one.
bool TF106::PedirContrasenaActual() {
    if (ContrasenaAnterior.isEmpty()) return true;
    const std::optional<QString> t = Preguntar(kTrabajadorProtegido);
    if (!t) return false;
    // The password now in the box: the new one typed, else the stored one.
    return ContrasenaNueva ? *t == Controles["Contrasena"]->Text() : security::ComprobarClave(*t, ContrasenaAnterior);
}

void TF106::Barra1AntesdeGrabar(bool& NoGrabar) {
    NoGrabar = !PedirContrasenaActual();
    if (NoGrabar) return;
    TEntrada* guardada = Controles["ContrasenaGuardada"];
    // There are three cases: a new password is hashed from the box, an old clear one is hashed as
    // it stands, and an existing hash is left untouched, since hashing it again would make the
    // real password fail.
    if (ContrasenaNueva)
        guardada->SetText(security::CifrarClave(Controles["Contrasena"]->Text()));
    else if (!ContrasenaAnterior.isEmpty() && !security::EsClaveCifrada(ContrasenaAnterior))
        guardada->SetText(security::CifrarClave(ContrasenaAnterior));  // an older clear one, stored hashed
}

void TF106::Barra1AntesdeBorrar(bool& NoBorrar) { NoBorrar = !PedirContrasenaActual(); }

}  // namespace vkt
