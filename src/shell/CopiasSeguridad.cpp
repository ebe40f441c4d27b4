#include "shell/CopiasSeguridad.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "data/Configuracion.h"
#include "platform/archive/Archivo.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/TablaBD.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Ficheros.h"
#include "platform/os/Rutas.h"
#include "platform/security/ClaveSegura.h"
#include "recordbar/Dialogos.h"

namespace vkt {

namespace {

const QChar Separador(0x00FF);


// The connection of the company files on a database engine (none for
// desktop tables, whose folder is the database).
db::TConexion* ConexionEmpresa(const TAplicacion& a) {
    return a.BasedeDatosIB ? a.BasedeDatosIB.get() : a.ConexionSQL.get();
}

// A database whose engine makes and puts back the copy itself (its files
// are out of reach), as the engine's dialect tells.
bool CopiaDelMotor(const TAplicacion& a) {
    const db::TConexion* c = ConexionEmpresa(a);
    return c && c->CopiaPorMotor();
}

// The statement that copies the store file `f` of the database consistently,
// as the dialect of the company files gives it; empty for a plain file copy.
QString SentenciaCopiaConsistente(const TAplicacion& a, const QString& f) {
    const auto motor = a.MotorDatos();
    if (!motor || f.compare(db::TConexion::FicheroEscritorio, Qt::CaseInsensitive) != 0) return QString();
    return db::CrearDialecto(*motor)->SentenciaCopiaFichero();
}

QString CarpetaReal(const QString& rutaWindows) { return QDir::cleanPath(os::RutaReal(rutaWindows)); }

QString FicheroEmpresa(const TAplicacion& a) { return a.BDatos + QStringLiteral("DAT.TXT"); }

// The settings entry "BD" + code of the database, read as a whole line (a
// value may hold "=").
QString EntradaConfiguracion(const TAplicacion& a) {
    const QStringList l = LeerListaConfiguracionAplicacion(a.Aplicacion, QStringLiteral("BD") + a.BDatos, QString());
    if (l.isEmpty()) return QString();
    return l.first().mid(l.first().indexOf(QLatin1Char('=')) + 1);
}

bool EsFicheroLateralSQLite(const QString& nombre) {
    return nombre.endsWith(QLatin1String("-wal"), Qt::CaseInsensitive) ||
           nombre.endsWith(QLatin1String("-shm"), Qt::CaseInsensitive) ||
           nombre.endsWith(QLatin1String("-journal"), Qt::CaseInsensitive);
}


// The engine's copy of a server database, in the folder `carpeta`.
void CopiarServidor(const TAplicacion& a, const QString& carpeta) {
    ConexionEmpresa(a)->CopiarPorMotor(QDir(carpeta).filePath(FicheroCopiaServidor(a)));
}

void RestaurarServidor(const TAplicacion& a, const QString& carpeta) {
    ConexionEmpresa(a)->RestaurarPorMotor(QDir(carpeta).filePath(FicheroCopiaServidor(a)));
}

// A new safety folder inside the database folder (code + "ddmm" [+ 2, 3, ...]).
QString NuevaCarpetaSeguridad(const TAplicacion& a, const QString& real) {
    const QString base = a.BDatos + QDate::currentDate().toString(QStringLiteral("ddMM"));
    QString nombre = base;
    for (int n = 2; QFileInfo::exists(QDir(real).filePath(nombre)); ++n) nombre = base + QString::number(n);
    const QString nuevo = os::RutaDentroDe(real, nombre);
    if (!QDir().mkpath(nuevo)) throw db::ErrorBD(QStringLiteral("No se puede crear la carpeta %1").arg(nuevo));
    return nombre;
}

// Moves a file, renamed over the target it replaces (a copy aside and a
// rename on another file system); false when it could not be moved, the
// target then as it was.
bool Mover(const QString& origen, const QString& destino) {
    if (os::ReemplazarFichero(origen, destino)) return true;
    return os::CopiarFichero(origen, destino) && QFile::remove(origen);
}

// The real path of a Windows path; empty for a drive the installation does
// not map, which the callers treat as a folder or file that does not exist.
QString RealOVacia(const QString& rutaWindows) {
    try {
        return CarpetaReal(rutaWindows);
    } catch (const db::ErrorBD&) {
        return QString();
    }
}

}  // namespace

bool EntradaCopiaDeLaBase(const TAplicacion& a, const QString& entrada) {
    if (!archive::EsEntradaSegura(entrada) || entrada.contains(QLatin1Char('/'))) return false;
    if (entrada.compare(FicheroEmpresa(a), Qt::CaseInsensitive) == 0) return true;
    // The storage kinds differ here: desktop tables fill a folder of their
    // own, the other kinds share the data folder by file name.
    if (a.MotorDatos() == MfParadox)
        return !EsFicheroLateralSQLite(entrada) &&
               (entrada.compare(db::TConexion::FicheroEscritorio, Qt::CaseInsensitive) == 0 ||
                entrada.startsWith(a.BDatos, Qt::CaseInsensitive));
    return entrada.contains(QLatin1Char('.')) &&
           entrada.section(QLatin1Char('.'), 0, 0).compare(a.BDatos, Qt::CaseInsensitive) == 0;
}

QString CodigoCopia(const TAplicacion& a) { return a.Aplicacion.mid(3, 3); }

QString CarpetaBaseDatosCopia(const TAplicacion& a) {
    const QString datos = a.DiscoDatos + a.RutaRaiz + QStringLiteral("\\") + a.Aplicacion + QStringLiteral("\\DATOS");
    // The storage kinds differ here: desktop tables live in a folder named
    // after the database, the other kinds in the data folder itself.
    if (a.MotorDatos() == MfParadox) return os::RutaDentroDe(datos, a.BDatos) + QStringLiteral("\\");
    if (!os::EsNombreSeguro(a.BDatos)) (void)os::RutaDentroDe(datos, a.BDatos);  // raises the error
    return datos + QStringLiteral("\\");
}

QString NombreArchivoCopia(const TAplicacion& a) { return CodigoCopia(a) + a.BDatos + QStringLiteral(".zip"); }

QString FicheroCopiaServidor(const TAplicacion& a) { return a.BDatos + QStringLiteral(".FBK"); }

QStringList FicherosBaseDatosCopia(const TAplicacion& a) {
    const QDir carpeta(CarpetaReal(CarpetaBaseDatosCopia(a)));
    QStringList nombres;
    for (const QString& f : carpeta.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (f.compare(FicheroEmpresa(a), Qt::CaseInsensitive) == 0) continue;
        if (EntradaCopiaDeLaBase(a, f)) nombres << f;
    }
    return nombres;
}

void CerrarBaseDatosCopia(TAplicacion& a) {
    for (int slot = 1; slot <= a.TablaFic; ++slot) {
        const bool tabla = a.Ficheros[slot] || a.FicherosIB[slot] || a.FicherosSQL[slot] || a.QueryLeerIB[slot] ||
                           a.QueryLeerSQL[slot];
        if (!tabla) continue;
        a.QueryLeerIB[slot].reset();
        a.QueryLeerSQL[slot].reset();
        if (a.IndiceFic[slot] != 0) a.CerrarFichero(a.IndiceFic[slot]);
        a.Ficheros[slot].reset();
        a.FicherosIB[slot].reset();
        a.FicherosSQL[slot].reset();
    }
    if (a.ConexionSQL) a.ConexionSQL->Desconectar();
    // The storage kinds differ here: only InterBase keeps connections that
    // hold its files open.
    if (a.MotorDatos() == MfInterBase) {
        if (a.BasedeDatosIB) a.BasedeDatosIB->Desconectar();
        for (auto& c : a.BasedeDatosIBExt)
            if (c) c->Desconectar();
    }
}

void AbrirConexionesCopia(TAplicacion& a) {
    // The storage kinds differ here, as when the connections were closed.
    if (a.MotorDatos() != MfInterBase) return;
    // A connection that cannot be made again is reported and the rest go on;
    // the data files connect again when they are next used.
    auto conectar = [](db::TConexion& c) {
        if (c.Conectada()) return;
        try {
            c.Conectar();
        } catch (const db::ErrorBD& e) {
            MostrarAviso(QStringLiteral("No se ha podido conectar de nuevo con la base de datos"), e.Mensaje());
        }
    };
    if (a.BasedeDatosIB) conectar(*a.BasedeDatosIB);
    for (auto& c : a.BasedeDatosIBExt)
        if (c) conectar(*c);
}

bool HayOtroPuestoTrabajo(const TAplicacion& a) {
    if (a.RutaDatos.isEmpty()) return false;
    const QDir datos(CarpetaReal(a.RutaDatos));
    const QString propio = FicheroPresenciaPuesto(a);
    for (const QString& f : datos.entryList(QDir::Files | QDir::Hidden)) {
        if (!f.endsWith(QLatin1String(".lck"), Qt::CaseInsensitive)) continue;
        if (!propio.isEmpty() && f == propio) continue;  // this workstation's own
        QLockFile bloqueo(datos.filePath(f));
        bloqueo.setStaleLockTime(0);  // only a lock whose process has ended is free
        if (!bloqueo.tryLock(0)) return true;
        bloqueo.unlock();
    }
    return false;
}

bool RealizarCopiaSeguridad(TAplicacion& a, const QString& RutaFichero, QString* Archivo) {
    if (RutaFichero.trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("La ruta destino para grabar la copia no es correcta"), QString());
        return false;
    }
    const QString destino = RealOVacia(RutaFichero);
    if (destino.isEmpty() || !QFileInfo(destino).isDir()) {
        MostrarAviso(QStringLiteral("La ruta para grabar el fichero de copia no existe"), QString());
        return false;
    }
    QString archivo;
    try {
        (void)CarpetaBaseDatosCopia(a);
        archivo = QDir(destino).filePath(NombreArchivoCopia(a));
    } catch (const db::ErrorBD& e) {
        MostrarAviso(QStringLiteral("Se ha Produccido un Error en la generación de el fichero de copia de seguridad"),
                     QString::fromUtf8(e.what()));
        return false;
    }
    CerrarBaseDatosCopia(a);
    AbrirMensaje(QStringLiteral("Realizando copia de seguridad"), false);
    QTemporaryDir trabajo;
    QStringList ficheros;
    QString clave;
    try {
        if (!trabajo.isValid()) throw db::ErrorBD(QStringLiteral("No se puede crear una carpeta de trabajo"));
        const QString carpeta = CarpetaReal(CarpetaBaseDatosCopia(a));
        if (CopiaDelMotor(a)) {
            CopiarServidor(a, trabajo.path());
            ficheros << FicheroCopiaServidor(a);
        }
        for (const QString& f : CopiaDelMotor(a) ? QStringList() : FicherosBaseDatosCopia(a)) {
            const QString copia = QDir(trabajo.path()).filePath(f);
            if (const QString sentencia = SentenciaCopiaConsistente(a, f); !sentencia.isEmpty()) {
                // A consistent copy of the table store, made by its engine.
                auto origen = db::TConexion::SQLite(QDir(carpeta).filePath(f));
                origen->Ejecutar(sentencia, {copia});
            } else if (!QFile::copy(QDir(carpeta).filePath(f), copia)) {
                throw db::ErrorBD(QStringLiteral("No se puede leer el fichero %1").arg(f));
            }
            ficheros << f;
        }
        const QString entrada = EntradaConfiguracion(a);
        if (!entrada.isEmpty()) {
            const QStringList items = entrada.split(Separador);
            auto item = [&](int i) { return i < items.size() ? items[i] : QString(); };
            clave = DecodificarValor(item(6));
            if (security::EsClaveCifrada(clave)) {
                // Only a hash of the password is kept: the user gives it.
                const std::optional<QString> tecleada =
                    a.Servicios.FormularioContrasena ? a.Servicios.FormularioContrasena(0) : std::nullopt;
                if (!tecleada || !security::ComprobarClave(*tecleada, clave))
                    throw db::ErrorBD(QStringLiteral("La contraseña es incorrecta"));
                clave = *tecleada;
            }
            const QStringList lineas{QStringLiteral("EMP") + item(0), QStringLiteral("DIR") + item(1),
                                     QStringLiteral("POS") + item(2), QStringLiteral("POB") + item(3),
                                     QStringLiteral("PRO") + item(4), QStringLiteral("CIF") + item(5),
                                     QStringLiteral("CON") + item(6), QStringLiteral("USU") + item(8)};
            QFile f(QDir(trabajo.path()).filePath(FicheroEmpresa(a)));
            const QByteArray bytes = os::CodificarCp1252(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero de empresa"));
            ficheros << FicheroEmpresa(a);
        }
    } catch (const std::exception& e) {
        AbrirConexionesCopia(a);
        CerrarMensaje();
        MostrarAviso(QStringLiteral("Se ha Produccido un Error en la generación de el fichero de copia de seguridad"),
                     QString::fromUtf8(e.what()));
        return false;
    }
    AbrirConexionesCopia(a);
    try {
        archive::CrearArchivo(archivo, trabajo.path(), ficheros, clave);
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        MostrarAviso(QStringLiteral("No se indicó una unidad de destino válida para realizar la copia"), e.Mensaje());
        return false;
    }
    CerrarMensaje();
    a.RegistrarOperacion(4, QString(), QString());
    MostrarAviso(QStringLiteral("Se ha generado correctamente el fichero de copia de seguridad"), archivo);
    if (Archivo) *Archivo = archivo;
    return true;
}

QString GuardarDatosAnteriores(TAplicacion& a) {
    const QString viejo = CarpetaBaseDatosCopia(a);
    const QString real = CarpetaReal(viejo);
    if (!QFileInfo(real).isDir()) {
        os::CrearCarpetaRuta(viejo);
        return QString();
    }
    const QString nombre = NuevaCarpetaSeguridad(a, real);
    const QString nuevo = QDir(real).filePath(nombre);
    QStringList movidos;
    for (const QString& f : FicherosBaseDatosCopia(a)) {
        if (!Mover(QDir(real).filePath(f), QDir(nuevo).filePath(f))) {
            for (const QString& m : movidos) Mover(QDir(nuevo).filePath(m), QDir(real).filePath(m));
            QDir(nuevo).removeRecursively();
            throw db::ErrorBD(QStringLiteral("No se puede apartar el fichero %1").arg(f));
        }
        movidos << f;
    }
    // SQLite's side files of the old table store must not meet the restored one.
    if (a.MotorDatos() == MfParadox)
        for (const QString& f : QDir(real).entryList(QDir::Files | QDir::Hidden))
            if (EsFicheroLateralSQLite(f)) QFile::remove(QDir(real).filePath(f));
    return viejo + nombre + QStringLiteral("\\");
}

namespace {

// The company file of the extraction folder registers a database the
// installation does not know; it is removed afterwards.
void RegistrarFicheroEmpresa(TAplicacion& a, const QString& carpeta) {
    const QString empresa = QDir(carpeta).filePath(FicheroEmpresa(a));
    if (QFileInfo::exists(empresa)) {
        const QString clave = QStringLiteral("BD") + a.BDatos;
        if (EntradaConfiguracion(a).isEmpty()) {
            QFile f(empresa);
            QHash<QString, QString> valores;
            // A company file that cannot be read registers nothing (not an
            // entry of empty items).
            if (!f.open(QIODevice::ReadOnly)) {
                MostrarAviso(QStringLiteral("No se puede leer el fichero de empresa"), f.errorString());
            } else {
                const QString texto = os::DecodificarCp1252(f.readAll());
                for (QString linea : texto.split(QLatin1Char('\n'))) {
                    if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
                    if (linea.size() >= 3) valores[linea.left(3)] = linea.mid(3);
                }
                const QStringList items{valores.value("EMP"), valores.value("DIR"), valores.value("POS"),
                                        valores.value("POB"), valores.value("PRO"), valores.value("CIF"),
                                        valores.value("CON"), QStringLiteral("0"),  valores.value("USU"),
                                        QStringLiteral("*")};
                try {
                    EscribirValorConfiguracionAplicacion(a.Aplicacion, clave, items.join(Separador));
                } catch (const db::ErrorBD& e) {
                    MostrarAviso(QString::fromUtf8(e.what()), QString());
                }
            }
        }
        QFile::remove(empresa);
    }
}

}  // namespace

bool RestaurarCopiaSeguridad(TAplicacion& a, const QString& NombreFichero) {
    if (NombreFichero.trimmed().isEmpty()) return false;
    if (!Confirmar(QStringLiteral("Confirme que desea recuperar la copia de seguridad"), QString(), true)) return false;
    QString archivo;
    try {
        archivo = CarpetaReal(NombreFichero);
        (void)CarpetaBaseDatosCopia(a);
    } catch (const db::ErrorBD& e) {
        MostrarAviso(QStringLiteral("Se ha producido un error al recuperar el fichero de copia de seguridad"), e.Mensaje());
        return false;
    }
    CerrarBaseDatosCopia(a);
    if (HayOtroPuestoTrabajo(a)) {
        AbrirConexionesCopia(a);
        MostrarAviso(QStringLiteral("Existe otro puesto de trabajo dentro de la aplicación"),
                     QStringLiteral("No se puede realizar la recuperación de datos"));
        return false;
    }
    AbrirMensaje(QStringLiteral("Recuperando copia de seguridad"), false);
    auto errorRecuperacion = [&](const QString& detalle) {
        AbrirConexionesCopia(a);
        CerrarMensaje();
        MostrarAviso(QStringLiteral("Se ha producido un error al recuperar el fichero de copia de seguridad"), detalle);
        return false;
    };
    // The archive is checked before anything moves: its entries must all be
    // files of this database.
    bool protegido = false;
    try {
        for (const QString& e : archive::EntradasArchivo(archivo))
            if (!EntradaCopiaDeLaBase(a, e))
                return errorRecuperacion(QStringLiteral("El archivo contiene %1, que no es de la base de datos").arg(e));
        protegido = archive::ArchivoProtegido(archivo);
    } catch (const db::ErrorBD& e) {
        return errorRecuperacion(e.Mensaje());
    }
    QString clave;
    if (protegido && a.Servicios.FormularioContrasena) clave = a.Servicios.FormularioContrasena(3).value_or(QString());

    if (CopiaDelMotor(a)) return RestaurarCopiaServidor(a, archivo, clave);

    QString seguridad;
    try {
        seguridad = GuardarDatosAnteriores(a);
    } catch (const db::ErrorBD& e) {
        AbrirConexionesCopia(a);
        CerrarMensaje();
        MostrarAviso(QString::fromUtf8(e.what()), QString());
        return false;
    }
    const QString carpeta = CarpetaReal(CarpetaBaseDatosCopia(a));
    QString motivo;
    const archive::ResultadoExtraccion r = archive::ExtraerArchivo(archivo, carpeta, clave, &motivo);
    if (r != archive::ResultadoExtraccion::Correcto) {
        // The current files go back; one that cannot stays in the safety
        // folder, which is then kept and named.
        QStringList quedan;
        if (!seguridad.isEmpty()) {
            const QString real = CarpetaReal(seguridad);
            for (const QString& f : QDir(real).entryList(QDir::Files | QDir::Hidden))
                if (!Mover(QDir(real).filePath(f), QDir(carpeta).filePath(f))) quedan << f;
            if (quedan.isEmpty()) QDir().rmdir(real);
            else motivo += QStringLiteral(". Los ficheros anteriores siguen en ") + QDir::toNativeSeparators(real);
        }
        AbrirConexionesCopia(a);
        CerrarMensaje();
        if (r == archive::ResultadoExtraccion::ClaveIncorrecta)
            MostrarAviso(QStringLiteral("Contraseña incorrecta"), quedan.isEmpty() ? QString() : motivo);
        else MostrarAviso(QStringLiteral("Se ha producido un error al recuperar el fichero de copia de seguridad"), motivo);
        return false;
    }
    RegistrarFicheroEmpresa(a, carpeta);
    AbrirConexionesCopia(a);
    a.RegistrarOperacion(5, QString(), QString());
    CerrarMensaje();
    MostrarAviso(QStringLiteral("El fichero de copia de seguridad se ha restaurado correctamente"), QString());
    return true;
}

// A database on a server: the archive is opened in a work folder (a wrong
// password stops there, nothing touched); the current database is copied by
// the engine into the safety folder, then the archive's copy replaces it. If
// that fails the safety copy is put back.
bool RestaurarCopiaServidor(TAplicacion& a, const QString& archivo, const QString& clave) {
    auto terminar = [&](const QString& mensaje, const QString& detalle) {
        AbrirConexionesCopia(a);
        CerrarMensaje();
        MostrarAviso(mensaje, detalle);
        return false;
    };
    const QString error = QStringLiteral("Se ha producido un error al recuperar el fichero de copia de seguridad");
    QTemporaryDir trabajo;
    if (!trabajo.isValid()) return terminar(error, QString());
    const archive::ResultadoExtraccion r = archive::ExtraerArchivo(archivo, trabajo.path(), clave);
    if (r == archive::ResultadoExtraccion::ClaveIncorrecta) return terminar(QStringLiteral("Contraseña incorrecta"), QString());
    if (r != archive::ResultadoExtraccion::Correcto || !QFileInfo::exists(QDir(trabajo.path()).filePath(FicheroCopiaServidor(a))))
        return terminar(error, QString());

    QString seguridad;
    try {
        const QString real = CarpetaReal(CarpetaBaseDatosCopia(a));
        QDir().mkpath(real);
        seguridad = QDir(real).filePath(NuevaCarpetaSeguridad(a, real));
        CopiarServidor(a, seguridad);
    } catch (const db::ErrorBD& e) {
        if (!seguridad.isEmpty()) QDir(seguridad).removeRecursively();
        return terminar(QString::fromUtf8(e.what()), QString());
    }
    try {
        RestaurarServidor(a, trabajo.path());
    } catch (const db::ErrorBD& e) {
        try {
            RestaurarServidor(a, seguridad);
        } catch (const db::ErrorBD&) {
            // The safety copy is then the only one left: it stays on disk.
            return terminar(error, QDir::toNativeSeparators(QDir(seguridad).filePath(FicheroCopiaServidor(a))));
        }
        QDir(seguridad).removeRecursively();
        return terminar(error, QString::fromUtf8(e.what()));
    }
    RegistrarFicheroEmpresa(a, trabajo.path());
    AbrirConexionesCopia(a);
    a.RegistrarOperacion(5, QString(), QString());
    CerrarMensaje();
    MostrarAviso(QStringLiteral("El fichero de copia de seguridad se ha restaurado correctamente"), QString());
    return true;
}

// ---------------------------------------------------------------------------
// Windows

namespace {

class FiltroEscape : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            if (auto* d = qobject_cast<QDialog*>(parent())) d->reject();
            return true;
        }
        return false;
    }
};

QString ProgramaCarpeta(const TAplicacion& a) {
    return a.DiscoPrograma + a.RutaRaiz + QStringLiteral("\\") + a.Aplicacion;
}

}  // namespace

TVentanaCopias::TVentanaCopias(TAplicacion& a, QWidget* parent) : QDialog(parent), a_(a) {
    setObjectName(QStringLiteral("VentanaCopias"));
    setWindowTitle(QStringLiteral("Realización de copia de seguridad"));
    setFixedSize(488, 183);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(new QLabel(QStringLiteral("Título"), this));
    auto* fila = new QHBoxLayout;
    RutaFichero = new QLineEdit(this);
    RutaFichero->setObjectName(QStringLiteral("RutaFichero"));
    // No length of its own: the chooser writes the machine's real folder,
    // which may be as long as the system allows.
    Image2 = new QPushButton(QStringLiteral("..."), this);
    Image2->setObjectName(QStringLiteral("Image2"));
    fila->addWidget(RutaFichero);
    fila->addWidget(Image2);
    capa->addLayout(fila);
    Image3 = new QPushButton(QStringLiteral("Realizar copia"), this);
    Image3->setObjectName(QStringLiteral("Image3"));
    capa->addWidget(Image3);
    RutaFichero->installEventFilter(new FiltroEscape(this));
    connect(RutaFichero, &QLineEdit::editingFinished, this, [this] {
        if (RutaFichero->isModified()) RutaFicheroSalidaconCambio();
        RutaFichero->setModified(false);
    });
    connect(Image2, &QPushButton::clicked, this, [this] {
        const QString elegida = QFileDialog::getExistingDirectory(this, windowTitle(), os::RutaReal(RutaFichero->text()));
        if (!elegida.isEmpty() && elegida != RutaFichero->text()) RutaFichero->setText(elegida);
    });
    connect(Image3, &QPushButton::clicked, this, &TVentanaCopias::Image3Click);
}

void TVentanaCopias::RutaFicheroSalidaconCambio() {
    const QString ruta = RutaFichero->text();
    if (ruta.isEmpty()) return;
    const QString real = RealOVacia(ruta);
    if (real.isEmpty() || !QFileInfo(real).isDir()) {
        MostrarAviso(QStringLiteral("La ruta para grabar el fichero de copia no existe"), QString());
        RutaFichero->clear();
        RutaFichero->setFocus();
    }
}

void TVentanaCopias::Image3Click() {
    if (RutaFichero->isModified()) {
        RutaFichero->setModified(false);
        RutaFicheroSalidaconCambio();
    }
    if (RealizarCopiaSeguridad(a_, RutaFichero->text())) accept();
}

bool TFormularioCopias::Execute() {
    TVentanaCopias v(a_);
    // The program folder as the program names it ("C:\VKT\VKTGES"): the
    // folder of this machine it stands for may be longer than the field.
    if (!RealOVacia(ProgramaCarpeta(a_)).isEmpty()) v.RutaFichero->setText(ProgramaCarpeta(a_));
    return v.exec() == QDialog::Accepted;
}

TVentanaRestaurar::TVentanaRestaurar(TAplicacion& a, QWidget* parent) : QDialog(parent), a_(a) {
    setObjectName(QStringLiteral("VentanaRestaurar"));
    setWindowTitle(QStringLiteral("Recuperación de copia de seguridad"));
    // As wide as the backup window, the path under its caption.
    setFixedWidth(488);
    auto* capa = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Fichero de copia de seguridad a recuperar"), this);
    titulo->setObjectName(QStringLiteral("TituloNombreFichero"));
    capa->addWidget(titulo);
    auto* fila = new QHBoxLayout;
    NombreFichero = new QLineEdit(this);
    NombreFichero->setObjectName(QStringLiteral("NombreFichero"));
    // As long as the system allows, like the backup folder.
    Image2 = new QPushButton(QStringLiteral("..."), this);
    Image2->setObjectName(QStringLiteral("Image2"));
    fila->addWidget(NombreFichero);
    fila->addWidget(Image2);
    capa->addLayout(fila);
    Image3 = new QPushButton(QStringLiteral("Recuperar copia"), this);
    Image3->setObjectName(QStringLiteral("Image3"));
    capa->addWidget(Image3);
    setFixedHeight(sizeHint().height());
    NombreFichero->installEventFilter(new FiltroEscape(this));
    connect(NombreFichero, &QLineEdit::editingFinished, this, [this] {
        if (NombreFichero->isModified()) NombreFicheroSalidaconCambio();
        NombreFichero->setModified(false);
    });
    connect(Image2, &QPushButton::clicked, this, [this] {
        const QString inicial = RealOVacia(ProgramaCarpeta(a_));
        const QString f = QFileDialog::getOpenFileName(
            this, windowTitle(), inicial,
            QStringLiteral("Ficheros de copia de seguridad (") + CodigoCopia(a_) + a_.BDatos + QStringLiteral("*.zip)"));
        if (!f.isEmpty()) NombreFichero->setText(f);
    });
    connect(Image3, &QPushButton::clicked, this, &TVentanaRestaurar::Image3Click);
}

void TVentanaRestaurar::NombreFicheroSalidaconCambio() {
    const QString nombre = NombreFichero->text();
    if (nombre.isEmpty()) return;
    const QString real = RealOVacia(nombre);
    QString mensaje;
    if (real.isEmpty() || !QFileInfo(real).isFile()) mensaje = QStringLiteral("El fichero indicado no existe");
    else if (QFileInfo(real).fileName().compare(NombreArchivoCopia(a_), Qt::CaseInsensitive) != 0)
        mensaje = QStringLiteral("Fichero de copia de seguridad incorrecto");
    if (!mensaje.isEmpty()) {
        MostrarAviso(mensaje, QString());
        NombreFichero->clear();
        NombreFichero->setFocus();
    }
}

void TVentanaRestaurar::Image3Click() {
    if (NombreFichero->isModified()) {
        NombreFichero->setModified(false);
        NombreFicheroSalidaconCambio();
    }
    if (RestaurarCopiaSeguridad(a_, NombreFichero->text())) accept();
}

bool TFormularioRestaurar::Execute() {
    TVentanaRestaurar v(a_);
    const QString esperado = RealOVacia(ProgramaCarpeta(a_) + QStringLiteral("\\") + NombreArchivoCopia(a_));
    if (!esperado.isEmpty() && QFileInfo(esperado).isFile()) v.NombreFichero->setText(esperado);
    return v.exec() == QDialog::Accepted;
}

bool QuedanVentanasAbiertas(const TAplicacion& a) {
    const auto* principal = qobject_cast<const QWidget*>(a.parent());
    const QMdiArea* area = principal ? principal->findChild<QMdiArea*>() : nullptr;
    if (!area) return false;
    for (const QMdiSubWindow* v : area->subWindowList())
        if (!v->isHidden()) return true;
    return false;
}

void RegistrarVentanasCopias(TAplicacion& a) {
    auto anterior = a.Servicios.EjecutarFormulario;
    a.Servicios.EjecutarFormulario = [&a, anterior](const QString& Formulario) {
        // The window menu has asked every window to close; one whose form
        // kept it open (unsaved changes the user keeps) still uses the
        // database, which the copy and the restore close: neither starts.
        const bool copia = Formulario == QLatin1String("TFormularioCopias");
        if (copia || Formulario == QLatin1String("TFormularioRestaurar")) {
            if (QuedanVentanasAbiertas(a)) {
                MostrarAviso(copia ? QStringLiteral("No se puede realizar la copia de seguridad")
                                   : QStringLiteral("No se puede realizar la recuperación de datos"),
                             QStringLiteral("Cierre antes todas las ventanas abiertas"));
                return QString();
            }
            if (copia) TFormularioCopias(a).Execute();
            else TFormularioRestaurar(a).Execute();
            return QString();
        }
        return anterior ? anterior(Formulario) : QString();
    };
}

}  // namespace vkt
