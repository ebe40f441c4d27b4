/*
 * Keeps the company databases of the application as settings lines and gives them a maintenance
 * form. Entries travel from data file 921 through CargarEmpresas into the form's in-memory table;
 * on saving they go from the screen fields through EntradaPantalla, ComprobarEmpresa and
 * GuardarEmpresa into a settings line, and file 921 is closed so that its next use sees the
 * change. Creating a database and switching the program to it are two steps, because the form has
 * to put off the switch until the bar has finished saving, while GrabarEmpresa does both at once.
 * The bar callbacks hand state on through members: creada_ and codigoCreado_ after a save,
 * BDAnterior for a deletion.
 */
#include "shell/Empresas.h"

#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <string>
#include <tuple>
#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "data/Configuracion.h"
#include "data/Consultas.h"
#include "data/Poblaciones.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/os/Rutas.h"
#include "platform/security/ClaveSegura.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/DisposicionMaestro.h"
#include "recordbar/RegistroFormularios.h"
#include "shell/TF00.h"

namespace vkt {

namespace {

// Joins the items of a settings line, so an item that held it would shift the ones after it.
// CodigoEmpresaValido and ComprobarEmpresa refuse it for that reason.
const QChar Separador(0x00FF);

// The parts are joined as they stand, with a backslash only before the last: "D:", "\X" and "APP"
// give "D:\X\APP". DATOS and BORRADAS hang below this folder.
QString CarpetaAplicacion(const TAplicacion& a) {
    return a.DiscoDatos + a.RutaRaiz + QStringLiteral("\\") + a.Aplicacion;
}

// Whether a file of the DATOS folder belongs to the database Codigo: its name
// is the code, a dot and any extension.
bool EsFicheroDeLaBase(const QString& fichero, const QString& codigo) {
    // The first dot ends the code, which works because a valid code holds no dot. "ABC.GDB.OLD"
    // belongs to ABC; a name without a dot (-1) or beginning with one (0) belongs to no database.
    const int punto = fichero.indexOf(QLatin1Char('.'));
    return punto > 0 && fichero.left(punto).compare(codigo, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool CodigoEmpresaValido(const QString& Codigo, QString* Mensaje) {
    // Fills the message only when the caller asked for one and returns false, so that each check
    // below can refuse in a single return.
    auto no = [&](const QString& m) {
        if (Mensaje) *Mensaje = m;
        return false;
    };
    // Has to come first: the checks below read the first character, which an empty code does not
    // have.
    if (Codigo.isEmpty()) return no(QStringLiteral("Debe indicar el código de la empresa"));
    // The last check would refuse a digit too, since it demands a letter; testing it here gives
    // "1ABC" the more helpful message.
    if (Codigo.at(0).isDigit()) return no(QStringLiteral("El código de la empresa debe comenzar con una letra"));
    // The code becomes part of a settings key and of folder and file names, which is why
    // separators, "=", blanks and dots are out. The letter test follows Unicode, so an initial "Ñ"
    // passes it.
    if (Codigo.size() > 6 || !os::EsNombreSeguro(Codigo) || Codigo.contains(Separador) ||
        Codigo.contains(QLatin1Char('=')) || Codigo.contains(QLatin1Char(' ')) || Codigo.contains(QLatin1Char('.')) ||
        !Codigo.at(0).isLetter())
        return no(QStringLiteral("El código de la empresa no es válido"));
    return true;
}

// Zero slots are skipped, so gaps close up: slots 3, 0, 7 give "3_7" and come back as slots 1 and
// 2. With no slot filled, user 5 signed in gives "5"; with no user number either, the list is
// empty.
QString ListaUsuariosEmpresa(const std::array<int, 31>& Usuario, int NumeroUsuario) {
    QStringList l;
    for (int i = 1; i <= 30; ++i)
        if (Usuario[i] != 0) l << QString::number(Usuario[i]);
    if (l.isEmpty() && NumeroUsuario > 0) l << QString::number(NumeroUsuario);
    return l.join(QLatin1Char('_'));
}

// Slots are counted from 1 to match the field names, so item 0 of the list goes to slot 1: "3_7"
// fills slots 1 and 2. Slots without an item stay 0, which means free.
std::array<int, 31> SlotsUsuariosEmpresa(const QString& Lista) {
    std::array<int, 31> usuarios{};
    if (Lista.isEmpty()) return usuarios;
    const QStringList items = Lista.split(QLatin1Char('_'));
    for (int i = 1; i <= 30 && i <= items.size(); ++i) usuarios[i] = ValorEntero(items[i - 1].trimmed());
    return usuarios;
}

std::vector<EntradaEmpresa> CargarEmpresas(TAplicacion& a) {
    std::vector<EntradaEmpresa> r;
    // Records are limited to the running application's number and come ordered by code. A query
    // that cannot be had gives an empty list, not an error.
    auto c = AbrirConsultaFichero(921, QStringLiteral("PRG,DAT"), QStringLiteral("EMP,DIR,POS,POB,PRO,CIF,CON,USU"),
                                  QStringLiteral("PRG=") + QString::number(a.NumeroAplicacion921));
    if (!c) return r;
    for (c->First(); !c->Eof(); c->Next()) {
        EntradaEmpresa e;
        e.Codigo = c->Valor(QStringLiteral("DAT")).toString();
        // A repeated code keeps its first record only. The form relies on one entry per code, as
        // it looks up stored passwords by code.
        if (std::any_of(r.begin(), r.end(), [&](const EntradaEmpresa& x) { return x.Codigo == e.Codigo; })) continue;
        e.RazonSocial = c->Valor(QStringLiteral("EMP")).toString();
        e.Direccion = c->Valor(QStringLiteral("DIR")).toString();
        e.Postal = c->Valor(QStringLiteral("POS")).toInt();
        e.Poblacion = c->Valor(QStringLiteral("POB")).toString();
        e.Provincia = c->Valor(QStringLiteral("PRO")).toString();
        e.NIF = c->Valor(QStringLiteral("CIF")).toString();
        e.ContrasenaAlmacenada = c->Valor(QStringLiteral("CON")).toString();
        e.Usuario = SlotsUsuariosEmpresa(c->Valor(QStringLiteral("USU")).toString());
        r.push_back(e);
    }
    return r;
}

// An invalid code is answered with false before any path is built from it.
bool ExisteBaseDatosEmpresa(const TAplicacion& a, const QString& Codigo) {
    if (!CodigoEmpresaValido(Codigo)) return false;
    const QString datos = CarpetaAplicacion(a) + QStringLiteral("\\DATOS");
    // The storage kinds differ here: a desktop database is a folder, an
    // InterBase one a file, a SQL Server one lives on the server.
    if (a.MotorDatos() == MfParadox)
        return os::ExisteRuta(os::RutaDentroDe(os::RutaDentroDe(datos, Codigo), db::TConexion::FicheroEscritorio));
    // The InterBase test looks for the main file alone: code ABC exists when DATOS holds ABC.GDB.
    if (a.MotorDatos() == MfInterBase) return os::ExisteRuta(os::RutaDentroDe(datos, Codigo + QStringLiteral(".GDB")));
    return true;  // SQL Server: the database lives on the server
}

namespace {

// The ten items of the settings line of an entry.
QStringList ItemsEmpresa(const TAplicacion& a, const EntradaEmpresa& e) {
    // Only a newly given password is scrambled here. A stored one goes back exactly as it was
    // read, because scrambling it a second time would change it; this is also how a stored hash
    // survives a save of other fields.
    const QString almacenada = e.NuevaContrasena ? CodificarValor(*e.NuevaContrasena) : e.ContrasenaAlmacenada;
    // The position of each item is the format of the settings line, so items cannot be reordered
    // or left out. With no user chosen, the list item falls back to the user signed in.
    return {e.RazonSocial, e.Direccion, QString::number(e.Postal), e.Poblacion, e.Provincia, e.NIF,
            almacenada, QStringLiteral("0"), ListaUsuariosEmpresa(e.Usuario, a.NumeroUsuario), QStringLiteral("*")};
}

}  // namespace

bool ComprobarEmpresa(const EntradaEmpresa& e, QString* Mensaje) {
    if (!CodigoEmpresaValido(e.Codigo, Mensaje)) return false;
    auto no = [&](const QString& m) {
        if (Mensaje) *Mensaje = m;
        return false;
    };
    if (e.RazonSocial.trimmed().isEmpty()) return no(QStringLiteral("Debe indicar el nombre de la empresa"));
    // The new password is tested as typed, before it is scrambled. When the password is unchanged,
    // value_or puts in an empty text, which cannot contain the separator.
    const QStringList textos{e.RazonSocial, e.Direccion, e.Poblacion, e.Provincia, e.NIF,
                             e.NuevaContrasena.value_or(QString())};
    for (const QString& i : textos)
        if (i.contains(Separador))
            return no(QStringLiteral("Los datos de la empresa no pueden contener el carácter ") + Separador);
    return true;
}

bool GuardarEmpresa(TAplicacion& a, const EntradaEmpresa& e) {
    // The same false as for an entry saved without creating a database, so the result alone does
    // not tell a caller that nothing was written.
    if (a.VersionRemota) return false;
    // Code ABC gives the key "BDABC", whose value is the entry's items in one text.
    const QString clave = QStringLiteral("BD") + e.Codigo;
    // Only the line of exactly this code (BDEMP1 must not take BDEMP12 along).
    try {
        BorrarValorConfiguracionAplicacion(a.Aplicacion, QStringLiteral("@") + clave);
        EscribirValorConfiguracionAplicacion(a.Aplicacion, clave, ItemsEmpresa(a, e).join(Separador));
    } catch (const db::ErrorBD& error) {
        throw db::ErrorBD(QStringLiteral("No se han podido grabar los datos de la empresa: ") + error.Mensaje());
    }
    // Data file 921 is built again from the settings lines when next used.
    a.CerrarFichero(921);
    // With the database already there, the save ends at the settings line and the open database is
    // left alone.
    if (ExisteBaseDatosEmpresa(a, e.Codigo)) return false;

    AbrirMensaje(QStringLiteral("Creando Base de datos"), false);
    // Abrir works on the database named in BDatos, so the new code has to be in place before the
    // call. The old one is kept to be put back on failure.
    const QString anterior = a.BDatos;
    a.BDatos = e.Codigo;
    // Starts as true so that an exception, which skips the assignment below, counts as a failure;
    // Abrir itself also answers true when it fails.
    bool fallo = true;
    QString detalle;
    try {
        fallo = a.Abrir(false);
    } catch (const std::exception& error) {
        // The exception is turned into text instead of passing through, so that the progress
        // message is closed and BDatos restored on this path as well.
        detalle = QString::fromUtf8(error.what());
    }
    CerrarMensaje();
    if (fallo) {
        a.BDatos = anterior;
        // Without an exception the reason comes from the application object's own message.
        if (detalle.isEmpty()) detalle = a.MensajeProceso;
        // The settings line written above stays. Saving the entry again tries the creation again
        // as long as the database is still missing.
        throw db::ErrorBD(QStringLiteral("No se ha podido crear la base de datos ") + e.Codigo +
                          (detalle.isEmpty() ? QString() : QStringLiteral(": ") + detalle));
    }
    return true;
}

// The child windows are closed before OnAbrir, so that none is still open on the former database
// when the program changes over. When the application object's parent is not a TF00, the window
// part is skipped and the switch still takes place.
void PasarAEmpresaCreada(TAplicacion& a, const QString& Codigo) {
    a.RegistrarOperacion(3, QString(), QString());
    if (auto* principal = qobject_cast<TF00*>(a.parent())) {
        principal->AreaVentanas()->closeAllSubWindows();
        if (a.MenuoRibbon)
            if (auto* ribbon = principal->findChild<QWidget*>(QStringLiteral("Ribbon"))) ribbon->hide();
    }
    if (a.OnAbrir) a.OnAbrir(Codigo);
}

// The route for callers without the form's bar: check, save and switch in one call, with failures
// of the save shown here instead of thrown. True covers both a new database and a mere change of
// the settings line; Creada tells them apart.
bool GrabarEmpresa(TAplicacion& a, const EntradaEmpresa& e, bool* Creada) {
    // Set before the first check, so the caller's flag is defined on the refused paths too.
    if (Creada) *Creada = false;
    QString mensaje;
    if (!ComprobarEmpresa(e, &mensaje)) {
        MostrarAviso(mensaje, QString());
        return false;
    }
    bool creada = false;
    try {
        creada = GuardarEmpresa(a, e);
    } catch (const db::ErrorBD& error) {
        MostrarAviso(error.Mensaje(), QString());
        return false;
    }
    if (Creada) *Creada = creada;
    if (creada) PasarAEmpresaCreada(a, e.Codigo);
    return true;
}

bool BorrarEmpresa(TAplicacion& a, const QString& Codigo) {
    // Compared without regard to case, as file names are on Windows: with ABC open, "abc" would
    // name the same files.
    if (Codigo.compare(a.BDatos, Qt::CaseInsensitive) == 0) {
        MostrarAviso(QStringLiteral("No se puede eliminar la empresa activa"), QString());
        return false;
    }
    QString mensaje;
    if (!CodigoEmpresaValido(Codigo, &mensaje)) {
        MostrarAviso(mensaje, QString());
        return false;
    }
    // A settings line that cannot be removed stops the deletion: the
    // database stays where its line says.
    try {
        BorrarValorConfiguracionAplicacion(a.Aplicacion, QStringLiteral("@BD") + Codigo);
    } catch (const db::ErrorBD& error) {
        MostrarAviso(QString::fromUtf8(error.what()), QString());
        return false;
    }
    // One file that cannot be moved turns this false, but the loops go on, so as many files as
    // possible are set aside.
    bool bien = true;
    // The storage kinds differ here: only the databases made of files are set
    // aside, a desktop one as its folder, an InterBase one by its file names.
    if (a.MotorDatos() == MfParadox || a.MotorDatos() == MfInterBase) {
        AbrirMensaje(QStringLiteral("Borrando Base de datos"), false);
        try {
            const QString borradas = CarpetaAplicacion(a) + QStringLiteral("\\BORRADAS");
            os::CrearCarpetaRuta(borradas);
            const QString destino = os::RutaReal(os::RutaDentroDe(borradas, Codigo));
            // An earlier deletion of the same code is discarded, so BORRADAS holds only the latest
            // one. The folder has to be empty because QFile::rename does not overwrite: an old
            // ABC.GDB left there would block the new one.
            QDir(destino).removeRecursively();
            if (!QDir().mkpath(destino)) throw db::ErrorBD(QStringLiteral("No se puede crear %1").arg(destino));
            const QString datos = os::RutaReal(CarpetaAplicacion(a) + QStringLiteral("\\DATOS"));
            if (a.MotorDatos() == MfParadox) {
                // The database's own folder: everything in it belongs to it.
                const QString origen = QDir(datos).filePath(Codigo);
                QDir o(origen);
                for (const QString& f : o.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                    if (!QFile::rename(o.filePath(f), QDir(destino).filePath(f))) bien = false;
                o.rmdir(QStringLiteral("."));
                // rmdir removes only an empty folder, so one that still holds a file that could
                // not be moved stays.
                QDir().rmdir(origen);
            } else {
                // DATOS itself is shared between the InterBase databases, so here the folder stays
                // and each file is picked by its name.
                QDir o(datos);
                for (const QString& f : o.entryList(QDir::Files | QDir::Hidden))
                    if (EsFicheroDeLaBase(f, Codigo) && !QFile::rename(o.filePath(f), QDir(destino).filePath(f)))
                        bien = false;
            }
        } catch (const db::ErrorBD& error) {
            // The progress message still has to be closed and file 921 released, so the error is
            // only noted and shown at the end as the detail of the warning.
            bien = false;
            mensaje = QString::fromUtf8(error.what());
        }
        CerrarMensaje();
    }
    // The settings line is gone by now even when files were left behind. A false result from here
    // on is about the files; the entry itself has been deleted.
    a.CerrarFichero(921);
    if (!bien) MostrarAviso(QStringLiteral("No se han podido apartar todos los ficheros de la base de datos"), mensaje);
    return bien;
}

QString FiltroUsuariosSeguridad() {
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Dates written as yyyyMMdd numbers sort like the calendar, so plain comparisons are enough. A
    // BAJ of 0 stands for no leaving date, and the single arg call fills both places marked %1.
    return QStringLiteral("(ALT<=%1 AND (BAJ=0 OR BAJ>=%1))").arg(hoy);
}

// Applies the rule of FiltroUsuariosSeguridad row by row, so a change to one has to be made in the
// other. Someone whose last day is today is still included.
std::vector<std::pair<int, QString>> UsuariosSeguridad(TAplicacion&) {
    std::vector<std::pair<int, QString>> r;
    const int hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt();
    auto c = AbrirConsultaFichero(45002, QStringLiteral("COD"), QStringLiteral("COD,NOM,ALT,BAJ"), QString());
    if (!c) return r;
    for (c->First(); !c->Eof(); c->Next()) {
        const int alta = c->Valor(QStringLiteral("ALT")).toInt();
        const int baja = c->Valor(QStringLiteral("BAJ")).toInt();
        if (alta <= hoy && (baja == 0 || baja >= hoy))
            r.emplace_back(c->Valor(QStringLiteral("COD")).toInt(), c->Valor(QStringLiteral("NOM")).toString());
    }
    return r;
}

// ---------------------------------------------------------------------------
// Windows

namespace {

const BotonesBarra kBotonesEmpresas{1, 2, 0, 3,
                                    {{1, "Diskette", "Grabar contabilidad"},
                                     {2, "Borrado", "Borrar contabilidad"},
                                     {3, "Nuevo", "Limpiar campos de pantalla"}}};

// The in-memory table of the entries: the entry's fields and its thirty users.
QString EspecificacionEmpresas() {
    // Rows are filled by position, so this order must match the list TF102::CargarEmpresas builds:
    // the eight entry fields, then USU1 to USU30.
    QString s = QStringLiteral("S6_COD*,S40_NOMEMP,S14_CIFEMP,S40_DIREMP,I_POSEMP,S30_POBEMP,S30_PROEMP,S6_CONTRA");
    for (int i = 1; i <= 30; ++i) s += QStringLiteral(",I_USU%1").arg(i);
    return s;
}

// What the password field shows of a stored password: the scrambled one
// decoded; nothing for a hash, which cannot be shown.
QString ContrasenaMostrada(const QString& Almacenada) {
    // The hash test needs the decoded text, as a hash is stored scrambled like any other password.
    // An empty result therefore means either no password or a hash; callers tell the two apart by
    // whether the stored text is empty.
    const QString decodificada = DecodificarValor(Almacenada);
    return security::EsClaveCifrada(decodificada) ? QString() : decodificada;
}

constexpr int kAltoPanel = 30 + 23 * 7;  // the column of the seven fields
// The group "Seguridad" beside the column: with the users button, or the
// password alone.
constexpr QRect kSeguridadConUsuarios(350, 8, 230, 65), kSeguridadSinUsuarios(350, 8, 103, 65);

}  // namespace

// The table is built on the first call and shared by every form afterwards, so the reference
// returned stays valid.
const std::vector<CampoFormulario>& TF102::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        std::vector<CampoFormulario> r{
            CampoFormulario{"Codigo", "COD", 1, 0, TeEdit, Texto, 6, "Código", 1, true}.Con(McMayusculas),
            {"NIF", "CIFEMP", 1, 0, TeEdit, TEntradaTipo::NIF, 10, "N.I.F."},
            CampoFormulario{"RazonSocial", "NOMEMP", 1, 0, TeEdit, Texto, 40, "Empresa", 0, true}.Con(McMayusculas),
            CampoFormulario{"Direccion", "DIREMP", 1, 0, TeEdit, Texto, 40, "Dirección"}.Con(McMayusculas),
            {"Postal", "POSEMP", 1, 0, TeEdit, Entero, 5, " C.Postal"},
            {"Poblacion", "POBEMP", 1, 0, TeEdit, Texto, 30, "Población"},
            {"Provincia", "PROEMP", 1, 0, TeEdit, Texto, 30, "Provincia"},
            // In the group "Seguridad" (panel -2): the password, its caption
            // above it, and the users button beside it.
            CampoFormulario{"Contrasena", "CONTRA", 1, -2, TeEdit, TEntradaTipo::Contrasena, 6, "Contraseña"}
                .EnPunto(10, 18, 80)
                .Con(McTituloArriba),
            CampoFormulario{"BotonUsuariosSI", "", 0, -2, TeBoton, Texto, 0, "Usuarios"}.EnPunto(110, 30, 100),
        };
        // The users allowed, kept with the row and never shown.
        static std::array<std::string, 31> nombres, campos;
        // The descriptions receive c_str() pointers into these strings. The arrays are static so
        // that the pointers still hold once the lambda has returned; they are filled once and must
        // not be changed later.
        for (int i = 1; i <= 30; ++i) {
            nombres[size_t(i)] = "Usuario" + std::to_string(i);
            campos[size_t(i)] = "USU" + std::to_string(i);
            r.push_back(CampoFormulario{nombres[size_t(i)].c_str(), campos[size_t(i)].c_str(), 1, 0, TeEdit, Entero, 4,
                                        ""}
                            .Con(McOculto));
        }
        return r;
    }();
    return t;
}

TF102::TF102(QWidget* parent) : TFormulario(parent) {
    setObjectName(QStringLiteral("F102"));
    setWindowTitle(QStringLiteral("Mantenimiento de empresas"));
    setFixedSize(640, 469);  // a single border
    TAplicacion& a = AplicacionObligatoria();
    aplicacion_ = &a;
    const DisposicionMaestro d = DisponerMaestro(this, 0, kBotonesEmpresas, kAltoPanel);
    Barra1 = d.Barra;
    Tabla = d.Tabla;
    Panel = d.Panel;
    Barra1->Ultimo = false;  // the codes are typed, never proposed
    Tabla->setObjectName(QStringLiteral("Tabla"));
    for (auto [campo, titulo, ancho] : {std::tuple{"COD", "Código", 70}, {"CIFEMP", "N.I.F.", 100},
                                        {"NOMEMP", "Empresa", 280}, {"POBEMP", "Población", 160}})
        Tabla->AnadirColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
    Barra1->SetGrid(Tabla);

    // Created before the fields, because CrearCampos receives it as the group that the entries
    // with panel -2 go into.
    PanelUsuario = new QGroupBox(QStringLiteral("Seguridad"), Panel->widget(0));
    PanelUsuario->setObjectName(QStringLiteral("PanelUsuario"));
    PanelUsuario->setGeometry(kSeguridadConUsuarios);
    Controles = CrearCampos(nullptr, Panel, Campos(), {PanelUsuario});
    // The controls are looked up by the names given in Campos, so a name changed there has to be
    // changed here as well.
    Codigo = Controles["Codigo"];
    NIF = Controles["NIF"];
    RazonSocial = Controles["RazonSocial"];
    Direccion = Controles["Direccion"];
    Postal = Controles["Postal"];
    Poblacion = Controles["Poblacion"];
    Provincia = Controles["Provincia"];
    Contrasena = Controles["Contrasena"];
    for (int i = 1; i <= 30; ++i) Usuario[size_t(i)] = Controles[QStringLiteral("Usuario%1").arg(i)];
    BotonUsuariosSI = Controles.Boton("BotonUsuariosSI");
    Postal->Ceros = true;
    Contrasena->setToolTip(QStringLiteral("Sólo se permitirá acceder a los movimientos indicados como de tipo 'D' "
                                          "indicando esta contraseña opcional"));
    Barra1->SetCampoClave(1, Codigo);
    Barra1->CampoFoco = NIF;

    // The entries live in an in-memory table the application object keeps
    // as one of its data files while the form is open.
    std::unique_ptr<db::TTablaMemoria> tabla;
    try {
        tabla = CrearTablaMemoria(QStringLiteral("F102_Empresas"), EspecificacionEmpresas());
    } catch (const db::ErrorBD&) {
        // A second companies form keeps a table of its own.
        tabla = CrearTablaMemoria(QString(), EspecificacionEmpresas());
    }
    // The application object takes over the table. The form keeps only a plain pointer and the
    // number, with which the destructor hands it back.
    FicheroTabla = a.AbrirFicheroClientDataSet(std::move(tabla), NumFicheroTabla);
    if (!FicheroTabla) throw db::ErrorBD(QStringLiteral("No se puede abrir la tabla de empresas"));
    Barra1->Fichero = NumFicheroTabla;
    Barra1->FicheroDataSet = FicheroTabla;
    CargarEmpresas();

    // The callbacks are set after the table is loaded, so none of them runs while the form is
    // still being built.
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    Barra1->OnDespuesdeGrabar = [this](QObject*) { Barra1DespuesdeGrabar(); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& no) { Barra1AntesdeBorrar(no); };
    Barra1->OnDespuesdeBorrar = [this](QObject*) { Barra1DespuesdeBorrar(); };
    Codigo->OnSalidaconCambio = [this](QObject*) { CodigoSalidaconCambio(); };
    Postal->OnSalidaconCambio = [this](QObject*) { PostalSalidaconCambio(); };
    Poblacion->OnSalidaconCambio = [this](QObject*) { PoblacionSalidaconCambio(); };
    connect(BotonUsuariosSI, &QPushButton::clicked, this, &TF102::BotonUsuariosSIClick);
}

TF102::~TF102() {
    // The table goes back to the application object, the grid and the bar
    // no longer on it.
    Tabla->SetDataSet(nullptr);
    Barra1->FicheroDataSet = nullptr;
    // The pointer is a QPointer, so it reads as null if the application object was destroyed
    // before the form.
    if (aplicacion_) aplicacion_->CerrarFicheroClientDataSet(FicheroTabla, NumFicheroTabla);
}

void TF102::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (PrimerPaso) return;
    // Set before the call, so that another show event arriving while FormActivate runs does not
    // start it again.
    PrimerPaso = true;
    FormActivate();
}

void TF102::FormActivate() {
    TAplicacion& a = *aplicacion_;
    // isHidden below reads this explicit setting. isVisible would not do, as it also depends on
    // whether the parents are on screen.
    BotonUsuariosSI->hide();
    // The button needs a local installation with the VKTCFG program present; otherwise the users
    // stay as stored in the row.
    if (!a.VersionRemota && os::ExisteRuta(a.DiscoPrograma + a.RutaRaiz + QStringLiteral("\\VKTCFG\\VKTCFG.EXE")))
        BotonUsuariosSI->show();
    // Without the button the group holds the password alone.
    PanelUsuario->setGeometry(BotonUsuariosSI->isHidden() ? kSeguridadSinUsuarios : kSeguridadConUsuarios);
    // The form opens on the company in use.
    Codigo->setEnabled(!a.VersionRemota);
    Codigo->SetText(a.BDatos);
    // Setting the text from code does not take the focus out of the field, so the bar is told
    // explicitly that the key field was left.
    Barra1->SalidaCampoClave(1, Codigo);
}

void TF102::PostalSalidaconCambio() {
    const auto [poblacion, provincia] = PoblacionProvincia(Postal->Ve());
    Poblacion->SetText(poblacion);
    Provincia->SetText(provincia);
}

void TF102::PoblacionSalidaconCambio() {
    try {
        GrabarMunicipio(Postal->Ve(), 0, Poblacion->Text().trimmed());
    } catch (const db::ErrorBD& e) {
        // The entry keeps the town typed; only the shared list misses it.
        MostrarAviso(QString::fromUtf8("No se ha podido grabar la población"), e.Mensaje());
    }
}

void TF102::CargarEmpresas() {
    TAplicacion& a = *aplicacion_;
    std::vector<EntradaEmpresa> entradas;
    // The hosted edition has a single entry, made from the application object's own data. Its
    // postal code, password and users keep their empty defaults.
    if (a.VersionRemota) {
        EntradaEmpresa e;
        e.Codigo = a.BDatos;
        e.NIF = a.Cif;
        e.RazonSocial = a.Empresa;
        e.Direccion = a.Direccion;
        e.Poblacion = a.Poblacion;
        e.Provincia = a.Provincia;
        entradas = {e};
    } else {
        // The vkt:: prefix is needed: inside the class the plain name finds this method, which
        // hides the free function.
        entradas = vkt::CargarEmpresas(a);
    }
    // Emptied together with the table, so that a deleted code leaves no stored password behind.
    almacenadas_.clear();
    FicheroTabla->Vaciar();
    for (const EntradaEmpresa& e : entradas) {
        almacenadas_.insert(e.Codigo, e.ContrasenaAlmacenada);
        QVariantList fila{e.Codigo,    e.RazonSocial, e.NIF, e.Direccion, e.Postal, e.Poblacion,
                          e.Provincia, ContrasenaMostrada(e.ContrasenaAlmacenada)};
        for (int i = 1; i <= 30; ++i) fila << e.Usuario[size_t(i)];
        FicheroTabla->AnadirFila(fila);
    }
    FicheroTabla->First();
    Tabla->Refrescar();
}

// Refuses a new entry or another code by showing a message and going back to the open company.
// True tells the callback to stop, as the screen no longer shows what it was called for; outside
// the hosted edition the answer is false.
bool TF102::SoloEmpresaActual(const QString& Aviso) {
    TAplicacion& a = *aplicacion_;
    if (!a.VersionRemota) return false;
    if (Barra1->Insertar)
        MostrarAviso(QStringLiteral("No se pueden crear nuevas gestiones desde una gestión web"), QString());
    else if (Codigo->Text() != a.BDatos)
        MostrarAviso(Aviso, QString());
    else
        return false;
    Codigo->SetText(a.BDatos);
    // If this makes the bar read again, the nested call finds the code equal to BDatos and does
    // not repeat the message for another code.
    Barra1->SalidaCampoClave(1, Codigo);
    return true;
}

void TF102::Barra1DespuesdeLeer() {
    if (SoloEmpresaActual(QStringLiteral("No se pueden acceder a otras gestiones desde una gestion web"))) return;
    // A password kept as a hash is not shown: the field says it is there.
    const QString almacenada = almacenadas_.value(Codigo->Text());
    // Something is stored but nothing can be shown, which happens only with a hash. A scrambled
    // password appears in the field itself, and an entry without one gets no placeholder.
    const bool oculta = !almacenada.isEmpty() && ContrasenaMostrada(almacenada).isEmpty();
    Contrasena->Edicion->setPlaceholderText(oculta ? QStringLiteral("(guardada)") : QString());
}

EntradaEmpresa TF102::EntradaPantalla() const {
    EntradaEmpresa e;
    e.Codigo = Codigo->Text().trimmed();
    e.NIF = NIF->Text();
    e.RazonSocial = RazonSocial->Text();
    e.Direccion = Direccion->Text();
    e.Postal = Postal->Ve();
    e.Poblacion = Poblacion->Text();
    e.Provincia = Provincia->Text();
    // Comparing with the shown text covers each case. A hash shows as empty, so a field left empty
    // keeps it; typing a text replaces what is stored; clearing a visible password sets an empty
    // new one, which removes it.
    e.ContrasenaAlmacenada = almacenadas_.value(e.Codigo);
    // The stored password stays unless the one on screen differs from what was shown.
    if (Contrasena->Text() != ContrasenaMostrada(e.ContrasenaAlmacenada)) e.NuevaContrasena = Contrasena->Text();
    e.Usuario = Usuarios();
    return e;
}

void TF102::Barra1AntesdeGrabar(bool& NoGrabar) {
    if (SoloEmpresaActual(QStringLiteral("No se pueden acceder a otras gestiones desde una gestión web"))) return;
    // A code or a text the settings line cannot hold is refused before anything is written.
    QString mensaje;
    if (!ComprobarEmpresa(EntradaPantalla(), &mensaje)) {
        MostrarAviso(mensaje, QString());
        NoGrabar = true;
    }
}

void TF102::Barra1OtrosProcesos() {
    // Cleared first, so that a save that fails does not leave the result of an earlier one for
    // Barra1DespuesdeGrabar.
    creada_ = false;
    EntradaEmpresa e = EntradaPantalla();
    // No user chosen: the user signed in alone (ListaUsuariosEmpresa).
    try {
        creada_ = GuardarEmpresa(*aplicacion_, e);
    } catch (...) {
        // The save fails as a whole: the table shows the entries as stored.
        CargarEmpresas();
        // Rethrown so that the bar learns of the failure; the code of a created company is then
        // not recorded either.
        throw;
    }
    codigoCreado_ = e.Codigo;
}

void TF102::Barra1DespuesdeGrabar() {
    if (creada_) {
        // The program moves to the database created and this form closes with
        // the others: once the key or click of the save is done with the bar.
        creada_ = false;
        Barra1->HayModificacion = false;
        // The call waits for the event loop and closes this form, so the lambda captures copies of
        // the code and the pointer and not the form. With the application object as context, the
        // timer is dropped if that object goes first.
        QTimer::singleShot(0, aplicacion_.data(), [a = aplicacion_, codigo = codigoCreado_] {
            if (a) PasarAEmpresaCreada(*a, codigo);
        });
        // No reload here, as the form is about to close.
        return;
    }
    CargarEmpresas();
}

// Repeats the refusals of BorrarEmpresa because that function runs only after the bar's deletion,
// too late to stop it.
void TF102::Barra1AntesdeBorrar(bool& NoBorrar) {
    const QString c = Codigo->Text().trimmed();
    if (c.compare(aplicacion_->BDatos, Qt::CaseInsensitive) == 0) {
        MostrarAviso(QStringLiteral("No se puede eliminar la empresa activa"), QString());
        NoBorrar = true;
        return;
    }
    QString mensaje;
    if (!CodigoEmpresaValido(c, &mensaje)) {
        MostrarAviso(mensaje, QString());
        NoBorrar = true;
        return;
    }
    // Kept for Barra1DespuesdeBorrar, when the field can no longer be relied on to show the
    // deleted code.
    BDAnterior = c;
}

void TF102::Barra1DespuesdeBorrar() {
    // The result is not needed: BorrarEmpresa has shown its own message, and the reload brings the
    // entry back if its settings line is still there.
    BorrarEmpresa(*aplicacion_, BDAnterior);
    CargarEmpresas();
}

void TF102::CodigoSalidaconCambio() {
    const QString c = Codigo->Text();
    // Only the leading digit is caught on leaving the field; the other rules for a code wait until
    // the save.
    if (c.isEmpty() || !c.at(0).isDigit()) return;
    MostrarAviso(QStringLiteral("El código de la empresa debe comenzar con una letra"), QString());
    Barra1->Inicializar(false, false);
    Codigo->setFocus();
}

std::array<int, 31> TF102::Usuarios() const {
    std::array<int, 31> r{};
    for (int i = 1; i <= 30; ++i) r[size_t(i)] = Usuario[size_t(i)]->Ve();
    return r;
}

// Only slots that differ are written and mark the entry as modified, so closing the dialog without
// a change leaves nothing to save.
void TF102::PonerUsuarios(const std::array<int, 31>& Valores) {
    for (int i = 1; i <= 30; ++i)
        if (Usuario[size_t(i)]->Ve() != Valores[size_t(i)]) {
            Usuario[size_t(i)]->SetVe(Valores[size_t(i)]);
            Barra1->HayModificacion = true;
        }
}

void TF102::BotonUsuariosSIClick() {
    std::array<int, 31> usuarios = Usuarios();
    {
        // The dialog writes into this array through a reference, so the array has to outlive it.
        // The result of exec is ignored because done stores the users however the dialog closes.
        TF102Seguridad d(*aplicacion_, usuarios, this);
        d.exec();
    }
    PonerUsuarios(usuarios);
}

TF102Seguridad::TF102Seguridad(TAplicacion& a, std::array<int, 31>& Usuarios, QWidget* parent)
    : QDialog(parent), destino_(Usuarios) {
    setWindowTitle(QStringLiteral("Datos de Seguridad"));
    auto* grupo = new QGroupBox(QStringLiteral("Usuarios con acceso"), this);
    auto* rejilla = new QGridLayout(grupo);
    for (int i = 1; i <= 30; ++i) {
        Usuario[i] = new QLineEdit(grupo);
        Usuario[i]->setObjectName(QStringLiteral("Usuario%1").arg(i));
        Usuario[i]->setMaxLength(3);
        // A free slot is shown as an empty box instead of 0; done turns the empty box back into 0.
        Usuario[i]->setText(Usuarios[i] ? QString::number(Usuarios[i]) : QString());
        // Six rows of five: slot 7 goes to row 1, column 1, and slot 30 to row 5, column 4,
        // counted from 0.
        rejilla->addWidget(Usuario[i], (i - 1) / 5, (i - 1) % 5);
    }
    (new QVBoxLayout(this))->addWidget(grupo);
    try {
        Ofrecidos = UsuariosSeguridad(a);
    } catch (const db::ErrorBD& error) {
        // Without the users file the lookups offer nobody; the dialog stays usable.
        MostrarAviso(QString::fromUtf8(error.what()), QString());
    }
}

void TF102Seguridad::done(int r) {
    // accept and reject both end in done, so Escape and the close button keep the typed users too.
    // Empty or non-numeric text becomes 0, a free slot.
    for (int i = 1; i <= 30; ++i) destino_[i] = Usuario[i]->text().trimmed().toInt();
    QDialog::done(r);
}

bool TF102Seguridad::event(QEvent* e) {
    // NoCerrar holds off the closing for one loss of focus; coming back to the dialog ends the
    // exception.
    if (e->type() == QEvent::WindowActivate) NoCerrar = false;
    // The visibility test matters because hiding the dialog can itself deactivate it, which would
    // otherwise call reject again while it is already closing.
    if (e->type() == QEvent::WindowDeactivate && !NoCerrar && isVisible()) {
        // The dialog closes as soon as it loses the focus, keeping the users chosen.
        const bool r = QDialog::event(e);
        reject();
        return r;
    }
    return QDialog::event(e);
}

// Has to run before option 102 is asked for. Each request builds a new form, which its owner
// widget deletes as a Qt child.
void RegistrarFormularioEmpresas() {
    RegistrarFormulario(102, [](QWidget* propietario) { return new TF102(propietario); });
}

}  // namespace vkt
