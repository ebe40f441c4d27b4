// The account service client over SOAP.
#include "app/ServicioUsuarios.h"

#include "app/ServiciosWeb.h"

namespace vkt {

namespace {

// Calls the account service over SOAP and unpacks its replies into plain records. The three
// operations go through LlamarOperacionServicio with the address held by the client.
// CodigoBasesdeDatos sends loose parameters, while ControlDeAcceso and ComprobarActualizacion send
// one request record built by Entrada. Lists inside a reply are read by Textos and Enteros. A
// client holds nothing but its address, so the operations can be called in any order.
const QString kInterfaz = QStringLiteral("IUsuarios");

// A nil element keeps its place as an empty text, so the ones after it do not shift: "A", nil, "C"
// gives three entries with "C" still at index 2. The texts are not trimmed.
QStringList Textos(const xml::ElementoXml& r, const QString& m) {
    QStringList l;
    for (const xml::ElementoXml* e : ElementosLista(r, m)) l << (e->Nulo ? QString() : e->Texto);
    return l;
}

// Text that is not a whole number within the range of int gives 0 and keeps its place in the list:
// " 12 " reads as 12, "x" as 0.
std::vector<int> Enteros(const xml::ElementoXml& r, const QString& m) {
    std::vector<int> l;
    for (const xml::ElementoXml* e : ElementosLista(r, m)) l.push_back(e->Texto.trimmed().toInt());
    return l;
}

// The request record inside the parameter "entrada": only the members set,
// in member order, in the web-classes namespace.
xml::ElementoXml Entrada(const DatosEntradaAcceso2& d) {
    const QString ns = ServiciosWeb().EspacioWebClases();
    // Starts with empty text; the members are then added as children, under a namespace that is
    // passed for each of them.
    xml::ElementoXml e = ParametroServicio(QStringLiteral("entrada"), QString());
    if (d.BaseDatos) e.Anadir(QStringLiteral("BaseDatos"), ns, *d.BaseDatos);
    if (d.Password) e.Anadir(QStringLiteral("Password"), ns, *d.Password);
    // The test asks whether the optional holds a value, not what the value is. A Programa set to 0
    // still travels as "0", and a text set to empty travels as an empty member.
    if (d.Programa) e.Anadir(QStringLiteral("Programa"), ns, QString::number(*d.Programa));
    if (d.Tipo) e.Anadir(QStringLiteral("Tipo"), ns, *d.Tipo);
    if (d.Usuario) e.Anadir(QStringLiteral("Usuario"), ns, *d.Usuario);
    return e;
}

class ClienteUsuarios : public IUsuarios {
public:
    explicit ClienteUsuarios(const QString& url) : url_(url) {}

    DatosBasesdeDatos2 CodigoBasesdeDatos(const QString& usuario, const QString& password, int programa) override {
        const auto r = LlamarOperacionServicio(url_, kInterfaz, QStringLiteral("CodigoBasesdeDatos"),
                                               {ParametroServicio(QStringLiteral("usuario"), usuario),
                                                ParametroServicio(QStringLiteral("password"), password),
                                                ParametroServicio(QStringLiteral("programa"), programa)});
        DatosBasesdeDatos2 d;
        if (!r) return d;
        d.Codigos = Textos(*r, QStringLiteral("Codigos"));
        d.Nombres = Textos(*r, QStringLiteral("Nombres"));
        d.NumeroBD = EnteroMiembro(*r, QStringLiteral("NumeroBD"));
        return d;
    }

    DatosSalidaAcceso2 ControlDeAcceso(const DatosEntradaAcceso2& entrada) override {
        const auto r = LlamarOperacionServicio(url_, kInterfaz, QStringLiteral("ControlDeAcceso"), {Entrada(entrada)});
        DatosSalidaAcceso2 d;
        if (!r) return d;
        // The last argument turns trimming off, so spaces at the ends of a name or password arrive
        // as sent. Both lambdas dereference r, so they may be called only after the check for a
        // nil reply above.
        auto t = [&](const char* m) { return TextoMiembro(*r, QString::fromLatin1(m), false); };
        auto n = [&](const char* m) { return EnteroMiembro(*r, QString::fromLatin1(m)); };
        d.BDatos = t("BDatos");
        d.Direccion = t("Direccion");
        d.EmpresasWebCentral = Textos(*r, QStringLiteral("EmpresasWebCentral"));
        d.MensajeError = t("MensajeError");
        d.Menus = Enteros(*r, QStringLiteral("Menus"));
        d.NIF = t("NIF");
        d.Nombre = t("Nombre");
        d.NumeroEmpresa = n("NumeroEmpresa");
        d.PasswordBBDD = t("PasswordBBDD");
        d.PasswordSQL = t("PasswordSQL");
        d.Poblacion = t("Poblacion");
        // Held as a number, so leading zeros are not kept: 08001 becomes 8001.
        d.Postal = n("Postal");
        d.Provincia = t("Provincia");
        // Stored as it comes, without a check against ResultadoAcceso. A refused sign-in therefore
        // returns normally, and the caller has to compare this value.
        d.Resultado = n("Resultado");
        d.Servidor = t("Servidor");
        d.TipoUsuario = n("TipoUsuario");
        d.Usuario = t("Usuario");
        d.UsuarioBBDD = t("UsuarioBBDD");
        d.UsuarioSQL = t("UsuarioSQL");
        d.VersionDisponible = n("VersionDisponible");
        d.VersionProgramaActualiza = n("VersionProgramaActualiza");
        return d;
    }

    DatosComprobarActualizacion2 ComprobarActualizacion(const DatosEntradaAcceso2& entrada) override {
        // Takes the same request record as ControlDeAcceso, so the same rule on unset members
        // applies.
        const auto r =
            LlamarOperacionServicio(url_, kInterfaz, QStringLiteral("ComprobarActualizacion"), {Entrada(entrada)});
        DatosComprobarActualizacion2 d;
        if (!r) return d;
        d.EmpresasWeb = Textos(*r, QStringLiteral("EmpresasWeb"));
        d.VersionDisponible = EnteroMiembro(*r, QStringLiteral("VersionDisponible"));
        d.VersionProgramaActualiza = EnteroMiembro(*r, QStringLiteral("VersionProgramaActualiza"));
        d.VersionProgramaUploader = EnteroMiembro(*r, QStringLiteral("VersionProgramaUploader"));
        return d;
    }

private:
    QString url_;
};

}  // namespace

std::unique_ptr<IUsuarios> GetServicioUsuarios(bool Descripcion, const QString& Direccion) {
    // The description only names the endpoint the configuration already holds.
    (void)Descripcion;
    // Read once, when the client is made; the client then works with its own copy.
    const QString url = Direccion.isEmpty() ? ServiciosWeb().DireccionUsuarios() : PuntoFinal(Direccion);
    return std::make_unique<ClienteUsuarios>(url);
}

}  // namespace vkt
