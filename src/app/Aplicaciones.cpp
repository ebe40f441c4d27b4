// Other applications of the family, the list of company databases and the
// installation settings of the chosen database.
#include "app/Aplicaciones.h"

#include <QFileInfo>
#include <QGuiApplication>

#include "app/Aplicacion.h"
#include "data/Configuracion.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/security/ClaveSegura.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/ui/Avisos.h"

namespace vkt {

namespace {

// Finds the databases of the other applications and connects to them, and chooses and configures
// the company database of this program. The state lives in the TAplicacion members.
// LeerBasesdeDatos or SalidaBasedeDatos sets BDatos, and LeerInstalacionBasedeDatos reads the
// settings named after it into TipoBD, the server, the user and the password. BuscarAplicacion
// builds its database names and connections from those members, so the settings have to be read
// before it is called. It also needs the application in the slot table, which AsignarAplicacion
// fills.
const QChar kSep(0x00FF);

// The storage kind of a database type, for the places where the family
// applications and their databases differ by kind.
bool EsParadoxBD(int t) { return db::MotorDeTipoBD(t) == MfParadox; }
bool EsInterBaseBD(int t) { return db::MotorDeTipoBD(t) == MfInterBase; }
bool EsSQLServerBD(int t) { return db::MotorDeTipoBD(t) == MfSQLServer; }

// RutaReal can throw for a path it cannot map. That counts as "not there", so a search goes on
// with its next candidate instead of ending with an exception.
bool Existe(const QString& rutaWindows) {
    try {
        return QFileInfo::exists(os::RutaReal(rutaWindows));
    } catch (const std::exception&) {
        return false;  // a drive without a root folder
    }
}

// These four slots have a list of variants instead of one folder. The same numbers stand in the
// switch of Variantes and in the loop of AsignarAplicacion, so a new one has to be added in all
// three places.
bool ConSubAplicaciones(int n) { return n == 2 || n == 3 || n == 7 || n == 21; }

// The result points into the TAplicacion itself and lives as long as it does. The lists are read
// from index 1, and with 41 elements the last usable index is 40, which is why the callers also
// stop at 40. For another slot the count is 0 and the pointer null, so a loop bounded by the count
// never touches it.
const std::array<QString, 41>* Variantes(const TAplicacion& a, int n, int& cuantas) {
    switch (n) {
    case 2: cuantas = a.NumeroSubAplicaciones2; return &a.SubAplicaciones2;
    case 3: cuantas = a.NumeroSubAplicaciones3; return &a.SubAplicaciones3;
    case 7: cuantas = a.NumeroSubAplicaciones7; return &a.SubAplicaciones7;
    case 21: cuantas = a.NumeroSubAplicaciones21; return &a.SubAplicaciones21;
    default: cuantas = 0; return nullptr;
    }
}

QString CodigoTitulo(const TAplicacion& a) {
    const QString codigo = a.AplicacionReal.isEmpty() ? a.Aplicacion : a.AplicacionReal;
    // The three-letter prefix is replaced, not extended: VKTCON becomes ZERNCON.
    return a.Zern ? QStringLiteral("ZERN") + codigo.mid(3) : codigo;
}

// The program's title; what the title bars show of it is the main window's
// own title, set when the database opens.
void FijarTitulo(TAplicacion& a, const QString& titulo) { a.TituloPrograma = titulo; }

}  // namespace

QString NombreBaseInterBase(const TAplicacion& a, const QString& Disco, const QString& Servidor,
                            const QString& Carpeta, const QString& Candidato, const QString& BD) {
    // RutaRaiz brings its own leading separator. For candidate VKTCON and database 001 this gives
    // RutaRaiz followed by \VKTCON\DATOS\001.GDB, to be put after a drive or a server folder.
    const QString relativa = a.RutaRaiz + QStringLiteral("\\") + Candidato + QStringLiteral("\\DATOS\\") + BD +
                             QStringLiteral(".GDB");
    // Without a database server the file of this machine opens embedded.
    if (Servidor.isEmpty()) return os::RutaReal(Disco + relativa);
    if (a.TipoServidor == 0 || a.TipoServidor == 1) return Servidor + QStringLiteral(":") + Carpeta + relativa;
    // The "/" form cannot reuse the relative path above, which is written with backslashes. mid(1)
    // drops the leading separator of RutaRaiz, because a "/" is put in its place.
    if (a.TipoServidor == 2)
        return Servidor + QStringLiteral(":") + Carpeta + QStringLiteral("/") + a.RutaRaiz.mid(1) + QStringLiteral("/") +
               Candidato + QStringLiteral("/DATOS/") + BD + QStringLiteral(".GDB");
    return {};
}

QString NombreBaseSQLServer(const TAplicacion& a, const QString& Candidato, const QString& BD) {
    // Characters 4 to 6 of the candidate go into the name: VKTCON with database 001 gives CON001,
    // followed by UsuarioSaaS. The remote forms put VKT in front, which makes VKTCON001 plus the
    // user.
    const QString base = Candidato.mid(3, 3) + BD;
    if (a.VersionRemota || a.EnlaceRemoto) return QStringLiteral("VKT") + base + a.UsuarioSaaS;
    return base + a.UsuarioSaaS;
}

// The database types differ here: a slot keeps the type its application was
// found with (0 for the installation's own).
int TipoBDRegistrado(const TAplicacion& a, int TipoBDApli, bool EnlaceAlojado) {
    // A hosted link is tested first, because its type does not depend on how this installation
    // stores its own data.
    if (EnlaceAlojado) return 13;
    if (a.VersionRemota) {
        if (EsParadoxBD(TipoBDApli)) return 1;
        if (EsSQLServerBD(TipoBDApli)) return 3;
        return 0;
    }
    // With TipoBD 12, an application found with 12 is recorded as 0 and one found with 13 as 13.
    return TipoBDApli == a.TipoBD ? 0 : TipoBDApli;
}

// ---------------------------------------------------------------------------
// Other applications of the family

bool TAplicacion::BuscarAplicacion(int TipoBDApli, const QString& NombreAplicacion, const QString& DiscoDado,
                                   const QString& BDDado, QString& TipoGestion) {
    // 1-2: the drive, and a hosted link "user ÿ password ÿ database".
    const QString Disco = DiscoDado.isEmpty() ? DiscoPrograma : DiscoDado;
    QString BD = BDDado;
    // The test comes before BD is replaced by its third element, and the elements are taken from
    // BDDado, which stays whole. From "ana ÿ clave ÿ 001" BD ends up as 001, and it is this short
    // code that the name check below and the slot receive.
    const bool enlace = BD.contains(kSep);
    QString usuarioCuenta, claveCuenta;
    if (enlace) {
        usuarioCuenta = ExtraerElemento(BDDado, QString(kSep), 0);
        claveCuenta = ExtraerElemento(BDDado, QString(kSep), 1);
        BD = ExtraerElemento(BDDado, QString(kSep), 2);
    }
    // 3: the slot.
    int n = 0;
    // Slots count from 1. A slot can be empty, as AsignarAplicacion clears names and can leave
    // gaps, so an empty name is kept from matching one.
    for (int i = 1; i <= NumeroAplicaciones && i <= MaxAplicaciones; ++i)
        if (!NombreAplicacion.isEmpty() && Aplicaciones[i] == NombreAplicacion) {
            n = i;
            break;
        }
    // An unknown application leaves here before step 7, so no slot data and no TipoGestion change.
    if (n == 0) return false;
    // A database code or variant that could leave its folder is never looked for.
    const bool seguro = BD.isEmpty() || os::EsNombreSeguro(BD);

    // 4: the candidates.
    QStringList candidatos;
    if (ConSubAplicaciones(n)) {
        // TipoGestion works both ways. A value given by the caller limits the search to that
        // variant; when it is empty the variants are tried in list order, and the one found is
        // handed back in it.
        if (!TipoGestion.isEmpty()) {
            candidatos << TipoGestion;
        } else {
            int cuantas = 0;
            const auto* lista = Variantes(*this, n, cuantas);
            for (int i = 1; i <= cuantas && i <= 40; ++i) candidatos << (*lista)[size_t(i)];
            // With no variants listed, one empty candidate still runs the loop once, and the path
            // checked is then the root folder itself.
            if (candidatos.isEmpty()) candidatos << QString();
        }
    } else {
        candidatos << NombreAplicacion;
    }

    bool encontrado = false;
    for (const QString& candidato : candidatos) {
        // An unsafe name ends the whole search, not just this candidate. Step 7 still runs and
        // records the slot as not found.
        if (!seguro || (!candidato.isEmpty() && !os::EsNombreSeguro(candidato))) break;
        // 5: is it there?
        QString servidorEnlace;
        if (enlace) {
            if (!Servicios.FormularioSaaS) continue;
            DatosIdentificacionSaaS d;
            d.Aplicacion = NombreAplicacion;
            d.Usuario = usuarioCuenta;
            d.Password = claveCuenta;
            d.BDatos = BD;
            d.NoMensaje = true;
            d.NoVentana = true;
            Servicios.FormularioSaaS(d);
            servidorEnlace = d.Servidor;
            UsuarioClientServer = d.UserBD;
            PasswordClientServer = d.PasswordBD;
            // The user name returned by the sign-in replaces the one from the link, because step 6
            // ends the database name with it.
            if (!d.UsuarioPr.isEmpty()) usuarioCuenta = d.UsuarioPr;
            if (d.Valido != 1) continue;
        } else {
            QString ruta = Disco + RutaRaiz + QStringLiteral("\\") + candidato;
            // With a database code the check is on the database, without one on the application
            // folder. Paradox looks for a folder or file called 001, InterBase for 001.GDB. SQL
            // Server has nothing to look for on disk, so there the connection in step 6 decides;
            // with an empty BD no connection is opened and the first candidate is taken. Other
            // engines are skipped.
            if (!BD.isEmpty()) ruta += QStringLiteral("\\DATOS\\") + BD;
            // The storage kinds differ here: each finds its database its own way.
            if (EsParadoxBD(TipoBDApli)) {
                if (!Existe(ruta)) continue;
            } else if (EsInterBaseBD(TipoBDApli)) {
                if (!Existe(BD.isEmpty() ? ruta : ruta + QStringLiteral(".GDB"))) continue;
            } else if (!EsSQLServerBD(TipoBDApli)) {
                continue;
            }
        }
        // 6: record it and connect.
        if (enlace) {
            // A database that does not open only rules out this candidate, and the loop goes on
            // with the next variant.
            try {
                ConexionSQLExt[size_t(n)] = db::TConexion::SQLServer(servidorEnlace, candidato + BD + usuarioCuenta,
                                                                     UsuarioClientServer, PasswordClientServer);
            } catch (const db::ErrorBD&) {
                continue;
            }
        } else if (!BD.isEmpty() && EsInterBaseBD(TipoBDApli)) {
            QString servidor = ServidorClientServer, carpeta = CarpetaInterbase;
            // In the hosted edition the InterBase server and folder come from the general INSTALL
            // settings, not from the members, which describe the hosted SQL Server.
            if (VersionRemota) {
                servidor = LeerValorConfiguracion(DiscoPrograma, RutaRaiz, QStringLiteral("INSTALL"), QStringLiteral("SERVIDOR"));
                carpeta = LeerValorConfiguracion(DiscoPrograma, RutaRaiz, QStringLiteral("INSTALL"),
                                                 QStringLiteral("CARPETASERVIDOR"));
            }
            // The name is empty when there is a server but TipoServidor is not 0, 1 or 2. That
            // error, like a failed connection, leaves the method before step 7, so the four slot
            // values recorded there keep what they had.
            const QString nombre = NombreBaseInterBase(*this, Disco, servidor, carpeta, candidato, BD);
            if (nombre.isEmpty())
                throw db::ErrorBD(QStringLiteral("Tipo de servidor %1 desconocido").arg(TipoServidor));
            // A failure to connect reaches the caller.
            BasedeDatosIBExt[size_t(n)] = db::TConexion::Firebird(nombre, QStringLiteral("SYSDBA"), ClaveInterBase);
        } else if (!BD.isEmpty() && EsSQLServerBD(TipoBDApli)) {
            try {
                ConexionSQLExt[size_t(n)] = db::TConexion::SQLServer(InstanciaClientServer, NombreBaseSQLServer(*this, candidato, BD),
                                                                     UsuarioClientServer, PasswordClientServer);
            } catch (const db::ErrorBD&) {
                continue;
            }
        }
        // The slot keeps six characters of the variant, while TipoGestion returns the full name.
        TipoAplicacion[size_t(n)] = candidato.left(6);
        TipoGestion = candidato;
        encontrado = true;
        break;
    }
    // 7: what the slot keeps.
    ExisteAplicacion[size_t(n)] = encontrado;
    // The drive, the code and the type are stored even when nothing was found, so ExisteAplicacion
    // has to be read before they are relied on.
    DiscoAplicacion[size_t(n)] = Disco;
    BDAPlicacion[size_t(n)] = BD.left(6);
    TipoBDAplicacion[size_t(n)] = TipoBDRegistrado(*this, TipoBDApli, enlace);
    return encontrado;
}

bool TAplicacion::BuscarAplicacion(const QString& NombreAplicacion, const QString& Disco, const QString& BD,
                                   QString& TipoGestion) {
    // Searches with the database type of this installation, which TipoBDRegistrado then stores as
    // 0 in a local installation.
    return BuscarAplicacion(TipoBD, NombreAplicacion, Disco, BD, TipoGestion);
}

bool TAplicacion::BuscarAplicacion(const QString& NombreAplicacion, const QString& Disco, const QString& BD) {
    // An empty variant makes the search try the whole list; which one was found is not passed on
    // to the caller.
    QString tipo;
    return BuscarAplicacion(TipoBD, NombreAplicacion, Disco, BD, tipo);
}

bool TAplicacion::BuscarAplicacion(int TipoBDApli, const QString& NombreAplicacion, const QString& Disco,
                                   const QString& BD) {
    QString tipo;
    return BuscarAplicacion(TipoBDApli, NombreAplicacion, Disco, BD, tipo);
}

int TAplicacion::AsignarAplicacion(const QString& NombreAplicacion, int Numero) {
    // A given number fixes the slot and must lie between 1 and MaxAplicaciones. With 0 the method
    // looks for the name among the slots, then among the variants, and takes a new slot last.
    if (Numero != 0) {
        if (Numero < 1 || Numero > MaxAplicaciones)
            throw db::ErrorBD(QStringLiteral("Número de aplicación %1 fuera de rango").arg(Numero));
        for (int i = 1; i < NumeroAplicaciones && i <= MaxAplicaciones; ++i)
            if (Aplicaciones[size_t(i)] == NombreAplicacion) Aplicaciones[size_t(i)].clear();
        // Raising the count to the given number can leave empty slots below it: with 5 in use and
        // number 9, slots 6 to 8 now count as used.
        if (NumeroAplicaciones < Numero) NumeroAplicaciones = Numero;
        Aplicaciones[size_t(Numero)] = NombreAplicacion;
        return Numero;
    }
    for (int i = 1; i <= NumeroAplicaciones && i <= MaxAplicaciones; ++i)
        if (Aplicaciones[size_t(i)] == NombreAplicacion) return i;
    // The name of a variant resolves to the slot of the application that owns the list, and the
    // table stays as it is.
    for (int n : {2, 3, 7, 21}) {
        int cuantas = 0;
        const auto* lista = Variantes(*this, n, cuantas);
        for (int i = 1; i <= cuantas && i <= 40; ++i)
            if ((*lista)[size_t(i)] == NombreAplicacion) return n;
    }
    if (NumeroAplicaciones < MaxAplicaciones) ++NumeroAplicaciones;
    Aplicaciones[size_t(NumeroAplicaciones)] = NombreAplicacion;
    return NumeroAplicaciones;
}

// ---------------------------------------------------------------------------
// Company databases

int TAplicacion::LeerBasesdeDatos() {
    NumeroBD = 0;
    QString ultima;
    {
        auto consulta = AbrirConsultaFichero(921, QStringLiteral("DAT"), QStringLiteral("DAT"),
                                             QStringLiteral("PRG=") + QString::number(NumeroAplicacion921));
        // A null query gives no rows and ends as zero databases. ultima is overwritten on each
        // row, so it is the single code just when the count is 1.
        for (; consulta && !consulta->Eof(); consulta->Next()) {
            ++NumeroBD;
            ultima = consulta->Valor(QStringLiteral("DAT")).toString();
        }
        CerrarConsulta(consulta);
    }
    FijarTitulo(*this, CodigoTitulo(*this));
    if (NumeroBD == 0) {
        if (VersionRemota) {
            NumeroBD = 1;  // the database comes from the hosted sign-in
        } else {
            ui::Avisos().Aviso(QStringLiteral("El usuario no tiene acceso a ninguna Base de datos"), QString());
            ui::TerminarAplicacion();
        }
    }
    // With several databases BDatos is left for SalidaBasedeDatos to set. In the hosted case the
    // count was forced to 1 without any row, and the test on ultima keeps BDatos from being
    // emptied.
    if (NumeroBD == 1 && !ultima.isEmpty()) BDatos = ultima;
    return NumeroBD;
}

bool TAplicacion::SalidaBasedeDatos(const QString& BD) {
    if (BD.isEmpty()) return false;
    // The record is checked before anything changes, so an unknown code leaves the earlier
    // database and title in place.
    if (!LeerRegistro2(921, NumeroAplicacion921, BD)) {
        ui::Avisos().Aviso(QStringLiteral("Base de datos inexistente"), QString());
        return false;
    }
    BDatos = BD;
    FijarTitulo(*this, CodigoTitulo(*this) + QStringLiteral(" [") + BD + QStringLiteral("]"));
    return true;
}

bool TAplicacion::LeerInstalacionBasedeDatos() {
    // The result is true when BDatos cannot name a settings file and when the sign-in answers 0 or
    // 3. It is false when the settings were taken over.
    bool resultado = false;
    if (!os::EsNombreSeguro(BDatos)) return true;  // no settings file can be named by it
    const QString instalacion = QStringLiteral("INSTALL") + BDatos;
    auto leer = [&](const QString& fichero, const char* clave) {
        return LeerValorConfiguracionAplicacion(fichero, QString::fromLatin1(clave));
    };
    // 1
    UsuarioSaaS = leer(instalacion, "USUARIOSAAS");
    const QString bdSaaS = leer(instalacion, "BDSAAS");
    // 2: the hosted edition.
    if (bdSaaS == QLatin1String("*") || VersionRemota) {
        HayVKTComun = false;
        // This stays set, so a later call takes the hosted branch even for a database whose BDSAAS
        // is not marked.
        VersionRemota = true;
        CarpetaInterbase = QStringLiteral("C:\\COMPARTIDA\\PROGRAMAS");
        CarpetaParadox = QStringLiteral("PROGRAMAS");
        // The database types differ here: a hosted installation is on SQL Server with the work store.
        TipoBD = 13;
        const QString contrato = Aplicacion + QStringLiteral("_CT");
        const bool hayContrato =
            Existe(DiscoPrograma + RutaRaiz + QStringLiteral("\\") + Aplicacion.left(6) + QStringLiteral("\\") + contrato +
                   QStringLiteral(".VKT")) &&
            ParametrosPrograma.value(0) != QLatin1String("NOSAAS");
        const QString fuente = hayContrato ? contrato : instalacion;
        UsuarioSaaS = leer(fuente, "USUARIOSAAS");
        const bool guardar = leer(fuente, "GUARDARPSSAAS") == QLatin1String("*");
        if (guardar) PasswordSaaS = LeerValorSecreto(leer(fuente, "PASSWORDSAAS"));
        DatosIdentificacionSaaS d;
        d.Aplicacion = Aplicacion;
        d.Usuario = UsuarioSaaS;
        d.Password = PasswordSaaS;
        d.BDatos = BDatos;
        d.GuardarPs = guardar;
        if (Servicios.FormularioSaaS) Servicios.FormularioSaaS(d);
        // Answer 0 returns before the server, company and user members are overwritten and before
        // anything is saved.
        if (d.Valido == 0) return true;
        if (d.Valido == 3) {
            resultado = true;
            ui::TerminarAplicacion();
        }
        MenusSaaS = std::min<int>(int(d.Menus.size()), 300);
        // MenuSaaS is filled from index 1, and menus beyond 300 are dropped.
        for (int i = 0; i < MenusSaaS; ++i) MenuSaaS[size_t(i + 1)] = d.Menus[size_t(i)];
        ServidorClientServer = d.Servidor;
        InstanciaClientServer = d.Servidor;
        UsuarioSaaS = d.Usuario;
        PasswordSaaS = d.Password;
        Empresa = d.Nombre;
        Direccion = d.Direccion;
        // The postal code is padded to five digits, so 8001 is shown as 08001 before the town; 0
        // means no code and leaves the town alone.
        Poblacion = d.Postal != 0 ? NumeroConCeros(d.Postal, 5) + QStringLiteral(" ") + d.Poblacion : d.Poblacion;
        Provincia = d.Provincia;
        Cif = d.NIF;
        Moneda = MoEuros;
        BDatos = d.BDatos;
        UsuarioClientServer = d.UserBD;
        PasswordClientServer = d.PasswordBD;
        BorrarValorConfiguracionAplicacion(fuente, QStringLiteral("@USUARIOSAAS"));
        BorrarValorConfiguracionAplicacion(fuente, QStringLiteral("@PASSWORDSAAS"));
        BorrarValorConfiguracionAplicacion(fuente, QStringLiteral("@GUARDARPSSAAS"));
        EscribirValorConfiguracionAplicacion(fuente, QStringLiteral("USUARIOSAAS"), UsuarioSaaS);
        if (d.GuardarPs) {
            EscribirValorConfiguracionAplicacion(fuente, QStringLiteral("GUARDARPSSAAS"), QStringLiteral("*"));
            // Sealed with the installation key (the line holds no "=": the
            // padding is left out). Without a key the password is not kept.
            QString sellada;
            try {
                sellada = security::ProtegerSecreto(PasswordSaaS);
            } catch (const db::ErrorBD&) {
                sellada.clear();
            }
            while (sellada.endsWith(u'=')) sellada.chop(1);
            // An empty seal is written just when the password itself is empty. If sealing failed,
            // no PASSWORDSAAS line is written in this step.
            if (!sellada.isEmpty() || PasswordSaaS.isEmpty())
                EscribirValorConfiguracionAplicacion(fuente, QStringLiteral("PASSWORDSAAS"), sellada);
        }
        // This comes after the settings are saved, so the file keeps the user who signed in, while
        // the database names built later use UsuarioPr.
        if (!d.UsuarioPr.isEmpty()) UsuarioSaaS = d.UsuarioPr;
    }
    // 3
    if (VersionRemota) return resultado;
    // 4: a local installation.
    const int tipo = ValorEntero(leer(instalacion, "TIPOBD"));
    // The database types differ here: a local installation keeps its
    // temporary files in the work store whatever its kind.
    switch (tipo) {
    // TIPOBD 0 and 1 give 11 here, but step 6 turns that into 12 when the installation is marked
    // for a server. An unlisted number leaves TipoBD as it was.
    case 0:
    case 1: TipoBD = 11; break;
    case 2: TipoBD = 12; break;
    case 3: TipoBD = 13; break;
    case 4: TipoBD = 4; break;
    default: break;
    }
    // 5
    if (leer(instalacion, "IBASE") != QLatin1String("*")) return false;
    // 6
    ServidorClientServer = leer(instalacion, "SERVIDOR");
    InstanciaClientServer = leer(instalacion, "INSTANCIA");
    UsuarioClientServer = leer(instalacion, "USUARIOBD");
    PasswordClientServer = leer(instalacion, "PASSWORDBD");
    CarpetaInterbase = leer(instalacion, "CARPETASERVIDOR");
    CarpetaParadox = leer(instalacion, "CARPETAPARADOX");
    // The database types differ here: an installation marked for the server
    // that names a desktop type (0 or 1) runs on InterBase.
    if (tipo == 0 || tipo == 1) TipoBD = 12;
    // 7
    // The storage kinds differ here: the file kinds on a server reach their
    // data through its shared folder.
    if (MotorDatos() != MfSQLServer && !ServidorClientServer.isEmpty())
        DiscoDatos = QStringLiteral("\\\\") + ServidorClientServer + QStringLiteral("\\") + CarpetaParadox;
    // 8
    TipoServidor = ValorEntero(leer(instalacion, "TIPOSERVIDOR"));
    return false;
}

bool TAplicacion::ComprobarContrasenaBasedeDatos() {
    // A database without a password opens freely. When one is set and no password form is
    // registered, access is refused.
    if (Contrasena.isEmpty()) return true;
    if (!Servicios.FormularioContrasena) return false;
    const std::optional<QString> tecleada = Servicios.FormularioContrasena(0);
    // The optional is tested first because a form closed without an answer returns no value, which
    // counts as a wrong password.
    return tecleada && security::ComprobarClave(*tecleada, Contrasena);
}

}  // namespace vkt
