#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QThread>

#include "comun/Entorno.h"
#include "platform/os/Impresora.h"

using namespace vkt;

namespace {

TEST(Impresora, NombresDeCola) {
    for (const char* bien : {"VKTPRUEBAS", "Epson_LX-350", "cola.2"}) EXPECT_TRUE(os::EsNombreColaValido(bien)) << bien;
    for (const char* mal : {"", "dos palabras", "a/b", "a\\b", "a#b", "a@host", "tab\t", "nl\n"})
        EXPECT_FALSE(os::EsNombreColaValido(mal)) << mal;
    EXPECT_FALSE(os::EsNombreColaValido(QString(128, 'a')));
}

TEST(Impresora, NoEnviaLoQueNoPuedeImprimirse) {
    test::CarpetaTemporal dir;
    test::EscribirBytes(dir.Fichero("t.prn"), "x");
    const auto sinCola = os::ImprimirFicheroBruto("-o raw", dir.Fichero("t.prn"));
    EXPECT_FALSE(sinCola.Aceptado);
    EXPECT_FALSE(sinCola.Error.isEmpty());
    const auto sinFichero = os::ImprimirFicheroBruto("VKTPRUEBAS", dir.Fichero("falta.prn"));
    EXPECT_FALSE(sinFichero.Aceptado);
    EXPECT_FALSE(sinFichero.Error.isEmpty());
}

// The local CUPS of scripts/peers/cups.sh, whose raw queue writes to a file.
TEST(Impresora, TrabajoEnBrutoEnElCupsLocal) {
    const auto servidor = test::ServidorImpresionPruebas();
    if (!servidor.Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/peers/cups.sh start; CUPS_SERVER, VKT_CUPS_COLA)";
    const QString cola = servidor.Cola, salida = servidor.Salida;
    EXPECT_TRUE(os::ListaImpresoras().contains(cola));

    // Every byte value; a file name with blanks and a title with shell
    // characters, each of which must reach lp as one argument.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) bytes += char(i);
    bytes = bytes.repeated(40);
    test::CarpetaTemporal dir;
    const QString fichero = dir.Fichero("-n o m.prn");
    test::EscribirBytes(fichero, bytes);

    const auto cerrojo = test::ReservarCola(cola);

    ASSERT_TRUE(cerrojo);
    const auto r = os::ImprimirFicheroBruto(cola, fichero, "título; $(x)");
    ASSERT_TRUE(r.Aceptado) << r.Error.toStdString();
    EXPECT_TRUE(r.Trabajo.startsWith(cola + "-")) << r.Trabajo.toStdString();
    ASSERT_TRUE(test::EsperarColaVacia(cola));
    EXPECT_EQ(test::LeerBytes(salida), bytes);

    const auto otra = os::ImprimirFicheroBruto(cola + "NOEXISTE", fichero);
    EXPECT_FALSE(otra.Aceptado);
    EXPECT_FALSE(otra.Error.isEmpty());
}

}  // namespace
