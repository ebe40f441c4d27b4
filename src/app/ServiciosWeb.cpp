// Addresses, namespaces and the shared call of the family's web services.
#include "app/ServiciosWeb.h"

#include "app/Aplicacion.h"
#include "app/IdentificacionSaaS.h"
#include "app/ServicioFicheros.h"
#include "data/Configuracion.h"
#include "data/Textos.h"
#include "platform/security/SecretoProtegido.h"

namespace vkt {

namespace {

// The choice is made anew at each call, so a change of Servidor reaches each service whose own
// address is still empty, and leaves one with its own address alone.
QString Con(const QString& url, const QString& defecto) { return url.isEmpty() ? defecto : url; }

}  // namespace

QString ConfiguracionServiciosWeb::DireccionUsuarios() const {
    return Con(UrlUsuarios, Servidor + QStringLiteral("/Usuarios.svc/SoapUsuariosService"));
}
QString ConfiguracionServiciosWeb::DireccionFicheros() const {
    return Con(UrlFicheros, Servidor + QStringLiteral("/ServicioFicheros.svc"));
}
QString ConfiguracionServiciosWeb::DireccionUtiles() const {
    return Con(UrlUtiles, Servidor + QStringLiteral("/ServicioUtiles.svc"));
}

// Built with the defaults of the struct on the first call and shared from then on: callers get a
// reference to the one object, so what the settings reader writes is what later calls use.
ConfiguracionServiciosWeb& ServiciosWeb() {
    static ConfiguracionServiciosWeb c;
    return c;
}

void LeerConfiguracionServiciosWeb(TAplicacion& a) {
    ConfiguracionServiciosWeb& c = ServiciosWeb();
    // An empty value leaves the destination as it was. That is how the defaults survive a missing
    // key, and also why a setting cannot be blanked from the file.
    auto leer = [&](const char* clave, QString& destino) {
        const QString v = LeerValorConfiguracion(a.DiscoPrograma, a.RutaRaiz, QStringLiteral("INSTALL"),
                                                 QString::fromLatin1(clave));
        if (!v.isEmpty()) destino = v;
    };
    leer("URLSERVICIOS", c.Servidor);
    leer("URLSERVICIOUSUARIOS", c.UrlUsuarios);
    leer("URLSERVICIOFICHEROS", c.UrlFicheros);
    leer("URLSERVICIOUTILES", c.UrlUtiles);
    leer("ESPACIOSERVICIO", c.EspacioServicio);
    leer("ESPACIOCOMUN", c.EspacioComun);
    leer("WEBFAMILIA", c.WebFamilia);
    leer("WEBFABRICANTE", c.WebFabricante);
    leer("WEBASESORIA", c.WebAsesoria);
    leer("SHA256ACTUALIZA", c.Sha256Actualizador);
    // These two lines must follow the reads above, because the addresses are derived from Servidor
    // and the Url fields. An address the application object already has wins over the file.
    if (a.UrlServicioEstructuraFicheros.isEmpty()) a.UrlServicioEstructuraFicheros = c.DireccionFicheros();
    if (a.UrlServicioEstructuraUtiles.isEmpty()) a.UrlServicioEstructuraUtiles = c.DireccionUtiles();
    if (a.ServerBDEstruc.isEmpty()) leer("SERVIDORBDESTRUC", a.ServerBDEstruc);
    if (a.UsuarioBDEstruc.isEmpty()) leer("USUARIOBDESTRUC", a.UsuarioBDEstruc);
    if (a.PasswordBDEstruc.isEmpty()) {
        QString clave;
        leer("PASSWORDBDESTRUC", clave);
        // Kept protected; an older installation keeps it only scrambled.
        if (!clave.isEmpty())
            a.PasswordBDEstruc = LeerValorSecreto(clave);
    }
}

void InstalarServiciosWeb(TAplicacion& Aplicacion) {
    // The hooks keep this plain pointer, so they must not be called once the application object is
    // gone.
    TAplicacion* a = &Aplicacion;
    a->Servicios.FormularioSaaS = [](DatosIdentificacionSaaS& d) { EjecutarIdentificacionSaaS(d); };
    // The quick-access bar keeps the menu answer; until it has done so the
    // first menu build asks for it.
    a->Servicios.MenusWeb = [a] {
        if (ResultadoMenus().empty()) CargarResultadoMenus(*a);
        return EntradasResultadoMenus();
    };
    a->Servicios.OpcionesWeb = [a] { return ListasOpcionesServicio(*a); };
}

std::optional<xml::ElementoXml> LlamarOperacionServicio(const QString& Url, const QString& Interfaz,
                                                        const QString& Operacion,
                                                        const std::vector<xml::ElementoXml>& Parametros) {
    const ConfiguracionServiciosWeb& c = ServiciosWeb();
    xml::ElementoXml pedido(Operacion, c.EspacioServicio);
    pedido.Hijos = Parametros;
    // Nothing is inserted between the namespace and Interfaz in the action, so EspacioServicio has
    // to end in "/" itself.
    const xml::ElementoXml respuesta =
        xml::LlamarSoap(Url, c.EspacioServicio + Interfaz + QLatin1Char('/') + Operacion, pedido);
    // A nil result and a missing one both give nullopt, while a present but empty element is
    // returned as a record without children.
    const xml::ElementoXml* r = respuesta.Hijo(Operacion + QStringLiteral("Result"));
    if (!r || r->Nulo) return std::nullopt;
    return *r;
}

xml::ElementoXml ParametroServicio(const QString& Nombre, const QString& Valor) {
    return xml::ElementoXml(Nombre, ServiciosWeb().EspacioServicio, Valor);
}
xml::ElementoXml ParametroServicio(const QString& Nombre, int Valor) {
    return ParametroServicio(Nombre, QString::number(Valor));
}
// Text must arrive here as a QString: a bare string literal would choose this overload, since
// pointer to bool is a standard conversion, and would be sent as "true".
xml::ElementoXml ParametroServicio(const QString& Nombre, bool Valor) {
    return ParametroServicio(Nombre, Valor ? QStringLiteral("true") : QStringLiteral("false"));
}

QString TextoMiembro(const xml::ElementoXml& r, const QString& m, bool Recortar) {
    const QString t = r.TextoHijo(m);
    return Recortar ? t.trimmed() : t;
}

// The whole trimmed text must be an int: " 12 " gives 12, but "12.5" or a number beyond the int
// range gives 0, which callers cannot tell from a real 0.
int EnteroMiembro(const xml::ElementoXml& r, const QString& m) {
    bool ok = false;
    const int v = r.TextoHijo(m).trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The two spellings of true in XML Schema; the comparison is case-sensitive, so "True" reads as
// false.
bool BooleanoMiembro(const xml::ElementoXml& r, const QString& m) {
    const QString t = r.TextoHijo(m).trimmed();
    return t == QLatin1String("true") || t == QLatin1String("1");
}

double ValorDecimalSOAP(const xml::ElementoXml& r, const QString& m) {
    bool ok = false;
    const double v = r.TextoHijo(m).trimmed().toDouble(&ok);  // C locale: "." is the mark
    return ok ? v : 0.0;
}

// The pointers lead into the record itself, so it must outlive the vector and its children must
// not be changed meanwhile; a temporary must not be passed. An absent or nil list gives an empty
// vector.
std::vector<const xml::ElementoXml*> ElementosLista(const xml::ElementoXml& r, const QString& m) {
    std::vector<const xml::ElementoXml*> v;
    const xml::ElementoXml* lista = r.Hijo(m);
    if (!lista || lista->Nulo) return v;
    for (const xml::ElementoXml& h : lista->Hijos) v.push_back(&h);
    return v;
}

QString PuntoFinal(const QString& Direccion) {
    QString d = Direccion;
    // 5 is the length of "?wsdl". The ending matches in either case, so "ServicioUtiles.svc?WSDL"
    // becomes "ServicioUtiles.svc"; an address with another ending comes back unchanged.
    if (d.endsWith(QLatin1String("?wsdl"), Qt::CaseInsensitive)) d.chop(5);
    return d;
}

}  // namespace vkt
