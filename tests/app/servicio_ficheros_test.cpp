// The catalogues, menus and option lists of the hosted edition from the
// data-dictionary service, against a loopback service.
#include <gtest/gtest.h>

#include <QDir>
#include <map>

#include "app/Aplicacion.h"
#include "app/ServicioFicheros.h"
#include "app/ServiciosWeb.h"
#include "app/servicio_simulado_test.h"
#include "comun/Entorno.h"
#include "platform/db/TablaMemoria.h"

using namespace vkt;

namespace {

// The chained arg calls fill the lowest numbered marker left, so %1 takes the file and %2 the
// order although %3 stands between them; the last call fills %3 and %4 together. The name is
// padded with a blank on each side, so the rows expected below also prove that it is trimmed.
QString CampoXml(int fichero, int orden, const QString& cam, const QString& extra = QString()) {
    return QStringLiteral("<Campo><Fichero>%1</Fichero><NombreCampo> %3 </NombreCampo><Orden>%2</Orden>%4</Campo>")
        .arg(fichero)
        .arg(orden)
        .arg(cam, extra);
}

class ServicioFicheros : public test::PruebaServicio {
protected:
    // The interface name becomes part of the action prefix the loopback service accepts; a call to
    // another interface is answered with a 500 fault instead of a result.
    ServicioFicheros() : PruebaServicio("IServicioFicheros") {}
    void SetUp() override {
        // These settings are shared between tests, and the last test changes the address and the
        // namespace, so each test starts again from the defaults.
        ServiciosWeb() = ConfiguracionServiciosWeb();
        app.DiscoPrograma = carpeta.Ruta();
        app.RutaRaiz = "\\VKT";
        app.VersionRemota = true;
        app.NumeroAplicacion = 21;
        app.VersionPrograma = 15012;
        app.UrlServicioEstructuraFicheros = servicio.Url("/ServicioFicheros.svc");
        Responder("GetFicheros",
                  "<Fichero><Codigo>16</Codigo><Nombre> Clientes </Nombre><Titulo>Clientes</Titulo><Visualizar>*</Visualizar>"
                  "<EsMaestro>*</EsMaestro><CodigoModulo>2</CodigoModulo></Fichero>"
                  "<Fichero><Codigo>17</Codigo><Nombre>Oculto</Nombre></Fichero>"
                  "<Fichero><Codigo>99</Codigo><Nombre>Temporal</Nombre><Visualizar>*</Visualizar><Temporal>*</Temporal></Fichero>"
                  "<Fichero><Codigo>18</Codigo><Nombre>Marca</Nombre><Visualizar>*</Visualizar><Orvane>*</Orvane></Fichero>");
        // Rows out of file order: those of a file after a higher one are not taken.
        Responder("GetCamposByPrograma", CampoXml(16, 1, "COD", "<EsClave>*</EsClave><Tipo>2</Tipo><Campo1Enlace> X </Campo1Enlace>") +
                                             CampoXml(16, 2, "NOM", "<Longitud>40</Longitud><Tipo>1</Tipo>") +
                                             CampoXml(20, 1, "COD") + CampoXml(16, 3, "TARDE"));
    }

    test::CarpetaTemporal carpeta;
    TAplicacion app;
};

// With true the unmarked 17 and the temporary 99 are listed too; with false only 16 is left of the
// three. File 18 carries the Orvane mark and is missing from both lists until EsOrvaneFiles is
// set. A missing CodigoModulo reads as 0.
TEST_F(ServicioFicheros, FileCatalogueComesFromTheServiceWithItsFilters) {
    EXPECT_EQ(Filas(*app.CrearTemporalFicheros("VKTGES", true), {"COD", "NOM", "VIS", "MAE", "MODU"}),
              (QStringList{"16|Clientes|*|*|2", "17|Oculto|||0", "99|Temporal|*||0"}));
    EXPECT_EQ(Ultima().Nombre, "GetFicheros");
    EXPECT_EQ(Ultima().TextoHijo("programa"), "21");
    EXPECT_EQ(Filas(*app.CrearTemporalFicheros("VKTGES", false), {"COD"}), QStringList{"16"});
    app.EsOrvaneFiles = true;
    EXPECT_EQ(Filas(*app.CrearTemporalFicheros("VKTGES", false), {"COD"}), (QStringList{"16", "18"}));
}

// The service sends 16/1, 16/2, 20/1, 16/3. Asking for 16 stops at 20, so TARDE is lost; asking
// for 0 takes all four, and the table gives them back ordered by file and field. CAM is trimmed,
// but CAMEN1 keeps its blanks.
TEST_F(ServicioFicheros, FieldCatalogueKeepsTheAskedFileUntilAHigherOne) {
    struct Caso {
        int fichero;
        QStringList filas;
    } casos[] = {
        {16, {"16|1|COD|*|2| X ", "16|2|NOM||1|"}},
        {0, {"16|1|COD|*|2| X ", "16|2|NOM||1|", "16|3|TARDE||0|", "20|1|COD||0|"}},
    };
    for (const Caso& c : casos) {
        auto t = app.CrearTemporalCampos("VKTGES", c.fichero);
        QStringList filas = Filas(*t, {"FIC", "ORD", "CAM", "CLA", "TIP", "CAMEN1"});
        EXPECT_EQ(filas, c.filas) << c.fichero;
        EXPECT_EQ(Ultima().Nombre, "GetCamposByPrograma");
    }
    EXPECT_EQ(app.MensajeProceso, "Abriendo fichero de campos (midas)");
}

TEST_F(ServicioFicheros, OptionListsAndMenusReachTheApplication) {
    Responder("GetOpcionesWeb", "<OpcionWeb><Codigo>3</Codigo><OPC1> Contado </OPC1></OpcionWeb>"
                                "<OpcionWeb><Codigo>5</Codigo><OPC2>B</OPC2><OPC24>Z</OPC24></OpcionWeb>");
    Responder("GetMenusWeb", "<MenuWeb><Codigo>1</Codigo><NivelMenu>1</NivelMenu><NombreMenu> &amp;Ficheros </NombreMenu>"
                             "<NumeroPrograma>0</NumeroPrograma></MenuWeb>"
                             "<MenuWeb><Codigo>2</Codigo><NivelMenu>2</NivelMenu><NombreMenu>Clientes</NombreMenu>"
                             "<NumeroGrafico>7</NumeroGrafico><NumeroPrograma>16</NumeroPrograma>"
                             "<TituloVentana>Mantenimiento de clientes</TituloVentana></MenuWeb>");
    InstalarServiciosWeb(app);
    app.Aplicacion = "VKTGES";
    // An old text in a slot the answer does not fill: record 3 brings OPC1 alone, so slots 2 to 24
    // must come out empty after the load.
    app.Opciones[3][2] = "viejo";
    app.OpcionesdeCombos();
    EXPECT_EQ(Ultima().Nombre, "GetOpcionesWeb");
    QStringList p;
    // The whole child list is compared, so an extra member or another order in the request fails
    // the test as well.
    for (const auto& h : Ultima().Hijos) p << h.Nombre + "=" + h.Texto;
    EXPECT_EQ(p, (QStringList{"programa=21", "version=15012"}));
    EXPECT_EQ(app.Opciones[3][1], "Contado");
    for (int i = 2; i <= 24; ++i) EXPECT_EQ(app.Opciones[3][size_t(i)], "") << i;
    EXPECT_EQ(app.Opciones[5][2], "B");
    EXPECT_EQ(app.Opciones[5][24], "Z");

    // The load leaves the records in ResultadoMenus(), and MenusWeb() then hands them over as
    // entries; calling them the other way round would find nothing loaded.
    CargarResultadoMenus(app);
    EXPECT_EQ(Ultima().Nombre, "GetMenusWeb");
    ASSERT_EQ(ResultadoMenus().size(), 2u);
    const std::vector<EntradaMenuWeb> e = app.Servicios.MenusWeb();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].NombreMenu, "&Ficheros");
    EXPECT_EQ(e[1].NumeroPrograma, 16);
    EXPECT_EQ(e[1].NumeroGrafico, 7);
    EXPECT_EQ(e[1].TituloVentana, "Mantenimiento de clientes");
    // The menu result lives outside the fixture, so it is emptied here to keep these two entries
    // from reaching a later test.
    ResultadoMenus().clear();
}

TEST_F(ServicioFicheros, AddressesComeFromTheSettingsAndAnEmptyOneTakesTheDefault) {
    QDir().mkpath(carpeta.Ruta() + "/VKT");
    test::EscribirBytes(carpeta.Ruta() + "/VKT/INSTALL.VKT",
                        "URLSERVICIOS=http://127.0.0.1:9\r\nESPACIOSERVICIO=urn:vkt:\r\n");
    // The fixture has already given this address a value, and only an empty one is filled from
    // URLSERVICIOS plus the service's own path.
    app.UrlServicioEstructuraFicheros.clear();
    LeerConfiguracionServiciosWeb(app);
    EXPECT_EQ(app.UrlServicioEstructuraFicheros, "http://127.0.0.1:9/ServicioFicheros.svc");
    EXPECT_EQ(app.UrlServicioEstructuraUtiles, "http://127.0.0.1:9/ServicioUtiles.svc");
    EXPECT_EQ(ServiciosWeb().DireccionUsuarios(), "http://127.0.0.1:9/Usuarios.svc/SoapUsuariosService");
    EXPECT_EQ(ServiciosWeb().EspacioServicio, "urn:vkt:");
    // A given address is used unchanged (the service namespace from the settings).
    ServiciosWeb().EspacioServicio = "http://tempuri.org/";
    // The client returns all four records, since the filters belong to CrearTemporalFicheros. The
    // ?wsdl ending does not appear in the request line checked next.
    EXPECT_EQ(GetServicioFicheros(false, servicio.Url("/ServicioFicheros.svc?wsdl"))->GetFicheros(4).size(), 4u);
    EXPECT_EQ(servicio.Peticiones().back().Linea, "POST /ServicioFicheros.svc HTTP/1.1");
}

}  // namespace
