#include "shell/EmpresasFamilia.h"

#include <vector>

#include "app/Aplicacion.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "data/SiguienteCodigo.h"
#include "data/TablasFichero.h"
#include "platform/db/DataSet.h"
#include "platform/db/UnidadTrabajo.h"

namespace vkt {

namespace {

struct CampoControl {
    const char* Campo;
    const char* Control;
};

const std::vector<CampoControl>& CamposDe(int fichero) {
    static const std::vector<CampoControl> nominas{{"NOM", "Nombre"}};
    static const std::vector<CampoControl> estimaciones{
        {"NIF", "NIFEmpresa"},   {"NOMCOM", "Nombre"},       {"DIRVIA", "TipoVIA"},
        {"DIR", "DomicilioVia"}, {"DIRNUM", "NumeroVia"},    {"DIRESC", "EscaleraVia"},
        {"DIRPIS", "PisoVia"},   {"DIRPUE", "PuertaVia"},    {"POS", "Postal"},
        {"POB", "Poblacion"},    {"PRO", "Provincia"},       {"TEL", "Telefono"},
        {"FAX", "Fax"},          {"PERCON", "NombrePersonaContacto"},
        {"COM", "NombreComercial"}, {"EMAIL", "EMail"},     {"CODADM", "CodigoAdministracion"},
        {"CCC", "CCC"},          {"TIPEMP", "TipoEmpresa"},  {"LET", "Letras"}};
    static const std::vector<CampoControl> actividad{
        {"TIP", "TipoActividad"}, {"EPI", "EpigrafeActividad"}, {"NOM", "NombreActividad"}};
    static const std::vector<CampoControl> despachos{
        {"NIF", "NIFEmpresa"}, {"FIS", "Nombre"},   {"NOM", "NombreComercial"}, {"DIR", "Direccion"},
        {"POS", "Postal"},     {"POB", "Poblacion"}, {"PRO", "Provincia"},      {"TEL", "Telefono"},
        {"FAX", "Fax"},        {"EMAIL", "EMail"},   {"CCC", "CCC"},            {"REPDNI", "NIFRepresentante"},
        {"REPNOM", "NombreRepresentante"}, {"FEC", "FechaAlta"}, {"FECBAJ", "FechaBaja"}};
    static const std::vector<CampoControl> ninguno;
    switch (fichero) {
    case 1009: return nominas;
    case 41006: return estimaciones;
    case 41002: return actividad;
    case 5001: return despachos;
    default: return ninguno;
    }
}

QString ValorControl(const DatosEmpresaComun& d, const QString& control) {
    QString v = d.Controles.value(control);
    if (control == QLatin1String("TipoEmpresa")) v = QString::number(TipoEmpresaEstimaciones(v.toInt()));
    return v;
}

bool Participa(const TAplicacion& a, int numero, const EnlaceEmpresa& e) {
    return !e.BD.isEmpty() && e.Codigo != 0 && numero <= TAplicacion::MaxAplicaciones && a.ExisteAplicacion[numero];
}

QString ErrorEmpresa(int fichero, const QString& codigo) {
    return QStringLiteral("No se han podido grabar los datos de la empresa %1 en el fichero %2").arg(codigo).arg(fichero);
}

// The fields of a company record that exists (or has just been inserted).
void EscribirCampos(int fichero, const QStringList& clave, const DatosEmpresaComun& d, bool existente) {
    const auto [campos, valores] = CamposEmpresaFamilia(fichero, d, existente);
    if (campos.isEmpty()) return;
    // The values travel as a list: a name holding "ÿ" is stored whole.
    try {
        ModificarRegistroComprobado(fichero, clave, campos, valores);
    } catch (const db::ErrorBD&) {
        throw db::ErrorBD(ErrorEmpresa(fichero, clave.value(0)));
    }
}

void Escribir(int fichero, const QStringList& clave, const DatosEmpresaComun& d, bool existente) {
    if (CamposEmpresaFamilia(fichero, d, existente).first.isEmpty()) return;
    try {
        InsertarRegistroComprobado(fichero, clave);
    } catch (const db::ErrorBD&) {
        throw db::ErrorBD(ErrorEmpresa(fichero, clave.value(0)));
    }
    EscribirCampos(fichero, clave, d, existente);
}

// The writes to a linked application belong to the save that makes them.
void UnirAGrabacion(int fichero) {
    if (db::UnidadTrabajo* u = db::UnidadTrabajo::Actual()) u->Unir(AbrirTablaFichero(fichero).Conexion);
}

// A new company record: under Codigo while it is free, otherwise under the
// next free code of the file (another program of the family stores its own
// companies there too). The code stored.
int InsertarEmpresaNueva(int fichero, int Codigo) {
    try {
        InsertarRegistroNuevo(fichero, {QString::number(Codigo)});
        return Codigo;
    } catch (const db::ErrorBD& e) {
        // taken (stored, or another program's insert of it pending): the next free one
        if (!db::EsClaveOcupada(e)) throw db::ErrorBD(ErrorEmpresa(fichero, QString::number(Codigo)));
    }
    try {
        return InsertarRegistroNumerado(fichero, {}, [fichero] { return CodigoNuevaEmpresa(fichero); });
    } catch (const db::ErrorBD&) {
        throw db::ErrorBD(ErrorEmpresa(fichero, QString::number(Codigo)));
    }
}

}  // namespace

int TipoEmpresaEstimaciones(int Indice) {
    switch (Indice) {
    case 4: return 2;
    case 5: return 1;
    case 6: return 4;
    case 7: return 5;
    default: return 0;
    }
}

std::pair<QString, QStringList> CamposEmpresaFamilia(int NumeroFichero, const DatosEmpresaComun& Datos,
                                                     bool SoloModificados) {
    QStringList campos, valores;
    for (const CampoControl& c : CamposDe(NumeroFichero)) {
        const QString control = QString::fromLatin1(c.Control);
        if (SoloModificados && !Datos.CamposModificados.contains(control)) continue;
        campos << QString::fromLatin1(c.Campo);
        valores << ValorControl(Datos, control);
    }
    return {campos.join(QLatin1Char(',')), valores};
}

void TrasladarDatosEmpresa(TAplicacion& a, const DatosEmpresaComun& Datos, EnlaceEmpresa& Nominas,
                           EnlaceEmpresa& Estimaciones, EnlaceEmpresa& Despachos) {
    if (Participa(a, 1, Nominas)) {
        UnirAGrabacion(1009);
        if (Nominas.Nueva) {
            Nominas.Codigo = InsertarEmpresaNueva(1009, Nominas.Codigo);
            EscribirCampos(1009, {QString::number(Nominas.Codigo)}, Datos, false);
        } else if (!LeerRegistro1(1009, Nominas.Codigo)) {
            // An existing payroll company is left as it is.
            Escribir(1009, {QString::number(Nominas.Codigo)}, Datos, false);
        }
    }
    if (Participa(a, 41, Estimaciones)) {
        UnirAGrabacion(41006);
        UnirAGrabacion(41002);
        bool existe = false;
        if (Estimaciones.Nueva) {
            Estimaciones.Codigo = InsertarEmpresaNueva(41006, Estimaciones.Codigo);
            EscribirCampos(41006, {QString::number(Estimaciones.Codigo)}, Datos, false);
        } else {
            existe = LeerRegistro1(41006, Estimaciones.Codigo);
            Escribir(41006, {QString::number(Estimaciones.Codigo)}, Datos, existe);
        }
        Escribir(41002, {QString::number(Estimaciones.Codigo), QStringLiteral("1")}, Datos, existe);
    }
    if (Participa(a, 5, Despachos)) {
        UnirAGrabacion(5001);
        if (Despachos.Nueva) {
            Despachos.Codigo = InsertarEmpresaNueva(5001, Despachos.Codigo);
            EscribirCampos(5001, {QString::number(Despachos.Codigo)}, Datos, false);
        } else {
            Escribir(5001, {QString::number(Despachos.Codigo)}, Datos, LeerRegistro1(5001, Despachos.Codigo));
        }
    }
}

QString DireccionEmpresa(const QString& TipoVia, const QString& Via, const QString& Numero, const QString& Escalera,
                         const QString& Piso, const QString& Puerta) {
    QString linea = TipoVia + QLatin1Char(' ') + Via + QStringLiteral(", ") + Numero;
    for (const QString& parte : {Escalera, Piso, Puerta})
        if (!parte.trimmed().isEmpty()) linea += QLatin1Char(' ') + parte;
    return linea.trimmed();
}

std::vector<PanelAplicacion> PanelesAplicaciones(const QStringList& Instaladas) {
    static const int huecos[5][2] = {{9, 301}, {282, 301}, {555, 301}, {9, 364}, {282, 364}};
    std::vector<PanelAplicacion> r;
    for (const char* codigo : {"VKTNOM", "VKTCON", "VKTEST", "VKTREC", "VKTIMP"}) {
        const QString c = QString::fromLatin1(codigo);
        if (!Instaladas.contains(c)) continue;
        const std::size_t i = r.size();
        r.push_back({c, huecos[i][0], huecos[i][1]});
    }
    return r;
}

int CodigoNuevaEmpresa(int FicheroEmpresas) {
    QVariant v;
    SiguienteCodigo(FicheroEmpresas, QString(), v);
    return v.toInt() > 0 ? v.toInt() : 1;
}

bool CodigoEmpresaAsignable(int FicheroEmpresas, int Codigo, const QString& NIF) {
    if (!LeerRegistro1(FicheroEmpresas, Codigo)) return true;
    QVariant nif;
    LeerCampoFichero(FicheroEmpresas, FicheroEmpresas == 1009 ? QStringLiteral("CIF") : QStringLiteral("NIF"), nif);
    return nif.toString().trimmed() == NIF.trimmed();
}

void MarcarModificado(QStringList& CamposModificados, const QString& Control) {
    if (!CamposModificados.contains(Control) && CamposModificados.size() < 200) CamposModificados << Control;
}

}  // namespace vkt
