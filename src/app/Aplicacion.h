#pragma once
// The one application object of the process, "Aplicacion1", owned by the main
// form. It holds the installation, the settings read at start-up, the database
// connections, the table of open data files, the catalogues, the menus, the
// company and the user in use. Everything reaches it through ObtenerAplicacion.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/Fichero.h"
#include "platform/db/Dialecto.h"
#include "platform/db/MotorFichero.h"

class QAction;
class QLockFile;
class QMenu;
class QMenuBar;
class QPrintDialog;
class QTabWidget;
class QWidget;

namespace vkt::db {
class TConexion;
class TConsulta;
class TDataSet;
class TDataSource;
class TTablaBD;
class TTablaMemoria;
}  // namespace vkt::db

namespace vkt {

enum TMoneda { MoPesetas = 0, MoEuros = 1 };

// Storage kind of a data file (platform/db/MotorFichero.h).
using db::MotorFichero;
using enum db::MotorFichero;

using EventoAbrir = std::function<void(const QString& BD)>;
using TEvento1 = std::function<void(int Formulario, const QString& Nombre, int Ayuda)>;
using TEvento3 = std::function<void(unsigned char Formulario)>;

// A field object created for a column of an open file; only its name matters
// ("F" + file in 5 digits + field, or "FCDS" + slot in 3 digits + field).
struct CampoPersistente {
    QString Nombre;
    int Slot = 0;
    QString Campo;
};

class TAplicacion;

// Inputs of the sign-in window.
struct EntradaFormularioUsuario {
    TAplicacion* Aplicacion = nullptr;
    bool HayUsuarios = false;
    bool HayAdministrador = false;
    int UsuarioEntrada = 0;  // the proposed user; -1 several users, 0 none
    bool PanelUsuarios = false;
};

// Inputs and outputs of the hosted-edition sign-in.
struct DatosIdentificacionSaaS {
    // in
    QString Aplicacion, Usuario, Password, BDatos;
    bool GuardarPs = false;
    bool NoMensaje = false, NoVentana = false;
    // out (GuardarPs, Usuario and Password as signed in)
    int Valido = 0;  // 1 accepted; 0 refused; 3 accepted but the program must end
    QString Servidor, UserBD, PasswordBD, UsuarioPr;
    QString Nombre, NIF, Direccion, Poblacion, Provincia;
    int Postal = 0;
    std::vector<int> Menus;  // options the user may not use
    int EmpresaEST = 0;
};

// One menu entry of the hosted edition's menu answer.
struct EntradaMenuWeb {
    QString NombreMenu;
    QString TituloVentana;
    int NivelMenu = 0;
    int NumeroPrograma = 0;
    int NumeroGrafico = 0;
};

// One option list of the hosted edition's answer: row Codigo, texts OPC[1..24].
struct ListaOpcionesWeb {
    int Codigo = 0;
    std::array<QString, 25> OPC;
};

// The lists of options that the ribbon removes, disables (showing the text)
// or renames when it is built; each with its counter and 200 entries from 1.
struct ListasOpcionesRibbon {
    static constexpr int Maximo = 200;
    int NumOpcEliminadas = 0;
    std::array<int, Maximo + 1> OpcionesEliminadas{};
    int NumOpcDesabilitadas = 0;
    std::array<int, Maximo + 1> OpcionesDesabilitadas{};
    std::array<QString, Maximo + 1> TextoDesabilitadas;
    int NumOpcCambiadas = 0;
    std::array<int, Maximo + 1> OpcionesCambiadas{};
    std::array<QString, Maximo + 1> TextoCambiadas;
};

// Services that other units of the program fill in: the in-memory
// reference files and the menu checks of the options table.
struct ServiciosAplicacion {
    // Builds the in-memory table of reference file 900..940 (filled, open or
    // closed); nullptr when the number has no table.
    std::function<std::unique_ptr<db::TTablaMemoria>(int NumeroFichero)> CrearFichero900;
    // Whether the main menu holds an enabled item with this option number.
    std::function<bool(int Opcion)> OpcionMenuHabilitada;
    // When set, takes each record queued for the web upload in place of the
    // queue of the common database (programs and tests that record it).
    std::function<void(int Tipo, int Fichero, const QStringList& Claves)> SubirOperacionaWeb;
    // The sign-in window "Identificación de entrada en el sistema": gets the
    // inputs, checks each typed password with TAplicacion::ComprobarClaveEntrada
    // and answers the user signed in (-1: left without a valid sign-in).
    std::function<int(const EntradaFormularioUsuario& Entrada)> FormularioUsuario;
    // The chooser "Selección de Empresa" over data file 921: the chosen
    // database code, empty when none was chosen.
    std::function<QString()> FormularioBD;
    // The password prompt "Contraseña" (Tipo 0: "La Base de Datos está
    // protegida con contraseña"): the typed text, or nothing when cancelled.
    // The expected password never reaches the window.
    std::function<std::optional<QString>(int Tipo)> FormularioContrasena;
    // The hosted-edition sign-in (with or without its window).
    std::function<void(DatosIdentificacionSaaS& Datos)> FormularioSaaS;
    // The splash of the start-up: the text of label 1 or 2, and the position
    // (0 to 100) of its progress bar.
    std::function<void(int Etiqueta, const QString& Texto)> ProcesarLabelSplash;
    std::function<void(int Posicion)> Procesar;
    // Runs a modal dialog wrapper of the shell by its class name
    // ("TFormularioAcercade", "TFormularioBD", ...); for the database chooser
    // the answer is its BDLeida, for the others empty.
    std::function<QString(const QString& Formulario)> EjecutarFormulario;
    // Opens a web address in the default browser (unset: the desktop's).
    std::function<void(const QString& Url)> AbrirPaginaWeb;
    // Shows a PDF file in the viewer of the listing engine.
    std::function<void(const QString& FicheroPDF)> VisualizarPDF;
    // Hosted edition: the menu answer of the data-dictionary service
    // (ResultadoMenus) and its option lists (GetOpcionesWeb).
    std::function<std::vector<EntradaMenuWeb>()> MenusWeb;
    std::function<std::vector<ListaOpcionesWeb>()> OpcionesWeb;
    // Page change of the left menu (rebuilds menu and ribbon for the page).
    std::function<void()> MenuIzquierdoZERNChange;
};

class TAplicacion : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxSlots = 300;
    static constexpr int MaxCamposPersistentes = 2500;
    static constexpr int MaxAplicaciones = 100;

    explicit TAplicacion(QObject* owner = nullptr);
    ~TAplicacion() override;

    // ---- published properties (design values of this program) ----
    QString Aplicacion = QStringLiteral("VKTGES");
    QString BDatos;
    TMoneda Moneda = MoPesetas;
    bool SinBotonWeb = false;
    bool SinBotonAyuda = false;
    bool Manual = true;
    QString AplicacionPrincipal;
    EventoAbrir OnAbrir;
    int Tag = 0;

    // ---- public events ----
    TEvento1 OnCrear;
    TEvento3 OnEntrar;

    // ---- family of applications (arrays indexed from 1; entry 0 unused) ----
    int NumeroAplicaciones = 0;
    std::array<QString, MaxAplicaciones + 1> Aplicaciones;
    int NumeroSubAplicaciones2 = 0, NumeroSubAplicaciones3 = 0, NumeroSubAplicaciones7 = 0, NumeroSubAplicaciones21 = 0;
    std::array<QString, 41> SubAplicaciones2, SubAplicaciones3, SubAplicaciones7, SubAplicaciones21;
    int NumeroAplicacion = 0;
    int NumeroAplicacion921 = 0;
    QString AplicacionActiva;
    QString AplicacionReal;
    std::array<QString, MaxAplicaciones + 1> DiscoAplicacion;
    std::array<QString, MaxAplicaciones + 1> BDAPlicacion;
    std::array<QString, MaxAplicaciones + 1> TipoAplicacion;
    std::array<bool, MaxAplicaciones + 1> ExisteAplicacion{};
    std::array<int, MaxAplicaciones + 1> TipoBDAplicacion{};
    // Connections of other applications (InterBase connection with its
    // transaction, or SQL Server connection), by application number.
    std::array<std::shared_ptr<db::TConexion>, MaxAplicaciones + 1> BasedeDatosIBExt;
    std::array<std::shared_ptr<db::TConexion>, MaxAplicaciones + 1> ConexionSQLExt;
    int NumeroProgramas = 0;
    bool HayVKTComun = false;

    // ---- installation, folders and mode ----
    QString DiscoPrograma;
    QString RutaRaiz;
    QString DiscoLocal, RutaRaizLocal;
    QString DiscoDatos;
    QString RutaDatos;
    QString RutaDatosVKT;
    QString RutaTemporales;
    QString RutaTemporalesC;
    QString RutaGesDocumental;
    QString RutaImagenes;
    bool Windows7 = false;
    bool EnRed = false;
    bool EsTerminalServer = false;
    bool VersionRemota = false;
    int VersionPrograma = 0;
    int Version = 0;
    int ProgramaWeb = 0;
    int Tercero = 0;
    bool Zern = false;
    bool Velmora = false, VelmoraVenta = false;
    bool EsOrvane = false, EsOrvaneFiles = false;
    QString EmpPrograma;
    QString UsuarioZern;
    QString UsuarioVelmora;
    int EmpresaEST = 0, TipoEST = 0;

    // ---- database type and connection settings ----
    int TipoBD = 0;
    int TipoServidor = 0;
    QString ServidorClientServer;
    QString InstanciaClientServer;
    QString UsuarioClientServer, PasswordClientServer;
    QString CarpetaInterbase;
    QString CarpetaParadox;
    QString SepFicheros;

    // ---- connections (owned by the object) ----
    // The company's desktop-table folder (Paradox kind): the folder whose
    // table store the company files open on.
    QString BasedeDatos;
    std::shared_ptr<db::TConexion> BasedeDatosIB;  // InterBase kind, with its read-committed transaction
    std::shared_ptr<db::TConexion> ConexionSQL;    // SQL Server kind
    std::shared_ptr<db::TConexion> ConexionTemporales;  // the workstation's SQLite temporary store
    std::vector<int> FicherosTemporalesSqlIte;
    // Descriptions of temporary-store files loaded so far.
    int NumeroDefinicionesFicheros = 0;
    std::vector<std::unique_ptr<TFichero>> DefinicionFichero;

    // ---- open-file table (slots indexed 1..300) ----
    int TablaFic = 0;
    std::array<int, MaxSlots + 1> IndiceFic{};
    std::array<std::unique_ptr<db::TTablaBD>, MaxSlots + 1> Ficheros;     // desktop tables
    std::array<std::unique_ptr<db::TTablaBD>, MaxSlots + 1> FicherosIB;   // InterBase tables
    std::array<std::unique_ptr<db::TConsulta>, MaxSlots + 1> QueryLeerIB;
    std::array<std::unique_ptr<db::TTablaBD>, MaxSlots + 1> FicherosSQL;  // SQL Server tables
    std::array<std::unique_ptr<db::TConsulta>, MaxSlots + 1> QueryLeerSQL;
    std::array<QString, MaxSlots + 1> Claves;
    std::array<int, MaxSlots + 1> TipoFic{};
    std::array<std::unique_ptr<db::TDataSource>, MaxSlots + 1> Source;
    // In-memory reference files 900..940 (index = number - 900).
    std::array<std::unique_ptr<db::TTablaMemoria>, 41> Fichero900;
    // In-memory tables registered by callers, by slot (owned until closed).
    std::array<std::unique_ptr<db::TTablaMemoria>, MaxSlots + 1> TablasRegistradas;
    std::vector<CampoPersistente> Campos;
    int NumerodeCampos = 0;

    // ---- catalogues and option lists ----
    std::unique_ptr<db::TTablaMemoria> CDSFicheros, CDSCampos, CDSFicherosVKT, CDSCamposVKT;
    std::unique_ptr<db::TTablaMemoria> CrearTemporalFicheros(const QString& NombreAplicacion, bool Todos);
    std::unique_ptr<db::TTablaMemoria> CrearTemporalCampos(const QString& NombreAplicacion, int NumFichero);
    std::unique_ptr<db::TTablaMemoria> CrearTemporalMenus(const QString& NombreAplicacion, bool Todos);
    std::unique_ptr<TFichero> CargarDefinicionFichero(int NumeroFichero, int Numero, int Metodo);
    std::unique_ptr<TFichero> CargarDefinicionFicheroSqlIteTemporal(int NumeroFichero);
    std::unique_ptr<TFichero> CargarDefinicionFicheroSqlIteTemporalDeEsquema(int NumeroFichero);
    // The cached description of a temporary-store file (owned by the object),
    // loaded from the catalogue when absent and CrearDefinicion is set;
    // nullptr when the file is not of that kind.
    TFichero* CogerFicheroTratar(int NumeroFichero, int& FicheroDefinicionAsignado, bool CrearDefinicion);
    int FicherosAplicacion = 0, FicherosTemporales = 0;
    bool ChequearEstructura = false;
    // ---- table check and adaptation of the company database ----
    // Creates the missing tables and the temporary files anew; always false
    // (failures surface as ErrorBD).
    bool ChequeodeFicheros();
    // Adapts every table to the field catalogue when ChequearEstructura is
    // set; always false.
    bool ChequeodeEstructura();
    // Rebuilds a desktop table with the catalogue structure, its rows copied.
    void CambiarEstructuraFichero(int NumeroFichero, bool Comun);
    void AnadirCampoTabla(bool Comun, int NumeroFichero, const QString& Campo, int TipoCampo, int Longitud);
    void CambiarTipoCampo(bool Comun, int NumeroFichero, const QString& Campo, int TipoCampo, int Longitud);
    void TransformarCampo(bool Comun, int NumeroFichero, const QString& Campo, int TipoCampo, int Longitud,
                          int Posicion);
    void BorrarCampoTabla(bool Comun, int NumeroFichero, const QString& Campo);
    // The in-memory reference file 900..940, filled and closed; nullptr for a
    // number without a table.
    std::unique_ptr<db::TTablaMemoria> CrearFichero900(int NumeroFichero);
    static constexpr int MaxOpciones = 100;
    static constexpr int MaxOpcionesDetalle = 24;
    std::array<std::array<QString, MaxOpcionesDetalle + 1>, MaxOpciones + 1> Opciones;

    // ---- company and user in use ----
    int NumeroBD = 0;
    QString Empresa, Direccion, Poblacion, Provincia, Cif;
    QString Telefono;
    QString Contrasena;
    int NumeroUsuario = 0;
    QString NombreUsuario;
    bool NoHacerCopias = false;
    QString UsuarioSaaS, PasswordSaaS;
    bool SaaSDesactivado = false;
    int MenusSaaS = 0;
    std::array<int, 301> MenuSaaS{};
    bool SubiraWeb = false;
    std::array<int, MaxAplicaciones + 1> EmpresasenWeb{};

    // ---- menus and shell ----
    QMenuBar* MenuAcceso = nullptr;        // owned by the main form
    QTabWidget* MenuIzquierdoZERN = nullptr;
    bool MenuoRibbon = false;
    bool YaAbierta = false;
    int Nivel1 = 0, OpcionesMenu = 0;
    int NumeroNudos = 0;
    std::array<QString, 11> ApliNudos, NombreNudos;
    QString OtroMenu;
    bool EntrarenPrincipal = false;
    bool BarraConfigurableAbierta = false, BarraConfigurableEjecucion = false;
    QString NombreBarraPanelPropietario;
    int PestanaActiva = 0;
    QString PestanaPrograma;
    int NumeroBotonesGraficos = 0;
    bool SinBotones = false;
    bool DisenoBlanco = false;
    bool NoVerPoblacion = false, NoVerProvincia = false, NoVerNIF = false;
    std::array<QString, 21> VideosCortos;
    QString MensajeProceso;
    // ---- menus and options ----
    // The level-1 entry captioned "&Procesos": the list of open windows.
    QPointer<QMenu> MenuVentanas;
    ListasOpcionesRibbon OpcionesRibbon;
    // The maker's addresses (settings of the deployment): web site (the
    // first when key "VKT" of the application's settings holds "*"), page of
    // version news (the program number is appended) and support mail.
    QString WebFabricante1, WebFabricante2, WebNovedadesVersion, CorreoSoporte;
    void ConstruirMenuAcceso(const QString& Nombre, const QString& NombreDock);
    void CargarMenuAplicacion(const QString& Nombre);
    QAction* AnadirOpcionMenu(const QString& Titulo, const QString& Ventana, int Nivel, int Numero, int Grafico,
                              bool Ayuda, int& Nivel1, int& Nivel2, int& Nivel3);
    void ConstruirMenuUtilidades();
    // Click handlers: Sender is a menu item (its data is the option number) or
    // any object whose property "Tag" holds it.
    void ClickenMenu(QObject* Sender);
    void ClickenVentanas(QObject* Sender);
    void EntrarenOpcion(int Numero);
    void QuitarOpcionMenu(int Numero);
    void OcultarOpcionMenu(int Numero);
    void HabilitarOpcionMenu(int Numero);
    void PersonalizarOpcionMenu(int Numero);
    void DesabilitarOpcionMenu(int Numero, const QString& Texto);
    void CambiarOpcionMenu(int Numero, const QString& Texto);
    // Whether the main menu holds an enabled item of that option below its
    // top-level entries.
    bool OpcionMenuHabilitada(int Numero) const;
    void OpcionesdeCombos();
    // ---- splash, background image, field painting ----
    // The splash form (its children "Barra", "LabelProceso1", ... found by
    // name); also routes Servicios.Procesar and ProcesarLabelSplash to it.
    QPointer<QWidget> FormularioSplash;
    void EstablecerSplash(QWidget* Splash);
    void Procesar(bool ComienzoProceso, int Cantidad);
    void ProcesarLabelSplash(int NumeroLabel, const QString& Texto);
    QString FicheroImagen(const QString& ImagenFija) const;
    void PintarCampos(QObject* Sender);
    bool WindowsNoPreparado() const;
    // The printer dialog, created on first use.
    QPrintDialog* Configuracion();

    // ---- workstation settings ----
    QString IMatricial, IGrafica, IListados;
    int IMatricialIndice = -1, IGraficaIndice = -1, IListadosIndice = -1, IImpPDFIndice = -1;
    bool FechaListado = false, HoraListado = false, LogotipoListado = false, SombraListado = false,
         UsuarioListado = false, EfectoPijama = false;
    QString GraficoListado;  // file of the logo printed on listings
    int MargenInformes = 0;
    bool FormatoAntiguo = false;
    int ColorEntrada = 0, ColorGridActivo = 0, ColorGridNoActivo = 0;  // Windows BGR values
    bool OpenOffice = false;
    bool NoActualizar = false;
    bool PDFReader = false;
    int Idioma = 1;
    int TipoCorreoSMTP = 0;
    QString ServidorSMTP;
    int PuertoSMTP = 0;
    QString UsuarioSMTP, OrigenSMTP, PasswordSMTP;
    bool AutentificadaSMTP = false, SeguroSSLSMTP = false;
    bool EnvioOutlook = false, OutlookAutoenvio = false;
    QString EMailEnvioDefecto;
    bool CopiaCorreo = false;
    QString CopiaEmail, CopiaAsunto;
    int TipoCertificado = 0;
    QString NumSerieFicheroCertificado, PassWordCertificado;
    bool NoServiciosWeb = false;
    bool Tamano1024 = false;
    int AnchuraPantalla = 0, AlturaPantalla = 0;
    bool PuestoRemoto = false, EnlaceRemoto = false;

    // ---- family services and accounts (deployment settings) ----
    QString UrlServicioEstructuraFicheros, UrlServicioEstructuraUtiles, URLWebServer;
    QString ServerBDEstruc, UsuarioBDEstruc, PasswordBDEstruc;
    QString IPDescargas, IpFtp, UserFTP, PassFTP, ServidorPropio, PPropio;

    // ---- services filled by other units ----
    ServiciosAplicacion Servicios;

    // ---- start-up ----
    // Folders, settings files and start values; true when the program must end.
    bool Inicializar();
    void LocalizarDiscoPrograma();
    void BuscarRutaRaiz();
    void LocalizarDiscoLocal();
    void BuscarRutaRaizLocal();
    // Close handler of the main form: the exit entry of the access log.
    void CerrarPrincipal();
    // Look of the hints of every window.
    void PrepararHint();
    // The desktop-table engine: always present here (the tables are kept in
    // SQLite), so there is nothing to install or configure.
    bool ExisteBDE() const { return true; }
    bool InstalarBDE() { return true; }
    bool ConfigurarBDE() { return false; }
    // Parameters the program was started with (without the program itself).
    QStringList ParametrosPrograma;
    // Listing options as read from the workstation ("000000").
    QString OpcionesListados = QStringLiteral("000000");

    // ---- opening the company database ----
    // Opens the company database BDatos and makes the application ready on
    // it (connection, catalogues, tables, menus, access log); true when the
    // opening failed or was refused, MensajeProceso then names the step. A
    // wrong company password ends it before anything is created or changed.
    // SoloAbrir: connect only (no catalogues, tables, menus or log entry).
    bool Abrir(bool SoloAbrir);
    // Connects the hosted database of application Programa for Usuario; true
    // when the connection failed.
    bool AbrirBDRemota(int Programa, const QString& Usuario);
    // Page change of the left menu: the menu of the page's application.
    void MenuIzquierdoZERNChange();
    // This workstation's hold on the open database (a lock file in
    // RutaTemporales + "\" + BDatos), kept while it is open so that a second
    // process of the workstation cannot open it too; empty when none is held.
    std::shared_ptr<QLockFile> BloqueoBaseDatos;
    // Lets go of the database hold (on reopening and at the end).
    void LiberarBloqueoBaseDatos();
    // The common database of the installation (application VKTVKT, database
    // VKT) located and connected, as BuscarAplicacion does. When another
    // program holds its file (the embedded engine admits one process), or
    // holds the company database at its opening: MensajeProceso becomes
    // "La base de datos ya está abierta" and ErrorBD says which database,
    // with no machine path (AvisoBaseRetenida).
    bool BuscarBaseComun();
    // The words of that error: the company (code and name) or, with an empty
    // code, the common database of the users, open in another program, and the
    // road to a server that lets several workstations open it.
    static QString AvisoBaseRetenida(const QString& Codigo, const QString& Nombre);

    // ---- users, access log, web-upload queue ----
    // The sign-in of the program: true when the entry is refused and the
    // program must end. A user proposed by the workstation settings is signed
    // in without a window only when that user has no password.
    bool GestionarUsuarios();
    // Whether the password typed for the administrator (0) or a user of data
    // file 45002 is right. A password an older database keeps in the clear is
    // accepted and stored hashed at once.
    bool ComprobarClaveEntrada(int Usuario, const QString& Clave);
    // Appends an access-log entry (empty texts: this application and database).
    void RegistrarOperacion(int Tipo, const QString& Programa, const QString& BaseDatos);
    // Queues the record of a company file saved (Tipo 1) or deleted (Tipo 2)
    // with its first six values or keys as texts (missing ones empty).
    void SubirOperacionaWeb(int Tipo, int Fichero, const QString& Temporal1, const QString& Temporal2,
                            const QString& Temporal3, const QString& Temporal4, const QString& Temporal5,
                            const QString& Temporal6);
    // Whether saved records are queued for the web at all (the shop link on,
    // or a test's hook): without it SubirOperacionaWeb does nothing.
    bool HayColaWeb() const { return static_cast<bool>(Servicios.SubirOperacionaWeb) || (HayVKTComun && SubiraWeb); }

    // ---- family applications and company databases ----
    // Locates application NombreAplicacion (its variants for slots 2, 3, 7 and
    // 21; TipoGestion in: the variant to try alone, out: the code found) under
    // Disco (empty: DiscoPrograma) with database BD (or a hosted link
    // "user ÿ password ÿ code"), records it in its slot and connects to it.
    bool BuscarAplicacion(int TipoBDApli, const QString& NombreAplicacion, const QString& Disco, const QString& BD,
                          QString& TipoGestion);
    bool BuscarAplicacion(const QString& NombreAplicacion, const QString& Disco, const QString& BD,
                          QString& TipoGestion);
    bool BuscarAplicacion(const QString& NombreAplicacion, const QString& Disco, const QString& BD);
    bool BuscarAplicacion(int TipoBDApli, const QString& NombreAplicacion, const QString& Disco, const QString& BD);
    // The slot of an application code (NumeroAplicacion 0: found or appended).
    int AsignarAplicacion(const QString& NombreAplicacion, int NumeroAplicacion);
    // The number of company databases of this application (data file 921);
    // with exactly one it becomes BDatos.
    int LeerBasesdeDatos();
    // True when BD is a database of this application; it then becomes BDatos.
    bool SalidaBasedeDatos(const QString& BD);
    // Installation settings of the chosen database (and the hosted sign-in);
    // true when the entry must be refused.
    bool LeerInstalacionBasedeDatos();
    // The company password of the opening: true when the database has none or
    // the password typed at the prompt matches Contrasena (kept hashed or, by
    // older databases, scrambled). Call it before the opening changes anything.
    bool ComprobarContrasenaBasedeDatos();
    // The program title set by the database choice.
    QString TituloPrograma;
    // Password of the database administrator account SYSDBA of the InterBase
    // kind (an installation setting; never written to a log).
    QString ClaveInterBase;

    // ---- application numbers ----
    // Number of an application code in the family (sub-application lists for
    // 2, 3, 7 and 21); 0 when the code is unknown.
    int NumeroDeAplicacion(const QString& codigo) const;
    // Application number of a data file above 1000 (its number div 1000).
    static int AplicacionDeFichero(int NumeroFichero) { return NumeroFichero / 1000; }

    // ---- storage kind and open-file table ----
    int EsParadox(int Numero, int Asignado) const;
    bool EsTemporalSqlIte(int NumeroFichero) const;
    // The kind of the company files by the installation's `TipoBD` (none for
    // a type without a company database connection).
    std::optional<MotorFichero> MotorDatos() const { return db::MotorDeTipoBD(TipoBD); }
    bool AbrirFicheroAplicacion(int NumeroFichero, int& IndiceFichero);
    bool AbrirFicheroAplicacion(int NumeroFichero);
    bool FicheroExterno(int NumeroFichero, int IndiceAsignado, const QString& NombreAplicacion, int FicheroAplicacion,
                        const QString& NombreRuta, const QString& NombreFichero, bool Exclusivo);
    void FicheroTemporal(int NumeroFichero, int IndiceAsignado);
    void AbrirFicheroTemporal(int NumeroFichero);
    void InicializarFicheroTemporal(int NumeroFichero);
    // Takes over a caller-built table; returns it (valid until closed), or
    // nullptr when it could not be registered (the table is then freed).
    db::TTablaMemoria* AbrirFicheroClientDataSet(std::unique_ptr<db::TTablaMemoria> Fichero, int& FicheroAsignado);
    void CerrarFichero(int NumeroFichero);
    void CerrarFicheroClientDataSet(db::TTablaMemoria* Fichero, int IndiceFichero);

    // The dataset that a slot holds for its storage kind (table object, in-memory
    // table); nullptr when the slot holds nothing readable.
    db::TDataSet* DataSetDeSlot(int slot) const;
    // The table name of a data file ("EMP009", "T99000", other applications').
    QString NombreTabla(int NumeroFichero) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void AplicarClaveEstacion(const QString& clave, const QString& valor);
    void MarcarBasesdeDatosActualizables();
    bool AbrirFicheroEmpresa(int NumeroFichero, int slot);
    // Opens a table object and hands the slot to it (kind 1 database table, 2
    // local temporary table); false when the field limit stopped it.
    bool OcuparSlot(std::unique_ptr<db::TTablaBD> objeto, std::unique_ptr<db::TTablaBD>& destino, int NumeroFichero,
                    int slot, int tipo);
    void AbrirFichero900(int NumeroFichero, int slot);
    bool AbrirFicheroOtraAplicacion(int NumeroFichero, int slot);
    // Registers the field objects of a dataset; false (after the message and the
    // request to end) when the limit is reached.
    bool CrearCamposPersistentes(const db::TDataSet& tabla, const QString& prefijo, int slot);
    void QuitarCamposPersistentes(const QString& prefijo);
    // A new slot at the end of the table; 0 (after the message) when all 300
    // slots have been handed out.
    int NuevoSlot();
    QString RutaTablaTemporal() const;

    QPrintDialog* configuracion_ = nullptr;
    // The user whose password ComprobarClaveEntrada last accepted (-1: none).
    int usuarioAceptado_ = -1;
};

// The application object, or nullptr before it exists.
TAplicacion* ObtenerAplicacion();
// The application object; ErrorBD "No hay aplicación" before it exists.
TAplicacion& AplicacionObligatoria();

// The name of the presence file the application object holds in the data
// folder of its open database while it is open (empty when it holds none), by
// which the other workstations see this one; the backups' check of other
// workstations passes over it.
QString FicheroPresenciaPuesto(const TAplicacion& a);

// Full Windows path of a system folder: 2 the program-files folder, 3 the
// user's application-data folder; empty when there is none.
QString CarpetaSistema(int Tipo);

}  // namespace vkt
