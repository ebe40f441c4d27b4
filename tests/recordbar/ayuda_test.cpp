// The help document of a form: its name, the download into the help folder
// from a local web server, the copy fetched earlier and the failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "comun/AvisosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "platform/net/Http.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/AyudaBarra.h"

using namespace vkt;

namespace {

TEST(DocumentoAyuda, NombreYCarpetaRemota) {
    struct Caso {
        QString aplicacion, formulario;
        bool zern;
        QString carpeta, nombre;
    };
    test::EmpresaPrueba empresa;
    QString motivo;
    ASSERT_TRUE(empresa.Preparar(test::MotorPrueba::Escritorio, motivo)) << motivo.toStdString();
    for (const Caso& c : {Caso{"VKTCON", "F52", false, "/AYUDAPROGRAMAS", "MODELO347.pdf"},
                          Caso{"VKTCON", "f138", false, "/AYUDAPROGRAMAS", "MODELO390.pdf"},
                          Caso{"VKTIMP", "F152", false, "/AYUDAPROGRAMAS", "MODELO202.pdf"},
                          Caso{"VKTNOM", "F52", false, "/AYUDAPROGRAMAS/VKTNOM", "VKTF52.PDF"},
                          Caso{"VKTGES", "F09", false, "/AYUDAPROGRAMAS/VKTGES", "VKTF09.PDF"},
                          Caso{"VKTGES", "F01", true, "/AYUDAPROGRAMAS/VKTGES", "ZERNF01.PDF"}}) {
        SCOPED_TRACE((c.aplicacion + c.formulario).toStdString());
        // One company serves all the cases, so both fields are set on each pass; a value left from
        // the case before would change the name.
        empresa.App->Aplicacion = c.aplicacion;
        empresa.App->Zern = c.zern;
        const FicheroAyuda f = FicheroAyudaFormulario(*empresa.App, c.formulario);
        EXPECT_EQ(f.CarpetaRemota, c.carpeta);
        EXPECT_EQ(f.Nombre, c.nombre);
    }
}

// Runs GenerarAyuda with both service hooks replaced: downloads go through a plain HTTP request,
// and the viewer only notes the path in `mostrados`. A temporary folder plays disk C:, so no real
// help folder is touched.
class Ayuda : public testing::Test {
protected:
    void SetUp() override {
        avisos.respuesta = false;
        QString motivo;
        ASSERT_TRUE(empresa.Preparar(test::MotorPrueba::Escritorio, motivo)) << motivo.toStdString();
        // From here "C:" plus RutaRaiz resolves inside the temporary folder, which is why `local`
        // can be spelled out below as VKT/VKTGES/AYUDA under it.
        os::EstablecerRaizDisco("C:", raiz.Ruta());
        empresa.App->DiscoPrograma = "C:";
        empresa.App->RutaRaiz = "\\VKT";
        empresa.App->Aplicacion = "VKTGES";
        url = qEnvironmentVariable("VKT_HTTP_URL");
        servida = qEnvironmentVariable("VKT_HTTP_CARPETA");
        // The download as the transfer queue does it: one HTTP GET into the file.
        ServiciosAyuda::Descargar = [this](const QString& carpeta, const QString& fichero, const QString& destino) {
            net::PeticionHttp p;
            p.Url = url + carpeta + "/" + fichero;
            p.FicheroRespuesta = destino;
            p.SegundosConexion = 5;
            p.SegundosTotal = 20;
            const net::RespuestaHttp r = net::EnviarPeticion(p);
            // The two failures must stay distinct: 1 when no answer came, 2001 when the server
            // answered with an error. The tests below expect a connection message for the first
            // and a download message for the second.
            if (!r.Completada) return 1;
            return r.Correcta() ? 0 : 2001;
        };
        ServiciosAyuda::VisualizarPDF = [this](const QString& f) { mostrados << f; };
        local = QDir(raiz.Ruta()).filePath("VKT/VKTGES/AYUDA/VKTF01.PDF");
    }
    // The hooks are static and their lambdas hold this fixture's `this`, so they are cleared
    // before the object dies. The disk mapping outlives the test as well unless it is forgotten
    // here.
    void TearDown() override {
        ServiciosAyuda::Descargar = nullptr;
        ServiciosAyuda::VisualizarPDF = nullptr;
        os::OlvidarRaicesDisco();
    }
    // Both values are needed: the address to download from and the folder where Servir puts the
    // file.
    bool ConServidor() const { return !url.isEmpty() && !servida.isEmpty(); }
    void Servir(const QByteArray& contenido) {
        QDir().mkpath(servida + "/AYUDAPROGRAMAS/VKTGES");
        test::EscribirBytes(servida + "/AYUDAPROGRAMAS/VKTGES/VKTF01.PDF", contenido);
    }
    test::EmpresaPrueba empresa;
    test::CarpetaTemporal raiz;
    test::EnServicio<test::AvisosLineaUno> avisos;
    QString url, servida, local;
    QStringList mostrados;
};

// Three stages on one document, in an order that matters: served, then only the local copy, then
// neither. Each stage starts from the files the previous one left.
TEST_F(Ayuda, DescargaEnLaCarpetaDeAyudaYLaMuestra) {
    if (!ConServidor()) GTEST_SKIP() << "sin servidor web de pruebas (scripts/peers/http.sh)";
    Servir("%PDF-1.4 nueva");
    EXPECT_TRUE(GenerarAyuda(*empresa.App, "f01"));
    EXPECT_EQ(mostrados, QStringList{local});
    EXPECT_EQ(test::LeerBytes(local), QByteArray("%PDF-1.4 nueva"));
    EXPECT_FALSE(QFile::exists(QDir(raiz.Ruta()).filePath("VKT/VKTGES/AYUDA/TVKTF01.PDF")));
    EXPECT_TRUE(avisos.mensajes.isEmpty());

    // Gone from the server: the copy fetched before is shown, untouched.
    QFile::remove(servida + "/AYUDAPROGRAMAS/VKTGES/VKTF01.PDF");
    mostrados.clear();
    EXPECT_TRUE(GenerarAyuda(*empresa.App, "F01"));
    EXPECT_EQ(mostrados, QStringList{local});
    EXPECT_EQ(test::LeerBytes(local), QByteArray("%PDF-1.4 nueva"));
    EXPECT_TRUE(avisos.mensajes.isEmpty());

    // Neither on the server nor here: the download error.
    QFile::remove(local);
    mostrados.clear();
    EXPECT_FALSE(GenerarAyuda(*empresa.App, "F01"));
    EXPECT_TRUE(mostrados.isEmpty());
    EXPECT_EQ(avisos.mensajes, QStringList{"Se ha producido un error en la descarga del fichero de ayuda"});
    // The download writes straight to the path it is given, so this checks that a failed answer
    // leaves nothing under the document's name.
    EXPECT_FALSE(QFile::exists(local));
}

// Needs no web server, because the address is overwritten before the call. The temporary folder
// starts without a copy, so nothing can be shown in its place.
TEST_F(Ayuda, SinServidorNiCopiaAvisaDeLaConexion) {
    url = "http://127.0.0.1:1";  // nothing listens there
    EXPECT_FALSE(GenerarAyuda(*empresa.App, "F01"));
    EXPECT_EQ(avisos.mensajes, QStringList{"Error de conexión con el servidor"});
    EXPECT_TRUE(mostrados.isEmpty());
    EXPECT_TRUE(QDir(QDir(raiz.Ruta()).filePath("VKT/VKTGES/AYUDA")).exists());  // the folder was made

    // A name that could leave the help folder is not used.
    avisos.mensajes.clear();
    // The address is still the dead one, so getting a different message shows that the name itself
    // was refused.
    EXPECT_FALSE(GenerarAyuda(*empresa.App, "../F01"));
    EXPECT_EQ(avisos.mensajes, QStringList{"Error al abrir la ayuda"});
}

}  // namespace
