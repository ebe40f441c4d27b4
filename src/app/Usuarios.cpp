// Users of the installation, the access log and the web-upload queue.
#include "app/Usuarios.h"

#include <QDateTime>
#include <algorithm>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaBD.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/security/ClaveSegura.h"
#include "platform/ui/Avisos.h"

namespace vkt {

namespace {

// Keys tried when other workstations take them at the same moment.
constexpr int kIntentosClave = 100;

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The stored password and whether the record exists.
struct ClaveGuardada {
    bool Existe = false;
    QString Nombre;
    QString Clave;
};

ClaveGuardada LeerAdministrador() {
    ClaveGuardada c;
    if (!LeerRegistro1(FicheroAdministrador, 1)) return c;
    QVariant nombre, clave;
    LeerCampoFichero(FicheroAdministrador, QStringLiteral("ADMINI"), nombre);
    LeerCampoFichero(FicheroAdministrador, QStringLiteral("CLAADM"), clave);
    c.Nombre = Texto(nombre);
    c.Clave = Texto(clave);
    // There is an administrator when either of the two is set.
    c.Existe = !c.Nombre.isEmpty() || !c.Clave.isEmpty();
    return c;
}

ClaveGuardada LeerUsuario(int Usuario) {
    ClaveGuardada c;
    if (Usuario < 1 || !LeerRegistro1(FicheroUsuarios, Usuario)) return c;
    QVariant clave;
    LeerCampoFichero(FicheroUsuarios, QStringLiteral("CLA"), clave);
    c.Existe = true;
    c.Clave = Texto(clave);
    return c;
}

}  // namespace

int MinutosDelDia(int Horas, int Minutos) { return Horas * 60 + Minutos; }

int EmpresaOperacionWeb(const QString& Aplicacion, int Fichero, const QStringList& Claves) {
    auto clave = [&](int i) { return i < Claves.size() ? ValorEntero(Claves[i]) : 0; };
    if (Aplicacion == QLatin1String("VKTNOM")) {
        if (Fichero == 9 || Fichero == 13 || Fichero == 25) return clave(0);
        if (Fichero == 18) return clave(2);
    } else if (Aplicacion == QLatin1String("VKTEST")) {
        if (Fichero == 6) return clave(0);
        if (Fichero == 9 || Fichero == 10 || Fichero == 19 || Fichero == 24) return clave(1);
    } else if (Aplicacion == QLatin1String("VKTREC")) {
        if (Fichero == 1) return clave(0);
    }
    return 0;
}

qint64 AnadirEntradaRegistro(TAplicacion& Aplicacion, int NumeroFichero, const QStringList& Campos,
                             const QVariantList& Valores) {
    int slot = 0;
    if (Aplicacion.AbrirFicheroAplicacion(NumeroFichero, slot))
        throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(NumeroFichero));
    auto* tabla = dynamic_cast<db::TTablaBD*>(Aplicacion.DataSetDeSlot(slot));
    if (!tabla) throw db::ErrorBD(QStringLiteral("El fichero %1 no admite registros").arg(NumeroFichero));
    const QString campoClave = tabla->Campo(0).Nombre;
    qint64 minima = 1;
    for (int intento = 0;; ++intento) {
        // The next free key, read afresh: the table object reads the current
        // data at every move, rows of other workstations included.
        tabla->Last();
        const qint64 ultima = tabla->Eof() && tabla->Bof() ? 0 : tabla->Valor(campoClave).toLongLong();
        const qint64 clave = std::max(ultima + 1, minima);
        tabla->Append();
        tabla->SetValor(campoClave, clave);
        for (int i = 0; i < Campos.size() && i < Valores.size(); ++i) tabla->SetValor(Campos[i], Valores[i]);
        try {
            tabla->Post();
            return clave;
        } catch (const db::ErrorBD&) {
            tabla->Cancel();
            // Taken meanwhile by another workstation, whose row this one may
            // not see yet while it is uncommitted: the next key is tried.
            // Any other failure repeats and ends with its own error.
            if (intento + 1 >= kIntentosClave) throw;
            minima = clave + 1;
        }
    }
}

// ---------------------------------------------------------------------------
// Sign-in

bool TAplicacion::ComprobarClaveEntrada(int Usuario, const QString& Clave) {
    if (!HayVKTComun || Usuario < 0) return false;
    const ClaveGuardada c = Usuario == 0 ? LeerAdministrador() : LeerUsuario(Usuario);
    if (!c.Existe) return false;
    bool enClaro = false;
    if (!security::ComprobarClave(Clave, c.Clave, enClaro)) return false;
    if (enClaro) {
        // A password an older database kept in the clear: stored hashed from now on.
        if (Usuario == 0)
            ModificarRegistroComprobado(FicheroAdministrador, {QStringLiteral("1")}, QStringLiteral("CLAADM"),
                                        {security::CifrarClave(Clave)});
        else
            ModificarRegistroComprobado(FicheroUsuarios, {QString::number(Usuario)}, QStringLiteral("CLA"),
                                        {security::CifrarClave(Clave)});
    }
    usuarioAceptado_ = Usuario;
    return true;
}

bool TAplicacion::GestionarUsuarios() {
    // 1: the common database of the installation.
    if (!VersionRemota && !Aplicacion.isEmpty() && Aplicacion != QLatin1String("VKTSOF") &&
        Aplicacion != QLatin1String("VKTCFG"))
        HayVKTComun = BuscarBaseComun();
    else
        HayVKTComun = false;
    // 2: without it there is nobody to sign in.
    if (!HayVKTComun) return false;

    // A user named by the workstation settings is only a proposal.
    const int propuesto = NumeroUsuario;
    NumeroUsuario = -1;

    // 3-4: the administrator and the users.
    const ClaveGuardada admin = LeerAdministrador();
    bool hayUsuarios = false, variosUsuarios = false;
    int unicoUsuario = 0;
    QString unicaClave;
    {
        auto consulta = AbrirConsultaFichero(FicheroUsuarios, QStringLiteral("COD"), QStringLiteral("COD,CLA"), QString());
        for (; consulta && !consulta->Eof(); consulta->Next()) {
            if (!hayUsuarios) {
                hayUsuarios = true;
                unicoUsuario = consulta->Valor(QStringLiteral("COD")).toInt();
                unicaClave = Texto(consulta->Valor(QStringLiteral("CLA")));
            } else {
                variosUsuarios = true;
                break;
            }
        }
        CerrarConsulta(consulta);
    }

    auto terminar = [&](bool rechazo) {
        CerrarFichero(FicheroUsuarios);
        CerrarFichero(FicheroAdministrador);
        return rechazo;
    };

    if (!admin.Existe && !hayUsuarios) {
        // Free entry; a user the workstation named keeps its number.
        NumeroUsuario = propuesto;
        return terminar(false);
    }

    int usuarioEntrada = !hayUsuarios ? 0 : (variosUsuarios ? -1 : unicoUsuario);
    bool ventana = true;
    bool propuestaAtendida = false;  // the workstation named an existing user
    if (propuesto == 0 && admin.Existe) {
        propuestaAtendida = true;
        if (admin.Clave.isEmpty()) NumeroUsuario = 0, ventana = false;
    } else if (propuesto > 0) {
        const ClaveGuardada u = LeerUsuario(propuesto);
        propuestaAtendida = u.Existe;
        if (u.Existe && u.Clave.isEmpty()) NumeroUsuario = propuesto, ventana = false;
        else if (u.Existe) usuarioEntrada = propuesto;
    }
    // 5: the cases without a window.
    if (ventana && !propuestaAtendida) {
        if (admin.Existe && admin.Clave.isEmpty() && !hayUsuarios) NumeroUsuario = 0, ventana = false;
        else if (!admin.Existe && hayUsuarios && !variosUsuarios && unicaClave.isEmpty())
            NumeroUsuario = unicoUsuario, ventana = false;
    }
    // 6: the sign-in window; only a user whose password was checked here counts.
    if (ventana) {
        usuarioAceptado_ = -1;
        int usuario = -1;
        if (Servicios.FormularioUsuario) {
            EntradaFormularioUsuario e;
            e.Aplicacion = this;
            e.HayUsuarios = hayUsuarios;
            e.HayAdministrador = admin.Existe;
            e.UsuarioEntrada = usuarioEntrada;
            usuario = Servicios.FormularioUsuario(e);
        }
        NumeroUsuario = (usuario >= 0 && usuario == usuarioAceptado_) ? usuario : -1;
    }
    // 7: refused.
    if (NumeroUsuario == -1) {
        ui::Avisos().Aviso(QStringLiteral("La clave de acceso no es correcta"), QStringLiteral("No se permite el acceso"));
        return terminar(true);
    }
    // An administrator without a password enters without being asked, and
    // without a notice: a fresh installation's administrator has none.
    return terminar(false);
}

// ---------------------------------------------------------------------------
// Access log

void TAplicacion::RegistrarOperacion(int Tipo, const QString& Programa, const QString& BaseDatos) {
    if (!HayVKTComun || NumeroUsuario < 0) return;
    const QDateTime ahora = QDateTime::currentDateTime();
    const QString fecha = ahora.date().toString(QStringLiteral("yyyyMMdd"));
    const int hora = MinutosDelDia(ahora.time().hour(), ahora.time().minute());
    AnadirEntradaRegistro(*this, FicheroRegistroAccesos,
                          {QStringLiteral("FEC"), QStringLiteral("HOR"), QStringLiteral("USU"), QStringLiteral("BDAT"),
                           QStringLiteral("TIP"), QStringLiteral("APL")},
                          {fecha.toInt(), hora, NumeroUsuario == 0 ? 1000 : NumeroUsuario,
                           BaseDatos.isEmpty() ? BDatos : BaseDatos, Tipo,
                           Programa.isEmpty() ? Aplicacion : Programa});
}

// ---------------------------------------------------------------------------
// Web-upload queue

namespace {

// Writes the queue row at once.
void EncolarOperacionWeb(TAplicacion& app, int Tipo, int Fichero, const QStringList& claves) {
    if (app.Servicios.SubirOperacionaWeb) {
        app.Servicios.SubirOperacionaWeb(Tipo, Fichero, claves);
        return;
    }
    if (!app.HayVKTComun || !app.SubiraWeb) return;
    const int empresa = EmpresaOperacionWeb(app.Aplicacion, Fichero, claves);
    if (empresa != 0 &&
        std::find(app.EmpresasenWeb.begin() + 1, app.EmpresasenWeb.end(), empresa) == app.EmpresasenWeb.end())
        return;
    const QString ope = Tipo == 1 ? QStringLiteral("G") : Tipo == 2 ? QStringLiteral("B") : Tipo == 3 ? QStringLiteral("T")
                                                                                               : QString();
    QStringList campos{QStringLiteral("APL"), QStringLiteral("BDATOS"), QStringLiteral("FIC")};
    QVariantList valores{app.Aplicacion, app.BDatos, QString::number(Fichero)};
    for (int i = 0; i < 6; ++i) {
        campos << QStringLiteral("CLA%1").arg(i + 1);
        valores << claves[i];
    }
    campos << QStringLiteral("OPE");
    valores << ope;
    AnadirEntradaRegistro(app, FicheroColaWeb, campos, valores);
}

}  // namespace

void TAplicacion::SubirOperacionaWeb(int Tipo, int Fichero, const QString& Temporal1, const QString& Temporal2,
                                     const QString& Temporal3, const QString& Temporal4, const QString& Temporal5,
                                     const QString& Temporal6) {
    if (!HayColaWeb()) return;
    const QStringList claves{Temporal1, Temporal2, Temporal3, Temporal4, Temporal5, Temporal6};
    // Inside a save, a delete or a run the queue row waits for the outermost
    // commit: a rolled-back document leaves no row behind.
    if (db::UnidadTrabajo::Abierta()) {
        db::UnidadTrabajo::DespuesDeConfirmar(
            [this, Tipo, Fichero, claves] { EncolarOperacionWeb(*this, Tipo, Fichero, claves); },
            QStringLiteral("no se ha podido anotar para la web"));
        return;
    }
    EncolarOperacionWeb(*this, Tipo, Fichero, claves);
}

}  // namespace vkt
