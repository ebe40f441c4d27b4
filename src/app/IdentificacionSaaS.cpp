// The hosted-edition sign-in.
#include "app/IdentificacionSaaS.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "app/Aplicacion.h"
#include "app/ServicioUsuarios.h"
#include "app/Version.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/FilasVentana.h"
#include "platform/xml/Soap.h"

namespace vkt {

namespace {

const QString kNoEntrada = QStringLiteral("No se permite la entrada en el programa");

bool EsUsuarioW(const QString& u) { return u.startsWith(QLatin1Char('W')); }

// Text fields of at most n characters, typed in upper case.
void Mayusculas(QLineEdit* e, int n) {
    e->setMaxLength(n);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString m = t.toUpper();
        if (m != t) {
            const int p = e->cursorPosition();
            e->setText(m);
            e->setCursorPosition(p);
        }
    });
}

}  // namespace

int NumeroProgramaFamilia(const QString& a) {
    static const std::pair<const char*, int> tabla[] = {{"VKTNOM", 1}, {"VKTCON", 2}, {"VKTIMP", 3},
                                                        {"VKTGES", 4}, {"VKTEST", 5}, {"VKTREC", 6},
                                                        {"VKTSOC", 7}, {"VKTDEP", 11}, {"VKTINT", 150}};
    for (const auto& [codigo, numero] : tabla)
        if (a == QLatin1String(codigo)) return numero;
    return 0;
}

// ---------------------------------------------------------------------------
// The window

// The window's rows: the user, password and "keep it" row, the database
// row (shown only when the user has several), and the access button at the
// right under the group. The window is as high as the rows shown.
constexpr int kAnchoVentana = 489, kAltoConBD = 163, kAltoSinBD = 141;
constexpr int kAnchoGrupo = 479, kAltoCampo = 20, kAnchoCodigo = 70;

TVentanaSaaS::TVentanaSaaS(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Identificación de usuario"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    Grupo1 = new QGroupBox(QStringLiteral("Datos de entrada"), this);
    Grupo1->setObjectName(QStringLiteral("Grupo1"));
    auto titulo = [this](const QString& texto) {
        auto* l = new QLabel(texto, Grupo1);
        l->setFixedHeight(kAltoCampo);
        return l;
    };
    QLabel* tu = titulo(QStringLiteral("Usuario"));
    CampoUsuario = new QLineEdit(Grupo1);
    CampoUsuario->setObjectName(QStringLiteral("CampoUsuario"));
    CampoUsuario->setFixedSize(kAnchoCodigo, kAltoCampo);
    Mayusculas(CampoUsuario, 6);
    QLabel* tp = titulo(QStringLiteral("Contraseña"));
    CampoPassword = new QLineEdit(Grupo1);
    CampoPassword->setObjectName(QStringLiteral("CampoPassword"));
    CampoPassword->setFixedSize(kAnchoCodigo, kAltoCampo);
    CampoPassword->setEchoMode(QLineEdit::Password);
    Mayusculas(CampoPassword, 6);
    Guardar = new QCheckBox(QStringLiteral("Guardar contraseña"), Grupo1);
    Guardar->setObjectName(QStringLiteral("Guardar"));
    Guardar->setFixedHeight(kAltoCampo);
    TituloBD = titulo(QStringLiteral("Base de Datos"));
    CampoBD = new QComboBox(Grupo1);
    CampoBD->setObjectName(QStringLiteral("CampoBD"));
    CampoBD->setEditable(true);
    CampoBD->setInsertPolicy(QComboBox::NoInsert);
    CampoBD->setFixedHeight(kAltoCampo);
    Mayusculas(CampoBD->lineEdit(), 5);
    // The captions as wide as their texts, the first column's alike; the
    // group widens beyond its width when the texts ask for more.
    const int primera = std::max(tu->sizeHint().width(), TituloBD->sizeHint().width());
    for (QLabel* l : {tu, TituloBD}) l->setFixedWidth(primera);
    tp->setFixedWidth(tp->sizeHint().width());
    const int margenes = Grupo1->contentsMargins().left() + Grupo1->contentsMargins().right() + 2 * 8 + 4 * 10;
    const int necesario = margenes + primera + 2 * kAnchoCodigo + tp->width() + Guardar->sizeHint().width();
    Grupo1->setFixedWidth(std::max(kAnchoGrupo, necesario));
    ApilarFilas(Grupo1, {{2, {tu, CampoUsuario, tp, CampoPassword, Guardar}, 8, 8, 10},
                         {6, {TituloBD, CampoBD}, 8, 8, 10}});
    Grupo2 = new QWidget(this);
    Grupo2->setObjectName(QStringLiteral("Grupo2"));
    BotonAcceso = new QPushButton(QStringLiteral("Acceder"), Grupo2);
    BotonAcceso->setObjectName(QStringLiteral("BotonAcceso"));
    BotonAcceso->setDefault(true);
    BotonAcceso->setFixedSize(90, 28);
    ApilarFilas(Grupo2, {{10, {BotonAcceso}, Grupo1->minimumWidth() - 90}});
    ApilarFilas(this, {{5, {Grupo1}, 5, 5}, {0, {Grupo2}}});
    FilaBasesdeDatos(false);
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

void TVentanaSaaS::FilaBasesdeDatos(bool Visible) {
    filaBD_ = Visible;
    TituloBD->setVisible(Visible);
    CampoBD->setVisible(Visible);
    setFixedSize(std::max(kAnchoVentana, Grupo1->minimumWidth() + 10), Visible ? kAltoConBD : kAltoSinBD);
}

QString TVentanaSaaS::CodigoBD() const { return CampoBD->currentText().trimmed(); }

void TVentanaSaaS::FijarCodigoBD(const QString& Codigo) {
    const int i = CampoBD->findText(Codigo);
    if (i >= 0) CampoBD->setCurrentIndex(i);
    else CampoBD->setEditText(Codigo);
}

// ---------------------------------------------------------------------------
// The sign-in

TFormularioSaaS::~TFormularioSaaS() = default;

bool TFormularioSaaS::Execute() {
    TAplicacion& a = AplicacionObligatoria();
    // 1
    std::unique_ptr<TVentanaSaaS> ventana(new TVentanaSaaS(nullptr));
    ventana_ = ventana.get();
    a.PintarCampos(ventana_);
    // 2
    NumeroPrograma = NumeroProgramaFamilia(Aplicacion);
    // 3
    FicheroBD = a.AbrirFicheroClientDataSet(CrearTablaMemoria(QStringLiteral("BDSaaS"), QStringLiteral("S3_COD*,S50_NOM")),
                                            NumFicheroBD);
    struct Liberar {
        TFormularioSaaS* f;
        TAplicacion& a;
        ~Liberar() {
            if (f->FicheroBD) a.CerrarFicheroClientDataSet(f->FicheroBD, f->NumFicheroBD);
            f->FicheroBD = nullptr;
            f->ventana_ = nullptr;
        }
    } liberar{this, a};
    if (!FicheroBD) return false;
    // 5
    ventana_->CampoUsuario->setText(Usuario);
    ventana_->CampoPassword->setText(Password);
    ventana_->Guardar->setChecked(GuardarPs);
    // 6
    connect(ventana_->BotonAcceso, &QPushButton::clicked, this, [this] { Acceder(); });
    connect(ventana_->CampoUsuario, &QLineEdit::editingFinished, this, [this] {
        if (ventana_ && ventana_->CampoUsuario->isModified()) {
            ventana_->CampoUsuario->setModified(false);
            CargarBasesdeDatos();
        }
    });
    connect(ventana_->CampoPassword, &QLineEdit::editingFinished, this, [this] {
        if (ventana_ && ventana_->CampoPassword->isModified()) {
            ventana_->CampoPassword->setModified(false);
            CargarBasesdeDatos();
        }
    });
    // 7-8
    Valido = 0;
    ventana_->CampoBD->clear();
    ventana_->FilaBasesdeDatos(false);
    CargarBasesdeDatos();
    // 9
    if (NoVentana) {
        Acceder();
        return false;
    }
    // 10
    return ventana_->exec() == QDialog::Accepted;
}

void TFormularioSaaS::CargarBasesdeDatos() {
    TAplicacion& a = AplicacionObligatoria();
    TVentanaSaaS& v = *ventana_;
    const QString usuario = v.CampoUsuario->text(), clave = v.CampoPassword->text();
    // 1-2
    if (usuario.isEmpty() || clave.isEmpty()) return;
    if (EsUsuarioW(usuario)) {
        v.CampoBD->clear();
        v.CampoBD->setEditText(QString());
        v.FilaBasesdeDatos(false);
        return;
    }
    // 3-5: a failed call counts as an account without databases.
    if (!NoMensaje) a.ProcesarLabelSplash(1, QStringLiteral("Leyendo datos del usuario .........."));
    DatosBasesdeDatos2 bases;
    try {
        bases = GetServicioUsuarios()->CodigoBasesdeDatos(usuario, clave, NumeroPrograma);
    } catch (const std::exception&) {
        bases = DatosBasesdeDatos2();
    }
    if (!NoMensaje) a.ProcesarLabelSplash(1, QString());
    // 6
    Usuario = usuario;
    Password = clave;
    // 7
    const int cuantas = std::min<int>(bases.NumeroBD, int(bases.Codigos.size()));
    if (bases.NumeroBD <= 0) {
        ui::Avisos().Aviso(QStringLiteral("Datos de Usuario incorrectos"), QStringLiteral("Contacte con su proveedor"));
    } else if (bases.NumeroBD == 1) {
        v.CampoBD->clear();
        v.CampoBD->setEditText(bases.Codigos.value(0).trimmed());
        v.FilaBasesdeDatos(false);
        if (a.Aplicacion == QLatin1String("VKTINT")) NoVentana = true;
    } else {
        db::TTablaMemoria& t = *FicheroBD;
        t.Vaciar();
        for (int i = 0; i < cuantas; ++i) {
            const QString codigo = bases.Codigos[i].trimmed();
            if (t.FindKey({codigo})) {
                t.Edit();
            } else {
                t.Append();
                t.SetValor(QStringLiteral("COD"), codigo);
            }
            t.SetValor(QStringLiteral("NOM"), bases.Nombres.value(i).trimmed());
            t.Post();
        }
        v.CampoBD->clear();
        for (t.First(); !t.Eof(); t.Next()) {
            const QString codigo = t.Valor(QStringLiteral("COD")).toString();
            // The list shows the code; the name of each goes with it.
            v.CampoBD->addItem(codigo);
            v.CampoBD->setItemData(v.CampoBD->count() - 1, t.Valor(QStringLiteral("NOM")).toString(), Qt::ToolTipRole);
        }
        v.FilaBasesdeDatos(true);
        if (!BDatos.isEmpty()) {
            v.FijarCodigoBD(BDatos);
            BDatos.clear();  // only the first listing preselects it
        } else {
            v.CampoBD->setCurrentIndex(-1);
            v.CampoBD->setEditText(QString());
        }
    }
    // 8
    if (!NoMensaje) ui::Avisos().CerrarMensaje();
}

void TFormularioSaaS::Acceder() {
    TAplicacion& a = AplicacionObligatoria();
    TVentanaSaaS& v = *ventana_;
    // 1: the exit handling of the field being edited runs first.
    if (QWidget* actual = v.focusWidget()) {
        if (QWidget* siguiente = actual->nextInFocusChain()) siguiente->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(actual)) emit e->editingFinished();
    }
    const QString usuario = v.CampoUsuario->text(), clave = v.CampoPassword->text();
    const QString bd = v.CodigoBD();
    // 2
    if (!EsUsuarioW(usuario) && bd.isEmpty()) {
        ui::Avisos().Aviso(v.FilaBDVisible()
                               ? QStringLiteral("Debe indicar el nombre de la base de datos a la que se desea acceder")
                               : QStringLiteral("El usuario no tiene acceso a ninguna base de datos"),
                           QString());
        v.CampoBD->setFocus();
        return;
    }
    // 3
    DatosEntradaAcceso2 entrada;
    entrada.BaseDatos = EsUsuarioW(usuario) ? QString() : bd;
    entrada.Password = clave;
    entrada.Programa = NumeroPrograma;
    entrada.Usuario = usuario;
    DatosSalidaAcceso2 r;
    Valido = 0;
    try {
        r = GetServicioUsuarios()->ControlDeAcceso(entrada);
    } catch (const xml::ErrorSoap& e) {
        r = DatosSalidaAcceso2();
        ui::Avisos().Aviso(QStringLiteral("Error al acceder al sistema de autentificación"),
                           e.Clase() + QStringLiteral(" Mensaje de error : ") + e.Mensaje());
    } catch (const db::ErrorBD& e) {
        r = DatosSalidaAcceso2();
        ui::Avisos().Aviso(QStringLiteral("Error al acceder al sistema de autentificación"),
                           QStringLiteral("ErrorBD Mensaje de error : ") + e.Mensaje());
    }
    // 4
    Usuario = usuario;
    Password = clave;
    GuardarPs = v.Guardar->isChecked();
    // 5
    switch (r.Resultado) {
    case raUsuarioInexistente: ui::Avisos().Aviso(QStringLiteral("Usuario incorrecto"), kNoEntrada); break;
    case raPasswordIncorrecta: ui::Avisos().Aviso(QStringLiteral("La contraseña es incorrecta"), kNoEntrada); break;
    case raServicioNoDisponible:
        ui::Avisos().Aviso(QStringLiteral("El servicio no está disponible"), QStringLiteral("Contacte con su proveedor"));
        break;
    case raAceptado: Valido = 1; break;
    case raSinAccesoBD:
        ui::Avisos().Aviso(QStringLiteral("El usuario no tiene acceso a la base de datos"), kNoEntrada);
        break;
    case raAccesoNoAutorizado:
        ui::Avisos().Aviso(QStringLiteral("El usuario no tiene autorizado el acceso en este momento"), QString());
        break;
    default: break;
    }
    // 6
    Nombre = r.Nombre;
    NIF = r.NIF;
    Direccion = r.Direccion;
    Postal = r.Postal;
    Poblacion = r.Poblacion;
    Provincia = r.Provincia;
    a.EmpresaEST = r.NumeroEmpresa;
    if (!r.Usuario.isEmpty()) UsuarioPr = r.UsuarioBBDD;
    BDatos = r.BDatos;
    Servidor = r.Servidor;
    UserBD = r.UsuarioSQL;
    PasswordBD = r.PasswordSQL;
    NumeroMenus = std::min<int>(int(r.Menus.size()), int(Menus.size()));
    for (int i = 0; i < NumeroMenus; ++i) Menus[size_t(i)] = r.Menus[size_t(i)];
    // 7: a newer version, offered without looking at declines or NoActualizar.
    if (Valido == 1 && !NoVentana && r.VersionDisponible != 0 && a.VersionPrograma < r.VersionDisponible &&
        ui::Avisos().Confirmar(QStringLiteral("Existe una nueva versión del programa"),
                               QStringLiteral("Confirme si desea actualizar"), true)) {
        if (IniciarActualizador(a, r.VersionProgramaActualiza, {a.Aplicacion})) Valido = 3;
    }
    // 8
    v.accept();
}

void EjecutarIdentificacionSaaS(DatosIdentificacionSaaS& d) {
    TFormularioSaaS f;
    f.Aplicacion = d.Aplicacion;
    f.Usuario = d.Usuario;
    f.Password = d.Password;
    f.BDatos = d.BDatos;
    f.GuardarPs = d.GuardarPs;
    f.NoMensaje = d.NoMensaje;
    f.NoVentana = d.NoVentana;
    f.Execute();
    d.Valido = f.Valido;
    d.Usuario = f.Usuario;
    d.Password = f.Password;
    d.GuardarPs = f.GuardarPs;
    d.BDatos = f.BDatos;
    d.Servidor = f.Servidor;
    d.UserBD = f.UserBD;
    d.PasswordBD = f.PasswordBD;
    d.UsuarioPr = f.UsuarioPr;
    d.Nombre = f.Nombre;
    d.NIF = f.NIF;
    d.Direccion = f.Direccion;
    d.Postal = f.Postal;
    d.Poblacion = f.Poblacion;
    d.Provincia = f.Provincia;
    d.Menus.assign(f.Menus.begin(), f.Menus.begin() + f.NumeroMenus);
    if (TAplicacion* a = ObtenerAplicacion()) d.EmpresaEST = a->EmpresaEST;
}

}  // namespace vkt
