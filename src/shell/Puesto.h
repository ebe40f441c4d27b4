#pragma once
// The workstation settings: "Configuración del puesto de trabajo" (printers,
// mail account and copy, listing options, colours, spreadsheet program, PDF
// reader, updates, classic menu, favourites, certificate and the installation
// data of the company database). The values live in CONFIG.VKT, INSTALL.VKT
// and the application's settings file; LeerDatosPuesto and GrabarDatosPuesto
// are the load and the save of the window, usable without it.
//
// Secrets: the SMTP password is kept protected (AES-GCM, SecretoProtegido),
// never scrambled only; a value stored scrambled by an older copy is read
// and protected on the next save.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/Aplicacion.h"
#include "recordbar/CamposFormulario.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace vkt {

// ---- colours as text ------------------------------------------------------

inline constexpr int ColorEntradaDefecto = 15069695;       // $E5F1FF
inline constexpr int ColorGridActivoDefecto = 11657725;    // $B1E1FD
inline constexpr int ColorGridNoActivoDefecto = 11590609;  // $B0DBD1

// The colour text of a Windows colour value: a standard name ("clWhite")
// when it has one, otherwise "$" and eight hexadecimal digits (00BBGGRR).
QString ColorATexto(int Color);
// The inverse; also takes a decimal number. False for any other text.
bool TextoAColor(const QString& Texto, int& Color);

// ---- keys and mail providers ------------------------------------------------

// The application code, "_" and, with a user number of 0 or more, the number
// and "_".
QString PrefijoUsuario(const TAplicacion& Aplicacion);

// The combo items, values 1 to 6.
QStringList NombresServidoresCorreo();
// The submission host of providers 1 to 5; empty for the others.
QString ServidorCorreoProveedor(int Tipo);

// The account of the application object for a provider value: 1 to 5 the
// presets (port 587, authenticated; secure but for 5; SMTP user the sender
// address, or its part before "@" for 3); the own-server values otherwise,
// port 0 giving 25.
void AplicarServidorCorreo(TAplicacion& Aplicacion, int Tipo, const QString& Servidor, int Puerto,
                           const QString& Usuario, const QString& Origen, bool Autentificada, bool Seguro);

// The stored form of a password of the settings files and its reading: a
// protected value is opened, an older scrambled one is unscrambled.
QString GuardarClavePuesto(const QString& Claro);
QString LeerClavePuesto(const QString& Guardada);

// ---- the values of the window -----------------------------------------------

struct DatosPuesto {
    // printers (names; empty: none)
    QString ImpGrafica, ImpListados, ImpMatricial;
    // mail
    int ServidorCorreo = 0;
    QString DireccionCorreo, PasswordCorreo, ServidorSMTP, UsuarioSMTP;
    int PuertoSMTP = 0;
    bool Autentificada = false, EncriptacionSSL = false;
    bool CopiaCorreo = false;
    QString CopiaEmail, CopiaAsunto;
    // installation data of the company database
    QString Empresa, Direccion, Postal, Poblacion, Provincia, NIF, Contrasena;
    QString ClaveAnterior;  // the password stored when loading
    bool OpenOffice = false, Uploader = false;
    // others
    bool Menu = false, NoActualizar = false, FijarFavoritos = false;
    // colours
    bool Color = false;
    int ColorEntrada = ColorEntradaDefecto, ColorGridActivo = ColorGridActivoDefecto,
        ColorGridNoActivo = ColorGridNoActivoDefecto;
    // listing options, in the order of the options text
    bool Fecha = false, Hora = false, Logotipo = false, Sombreado = false, VerUsuario = false, EfectoPijama = false;
    double Margen = 0;  // cm
    bool PDFReader = false;
    // logo: the file chosen in the picture dialog (copied on saving)
    QString LogoElegido;
    // certificate
    QString NomCertificado;
};

// The listing options text: six characters "9" (on) or "8" (off).
QString TextoOpcionesListados(const DatosPuesto& Datos);

// Loads the stored values (the window's opening).
DatosPuesto LeerDatosPuesto(TAplicacion& Aplicacion);
// Saves them and applies them to the application object (function 1 of the
// window). The installation data are skipped when HayDatosInstalacion is
// false (hosted edition: the group is hidden).
void GrabarDatosPuesto(TAplicacion& Aplicacion, const DatosPuesto& Datos, bool HayDatosInstalacion = true);

// The logo files of the workstation's local root folder.
QString FicheroLogoPuesto(const TAplicacion& Aplicacion);  // LOGO.JPG, else LOGO.BMP; empty when neither
void BorrarLogoPuesto(const TAplicacion& Aplicacion);

// ---- services of the listing engine for the test mail ------------------------

// Filled at start-up with the mail dialog and senders of the listing engine.
struct ServiciosCorreoPuesto {
    // The mail dialog: edits Mail, Asunto and Mensaje; true when the user
    // confirmed sending.
    std::function<bool(QString& Mail, QString& Asunto, QString& Mensaje)> FormularioEMail;
    // True when the mail was NOT sent.
    std::function<bool(const QString& Destino, const QString& Asunto, const QString& Mensaje, const QString& Adjunto)>
        EnviarEMail;
    std::function<bool(const QString& Asunto, const QString& Mensaje, const QString& NombresAdjuntos,
                       const QString& Adjuntos, const QString& Destino, const QString& Copia, bool AutoEnvio)>
        EnviarEMailOutlook;
};
ServiciosCorreoPuesto& ServiciosPuesto();

// ---- the window -------------------------------------------------------------

class TVentanaPuesto : public QDialog {
public:
    explicit TVentanaPuesto(TAplicacion& Aplicacion, QWidget* padre = nullptr);

    // The values on screen, and back.
    DatosPuesto Datos() const;
    void PonerDatos(const DatosPuesto& Datos);

    void FormActivate();
    void Barra1Funcion(int Funcion);
    void ServidorCorreoSalidaconCambio();
    void MargenSalidaconCambio();
    void ImpGraficaSalidaconCambio();
    void ContrasenaSalidaconCambio();
    void ImagenLogoClick();
    void Borrargrfico1Click();
    void BotonColorClick(int Cual);  // 1 entry, 2 active grid, 3 other grid
    void BotonfacturaeClick();
    void BotonNominasClick();

    QStringList Impresoras;  // installed printers by position (at most 50)
    QString NomCertificado;
    QString ClaveAnterior;

    // The window's fields, one row each; the groups are the panels they stand in.
    static const std::vector<CampoFormulario>& Campos();
    CamposCreados Controles;
    QGroupBox *GrupoCorreo, *GrupoInstalacion;
    TEntrada *ServidorCorreo, *ImpGrafica, *ImpListados, *ImpMatricial;
    TEntrada *DireccionCorreo, *PasswordCorreo, *ServidorSMTP, *UsuarioSMTP, *CopiaEmail, *CopiaAsunto;
    TEntrada* PuertoSMTP;
    TEntrada *Autentificada, *EncriptacionSSL, *CopiaCorreo;
    QPushButton* BotonNominas;
    TEntrada *Empresa, *Direccion, *Postal, *Poblacion, *Provincia, *NIF, *Contrasena;
    TEntrada *OpenOffice, *Uploader, *Menu, *NoActualizar, *FijarFavoritos, *Color;
    QPushButton *BotonColorEntrada, *BotonColorGridActivo, *BotonColorGridNoActivo;
    TEntrada *Fecha, *Hora, *Logotipo, *VerUsuario, *Sombreado, *EfectoPijama, *PDFReader;
    TEntrada* Margen;
    QLabel* ImagenLogo;
    TEntrada* NombreCertificado;
    QPushButton *Botonfacturae, *BotonGrabar;

    // Picture and colour choice, replaceable (tests, other desktops).
    std::function<QString()> ElegirImagen;
    std::function<int(int Actual)> ElegirColor;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void PintarColor(QPushButton* b, int color);
    // Each group's panel takes the room of its shown rows.
    void AjustarGrupos();
    TAplicacion& app_;
    int colores_[3] = {ColorEntradaDefecto, ColorGridActivoDefecto, ColorGridNoActivoDefecto};
    QString logoElegido_;
    QString contrasenaCargada_;
    bool cargada_ = false;
};

class TFormularioPuesto {
public:
    explicit TFormularioPuesto(TAplicacion& Aplicacion) : app_(Aplicacion) {}
    bool Execute();

private:
    TAplicacion& app_;
};

}  // namespace vkt
