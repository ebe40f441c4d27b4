#include "shell/Empresas.h"

#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "data/Configuracion.h"
#include "data/Consultas.h"
#include "data/Poblaciones.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/os/Rutas.h"
#include "platform/security/ClaveSegura.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "shell/TF00.h"

namespace vkt {

namespace {

const QChar Separador(0x00FF);

QString CarpetaAplicacion(const TAplicacion& a) {
    return a.DiscoDatos + a.RutaRaiz + QStringLiteral("\\") + a.Aplicacion;
}

// Whether a file of the DATOS folder belongs to the database Codigo: its name
// is the code, a dot and any extension.
bool EsFicheroDeLaBase(const QString& fichero, const QString& codigo) {
    const int punto = fichero.indexOf(QLatin1Char('.'));
    return punto > 0 && fichero.left(punto).compare(codigo, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool CodigoEmpresaValido(const QString& Codigo, QString* Mensaje) {
    auto no = [&](const QString& m) {
        if (Mensaje) *Mensaje = m;
        return false;
    };
    if (Codigo.isEmpty()) return no(QStringLiteral("Debe indicar el código de la empresa"));
    if (Codigo.at(0).isDigit()) return no(QStringLiteral("El código de la empresa debe comenzar con una letra"));
    if (Codigo.size() > 6 || !os::EsNombreSeguro(Codigo) || Codigo.contains(Separador) ||
        Codigo.contains(QLatin1Char('=')) || Codigo.contains(QLatin1Char(' ')) || Codigo.contains(QLatin1Char('.')) ||
        !Codigo.at(0).isLetter())
        return no(QStringLiteral("El código de la empresa no es válido"));
    return true;
}

QString ListaUsuariosEmpresa(const std::array<int, 31>& Usuario, int NumeroUsuario) {
    QStringList l;
    for (int i = 1; i <= 30; ++i)
        if (Usuario[i] != 0) l << QString::number(Usuario[i]);
    if (l.isEmpty() && NumeroUsuario > 0) l << QString::number(NumeroUsuario);
    return l.join(QLatin1Char('_'));
}

std::array<int, 31> SlotsUsuariosEmpresa(const QString& Lista) {
    std::array<int, 31> usuarios{};
    if (Lista.isEmpty()) return usuarios;
    const QStringList items = Lista.split(QLatin1Char('_'));
    for (int i = 1; i <= 30 && i <= items.size(); ++i) usuarios[i] = ValorEntero(items[i - 1].trimmed());
    return usuarios;
}

std::vector<EntradaEmpresa> CargarEmpresas(TAplicacion& a) {
    std::vector<EntradaEmpresa> r;
    auto c = AbrirConsultaFichero(921, QStringLiteral("PRG,DAT"), QStringLiteral("EMP,DIR,POS,POB,PRO,CIF,CON,USU"),
                                  QStringLiteral("PRG=") + QString::number(a.NumeroAplicacion921));
    if (!c) return r;
    for (c->First(); !c->Eof(); c->Next()) {
        EntradaEmpresa e;
        e.Codigo = c->Valor(QStringLiteral("DAT")).toString();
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

bool ExisteBaseDatosEmpresa(const TAplicacion& a, const QString& Codigo) {
    if (!CodigoEmpresaValido(Codigo)) return false;
    const QString datos = CarpetaAplicacion(a) + QStringLiteral("\\DATOS");
    if (a.MotorDatos() == MfParadox)
        return os::ExisteRuta(os::RutaDentroDe(os::RutaDentroDe(datos, Codigo), db::TConexion::FicheroEscritorio));
    if (a.MotorDatos() == MfInterBase) return os::ExisteRuta(os::RutaDentroDe(datos, Codigo + QStringLiteral(".GDB")));
    return true;  // SQL Server: the database lives on the server
}

bool GrabarEmpresa(TAplicacion& a, const EntradaEmpresa& e, bool* Creada) {
    if (Creada) *Creada = false;
    QString mensaje;
    if (!CodigoEmpresaValido(e.Codigo, &mensaje)) {
        MostrarAviso(mensaje, QString());
        return false;
    }
    if (e.RazonSocial.trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("Debe indicar el nombre de la empresa"), QString());
        return false;
    }
    if (a.VersionRemota) return true;
    QString almacenada = e.ContrasenaAlmacenada;
    if (e.NuevaContrasena)
        almacenada = CodificarValor(*e.NuevaContrasena);
    const QStringList items{e.RazonSocial, e.Direccion, QString::number(e.Postal), e.Poblacion, e.Provincia, e.NIF,
                            almacenada, QStringLiteral("0"), ListaUsuariosEmpresa(e.Usuario, a.NumeroUsuario),
                            QStringLiteral("*")};
    for (const QString& i : items)
        if (i.contains(Separador)) {
            MostrarAviso(QStringLiteral("Los datos de la empresa no pueden contener el carácter ") + Separador, QString());
            return false;
        }
    const QString clave = QStringLiteral("BD") + e.Codigo;
    // Only the line of exactly this code (BDEMP1 must not take BDEMP12 along).
    try {
        BorrarValorConfiguracionAplicacion(a.Aplicacion, QStringLiteral("@") + clave);
        EscribirValorConfiguracionAplicacion(a.Aplicacion, clave, items.join(Separador));
    } catch (const db::ErrorBD& error) {
        MostrarAviso(QStringLiteral("No se han podido grabar los datos de la empresa"), QString::fromUtf8(error.what()));
        return false;
    }
    // Data file 921 is built again from the settings lines when next used.
    a.CerrarFichero(921);
    if (ExisteBaseDatosEmpresa(a, e.Codigo)) return true;

    AbrirMensaje(QStringLiteral("Creando Base de datos"), false);
    const QString anterior = a.BDatos;
    a.BDatos = e.Codigo;
    bool fallo = true;
    QString detalle;
    try {
        fallo = a.Abrir(false);
    } catch (const std::exception& error) {
        detalle = QString::fromUtf8(error.what());
    }
    CerrarMensaje();
    if (fallo) {
        a.BDatos = anterior;
        MostrarAviso(QStringLiteral("No se ha podido crear la base de datos ") + e.Codigo,
                     detalle.isEmpty() ? a.MensajeProceso : detalle);
        return false;
    }
    if (Creada) *Creada = true;
    a.RegistrarOperacion(3, QString(), QString());
    if (auto* principal = qobject_cast<TF00*>(a.parent())) {
        principal->AreaVentanas()->closeAllSubWindows();
        if (a.MenuoRibbon)
            if (auto* ribbon = principal->findChild<QWidget*>(QStringLiteral("Ribbon"))) ribbon->hide();
    }
    if (a.OnAbrir) a.OnAbrir(e.Codigo);
    return true;
}

bool BorrarEmpresa(TAplicacion& a, const QString& Codigo) {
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
    bool bien = true;
    if (a.MotorDatos() == MfParadox || a.MotorDatos() == MfInterBase) {
        AbrirMensaje(QStringLiteral("Borrando Base de datos"), false);
        try {
            const QString borradas = CarpetaAplicacion(a) + QStringLiteral("\\BORRADAS");
            os::CrearCarpetaRuta(borradas);
            const QString destino = os::RutaReal(os::RutaDentroDe(borradas, Codigo));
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
                QDir().rmdir(origen);
            } else {
                QDir o(datos);
                for (const QString& f : o.entryList(QDir::Files | QDir::Hidden))
                    if (EsFicheroDeLaBase(f, Codigo) && !QFile::rename(o.filePath(f), QDir(destino).filePath(f)))
                        bien = false;
            }
        } catch (const db::ErrorBD& error) {
            bien = false;
            mensaje = QString::fromUtf8(error.what());
        }
        CerrarMensaje();
    }
    a.CerrarFichero(921);
    if (!bien) MostrarAviso(QStringLiteral("No se han podido apartar todos los ficheros de la base de datos"), mensaje);
    return bien;
}

QString FiltroUsuariosSeguridad() {
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    return QStringLiteral("(ALT<=%1 AND (BAJ=0 OR BAJ>=%1))").arg(hoy);
}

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

TF102::TF102(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("F102"));
    setWindowTitle(QStringLiteral("Mantenimiento de empresas"));
    resize(640, 469);
    auto* capa = new QVBoxLayout(this);
    auto* formulario = new QFormLayout;
    auto campo = [&](QLineEdit*& e, const char* nombre, const QString& titulo, int longitud) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        e->setMaxLength(longitud);
        formulario->addRow(titulo, e);
    };
    campo(Codigo, "Codigo", QStringLiteral("Código"), 6);
    campo(NIF, "NIF", QStringLiteral("N.I.F."), 10);
    campo(RazonSocial, "RazonSocial", QStringLiteral("Empresa"), 40);
    campo(Direccion, "Direccion", QStringLiteral("Dirección"), 40);
    campo(Postal, "Postal", QStringLiteral(" C.Postal"), 5);
    campo(Poblacion, "Poblacion", QStringLiteral("Población"), 30);
    campo(Provincia, "Provincia", QStringLiteral("Provincia"), 30);
    capa->addLayout(formulario);
    PanelUsuario = new QGroupBox(QStringLiteral("Seguridad"), this);
    PanelUsuario->setObjectName(QStringLiteral("PanelUsuario"));
    auto* seg = new QHBoxLayout(PanelUsuario);
    Contrasena = new QLineEdit(PanelUsuario);
    Contrasena->setObjectName(QStringLiteral("Contrasena"));
    Contrasena->setEchoMode(QLineEdit::Password);
    Contrasena->setMaxLength(6);
    Contrasena->setToolTip(QStringLiteral("Sólo se permitirá acceder a los movimientos indicados como de tipo 'D' "
                                          "indicando esta contraseña opcional"));
    BotonUsuariosSI = new QPushButton(QStringLiteral("Usuarios"), PanelUsuario);
    BotonUsuariosSI->setObjectName(QStringLiteral("BotonUsuariosSI"));
    seg->addWidget(Contrasena);
    seg->addWidget(BotonUsuariosSI);
    capa->addWidget(PanelUsuario);
    auto* botones = new QHBoxLayout;
    BotonGrabar = new QPushButton(QStringLiteral("Grabar"), this);
    BotonGrabar->setToolTip(QStringLiteral("Grabar contabilidad"));
    BotonBorrar = new QPushButton(QStringLiteral("Borrar"), this);
    BotonBorrar->setToolTip(QStringLiteral("Borrar contabilidad"));
    BotonNuevo = new QPushButton(QStringLiteral("Nuevo"), this);
    BotonNuevo->setToolTip(QStringLiteral("Limpiar campos de pantalla"));
    botones->addWidget(BotonGrabar);
    botones->addWidget(BotonBorrar);
    botones->addWidget(BotonNuevo);
    capa->addLayout(botones);
    Tabla = new QTableWidget(0, 4, this);
    Tabla->setObjectName(QStringLiteral("Tabla"));
    Tabla->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("N.I.F."), QStringLiteral("Empresa"),
                                      QStringLiteral("Población")});
    Tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    capa->addWidget(Tabla);

    // The exits with a change: a field left after the user edited it.
    const auto alSalirConCambio = [this](QLineEdit* e, void (TF102::*manejador)()) {
        connect(e, &QLineEdit::editingFinished, this, [this, e, manejador] {
            if (!e->isModified()) return;
            e->setModified(false);
            (this->*manejador)();
        });
    };
    alSalirConCambio(Codigo, &TF102::CodigoSalidaconCambio);
    alSalirConCambio(Postal, &TF102::PostalSalidaconCambio);
    alSalirConCambio(Poblacion, &TF102::PoblacionSalidaconCambio);
    connect(BotonGrabar, &QPushButton::clicked, this, [this] { Grabar(); });
    connect(BotonBorrar, &QPushButton::clicked, this, [this] { Borrar(); });
    connect(BotonNuevo, &QPushButton::clicked, this, &TF102::Nuevo);
    connect(BotonUsuariosSI, &QPushButton::clicked, this, &TF102::BotonUsuariosSIClick);
    connect(Tabla, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
        if (auto* i = Tabla->item(fila, 0)) Leer(i->text());
    });

    TAplicacion& a = AplicacionObligatoria();
    BotonUsuariosSI->setVisible(!a.VersionRemota &&
                                os::ExisteRuta(a.DiscoPrograma + a.RutaRaiz + QStringLiteral("\\VKTCFG\\VKTCFG.EXE")));
    CargarEmpresas();
    Codigo->setEnabled(!a.VersionRemota);
    Leer(a.BDatos);  // the form opens on the company in use
}

void TF102::PostalSalidaconCambio() {
    const int postal = Postal->text().trimmed().toInt();
    const auto [poblacion, provincia] = PoblacionProvincia(postal);
    Poblacion->setText(poblacion);
    Provincia->setText(provincia);
}

void TF102::PoblacionSalidaconCambio() {
    try {
        GrabarMunicipio(Postal->text().trimmed().toInt(), 0, Poblacion->text().trimmed());
    } catch (const db::ErrorBD& e) {
        // The entry keeps the town typed; only the shared list misses it.
        MostrarAviso(QString::fromUtf8("No se ha podido grabar la población"), e.Mensaje());
    }
}

void TF102::CargarEmpresas() {
    TAplicacion& a = AplicacionObligatoria();
    if (a.VersionRemota) {
        EntradaEmpresa e;
        e.Codigo = a.BDatos;
        e.NIF = a.Cif;
        e.RazonSocial = a.Empresa;
        e.Direccion = a.Direccion;
        e.Poblacion = a.Poblacion;
        e.Provincia = a.Provincia;
        entradas_ = {e};
    } else {
        entradas_ = vkt::CargarEmpresas(a);
    }
    Tabla->setRowCount(int(entradas_.size()));
    for (int i = 0; i < int(entradas_.size()); ++i) {
        const EntradaEmpresa& e = entradas_[std::size_t(i)];
        const QStringList celdas{e.Codigo, e.NIF, e.RazonSocial, e.Poblacion};
        for (int c = 0; c < 4; ++c) Tabla->setItem(i, c, new QTableWidgetItem(celdas[c]));
    }
}

void TF102::Leer(const QString& codigo) {
    const auto it = std::find_if(entradas_.begin(), entradas_.end(),
                                 [&](const EntradaEmpresa& e) { return e.Codigo == codigo; });
    const EntradaEmpresa e = it == entradas_.end() ? EntradaEmpresa{codigo} : *it;
    Codigo->setText(e.Codigo);
    NIF->setText(e.NIF);
    RazonSocial->setText(e.RazonSocial);
    Direccion->setText(e.Direccion);
    Postal->setText(e.Postal ? QStringLiteral("%1").arg(e.Postal, 5, 10, QLatin1Char('0')) : QString());
    Poblacion->setText(e.Poblacion);
    Provincia->setText(e.Provincia);
    almacenada_ = e.ContrasenaAlmacenada;
    // A hash cannot be shown; an older scrambled password is shown decoded.
    const QString decodificada = DecodificarValor(almacenada_);
    Contrasena->setText(security::EsClaveCifrada(decodificada) ? QString() : decodificada);
    Contrasena->setPlaceholderText(security::EsClaveCifrada(decodificada) ? QStringLiteral("(guardada)") : QString());
    Contrasena->setModified(false);
    Usuario = e.Usuario;
}

void TF102::CodigoSalidaconCambio() {
    const QString c = Codigo->text();
    if (c.isEmpty()) return;
    if (c.at(0).isDigit()) {
        MostrarAviso(QStringLiteral("El código de la empresa debe comenzar con una letra"), QString());
        Nuevo();
        Codigo->setFocus();
        return;
    }
    Leer(c);
}

bool TF102::Grabar() {
    TAplicacion& a = AplicacionObligatoria();
    if (a.VersionRemota && Codigo->text() != a.BDatos) {
        MostrarAviso(QStringLiteral("No se pueden acceder a otras gestiones desde una gestión web"), QString());
        Leer(a.BDatos);
        return false;
    }
    EntradaEmpresa e;
    e.Codigo = Codigo->text().trimmed();
    e.NIF = NIF->text();
    e.RazonSocial = RazonSocial->text().toUpper();
    e.Direccion = Direccion->text().toUpper();
    e.Postal = Postal->text().toInt();
    e.Poblacion = Poblacion->text();
    e.Provincia = Provincia->text();
    e.ContrasenaAlmacenada = almacenada_;
    if (Contrasena->isModified()) e.NuevaContrasena = Contrasena->text();
    e.Usuario = Usuario;
    bool creada = false;
    const QPointer<TF102> yo(this);
    if (!GrabarEmpresa(a, e, &creada)) return false;
    if (!creada && yo) {
        CargarEmpresas();
        Leer(e.Codigo);
    }
    return true;
}

bool TF102::Borrar() {
    TAplicacion& a = AplicacionObligatoria();
    const QString c = Codigo->text().trimmed();
    if (c.isEmpty()) return false;
    if (!BorrarEmpresa(a, c) && c.compare(a.BDatos, Qt::CaseInsensitive) == 0) return false;
    CargarEmpresas();
    Nuevo();
    return true;
}

void TF102::Nuevo() {
    for (QLineEdit* e : {Codigo, NIF, RazonSocial, Direccion, Postal, Poblacion, Provincia, Contrasena}) e->clear();
    almacenada_.clear();
    Usuario = {};
}

void TF102::BotonUsuariosSIClick() {
    TF102Seguridad d(AplicacionObligatoria(), Usuario, this);
    d.exec();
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
        Usuario[i]->setText(Usuarios[i] ? QString::number(Usuarios[i]) : QString());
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
    for (int i = 1; i <= 30; ++i) destino_[i] = Usuario[i]->text().trimmed().toInt();
    QDialog::done(r);
}

bool TF102Seguridad::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) NoCerrar = false;
    if (e->type() == QEvent::WindowDeactivate && !NoCerrar && isVisible()) {
        // The dialog closes as soon as it loses the focus, keeping the users chosen.
        const bool r = QDialog::event(e);
        reject();
        return r;
    }
    return QDialog::event(e);
}

void RegistrarFormularioEmpresas() {
    RegistrarFormulario(102, [](QWidget* propietario) { return new TF102(propietario); });
}

}  // namespace vkt
