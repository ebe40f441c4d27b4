// Detached signatures of downloaded archives.
#include <gtest/gtest.h>

#include "comun/Entorno.h"
#include "platform/ClavesPrueba.h"
#include "platform/archive/FirmaArchivo.h"

using namespace vkt;

namespace {

// Each refused case spoils one part of a valid call: the bytes, the key, the signature or the
// file.
TEST(FirmaArchivo, OnlyTheSignatureOfTheseBytesUnderTheTrustedKeyPasses) {
    test::CarpetaTemporal dir;
    const QString f = dir.Fichero("COMP.zip");
    const QByteArray datos = "PK\x03\x04 contenido del archivo";
    test::EscribirBytes(f, datos);
    QByteArray cambiados = datos;
    // Index 10 is the first "n" after the "e" of "contenido", past the four header bytes. The
    // length stays equal, so only the content can give the change away; datos keeps its own bytes,
    // as QByteArray copies on write.
    cambiados[10] = 'X';
    // Two ED25519 pairs are needed so that a wrong key of the right type is tried as well as a key
    // of another type.
    const test::ParClaves ed = test::NuevasClaves("ED25519"), rsa = test::NuevasClaves("RSA"),
                          ec = test::NuevasClaves("EC"), otra = test::NuevasClaves("ED25519");
    struct Caso {
        const char* nombre;
        QByteArray firma, clave;
        QString fichero;
        bool valida;
    } casos[] = {
        {"Ed25519", test::Firmar(ed, datos), ed.Publica, f, true},
        {"RSA", test::Firmar(rsa, datos), rsa.Publica, f, true},
        {"EC", test::Firmar(ec, datos), ec.Publica, f, true},
        {"other bytes signed", test::Firmar(ed, cambiados), ed.Publica, f, false},
        {"signed with another key", test::Firmar(otra, datos), ed.Publica, f, false},
        {"RSA signature under an EC key", test::Firmar(rsa, datos), ec.Publica, f, false},
        {"no signature", QByteArray(), ed.Publica, f, false},
        {"no usable key", test::Firmar(ed, datos), "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n", f, false},
        {"missing file", test::Firmar(ed, datos), ed.Publica, dir.Fichero("NO.zip"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QString motivo;
        EXPECT_EQ(archive::FirmaValida(c.fichero, c.firma, c.clave, &motivo), c.valida) << motivo.toStdString();
        // A reason must be given exactly when the signature is refused; motivo is new in each
        // round, so no earlier text can satisfy this.
        EXPECT_EQ(motivo.isEmpty(), c.valida);
    }
    EXPECT_EQ(archive::FicheroFirma("/x/COMP.zip"), "/x/COMP.zip.sig");
}

}  // namespace
