/*
 * Holds the windows a user passes on the way in: the sign-in, the company-database chooser and the
 * password prompt. InstalarVentanasEntrada wraps them as services of the application object, which
 * gets back a user number, a database code or a typed text. In the sign-in every password goes to
 * ComprobarClaveEntrada; success ends in Entrar, and a refused password goes to Rechazar, which
 * logs it and may impose a wait. The chooser reads its databases once into a memory table and
 * fills the visible table from that, by filter and sort column.
 */
#include "shell/VentanasEntrada.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Usuarios.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/security/ClaveSegura.h"
#include "recordbar/Dialogos.h"

namespace vkt {

namespace {

// Joins several field values into one text for the writing functions. The values must follow the
// order of the field list passed with them, and none may contain this character.
const QChar kSep(0x00FF);
// Applied as the maximum length of each password field, so a seventh character cannot be typed.
constexpr int kLongitudClave = 6;

// Dates are handled as yyyymmdd numbers, which sort in calendar order, so a plain < tells whether
// one has passed.
int Hoy() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt(); }

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QLineEdit* CampoClave(QWidget* padre, const char* nombre) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEchoMode(QLineEdit::Password);
    c->setMaxLength(kLongitudClave);
    return c;
}

// Runs f when the field is left with a changed text (Enter or focus out).
void AlSalirConCambio(QLineEdit* campo, QObject* contexto, std::function<void()> f) {
    QObject::connect(campo, &QLineEdit::editingFinished, contexto, [campo, f] {
        // Qt marks a field as modified when the user edits it and clears the mark on setText, so
        // values set by the program never run f.
        if (!campo->isModified()) return;
        // Cleared before f runs: f may move the focus or open a message, which can emit
        // editingFinished again, and f would then run twice for one change.
        campo->setModified(false);
        f();
    });
}

}  // namespace

int FechaCaducidad(int Hoy, int Dias) {
    // Splits the number into its parts: 20010131 gives 2001, 1 and 31; with 30 days added the
    // result is 20010302.
    QDate d(Hoy / 10000, Hoy / 100 % 100, Hoy % 100);
    // The 0 returned for an impossible date is the value the sign-in reads as a password that must
    // be changed.
    if (!d.isValid()) return 0;
    return d.addDays(Dias).toString(QStringLiteral("yyyyMMdd")).toInt();
}

// ===========================================================================
// Sign-in

TVentanaUsuario::TVentanaUsuario(const EntradaFormularioUsuario& Entrada, QWidget* parent)
    : QDialog(parent),
      aplicacion_(Entrada.Aplicacion),
      hayUsuarios_(Entrada.HayUsuarios),
      hayAdministrador_(Entrada.HayAdministrador),
      usuarioEntrada_(Entrada.UsuarioEntrada) {
    setObjectName(QStringLiteral("VentanaUsuario"));
    setWindowTitle(QStringLiteral("Identificación de entrada en el sistema"));
    auto* capa = new QVBoxLayout(this);

    auto* grupoFecha = new QGroupBox(QStringLiteral("Fecha y hora de entrada"), this);
    auto* cf = new QGridLayout(grupoFecha);
    Fecha = new QLineEdit(grupoFecha);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Hora = new QLineEdit(grupoFecha);
    Hora->setObjectName(QStringLiteral("Hora"));
    for (QLineEdit* c : {Fecha, Hora}) c->setReadOnly(true), c->setFocusPolicy(Qt::NoFocus);
    cf->addWidget(new QLabel(QStringLiteral("Fecha"), grupoFecha), 0, 0);
    cf->addWidget(Fecha, 0, 1);
    cf->addWidget(new QLabel(QStringLiteral("Hora"), grupoFecha), 0, 2);
    cf->addWidget(Hora, 0, 3);
    capa->addWidget(grupoFecha);

    PanelAdministrador = new QGroupBox(QStringLiteral("Entrada como administrador"), this);
    PanelAdministrador->setObjectName(QStringLiteral("PanelAdministrador"));
    auto* ca = new QGridLayout(PanelAdministrador);
    CheckAdministrador = new QCheckBox(PanelAdministrador);
    CheckAdministrador->setObjectName(QStringLiteral("CheckAdministrador"));
    ContrasenaAdministrador = CampoClave(PanelAdministrador, "ContrasenaAdministrador");
    ca->addWidget(CheckAdministrador, 0, 0);
    ca->addWidget(new QLabel(QStringLiteral("Contraseña"), PanelAdministrador), 0, 1);
    ca->addWidget(ContrasenaAdministrador, 0, 2);
    capa->addWidget(PanelAdministrador);

    PanelUsuarios = new QGroupBox(QStringLiteral("Entrada como usuario"), this);
    PanelUsuarios->setObjectName(QStringLiteral("PanelUsuarios"));
    auto* cu = new QGridLayout(PanelUsuarios);
    CampoUsuario = new QLineEdit(PanelUsuarios);
    CampoUsuario->setObjectName(QStringLiteral("CampoUsuario"));
    CampoUsuario->setValidator(new QIntValidator(0, 999, CampoUsuario));
    CampoUsuario->setMaxLength(3);
    ContrasenaUsuario = CampoClave(PanelUsuarios, "ContrasenaUsuario");
    cu->addWidget(new QLabel(QStringLiteral("Número de usuario"), PanelUsuarios), 0, 0);
    cu->addWidget(CampoUsuario, 0, 1);
    cu->addWidget(new QLabel(QStringLiteral("Contraseña"), PanelUsuarios), 1, 0);
    cu->addWidget(ContrasenaUsuario, 1, 1);
    capa->addWidget(PanelUsuarios);

    PanelCambioClave = new QGroupBox(QStringLiteral("Cambio de clave de usuario"), this);
    PanelCambioClave->setObjectName(QStringLiteral("PanelCambioClave"));
    auto* cc = new QGridLayout(PanelCambioClave);
    auto* explicacion = new QLabel(
        QStringLiteral("El usuario es nuevo o la  contraseña del usuario  ha caducado. La ley de protección de datos "
                       "obliga a que sea el propio usuario el que asigne una nueva  contraseña. A partir de la próxima  "
                       "entrada, la nueva  contraseña será la contraseña de entrada."),
        PanelCambioClave);
    explicacion->setWordWrap(true);
    NuevaContrasena = CampoClave(PanelCambioClave, "NuevaContrasena");
    RepetirContrasena = CampoClave(PanelCambioClave, "RepetirContrasena");
    cc->addWidget(explicacion, 0, 0, 1, 2);
    cc->addWidget(new QLabel(QStringLiteral("Nueva contraseña"), PanelCambioClave), 1, 0);
    cc->addWidget(NuevaContrasena, 1, 1);
    cc->addWidget(new QLabel(QStringLiteral("Repetir nueva contraseña"), PanelCambioClave), 2, 0);
    cc->addWidget(RepetirContrasena, 2, 1);
    PanelCambioClave->hide();
    capa->addWidget(PanelCambioClave);
    resize(420, 208);

    // The administrator record (key 1 of data file 45004).
    if (aplicacion_ && aplicacion_->HayVKTComun && LeerRegistro1(FicheroAdministrador, 1)) {
        // Both fields are read from the record that LeerRegistro1 has just found, so no other read
        // of this file may come between.
        QVariant clave, dias;
        LeerCampoFichero(FicheroAdministrador, QStringLiteral("CLAADM"), clave);
        LeerCampoFichero(FicheroAdministrador, QStringLiteral("CAMCLA"), dias);
        // Only the fact that a password exists is kept. It decides whether ticking the box asks
        // for one or enters at once.
        claveAdministrador_ = !Texto(clave).isEmpty();
        diasCaducidad_ = dias.toInt();
    }
    // Despite its name, this flag hides the user panel and leaves the administrator as the only
    // way in. The box is ticked before its signal is connected, so the constructor does not start
    // a sign-in; FormActivate deals with the ticked box later.
    if (Entrada.PanelUsuarios) {
        PanelUsuarios->hide();
        CheckAdministrador->setChecked(true);
        resize(420, 128);
        ContrasenaAdministrador->setFocus();
    }

    connect(CheckAdministrador, &QCheckBox::toggled, this, [this](bool marcada) {
        // The activada_ test holds back any change of the box that comes before the window is up.
        if (marcada && activada_) CheckAdministradorChange();
    });
    AlSalirConCambio(ContrasenaAdministrador, this, [this] { ContrasenaAdministradorSalidaconCambio(); });
    AlSalirConCambio(CampoUsuario, this, [this] { CampoUsuarioSalidaconCambio(); });
    AlSalirConCambio(ContrasenaUsuario, this, [this] { ContrasenaUsuarioSalidaconCambio(); });
    // NuevaContrasena has no handler of its own; both new texts are judged when the repetition is
    // left.
    AlSalirConCambio(RepetirContrasena, this, [this] { RepetirContrasenaSalidaconCambio(); });
}

TVentanaUsuario::~TVentanaUsuario() = default;

void TVentanaUsuario::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // After the window is up, so that a sign-in without questions can close it.
    if (!activada_) QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TVentanaUsuario::FormActivate() {
    if (activada_) return;
    // Set first, because the toggled handler checks it and the setChecked below relies on that
    // handler. It also keeps a second show event from starting the sign-in again.
    activada_ = true;
    Fecha->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    Hora->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    // Without users only the administrator can enter, so the box is fixed and the user panel
    // disabled.
    if (!hayUsuarios_) {
        CheckAdministrador->setEnabled(false);
        PanelUsuarios->setEnabled(false);
        // Ticking a box that is already ticked emits no signal, so in that case the handler is
        // called directly.
        if (CheckAdministrador->isChecked()) CheckAdministradorChange();
        else CheckAdministrador->setChecked(true);  // runs CheckAdministradorChange
        return;
    }
    if (!hayAdministrador_) {
        PanelAdministrador->setEnabled(false);
        // The user number given by the caller is treated as if typed. A user without a password
        // can therefore enter without touching the window.
        if (usuarioEntrada_ > 0) {
            CampoUsuario->setText(QString::number(usuarioEntrada_));
            CampoUsuarioSalidaconCambio();
            return;
        }
    }
    if (CheckAdministrador->isChecked()) ContrasenaAdministrador->setFocus();
    else CampoUsuario->setFocus();
}

void TVentanaUsuario::Entrar(int usuario, bool avisar) {
    // Set nowhere else in the sign-in: until then Usuario() answers -1, even when a user has
    // already been read. User 0 stands for the administrator.
    salidaCorrecta_ = true;
    usuarioLeido_ = usuario;
    CampoUsuario->setText(QString::number(usuario));
    if (avisar) {
        if (usuario == 0) MostrarAviso(QStringLiteral("Se va a acceder como Administrador del Sistema"), QString());
        else
            MostrarAviso(QStringLiteral("Se va a acceder como usuario ") + QString::number(usuario) + QStringLiteral(". ") +
                             nombreUsuario_,
                         QString());
    }
    accept();
}

void TVentanaUsuario::CheckAdministradorChange() {
    if (!CheckAdministrador->isChecked()) return;
    if (claveAdministrador_) {
        // Only moves the focus; the check follows when the password field is left.
        ContrasenaAdministrador->setFocus();
        return;
    }
    // No administrator password: the administrator enters at once.
    if (!aplicacion_ || !aplicacion_->ComprobarClaveEntrada(0, QString())) return;
    // The notice is shown only if the user panel is visible, that is, when there was another way
    // to enter.
    Entrar(0, PanelUsuarios->isVisible());
}

void TVentanaUsuario::ContrasenaAdministradorSalidaconCambio() {
    if (aplicacion_ && aplicacion_->ComprobarClaveEntrada(0, ContrasenaAdministrador->text())) {
        Entrar(0, PanelUsuarios->isVisible());
        return;
    }
    Rechazar(0, ContrasenaAdministrador);
}

int TVentanaUsuario::RechazosSeguidos(int Tecleado) const {
    // Rechazar logs the administrator as 1000, so the same number must be used to find those
    // entries again.
    const int usuario = Tecleado == 0 ? 1000 : Tecleado;
    int n = 0;
    try {
        // Newest first: the refused sign-ins (type 2 without a database) down
        // to the user's last entry (type 1). Past the wait's threshold the
        // exact count no longer matters.
        auto q = AbrirConsultaFichero(FicheroRegistroAccesos, QStringLiteral("COD"), QStringLiteral("COD,TIP,BDAT"),
                                      QStringLiteral("USU=") + QString::number(usuario), ocDescendente);
        // Entries of types 2, 2, 1, 2, newest first, give 2: the accepted entry ends the count.
        // Refusals that name a database are passed over without ending it. With no query the
        // result is 0.
        for (; q && !q->Eof() && n < RechazosSinEspera * 4; q->Next()) {
            const int tipo = q->Valor(QStringLiteral("TIP")).toInt();
            if (tipo == 1) break;
            if (tipo == 2 && Texto(q->Valor(QStringLiteral("BDAT"))).trimmed().isEmpty()) ++n;
        }
        CerrarConsulta(q);
    } catch (const db::ErrorBD& e) {
        // The log cannot be read: the refusals of this window count alone.
        MostrarAviso(QStringLiteral("No se ha podido leer el registro de accesos"), e.Mensaje());
        // Rechazar has already added the present refusal to this counter.
        return rechazos_;
    }
    return n;
}

void TVentanaUsuario::Rechazar(int Tecleado, QLineEdit* Campo) {
    // The refused entry (type 2) of the number typed, 1000 for the
    // administrator; no database is chosen yet.
    if (aplicacion_ && aplicacion_->HayVKTComun) {
        // The refusal is logged before the count below, so that RechazosSeguidos finds it among
        // the entries.
        const QDateTime ahora = QDateTime::currentDateTime();
        try {
            AnadirEntradaRegistro(*aplicacion_, FicheroRegistroAccesos,
                                  {QStringLiteral("FEC"), QStringLiteral("HOR"), QStringLiteral("USU"),
                                   QStringLiteral("BDAT"), QStringLiteral("TIP"), QStringLiteral("APL")},
                                  {ahora.date().toString(QStringLiteral("yyyyMMdd")).toInt(),
                                   MinutosDelDia(ahora.time().hour(), ahora.time().minute()),
                                   Tecleado == 0 ? 1000 : Tecleado, QString(), 2, aplicacion_->Aplicacion});
        } catch (const db::ErrorBD& e) {
            MostrarAviso(QStringLiteral("No se ha podido escribir el registro de accesos"), e.Mensaje());
        }
    }
    MostrarAviso(QStringLiteral("Contraseña incorrecta"), QString());
    Campo->clear();
    // The count of the typed user comes from the access log when there is
    // one, so that closing and opening the program again keeps it.
    ++rechazos_;
    // The count from the log replaces that of the window, which does not tell one user from
    // another. The minimum of 1 stands for the present refusal in case its entry could not be
    // written.
    if (aplicacion_ && aplicacion_->HayVKTComun) rechazos_ = std::max(1, RechazosSeguidos(Tecleado));
    if (rechazos_ < RechazosSinEspera) {
        Campo->setFocus();
        return;
    }
    // Too many in a row: no try until the wait is over.
    esperando_ = true;
    // FormActivate may have disabled one of the panels for good. Its state is kept in a property,
    // because simply enabling both after the wait would open a way in that was closed.
    for (QWidget* w : {static_cast<QWidget*>(PanelAdministrador), static_cast<QWidget*>(PanelUsuarios)})
        w->setProperty("EstabaActivo", w->isEnabled()), w->setEnabled(false);
    QPointer<QLineEdit> campo(Campo);
    // With this window as context, the timer does nothing if the window is gone by then. The count
    // is not reset here, so the next refusal of the same number normally brings another wait.
    QTimer::singleShot(EsperaRechazos, this, [this, campo] {
        esperando_ = false;
        for (QWidget* w : {static_cast<QWidget*>(PanelAdministrador), static_cast<QWidget*>(PanelUsuarios)})
            w->setEnabled(w->property("EstabaActivo").toBool());
        if (campo) campo->setFocus();
    });
}

void TVentanaUsuario::CampoUsuarioSalidaconCambio() {
    const int numero = CampoUsuario->text().toInt();
    // Forgotten before the new number is looked up, so that after a failed look-up the password
    // field cannot be checked against the previous user.
    usuarioLeido_ = 0;
    // 0 is refused here because it means the administrator, who has a panel and a check of their
    // own.
    if (numero <= 0 || !aplicacion_ || !LeerRegistro1(FicheroUsuarios, numero)) {
        CampoUsuario->clear();
        CampoUsuario->setFocus();
        return;
    }
    QVariant nombre, clave, caducidad, cambio;
    LeerCampoFichero(FicheroUsuarios, QStringLiteral("NOM"), nombre);
    LeerCampoFichero(FicheroUsuarios, QStringLiteral("CLA"), clave);
    LeerCampoFichero(FicheroUsuarios, QStringLiteral("CAD"), caducidad);
    LeerCampoFichero(FicheroUsuarios, QStringLiteral("CAM"), cambio);
    usuarioLeido_ = numero;
    nombreUsuario_ = Texto(nombre);
    // When the administrator record sets no number of days, passwords do not expire: 99999999 is
    // above any yyyymmdd date. Otherwise the stored date counts, and 0 in it marks a new user.
    caducidad_ = diasCaducidad_ != 0 ? caducidad.toInt() : 99999999;
    cambio_ = cambio.toInt();
    if (!Texto(clave).isEmpty()) {
        ContrasenaUsuario->setFocus();
        return;
    }
    // The user has no stored password, so the empty text is checked at once and the password field
    // is not used.
    if (aplicacion_->ComprobarClaveEntrada(numero, QString())) Entrar(numero, true);
}

void TVentanaUsuario::ContrasenaUsuarioSalidaconCambio() {
    // No valid user has been read, so there is nothing to check the password against; the user
    // number comes first.
    if (usuarioLeido_ == 0) {
        ContrasenaUsuario->clear();
        CampoUsuario->setFocus();
        return;
    }
    if (!aplicacion_->ComprobarClaveEntrada(usuarioLeido_, ContrasenaUsuario->text())) {
        Rechazar(usuarioLeido_, ContrasenaUsuario);
        return;
    }
    // The expiry day itself is still valid: a date equal to today's enters, and only an earlier
    // one asks for a new password.
    if (caducidad_ == 0 || caducidad_ < Hoy()) {
        // A new user or an expired password: a new one first.
        PanelCambioClave->show();
        resize(width(), 331);
        // The new password will be written to usuarioLeido_. Locking both fields keeps that user
        // the one whose password has just been checked.
        CampoUsuario->setReadOnly(true);
        ContrasenaUsuario->setReadOnly(true);
        NuevaContrasena->setFocus();
        return;
    }
    Entrar(usuarioLeido_, true);
}

void TVentanaUsuario::RepetirContrasenaSalidaconCambio() {
    auto otraVez = [this] {
        NuevaContrasena->clear();
        RepetirContrasena->clear();
        NuevaContrasena->setFocus();
    };
    // Two empty texts are equal and pass this test, which is why the empty password needs the
    // separate one below.
    if (RepetirContrasena->text() != NuevaContrasena->text()) {
        MostrarAviso(QStringLiteral("No se ha repetido la misma contraseña"), QStringLiteral("Vuelva a intentarlo"));
        otraVez();
        return;
    }
    // An empty new password would leave the user without one.
    if (NuevaContrasena->text().isEmpty()) {
        MostrarAviso(QStringLiteral("La nueva contraseña no puede estar vacía"), QStringLiteral("Vuelva a intentarlo"));
        otraVez();
        return;
    }
    // Taken once, so that the expiry date and the date of change start from the same day even
    // around midnight.
    const int hoy = Hoy();
    const QString valores = security::CifrarClave(NuevaContrasena->text()) + kSep +
                            QString::number(FechaCaducidad(hoy, diasCaducidad_)) + kSep + QString::number(hoy);
    // The ciphered key and two dates: the values cannot hold the separator.
    if (!ModificarRegistro(FicheroUsuarios, QString::number(usuarioLeido_), QStringLiteral("CLA,CAD,CAM"), valores)) {
        // A failed write does not let the user in: the panel stays open, and Entrar is reached
        // only once the new password is stored.
        MostrarAviso(QStringLiteral("No se ha podido grabar la nueva contraseña"), QStringLiteral("Vuelva a intentarlo"));
        otraVez();
        return;
    }
    Entrar(usuarioLeido_, true);
}

// Separates a window closed without signing in (-1) from the administrator (0). A user number that
// was read but never accepted also gives -1.
int TVentanaUsuario::Usuario() const { return salidaCorrecta_ ? usuarioLeido_ : -1; }

bool TFormularioUsuario::Execute() {
    EntradaFormularioUsuario e;
    e.Aplicacion = Aplicacion;
    e.HayUsuarios = HayUsuarios;
    e.HayAdministrador = HayAdministrador;
    e.UsuarioEntrada = UsuarioEntrada;
    e.PanelUsuarios = PanelUsuarios;
    TVentanaUsuario v(e, Padre);
    if (Aplicacion) Aplicacion->PintarCampos(&v);
    const bool aceptada = v.exec() == QDialog::Accepted;
    // Read in either case, so that a cancelled sign-in overwrites an earlier number with -1.
    Usuario = v.Usuario();
    return aceptada;
}

// ===========================================================================
// Company-database chooser

namespace {

struct ColumnaBD {
    const char* campo;
    const char* titulo;
    int ancho;
};
// The positions matter, since the code below uses them as plain numbers: 0 is the code handed
// back, 2 to 4 can be hidden, 5 and 6 always are, and 6 blanks a zero year. A new column also
// changes kColumnasBD.
const ColumnaBD kColumnas[] = {{"DAT", "Código", 65},      {"EMP", "Empresa", 359},  {"CIF", "N.I.F.", 102},
                               {"POB", "Población", 186},  {"PRO", "Provincia", 120}, {"BAJ", "Inactiva", 50},
                               {"ANOREN", "Año", 40}};
constexpr int kColumnasBD = 7;

}  // namespace

TVentanaBD::TVentanaBD(TAplicacion& Aplicacion, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VentanaBD"));
    setWindowTitle(Aplicacion.NumeroUsuario > 0
                       ? QStringLiteral("Selección de Empresa. Usuario ") + QString::number(Aplicacion.NumeroUsuario)
                       : QStringLiteral("Selección de Empresa"));
    // These flags give a title bar without a close button. Escape, caught in eventFilter, leaves
    // the window without a choice.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* capa = new QVBoxLayout(this);
    TablaBD = new QTableWidget(0, kColumnasBD, this);
    TablaBD->setObjectName(QStringLiteral("TablaBD"));
    QStringList titulos;
    int ancho = 0;
    for (const ColumnaBD& c : kColumnas) titulos << QString::fromUtf8(c.titulo);
    TablaBD->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < kColumnasBD; ++i) TablaBD->setColumnWidth(i, kColumnas[i].ancho);
    TablaBD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TablaBD->setSelectionBehavior(QAbstractItemView::SelectRows);
    TablaBD->setSelectionMode(QAbstractItemView::SingleSelection);
    TablaBD->verticalHeader()->hide();
    // Hidden in this program: the inactive mark and the year; the tax id,
    // town and province when the installation hides them.
    auto ocultar = [&](int i, bool oculta) { TablaBD->setColumnHidden(i, oculta); };
    ocultar(5, true);
    ocultar(6, true);
    ocultar(2, Aplicacion.NoVerNIF);
    ocultar(3, Aplicacion.NoVerPoblacion);
    ocultar(4, Aplicacion.NoVerProvincia);
    // Must run after the hiding, as it adds up only the visible columns. With the first five shown
    // that is 65 + 359 + 102 + 186 + 120 = 832, and the window is 872 wide.
    for (int i = 0; i < kColumnasBD; ++i)
        if (!TablaBD->isColumnHidden(i)) ancho += kColumnas[i].ancho;
    capa->addWidget(TablaBD);
    resize(ancho + 40, 613);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    // Each typed character starts the second anew; when it runs out, the collected text is
    // forgotten and the next key begins a new search.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { CadenaCaracteres.clear(); });
    connect(TablaBD, &QTableWidget::cellDoubleClicked, this, [this] { ElegirBaseDatos(); });
    // The table has its own handling of arrows, paging and typed letters, so the keys must be
    // caught before they reach it.
    TablaBD->installEventFilter(this);

    // The databases of the program (data file 921) in the table "BasesDatos".
    tabla_ = CrearTablaMemoria(QStringLiteral("BasesDatos"), QStringLiteral("S6_DAT*,S40_EMP,S14_CIF,S30_POB,S30_PRO,S1_BAJ,I_ANOREN"));
    tabla_->Open();
    auto consulta = AbrirConsultaFichero(921, QStringLiteral("DAT"), QStringLiteral("DAT,EMP,CIF,POB,PRO,BAJ,ANOREN"),
                                         QStringLiteral("PRG=") + QString::number(Aplicacion.NumeroAplicacion921));
    for (; consulta && !consulta->Eof(); consulta->Next()) {
        const QString dat = Texto(consulta->Valor(QStringLiteral("DAT")));
        // The list shown in the window: a row it cannot take is left out.
        if (!InsertarSiNoExiste(*tabla_, dat)) continue;
        QStringList valores;
        // One value per field and in the order of the list below; a null becomes an empty text, so
        // it still holds its place.
        for (const char* c : {"EMP", "CIF", "POB", "PRO", "BAJ", "ANOREN"})
            valores << Texto(consulta->Valor(QString::fromLatin1(c)));
        // A field the list cannot take is reported by ModificarCamposDataSet itself.
        (void)ModificarCamposDataSet(*tabla_, dat, QStringLiteral("EMP,CIF,POB,PRO,BAJ,ANOREN"), valores.join(kSep));
    }
    CerrarConsulta(consulta);
    // Comes last, because it fills the window from the memory table loaded above.
    VisualizarBD(Activas);
}

TVentanaBD::~TVentanaBD() = default;

void TVentanaBD::VisualizarBD(FiltroBD Filtro) {
    filtro_ = Filtro;
    Llenar();
}

void TVentanaBD::Llenar() {
    TablaBD->setRowCount(0);
    for (tabla_->First(); !tabla_->Eof(); tabla_->Next()) {
        const bool inactiva = Texto(tabla_->Valor(QStringLiteral("BAJ"))).trimmed() == QLatin1String("*");
        // An asterisk marks an inactive company. Activas skips the marked ones, NoActivas the
        // unmarked ones, and any other filter value shows both.
        if ((filtro_ == Activas && inactiva) || (filtro_ == NoActivas && !inactiva)) continue;
        const int fila = TablaBD->rowCount();
        TablaBD->insertRow(fila);
        for (int i = 0; i < kColumnasBD; ++i) {
            QVariant v = tabla_->Valor(QString::fromLatin1(kColumnas[i].campo));
            TablaBD->setItem(fila, i, new QTableWidgetItem(i == 6 && v.toInt() == 0 ? QString() : Texto(v)));
        }
    }
    // The rows arrive in the order of the memory table, so the chosen sort order has to be applied
    // again after each filling.
    Ordenar(orden_);
}

void TVentanaBD::Ordenar(int columna) {
    orden_ = columna;
    TablaBD->sortItems(columna, Qt::AscendingOrder);
    // Sorting changes which company stands in each row, so the selection returns to the first one,
    // in the sorted column.
    if (TablaBD->rowCount() > 0) TablaBD->setCurrentCell(0, columna);
}

QString TVentanaBD::ColumnaOrden() const { return QString::fromLatin1(kColumnas[orden_].campo); }

void TVentanaBD::Barra1Funcion(int Codigo) {
    const int filas = TablaBD->rowCount();
    // currentRow is -1 when nothing is selected; movements then start from the first row.
    const int actual = qMax(0, TablaBD->currentRow());
    auto irA = [&](int fila) {
        // Moves past either end stop at the edge: with 12 rows, ten down from row 5 asks for 15
        // and lands on 11. The test for rows is needed because std::clamp requires an upper bound
        // not below the lower one.
        if (filas > 0) TablaBD->setCurrentCell(std::clamp(fila, 0, filas - 1), orden_);
    };
    auto visible = [&](int desde, int paso) {
        // Steps over hidden columns. From column 4 to the right it finds 5 and 6 hidden and gives
        // -1, so the order stays as it is.
        for (int i = desde + paso; i >= 0 && i < kColumnasBD; i += paso)
            if (!TablaBD->isColumnHidden(i)) return i;
        return -1;
    };
    // The commands share one number range with typed characters. They do not collide, because
    // eventFilter passes on only 32, 46 and codes from 48 up, and none of the command codes is
    // among those.
    switch (Codigo) {
    case 31: irA(actual - 10); return;
    case 34: irA(actual + 10); return;
    case 43: irA(actual - 1); return;
    case 44: irA(actual + 1); return;
    case 41:
    case 42: {
        const int otra = visible(orden_, Codigo == 41 ? -1 : 1);
        if (otra >= 0) Ordenar(otra);
        return;
    }
    default: break;
    }
    if (Codigo == 32 || Codigo == 46 || (Codigo >= 48 && Codigo <= 255)) {
        Timer1->stop();
        // The search uses everything typed so far: "a" and then "b" within the second looks for
        // "ab". A character that matches nothing stays in the text too, until the timer clears it.
        CadenaCaracteres += QChar(Codigo);
        // Looks in the column the table is sorted by, so the first match is also the first in the
        // visible order.
        for (int i = 0; i < filas; ++i) {
            const QTableWidgetItem* item = TablaBD->item(i, orden_);
            if (item && item->text().startsWith(CadenaCaracteres, Qt::CaseInsensitive)) {
                irA(i);
                break;
            }
        }
        Timer1->start();
    }
}

void TVentanaBD::ElegirBaseDatos() {
    const int fila = TablaBD->currentRow();
    // Without a selected row the window stays open. The code is taken from column 0, which is
    // never hidden.
    if (fila < 0) return;
    if (const QTableWidgetItem* item = TablaBD->item(fila, 0)) BDLeida = item->text();
    accept();
}

bool TVentanaBD::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == TablaBD && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        switch (k->key()) {
        case Qt::Key_PageUp: Barra1Funcion(31); return true;
        case Qt::Key_PageDown: Barra1Funcion(34); return true;
        case Qt::Key_Left: Barra1Funcion(41); return true;
        case Qt::Key_Right: Barra1Funcion(42); return true;
        case Qt::Key_Up: Barra1Funcion(43); return true;
        case Qt::Key_Down: Barra1Funcion(44); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: ElegirBaseDatos(); return true;
        case Qt::Key_Escape: reject(); return true;
        default: break;
        }
        const QString t = k->text();
        // Keys that produce no text or a character beyond Latin-1 go on to the base class, as do
        // control characters and most punctuation.
        if (t.size() == 1 && t[0].unicode() <= 255) {
            const int c = t[0].unicode();
            if (c == 32 || c == 46 || c >= 48) {
                Barra1Funcion(c);
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

bool TFormularioBD::Execute() {
    BDLeida.clear();
    TVentanaBD v(aplicacion_, Padre);
    aplicacion_.PintarCampos(&v);
    v.exec();
    BDLeida = v.BDLeida;
    // The result is false whether or not a company was chosen; callers read BDLeida, which is
    // empty when nothing was.
    return false;
}

// ===========================================================================
// Password prompt

QString TextoContrasena(int Tipo, const QString& TextoEtiqueta) {
    switch (Tipo) {
    case 1: return QStringLiteral("La Contabilidad \"D\" está protegida con contraseña");
    case 2: return QStringLiteral("Para cambiar la contraseña debe indicar la contraseña anterior");
    case 3: return QStringLiteral("La Base de Datos a recuperar está protegida con contraseña");
    case 4: return QStringLiteral("Para cambiar el nombre del administrador debe indicar la contraseña");
    case 5: return QStringLiteral("El trabajador está protegido por contraseña");
    case 6: return QStringLiteral("Existen trabajadores protegidos con contraseña en la empresa");
    case 7: return QStringLiteral("Operación protegida con contraseña");
    case 8: return QStringLiteral("Introduzca la contraseña para acceder a la ficha");
    // Only type 10 uses the caller's own text. Numbers not listed, such as 0 or 9, get the general
    // database message.
    case 10: return TextoEtiqueta;
    default: return QStringLiteral("La Base de Datos está protegida con contraseña");
    }
}

QString SegundaLineaContrasena(int Tipo) {
    switch (Tipo) {
    // Execute does not check the password for type 3, so there is no failure to explain.
    case 3: return {};
    case 5: return QStringLiteral("No se puede acceder al trabajador");
    case 6: return QStringLiteral("Sólo se visualizarán los datos de los trabajadores no protegidos");
    default: return QStringLiteral("Inténtelo de nuevo");
    }
}

TVentanaContrasena::TVentanaContrasena(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VentanaContrasena"));
    setWindowTitle(QStringLiteral("Contraseña"));
    auto* capa = new QVBoxLayout(this);
    Texto = new QLabel(QStringLiteral("La Base de Datos está protegida con contraseña"), this);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setWordWrap(true);
    capa->addWidget(Texto);
    auto* fila = new QHBoxLayout();
    fila->addWidget(new QLabel(QStringLiteral("Contraseña"), this));
    CampoContrasena = CampoClave(this, "CampoContrasena");
    fila->addWidget(CampoContrasena);
    capa->addLayout(fila);
    // The window leaves this button unconnected. Each caller decides what a press does: Execute
    // checks the text first, the installed service merely accepts.
    BotonAcceso = new QPushButton(QStringLiteral("Acceder"), this);
    BotonAcceso->setObjectName(QStringLiteral("BotonAcceso"));
    BotonAcceso->setDefault(true);
    capa->addWidget(BotonAcceso, 0, Qt::AlignRight);
}

bool TFormularioContrasena::Execute() {
    TVentanaContrasena v(Padre);
    if (TAplicacion* a = ObtenerAplicacion()) a->PintarCampos(&v);
    // Reset before the window opens, so that closing it without pressing the button leaves the
    // answer at false.
    Valido = false;
    QObject::connect(v.BotonAcceso, &QPushButton::clicked, &v, [this, &v] {
        const QString tecleada = v.CampoContrasena->text();
        // Here Contrasena is a result: the typed text is handed back unchecked. For the other
        // types it is the stored value to compare with.
        if (Tipo == 3) {
            Valido = true;
            Contrasena = tecleada;
        } else {
            // A check supplied by the caller takes precedence over the comparison with Contrasena.
            Valido = Comprobar ? Comprobar(tecleada) : security::ComprobarClave(tecleada, Contrasena);
            if (!Valido) MostrarAviso(QStringLiteral("La contraseña es incorrecta"), SegundaLineaContrasena(Tipo));
        }
        // The window closes after a wrong password too, so a true result from Execute means only
        // that the button was pressed; Valido tells whether the password was right.
        v.accept();
    });
    v.Texto->setText(TextoContrasena(Tipo, TextoEtiqueta));
    return v.exec() == QDialog::Accepted;
}

// ===========================================================================

void InstalarVentanasEntrada(TAplicacion& Aplicacion) {
    // Looked up at each call and not at installation, so a parent set later is still found. If the
    // parent is not a widget the result is null and the window has no parent.
    auto principal = [&Aplicacion] { return qobject_cast<QWidget*>(Aplicacion.parent()); };
    // A service that is already set is kept. The functions installed below hold a reference to the
    // application object or its parent look-up, so that object must outlive them.
    if (!Aplicacion.Servicios.FormularioUsuario)
        Aplicacion.Servicios.FormularioUsuario = [principal](const EntradaFormularioUsuario& e) {
            TFormularioUsuario f;
            f.Aplicacion = e.Aplicacion;
            f.HayUsuarios = e.HayUsuarios;
            f.HayAdministrador = e.HayAdministrador;
            f.UsuarioEntrada = e.UsuarioEntrada;
            f.PanelUsuarios = e.PanelUsuarios;
            f.Padre = principal();
            f.Execute();
            return f.Usuario;
        };
    if (!Aplicacion.Servicios.FormularioBD)
        Aplicacion.Servicios.FormularioBD = [&Aplicacion, principal] {
            TFormularioBD f(Aplicacion);
            f.Padre = principal();
            f.Execute();
            return f.BDLeida;
        };
    if (!Aplicacion.Servicios.FormularioContrasena)
        Aplicacion.Servicios.FormularioContrasena = [principal](int tipo) -> std::optional<QString> {
            // The opening checks the typed text against the stored hash itself.
            TVentanaContrasena v(principal());
            v.Texto->setText(TextoContrasena(tipo, QString()));
            QObject::connect(v.BotonAcceso, &QPushButton::clicked, &v, &QDialog::accept);
            // A cancelled prompt gives no value at all, which the caller can tell apart from an
            // empty text that was accepted.
            if (v.exec() != QDialog::Accepted) return std::nullopt;
            return v.CampoContrasena->text();
        };
    // The handler already in place is kept and receives every other form name; without one, the
    // answer is an empty text.
    auto anterior = Aplicacion.Servicios.EjecutarFormulario;
    Aplicacion.Servicios.EjecutarFormulario = [&Aplicacion, anterior](const QString& Formulario) {
        // The service is read when the form is requested, so a replacement set after this
        // installation is the one that runs.
        if (Formulario == QLatin1String("TFormularioBD"))
            return Aplicacion.Servicios.FormularioBD ? Aplicacion.Servicios.FormularioBD() : QString();
        return anterior ? anterior(Formulario) : QString();
    };
}

}  // namespace vkt
