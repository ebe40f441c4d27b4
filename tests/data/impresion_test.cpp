#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QThread>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "data/FicheroImpresion.h"
#include "platform/db/DataSet.h"
#include "platform/os/Impresora.h"
#include "platform/os/Rutas.h"

using namespace vkt;
using vkt::test::LeerBytes;

namespace {

// The workstation's disk C: is a temporary folder, the program root \VKT.
class FicheroImpresion : public ::testing::Test {
protected:
    void SetUp() override {
        os::EstablecerRaizDisco("C:", dir.Ruta());
        QDir(dir.Ruta()).mkpath("VKT");
        app.DiscoLocal = "C:";
        app.RutaRaiz = "\\VKT";
    }
    void TearDown() override { os::OlvidarRaicesDisco(); }
    QString Temp() const { return dir.Fichero("VKT/TEMP.TXT"); }

    test::CarpetaTemporal dir;
    TAplicacion app;
};

TEST_F(FicheroImpresion, ColumnasYCaracteresDeLaImpresora) {
    AbrirImpresionTexto();
    EXPECT_EQ(RutaImpresionTexto(), Temp());
    PonerTextoColumna(10, "Año");
    PonerTextoColumna(5, "Nº");  // the buffer already reaches further: right after
    EscribirLineaTexto();
    PonerTextoColumnaAlineado(20, "12,50", 10);
    EscribirLineaTexto();
    EscribirLineaTexto();  // empty buffer: empty line
    PonerTextoColumnaAlineado(0, "demasiado largo", 4);
    EscribirLineaTexto();
    // Every character of the table, each converted once (í becomes the byte
    // 0xA1, which is not then taken for ¡), then ç at its code page 437 byte
    // and the euro sign, which that code page lacks, as an E.
    PonerTextoColumna(0, "áéíóúñÁÉÍÓÚÑªºÜü¿¡«»|€ç");
    EscribirTextoSinSalto();
    PonerTextoColumna(2, "x");
    EscribirLineaTexto();

    const QByteArray esperado = QByteArray(10, ' ') + "A\xA4oN\xA7\r\n" +
                                QByteArray(25, ' ') + "12,50\r\n" +
                                "\r\n" +
                                "demasiado largo\r\n" +
                                "ae\xA1\xA2\xA3\xA4" "AEIOU\xA5\xA6\xA7Uu\xA8!\xAE\xAF|E\x87" +
                                "  x\r\n";
    EXPECT_EQ(LeerBytes(Temp()), esperado);
}

// The letters the table leaves alone: each one code page 437 has at its
// byte there, each one it lacks as the letter it is made on, never as the
// byte of another glyph; control characters as their own bytes.
TEST_F(FicheroImpresion, LetrasFueraDeLaTabla) {
    const struct {
        const char* Texto;
        QByteArray Bytes;
    } casos[] = {
        {"Ferretería L'àncora i Cía", "Ferreter\xA1" "a L'\x85ncora i C\xA1" "a"},
        {"àèìòù", "\x85\x8A\x8D\x95\x97"},
        {"âêîôû", "\x83\x88\x8C\x93\x96"},
        {"äëïöÿ", "\x84\x89\x8B\x94\x98"},
        {"çÇÄÖÅæÆß", "\x87\x80\x8E\x99\x8F\x91\x92\xE1"},
        {"ÀÈÌÒÙÂÊÎÔÛÏË", "AEIOUAEIOUIE"},
        {"ȘșȚțŞşĂăŐőŻżŁłØøãõÃÕ", "SsTtSsAaOoZzLlOoaoAO"},
        {"L’Hospitalet — “Sol”", "L'Hospitalet - \"Sol\""},
        {"5€ ©", "5E ?"},
        {"\x1Bp0\x19\x1D", "\x1Bp0\x19\x1D"},
    };
    for (const auto& c : casos) {
        AbrirImpresionTexto();
        PonerTextoColumna(0, QString::fromUtf8(c.Texto));
        EscribirTextoSinSalto();
        EXPECT_FALSE(SeleccionarImpresora(-1));
        EXPECT_EQ(LeerBytes(Temp()), c.Bytes) << c.Texto;
    }
}

// A drawer's opening with its usual pulse codes goes out byte for byte, its
// upper codes (250 is "ú", 255 "ÿ" as letters) included.
TEST_F(FicheroImpresion, LosCodigosDeControlSalenTalCual) {
    QString cajon;
    for (const int c : {27, 112, 0, 25, 250}) cajon += CodigoImpresora(c);
    const QString corte = QString(CodigoImpresora(29)) + CodigoImpresora(86) + CodigoImpresora(255);
    AbrirImpresionTexto();
    PonerTextoColumna(0, cajon + QString::fromUtf8("úÿ") + corte);
    EscribirTextoSinSalto();
    EXPECT_FALSE(SeleccionarImpresora(-1));
    EXPECT_EQ(LeerBytes(Temp()), QByteArray("\x1Bp\x00\x19\xFA\xA3\x98\x1DV\xFF", 10));
}

TEST_F(FicheroImpresion, SinFicheroAbiertoNoSeEscribe) {
    AbrirImpresionTexto();
    PonerTextoColumna(0, "primera");
    EscribirLineaTexto();
    // No printer has index -1: nothing is printed, but the file is closed.
    EXPECT_FALSE(SeleccionarImpresora(-1));
    EXPECT_EQ(LeerBytes(Temp()), QByteArray("primera\r\n"));
    PonerTextoColumna(0, "pendiente");
    EXPECT_THROW(EscribirLineaTexto(), db::ErrorBD);
    EXPECT_THROW(EscribirTextoSinSalto(), db::ErrorBD);
    EXPECT_THROW(SeleccionarImpresora(0), db::ErrorBD);

    // The buffer kept its text; a new opening empties file and buffer.
    AbrirImpresionTexto();
    EXPECT_EQ(LeerBytes(Temp()), QByteArray());
    EscribirLineaTexto();
    EXPECT_EQ(LeerBytes(Temp()), QByteArray("\r\n"));
    EXPECT_FALSE(SeleccionarImpresora(-1));
}

TEST_F(FicheroImpresion, CarpetaQueNoExiste) {
    app.RutaRaiz = "\\NOEXISTE";
    EXPECT_THROW(AbrirImpresionTexto(), db::ErrorBD);
    EXPECT_THROW(EscribirLineaTexto(), db::ErrorBD);
}

// The local CUPS of scripts/peers/cups.sh: the file reaches the device file
// of its raw queue unchanged.
TEST_F(FicheroImpresion, ElTrabajoLlegaALaImpresoraTalCual) {
    const auto servidor = test::ServidorImpresionPruebas();
    if (!servidor.Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/peers/cups.sh start; CUPS_SERVER, VKT_CUPS_COLA)";
    const QString cola = servidor.Cola, salida = servidor.Salida;
    const int indice = int(os::ListaImpresoras().indexOf(cola));
    ASSERT_GE(indice, 0) << "queue " << cola.toStdString() << " not listed";

    // One test at a time prints on the queue's single device file.
    const auto cerrojo = test::ReservarCola(cola);
    ASSERT_TRUE(cerrojo);

    AbrirImpresionTexto();
    PonerTextoColumna(0, "Factura Nº 12");
    PonerTextoColumnaAlineado(20, "Año 2015", 12);
    EscribirLineaTexto();
    PonerTextoColumna(4, "¿Señal?");
    EscribirLineaTexto();
    const QByteArray esperado = "Factura N\xA7 12" + QByteArray(11, ' ') + "A\xA4o 2015\r\n    \xA8Se\xA4" "al?\r\n";
    ASSERT_TRUE(SeleccionarImpresora(indice));
    EXPECT_EQ(os::ImpresoraActual(), cola);
    ASSERT_TRUE(test::EsperarColaVacia(cola));
    EXPECT_EQ(LeerBytes(Temp()), esperado);
    EXPECT_EQ(LeerBytes(salida), esperado);
}

}  // namespace
