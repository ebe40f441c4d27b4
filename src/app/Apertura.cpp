// Opening the company database and the application (TAplicacion::Abrir), the
// hosted database of another application and the page change of the left
// menu.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QSaveFile>
#include <QSysInfo>
#include <QTabWidget>
#include <map>
#include <memory>

#include "app/Aplicacion.h"
#include "app/Aplicaciones.h"
#include "app/Usuarios.h"
#include "data/Configuracion.h"
#include "data/LecturaClave.h"
#include "data/OperacionesCondicion.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/Firebird.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Instalacion.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"

namespace vkt {

namespace {

const QChar kSep(0x00FF);

bool Existe(const QString& rutaWindows) { return os::ExisteRuta(rutaWindows); }

void CrearCarpeta(const QString& rutaWindows) { os::CrearCarpetaRuta(rutaWindows); }

QWidget* Principal(const TAplicacion& a) { return qobject_cast<QWidget*>(a.parent()); }

QWidget* Componente(const TAplicacion& a, const char* nombre) {
    QWidget* f = Principal(a);
    return f ? f->findChild<QWidget*>(QString::fromLatin1(nombre)) : nullptr;
}

// Rebuilds the quick-access buttons or the ribbon when the main form has them.
void Reconstruir(QWidget* componente, const char* metodo, const QString& nombre) {
    if (componente) QMetaObject::invokeMethod(componente, metodo, Q_ARG(QString, nombre));
}

QString NombreEjecutable() {
    const QString ruta = os::RutaEjecutable();
    return ruta.mid(ruta.lastIndexOf(QLatin1Char('\\')) + 1).toUpper();
}

// The company record of data file 921 as the opening takes it.
struct DatosEmpresa {
    QString Empresa, Direccion, Poblacion, Provincia, Cif, Contrasena;
    std::optional<TMoneda> Moneda;  // unset: left as it is
    bool ChequearEstructura = false;
};

DatosEmpresa LeerEmpresa(TAplicacion& a, const QString& bd) {
    DatosEmpresa d;
    LeerRegistro2(921, a.NumeroAplicacion921, bd);
    auto campo = [](const char* nombre) {
        QVariant v;
        LeerCampoFichero(921, QString::fromLatin1(nombre), v);
        return v;
    };
    d.Empresa = campo("EMP").toString();
    d.Direccion = campo("DIR").toString();
    const int postal = campo("POS").toString().trimmed().toInt();
    const QString poblacion = campo("POB").toString();
    d.Poblacion = postal == 0 ? poblacion : NumeroConCeros(postal, 5) + QStringLiteral(" ") + poblacion;
    d.Provincia = campo("PRO").toString();
    d.Cif = campo("CIF").toString();
    d.Contrasena = DecodificarValor(campo("CON").toString());
    bool numero = false;
    const int moneda = campo("MON").toString().trimmed().toInt(&numero);
    if (!numero || moneda == 0 || moneda == 2) d.Moneda = MoEuros;
    else if (moneda == 1) d.Moneda = MoPesetas;
    d.ChequearEstructura = campo("EST").toString() == QLatin1String("*");
    a.CerrarFichero(921);
    return d;
}

// This workstation's presence in the data folder of the open database: a
// lock file "*.lck" held with an OS file lock while the database is open, so
// that the other workstations see it (a restore is refused while one is
// there). The lock dies with its process, so a crashed workstation's file is
// not taken for a live one. Each application object holds its own file,
// named after the machine, the process and a number of the process; the name
// begins with "~", which no database code does, so the file is never taken
// for one of the database's own files.
struct PresenciaPuesto {
    QString Nombre;
    std::unique_ptr<QLockFile> Bloqueo;
};

std::map<const TAplicacion*, PresenciaPuesto>& Presencias() {
    static std::map<const TAplicacion*, PresenciaPuesto> p;
    return p;
}

QString NuevoNombrePresencia() {
    static int numero = 0;
    QString maquina = QSysInfo::machineHostName();
    for (QChar& c : maquina)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_')) c = QLatin1Char('_');
    return QStringLiteral("~%1-%2-%3.lck").arg(maquina).arg(QCoreApplication::applicationPid()).arg(++numero);
}

void SoltarPresenciaPuesto(const TAplicacion& a) { Presencias().erase(&a); }

void TomarPresenciaPuesto(const TAplicacion& a) {
    SoltarPresenciaPuesto(a);
    if (a.RutaDatos.isEmpty()) return;
    PresenciaPuesto p;
    p.Nombre = NuevoNombrePresencia();
    try {
        p.Bloqueo = std::make_unique<QLockFile>(QDir(os::RutaReal(a.RutaDatos)).filePath(p.Nombre));
    } catch (const std::exception&) {
        return;  // a data folder on a drive the installation does not map
    }
    p.Bloqueo->setStaleLockTime(0);
    // A folder this workstation cannot write in cannot show it to the
    // others; the database still opens, as it did before presences existed.
    if (!p.Bloqueo->tryLock(0)) return;
    Presencias()[&a] = std::move(p);
}

const QString kBaseYaAbierta = QStringLiteral("La base de datos ya está abierta");

// The opening stops on a database another program holds.
[[noreturn]] void DetenerPorBaseRetenida(TAplicacion& a, const QString& Codigo, const QString& Nombre) {
    a.MensajeProceso = kBaseYaAbierta;
    throw db::ErrorBD(TAplicacion::AvisoBaseRetenida(Codigo, Nombre));
}

}  // namespace

QString TAplicacion::AvisoBaseRetenida(const QString& Codigo, const QString& Nombre) {
    const QString cual = Codigo.isEmpty()          ? QStringLiteral("La base de datos común de los usuarios")
                         : Nombre.trimmed().isEmpty() ? QStringLiteral("La empresa %1").arg(Codigo)
                                                      : QStringLiteral("La empresa %1 (%2)").arg(Codigo, Nombre.trimmed());
    return cual + QStringLiteral(" está abierta en otro programa: sin un servidor de bases de datos, sólo un "
                                 "programa puede abrirla a la vez. Para trabajar desde varios puestos, lleve la "
                                 "instalación a un servidor Firebird como explica el apartado «Two workstations» "
                                 "del README.");
}

bool TAplicacion::BuscarBaseComun() {
    // A failure here is the connection's, whatever step ran before it.
    MensajeProceso = QStringLiteral("Conectando base de datos");
    try {
        return BuscarAplicacion(QStringLiteral("VKTVKT"), DiscoDatos, QStringLiteral("VKT"));
    } catch (const db::ErrorBD& e) {
        if (db::EsBaseRetenida(e)) DetenerPorBaseRetenida(*this, QString(), QString());
        throw;
    }
}

QString FicheroPresenciaPuesto(const TAplicacion& a) {
    const auto it = Presencias().find(&a);
    return it == Presencias().end() ? QString() : it->second.Nombre;
}

void TAplicacion::LiberarBloqueoBaseDatos() {
    if (BloqueoBaseDatos) BloqueoBaseDatos->unlock();
    BloqueoBaseDatos.reset();
    SoltarPresenciaPuesto(*this);
}

bool TAplicacion::Abrir(bool SoloAbrir) {
    const QString app = AplicacionPrincipal.isEmpty() ? Aplicacion : AplicacionPrincipal;
    const QString bd = BDatos;
    const bool alojada = VersionRemota;
    auto etiqueta = [this](int n, const QString& texto) {
        if (VersionRemota) ProcesarLabelSplash(n, texto);
    };
    auto progreso = [this](int p) {
        if (VersionRemota) Procesar(false, p);
    };
    // No path may be built from a code that could leave its folder.
    if (!os::EsNombreSeguro(bd) || !os::EsNombreSeguro(app)) {
        MensajeProceso = QStringLiteral("Leyendo fichero de bases de datos");
        return true;
    }

    // 1-2: installation settings of the database.
    etiqueta(1, QStringLiteral("Estableciendo conexión Cloud ........"));
    progreso(5);
    const QString datosApp = DiscoDatos + RutaRaiz + QStringLiteral("\\") + app + QStringLiteral("\\DATOS");
    if (Existe(datosApp + QStringLiteral("\\INSTALL") + bd + QStringLiteral(".VKT")) || VersionRemota) {
        if (LeerInstalacionBasedeDatos()) {
            MensajeProceso.clear();
            return true;
        }
    }
    try {
        QWidget* ribbon = Componente(*this, "Ribbon");
        QWidget* botones = Componente(*this, "Botones1");
        if (MenuoRibbon) {
            if (ribbon) ribbon->hide();
            if (botones) botones->show();
        }
        Reconstruir(botones, "AsignarBotones", QString());
    } catch (const db::ErrorBD&) {
        // Resetting the main form's presentation ignores any error: the
        // opening goes on with the buttons as they were.
    }

    // 3: channel code.
    if (Zern) EmpPrograma = VersionRemota ? QStringLiteral("SAAS") : QStringLiteral("ZERN");
    else if (VelmoraVenta) EmpPrograma = QStringLiteral("TERCERO");
    else if (Velmora) EmpPrograma = QStringLiteral("VELMORA");
    else if (!VersionRemota) EmpPrograma = QStringLiteral("VKT");
    else EmpPrograma = QStringLiteral("VKTDIS");

    // 6 (first part) and 16: the company record and its password come before
    // anything is created, connected or changed, so a refused password leaves
    // the installation and the open database as they were.
    MensajeProceso = QStringLiteral("Leyendo fichero de bases de datos");
    std::optional<DatosEmpresa> empresa;
    if (!alojada) empresa = LeerEmpresa(*this, bd);
    if (NombreEjecutable().startsWith(QLatin1String("VKT"))) {
        const QString anterior = Contrasena;
        if (empresa) Contrasena = empresa->Contrasena;
        if (!ComprobarContrasenaBasedeDatos()) {
            Contrasena = anterior;
            MensajeProceso = QStringLiteral("Grabando registro de acceso");
            RegistrarOperacion(2, QString(), QString());
            MensajeProceso.clear();
            return true;
        }
        Contrasena = anterior;
    }

    // 4: a new main menu; the main form frees the previous one when it takes
    // this one, a menu no form took is freed here.
    if (MenuAcceso && !MenuAcceso->parent()) delete MenuAcceso;
    MenuAcceso = new QMenuBar(Principal(*this));
    MenuAcceso->hide();

    // 5: reopening.
    if (YaAbierta) {
        BasedeDatos.clear();
        // The storage kinds differ here: each closes the connections it keeps.
        if (MotorDatos() == MfInterBase) {
            if (BasedeDatosIB) BasedeDatosIB->Desconectar();
            for (int i = 1; i <= MaxAplicaciones; ++i)
                if (BasedeDatosIBExt[size_t(i)]) BasedeDatosIBExt[size_t(i)]->Desconectar();
        }
        if (MotorDatos() == MfSQLServer) {
            if (ConexionSQL) ConexionSQL->Desconectar();
            for (int i = 1; i <= MaxAplicaciones; ++i)
                if (ConexionSQLExt[size_t(i)]) ConexionSQLExt[size_t(i)]->Desconectar();
        }
        bool ocupado = false;
        for (int i = 1; i <= TablaFic && i <= MaxSlots; ++i) {
            if (IndiceFic[size_t(i)] > 0) CerrarFichero(IndiceFic[size_t(i)]);
            if (IndiceFic[size_t(i)] == -1) ocupado = true;
        }
        if (!ocupado) TablaFic = 0;
    }
    LiberarBloqueoBaseDatos();

    // 6: the company data.
    if (empresa) {
        Empresa = empresa->Empresa;
        Direccion = empresa->Direccion;
        Poblacion = empresa->Poblacion;
        Provincia = empresa->Provincia;
        Cif = empresa->Cif;
        Contrasena = empresa->Contrasena;
        if (empresa->Moneda) Moneda = *empresa->Moneda;
        ChequearEstructura = empresa->ChequearEstructura;
    } else {
        ChequearEstructura = false;
    }

    // 10-11: this workstation's hold on the database. It is taken before the
    // connection and before the temporary files of the database are cleared,
    // so a second process of the workstation stops here without touching
    // what the first one uses (an embedded database admits one process).
    const auto motor = MotorDatos();
    const bool interBase = motor == MfInterBase;
    const bool embebida = interBase && ServidorClientServer.isEmpty();
    MensajeProceso = VersionRemota ? QStringLiteral("El programa debe ejecutarse con permisos de Administrador")
                                   : QStringLiteral("La base de datos ya está abierta");
    // The database types differ here: the desktop tables and every type
    // below 12 take the workstation's private lock, as an embedded database does.
    if (TipoBD < 12 || embebida) {
        const QString prefijo = NombreEjecutable().left(3);
        const QString privada =
            RutaTemporales + QStringLiteral("\\") + bd + (prefijo == QLatin1String("VKT") ? QString() : QStringLiteral("OTR"));
        CrearCarpeta(privada);
        auto bloqueo = std::make_shared<QLockFile>(os::RutaDentroDe(os::RutaReal(privada), QStringLiteral("PDOXUSRS.LCK")));
        bloqueo->setStaleLockTime(0);  // only a lock whose process has ended is taken over
        if (!bloqueo->tryLock(0)) DetenerPorBaseRetenida(*this, bd, Empresa);
        BloqueoBaseDatos = bloqueo;
    }

    // 7-8: the connection.
    MensajeProceso = QStringLiteral("Conectando base de datos");
    etiqueta(1, QStringLiteral("Conectando con la Base de Datos ........"));
    progreso(10);
    bool baseNueva = false;
    // Table names in composed statements are quoted as the dialect of the
    // company files quotes them.
    SepFicheros = motor ? db::CrearDialecto(*motor)->DelimitadorTabla() : QString();
    // The storage kinds differ here: each opens its own connection.
    if (motor == MfParadox) {
        CrearCarpeta(datosApp + QStringLiteral("\\") + bd);
        RutaDatos = datosApp + QStringLiteral("\\") + bd;
        RutaDatosVKT = DiscoDatos + RutaRaiz + QStringLiteral("\\VKTVKT\\DATOS\\VKT");
        if (!Existe(RutaDatosVKT)) {
            CrearCarpeta(RutaDatosVKT);
            // A new common folder is the common database from now on.
            HayVKTComun = true;
            baseNueva = true;
        }
        if (!Existe(RutaDatos + QStringLiteral("\\") + db::TConexion::FicheroEscritorio)) baseNueva = true;
        BasedeDatos = RutaDatos;
    } else if (interBase) {
        RutaDatos = datosApp;
        RutaDatosVKT = DiscoDatos + RutaRaiz + QStringLiteral("\\VKTVKT\\DATOS");
        CrearCarpeta(RutaDatosVKT);
        CrearCarpeta(datosApp);
        const QString nombre = NombreBaseInterBase(*this, DiscoDatos, ServidorClientServer, CarpetaInterbase, app, bd);
        const QString comun = NombreBaseInterBase(*this, DiscoDatos, ServidorClientServer, CarpetaInterbase,
                                                  QStringLiteral("VKTVKT"), QStringLiteral("VKT"));
        if (nombre.isEmpty() || comun.isEmpty())
            throw db::ErrorBD(QStringLiteral("Tipo de servidor %1 desconocido").arg(TipoServidor));
        const QString usuario = QStringLiteral("SYSDBA");
        if (!Existe(datosApp + QStringLiteral("\\") + bd + QStringLiteral(".GDB"))) {
            db::TConexion::CrearBaseFirebird(nombre, usuario, ClaveInterBase);
            baseNueva = true;
        }
        if (!Existe(RutaDatosVKT + QStringLiteral("\\VKT.GDB"))) {
            db::TConexion::CrearBaseFirebird(comun, usuario, ClaveInterBase);
            HayVKTComun = true;
            baseNueva = true;
        }
        try {
            BasedeDatosIB = db::TConexion::Firebird(nombre, usuario, ClaveInterBase);
        } catch (const db::ErrorBD& e) {
            if (db::EsBaseRetenida(e)) DetenerPorBaseRetenida(*this, bd, Empresa);
            throw;
        }
    } else if (motor == MfSQLServer) {
        RutaDatos = datosApp;
        CrearCarpeta(datosApp);
        ConexionSQL = db::TConexion::SQLServer(InstanciaClientServer, NombreBaseSQLServer(*this, app, bd),
                                               UsuarioClientServer, PasswordClientServer);
        if (VersionRemota) {
            HayVKTComun = false;
            progreso(20);
        }
    }
    // A database made just now has no tables yet: the check creates them.
    if (baseNueva) ChequearEstructura = true;
    TomarPresenciaPuesto(*this);

    // 9: temporary folders; only files of this database are cleared.
    MensajeProceso = QStringLiteral("Preparando carpetas temporales");
    if (!Existe(RutaTemporales)) {
        CrearCarpeta(RutaTemporales);
    } else if (NombreEjecutable().startsWith(QLatin1String("VKT"))) {
        QDir temporales(os::RutaReal(RutaTemporales));
        const QStringList ficheros = temporales.entryList(QDir::Files | QDir::Hidden);
        for (const QString& f : ficheros)
            if (f.startsWith(bd, Qt::CaseInsensitive)) temporales.remove(f);
    }
    progreso(30);
    // The database types differ here: below 12 the database has a temporary
    // folder of its own.
    if (TipoBD < 12) CrearCarpeta(RutaTemporales + QStringLiteral("\\") + bd);
    CrearCarpeta(RutaTemporalesC);

    // 12: the common database, reconnected.
    MensajeProceso = QStringLiteral("Conectando base de datos");
    if (HayVKTComun) {
        CerrarFichero(FicheroUsuarios);
        BuscarBaseComun();
    }

    // 13
    RutaImagenes = RutaDatos + QStringLiteral("\\");

    // 14-15: the title of the main form.
    if (QWidget* f = Principal(*this)) {
        QString titulo = f->windowTitle();
        QString version;
        LeerVersionAplicacion(DiscoPrograma, RutaRaiz, Aplicacion, version);
        titulo += QStringLiteral(". ") + ExtraerElemento(version, QStringLiteral(","), 1);
        const int corchete = titulo.indexOf(QLatin1Char('['));
        if (corchete >= 0) {
            int corte = corchete;
            if (corte > 0 && titulo[corte - 1] == QLatin1Char(' ')) --corte;
            titulo.truncate(corte);
        }
        titulo += QStringLiteral(" [") + bd + QStringLiteral("] ") + Empresa;
        if (HayVKTComun && NumeroUsuario > 0) {
            if (LeerRegistro1(FicheroUsuarios, NumeroUsuario)) {
                QVariant v;
                LeerCampoFichero(FicheroUsuarios, QStringLiteral("NOM"), v);
                NombreUsuario = v.toString();
                LeerCampoFichero(FicheroUsuarios, QStringLiteral("OPC1"), v);
                if (v.toString() == QLatin1String("*")) NoHacerCopias = true;
            }
            titulo += QString(20, QLatin1Char(' ')) + QStringLiteral("USUARIO: ") + QString::number(NumeroUsuario) +
                      QStringLiteral(". ") + NombreUsuario;
        }
        // The platform ends every title bar with the program's display name
        // unless the title already ends with it: the main window's title is
        // that name, so it shows the company once, and every other window
        // names the program and the company once after its own caption. The
        // name first: a title bar is composed when its title is set.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::setApplicationDisplayName(titulo);
        f->setWindowTitle(titulo);
    }

    // 17-21
    if (!SoloAbrir) {
        // 18: catalogues.
        MensajeProceso = QStringLiteral("Abriendo estructura de ficheros");
        etiqueta(1, QStringLiteral("Abriendo estructura de ficheros .........."));
        progreso(40);
        CDSFicheros = CrearTemporalFicheros(app, true);
        progreso(50);
        if (!YaAbierta || !CDSCampos) CDSCampos = CrearTemporalCampos(app, 0);
        progreso(60);
        const bool hayComun = Existe(DiscoPrograma + RutaRaiz + QStringLiteral("\\VKTVKT\\CONFIG\\VKTVKT_F.VKT"));
        if (hayComun) {
            CDSFicherosVKT = CrearTemporalFicheros(QStringLiteral("VKTVKT"), true);
            progreso(65);
            CDSCamposVKT = CrearTemporalCampos(QStringLiteral("VKTVKT"), 0);
            progreso(70);
        }
        FicherosAplicacion = ContarFicherosCatalogo(EsOrvaneFiles ? 0 : 2);
        FicherosTemporales = ContarFicherosCatalogo(EsOrvaneFiles ? 1 : 3);

        // 19: tables.
        ChequeodeFicheros();
        ChequeodeEstructura();

        // 20: menus.
        MensajeProceso = QStringLiteral("Construyendo Menú de la Aplicacion");
        if (!Servicios.MenuIzquierdoZERNChange) Servicios.MenuIzquierdoZERNChange = [this] { MenuIzquierdoZERNChange(); };
        NumeroNudos = 0;
        EntrarenPrincipal = true;
        ConstruirMenuAcceso(OtroMenu, QString());
        QWidget* ribbon = Componente(*this, "Ribbon");
        QWidget* botones = Componente(*this, "Botones1");
        if (MenuoRibbon && ribbon) {
            if (QWidget* f = Principal(*this)) f->setBackgroundRole(QPalette::Button);
            ribbon->show();
            if (botones) botones->hide();
        } else {
            // Without a ribbon the classic menu and the buttons stay.
            if (ribbon) ribbon->hide();
            if (botones) botones->show();
            if (!VersionRemota) Reconstruir(botones, "AsignarBotones", QString());
            MenuoRibbon = false;
        }
        NumeroNudos = 99;
        if (!MenuoRibbon) ConstruirMenuUtilidades();
        OpcionesdeCombos();
        if (!MenuoRibbon) {
            if (auto* ventana = qobject_cast<QMainWindow*>(Principal(*this))) {
                ventana->setMenuBar(MenuAcceso);
                MenuAcceso->show();
            }
        }

        // 21
        CDSFicheros.reset();
        if (hayComun) {
            CDSFicherosVKT.reset();
            CDSCamposVKT.reset();
        }
    }

    // 22-23: access log.
    YaAbierta = true;
    MensajeProceso = QStringLiteral("Grabando registro de acceso");
    if (!SoloAbrir) RegistrarOperacion(1, QString(), QString());

    // 24: entry date, written whole or not at all.
    if (!VersionRemota && !SoloAbrir) {
        QSaveFile fecha(os::RutaDentroDe(os::RutaReal(RutaDatos), bd + QStringLiteral("ENT.TXT")));
        if (fecha.open(QIODevice::WriteOnly)) {
            fecha.write(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1());
            fecha.commit();
        }
    }

    // 25: the structure marker of the database is cleared.
    if (ChequearEstructura && !VersionRemota) {
        const QString clave = QStringLiteral("BD") + bd;
        const QString valor = LeerValorConfiguracionAplicacion(Aplicacion, clave);
        if (!valor.isEmpty()) {
            QString nuevo;
            for (int i = 0; i <= 8; ++i) nuevo += ExtraerElemento(valor, QString(kSep), i) + kSep;
            nuevo += kSep + ExtraerElemento(valor, QString(kSep), 10) + kSep + ExtraerElemento(valor, QString(kSep), 11);
            // One rewrite of the file, so the entry is never lost halfway.
            GrabarValoresConfiguracionAplicacion(Aplicacion, {clave}, {nuevo}, false);
        }
    }

    // 26: the hosted edition opens the most used files in advance.
    if (VersionRemota) {
        etiqueta(1, QStringLiteral("Abriendo ficheros de la aplicación ........"));
        const struct {
            int progreso;
            const char* texto;
            std::vector<int> ficheros;
        } grupos[] = {
            {82, "Fichero nº 912. Artículos", {912}},
            {84, "Fichero nº 919. Clientes", {919}},
            {86, "Fichero nº 919. Proveedores", {4, 6, 23, 41}},
            {88, "Fichero nº 920. Albaranes", {9, 10, 24, 42}},
            {90, "Fichero nº 921. Facturas", {11, 12, 25, 43}},
            {92, "Fichero nº 922. Formas de pago", {13, 15, 26}},
            {94, "Fichero nº 923. Tabla de I.V.A.", {17, 18, 35}},
            {96, "Fichero nº 924. Listados e informes", {19, 20, 40}},
        };
        for (const auto& g : grupos) {
            ProcesarLabelSplash(2, QString::fromUtf8(g.texto));
            Procesar(false, g.progreso);
            for (int n : g.ficheros) AbrirFicheroAplicacion(n);
        }
        ProcesarLabelSplash(1, QStringLiteral("Chequeando actualizaciones ........"));
        ProcesarLabelSplash(2, QString());
        Procesar(false, 100);
    }
    return false;
}

bool TAplicacion::AbrirBDRemota(int Programa, const QString& Usuario) {
    if (Programa < 1 || Programa > MaxAplicaciones) return true;
    try {
        ConexionSQLExt[size_t(Programa)] =
            db::TConexion::SQLServer(ServerBDEstruc, Aplicacion + BDatos + Usuario, UsuarioClientServer, PasswordClientServer);
    } catch (const db::ErrorBD&) {
        return true;
    }
    ExisteAplicacion[size_t(Programa)] = true;
    DiscoAplicacion[size_t(Programa)] = DiscoPrograma;
    BDAPlicacion[size_t(Programa)] = BDatos.left(6);
    // The database types differ here: a hosted application is always on SQL
    // Server with the work store.
    TipoBDAplicacion[size_t(Programa)] = 13;
    return false;
}

void TAplicacion::MenuIzquierdoZERNChange() {
    QString codigo;
    if (MenuIzquierdoZERN && MenuIzquierdoZERN->currentIndex() > 0) {
        if (QWidget* pagina = MenuIzquierdoZERN->currentWidget()) codigo = pagina->objectName().mid(8);
        CargarMenuAplicacion(codigo);
        AplicacionActiva = codigo;
    } else {
        CargarMenuAplicacion(QString());
        AplicacionActiva = Aplicacion;
    }
    Reconstruir(Componente(*this, "Ribbon"), "ConstruirRibbon", codigo);
    ConstruirMenuUtilidades();
}

}  // namespace vkt
