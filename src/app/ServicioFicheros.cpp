// The data-dictionary service client over SOAP.
#include "app/ServicioFicheros.h"

#include "app/ServiciosWeb.h"

namespace vkt {

namespace {

const QString kInterfaz = QStringLiteral("IServicioFicheros");

std::vector<const xml::ElementoXml*> Registros(const std::optional<xml::ElementoXml>& r) {
    std::vector<const xml::ElementoXml*> v;
    if (!r) return v;
    for (const xml::ElementoXml& h : r->Hijos)
        if (!h.Nulo) v.push_back(&h);
    return v;
}

class ClienteFicheros : public IServicioFicheros {
public:
    explicit ClienteFicheros(const QString& url) : url_(url) {}

    ArrayOfCampo GetCamposByPrograma(int programa) override {
        const auto r = Llamar("GetCamposByPrograma", {ParametroServicio(QStringLiteral("programa"), programa)});
        ArrayOfCampo v;
        for (const xml::ElementoXml* e : Registros(r)) {
            auto t = [&](const char* m) { return TextoMiembro(*e, QString::fromLatin1(m)); };
            auto n = [&](const char* m) { return EnteroMiembro(*e, QString::fromLatin1(m)); };
            Campo c;
            c.Ayuda = t("Ayuda");
            c.Busqueda = t("Busqueda");
            // The two link fields are taken as they come.
            c.Campo1Enlace = TextoMiembro(*e, QStringLiteral("Campo1Enlace"), false);
            c.Campo2Enlace = TextoMiembro(*e, QStringLiteral("Campo2Enlace"), false);
            c.Caracteres = t("Caracteres");
            c.CodigoModulo = n("CodigoModulo");
            c.EsClave = t("EsClave");
            c.EsRelacionado = t("EsRelacionado");
            c.Etiqueta = t("Etiqueta");
            c.Fichero = n("Fichero");
            c.FicheroEnlazado = n("FicheroEnlazado");
            c.Longitud = n("Longitud");
            c.Nombre = t("Nombre");
            c.NombreCampo = t("NombreCampo");
            c.Orden = n("Orden");
            c.Programa = n("Programa");
            c.Tipo = n("Tipo");
            c.Version = t("Version");
            v.push_back(c);
        }
        return v;
    }

    ArrayOfFichero GetFicheros(int programa) override {
        const auto r = Llamar("GetFicheros", {ParametroServicio(QStringLiteral("programa"), programa)});
        ArrayOfFichero v;
        for (const xml::ElementoXml* e : Registros(r)) {
            auto t = [&](const char* m) { return TextoMiembro(*e, QString::fromLatin1(m)); };
            auto n = [&](const char* m) { return EnteroMiembro(*e, QString::fromLatin1(m)); };
            Fichero f;
            f.Codigo = n("Codigo");
            f.CodigoFicheroMaestro = n("CodigoFicheroMaestro");
            f.CodigoModulo = n("CodigoModulo");
            f.EsDetalle = t("EsDetalle");
            f.EsMaestro = t("EsMaestro");
            f.Orvane = t("Orvane");
            f.Nombre = t("Nombre");
            f.Programa = n("Programa");
            f.Temporal = t("Temporal");
            f.Titulo = t("Titulo");
            f.Visualizar = t("Visualizar");
            v.push_back(f);
        }
        return v;
    }

    ArrayOfMenuWeb GetMenusWeb(int programa, int version) override {
        const auto r = Llamar("GetMenusWeb", {ParametroServicio(QStringLiteral("programa"), programa),
                                              ParametroServicio(QStringLiteral("version"), version)});
        ArrayOfMenuWeb v;
        for (const xml::ElementoXml* e : Registros(r)) {
            auto t = [&](const char* m) { return TextoMiembro(*e, QString::fromLatin1(m)); };
            auto n = [&](const char* m) { return EnteroMiembro(*e, QString::fromLatin1(m)); };
            MenuWeb m;
            m.BotonClave = n("BotonClave");
            m.BotonPequeno = t("BotonPequeno");
            m.Codigo = n("Codigo");
            m.CodigoRapidoDefecto = n("CodigoRapidoDefecto");
            m.GraficoDefecto = n("GraficoDefecto");
            m.NivelMenu = n("NivelMenu");
            m.Nombre = t("Nombre");
            m.NombreMenu = t("NombreMenu");
            m.NumeroGrafico = n("NumeroGrafico");
            m.NumeroPrograma = n("NumeroPrograma");
            m.Programa = n("Programa");
            m.TituloFavorito = t("TituloFavorito");
            m.TituloVentana = t("TituloVentana");
            m.Version = n("Version");
            v.push_back(m);
        }
        return v;
    }

    ArrayOfOpcionWeb GetOpcionesWeb(int programa, int version) override {
        const auto r = Llamar("GetOpcionesWeb", {ParametroServicio(QStringLiteral("programa"), programa),
                                                 ParametroServicio(QStringLiteral("version"), version)});
        ArrayOfOpcionWeb v;
        for (const xml::ElementoXml* e : Registros(r)) {
            OpcionWeb o;
            o.Codigo = EnteroMiembro(*e, QStringLiteral("Codigo"));
            for (int i = 1; i <= 24; ++i) o.OPC[size_t(i)] = TextoMiembro(*e, QStringLiteral("OPC%1").arg(i));
            o.Programa = EnteroMiembro(*e, QStringLiteral("Programa"));
            o.Version = EnteroMiembro(*e, QStringLiteral("Version"));
            v.push_back(o);
        }
        return v;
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
    const QString url = Direccion.isEmpty() ? ServiciosWeb().DireccionFicheros() : PuntoFinal(Direccion);
    return std::make_unique<ClienteFicheros>(url);
}

bool AplicacionEnServicioFicheros(const QString& a) {
    static const QStringList lista = {QStringLiteral("VKTNOM"), QStringLiteral("VKTCON"), QStringLiteral("VKTIMP"),
                                      QStringLiteral("VKTEST"), QStringLiteral("VKTREC"), QStringLiteral("VKTSOD"),
                                      QStringLiteral("VKTCUE"), QStringLiteral("VKTGES")};
    return lista.contains(a);
}

ArrayOfMenuWeb& ResultadoMenus() {
    static ArrayOfMenuWeb r;
    return r;
}

void CargarResultadoMenus(TAplicacion& a) {
    ResultadoMenus() = GetServicioFicheros(false, a.UrlServicioEstructuraFicheros)
                           ->GetMenusWeb(a.NumeroAplicacion, a.VersionPrograma);
}

std::vector<EntradaMenuWeb> EntradasResultadoMenus() {
    std::vector<EntradaMenuWeb> v;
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
    a.MensajeProceso = QStringLiteral("Cargando tabla de Opciones");
    std::vector<ListaOpcionesWeb> v;
    for (const OpcionWeb& o : GetServicioFicheros(false, a.UrlServicioEstructuraFicheros)
                                  ->GetOpcionesWeb(a.NumeroAplicacion, a.VersionPrograma)) {
        ListaOpcionesWeb l;
        l.Codigo = o.Codigo;
        l.OPC = o.OPC;
        v.push_back(l);
    }
    return v;
}

}  // namespace vkt
