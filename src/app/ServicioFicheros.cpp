// The data-dictionary service client over SOAP.
#include "app/ServicioFicheros.h"

#include "app/ServiciosWeb.h"

namespace vkt {

namespace {

// Reads an application's dictionary from a SOAP service and turns the XML replies into plain
// records. The four operations of the client share one path: Llamar sends the operation with its
// parameters, LeerRegistros walks the children of the reply, and a lambda copies the members by
// name into a record. The functions after the class build a client per call, bound to the address
// held in TAplicacion. The last menu answer is shared state: EntradasResultadoMenus gives an empty
// list until ResultadoMenus has been filled, which CargarResultadoMenus does.
const QString kInterfaz = QStringLiteral("IServicioFicheros");

// Gives pointers into r, not copies, so the reply must outlive the returned vector. Nil children
// are dropped: a reply with two records and one nil child gives two pointers.
std::vector<const xml::ElementoXml*> Registros(const std::optional<xml::ElementoXml>& r) {
    std::vector<const xml::ElementoXml*> v;
    if (!r) return v;
    for (const xml::ElementoXml& h : r->Hijos)
        if (!h.Nulo) v.push_back(&h);
    return v;
}

// The members of one record of a reply, as text or as number.
struct Miembros {
    // A reference into the reply; the Miembros that LeerRegistros builds lives for one Rellenar
    // call, while the reply is still held by the caller.
    const xml::ElementoXml& e;
    QString t(const char* m) const { return TextoMiembro(e, QString::fromLatin1(m)); }
    int n(const char* m) const { return EnteroMiembro(e, QString::fromLatin1(m)); }
};

// Every record of a reply, each filled from its members by Rellenar.
template <class T, class F>
std::vector<T> LeerRegistros(const std::optional<xml::ElementoXml>& r, F Rellenar) {
    std::vector<T> v;
    for (const xml::ElementoXml* e : Registros(r)) {
        // A new T per record, so a member that Rellenar does not touch keeps the default of its
        // struct and not the value of the previous record.
        T x;
        Rellenar(Miembros{*e}, x);
        v.push_back(x);
    }
    return v;
}

class ClienteFicheros : public IServicioFicheros {
public:
    explicit ClienteFicheros(const QString& url) : url_(url) {}

    ArrayOfCampo GetCamposByPrograma(int programa) override {
        const auto r = Llamar("GetCamposByPrograma", {ParametroServicio(QStringLiteral("programa"), programa)});
        // The quoted names are matched against the reply, so they must stay as the service spells
        // them even if a field of the struct is renamed.
        return LeerRegistros<Campo>(r, [](const Miembros& m, Campo& c) {
            c.Ayuda = m.t("Ayuda");
            c.Busqueda = m.t("Busqueda");
            // The two link fields are taken as they come.
            c.Campo1Enlace = TextoMiembro(m.e, QStringLiteral("Campo1Enlace"), false);
            c.Campo2Enlace = TextoMiembro(m.e, QStringLiteral("Campo2Enlace"), false);
            c.Caracteres = m.t("Caracteres");
            c.CodigoModulo = m.n("CodigoModulo");
            c.EsClave = m.t("EsClave");
            c.EsRelacionado = m.t("EsRelacionado");
            c.Etiqueta = m.t("Etiqueta");
            c.Fichero = m.n("Fichero");
            c.FicheroEnlazado = m.n("FicheroEnlazado");
            c.Longitud = m.n("Longitud");
            c.Nombre = m.t("Nombre");
            c.NombreCampo = m.t("NombreCampo");
            c.Orden = m.n("Orden");
            c.Programa = m.n("Programa");
            c.Tipo = m.n("Tipo");
            c.Version = m.t("Version");
        });
    }

    ArrayOfFichero GetFicheros(int programa) override {
        const auto r = Llamar("GetFicheros", {ParametroServicio(QStringLiteral("programa"), programa)});
        return LeerRegistros<Fichero>(r, [](const Miembros& m, Fichero& f) {
            f.Codigo = m.n("Codigo");
            f.CodigoFicheroMaestro = m.n("CodigoFicheroMaestro");
            f.CodigoModulo = m.n("CodigoModulo");
            f.EsDetalle = m.t("EsDetalle");
            f.EsMaestro = m.t("EsMaestro");
            f.Orvane = m.t("Orvane");
            f.Nombre = m.t("Nombre");
            f.Programa = m.n("Programa");
            f.Temporal = m.t("Temporal");
            f.Titulo = m.t("Titulo");
            f.Visualizar = m.t("Visualizar");
        });
    }

    ArrayOfMenuWeb GetMenusWeb(int programa, int version) override {
        const auto r = Llamar("GetMenusWeb", {ParametroServicio(QStringLiteral("programa"), programa),
                                              ParametroServicio(QStringLiteral("version"), version)});
        // Here x is the reply record and m the target, while in GetCamposByPrograma and
        // GetFicheros m is the reply record.
        return LeerRegistros<MenuWeb>(r, [](const Miembros& x, MenuWeb& m) {
            m.BotonClave = x.n("BotonClave");
            m.BotonPequeno = x.t("BotonPequeno");
            m.Codigo = x.n("Codigo");
            m.CodigoRapidoDefecto = x.n("CodigoRapidoDefecto");
            m.GraficoDefecto = x.n("GraficoDefecto");
            m.NivelMenu = x.n("NivelMenu");
            m.Nombre = x.t("Nombre");
            m.NombreMenu = x.t("NombreMenu");
            m.NumeroGrafico = x.n("NumeroGrafico");
            m.NumeroPrograma = x.n("NumeroPrograma");
            m.Programa = x.n("Programa");
            m.TituloFavorito = x.t("TituloFavorito");
            m.TituloVentana = x.t("TituloVentana");
            m.Version = x.n("Version");
        });
    }

    ArrayOfOpcionWeb GetOpcionesWeb(int programa, int version) override {
        const auto r = Llamar("GetOpcionesWeb", {ParametroServicio(QStringLiteral("programa"), programa),
                                                 ParametroServicio(QStringLiteral("version"), version)});
        return LeerRegistros<OpcionWeb>(r, [](const Miembros& x, OpcionWeb& o) {
            o.Codigo = x.n("Codigo");
            // Members OPC1 to OPC24 go to the index of the same number, so OPC7 lands in OPC[7].
            // OPC[0] is not filled and stays empty.
            for (int i = 1; i <= 24; ++i) o.OPC[size_t(i)] = TextoMiembro(x.e, QStringLiteral("OPC%1").arg(i));
            o.Programa = x.n("Programa");
            o.Version = x.n("Version");
        });
    }

private:
    std::optional<xml::ElementoXml> Llamar(const char* operacion, const std::vector<xml::ElementoXml>& p) {
        return LlamarOperacionServicio(url_, kInterfaz, QString::fromLatin1(operacion), p);
    }
    QString url_;
};

}  // namespace

std::unique_ptr<IServicioFicheros> GetServicioFicheros(bool Descripcion, const QString& Direccion) {
    (void)Descripcion;
    // The choice hangs on Direccion alone. The client keeps its own copy of the address, so a
    // later change of the configuration reaches new clients but not one already made.
    const QString url = Direccion.isEmpty() ? ServiciosWeb().DireccionFicheros() : PuntoFinal(Direccion);
    return std::make_unique<ClienteFicheros>(url);
}

bool AplicacionEnServicioFicheros(const QString& a) {
    // Built on the first call and reused. The comparison takes the whole code and respects case:
    // "VKTNOM" is found, "vktnom" is not.
    static const QStringList lista = {QStringLiteral("VKTNOM"), QStringLiteral("VKTCON"), QStringLiteral("VKTIMP"),
                                      QStringLiteral("VKTEST"), QStringLiteral("VKTREC"), QStringLiteral("VKTSOD"),
                                      QStringLiteral("VKTCUE"), QStringLiteral("VKTGES")};
    return lista.contains(a);
}

ArrayOfMenuWeb& ResultadoMenus() {
    // One object for the whole program, created on the first call. The result is a reference, so
    // assigning to it replaces what later callers see.
    static ArrayOfMenuWeb r;
    return r;
}

void CargarResultadoMenus(TAplicacion& a) {
    // The answer replaces the stored one as a whole, with no merging. If the call throws, the
    // assignment does not happen and the previous menus remain.
    ResultadoMenus() = GetServicioFicheros(false, a.UrlServicioEstructuraFicheros)
                           ->GetMenusWeb(a.NumeroAplicacion, a.VersionPrograma);
}

std::vector<EntradaMenuWeb> EntradasResultadoMenus() {
    std::vector<EntradaMenuWeb> v;
    // Works on the stored answer without asking the service, and keeps its order. Of the menu
    // record, five members are carried over.
    for (const MenuWeb& m : ResultadoMenus()) {
        EntradaMenuWeb e;
        e.NombreMenu = m.NombreMenu;
        e.TituloVentana = m.TituloVentana;
        e.NivelMenu = m.NivelMenu;
        e.NumeroPrograma = m.NumeroPrograma;
        e.NumeroGrafico = m.NumeroGrafico;
        v.push_back(e);
    }
    return v;
}

std::vector<ListaOpcionesWeb> ListasOpcionesServicio(TAplicacion& a) {
    // Set before the request, so the text is in place while the call runs; it is not cleared here
    // afterwards.
    a.MensajeProceso = QStringLiteral("Cargando tabla de Opciones");
    std::vector<ListaOpcionesWeb> v;
    // The client is a temporary that is gone before the first turn of the loop. That is fine
    // because the answer is a vector of its own, which the loop keeps alive.
    for (const OpcionWeb& o : GetServicioFicheros(false, a.UrlServicioEstructuraFicheros)
                                  ->GetOpcionesWeb(a.NumeroAplicacion, a.VersionPrograma)) {
        ListaOpcionesWeb l;
        l.Codigo = o.Codigo;
        // Copies the whole array, index 0 included, so the numbering from 1 stays the same in the
        // list.
        l.OPC = o.OPC;
        v.push_back(l);
    }
    return v;
}

}  // namespace vkt
