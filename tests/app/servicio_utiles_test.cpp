// The reference files of the hosted edition built from the reference-data
// service, and its download lookup, against a loopback service.
#include <gtest/gtest.h>

#include <map>

#include "app/Aplicacion.h"
#include "app/ServicioUtiles.h"
#include "app/ServiciosWeb.h"
#include "app/servicio_simulado_test.h"
#include "comun/Entorno.h"
#include "platform/db/TablaMemoria.h"

using namespace vkt;

namespace {

// Builds reference files from canned SOAP answers and reads them back as rows of text. SetUp
// points a TAplicacion at the loopback service and a temporary folder. A test that checks rows
// registers its answer first, because CrearFichero900 itself makes the request; Filas then opens
// the file and joins the chosen fields. Ultima and servicio.Peticiones() show afterwards what was
// asked.
class ServicioUtiles : public test::PruebaServicio {
protected:
    ServicioUtiles() : PruebaServicio("IServicioUtiles") {}
    void SetUp() override {
        // This configuration lives outside the fixture, so it goes back to its defaults before
        // each test whatever an earlier one set.
        ServiciosWeb() = ConfiguracionServiciosWeb();
        app.DiscoPrograma = carpeta.Ruta();
        app.RutaRaiz = "\\VKT";
        app.VersionRemota = true;
        app.UrlServicioEstructuraUtiles = servicio.Url("/ServicioUtiles.svc");
    }
    // Rows of a built file as texts of the given fields joined by "|".
    QStringList Filas(int n, const QStringList& campos) {
        // EXPECT with a plain return, since the ASSERT macros only work in functions returning
        // void. A null file is reported and gives an empty list.
        auto t = app.CrearFichero900(n);
        EXPECT_TRUE(t);
        if (!t) return {};
        t->Open();
        // The qualified name is needed because this Filas(int, ...) hides the one of the base
        // class.
        return PruebaServicio::Filas(*t, campos);
    }

    // Declared before app, so it is destroyed after it and the folder outlives the application
    // object.
    test::CarpetaTemporal carpeta;
    TAplicacion app;
};

TEST_F(ServicioUtiles, AnswerRecordsFillTheirFileAndALaterKeyWins) {
    // The first and third records share Tipo 1 and Codigo 1, so the third replaces the first and
    // two rows remain. The second has no Clave and gives an empty CLA.
    Responder("GetContratos", "<Contrato><Clave>A</Clave><Codigo>1</Codigo><Nombre> Indefinido </Nombre><Tipo>1</Tipo></Contrato>"
                              "<Contrato><Codigo>2</Codigo><Nombre>Temporal</Nombre><Tipo>1</Tipo></Contrato>"
                              "<Contrato><Clave>C</Clave><Codigo>1</Codigo><Nombre>Fijo</Nombre><Tipo>1</Tipo></Contrato>");
    EXPECT_EQ(Filas(904, {"TIP", "COD", "CLA", "NOM"}), (QStringList{"1|1|C|Fijo", "1|2||Temporal"}));
    EXPECT_EQ(Ultima().Nombre, "GetContratos");
    EXPECT_TRUE(Ultima().Hijos.empty());
}

TEST_F(ServicioUtiles, EachFileTakesItsColumnsFromTheRecord) {
    Responder("GetDatosFichero909", "<DatoFichero909><ACC1>1.25</ACC1><CON1 i:nil=\"true\"/><Codigo>3</Codigo>"
                                    "<Nombre>Bonif</Nombre><Tipo>2</Tipo><CON2>abc</CON2></DatoFichero909>");
    // PARA holds a single blank and reads back empty, as does ISO3, which the record lacks.
    Responder("GetDatosFichero912", "<DatoFichero912><Codigo>724</Codigo><EUR>*</EUR><Nombre>ESPAÑA</Nombre>"
                                    "<PAIFIS>ES</PAIFIS><PARA> </PARA></DatoFichero912>");
    // The MOD of this answer is S, yet file 916 leaves its own MOD empty; file 918, fed by
    // GetDatosActividades, keeps it.
    Responder("GetDatosActividadesByTipoActividad",
              "<DatoActividad><CNAE>4711</CNAE><EPI>651</EPI><MOD>S</MOD><NOM>Comercio</NOM><SUM72>9</SUM72></DatoActividad>");
    Responder("GetDatosActividades", "<DatoActividad><CNAE>4711</CNAE><EPI>651</EPI><MOD>S</MOD><NOM>Comercio</NOM>"
                                     "<TIPACT>1</TIPACT></DatoActividad>");
    // Tipo goes to TIP and Tipo2 to TIPO, hence 1 and 8 in the expected row.
    Responder("GetDatosFichero923", "<DatoFichero923><Ano>2024</Ano><Fecha>20240101</Fecha><Linea>3</Linea>"
                                    "<Modulo>5</Modulo><Nombre>Aviso</Nombre><Tipo>1</Tipo><Tipo2>8</Tipo2></DatoFichero923>");
    Responder("GetTiposDeVia", "<TipoVia><Codigo>CL</Codigo><Nombre>Calle</Nombre><Tipo>0</Tipo></TipoVia>");
    struct Caso {
        int fichero;
        QStringList campos;
        QStringList filas;
    } casos[] = {
        // Decimals read with "."; a nil or non-numeric decimal is 0.
        {909, {"TIP", "COD", "NOM", "ACC1", "CON1", "CON2"}, {"2|3|Bonif|1.25|0|0"}},
        {912, {"COD", "NOM", "PAIFIS", "PARA", "EUR", "ISO3"}, {QString::fromUtf8("724|ESPAÑA|ES||*|")}},
        {916, {"EPI", "NOM", "CNAE", "MOD", "SUM72"}, {"651|Comercio|4711||9"}},
        {918, {"TIPACT", "EPI", "NOM", "CNAE", "MOD"}, {"1|651|Comercio|4711|S"}},
        {923, {"TIP", "ANO", "LIN", "FEC", "NOM", "TIPO", "MOD"}, {"1|2024|3|20240101|Aviso|8|5"}},
        {920, {"TIP", "COD", "NOM"}, {"0|CL|Calle"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(Filas(c.fichero, c.campos), c.filas) << c.fichero;
}

TEST_F(ServicioUtiles, FixedArgumentsOfEachRequest) {
    app.Aplicacion = "VKTGES";
    struct Caso {
        int fichero;
        QString operacion, parametros;
    } casos[] = {
        {926, "GetDatosAnuales", "ano=2000"},
        {927, "GetDatosAnuales", "ano=2007"},
        {936, "GetDatosAnuales", "ano=2016"},
        {916, "GetDatosActividadesByTipoActividad", "tipoActividad=1,mod=true"},
        {923, "GetDatosFichero923", "idPrograma=VKTGES,tipo=0,ano=0"},
    };
    for (const Caso& c : casos) {
        // No fields are asked for, as only the request sent while building matters here.
        Filas(c.fichero, {});
        const xml::ElementoXml e = Ultima();
        EXPECT_EQ(e.Nombre, c.operacion) << c.fichero;
        QStringList p;
        // Joined in the order sent, so the order of the arguments is checked along with their
        // names and values.
        for (const auto& h : e.Hijos) p << h.Nombre + "=" + h.Texto;
        EXPECT_EQ(p.join(","), c.parametros) << c.fichero;
        EXPECT_EQ(servicio.Peticiones().back().Accion, "\"http://tempuri.org/IServicioUtiles/" + c.operacion.toUtf8() + "\"");
    }
    // Files 901 and 921 never ask the service.
    const size_t antes = servicio.Peticiones().size();
    app.CrearFichero900(901);
    app.CrearFichero900(921);
    EXPECT_EQ(servicio.Peticiones().size(), antes);
}

TEST_F(ServicioUtiles, DownloadLookupReadsNilAsNoDownload) {
    // Not empty at the start, so the check below shows that a nil answer clears it.
    QString entrada = "x";
    // The nil mark sits on the result element itself, so the whole envelope is given here instead
    // of using Responder.
    respuestas["GetDatoDescargas"] = test::Sobre(
        "<GetDatoDescargasResponse xmlns=\"http://tempuri.org/\"><GetDatoDescargasResult i:nil=\"true\"/>"
        "</GetDatoDescargasResponse>");
    EXPECT_FALSE(BuscarDescargaServicio(app, "NADA", entrada));
    EXPECT_EQ(entrada, "");
    EXPECT_EQ(Ultima().TextoHijo("codigo"), "NADA");
    Responder("GetDatoDescargas", "<Codigo> ACTUALIZA </Codigo><Ficheros>ACTUALIZA.EXE,ACTUALIZA.VKT</Ficheros>"
                                  "<NombreZip>ACT.ZIP </NombreZip><NumeroFicheros>2</NumeroFicheros><Ruta>VKTPDF\\ACTUALIZA</Ruta>");
    // The blanks around the code and after the zip name are trimmed. The file list comes last and
    // brings its own comma: the first four items are fixed and the rest are file names.
    EXPECT_TRUE(BuscarDescargaServicio(app, "ACTUALIZA", entrada));
    EXPECT_EQ(entrada, "ACTUALIZA,ACT.ZIP,VKTPDF\\ACTUALIZA,2,ACTUALIZA.EXE,ACTUALIZA.VKT");
}

TEST_F(ServicioUtiles, AFailingServiceLeavesTheBuilderWithAnError) {
    // Nothing is expected to listen on port 1, so the connection fails and the error leaves
    // CrearFichero900 instead of becoming a null file.
    app.UrlServicioEstructuraUtiles = "http://127.0.0.1:1/ServicioUtiles.svc";
    EXPECT_THROW(app.CrearFichero900(904), xml::ErrorSoap);
}

}  // namespace
