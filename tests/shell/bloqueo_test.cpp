// The presence of a workstation in the data folder while it has a company
// database open, on a real installation in a temporary folder (desktop tables
// and embedded Firebird): the lock file is held with an OS lock another
// process cannot take, another workstation of the same database sees it and
// cannot restore a backup over it, and closing the program lets it go.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "platform/os/Rutas.h"
#include "shell/CopiasSeguridad.h"
#include "shell/FabricaFormularios.h"
#include "shell/InstalacionPrueba.h"
#include "shell/TF00.h"

using namespace vkt;
using test::Empresa;

namespace {

class Bloqueo : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ui::OlvidarTerminacion();
        ui::EstablecerServicioAvisos(&avisos);
        ServiciosDeArranque() = ServiciosArranque();
        RegistrarFormulariosShell();
        test::PrepararInstalacion(carpeta.Ruta(), GetParam(), {"BDEMP1=" + Empresa("EMPRESA UNO")});
        if (GetParam() == 12) test::EscribirLineas(carpeta.Ruta() + "/VKT/INSTALL.VKT", {"TIPOBD=2", "IBASE=*"});
        principal = std::make_unique<TF00>();
        App().Servicios.FormularioBD = [] { return QString("EMP1"); };
        ASSERT_EQ(principal->Arrancar(), 0) << avisos.Textos.join("\n").toStdString();
        App().NumeroUsuario = 0;
        datos = os::RutaReal(App().RutaDatos);
        avisos.Textos.clear();
    }
    void TearDown() override {
        principal.reset();
        ServiciosDeArranque() = ServiciosArranque();
        ui::EstablecerServicioAvisos(nullptr);
        ui::OlvidarTerminacion();
    }
    TAplicacion& App() { return *principal->Aplicacion1(); }
    QStringList Bloqueos() const { return QDir(datos).entryList({"*.lck", "*.LCK"}, QDir::Files | QDir::Hidden); }
    // Another workstation on the same database and installation.
    void PrepararOtroPuesto(TAplicacion& b) {
        for (auto campo : {&TAplicacion::Aplicacion, &TAplicacion::BDatos, &TAplicacion::DiscoDatos,
                           &TAplicacion::RutaRaiz, &TAplicacion::DiscoPrograma, &TAplicacion::RutaDatos,
                           &TAplicacion::RutaTemporales})
            b.*campo = App().*campo;
        b.TipoBD = App().TipoBD;
        b.NumeroUsuario = 0;
    }
    // Exit code of flock(1) trying the lock file without waiting: 1 while held.
    static int FlockAjeno(const QString& fichero) {
        QProcess p;
        p.start("flock", {"-n", fichero, "true"});
        if (!p.waitForFinished(30000)) return -1;
        return p.exitCode();
    }

    test::CarpetaTemporal carpeta, copias;
    test::AvisosGrabados avisos;
    std::unique_ptr<TF00> principal;
    QString datos;
};

TEST_P(Bloqueo, LaBaseAbiertaTieneSuMarcaYCerrarLaSuelta) {
    const QStringList marcas = Bloqueos();
    ASSERT_EQ(marcas.size(), 1) << marcas.join(",").toStdString();
    const QString marca = QDir(datos).filePath(marcas[0]);
    // Not one of the database's own files: a backup never takes it.
    EXPECT_FALSE(FicherosBaseDatosCopia(App()).contains(marcas[0]));
    if (!QStandardPaths::findExecutable("flock").isEmpty()) {
        EXPECT_EQ(FlockAjeno(marca), 1);
    }
    // Its own presence is no other workstation; for another one it is.
    EXPECT_FALSE(HayOtroPuestoTrabajo(App()));
    TAplicacion otro;
    PrepararOtroPuesto(otro);
    EXPECT_TRUE(HayOtroPuestoTrabajo(otro));

    // Opening again (a change of database) keeps a single presence.
    ASSERT_FALSE(App().Abrir(false)) << App().MensajeProceso.toStdString();
    EXPECT_EQ(Bloqueos().size(), 1);

    principal->close();
    EXPECT_TRUE(Bloqueos().isEmpty());
    EXPECT_FALSE(HayOtroPuestoTrabajo(otro));
}

TEST_P(Bloqueo, OtroPuestoConLaBaseAbiertaImpideRecuperarHastaQueCierra) {
    QString archivo;
    ASSERT_TRUE(RealizarCopiaSeguridad(App(), copias.Ruta(), &archivo)) << avisos.Textos.join("\n").toStdString();
    TAplicacion otro;
    PrepararOtroPuesto(otro);
    avisos.Textos.clear();
    EXPECT_FALSE(RestaurarCopiaSeguridad(otro, archivo));
    EXPECT_EQ(avisos.Textos.value(avisos.Textos.size() - 1),
              "Existe otro puesto de trabajo dentro de la aplicación / No se puede realizar la recuperación de datos");

    // Once the first workstation has closed the program, the restore runs.
    principal->close();
    avisos.Textos.clear();
    EXPECT_TRUE(RestaurarCopiaSeguridad(otro, archivo)) << avisos.Textos.join("\n").toStdString();
    EXPECT_EQ(avisos.Textos.value(avisos.Textos.size() - 1), "El fichero de copia de seguridad se ha restaurado correctamente");
}

INSTANTIATE_TEST_SUITE_P(Tipos, Bloqueo, testing::Values(11, 12),
                         [](const testing::TestParamInfo<int>& i) {
                             return std::string(i.param == 11 ? "Escritorio" : "Firebird");
                         });

}  // namespace
