// The guard of the test programs: a message or question while a database
// connection is inside a transaction is refused and fails the test with its
// text; outside a transaction, and on the workstation's temporary store, it
// goes through to the service in use.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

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
    EXPECT_EQ(avisos.Mensajes, (QStringList{"Fuera / ", "En el almacén temporal / "}));

    base->IniciarTransaccion();
    EXPECT_NONFATAL_FAILURE(ui::Avisos().Aviso("Grabado", "segunda línea"), "\"Grabado\" / \"segunda línea\"");
    bool respuesta = false;
    avisos.Respuesta = false;
    EXPECT_NONFATAL_FAILURE(respuesta = ui::Avisos().Confirmar("¿Seguro?", "", true), "\"¿Seguro?\"");
    EXPECT_TRUE(respuesta);  // the proposed answer, nobody asked
    base->Deshacer();
    EXPECT_EQ(avisos.Mensajes.size(), 2);
    ui::Avisos().Aviso("Después", "");
    EXPECT_EQ(avisos.Mensajes.size(), 3);
}

}  // namespace
