// The guard of the test programs: a message or question while a database
// connection is inside a transaction is refused and fails the test with its
// text; outside a transaction, on the workstation's temporary store and
// while another thread (another workstation of a test) holds one, it goes
// through to the service in use.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "comun/AvisosPrueba.h"
#include "comun/Entorno.h"
#include "platform/db/Conexion.h"
#include "platform/ui/Avisos.h"

using namespace vkt;

namespace {

TEST(GuardaAvisos, DentroDeUnaTransaccionNoSeMuestraNadaYLaPruebaFalla) {
    test::CarpetaTemporal carpeta;
    test::EnServicio<test::AvisosEnLista> avisos;
    auto base = db::TConexion::SQLite(carpeta.Fichero("EMP.DB3"));
    auto temporal = db::TConexion::AlmacenTemporal(carpeta.Fichero("TEMP.DB3"));

    ui::Avisos().Aviso("Fuera", "");
    temporal->IniciarTransaccion();
    ui::Avisos().Aviso("En el almacén temporal", "");
    temporal->Deshacer();
    {
        auto otroPuesto = db::TConexion::SQLite(carpeta.Fichero("OTRO.DB3"));
        std::promise<void> abierta, vista;
        std::thread otro([&] {
            otroPuesto->IniciarTransaccion();
            abierta.set_value();
            vista.get_future().wait();
            otroPuesto->Deshacer();
        });
        abierta.get_future().wait();
        ui::Avisos().Aviso("Mientras graba otro puesto", "");
        vista.set_value();
        otro.join();
    }
    EXPECT_EQ(avisos.Mensajes,
              (QStringList{"Fuera / ", "En el almacén temporal / ", "Mientras graba otro puesto / "}));

    base->IniciarTransaccion();
    EXPECT_NONFATAL_FAILURE(ui::Avisos().Aviso("Grabado", "segunda línea"), "\"Grabado\" / \"segunda línea\"");
    bool respuesta = false;
    avisos.Respuesta = false;
    EXPECT_NONFATAL_FAILURE(respuesta = ui::Avisos().Confirmar("¿Seguro?", "", true), "\"¿Seguro?\"");
    EXPECT_TRUE(respuesta);  // the proposed answer, nobody asked
    base->Deshacer();
    EXPECT_EQ(avisos.Mensajes.size(), 3);
    ui::Avisos().Aviso("Después", "");
    EXPECT_EQ(avisos.Mensajes.size(), 4);
}

}  // namespace
